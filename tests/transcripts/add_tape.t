# ADD TAPE: from a UEF file only the tape data blocks are kept (chunks 0x0100
# that start with the sync byte 0x2A), one after the other, with one byte 0x7A
# behind them; a file that starts with 0x2A is raw tape data and is stored as
# it is. Either may come gzip-compressed. arcade.uef holds blocks of 264 and 20
# bytes among other chunks.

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
x reading: line 1.1: tape file is not a sound gzip stream (the stream
x ends early)
$ varnok -dcard.img -c "ADD TAPE T text.tape"
x reading: line 1.1: tape file contents not recognized
$ varnok -dcard.img -c "ADD TAPE T empty.tape"
x reading: line 1.1: tape file contents not recognized
$ varnok -dcard.img -c "ADD TAPE T cut.uef"
x reading: line 1.1: tape file is truncated
$ cmp card.img before.img

# A gzip-compressed UEF (the usual form of UEF files) is unpacked on the way:
# the card holds the same tape as from the plain file.
+ cp before.img card.img
+ gzip -9 -c arcade.uef > arcade.uef.gz
+ varnok -dcard.img -c "ADD TAPE Arcade arcade.uef"
+ cp card.img plain.img
+ cp before.img card.img
$ varnok -dcard.img -c "ADD TAPE Arcade arcade.uef.gz"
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
| Catalogue entries : 0 (grows to 1)
| Catalogue at      : 00000200 + 00000000 (+ 00000040 -> 00000200 + 00000040)
| Objects at        : 00100000 + 00000000 (+ 00000400 -> 000ffc00 + 00000400)
|
| - Executing commands
| Adding tape 'Arcade'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| Finished !
|
$ cmp card.img plain.img

# Data that is not in standard blocks (a custom loader's chunk without the sync
# byte, a 0x0102 chunk) cannot be held: it is left out with a warning. A file
# whose chunks hold no block at all (a snapshot) is refused.
+ cp before.img card.img
+ bytes text custom.uef 0 "UEF File!"
+ bytes put custom.uef 9 00 0a 00
+ bytes put custom.uef 12 00 01 04 00 00 00 2a 41 42 43
+ bytes put custom.uef 22 00 01 03 00 00 00 01 02 03
+ bytes put custom.uef 31 02 01 05 00 00 00 09 09 09 09 09
+ bytes text snapshot.uef 0 "UEF File!"
+ bytes put snapshot.uef 9 00 0a 00
+ bytes put snapshot.uef 12 00 04 02 00 00 00 ff ff
$ varnok -dcard.img -c "ADD TAPE CUSTOM custom.uef" -c "ADD TAPE SNAP snapshot.uef"
|
| <banner>
|
| - Reading commands
|
!
! Varnok: warning: line 1.1: 8 bytes of tape data in 2 chunks are not in standard
! Varnok: blocks, which the card's tape format cannot hold; they are left out and
! Varnok: the tape may not load
!
! Varnok: fatal error: line 2.1: tape file holds no tape data blocks
? 1
$ cmp card.img before.img
