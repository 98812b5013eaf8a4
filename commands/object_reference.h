// Object references and the two catalogue searches that all commands share.
//
// DELETE, RENAME and EXTRACT name an object on the card by its type keyword
// and then a number (FS, UE) or a name (all other types). The reference
// becomes a search template: an entry of the kind's class, object type and
// subtype, carrying the number as its subtype or the name as typed, with zero
// address, size and flags. A MEDIUM template has subtype 0 and so stands for
// every medium kind.
//
// Only live entries count: those that are neither deleted nor of type 0.
// Names match as the catalogue matches them (card/catalogue.h). Both
// searches ask the catalogue's index for the live entries that share the
// object type and name (or number), so a run that adds thousands of objects
// does not walk the catalogue once per object; the answer, including which of
// several matching entries comes first, is the one a walk in vector order
// gives.
#ifndef COMMANDS_OBJECT_REFERENCE_H_
#define COMMANDS_OBJECT_REFERENCE_H_

#include <string>

#include "base/script_source.h"
#include "card/catalogue.h"
#include "card/catalogue_entry.h"

// Reads the number or name that follows the type keyword (already read):
// "FS number" / "UE number", or an object name of at most 48 characters (37
// for FILE).
Catalogue_Entry Read_Object_Reference(Script_Line& line, Object_Kind kind);

// The first live entry, in vector order, that the template refers to; none
// fails with "<phrase of the template> does not exist".
Catalogue_Entry& Find_Entry(const Flash_Card_Catalogue& catalogue,
                            const Catalogue_Entry& search_template, const Script_Line& line);

// The first live entry, in vector order, that takes the entry's name or
// number; nullptr when there is none.
Catalogue_Entry* Name_Holder(const Flash_Card_Catalogue& catalogue, const Catalogue_Entry& entry);

// Fails with "<phrase of the checked entry> already exists", `holder` taking
// its name: with the hint that names the holder where it is of another kind,
// else with `same_kind_hint` where one is given.
[[noreturn]] void Refuse_Taken_Name(const Catalogue_Entry& holder, const Catalogue_Entry& entry,
                                    const Script_Line& line, const std::string& same_kind_hint);

// Returns when no live entry takes the entry's name or number; otherwise fails
// as Refuse_Taken_Name does, without a hint of its own.
void Check_Name_Free(const Flash_Card_Catalogue& catalogue, const Catalogue_Entry& entry,
                     const Script_Line& line);

#endif  // COMMANDS_OBJECT_REFERENCE_H_
