# --rescue needs no header: a card whose first sectors are lost (the header,
# the catalogue's first sectors), or whose header holds values no card has,
# is rebuilt from a scan of the whole card, with no format first. Each lost
# sector costs at most what it alone described: an object whose record is
# lost is named from its object header, as it was added, and says so.

+ make-samples .
+ varnok-format -dcard.img -s2M
+ i=10; set --; while [ $i -le 64 ]; do set -- "$@" -c "ADD TOOL T$i monitor.rom"; i=$((i+1)); done; varnok -dcard.img "$@"
+ varnok -dcard.img -c "RENAME TOOL T64 ZED"
+ varnok -dcard.img -c "DELETE TOOL T63"
+ cp card.img before.img

# The first two sectors zeroed: the header and the records of T10 to T17
# (ZED, renamed, and the deleted T63 sort last).
# The hint of every run, and the check's, name the rescue alone.
+ bytes fill card.img 0 1024 0
$ varnok -dcard.img -l
x start: Flash card global header has wrong signature
x hint: if the card is new, run varnok-format to format it
x hint: if it is not new, run varnok with --rescue to rebuild it

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| fault: the global header has a wrong signature: the area is not formatted
| - Checking done
|
| Check             : 0 entries, 1 fault, 0 notes
|
!
! Varnok: fatal error: the flash card at 'card.img' has 1 fault
! Varnok: hint: if the card is new, run varnok-format to format it
! Varnok: hint: if it is not new, run varnok with --rescue to rebuild it
? 1

$ varnok -dcard.img --rescue -n
|
| <banner>
|
| - Rescuing flash card catalogue
| The global header has a wrong signature: the card is rebuilt from what it holds
| Scanning the whole card from its top at 00200000 down to 00000200 for object headers and catalogue records
| Object headers found: 55 objects from 0018b200 to 00200000
| note: no catalogue record names a tool named 'T17' at 001ef200: it is named from its object header
| note: no catalogue record names a tool named 'T16' at 001f1400: it is named from its object header
| note: no catalogue record names a tool named 'T15' at 001f3600: it is named from its object header
| note: no catalogue record names a tool named 'T14' at 001f5800: it is named from its object header
| note: no catalogue record names a tool named 'T13' at 001f7a00: it is named from its object header
| note: no catalogue record names a tool named 'T12' at 001f9c00: it is named from its object header
| note: no catalogue record names a tool named 'T11' at 001fbe00: it is named from its object header
| note: no catalogue record names a tool named 'T10' at 001fe000: it is named from its object header
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 001fe000 + 00002000 (00002000 used + 00000000 idle) T10
| 02 00 00 001fbe00 + 00002000 (00002000 used + 00000000 idle) T11
| 02 00 00 001f9c00 + 00002000 (00002000 used + 00000000 idle) T12
| 02 00 00 001f7a00 + 00002000 (00002000 used + 00000000 idle) T13
| 02 00 00 001f5800 + 00002000 (00002000 used + 00000000 idle) T14
| 02 00 00 001f3600 + 00002000 (00002000 used + 00000000 idle) T15
| 02 00 00 001f1400 + 00002000 (00002000 used + 00000000 idle) T16
| 02 00 00 001ef200 + 00002000 (00002000 used + 00000000 idle) T17
| 02 00 00 001ed000 + 00002000 (00002000 used + 00000000 idle) T18
| 02 00 00 001eae00 + 00002000 (00002000 used + 00000000 idle) T19
| 02 00 00 001e8c00 + 00002000 (00002000 used + 00000000 idle) T20
| 02 00 00 001e6a00 + 00002000 (00002000 used + 00000000 idle) T21
| 02 00 00 001e4800 + 00002000 (00002000 used + 00000000 idle) T22
| 02 00 00 001e2600 + 00002000 (00002000 used + 00000000 idle) T23
| 02 00 00 001e0400 + 00002000 (00002000 used + 00000000 idle) T24
| 02 00 00 001de200 + 00002000 (00002000 used + 00000000 idle) T25
| 02 00 00 001dc000 + 00002000 (00002000 used + 00000000 idle) T26
| 02 00 00 001d9e00 + 00002000 (00002000 used + 00000000 idle) T27
| 02 00 00 001d7c00 + 00002000 (00002000 used + 00000000 idle) T28
| 02 00 00 001d5a00 + 00002000 (00002000 used + 00000000 idle) T29
| 02 00 00 001d3800 + 00002000 (00002000 used + 00000000 idle) T30
| 02 00 00 001d1600 + 00002000 (00002000 used + 00000000 idle) T31
| 02 00 00 001cf400 + 00002000 (00002000 used + 00000000 idle) T32
| 02 00 00 001cd200 + 00002000 (00002000 used + 00000000 idle) T33
| 02 00 00 001cb000 + 00002000 (00002000 used + 00000000 idle) T34
| 02 00 00 001c8e00 + 00002000 (00002000 used + 00000000 idle) T35
| 02 00 00 001c6c00 + 00002000 (00002000 used + 00000000 idle) T36
| 02 00 00 001c4a00 + 00002000 (00002000 used + 00000000 idle) T37
| 02 00 00 001c2800 + 00002000 (00002000 used + 00000000 idle) T38
| 02 00 00 001c0600 + 00002000 (00002000 used + 00000000 idle) T39
| 02 00 00 001be400 + 00002000 (00002000 used + 00000000 idle) T40
| 02 00 00 001bc200 + 00002000 (00002000 used + 00000000 idle) T41
| 02 00 00 001ba000 + 00002000 (00002000 used + 00000000 idle) T42
| 02 00 00 001b7e00 + 00002000 (00002000 used + 00000000 idle) T43
| 02 00 00 001b5c00 + 00002000 (00002000 used + 00000000 idle) T44
| 02 00 00 001b3a00 + 00002000 (00002000 used + 00000000 idle) T45
| 02 00 00 001b1800 + 00002000 (00002000 used + 00000000 idle) T46
| 02 00 00 001af600 + 00002000 (00002000 used + 00000000 idle) T47
| 02 00 00 001ad400 + 00002000 (00002000 used + 00000000 idle) T48
| 02 00 00 001ab200 + 00002000 (00002000 used + 00000000 idle) T49
| 02 00 00 001a9000 + 00002000 (00002000 used + 00000000 idle) T50
| 02 00 00 001a6e00 + 00002000 (00002000 used + 00000000 idle) T51
| 02 00 00 001a4c00 + 00002000 (00002000 used + 00000000 idle) T52
| 02 00 00 001a2a00 + 00002000 (00002000 used + 00000000 idle) T53
| 02 00 00 001a0800 + 00002000 (00002000 used + 00000000 idle) T54
| 02 00 00 0019e600 + 00002000 (00002000 used + 00000000 idle) T55
| 02 00 00 0019c400 + 00002000 (00002000 used + 00000000 idle) T56
| 02 00 00 0019a200 + 00002000 (00002000 used + 00000000 idle) T57
| 02 00 00 00198000 + 00002000 (00002000 used + 00000000 idle) T58
| 02 00 00 00195e00 + 00002000 (00002000 used + 00000000 idle) T59
| 02 00 00 00193c00 + 00002000 (00002000 used + 00000000 idle) T60
| 02 00 00 00191a00 + 00002000 (00002000 used + 00000000 idle) T61
| 02 00 00 0018f800 + 00002000 (00002000 used + 00000000 idle) T62
| 02 00 01 0018d600 + 00002000 (00002000 used + 00000000 idle) T63
| 02 00 00 0018b400 + 00002000 (00002000 used + 00000000 idle) ZED
|
| Rescued catalogue : 55 entries, free pointer 0018b200
| Nothing written (dry run)
|

