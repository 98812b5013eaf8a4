# --check: reads the whole card and reports every problem it finds, one line
# each, then a summary; status 1 when it found a fault. It never writes.

+ make-samples .
+ varnok-format -dcard.img -s1M
+ make-rom 2 dfs.rom
+ varnok -dcard.img -c "ADD FS 0 dfs.rom" -c "ADD TOOL MONITOR monitor.rom" -c "ADD DFS DISC N GAMES games.ssd" -c "ADD ADFS DISC N WORK work.adf"
+ varnok -dcard.img -c "RENAME TOOL MONITOR MON"
+ cp card.img before.img

# A sound card. RENAME changes only the catalogue, so the object header still
# holds the name the object was added with: a note, not a fault.
$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 4 entries, free pointer 0009f800
| note: entry 1 (a tool named 'MON' at 000f9e00) was added as 'MONITOR'
| - Checking done
|
| Check             : 4 entries, 0 faults, 1 note
|

# The check writes nothing.
$ cmp card.img before.img

# An FS entry whose number no longer matches its object header or its ROM is
# a fault, and the catalogue's fault is one that --rescue mends. A disc whose
# catalogue is overwritten is a note: what a disc holds is the disc's matter
# (ADD stores odd images as they are), not the card's health.
+ bytes put card.img 513 03
+ bytes fill card.img 0xc7c00 512 0xff
$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 4 entries, free pointer 0009f800
| fault: entry 0 (an FS #3 at 000fc000): its object header records subtype 02 (the catalogue 03)
| note: entry 1 (a tool named 'MON' at 000f9e00) was added as 'MONITOR'
| fault: entry 0 (an FS #3 at 000fc000) holds the ROM of FS #2 (DFS 2.26 (Vekto)), not ADFS 1.30 (Vekto)
| note: entry 2 (a DFS disc named 'GAMES' at 000c7c00) does not open sound: drive 0: some drive data is missing
|       the card cannot tell an image that was odd when added from one damaged since:
|       EXTRACT the disc and look closer with a disc tool
| - Checking done
|
| Check             : 4 entries, 2 faults, 2 notes
|
!
! Varnok: fatal error: the flash card at 'card.img' has 2 faults
! Varnok: hint: run varnok with --rescue to rebuild the catalogue
? 1

# A damaged free pointer: a run refuses the card, and the check says why.
+ cp before.img card.img
+ bytes u32 card.img 20 0x9fa00
$ varnok -dcard.img -c "# x"
x start: Flash card catalogue is inconsistent with free pointer
x hint: run varnok with --check, then --rescue to rebuild the catalogue

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 4 entries, free pointer 0009fa00
| fault: the lowest object header lies at 0009f800, not at the free pointer 0009fa00
| note: entry 1 (a tool named 'MON' at 000f9e00) was added as 'MONITOR'
| - Checking done
|
| Check             : 4 entries, 1 fault, 1 note
|
!
! Varnok: fatal error: the flash card at 'card.img' has 1 fault
! Varnok: hint: run varnok with --rescue to rebuild the catalogue
? 1

# The marker of a write-back that did not finish: no entries, and the free
# pointer at the lowest object header.
+ cp before.img card.img
+ bytes u32 card.img 16 0
$ varnok -dcard.img -c "# x"
x start: a run that was writing to the flash card did not finish:
x its catalogue may be half written
x hint: run varnok with --rescue to complete it

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 0 entries, free pointer 0009f800
| fault: a write-back did not finish: the header marks the object header at 0009f800
| - Checking done
|
| Check             : 0 entries, 1 fault, 0 notes
|
!
! Varnok: fatal error: the flash card at 'card.img' has 1 fault
! Varnok: hint: run varnok with --rescue to rebuild the catalogue
? 1

# An area without a global header is not looked at further; the hint says
# the way back for a card that is not new.
+ bytes fill card.img 0 8 0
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

$ varnok -dcard.img --check -c "# x"
x usage: --check and --rescue take no script lines
