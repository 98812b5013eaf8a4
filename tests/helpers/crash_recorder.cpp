/*
 * Records the successful writes and syncs on one file, then rebuilds the images a power cut could
 * have left. Crash_Recorder wraps the file at Open; the wrapper forwards calls and reports back to
 * the recorder, which groups writes into epochs ended by syncs. For_Each_Crash_State walks those
 * epochs in order, carrying a durable image forward and laying subsets of writes, or of one
 * write's sectors, over it.
 */
#include "tests/helpers/crash_recorder.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace {

constexpr size_t kSector = 512;
// Subsets drawn for an epoch of more than kExhaustive_Writes writes, beside
// its prefixes (the writes reaching the medium in the order made).
constexpr int kSampled_Subsets = 32;
// Sector subsets drawn for a torn write of more sectors than kExhaustive_Tear.
constexpr int kSampled_Tears = 8;
// Four sectors give 2^4 = 16 subsets. Five give 6 prefixes and 8 samples, 14 in all.
constexpr size_t kExhaustive_Tear = 4;

using Bytes = std::vector<uint8_t>;

// Grows the image first when the write ends beyond it, filling a gap with zeros.
void Apply(Bytes& image, uint64_t offset, const uint8_t* bytes, size_t length) {
  if (image.size() < offset + length) image.resize(offset + length, 0);
  std::memcpy(image.data() + offset, bytes, length);
}

void Apply(Bytes& image, const Recorded_Write& write) {
  Apply(image, write.offset, write.bytes.data(), write.bytes.size());
}

// The writes of `epoch` whose bit is set in `chosen`, in order, over `base`.
Bytes With_Writes(const Bytes& base, const Write_Epoch& epoch, const std::vector<bool>& chosen) {
  Bytes image = base;
  for (size_t i = 0; i < epoch.size(); ++i) {
    if (chosen[i]) Apply(image, epoch[i]);
  }
  return image;
}

// The sectors of `write` whose bit is set in `chosen`, over `base`.
Bytes With_Sectors(const Bytes& base, const Recorded_Write& write,
                   const std::vector<bool>& chosen) {
  Bytes image = base;
  for (size_t sector = 0; sector < chosen.size(); ++sector) {
    if (!chosen[sector]) continue;
    const size_t start = sector * kSector;
    // The last sector may be partial: a write of 1100 bytes has three, the third starting at 1024
    // with 76 bytes.
    const size_t length = std::min(kSector, write.bytes.size() - start);
    Apply(image, write.offset + start, write.bytes.data() + start, length);
  }
  return image;
}

// Every subset of `count` items when there are few, else the empty set, each
// prefix and a seeded sample.
std::vector<std::vector<bool>> Subsets(size_t count, size_t exhaustive, int sampled,
                                       std::mt19937& random) {
  std::vector<std::vector<bool>> subsets;
  if (count <= exhaustive) {
    // Bit i of the mask selects item i: for two items, masks 0 to 3 give none, the first, the
    // second and both.
    for (uint64_t mask = 0; mask < (uint64_t{1} << count); ++mask) {
      std::vector<bool> chosen(count);
      for (size_t i = 0; i < count; ++i) chosen[i] = (mask >> i) & 1;
      subsets.push_back(chosen);
    }
    return subsets;
  }
  // Prefix 0 is the empty set and prefix `count` the full one, so both extremes are covered even
  // when the rest is sampled.
  for (size_t prefix = 0; prefix <= count; ++prefix) {
    std::vector<bool> chosen(count);
    std::fill(chosen.begin(), chosen.begin() + prefix, true);
    subsets.push_back(chosen);
  }
  std::bernoulli_distribution coin(0.5);
  for (int i = 0; i < sampled; ++i) {
    std::vector<bool> chosen(count);
    for (size_t j = 0; j < count; ++j) chosen[j] = coin(random);
    subsets.push_back(chosen);
  }
  return subsets;
}

}  // namespace

// Refers to its recorder without owning it, so the recorder must outlive the files opened through
// it.
class Recorded_File : public File {
 public:
  Recorded_File(Crash_Recorder& recorder, std::unique_ptr<File> inner)
      : recorder_(recorder), inner_(std::move(inner)) {}

