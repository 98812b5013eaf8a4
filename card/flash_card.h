// Sector-exact access to the flash card: an image file or a block device.
//
// Every byte Varnok moves to or from the card passes through one Flash_Card,
// and reaches the device through the file system handed to it
// (base/file_system.h). Callers speak in card addresses, unsigned 32-bit byte
// offsets inside the selected area; the device position of card address A is
// area offset + A, where the area offset is (area number - 1) * 2^32 and so
// needs 64 bits. Every transfer is done in whole 512-byte sectors: a partial
// sector is read whole, and written by read-modify-write.
//
// The device stays open for the card's lifetime, which is the run's: opened
// for reading at the first transfer, and opened once more, for reading and
// writing, at the first write or sync, or when the run says it will write
// (Open_For_Writing), which then serves every transfer after it. So a run
// that only reads never asks to write. A third, reading past the host's
// cache, is opened for --verify and the probe.
// Destroying the card closes the device without a word: every write a run
// makes is followed by a Sync, whose failure is the one reported.
//
// Object data can go through a write buffer that holds one pending run of
// contiguous card addresses (where an object's bytes come from is not the
// card's business: card/object_pieces.h). Objects are written from the top of the card
// downwards, each object's data followed by its object header just below it,
// so the run grows at either end and a whole batch of new objects usually
// reaches the card in a few large writes. Reads never look at the pending
// run: flush it before reading back what was written.
//
// A run that will write opens the card for writing as soon as it knows so
// (Open_For_Writing), before it reports anything done, so that a card that
// cannot be written is refused with that message rather than halfway.
//
// With --verify the card remembers a digest of every sector it writes
// (Remember_Writes) and, once the write-back has synced them, reads each
// back from the card itself, past the host's cache, and compares
// (Verify_Written): a card that wraps writes around past the room it really
// has, or drops them, holds other bytes there than the run wrote.
//
// Every failure ends the run through Fatal_Error; nothing is returned. A
// failed transfer has written what it wrote before the failing step; nothing
// more reaches the card while the failure unwinds, and a pending run that a
// failed flush was writing is dropped.
#ifndef CARD_FLASH_CARD_H_
#define CARD_FLASH_CARD_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/replacing_file.h"

// Writes of one 512-byte sector are taken to be atomic: a flash card writes a
// sector whole, and so does the page cache of an image file. The order of the
// write-back (card/write_back.h) rests on that.
constexpr uint32_t kCard_Sector_Size = 512;
// `bytes` rounded up to whole card sectors, without wrapping.
constexpr uint64_t Round_Up_To_Card_Sector(uint64_t bytes) {
  return (bytes + kCard_Sector_Size - 1) / kCard_Sector_Size * kCard_Sector_Size;
}
// Card addresses are 32 bits wide: an area spans 4 GiB.
constexpr uint64_t kArea_Span = uint64_t{1} << 32;
// The write buffer the driver asks for: 4 MiB.
constexpr uint32_t kCard_Buffer_Size = 0x400000;
// Unbuffered object transfers move at most this much at a time.
constexpr uint32_t kCard_Transfer_Chunk = 0x100000;
// Copies that the host makes without the process are asked for this much at
// a time: large enough to cost nothing more, small enough that the progress
// line moves.
constexpr uint32_t kCard_Copy_Chunk = 0x1000000;
// Unwritten bytes of card objects read as 'z'.
constexpr uint8_t kCard_Pad_Byte = 0x7A;

// The device position of card address 0 in an area (1 to 99).
uint64_t Area_Offset(int32_t area_number);

// Ends the run with the message of a failed card transfer:
// "<what> @ <address> + <length>", both as blank-padded 8-digit hexadecimal.
[[noreturn]] void Card_Failure(const char* what, uint32_t address, uint32_t length,
                               const std::string& hint = "");

// Puts the next `count` bytes of what is being written at `target`.
using Byte_Producer = std::function<void(uint8_t* target, uint32_t count)>;

class Flash_Card {
 public:
  // The buffer size is rounded up to a whole number of sectors; 0 means no
  // write buffer at all (every Reserve is refused). `files` holds the device
  // and every host file the run reaches, and must outlive the card. Nothing
  // is opened yet.
  Flash_Card(File_System& files, const std::string& device, uint32_t buffer_size,
             uint64_t area_offset);

  Flash_Card(const Flash_Card&) = delete;
  Flash_Card& operator=(const Flash_Card&) = delete;

  File_System& Get_File_System() const { return files_; }
  const std::string& Get_Device() const { return device_; }
  uint64_t Get_Area_Offset() const { return area_offset_; }
  uint32_t Get_Buffer_Capacity() const { return capacity_; }

