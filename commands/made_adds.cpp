/*
 * Turns one object at a time into an ADD command: Add writes a script line for it, has the
 * caller's maker build the command from that line, settles its name or checks its FS number, and
 * appends the command to the list. Both checks look first at the commands already in the list and
 * then at the card's catalogue, where there is one. An object that is not placed has its line
 * removed again.
 */
#include "commands/made_adds.h"

#include <iostream>
#include <utility>

#include "base/failure.h"
#include "base/messages.h"
#include "card/catalogue.h"
#include "card/catalogue_entry.h"
#include "commands/tokenizer.h"

namespace {

// The name with "~N" (N from 2) where the plain one is taken, cut to fit.
std::string Candidate_Name(const std::string& stem, int number) {
  if (number == 1) return stem.substr(0, kEntry_Name_Length);
  const std::string suffix = "~" + std::to_string(number);
  // The suffix stays whole and the stem gives way: a 48-character stem with number 10 keeps 45
  // characters before "~10".
  return stem.substr(0, kEntry_Name_Length - suffix.size()) + suffix;
}

std::string Holder_Phrase(const Catalogue_Entry& entry) {
  if (entry.Get_Object_Type() == kType_FS) {
    return "an FS #" + std::to_string(entry.Get_Subtype());
  }
  return std::string(entry.Get_Object_Type() == kType_Tool ? "a tool" : "a medium") + " named '" +
         entry.Get_Name() + "'";
}

bool Replaces(const Command_Add& command) {
  return command.Get_Disc_Options().name_taken == Name_Taken::kReplace;
}

}  // namespace

// The result is never empty, which matters because Made_Adds::Add takes an empty stem to mean an
// FS ROM. Bytes are replaced one for one ("My Game" gives "My_Game"), and the length is left for
// Candidate_Name to cut.
std::string Object_Name_Stem(const std::string& text) {
  std::string stem = text;
  for (char& c : stem) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x21 || byte > 0x7E) c = '_';
  }
  if (stem.empty() || stem == "-") stem = "_";
  return stem;
}

Made_Adds::Made_Adds(Command_List& list, const Script_Line& line, std::string label)
    : list_(list), line_(line), label_(std::move(label)) {}

void Made_Adds::Say(const std::string& text) const {
  std::cout << label_ << " " << Line_Text(line_, text) << std::endl;
}

void Made_Adds::Skip(const std::string& subject, const std::string& why) const {
  Line_Warning(line_, "skipping " + subject + ": " + why);
}

void Made_Adds::Add(const std::string& subject, const std::string& words, const std::string& stem,
                    const std::string& tail, const Maker& make) {
  // A line of its own, numbered as the line that made it, so that messages
  // about it point there and, in a long run, quote what was made.
  Script_Line& made = list_.made_lines.emplace_back();
  made.source_number = line_.source_number;
  made.line_number = line_.line_number;
  const auto set_text = [&](const std::string& name) {
    made.text = "ADD " + words + (name.empty() ? "" : " " + name) + " " + tail;
  };
  // The line needs a name before the free one is known, because Settle_Name compares objects
  // through the command that make builds from it.
  set_text(stem.empty() ? "" : Candidate_Name(stem, 1));
  made.rest = made.text;
  Match_Keyword(made, {"ADD"});
  std::unique_ptr<Command_Add> command;
  bool placed = false;
  try {
    command = make(made);
    if (stem.empty()) {
      placed = FS_Number_Free(subject, *command);
    } else {
      std::string name;
      placed = Settle_Name(subject, stem, *command, &name);
      if (placed) {
        command->Name_New_Object(name);
        // Only the printed text changes here: make has already read the line with the first name,
        // so the command is renamed separately.
        set_text(name);
      }
    }
  } catch (const Failure& failure) {
    // A failure in make or in either check leaves placed false, so the line is dropped below.
    Skip(subject, failure.Get_Text());
  }
  if (!placed) {
    list_.made_lines.pop_back();
    return;
  }
  Say(made.text);
  Append_Command(list_, Command_Group::kAdd_New, std::move(command));
  ++placed_;
}

// Tries the stem, then "~2", "~3" and so on until one settles it. If the card holds GAMES with
// other bytes and the run already adds GAMES~2, the object becomes GAMES~3, unless DO REPLACE lets
// it take GAMES from an object of its kind.
bool Made_Adds::Settle_Name(const std::string& subject, const std::string& stem,
                            Command_Add& command, std::string* name) const {
  const Catalogue_Entry& entry = *command.Get_New_Entry();
  for (int number = 1;; ++number) {
    const std::string candidate = Candidate_Name(stem, number);
    const auto named = [&](const Catalogue_Entry& other) {
      return !Is_Known_By_Number(other.Get_Object_Type()) &&
             Same_Object_Name(other.Get_Name(), candidate);
    };
    bool taken = false;
    for (const auto& other : list_.commands) {
      const Catalogue_Entry* other_entry = other->Get_New_Entry();
      if (other_entry != nullptr && named(*other_entry)) taken = true;
    }
    // This comes before the card is looked at, so that under DO REPLACE two objects of one run
    // cannot both claim the same name on the card.
    if (taken) continue;
    const Catalogue_Entry* held = nullptr;
    if (list_.card_catalogue != nullptr) {
      held = list_.card_catalogue->Find_First(
          [&](const Catalogue_Entry& other) { return !other.Is_Vacant() && named(other); });
    }
    if (held == nullptr) {
      *name = candidate;
      return true;
    }
    if (held->Get_Kind() == entry.Get_Kind() && list_.card != nullptr &&
        command.Holds_Same_Object(*list_.card, *held)) {
      Say("skipping " + subject + ": the card holds " + Holder_Phrase(*held));
      return false;
    }
    // Under DO REPLACE the object takes the name and replaces the one there.
    if (held->Get_Kind() == entry.Get_Kind() && Replaces(command)) {
      *name = candidate;
      return true;
    }
  }
}

// A number has no "~N" to fall back on, so a clash within the run ends the object even under DO
// REPLACE.
bool Made_Adds::FS_Number_Free(const std::string& subject, Command_Add& command) const {
  const Catalogue_Entry& entry = *command.Get_New_Entry();
  const auto same_number = [&](const Catalogue_Entry& other) {
    return other.Get_Object_Type() == entry.Get_Object_Type() &&
           other.Get_Subtype() == entry.Get_Subtype();
  };
  for (const auto& other : list_.commands) {
    const Catalogue_Entry* other_entry = other->Get_New_Entry();
    if (other_entry == nullptr || !same_number(*other_entry)) continue;
    const auto* other_add = dynamic_cast<const Command_Add*>(other.get());
    Skip(
        subject,
        Holder_Phrase(entry) + " is added already" +
            (other_add == nullptr ? "" : ", from " + Quoted_Name(other_add->Get_Host_File_Name())));
    return false;
  }
  const Catalogue_Entry* held = nullptr;
  if (list_.card_catalogue != nullptr) {
    held = list_.card_catalogue->Find_First(
        [&](const Catalogue_Entry& other) { return !other.Is_Vacant() && same_number(other); });
  }
  if (held == nullptr) return true;
  // Equal bytes are tested before DO REPLACE, so an identical ROM is not written again.
  if (list_.card != nullptr && command.Holds_Same_Object(*list_.card, *held)) {
    Say("skipping " + subject + ": the card holds " + Holder_Phrase(*held));
  } else if (Replaces(command)) {
    return true;
  } else {
    Skip(subject, "the card holds " + Holder_Phrase(*held) + " with other bytes");
  }
  return false;
}
