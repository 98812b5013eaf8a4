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
x usage: no script lines to execute

# An empty -c line is still a script line, so the checks pass; -c as the last
# argument stores nothing.
$ varnok -dcard.img -c
x usage: no script lines to execute

$ varnok -c "# x"
x usage: please specify the -d option

$ varnok -lx
x usage: syntax: -l, used: -lx

$ varnok -cfoo
x usage: syntax: -c, used: -cfoo

$ varnok -x
x usage: unknown option: -x

$ varnok -D/dev/sdb
x usage: unknown option: -D/dev/sdb

# "-" alone is a script read from standard input.
$ printf 'BAD\n' | varnok - -a0 -dcard.img
x usage: area number must be between 1 and 99 (inclusive)
$ printf '' | varnok -dcard.img -c x -
x start: cannot access flash card at 'card.img'
x hint: the host says: no such file or device

$ varnok -d
x usage: syntax: -d<device>, used: -d

$ varnok -dcard.img -a
x usage: syntax: -a<number>, used: -a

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
x start: cannot open file 'missing.txt'

# A directory is no script file.
+ mkdir scripts
$ varnok -dcard.img scripts
x start: cannot open file 'scripts'

# Area and list checks come after the scan: -c, -f, line stores "line".
$ varnok -a0 -c -f line
x usage: please specify the -d option
