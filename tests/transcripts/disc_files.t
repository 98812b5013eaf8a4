# Files inside the discs on the card: GET copies them out (with .inf
# sidecars); PUT, ERASE, RENAME with three names, ACCESS, TITLE, OPT and CDIR
# edit a disc where it lies, file data into free sectors first, then every
# disc's changed sectors through one journal. The card holds an object of
# every kind (see fixtures/every_kind_card.sh) and a double-sided DFS disc.

+ make-samples .
+ sh $FIXTURES/every_kind_card.sh card.img .
+ varnok -dcard.img -c "ADD DFS DISC I TWO games.dsd"
+ cp card.img before.img

# One file out, with its sidecar: the exact name, the addresses as the disc
# holds them, length, access byte, CRC.
$ varnok -dcard.img -c 'GET DFS DISC GAMES $.ELITE elite.bin'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Getting $.ELITE from DFS disc 'GAMES'
| - Executing done
|
| Finished !
|

$ cat elite.bin.inf
| $.ELITE 00001900 00001900 000002BC 00 CRC=97D2

# A pattern into a folder, made when missing; --no-inf writes bare files.
$ varnok -dcard.img -c 'GET DFS DISC GAMES * games/' -c 'GET ADFS DISC WORK $.GAMES.ARCADE.* work/'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Getting $.ELITE from DFS disc 'GAMES'
| Getting $.CHUCKIE from DFS disc 'GAMES'
| Getting $.README from DFS disc 'GAMES'
| Getting $.GAMES.ARCADE.ELITE from ADFS disc 'WORK'
| - Executing done
|
| Finished !
|

$ ls games work
| games:
| $.CHUCKIE
| $.CHUCKIE.inf
| $.ELITE
| $.ELITE.inf
| $.README
| $.README.inf
|
| work:
| $.GAMES.ARCADE.ELITE
| $.GAMES.ARCADE.ELITE.inf

$ varnok -dcard.img --no-inf -c 'GET DFS DISC TWO :2.*.* side2/'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Getting :2.$.DUMP from DFS disc 'TWO'
| - Executing done
|
| Finished !
|

$ ls side2
| 2.$.DUMP

# A pattern naming several files needs a folder; a name no file has; a name
# not in the disc's syntax.
$ varnok -dcard.img -c 'GET DFS DISC GAMES $.* one.bin'
x updating: line 1.1: DFS disc 'GAMES': '$.*' names 3 files, which
x cannot go into one file
x hint: give a folder (a name ending in /) to get each into a file of its
x own

$ varnok -dcard.img -c 'GET DFS DISC GAMES $.NOPE nope.bin'
x updating: line 1.1: DFS disc 'GAMES': there is no file "$.NOPE"

$ varnok -dcard.img -c 'GET DFS DISC GAMES $.TOOLONGNAME x'
x reading: line 1.1: bad disc file name "$.TOOLONGNAME":
x "TOOLONGNAME" is too long: a DFS name has at most 7 characters

$ varnok -dcard.img -c 'GET DFS DISC GAMES :2.$.ELITE x'
x updating: line 1.1: DFS disc 'GAMES': the disc has no drive 2 for
x ":2.$.ELITE": it has one side

# GET runs with EXTRACT and BACKUP; the edits form a group of their own.
$ varnok -dcard.img -c 'GET DFS DISC GAMES $.ELITE e.bin' -c 'PUT DFS DISC GAMES $.HELLO 1900 8023 notes'
x after reading: please don't mix EXTRACT and/or BACKUP with other commands

$ varnok -dcard.img -c 'DELETE FILE NOTES' -c 'ERASE DFS DISC GAMES $.README'
x after reading: please don't mix DELETE with other commands

$ cmp card.img before.img

# A dry run shows what each edit would write, and writes nothing.
$ varnok -dcard.img -n -c 'PUT DFS DISC GAMES $.HELLO 1900 8023 notes' -c 'ERASE DFS DISC GAMES $.README'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
| Putting $.HELLO (77 bytes, load 00001900, exec 00008023) into DFS disc 'GAMES'
| <file data: 77 bytes at disc byte 00000200>
| <structure: 512 bytes at disc byte 00000000>
| Erasing $.README from DFS disc 'GAMES'
| <structure: 512 bytes at disc byte 00000000>
|
| Dry run: nothing was written.
|

