// Reads the JSON document of `varnok --json` from standard input, parses it
// with the JSON library and prints what the transcripts compare: one line per
// entry (position, type, number, deleted flag, name), one per disc with its
// title and file paths, and the totals. Names are turned back from Unicode
// characters into the card's bytes and shown with every byte outside
// printable ASCII as \xNN, so a transcript shows that the round trip kept
// them. A document that does not parse ends with status 1.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "base/host_platform.h"

namespace {

// UTF-8 of characters below U+0100 back to one byte each, then escaped.
std::string Card_Bytes(const std::string& utf8) {
  std::string bytes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xC0 && i + 1 < utf8.size()) {
      bytes += static_cast<char>(((c & 0x03) << 6) | (utf8[++i] & 0x3F));
    } else {
      bytes += static_cast<char>(c);
    }
  }
  std::string shown;
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F) {
      shown += ch;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      shown += escape;
    }
  }
  return shown;
}

}  // namespace

int main() {
  Prepare_Standard_Streams();
  const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    std::cerr << "json-check: " << error.what() << "\n";
    return 1;
  }
  for (const auto& entry : document["entries"]) {
    std::cout << entry["position"].get<int>() << " " << entry["type"].get<std::string>();
    if (entry.contains("number")) std::cout << " #" << entry["number"].get<int>();
    if (entry["deleted"].get<bool>()) std::cout << " (deleted)";
    std::cout << " '" << Card_Bytes(entry["name"].get<std::string>()) << "'\n";
    if (!entry.contains("contents")) continue;
    const auto& contents = entry["contents"];
    std::cout << "  title '" << Card_Bytes(contents["title"].get<std::string>()) << "':";
    for (const auto& file : contents["files"]) {
      std::cout << " " << Card_Bytes(file["path"].get<std::string>());
    }
    std::cout << "\n";
  }
  const auto& totals = document["totals"];
  std::cout << "totals: " << totals["live"].get<int>() << " live, " << totals["deleted"].get<int>()
            << " deleted, " << totals["free_bytes"].get<uint64_t>() << " bytes free\n";
  return 0;
}
