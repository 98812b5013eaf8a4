# RENAME: every command finds its target by the names the card held before the
# run (updating phase); each then checks its new name against the catalogue as
# the renames before it left it (executing phase). The catalogue is written
# only after the last one, so a failure anywhere leaves the card unchanged.

+ sh $FIXTURES/small_card.sh card.img
+ cp card.img before.img

$ varnok -dcard.img -c "RENAME FS 3 X"
x reading: line 1.1: object type for RENAME may not be FS or UE

# All media share one name space: a tape already holds the name.
$ varnok -dcard.img -c "RENAME DFS DISC games ARCADE"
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
| Catalogue entries : 5 (grows to 5)
| Catalogue at      : 00000200 + 00000140 (+ 00000000 -> 00000200 + 00000140)
| Objects at        : 000f8c00 + 00007400 (+ 00000000 -> 000f8c00 + 00007400)
|
| - Executing commands
|
!
! Varnok: fatal error: line 1.1: a DFS disc named 'ARCADE' already exists
! Varnok: hint: the name is taken by a tape named 'Arcade'
? 1

# The target itself holds the name when case is ignored.
$ varnok -dcard.img -c "RENAME DFS DISC GAMES games"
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
| Catalogue entries : 5 (grows to 5)
| Catalogue at      : 00000200 + 00000140 (+ 00000000 -> 00000200 + 00000140)
| Objects at        : 000f8c00 + 00007400 (+ 00000000 -> 000f8c00 + 00007400)
|
| - Executing commands
|
!
! Varnok: fatal error: line 1.1: a DFS disc named 'games' already exists
? 1

# The second command looks for a name that exists only after the first has run.
$ varnok -dcard.img -c "RENAME DFS DISC GAMES A" -c "RENAME DFS DISC A B"
x updating: line 2.1: a DFS disc named 'A' does not exist

# Two objects cannot swap names in one run.
$ varnok -dcard.img -c "RENAME TAPE Arcade GAMES" -c "RENAME DFS DISC GAMES Arcade"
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
| Catalogue entries : 5 (grows to 5)
| Catalogue at      : 00000200 + 00000140 (+ 00000000 -> 00000200 + 00000140)
| Objects at        : 000f8c00 + 00007400 (+ 00000000 -> 000f8c00 + 00007400)
|
| - Executing commands
|
!
! Varnok: fatal error: line 1.1: a tape named 'GAMES' already exists
! Varnok: hint: the name is taken by a DFS disc named 'GAMES'
? 1

$ varnok -dcard.img -c "RENAME DFS DISC OLD NEW"
x updating: line 1.1: a DFS disc named 'OLD' does not exist

$ cmp card.img before.img

# Two renames of one object: both find it, the second renames what the first
# made of it. A deleted entry does not hold its name. Only the catalogue is
# written; a file keeps its addresses and length.
$ varnok -dcard.img -l -c "RENAME DFS DISC games B" -c "RENAME DFS DISC GAMES C" -c "RENAMEFILE NOTES NOTES2" -c "RENAME MEDIUM arcade OLD"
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
| Catalogue entries : 5 (grows to 5)
| Catalogue at      : 00000200 + 00000140 (+ 00000000 -> 00000200 + 00000140)
| Objects at        : 000f8c00 + 00007400 (+ 00000000 -> 000f8c00 + 00007400)
|
| - Executing commands
| Renaming DFS disc 'GAMES' to 'B'
| Renaming DFS disc 'B' to 'C'
| Renaming file 'NOTES' to 'NOTES2'
| Renaming tape 'Arcade' to 'OLD'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| Catalogue listing :
|
| 01 0c 00 000f9800 + 00004000 (00004000 used + 00000000 idle) BASIC
| 03 01 00 000fe000 + 00002000 (00002000 used + 00000000 idle) C
| 03 01 01 000f9400 + 00000200 (00000200 used + 00000000 idle) OLD
| 03 03 00 000fda00 + 00000400 (00000400 used + 00000000 idle) OLD
| 05 00 00 000f8e00 + 00000400 (00000123 used + 000002dd idle) NOTES2
|
| Finished !
|

$ bytes show card.img 0x240 0x20
| 00000240: 03 01 00 00 00 e0 0f 00 00 20 00 00 00 00 00 00
| 00000250: 43 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00

$ bytes show card.img 0x300 0x40
| 00000300: 05 00 00 00 00 8e 0f 00 00 04 00 00 00 00 00 00
| 00000310: 4e 4f 54 45 53 32 00 00 00 00 00 00 00 00 00 00
| 00000320: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 00000330: 00 00 00 00 00 00 00 19 00 23 80 00 23 01 00 00

$ cmp -i 0x340 card.img before.img