$ cmp card.img before.img

# PUT with the name and addresses given; then from the .inf sidecar; the
# disc's files and the card's catalogue stay sound.
$ varnok -dcard.img -c 'PUT DFS DISC GAMES $.HELLO 1900 8023 notes' -c 'PUT DFS DISC TWO :2.$.HELLO FFFF1900 FFFF8023 notes' -c 'PUT ADFS DISC WORK $.GAMES.HELLO FFFF1900 FFFF8023 notes'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Putting $.HELLO (77 bytes, load 00001900, exec 00008023) into DFS disc 'GAMES'
| Putting :2.$.HELLO (77 bytes, load ffff1900, exec ffff8023) into DFS disc 'TWO'
| Putting $.GAMES.HELLO (77 bytes, load ffff1900, exec ffff8023) into ADFS disc 'WORK'
| - Executing done
|
| - Writing the discs' catalogues
| - Writing done
|
| Finished !
|

+ cp elite.bin again.bin
+ sed 's/\$.ELITE/B.AGAIN/' elite.bin.inf > again.bin.inf
$ varnok -dcard.img -c 'PUT DFS DISC GAMES - - - again.bin'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Putting B.AGAIN (700 bytes, load 00001900, exec 00001900) into DFS disc 'GAMES'
| - Executing done
|
| - Writing the discs' catalogues
| - Writing done
|
| Finished !
|

$ varnok -dcard.img --contents
|
| <banner>
|
| Catalogue :
|
| Type       No  Name               Size       Used       Idle
| FS         40  <unknown FS>      16384      16384          0
| FS         82  DFS 2.26          16384      16384          0
|
| TOOL           MONITOR            5120       5001        119
|
| DFS DISC       GAMES            204800     204800          0
|                title "GAMES"
|                  File       Load     Exec     Length
|                  $.ELITE    00001900 00001900 0002bc
|                  $.CHUCKIE  00001100 00001100 000a28
|                  $.README   00000000 00000000 000064
|                  B.AGAIN    00001900 00001900 0002bc
|                  $.HELLO    00001900 00008023 00004d
| DFS DISC       TWO              409600     409600          0
|                title "GAMES"
|                  File        Load     Exec     Length
|                  $.ELITE     00001900 00001900 0002bc
|                  $.CHUCKIE   00001100 00001100 000a28
|                  $.README    00000000 00000000 000064
|                  :2.$.HELLO  00031900 00038023 00004d
|                  :2.$.DUMP   00001900 00001900 0001f4
|
| ADFS DISC      WORK             163840     163840          0
|                title "$"
|                  File                  Load     Exec     Length
|                  $.README              00001900 00001900 00012c
|                  $.GAMES               (directory)
|                  $.GAMES.ARCADE        (directory)
|                  $.GAMES.ARCADE.ELITE  00001100 00001100 0003e8
|                  $.GAMES.HELLO         ffff1900 ffff8023 00004d
|
| TELFS DISC     HOME               1024        777        247
|
| TAPE           Arcade              512        285        227
|
| UE          3  UE #3              4096       4096          0
|
| FILE           EMPTY               512          0        512
| FILE           LOW                 512          1        511
| FILE           NOTES              1024        291        733
|
| type 9         ALIEN               512        512          0
| MEDIUM         VAGUE               512        512          0
|
| Deleted (their room is not free until RECLAIM moves the live objects over it):
| DFS DISC       OLD                1024       1024          0
|
| 15 entries: 14 live, 1 deleted
| Space: 813K used, 2K deleted, 1232K free of 2048K
|

$ varnok -dcard.img -c 'GET DFS DISC GAMES B.AGAIN back.bin' -c 'GET DFS DISC TWO :2.$.HELLO hello2.bin'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Getting B.AGAIN from DFS disc 'GAMES'
| Getting :2.$.HELLO from DFS disc 'TWO'
| - Executing done
|
| Finished !
|

$ cmp back.bin elite.bin

