/*
 * Reads object headers back from the card and writes new objects with theirs. Write_Object only
 * leaves the header in the card's write buffer and sets written_, so a Flush_If_Written has to
 * follow the last object.
 */
#include "card/object_area.h"

std::optional<Catalogue_Entry> Confirming_Object_Header(Flash_Card& card,
                                                        const Catalogue_Entry& record) {
  std::optional<Catalogue_Entry> header =
      Read_Object_Header(card, record.Get_Card_Address() - kObject_Header_Size);
  // A missing header is already empty and falls through to the return; only one that contradicts
  // the record is dropped here.
  if (header && !Object_Record_Differences(*header, record).empty()) return std::nullopt;
  return header;
}

std::optional<Catalogue_Entry> Read_Object_Header(Flash_Card& card, uint32_t header_address) {
  uint8_t block[kObject_Header_Size];
  // Alignment is tested first, so a misaligned address costs no card read.
  if (header_address % kCard_Sector_Size != 0 ||
      !card.Read_If_Present(header_address, block, kObject_Header_Size)) {
    return std::nullopt;
  }
  return Decode_Object_Header(block, header_address);
}

Object_Area::Object_Area(Flash_Card& card, const Flash_Card_Catalogue& old_catalogue,
                         uint64_t bytes_added)
    : card_(card),
      objects_start_(old_catalogue.Get_Objects_Start()),
      objects_size_(old_catalogue.Get_Objects_Size()),
      bytes_added_(bytes_added) {}

uint32_t Object_Area::Get_Start() const {
  // Compared before subtracting, since the unsigned difference would wrap: 0x100001 added to a
  // start of 0x100000 gives 0.
  if (bytes_added_ > objects_start_) return 0;
  return uint32_t(objects_start_ - bytes_added_);
}

uint64_t Object_Area::Get_Extent() const {
  return objects_size_ + bytes_added_;
}

void Object_Area::Write_Object(const Catalogue_Entry& entry,
                               const std::vector<Data_Piece>& pieces) {
  Write_Pieces(card_, entry.Get_Card_Address(), entry.Get_Data_Length(), pieces);
  uint8_t header[kObject_Header_Size];
  Encode_Object_Header(entry, header);
  // Directly below the data just written, so it joins the pending run in
  // front; the next object, placed below this header, joins in front again.
  card_.Buffered_Write(entry.Get_Card_Address() - kObject_Header_Size, header, kObject_Header_Size);
  written_ = true;
}

void Object_Area::Flush_If_Written() {
  // Without an object of this area, bytes others left pending stay pending.
  if (!written_) return;
  card_.Flush_Pending();
  written_ = false;
}
