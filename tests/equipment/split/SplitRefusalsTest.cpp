// What equipment splitting refuses, decided by the real item logic's
// records and lock states (the refusals come before any dialog cell is
// made).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Tables.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace {
using testsupport::Put16;
using testsupport::Put32;
namespace row = equip_tables::split_row;

constexpr int kHerb = 2030001;
// Each equipment stands for one outcome: a full row, a record that forbids refine splitting, a key
// that no row has, and a row that yields nothing.
constexpr int kRefinable = 15006001, kForbidden = 15006002, kNoRow = 15006003, kNoYield = 15006004;

std::string EquipRecord(int nId, int nKey, bool bRefinable) {
  // The builder fills the record first; the key and the flag are written over its result, so the
  // order must stay.
  std::string out, error;
  EXPECT_TRUE(harness::BuildItemRecord("equipment", {{"id", nId}}, &out, &error)) << error;
  out[row::kRecordKey] = static_cast<char>(nKey);
  out[row::kRecordRefinable] = bRefinable ? 1 : 0;
  return out;
}

class SplitRefusalsTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kDownloadLogic);
    std::string herb, error;
    ASSERT_TRUE(harness::BuildItemRecord("general", {{"id", kHerb}, {"class", 58}}, &herb, &error)) << error;
    Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileGeneral), 706).AddRow(herb);
    harness::CRecordTable& equipment = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileEquipment), 1938);
    equipment.AddRow(EquipRecord(kRefinable, 7, true));
    equipment.AddRow(EquipRecord(kForbidden, 7, false));
    equipment.AddRow(EquipRecord(kNoRow, 99, true));
    equipment.AddRow(EquipRecord(kNoYield, 8, true));
    harness::CRecordTable& rows = Host().ResourceMgr().AddTable(row::kTable, static_cast<int>(row::kRowSize));
    // The row with key 7 gives a material and one stone at level 3 only. Its level 4 is therefore
    // a valid level without stones.
    std::string withYield(row::kRowSize, '\0'), without(row::kRowSize, '\0');
    withYield[0] = 7;
    Put32(withYield, row::kMaterials, 20400001);
    Put16(withYield, row::kMaterials + row::kMaterialAtCount, 2);
    Put16(withYield, row::kStoneCounts + 2 * 3, 1);
    without[0] = 8;
    Put32(without, row::kMaterials, 20400002);  // an id without a count
    rows.AddRow(withYield);
    rows.AddRow(without);
    // The item tables above must be added before the item logic is loaded, and the item logic
    // comes before the module that asks it.
    ASSERT_GT(Host().Load("Itemwise"), 0);
    LoadAndStart("Gearwright");
    Lua("host.add_container(1, 0, 40); lua_EquipSplit_OpenUI(0)");
  }
  void Put(int nId, int nLevel, int nLockTime) {
    // Every case uses the same bag cell 4, so the drag in the test can stay the same for all of
    // them.
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().PutItem(1, 0, 4, nId, 1, 1);
    ASSERT_NE(pItem, nullptr);
    std::string data(item_data::kSize, '\0');
    // SetData gets a complete new block, so the id and the count have to be written again along
    // with the level and the lock time.
    Put32(data, item_data::kItemId, nId);
    data[item_data::kCount] = 1;
    data[item_data::kBlock + 9] = static_cast<char>(nLevel);
    Put32(data, item_data::kLockTimeEquip, nLockTime);
    pItem->SetData(data.data(), static_cast<int>(data.size()));
  }
};

TEST_F(SplitRefusalsTest, EachKindRefusesWhatItCannotSplit) {
  struct Case {
    const char* szWhat;
    int nTarget;
    int nId, nLevel, nLockTime;
    int nRemind;
  };
  // Apart from the one thing it names, a case is set up to pass: the forbidden and the time-locked
  // equipment both have level 3, where stones exist. Three different causes share reminder 54102:
  // a level outside 1 to 16 on either side, and a level whose count is 0.
  const Case cases[] = {
      {"refine: not equipment", 1513, kHerb, 3, 0, 54101},
      {"refine: forbidden by its record", 1513, kForbidden, 3, 0, 54103},
      {"refine: level 0", 1513, kRefinable, 0, 0, 54102},
      {"refine: level 17", 1513, kRefinable, 17, 0, 54102},
      {"refine: no row", 1513, kNoRow, 3, 0, 54104},
      {"refine: no stones at the level", 1513, kRefinable, 4, 0, 54102},
      {"refine: time-locked", 1513, kRefinable, 3, -1, 20158},
      {"material: not equipment", 1515, kHerb, 0, 0, 54100},
      {"material: no row", 1515, kNoRow, 0, 0, 54105},
      {"material: no yield", 1515, kNoYield, 0, 0, 54100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Put(c.nId, c.nLevel, c.nLockTime);
    // Cleared after the item is placed, so that only calls caused by the drag are left to look at.
    Host().Recorder().Clear();
    // A refused drop is still claimed with 1; the refusal shows only in the reminder.
    EXPECT_EQ(Host().SendEvent(3300, 20, 1, 4, c.nTarget), 1);
    std::vector<int> reminders;
    for (const auto& call : Calls("RemindSystem", "ShowRemind")) reminders.push_back(call.Int("id"));
    // Comparing the whole list also proves that one refusal gives one reminder and not several.
    EXPECT_EQ(reminders, std::vector<int>{c.nRemind});
  }
}

}  // namespace