$ cmp hello2.bin notes

$ cat back.bin.inf
| B.AGAIN 00001900 00001900 000002BC 00 CRC=97D2

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 15 entries, free pointer 00134800
| note: entry 14 (an unknown object at 0019fc00) is of a type Varnok does not know
| - Checking done
|
| Check             : 15 entries, 0 faults, 1 note
|

# ACCESS locks; a locked file refuses the whole erase, naming the file, and
# a PUT over it.
$ varnok -dcard.img -c 'ACCESS DFS DISC GAMES $.HELLO L'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Setting the access of $.HELLO to "L" on DFS disc 'GAMES'
| - Executing done
|
| - Writing the discs' catalogues
| - Writing done
|
| Finished !
|

+ cp card.img locked.img
$ varnok -dcard.img -c 'ERASE DFS DISC GAMES $.*'
x updating: line 1.1: DFS disc 'GAMES': "$.HELLO" is locked: nothing
x is erased

$ varnok -dcard.img -c 'PUT DFS DISC GAMES $.HELLO 0 0 notes'
x updating: line 1.1: DFS disc 'GAMES': "$.HELLO" is locked: it cannot
x be replaced

$ cmp card.img locked.img

$ varnok -dcard.img -c 'ACCESS DFS DISC GAMES $.HELLO' -c 'ERASE DFS DISC GAMES $.HEL*' -c 'RENAME DFS DISC GAMES $.ELITE B.ELITE' -c 'TITLE DFS DISC GAMES "NEW TITLE"' -c 'OPT DFS DISC GAMES 3' -c 'TITLE DFS DISC TWO :2 SIDE2'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Setting the access of $.HELLO to "" on DFS disc 'GAMES'
| Erasing $.HEL* from DFS disc 'GAMES'
| Renaming $.ELITE to B.ELITE on DFS disc 'GAMES'
| Setting the title to "NEW TITLE" on DFS disc 'GAMES'
| Setting the boot option to 3 on DFS disc 'GAMES'
| Setting the title of drive 2 to "SIDE2" on DFS disc 'TWO'
| - Executing done
|
| - Writing the discs' catalogues
| - Writing done
|
| Finished !
|

# RENAME with two names still renames an object on the card.
$ varnok -dcard.img -c 'RENAME DFS DISC TWO DOUBLE'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Renaming DFS disc 'TWO' to 'DOUBLE'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| Finished !
|

# ADFS: a directory, a file into it, access letters.
$ varnok -dcard.img -c 'CDIR ADFS DISC WORK $.NEWDIR' -c 'PUT ADFS DISC WORK $.NEWDIR.NOTES 1900 8023 notes' -c 'ACCESS ADFS DISC WORK $.NEWDIR.NOTES LR'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Creating the directory $.NEWDIR on ADFS disc 'WORK'
| Putting $.NEWDIR.NOTES (77 bytes, load 00001900, exec 00008023) into ADFS disc 'WORK'
| Setting the access of $.NEWDIR.NOTES to "LR" on ADFS disc 'WORK'
| - Executing done
|
| - Writing the discs' catalogues
| - Writing done
|
| Finished !
|

