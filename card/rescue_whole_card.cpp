/*
 * Makes a single scan of the card feed both later steps: the list it returns goes to gathering,
 * while the records its callback collects serve gathering and then naming.
 */
#include "card/rescue_whole_card.h"

#include "card/catalogue_rules.h"
#include "card/rescue_gather.h"
#include "card/rescue_naming.h"

Whole_Card_Rescue Rescue_Whole_Card(Flash_Card& card, uint64_t length,
                                    std::optional<uint64_t> formatted_top,
                                    Rescue_Findings& findings) {
  Object_Walker walker(card, length, findings);
  const uint64_t top = length;
  findings.Add(Rescue_Finding_Kind::kScanning_Card, top, kCatalogue_Address);
  // One pass finds both: the catalogue's records lie below the lowest
  // object header.
  Surviving_Records records;
  // The callback fills records during the scan, so this must run before anything reads them.
  const std::vector<uint32_t> scanned = walker.Scan_All(
      kCatalogue_Address, top,
      [&](uint32_t address, const uint8_t* sector) { records.Add_Sector(sector, address); });
  std::optional<Gathered> gathered =
      Gather_Objects(walker, card, std::nullopt, records, findings, &scanned);
  Whole_Card_Rescue rescue;
  // Callers get a null catalogue and no header rewrites here, so they must test the catalogue
  // before using it.
  if (!gathered) return rescue;
  // A mismatch is only reported; the rescue goes on with the end that was gathered.
  if (formatted_top && gathered->chain.end != *formatted_top) {
    findings.Add(Rescue_Finding_Kind::kSize_May_Be_Wrong, *formatted_top, gathered->chain.end);
  }
  // Only this member is moved out, because the chain is still read by the naming below.
  rescue.header_rewrites = std::move(gathered->header_rewrites);
  rescue.catalogue = Name_Catalogue(card, gathered->chain, records, std::nullopt, findings);
  return rescue;
}