  // Direct transfers; a length of 0 does not touch the device.
  void Read(uint32_t address, void* destination, uint32_t length);
  void Write(uint32_t address, const void* source, uint32_t length);
  // Reads whole sectors from a sector boundary; false, without failing, when
  // they are not all there (beyond the end of an image file or of the area,
  // or unreadable), which is how a sector that may not exist is looked at.
  bool Read_If_Present(uint32_t address, void* destination, uint32_t length);
  // Writes one sector at each address, from `sectors` (512 bytes each, in
  // the same order).
  void Write_Sectors(const std::vector<uint32_t>& addresses, const uint8_t* sectors);
  // Opens the device for reading and writing now, as the first write would;
  // fails as Open_Card_Device does (base/host_open.h): "the flash card at
  // '<path>' cannot be written" for a card that can only be read.
  void Open_For_Writing();
  // From now on every sector written is remembered by a digest of its bytes,
  // and objects are no longer copied by the host (whose bytes the process
  // never sees), so that Verify_Written can read each back.
  void Remember_Writes();
  // Reads every sector remembered since Remember_Writes (its last bytes) back
  // from the card past the host's cache, after they were synced, and ends
  // the run at the first that differs with "flash card reads back other
  // bytes than written @ <address> +      200" and kHint_Failing_Card, or
  // with the failed-read message at one that cannot be read. Returns how
  // many sectors it compared.
  uint64_t Verify_Written();
  // Whether sectors were written since Remember_Writes or the last Verify.
  bool Has_Unverified_Writes() const { return !written_.empty(); }
  // Reads whole sectors from a sector boundary past the host's cache, as
  // Read_If_Present reads through it.
  bool Read_Uncached(uint32_t address, void* destination, uint32_t length);
  // Hands everything written so far to stable storage; every step of the
  // write-back ends with one, so that a removable card pulled after the run
  // holds what the run reported.
  void Sync();
  // The bytes of the device from the area's start, at most kArea_Span: an
  // image file's length, a block device's size. Nothing when the device does
  // not tell (a character device).
  std::optional<uint64_t> Get_Area_Length();
  // The same for the whole device, from its start.
  std::optional<uint64_t> Get_Device_Length();

  // Makes room for `length` bytes at `address` in the pending run and returns
  // where the caller must put them at once, or nullptr when the bytes must be
  // written directly (length 0, or not smaller than the buffer).
  uint8_t* Reserve(uint32_t address, uint32_t length);
  // Reserve and copy, or a direct Write when the buffer refuses.
  void Buffered_Write(uint32_t address, const void* source, uint32_t length);
  // Writes the pending run, if any, and empties it.
  void Flush_Pending();

  // Writes an object's data: `data_length` bytes that `produce` delivers in
  // order, padded with 0x7A to a whole number of sectors; through the buffer
  // when it fits there (produced straight into it), otherwise directly in
  // 1 MiB chunks. A length of 0 writes nothing.
  void Write_Padded(uint32_t address, uint32_t data_length, const Byte_Producer& produce);
  // Has the host copy `length` bytes (whole sectors) of `host` from
  // `host_offset` straight to the card at `address`, without bringing them
  // into the process (between two regular files: the kernel's
  // copy_file_range, as cp uses), in kCard_Copy_Chunk steps. Returns the
  // bytes copied: fewer, even 0, when the host cannot (a block device, a
  // host file on another file system: then never again on this card) or
  // stops early; the caller writes the rest, which names any failure.
  uint64_t Copy_From_Host(File& host, uint64_t host_offset, uint32_t address, uint64_t length);
  // Reads `length` bytes from the card into `file` from its offset 0: copied
  // by the host where it can (an image file to a host file), the rest in
  // 1 MiB chunks through the transfer buffer, so that a sector that cannot be
  // read is named as by Read. A write that fails ends the run with "cannot
  // write file '<target>'". Committing the file is left to the caller.
  void Read_Into(uint32_t address, uint32_t length, Replacing_File& file);

  // `length` bytes of the card from `address` seen as a file of their own
  // (base/file_window.h), for readers that take a File: the disc library
  // opening a disc object, the scan of a stretch of the card. Reads only, on
  // the card's open device; the view must not outlive the card. Fails as
  // Read does when the device cannot be opened.
  std::unique_ptr<File> Open_View(uint32_t address, uint64_t length) const;

 private:
  // The open device: for reading and writing once `mode` asks for it or a
  // write has opened it so, else for reading. Opening fails as
  // Open_Card_Device does (base/host_open.h).
  File& Device(Open_Mode mode) const;
  uint32_t Read_Raw(File& file, uint32_t address, uint8_t* destination, uint32_t length) const;
  uint32_t Read_Chunk(File& file, uint32_t position, uint8_t* destination, uint32_t length) const;
  void Write_Chunk(File& file, uint32_t position, const uint8_t* source, uint32_t length);
  uint8_t* Append(uint32_t length);
  uint8_t* Prepend(uint32_t length);
  // Remembers the digests of `length` bytes (whole sectors) written at
  // `position`, when the card remembers its writes.
  void Note_Written(uint32_t position, const uint8_t* source, uint32_t length);

  File_System& files_;
  std::string device_;
  uint64_t area_offset_;
  // Opened on first use, kept for the card's lifetime (see above); a view
  // handed out reads through it, so opening is no change to the card.
  mutable std::unique_ptr<File> device_file_;
  mutable std::unique_ptr<File> read_only_file_;  // the one opened before a write
  mutable bool writable_ = false;
  uint32_t capacity_;
  std::unique_ptr<uint8_t[]> buffer_;
  uint32_t run_start_ = 0;
  uint32_t run_end_ = 0;
  uint32_t run_base_ = 0;
  bool host_copy_refused_ = false;
  // One sector written, by its card address and a digest of its bytes, in
  // the order written; a sector written again is remembered again.
  struct Written_Sector {
    uint32_t address;
    uint64_t digest;
  };
  bool remembering_ = false;
  std::vector<Written_Sector> written_;
  std::unique_ptr<File> uncached_file_;  // opened at the first read past the cache
};

#endif  // CARD_FLASH_CARD_H_