$ varnok -dcard.img --json --contents
| {
|   "entries": [
|     {
|       "position": 0,
|       "type": "FS",
|       "group": "FS ROMs",
|       "object_type": 1,
|       "subtype": 40,
|       "number": 40,
|       "name": "<unknown FS>",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1674240,
|       "size": 16384,
|       "allocated": 16384,
|       "used": 16384,
|       "idle": 0
|     },
|     {
|       "position": 1,
|       "type": "FS",
|       "group": "FS ROMs",
|       "object_type": 1,
|       "subtype": 82,
|       "number": 82,
|       "name": "DFS 2.26",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 2080768,
|       "size": 16384,
|       "allocated": 16384,
|       "used": 16384,
|       "idle": 0
|     },
|     {
|       "position": 2,
|       "type": "TOOL",
|       "group": "tools",
|       "object_type": 2,
|       "subtype": 0,
|       "name": "MONITOR",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 2075136,
|       "size": 5001,
|       "allocated": 5120,
|       "used": 5001,
|       "idle": 119
|     },
|     {
|       "position": 3,
|       "type": "TAPE",
|       "group": "tapes",
|       "object_type": 3,
|       "subtype": 3,
|       "name": "Arcade",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1701888,
|       "size": 285,
|       "allocated": 512,
|       "used": 285,
|       "idle": 227
|     },
|     {
|       "position": 4,
|       "type": "DFS DISC",
|       "group": "DFS discs",
|       "object_type": 3,
|       "subtype": 1,
|       "name": "DOUBLE",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1264128,
|       "size": 409600,
|       "allocated": 409600,
|       "used": 409600,
|       "idle": 0,
|       "contents": {
|         "title": "GAMES",
|         "files": [
|           {
|             "path": "$.ELITE",
|             "directory": false,
|             "load_address": 6400,
|             "exec_address": 6400,
|             "length": 700
|           },
|           {
|             "path": "$.CHUCKIE",
|             "directory": false,
|             "load_address": 4352,
|             "exec_address": 4352,
|             "length": 2600
|           },
|           {
|             "path": "$.README",
|             "directory": false,
|             "load_address": 0,
|             "exec_address": 0,
|             "length": 100
|           },
|           {
|             "path": ":2.$.HELLO",
|             "directory": false,
|             "load_address": 203008,
|             "exec_address": 229411,
|             "length": 77
|           },
|           {
|             "path": ":2.$.DUMP",
|             "directory": false,
|             "load_address": 6400,
|             "exec_address": 6400,
|             "length": 500
|           }
|         ]
|       }
|     },
|     {
|       "position": 5,
|       "type": "DFS DISC",
|       "group": "DFS discs",
|       "object_type": 3,
|       "subtype": 1,
|       "name": "GAMES",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1868288,
|       "size": 204800,
|       "allocated": 204800,
|       "used": 204800,
|       "idle": 0,
|       "contents": {
|         "title": "NEW TITLE",
|         "files": [
|           {
|             "path": "B.ELITE",
|             "directory": false,
|             "load_address": 6400,
|             "exec_address": 6400,
|             "length": 700
|           },
|           {
|             "path": "$.CHUCKIE",
|             "directory": false,
|             "load_address": 4352,
|             "exec_address": 4352,
|             "length": 2600
|           },
|           {
|             "path": "$.README",
|             "directory": false,
|             "load_address": 0,
|             "exec_address": 0,
|             "length": 100
|           },
|           {
|             "path": "B.AGAIN",
|             "directory": false,
|             "load_address": 6400,
|             "exec_address": 6400,
|             "length": 700
|           }
|         ]
|       }
|     },
|     {
|       "position": 6,
|       "type": "TELFS DISC",
|       "group": "TELFS discs",
|       "object_type": 3,
|       "subtype": 4,
|       "name": "HOME",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1700352,
|       "size": 777,
|       "allocated": 1024,
|       "used": 777,
|       "idle": 247
|     },
|     {
|       "position": 7,
|       "type": "DFS DISC",
|       "group": "DFS discs",
|       "object_type": 3,
|       "subtype": 1,
|       "name": "OLD",
|       "deleted": true,
|       "flags": 1,
|       "card_address": 2073600,
|       "size": 1024,
|       "allocated": 1024,
|       "used": 1024,
|       "idle": 0
|     },
|     {
|       "position": 8,
|       "type": "MEDIUM",
|       "group": "other objects",
|       "object_type": 3,
|       "subtype": 0,
|       "name": "VAGUE",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1694720,
|       "size": 512,
|       "allocated": 512,
|       "used": 512,
|       "idle": 0
|     },
|     {
|       "position": 9,
|       "type": "ADFS DISC",
|       "group": "ADFS discs",
|       "object_type": 3,
|       "subtype": 2,
|       "name": "WORK",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1703936,
|       "size": 163840,
|       "allocated": 163840,
|       "used": 163840,
|       "idle": 0,
|       "contents": {
|         "title": "$",
|         "files": [
|           {
|             "path": "$.NEWDIR",
|             "directory": true,
|             "load_address": 0,
|             "exec_address": 0,
|             "length": 1280
|           },
|           {
|             "path": "$.NEWDIR.NOTES",
|             "directory": false,
|             "load_address": 6400,
|             "exec_address": 32803,
|             "length": 77
|           },
|           {
|             "path": "$.README",
|             "directory": false,
|             "load_address": 6400,
|             "exec_address": 6400,
|             "length": 300
|           },
|           {
|             "path": "$.GAMES",
|             "directory": true,
|             "load_address": 0,
|             "exec_address": 0,
|             "length": 1280
|           },
|           {
|             "path": "$.GAMES.ARCADE",
|             "directory": true,
|             "load_address": 0,
|             "exec_address": 0,
|             "length": 1280
|           },
|           {
|             "path": "$.GAMES.ARCADE.ELITE",
|             "directory": false,
|             "load_address": 4352,
|             "exec_address": 4352,
|             "length": 1000
|           },
|           {
|             "path": "$.GAMES.HELLO",
|             "directory": false,
|             "load_address": 4294908160,
|             "exec_address": 4294934563,
|             "length": 77
|           }
|         ]
|       }
|     },
|     {
|       "position": 10,
|       "type": "UE",
|       "group": "UE images",
|       "object_type": 4,
|       "subtype": 3,
|       "number": 3,
|       "name": "UE #3",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1695744,
|       "size": 4096,
|       "allocated": 4096,
|       "used": 4096,
|       "idle": 0
|     },
|     {
|       "position": 11,
|       "type": "FILE",
|       "group": "files",
|       "object_type": 5,
|       "subtype": 0,
|       "name": "EMPTY",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1693696,
|       "size": 512,
|       "allocated": 512,
|       "used": 0,
|       "idle": 512,
|       "load_address": 0,
|       "exec_address": 0
|     },
|     {
|       "position": 12,
|       "type": "FILE",
|       "group": "files",
|       "object_type": 5,
|       "subtype": 0,
|       "name": "LOW",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1691136,
|       "size": 512,
|       "allocated": 512,
|       "used": 1,
|       "idle": 511,
|       "load_address": 255,
|       "exec_address": 65535
|     },
|     {
|       "position": 13,
|       "type": "FILE",
|       "group": "files",
|       "object_type": 5,
|       "subtype": 0,
|       "name": "NOTES",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1692160,
|       "size": 1024,
|       "allocated": 1024,
|       "used": 291,
|       "idle": 733,
|       "load_address": 6400,
|       "exec_address": 32803
|     },
|     {
|       "position": 14,
|       "type": "type 9",
|       "group": "other objects",
|       "object_type": 9,
|       "subtype": 0,
|       "name": "ALIEN",
|       "deleted": false,
|       "flags": 0,
|       "card_address": 1702912,
|       "size": 512,
|       "allocated": 512,
|       "used": 512,
|       "idle": 0
|     }
|   ],
|   "totals": {
|     "entries": 15,
|     "live": 14,
|     "deleted": 1,
|     "used_bytes": 832000,
|     "deleted_bytes": 1536,
|     "free_bytes": 1262144,
|     "area_bytes": 2097152
|   }
| }
!
! <banner>
!

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 15 entries, free pointer 00134800
| note: entry 4 (a DFS disc named 'DOUBLE' at 00134a00) was added as 'TWO'
| note: entry 14 (an unknown object at 0019fc00) is of a type Varnok does not know
| - Checking done
|
| Check             : 15 entries, 0 faults, 2 notes
|

