#include "commands/inf_sidecar.h"

#include <vector>

#include "discs/disc_view.h"
#include "support/hex_text.h"
#include "support/letter_case.h"
#include "support/number_text.h"

namespace {

constexpr size_t kAddress_Digits = 8;
constexpr size_t kAccess_Digits = 2;
constexpr size_t kCrc_Digits = 4;
constexpr std::string_view kCrc_Key = "CRC=";
constexpr uint32_t kHost_Memory = 0xFFFF0000;

std::vector<std::string_view> Words_Of_First_Line(std::string_view text) {
  text = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
  std::vector<std::string_view> words;
  size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const size_t end = std::min(text.find_first_of(" \t", at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

std::optional<uint32_t> Hex_Word(std::string_view word, size_t most_digits) {
  if (word.empty() || word.size() > most_digits) return std::nullopt;
  const std::optional<uint64_t> value = quelbrin::Parse_Hexadecimal(std::string(word));
  if (!value) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

// FF1900 and FFFF1900 are 1900 in the machine's own memory: where every digit
// above the low four is F.
std::optional<uint32_t> Address_Word(std::string_view word) {
  std::optional<uint32_t> address = Hex_Word(word, kAddress_Digits);
  if (address && word.size() > 4 && word.find_first_not_of("Ff") >= word.size() - 4) {
    address = kHost_Memory | (*address & 0xFFFF);
  }
  return address;
}

bool Is_Locked_Word(std::string_view word) {
  return word == "L" || word == "Locked";
}

// Upper-case digits, as the Acorn tools write them.
std::string Inf_Hex(uint32_t value, size_t digits) {
  return quelbrin::Upper_Case(quelbrin::Hex_Text(value, digits));
}

}  // namespace

std::optional<Inf_Record> Parse_Inf_Record(std::string_view text) {
  const std::vector<std::string_view> words = Words_Of_First_Line(text);
  if (words.size() < 3) return std::nullopt;
  Inf_Record record;
  record.name = std::string(words[0]);
  const std::optional<uint32_t> load = Address_Word(words[1]);
  const std::optional<uint32_t> exec = Address_Word(words[2]);
  if (!load || !exec) return std::nullopt;
  record.load_address = *load;
  record.exec_address = *exec;
  // KEY=value words may stand anywhere behind the addresses; the others are
  // the length and the access, in that order, or the access alone as the
  // older tools write it ("Locked"). What does not read as such ends them.
  std::vector<std::string_view> plain;
  for (size_t i = 3; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word.find('=') == std::string_view::npos) {
      plain.push_back(word);
    } else if (word.starts_with(kCrc_Key)) {
      if (std::optional<uint32_t> crc = Hex_Word(word.substr(kCrc_Key.size()), kCrc_Digits)) {
        record.crc = static_cast<uint16_t>(*crc);
      }
    }
  }
  size_t next = 0;
  if (next < plain.size() && !Is_Locked_Word(plain[next])) {
    record.length = Hex_Word(plain[next], kAddress_Digits);
    ++next;
  }
  if (next < plain.size() && (next == 0 || record.length)) {
    if (Is_Locked_Word(plain[next])) {
      record.access = quelbrin::kAccess_Locked;
    } else if (std::optional<uint32_t> access = Hex_Word(plain[next], kAccess_Digits)) {
      record.access = static_cast<uint8_t>(*access);
    }
  }
  return record;
}

std::string Format_Inf_Record(const Inf_Record& record) {
  std::string line = record.name + " " + Inf_Hex(record.load_address, kAddress_Digits) + " " +
                     Inf_Hex(record.exec_address, kAddress_Digits);
  if (record.length) {
    line += " " + Inf_Hex(*record.length, kAddress_Digits);
    if (record.access) line += " " + Inf_Hex(*record.access, kAccess_Digits);
  } else if (record.access == quelbrin::kAccess_Locked) {
    line += " Locked";  // the older form: a reader takes a plain number for the length
  }
  if (record.crc) line += " " + std::string(kCrc_Key) + Inf_Hex(*record.crc, kCrc_Digits);
  return line + "\n";
}
