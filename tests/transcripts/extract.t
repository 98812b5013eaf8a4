# EXTRACT: one object to a host file, its data exactly as stored; DFS and
# ADFS discs side after side ("N") or interleaved ("I"). The card never
# changes.

+ mkdir s && make-samples s
+ sh $FIXTURES/every_kind_card.sh card.img s
+ cp card.img before.img
+ make-rom 82 dfs.rom

$ varnok -dcard.img -c "EXTRACT DFS DISC GAMES out.ssd"
x reading: line 1.1: expected lacing indicator N or I, got 'GAMES'

$ varnok -dcard.img -c "EXTRACT DFS DISC N GAMES"
x reading: line 1.1: expected file name, got ''

$ varnok -dcard.img -c "EXTRACT DFS DISC N OLD old.ssd"
x updating: line 1.1: a DFS disc named 'OLD' does not exist

$ varnok -dcard.img -c "EXTRACT TAPE GAMES x" -c "DELETE FS 82"
x after reading: please don't mix EXTRACT and/or BACKUP with other commands

# A file is its length, not its room; a file of length 0 gives an empty host
# file. Host file names are the rest of the line, blanks included, and an
# existing host file is replaced. MEDIUM finds a medium of any kind; names
# match ignoring case.
+ bytes make notes.out 20000 0x41
$ varnok -dcard.img -c "EXTRACT FILE notes notes.out" -c "EXTRACT FILE EMPTY empty.out" -c "EXTRACT FS 82 my rom.bin" -c "EXTRACT UE 3 my ue.bin" -c "EXTRACT TOOL MONITOR monitor.out" -c "EXTRACT MEDIUM arcade tape.out" -c "EXTRACT TELFS DISC HOME home.out" -c "EXTRACT FS 40 unknown.rom" -c "EXTRACT DFS DISC N GAMES games.out" -c "EXTRACT ADFS DISC N WORK work.out"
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
| Extracting file 'NOTES'
| Extracting file 'EMPTY'
| Extracting FS 'DFS 2.26'
| Extracting UE 'UE #3'
| Extracting tool 'MONITOR'
| Extracting tape 'Arcade'
| Extracting TELFS disc 'HOME'
| Extracting FS '<unknown FS>'
| Extracting DFS disc 'GAMES'
| Extracting ADFS disc 'WORK'
| - Executing done
|
| Finished !
|

$ bytes size notes.out; bytes size empty.out; bytes size monitor.out; bytes size tape.out; bytes size home.out
| 291
| 0
| 5001
| 285
| 777

$ bytes show notes.out 0x110 0x20
| 00000110: 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de
| 00000120: e5 ec f3
| (end of file)

$ cmp "my rom.bin" dfs.rom && cmp games.out s/games.ssd && cmp work.out s/work.adf && cmp -n 5001 monitor.out s/monitor.rom && cmp -n 4096 "my ue.bin" s/monitor.rom 0 4096

$ cmp -n 8192 unknown.rom s/monitor.rom && cmp -n 8192 unknown.rom s/monitor.rom 8192 0 && cmp -n 777 home.out s/work.adf 0 256

$ bytes show tape.out 0 4; bytes show tape.out 280 5
| 00000000: 2a e5 e5 e5
| 00000118: e5 e5 e5 e5 7a

$ cmp card.img before.img

# Interleaved: a DFS disc of 200K fills the even tracks, and the odd tracks,
# which side 1 would fill, are free space (0xE5); its length stays 200K.
$ varnok -dcard.img -c "EXTRACT DFS DISC I GAMES games.i" >/dev/null

$ bytes size games.i
| 204800

$ cmp -n 2560 games.i s/games.ssd && cmp -n 2560 games.i s/games.ssd 5120 2560 && cmp -n 2560 games.i s/games.ssd 199680 99840

$ bytes show games.i 2560 2560; bytes show games.i 202240 2560
| 00000a00: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 000013f0: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| 00031600: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 00031ff0: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5

# Full double-sided discs: stored side after side, written track by track.
# Stored discs larger than one double-sided disc have no interleaved form.
+ cat s/games.dsd s/games.ssd s/games.dsd > big.src
+ . $FIXTURES/card_builder.sh; new_card discs.img 4194304; object 03 01 00 409600 D400; bytes copy big.src 0 409600 $image $at; object 03 02 00 655360 A640; bytes copy big.src 0 655360 $image $at; object 03 01 00 410624 D401; bytes copy big.src 0 410624 $image $at; object 03 02 00 656384 A641; bytes copy big.src 0 656384 $image $at; finish

$ varnok -ddiscs.img -c "EXTRACT DFS DISC I D400 d400.i" -c "EXTRACT ADFS DISC I A640 a640.i" -c "EXTRACT DFS DISC N D401 d401.n" -c "EXTRACT ADFS DISC N A641 a641.n"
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
| Objects at        : 001f7000 + 00209000 (+ 00000000 -> 001f7000 + 00209000)
|
| - Executing commands
| Extracting DFS disc 'D400'
| Extracting ADFS disc 'A640'
| Extracting DFS disc 'D401'
| Extracting ADFS disc 'A641'
| - Executing done
|
| Finished !
|

$ cmp -n 2560 d400.i big.src && cmp -n 2560 d400.i big.src 2560 204800 && cmp -n 2560 d400.i big.src 5120 2560 && cmp -n 2560 d400.i big.src 407040 407040

$ cmp -n 4096 a640.i big.src && cmp -n 4096 a640.i big.src 4096 327680 && cmp -n 4096 a640.i big.src 8192 4096 && cmp -n 4096 a640.i big.src 651264 651264

$ bytes size d400.i; bytes size a640.i; cmp -n 410624 d401.n big.src; cmp -n 656384 a641.n big.src; bytes size d401.n; bytes size a641.n
| 409600
| 655360
| 410624
| 656384

$ varnok -ddiscs.img -c "EXTRACT DFS DISC I D401 d401.i"
x updating: line 1.1: interleaved disc size should not exceed 400K

$ varnok -ddiscs.img -c "EXTRACT ADFS DISC I A641 a641.i"
x updating: line 1.1: interleaved disc size should not exceed 640K

$ ls d401.i a641.i
! ls: cannot access 'd401.i': No such file or directory
! ls: cannot access 'a641.i': No such file or directory
? 2

# Nothing exists after -f; a host file that cannot be created ends the run.
$ varnok -dcard.img -f -c "EXTRACT FS 82 rom"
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
! Varnok: fatal error: line 1.1: an FS #82 does not exist
? 1

$ varnok -dcard.img -c "EXTRACT FILE LOW low.out" -c "EXTRACT FILE NOTES no/such/dir"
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
| Extracting file 'LOW'
| Extracting file 'NOTES'
|
!
! Varnok: fatal error: cannot open file 'no/such/dir'
? 1

$ bytes show low.out 0 1
| 00000000: 4c

$ cmp card.img before.img

# A host file name that denotes the card itself is refused before anything
# is written, under any name.
$ varnok -dcard.img -c "EXTRACT FILE NOTES ./card.img"
x updating: line 1.1: file './card.img' is the flash card itself and
x cannot be written

$ cmp card.img before.img