$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The global header has a wrong signature: the card is rebuilt from what it holds
| Scanning the whole card from its top at 00200000 down to 00000200 for object headers and catalogue records
| Object headers found: 55 objects from 0018b200 to 00200000
| note: no catalogue record names a tool named 'T17' at 001ef200: it is named from its object header
| note: no catalogue record names a tool named 'T16' at 001f1400: it is named from its object header
| note: no catalogue record names a tool named 'T15' at 001f3600: it is named from its object header
| note: no catalogue record names a tool named 'T14' at 001f5800: it is named from its object header
| note: no catalogue record names a tool named 'T13' at 001f7a00: it is named from its object header
| note: no catalogue record names a tool named 'T12' at 001f9c00: it is named from its object header
| note: no catalogue record names a tool named 'T11' at 001fbe00: it is named from its object header
| note: no catalogue record names a tool named 'T10' at 001fe000: it is named from its object header
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 001fe000 + 00002000 (00002000 used + 00000000 idle) T10
| 02 00 00 001fbe00 + 00002000 (00002000 used + 00000000 idle) T11
| 02 00 00 001f9c00 + 00002000 (00002000 used + 00000000 idle) T12
| 02 00 00 001f7a00 + 00002000 (00002000 used + 00000000 idle) T13
| 02 00 00 001f5800 + 00002000 (00002000 used + 00000000 idle) T14
| 02 00 00 001f3600 + 00002000 (00002000 used + 00000000 idle) T15
| 02 00 00 001f1400 + 00002000 (00002000 used + 00000000 idle) T16
| 02 00 00 001ef200 + 00002000 (00002000 used + 00000000 idle) T17
| 02 00 00 001ed000 + 00002000 (00002000 used + 00000000 idle) T18
| 02 00 00 001eae00 + 00002000 (00002000 used + 00000000 idle) T19
| 02 00 00 001e8c00 + 00002000 (00002000 used + 00000000 idle) T20
| 02 00 00 001e6a00 + 00002000 (00002000 used + 00000000 idle) T21
| 02 00 00 001e4800 + 00002000 (00002000 used + 00000000 idle) T22
| 02 00 00 001e2600 + 00002000 (00002000 used + 00000000 idle) T23
| 02 00 00 001e0400 + 00002000 (00002000 used + 00000000 idle) T24
| 02 00 00 001de200 + 00002000 (00002000 used + 00000000 idle) T25
| 02 00 00 001dc000 + 00002000 (00002000 used + 00000000 idle) T26
| 02 00 00 001d9e00 + 00002000 (00002000 used + 00000000 idle) T27
| 02 00 00 001d7c00 + 00002000 (00002000 used + 00000000 idle) T28
| 02 00 00 001d5a00 + 00002000 (00002000 used + 00000000 idle) T29
| 02 00 00 001d3800 + 00002000 (00002000 used + 00000000 idle) T30
| 02 00 00 001d1600 + 00002000 (00002000 used + 00000000 idle) T31
| 02 00 00 001cf400 + 00002000 (00002000 used + 00000000 idle) T32
| 02 00 00 001cd200 + 00002000 (00002000 used + 00000000 idle) T33
| 02 00 00 001cb000 + 00002000 (00002000 used + 00000000 idle) T34
| 02 00 00 001c8e00 + 00002000 (00002000 used + 00000000 idle) T35
| 02 00 00 001c6c00 + 00002000 (00002000 used + 00000000 idle) T36
| 02 00 00 001c4a00 + 00002000 (00002000 used + 00000000 idle) T37
| 02 00 00 001c2800 + 00002000 (00002000 used + 00000000 idle) T38
| 02 00 00 001c0600 + 00002000 (00002000 used + 00000000 idle) T39
| 02 00 00 001be400 + 00002000 (00002000 used + 00000000 idle) T40
| 02 00 00 001bc200 + 00002000 (00002000 used + 00000000 idle) T41
| 02 00 00 001ba000 + 00002000 (00002000 used + 00000000 idle) T42
| 02 00 00 001b7e00 + 00002000 (00002000 used + 00000000 idle) T43
| 02 00 00 001b5c00 + 00002000 (00002000 used + 00000000 idle) T44
| 02 00 00 001b3a00 + 00002000 (00002000 used + 00000000 idle) T45
| 02 00 00 001b1800 + 00002000 (00002000 used + 00000000 idle) T46
| 02 00 00 001af600 + 00002000 (00002000 used + 00000000 idle) T47
| 02 00 00 001ad400 + 00002000 (00002000 used + 00000000 idle) T48
| 02 00 00 001ab200 + 00002000 (00002000 used + 00000000 idle) T49
| 02 00 00 001a9000 + 00002000 (00002000 used + 00000000 idle) T50
| 02 00 00 001a6e00 + 00002000 (00002000 used + 00000000 idle) T51
| 02 00 00 001a4c00 + 00002000 (00002000 used + 00000000 idle) T52
| 02 00 00 001a2a00 + 00002000 (00002000 used + 00000000 idle) T53
| 02 00 00 001a0800 + 00002000 (00002000 used + 00000000 idle) T54
| 02 00 00 0019e600 + 00002000 (00002000 used + 00000000 idle) T55
| 02 00 00 0019c400 + 00002000 (00002000 used + 00000000 idle) T56
| 02 00 00 0019a200 + 00002000 (00002000 used + 00000000 idle) T57
| 02 00 00 00198000 + 00002000 (00002000 used + 00000000 idle) T58
| 02 00 00 00195e00 + 00002000 (00002000 used + 00000000 idle) T59
| 02 00 00 00193c00 + 00002000 (00002000 used + 00000000 idle) T60
| 02 00 00 00191a00 + 00002000 (00002000 used + 00000000 idle) T61
| 02 00 00 0018f800 + 00002000 (00002000 used + 00000000 idle) T62
| 02 00 01 0018d600 + 00002000 (00002000 used + 00000000 idle) T63
| 02 00 00 0018b400 + 00002000 (00002000 used + 00000000 idle) ZED
|
| Rescued catalogue : 55 entries, free pointer 0018b200
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ cmp card.img before.img

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 55 entries, free pointer 0018b200
| note: entry 53 (a tool named 'T63', deleted, at 0018d600) was deleted after it was added
| note: entry 54 (a tool named 'ZED' at 0018b400) was added as 'T64'
| - Checking done
|
| Check             : 55 entries, 0 faults, 2 notes
|

# A second rescue finds nothing to do, and leaves the card as it is.
$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The catalogue loads soundly: nothing to rescue
| - Rescuing done
|

$ cmp card.img before.img

