# A card on a real block device: a loop device over an image file, made with
# losetup (root on Linux; skipped elsewhere). Each device is reached through
# a link, so that every message names the same path wherever the kernel put
# it; the runner detaches the transcript's loop devices when it ends, however
# its steps went.

+ make-samples .
+ bytes make disk.img 4M
+ ln -s "$(losetup -f --show disk.img)" card.dev

# The device tells its size: varnok-format needs no -s.
$ varnok-format -dcard.dev
|
| <format banner>
|
| Formatted area 1 of 'card.dev': 4194304 bytes
|

$ varnok -dcard.dev -c "ADD TOOL MONITOR monitor.rom" -c "ADD DFS DISC N GAMES games.ssd" -c "ADD TAPE Arcade arcade.uef"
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
| Objects at        : 00400000 + 00000000 (+ 00034800 -> 003cb800 + 00034800)
|
| - Executing commands
| Adding tool 'MONITOR'
| Adding DFS disc 'GAMES'
| Adding tape 'Arcade'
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

$ varnok -dcard.dev --verify -c "DELETE TAPE Arcade"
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
| Catalogue entries : 3 (grows to 3)
| Catalogue at      : 00000200 + 000000c0 (+ 00000000 -> 00000200 + 000000c0)
| Objects at        : 003cb800 + 00034800 (+ 00000000 -> 003cb800 + 00034800)
|
| - Executing commands
| Deleting tape 'Arcade'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Verifying what was written
| Read back 4 sectors of the card as written
| - Verifying done
|
| Finished !
|

$ varnok -dcard.dev --check
|
| <banner>
|
| - Checking flash card
| Global header     : 3 entries, free pointer 003cb800
| note: entry 1 (a tape named 'Arcade', deleted, at 003cba00) was deleted after it was added
| - Checking done
|
| Check             : 3 entries, 0 faults, 1 note
|

# A size past the device's end is refused, even with -f.
$ varnok-format -dcard.dev -s8M -f
x format: the device 'card.dev' holds 4194304 bytes, too few
x for area 1 of 'card.dev' of 8388608 bytes

# A damaged catalogue sector, written to the device itself, is found by the
# check and mended by the rescue.
+ dd if=/dev/zero of=card.dev bs=512 seek=1 count=1 conv=notrunc 2>/dev/null
$ varnok -dcard.dev --list
x start: Flash card catalogue is inconsistent with free pointer
x hint: run varnok with --check, then --rescue to rebuild the catalogue

$ varnok -dcard.dev --rescue
|
| <banner>
|
| - Rescuing flash card catalogue
| The catalogue does not load: Flash card catalogue is inconsistent with free pointer
| Object headers found: 3 objects from 003cb800 to 00400000
| note: no catalogue record names a tape named 'Arcade' at 003cba00: it is named from its object header
| note: no catalogue record names a DFS disc named 'GAMES' at 003cbe00: it is named from its object header
| note: no catalogue record names a tool named 'MONITOR' at 003fe000: it is named from its object header
| - Rescuing done
|
| Catalogue listing :
|
| 02 00 00 003fe000 + 00002000 (00002000 used + 00000000 idle) MONITOR
| 03 03 00 003cba00 + 00000200 (0000011d used + 000000e3 idle) Arcade
| 03 01 00 003cbe00 + 00032000 (00032000 used + 00000000 idle) GAMES
|
| Rescued catalogue : 3 entries, free pointer 003cb800
|
| - Flushing flash card catalogue
| - Flushing done
|

$ varnok -dcard.dev --check
|
| <banner>
|
| - Checking flash card
| Global header     : 3 entries, free pointer 003cb800
| - Checking done
|
| Check             : 3 entries, 0 faults, 0 notes
|

# A second run is refused while another holds the card.
$ flock card.dev varnok -dcard.dev -c "DELETE TOOL MONITOR"
x start: the flash card at 'card.dev' is in use by another run of
x Varnok

# A read-only device: every run that would write is refused before it says
# anything is done, and the card is left as it was; runs that only read it
# go on.
+ ln -s "$(losetup -r -f --show disk.img)" ro.dev
+ cp disk.img before.img
$ varnok -dro.dev -c "RENAME TOOL MONITOR MON"
x after reading: the flash card at 'ro.dev' cannot be written
x hint: the host says: it is read-only

$ varnok -dro.dev -f -c "ADD TAPE Arcade arcade.uef"
x start: the flash card at 'ro.dev' cannot be written
x hint: the host says: it is read-only

$ varnok -dro.dev --rescue
x start: the flash card at 'ro.dev' cannot be written
x hint: the host says: it is read-only

$ varnok-format -dro.dev -f
x format: the flash card at 'ro.dev' cannot be written
x hint: the host says: it is read-only

$ varnok -dro.dev --list
|
| <banner>
|
| Catalogue :
|
| Type       No  Name          Size       Used       Idle
| TOOL           MONITOR       8192       8192          0
|
| DFS DISC       GAMES       204800     204800          0
|
| TAPE           Arcade         512        285        227
|
| 3 entries: 3 live, 0 deleted
| Space: 210K used, 0K deleted, 3885K free of 4096K
|

$ varnok -dro.dev -c "EXTRACT TOOL MONITOR mon.rom" >/dev/null && cmp mon.rom monitor.rom

$ varnok -dro.dev -n -c "DELETE TOOL MONITOR"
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
| Catalogue entries : 3 (grows to 3)
| Catalogue at      : 00000200 + 000000c0 (+ 00000000 -> 00000200 + 000000c0)
| Objects at        : 003cb800 + 00034800 (+ 00000000 -> 003cb800 + 00034800)
|
| Dry run: nothing was written.
|

$ cmp disk.img before.img

# The probe writes and reads back sectors all over the device before it is
# formatted anew; this one holds all it reports.
$ varnok-format -dcard.dev -f --probe
|
| <format banner>
|
| !! Discarding the catalogue of area 1 of 'card.dev', due to '-f' !!
|
| Probed area 1 of 'card.dev': all 4194304 bytes hold data
|
| Formatted area 1 of 'card.dev': 4194304 bytes
|
