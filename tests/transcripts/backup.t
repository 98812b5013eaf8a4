# BACKUP: every live object of the old catalogue into a directory, one data
# file per object named by its position in the catalogue, and a "script" of
# ADD lines that puts them back. The card never changes.

+ mkdir s && make-samples s
+ sh $FIXTURES/every_kind_card.sh card.img s
+ cp card.img before.img
+ make-rom 82 dfs.rom

$ varnok -dcard.img -c "BACKUP"
x reading: line 1.1: expected directory name, got ''

# Deleted entries, unknown types and media of no known kind are skipped, and
# their numbers stay unused. EXTRACT may share the run.
$ varnok -dcard.img -c "BACKUP my backup" -c "EXTRACT FILE NOTES notes.out"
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
| Catalogue entries : 14 (grows to 14)
| Catalogue at      : 00000200 + 00000380 (+ 00000000 -> 00000200 + 00000380)
| Objects at        : 00198a00 + 00067600 (+ 00000000 -> 00198a00 + 00067600)
|
| - Executing commands
| Backing up FS 'DFS 2.26'
| Backing up tool 'MONITOR'
| Ignoring deleted type 3 object 'OLD'
| Backing up DFS disc 'GAMES'
| Backing up ADFS disc 'WORK'
| Ignoring unknown type 9 object 'ALIEN'
| Backing up tape 'Arcade'
| Backing up TELFS disc 'HOME'
| Backing up UE 'UE #3'
| Ignoring unknown type 3 object 'VAGUE'
| Backing up file 'EMPTY'
| Backing up file 'NOTES'
| Backing up file 'LOW'
| Backing up FS '<unknown FS>'
| Extracting file 'NOTES'
| - Executing done
|
| Finished !
|

$ cat "my backup/script"
| ADD FS 82 00000000
| ADD TOOL MONITOR 00000001
| ADD DFS DISC N GAMES 00000003
| ADD ADFS DISC N WORK 00000004
| ADD TAPE Arcade 00000006
| ADD TELFS DISC HOME 00000007
| ADD UE 3 00000008
| ADD FILE EMPTY 0000 0000 00000010
| ADD FILE NOTES 1900 8023 00000011
| ADD FILE LOW 00ff ffff 00000012
| ADD FS 40 00000013

$ ls "my backup"
| 00000000
| 00000001
| 00000003
| 00000004
| 00000006
| 00000007
| 00000008
| 00000010
| 00000011
| 00000012
| 00000013
| script

$ cd "my backup" && cmp 00000000 ../dfs.rom && cmp 00000003 ../s/games.ssd && cmp 00000004 ../s/work.adf && cmp 00000011 ../notes.out && cmp -n 5001 00000001 ../s/monitor.rom && cmp -n 4096 00000008 ../s/monitor.rom 0 4096

$ cd "my backup" && bytes size 00000001; bytes size 00000006; bytes size 00000007; bytes size 00000010; bytes size 00000011; bytes size 00000012; bytes show 00000012 0 1
| 5001
| 285
| 777
| 0
| 291
| 1
| 00000000: 4c

$ cmp card.img before.img

# Over an earlier backup: the script and the data files of the same numbers
# are replaced, and data files the new backup does not hold go, so the
# directory holds exactly the new backup.
+ bytes make "my backup/00000002" 3
+ bytes make "my backup/00000011" 9000 0x55
$ varnok -dcard.img -c "BACKUP my backup" >/dev/null

$ cd "my backup" && ls 00000002; bytes size 00000011; wc -l <script
| 291
| 11
! ls: cannot access '00000002': No such file or directory

# An empty catalogue gives an empty script and no data files.
+ varnok-format -dempty.img -s1M
$ varnok -dempty.img -c "BACKUP none"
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
| Catalogue entries : 0 (grows to 0)
| Catalogue at      : 00000200 + 00000000 (+ 00000000 -> 00000200 + 00000000)
| Objects at        : 00100000 + 00000000 (+ 00000000 -> 00100000 + 00000000)
|
| - Executing commands
| - Executing done
|
| Finished !
|