# Three sectors, then seven: the same.
+ bytes fill card.img 0 1536 0
$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The global header has a wrong signature: the card is rebuilt from what it holds
| Scanning the whole card from its top at 00200000 down to 00000200 for object headers and catalogue records
| Object headers found: 55 objects from 0018b200 to 00200000
| note: no catalogue record names a tool named 'T25' at 001de200: it is named from its object header
| note: no catalogue record names a tool named 'T24' at 001e0400: it is named from its object header
| note: no catalogue record names a tool named 'T23' at 001e2600: it is named from its object header
| note: no catalogue record names a tool named 'T22' at 001e4800: it is named from its object header
| note: no catalogue record names a tool named 'T21' at 001e6a00: it is named from its object header
| note: no catalogue record names a tool named 'T20' at 001e8c00: it is named from its object header
| note: no catalogue record names a tool named 'T19' at 001eae00: it is named from its object header
| note: no catalogue record names a tool named 'T18' at 001ed000: it is named from its object header
| note: no catalogue record names a tool named 'T17' at 001ef200: it is named from its object header
| note: no catalogue record names a tool named 'T16' at 001f1400: it is named from its object header
| note: no catalogue record names a tool named 'T15' at 001f3600: it is named from its object header
| note: no catalogue record names a tool named 'T14' at 001f5800: it is named from its object header
| note: no catalogue record names a tool named 'T13' at 001f7a00: it is named from its object header
| note: no catalogue record names a tool named 'T12' at 001f9c00: it is named from its object header
| note: no catalogue record names a tool named 'T11' at 001fbe00: it is named from its object header
| note: no catalogue record names a tool named 'T10' at 001fe000: it is named from its object header
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 001fe000 + 00002000 (00002000 used + 00000000 idle) T10
| 02 00 00 001fbe00 + 00002000 (00002000 used + 00000000 idle) T11
| 02 00 00 001f9c00 + 00002000 (00002000 used + 00000000 idle) T12
| 02 00 00 001f7a00 + 00002000 (00002000 used + 00000000 idle) T13
| 02 00 00 001f5800 + 00002000 (00002000 used + 00000000 idle) T14
| 02 00 00 001f3600 + 00002000 (00002000 used + 00000000 idle) T15
| 02 00 00 001f1400 + 00002000 (00002000 used + 00000000 idle) T16
| 02 00 00 001ef200 + 00002000 (00002000 used + 00000000 idle) T17
| 02 00 00 001ed000 + 00002000 (00002000 used + 00000000 idle) T18
| 02 00 00 001eae00 + 00002000 (00002000 used + 00000000 idle) T19
| 02 00 00 001e8c00 + 00002000 (00002000 used + 00000000 idle) T20
| 02 00 00 001e6a00 + 00002000 (00002000 used + 00000000 idle) T21
| 02 00 00 001e4800 + 00002000 (00002000 used + 00000000 idle) T22
| 02 00 00 001e2600 + 00002000 (00002000 used + 00000000 idle) T23
| 02 00 00 001e0400 + 00002000 (00002000 used + 00000000 idle) T24
| 02 00 00 001de200 + 00002000 (00002000 used + 00000000 idle) T25
| 02 00 00 001dc000 + 00002000 (00002000 used + 00000000 idle) T26
| 02 00 00 001d9e00 + 00002000 (00002000 used + 00000000 idle) T27
| 02 00 00 001d7c00 + 00002000 (00002000 used + 00000000 idle) T28
| 02 00 00 001d5a00 + 00002000 (00002000 used + 00000000 idle) T29
| 02 00 00 001d3800 + 00002000 (00002000 used + 00000000 idle) T30
| 02 00 00 001d1600 + 00002000 (00002000 used + 00000000 idle) T31
| 02 00 00 001cf400 + 00002000 (00002000 used + 00000000 idle) T32
| 02 00 00 001cd200 + 00002000 (00002000 used + 00000000 idle) T33
| 02 00 00 001cb000 + 00002000 (00002000 used + 00000000 idle) T34
| 02 00 00 001c8e00 + 00002000 (00002000 used + 00000000 idle) T35
| 02 00 00 001c6c00 + 00002000 (00002000 used + 00000000 idle) T36
| 02 00 00 001c4a00 + 00002000 (00002000 used + 00000000 idle) T37
| 02 00 00 001c2800 + 00002000 (00002000 used + 00000000 idle) T38
| 02 00 00 001c0600 + 00002000 (00002000 used + 00000000 idle) T39
| 02 00 00 001be400 + 00002000 (00002000 used + 00000000 idle) T40
| 02 00 00 001bc200 + 00002000 (00002000 used + 00000000 idle) T41
| 02 00 00 001ba000 + 00002000 (00002000 used + 00000000 idle) T42
| 02 00 00 001b7e00 + 00002000 (00002000 used + 00000000 idle) T43
| 02 00 00 001b5c00 + 00002000 (00002000 used + 00000000 idle) T44
| 02 00 00 001b3a00 + 00002000 (00002000 used + 00000000 idle) T45
| 02 00 00 001b1800 + 00002000 (00002000 used + 00000000 idle) T46
| 02 00 00 001af600 + 00002000 (00002000 used + 00000000 idle) T47
| 02 00 00 001ad400 + 00002000 (00002000 used + 00000000 idle) T48
| 02 00 00 001ab200 + 00002000 (00002000 used + 00000000 idle) T49
| 02 00 00 001a9000 + 00002000 (00002000 used + 00000000 idle) T50
| 02 00 00 001a6e00 + 00002000 (00002000 used + 00000000 idle) T51
| 02 00 00 001a4c00 + 00002000 (00002000 used + 00000000 idle) T52
| 02 00 00 001a2a00 + 00002000 (00002000 used + 00000000 idle) T53
| 02 00 00 001a0800 + 00002000 (00002000 used + 00000000 idle) T54
| 02 00 00 0019e600 + 00002000 (00002000 used + 00000000 idle) T55
| 02 00 00 0019c400 + 00002000 (00002000 used + 00000000 idle) T56
| 02 00 00 0019a200 + 00002000 (00002000 used + 00000000 idle) T57
| 02 00 00 00198000 + 00002000 (00002000 used + 00000000 idle) T58
| 02 00 00 00195e00 + 00002000 (00002000 used + 00000000 idle) T59
| 02 00 00 00193c00 + 00002000 (00002000 used + 00000000 idle) T60
| 02 00 00 00191a00 + 00002000 (00002000 used + 00000000 idle) T61
| 02 00 00 0018f800 + 00002000 (00002000 used + 00000000 idle) T62
| 02 00 01 0018d600 + 00002000 (00002000 used + 00000000 idle) T63
| 02 00 00 0018b400 + 00002000 (00002000 used + 00000000 idle) ZED
|
| Rescued catalogue : 55 entries, free pointer 0018b200
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ cmp card.img before.img

