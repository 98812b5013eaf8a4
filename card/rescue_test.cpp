#include "card/rescue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "card/object_area.h"
#include "card/object_header.h"
#include "card/rescue_chain.h"
#include "card/write_back.h"
#include "tests/doubles/memory_file_system.h"
#include "tests/helpers/captured_output.h"
#include "tests/helpers/card_change.h"
#include "tests/helpers/rescued_card.h"
#include "tests/helpers/scratch_card.h"
#include "tests/helpers/test_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCard_Size = 0x20000;

// A card that Varnok's own write-back filled: tools ZED (1000 bytes), ANT
// (600) and MID (2000), added in that order; then ANT renamed to BEE and MID
// deleted, so that their object headers still name them as added.
class RescueTest : public testing::Test {
 protected:
  void SetUp() override {
    files_.Add_File("card.img", Formatted_Card_Image(kCard_Size));
    const std::pair<const char*, uint32_t> tools[] = {{"ZED", 1000}, {"ANT", 600}, {"MID", 2000}};
    uint64_t room = 0;
    for (const auto& tool : tools) room += Object_Room(tool.second);
    Change_Test_Card(files_, room, [&](Flash_Card_Catalogue& catalogue, Object_Area& objects) {
      for (const auto& [name, size] : tools) {
        Add_Test_Object(catalogue, objects, Object_Kind::kTool, 0, name,
                        Pattern(size, uint8_t(size)));
      }
    });
    Change_Test_Card(files_, 0, [](Flash_Card_Catalogue& catalogue, Object_Area&) {
      catalogue.Rename_Entry(*Find(catalogue, "ANT"), "BEE");
      catalogue.Delete_Entry(*Find(catalogue, "MID"));
    });
    sound_ = Image();
  }

  static Catalogue_Entry* Find(const Flash_Card_Catalogue& catalogue, const std::string& name) {
    return catalogue.Find_First([&](const Catalogue_Entry& e) { return e.Get_Name() == name; });
  }

  Bytes Image() const { return *files_.Get_Bytes("card.img"); }
  // ZED's object lies at the top, ANT's below it, MID's lowest, at the free
  // pointer.
  static constexpr uint32_t kFree_Pointer = 0x1EA00;
  void Put(size_t offset, const Bytes& bytes) {
    Bytes image = Image();
    std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
    files_.Add_File("card.img", image);
  }

  // The names the card lists, deleted ones marked "-".
  std::vector<std::string> Listed_Names() {
    Flash_Card card(files_, "card.img", 0, 0);
    Flash_Card_Header header(card);
    Refuse_Unfinished_Write_Back(card, header);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, header.Get_Entry_Count());
    std::vector<std::string> names;
    catalogue.For_Each([&](const Catalogue_Entry& e) {
      names.push_back(e.Get_Name() + (e.Is_Deleted() ? "-" : ""));
    });
    return names;
  }

  // What the rescue finds, writing what it plans.
  Rescue_Findings Rescue() {
    Flash_Card card(files_, "card.img", 0, 0);
    Captured_Output output;  // the write-back shows its stages
    return Rescue_Test_Card(card);
  }
  // What the rescue finds and plans, writing nothing (as -n).
  Rescue_Findings Plan(Rescue_Plan* plan) {
    Flash_Card card(files_, "card.img", 0, 0);
    Rescue_Findings findings;
    *plan = Plan_Rescue(card, Flash_Card_Header(card), findings);
    return findings;
  }

  static std::vector<Rescue_Finding_Kind> Kinds(const Rescue_Findings& findings) {
    std::vector<Rescue_Finding_Kind> kinds;
    for (const Rescue_Finding& finding : findings.All()) kinds.push_back(finding.kind);
    return kinds;
  }
  // The first finding of the kind; fails the test when there is none.
  static Rescue_Finding Found(const Rescue_Findings& findings, Rescue_Finding_Kind kind) {
    for (const Rescue_Finding& finding : findings.All()) {
      if (finding.kind == kind) return finding;
    }
    ADD_FAILURE() << "no finding of kind " << int(kind);
    return {};
  }
  // The object a finding is about: its name and card address.
  static std::pair<std::string, uint32_t> About(const Rescue_Finding& finding) {
    if (!finding.object) return {"(none)", 0};
    return {finding.object->Get_Name(), finding.object->Get_Card_Address()};
  }

  Memory_File_System files_;
  Bytes sound_;
};

