# What users of other tools expect: --help and --version, "-" for a script
# on standard input, and a dry run that stops after the fit check.

$ varnok --help
|
| <banner>
|
| Usage: Varnok [option...] [script file...]
|
| [option] is one of :
| -d<device>  : flash card is device <device>
| -a<number>  : select area <number> (1-99)
| -f          : discard old contents of flash card
| -l          : list the new flash card catalogue
| -c "<line>" : add single script line <line>
|
| [x] means x is optional
| <x> means x is required
| x... means one or more times x
|
| Other options:
| -n, --dry-run : read and check every line, show the summary and the fit
|                 check, then stop: nothing is written or listed
| --list        : list the catalogue as a table: type, number, name, size
| --json        : list the catalogue as one JSON document on standard output
|                 (everything else then goes to standard error)
| --contents    : with --list or --json, the title and files of every disc
| --inf         : EXTRACT of a FILE also writes <file>.inf: its name, load and
|                 exec address and length, as ADD FILE - - - <file> reads them
| --uef         : EXTRACT of a TAPE writes a UEF file whatever the file's name
|                 (a name ending in .uef always gets one)
| --layout      : --contents with each file's start sector and access, and
|                 each side's boot option and free space
| --no-inf      : GET writes bare files, no .inf sidecars beside them
| --check       : check the card and report what is wrong; writes nothing
| --rescue      : rebuild a damaged catalogue from the objects on the card
|                 (with -n: only show what it would write)
| --verify      : after writing, read every sector the run wrote back from the
|                 card itself, past the host's cache, and compare
| --quiet       : no progress line on standard error during long work
| --progress    : the progress line even when standard error is not a terminal
| -h, --help    : show this text
| --version     : show the version
|
| With -l, --list or --json and no script lines, the card is only listed.
| A script file named - is read from standard input.
|
| Script commands, one per line (# in the first column: a comment):
| ADD FS <number> <file>                    a 16K filing system ROM (0: recognise it)
| ADD TOOL <name> <file>
| ADD DFS DISC <N|I> <name> <file>          N: sides one after the other
| ADD ADFS DISC <N|I> <name> <file>         I: tracks interleaved (.dsd, .adl)
| ADD TELFS DISC <name> <file>
| ADD TAPE <name> <file>                    a UEF file (gzipped or not) or raw tape
| ADD UE <number> <file>                    a 4K UE image
| ADD FOLDER <directory>                    its disc images, tapes and FS ROMs
| ADD MMB <file>                            every disc of an MMB file, as DFS discs
| ADD FILE <name|-> <load|-> <exec|-> <file>  '-': from the file's information header
| NEW DFS DISC <name> <size>                1K to 400K
| NEW ADFS DISC <name> <size>               2K to 512M
| NEW FILE <name> <room>                    up to 16M
| DELETE <type> <name or number>
| UNDELETE <type> <name or number> [<new name>]  bring a deleted object back
| RENAME <type> <old name> <new name>
| RECLAIM                                   free deleted room (in a run of its own)
| EXTRACT <type> [N|I] <name or number> <file>
| BACKUP <directory>
| DO SHRINK | COMPACT | BLOWUP <size> | NOSHRINK | NOCOMPACT | NOBLOWUP | NONE
| DO REPLACE | NOREPLACE                    later ADDs replace objects of their name
|
| Files inside a DFS or ADFS disc on the card (<disc>: DFS DISC or ADFS DISC
| and its name; names as the disc writes them: $.ELITE, :2.B.GAME, $.GAMES.X;
| patterns with * and #):
| GET <disc> <name or pattern> <file or folder/>  with <file>.inf beside each
| PUT <disc> <name|-> <load|-> <exec|-> <file>    '-': from its header or .inf
| ERASE <disc> <name or pattern>
| RENAME <disc> <old name> <new name>
| ACCESS <disc> <name or pattern> [L|LWRE]
| TITLE <disc> [:2] <title>                 OPT <disc> [:2] <0 to 3>
| CDIR ADFS DISC <name> <directory>
| e.g.  GET DFS DISC GAMES * games/
|       PUT DFS DISC GAMES $.HELLO 1900 8023 hello.bin
|
| <type> is FS, TOOL, MEDIUM, DFS DISC, ADFS DISC, TAPE, TELFS DISC, UE or FILE.
| A run holds ADD and NEW, or DELETE and UNDELETE, or RENAME, or BACKUP and
| EXTRACT lines.
| GET runs with BACKUP and EXTRACT; PUT, ERASE, RENAME of a file, ACCESS,
| TITLE, OPT and CDIR form a run of their own, written together.
|
$ varnok --version
|
| <banner>
|
$ varnok -h -dcard.img -x
x usage: unknown option: -x
$ varnok-format --version
|
| <format banner>
|

+ varnok-format -dcard.img -s1M
+ make-samples .
+ cp card.img before.img

# A dry run reads and checks every line and shows the summary and the fit
# check; nothing is written, and a run that would not fit still fails.
$ varnok -dcard.img -n -c "ADD DFS DISC N GAMES games.ssd" -c "ADD TAPE T arcade.uef"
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
| Objects at        : 00100000 + 00000000 (+ 00032600 -> 000cda00 + 00032600)
|
| Dry run: nothing was written.
|
$ cmp card.img before.img
$ varnok -dcard.img --dry-run -c "ADD DFS DISC N GAMES games.ssd" -c "NEW ADFS DISC BIG 900K"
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
| Objects at        : 00100000 + 00000000 (+ 00113400 -> 00000000 + 00113400)
|
!
! Varnok: fatal error: the new objects do not fit
! Varnok: hint: the run needs 1102K, the card has 1023K free
? 1

# A script from standard input.
$ printf 'ADD TAPE T arcade.uef\nDO SHRINK\n' | varnok -dcard.img --list -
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
| Adding tape 'T'
| - Executing done
|
| - Flushing flash card catalogue
| - Flushing done
|
| - Flushing flash card global header
| - Flushing done
|
| Catalogue :
|
| Type       No  Name       Size       Used       Idle
| TAPE           T           512        285        227
|
| 1 entry: 1 live, 0 deleted
| Space: 1K used, 0K deleted, 1022K free of 1024K
|
| Finished !
|
