# ADD DFS DISC and ADD ADFS DISC: an interleaved image (I) is converted to
# side after side; with the disc options of DO the drives are compacted,
# shrunk or blown up and the object rebuilt from them. Otherwise the object is
# the host file, with 0xE5 up to the next multiple of 256.

+ make-samples .
+ varnok-format -dfresh.img -s4M
+ head -c 100000 games.ssd > hundred.ssd
+ head -c 307200 games.dsd > part.dsd
+ cat games.ssd games.ssd > two.ssd
+ head -c 102400 games.ssd > small.ssd
+ bytes put small.ssd 262 01 90
+ cp games.ssd broken.ssd
+ bytes put broken.ssd 262 00 20
+ head -c 204700 broken.ssd > odd.ssd
+ bytes make empty.ssd 0
+ bytes make big.dsd 409601

# A 100000-byte image as it is: the file, 96 bytes of 0xE5, then 0x7A up to
# the card sector.
+ cp fresh.img card.img
$ varnok -dcard.img -l -c "ADD DFS DISC N HUNDRED hundred.ssd"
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
| Catalogue entries : 0 (grows to 1)
| Catalogue at      : 00000200 + 00000000 (+ 00000040 -> 00000200 + 00000040)
| Objects at        : 00400000 + 00000000 (+ 00018a00 -> 003e7600 + 00018a00)
|
| - Executing commands
| Adding DFS disc 'HUNDRED'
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
| 03 01 00 003e7800 + 00018800 (00018700 used + 00000100 idle) HUNDRED
|
| Finished !
|
$ cmp -n 100000 -i 0:0x3e7800 hundred.ssd card.img
$ bytes show card.img 0x3ffe90 0x170
| 003ffe90: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 003fff00: 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a
| *
| 003ffff0: 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a

# An interleaved 300K image becomes a 400K object: side 0 first, then side 1.
+ cp fresh.img card.img
$ varnok -dcard.img -c "ADD DFS DISC I PART part.dsd"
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
| Catalogue entries : 0 (grows to 1)
| Catalogue at      : 00000200 + 00000000 (+ 00000040 -> 00000200 + 00000040)
| Objects at        : 00400000 + 00000000 (+ 00064200 -> 0039be00 + 00064200)
|
| - Executing commands
| Adding DFS disc 'PART'
| <blown up from 307200 to 409600 bytes, 102400 more>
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
$ cmp -n 204800 -i 0:0x39c000 games.ssd card.img
$ bytes show card.img 0x3ce000 0x10
| 003ce000: 55 54 49 4c 49 54 49 45 44 55 4d 50 20 20 20 24
# Tracks 60 to 79 of side 1 were not in the file.
$ bytes show card.img 0x3f37f0 0x20
| 003f37f0: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| 003f3800: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5

# SHRINK on a 400K image: two drives of 200K, each compacted and shrunk, one
# behind the other.
+ cp fresh.img card.img
$ varnok -dcard.img -l -c "DO SHRINK" -c "ADD DFS DISC N TWO two.ssd"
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
| Catalogue entries : 0 (grows to 1)
| Catalogue at      : 00000200 + 00000000 (+ 00000040 -> 00000200 + 00000040)
| Objects at        : 00400000 + 00000000 (+ 00002400 -> 003fdc00 + 00002400)
|
| - Executing commands
| Adding DFS disc 'TWO'
| <shrunk from 409600 to 8704 bytes, 400896 less>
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
| 03 01 00 003fde00 + 00002200 (00002200 used + 00000000 idle) TWO
|
| Finished !
|
$ bytes show card.img 0x3fde00 0x20
| 003fde00: 47 41 4d 45 53 00 00 00 45 4c 49 54 45 20 20 24
| 003fde10: 43 48 55 43 4b 49 45 24 52 45 41 44 4d 45 20 24
$ bytes show card.img 0x3fdf00 0x20
| 003fdf00: 00 00 00 00 00 18 00 11 00 19 00 19 bc 02 00 02
| 003fdf10: 00 11 00 11 28 0a 00 05 00 00 00 00 64 00 00 10
$ bytes show card.img 0x3fef00 0x20
| 003fef00: 47 41 4d 45 53 00 00 00 45 4c 49 54 45 20 20 24
| 003fef10: 43 48 55 43 4b 49 45 24 52 45 41 44 4d 45 20 24
$ bytes show card.img 0x3ff000 0x20
| 003ff000: 00 00 00 00 00 18 00 11 00 19 00 19 bc 02 00 02
| 003ff010: 00 11 00 11 28 0a 00 05 00 00 00 00 64 00 00 10

