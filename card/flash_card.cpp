#include "card/flash_card.h"

#include <algorithm>
#include <cstring>

#include "base/file_window.h"
#include "base/host_open.h"
#include "base/messages.h"
#include "base/progress.h"
#include "card/hints.h"
#include "support/hex_text.h"

namespace {

constexpr uint32_t kSector = kCard_Sector_Size;

uint32_t Sector_Start(uint32_t address) {
  return address - address % kSector;
}

[[noreturn]] void Failed_Read(uint32_t address) {
  Card_Failure("failed to read from flash card", address, kSector, kHint_Unreadable);
}

// A 64-bit digest of one sector, eight bytes at a time: two sectors that
// differ give the same digest by chance alone, once in 2^64.
uint64_t Sector_Digest(const uint8_t* sector) {
  uint64_t digest = 0x9E3779B97F4A7C15ull;
  for (uint32_t i = 0; i < kSector; i += 8) {
    uint64_t word;
    std::memcpy(&word, sector + i, 8);
    digest = (digest ^ word) * 0xFF51AFD7ED558CCDull;
    digest ^= digest >> 32;
  }
  return digest;
}

}  // namespace

void Card_Failure(const char* what, uint32_t address, uint32_t length, const std::string& hint) {
  Fatal_Error(std::string(what) + " @ " + quelbrin::Hex_Text(address, 8, ' ') + " + " +
                  quelbrin::Hex_Text(length, 8, ' '),
              hint);
}

uint64_t Area_Offset(int32_t area_number) {
  return uint64_t(uint32_t(area_number - 1)) << 32;
}

Flash_Card::Flash_Card(File_System& files, const std::string& device, uint32_t buffer_size,
                       uint64_t area_offset)
    : files_(files), device_(device), area_offset_(area_offset) {
  uint64_t capacity = (uint64_t{buffer_size} + kSector - 1) / kSector * kSector;
  capacity_ = uint32_t(std::min<uint64_t>(capacity, UINT32_MAX - kSector + 1));
  if (capacity_ > 0) buffer_.reset(new uint8_t[capacity_]);
}

File& Flash_Card::Device(Open_Mode mode) const {
  const bool write = mode != Open_Mode::kRead;
  if (device_file_ == nullptr || (write && !writable_)) {
    std::unique_ptr<File> opened = Open_Card_Device(files_, device_, mode);
    // A view handed out before keeps reading the device it was given, which
    // stays open beside the new one.
    if (device_file_ != nullptr) read_only_file_ = std::move(device_file_);
    device_file_ = std::move(opened);
    writable_ = write;
  }
  return *device_file_;
}

std::unique_ptr<File> Flash_Card::Open_View(uint32_t address, uint64_t length) const {
  return std::make_unique<File_Window>(Device(Open_Mode::kRead), area_offset_ + address, length);
}

// One transfer's reads, whole or short: a failing read counts as bytes that
// did not arrive, and the caller names the sector that is missing.
uint32_t Flash_Card::Read_Raw(File& file, uint32_t address, uint8_t* destination,
                              uint32_t length) const {
  size_t count = 0;
  static_cast<void>(file.Read_At(area_offset_ + address, destination, length, &count));
  return uint32_t(count);
}

// One step of Read at card address `position`. Returns the bytes delivered.
uint32_t Flash_Card::Read_Chunk(File& file, uint32_t position, uint8_t* destination,
                                uint32_t length) const {
  if (length < kSector) {
    uint8_t sector[kSector];
    const uint32_t start = Sector_Start(position);
    if (Read_Raw(file, start, sector, kSector) < kSector) Failed_Read(start);
    std::memcpy(destination, sector + position % kSector, length);
    return length;
  }
  if (position % kSector != 0) Card_Failure("unaligned read from flash card", position, length);
  const uint32_t count = Read_Raw(file, position, destination, length);
  if (count < length && length == kSector) Failed_Read(position);
  return count;
}

