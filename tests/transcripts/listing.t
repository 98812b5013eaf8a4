# Listing a card: -l, --list and --json need no script lines; --contents shows
# the title and files of every DFS and ADFS disc, read from the card without
# changing it. The card holds an object of every kind (see
# fixtures/every_kind_card.sh).

+ make-samples .
+ sh $FIXTURES/every_kind_card.sh card.img .
+ cp card.img before.img

$ varnok -dcard.img -l
|
| <banner>
|
| Catalogue listing :
|
| 01 52 00 001fc000 + 00004000 (00004000 used + 00000000 idle) DFS 2.26
| 02 00 00 001faa00 + 00001400 (00001389 used + 00000077 idle) MONITOR
| 03 01 01 001fa400 + 00000400 (00000400 used + 00000000 idle) OLD
| 03 01 00 001c8200 + 00032000 (00032000 used + 00000000 idle) GAMES
| 03 02 00 001a0000 + 00028000 (00028000 used + 00000000 idle) WORK
| 09 00 00 0019fc00 + 00000200 (00000200 used + 00000000 idle) ALIEN
| 03 03 00 0019f800 + 00000200 (0000011d used + 000000e3 idle) Arcade
| 03 04 00 0019f200 + 00000400 (00000309 used + 000000f7 idle) HOME
| 04 03 00 0019e000 + 00001000 (00001000 used + 00000000 idle) UE #3
| 03 00 00 0019dc00 + 00000200 (00000200 used + 00000000 idle) VAGUE
| 05 00 00 0019d800 + 00000200 (00000000 used + 00000200 idle) EMPTY
| 05 00 00 0019d200 + 00000400 (00000123 used + 000002dd idle) NOTES
| 05 00 00 0019ce00 + 00000200 (00000001 used + 000001ff idle) LOW
| 01 28 00 00198c00 + 00004000 (00004000 used + 00000000 idle) <unknown FS>
|

# The table shows what commands take: type keywords, FS and UE numbers in
# decimal, sizes in bytes. It is grouped by kind (FS ROMs, tools, DFS, ADFS
# and TELFS discs, tapes, UE images, files, then objects no command knows),
# FS ROMs and UE images by number, the rest by name; deleted entries apart;
# the space figures and the area's size at the end. With --contents, the
# title and files of every DFS and ADFS disc follow it, under headings.
# A name with a quote, a backslash and bytes that are no printable text shows
# those bytes as \xNN.
+ bytes put card.img 1104 51 22 42 5c 53 01 1f 7f a9
+ cp card.img before.img
$ varnok -dcard.img --list --contents
|
| <banner>
|
| Catalogue :
|
| Type       No  Name                        Size       Used       Idle
| FS         40  <unknown FS>               16384      16384          0
| FS         82  DFS 2.26                   16384      16384          0
|
| TOOL           MONITOR                     5120       5001        119
|
| DFS DISC       GAMES                     204800     204800          0
|                title "GAMES"
|                  File       Load     Exec     Length
|                  $.ELITE    00001900 00001900 0002bc
|                  $.CHUCKIE  00001100 00001100 000a28
|                  $.README   00000000 00000000 000064
|
| ADFS DISC      WORK                      163840     163840          0
|                title "$"
|                  File                  Load     Exec     Length
|                  $.README              00001900 00001900 00012c
|                  $.GAMES               (directory)
|                  $.GAMES.ARCADE        (directory)
|                  $.GAMES.ARCADE.ELITE  00001100 00001100 0003e8
|
| TELFS DISC     HOME                        1024        777        247
|
| TAPE           Arcade                       512        285        227
|
| UE          3  UE #3                       4096       4096          0
|
| FILE           EMPTY                        512          0        512
| FILE           LOW                          512          1        511
| FILE           NOTES                       1024        291        733
|
| type 9         ALIEN                        512        512          0
| MEDIUM         Q"B\S\x01\x1f\x7f\xa9        512        512          0
|
| Deleted (their room is not free until RECLAIM moves the live objects over it):
| DFS DISC       OLD                         1024       1024          0
|
| 14 entries: 13 live, 1 deleted
| Space: 412K used, 2K deleted, 1633K free of 2048K
|

# --json keeps standard output for the document alone (the rest goes to
# standard error); it parses back, and every byte of every name comes back as
# it is on the card.
$ varnok -dcard.img --json 2>/dev/null | json-check
| 0 FS #82 'DFS 2.26'
| 1 TOOL 'MONITOR'
| 2 DFS DISC (deleted) 'OLD'
| 3 DFS DISC 'GAMES'
| 4 ADFS DISC 'WORK'
| 5 type 9 'ALIEN'
| 6 TAPE 'Arcade'
| 7 TELFS DISC 'HOME'
| 8 UE #3 'UE #3'
| 9 MEDIUM 'Q"B\S\x01\x1f\x7f\xa9'
| 10 FILE 'EMPTY'
| 11 FILE 'NOTES'
| 12 FILE 'LOW'
| 13 FS #40 '<unknown FS>'
| totals: 13 live, 1 deleted, 1672320 bytes free
$ varnok -dcard.img --json --contents 2>/dev/null | json-check
| 0 FS #82 'DFS 2.26'
| 1 TOOL 'MONITOR'
| 2 DFS DISC (deleted) 'OLD'
| 3 DFS DISC 'GAMES'
|   title 'GAMES': $.ELITE $.CHUCKIE $.README
| 4 ADFS DISC 'WORK'
|   title '$': $.README $.GAMES $.GAMES.ARCADE $.GAMES.ARCADE.ELITE
| 5 type 9 'ALIEN'
| 6 TAPE 'Arcade'
| 7 TELFS DISC 'HOME'
| 8 UE #3 'UE #3'
| 9 MEDIUM 'Q"B\S\x01\x1f\x7f\xa9'
| 10 FILE 'EMPTY'
| 11 FILE 'NOTES'
| 12 FILE 'LOW'
| 13 FS #40 '<unknown FS>'
| totals: 13 live, 1 deleted, 1672320 bytes free
$ varnok -dcard.img --json >/dev/null
!
! <banner>
!
$ cmp card.img before.img

# A listing run needs no script, but -f does.
$ varnok -dcard.img -f -l
x usage: no script lines to execute

# Names come in natural order, letters of either case together and numbers
# by their value: DISC2 before DISC10.
+ varnok-format -dnatural.img -s1M
$ varnok -dnatural.img -c "NEW DFS DISC DISC10 1K" -c "NEW DFS DISC disc2 1K" -c "NEW DFS DISC Disc1 1K" -c "NEW DFS DISC DISC02 1K" >/dev/null && varnok -dnatural.img --list
|
| <banner>
|
| Catalogue :
|
| Type       No  Name         Size       Used       Idle
| DFS DISC       Disc1        1024       1024          0
| DFS DISC       DISC02       1024       1024          0
| DFS DISC       disc2        1024       1024          0
| DFS DISC       DISC10       1024       1024          0
|
| 4 entries: 4 live, 0 deleted
| Space: 6K used, 0K deleted, 1017K free of 1024K
|
