// Entry descriptions: the texts through which entries are shown to the user.
//
// Catalogue_Entry::Describe fills a template in which four-character
// placeholders stand for the entry's fields:
//
//   %tyd %tyh   object type, decimal / 2 hex digits
//   %std %sth   subtype (FS number, UE number, medium kind), decimal / 2 hex
//   %nms        name, as it is
//   %prh        flags, 2 hex digits
//   %cah        card address, 8 hex digits
//   %abh        allocated size (size rounded up to 512), 8 hex digits
//   %pbh        data length, 8 hex digits
//   %vbh        allocated size - data length, 8 hex digits
//   %lah %eah   files only: load and exec address, 4 hex digits
//
// Hexadecimal is lower case and zero-padded; a wider value is shown in full.
// Placeholders are found only in the template's own text, so a name that
// holds "%nms" is copied as it is. Placeholders of another class (%lah in a
// tool's description) stay in the text.
#ifndef CARD_DESCRIBE_H_
#define CARD_DESCRIBE_H_

#include <string>

#include "card/catalogue_entry.h"

// How Describe_Kind names an object: the phrase with its article that names
// the object ("a DFS disc named 'GAMES'", "an FS #81"), or the kind word alone
// ("DFS disc", "FS"), which callers follow with the name as they need it.
enum class Kind_Text { kPhrase, kWord };

// The kind of `entry` as `text` asks. Type codes without a kind give "an
// unknown object" / "unknown object".
std::string Describe_Kind(const Catalogue_Entry& entry, Kind_Text text);

#endif  // CARD_DESCRIBE_H_
