# DO REPLACE: the ADD lines after it replace a live object of their kind and
# name (an FS or UE: number) that the card holds. The new object is written
# and the old entry marked deleted by the one write-back of the run; the old
# bytes stay on the card, where UNDELETE finds them.

+ make-samples .
+ make-rom 3 fs3.rom && make-rom 3 fs3b.rom 7
+ varnok-format -dcard.img -s1M
+ varnok -dcard.img -c "ADD DFS DISC N GAMES games.ssd" -c "ADD TOOL MON monitor.rom" -c "ADD FS 3 fs3.rom"
+ cp card.img before.img

# Without it, the name-exists error says how.
$ varnok -dcard.img -c "ADD TOOL mon notes"
x updating: line 1.1: a tool named 'mon' already exists
x hint: put DO REPLACE before the ADD line to replace it

# A name another kind holds is refused as ever, REPLACE or not: DO REPLACE
# replaces a DFS disc only by a DFS disc.
$ varnok -dcard.img -c "DO REPLACE" -c "ADD TAPE GAMES arcade.uef"
x updating: line 2.1: a tape named 'GAMES' already exists
x hint: the name is taken by a DFS disc named 'GAMES'

# So is a name an earlier line of the run adds.
$ varnok -dcard.img -c "DO REPLACE" -c "ADD TOOL NEWT notes" -c "ADD TOOL NEWT monitor.rom"
x updating: line 3.1: a tool named 'NEWT' already exists

# DO NOREPLACE switches it off again; DO NONE is about disc images only.
$ varnok -dcard.img -c "DO REPLACE" -c "DO NOREPLACE" -c "ADD TOOL MON notes"
x updating: line 3.1: a tool named 'MON' already exists
x hint: put DO REPLACE before the ADD line to replace it
$ varnok -dcard.img -c "DO REPLACEX"
x reading: line 1.1: expected nothing, got 'X'
$ cmp card.img before.img

# -n names what each line replaces; a name nothing holds is a plain ADD.
$ varnok -dcard.img -n -c "DO REPLACE" -c "DO NONE" -c "ADD TOOL mon notes" -c "ADD FS 3 fs3b.rom" -c "ADD TOOL FRESH notes"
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
| Catalogue entries : 3 (grows to 6)
| Catalogue at      : 00000200 + 000000c0 (+ 000000c0 -> 00000200 + 00000180)
| Objects at        : 000c7a00 + 00038600 (+ 00004a00 -> 000c3000 + 0003d000)
| Would replace tool 'mon' at 000cbe00
| Would replace FS 'ADFS 1.30 (Vekto)' at 000c7c00
|
| Dry run: nothing was written.
|
$ cmp card.img before.img

$ varnok -dcard.img -l -c "DO REPLACE" -c "DO NONE" -c "ADD TOOL mon notes" -c "ADD FS 3 fs3b.rom" -c "ADD TOOL FRESH notes"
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
| Catalogue entries : 3 (grows to 6)
| Catalogue at      : 00000200 + 000000c0 (+ 000000c0 -> 00000200 + 00000180)
| Objects at        : 000c7a00 + 00038600 (+ 00004a00 -> 000c3000 + 0003d000)
|
| - Executing commands
| Replacing tool 'mon'
| Replacing FS 'ADFS 1.30 (Vekto)'
| Adding tool 'FRESH'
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
| 01 03 01 000c7c00 + 00004000 (00004000 used + 00000000 idle) ADFS 1.30 (Vekto)
| 01 03 00 000c3600 + 00004000 (00004000 used + 00000000 idle) ADFS 1.30 (Vekto)
| 02 00 00 000c3200 + 00000200 (0000004d used + 000001b3 idle) FRESH
| 02 00 01 000cbe00 + 00002000 (00002000 used + 00000000 idle) MON
| 02 00 00 000c7800 + 00000200 (0000004d used + 000001b3 idle) mon
| 03 01 00 000ce000 + 00032000 (00032000 used + 00000000 idle) GAMES
|
| Finished !
|
$ varnok -dcard.img -c "EXTRACT TOOL MON out.bin" -c "EXTRACT FS 3 out.rom"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
| - Executing commands
| Extracting tool 'mon'
| Extracting FS 'ADFS 1.30 (Vekto)'
| - Executing done
|
| Finished !
|
$ cmp out.bin notes
$ cmp out.rom fs3b.rom

