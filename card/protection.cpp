/*
 * Chooses by elimination: the first test that holds returns, so each later one relies on the
 * earlier ones having failed.
 */
#include "card/protection.h"

bool Needs_Marker_Note(const Protection_Facts& facts) {
  return !facts.card_marked && !facts.journal_fits && facts.object_header_marks;
}

Protection_Choice Choose_Protection(const Protection_Facts& facts) {
  if (facts.card_marked) return {Protection::kMarked, false};
  const bool mark_first = facts.marker_at_journal && facts.object_header_marks;
  if (facts.journal_fits) return {Protection::kJournal, mark_first};
  // At this point Needs_Marker_Note can be false only for want of an object header mark.
  if (!Needs_Marker_Note(facts) || !facts.note_fits) return {Protection::kUnprotected, false};
  if (facts.journal_sector_fits) return {Protection::kJournal_Sector, mark_first};
  return {Protection::kObject_Header, false};
}