+ bytes fill card.img 0 3584 0
$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The global header has a wrong signature: the card is rebuilt from what it holds
| Scanning the whole card from its top at 00200000 down to 00000200 for object headers and catalogue records
| Object headers found: 55 objects from 0018b200 to 00200000
| note: no catalogue record names a tool named 'T57' at 0019a200: it is named from its object header
| note: no catalogue record names a tool named 'T56' at 0019c400: it is named from its object header
| note: no catalogue record names a tool named 'T55' at 0019e600: it is named from its object header
| note: no catalogue record names a tool named 'T54' at 001a0800: it is named from its object header
| note: no catalogue record names a tool named 'T53' at 001a2a00: it is named from its object header
| note: no catalogue record names a tool named 'T52' at 001a4c00: it is named from its object header
| note: no catalogue record names a tool named 'T51' at 001a6e00: it is named from its object header
| note: no catalogue record names a tool named 'T50' at 001a9000: it is named from its object header
| note: no catalogue record names a tool named 'T49' at 001ab200: it is named from its object header
| note: no catalogue record names a tool named 'T48' at 001ad400: it is named from its object header
| note: no catalogue record names a tool named 'T47' at 001af600: it is named from its object header
| note: no catalogue record names a tool named 'T46' at 001b1800: it is named from its object header
| note: no catalogue record names a tool named 'T45' at 001b3a00: it is named from its object header
| note: no catalogue record names a tool named 'T44' at 001b5c00: it is named from its object header
| note: no catalogue record names a tool named 'T43' at 001b7e00: it is named from its object header
| note: no catalogue record names a tool named 'T42' at 001ba000: it is named from its object header
| note: no catalogue record names a tool named 'T41' at 001bc200: it is named from its object header
| note: no catalogue record names a tool named 'T40' at 001be400: it is named from its object header
| note: no catalogue record names a tool named 'T39' at 001c0600: it is named from its object header
| note: no catalogue record names a tool named 'T38' at 001c2800: it is named from its object header
| note: no catalogue record names a tool named 'T37' at 001c4a00: it is named from its object header
| note: no catalogue record names a tool named 'T36' at 001c6c00: it is named from its object header
| note: no catalogue record names a tool named 'T35' at 001c8e00: it is named from its object header
| note: no catalogue record names a tool named 'T34' at 001cb000: it is named from its object header
| note: no catalogue record names a tool named 'T33' at 001cd200: it is named from its object header
| note: no catalogue record names a tool named 'T32' at 001cf400: it is named from its object header
| note: no catalogue record names a tool named 'T31' at 001d1600: it is named from its object header
| note: no catalogue record names a tool named 'T30' at 001d3800: it is named from its object header
| note: no catalogue record names a tool named 'T29' at 001d5a00: it is named from its object header
| note: no catalogue record names a tool named 'T28' at 001d7c00: it is named from its object header
| note: no catalogue record names a tool named 'T27' at 001d9e00: it is named from its object header
| note: no catalogue record names a tool named 'T26' at 001dc000: it is named from its object header
| note: no catalogue record names a tool named 'T25' at 001de200: it is named from its object header
| note: no catalogue record names a tool named 'T24' at 001e0400: it is named from its object header
| note: no catalogue record names a tool named 'T23' at 001e2600: it is named from its object header
| note: no catalogue record names a tool named 'T22' at 001e4800: it is named from its object header
| note: no catalogue record names a tool named 'T21' at 001e6a00: it is named from its object header
| note: no catalogue record names a tool named 'T20' at 001e8c00: it is named from its object header
| note: no catalogue record names a tool named 'T19' at 001eae00: it is named from its object header
| note: no catalogue record names a tool named 'T18' at 001ed000: it is named from its object header
| note: no catalogue record names a tool named 'T17' at 001ef200: it is named from its object header
| note: no catalogue record names a tool named 'T16' at 001f1400: it is named from its object header
| note: no catalogue record names a tool named 'T15' at 001f3600: it is named from its object header
| note: no catalogue record names a tool named 'T14' at 001f5800: it is named from its object header
| note: no catalogue record names a tool named 'T13' at 001f7a00: it is named from its object header
| note: no catalogue record names a tool named 'T12' at 001f9c00: it is named from its object header
| note: no catalogue record names a tool named 'T11' at 001fbe00: it is named from its object header
| note: no catalogue record names a tool named 'T10' at 001fe000: it is named from its object header
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 001fe000 + 00002000 (00002000 used + 00000000 idle) T10
| 02 00 00 001fbe00 + 00002000 (00002000 used + 00000000 idle) T11
| 02 00 00 001f9c00 + 00002000 (00002000 used + 00000000 idle) T12
| 02 00 00 001f7a00 + 00002000 (00002000 used + 00000000 idle) T13
| 02 00 00 001f5800 + 00002000 (00002000 used + 00000000 idle) T14
| 02 00 00 001f3600 + 00002000 (00002000 used + 00000000 idle) T15
| 02 00 00 001f1400 + 00002000 (00002000 used + 00000000 idle) T16
| 02 00 00 001ef200 + 00002000 (00002000 used + 00000000 idle) T17
| 02 00 00 001ed000 + 00002000 (00002000 used + 00000000 idle) T18
| 02 00 00 001eae00 + 00002000 (00002000 used + 00000000 idle) T19
| 02 00 00 001e8c00 + 00002000 (00002000 used + 00000000 idle) T20
| 02 00 00 001e6a00 + 00002000 (00002000 used + 00000000 idle) T21
| 02 00 00 001e4800 + 00002000 (00002000 used + 00000000 idle) T22
| 02 00 00 001e2600 + 00002000 (00002000 used + 00000000 idle) T23
| 02 00 00 001e0400 + 00002000 (00002000 used + 00000000 idle) T24
| 02 00 00 001de200 + 00002000 (00002000 used + 00000000 idle) T25
| 02 00 00 001dc000 + 00002000 (00002000 used + 00000000 idle) T26
| 02 00 00 001d9e00 + 00002000 (00002000 used + 00000000 idle) T27
| 02 00 00 001d7c00 + 00002000 (00002000 used + 00000000 idle) T28
| 02 00 00 001d5a00 + 00002000 (00002000 used + 00000000 idle) T29
| 02 00 00 001d3800 + 00002000 (00002000 used + 00000000 idle) T30
| 02 00 00 001d1600 + 00002000 (00002000 used + 00000000 idle) T31
| 02 00 00 001cf400 + 00002000 (00002000 used + 00000000 idle) T32
| 02 00 00 001cd200 + 00002000 (00002000 used + 00000000 idle) T33
| 02 00 00 001cb000 + 00002000 (00002000 used + 00000000 idle) T34
| 02 00 00 001c8e00 + 00002000 (00002000 used + 00000000 idle) T35
| 02 00 00 001c6c00 + 00002000 (00002000 used + 00000000 idle) T36
| 02 00 00 001c4a00 + 00002000 (00002000 used + 00000000 idle) T37
| 02 00 00 001c2800 + 00002000 (00002000 used + 00000000 idle) T38
| 02 00 00 001c0600 + 00002000 (00002000 used + 00000000 idle) T39
| 02 00 00 001be400 + 00002000 (00002000 used + 00000000 idle) T40
| 02 00 00 001bc200 + 00002000 (00002000 used + 00000000 idle) T41
| 02 00 00 001ba000 + 00002000 (00002000 used + 00000000 idle) T42
| 02 00 00 001b7e00 + 00002000 (00002000 used + 00000000 idle) T43
| 02 00 00 001b5c00 + 00002000 (00002000 used + 00000000 idle) T44
| 02 00 00 001b3a00 + 00002000 (00002000 used + 00000000 idle) T45
| 02 00 00 001b1800 + 00002000 (00002000 used + 00000000 idle) T46
| 02 00 00 001af600 + 00002000 (00002000 used + 00000000 idle) T47
| 02 00 00 001ad400 + 00002000 (00002000 used + 00000000 idle) T48
| 02 00 00 001ab200 + 00002000 (00002000 used + 00000000 idle) T49
| 02 00 00 001a9000 + 00002000 (00002000 used + 00000000 idle) T50
| 02 00 00 001a6e00 + 00002000 (00002000 used + 00000000 idle) T51
| 02 00 00 001a4c00 + 00002000 (00002000 used + 00000000 idle) T52
| 02 00 00 001a2a00 + 00002000 (00002000 used + 00000000 idle) T53
| 02 00 00 001a0800 + 00002000 (00002000 used + 00000000 idle) T54
| 02 00 00 0019e600 + 00002000 (00002000 used + 00000000 idle) T55
| 02 00 00 0019c400 + 00002000 (00002000 used + 00000000 idle) T56
| 02 00 00 0019a200 + 00002000 (00002000 used + 00000000 idle) T57
| 02 00 00 00198000 + 00002000 (00002000 used + 00000000 idle) T58
| 02 00 00 00195e00 + 00002000 (00002000 used + 00000000 idle) T59
| 02 00 00 00193c00 + 00002000 (00002000 used + 00000000 idle) T60
| 02 00 00 00191a00 + 00002000 (00002000 used + 00000000 idle) T61
| 02 00 00 0018f800 + 00002000 (00002000 used + 00000000 idle) T62
| 02 00 01 0018d600 + 00002000 (00002000 used + 00000000 idle) T63
| 02 00 00 0018b400 + 00002000 (00002000 used + 00000000 idle) ZED
|
| Rescued catalogue : 55 entries, free pointer 0018b200
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ cmp card.img before.img

