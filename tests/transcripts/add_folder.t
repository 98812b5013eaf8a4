# ADD FOLDER: every disc image, tape and FS ROM of a directory, one ADD line
# each, chosen while the line is read and shown, so -n shows the plan.
+ mkdir discs && make-samples discs && make-rom 82 discs/dfs226.rom
+ cp discs/games.ssd "discs/My Games.ssd" && cp discs/games.ssd discs/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on.ssd
+ echo "not a disc" > discs/readme.txt && mkdir discs/sub && cp discs/games.ssd discs/sub/
+ cp discs/games.dsd discs/unknown.bin
+ varnok-format -dcard.img -s4M
$ varnok -dcard.img -n -c "DO SHRINK" -c "ADD FOLDER discs"
|
| <banner>
|
| - Reading commands
| Folder line 2.1: ADD DFS DISC N My_Games discs/My Games.ssd
| Folder line 2.1: ADD DFS DISC N a-very-long-file-name-of-a-disc-image-that-goes- discs/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on.ssd
| Folder line 2.1: ADD TAPE arcade discs/arcade.uef
| Folder line 2.1: ADD FS 0 discs/dfs226.rom
| Folder line 2.1: ADD DFS DISC I disc40 discs/disc40.dsd
| Folder line 2.1: ADD DFS DISC I games discs/games.dsd
| Folder line 2.1: ADD DFS DISC N games~2 discs/games.ssd
| Folder line 2.1: ADD TOOL monitor discs/monitor.rom
| Folder line 2.1: ADD DFS DISC I unknown discs/unknown.bin
| Folder line 2.1: ADD ADFS DISC N work discs/work.adf
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 0 (grows to 10)
| Catalogue at      : 00000200 + 00000000 (+ 00000280 -> 00000200 + 00000280)
| Objects at        : 00400000 + 00000000 (+ 00010c00 -> 003ef400 + 00010c00)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 2.1: skipping 'discs/notes': it is no disc image, tape or
! Varnok: ROM that Varnok knows
!
! Varnok: warning: line 2.1: skipping 'discs/readme.txt': it is no disc image,
! Varnok: tape or ROM that Varnok knows
$ varnok -dcard.img --list -c "DO SHRINK" -c "ADD FOLDER discs"
|
| <banner>
|
| - Reading commands
| Folder line 2.1: ADD DFS DISC N My_Games discs/My Games.ssd
| Folder line 2.1: ADD DFS DISC N a-very-long-file-name-of-a-disc-image-that-goes- discs/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on.ssd
| Folder line 2.1: ADD TAPE arcade discs/arcade.uef
| Folder line 2.1: ADD FS 0 discs/dfs226.rom
| Folder line 2.1: ADD DFS DISC I disc40 discs/disc40.dsd
| Folder line 2.1: ADD DFS DISC I games discs/games.dsd
| Folder line 2.1: ADD DFS DISC N games~2 discs/games.ssd
| Folder line 2.1: ADD TOOL monitor discs/monitor.rom
| Folder line 2.1: ADD DFS DISC I unknown discs/unknown.bin
| Folder line 2.1: ADD ADFS DISC N work discs/work.adf
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 0 (grows to 10)
| Catalogue at      : 00000200 + 00000000 (+ 00000280 -> 00000200 + 00000280)
| Objects at        : 00400000 + 00000000 (+ 00010c00 -> 003ef400 + 00010c00)
|
| - Executing commands
| Adding DFS disc 'My_Games'
| <shrunk from 204800 to 4352 bytes, 200448 less>
| Adding DFS disc 'a-very-long-file-name-of-a-disc-image-that-goes-'
| <shrunk from 204800 to 4352 bytes, 200448 less>
| Adding tape 'arcade'
| Adding FS 'DFS 2.26'
| Adding DFS disc 'disc40'
| <shrunk from 204800 to 6912 bytes, 197888 less>
| Adding DFS disc 'games'
| <shrunk from 409600 to 5376 bytes, 404224 less>
| Adding DFS disc 'games~2'
| <shrunk from 204800 to 4352 bytes, 200448 less>
| Adding tool 'monitor'
| Adding DFS disc 'unknown'
| <shrunk from 409600 to 5376 bytes, 404224 less>
| Adding ADFS disc 'work'
| <shrunk from 163840 to 5888 bytes, 157952 less>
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
| FS         82  DFS 2.26                                              16384      16384          0
|
| TOOL           monitor                                                8192       8192          0
|
| DFS DISC       a-very-long-file-name-of-a-disc-image-that-goes-       4608       4352        256
| DFS DISC       disc40                                                 7168       6912        256
| DFS DISC       games                                                  5632       5376        256
| DFS DISC       games~2                                                4608       4352        256
| DFS DISC       My_Games                                               4608       4352        256
| DFS DISC       unknown                                                5632       5376        256
|
| ADFS DISC      work                                                   6144       5888        256
|
| TAPE           arcade                                                  512        285        227
|
| 10 entries: 10 live, 0 deleted
| Space: 67K used, 0K deleted, 4027K free of 4096K
|
| Finished !
|
!
! Varnok: warning: line 2.1: skipping 'discs/notes': it is no disc image, tape or
! Varnok: ROM that Varnok knows
!
! Varnok: warning: line 2.1: skipping 'discs/readme.txt': it is no disc image,
! Varnok: tape or ROM that Varnok knows