void Flash_Card::Read(uint32_t address, void* destination, uint32_t length) {
  if (length == 0) return;
  File& file = Device(Open_Mode::kRead);
  uint8_t* target = static_cast<uint8_t*>(destination);
  uint32_t position = address;
  uint32_t rest = length;
  if (position % kSector != 0) {
    uint32_t head = std::min(kSector - position % kSector, rest);
    Read_Chunk(file, position, target, head);
    position += head;
    target += head;
    rest -= head;
  }
  uint32_t body = rest - rest % kSector;
  if (body > 0) {
    uint32_t count = Read_Chunk(file, position, target, body);
    if (count < body) {
      // Go on sector by sector from the first sector that did not arrive
      // whole, so that the sector that cannot be read is named. A partly read
      // sector (an image whose length is not a whole number of sectors) is
      // read again from its start rather than reported as unaligned.
      for (uint32_t done = count - count % kSector; done < body; done += kSector) {
        Read_Chunk(file, position + done, target + done, kSector);
      }
    }
    position += body;
    target += body;
    rest -= body;
  }
  if (rest > 0) Read_Chunk(file, position, target, rest);
}

// One step of Write at card address `position`.
void Flash_Card::Write_Chunk(File& file, uint32_t position, const uint8_t* source,
                             uint32_t length) {
  if (length < kSector) {
    // Read-modify-write; bytes beyond the end of an image file become zero.
    uint8_t sector[kSector] = {};
    const uint32_t start = Sector_Start(position);
    Read_Raw(file, start, sector, kSector);
    std::memcpy(sector + position % kSector, source, length);
    if (!file.Write_At(area_offset_ + start, sector, kSector).Ok()) {
      Card_Failure("failed to write to flash card", start, kSector);
    }
    Note_Written(start, sector, kSector);
    return;
  }
  if (position % kSector != 0) Card_Failure("unaligned write to flash card", position, length);
  if (!file.Write_At(area_offset_ + position, source, length).Ok()) {
    Card_Failure("failed to write to flash card", position, length);
  }
  Note_Written(position, source, length);
}

void Flash_Card::Note_Written(uint32_t position, const uint8_t* source, uint32_t length) {
  if (!remembering_) return;
  for (uint32_t done = 0; done + kSector <= length; done += kSector) {
    written_.push_back({position + done, Sector_Digest(source + done)});
  }
}

void Flash_Card::Open_For_Writing() {
  static_cast<void>(Device(Open_Mode::kRead_Write));
}

void Flash_Card::Remember_Writes() {
  remembering_ = true;
  host_copy_refused_ = true;
}

bool Flash_Card::Read_Uncached(uint32_t address, void* destination, uint32_t length) {
  if (address % kSector != 0 || length % kSector != 0) {
    Card_Failure("unaligned read from flash card", address, length);
  }
  if (uint64_t{address} + length > kArea_Span) return false;
  if (length == 0) return true;
  if (uncached_file_ == nullptr) {
    uncached_file_ = Open_Card_Device(files_, device_, Open_Mode::kRead_Uncached);
  }
  return Read_Raw(*uncached_file_, address, static_cast<uint8_t*>(destination), length) == length;
}

uint64_t Flash_Card::Verify_Written() {
  // The last bytes written to each sector, in address order, read back in
  // stretches of adjacent sectors.
  std::stable_sort(
      written_.begin(), written_.end(),
      [](const Written_Sector& a, const Written_Sector& b) { return a.address < b.address; });
  // Compacted in place, the last write of each sector kept: the list may
  // hold millions of sectors.
  size_t kept = 0;
  for (size_t i = 0; i < written_.size(); ++i) {
    if (i + 1 < written_.size() && written_[i + 1].address == written_[i].address) continue;
    written_[kept++] = written_[i];
  }
  written_.resize(kept);
  const std::vector<Written_Sector> last = std::move(written_);
  written_.clear();
  const uint32_t chunk_sectors = kCard_Transfer_Chunk / kSector;
  std::unique_ptr<uint8_t[]> chunk(new uint8_t[kCard_Transfer_Chunk]);
  for (size_t first = 0; first < last.size();) {
    size_t end = first + 1;
    while (end < last.size() && end - first < chunk_sectors &&
           last[end].address == last[end - 1].address + kSector) {
      ++end;
    }
    const uint32_t address = last[first].address;
    const uint32_t length = uint32_t(end - first) * kSector;
    if (!Read_Uncached(address, chunk.get(), length)) {
      // Named sector by sector, as Read names the one it cannot read.
      for (uint32_t done = 0; done < length; done += kSector) {
        if (!Read_Uncached(address + done, chunk.get() + done, kSector)) {
          Failed_Read(address + done);
        }
      }
    }
    for (size_t i = first; i < end; ++i) {
      if (Sector_Digest(chunk.get() + (i - first) * kSector) != last[i].digest) {
        Card_Failure("flash card reads back other bytes than written", last[i].address, kSector,
                     kHint_Failing_Card);
      }
    }
    first = end;
  }
  return last.size();
}

