# --verify: every sector a run wrote is read back from the card itself, past
# the host's cache, once the write-back has synced it; varnok-format --probe
# writes and reads back sectors all over a new card first. (A card that
# fails the check is shown by the unit tests, on a counterfeit card held in
# memory.)

+ make-samples .
+ varnok-format -dcard.img -s1M
$ varnok -dcard.img --verify -c "ADD TOOL MONITOR monitor.rom" -c "ADD DFS DISC N GAMES games.ssd"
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
| Objects at        : 00100000 + 00000000 (+ 00034400 -> 000cbc00 + 00034400)
|
| - Executing commands
| Adding tool 'MONITOR'
| Adding DFS disc 'GAMES'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| - Verifying what was written
| Read back 422 sectors of the card as written
| - Verifying done
|
| Finished !
|

# A run that writes nothing reads nothing back.
$ varnok -dcard.img --verify -c "EXTRACT TOOL MONITOR mon.rom"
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
| Objects at        : 000cbc00 + 00034400 (+ 00000000 -> 000cbc00 + 00034400)
|
| - Executing commands
| Extracting tool 'MONITOR'
| - Executing done
|
| Finished !
|

$ varnok -dcard.img --verify -n -c "DELETE TOOL MONITOR"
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
| Objects at        : 000cbc00 + 00034400 (+ 00000000 -> 000cbc00 + 00034400)
|
| Dry run: nothing was written.
|

# The rescue's writes are read back too.
+ varnok -dcard.img -f -c ""
$ varnok -dcard.img --verify --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The card lists no objects: looking for objects below 00100000
| Object headers found: 2 objects from 000cbc00 to 00100000
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 000fe000 + 00002000 (00002000 used + 00000000 idle) MONITOR
| 03 01 00 000cbe00 + 00032000 (00032000 used + 00000000 idle) GAMES
|
| Rescued catalogue : 2 entries, free pointer 000cbc00
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| - Verifying what was written
| Read back 4 sectors of the card as written
| - Verifying done
|

# The probe: an image file that holds no card is probed only with -f, and a
# new one, which holds nothing yet, not at all. Without -s the area reaches
# to the end of the file.
+ bytes make blank.img 2M
$ varnok-format -dblank.img --probe
x format: 'blank.img' is a file of 2097152 bytes that holds
x no flash card
x hint: formatting would overwrite its start; check the name given
x with -d, or add -f to format it all the same
x hint: if it is a damaged card, run varnok with --rescue instead

$ varnok-format -dblank.img --probe -f
|
| <format banner>
|
| Probed area 1 of 'blank.img': all 2097152 bytes hold data
|
| Formatted area 1 of 'blank.img': 2097152 bytes
|

$ varnok-format -dnew.img -s1M --probe
x format: there is no card at 'new.img' to probe
