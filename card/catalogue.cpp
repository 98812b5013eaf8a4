#include "card/catalogue.h"

#include <algorithm>

#include "base/messages.h"

namespace {

void Refuse_First(const std::vector<Catalogue_Problem>& problems) {
  if (const Catalogue_Problem* problem = First_Refused(problems)) {
    Fatal_Error(Refusal_Message(*problem), Refusal_Hint(*problem));
  }
}

// <0, 0 or >0; a name that begins the other comes first.
int Compare_Names(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const uint8_t x = Fold_Name_Byte(a[i]);
    const uint8_t y = Fold_Name_Byte(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The index key of an entry: its object type, then its number (FS, UE) or
// its name folded to lower case.
std::string Lookup_Key(const Catalogue_Entry& entry) {
  // The type byte leads the key, so equal names under two object types never share an index slot.
  std::string key(1, char(entry.Get_Object_Type()));
  if (Is_Known_By_Number(entry.Get_Object_Type())) return key + char(entry.Get_Subtype());
  for (char c : entry.Get_Name()) key += char(Fold_Name_Byte(c));
  return key;
}

}  // namespace

uint32_t Read_Records(Flash_Card& card, uint32_t address, uint64_t count,
                      const std::function<bool(Catalogue_Entry)>& take) {
  constexpr uint32_t kPiece_Bytes = 0x10000;
  std::vector<uint8_t> piece(kPiece_Bytes);
  uint32_t read = 0;
  while (read < count) {
    const uint64_t at = address + uint64_t{read} * kEntry_Record_Size;
    const uint64_t wanted = std::min<uint64_t>(kPiece_Bytes, (count - read) * kEntry_Record_Size);
    const uint32_t bytes = uint32_t(Round_Up_To_Card_Sector(wanted));
    if (at + bytes > kArea_Span || !card.Read_If_Present(uint32_t(at), piece.data(), bytes)) {
      break;
    }
    for (uint32_t offset = 0; offset < wanted; offset += kEntry_Record_Size) {
      if (!take(Decode_Entry(piece.data() + offset))) return read;
      ++read;
    }
  }
  return read;
}

bool Same_Object_Name(const std::string& a, const std::string& b) {
  return a.size() == b.size() && Compare_Names(a, b) == 0;
}

bool Refers_To(const Catalogue_Entry& search_template, const Catalogue_Entry& entry) {
  if (!Takes_Name(entry, search_template)) return false;
  return Is_Known_By_Number(entry.Get_Object_Type()) || search_template.Get_Subtype() == 0 ||
         search_template.Get_Subtype() == entry.Get_Subtype();
}

bool Takes_Name(const Catalogue_Entry& holder, const Catalogue_Entry& entry) {
  if (holder.Is_Vacant() || holder.Get_Object_Type() != entry.Get_Object_Type()) return false;
  if (Is_Known_By_Number(holder.Get_Object_Type())) {
    return holder.Get_Subtype() == entry.Get_Subtype();
  }
  return Same_Object_Name(holder.Get_Name(), entry.Get_Name());
}

bool Catalogue_Order_Less(const Catalogue_Entry& a, const Catalogue_Entry& b) {
  if (a.Get_Object_Type() != b.Get_Object_Type()) {
    return a.Get_Object_Type() < b.Get_Object_Type();
  }
  if (Is_Known_By_Number(a.Get_Object_Type())) {
    if (a.Get_Subtype() != b.Get_Subtype()) return a.Get_Subtype() < b.Get_Subtype();
  } else {
    const int order = Compare_Names(a.Get_Name(), b.Get_Name());
    if (order != 0) return order < 0;
  }
  // Two entries equal in every respect give false both ways round, as the sort requires of its
  // comparison.
  return a.Is_Deleted() && !b.Is_Deleted();
}

Flash_Card_Catalogue::Flash_Card_Catalogue(Flash_Card& card, const Flash_Card_Header& header,
                                           uint32_t address, uint32_t entry_count)
    : card_(card), address_(address), entry_count_(entry_count) {
  const Header_Values values{entry_count_, header.Get_Free_Pointer(), card_.Get_Area_Length()};
  if (entry_count_ == 0) {
    objects_start_ = values.free_pointer;
    objects_size_ = 0;
    free_pointer_ = objects_start_;
    return;
  }
  // Before anything is read: a damaged count can neither wrap around nor
  // make us allocate and read gigabytes.
  Refuse_First(Header_Value_Problems(values));
  std::vector<Catalogue_Entry> entries = Read_Entries();
  Check_Objects(values, entries);
  free_pointer_ = objects_start_;
  Hold_Entries(std::move(entries));
}

Flash_Card_Catalogue::Flash_Card_Catalogue(Flash_Card& card, uint32_t address,
                                           std::vector<Catalogue_Entry> entries,
                                           uint32_t free_pointer)
    : card_(card), changed_(true), address_(address), entry_count_(uint32_t(entries.size())) {
  objects_start_ = free_pointer;
  if (!entries.empty()) {
    Check_Objects({entry_count_, free_pointer, card_.Get_Area_Length()}, entries);
  }
  free_pointer_ = objects_start_;
  Hold_Entries(std::move(entries));
}

Flash_Card_Catalogue::Flash_Card_Catalogue(const Flash_Card_Catalogue& other)
    : card_(other.card_),
      changed_(other.changed_),
      address_(other.address_),
      objects_start_(other.objects_start_),
      objects_size_(other.objects_size_),
      free_pointer_(other.free_pointer_),
      entry_count_(other.entry_count_) {
  entries_.reserve(other.entries_.size());
  for (const auto& entry : other.entries_) {
    entries_.push_back(std::make_unique<Catalogue_Entry>(*entry));
  }
  Rebuild_Index();
}

std::vector<Catalogue_Entry> Flash_Card_Catalogue::Read_Entries() const {
  // In pieces of a bounded size: a catalogue of millions of entries is read
  // without a buffer of its whole size.
  constexpr uint32_t kPiece_Entries = 1024;
  std::vector<uint8_t> records(uint64_t{std::min(entry_count_, kPiece_Entries)} *
                               kEntry_Record_Size);
  std::vector<Catalogue_Entry> entries;
  entries.reserve(entry_count_);
  for (uint32_t first = 0; first < entry_count_; first += kPiece_Entries) {
    const uint32_t count = std::min(entry_count_ - first, kPiece_Entries);
    card_.Read(address_ + first * kEntry_Record_Size, records.data(), count * kEntry_Record_Size);
    for (uint32_t i = 0; i < count; ++i) {
      entries.push_back(Decode_Entry(records.data() + uint64_t{i} * kEntry_Record_Size));
    }
  }
  return entries;
}

void Flash_Card_Catalogue::Check_Objects(const Header_Values& header,
                                         const std::vector<Catalogue_Entry>& entries) {
  const Catalogue_Validation validation = Validate_Catalogue(header, entries);
  Refuse_First(validation.problems);
  objects_start_ = uint32_t(validation.objects_start);
  objects_size_ = uint32_t(validation.objects_size);
}

void Flash_Card_Catalogue::Hold_Entries(std::vector<Catalogue_Entry> entries) {
  entries_.reserve(entries.size());
  for (Catalogue_Entry& entry : entries) {
    entries_.push_back(std::make_unique<Catalogue_Entry>(std::move(entry)));
  }
  Rebuild_Index();
}

Flash_Card_Catalogue::Added Flash_Card_Catalogue::Add_Entry(Catalogue_Entry entry) {
  const uint32_t address = free_pointer_ - entry.Get_Allocated_Size();
  entry.Set_Card_Address(address);
  entries_.push_back(std::make_unique<Catalogue_Entry>(std::move(entry)));
  Catalogue_Entry& added = *entries_.back();
  positions_[&added] = uint32_t(entries_.size() - 1);
  Index_Entry(uint32_t(entries_.size() - 1));
  free_pointer_ = address - kObject_Header_Size;
  ++entry_count_;
  changed_ = true;
  return {added, free_pointer_};
}

void Flash_Card_Catalogue::Delete_Entry(Catalogue_Entry& entry) {
  Unindex_Entry(Position_Of(entry));
  entry.Mark_Deleted();
  changed_ = true;
}

void Flash_Card_Catalogue::Undelete_Entry(Catalogue_Entry& entry) {
  entry.Set_Flags(entry.Get_Flags() & ~kEntry_Flag_Deleted);
  Index_Entry(Position_Of(entry));
  changed_ = true;
}

void Flash_Card_Catalogue::Rename_Entry(Catalogue_Entry& entry, const std::string& name) {
  const uint32_t position = Position_Of(entry);
  // Must come before Set_Name: the key is computed from the current name, so afterwards the old
  // slot could no longer be found and would keep this position.
  Unindex_Entry(position);
  entry.Set_Name(name);
  Index_Entry(position);
  changed_ = true;
}

void Flash_Card_Catalogue::For_Each(
    const std::function<void(const Catalogue_Entry&)>& visit) const {
  for (const auto& entry : entries_) visit(*entry);
}

Catalogue_Entry* Flash_Card_Catalogue::Find_First(
    const std::function<bool(const Catalogue_Entry&)>& match) const {
  for (const auto& entry : entries_) {
    if (match(*entry)) return entry.get();
  }
  return nullptr;
}

std::vector<Catalogue_Entry*> Flash_Card_Catalogue::Find_Live(const Catalogue_Entry& like) const {
  std::vector<Catalogue_Entry*> found;
  // `like` serves only as a pattern for the key and need not belong to this catalogue.
  const auto it = index_.find(Lookup_Key(like));
  if (it == index_.end()) return found;
  for (uint32_t position : it->second) found.push_back(entries_[position].get());
  return found;
}

uint32_t Flash_Card_Catalogue::Position_Of(const Catalogue_Entry& entry) const {
  // An entry that is not in this catalogue makes at() throw std::out_of_range.
  return positions_.at(&entry);
}

void Flash_Card_Catalogue::Index_Entry(uint32_t position) {
  const Catalogue_Entry& entry = *entries_[position];
  if (entry.Is_Vacant()) return;
  std::vector<uint32_t>& positions = index_[Lookup_Key(entry)];
  // Inserted in sorted place, because a renamed entry may stand before others of its new name: 5
  // added to 2 and 9 gives 2, 5, 9. Find_Live relies on this for its order.
  positions.insert(std::upper_bound(positions.begin(), positions.end(), position), position);
}

void Flash_Card_Catalogue::Unindex_Entry(uint32_t position) {
  const auto it = index_.find(Lookup_Key(*entries_[position]));
  if (it == index_.end()) return;
  std::vector<uint32_t>& positions = it->second;
  const auto at = std::lower_bound(positions.begin(), positions.end(), position);
  // An entry that is not indexed is left alone, so taking one out twice does no harm.
  if (at == positions.end() || *at != position) return;
  positions.erase(at);
  // Dropping an empty list keeps abandoned names from piling up in the index. `positions` refers
  // into the erased element and must not be used after this.
  if (positions.empty()) index_.erase(it);
}

void Flash_Card_Catalogue::Rebuild_Index() {
  index_.clear();
  positions_.clear();
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    positions_[entries_[i].get()] = i;
    Index_Entry(i);
  }
}

void Flash_Card_Catalogue::Sort() {
  // Stable, so that entries equal in every respect keep their order.
  std::stable_sort(
      entries_.begin(), entries_.end(),
      [](const std::unique_ptr<Catalogue_Entry>& a, const std::unique_ptr<Catalogue_Entry>& b) {
        return Catalogue_Order_Less(*a, *b);
      });
  Rebuild_Index();
}

std::vector<uint8_t> Flash_Card_Catalogue::Sorted_Records() {
  Sort();
  std::vector<uint8_t> records(Get_Catalogue_Bytes());
  for (size_t i = 0; i < entries_.size(); ++i) {
    entries_[i]->Encode(records.data() + i * kEntry_Record_Size);
  }
  return records;
}