using Kind = Rescue_Finding_Kind;

TEST_F(RescueTest, ASoundCardIsLeftAlone) {
  EXPECT_EQ(Kinds(Rescue()), std::vector<Kind>({Kind::kLoads_Soundly}));
  EXPECT_EQ(Image(), sound_);
}

// After -f the old catalogue's records and object headers are still there:
// the rescue plans the old catalogue again, names and deleted flags from the
// records, byte for byte; planning alone writes nothing.
TEST_F(RescueTest, UndoesADiscard) {
  Put(0, Global_Header_Sector(0, kCard_Size));
  const Bytes discarded = Image();
  Rescue_Plan plan;
  const Rescue_Findings planned = Plan(&plan);
  EXPECT_EQ(Kinds(planned), std::vector<Kind>({Kind::kNo_Entries, Kind::kObjects_Found}));
  EXPECT_EQ(Found(planned, Kind::kNo_Entries).from, kCard_Size);
  const Rescue_Finding found = Found(planned, Kind::kObjects_Found);
  EXPECT_EQ(found.number, 3u);
  EXPECT_EQ(found.from, kFree_Pointer);
  EXPECT_EQ(found.to, kCard_Size);
  ASSERT_NE(plan.catalogue, nullptr);
  EXPECT_EQ(plan.catalogue->Get_Entry_Count(), 3u);
  EXPECT_EQ(plan.catalogue->Get_Objects_Start(), kFree_Pointer);
  EXPECT_FALSE(plan.replay);
  EXPECT_TRUE(plan.header_rewrites.empty());
  EXPECT_EQ(Image(), discarded);
  EXPECT_EQ(Kinds(Rescue()), Kinds(planned));
  EXPECT_EQ(Image(), sound_);
}

// Once a run with -f is writing its new objects' data over the old ones, the
// old objects in their way may be overwritten anywhere; the rescue lists the
// old catalogue without them, and says so. The new object is not trusted:
// its bytes were never synced.
TEST_F(RescueTest, ListsTheOldObjectsACutShortDiscardDidNotReach) {
  {
    Flash_Card card(files_, "card.img", kCard_Buffer_Size, 0);
    Flash_Card_Header header(card);
    Flash_Card_Catalogue old_catalogue(card, header, kCatalogue_Address, 3);
    header.Set_Entry_Count(0);
    header.Set_Free_Pointer(kCard_Size);
    Flash_Card_Catalogue discarded(card, header, kCatalogue_Address, 0);
    Flash_Card_Catalogue catalogue(card, header, kCatalogue_Address, 0);
    Object_Area objects(card, discarded, Object_Room(300));
    const Catalogue_Entry& added =
        catalogue.Add_Entry(New_Entry(Object_Kind::kTool, 0, "NEW", 300)).entry;
    Write_Back write_back(card, header, Old_Catalogue::kDiscarded, Show_Stage);
    write_back.Before_Objects(objects, catalogue);
    Bytes data = Pattern(300, 9);
    objects.Write_Object(added, {Data_Piece::Memory(data.data(), 300)});
    objects.Flush_If_Written();  // and then the run is cut short
  }
  EXPECT_EQ(Image()[16], 0);
  const Rescue_Findings findings = Rescue();
  EXPECT_EQ(Kinds(findings),
            std::vector<Kind>({Kind::kDiscard_Writing_Data, Kind::kObject_Overwritten}));
  const Rescue_Finding writing = Found(findings, Kind::kDiscard_Writing_Data);
  EXPECT_EQ(writing.to, kCard_Size);
  EXPECT_EQ(writing.from, kCard_Size - Object_Room(300));
  EXPECT_EQ(About(Found(findings, Kind::kObject_Overwritten)),
            std::make_pair(std::string("ZED"), uint32_t{0x1fc00}));
  EXPECT_EQ(Listed_Names(), std::vector<std::string>({"BEE", "MID-"}));
}