# Room: a file larger than the disc; a file that fits no run of free
# sectors; the 31 files of a DFS side; names too long; a disc that did not
# read sound; nothing written.
+ cp card.img edited.img
+ head -c 300000 games.ssd > big.bin
$ varnok -dcard.img -c 'PUT DFS DISC GAMES $.BIG 0 0 big.bin'
x updating: line 1.1: DFS disc 'GAMES': "$.BIG" (204800 bytes) is
x larger than the disc: its drive 0 holds at most 204288 bytes of files

+ head -c 180000 games.ssd > most.bin
+ head -c 9000 games.ssd > part.bin
+ varnok -dcard.img -c 'PUT DFS DISC GAMES $.MOST 0 0 most.bin'
+ cp card.img edited.img
$ varnok -dcard.img -c 'PUT DFS DISC GAMES $.PART 0 0 part.bin'
x updating: line 1.1: DFS disc 'GAMES': no room for "$.PART" in one
x run of free sectors: it needs 36, the largest free run is 35 (of 76
x free sectors in all)
x hint: DO COMPACT before the PUT compacts the disc first; or EXTRACT the
x disc, then ADD it back bigger with DO BLOWUP <size>

$ cmp card.img edited.img

# DO COMPACT before the PUT moves the side's files together first.
$ varnok -dcard.img -c 'DO COMPACT' -c 'PUT DFS DISC GAMES $.PART 0 0 part.bin'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Compacting drive 0 of DFS disc 'GAMES'
| Putting $.PART (9000 bytes, load 00000000, exec 00000000) into DFS disc 'GAMES'
| - Executing done
|
| - Writing the discs' catalogues
| - Writing done
|
| Finished !
|

