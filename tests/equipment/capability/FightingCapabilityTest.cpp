// The fighting capability beside the real item logic (its equipment views):
// a fixture character whose total the test adds up from a table of
// components, the digits, attribute 147, event 170, the events that
// recompute, the inspected panel and the panel callbacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "equipment/capability/FightingCapabilitySystem.h"
#include "harness/packs/equipment/EquipmentPack.h"
#include "harness/packs/game/GamePack.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "harness/packs/world/WorldPack.h"
#include "host/data/ItemSystem.h"
#include "host/ui/TreeCallbacks.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/equipment/CharacterStats.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Tables.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace {
using testsupport::Put16;
using testsupport::Put32;
namespace cap = capability;

// Builds one character whose every score source has a known value and checks the capability
// module's total, its parts and its drawing against them. SetUp fills the tables, answers and
// items, and the component table holds what each source should add, so a change in one must be
// matched in the other. Tests then change a single answer, usually module C or A, and predict the
// new total by arithmetic. Results are read from the module, from attribute 147 and from the
// recorder, which gathers calls until it is cleared.
constexpr int kWeapon = 15003001, kBroken = 15003002, kCollected = 15003003, kGem = 16003001;
constexpr int kPetId = 20003001, kPoolId = 30003001;
constexpr int kBonusKey = 9001, kBrokenKey = 9002;
constexpr std::int64_t kPetUid = 777;
constexpr int kEq = 16;  // the equipment block in the item data

// Reports the builder's own error text on failure. EXPECT is used because gtest's ASSERT macros
// cannot stand in a function that returns a value.
std::string Record(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
  std::string out, error;
  EXPECT_TRUE(harness::BuildItemRecord(strKind, fields, &out, &error)) << error;
  return out;
}
// Rows of a score table read by position: {byte, int value}.
std::vector<std::string> ValueRows(std::vector<int> values) {
  // The key byte is 0 in each row, so only the row's position tells the rows apart.
  std::vector<std::string> rows;
  for (int n : values) rows.push_back(testsupport::Pack("Bi", {0, n}));
  return rows;
}

// The components of the fixture character and what each adds.
struct stComponent {
  // The label is for the reader; only nScore enters the sum.
  const char* szWhat;
  int nScore;
};
const stComponent kComponents[] = {
    {"attribute 103", 50},
    {"module A 205 / 20", 10},
    {"module B", 7},
    {"meridian training", 11},
    {"module C", 3},
    {"weapon: quality 100 + level 30 + grade 7 + strength 4 + bonus 25 + inlay 13", 179},
    {"broken item: its bonus key only, no inlay", 40},
    {"collection: bonus of its key", 25},
    {"kind 0: 5 + 6", 11},
    {"kind 1 counts nothing for the player", 0},
    {"kind 2: table value 8", 8},
    {"kind 3: table value 9", 9},
    {"kind 6: 20", 20},
    {"kinds 10, 11, 12: 1 + 2 + 3", 6},
    {"pet: skills 15 + 1, aptitude 12, record 6, level 30, growth 20, marks 34, rows 3 + 4, ranks 12", 137},
    {"container 30: quality 4 + 5 + 45 + gems 3 + 5", 62},
};
// Adds the table up to 578: base 81, equipment 219, collection 25, kinds 54, pet 137 and container
// 30 with 62.
int FixtureTotal() {
  int n = 0;
  for (const stComponent& c : kComponents) n += c.nScore;
  return n;
}

class FightingCapabilityTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kDownloadLogic);
    m_pHub = &Host().AddStandIn(keys::kRealmworks)->Answers();
    m_pHub->Set("GetPulseTrainBattlePower", 11);
    Lua("host.set_actor{attrs={[103]=50}} host.set_image('res/uires/fightcap/digits.gsa', 150, 20, 10)");
    Tables();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
    // half-built host.
    ASSERT_GT(Host().Load("Itemwise"), 0);
    LoadAndStart("Gearwright");
    // The containers have to exist before Items() puts anything into them, which is why that call
    // comes last.
    Lua("host.add_container(3, 0, 19) host.add_container(123, 0, 4) host.add_container(8, 0, 5)"
        " host.add_container(30, 0, 5)");
    // Module A is divided by 20 with the remainder dropped: 205 gives 10. B and C count in full,
    // so raising C by 1 raises the total by 1.
    Stats().scoreA.Answers().Set("GetScore", 205);
    Stats().scoreB.Answers().Set("GetScore", 7);
    Stats().scoreC.Answers().Set("GetScore", 3);
    Stats().kinds.SetKeys(0, {5, 6});
    // Given a key on purpose: the player's total must ignore kind 1, and a leak would show up in
    // the sum.
    Stats().kinds.SetKeys(1, {100});
    // Kinds 2 and 3 are looked up by key: 300 finds the row with 8 and 4 the row with 9. Kinds 0,
    // 6, 10, 11 and 12 add their keys directly.
    Stats().kinds.SetKeys(2, {300});
    Stats().kinds.SetKeys(3, {4});
    Stats().kinds.SetKeys(6, {20});
    Stats().kinds.SetKeys(10, {1});
    Stats().kinds.SetKeys(11, {2});
    Stats().kinds.SetKeys(12, {3});
    Items();
  }
  void Tables() {
    // Registers a file under its unscrambled name with a fixed row size; each row packed below
    // must have that many bytes.
    auto table = [this](const char* szFile, int nRowSize, const std::vector<std::string>& rows) {
      harness::CRecordTable& t = Host().RecordLoader().AddTable(UnscrambleText(szFile), nRowSize);
      for (const std::string& row : rows) t.AddRow(row);
    };
    // Quality counts from 1 here: the items' quality 2 takes the second row, 100. The level, grade
    // and inlay tables count from 0, so level 3 gives 30, grade 1 gives 7 and inlay 2 gives 13.
    table(cap::kFileQuality, 5, ValueRows({60, 100, 150}));
    table(cap::kFileLevel, 5, ValueRows({0, 10, 20, 30}));
    table(cap::kFileGrade, 5, ValueRows({0, 7}));
    table(cap::kFileInlay, 5, ValueRows({0, 5, 13}));
    table(cap::kFileKind2, 6, {testsupport::Pack("Hi", {300, 8})});
    table(cap::kFileKind3, 5, {testsupport::Pack("Bi", {4, 9})});
    // Rows are ranges, low to high, with a score. The pet's four aptitudes of 100 add up to 400,
    // which lies in 300 to 499 and gives 12.
    table(cap::kFilePetAptitude, 12, {testsupport::Pack("iii", {0, 299, 5}), testsupport::Pack("iii", {300, 499, 12})});
    table(cap::kFilePetGrowth, 5, ValueRows({3}));
    table(cap::kFilePetSkillCount, 5, ValueRows({0, 15}));
    table(cap::kFilePetRank, 5, ValueRows({4}));
    // A gem's grade is the hundreds digit of its code (the row's key); 7401 has no row.
    table(cap::kFilePoolGem, 8, {testsupport::Pack("ii", {7201, 0}), testsupport::Pack("ii", {7301, 0})});
    harness::CRecordTable& bonus = Host().ResourceMgr().AddTable(cap::kTableBonus, 8);
    bonus.AddRow(testsupport::Pack("ii", {kBonusKey, 25}));
    bonus.AddRow(testsupport::Pack("ii", {kBrokenKey, 40}));
    std::string pet(640, '\0');
    Put32(pet, 0, kPetId);
    // The 6 that the pet's table record adds to its score.
    Put32(pet, 627, 6);
    Host().ResourceMgr().AddTable(cap::kTablePet, 640).AddRow(pet);
    harness::CRecordTable& equipment = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileEquipment), 1938);
    for (int nId : {kWeapon, kBroken, kCollected}) {
      // The three items share the same fields apart from their id, so differences in their scores
      // come from durability, bonus key and container.
      equipment.AddRow(Record("equipment", {{"id", nId}, {"part", 0}, {"value46", 3}, {"max_durability", 1000}}));
    }
    std::string gem = Record("card", {{"id", kGem}});
    // This value picks the inlay row: 2 gives the 13 in the weapon's score.
    Put16(gem, 558, 2);
    Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileCard), 625).AddRow(gem);
  }
  // An equipment with its block: quality, grade, strength, durability, a gem, a bonus key.
  IItemInstance* PutEquip(int nContainer, int nCell, int nId, int nDurability, int nKey) {
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().PutItem(nContainer, 0, nCell, nId, 1, 2);
    EXPECT_NE(pItem, nullptr);
    std::string d(item_data::kSize, '\0');
    d[item_data::kCell] = static_cast<char>(nCell);
    d[item_data::kDataKind] = 1;
    Put32(d, item_data::kItemId, nId);
    d[item_data::kCount] = 1;
    // Durability decides whether the rest counts. At 500 the weapon scores 100 + 30 + 7 + 4 + 25 +
    // 13 = 179; at 0 the same block scores only its bonus key, 40.
    Put32(d, kEq + 0, nDurability);
    d[kEq + 8] = 2;   // quality
    d[kEq + 9] = 1;   // grade
    d[kEq + 56] = 4;  // strength
    d[kEq + 81] = 1;  // one gem
    Put32(d, kEq + 82 + 1, kGem);
    Put32(d, kEq + 179, nKey);
    pItem->SetData(d.data(), static_cast<int>(d.size()));
    return pItem;
  }
  void Items() {
    auto& items = Host().Pack<harness::CItemsPack>();
    PutEquip(cap::kContainerWorn, 0, kWeapon, 500, kBonusKey);
    PutEquip(cap::kContainerWorn, 1, kBroken, 0, kBrokenKey);
    // Carries the same quality, grade, strength and gem as the weapon, yet adds only the 25 of its
    // key, because a collected item counts for its bonus alone.
    PutEquip(cap::kContainerCollection, 2, kCollected, 500, kBonusKey);
    // The pet: index 0, level 30, four aptitudes of 100, two skills (one of level 2).
    IItemInstance* pPet = items.PutItem(cap::kContainerPets, 0, 0, kPetId, 1, 3);
    ASSERT_NE(pPet, nullptr);
    std::string p(item_data::kSize, '\0');
    Put32(p, item_data::kItemId, kPetId);
    Put16(p, 38, 30);
    // The aptitudes lie 12 bytes apart; their sum, not each value, is looked up in the range
    // table.
    for (int at : {102, 114, 126, 138}) Put32(p, at, 100);
    p[145] = 1;
    Put32(p, 146, 10102);
    p[152] = 1;
    Put32(p, 153, 10101);
    p[185] = 2;
    p[192] = 1;
    Put32(p, 193, 1234);
    p[50] = 1;
    p[60] = 2;
    p[61] = 5;
    p[62] = 6;
    pPet->SetData(p.data(), static_cast<int>(p.size()));
    // The item and the pet record below carry the same uid, which ties the name in the record to
    // this item.
    pPet->SetUid(kPetUid);
    std::string petRecord(64, '\0');
    // The name the pet's panel row draws is read from offset 16 of this record.
    petRecord.replace(16, 6, "Lucky!");
    items.Pets().SetPet(0, petRecord, kPetUid);
    // Container 30: quality 3, a value 5, a leveled value 12345, two gem keys.
    IItemInstance* pPool = items.PutItem(cap::kContainerPool, 0, 0, kPoolId, 1, 17);
    ASSERT_NE(pPool, nullptr);
    std::string q(item_data::kSize, '\0');
    Put32(q, item_data::kItemId, kPoolId);
    q[44] = 5;
    q[45] = 3;
    Put32(q, 46, 7201);
    Put32(q, 50, 7301);
    // Matches no row of the gem table, so the gems add 3 + 5 for the other two keys and nothing
    // for this one.
    Put32(q, 54, 7401);
    // Only the last two digits count: 12345 adds 45. With quality 4, the value 5 and gems 8 that
    // makes 62.
    Put32(q, 75, 12345);
    pPool->SetData(q.data(), static_cast<int>(q.size()));
    std::string poolRecord(706, '\0');
    poolRecord.replace(28, 10, "PoolStone1");
    poolRecord[605] = 3;
    items.GiveRecord(pPool, poolRecord);
  }
  harness::stStatHostStandIns& Stats() { return Host().Pack<harness::CEquipmentPack>().Stats(); }
  IFightingCapabilitySystem* Module() {
    return ModuleAs<IFightingCapabilitySystem>(Host().Module(keys::kFightingCapabilitySystem));
  }
  // The texts a panel row draws (its caption and value, or its number).
  std::vector<std::string> RowTexts(int nElement, int nRow) {
    // Clearing first leaves only this row's texts in the result. It also discards earlier records,
    // so check events and dispatches before calling this.
    Host().Recorder().Clear();
    stItemCell cell;  // the cell record the host passes
    cell.nContainer = nElement;
    cell.nIndex = nRow;
    Host().Callback(UICB_DRAW_CELL, nElement, &cell);
    std::vector<std::string> texts;
    for (const harness::RecordedCall& c : Calls("Draw", "DrawText")) texts.push_back(c.Text("text"));
    return texts;
  }
  int Attribute147() { return Host().Pack<harness::CWorldPack>().ActorMgr().Main().GetAttribute(147); }
  // Keeps the order of drawing, so 578 reads as 5, 7, 8. It does not clear the recorder; the
  // caller does that before the draw.
  std::vector<int> DrawnDigits() {
    std::vector<int> digits;
    for (const harness::RecordedCall& c : Calls("Image", "Draw")) {
      if (c.Text("source") == "res/uires/fightcap/digits.gsa") digits.push_back(static_cast<int>(c.Int("a3")));
    }
    return digits;
  }
  harness::CAnswers* m_pHub = nullptr;
};

