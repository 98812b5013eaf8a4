# Where a user is stuck, a message gains one hint line that says what to do.
# The messages themselves stay as they are.

+ make-samples .
+ varnok-format -dcard.img -s2M
+ varnok -dcard.img -c "ADD DFS DISC N GAMES games.ssd" -c "ADD TOOL MON monitor.rom"
+ bytes make blank.img 1M

# An unformatted card.
$ varnok -dblank.img -l
|
| <banner>
|
!
! Varnok: fatal error: Flash card global header has wrong signature
! Varnok: hint: if the card is new, run varnok-format to format it
! Varnok: hint: if it is not new, run varnok-format, then varnok --rescue
? 1

# An area beyond the card's end: the card says how many it has.
$ varnok -dcard.img -a2 -l
|
| <banner>
|
!
! Varnok: fatal error: failed to read from flash card @        0 +      200
! Varnok: hint: the card holds 1 area of at most 4 GiB; area 2 lies past its end
? 1

# A name held by an object of another type or medium kind.
$ varnok -dcard.img -c "ADD TAPE GAMES arcade.uef"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| - Updating commands
|
!
! Varnok: fatal error: line 1.1: a tape named 'GAMES' already exists
! Varnok: hint: the name is taken by a DFS disc named 'GAMES'
? 1
$ varnok -dcard.img -c "DELETE TAPE GAMES"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| - Updating commands
|
!
! Varnok: fatal error: line 1.1: a tape named 'GAMES' does not exist
! Varnok: hint: there is a DFS disc named 'GAMES'
? 1
$ varnok -dcard.img -c "RENAME FILE MON MONITOR"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| - Updating commands
|
!
! Varnok: fatal error: line 1.1: a file named 'MON' does not exist
! Varnok: hint: there is a tool named 'MON'
? 1

# A backup's script run from another folder finds none of its data files.
+ varnok -dcard.img -c "BACKUP saved"
+ varnok-format -dnew.img -s2M
$ varnok -dnew.img saved/script
|
| <banner>
|
| - Reading commands
|
!
! Varnok: fatal error: line 1.1: file '00000000' does not exist
! Varnok: hint: run a backup's script from inside its own folder
? 1

