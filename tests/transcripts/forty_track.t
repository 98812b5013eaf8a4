# A double-sided DFS disc of 40 tracks a side, kept interleaved in a 200K
# file: ADD with I stores it as two 80-track sides, the second side at the
# start of the second 200K, the card holding exactly what it did before.
# Processing, --contents and --check read the second side there.

+ make-samples .
+ varnok-format -dcard.img -s4M
$ varnok -dcard.img -l -c "ADD DFS DISC I FORTY disc40.dsd" -c "DO COMPACT" -c "ADD DFS DISC I FORTYC disc40.dsd" -c "DO SHRINK" -c "ADD DFS DISC I FORTYS disc40.dsd"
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
| Objects at        : 00400000 + 00000000 (+ 00098200 -> 00367e00 + 00098200)
|
| - Executing commands
| Adding DFS disc 'FORTY'
| <blown up from 204800 to 409600 bytes, 204800 more>
| Adding DFS disc 'FORTYC'
| Adding DFS disc 'FORTYS'
| <shrunk from 204800 to 6912 bytes, 197888 less>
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
| 03 01 00 0039c000 + 00064000 (00064000 used + 00000000 idle) FORTY
| 03 01 00 00369e00 + 00032000 (00032000 used + 00000000 idle) FORTYC
| 03 01 00 00368000 + 00001c00 (00001b00 used + 00000100 idle) FORTYS
|
| Finished !
|

# As stored, unprocessed: track 0 of side 1 (interleaved track 1) lies at
# 204800 of the object, behind 40 free tracks of side 0.
$ cmp -n 2560 -i 2560:0x3ce000 disc40.dsd card.img && cmp -n 2560 -i 5120:0x39ca00 disc40.dsd card.img
$ bytes show card.img 0x3b5000 16; bytes show card.img 0x3e7000 16
| 003b5000: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| 003e7000: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
$ varnok -dcard.img --list --contents
|
| <banner>
|
| Catalogue :
|
| Type       No  Name         Size       Used       Idle
| DFS DISC       FORTY      409600     409600          0
|                title "FORTY"
|                  File       Load     Exec     Length
|                  $.BOOT     00001900 00001900 00012c
|                  $.MAZE     00002000 00002000 000fa0
|                  :2.$.DATA  00000000 00000000 0004b0
| DFS DISC       FORTYC     204800     204800          0
|                title "FORTY"
|                  File       Load     Exec     Length
|                  $.BOOT     00001900 00001900 00012c
|                  $.MAZE     00002000 00002000 000fa0
|                  :2.$.DATA  00000000 00000000 0004b0
| DFS DISC       FORTYS       7168       6912        256
|                title "FORTY"
|                  File       Load     Exec     Length
|                  $.BOOT     00001900 00001900 00012c
|                  $.MAZE     00002000 00002000 000fa0
|                  :2.$.DATA  00000000 00000000 0004b0
|
| 3 entries: 3 live, 0 deleted
| Space: 609K used, 0K deleted, 3486K free of 4096K
|
$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 3 entries, free pointer 00367e00
| - Checking done
|
| Check             : 3 entries, 0 faults, 0 notes
|

# Extracted interleaved again, the disc fills the first 200K as it came.
$ varnok -dcard.img -c "EXTRACT DFS DISC I FORTY out.dsd" >/dev/null
$ cmp -n 204800 out.dsd disc40.dsd && bytes size out.dsd
| 409600

# A 40-track disc kept in a 200K single-sided file: the rest of the side is
# free space, so SHRINK works on it.
+ varnok -dcard.img -c "EXTRACT DFS DISC N FORTYC both.ssd" && head -c 102400 both.ssd > single.ssd && bytes fill single.ssd 102400 102400 0xe5
$ varnok -dcard.img -n -c "DO SHRINK" -c "ADD DFS DISC N SINGLE single.ssd"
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
| Catalogue entries : 3 (grows to 4)
| Catalogue at      : 00000200 + 000000c0 (+ 00000040 -> 00000200 + 00000100)
| Objects at        : 00367e00 + 00098200 (+ 00001600 -> 00366800 + 00099800)
|
| Dry run: nothing was written.
|
