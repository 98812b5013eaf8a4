# Host files that EXTRACT, BACKUP and varnok-format write are replaced whole
# or not at all: a card that cannot be read, a full disk or a file size limit
# ends the run with the usual message and leaves an existing file byte for
# byte as it was, with no partial or temporary file beside it.

+ mkdir s && make-samples s
+ sh $FIXTURES/every_kind_card.sh card.img s
+ head -c 1800000 card.img > short.img
+ mkdir out && cp s/games.ssd out/g.ssd

# A card that ends inside the disc is refused as it is loaded; the disc
# extracted before is untouched. (A read that fails while the disc is copied
# is shown through the memory file system in card/flash_card_test.cpp.)
$ varnok -dshort.img -c "EXTRACT DFS DISC N GAMES out/g.ssd" >/dev/null
!
! Varnok: fatal error: Flash card catalogue entry 0 lies beyond the end of the
! Varnok: card area
! Varnok: hint: run varnok with --check to see which objects lie off the card
? 1

$ cmp out/g.ssd s/games.ssd && ls -A out
| g.ssd

# Under a file size limit of 100 blocks a 200K disc cannot be written, as it
# is stored or interleaved, over an old file or as a new one.
$ ulimit -f 100; varnok -dcard.img -c "EXTRACT DFS DISC N GAMES out/g.ssd" >/dev/null
!
! Varnok: fatal error: cannot write file 'out/g.ssd'
? 1

$ ulimit -f 100; varnok -dcard.img -c "EXTRACT DFS DISC I GAMES out/new.dsd" >/dev/null
!
! Varnok: fatal error: cannot write file 'out/new.dsd'
? 1

$ cmp out/g.ssd s/games.ssd && ls -A out
| g.ssd

# BACKUP under the limit leaves no file at all, and over an older backup it
# leaves that one whole.
$ ulimit -f 100; varnok -dcard.img -c "BACKUP saved" >/dev/null
!
! Varnok: fatal error: cannot write file 'saved/00000003'
? 1

$ ls -A saved

+ varnok -dcard.img -c "BACKUP saved" && cp -R saved before
$ ulimit -f 100; varnok -dcard.img -c "BACKUP saved" >/dev/null
!
! Varnok: fatal error: cannot write file 'saved/00000003'
? 1

$ diff -r saved before && ls -A saved | wc -l
| 12

# varnok-format makes no image it cannot make whole, and leaves an image it
# cannot extend as it was.
$ ulimit -f 100; varnok-format -dnew.img -s1M
x format: cannot extend the image file 'new.img' to 1048576
x bytes

$ ls -A
| .err
| .out
| before
| card.img
| out
| s
| saved
| short.img

+ bytes make out/small.img 1000 0x41 && cp out/small.img small.before
$ ulimit -f 100; varnok-format -dout/small.img -s1M -f
x format: cannot extend the image file 'out/small.img' to
x 1048576 bytes

$ cmp out/small.img small.before && ls -A out
| g.ssd
| small.img

# A disc of length 0 (written by another tool) extracts to empty files, as
# stored and interleaved, replacing what was there.
+ . $FIXTURES/card_builder.sh && new_card zero.img 65536 && object 03 01 00 0 ZERO && seal && finish
+ cp s/games.ssd zero.dsd
$ varnok -dzero.img -c "EXTRACT DFS DISC I ZERO zero.dsd" -c "EXTRACT DFS DISC N ZERO zero.ssd" >/dev/null

$ bytes size zero.dsd; bytes size zero.ssd
| 0
| 0