# Eight: the header and every record. The objects come back as they were
# added, each said: ZED as T64, and T63 not deleted.
+ bytes fill card.img 0 4096 0
$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The global header has a wrong signature: the card is rebuilt from what it holds
| Scanning the whole card from its top at 00200000 down to 00000200 for object headers and catalogue records
| Object headers found: 55 objects from 0018b200 to 00200000
| note: no catalogue record names a tool named 'T64' at 0018b400: it is named from its object header
| note: no catalogue record names a tool named 'T63' at 0018d600: it is named from its object header
| note: no catalogue record names a tool named 'T62' at 0018f800: it is named from its object header
| note: no catalogue record names a tool named 'T61' at 00191a00: it is named from its object header
| note: no catalogue record names a tool named 'T60' at 00193c00: it is named from its object header
| note: no catalogue record names a tool named 'T59' at 00195e00: it is named from its object header
| note: no catalogue record names a tool named 'T58' at 00198000: it is named from its object header
| note: no catalogue record names a tool named 'T57' at 0019a200: it is named from its object header
| note: no catalogue record names a tool named 'T56' at 0019c400: it is named from its object header
| note: no catalogue record names a tool named 'T55' at 0019e600: it is named from its object header
| note: no catalogue record names a tool named 'T54' at 001a0800: it is named from its object header
| note: no catalogue record names a tool named 'T53' at 001a2a00: it is named from its object header
| note: no catalogue record names a tool named 'T52' at 001a4c00: it is named from its object header
| note: no catalogue record names a tool named 'T51' at 001a6e00: it is named from its object header
| note: no catalogue record names a tool named 'T50' at 001a9000: it is named from its object header
| note: no catalogue record names a tool named 'T49' at 001ab200: it is named from its object header
| note: no catalogue record names a tool named 'T48' at 001ad400: it is named from its object header
| note: no catalogue record names a tool named 'T47' at 001af600: it is named from its object header
| note: no catalogue record names a tool named 'T46' at 001b1800: it is named from its object header
| note: no catalogue record names a tool named 'T45' at 001b3a00: it is named from its object header
| note: no catalogue record names a tool named 'T44' at 001b5c00: it is named from its object header
| note: no catalogue record names a tool named 'T43' at 001b7e00: it is named from its object header
| note: no catalogue record names a tool named 'T42' at 001ba000: it is named from its object header
| note: no catalogue record names a tool named 'T41' at 001bc200: it is named from its object header
| note: no catalogue record names a tool named 'T40' at 001be400: it is named from its object header
| note: no catalogue record names a tool named 'T39' at 001c0600: it is named from its object header
| note: no catalogue record names a tool named 'T38' at 001c2800: it is named from its object header
| note: no catalogue record names a tool named 'T37' at 001c4a00: it is named from its object header
| note: no catalogue record names a tool named 'T36' at 001c6c00: it is named from its object header
| note: no catalogue record names a tool named 'T35' at 001c8e00: it is named from its object header
| note: no catalogue record names a tool named 'T34' at 001cb000: it is named from its object header
| note: no catalogue record names a tool named 'T33' at 001cd200: it is named from its object header
| note: no catalogue record names a tool named 'T32' at 001cf400: it is named from its object header
| note: no catalogue record names a tool named 'T31' at 001d1600: it is named from its object header
| note: no catalogue record names a tool named 'T30' at 001d3800: it is named from its object header
| note: no catalogue record names a tool named 'T29' at 001d5a00: it is named from its object header
| note: no catalogue record names a tool named 'T28' at 001d7c00: it is named from its object header
| note: no catalogue record names a tool named 'T27' at 001d9e00: it is named from its object header
| note: no catalogue record names a tool named 'T26' at 001dc000: it is named from its object header
| note: no catalogue record names a tool named 'T25' at 001de200: it is named from its object header
| note: no catalogue record names a tool named 'T24' at 001e0400: it is named from its object header
| note: no catalogue record names a tool named 'T23' at 001e2600: it is named from its object header
| note: no catalogue record names a tool named 'T22' at 001e4800: it is named from its object header
| note: no catalogue record names a tool named 'T21' at 001e6a00: it is named from its object header
| note: no catalogue record names a tool named 'T20' at 001e8c00: it is named from its object header
| note: no catalogue record names a tool named 'T19' at 001eae00: it is named from its object header
| note: no catalogue record names a tool named 'T18' at 001ed000: it is named from its object header
| note: no catalogue record names a tool named 'T17' at 001ef200: it is named from its object header
| note: no catalogue record names a tool named 'T16' at 001f1400: it is named from its object header
| note: no catalogue record names a tool named 'T15' at 001f3600: it is named from its object header
| note: no catalogue record names a tool named 'T14' at 001f5800: it is named from its object header
| note: no catalogue record names a tool named 'T13' at 001f7a00: it is named from its object header
| note: no catalogue record names a tool named 'T12' at 001f9c00: it is named from its object header
| note: no catalogue record names a tool named 'T11' at 001fbe00: it is named from its object header
| note: no catalogue record names a tool named 'T10' at 001fe000: it is named from its object header
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 001fe000 + 00002000 (00002000 used + 00000000 idle) T10
| 02 00 00 001fbe00 + 00002000 (00002000 used + 00000000 idle) T11
| 02 00 00 001f9c00 + 00002000 (00002000 used + 00000000 idle) T12
| 02 00 00 001f7a00 + 00002000 (00002000 used + 00000000 idle) T13
| 02 00 00 001f5800 + 00002000 (00002000 used + 00000000 idle) T14
| 02 00 00 001f3600 + 00002000 (00002000 used + 00000000 idle) T15
| 02 00 00 001f1400 + 00002000 (00002000 used + 00000000 idle) T16
| 02 00 00 001ef200 + 00002000 (00002000 used + 00000000 idle) T17
| 02 00 00 001ed000 + 00002000 (00002000 used + 00000000 idle) T18
| 02 00 00 001eae00 + 00002000 (00002000 used + 00000000 idle) T19
| 02 00 00 001e8c00 + 00002000 (00002000 used + 00000000 idle) T20
| 02 00 00 001e6a00 + 00002000 (00002000 used + 00000000 idle) T21
| 02 00 00 001e4800 + 00002000 (00002000 used + 00000000 idle) T22
| 02 00 00 001e2600 + 00002000 (00002000 used + 00000000 idle) T23
| 02 00 00 001e0400 + 00002000 (00002000 used + 00000000 idle) T24
| 02 00 00 001de200 + 00002000 (00002000 used + 00000000 idle) T25
| 02 00 00 001dc000 + 00002000 (00002000 used + 00000000 idle) T26
| 02 00 00 001d9e00 + 00002000 (00002000 used + 00000000 idle) T27
| 02 00 00 001d7c00 + 00002000 (00002000 used + 00000000 idle) T28
| 02 00 00 001d5a00 + 00002000 (00002000 used + 00000000 idle) T29
| 02 00 00 001d3800 + 00002000 (00002000 used + 00000000 idle) T30
| 02 00 00 001d1600 + 00002000 (00002000 used + 00000000 idle) T31
| 02 00 00 001cf400 + 00002000 (00002000 used + 00000000 idle) T32
| 02 00 00 001cd200 + 00002000 (00002000 used + 00000000 idle) T33
| 02 00 00 001cb000 + 00002000 (00002000 used + 00000000 idle) T34
| 02 00 00 001c8e00 + 00002000 (00002000 used + 00000000 idle) T35
| 02 00 00 001c6c00 + 00002000 (00002000 used + 00000000 idle) T36
| 02 00 00 001c4a00 + 00002000 (00002000 used + 00000000 idle) T37
| 02 00 00 001c2800 + 00002000 (00002000 used + 00000000 idle) T38
| 02 00 00 001c0600 + 00002000 (00002000 used + 00000000 idle) T39
| 02 00 00 001be400 + 00002000 (00002000 used + 00000000 idle) T40
| 02 00 00 001bc200 + 00002000 (00002000 used + 00000000 idle) T41
| 02 00 00 001ba000 + 00002000 (00002000 used + 00000000 idle) T42
| 02 00 00 001b7e00 + 00002000 (00002000 used + 00000000 idle) T43
| 02 00 00 001b5c00 + 00002000 (00002000 used + 00000000 idle) T44
| 02 00 00 001b3a00 + 00002000 (00002000 used + 00000000 idle) T45
| 02 00 00 001b1800 + 00002000 (00002000 used + 00000000 idle) T46
| 02 00 00 001af600 + 00002000 (00002000 used + 00000000 idle) T47
| 02 00 00 001ad400 + 00002000 (00002000 used + 00000000 idle) T48
| 02 00 00 001ab200 + 00002000 (00002000 used + 00000000 idle) T49
| 02 00 00 001a9000 + 00002000 (00002000 used + 00000000 idle) T50
| 02 00 00 001a6e00 + 00002000 (00002000 used + 00000000 idle) T51
| 02 00 00 001a4c00 + 00002000 (00002000 used + 00000000 idle) T52
| 02 00 00 001a2a00 + 00002000 (00002000 used + 00000000 idle) T53
| 02 00 00 001a0800 + 00002000 (00002000 used + 00000000 idle) T54
| 02 00 00 0019e600 + 00002000 (00002000 used + 00000000 idle) T55
| 02 00 00 0019c400 + 00002000 (00002000 used + 00000000 idle) T56
| 02 00 00 0019a200 + 00002000 (00002000 used + 00000000 idle) T57
| 02 00 00 00198000 + 00002000 (00002000 used + 00000000 idle) T58
| 02 00 00 00195e00 + 00002000 (00002000 used + 00000000 idle) T59
| 02 00 00 00193c00 + 00002000 (00002000 used + 00000000 idle) T60
| 02 00 00 00191a00 + 00002000 (00002000 used + 00000000 idle) T61
| 02 00 00 0018f800 + 00002000 (00002000 used + 00000000 idle) T62
| 02 00 00 0018d600 + 00002000 (00002000 used + 00000000 idle) T63
| 02 00 00 0018b400 + 00002000 (00002000 used + 00000000 idle) T64
|
| Rescued catalogue : 55 entries, free pointer 0018b200
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 55 entries, free pointer 0018b200
| - Checking done
|
| Check             : 55 entries, 0 faults, 0 notes
|

