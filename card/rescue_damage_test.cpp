// The damage matrix: cards of 1, 10 and 60 objects (some renamed, some
// deleted, so that a record and its object header tell different names),
// each sector of the header, the catalogue and the object headers damaged
// alone and in every pair, and one --rescue each, with no format first. Each
// case must end with every object that some sector still describes listed
// with its last name and deleted flag where its record survives (as it was
// added where only its header does), the others found as lost, a check
// without faults, and a second rescue that finds nothing to do. The table of
// outcomes is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>

#include "base/failure.h"
#include "card/card_check.h"
#include "card/card_header.h"
#include "card/catalogue.h"
#include "card/catalogue_rules.h"
#include "card/object_area.h"
#include "card/rescue_findings.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/card_change.h"
#include "tests/helpers/rescued_card.h"
#include "tests/helpers/scratch_card.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = Rescue_Finding_Kind;

constexpr uint32_t kCard_Size = 0x80000;

// One object of the card as it was made.
struct Object {
  std::string last;   // the catalogue's name, "-" behind a deleted one
  std::string added;  // the object header's
  uint32_t header = 0;
  uint64_t end = 0;
  uint32_t record_sector = 0;  // the catalogue sector of its record
};

// A sector that a case damages, and what it describes.
struct Unit {
  enum Type { kHeader, kCatalogue, kObject_Header } type;
  uint32_t address;
};

const char* Type_Name(Unit::Type type) {
  switch (type) {
    case Unit::kHeader:
      return "header";
    case Unit::kCatalogue:
      return "catalogue";
    case Unit::kObject_Header:
      return "object header";
  }
  return "";
}

// What one class of cases came to, for the table.
struct Tally {
  uint32_t cases = 0;
  uint32_t all_back = 0;    // every object listed as it was last
  uint32_t as_added = 0;    // objects named from their headers
  uint32_t changed = 0;     // ... of them renamed or deleted since they were added
  uint32_t lost = 0;        // objects neither sector describes any more
  uint32_t unexpected = 0;  // cases that ended otherwise than expected
};

class Damage_Matrix {
 public:
  explicit Damage_Matrix(uint32_t count) {
    files_.Add_File("card.img", Formatted_Card_Image(kCard_Size));
    uint64_t room = 0;
    for (uint32_t i = 0; i < count; ++i) room += Object_Room(Size(i));
    Change_Test_Card(files_, room, [&](Flash_Card_Catalogue& catalogue, Object_Area& objects) {
      for (uint32_t i = 0; i < count; ++i) {
        Add_Test_Object(catalogue, objects, Object_Kind::kTool, 0, "T" + std::to_string(i),
                        Pattern(Size(i), uint8_t(i)));
      }
    });
    Change_Test_Card(files_, 0, [&](Flash_Card_Catalogue& catalogue, Object_Area&) {
      for (uint32_t i = 0; i < count; ++i) {
        Catalogue_Entry* entry = catalogue.Find_First(
            [&](const Catalogue_Entry& e) { return e.Get_Name() == "T" + std::to_string(i); });
        if (i % 3 == 1) catalogue.Rename_Entry(*entry, "R" + std::to_string(i));
        if (i % 4 == 2) catalogue.Delete_Entry(*entry);
      }
    });
    sound_ = *files_.Get_Bytes("card.img");
    Flash_Card card(files_, "card.img", 0, 0);
    Flash_Card_Header header(card);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
    uint32_t position = 0;
    catalogue.For_Each([&](const Catalogue_Entry& entry) {
      Object object;
      object.last = entry.Get_Name() + (entry.Is_Deleted() ? "-" : "");
      object.header = entry.Get_Card_Address() - kObject_Header_Size;
      object.end = uint64_t{object.header} + Object_Room(entry.Get_Size());
      const uint32_t record = kCatalogue_Address + position++ * kEntry_Record_Size;
      object.record_sector = record - record % kCard_Sector_Size;
      object.added = Read_Object_Header(card, object.header)->Get_Name();
      objects_.push_back(object);
    });
    units_.push_back({Unit::kHeader, kGlobal_Header_Address});
    const uint64_t catalogue_end = kCatalogue_Address + uint64_t{count} * kEntry_Record_Size;
    for (uint32_t at = kCatalogue_Address; at < catalogue_end; at += kCard_Sector_Size) {
      units_.push_back({Unit::kCatalogue, at});
    }
    for (const Object& object : objects_) units_.push_back({Unit::kObject_Header, object.header});
  }

