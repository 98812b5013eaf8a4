# ADD MMB: every formatted disc of an MMB file becomes a DFS disc named from
# the MMB catalogue, made valid and unique as ADD FOLDER makes names;
# unformatted slots are passed over, a slot whose disc does not read as DFS
# is skipped with a warning naming it, and the DO options apply.
+ mkdir samples && make-samples samples && bytes make zero.img 200K 0
+ make-mmb games.mmb 0:GAMES:samples/games.ssd 1:"MY DISC":samples/disc40.dsd 2:GAMES:samples/games.ssd:ro 3:BROKEN:zero.img 5::samples/games.ssd
+ varnok-format -dcard.img -s4M
+ varnok -dcard.img -c "ADD TAPE MY_DISC samples/arcade.uef"
$ varnok -dcard.img -n -c "DO SHRINK" -c "ADD MMB games.mmb"
|
| <banner>
|
| - Reading commands
| MMB line 2.1: ADD DFS DISC N GAMES games.mmb (disc 0)
| MMB line 2.1: ADD DFS DISC N MY_DISC~2 games.mmb (disc 1)
| MMB line 2.1: ADD DFS DISC N GAMES~2 games.mmb (disc 2)
| MMB line 2.1: ADD DFS DISC N DISC5 games.mmb (disc 5)
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 1 (grows to 5)
| Catalogue at      : 00000200 + 00000040 (+ 00000100 -> 00000200 + 00000140)
| Objects at        : 003ffc00 + 00000400 (+ 00005200 -> 003faa00 + 00005600)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 2.1: skipping disc 3 'BROKEN' of 'games.mmb': it does not
! Varnok: read as a sound DFS disc
$ varnok -dcard.img -c "DO SHRINK" -c "ADD MMB games.mmb" --list --contents
|
| <banner>
|
| - Reading commands
| MMB line 2.1: ADD DFS DISC N GAMES games.mmb (disc 0)
| MMB line 2.1: ADD DFS DISC N MY_DISC~2 games.mmb (disc 1)
| MMB line 2.1: ADD DFS DISC N GAMES~2 games.mmb (disc 2)
| MMB line 2.1: ADD DFS DISC N DISC5 games.mmb (disc 5)
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 1 (grows to 5)
| Catalogue at      : 00000200 + 00000040 (+ 00000100 -> 00000200 + 00000140)
| Objects at        : 003ffc00 + 00000400 (+ 00005200 -> 003faa00 + 00005600)
|
| - Executing commands
| Adding DFS disc 'GAMES'
| <shrunk from 204800 to 4352 bytes, 200448 less>
| Adding DFS disc 'MY_DISC~2'
| <shrunk from 204800 to 5120 bytes, 199680 less>
| Adding DFS disc 'GAMES~2'
| <shrunk from 204800 to 4352 bytes, 200448 less>
| Adding DFS disc 'DISC5'
| <shrunk from 204800 to 4352 bytes, 200448 less>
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
| Type       No  Name            Size       Used       Idle
| DFS DISC       DISC5           4608       4352        256
|                title "GAMES"
|                  File       Load     Exec     Length
|                  $.ELITE    00001900 00001900 0002bc
|                  $.CHUCKIE  00001100 00001100 000a28
|                  $.README   00000000 00000000 000064
| DFS DISC       GAMES           4608       4352        256
|                title "GAMES"
|                  File       Load     Exec     Length
|                  $.ELITE    00001900 00001900 0002bc
|                  $.CHUCKIE  00001100 00001100 000a28
|                  $.README   00000000 00000000 000064
| DFS DISC       GAMES~2         4608       4352        256
|                title "GAMES"
|                  File       Load     Exec     Length
|                  $.ELITE    00001900 00001900 0002bc
|                  $.CHUCKIE  00001100 00001100 000a28
|                  $.README   00000000 00000000 000064
| DFS DISC       MY_DISC~2       5120       5120          0
|                title "FORTY"
|                  File    Load     Exec     Length
|                  $.BOOT  00001900 00001900 00012c
|                  $.MAZE  00002000 00002000 000fa0
|
| TAPE           MY_DISC          512        285        227
|
| 5 entries: 5 live, 0 deleted
| Space: 22K used, 0K deleted, 4073K free of 4096K
|
| Finished !
|
!
! Varnok: warning: line 2.1: skipping disc 3 'BROKEN' of 'games.mmb': it does not
! Varnok: read as a sound DFS disc

