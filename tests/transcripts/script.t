# The script language as a whole run sees it: comments, DO lines, line
# positions in messages, the mixing rules. Every failure here comes before the
# executing phase, so the card must stay byte for byte as it was.

+ sh $FIXTURES/small_card.sh card.img
+ cp card.img before.img
+ printf '# only comments\n\nDO SHRINK\nDO BLOWUP 20M\n  DO NONE\n' > only
+ printf '# first\n\nDELETE FS 12 EXTRA\n' > bad

# Comments, empty lines and DO lines keep no command: a warning, no updating or
# executing, and nothing to write.
$ varnok -dcard.img only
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
| Finished !
|
!
! Varnok: warning: no commands to execute

# Only a '#' in the very first column makes a comment.
$ varnok -dcard.img -c "  # note"
x reading: line 1.1: expected command name DO, ADD, NEW, DELETE,
x RENAME, BACKUP or EXTRACT, got '#'

$ varnok -dcard.img -c "  "
x reading: line 1.1: expected command name DO, ADD, NEW, DELETE,
x RENAME, BACKUP or EXTRACT, got ''

$ varnok -dcard.img -c "add FS 3 rom"
x reading: line 1.1: expected command name DO, ADD, NEW, DELETE,
x RENAME, BACKUP or EXTRACT, got 'add'
x hint: keywords are upper case: ADD

# Messages name the source (here the second: a -c line came first) and the
# line within it, comment and empty lines counted.
$ varnok -dcard.img -c "# x" bad
x reading: line 2.3: expected nothing, got 'EXTRA'

$ varnok -dcard.img only -c "DO shrink"
x reading: line 2.1: expected option name SHRINK, BLOWUP, COMPACT,
x NOSHRINK, NOBLOWUP, NOCOMPACT or NONE, got 'shrink'
x hint: keywords are upper case: SHRINK

$ varnok -dcard.img -c "DO BLOWUP 800"
x reading: line 1.1: target size is invalid, use e.g. '100K' or '20M'

$ varnok -dcard.img -c "DELETE DFS  DISC X"
x reading: line 1.1: expected object type FS, TOOL, MEDIUM, DFS DISC,
x ADFS DISC, TAPE, TELFS DISC, UE or FILE, got 'DFS'

# Mixing is judged after all lines were read, whichever comes first.
$ varnok -dcard.img -c "RENAME TAPE Arcade X" -c "DELETE FS 12"
x after reading: please don't mix DELETE with other commands

$ cmp card.img before.img