$ varnok -dcard.img -c 'GET DFS DISC GAMES $.PART part.out' -c 'GET DFS DISC GAMES $.MOST most.out'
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
| Catalogue entries : 15 (grows to 15)
| Catalogue at      : 00000200 + 000003c0 (+ 00000000 -> 00000200 + 000003c0)
| Objects at        : 00134800 + 000cb800 (+ 00000000 -> 00134800 + 000cb800)
|
| - Executing commands
| Getting $.PART from DFS disc 'GAMES'
| Getting $.MOST from DFS disc 'GAMES'
| - Executing done
|
| Finished !
|

$ cmp part.out part.bin

$ cmp most.out most.bin

$ varnok -dcard.img --check
|
| <banner>
|
| - Checking flash card
| Global header     : 15 entries, free pointer 00134800
| note: entry 4 (a DFS disc named 'DOUBLE' at 00134a00) was added as 'TWO'
| note: entry 14 (an unknown object at 0019fc00) is of a type Varnok does not know
| - Checking done
|
| Check             : 15 entries, 0 faults, 2 notes
|

+ cp card.img edited.img
+ i=0; while [ $i -lt 31 ]; do echo "PUT DFS DISC DOUBLE \$.F$i 0 0 notes"; i=$((i+1)); done > many.txt
$ varnok -dcard.img many.txt
x updating: line 1.29: DFS disc 'DOUBLE': no room for "$.F28": drive 0
x holds 31 files, as many as a DFS catalogue can
x hint: line 1.29 reads: PUT DFS DISC DOUBLE $.F28 0 0 notes

$ varnok -dcard.img -c 'PUT DFS DISC GAMES $.EIGHTCHR 0 0 notes'
x reading: line 1.1: bad disc file name "$.EIGHTCHR": "EIGHTCHR" is
x too long: a DFS name has at most 7 characters

$ varnok -dcard.img -c 'PUT ADFS DISC WORK $.ELEVENCHARS 0 0 notes'
x reading: line 1.1: bad disc file name "$.ELEVENCHARS":
x "ELEVENCHARS" is too long: an ADFS name has at most 10 characters

$ cmp card.img edited.img

+ head -c 2000 /dev/zero > unsound.ssd
+ varnok -dcard.img -c "ADD DFS DISC N BROKEN unsound.ssd"
$ varnok -dcard.img -c 'PUT DFS DISC BROKEN $.X 0 0 notes'
x updating: line 1.1: DFS disc 'BROKEN': the disc does not read sound
x (drive contents are inconsistent): nothing on it is changed

# "-" from the file's 22-byte information header (notes has one); a file with
# neither a header nor a sidecar; an address the script cannot read.
$ varnok -dcard.img -n -c 'PUT DFS DISC DOUBLE - - - notes'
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
| Catalogue entries : 16 (grows to 16)
| Catalogue at      : 00000200 + 00000400 (+ 00000000 -> 00000200 + 00000400)
| Objects at        : 00133e00 + 000cc200 (+ 00000000 -> 00133e00 + 000cc200)
| Putting $.NOTES (55 bytes, load 00001900, exec 00008023) into DFS disc 'DOUBLE'
| <file data: 55 bytes at disc byte 00000200>
| <structure: 512 bytes at disc byte 00000000>
|
| Dry run: nothing was written.
|

