# EXTRACT of a tape to a name ending in .uef (in any case), or to any name
# with --uef, writes a UEF file that ADD TAPE reads back to the same tape,
# and says so; other names get the stored bytes as they are.
+ mkdir samples && make-samples samples
# A raw tape of two blocks of one file as the machine writes them, and its
# end byte.
+ bytes put blocks.tape 0 2a 47 41 4d 45 00 00 19 00 00 23 80 00 00 00 00 04 00 00 00 00 00 00 12 34 01 02 03 04 56 78
+ bytes put blocks.tape 31 2a 47 41 4d 45 00 00 19 00 00 23 80 00 00 01 00 02 00 80 00 00 00 00 12 34 05 06 56 78 7a
+ varnok-format -dcard.img -s4M
+ varnok -dcard.img -c "ADD TAPE arcade samples/arcade.uef" -c "ADD TAPE game blocks.tape"
$ varnok -dcard.img -c "EXTRACT TAPE game game.uef" -c "EXTRACT MEDIUM arcade arcade.UEF" -c "EXTRACT TAPE game game.tape"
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
| Objects at        : 003ff800 + 00000800 (+ 00000000 -> 003ff800 + 00000800)
|
| - Executing commands
| Extracting tape 'game'
| <as a UEF file of 113 bytes, 2 tape blocks>
| Extracting tape 'arcade'
| <as a UEF file of 323 bytes, 1 tape block>
| Extracting tape 'game'
| - Executing done
|
| Finished !
|
$ bytes show game.uef 0 0x60
| 00000000: 55 45 46 20 46 69 6c 65 21 00 0a 00 00 00 07 00
| 00000010: 00 00 56 61 72 6e 6f 6b 00 10 01 02 00 00 00 e0
| 00000020: 2e 00 01 1f 00 00 00 2a 47 41 4d 45 00 00 19 00
| 00000030: 00 23 80 00 00 00 00 04 00 00 00 00 00 00 12 34
| 00000040: 01 02 03 04 56 78 10 01 02 00 00 00 60 09 00 01
| 00000050: 1d 00 00 00 2a 47 41 4d 45 00 00 19 00 00 23 80
$ varnok -dcard.img --uef -c "EXTRACT TAPE game forced.tape"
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
| Objects at        : 003ff800 + 00000800 (+ 00000000 -> 003ff800 + 00000800)
|
| - Executing commands
| Extracting tape 'game'
| <as a UEF file of 113 bytes, 2 tape blocks>
| - Executing done
|
| Finished !
|
$ cmp game.uef forced.tape

# Read back, each UEF file gives the tape the card holds.
+ varnok-format -dback.img -s4M
$ varnok -dback.img -c "ADD TAPE game game.uef" -c "ADD TAPE arcade arcade.UEF" --list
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
| Objects at        : 00400000 + 00000000 (+ 00000800 -> 003ff800 + 00000800)
|
| - Executing commands
| Adding tape 'game'
| Adding tape 'arcade'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| Catalogue :
|
| Type       No  Name         Size       Used       Idle
| TAPE           arcade        512        285        227
| TAPE           game          512         61        451
|
| 2 entries: 2 live, 0 deleted
| Space: 2K used, 0K deleted, 4093K free of 4096K
|
| Finished !
|
$ varnok -dback.img -c "EXTRACT TAPE game back.tape" -c "EXTRACT TAPE arcade arcade-back.tape"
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
| Objects at        : 003ff800 + 00000800 (+ 00000000 -> 003ff800 + 00000800)
|
| - Executing commands
| Extracting tape 'game'
| Extracting tape 'arcade'
| - Executing done
|
| Finished !
|
+ varnok -dcard.img -c "EXTRACT TAPE arcade arcade.tape"
$ cmp back.tape game.tape
$ cmp arcade-back.tape arcade.tape

