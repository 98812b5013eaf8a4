/*
 * Makes a deleted catalogue entry live again. Update settles on one entry of the new catalogue and
 * keeps a pointer to it with a phrase for messages; Execute and Rehearse use both untested, so
 * Update must run first. Each of the two runs Check_Revival, prints, then calls Revive, so a dry
 * run meets the same refusals and leaves the same catalogue for later lines.
 */
#include "commands/command_undelete.h"

#include <iostream>

#include "base/messages.h"
#include "card/describe.h"
#include "card/object_area.h"
#include "commands/object_reference.h"
#include "commands/tokenizer.h"
#include "support/hex_text.h"

namespace {

// Whether `entry` is deleted and, live, would be what the template refers to.
bool Refers_To_Deleted(const Catalogue_Entry& search_template, const Catalogue_Entry& entry) {
  if (!entry.Is_Deleted()) return false;
  Catalogue_Entry live = entry;
  // Cleared on a copy, so the catalogue's own entry stays deleted during the search.
  live.Set_Flags(entry.Get_Flags() & ~kEntry_Flag_Deleted);
  return Refers_To(search_template, live);
}

// An object's header sector and room, as card addresses, in 64 bits.
struct Object_Span {
  uint64_t start;
  // One past the last byte of the room.
  uint64_t end;
};
Object_Span Span_Of(const Catalogue_Entry& entry) {
  return {uint64_t{entry.Get_Card_Address()} - kObject_Header_Size,
          uint64_t{entry.Get_Card_Address()} + entry.Get_Allocated_Size()};
}

}  // namespace

Command_Undelete::Command_Undelete(Script_Line& line, const Disc_Options& options)
    : Command(line, options) {
  const Object_Kind kind = Read_Object_Type(line);
  search_template_ = Read_Object_Reference(line, kind);
  // Without this, blanks at the end of the line would be taken for the start of a new name.
  Skip_Blanks(line);
  if (!line.rest.empty()) {
    if (Is_Known_By_Number(search_template_->Get_Object_Type())) {
      Line_Error(line, "an FS or UE is known by its number and takes no new name");
    }
    // Read as a reference of the same kind, so the new name has the same limit of 37 characters as
    // the old one.
    new_name_ = Read_Object_Reference(line, kind).Get_Name();
  }
  Expect_End(line);
}

void Command_Undelete::Update(Run_Context& run) {
  // Entries are deleted only while commands execute, so this sees the
  // deleted entries of the card before the run.
  uint32_t lowest = 0;
  run.new_catalogue.For_Each([&](const Catalogue_Entry& entry) {
    if (!Refers_To_Deleted(*search_template_, entry)) return;
    // The count of 0 lets the first match set `lowest`, whose starting 0 no address could
    // undercut. Matches at 0xcbe00 and then 0xca000 leave 0xca000 and a count of 2.
    if (deleted_count_++ == 0 || entry.Get_Card_Address() < lowest) {
      lowest = entry.Get_Card_Address();
    }
  });
  if (deleted_count_ == 0) {
    const std::string text =
        Describe_Kind(*search_template_, Kind_Text::kPhrase) + " is not among the deleted objects";
    if (Name_Holder(run.new_catalogue, *search_template_) != nullptr) {
      Line_Error(Get_Line(), text, "the card holds it live");
    }
    Line_Error(Get_Line(), text);
  }
  // A second pass, because For_Each gives out const entries and the target must be changeable. The
  // reference is tested again, as an entry of another name could have the same address.
  target_ = run.new_catalogue.Find_First([&](const Catalogue_Entry& entry) {
    return entry.Get_Card_Address() == lowest && Refers_To_Deleted(*search_template_, entry);
  });
  // "tool named 'MON' at 000cbe00", as the card holds it before the run.
  const std::string with_article = Describe_Kind(*target_, Kind_Text::kPhrase);
  // Cuts the article off at the first blank, since messages put 'the deleted' in front.
  target_phrase_ = with_article.substr(with_article.find(' ') + 1) + " at " +
                   quelbrin::Hex8(target_->Get_Card_Address());
}

// Works on a copy, so that a refused revival leaves the target as it was.
Catalogue_Entry Command_Undelete::Revived_Probe() const {
  Catalogue_Entry probe = *target_;
  probe.Set_Flags(0);
  if (!new_name_.empty()) probe.Set_Name(new_name_);
  return probe;
}

void Command_Undelete::Check_Revival(Run_Context& run) const {
  const Script_Line& line = Get_Line();
  // Comes first: a target revived by an earlier line could otherwise be reported as the holder of
  // its own name.
  if (!target_->Is_Deleted()) {
    Line_Error(line, "the deleted " + target_phrase_ + " is undeleted already by an earlier line",
               "a later run's UNDELETE finds the one deleted before it");
  }
  const Catalogue_Entry probe = Revived_Probe();
  if (const Catalogue_Entry* holder = Name_Holder(run.new_catalogue, probe)) {
    const bool numbered = Is_Known_By_Number(probe.Get_Object_Type());
    Refuse_Taken_Name(*holder, probe, line,
                      numbered ? "DELETE it on an earlier line of the run"
                      : new_name_.empty()
                          ? "DELETE it on an earlier line, or give UNDELETE a new name"
                          : "");
  }
  if (!Confirming_Object_Header(run.card, *target_)) {
    Line_Error(line,
               "the object header of the deleted " + target_phrase_ + " does not confirm its entry",
               "run varnok with --check to see what the card holds there");
  }
  const Object_Span span = Span_Of(*target_);
  const Catalogue_Entry* met = run.new_catalogue.Find_First([&](const Catalogue_Entry& entry) {
    const Object_Span other = Span_Of(entry);
    // Two spans overlap when each starts before the other ends, so 1000 to 2000 and 2000 to 3000
    // merely touch and pass. Skipping vacant entries also keeps the target from meeting itself.
    return !entry.Is_Vacant() && other.start < span.end && span.start < other.end;
  });
  if (met != nullptr) {
    Line_Error(line, "the room of the deleted " + target_phrase_ + " is used by " +
                         Describe_Kind(*met, Kind_Text::kPhrase));
  }
}

void Command_Undelete::Revive(Run_Context& run) {
  // Renamed while still deleted, so the entry is not live under its old name, which another object
  // may hold.
  if (!new_name_.empty()) run.new_catalogue.Rename_Entry(*target_, new_name_);
  run.new_catalogue.Undelete_Entry(*target_);
}

void Command_Undelete::Execute(Run_Context& run) {
  Check_Revival(run);
  // Printed before Revive, while the entry still has its old name.
  std::cout << "Undeleting " << Describe_Kind(*target_, Kind_Text::kWord)
            << target_->Describe(" '%nms'") << (new_name_.empty() ? "" : " as '" + new_name_ + "'")
            << std::endl;
  Revive(run);
}

void Command_Undelete::Rehearse(Run_Context& run) {
  Check_Revival(run);
  std::cout << "Would undelete " << Describe_Kind(*target_, Kind_Text::kWord)
            << target_->Describe(" '%nms'") << " at " << quelbrin::Hex8(target_->Get_Card_Address())
            << (new_name_.empty() ? "" : " as '" + new_name_ + "'");
  if (deleted_count_ > 1) {
    std::cout << " (the last added of " << deleted_count_ << " deleted)";
  }
  std::cout << std::endl;
  Revive(run);
}