+ cp before.img card.img

# The signature kept, the entry count, the free pointer and the catalogue
# zeroed: values no card has narrow nothing, the whole card is scanned.
+ bytes fill card.img 16 8 0
+ bytes fill card.img 512 3584 0
$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The header lists no objects, with a free pointer of 00000000 that no card has: looking for objects everywhere
| Scanning the whole card from its top at 00200000 down to 00000200 for object headers and catalogue records
| Object headers found: 55 objects from 0018b200 to 00200000
| note: no catalogue record names a tool named 'T64' at 0018b400: it is named from its object header
| note: no catalogue record names a tool named 'T63' at 0018d600: it is named from its object header
| note: no catalogue record names a tool named 'T62' at 0018f800: it is named from its object header
| note: no catalogue record names a tool named 'T61' at 00191a00: it is named from its object header
| note: no catalogue record names a tool named 'T60' at 00193c00: it is named from its object header
| note: no catalogue record names a tool named 'T59' at 00195e00: it is named from its object header
| note: no catalogue record names a tool named 'T58' at 00198000: it is named from its object header
| note: no catalogue record names a tool named 'T57' at 0019a200: it is named from its object header
| note: no catalogue record names a tool named 'T56' at 0019c400: it is named from its object header
| note: no catalogue record names a tool named 'T55' at 0019e600: it is named from its object header
| note: no catalogue record names a tool named 'T54' at 001a0800: it is named from its object header
| note: no catalogue record names a tool named 'T53' at 001a2a00: it is named from its object header
| note: no catalogue record names a tool named 'T52' at 001a4c00: it is named from its object header
| note: no catalogue record names a tool named 'T51' at 001a6e00: it is named from its object header
| note: no catalogue record names a tool named 'T50' at 001a9000: it is named from its object header
| note: no catalogue record names a tool named 'T49' at 001ab200: it is named from its object header
| note: no catalogue record names a tool named 'T48' at 001ad400: it is named from its object header
| note: no catalogue record names a tool named 'T47' at 001af600: it is named from its object header
| note: no catalogue record names a tool named 'T46' at 001b1800: it is named from its object header
| note: no catalogue record names a tool named 'T45' at 001b3a00: it is named from its object header
| note: no catalogue record names a tool named 'T44' at 001b5c00: it is named from its object header
| note: no catalogue record names a tool named 'T43' at 001b7e00: it is named from its object header
| note: no catalogue record names a tool named 'T42' at 001ba000: it is named from its object header
| note: no catalogue record names a tool named 'T41' at 001bc200: it is named from its object header
| note: no catalogue record names a tool named 'T40' at 001be400: it is named from its object header
| note: no catalogue record names a tool named 'T39' at 001c0600: it is named from its object header
| note: no catalogue record names a tool named 'T38' at 001c2800: it is named from its object header
| note: no catalogue record names a tool named 'T37' at 001c4a00: it is named from its object header
| note: no catalogue record names a tool named 'T36' at 001c6c00: it is named from its object header
| note: no catalogue record names a tool named 'T35' at 001c8e00: it is named from its object header
| note: no catalogue record names a tool named 'T34' at 001cb000: it is named from its object header
| note: no catalogue record names a tool named 'T33' at 001cd200: it is named from its object header
| note: no catalogue record names a tool named 'T32' at 001cf400: it is named from its object header
| note: no catalogue record names a tool named 'T31' at 001d1600: it is named from its object header
| note: no catalogue record names a tool named 'T30' at 001d3800: it is named from its object header
| note: no catalogue record names a tool named 'T29' at 001d5a00: it is named from its object header
| note: no catalogue record names a tool named 'T28' at 001d7c00: it is named from its object header
| note: no catalogue record names a tool named 'T27' at 001d9e00: it is named from its object header
| note: no catalogue record names a tool named 'T26' at 001dc000: it is named from its object header
| note: no catalogue record names a tool named 'T25' at 001de200: it is named from its object header
| note: no catalogue record names a tool named 'T24' at 001e0400: it is named from its object header
| note: no catalogue record names a tool named 'T23' at 001e2600: it is named from its object header
| note: no catalogue record names a tool named 'T22' at 001e4800: it is named from its object header
| note: no catalogue record names a tool named 'T21' at 001e6a00: it is named from its object header
| note: no catalogue record names a tool named 'T20' at 001e8c00: it is named from its object header
| note: no catalogue record names a tool named 'T19' at 001eae00: it is named from its object header
| note: no catalogue record names a tool named 'T18' at 001ed000: it is named from its object header
| note: no catalogue record names a tool named 'T17' at 001ef200: it is named from its object header
| note: no catalogue record names a tool named 'T16' at 001f1400: it is named from its object header
| note: no catalogue record names a tool named 'T15' at 001f3600: it is named from its object header
| note: no catalogue record names a tool named 'T14' at 001f5800: it is named from its object header
| note: no catalogue record names a tool named 'T13' at 001f7a00: it is named from its object header
| note: no catalogue record names a tool named 'T12' at 001f9c00: it is named from its object header
| note: no catalogue record names a tool named 'T11' at 001fbe00: it is named from its object header
| note: no catalogue record names a tool named 'T10' at 001fe000: it is named from its object header
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 001fe000 + 00002000 (00002000 used + 00000000 idle) T10
| 02 00 00 001fbe00 + 00002000 (00002000 used + 00000000 idle) T11
| 02 00 00 001f9c00 + 00002000 (00002000 used + 00000000 idle) T12
| 02 00 00 001f7a00 + 00002000 (00002000 used + 00000000 idle) T13
| 02 00 00 001f5800 + 00002000 (00002000 used + 00000000 idle) T14
| 02 00 00 001f3600 + 00002000 (00002000 used + 00000000 idle) T15
| 02 00 00 001f1400 + 00002000 (00002000 used + 00000000 idle) T16
| 02 00 00 001ef200 + 00002000 (00002000 used + 00000000 idle) T17
| 02 00 00 001ed000 + 00002000 (00002000 used + 00000000 idle) T18
| 02 00 00 001eae00 + 00002000 (00002000 used + 00000000 idle) T19
| 02 00 00 001e8c00 + 00002000 (00002000 used + 00000000 idle) T20
| 02 00 00 001e6a00 + 00002000 (00002000 used + 00000000 idle) T21
| 02 00 00 001e4800 + 00002000 (00002000 used + 00000000 idle) T22
| 02 00 00 001e2600 + 00002000 (00002000 used + 00000000 idle) T23
| 02 00 00 001e0400 + 00002000 (00002000 used + 00000000 idle) T24
| 02 00 00 001de200 + 00002000 (00002000 used + 00000000 idle) T25
| 02 00 00 001dc000 + 00002000 (00002000 used + 00000000 idle) T26
| 02 00 00 001d9e00 + 00002000 (00002000 used + 00000000 idle) T27
| 02 00 00 001d7c00 + 00002000 (00002000 used + 00000000 idle) T28
| 02 00 00 001d5a00 + 00002000 (00002000 used + 00000000 idle) T29
| 02 00 00 001d3800 + 00002000 (00002000 used + 00000000 idle) T30
| 02 00 00 001d1600 + 00002000 (00002000 used + 00000000 idle) T31
| 02 00 00 001cf400 + 00002000 (00002000 used + 00000000 idle) T32
| 02 00 00 001cd200 + 00002000 (00002000 used + 00000000 idle) T33
| 02 00 00 001cb000 + 00002000 (00002000 used + 00000000 idle) T34
| 02 00 00 001c8e00 + 00002000 (00002000 used + 00000000 idle) T35
| 02 00 00 001c6c00 + 00002000 (00002000 used + 00000000 idle) T36
| 02 00 00 001c4a00 + 00002000 (00002000 used + 00000000 idle) T37
| 02 00 00 001c2800 + 00002000 (00002000 used + 00000000 idle) T38
| 02 00 00 001c0600 + 00002000 (00002000 used + 00000000 idle) T39
| 02 00 00 001be400 + 00002000 (00002000 used + 00000000 idle) T40
| 02 00 00 001bc200 + 00002000 (00002000 used + 00000000 idle) T41
| 02 00 00 001ba000 + 00002000 (00002000 used + 00000000 idle) T42
| 02 00 00 001b7e00 + 00002000 (00002000 used + 00000000 idle) T43
| 02 00 00 001b5c00 + 00002000 (00002000 used + 00000000 idle) T44
| 02 00 00 001b3a00 + 00002000 (00002000 used + 00000000 idle) T45
| 02 00 00 001b1800 + 00002000 (00002000 used + 00000000 idle) T46
| 02 00 00 001af600 + 00002000 (00002000 used + 00000000 idle) T47
| 02 00 00 001ad400 + 00002000 (00002000 used + 00000000 idle) T48
| 02 00 00 001ab200 + 00002000 (00002000 used + 00000000 idle) T49
| 02 00 00 001a9000 + 00002000 (00002000 used + 00000000 idle) T50
| 02 00 00 001a6e00 + 00002000 (00002000 used + 00000000 idle) T51
| 02 00 00 001a4c00 + 00002000 (00002000 used + 00000000 idle) T52
| 02 00 00 001a2a00 + 00002000 (00002000 used + 00000000 idle) T53
| 02 00 00 001a0800 + 00002000 (00002000 used + 00000000 idle) T54
| 02 00 00 0019e600 + 00002000 (00002000 used + 00000000 idle) T55
| 02 00 00 0019c400 + 00002000 (00002000 used + 00000000 idle) T56
| 02 00 00 0019a200 + 00002000 (00002000 used + 00000000 idle) T57
| 02 00 00 00198000 + 00002000 (00002000 used + 00000000 idle) T58
| 02 00 00 00195e00 + 00002000 (00002000 used + 00000000 idle) T59
| 02 00 00 00193c00 + 00002000 (00002000 used + 00000000 idle) T60
| 02 00 00 00191a00 + 00002000 (00002000 used + 00000000 idle) T61
| 02 00 00 0018f800 + 00002000 (00002000 used + 00000000 idle) T62
| 02 00 00 0018d600 + 00002000 (00002000 used + 00000000 idle) T63
| 02 00 00 0018b400 + 00002000 (00002000 used + 00000000 idle) T64
|
| Rescued catalogue : 55 entries, free pointer 0018b200
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 55 entries, free pointer 0018b200
| - Checking done
|
| Check             : 55 entries, 0 faults, 0 notes
|

