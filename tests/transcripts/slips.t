# Slips that lost data or misled, and the answers that say what to do.
+ make-samples .
+ varnok-format -dcard.img -s4M
+ cp games.ssd high.ssd && bytes put high.ssd 150000 42
+ varnok -dcard.img -c "ADD DFS DISC N GAMES games.ssd" -c "ADD DFS DISC N HIGH high.ssd" -c "ADD ADFS DISC N WORK work.adf" -c "ADD TAPE ARCADE arcade.uef"
+ cp card.img before.img

# EXTRACT with I writes a file as long as the disc, which holds the first
# tracks of both sides: a single-sided 200K disc with data in its upper 40
# tracks is refused, before any file is written, pointing to N.
$ varnok -dcard.img -c "EXTRACT DFS DISC I HIGH high.dsd"
x updating: line 1.1: an interleaved file of the disc's 204800 bytes
x cannot hold all its tracks
x hint: use lacing N, which writes the disc whole as the card holds it
$ varnok -dcard.img -n -c "EXTRACT DFS DISC I HIGH high.dsd"
x updating: line 1.1: an interleaved file of the disc's 204800 bytes
x cannot hold all its tracks
x hint: use lacing N, which writes the disc whole as the card holds it
$ ls high.dsd
! ls: cannot access 'high.dsd': No such file or directory
? 2
$ varnok -dcard.img -c "EXTRACT DFS DISC N HIGH high.out" >/dev/null && cmp high.out high.ssd

# A dry run carries out DELETE and RENAME on the catalogue in memory, so it
# refuses every name the run would refuse; names freed by an earlier RENAME
# are free, and deleting twice is no error, as in the run.
$ varnok -dcard.img -n -c "RENAME DFS DISC GAMES WORK"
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
| Catalogue entries : 4 (grows to 4)
| Catalogue at      : 00000200 + 00000100 (+ 00000000 -> 00000200 + 00000100)
| Objects at        : 00373600 + 0008ca00 (+ 00000000 -> 00373600 + 0008ca00)
|
!
! Varnok: fatal error: line 1.1: a DFS disc named 'WORK' already exists
! Varnok: hint: the name is taken by an ADFS disc named 'WORK'
? 1
$ varnok -dcard.img -n -c "RENAME DFS DISC GAMES G2" -c "RENAME TAPE ARCADE G2"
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
| Catalogue entries : 4 (grows to 4)
| Catalogue at      : 00000200 + 00000100 (+ 00000000 -> 00000200 + 00000100)
| Objects at        : 00373600 + 0008ca00 (+ 00000000 -> 00373600 + 0008ca00)
|
!
! Varnok: fatal error: line 2.1: a tape named 'G2' already exists
! Varnok: hint: the name is taken by a DFS disc named 'G2'
? 1
$ varnok -dcard.img -n -c "RENAME DFS DISC GAMES G2" -c "RENAME ADFS DISC WORK GAMES"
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
| Catalogue entries : 4 (grows to 4)
| Catalogue at      : 00000200 + 00000100 (+ 00000000 -> 00000200 + 00000100)
| Objects at        : 00373600 + 0008ca00 (+ 00000000 -> 00373600 + 0008ca00)
|
| Dry run: nothing was written.
|
$ varnok -dcard.img -n -c "DELETE DFS DISC GAMES" -c "DELETE DFS DISC GAMES"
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
| Catalogue entries : 4 (grows to 4)
| Catalogue at      : 00000200 + 00000100 (+ 00000000 -> 00000200 + 00000100)
| Objects at        : 00373600 + 0008ca00 (+ 00000000 -> 00373600 + 0008ca00)
|
| Dry run: nothing was written.
|
$ cmp card.img before.img

# BACKUP never replaces a file of the user's own: a directory holding
# anything but an earlier backup is refused, naming the file, also by -n.
+ mkdir mine && echo hello > mine/notes.txt
$ varnok -dcard.img -c "BACKUP mine"
x updating: line 1.1: directory 'mine' holds 'notes.txt', which no
x backup wrote
x hint: BACKUP fills a new directory or replaces an earlier backup; name
x another one
$ varnok -dcard.img -n -c "BACKUP mine"
x updating: line 1.1: directory 'mine' holds 'notes.txt', which no
x backup wrote
x hint: BACKUP fills a new directory or replaces an earlier backup; name
x another one
$ cat mine/notes.txt
| hello
+ mkdir own && echo "my own words" > own/script
$ varnok -dcard.img -c "BACKUP own"
x updating: line 1.1: directory 'own' holds 'script', which no backup
x wrote
x hint: BACKUP fills a new directory or replaces an earlier backup; name
x another one
$ cat own/script
| my own words
# Over an earlier backup, exactly the new backup's files are left.
+ varnok -dcard.img -c "BACKUP old"
+ varnok -dcard.img -c "DELETE TAPE ARCADE"
$ varnok -dcard.img -c "BACKUP old" >/dev/null
$ ls old; cat old/script
| 00000001
| 00000002
| 00000003
| script
| ADD DFS DISC N GAMES 00000001
| ADD DFS DISC N HIGH 00000002
| ADD ADFS DISC N WORK 00000003