# Added again, the discs the card holds are skipped, however DO stored them.
$ varnok -dcard.img -n -c "ADD MMB games.mmb"
|
| <banner>
|
| - Reading commands
| MMB line 1.1: skipping disc 0 'GAMES' of 'games.mmb': the card holds a medium named 'GAMES'
| MMB line 1.1: skipping disc 1 'MY_DISC' of 'games.mmb': the card holds a medium named 'MY_DISC~2'
| MMB line 1.1: skipping disc 2 'GAMES' of 'games.mmb': the card holds a medium named 'GAMES'
| MMB line 1.1: skipping disc 5 'DISC5' of 'games.mmb': the card holds a medium named 'DISC5'
| - Reading done
|
| <summary>
| Catalogue entries : 5 (grows to 5)
| Catalogue at      : 00000200 + 00000140 (+ 00000000 -> 00000200 + 00000140)
| Objects at        : 003faa00 + 00005600 (+ 00000000 -> 003faa00 + 00005600)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 1.1: skipping disc 3 'BROKEN' of 'games.mmb': it does not
! Varnok: read as a sound DFS disc
!
! Varnok: warning: line 1.1: file 'games.mmb' holds no disc to add
!
! Varnok: warning: no commands to execute

# An extended MMB file: the discs of its later chunks are numbered on.
+ make-mmb ext.mmb --chunks 2 0:FIRST:samples/games.ssd 512:SECOND:samples/disc40.dsd
+ varnok-format -dext.img -s4M
$ varnok -dext.img -c "ADD MMB ext.mmb" --list
|
| <banner>
|
| - Reading commands
| MMB line 1.1: ADD DFS DISC N FIRST ext.mmb (disc 0)
| MMB line 1.1: ADD DFS DISC N SECOND ext.mmb (disc 512)
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 0 (grows to 2)
| Catalogue at      : 00000200 + 00000000 (+ 00000080 -> 00000200 + 00000080)
| Objects at        : 00400000 + 00000000 (+ 00064400 -> 0039bc00 + 00064400)
|
| - Executing commands
| Adding DFS disc 'FIRST'
| Adding DFS disc 'SECOND'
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
| DFS DISC       FIRST      204800     204800          0
| DFS DISC       SECOND     204800     204800          0
|
| 2 entries: 2 live, 0 deleted
| Space: 401K used, 0K deleted, 3694K free of 4096K
|
| Finished !
|

# Truncated and empty files; a file that is no MMB file.
+ head -c 300000 games.mmb > cut.mmb && head -c 8192 ext.mmb > ext-cut.mmb && : > empty.mmb && bytes make text.mmb 8192 0x41
$ varnok -dext.img -n -c "ADD MMB cut.mmb"
|
| <banner>
|
| - Reading commands
| MMB line 1.1: ADD DFS DISC N GAMES cut.mmb (disc 0)
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 2 (grows to 3)
| Catalogue at      : 00000200 + 00000080 (+ 00000040 -> 00000200 + 000000c0)
| Objects at        : 0039bc00 + 00064400 (+ 00032200 -> 00369a00 + 00096600)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 1.1: skipping disc 1 'MY_DISC' of 'cut.mmb': the file
! Varnok: ends inside it
!
! Varnok: warning: line 1.1: skipping disc 2 'GAMES' of 'cut.mmb': the file ends
! Varnok: before it
!
! Varnok: warning: line 1.1: skipping disc 3 'BROKEN' of 'cut.mmb': the file ends
! Varnok: before it
!
! Varnok: warning: line 1.1: skipping disc 5 'DISC5' of 'cut.mmb': the file ends
! Varnok: before it
$ varnok -dext.img -n -c "ADD MMB ext-cut.mmb"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| <summary>
| Catalogue entries : 2 (grows to 2)
| Catalogue at      : 00000200 + 00000080 (+ 00000000 -> 00000200 + 00000080)
| Objects at        : 0039bc00 + 00064400 (+ 00000000 -> 0039bc00 + 00064400)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 1.1: skipping disc 0 'FIRST' of 'ext-cut.mmb': the file
! Varnok: ends before it
!
! Varnok: warning: line 1.1: file 'ext-cut.mmb' ends before chunk 2 of the 2 its
! Varnok: catalogue announces; the discs of the rest are skipped
!
! Varnok: warning: line 1.1: file 'ext-cut.mmb' holds no disc to add
!
! Varnok: warning: no commands to execute
$ varnok -dext.img -n -c "ADD MMB text.mmb"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| <summary>
| Catalogue entries : 2 (grows to 2)
| Catalogue at      : 00000200 + 00000080 (+ 00000000 -> 00000200 + 00000080)
| Objects at        : 0039bc00 + 00064400 (+ 00000000 -> 0039bc00 + 00064400)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 1.1: 511 catalogue entries of 'text.mmb' hold a status
! Varnok: byte that names no state; they are skipped
!
! Varnok: warning: line 1.1: file 'text.mmb' holds no disc to add
!
! Varnok: warning: no commands to execute
$ varnok -dext.img -n -c "ADD MMB empty.mmb"
|
| <banner>
|
| - Reading commands
|
!
! Varnok: fatal error: line 1.1: file 'empty.mmb' is no MMB file: it is shorter
! Varnok: than the 8192 bytes of an MMB catalogue
? 1
$ varnok -dext.img -n -c "ADD MMB missing.mmb"
|
| <banner>
|
| - Reading commands
|
!
! Varnok: fatal error: line 1.1: file 'missing.mmb' does not exist
? 1

