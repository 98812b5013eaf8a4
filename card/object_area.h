// Object placement: where objects lie in an area, how a new one is written,
// and whether a run's new objects fit.
//
// An area is filled from both ends: the global header and the catalogue grow
// up from card address 0, the objects grow down from the top of the object
// area, and the header's free pointer marks the lowest byte in use by them.
// Each object is an object header (card/object_header.h) followed by its
// data.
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
#include <optional>
#include <string>
#include <vector>

#include "card/catalogue.h"
#include "card/catalogue_entry.h"
#include "card/flash_card.h"
#include "card/object_header.h"
#include "card/object_pieces.h"

// The object header (Decode_Object_Header) in the sector at `header_address`
// on the card; none too when the sector is not there.
std::optional<Catalogue_Entry> Read_Object_Header(Flash_Card& card, uint32_t header_address);
// The object header in front of the object that `record` describes, when it
// is there and records the same object (Object_Record_Differences finds
// nothing); none otherwise.
std::optional<Catalogue_Entry> Confirming_Object_Header(Flash_Card& card,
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
