# The run sequence: summary, listing, -f, areas, and failures that leave the
# card untouched.

+ sh $FIXTURES/small_card.sh card.img
+ cp card.img before.img

# Nothing to do: the summary shows no growth, the listing shows the entries in
# the order they were read, and nothing is written.
$ varnok -dcard.img -l -c "# nothing"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| <summary>
| Catalogue entries : 5 (grows to 5)
| Catalogue at      : 00000200 + 00000140 (+ 00000000 -> 00000200 + 00000140)
| Objects at        : 000f8c00 + 00007400 (+ 00000000 -> 000f8c00 + 00007400)
|
| Catalogue listing :
|
| 03 01 00 000fe000 + 00002000 (00002000 used + 00000000 idle) GAMES
| 03 03 00 000fda00 + 00000400 (00000400 used + 00000000 idle) Arcade
| 01 0c 00 000f9800 + 00004000 (00004000 used + 00000000 idle) BASIC
| 03 01 01 000f9400 + 00000200 (00000200 used + 00000000 idle) OLD
| 05 00 00 000f8e00 + 00000400 (00000123 used + 000002dd idle) NOTES
|
| Finished !
|
!
! Varnok: warning: no commands to execute

$ cmp card.img before.img

$ varnok -dnocard.img -c "# nothing"
x start: cannot access flash card at 'nocard.img'
x hint: the host says: no such file or device

# -f empties the catalogue before the commands are read; a failing run writes
# nothing, not even the emptied header.
$ varnok -dcard.img -f -c "DELETE DFS DISC GAMES"
|
| <banner>
|
| !! Discarding old flash card contents, due to '-f' !!
|
| - Reading commands
| - Reading done
|
| - Updating commands
|
!
! Varnok: fatal error: line 1.1: a DFS disc named 'GAMES' does not exist
? 1

$ cmp card.img before.img

# With only an empty line, -f still empties the catalogue: the header's count
# becomes 0 and its free pointer the end of the highest object. The entries
# and the object data stay on the card.
$ varnok -dcard.img -f -l -c ""
|
| <banner>
|
| !! Discarding old flash card contents, due to '-f' !!
|
| - Reading commands
| - Reading done
|
| <summary>
| Catalogue entries : 0 (grows to 0)
| Catalogue at      : 00000200 + 00000000 (+ 00000000 -> 00000200 + 00000000)
| Objects at        : 00100000 + 00000000 (+ 00000000 -> 00100000 + 00000000)
|
| - Flushing flash card global header
| - Flushing done
|
| Catalogue listing :
|
| <no entries>
|
| Finished !
|
!
! Varnok: warning: no commands to execute

$ bytes show card.img 0 32
| 00000000: 44 75 6e 72 61 43 61 74 00 00 00 00 00 00 00 00
| 00000010: 00 00 00 00 00 00 10 00 00 00 00 00 00 00 00 00

$ cmp -i 32 card.img before.img

# Area 2 lies 4 GiB into the device. Here area 1 is an unformatted (sparse)
# stretch of zeros.
+ sh $FIXTURES/small_card.sh big.img 4294967296
$ varnok -dbig.img -c "# x"
x start: Flash card global header has wrong signature
x hint: if the card is new, run varnok-format to format it
x hint: if it is not new, run varnok with --rescue to rebuild it

$ varnok -dbig.img -a2 -c "DELETE FS 12"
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
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| Finished !
|

$ bytes show big.img 0x100000200 8
| 100000200: 01 0c 01 00 00 98 0f 00

$ bytes show big.img 0 0x400
| 00000000: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 000003f0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00


# Output that cannot be written (a full disk behind standard output) ends the
# run with status 1 instead of passing as a finished run.
$ varnok -dcard.img -c "# nothing" 2>&1 >/dev/full | tail -n 2; varnok -dcard.img -c "# nothing" >/dev/full 2>/dev/null; echo "status $?"
|
| Varnok: fatal error: cannot write to standard output
| status 1
