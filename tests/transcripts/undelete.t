# UNDELETE: a deleted object comes back live, under its name or a new one,
# in a run of its own or with DELETE. Where several deleted objects have the
# name, the one added last comes back: the one at the lowest card address.

+ make-samples .
+ make-rom 3 fs3.rom && make-rom 3 fs3b.rom 7
+ varnok-format -dcard.img -s1M
+ varnok -dcard.img -c "ADD DFS DISC N GAMES games.ssd" -c "ADD TOOL MON monitor.rom" -c "ADD FS 3 fs3.rom"
+ varnok -dcard.img -c "DO REPLACE" -c "ADD TOOL MON notes" -c "ADD FS 3 fs3b.rom"
+ varnok -dcard.img -c "DO REPLACE" -c "ADD TOOL MON arcade.uef"
+ cp card.img before.img

$ varnok -dcard.img -c "UNDELETE TOOL NOPE"
x updating: line 1.1: a tool named 'NOPE' is not among the deleted
x objects
$ varnok -dcard.img -c "UNDELETE DFS DISC games"
x updating: line 1.1: a DFS disc named 'games' is not among the
x deleted objects
x hint: the card holds it live
$ varnok -dcard.img -c "UNDELETE FS 3 BASIC"
x reading: line 1.1: an FS or UE is known by its number and takes no
x new name
$ varnok -dcard.img -c "UNDELETE TOOL"
x reading: line 1.1: expected object name, got ''

# A name a live object holds is refused: a DELETE of it on an earlier line
# frees it, or a new name brings the object back beside it.
$ varnok -dcard.img -c "UNDELETE TOOL MON"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
| - Executing commands
|
!
! Varnok: fatal error: line 1.1: a tool named 'MON' already exists
! Varnok: hint: DELETE it on an earlier line, or give UNDELETE a new name
? 1
$ varnok -dcard.img -c "UNDELETE FS 3"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
| - Executing commands
|
!
! Varnok: fatal error: line 1.1: an FS #3 already exists
! Varnok: hint: DELETE it on an earlier line of the run
? 1
$ varnok -dcard.img -c "UNDELETE TOOL MON mon"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
| - Executing commands
|
!
! Varnok: fatal error: line 1.1: a tool named 'mon' already exists
? 1
$ varnok -dcard.img -c "UNDELETE TOOL MON MON2" -c "UNDELETE TOOL MON MON3"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
| - Executing commands
| Undeleting tool 'MON' as 'MON2'
|
!
! Varnok: fatal error: line 2.1: the deleted tool named 'MON' at 000c7800 is
! Varnok: undeleted already by an earlier line
! Varnok: hint: a later run's UNDELETE finds the one deleted before it
? 1
$ varnok -dcard.img -c "UNDELETE TOOL MON MON2" -c "RENAME TOOL GAMES X"
x after reading: please don't mix DELETE and/or UNDELETE with other
x commands
$ varnok -dcard.img -c "UNDELETE TOOL MON MON2" -c "ADD TOOL X notes"
x after reading: please don't mix ADD and/or NEW with other commands
$ cmp card.img before.img

# -n shows the object each line brings back and checks what the run checks.
$ varnok -dcard.img -n -c "UNDELETE TOOL mon OLD" -c "DELETE FS 3" -c "UNDELETE FS 3"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
| Would undelete tool 'MON' at 000c7800 as 'OLD' (the last added of 2 deleted)
| Would undelete FS 'ADFS 1.30 (Vekto)' at 000c7c00
|
| Dry run: nothing was written.
|
$ varnok -dcard.img -n -c "UNDELETE FS 3" -c "DELETE FS 3"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
!
! Varnok: fatal error: line 1.1: an FS #3 already exists
! Varnok: hint: DELETE it on an earlier line of the run
? 1
$ cmp card.img before.img

# Only the catalogue changes: the header keeps its count and free pointer (6
# entries, objects from 000c3000), and every object stays as it was.
$ varnok -dcard.img -l -c "UNDELETE TOOL mon OLD" -c "DELETE FS 3" -c "UNDELETE FS 3"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
| - Executing commands
| Undeleting tool 'MON' as 'OLD'
| Deleting FS 'ADFS 1.30 (Vekto)'
| Undeleting FS 'ADFS 1.30 (Vekto)'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| Catalogue listing :
|
| 01 03 01 000c3600 + 00004000 (00004000 used + 00000000 idle) ADFS 1.30 (Vekto)
| 01 03 00 000c7c00 + 00004000 (00004000 used + 00000000 idle) ADFS 1.30 (Vekto)
| 02 00 01 000cbe00 + 00002000 (00002000 used + 00000000 idle) MON
| 02 00 00 000c3200 + 00000200 (0000014c used + 000000b4 idle) MON
| 02 00 00 000c7800 + 00000200 (0000004d used + 000001b3 idle) OLD
| 03 01 00 000ce000 + 00032000 (00032000 used + 00000000 idle) GAMES
|
| Finished !
|
$ bytes show card.img 16 8
| 00000010: 06 00 00 00 00 30 0c 00
$ cmp -i 0x400 card.img before.img
$ varnok -dcard.img -c "EXTRACT TOOL OLD old.bin" -c "EXTRACT FS 3 old.rom"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
| - Executing commands
| Extracting tool 'OLD'
| Extracting FS 'ADFS 1.30 (Vekto)'
| - Executing done
|
| Finished !
|
$ cmp old.bin notes
$ cmp old.rom fs3.rom

# The next run finds the one deleted before it.
$ varnok -dcard.img -c "DELETE TOOL MON" -c "UNDELETE TOOL MON"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
| - Executing commands
| Deleting tool 'MON'
| Undeleting tool 'MON'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| Finished !
|
$ varnok -dcard.img -c "EXTRACT TOOL MON mon.bin"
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
| Catalogue entries : 6 (grows to 6)
| Catalogue at      : 00000200 + 00000180 (+ 00000000 -> 00000200 + 00000180)
| Objects at        : 000c3000 + 0003d000 (+ 00000000 -> 000c3000 + 0003d000)
|
| - Executing commands
| Extracting tool 'MON'
| - Executing done
|
| Finished !
|
$ cmp mon.bin monitor.rom

# The object header must confirm the entry: a card that another tool wrote,
# without object headers, keeps its deleted objects deleted.
+ sh $FIXTURES/small_card.sh small.img
$ varnok -dsmall.img -c "UNDELETE DFS DISC OLD"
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
! Varnok: fatal error: line 1.1: the object header of the deleted DFS disc named
! Varnok: 'OLD' at 000f9400 does not confirm its entry
! Varnok: hint: run varnok with --check to see what the card holds there
? 1
