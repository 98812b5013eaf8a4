# BACKUP never writes a script line that would not read back as the same
# single ADD of the same object. Names come from the card, which other tools
# may have written: a name with a blank or a control character, or one that
# holds a line break and a command of its own, gets a comment line instead of
# its ADD line, and so do the forms that ADD reads specially (a file named
# "-", FS number 0). Their data files are written all the same, and a warning
# names each of them.

+ . $FIXTURES/card_builder.sh; new_card card.img 1048576; object 02 00 00 3 "TWO WORDS"; bytes text $image $at abc; object 03 03 00 2 ""; bytes put $image $((record + 16)) 41 01 42; bytes text $image $at "*z"; object 03 01 00 1024 "$(printf 'X\nADD FILE EVIL 0 0 secret')"; object 05 00 00 512 "-"; file_info 0x1900 0x1900 5; bytes text $image $at hello; object 01 00 00 16384 "<unknown FS>"; object 02 00 00 4 GOOD; bytes text $image $at good; object 04 00 00 4096 "UE #0"; finish
+ cp card.img before.img

$ varnok -dcard.img -c "BACKUP bk" >out.txt
!
! Varnok: warning: object 00000000 has a name that a script cannot hold; its data
! Varnok: is in 'bk/00000000' but no ADD line was written
!
! Varnok: warning: object 00000001 has a name that a script cannot hold; its data
! Varnok: is in 'bk/00000001' but no ADD line was written
!
! Varnok: warning: object 00000002 has a name that a script cannot hold; its data
! Varnok: is in 'bk/00000002' but no ADD line was written
!
! Varnok: warning: object 00000003 has a name that a script cannot hold; its data
! Varnok: is in 'bk/00000003' but no ADD line was written
!
! Varnok: warning: object 00000004 is an FS numbered 0, which a script cannot
! Varnok: hold; its data is in 'bk/00000004' but no ADD line was written

$ cat -v out.txt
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
| Catalogue entries : 7 (grows to 7)
| Catalogue at      : 00000200 + 000001c0 (+ 00000000 -> 00000200 + 000001c0)
| Objects at        : 000f9600 + 00006a00 (+ 00000000 -> 000f9600 + 00006a00)
|
| - Executing commands
| Backing up tool 'TWO WORDS'
| Backing up tape 'A^AB'
| Backing up DFS disc 'X
| ADD FILE EVIL 0 0 secret'
| Backing up file '-'
| Backing up FS '<unknown FS>'
| Backing up tool 'GOOD'
| Backing up UE 'UE #0'
| - Executing done
|
| Finished !
|

$ cat -v bk/script
| # entry 00000000: name cannot be written as a script line
| # entry 00000001: name cannot be written as a script line
| # entry 00000002: name cannot be written as a script line
| # entry 00000003: name cannot be written as a script line
| # entry 00000004: FS number 0 cannot be written as a script line
| ADD TOOL GOOD 00000005
| ADD UE 0 00000006

$ ls bk; bytes size bk/00000000; bytes size bk/00000002; bytes show bk/00000001 0 2; bytes show bk/00000003 0 5
| 00000000
| 00000001
| 00000002
| 00000003
| 00000004
| 00000005
| 00000006
| script
| 3
| 1024
| 00000000: 2a 7a
| 00000000: 68 65 6c 6c 6f

$ cmp card.img before.img

