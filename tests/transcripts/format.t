# varnok-format: makes the global header of one card area, and nothing else.

$ varnok-format
|
| <format banner>
|
!
! varnok-format: usage error: please specify the -d option
!
! Usage: varnok-format -d<device> [-a<number>] [-s<size>] [-f] [--probe]
!
! [option] is one of :
! -d<device>  : flash card is device <device>
! -a<number>  : format area <number> (1-99), area 1 if not given
! -s<size>    : area size: a number followed by K or M, at most 4194303K;
!               as far as the device or image file reaches if not given
! -f          : format the area even if it holds a catalogue already, or
!               extend an image file too short for it
! --probe     : first write and read back sectors all over the area, and
!               refuse a card that holds less than it reports
!
! [x] means x is optional
! <x> means x is required
! varnok-format: hint: varnok-format --help shows every option and command
? 1

# A new image file is made as long as the area; the header holds no entries
# and the free pointer at the top of the area.
$ varnok-format -dcard.img -s64M
|
| <format banner>
|
| Formatted area 1 of 'card.img': 67108864 bytes
|

$ bytes size card.img
| 67108864

$ bytes show card.img 0 48
| 00000000: 44 75 6e 72 61 43 61 74 00 00 00 00 00 00 00 00
| 00000010: 00 00 00 00 00 00 00 04 00 00 00 00 00 00 00 00
| 00000020: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00

# A formatted area is not formatted again by a slip: nothing changes.
+ bytes text card.img 512 KEEP
$ varnok-format -dcard.img -s32M
x format: area 1 of 'card.img' is already formatted (use -f
x to format it again)

$ bytes show card.img 16 8
| 00000010: 00 00 00 00 00 00 00 04

# With -f the header is written anew; the bytes behind it stay, and an image
# longer than the area is not cut.
+ bytes fill card.img 24 8 0xAA
$ varnok-format -dcard.img -s512K -f
|
| <format banner>
|
| !! Discarding the catalogue of area 1 of 'card.img', due to '-f' !!
|
| Formatted area 1 of 'card.img': 524288 bytes
|

$ bytes show card.img 0 516
| 00000000: 44 75 6e 72 61 43 61 74 00 00 00 00 00 00 00 00
| 00000010: 00 00 00 00 00 00 08 00 00 00 00 00 00 00 00 00
| 00000020: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 00000200: 4b 45 45 50

$ bytes size card.img
| 67108864

# Area 2 lies 4 GiB further: an image too short for it is not grown by a
# slip; with -f it is extended (sparsely) to the end of area 2, and area 1
# is left as it was.
$ varnok-format -dcard.img -a2 -s1M
x format: 'card.img' is a file of 67108864 bytes, too short
x for area 2 of 'card.img' of 1048576 bytes
x hint: formatting would extend the file; check the size given
x with -s, or add -f to extend it

$ bytes size card.img
| 67108864

$ varnok-format -dcard.img -a2 -s1M -f
|
| <format banner>
|
| Formatted area 2 of 'card.img': 1048576 bytes
|

$ bytes size card.img
| 4296015872

$ bytes show card.img 4294967296 24
| 100000000: 44 75 6e 72 61 43 61 74 00 00 00 00 00 00 00 00
| 100000010: 00 00 00 00 00 00 10 00

$ bytes show card.img 16 8
| 00000010: 00 00 00 00 00 00 08 00

# A file that holds no card (a disc image named by a slip) is not formatted
# over: nothing changes.
+ bytes make games.ssd 2048 0x55
$ varnok-format -dgames.ssd -s64M
x format: 'games.ssd' is a file of 2048 bytes that holds no
x flash card
x hint: formatting would overwrite its start; check the name given
x with -d, or add -f to format it all the same
x hint: if it is a damaged card, run varnok with --rescue instead

$ bytes size games.ssd; bytes show games.ssd 0 8
| 2048
| 00000000: 55 55 55 55 55 55 55 55

# The largest area whose free pointer fits 32 bits; with -f, an image shorter
# than its header sector is simply extended.
+ bytes make big.img 100 0x55
$ varnok-format -dbig.img -s4194303K -f
|
| <format banner>
|
| Formatted area 1 of 'big.img': 4294966272 bytes
|

$ bytes show big.img 16 8
| 00000010: 00 00 00 00 00 fc ff ff

$ bytes size big.img
| 4294966272

# Sizes: a decimal number and exactly one unit, K or M, upper case.
$ varnok-format -dcard.img -s64m
|
| <format banner>
|
!
! varnok-format: usage error: syntax: -s<size>, used: -s64m
!
! Usage: varnok-format -d<device> [-a<number>] [-s<size>] [-f] [--probe]
!
! [option] is one of :
! -d<device>  : flash card is device <device>
! -a<number>  : format area <number> (1-99), area 1 if not given
! -s<size>    : area size: a number followed by K or M, at most 4194303K;
!               as far as the device or image file reaches if not given
! -f          : format the area even if it holds a catalogue already, or
!               extend an image file too short for it
! --probe     : first write and read back sectors all over the area, and
!               refuse a card that holds less than it reports
!
! [x] means x is optional
! <x> means x is required
! varnok-format: hint: varnok-format --help shows every option and command
? 1

$ varnok-format -dcard.img -s1024 2>&1 | grep usage
| varnok-format: usage error: syntax: -s<size>, used: -s1024

$ varnok-format -dcard.img -s 2>&1 | grep usage
| varnok-format: usage error: syntax: -s<size>, used: -s

$ varnok-format -dcard.img -s64MB 2>&1 | grep usage
| varnok-format: usage error: syntax: -s<size>, used: -s64MB

$ varnok-format -dcard.img -s0K 2>&1 | grep usage
| varnok-format: usage error: size must be between 1K and 4194303K (inclusive)

$ varnok-format -dcard.img -s4194304K 2>&1 | grep usage
| varnok-format: usage error: size must be between 1K and 4194303K (inclusive)

$ varnok-format -dcard.img -s4096M 2>&1 | grep usage
| varnok-format: usage error: size must be between 1K and 4194303K (inclusive)

# A new image file needs its size; an existing card tells its own.
$ varnok-format -dnew.img 2>&1 | grep usage
| varnok-format: usage error: please specify the -s option

# The rest of the command line follows varnok's rules.
$ varnok-format -dcard.img -a0 -s1M 2>&1 | grep usage
| varnok-format: usage error: area number must be between 1 and 99 (inclusive)

$ varnok-format -dcard.img -a100 -s1M 2>&1 | grep usage
| varnok-format: usage error: area number must be between 1 and 99 (inclusive)

$ varnok-format -dcard.img -s1M -fx 2>&1 | grep usage
| varnok-format: usage error: syntax: -f, used: -fx

$ varnok-format -d -s1M 2>&1 | grep usage
| varnok-format: usage error: syntax: -d<device>, used: -d

$ varnok-format -dcard.img -s1M -l 2>&1 | grep usage
| varnok-format: usage error: unknown option: -l

$ varnok-format -dcard.img -s1M card.img 2>&1 | grep usage
| varnok-format: usage error: unexpected argument: card.img

# Nothing that is not a card file is touched.
+ mkdir folder
$ varnok-format -dfolder -s1M
x format: cannot access flash card at 'folder'
x hint: the host says: it is a directory

$ varnok-format -dnowhere/card.img -s1M
x format: cannot access flash card at 'nowhere/card.img'
x hint: the host says: no such file or device

# Setting the formatter's program name leaves varnok's own messages alone.
$ varnok -dcard.img 2>&1 | grep usage
| Varnok: usage error: no script lines to execute