$ varnok -dcard.img -c 'PUT DFS DISC DOUBLE - - - big.bin'
x reading: line 1.1: file 'big.bin' has neither an information header
x nor a .inf sidecar to take the name from
x hint: give the name and both addresses on the line

$ varnok -dcard.img -c 'PUT DFS DISC DOUBLE $.X 1G - notes'
x reading: line 1.1: expected load address (up to 8 hexadecimal
x digits, or -), got '1G'

# --layout: --contents with each file's start sector and access, and each
# side's boot option and free space; in JSON as new keys.
$ varnok -dcard.img --layout
|
| <banner>
|
| Catalogue :
|
| Type       No  Name               Size       Used       Idle
| FS         40  <unknown FS>      16384      16384          0
| FS         82  DFS 2.26          16384      16384          0
|
| TOOL           MONITOR            5120       5001        119
|
| DFS DISC       BROKEN             2048       2048          0
|                title ""
|                drive 0: boot option 0, 0 sectors free, the largest run 0
|                (drive 0: drive contents are inconsistent)
| DFS DISC       DOUBLE           409600     409600          0
|                title "GAMES"
|                  File        Load     Exec     Length Start  Access
|                  $.ELITE     00001900 00001900 0002bc 00000a
|                  $.CHUCKIE   00001100 00001100 000a28 000028
|                  $.README    00000000 00000000 000064 00003c
|                  :2.$.HELLO  00031900 00038023 00004d 000004
|                  :2.$.DUMP   00001900 00001900 0001f4 000002
|                drive 0: boot option 0, 783 sectors free, the largest run 739
|                drive 2: boot option 0, 795 sectors free, the largest run 795
| DFS DISC       GAMES            204800     204800          0
|                title "NEW TITLE"
|                  File       Load     Exec     Length Start  Access
|                  $.PART     00000000 00000000 002328 0002d4
|                  $.MOST     00000000 00000000 02bf20 000014
|                  B.ELITE    00001900 00001900 0002bc 000005
|                  $.CHUCKIE  00001100 00001100 000a28 000008
|                  $.README   00000000 00000000 000064 000013
|                  B.AGAIN    00001900 00001900 0002bc 000002
|                drive 0: boot option 3, 40 sectors free, the largest run 40
|
| ADFS DISC      WORK             163840     163840          0
|                title "$"
|                  File                  Load     Exec     Length Start  Access
|                  $.NEWDIR              (directory)              00000e DLR
|                  $.NEWDIR.NOTES        00001900 00008023 00004d 000013 LR
|                  $.README              00001900 00001900 00012c 000007 WR
|                  $.GAMES               (directory)              000009 DR
|                  $.GAMES.ARCADE        (directory)              000014 DR
|                  $.GAMES.ARCADE.ELITE  00001100 00001100 0003e8 00001e WR
|                  $.GAMES.HELLO         ffff1900 ffff8023 00004d 000019 WR
|                drive 0: boot option 0, 610 sectors free, the largest run 606
|
| TELFS DISC     HOME               1024        777        247
|
| TAPE           Arcade              512        285        227
|
| UE          3  UE #3              4096       4096          0
|
| FILE           EMPTY               512          0        512
| FILE           LOW                 512          1        511
| FILE           NOTES              1024        291        733
|
| type 9         ALIEN               512        512          0
| MEDIUM         VAGUE               512        512          0
|
| Deleted (their room is not free until RECLAIM moves the live objects over it):
| DFS DISC       OLD                1024       1024          0
|
| 16 entries: 15 live, 1 deleted
| Space: 815K used, 2K deleted, 1230K free of 2048K
|

$ varnok -dcard.img --json --layout 2>/dev/null | grep '"start_sector"\|"access"\|"boot_option"' | sort | uniq -c | sort -rn | head -5
|      11             "access": ""
|       4             "boot_option": 0,
|       3             "access": "WR"
|       2             "start_sector": 20,
|       2             "start_sector": 2,
