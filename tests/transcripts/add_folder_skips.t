# ADD FOLDER never stops a run for one file: every file it cannot add is
# skipped with a warning that names it and says why, and the rest go on.
# Names are unique across the card and every line of the run, whatever the
# object's type; a file is skipped as already there only when the card
# holds that very object.

# Real tapes: a snapshot UEF (no tape data blocks), a UEF cut short, an
# empty file and a good tape.
+ mkdir samples && make-samples samples
+ mkdir tapes && cp samples/arcade.uef tapes/ && : > tapes/empty.uef
+ bytes text tapes/snapshot.uef 0 "UEF File!" && bytes put tapes/snapshot.uef 9 00 0a 00 && bytes put tapes/snapshot.uef 12 00 04 02 00 00 00 ff ff
+ head -c 100 samples/arcade.uef > tapes/cut.uef
# Real ROMs: two files with the same bytes, a ROM of the same FS number with
# other bytes, a 16K file that is no known ROM.
+ mkdir roms && make-rom 82 roms/dfs226.rom && cp roms/dfs226.rom roms/dfs226-copy.rom && make-rom 85 roms/adfs150.rom && make-rom 0 roms/mystery.bin
+ mkdir other && make-rom 85 other/adfs150-other.rom 2
+ varnok-format -dcard.img -s4M
$ varnok -dcard.img -c "ADD FOLDER tapes" -c "ADD FOLDER roms" --list
|
| <banner>
|
| - Reading commands
| Folder line 1.1: ADD TAPE arcade tapes/arcade.uef
| Folder line 2.1: ADD FS 0 roms/adfs150.rom
| Folder line 2.1: ADD FS 0 roms/dfs226-copy.rom
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 0 (grows to 3)
| Catalogue at      : 00000200 + 00000000 (+ 000000c0 -> 00000200 + 000000c0)
| Objects at        : 00400000 + 00000000 (+ 00008800 -> 003f7800 + 00008800)
|
| - Executing commands
| Adding tape 'arcade'
| Adding FS 'ADFS 1.50'
| Adding FS 'DFS 2.26'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| Catalogue :
|
| Type       No  Name            Size       Used       Idle
| FS         82  DFS 2.26       16384      16384          0
| FS         85  ADFS 1.50      16384      16384          0
|
| TAPE           arcade           512        285        227
|
| 3 entries: 3 live, 0 deleted
| Space: 34K used, 0K deleted, 4061K free of 4096K
|
| Finished !
|
!
! Varnok: warning: line 1.1: skipping 'tapes/cut.uef': tape file is truncated
!
! Varnok: warning: line 1.1: skipping 'tapes/empty.uef': it is empty
!
! Varnok: warning: line 1.1: skipping 'tapes/snapshot.uef': tape file holds no
! Varnok: tape data blocks
!
! Varnok: warning: line 2.1: skipping 'roms/dfs226.rom': an FS #82 is added
! Varnok: already, from 'roms/dfs226-copy.rom'
!
! Varnok: warning: line 2.1: skipping 'roms/mystery.bin': it is no disc image,
! Varnok: tape or ROM that Varnok knows

# An FS number the card holds with other bytes is a warning; with the same
# bytes the file is there already.
$ varnok -dcard.img -n -c "ADD FOLDER other" -c "ADD FOLDER roms"
|
| <banner>
|
| - Reading commands
| Folder line 2.1: skipping 'roms/adfs150.rom': the card holds an FS #85
| Folder line 2.1: skipping 'roms/dfs226-copy.rom': the card holds an FS #82
| Folder line 2.1: skipping 'roms/dfs226.rom': the card holds an FS #82
| - Reading done
|
| <summary>
| Catalogue entries : 3 (grows to 3)
| Catalogue at      : 00000200 + 000000c0 (+ 00000000 -> 00000200 + 000000c0)
| Objects at        : 003f7800 + 00008800 (+ 00000000 -> 003f7800 + 00008800)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 1.1: skipping 'other/adfs150-other.rom': the card holds
! Varnok: an FS #85 with other bytes
!
! Varnok: warning: line 1.1: directory 'other' holds nothing to add
!
! Varnok: warning: line 2.1: skipping 'roms/mystery.bin': it is no disc image,
! Varnok: tape or ROM that Varnok knows
!
! Varnok: warning: line 2.1: directory 'roms' holds nothing to add
!
! Varnok: warning: no commands to execute