TEST_F(FightingCapabilityTest, TheTotalIsTheSumOfTheComponents) {
  const int nTotal = FixtureTotal();
  // The literal guards the component table itself: an edit there that shifts the sum fails here
  // first.
  EXPECT_EQ(nTotal, 578);
  EXPECT_EQ(Module()->RecalcFightingCapability(1), nTotal);
  EXPECT_EQ(Module()->GetBaseCapability(), 81);
  EXPECT_EQ(Module()->GetEquipCapability(), 219);
  // Kinds only: 11 + 8 + 9 + 20 + 6 = 54. The collection's 25 is in the total but in none of the
  // four parts checked here.
  EXPECT_EQ(Module()->GetExtraCapability(), 54);
  EXPECT_EQ(Module()->GetPetCapability(), 137);
  EXPECT_EQ(Attribute147(), nTotal);
  EXPECT_EQ(UiEventTexts(170), std::vector<std::string>{""});
  // Unchanged: no event; changed: one.
  Module()->RecalcFightingCapability(1);
  EXPECT_EQ(UiEventTexts(170).size(), 1u);
  Stats().scoreC.Answers().Set("GetScore", 4);
  EXPECT_EQ(Module()->RecalcFightingCapability(1), nTotal + 1);
  EXPECT_EQ(UiEventTexts(170).size(), 2u);
  EXPECT_EQ(Attribute147(), nTotal + 1);
}