void Flash_Card::Write(uint32_t address, const void* source, uint32_t length) {
  if (length == 0) return;
  File& file = Device(Open_Mode::kRead_Write);
  const uint8_t* from = static_cast<const uint8_t*>(source);
  uint32_t position = address;
  uint32_t rest = length;
  if (position % kSector != 0) {
    uint32_t head = std::min(kSector - position % kSector, rest);
    Write_Chunk(file, position, from, head);
    position += head;
    from += head;
    rest -= head;
  }
  uint32_t body = rest - rest % kSector;
  if (body > 0) {
    Write_Chunk(file, position, from, body);
    position += body;
    from += body;
    rest -= body;
  }
  if (rest > 0) Write_Chunk(file, position, from, rest);
}

bool Flash_Card::Read_If_Present(uint32_t address, void* destination, uint32_t length) {
  if (address % kSector != 0 || length % kSector != 0) {
    Card_Failure("unaligned read from flash card", address, length);
  }
  if (uint64_t{address} + length > kArea_Span) return false;
  if (length == 0) return true;
  return Read_Raw(Device(Open_Mode::kRead), address, static_cast<uint8_t*>(destination), length) ==
         length;
}

void Flash_Card::Write_Sectors(const std::vector<uint32_t>& addresses, const uint8_t* sectors) {
  if (addresses.empty()) return;
  File& file = Device(Open_Mode::kRead_Write);
  for (size_t i = 0; i < addresses.size(); ++i) {
    Write_Chunk(file, addresses[i], sectors + i * kSector, kSector);
  }
}

void Flash_Card::Sync() {
  // A write that only fails when it reaches the device (an image file on a
  // full network disk) fails here: this is the check that the card holds
  // what was written.
  if (!Device(Open_Mode::kRead_Write).Sync().Ok()) {
    Fatal_Error("failed to sync flash card at " + Quoted_Name(device_));
  }
}

std::optional<uint64_t> Flash_Card::Get_Device_Length() {
  Path_Status status;
  if (!Device(Open_Mode::kRead).Get_Status(&status).Ok()) return std::nullopt;
  if (status.kind == Path_Kind::kBlock_Device && status.size == 0) return std::nullopt;
  if (status.kind != Path_Kind::kRegular && status.kind != Path_Kind::kBlock_Device) {
    return std::nullopt;
  }
  return status.size;
}

std::optional<uint64_t> Flash_Card::Get_Area_Length() {
  const std::optional<uint64_t> device_length = Get_Device_Length();
  if (!device_length) return std::nullopt;
  if (*device_length <= area_offset_) return 0;
  return std::min(*device_length - area_offset_, kArea_Span);
}

uint8_t* Flash_Card::Append(uint32_t length) {
  if (capacity_ - run_end_ < length) {
    std::memmove(buffer_.get(), buffer_.get() + run_start_, run_end_ - run_start_);
    run_base_ += run_start_;
    run_end_ -= run_start_;
    run_start_ = 0;
  }
  uint8_t* result = buffer_.get() + run_end_;
  run_end_ += length;
  return result;
}

uint8_t* Flash_Card::Prepend(uint32_t length) {
  if (run_start_ < length) {
    uint32_t shift = capacity_ - run_end_;
    std::memmove(buffer_.get() + run_start_ + shift, buffer_.get() + run_start_,
                 run_end_ - run_start_);
    run_base_ -= shift;  // may wrap: only base + index is ever used
    run_start_ += shift;
    run_end_ = capacity_;
  }
  run_start_ -= length;
  return buffer_.get() + run_start_;
}

uint8_t* Flash_Card::Reserve(uint32_t address, uint32_t length) {
  if (length == 0 || length >= capacity_) return nullptr;
  const uint32_t pending = run_end_ - run_start_;
  if (pending == 0) {
    run_base_ = address;
    run_start_ = run_end_ = 0;
    return Append(length);
  }
  if (capacity_ - pending >= length) {
    // Compared in 64 bits so that a run ending at the very top of the card
    // cannot be mistaken for one that ends at address 0.
    const uint64_t first = uint32_t(run_base_ + run_start_);
    if (uint64_t{address} == first + pending) return Append(length);
    if (uint64_t{address} + length == first) return Prepend(length);
  }
  Flush_Pending();
  run_base_ = address;
  return Append(length);
}