$ ls none; bytes size none/script
| script
| 0

# The directory is made one level deep, and only when it is not there yet.
$ varnok -dcard.img -c "BACKUP no/such"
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
| Catalogue entries : 14 (grows to 14)
| Catalogue at      : 00000200 + 00000380 (+ 00000000 -> 00000200 + 00000380)
| Objects at        : 00198a00 + 00067600 (+ 00000000 -> 00198a00 + 00067600)
|
| - Executing commands
|
!
! Varnok: fatal error: cannot create directory 'no/such'
? 1

+ bytes make plain 10
$ varnok -dcard.img -c "BACKUP plain"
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
| Catalogue entries : 14 (grows to 14)
| Catalogue at      : 00000200 + 00000380 (+ 00000000 -> 00000200 + 00000380)
| Objects at        : 00198a00 + 00067600 (+ 00000000 -> 00198a00 + 00067600)
|
| - Executing commands
|
!
! Varnok: fatal error: cannot create directory 'plain'
? 1

$ ls no
! ls: cannot access 'no': No such file or directory
? 2

# The script or a data file that cannot be created ends the run, and nothing
# of the backup is left: no script, no data file.
+ mkdir -p blocked/script
$ varnok -dcard.img -c "BACKUP blocked"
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
| Catalogue entries : 14 (grows to 14)
| Catalogue at      : 00000200 + 00000380 (+ 00000000 -> 00000200 + 00000380)
| Objects at        : 00198a00 + 00067600 (+ 00000000 -> 00198a00 + 00067600)
|
| - Executing commands
|
!
! Varnok: fatal error: cannot open file 'blocked/script'
? 1

+ mkdir -p half/00000003
$ varnok -dcard.img -c "BACKUP half" >/dev/null
!
! Varnok: fatal error: cannot open file 'half/00000003'
? 1

$ ls -A half
| 00000003

# A card read that fails part-way ends the run with the card's error; no
# script and no data file is left.
+ head -c 2088960 card.img > short.img
$ varnok -dshort.img -c "BACKUP cut"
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
| Catalogue entries : 14 (grows to 14)
| Catalogue at      : 00000200 + 00000380 (+ 00000000 -> 00000200 + 00000380)
| Objects at        : 00198a00 + 00067600 (+ 00000000 -> 00198a00 + 00067600)
|
| - Executing commands
| Backing up FS 'DFS 2.26'
|
!
! Varnok: fatal error: failed to read from flash card @   1fe000 +      200
! Varnok: hint: run varnok with --check to see what the card can still read
? 1

$ ls -A cut

# A backup that fails leaves an older one in the same directory whole.
+ varnok -dcard.img -c "BACKUP again"
+ cp -R again before
$ varnok -dshort.img -c "BACKUP again" >/dev/null
!
! Varnok: fatal error: failed to read from flash card @   1fe000 +      200
! Varnok: hint: run varnok with --check to see what the card can still read
? 1

$ diff -r again before && ls -A again | wc -l
| 12

# BACKUP shares a run with EXTRACT only.
$ varnok -dcard.img -c "BACKUP x" -c "NEW FILE F 1K"
x after reading: please don't mix ADD and/or NEW with other commands

$ varnok -dcard.img -c "RENAME FILE NOTES N2" -c "BACKUP x"
x after reading: please don't mix EXTRACT and/or BACKUP with other commands

$ cmp card.img before.img

# A script or data file that would be the card itself is refused before it
# is opened.
+ mkdir self && cp card.img self/script
$ varnok -dself/script -c "BACKUP self"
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
| Catalogue entries : 14 (grows to 14)
| Catalogue at      : 00000200 + 00000380 (+ 00000000 -> 00000200 + 00000380)
| Objects at        : 00198a00 + 00067600 (+ 00000000 -> 00198a00 + 00067600)
|
| - Executing commands
|
!
! Varnok: fatal error: file 'self/script' is the flash card itself and cannot be
! Varnok: written
? 1

$ cmp self/script before.img && cmp card.img before.img