// A catalogue that does not load (here: its free pointer damaged) is rebuilt
// from the chain of object headers that the surviving records point to, and
// named from those records: the card is as it was, byte for byte.
TEST_F(RescueTest, RebuildsACatalogueThatDoesNotLoad) {
  Put(0, Global_Header_Sector(3, kFree_Pointer + 512));
  const Rescue_Findings findings = Rescue();
  EXPECT_EQ(Kinds(findings), std::vector<Kind>({Kind::kCatalogue_Refused, Kind::kObjects_Found}));
  const Rescue_Finding refused = Found(findings, Kind::kCatalogue_Refused);
  ASSERT_TRUE(refused.problem.has_value());
  EXPECT_EQ(refused.problem->kind, Catalogue_Problem_Kind::kNot_At_Free_Pointer);
  EXPECT_EQ(Found(findings, Kind::kObjects_Found).number, 3u);
  EXPECT_EQ(Image(), sound_);
}

// Two records of one object that differ come from a catalogue half rewritten
// without a journal: the one that is no longer as the object was added (the
// newer change) is kept, and the choice is found.
TEST_F(RescueTest, TellsWhichOfTwoRecordsItKept) {
  Put(0, Global_Header_Sector(0, kFree_Pointer));           // the marker: the lowest object header
  Catalogue_Entry ant = Decode_Entry(sound_.data() + 512);  // BEE sorts first
  ASSERT_EQ(ant.Get_Name(), "BEE");
  ant.Set_Name("ANT");
  Bytes record(64);
  ant.Encode(record.data());
  Put(512 + 3 * 64, record);
  const Rescue_Findings findings = Rescue();
  EXPECT_EQ(Kinds(findings), std::vector<Kind>({Kind::kObject_Header_Marked, Kind::kObjects_Found,
                                                Kind::kRecords_Differ}));
  EXPECT_EQ(Found(findings, Kind::kObject_Header_Marked).from, kFree_Pointer);
  const Rescue_Finding differ = Found(findings, Kind::kRecords_Differ);
  EXPECT_EQ(differ.number, 2u);
  EXPECT_EQ(About(differ), std::make_pair(std::string("ANT"), uint32_t{0x1f600}));
  ASSERT_TRUE(differ.kept);
  EXPECT_EQ(differ.kept->Get_Name(), "BEE");
  EXPECT_FALSE(differ.kept->Is_Deleted());
  EXPECT_EQ(Listed_Names(), std::vector<std::string>({"BEE", "MID-", "ZED"}));
}

// With neither a header at the free pointer nor a record to go by, the card
// is scanned for object headers, which name the objects as they were added; a
// card without any cannot be rebuilt.
TEST_F(RescueTest, ScansWhenNothingElseHelps) {
  Put(0, Global_Header_Sector(3, 0x4000));
  Put(512, Bytes(3 * 64, 0));
  const Rescue_Findings findings = Rescue();
  EXPECT_EQ(Kinds(findings),
            std::vector<Kind>({Kind::kCatalogue_Refused, Kind::kScanning, Kind::kObjects_Found,
                               Kind::kNamed_From_Header, Kind::kNamed_From_Header,
                               Kind::kNamed_From_Header}));
  const Rescue_Finding scanning = Found(findings, Kind::kScanning);
  EXPECT_EQ(scanning.from, 0x200u);
  EXPECT_EQ(scanning.to, kCard_Size);
  std::vector<std::pair<std::string, uint32_t>> named;
  for (const Rescue_Finding& finding : findings.All()) {
    if (finding.kind == Kind::kNamed_From_Header) named.push_back(About(finding));
  }
  EXPECT_EQ(named, (std::vector<std::pair<std::string, uint32_t>>(
                       {{"MID", 0x1ec00}, {"ANT", 0x1f600}, {"ZED", 0x1fc00}})));
  EXPECT_EQ(Listed_Names(), std::vector<std::string>({"ANT", "MID", "ZED"}));

  Bytes empty = Formatted_Card_Image(kCard_Size);
  const Bytes header = Global_Header_Sector(3, 0x4000);
  std::copy(header.begin(), header.end(), empty.begin());
  files_.Add_File("card.img", empty);
  EXPECT_EQ(Failure_Of([&] { Rescue(); }),
            "no object headers found on the flash card: its catalogue cannot be rebuilt");
}