void Flash_Card::Buffered_Write(uint32_t address, const void* source, uint32_t length) {
  uint8_t* room = Reserve(address, length);
  if (room == nullptr) {
    Write(address, source, length);
  } else {
    std::memcpy(room, source, length);
  }
}

void Flash_Card::Flush_Pending() {
  const uint32_t pending = run_end_ - run_start_;
  const uint32_t address = run_base_ + run_start_;
  const uint8_t* data = buffer_.get() + run_start_;
  run_start_ = run_end_ = 0;
  if (pending > 0) Write(address, data, pending);
}

void Flash_Card::Write_Padded(uint32_t address, uint32_t data_length,
                              const Byte_Producer& produce) {
  if (data_length == 0) return;
  const uint64_t total = (uint64_t{data_length} + kSector - 1) / kSector * kSector;
  uint8_t* reserved = total < capacity_ ? Reserve(address, uint32_t(total)) : nullptr;
  if (reserved != nullptr) {
    produce(reserved, data_length);
    std::memset(reserved + data_length, kCard_Pad_Byte, total - data_length);
    Progress_Advance(total);
    return;
  }
  const uint64_t chunk = std::min<uint64_t>(kCard_Transfer_Chunk, total);
  std::unique_ptr<uint8_t[]> transfer(new uint8_t[chunk]);
  for (uint64_t done = 0; done < total; done += chunk) {
    const uint32_t step = uint32_t(std::min(chunk, total - done));
    const uint64_t left = done < data_length ? data_length - done : 0;
    const uint32_t data = uint32_t(std::min<uint64_t>(step, left));
    if (data > 0) produce(transfer.get(), data);
    std::memset(transfer.get() + data, kCard_Pad_Byte, step - data);
    Write(uint32_t(address + done), transfer.get(), step);
    Progress_Advance(step);
  }
}

uint64_t Flash_Card::Copy_From_Host(File& host, uint64_t host_offset, uint32_t address,
                                    uint64_t length) {
  if (host_copy_refused_ || length == 0 || !files_.Copies_Between_Files()) return 0;
  File& card = Device(Open_Mode::kRead_Write);
  uint64_t done = 0;
  while (done < length) {
    const size_t ask = size_t(std::min<uint64_t>(length - done, kCard_Copy_Chunk));
    size_t step = 0;
    const Io_Status copy =
        host.Copy_To(host_offset + done, card, area_offset_ + address + done, ask, &step);
    if (copy.error == ENOTSUP) {
      // Not between these two (a block device, a host file on another file
      // system): this card's objects all go through the process from now on.
      host_copy_refused_ = true;
      break;
    }
    Progress_Advance(step);
    done += step;
    // A failure, or a host file that ends early, is met again on the
    // ordinary path, which names it.
    if (!copy.Ok() || step < ask) break;
  }
  return done;
}

void Flash_Card::Read_Into(uint32_t address, uint32_t length, Replacing_File& file) {
  size_t copied = 0;
  if (length > 0) {
    File& card = Device(Open_Mode::kRead);
    // A copy that stops short (the card ends, a read fails) is finished
    // below, which names the sector; so is one the host cannot do at all.
    // Done a chunk at a time, so that the progress line moves.
    for (size_t step = 0; copied < length; copied += step) {
      const size_t ask = std::min<size_t>(length - copied, kCard_Copy_Chunk);
      if (!file.Copy_From(card, area_offset_ + address + copied, copied, ask, &step).Ok() ||
          step == 0) {
        break;
      }
      Progress_Advance(step);
    }
  }
  std::unique_ptr<uint8_t[]> chunk;
  if (length > copied) chunk.reset(new uint8_t[std::min(length, kCard_Transfer_Chunk)]);
  for (uint32_t done = uint32_t(copied); done < length;) {
    const uint32_t step = std::min(length - done, kCard_Transfer_Chunk);
    Read(address + done, chunk.get(), step);
    Check_Written(file.Write_At(done, chunk.get(), step), file.Get_Target());
    Progress_Advance(step);
    done += step;
  }
}
