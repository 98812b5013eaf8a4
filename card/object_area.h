// Object placement: where objects lie in an area, how a new one is written,
// and whether a run's new objects fit.
//
// An area is filled from both ends: the global header and the catalogue grow
// up from card address 0, the objects grow down from the top of the object
// area, and the header's free pointer marks the lowest byte in use by them.
// Each object is an object header followed by its data:
//
//   Offset  Width   Object header (512 bytes, just below the entry's address)
//   0       8       "DunraEnt", no terminator
//   8       8       zero (u32 at 8: the tag of a -f run, in the headers it
//                   writes ahead of its objects' data, card/discard_note.h)
//   16      64      the object's catalogue entry record
//   80      432     zero
//
// The data is written from the pieces, padded with 0x7A to a whole sector;
// the rest of the room (a file's idle bytes) is left as it was.
//
// The driver keeps two Object_Area records: the card as it was (bytes added
// 0) and as it will be (bytes added = the room that all ADD and NEW commands
// of the run need). Bytes added and the extent are 64-bit on purpose: a run's
// total of new objects must never wrap around 32 bits and so appear to fit.
// When bytes added exceeds the objects start, Get_Start is 0, which lies below
// any catalogue end, so the driver's fit check fails.
#ifndef CARD_OBJECT_AREA_H_
#define CARD_OBJECT_AREA_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "card/catalogue.h"
#include "card/catalogue_entry.h"
#include "card/flash_card.h"
#include "card/object_pieces.h"

constexpr char kObject_Header_Signature[] = "DunraEnt";  // 8 bytes on the card

// Fills the 512-byte block with the object header of the entry.
void Encode_Object_Header(const Catalogue_Entry& entry, uint8_t* block);

// The tag in the header in `block`: 0 in every header but those a -f run
// writes first, as the mark of its own.
uint32_t Object_Header_Tag(const uint8_t* block);
void Set_Object_Header_Tag(uint8_t* block, uint32_t tag);

// The fields in which an object header's record and a catalogue record of
// the same object must agree -- type, subtype, card address, size, and a
// file's load and exec addresses and length -- as "size 00000200 (the
// catalogue 0000012c)" for each one that differs. Name and flags may
// differ: RENAME and DELETE change only the catalogue.
std::vector<std::string> Object_Record_Differences(const Catalogue_Entry& header,
                                                   const Catalogue_Entry& record);

// The record in the object header in `block`, as it stands; null when the
// block does not begin with the signature.
std::unique_ptr<Catalogue_Entry> Object_Header_Record(const uint8_t* block);
// The entry recorded in the object header in `block`, when the block is the
// object header of an object lying at `header_address`: the signature, and a
// record whose card address lies just above the header and whose room ends
// inside the area. Null for anything else.
std::unique_ptr<Catalogue_Entry> Decode_Object_Header(const uint8_t* block,
                                                      uint32_t header_address);
// The same for the sector at `header_address` on the card; null too when the
// sector is not there.
std::unique_ptr<Catalogue_Entry> Read_Object_Header(Flash_Card& card, uint32_t header_address);
// The object header in front of the object that `record` describes, when it
// is there and records the same object (Object_Record_Differences finds
// nothing); null otherwise.
std::unique_ptr<Catalogue_Entry> Confirming_Object_Header(Flash_Card& card,
                                                          const Catalogue_Entry& record);

class Object_Area {
 public:
  Object_Area(Flash_Card& card, const Flash_Card_Catalogue& old_catalogue, uint64_t bytes_added);

  // Objects start - bytes added, or 0 if that would be below 0: the free
  // pointer after the new objects.
  uint32_t Get_Start() const;
  // Objects size + bytes added.
  uint64_t Get_Extent() const;
  uint64_t Get_Bytes_Added() const { return bytes_added_; }
  bool Is_Written() const { return written_; }

  // Writes the object's data and, through the write buffer, its object header.
  void Write_Object(const Catalogue_Entry& entry, const std::vector<Data_Piece>& pieces);
  // Writes out the card's pending run if an object went through it.
  void Flush_If_Written();

 private:
  Flash_Card& card_;
  bool written_ = false;
  uint32_t objects_start_;
  uint32_t objects_size_;
  uint64_t bytes_added_;
};

#endif  // CARD_OBJECT_AREA_H_
