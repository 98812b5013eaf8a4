# ADD commands that are refused. Every refusal comes before the executing
# phase, so the card stays byte for byte as it was.

+ make-samples .
+ varnok-format -dcard.img -s1M
+ varnok -dcard.img -c "ADD DFS DISC N GAMES games.ssd"
+ cp card.img before.img
+ truncate -s 2147483136 half
+ truncate -s 4294966273 huge

$ varnok -dcard.img -c "ADD MEDIUM GAMES games.ssd"
x reading: line 1.1: object type for ADD may not be MEDIUM

# Names are compared ignoring case, across all kinds of media.
$ varnok -dcard.img -c "ADD TAPE games arcade.uef"
x updating: line 1.1: a tape named 'games' already exists
x hint: the name is taken by a DFS disc named 'GAMES'

# Two ADDs of one name: the second fails while updating, before any write.
$ varnok -dcard.img -c "ADD TOOL MON monitor.rom" -c "ADD TOOL mon monitor.rom"
x updating: line 2.1: a tool named 'mon' already exists

# A good ADD before a bad one writes nothing either.
$ varnok -dcard.img -c "ADD TOOL MON monitor.rom" -c "ADD UE 1 monitor.rom"
x reading: line 2.1: UE file size should be exactly 4K

$ varnok -dcard.img -c "DELETE DFS DISC GAMES" -c "ADD TOOL MON monitor.rom"
x after reading: please don't mix ADD and/or NEW with other commands

# Two objects of 2 GiB - 512 bytes need exactly 4 GiB with their headers: far
# more than the card has, however the sum is taken.
$ varnok -dcard.img -c "ADD TOOL A half" -c "ADD TOOL B half"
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
| Catalogue entries : 1 (grows to 3)
| Catalogue at      : 00000200 + 00000040 (+ 00000080 -> 00000200 + 000000c0)
| Objects at        : 000cde00 + 00032200 (+ 100000000 -> 00000000 + 100032200)
|
!
! Varnok: fatal error: the new objects do not fit
! Varnok: hint: the run needs 4194305K, the card has 822K free
? 1

# 4 GiB - 1023 bytes: no card entry can describe the object.
$ varnok -dcard.img -c "ADD TOOL C huge"
x reading: line 1.1: file 'huge' is too large for the card
x (4294966273 bytes)

$ cmp card.img before.img
