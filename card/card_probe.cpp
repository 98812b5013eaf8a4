#include "card/card_probe.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

namespace {

constexpr uint32_t kSector = kCard_Sector_Size;
// What a probe's mark begins with, then its number and its card address.
constexpr char kMark_Tag[16] = "Varnok probe";
constexpr uint64_t kFirst_Power = 0x10000;  // the lowest power of two probed
constexpr uint64_t kEven_Probes = 64;

// The mark of one probe at `address`: the tag, the probe's number, the
// address, then bytes that follow from the two, so that a card that reads
// back zeros, ones or one sector everywhere never matches.
void Make_Mark(uint64_t number, uint32_t address, uint8_t* sector) {
  std::memcpy(sector, kMark_Tag, sizeof kMark_Tag);
  std::memcpy(sector + 16, &number, 8);
  const uint64_t wide_address = address;
  std::memcpy(sector + 24, &wide_address, 8);
  uint64_t state = (number ^ (wide_address * 0x9E3779B97F4A7C15ull)) | 1;
  for (uint32_t i = 32; i < kSector; i += 8) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    std::memcpy(sector + i, &state, 8);
  }
}

// The address whose mark `sector` holds whole, if it is one of this probe's.
bool Mark_Address(uint64_t number, const uint8_t* sector, uint64_t size, uint32_t* address) {
  uint64_t number_read = 0;
  uint64_t address_read = 0;
  std::memcpy(&number_read, sector + 16, 8);
  std::memcpy(&address_read, sector + 24, 8);
  if (std::memcmp(sector, kMark_Tag, sizeof kMark_Tag) != 0 || number_read != number ||
      address_read >= size) {
    return false;
  }
  uint8_t expected[kSector];
  Make_Mark(number, uint32_t(address_read), expected);
  if (std::memcmp(expected, sector, kSector) != 0) return false;
  *address = uint32_t(address_read);
  return true;
}

uint64_t Probe_Number() {
  std::random_device device;
  const uint64_t time = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  return (uint64_t{device()} << 32 ^ device()) ^ time;
}

}  // namespace

std::vector<uint32_t> Probe_Addresses(uint64_t size) {
  std::vector<uint32_t> addresses;
  if (size < kSector) return addresses;
  const uint64_t last = (size - kSector) / kSector * kSector;
  addresses.push_back(0);
  for (uint64_t power = kFirst_Power; power <= last; power *= 2) {
    addresses.push_back(uint32_t(power));
  }
  for (uint64_t i = 1; i < kEven_Probes; ++i) {
    addresses.push_back(uint32_t(size * i / kEven_Probes / kSector * kSector));
  }
  addresses.push_back(uint32_t(last));
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  return addresses;
}

uint64_t Probe_Area(Flash_Card& card, uint64_t size) {
  const std::vector<uint32_t> addresses = Probe_Addresses(size);
  const uint64_t number = Probe_Number();
  uint8_t sector[kSector];
  // From the top down, so that a lower sector that a higher one wraps onto
  // is written last and the higher one then reads back the lower's mark.
  for (auto at = addresses.rbegin(); at != addresses.rend(); ++at) {
    Make_Mark(number, *at, sector);
    card.Write(*at, sector, kSector);
  }
  card.Sync();
  uint64_t bound = size;
  for (const uint32_t address : addresses) {
    uint32_t found = 0;
    if (!card.Read_Uncached(address, sector, kSector) ||
        !Mark_Address(number, sector, size, &found)) {
      bound = std::min<uint64_t>(bound, address);
    } else if (found != address) {
      bound = std::min<uint64_t>(bound, std::max(found, address));
    }
  }
  if (bound == size) return size;
  // Every probed sector below the bound held its mark.
  uint64_t holding = 0;
  for (const uint32_t address : addresses) {
    if (address < bound) holding = uint64_t{address} + kSector;
  }
  return holding;
}