# Names cut to the same 48 characters get ~2; a name that an object of
# another type holds, on the card or earlier in the run, is passed over
# too. Two folder lines in one run never clash.
+ mkdir long && cp samples/games.ssd long/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on-1.ssd && cp samples/disc40.dsd long/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on-2.ssd
+ cp samples/arcade.uef long/games.uef && cp samples/work.adf long/arcade.adf
# An image that does not read sound is stored as it is, with a warning.
+ bytes make long/zeros.ssd 200K 0
+ varnok-format -dnames.img -s4M
+ varnok -dnames.img -c "NEW DFS DISC games 1K" -c "ADD TOOL arcade samples/monitor.rom"
$ varnok -dnames.img -c "ADD FOLDER long" -c "ADD FOLDER tapes" --list
|
| <banner>
|
| - Reading commands
| Folder line 1.1: ADD DFS DISC N a-very-long-file-name-of-a-disc-image-that-goes- long/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on-1.ssd
| Folder line 1.1: ADD DFS DISC N a-very-long-file-name-of-a-disc-image-that-goe~2 long/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on-2.ssd
| Folder line 1.1: ADD ADFS DISC N arcade~2 long/arcade.adf
| Folder line 1.1: ADD TAPE games~2 long/games.uef
| Folder line 1.1: ADD DFS DISC N zeros long/zeros.ssd
| Folder line 2.1: ADD TAPE arcade~3 tapes/arcade.uef
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 2 (grows to 8)
| Catalogue at      : 00000200 + 00000080 (+ 00000180 -> 00000200 + 00000200)
| Objects at        : 003fd800 + 00002800 (+ 000bf000 -> 0033e800 + 000c1800)
|
| - Executing commands
| Adding DFS disc 'a-very-long-file-name-of-a-disc-image-that-goes-'
| Adding DFS disc 'a-very-long-file-name-of-a-disc-image-that-goe~2'
| Adding ADFS disc 'arcade~2'
| Adding tape 'games~2'
| Adding DFS disc 'zeros'
| Adding tape 'arcade~3'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| Catalogue :
|
| Type       No  Name                                                   Size       Used       Idle
| TOOL           arcade                                                 8192       8192          0
|
| DFS DISC       a-very-long-file-name-of-a-disc-image-that-goes-     204800     204800          0
| DFS DISC       a-very-long-file-name-of-a-disc-image-that-goe~2     204800     204800          0
| DFS DISC       games                                                  1024       1024          0
| DFS DISC       zeros                                                204800     204800          0
|
| ADFS DISC      arcade~2                                             163840     163840          0
|
| TAPE           arcade~3                                                512        285        227
| TAPE           games~2                                                 512        285        227
|
| 8 entries: 8 live, 0 deleted
| Space: 774K used, 0K deleted, 3321K free of 4096K
|
| Finished !
|
!
! Varnok: warning: line 1.1: the image does not read as a sound DFS disc with
! Varnok: lacing N (drive error 'drive contents are inconsistent'); it is stored
! Varnok: as it is
!
! Varnok: warning: line 2.1: skipping 'tapes/cut.uef': tape file is truncated
!
! Varnok: warning: line 2.1: skipping 'tapes/empty.uef': it is empty
!
! Varnok: warning: line 2.1: skipping 'tapes/snapshot.uef': tape file holds no
! Varnok: tape data blocks

# Added again, only what changed goes on (the image stored as it is is
# there already, byte for byte): a newer version of a disc (here
# its title changed) beside the old one, and a file that now holds another
# kind of object, under a name of its own.
+ bytes text long/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on-1.ssd 4 Z
+ cp samples/games.dsd long/arcade.adf
$ varnok -dnames.img -n -c "ADD FOLDER long" -c "ADD FOLDER tapes"
|
| <banner>
|
| - Reading commands
| Folder line 1.1: ADD DFS DISC N a-very-long-file-name-of-a-disc-image-that-goe~3 long/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on-1.ssd
| Folder line 1.1: skipping 'long/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on-2.ssd': the card holds a medium named 'a-very-long-file-name-of-a-disc-image-that-goe~2'
| Folder line 1.1: ADD DFS DISC I arcade~4 long/arcade.adf
| Folder line 1.1: skipping 'long/games.uef': the card holds a medium named 'games~2'
| Folder line 1.1: skipping 'long/zeros.ssd': the card holds a medium named 'zeros'
| Folder line 2.1: skipping 'tapes/arcade.uef': the card holds a medium named 'arcade~3'
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 8 (grows to 10)
| Catalogue at      : 00000200 + 00000200 (+ 00000080 -> 00000200 + 00000280)
| Objects at        : 0033e800 + 000c1800 (+ 00096400 -> 002a8400 + 00157c00)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 1.1: the image does not read as a sound DFS disc with
! Varnok: lacing N (drive error 'drive contents are inconsistent'); it is stored
! Varnok: as it is
!
! Varnok: warning: line 2.1: skipping 'tapes/cut.uef': tape file is truncated
!
! Varnok: warning: line 2.1: skipping 'tapes/empty.uef': it is empty
!
! Varnok: warning: line 2.1: skipping 'tapes/snapshot.uef': tape file holds no
! Varnok: tape data blocks
!
! Varnok: warning: line 2.1: directory 'tapes' holds nothing to add