  const std::vector<Unit>& Units() const { return units_; }

  // Damages the sectors of `units` with `fill` (a byte, or a pattern when
  // negative), rescues, checks, and rescues again; adds the outcome to
  // `tally` and fails the test where it is not as it must be.
  void Try(const std::vector<Unit>& units, int fill, Tally& tally) {
    Bytes image = sound_;
    std::set<uint32_t> damaged;
    for (const Unit& unit : units) {
      const Bytes bytes = fill < 0 ? Pattern(kCard_Sector_Size, uint8_t(unit.address >> 9))
                                   : Bytes(kCard_Sector_Size, uint8_t(fill));
      std::copy(bytes.begin(), bytes.end(), image.begin() + unit.address);
      damaged.insert(unit.address);
    }
    Expect_Outcome(image, damaged, tally);
  }

  // The same for a header sector of the given values.
  void Try_Header(uint32_t entry_count, uint32_t free_pointer, Tally& tally) {
    Bytes image = sound_;
    const Bytes header = Global_Header_Sector(entry_count, free_pointer);
    std::copy(header.begin(), header.end(), image.begin());
    Expect_Outcome(image, {}, tally);
  }

  uint32_t Free_Pointer() const { return objects_.empty() ? 0 : Lowest_Header(); }

 private:
  static uint32_t Size(uint32_t i) { return 600 + 97 * i; }

  uint32_t Lowest_Header() const {
    uint32_t lowest = UINT32_MAX;
    for (const Object& object : objects_) lowest = std::min(lowest, object.header);
    return lowest;
  }

  void Expect_Outcome(const Bytes& image, const std::set<uint32_t>& damaged, Tally& tally) {
    ++tally.cases;
    files_.Add_File("card.img", image);
    // What must come back, and what is lost.
    std::vector<std::string> expected;
    std::vector<const Object*> named_from_header;
    std::vector<const Object*> lost;
    for (const Object& object : objects_) {
      const bool record = !damaged.contains(object.record_sector);
      const bool header = !damaged.contains(object.header);
      if (!record && !header) {
        lost.push_back(&object);
      } else if (record) {
        expected.push_back(object.last);
      } else {
        expected.push_back(object.added);
        named_from_header.push_back(&object);
        if (object.added != object.last) ++tally.changed;
      }
    }
    std::sort(expected.begin(), expected.end());
    tally.as_added += uint32_t(named_from_header.size());
    tally.lost += uint32_t(lost.size());
    const uint32_t unexpected_before = tally.unexpected;
    const auto expect = [&](bool ok, const std::string& what) {
      if (ok) return;
      if (tally.unexpected++ == unexpected_before) ADD_FAILURE() << what;
    };

    std::string failure;
    Rescue_Findings findings;
    {
      Flash_Card card(files_, "card.img", 0, 0);
      Captured_Output output;
      try {
        findings = Rescue_Test_Card(card);
      } catch (const Failure& caught) {
        failure = caught.Get_Message();
      }
    }
    if (expected.empty()) {
      // Nothing on the card describes an object any more.
      expect(failure ==
                 "no object headers found on the flash card: its catalogue cannot be "
                 "rebuilt",
             "expected no object to rebuild from, got '" + failure + "'");
      expect(*files_.Get_Bytes("card.img") == image, "a rescue that failed wrote to the card");
      return;
    }
    expect(failure.empty(), "the rescue failed: " + failure);
    if (!failure.empty()) return;
    const std::vector<std::string> listed = Listed_Test_Card(files_);
    std::string shown;
    for (const std::string& name : listed) shown += name + " ";
    expect(listed == expected, "listed " + shown);
    if (listed == expected && named_from_header.empty() && lost.empty()) ++tally.all_back;

    for (const Object* object : named_from_header) {
      expect(std::any_of(findings.All().begin(), findings.All().end(),
                         [&](const Rescue_Finding& f) {
                           return f.kind == Kind::kNamed_From_Header &&
                                  f.object->Get_Card_Address() ==
                                      object->header + kObject_Header_Size;
                         }),
             object->added + " is named from its header unsaid");
    }
    // A lost object is found as a stretch nothing describes, unless it lay
    // below every object left: that is free space then, as far as the card
    // can tell.
    uint32_t lowest_left = UINT32_MAX;
    for (const Object& object : objects_) {
      if (std::find(lost.begin(), lost.end(), &object) == lost.end()) {
        lowest_left = std::min(lowest_left, object.header);
      }
    }
    for (const Object* object : lost) {
      if (object->header < lowest_left) continue;
      expect(std::any_of(findings.All().begin(), findings.All().end(),
                         [&](const Rescue_Finding& f) {
                           return f.kind == Kind::kUnaccounted && f.from <= object->header &&
                                  f.to >= object->end;
                         }),
             object->last + " is lost unsaid");
    }

    {
      Flash_Card card(files_, "card.img", 0, 0);
      const Card_Check check = Check_Card_Structures(card);
      for (const Card_Finding& finding : check.findings) {
        expect(Severity_Of(finding) == Finding_Severity::kNote,
               "the check finds " + Finding_Text(check, finding));
      }
    }
    const Bytes rescued = *files_.Get_Bytes("card.img");
    {
      Flash_Card card(files_, "card.img", 0, 0);
      Captured_Output output;
      const Rescue_Findings again = Rescue_Test_Card(card);
      expect(again.All().size() == 1 && again.All()[0].kind == Kind::kLoads_Soundly,
             "a second rescue finds more to do");
    }
    expect(*files_.Get_Bytes("card.img") == rescued, "a second rescue changed the card");
  }

