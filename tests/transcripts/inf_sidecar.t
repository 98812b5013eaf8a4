# A file without an information header takes its name and addresses from a
# .inf file beside it, as other disc tools keep them.
+ make-samples .
+ varnok-format -dcard.img -s1M
+ bytes make prog 300 0x41 && echo '$.ELITE  FF1900 FF8023 00012C Locked' > prog.inf
+ bytes make far 10 && echo 'FAR 31900 8023' > far.inf
$ varnok -dcard.img -l -c "ADD FILE - - - prog" -c "ADD FILE MINE 2000 - prog"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 0 (grows to 2)
| Catalogue at      : 00000200 + 00000000 (+ 00000080 -> 00000200 + 00000080)
| Objects at        : 00100000 + 00000000 (+ 00000800 -> 000ff800 + 00000800)
|
| - Executing commands
| Adding file 'ELITE'
| Adding file 'MINE'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| Catalogue listing :
|
| 05 00 00 000ffe00 + 00000200 (0000012c used + 000000d4 idle) ELITE
| 05 00 00 000ffa00 + 00000200 (0000012c used + 000000d4 idle) MINE
|
| Finished !
|
$ varnok -dcard.img -c "BACKUP b" >/dev/null && cat b/script
| ADD FILE ELITE 1900 8023 00000000
| ADD FILE MINE 2000 8023 00000001

# An address beyond the card's 16 bits is refused as a typed one is.
$ varnok -dcard.img -n -c "ADD FILE - - - far"
|
| <banner>
|
| - Reading commands
|
!
! Varnok: fatal error: line 1.1: load address should be between 0000 and FFFF for
! Varnok: a file
? 1
