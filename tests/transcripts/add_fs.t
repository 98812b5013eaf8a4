# ADD FS recognises ROM images by checksum: adapted builds are FS 1 to 12 and
# carry " (Vekto)", plain ones FS 81 to 91; TELFS is known by six bytes of its
# title. A number that names a known FS must match the ROM found; an unknown
# ROM goes in only under a number outside the table.

+ varnok-format -dcard.img -s1M
+ make-rom 82 plain.rom
+ make-rom 12 telfs.rom 7
+ make-rom 85 adfs.rom
+ make-rom 0 other.rom
+ bytes make short.rom 16383
+ cp card.img before.img

$ varnok -dcard.img -l -c "ADD FS 0 plain.rom" -c "ADD FS 0 telfs.rom" -c "ADD FS 40 other.rom" -c "ADD FS 85 adfs.rom"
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
| Objects at        : 00100000 + 00000000 (+ 00010800 -> 000ef800 + 00010800)
|
| - Executing commands
| Adding FS 'DFS 2.26'
| Adding FS 'TELFS X.YZ (Vekto)'
| Adding FS '<unknown FS>'
| Adding FS 'ADFS 1.50'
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
| 01 0c 00 000f7e00 + 00004000 (00004000 used + 00000000 idle) TELFS X.YZ (Vekto)
| 01 28 00 000f3c00 + 00004000 (00004000 used + 00000000 idle) <unknown FS>
| 01 52 00 000fc000 + 00004000 (00004000 used + 00000000 idle) DFS 2.26
| 01 55 00 000efa00 + 00004000 (00004000 used + 00000000 idle) ADFS 1.50
|
| Finished !
|

$ bytes show card.img 0x200 0x100
| 00000200: 01 0c 00 00 00 7e 0f 00 00 40 00 00 00 00 00 00
| 00000210: 54 45 4c 46 53 20 58 2e 59 5a 20 28 56 65 6b 74
| 00000220: 6f 29 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 00000230: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 00000240: 01 28 00 00 00 3c 0f 00 00 40 00 00 00 00 00 00
| 00000250: 3c 75 6e 6b 6e 6f 77 6e 20 46 53 3e 00 00 00 00
| 00000260: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 00000280: 01 52 00 00 00 c0 0f 00 00 40 00 00 00 00 00 00
| 00000290: 44 46 53 20 32 2e 32 36 00 00 00 00 00 00 00 00
| 000002a0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 000002c0: 01 55 00 00 00 fa 0e 00 00 40 00 00 00 00 00 00
| 000002d0: 41 44 46 53 20 31 2e 35 30 00 00 00 00 00 00 00
| 000002e0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 000002f0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00

# Refused while the line is read: nothing reaches the card.
+ cp before.img card.img
$ varnok -dcard.img -c "ADD FS 5 adfs.rom"
x reading: line 1.1: FS number incorrect (specified 5, detected 85)
$ varnok -dcard.img -c "ADD FS 12 other.rom"
x reading: line 1.1: FS number incorrect (specified 12, detected 0)
$ varnok -dcard.img -c "ADD FS 2 plain.rom"
x reading: line 1.1: FS number incorrect (specified 2, detected 82)
$ varnok -dcard.img -c "ADD FS 0 other.rom"
x reading: line 1.1: FS file not recognized as any known FS
x hint: to add it as it is, give it a number outside 1-12 and 81-92, e.g.
x ADD FS 40 <file>
$ varnok -dcard.img -c "ADD FS 0 short.rom"
x reading: line 1.1: FS file size should be exactly 16K
$ varnok -dcard.img -c "ADD FS 256 plain.rom"
x reading: line 1.1: FS number should be between 0 and 255
$ varnok -dcard.img -c "ADD FS 3 missing.rom"
x reading: line 1.1: file 'missing.rom' does not exist
$ cmp card.img before.img
