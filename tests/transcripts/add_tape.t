# ADD TAPE: from a UEF file only the tape data blocks are kept (chunks 0x0100
# that start with the sync byte 0x2A), one after the other, with one byte 0x7A
# behind them; a file that starts with 0x2A is raw tape data and is stored as
# it is. arcade.uef holds blocks of 264 and 20 bytes among other chunks.

+ make-samples .
+ varnok-format -dcard.img -s1M
+ bytes make raw.tape 1000 0x41
+ bytes put raw.tape 0 2a
+ cp card.img before.img

$ varnok -dcard.img -l -c "ADD TAPE Arcade arcade.uef" -c "ADD TAPE RAW raw.tape"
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
| Objects at        : 00100000 + 00000000 (+ 00000a00 -> 000ff600 + 00000a00)
|
| - Executing commands
| Adding tape 'Arcade'
| Adding tape 'RAW'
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
| 03 03 00 000ffe00 + 00000200 (0000011d used + 000000e3 idle) Arcade
| 03 03 00 000ff800 + 00000400 (000003e8 used + 00000018 idle) RAW
|
| Finished !
|

# The tape: 285 bytes (0x11d), header below it.
$ bytes show card.img 0x200 0x20
| 00000200: 03 03 00 00 00 fe 0f 00 1d 01 00 00 00 00 00 00
| 00000210: 41 72 63 61 64 65 00 00 00 00 00 00 00 00 00 00
$ bytes show card.img 0xffc00 0x30
| 000ffc00: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 000ffc10: 03 03 00 00 00 fe 0f 00 1d 01 00 00 00 00 00 00
| 000ffc20: 41 72 63 61 64 65 00 00 00 00 00 00 00 00 00 00
$ cmp -n 264 -i 26:0xffe00 arcade.uef card.img
$ cmp -n 20 -i 312:0xfff08 arcade.uef card.img
$ bytes show card.img 0xfff10 0xf0
| 000fff10: 41 48 4f 56 5d 64 6b 72 79 80 87 8e 7a 7a 7a 7a
| 000fff20: 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
| *
| 000ffff0: 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a

# Raw tape data, as it is, then padding.
$ cmp -n 1000 -i 0:0xff800 raw.tape card.img
$ bytes show card.img 0xffbe0 0x20
| 000ffbe0: 41 41 41 41 41 41 41 41 7a 7a 7a 7a 7a 7a 7a 7a
| 000ffbf0: 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a

# Refused while the line is read; the card stays as it was.
+ cp before.img card.img
+ bytes put packed.uef 0 1f 8b 08 00
+ bytes text text.tape 0 hello
+ bytes make empty.tape 0
+ head -c 100 arcade.uef > cut.uef
$ varnok -dcard.img -c "ADD TAPE T packed.uef"
|
| <banner>
|
| - Reading commands
|
!
! Varnok: fatal error: line 1.1: tape file should be 'ungzipped'
? 1
$ varnok -dcard.img -c "ADD TAPE T text.tape"
|
| <banner>
|
| - Reading commands
|
!
! Varnok: fatal error: line 1.1: tape file contents not recognized
? 1
$ varnok -dcard.img -c "ADD TAPE T empty.tape"
|
| <banner>
|
| - Reading commands
|
!
! Varnok: fatal error: line 1.1: tape file contents not recognized
? 1
$ varnok -dcard.img -c "ADD TAPE T cut.uef"
|
| <banner>
|
| - Reading commands
|
!
! Varnok: fatal error: line 1.1: tape file is truncated
? 1
$ cmp card.img before.img
