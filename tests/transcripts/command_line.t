# The command line: banner, options, usage errors and the final checks.
# Nothing here reaches a card: every case ends before the run starts.

$ varnok
|
| <banner>
|
!
! Varnok: usage error: please specify the -d option
!
! Usage: Varnok [option...] [script file...]
!
! [option] is one of :
! -d<device>  : flash card is device <device>
! -a<number>  : select area <number> (1-99)
! -f          : discard old contents of flash card
! -l          : list the new flash card catalogue
! -c "<line>" : add single script line <line>
!
! [x] means x is optional
! <x> means x is required
! x... means one or more times x
! Varnok: hint: varnok --help shows every option and command
? 1

$ varnok -dcard.img
|
| <banner>
|
!
! Varnok: usage error: no script lines to execute
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1

# An empty -c line is still a script line, so the checks pass; -c as the last
# argument stores nothing.
$ varnok -dcard.img -c
|
| <banner>
|
!
! Varnok: usage error: no script lines to execute
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1

$ varnok -c "# x"
|
| <banner>
|
!
! Varnok: usage error: please specify the -d option
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1

$ varnok -lx
|
| <banner>
|
!
! Varnok: usage error: syntax: -l, used: -lx
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1

$ varnok -cfoo
|
| <banner>
|
!
! Varnok: usage error: syntax: -c, used: -cfoo
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1

$ varnok -x
|
| <banner>
|
!
! Varnok: usage error: unknown option: -x
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1

$ varnok -D/dev/sdb
|
| <banner>
|
!
! Varnok: usage error: unknown option: -D/dev/sdb
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1

# "-" alone is a script read from standard input.
$ printf 'BAD\n' | varnok - -a0 -dcard.img
|
| <banner>
|
!
! Varnok: usage error: area number must be between 1 and 99 (inclusive)
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1
$ printf '' | varnok -dcard.img -c x -
|
| <banner>
|
!
! Varnok: fatal error: cannot access flash card at 'card.img'
? 1

$ varnok -d
|
| <banner>
|
!
! Varnok: usage error: syntax: -d<device>, used: -d
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1

$ varnok -dcard.img -a
|
| <banner>
|
!
! Varnok: usage error: syntax: -a<number>, used: -a
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1

# Areas outside 1 to 99, text that is no number, and numbers too large for 32
# bits (which must not wrap round into range) are all refused.
$ for a in 0 100 x -1 4294967297 99999999999999999999; do varnok -dcard.img -a$a -c "#" 2>&1 >/dev/null | sed -n 2p; done
| Varnok: usage error: area number must be between 1 and 99 (inclusive)
| Varnok: usage error: area number must be between 1 and 99 (inclusive)
| Varnok: usage error: area number must be between 1 and 99 (inclusive)
| Varnok: usage error: area number must be between 1 and 99 (inclusive)
| Varnok: usage error: area number must be between 1 and 99 (inclusive)
| Varnok: usage error: area number must be between 1 and 99 (inclusive)

# The script file is read when the scan reaches it, so a missing file named
# before an unknown option is what gets reported.
$ varnok -dcard.img missing.txt -x
|
| <banner>
|
!
! Varnok: fatal error: cannot open file 'missing.txt'
? 1

# A directory is no script file.
+ mkdir scripts
$ varnok -dcard.img scripts
|
| <banner>
|
!
! Varnok: fatal error: cannot open file 'scripts'
? 1

# Area and list checks come after the scan: -c, -f, line stores "line".
$ varnok -a0 -c -f line
|
| <banner>
|
!
! Varnok: usage error: please specify the -d option
! <usage>
! Varnok: hint: varnok --help shows every option and command
? 1
