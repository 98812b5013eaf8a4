# NEW: empty DFS and ADFS discs and file rooms. Types and limits are checked
# while the lines are read, before anything is written.

+ varnok-format -dcard.img -s20M
+ bytes fill card.img 19M 1M 0x55
+ cp card.img before.img

$ varnok -dcard.img -c "NEW TAPE T 1K"
x reading: line 1.1: object type for NEW may only be DFS DISC, ADFS
x DISC or FILE

$ varnok -dcard.img -c "NEW MEDIUM M 1K"
x reading: line 1.1: object type for NEW may only be DFS DISC, ADFS
x DISC or FILE

$ varnok -dcard.img -c "NEW DFS DISC D 401K"
x reading: line 1.1: new DFS disc size is limited to 1K - 400K

$ varnok -dcard.img -c "NEW DFS DISC D 0K"
x reading: line 1.1: new DFS disc size is limited to 1K - 400K

$ varnok -dcard.img -c "NEW ADFS DISC A 1K"
x reading: line 1.1: new ADFS disc size is limited to 2K - 512M

$ varnok -dcard.img -c "NEW ADFS DISC A 513M"
x reading: line 1.1: new ADFS disc size is limited to 2K - 512M

$ varnok -dcard.img -c "NEW FILE F 17M"
x reading: line 1.1: file room should not exceed 16M

$ varnok -dcard.img -c "NEW DFS DISC D"
x reading: line 1.1: expected disc size, got ''

$ varnok -dcard.img -c "NEW DFS DISC D 200"
x reading: line 1.1: disc size is invalid, use e.g. '100K' or '20M'

$ varnok -dcard.img -c "NEW FILE F 1K 2K"
x reading: line 1.1: expected nothing, got '2K'

$ varnok -dcard.img -c "NEW FILE ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789AB 1K"
x reading: line 1.1: object name is longer than 37 characters

$ cmp card.img before.img

# The largest of each is accepted. The room a run needs counts each object
# rounded up to whole sectors plus its header sector.
$ varnok -dcard.img -c "NEW FILE BIG 16M" -c "NEW ADFS DISC HUGE 512M" -c "NEW DFS DISC LARGE 400K"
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
| Catalogue entries : 0 (grows to 3)
| Catalogue at      : 00000200 + 00000000 (+ 000000c0 -> 00000200 + 000000c0)
| Objects at        : 01400000 + 00000000 (+ 21064600 -> 00000000 + 21064600)
|
!
! Varnok: fatal error: the new objects do not fit
! Varnok: hint: the run needs 541074K, the card has 20479K free
? 1

$ cmp card.img before.img

# Discs of more than 200K are two DFS sides, one behind the other.
$ varnok -dcard.img -l -c "NEW DFS DISC D 400K" -c "NEW DFS DISC E 300K" -c "NEW DFS DISC F 1K" -c "NEW ADFS DISC A 2K" -c "NEW FILE NF 1K" -c "NEW FILE BIG 16M"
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
| Catalogue entries : 0 (grows to 6)
| Catalogue at      : 00000200 + 00000000 (+ 00000180 -> 00000200 + 00000180)
| Objects at        : 01400000 + 00000000 (+ 010b0c00 -> 0034f400 + 010b0c00)
|
| - Executing commands
| Creating DFS disc 'D'
| Creating DFS disc 'E'
| Creating DFS disc 'F'
| Creating ADFS disc 'A'
| Creating file 'NF'
| Creating file 'BIG'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| Catalogue listing :
|
| 03 02 00 0134fe00 + 00000800 (00000800 used + 00000000 idle) A
| 03 01 00 0139c000 + 00064000 (00064000 used + 00000000 idle) D
| 03 01 00 01350e00 + 0004b000 (0004b000 used + 00000000 idle) E
| 03 01 00 01350800 + 00000400 (00000400 used + 00000000 idle) F
| 05 00 00 0034f600 + 01000000 (00000000 used + 01000000 idle) BIG
| 05 00 00 0134f800 + 00000400 (00000000 used + 00000400 idle) NF
|
| Finished !
|