TEST_F(FightingCapabilityTest, TheScoreFieldDrawsTheDigits) {
  Module()->RecalcFightingCapability(1);
  Host().Recorder().Clear();
  stItemCell cell;  // the cell record the host passes
  cell.x = 10;
  cell.nWidth = 200;
  cell.nContainer = cap::kElementOwn;
  cell.nIndex = CFightingCapabilitySystem::kRowScore;
  EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, cap::kElementOwn, &cell), 1);
  EXPECT_EQ(DrawnDigits(), (std::vector<int>{5, 7, 8}));
}

// Each event gets a new module C score, since an unchanged total sends no event 170 and would hide
// whether anything was recomputed. C starts at 3 and is raised before each send, so the first
// event expects 579 and the last, the 23rd, expects 601.
TEST_F(FightingCapabilityTest, EveryListedEventRecomputesAndLeavesTheEventToOthers) {
  const std::pair<int, int> events[] = {{2600, 1132}, {4100, 7},  {3300, 13}, {3300, 3300}, {3300, 14}, {5200, 2},
                                        {5200, 3},    {5200, 5},  {5200, 6},  {5200, 28},   {5200, 8},  {5200, 9},
                                        {5200, 10},   {5200, 13}, {5200, 14}, {5200, 15},   {5200, 18}, {5200, 24},
                                        {5200, 19},   {5600, 2},  {5100, 4},  {5100, 5},    {6400, 2}};
  int nScoreC = 3;
  for (const auto& ev : events) {
    // Packs both numbers into one trace value: 2600 and 1132 read as 26001132.
    SCOPED_TRACE(ev.first * 10000 + ev.second);
    Stats().scoreC.Answers().Set("GetScore", ++nScoreC);
    Host().Recorder().Clear();
    Lua("host.watch_dispatch(" + std::to_string(ev.first) + ", " + std::to_string(ev.second) + ")");
    Host().SendEvent(ev.first, ev.second);
    EXPECT_EQ(Attribute147(), FixtureTotal() - 3 + nScoreC);
    EXPECT_EQ(UiEventTexts(170).size(), 1u);
    const int nId = Host().Module(keys::kFightingCapabilitySystem)->GetId();
    bool bSeen = false;
    for (const harness::RecordedCall& call : Calls("Dispatch", "Result")) {
      if (call.Int("module") == nId) {
        bSeen = true;
        // A result of 0 lets the event go on to other modules; bSeen makes sure that the module
        // was asked at all.
        EXPECT_EQ(call.Int("result"), 0);
      }
    }
    EXPECT_TRUE(bSeen);
  }
  // The own panel was rebuilt: the base heading and the pet and container-30 rows follow the items.
  EXPECT_EQ(RowTexts(cap::kElementOwn, 1), std::vector<std::string>{std::to_string(81 - 3 + nScoreC)});
  EXPECT_EQ(RowTexts(cap::kElementOwn, 310), (std::vector<std::string>{"Lucky!", "137"}));
  EXPECT_EQ(RowTexts(cap::kElementOwn, 410), (std::vector<std::string>{"PoolStone1", "62"}));
  // Pet rows step by 10 from 310. The character has one pet, so row 320 must draw nothing.
  EXPECT_TRUE(RowTexts(cap::kElementOwn, 320).empty());
}