$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The catalogue loads soundly: nothing to rescue
| - Rescuing done
|

+ cp before.img card.img

# A format of the wrong size after a lost header: the old records name
# objects that do not end at its free pointer, so the whole card is looked
# at, and the rescue says the size may be wrong.
+ bytes fill card.img 0 512 0
+ varnok-format -dcard.img -s1M -f
$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The card lists no objects: looking for objects below 00100000
| The objects its old records name do not end at 00100000 without others between, as on a card emptied by -f: the header may come from a format over the card
| Scanning the whole card from its top at 00200000 down to 00000200 for object headers and catalogue records
| note: the objects end at 00200000, not at 00100000 where the header puts the top of the area: the card may have been formatted with a wrong size (-s)
| Object headers found: 55 objects from 0018b200 to 00200000
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 001fe000 + 00002000 (00002000 used + 00000000 idle) T10
| 02 00 00 001fbe00 + 00002000 (00002000 used + 00000000 idle) T11
| 02 00 00 001f9c00 + 00002000 (00002000 used + 00000000 idle) T12
| 02 00 00 001f7a00 + 00002000 (00002000 used + 00000000 idle) T13
| 02 00 00 001f5800 + 00002000 (00002000 used + 00000000 idle) T14
| 02 00 00 001f3600 + 00002000 (00002000 used + 00000000 idle) T15
| 02 00 00 001f1400 + 00002000 (00002000 used + 00000000 idle) T16
| 02 00 00 001ef200 + 00002000 (00002000 used + 00000000 idle) T17
| 02 00 00 001ed000 + 00002000 (00002000 used + 00000000 idle) T18
| 02 00 00 001eae00 + 00002000 (00002000 used + 00000000 idle) T19
| 02 00 00 001e8c00 + 00002000 (00002000 used + 00000000 idle) T20
| 02 00 00 001e6a00 + 00002000 (00002000 used + 00000000 idle) T21
| 02 00 00 001e4800 + 00002000 (00002000 used + 00000000 idle) T22
| 02 00 00 001e2600 + 00002000 (00002000 used + 00000000 idle) T23
| 02 00 00 001e0400 + 00002000 (00002000 used + 00000000 idle) T24
| 02 00 00 001de200 + 00002000 (00002000 used + 00000000 idle) T25
| 02 00 00 001dc000 + 00002000 (00002000 used + 00000000 idle) T26
| 02 00 00 001d9e00 + 00002000 (00002000 used + 00000000 idle) T27
| 02 00 00 001d7c00 + 00002000 (00002000 used + 00000000 idle) T28
| 02 00 00 001d5a00 + 00002000 (00002000 used + 00000000 idle) T29
| 02 00 00 001d3800 + 00002000 (00002000 used + 00000000 idle) T30
| 02 00 00 001d1600 + 00002000 (00002000 used + 00000000 idle) T31
| 02 00 00 001cf400 + 00002000 (00002000 used + 00000000 idle) T32
| 02 00 00 001cd200 + 00002000 (00002000 used + 00000000 idle) T33
| 02 00 00 001cb000 + 00002000 (00002000 used + 00000000 idle) T34
| 02 00 00 001c8e00 + 00002000 (00002000 used + 00000000 idle) T35
| 02 00 00 001c6c00 + 00002000 (00002000 used + 00000000 idle) T36
| 02 00 00 001c4a00 + 00002000 (00002000 used + 00000000 idle) T37
| 02 00 00 001c2800 + 00002000 (00002000 used + 00000000 idle) T38
| 02 00 00 001c0600 + 00002000 (00002000 used + 00000000 idle) T39
| 02 00 00 001be400 + 00002000 (00002000 used + 00000000 idle) T40
| 02 00 00 001bc200 + 00002000 (00002000 used + 00000000 idle) T41
| 02 00 00 001ba000 + 00002000 (00002000 used + 00000000 idle) T42
| 02 00 00 001b7e00 + 00002000 (00002000 used + 00000000 idle) T43
| 02 00 00 001b5c00 + 00002000 (00002000 used + 00000000 idle) T44
| 02 00 00 001b3a00 + 00002000 (00002000 used + 00000000 idle) T45
| 02 00 00 001b1800 + 00002000 (00002000 used + 00000000 idle) T46
| 02 00 00 001af600 + 00002000 (00002000 used + 00000000 idle) T47
| 02 00 00 001ad400 + 00002000 (00002000 used + 00000000 idle) T48
| 02 00 00 001ab200 + 00002000 (00002000 used + 00000000 idle) T49
| 02 00 00 001a9000 + 00002000 (00002000 used + 00000000 idle) T50
| 02 00 00 001a6e00 + 00002000 (00002000 used + 00000000 idle) T51
| 02 00 00 001a4c00 + 00002000 (00002000 used + 00000000 idle) T52
| 02 00 00 001a2a00 + 00002000 (00002000 used + 00000000 idle) T53
| 02 00 00 001a0800 + 00002000 (00002000 used + 00000000 idle) T54
| 02 00 00 0019e600 + 00002000 (00002000 used + 00000000 idle) T55
| 02 00 00 0019c400 + 00002000 (00002000 used + 00000000 idle) T56
| 02 00 00 0019a200 + 00002000 (00002000 used + 00000000 idle) T57
| 02 00 00 00198000 + 00002000 (00002000 used + 00000000 idle) T58
| 02 00 00 00195e00 + 00002000 (00002000 used + 00000000 idle) T59
| 02 00 00 00193c00 + 00002000 (00002000 used + 00000000 idle) T60
| 02 00 00 00191a00 + 00002000 (00002000 used + 00000000 idle) T61
| 02 00 00 0018f800 + 00002000 (00002000 used + 00000000 idle) T62
| 02 00 01 0018d600 + 00002000 (00002000 used + 00000000 idle) T63
| 02 00 00 0018b400 + 00002000 (00002000 used + 00000000 idle) ZED
|
| Rescued catalogue : 55 entries, free pointer 0018b200
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ cmp card.img before.img

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 55 entries, free pointer 0018b200
| note: entry 53 (a tool named 'T63', deleted, at 0018d600) was deleted after it was added
| note: entry 54 (a tool named 'ZED' at 0018b400) was added as 'T64'
| - Checking done
|
| Check             : 55 entries, 0 faults, 2 notes
|

