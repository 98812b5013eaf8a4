# DELETE: marks catalogue entries deleted. A reference that finds nothing
# stops the run in the updating phase, before any entry is marked, and the
# card stays as it was.

+ sh $FIXTURES/small_card.sh card.img
+ cp card.img before.img

# Only the kind asked for: a DFS disc is no tape.
$ varnok -dcard.img -c "DELETE TAPE GAMES"
x updating: line 1.1: a tape named 'GAMES' does not exist
x hint: there is a DFS disc named 'GAMES'

# A deleted entry is never found, even after earlier lines that would succeed.
$ varnok -dcard.img -c "DELETE FS 12" -c "DELETE DFS DISC OLD"
x updating: line 2.1: a DFS disc named 'OLD' does not exist

$ varnok -dcard.img -c "DELETE FS 13"
x updating: line 1.1: an FS #13 does not exist

$ varnok -dcard.img -c "DELETE UE 0"
x updating: line 1.1: an UE #0 does not exist

$ cmp card.img before.img

# Names are matched ignoring case and shown as stored; MEDIUM finds any kind
# of medium; the same object may be deleted twice; DO lines may stand between.
# Only the catalogue is written: the header's count and free pointer did not
# change.
$ varnok -dcard.img -l -c "DELETE DFS DISC games" -c "DO SHRINK" -c "DELETEMEDIUM arcade" -c "DELETE DFS DISC GAMES"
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
| Deleting DFS disc 'GAMES'
| Deleting tape 'Arcade'
| Deleting DFS disc 'GAMES'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| Catalogue listing :
|
| 01 0c 00 000f9800 + 00004000 (00004000 used + 00000000 idle) BASIC
| 03 03 01 000fda00 + 00000400 (00000400 used + 00000000 idle) Arcade
| 03 01 01 000fe000 + 00002000 (00002000 used + 00000000 idle) GAMES
| 03 01 01 000f9400 + 00000200 (00000200 used + 00000000 idle) OLD
| 05 00 00 000f8e00 + 00000400 (00000123 used + 000002dd idle) NOTES
|
| Finished !
|

$ bytes show card.img 0 32
| 00000000: 44 75 6e 72 61 43 61 74 00 00 00 00 00 00 00 00
| 00000010: 05 00 00 00 00 8c 0f 00 00 00 00 00 00 00 00 00

# The entries, now in catalogue order, carry the deleted flag in byte 2.
$ bytes show card.img 0x240 8
| 00000240: 03 03 01 00 00 da 0f 00

$ bytes show card.img 0x280 8
| 00000280: 03 01 01 00 00 e0 0f 00

# What an earlier run deleted is gone.
$ varnok -dcard.img -c "DELETE MEDIUM GAMES"
x updating: line 1.1: a medium named 'GAMES' does not exist

$ varnok -dcard.img -c "DELETE FS 12" -c "DELETE FILE notes"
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
| Deleting FS 'BASIC'
| Deleting file 'NOTES'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| Finished !
|

# Nothing changed behind the catalogue: object data stays where it was.
$ cmp -i 0x340 card.img before.img