// The header's values and the whole catalogue zeroed under a kept
// signature: values no card has narrow nothing. The whole card is scanned;
// bytes inside the objects' data that look like a record or an object header
// are no catalogue's and no object's, and every object comes back, named as
// it was added. A second rescue finds the card sound.
TEST_F(RescueTest, ValuesNoCardHasNarrowNothing) {
  Put(0, Global_Header_Sector(0, 0));
  Put(512, Bytes(3 * 64, 0));
  Catalogue_Entry ghost = New_Entry(Object_Kind::kTool, 0, "GHOST", 512);
  ghost.Set_Card_Address(0x19000000);
  Bytes record(64);
  ghost.Encode(record.data());
  Put(0x1fc00 + 64, record);  // in ZED's data
  ghost.Set_Card_Address(0x1f000);
  Bytes fake(512);
  Encode_Object_Header(ghost, fake.data());
  Put(0x1ee00, fake);  // in MID's data
  const Rescue_Findings findings = Rescue();
  EXPECT_EQ(Kinds(findings),
            std::vector<Kind>({Kind::kImplausible_Empty_Header, Kind::kScanning_Card,
                               Kind::kObjects_Found, Kind::kNamed_From_Header,
                               Kind::kNamed_From_Header, Kind::kNamed_From_Header}));
  const Rescue_Finding scanning = Found(findings, Kind::kScanning_Card);
  EXPECT_EQ(scanning.from, kCard_Size);
  EXPECT_EQ(scanning.to, kCatalogue_Address);
  EXPECT_EQ(Found(findings, Kind::kObjects_Found).number, 3u);
  EXPECT_EQ(Listed_Names(), std::vector<std::string>({"ANT", "MID", "ZED"}));
  EXPECT_EQ(Kinds(Rescue()), std::vector<Kind>({Kind::kLoads_Soundly}));
}

// A header sector lost, with the catalogue's first sector: the card is
// rebuilt from a scan of the whole card, with no format first, and a header
// is written afresh. An area formatted over it with a wrong size is seen:
// the objects the old records name do not end at its free pointer, or lie
// below it.
TEST_F(RescueTest, NeedsNoHeader) {
  Put(0, Bytes(512, 0xa5));
  Rescue_Findings findings = Rescue();
  EXPECT_EQ(Kinds(findings), std::vector<Kind>({Kind::kHeader_Unsigned, Kind::kScanning_Card,
                                                Kind::kObjects_Found}));
  EXPECT_EQ(Image(), sound_);

  Put(0, Global_Header_Sector(0, kCard_Size / 2));  // formatted with half the size
  findings = Rescue();
  EXPECT_EQ(Kinds(findings),
            std::vector<Kind>({Kind::kNo_Entries, Kind::kNot_Whole_At_Top, Kind::kScanning_Card,
                               Kind::kSize_May_Be_Wrong, Kind::kObjects_Found}));
  const Rescue_Finding size = Found(findings, Kind::kSize_May_Be_Wrong);
  EXPECT_EQ(size.from, kCard_Size / 2);
  EXPECT_EQ(size.to, kCard_Size);
  EXPECT_EQ(Image(), sound_);

  // A format whose top fell on ANT's object header looks like a write-back's
  // marker, but MID lies below it, as below no marker.
  Put(0, Global_Header_Sector(0, 0x1f400));
  findings = Rescue();
  EXPECT_EQ(Kinds(findings), std::vector<Kind>({Kind::kObjects_Below_Marker, Kind::kScanning_Card,
                                                Kind::kSize_May_Be_Wrong, Kind::kObjects_Found}));
  EXPECT_EQ(Image(), sound_);
}

