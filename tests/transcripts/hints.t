# Where a user is stuck, a message gains one hint line that says what to do.
# The messages themselves stay as they are.

+ make-samples .
+ varnok-format -dcard.img -s2M
+ varnok -dcard.img -c "ADD DFS DISC N GAMES games.ssd" -c "ADD TOOL MON monitor.rom"
+ bytes make blank.img 1M

# An unformatted card.
$ varnok -dblank.img -l
x start: Flash card global header has wrong signature
x hint: if the card is new, run varnok-format to format it
x hint: if it is not new, run varnok with --rescue to rebuild it

# An area beyond the card's end: the card says how many it has.
$ varnok -dcard.img -a2 -l
x start: failed to read from flash card @        0 +      200
x hint: the card holds 1 area of at most 4 GiB; area 2 lies past its end

# A name held by an object of another type or medium kind.
$ varnok -dcard.img -c "ADD TAPE GAMES arcade.uef"
x updating: line 1.1: a tape named 'GAMES' already exists
x hint: the name is taken by a DFS disc named 'GAMES'
$ varnok -dcard.img -c "DELETE TAPE GAMES"
x updating: line 1.1: a tape named 'GAMES' does not exist
x hint: there is a DFS disc named 'GAMES'
$ varnok -dcard.img -c "RENAME FILE MON MONITOR"
x updating: line 1.1: a file named 'MON' does not exist
x hint: there is a tool named 'MON'

# A backup's script run from another folder finds none of its data files.
+ varnok -dcard.img -c "BACKUP saved"
+ varnok-format -dnew.img -s2M
$ varnok -dnew.img saved/script
x reading: line 1.1: file '00000000' does not exist
x hint: run a backup's script from inside its own folder

