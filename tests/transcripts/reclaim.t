# RECLAIM: the live objects move up over the deleted ones, in place, one card
# transaction each; the deleted entries leave the catalogue, so UNDELETE
# cannot bring them back. -n prints what moves and the room gained.

+ make-samples .
+ varnok-format -dcard.img -s1M
+ varnok -dcard.img -c "ADD TOOL MON monitor.rom" -c "ADD DFS DISC N GAMES games.ssd" -c "ADD TOOL NOTES notes" -c "ADD TAPE ARCADE arcade.uef"
+ varnok -dcard.img -c "DELETE TOOL MON" -c "DELETE TOOL NOTES"

$ varnok -dcard.img --list
|
| <banner>
|
| Catalogue :
|
| Type       No  Name         Size       Used       Idle
| DFS DISC       GAMES      204800     204800          0
|
| TAPE           ARCADE        512        285        227
|
| Deleted (their room is not free until RECLAIM moves the live objects over it):
| TOOL           MON          8192       8192          0
| TOOL           NOTES         512         77        435
|
| 4 entries: 2 live, 2 deleted
| Space: 202K used, 10K deleted, 812K free of 1024K
|
$ varnok -dcard.img -n -c "RECLAIM"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| Reclaiming 10K: 2 objects move up (202K), 2 deleted entries leave the catalogue (UNDELETE cannot bring them back)
| Drops a tool named 'MON' (deleted) at 000fe000
| Drops a tool named 'NOTES' (deleted) at 000cba00
| Moves a DFS disc named 'GAMES' from 000cbe00 to 000ce000
| Moves a tape named 'ARCADE' from 000cb600 to 000cdc00
|
| Dry run: nothing was written.
|
$ varnok -dcard.img -c "RECLAIM" --list
|
| <banner>
|
| - Reading commands
| - Reading done
|
| Reclaiming 10K: 2 objects move up (202K), 2 deleted entries leave the catalogue (UNDELETE cannot bring them back)
| Drops a tool named 'MON' (deleted) at 000fe000
| Drops a tool named 'NOTES' (deleted) at 000cba00
| Moves a DFS disc named 'GAMES' from 000cbe00 to 000ce000
| Moves a tape named 'ARCADE' from 000cb600 to 000cdc00
|
| - Reclaiming deleted room
| - Reclaiming done
|
| Catalogue :
|
| Type       No  Name         Size       Used       Idle
| DFS DISC       GAMES      204800     204800          0
|
| TAPE           ARCADE        512        285        227
|
| 2 entries: 2 live, 0 deleted
| Space: 202K used, 0K deleted, 821K free of 1024K
|
| Finished !
|
$ varnok -dcard.img -c "UNDELETE TOOL MON"
x updating: line 1.1: a tool named 'MON' is not among the deleted
x objects

# Nothing deleted: nothing to do.
$ varnok -dcard.img -c "RECLAIM"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| Nothing to reclaim: the card holds no deleted objects
|
| Finished !
|

$ varnok -dcard.img -c "RECLAIM" -c "DELETE TAPE ARCADE"
x after reading: please don't mix DELETE with other commands
$ varnok -dcard.img -c "RECLAIM ALL"
x reading: line 1.1: expected nothing, got 'ALL'

# A card whose free space cannot journal the largest move that lands over its
# own old bytes (B moves up by less than its length) is refused before
# anything is written.
+ varnok-format -dsmall.img -s64K
+ varnok -dsmall.img -c "NEW FILE A 20K" -c "NEW FILE B 30K"
+ varnok -dsmall.img -c "DELETE FILE A"
+ cp small.img small-before.img
$ varnok -dsmall.img -c "RECLAIM"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| Reclaiming 21K: 1 object moves up (31K), 1 deleted entry leaves the catalogue (UNDELETE cannot bring it back)
| Drops a file named 'A' (deleted) at 0000b000
| Moves a file named 'B' from 00003600 to 00008800
|
!
! Varnok: fatal error: the free space cannot hold the journal of a move
! Varnok: hint: RECLAIM journals in the free space each object that moves over
! Varnok: its own old bytes, which needs 20K more: BACKUP the card and run the
! Varnok: backup's script with -f instead
? 1
$ cmp small.img small-before.img