  Io_Status Read_At(uint64_t offset, void* destination, size_t length, size_t* count) override {
    return inner_->Read_At(offset, destination, length, count);
  }
  Io_Status Write_At(uint64_t offset, const void* source, size_t length) override {
    const Io_Status status = inner_->Write_At(offset, source, length);
    if (status.Ok()) recorder_.Record_Write(offset, source, length);
    return status;
  }
  Io_Status Sync() override {
    const Io_Status status = inner_->Sync();
    if (status.Ok()) recorder_.Record_Sync();
    return status;
  }
  Io_Status Truncate(uint64_t length) override { return inner_->Truncate(length); }
  Io_Status Get_Status(Path_Status* status) override { return inner_->Get_Status(status); }
  Io_Status Close() override { return inner_->Close(); }

 private:
  Crash_Recorder& recorder_;
  std::unique_ptr<File> inner_;
};

Crash_Recorder::Crash_Recorder(File_System& inner, std::string path)
    : inner_(inner), path_(std::move(path)) {}

Io_Status Crash_Recorder::Open(const std::string& path, Open_Mode mode,
                               std::unique_ptr<File>* file) {
  const Io_Status status = inner_.Open(path, mode, file);
  // Paths are compared as text: the same file opened under another spelling is passed through
  // unrecorded.
  if (status.Ok() && path == path_) {
    *file = std::make_unique<Recorded_File>(*this, std::move(*file));
  }
  return status;
}

Io_Status Crash_Recorder::Sync_Directory(const std::string& directory) {
  const Io_Status status = inner_.Sync_Directory(directory);
  if (status.Ok()) Record_Sync();
  return status;
}

void Crash_Recorder::Record_Write(uint64_t offset, const void* source, size_t length) {
  const uint8_t* bytes = static_cast<const uint8_t*>(source);
  // The bytes are copied, because the caller may reuse its buffer long before the states are
  // rebuilt.
  epochs_.back().push_back(Recorded_Write{offset, Bytes(bytes, bytes + length)});
  bytes_written_ += length;
}

void Crash_Recorder::Record_Sync() {
  ++syncs_;
  // A sync with no writes before it is counted but opens no new epoch. The list starts with one
  // epoch and never shrinks, so back() is valid.
  if (!epochs_.back().empty()) epochs_.emplace_back();
}

void For_Each_Crash_State(const Bytes& before, const std::vector<Write_Epoch>& epochs,
                          uint32_t seed, const std::function<void(const Bytes&)>& visit) {
  // One generator serves all epochs, so the same seed and recording repeat the same states in the
  // same order.
  std::mt19937 random(seed);
  Bytes durable = before;
  for (const Write_Epoch& epoch : epochs) {
    for (const std::vector<bool>& chosen :
         Subsets(epoch.size(), kExhaustive_Writes, kSampled_Subsets, random)) {
      visit(With_Writes(durable, epoch, chosen));
    }
    // Holds the durable image plus the epoch's writes before the current one. After the loop it
    // contains the whole epoch and becomes the next durable image.
    Bytes earlier = durable;
    for (const Recorded_Write& write : epoch) {
      // Rounds up: 513 bytes count as two sectors, while 512 or fewer cannot tear.
      const size_t sectors = (write.bytes.size() + kSector - 1) / kSector;
      if (sectors > 1) {
        for (const std::vector<bool>& chosen :
             Subsets(sectors, kExhaustive_Tear, kSampled_Tears, random)) {
          const bool whole = std::all_of(chosen.begin(), chosen.end(), [](bool b) { return b; });
          const bool none = std::none_of(chosen.begin(), chosen.end(), [](bool b) { return b; });
          if (whole || none) continue;  // not torn: among the subsets above
          // The torn write is tried with the epoch's earlier writes lost, then with all of them
          // present. For an epoch's first write the two images are equal.
          visit(With_Sectors(durable, write, chosen));
          visit(With_Sectors(earlier, write, chosen));
        }
      }
      Apply(earlier, write);
    }
    durable = std::move(earlier);
  }
}