# The old objects' bytes did not move: from the lowest old header up, the
# card is as it was before the run.
$ cmp -i 0xc7a00 card.img before.img

# ADD FOLDER under REPLACE: a file whose name (or FS number) the card holds
# for an object of its kind with other bytes replaces it, rather than going
# on beside it as "~2" (or being skipped); the same bytes are still skipped;
# another kind's name still gets "~2".
+ mkdir folder && cp games.ssd folder/GAMES.ssd && cp monitor.rom folder/mon.rom && cp arcade.uef folder/mon.uef && cp fs3.rom folder/
$ varnok -dcard.img -n -c "DO REPLACE" -c "ADD FOLDER folder"
|
| <banner>
|
| - Reading commands
| Folder line 2.1: skipping 'folder/GAMES.ssd': the card holds a medium named 'GAMES'
| Folder line 2.1: ADD FS 0 folder/fs3.rom
| Folder line 2.1: ADD TOOL mon folder/mon.rom
| Folder line 2.1: ADD TAPE mon~2 folder/mon.uef
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 6 (grows to 9)
| Catalogue at      : 00000200 + 00000180 (+ 000000c0 -> 00000200 + 00000240)
| Objects at        : 000c3000 + 0003d000 (+ 00006800 -> 000bc800 + 00043800)
| Would replace FS 'ADFS 1.30 (Vekto)' at 000c3600
| Would replace tool 'mon' at 000c7800
|
| Dry run: nothing was written.
|
$ varnok -dcard.img -l -c "DO REPLACE" -c "ADD FOLDER folder"
|
| <banner>
|
| - Reading commands
| Folder line 2.1: skipping 'folder/GAMES.ssd': the card holds a medium named 'GAMES'
| Folder line 2.1: ADD FS 0 folder/fs3.rom
| Folder line 2.1: ADD TOOL mon folder/mon.rom
| Folder line 2.1: ADD TAPE mon~2 folder/mon.uef
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 6 (grows to 9)
| Catalogue at      : 00000200 + 00000180 (+ 000000c0 -> 00000200 + 00000240)
| Objects at        : 000c3000 + 0003d000 (+ 00006800 -> 000bc800 + 00043800)
|
| - Executing commands
| Replacing FS 'ADFS 1.30 (Vekto)'
| Replacing tool 'mon'
| Adding tape 'mon~2'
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
| 01 03 01 000c7c00 + 00004000 (00004000 used + 00000000 idle) ADFS 1.30 (Vekto)
| 01 03 01 000c3600 + 00004000 (00004000 used + 00000000 idle) ADFS 1.30 (Vekto)
| 01 03 00 000bf000 + 00004000 (00004000 used + 00000000 idle) ADFS 1.30 (Vekto)
| 02 00 00 000c3200 + 00000200 (0000004d used + 000001b3 idle) FRESH
| 02 00 01 000cbe00 + 00002000 (00002000 used + 00000000 idle) MON
| 02 00 01 000c7800 + 00000200 (0000004d used + 000001b3 idle) mon
| 02 00 00 000bce00 + 00002000 (00002000 used + 00000000 idle) mon
| 03 01 00 000ce000 + 00032000 (00032000 used + 00000000 idle) GAMES
| 03 03 00 000bca00 + 00000200 (0000011d used + 000000e3 idle) mon~2
|
| Finished !
|

# ADD MMB likewise: a disc whose name the card holds for a DFS disc with
# other contents replaces it.
+ make-mmb beeb.mmb 0:GAMES:disc40.dsd 1:MON:games.ssd
$ varnok -dcard.img -n -c "DO REPLACE" -c "ADD MMB beeb.mmb"
|
| <banner>
|
| - Reading commands
| MMB line 2.1: ADD DFS DISC N GAMES beeb.mmb (disc 0)
| MMB line 2.1: ADD DFS DISC N MON~3 beeb.mmb (disc 1)
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 9 (grows to 11)
| Catalogue at      : 00000200 + 00000240 (+ 00000080 -> 00000200 + 000002c0)
| Objects at        : 000bc800 + 00043800 (+ 00064400 -> 00058400 + 000a7c00)
| Would replace DFS disc 'GAMES' at 000ce000
|
| Dry run: nothing was written.
|
