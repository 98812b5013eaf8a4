// The hints that follow the failures of a card that cannot be used as it is
// (base/failure.h): one short line each (at most 65 characters, so that
// "Varnok: hint: " and the hint fit one message line; a second line follows a
// newline), naming the way out. They point to
// the two options that deal with a damaged card, --check (which reads and
// reports, driver/card_check.h) and --rescue (which rebuilds the catalogue
// from the objects, card/rescue.h), or to the formatter.
#ifndef CARD_HINTS_H_
#define CARD_HINTS_H_

// "Flash card global header has wrong signature", and the check that finds
// it: two lines, the second for a card whose header was damaged (the rescue
// needs no header: it finds the objects and rebuilds the header itself).
constexpr char kHint_Unformatted[] =
    "if the card is new, run varnok-format to format it\n"
    "if it is not new, run varnok with --rescue to rebuild it";
// "Flash card catalogue is inconsistent with free pointer"
constexpr char kHint_Inconsistent[] =
    "run varnok with --check, then --rescue to rebuild the catalogue";
// "Flash card catalogue entry <n> lies beyond the end of the card area"
constexpr char kHint_Beyond_End[] = "run varnok with --check to see which objects lie off the card";
// "Flash card catalogue entries <a> and <b> overlap on the card"
constexpr char kHint_Overlap[] = "run varnok with --check to see every overlap, then --rescue";
// "failed to read from flash card @ ..."
constexpr char kHint_Unreadable[] = "run varnok with --check to see what the card can still read";
// A check that found the catalogue at fault.
constexpr char kHint_Rescue[] = "run varnok with --rescue to rebuild the catalogue";
// A write-back that was interrupted: the card says so itself.
constexpr char kHint_Interrupted[] = "run varnok with --rescue to complete it";
// "flash card reads back other bytes than written @ ..." (--verify).
constexpr char kHint_Failing_Card[] =
    "the card may be failing, or counterfeit (holding less than it\n"
    "reports): BACKUP what it holds, then try varnok-format --probe";

#endif  // CARD_HINTS_H_