// A report shows each finding as it is found: those before a failure that
// ends the rescue midway are seen, in order, before the failure.
TEST_F(RescueTest, TheWatcherSeesEachFindingBeforeAFailure) {
  Bytes empty = Formatted_Card_Image(kCard_Size);
  const Bytes header = Global_Header_Sector(3, 0x4000);
  std::copy(header.begin(), header.end(), empty.begin());
  files_.Add_File("card.img", empty);
  Flash_Card card(files_, "card.img", 0, 0);
  std::vector<Kind> seen;
  Rescue_Findings findings([&](const Rescue_Finding& finding) { seen.push_back(finding.kind); });
  EXPECT_EQ(Failure_Of([&] { Plan_Rescue(card, Flash_Card_Header(card), findings); }),
            "no object headers found on the flash card: its catalogue cannot be rebuilt");
  EXPECT_EQ(seen, std::vector<Kind>({Kind::kCatalogue_Refused, Kind::kScanning}));
  EXPECT_EQ(Kinds(findings), seen);
}

// The records in the catalogue's place end at the first that is not
// plausible, or with kSkip_Implausible go on past it; they are found again
// by the object they name.
TEST_F(RescueTest, SurvivingRecordsStopAtOrSkipWhatIsNotARecord) {
  Put(512 + 64, Bytes(64, 0xff));  // MID's record garbled
  Flash_Card card(files_, "card.img", 0, 0);
  const uint64_t limit = kCatalogue_Address + 3 * kEntry_Record_Size;
  const Surviving_Records upto =
      Read_Surviving_Records(card, limit, Record_Run::kUp_To_Implausible);
  const Surviving_Records all = Read_Surviving_Records(card, limit, Record_Run::kSkip_Implausible);
  ASSERT_EQ(upto.Get_Entries().size(), 1u);
  ASSERT_EQ(all.Get_Entries().size(), 2u);
  EXPECT_EQ(all.Position(1), 2u);
  EXPECT_EQ(all.Record_Address(1), kCatalogue_Address + 2 * kEntry_Record_Size);
  EXPECT_EQ(all.End(), limit);
  EXPECT_EQ(all.Of(all[1]), std::vector<size_t>({1}));
  EXPECT_EQ(Confirmed_Objects(card, all).size(), 2u);
}

// A chain is walked from a sound header up to the first sector that is none;
// a scan finds the lowest header not walked yet, and nothing once every
// header is walked, so that the rescues that look in several places never
// take an object twice. A scan above the records begins at the first whole
// sector behind them, and is found before it starts.
TEST_F(RescueTest, AWalkerTakesEachObjectHeaderOnce) {
  Flash_Card card(files_, "card.img", 0, 0);
  Rescue_Findings findings;
  Object_Walker walker(card, kCard_Size, findings);
  EXPECT_EQ(walker.Walk_Chain(0x1ec00).objects.size(), 0u);  // MID's data
  const uint32_t ant_header = 0x1f400;
  const Chain upper = walker.Walk_Chain(ant_header);
  ASSERT_EQ(upper.objects.size(), 2u);
  EXPECT_EQ(upper.objects[0].Get_Name(), "ANT");
  EXPECT_EQ(upper.end, kCard_Size);
  EXPECT_TRUE(walker.Walked(ant_header));
  EXPECT_EQ(walker.Scan_For_Header(kCatalogue_Address, kCard_Size), kFree_Pointer);
  const Chain whole = walker.Walk_Chain(kFree_Pointer);
  EXPECT_EQ(whole.objects.size(), 3u);
  EXPECT_EQ(whole.start, kFree_Pointer);
  EXPECT_EQ(walker.Scan_For_Header(kCatalogue_Address, kCard_Size), std::nullopt);

  const Surviving_Records records =
      Read_Surviving_Records(card, kFree_Pointer, Record_Run::kUp_To_Implausible);
  ASSERT_EQ(records.Get_Entries().size(), 3u);
  EXPECT_EQ(walker.Scan_Above(records), std::nullopt);
  ASSERT_EQ(findings.All().size(), 1u);
  EXPECT_EQ(findings.All()[0].kind, Kind::kScanning);
  EXPECT_EQ(findings.All()[0].from, 0x400u);
  EXPECT_EQ(findings.All()[0].to, kCard_Size);
}

}  // namespace