TEST_F(FightingCapabilityTest, TheInspectedScoreNeverReachesTheOtherActorFromThePlayersComponents) {
  // Puts 578 into the player's attribute first, so that the check after the inspection can tell an
  // untouched value from an overwritten one.
  Module()->RecalcFightingCapability(1);
  auto& actors = Host().Pack<harness::CWorldPack>().ActorMgr();
  harness::CActorStandIn& other = actors.Other(0x500000077LL);
  // The selected id equals the low 32 bits of the other actor's 64-bit id, and the module has to
  // find the actor from it.
  actors.m_nSelectedActorId = 0x77;
  stInspectInfo info;
  // Deliberately not the sum of the parts below: the inspected total is taken from the record as
  // it stands, while the parts only feed the panel rows.
  info.nTotal = 3210;
  info.anBaseParts[0] = 70;
  info.nBaseByte = 2;
  info.nPetCount = 9;  // more than its room: five entries are read
  info.pets[0].nLevel = 20;
  info.pets[0].nGrowthPart = 5;
  info.pets[0].nSkillPart = 6;
  // Thirteen characters without a zero, so the drawing code must stop at the end of the field; the
  // row's text is compared in full below.
  std::memcpy(info.pets[0].szName, "Inspected pet", 13);  // fills its field: no terminator
  info.nPoolCount = 1;
  info.pool[0].anParts[1] = 9;
  info.kinds[1] = {{0, 4, 0}, {0, 5, 0}};
  info.kinds[6] = {};
  info.nKind6Value = 12;
  Host().Pack<harness::CGamePack>().GameServices().info.m_pInspect = &info;
  Host().Recorder().Clear();
  EXPECT_EQ(Module()->RecalcFightingCapability(0), 3210);
  EXPECT_EQ(other.GetAttribute(147), 3210);
  EXPECT_EQ(Attribute147(), FixtureTotal());
  EXPECT_TRUE(UiEventTexts(170).empty());
  Lua("lua_FightingCapability_Recalc(2)");
  // The base heading adds the part 70 and the byte 2.
  EXPECT_EQ(RowTexts(cap::kElementOther, 1), std::vector<std::string>{"72"});
  // Kind 6 from the record; kind 1 is no part of the extra total.
  EXPECT_EQ(RowTexts(cap::kElementOther, 200), std::vector<std::string>{"12"});
  EXPECT_EQ(Module()->GetCapabilityByKind(1, false), 2 + 9);
  // Level 20, growth 5 and skills 6 make 31. The heading shows the same 31, so the remaining
  // entries add nothing.
  EXPECT_EQ(RowTexts(cap::kElementOther, 300), std::vector<std::string>{"31"});
  EXPECT_EQ(RowTexts(cap::kElementOther, 310), (std::vector<std::string>{"Inspected pet", "31"}));
  // Without a record: nothing written, 0.
  Host().Pack<harness::CGamePack>().GameServices().info.m_pInspect = nullptr;
  // -1 differs both from the 3210 written earlier and from the returned 0, so any write without a
  // record would be noticed.
  other.SetAttribute(147, -1);
  EXPECT_EQ(Module()->RecalcFightingCapability(0), 0);
  EXPECT_EQ(other.GetAttribute(147), -1);
}

