# ADD of the kinds stored as they are: FS, TOOL, UE and TELFS DISC, in one run
# on a freshly formatted 1M card. Each object lies directly below the one
# added before it, its 512-byte object header just below its data, and all of
# them go out in one transfer of the write buffer.

+ make-samples .
+ varnok-format -dcard.img -s1M
+ make-rom 2 dfs.rom
+ bytes make ue.img 4K 0x55
+ bytes make tel.img 700 0x33
+ bytes put tel.img 0 01 02 03

$ varnok -dcard.img -l -c "ADD FS 0 dfs.rom" -c "ADD TOOL Monitor monitor.rom" -c "ADD UE 7 ue.img" -c "ADD TELFS DISC TEL tel.img"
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
| Catalogue entries : 0 (grows to 4)
| Catalogue at      : 00000200 + 00000000 (+ 00000100 -> 00000200 + 00000100)
| Objects at        : 00100000 + 00000000 (+ 00007c00 -> 000f8400 + 00007c00)
|
| - Executing commands
| Adding FS 'DFS 2.26 (Vekto)'
| Adding tool 'Monitor'
| Adding UE 'UE #7'
| Adding TELFS disc 'TEL'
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
| 01 02 00 000fc000 + 00004000 (00004000 used + 00000000 idle) DFS 2.26 (Vekto)
| 02 00 00 000f9e00 + 00002000 (00002000 used + 00000000 idle) Monitor
| 03 04 00 000f8600 + 00000400 (000002bc used + 00000144 idle) TEL
| 04 07 00 000f8c00 + 00001000 (00001000 used + 00000000 idle) UE #7
|
| Finished !
|

# Global header: 4 entries, free pointer below the last object header.
$ bytes show card.img 0 32
| 00000000: 44 75 6e 72 61 43 61 74 00 00 00 00 00 00 00 00
| 00000010: 04 00 00 00 00 84 0f 00 00 00 00 00 00 00 00 00

# The catalogue, in catalogue order: FS, tool, medium, UE.
$ bytes show card.img 0x200 0x100
| 00000200: 01 02 00 00 00 c0 0f 00 00 40 00 00 00 00 00 00
| 00000210: 44 46 53 20 32 2e 32 36 20 28 56 65 6b 74 6f 29
| 00000220: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 00000240: 02 00 00 00 00 9e 0f 00 00 20 00 00 00 00 00 00
| 00000250: 4d 6f 6e 69 74 6f 72 00 00 00 00 00 00 00 00 00
| 00000260: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 00000280: 03 04 00 00 00 86 0f 00 bc 02 00 00 00 00 00 00
| 00000290: 54 45 4c 00 00 00 00 00 00 00 00 00 00 00 00 00
| 000002a0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 000002c0: 04 07 00 00 00 8c 0f 00 00 10 00 00 00 00 00 00
| 000002d0: 55 45 20 23 37 00 00 00 00 00 00 00 00 00 00 00
| 000002e0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 000002f0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00

# The FS: object header at 0xfbe00 ("DunraEnt", eight zero bytes, the entry,
# zeros), then the ROM's 16384 bytes up to the end of the area.
$ bytes show card.img 0xfbe00 0x200
| 000fbe00: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 000fbe10: 01 02 00 00 00 c0 0f 00 00 40 00 00 00 00 00 00
| 000fbe20: 44 46 53 20 32 2e 32 36 20 28 56 65 6b 74 6f 29
| 000fbe30: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 000fbff0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
$ cmp -i 0:0xfc000 dfs.rom card.img

# The tool lies below the FS's header, its header below it.
$ bytes show card.img 0xf9c00 0x60
| 000f9c00: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 000f9c10: 02 00 00 00 00 9e 0f 00 00 20 00 00 00 00 00 00
| 000f9c20: 4d 6f 6e 69 74 6f 72 00 00 00 00 00 00 00 00 00
| 000f9c30: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 000f9c50: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
$ cmp -n 8192 -i 0:0xf9e00 monitor.rom card.img

$ bytes show card.img 0xf8a00 0x60
| 000f8a00: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 000f8a10: 04 07 00 00 00 8c 0f 00 00 10 00 00 00 00 00 00
| 000f8a20: 55 45 20 23 37 00 00 00 00 00 00 00 00 00 00 00
| 000f8a30: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 000f8a50: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
$ bytes show card.img 0xf8c00 0x1000
| 000f8c00: 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55
| *
| 000f9bf0: 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55

# 700 bytes of TELFS disc, padded with 0x7A to 1024.
$ bytes show card.img 0xf8400 0x60
| 000f8400: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 000f8410: 03 04 00 00 00 86 0f 00 bc 02 00 00 00 00 00 00
| 000f8420: 54 45 4c 00 00 00 00 00 00 00 00 00 00 00 00 00
| 000f8430: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 000f8450: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
$ bytes show card.img 0xf8600 0x400
| 000f8600: 01 02 03 33 33 33 33 33 33 33 33 33 33 33 33 33
| 000f8610: 33 33 33 33 33 33 33 33 33 33 33 33 33 33 33 33
| *
| 000f88b0: 33 33 33 33 33 33 33 33 33 33 33 33 7a 7a 7a 7a
| 000f88c0: 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
| *
| 000f89f0: 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
