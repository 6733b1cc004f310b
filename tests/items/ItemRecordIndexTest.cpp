// The id index of the item records against asking the host's tables one by
// one: the same type and the same record for every id, over tables that
// share ids, repeat an id, hold ids of 0 and below, and derive equipment
// from base records; and after the tables are fetched again.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/Unscrambler.h"
#include "harness/core/RecordTables.h"
#include "harness/core/Recorder.h"
#include "items/records/ItemRecords.h"
#include "protocol/items/Tables.h"
#include "tests/items/ItemwiseTest.h"

namespace {

constexpr auto Row = itemtest::Record;

struct stHostTables {
  harness::CRecorder recorder;
  harness::CRecordLoader loader{recorder};
  harness::CResourceMgr resources{recorder};

  harness::CRecordTable& Add(const char* szScrambledFile, int nRowSize) {
    return loader.AddTable(UnscrambleText(szScrambledFile), nRowSize);
  }
};

// Every answer of the index beside the answer of the table walk.
void ExpectSameAnswers(const CItemRecords& records, const std::vector<int>& ids) {
  for (int nId : ids) {
    SCOPED_TRACE(nId);
    const void* pByIndex = reinterpret_cast<const void*>(1);
    const void* pByFind = reinterpret_cast<const void*>(2);
    EXPECT_EQ(records.Classify(nId, &pByIndex), records.ClassifyByFind(nId, &pByFind));
    EXPECT_EQ(pByIndex, pByFind);
    EXPECT_EQ(records.TypeOf(nId), records.ClassifyByFind(nId, nullptr));
  }
}

TEST(ItemRecordIndex, AnswersAsTheTablesDoForSharedRepeatedAndDerivedIds) {
  stHostTables host;
  harness::CRecordTable& general = host.Add(item_tables::kFileGeneral, 706);
  general.AddRow(Row("general", {{"id", 500}, {"class", 52}}));
  general.AddRow(Row("general", {{"id", 500}, {"class", 55}}));  // a repeated id: the first row counts
  general.AddRow(Row("general", {{"id", 501}, {"class", 71}, {"sub_type", 221}}));
  general.AddRow(Row("general", {{"id", 502}, {"use_skill", 31100001}}));
  general.AddRow(Row("general", {{"id", 0}, {"class", 52}}));
  general.AddRow(Row("general", {{"id", -7}, {"class", 52}}));
  general.AddRow(Row("general", {{"id", 12345678}, {"class", 70}}));  // also an equipment id
  harness::CRecordTable& equipment = host.Add(item_tables::kFileEquipment, 1938);
  equipment.AddRow(Row("equipment", {{"id", 600}, {"class", 1}}));
  equipment.AddRow(Row("equipment", {{"id", 12345678}, {"class", 2}, {"icon", 9}}));
  equipment.AddRow(Row("equipment", {{"id", 123456789}}));  // derives from 12345678
  equipment.AddRow(Row("equipment", {{"id", 123456789}, {"class", 9}}));
  equipment.AddRow(Row("equipment", {{"id", 123456780}, {"icon", 7}}));
  harness::CRecordTable& cards = host.Add(item_tables::kFileCard, 625);
  cards.AddRow(Row("card", {{"id", 600}}));
  cards.AddRow(Row("card", {{"id", 700}}));
  host.Add(item_tables::kFilePet, 637).AddRow(Row("pet", {{"id", 700}}));
  harness::CRecordTable& skills = host.Add(item_tables::kFileSkill, 951);
  skills.AddRow(Row("skill", {{"id", 800}, {"kind", 27}}));
  skills.AddRow(Row("skill", {{"id", 801}, {"kind", 3}}));
  skills.AddRow(Row("skill", {{"id", 700}, {"kind", 27}}));
  harness::CRecordTable& mounts = host.resources.AddTable(129, 651);
  mounts.AddRow(Row("battle_mount", {{"id", 900}}));
  mounts.AddRow(Row("battle_mount", {{"id", 801}}));

  CItemRecords records;
  records.Load(&host.loader, &host.resources);
  records.FillEquipmentFromBases();
  const std::vector<int> ids = {500, 501, 502, 503, 0, -7, 12345678, 600, 123456789, 123456780,
                                700, 800, 801, 900, 901, 2147483647, -2147483647 - 1};
  ExpectSameAnswers(records, ids);
  // The cases the walk itself settles, so the comparison has teeth.
  EXPECT_EQ(records.TypeOf(500), ITEM_TYPE_QUEST);
  EXPECT_EQ(records.TypeOf(12345678), ITEM_TYPE_CLASS_70);
  EXPECT_EQ(records.TypeOf(600), ITEM_TYPE_EQUIPMENT);
  EXPECT_EQ(records.TypeOf(700), ITEM_TYPE_CARD);
  EXPECT_EQ(records.TypeOf(801), ITEM_TYPE_SKILL);
  EXPECT_EQ(records.TypeOf(900), ITEM_TYPE_BATTLE_MOUNT);
  EXPECT_EQ(records.RecordOf(0), nullptr);
  // A derived record answers with its filled copy, never the host's row.
  EXPECT_NE(records.RecordOf(123456789), equipment.GetAt(2));
  EXPECT_EQ(records.Reader(ITEM_TYPE_EQUIPMENT, records.RecordOf(123456789)).I32(247), 9);
  EXPECT_EQ(records.Reader(ITEM_TYPE_EQUIPMENT, records.RecordOf(123456780)).I32(247), 7);

  // The fill run again (a second start) frees its copies: the index must
  // follow the new ones.
  records.FillEquipmentFromBases();
  ExpectSameAnswers(records, ids);
}

TEST(ItemRecordIndex, RandomTablesGiveTheAnswersOfTheWalk) {
  stHostTables host;
  std::mt19937 random(20261229);
  std::uniform_int_distribution<int> id(-3, 400);
  std::uniform_int_distribution<int> byte(0, 80);
  harness::CRecordTable* apTables[] = {&host.Add(item_tables::kFileGeneral, 706), &host.Add(item_tables::kFileEquipment, 1938),
                                       &host.Add(item_tables::kFileCard, 625),    &host.Add(item_tables::kFilePet, 637),
                                       &host.Add(item_tables::kFileSkill, 951),   &host.resources.AddTable(129, 651)};
  const char* const aszKinds[] = {"general", "equipment", "card", "pet", "skill", "battle_mount"};
  for (int i = 0; i < 1500; ++i) {
    const int t = i % 6;
    itemtest::Fields fields = {{"id", id(random)}};
    if (t == 0) fields.insert({{"class", 48 + byte(random) % 30}, {"sub_type", 218 + byte(random) % 6}, {"use_skill", byte(random) - 40}});
    if (t == 4) fields.insert({"kind", 25 + byte(random) % 4});
    apTables[t]->AddRow(Row(aszKinds[t], fields));
  }
  CItemRecords records;
  records.Load(&host.loader, &host.resources);
  records.FillEquipmentFromBases();
  std::vector<int> ids;
  for (int n = -5; n <= 405; ++n) ids.push_back(n);
  ExpectSameAnswers(records, ids);
}

TEST(ItemRecordIndex, FetchingTheTablesAgainFollowsTheNewTablesAndClearForgetsThem) {
  stHostTables host;
  host.Add(item_tables::kFileGeneral, 706).AddRow(Row("general", {{"id", 2010001}, {"class", 52}}));
  host.Add(item_tables::kFileCard, 625).AddRow(Row("card", {{"id", 2310001}}));
  CItemRecords records;
  records.Load(&host.loader, &host.resources);
  records.FillEquipmentFromBases();
  ASSERT_EQ(records.TypeOf(2010001), ITEM_TYPE_QUEST);

  // The host drops the old tables and hands out new ones (a second start).
  host.loader.Clear();
  harness::CRecordTable& general = host.Add(item_tables::kFileGeneral, 706);
  general.AddRow(Row("general", {{"id", 2010002}, {"class", 55}}));
  general.AddRow(Row("general", {{"id", 2010001}, {"class", 54}}));
  records.Load(&host.loader, &host.resources);
  records.FillEquipmentFromBases();
  ExpectSameAnswers(records, {2010001, 2010002, 2310001});
  EXPECT_EQ(records.TypeOf(2010001), ITEM_TYPE_MOUNT);
  EXPECT_EQ(records.RecordOf(2010001), general.GetAt(1));
  EXPECT_EQ(records.RecordOf(2310001), nullptr) << "the card table is gone";

  records.Clear();
  EXPECT_EQ(records.RecordOf(2010001), nullptr);
  EXPECT_EQ(records.TypeOf(2010002), ITEM_TYPE_CONSUMABLE);
}

}  // namespace
