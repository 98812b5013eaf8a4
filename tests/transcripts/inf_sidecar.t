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
x reading: line 1.1: load address should be between 0000 and FFFF for
x a file

# With --inf, EXTRACT of a file writes its .inf beside it, in the form ADD FILE
# reads: a file extracted and added again keeps its name and addresses.
# Without --inf no sidecar is written.
$ varnok -dcard.img --inf -c "EXTRACT FILE elite elite" -c "EXTRACT FILE MINE mine"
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
| Catalogue entries : 2 (grows to 2)
| Catalogue at      : 00000200 + 00000080 (+ 00000000 -> 00000200 + 00000080)
| Objects at        : 000ff800 + 00000800 (+ 00000000 -> 000ff800 + 00000800)
|
| - Executing commands
| Extracting file 'ELITE'
| Extracting file 'MINE'
| - Executing done
|
| Finished !
|
$ varnok -dcard.img -c "EXTRACT FILE ELITE plain" >/dev/null && cat elite.inf mine.inf && ls *.inf
| $.ELITE 00001900 00008023 00012c
| $.MINE 00002000 00008023 00012c
| elite.inf
| far.inf
| mine.inf
| prog.inf
+ varnok-format -dagain.img -s1M
$ varnok -dagain.img -c "ADD FILE - - - mine" >/dev/null && varnok -dagain.img -c "BACKUP b2" >/dev/null && cat b2/script
| ADD FILE MINE 2000 8023 00000000

# The sidecar is refused, before anything is written, where its name is the
# card's.
+ cp card.img other.inf
$ varnok -dother.inf --inf -c "EXTRACT FILE MINE other"
x updating: line 1.1: file 'other.inf' is the flash card itself and
x cannot be written
$ ls other*
| other.inf

# A device or fifo is written in place, with no directory entry of its own to
# put a sidecar beside: it gets none, and a warning says so while updating.
+ ln -s /dev/null sink
$ varnok -dcard.img --inf -c "EXTRACT FILE MINE sink" -c "EXTRACT FILE ELITE /dev/null" >/dev/null
!
! Varnok: warning: line 1.1: file 'sink' is not a regular file, so no .inf file
! Varnok: is written beside it
!
! Varnok: warning: line 2.1: file '/dev/null' is not a regular file, so no .inf
! Varnok: file is written beside it
$ ls sink*
| sink