# D: 400K, two sides of 800 sectors, each an empty catalogue and free space.
$ bytes show card.img 0x139be00 0x64200
| 0139be00: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 0139be10: 03 01 00 00 00 c0 39 01 00 40 06 00 00 00 00 00
| 0139be20: 44 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 0139be30: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 0139c100: 00 00 00 00 00 00 03 20 00 00 00 00 00 00 00 00
| 0139c110: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 0139c200: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 013ce000: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 013ce100: 00 00 00 00 00 00 03 20 00 00 00 00 00 00 00 00
| 013ce110: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 013ce200: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 013ffff0: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5

# E: 300K, a side of 800 sectors and one of 400.
$ bytes show card.img 0x1350c00 0x4b200
| 01350c00: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 01350c10: 03 01 00 00 00 0e 35 01 00 b0 04 00 00 00 00 00
| 01350c20: 45 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 01350c30: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 01350f00: 00 00 00 00 00 00 03 20 00 00 00 00 00 00 00 00
| 01350f10: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 01351000: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 01382e00: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 01382f00: 00 00 00 00 00 00 01 90 00 00 00 00 00 00 00 00
| 01382f10: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 01383000: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 0139bdf0: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5

# F: 1K, four sectors.
$ bytes show card.img 0x1350600 0x600
| 01350600: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 01350610: 03 01 00 00 00 08 35 01 00 04 00 00 00 00 00 00
| 01350620: 46 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 01350630: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 01350900: 00 00 00 00 00 00 00 04 00 00 00 00 00 00 00 00
| 01350910: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 01350a00: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 01350bf0: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5

# A: 2K, the free space map (its disc identifier, at 0x1fb, and the checksum
# over it vary), the empty root directory "$" and one free sector.
$ bytes show card.img 0x134fc00 0x3f0
| 0134fc00: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 0134fc10: 03 02 00 00 00 fe 34 01 00 08 00 00 00 00 00 00
| 0134fc20: 41 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 0134fc30: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 0134fe00: 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 0134fe10: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 0134fef0: 00 00 00 00 00 00 00 00 00 00 00 00 08 00 00 0f
| 0134ff00: 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 0134ff10: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 0134ffe0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00

$ bytes show card.img 0x1350000 0x600
| 01350000: 00 48 75 67 6f 00 00 00 00 00 00 00 00 00 00 00
| 01350010: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 013504c0: 00 00 00 00 00 00 00 00 00 00 00 00 24 0d 00 00
| 013504d0: 00 00 00 00 00 00 02 00 00 24 0d 00 00 00 00 00
| 013504e0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 013504f0: 00 00 00 00 00 00 00 00 00 00 00 48 75 67 6f 00
| 01350500: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 013505f0: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5

# A file room is not written: only the object header is, and the room keeps
# what the card held.
$ bytes show card.img 0x134f600 0x600
| 0134f600: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 0134f610: 05 00 00 00 00 f8 34 01 00 04 00 00 00 00 00 00
| 0134f620: 4e 46 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| 0134f630: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 0134f800: 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55
| *
| 0134fbf0: 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55 55

$ bytes show card.img 0x34f400 0x210
| 0034f400: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 0034f410: 05 00 00 00 00 f6 34 00 00 00 00 01 00 00 00 00
| 0034f420: 42 49 47 00 00 00 00 00 00 00 00 00 00 00 00 00
| 0034f430: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
| *
| 0034f600: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00

# Names are taken as for ADD, whatever the kind of medium.
$ varnok -dcard.img -c "NEW ADFS DISC d 2K"
x updating: line 1.1: an ADFS disc named 'd' already exists
x hint: the name is taken by a DFS disc named 'D'

