# ADD FILE: "-" for the name or an address takes it from the host file's
# 22-byte information header, which counts only when its length field
# accounts exactly for the rest of the file; the data then starts behind it.
# A command that gives everything takes the whole file. notes holds the header
# NOTES, 1900, 8023 and 55 bytes of text (77 bytes in all).

+ make-samples .
+ varnok-format -dcard.img -s1M
+ cp card.img before.img

$ varnok -dcard.img -l -c "ADD FILE - - - notes" -c "ADD FILE Whole 0 FFFF notes" -c "ADD FILE Mixed - 8000 notes"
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
| Catalogue entries : 0 (grows to 3)
| Catalogue at      : 00000200 + 00000000 (+ 000000c0 -> 00000200 + 000000c0)
| Objects at        : 00100000 + 00000000 (+ 00000c00 -> 000ff400 + 00000c00)
|
| - Executing commands
| Adding file 'NOTES'
| Adding file 'Whole'
| Adding file 'Mixed'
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
| 05 00 00 000ff600 + 00000200 (00000037 used + 000001c9 idle) Mixed
| 05 00 00 000ffe00 + 00000200 (00000037 used + 000001c9 idle) NOTES
| 05 00 00 000ffa00 + 00000200 (0000004d used + 000001b3 idle) Whole
|
| Finished !
|

# Entries: load address at 54, exec address at 57, length at 60.
$ bytes show card.img 0x200 0xc0
| 00000200: 05 00 00 00 00 f6 0f 00 00 02 00 00 00 00 00 00
| 00000210: 4d 69 78 65 64 00 00 00 00 00 00 00 00 00 00 00
| 00000220: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 00000230: 00 00 00 00 00 00 00 19 00 00 80 00 37 00 00 00
| 00000240: 05 00 00 00 00 fe 0f 00 00 02 00 00 00 00 00 00
| 00000250: 4e 4f 54 45 53 00 00 00 00 00 00 00 00 00 00 00
| 00000260: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 00000270: 00 00 00 00 00 00 00 19 00 23 80 00 37 00 00 00
| 00000280: 05 00 00 00 00 fa 0f 00 00 02 00 00 00 00 00 00
| 00000290: 57 68 6f 6c 65 00 00 00 00 00 00 00 00 00 00 00
| 000002a0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 000002b0: 00 00 00 00 00 00 00 00 00 ff ff 00 4d 00 00 00

# NOTES: the text from offset 22 of the host file, then 0x7A.
$ bytes show card.img 0xffc00 0x50
| 000ffc00: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 000ffc10: 05 00 00 00 00 fe 0f 00 00 02 00 00 00 00 00 00
| 000ffc20: 4e 4f 54 45 53 00 00 00 00 00 00 00 00 00 00 00
| 000ffc30: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 000ffc40: 00 00 00 00 00 00 00 19 00 23 80 00 37 00 00 00
$ cmp -n 55 -i 22:0xffe00 notes card.img
$ bytes show card.img 0xffe30 0x10
| 000ffe30: 65 61 64 65 72 2e 0a 7a 7a 7a 7a 7a 7a 7a 7a 7a

# Whole: all 77 bytes, header included.
$ cmp -n 77 -i 0:0xffa00 notes card.img
$ bytes show card.img 0xffa40 0x20
| 000ffa40: 74 69 6f 6e 20 68 65 61 64 65 72 2e 0a 7a 7a 7a
| 000ffa50: 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a

# One off in the length field: no header, so nothing to take the name from.
+ cp before.img card.img
+ cp notes bad
+ bytes u16 bad 20 54
+ bytes make tiny 21
$ varnok -dcard.img -c "ADD FILE - - - bad"
x reading: line 1.1: Cannot derive file's name, load address or exec
x address, information not found
x hint: the file has no information header and no .inf file beside it:
x give its name and both addresses, e.g. ADD FILE NOTES 1900 8023 <file>
$ varnok -dcard.img -c "ADD FILE X - 0 tiny"
x reading: line 1.1: Cannot derive file's name, load address or exec
x address, information not found
x hint: the file has no information header and no .inf file beside it:
x give its name and both addresses, e.g. ADD FILE NOTES 1900 8023 <file>
$ varnok -dcard.img -c "ADD FILE X 10000 0 notes"
x reading: line 1.1: load address should be between 0000 and FFFF for
x a file
$ varnok -dcard.img -c "ADD FILE X 0 FFFFFF notes"
x reading: line 1.1: exec address should be between 0000 and FFFF for
x a file
$ varnok -dcard.img -c "ADD FILE ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678901 0 0 notes"
x reading: line 1.1: object name is longer than 37 characters
$ cmp card.img before.img
