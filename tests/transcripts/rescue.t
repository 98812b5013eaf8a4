# --rescue: rebuilds the catalogue and header from what the card still holds
# (the journal of an interrupted write-back, the object headers, the records
# that survive), shows what it will write, then writes it the way a run does.

+ make-samples .
+ varnok-format -dcard.img -s1M
+ make-rom 2 dfs.rom
+ varnok -dcard.img -c "ADD FS 0 dfs.rom" -c "ADD TOOL MONITOR monitor.rom" -c "ADD DFS DISC N GAMES games.ssd" -c "ADD ADFS DISC N WORK work.adf"
+ varnok -dcard.img -c "RENAME TOOL MONITOR MON"
+ cp card.img before.img

# A sound card needs nothing.
$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The catalogue loads soundly: nothing to rescue
| - Rescuing done
|

# A mistaken -f is undone, as long as no new object was written over the old
# ones: their headers and records are still there. With -n the rescue only
# shows what it would write.
+ varnok -dcard.img -f -c ""
+ cp card.img discarded.img
$ varnok -dcard.img --rescue -n
|
| <banner>
|
| - Rescuing flash card catalogue
| The card lists no objects: looking for objects below 00100000
| Object headers found: 4 objects from 0009f800 to 00100000
| - Rescuing done
|
| Catalogue listing :
|
| 01 02 00 000fc000 + 00004000 (00004000 used + 00000000 idle) DFS 2.26 (Vekto)
| 02 00 00 000f9e00 + 00002000 (00002000 used + 00000000 idle) MON
| 03 01 00 000c7c00 + 00032000 (00032000 used + 00000000 idle) GAMES
| 03 02 00 0009fa00 + 00028000 (00028000 used + 00000000 idle) WORK
|
| Rescued catalogue : 4 entries, free pointer 0009f800
| Nothing written (dry run)
|

$ cmp card.img discarded.img

$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The card lists no objects: looking for objects below 00100000
| Object headers found: 4 objects from 0009f800 to 00100000
| - Rescuing done
|
| Catalogue listing :
|
| 01 02 00 000fc000 + 00004000 (00004000 used + 00000000 idle) DFS 2.26 (Vekto)
| 02 00 00 000f9e00 + 00002000 (00002000 used + 00000000 idle) MON
| 03 01 00 000c7c00 + 00032000 (00032000 used + 00000000 idle) GAMES
| 03 02 00 0009fa00 + 00028000 (00028000 used + 00000000 idle) WORK
|
| Rescued catalogue : 4 entries, free pointer 0009f800
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ cmp card.img before.img

# A catalogue that does not load, here for a damaged free pointer, is rebuilt
# from the chain of object headers, named from its surviving records.
+ bytes u32 card.img 20 0x9fa00
$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The catalogue does not load: Flash card catalogue is inconsistent with free pointer
| Object headers found: 4 objects from 0009f800 to 00100000
| - Rescuing done
|
| Catalogue listing :
|
| 01 02 00 000fc000 + 00004000 (00004000 used + 00000000 idle) DFS 2.26 (Vekto)
| 02 00 00 000f9e00 + 00002000 (00002000 used + 00000000 idle) MON
| 03 01 00 000c7c00 + 00032000 (00032000 used + 00000000 idle) GAMES
| 03 02 00 0009fa00 + 00028000 (00028000 used + 00000000 idle) WORK
|
| Rescued catalogue : 4 entries, free pointer 0009f800
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ cmp card.img before.img

# A write-back that did not finish, marked by a header of no entries whose
# free pointer is the lowest object header: runs refuse the card until the
# rescue completes it.
+ bytes u32 card.img 16 0
$ varnok -dcard.img -l
x start: a run that was writing to the flash card did not finish:
x its catalogue may be half written
x hint: run varnok with --rescue to complete it

$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| A write-back did not finish: the header marks the object header at 0009f800
| Object headers found: 4 objects from 0009f800 to 00100000
| - Rescuing done
|
| Catalogue listing :
|
| 01 02 00 000fc000 + 00004000 (00004000 used + 00000000 idle) DFS 2.26 (Vekto)
| 02 00 00 000f9e00 + 00002000 (00002000 used + 00000000 idle) MON
| 03 01 00 000c7c00 + 00032000 (00032000 used + 00000000 idle) GAMES
| 03 02 00 0009fa00 + 00028000 (00028000 used + 00000000 idle) WORK
|
| Rescued catalogue : 4 entries, free pointer 0009f800
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ cmp card.img before.img

# One run at a time: a card that another run holds (here flock(1) holds it,
# as a run of Varnok does) is refused at once, by every run and the
# formatter alike, and left untouched.
$ flock card.img varnok -dcard.img -c "DELETE TOOL MON"
x start: the flash card at 'card.img' is in use by another run of
x Varnok

$ flock card.img varnok-format -dcard.img -s1M -f
x format: the flash card at 'card.img' is in use by another
x run of Varnok

$ cmp card.img before.img
