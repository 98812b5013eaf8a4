# Every disc image is opened and checked as its line states, with or without
# DO options. One that does not read sound is stored exactly as the line asks,
# with a warning that names another reading under which it is sound: often an
# interleaved image (.adl) given lacing N, or an image of the other type.

+ make-samples .
+ varnok-format -dwork.img -s4M
+ varnok -dwork.img -c "DO BLOWUP 640K" -c "ADD ADFS DISC N WORK work.adf"
+ varnok -dwork.img -c "EXTRACT ADFS DISC I WORK work.adl"
+ varnok-format -dcard.img -s4M

$ varnok -dcard.img -c "ADD ADFS DISC N MW work.adl" -c "ADD DFS DISC N W2 work.adf" -c "ADD ADFS DISC I MW2 work.adl"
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
| Objects at        : 00400000 + 00000000 (+ 00168600 -> 00297a00 + 00168600)
|
| - Executing commands
| Adding ADFS disc 'MW'
| Adding DFS disc 'W2'
| Adding ADFS disc 'MW2'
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
!
! Varnok: warning: line 1.1: the image does not read as a sound ADFS disc with
! Varnok: lacing N (drive error 'some drive data is missing'); it reads as a
! Varnok: sound ADFS disc with lacing I
!
! Varnok: warning: line 2.1: the image does not read as a sound DFS disc with
! Varnok: lacing N (drive error 'some drive data is missing'); it reads as a
! Varnok: sound ADFS disc with lacing N
$ varnok -dcard.img -c "DO SHRINK" -c "ADD ADFS DISC N MW3 work.adl"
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
| Catalogue entries : 3 (grows to 4)
| Catalogue at      : 00000200 + 000000c0 (+ 00000040 -> 00000200 + 00000100)
| Objects at        : 00297a00 + 00168600 (+ 000a0200 -> 001f7800 + 00208800)
|
| - Executing commands
| Adding ADFS disc 'MW3'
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
!
! Varnok: warning: line 2.1: drive processing ignored due to drive error 'some
! Varnok: drive data is missing'
!
! Varnok: warning: line 2.1: the image reads as a sound ADFS disc with lacing I

# The warned images are stored as the lines asked: the .adl file as it is.
$ varnok -dcard.img -c "EXTRACT ADFS DISC N MW mw.out" >/dev/null; cmp mw.out work.adl