# Added again, the folder adds only what the card does not hold yet.
+ cp discs/work.adf discs/newer.adf
$ varnok -dcard.img -c "ADD FOLDER discs"
|
| <banner>
|
| - Reading commands
| Folder line 1.1: skipping 'discs/My Games.ssd': the card holds a medium named 'My_Games'
| Folder line 1.1: skipping 'discs/a-very-long-file-name-of-a-disc-image-that-goes-on-and-on.ssd': the card holds a medium named 'a-very-long-file-name-of-a-disc-image-that-goes-'
| Folder line 1.1: skipping 'discs/arcade.uef': the card holds a medium named 'arcade'
| Folder line 1.1: skipping 'discs/dfs226.rom': the card holds an FS #82
| Folder line 1.1: skipping 'discs/disc40.dsd': the card holds a medium named 'disc40'
| Folder line 1.1: skipping 'discs/games.dsd': the card holds a medium named 'games'
| Folder line 1.1: skipping 'discs/games.ssd': the card holds a medium named 'games~2'
| Folder line 1.1: skipping 'discs/monitor.rom': the card holds a tool named 'monitor'
| Folder line 1.1: ADD ADFS DISC N newer discs/newer.adf
| Folder line 1.1: skipping 'discs/unknown.bin': the card holds a medium named 'unknown'
| Folder line 1.1: skipping 'discs/work.adf': the card holds a medium named 'work'
| - Reading done
|
| - Updating commands
| - Updating done
|
| <summary>
| Catalogue entries : 10 (grows to 11)
| Catalogue at      : 00000200 + 00000280 (+ 00000040 -> 00000200 + 000002c0)
| Objects at        : 003ef400 + 00010c00 (+ 00028200 -> 003c7200 + 00038e00)
|
| - Executing commands
| Adding ADFS disc 'newer'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| Finished !
|
!
! Varnok: warning: line 1.1: skipping 'discs/notes': it is no disc image, tape or
! Varnok: ROM that Varnok knows
!
! Varnok: warning: line 1.1: skipping 'discs/readme.txt': it is no disc image,
! Varnok: tape or ROM that Varnok knows

# Nothing to add, a missing directory.
+ mkdir empty
$ varnok -dcard.img -n -c "ADD FOLDER empty"
|
| <banner>
|
| - Reading commands
| - Reading done
|
| <summary>
| Catalogue entries : 11 (grows to 11)
| Catalogue at      : 00000200 + 000002c0 (+ 00000000 -> 00000200 + 000002c0)
| Objects at        : 003c7200 + 00038e00 (+ 00000000 -> 003c7200 + 00038e00)
|
| Dry run: nothing was written.
|
!
! Varnok: warning: line 1.1: directory 'empty' holds nothing to add
!
! Varnok: warning: no commands to execute
$ varnok -dcard.img -n -c "ADD FOLDER nowhere"
x reading: line 1.1: directory 'nowhere' cannot be read