# BLOWUP: a 100K disc grows to the target of 200K, compacted first with
# COMPACT; a target beyond 200K, or below the disc's size, blows up nothing.
+ cp fresh.img card.img
$ varnok -dcard.img -l -c "DO BLOWUP 200K" -c "ADD DFS DISC N BIG small.ssd" -c "DO COMPACT" -c "ADD DFS DISC N PACKED small.ssd" -c "DO BLOWUP 300K" -c "ADD DFS DISC N TOOBIG small.ssd" -c "DO BLOWUP 50K" -c "ADD DFS DISC N BELOW small.ssd"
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
| Catalogue entries : 0 (grows to 4)
| Catalogue at      : 00000200 + 00000000 (+ 00000100 -> 00000200 + 00000100)
| Objects at        : 00400000 + 00000000 (+ 00096800 -> 00369800 + 00096800)
|
| - Executing commands
| Adding DFS disc 'BIG'
| <blown up from 102400 to 204800 bytes, 102400 more>
| Adding DFS disc 'PACKED'
| <blown up from 102400 to 204800 bytes, 102400 more>
| Adding DFS disc 'TOOBIG'
| Adding DFS disc 'BELOW'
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
| 03 01 00 00369a00 + 00019000 (00019000 used + 00000000 idle) BELOW
| 03 01 00 003ce000 + 00032000 (00032000 used + 00000000 idle) BIG
| 03 01 00 0039be00 + 00032000 (00032000 used + 00000000 idle) PACKED
| 03 01 00 00382c00 + 00019000 (00019000 used + 00000000 idle) TOOBIG
|
| Finished !
|
# BIG states 800 sectors, its files where they were (ELITE at sector 10);
# PACKED's files start at sector 2.
$ bytes show card.img 0x3ce100 0x20
| 003ce100: 00 00 00 00 00 18 03 20 00 19 00 19 bc 02 00 0a
| 003ce110: 00 11 00 11 28 0a 00 28 00 00 00 00 64 00 00 3c
$ bytes show card.img 0x39bf00 0x20
| 0039bf00: 00 00 00 00 00 18 03 20 00 19 00 19 bc 02 00 02
| 0039bf10: 00 11 00 11 28 0a 00 05 00 00 00 00 64 00 00 10

# A drive that is not sound: one warning while reading, and the image goes in
# unprocessed, rounded up to 256 bytes with 0xE5.
+ cp fresh.img card.img
$ varnok -dcard.img -l -c "DO SHRINK" -c "ADD DFS DISC N ODD odd.ssd"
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
| Catalogue entries : 0 (grows to 1)
| Catalogue at      : 00000200 + 00000000 (+ 00000040 -> 00000200 + 00000040)
| Objects at        : 00400000 + 00000000 (+ 00032200 -> 003cde00 + 00032200)
|
| - Executing commands
| Adding DFS disc 'ODD'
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
| 03 01 00 003ce000 + 00032000 (00032000 used + 00000000 idle) ODD
|
| Finished !
|
!
! Varnok: warning: line 2.1: drive processing ignored due to drive error 'drive
! Varnok: contents are inconsistent'
$ cmp -n 204700 -i 0:0x3ce000 odd.ssd card.img
$ bytes show card.img 0x3fff90 0x70
| 003fff90: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5
| *
| 003ffff0: e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5 e5

# An empty image with SHRINK: an object of 0 bytes, only its header.
+ cp fresh.img card.img
$ varnok -dcard.img -l -c "DO SHRINK" -c "ADD ADFS DISC N EMPTY empty.ssd" -c "ADD ADFS DISC N WORK work.adf"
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
| Catalogue entries : 0 (grows to 2)
| Catalogue at      : 00000200 + 00000000 (+ 00000080 -> 00000200 + 00000080)
| Objects at        : 00400000 + 00000000 (+ 00001c00 -> 003fe400 + 00001c00)
|
| - Executing commands
| Adding ADFS disc 'EMPTY'
| Adding ADFS disc 'WORK'
| <shrunk from 163840 to 5888 bytes, 157952 less>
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
| 03 02 00 00400000 + 00000000 (00000000 used + 00000000 idle) EMPTY
| 03 02 00 003fe600 + 00001800 (00001700 used + 00000100 idle) WORK
|
| Finished !
|
$ bytes show card.img 0x3ffe00 0x30
| 003ffe00: 44 75 6e 72 61 45 6e 74 00 00 00 00 00 00 00 00
| 003ffe10: 03 02 00 00 00 00 40 00 00 00 00 00 00 00 00 00
| 003ffe20: 45 4d 50 54 59 00 00 00 00 00 00 00 00 00 00 00

+ cp fresh.img card.img
$ varnok -dcard.img -c "ADD DFS DISC I BIG big.dsd"
x reading: line 1.1: disc file size should not exceed 400K
$ cmp card.img fresh.img
