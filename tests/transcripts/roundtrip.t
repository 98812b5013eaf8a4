# The round trip: BACKUP of a card, then its script run from inside the
# backup directory against a freshly formatted card, gives a card with the
# same live objects: the same types, numbers, names, data lengths, load and
# exec addresses and data bytes. A file's room is not carried (ADD FILE gives
# a file the room of its length), and the restored card lists its entries in
# catalogue order.

+ mkdir s && make-samples s
+ sh $FIXTURES/every_kind_card.sh card.img s
+ varnok-format -dnew.img -s2M

$ varnok -dcard.img -c "BACKUP one" >/dev/null

$ cd one && varnok -d../new.img -l script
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
| Catalogue entries : 0 (grows to 11)
| Catalogue at      : 00000200 + 00000000 (+ 000002c0 -> 00000200 + 000002c0)
| Objects at        : 00200000 + 00000000 (+ 00066400 -> 00199c00 + 00066400)
|
| - Executing commands
| Adding FS 'DFS 2.26'
| Adding tool 'MONITOR'
| Adding DFS disc 'GAMES'
| Adding ADFS disc 'WORK'
| Adding tape 'Arcade'
| Adding TELFS disc 'HOME'
| Adding UE 'UE #3'
| Adding file 'EMPTY'
| Adding file 'NOTES'
| Adding file 'LOW'
| Adding FS '<unknown FS>'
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
| 01 28 00 00199e00 + 00004000 (00004000 used + 00000000 idle) <unknown FS>
| 01 52 00 001fc000 + 00004000 (00004000 used + 00000000 idle) DFS 2.26
| 02 00 00 001faa00 + 00001400 (00001389 used + 00000077 idle) MONITOR
| 03 03 00 001a0200 + 00000200 (0000011d used + 000000e3 idle) Arcade
| 03 01 00 001c8800 + 00032000 (00032000 used + 00000000 idle) GAMES
| 03 04 00 0019fc00 + 00000400 (00000309 used + 000000f7 idle) HOME
| 03 02 00 001a0600 + 00028000 (00028000 used + 00000000 idle) WORK
| 04 03 00 0019ea00 + 00001000 (00001000 used + 00000000 idle) UE #3
| 05 00 00 0019e800 + 00000000 (00000000 used + 00000000 idle) EMPTY
| 05 00 00 0019e000 + 00000200 (00000001 used + 000001ff idle) LOW
| 05 00 00 0019e400 + 00000200 (00000123 used + 000000dd idle) NOTES
|
| Finished !
|

# Both cards back up to the same script lines, apart from their order and
# numbers, and to the same data files.
$ varnok -dnew.img -c "BACKUP two" >/dev/null

$ cat two/script
| ADD FS 40 00000000
| ADD FS 82 00000001
| ADD TOOL MONITOR 00000002
| ADD TAPE Arcade 00000003
| ADD DFS DISC N GAMES 00000004
| ADD TELFS DISC HOME 00000005
| ADD ADFS DISC N WORK 00000006
| ADD UE 3 00000007
| ADD FILE EMPTY 0000 0000 00000008
| ADD FILE LOW 00ff ffff 00000009
| ADD FILE NOTES 1900 8023 00000010

$ sed 's/ [0-9]*$//' one/script | sort >one.lines; sed 's/ [0-9]*$//' two/script | sort >two.lines; cmp one.lines two.lines

$ while read -r add object; do key=${object% *}; other=$(grep -F "ADD $key " two/script); [ -n "$other" ] && cmp "one/${object##* }" "two/${other##* }" || echo "no match: $key"; done <one/script

# The listings agree in type, subtype, flags and bytes used; only the live
# objects of the first card are restored.
$ for card in card new; do varnok -d$card.img -l -c "#" 2>/dev/null | sed -n 's/^\(.. .. 00\) ........ + ........ (\(........\) used + ........ idle) \(.*\)$/\1 \2 \3/p' | grep -v '^09 \|^03 00 ' | sort >$card.list; done; cat new.list; cmp card.list new.list
| 01 28 00 00004000 <unknown FS>
| 01 52 00 00004000 DFS 2.26
| 02 00 00 00001389 MONITOR
| 03 01 00 00032000 GAMES
| 03 02 00 00028000 WORK
| 03 03 00 0000011d Arcade
| 03 04 00 00000309 HOME
| 04 03 00 00001000 UE #3
| 05 00 00 00000000 EMPTY
| 05 00 00 00000001 LOW
| 05 00 00 00000123 NOTES

# EXTRACT gives the same bytes from both cards, discs interleaved as well.
$ for card in card new; do mkdir $card.x; varnok -d$card.img -c "EXTRACT DFS DISC I GAMES $card.x/games" -c "EXTRACT ADFS DISC I WORK $card.x/work" -c "EXTRACT FILE NOTES $card.x/notes" -c "EXTRACT FILE EMPTY $card.x/empty" -c "EXTRACT FS 82 $card.x/rom" >/dev/null; done; diff -r card.x new.x

# A card whose names a script cannot hold restores only the objects that have
# a line: no smuggled command runs, and the host file that a name tried to
# add stays off the card.
+ . $FIXTURES/card_builder.sh; new_card odd.img 1048576; object 02 00 00 3 "TWO WORDS"; bytes text $image $at abc; object 03 01 00 1024 "$(printf 'X\nADD FILE EVIL 0 0 secret')"; object 05 00 00 512 "-"; file_info 0x1900 0x1900 5; bytes text $image $at hello; object 02 00 00 4 GOOD; bytes text $image $at good; finish
+ varnok-format -dodd-new.img -s1M
$ varnok -dodd.img -c "BACKUP odd" >/dev/null 2>&1

+ echo "not for the card" >odd/secret
$ cd odd && varnok -d../odd-new.img -l script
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
| Objects at        : 00100000 + 00000000 (+ 00000400 -> 000ffc00 + 00000400)
|
| - Executing commands
| Adding tool 'GOOD'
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
| 02 00 00 000ffe00 + 00000200 (00000004 used + 000001fc idle) GOOD
|
| Finished !
|

