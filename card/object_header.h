// The object header: the sector in front of every object's data, which
// records the object's catalogue entry as it was added. The rescue names
// objects from these headers where the catalogue is lost, and the check and
// the write-back confirm a record against its object's header.
//
//   Offset  Width   Object header (512 bytes, just below the entry's address)
//   0       8       "DunraEnt", no terminator
//   8       8       zero (u32 at 8: the tag of a -f run, in the headers it
//                   writes ahead of its objects' data, card/discard_note.h)
//   16      64      the object's catalogue entry record
//   80      432     zero
#ifndef CARD_OBJECT_HEADER_H_
#define CARD_OBJECT_HEADER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card/catalogue_entry.h"

constexpr char kObject_Header_Signature[] = "DunraEnt";  // 8 bytes on the card

// Fills the 512-byte block with the object header of the entry.
void Encode_Object_Header(const Catalogue_Entry& entry, uint8_t* block);

// The tag in the header in `block`: 0 in every header but those a -f run
// writes first, as the mark of its own.
uint32_t Object_Header_Tag(const uint8_t* block);
void Set_Object_Header_Tag(uint8_t* block, uint32_t tag);
// Puts the entry's record in the header in `block`, keeping the rest of the
// sector as it is.
void Set_Object_Header_Record(uint8_t* block, const Catalogue_Entry& entry);

// The fields in which an object header's record and a catalogue record of
// the same object must agree -- type, subtype, card address, size, and a
// file's load and exec addresses and length -- as "size 00000200 (the
// catalogue 0000012c)" for each one that differs. Name and flags may
// differ: RENAME and DELETE change only the catalogue.
std::vector<std::string> Object_Record_Differences(const Catalogue_Entry& header,
                                                   const Catalogue_Entry& record);

// The record in the object header in `block`, as it stands; none when the
// block does not begin with the signature.
std::optional<Catalogue_Entry> Object_Header_Record(const uint8_t* block);
// The entry recorded in the object header in `block`, when the block is the
// object header of an object lying at `header_address`: the signature, and a
// record whose card address lies just above the header and whose room ends
// inside the area. None for anything else.
std::optional<Catalogue_Entry> Decode_Object_Header(const uint8_t* block, uint32_t header_address);

#endif  // CARD_OBJECT_HEADER_H_