  Memory_File_System files_;
  Bytes sound_;
  std::vector<Object> objects_;
  std::vector<Unit> units_;
};

void Print_Row(uint32_t count, const std::string& damage, const Tally& tally) {
  std::cout << std::left << std::setw(4) << count << std::setw(36) << damage << std::right
            << std::setw(6) << tally.cases << " cases: " << std::setw(5) << tally.all_back
            << " all back as they were, " << std::setw(5) << tally.as_added << " named as added ("
            << std::setw(4) << tally.changed << " renamed or deleted since), " << std::setw(4)
            << tally.lost << " lost, " << tally.unexpected << " unexpected\n";
}

TEST(RescueDamage, EachDamagedSectorCostsAtMostTheObjectsItAloneDescribes) {
  for (uint32_t count : {1u, 10u, 60u}) {
    SCOPED_TRACE(std::to_string(count) + " objects");
    Damage_Matrix matrix(count);
    const std::vector<Unit>& units = matrix.Units();
    std::map<std::string, Tally> tallies;
    for (size_t i = 0; i < units.size(); ++i) {
      const std::string single = Type_Name(units[i].type);
      SCOPED_TRACE(single + " at " + std::to_string(units[i].address));
      matrix.Try({units[i]}, 0, tallies[single + ", zeroed"]);
      matrix.Try({units[i]}, 0xff, tallies[single + ", all ones"]);
      matrix.Try({units[i]}, -1, tallies[single + ", garbled"]);
      for (size_t j = i + 1; j < units.size(); ++j) {
        SCOPED_TRACE(std::string(Type_Name(units[j].type)) + " at " +
                     std::to_string(units[j].address));
        const bool first_two = units[i].address == 0 && units[j].address == kCatalogue_Address;
        const std::string pair = first_two ? "the first two sectors, zeroed"
                                           : single + " + " + Type_Name(units[j].type) + ", zeroed";
        matrix.Try({units[i], units[j]}, 0, tallies[pair]);
      }
    }
    // A header whose signature is kept but whose values are wrong.
    const uint32_t free_pointer = matrix.Free_Pointer();
    Tally& values = tallies["header values wrong"];
    matrix.Try_Header(0, 0, values);
    matrix.Try_Header(count, 0, values);
    matrix.Try_Header(1, free_pointer, values);
    matrix.Try_Header(count, free_pointer + kCard_Sector_Size, values);
    matrix.Try_Header(0x7fffffff, free_pointer, values);
    matrix.Try_Header(count, 0xfffffe00, values);
    for (const auto& [damage, tally] : tallies) Print_Row(count, damage, tally);
  }
}

}  // namespace