# Formatted as the old hint said, with the right size, after the first two
# sectors were lost: the same. (A format is never needed, but does no harm.)
+ cp before.img card.img
+ bytes fill card.img 0 1024 0
+ varnok-format -dcard.img -s2M -f
$ varnok -dcard.img --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The card lists no objects: looking for objects below 00200000
| The objects its old records name do not end at 00200000 without others between, as on a card emptied by -f: the header may come from a format over the card
| Scanning the whole card from its top at 00200000 down to 00000200 for object headers and catalogue records
| Object headers found: 55 objects from 0018b200 to 00200000
| note: no catalogue record names a tool named 'T17' at 001ef200: it is named from its object header
| note: no catalogue record names a tool named 'T16' at 001f1400: it is named from its object header
| note: no catalogue record names a tool named 'T15' at 001f3600: it is named from its object header
| note: no catalogue record names a tool named 'T14' at 001f5800: it is named from its object header
| note: no catalogue record names a tool named 'T13' at 001f7a00: it is named from its object header
| note: no catalogue record names a tool named 'T12' at 001f9c00: it is named from its object header
| note: no catalogue record names a tool named 'T11' at 001fbe00: it is named from its object header
| note: no catalogue record names a tool named 'T10' at 001fe000: it is named from its object header
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 001fe000 + 00002000 (00002000 used + 00000000 idle) T10
| 02 00 00 001fbe00 + 00002000 (00002000 used + 00000000 idle) T11
| 02 00 00 001f9c00 + 00002000 (00002000 used + 00000000 idle) T12
| 02 00 00 001f7a00 + 00002000 (00002000 used + 00000000 idle) T13
| 02 00 00 001f5800 + 00002000 (00002000 used + 00000000 idle) T14
| 02 00 00 001f3600 + 00002000 (00002000 used + 00000000 idle) T15
| 02 00 00 001f1400 + 00002000 (00002000 used + 00000000 idle) T16
| 02 00 00 001ef200 + 00002000 (00002000 used + 00000000 idle) T17
| 02 00 00 001ed000 + 00002000 (00002000 used + 00000000 idle) T18
| 02 00 00 001eae00 + 00002000 (00002000 used + 00000000 idle) T19
| 02 00 00 001e8c00 + 00002000 (00002000 used + 00000000 idle) T20
| 02 00 00 001e6a00 + 00002000 (00002000 used + 00000000 idle) T21
| 02 00 00 001e4800 + 00002000 (00002000 used + 00000000 idle) T22
| 02 00 00 001e2600 + 00002000 (00002000 used + 00000000 idle) T23
| 02 00 00 001e0400 + 00002000 (00002000 used + 00000000 idle) T24
| 02 00 00 001de200 + 00002000 (00002000 used + 00000000 idle) T25
| 02 00 00 001dc000 + 00002000 (00002000 used + 00000000 idle) T26
| 02 00 00 001d9e00 + 00002000 (00002000 used + 00000000 idle) T27
| 02 00 00 001d7c00 + 00002000 (00002000 used + 00000000 idle) T28
| 02 00 00 001d5a00 + 00002000 (00002000 used + 00000000 idle) T29
| 02 00 00 001d3800 + 00002000 (00002000 used + 00000000 idle) T30
| 02 00 00 001d1600 + 00002000 (00002000 used + 00000000 idle) T31
| 02 00 00 001cf400 + 00002000 (00002000 used + 00000000 idle) T32
| 02 00 00 001cd200 + 00002000 (00002000 used + 00000000 idle) T33
| 02 00 00 001cb000 + 00002000 (00002000 used + 00000000 idle) T34
| 02 00 00 001c8e00 + 00002000 (00002000 used + 00000000 idle) T35
| 02 00 00 001c6c00 + 00002000 (00002000 used + 00000000 idle) T36
| 02 00 00 001c4a00 + 00002000 (00002000 used + 00000000 idle) T37
| 02 00 00 001c2800 + 00002000 (00002000 used + 00000000 idle) T38
| 02 00 00 001c0600 + 00002000 (00002000 used + 00000000 idle) T39
| 02 00 00 001be400 + 00002000 (00002000 used + 00000000 idle) T40
| 02 00 00 001bc200 + 00002000 (00002000 used + 00000000 idle) T41
| 02 00 00 001ba000 + 00002000 (00002000 used + 00000000 idle) T42
| 02 00 00 001b7e00 + 00002000 (00002000 used + 00000000 idle) T43
| 02 00 00 001b5c00 + 00002000 (00002000 used + 00000000 idle) T44
| 02 00 00 001b3a00 + 00002000 (00002000 used + 00000000 idle) T45
| 02 00 00 001b1800 + 00002000 (00002000 used + 00000000 idle) T46
| 02 00 00 001af600 + 00002000 (00002000 used + 00000000 idle) T47
| 02 00 00 001ad400 + 00002000 (00002000 used + 00000000 idle) T48
| 02 00 00 001ab200 + 00002000 (00002000 used + 00000000 idle) T49
| 02 00 00 001a9000 + 00002000 (00002000 used + 00000000 idle) T50
| 02 00 00 001a6e00 + 00002000 (00002000 used + 00000000 idle) T51
| 02 00 00 001a4c00 + 00002000 (00002000 used + 00000000 idle) T52
| 02 00 00 001a2a00 + 00002000 (00002000 used + 00000000 idle) T53
| 02 00 00 001a0800 + 00002000 (00002000 used + 00000000 idle) T54
| 02 00 00 0019e600 + 00002000 (00002000 used + 00000000 idle) T55
| 02 00 00 0019c400 + 00002000 (00002000 used + 00000000 idle) T56
| 02 00 00 0019a200 + 00002000 (00002000 used + 00000000 idle) T57
| 02 00 00 00198000 + 00002000 (00002000 used + 00000000 idle) T58
| 02 00 00 00195e00 + 00002000 (00002000 used + 00000000 idle) T59
| 02 00 00 00193c00 + 00002000 (00002000 used + 00000000 idle) T60
| 02 00 00 00191a00 + 00002000 (00002000 used + 00000000 idle) T61
| 02 00 00 0018f800 + 00002000 (00002000 used + 00000000 idle) T62
| 02 00 01 0018d600 + 00002000 (00002000 used + 00000000 idle) T63
| 02 00 00 0018b400 + 00002000 (00002000 used + 00000000 idle) ZED
|
| Rescued catalogue : 55 entries, free pointer 0018b200
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|

$ cmp card.img before.img
