# Input that is too large: a script line longer than 64K characters or a
# script source larger than 16M bytes is refused at once, and text that a
# message echoes is shortened (64 characters, 256 for file names), so that
# neither memory nor standard error is flooded.

+ sh $FIXTURES/small_card.sh card.img
+ printf 'DELETE FS 12 ' > extra.txt && head -c 60000 /dev/zero | tr '\0' x >> extra.txt
$ varnok -dcard.img extra.txt
x reading: line 1.1: expected nothing, got
x 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'

+ echo "# a long line follows" > long.txt && head -c 1000000 /dev/zero | tr '\0' x >> long.txt
$ varnok -dcard.img -c "DO NONE" long.txt
x start: line 2.2: script line is longer than 65536 characters

$ varnok -dcard.img -c "$(head -c 100000 /dev/zero | tr '\0' y)"
x start: line 1.1: script line is longer than 65536 characters

$ varnok -dcard.img /dev/zero
x start: script file '/dev/zero' is larger than 16777216 bytes

$ varnok -dcard.img -c "EXTRACT FS 12 $(head -c 300 /dev/zero | tr '\0' n)" >/dev/null
!
! Varnok: fatal error: cannot open file
! Varnok: 'nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...'
? 1

$ varnok -dcard.img -$(head -c 100 /dev/zero | tr '\0' q)
x usage: unknown option:
x -qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq...

# (Only the message: the usage text that follows is in format.t.)
$ varnok-format -dnew.img -s1M $(head -c 100 /dev/zero | tr '\0' a) 2>&1 >/dev/null | head -3
|
| varnok-format: usage error: unexpected argument:
| varnok-format: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...