// Cells at the limits of int would overflow plain additions of position and width. Each row must
// still be answered with 1, and whatever it draws must keep its x within 1 << 26.
TEST_F(FightingCapabilityTest, RowsAtTheIntLimitsDrawInRange) {
  Module()->RecalcAll();
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    for (int nRow : {CFightingCapabilitySystem::kRowScore, 1, 10, 110, 210, 310, 311, 410, 411}) {
      SCOPED_TRACE(nRow);
      Host().Recorder().Clear();
      stItemCell cell;  // the cell record the host passes
      cell.x = r.x;
      cell.y = r.y;
      cell.nWidth = r.w;
      cell.nHeight = r.h;
      cell.nContainer = cap::kElementOwn;
      cell.nIndex = nRow;
      EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, cap::kElementOwn, &cell), 1);
      // llabs works on 64 bits, so even the magnitude of the smallest int can be represented.
      for (const harness::RecordedCall& c : Calls("Draw", "DrawText")) EXPECT_LT(std::llabs(c.Int("x")), 1 << 26);
      for (const harness::RecordedCall& c : Calls("Image", "Draw")) EXPECT_LT(std::llabs(c.Int("a1")), 1 << 26);
    }
  }
}

TEST_F(FightingCapabilityTest, RowPathsAndLayoutsFollowThePanel) {
  Module()->RecalcAll();
  stTreePathRecord path;
  path.nElement = cap::kElementOwn;
  path.nRowId = 311;
  EXPECT_EQ(Host().Callback(UICB_TREE_PATH, cap::kElementOwn, &path), 1);
  // The path runs from the row up through its parents, 311 to 310 to 300, and its count includes
  // the closing -1.
  EXPECT_EQ(std::vector<int>(path.anIds, path.anIds + path.nCount), (std::vector<int>{311, 310, 300, -1}));
  stTreeLayoutRecord layout;
  layout.nElement = cap::kElementOwn;
  layout.nRowId = 300;
  EXPECT_EQ(Host().Callback(UICB_TREE_LAYOUT, cap::kElementOwn, &layout), 1);
  EXPECT_EQ(layout.x, 28);
  EXPECT_EQ(layout.nWidth, 212);
  // The heading lists only its direct children: one pet, so 310 alone and not 311 beneath it.
  EXPECT_EQ(std::vector<int>(layout.anChildren, layout.anChildren + layout.nChildCount), std::vector<int>{310});
  stTreeLayoutRecord other;
  // An element that is neither panel is left unanswered: the result is 0.
  other.nElement = 77;
  EXPECT_EQ(Host().Callback(UICB_TREE_LAYOUT, 77, &other), 0);
}

TEST_F(FightingCapabilityTest, TheTotalQueryPushesTheTotalUnsigned) {
  Stats().scoreA.Answers().Set("GetScore", -20 * 1000);
  // No recalculation is called here; the query itself picks up the new score. Module A now gives
  // -1000 in place of 10, so the total is 578 - 10 - 1000 = -432, pushed as 4294966864.
  EXPECT_EQ(LuaNumber("lua_FightingCapability_GetTotal()"), static_cast<double>(static_cast<std::uint32_t>(FixtureTotal() - 10 - 1000)));
  Stats().scoreA.Answers().Set("GetScore", -20 * 10000);
  // The same wrap written out as 2 to the 32nd plus the total: -9432 becomes 4294957864.
  EXPECT_EQ(LuaNumber("lua_FightingCapability_GetTotal()"), 4294967296.0 + FixtureTotal() - 10 - 10000);
  // A negative total draws no digits.
  Host().Recorder().Clear();
  stItemCell cell;  // the cell record the host passes
  cell.nContainer = cap::kElementOwn;
  cell.nIndex = CFightingCapabilitySystem::kRowScore;
  Host().Callback(UICB_DRAW_CELL, cap::kElementOwn, &cell);
  EXPECT_TRUE(DrawnDigits().empty());
}

}  // namespace