# Hints after the unchanged messages: a keyword in lower case, an object name
# of two words, an unquoted -c line, a file without a header, an unknown ROM,
# the short usage.
$ varnok -dcard.img -c "add TAPE T arcade.uef"
x reading: line 1.1: expected command name DO, ADD, NEW, DELETE,
x RENAME, BACKUP or EXTRACT, got 'add'
x hint: keywords are upper case: ADD
$ varnok -dcard.img -c "ADD TAPE MY TAPE arcade.uef"
x reading: line 1.1: file 'TAPE arcade.uef' does not exist
x hint: an object name is one word; 'arcade.uef' exists
$ varnok -dcard.img -c ADD TAPE T2 arcade.uef
x start: cannot open file 'TAPE'
x hint: a -c line is one argument: put it in quotes, -c "ADD TAPE ..."
$ varnok -dcard.img -n -c "ADD FILE - - - games.ssd"
x reading: line 1.1: Cannot derive file's name, load address or exec
x address, information not found
x hint: the file has no information header and no .inf file beside it:
x give its name and both addresses, e.g. ADD FILE NOTES 1900 8023 <file>
+ bytes make odd.rom 16K 0x33
$ varnok -dcard.img -n -c "ADD FS 0 odd.rom"
x reading: line 1.1: FS file not recognized as any known FS
x hint: to add it as it is, give it a number outside 1-12 and 81-92, e.g.
x ADD FS 40 <file>
$ varnok -dcard.img -x
x usage: unknown option: -x
# The fit error says what the run needs, what is free, and what deleted
# objects still hold.
+ varnok-format -dsmall.img -s1M
+ varnok -dsmall.img -c "ADD DFS DISC N A games.ssd" -c "ADD DFS DISC N B games.ssd" -c "ADD DFS DISC N C games.ssd"
+ varnok -dsmall.img -c "DELETE DFS DISC A" -c "DELETE DFS DISC B"
$ varnok -dsmall.img -n -c "ADD DFS DISC N D games.ssd" -c "ADD DFS DISC N E games.ssd" -c "ADD DFS DISC N F games.ssd"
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
| Catalogue entries : 3 (grows to 6)
| Catalogue at      : 00000200 + 000000c0 (+ 000000c0 -> 00000200 + 00000180)
| Objects at        : 00069a00 + 00096600 (+ 00096600 -> 00000000 + 0012cc00)
|
!
! Varnok: fatal error: the new objects do not fit
! Varnok: hint: the run needs 602K, the card has 421K free
! Varnok: hint: deleted objects hold 401K: RECLAIM, in a run of its own, makes it
! Varnok: free
? 1
# In a run of more than 20 lines, a message about a line quotes it.
+ for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do echo "# line $i"; done > long.txt && echo "ADD DFS DISC N GAMES3 nosuch.ssd" >> long.txt && echo "ADD DFS DISC I ODD games.ssd" >> long.txt
$ varnok -dcard.img -n long.txt
x reading: line 1.21: file 'nosuch.ssd' does not exist
x hint: line 1.21 reads: ADD DFS DISC N GAMES3 nosuch.ssd
+ sed -i '$d' long.txt && sed -i '$d' long.txt && echo "ADD DFS DISC I ODD work.adf" >> long.txt
$ varnok -dcard.img -n long.txt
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
| Catalogue entries : 4 (grows to 5)
| Catalogue at      : 00000200 + 00000100 (+ 00000040 -> 00000200 + 00000140)
| Objects at        : 00373600 + 0008ca00 (+ 00064200 -> 0030f400 + 000f0c00)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 1.21: the image does not read as a sound DFS disc with
! Varnok: lacing I (drive error 'some drive data is missing'); it reads as a
! Varnok: sound ADFS disc with lacing N
! Varnok: hint: line 1.21 reads: ADD DFS DISC I ODD work.adf
