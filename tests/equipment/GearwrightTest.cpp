// The equipment deliverable beside the real item logic (libItemwise.so):
// the modules find each other, the item logic's records and lock states
// decide what a tool takes, and a reply every tool receives is handled by
// its owner alone.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "harness/image/ImageControl.h"
#include "harness/packs/equipment/EquipmentPack.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Tables.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace {
using testsupport::Put16;
using testsupport::Put32;

// kCastable names charm sub-type 197, the sub-type of kHerb, and kPlainEquip names none. That
// difference is what the placing test relies on.
constexpr int kCastable = 15002001, kPlainEquip = 15002002, kHerb = 2030001;

std::string Record(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
  std::string out, error;
  EXPECT_TRUE(harness::BuildItemRecord(strKind, fields, &out, &error)) << error;
  return out;
}

// A charm sub-type of 0 stands for equipment without a charm kind, which the blessing tool refuses
// with its own reminder.
std::string EquipRecord(int nId, int nCharmSubType) {
  std::string record = Record("equipment", {{"id", nId}});
  Put16(record, equip_tables::equip_record::kBlessCharmSubType, nCharmSubType);
  return record;
}

// The operations and the module that owns each: the table grows as the
// tools are built.
const std::map<int, const char*> kOwners = {
    {equip::EQUIP_OP_EXCHANGE_UPGRADE, keys::kEquipExchange},
    {equip::EQUIP_OP_EXCHANGE, keys::kEquipExchange},
    {equip::EQUIP_OP_ATTR_MERGE, keys::kEquipAttrMerge},
    {equip::EQUIP_OP_ATTR_MERGE_PREVIEW, keys::kEquipAttrMerge},
    {equip::EQUIP_OP_WASH, keys::kEquipRaise},
    {equip::EQUIP_OP_RAISE, keys::kEquipRaise},
    {equip::EQUIP_OP_XIANLI, keys::kEquipXianli},
    {equip::EQUIP_OP_GODSKILL_UPGRADE, keys::kEquipUpdateSkill},
    {equip::EQUIP_OP_GODBLESS_CAST, keys::kEquipGodBlessCast},
    {equip::EQUIP_OP_GODBLESS_CHOOSE, keys::kEquipGodBlessCast},
    {equip::EQUIP_OP_ATTR_REPAIR, keys::kEquipAttrRepair},
    {equip::EQUIP_OP_SUIT_WEAR, keys::kEquipSuitSystem},
    {equip::EQUIP_OP_EMBROID_SPLIT, keys::kEquipEmbroider},
    {equip::EQUIP_OP_EMBROID_OPEN, keys::kEquipEmbroider},
    {equip::EQUIP_OP_EMBROID, keys::kEquipEmbroider},
    {equip::EQUIP_OP_EMBROID_CLEAR, keys::kEquipEmbroider},
    {equip::EQUIP_OP_EMBROID_CUT, keys::kEquipEmbroider},
    {equip::EQUIP_OP_EMBROID_TRANSFER, keys::kEquipEmbroider},
    {equip::EQUIP_OP_EMBROID_ATTR, keys::kEquipEmbroider},
    {equip::EQUIP_OP_EMBROID_RESET, keys::kEquipEmbroider},
    {equip::EQUIP_OP_EMBROID_ATTR_CHANGE, keys::kEquipEmbroider},
    {equip::EQUIP_OP_SPLIT_MATERIAL, keys::kEquipSplit},
    {equip::EQUIP_OP_SPLIT_REFINE, keys::kEquipSplit},
    {equip::EQUIP_OP_STONE_SPLIT, keys::kStoneSplit},
    {equip::EQUIP_OP_REFINE, keys::kEquipRefine},
    {equip::EQUIP_OP_BESET, keys::kEquipBeset},
    {equip::EQUIP_OP_GEM_COMPOSE, keys::kEquipCardCompose},
    {equip::EQUIP_OP_CARD_COMPOSE, keys::kEquipCardCompose},
    {equip::EQUIP_OP_CARD_DECOMPOSE, keys::kEquipCardDecompose},
};
// Owners that show their error but let the reply go on to the others.
const std::set<int> kPassedOn = {
    equip::EQUIP_OP_EMBROID_SPLIT, equip::EQUIP_OP_EMBROID_OPEN, equip::EQUIP_OP_EMBROID,
    equip::EQUIP_OP_EMBROID_CLEAR, equip::EQUIP_OP_EMBROID_CUT, equip::EQUIP_OP_EMBROID_TRANSFER,
    equip::EQUIP_OP_EMBROID_ATTR, equip::EQUIP_OP_EMBROID_RESET, equip::EQUIP_OP_EMBROID_ATTR_CHANGE,
};

// Both libraries run here from SetUp on, and the tests judge them by what the recorder holds:
// module lookups, reminders and dispatch results. No bag exists until a test adds container 1.
class GearwrightTest : public testsupport::HostTest {
 protected:
  // The record tables come first, then Itemwise, then Gearwright. The recorder is not cleared
  // afterwards, because the lookup test reads calls made while the modules start.
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kDownloadLogic);
    Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileGeneral), 706)
        .AddRow(Record("general", {{"id", kHerb}, {"class", 58}, {"sub_type", 197}}));
    harness::CRecordTable& equipment = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileEquipment), 1938);
    equipment.AddRow(EquipRecord(kCastable, 197));
    equipment.AddRow(EquipRecord(kPlainEquip, 0));
    ASSERT_GT(Host().Load("Itemwise"), 0);
    LoadAndStart("Gearwright");
  }
  // Puts one item into a bag cell with data that is zero except for id, count and lock time. A
  // lock time of 0 leaves the item free; the placing test uses -1 for a locked one.
  IItemInstance* Put(int nIndex, int nId, int nLockTime = 0) {
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().PutItem(1, 0, nIndex, nId, 1, 1);
    EXPECT_NE(pItem, nullptr);
    std::string data(item_data::kSize, '\0');
    Put32(data, item_data::kItemId, nId);
    data[item_data::kCount] = 1;
    Put32(data, item_data::kLockTimeEquip, nLockTime);
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    return pItem;
  }
  // The first recorded lookup of the key decides and later ones are not looked at. A key that was
  // never looked up counts as not found.
  bool Found(const std::string& strKey) {
    for (const harness::RecordedCall& call : Calls("ModuleMgr", "FindModule")) {
      if (call.Text("key") == strKey) return call.Int("found") != 0;
    }
    return false;
  }
  std::vector<int> Reminders() {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
    return ids;
  }
};

TEST_F(GearwrightTest, TheToolsAndTheItemLogicFindEachOther) {
  EXPECT_TRUE(Found(keys::kItemwise));
  EXPECT_TRUE(Found(keys::kHpMpContainer));
  EXPECT_TRUE(Found(keys::kItemSystem));
}

// A second start without a stop between makes no second set of images or
// effects (the fighting capability's fourteen images, the HP/MP reserve's
// two), and the stop after it leaves none behind.
TEST_F(GearwrightTest, ASecondStartWithoutAStopKeepsOneSetOfImagesAndEffects) {
  harness::CEffectMgrStandIn& effects = Host().Pack<harness::CItemsPack>().Effects();
  const int nImages = Host().Images()->LiveImages(), nEffects = effects.RunningEffects();
  // Makes sure there is something to count: more than the 14 + 2 images named above must be alive,
  // or equal numbers after the second start would prove little.
  ASSERT_GT(nImages, 16);
  Host().Start();
  EXPECT_EQ(Host().Images()->LiveImages(), nImages);
  EXPECT_EQ(effects.RunningEffects(), nEffects);
  // One stop has to clear up after both starts.
  Host().Stop();
  EXPECT_EQ(Host().Images()->LiveImages(), 0);
  EXPECT_EQ(effects.RunningEffects(), 0);
}

TEST_F(GearwrightTest, TheItemLogicsRecordsAndLockStatesDecideWhatIsPlaced) {
  struct Case {
    const char* szWhat;
    int nId;
    int nLockTime;
    int nRemind;
  };
  // Each case is refused for a different reason with a reminder of its own. The locked item has a
  // valid charm kind, so nothing but its lock can turn it away.
  const Case cases[] = {
      {"not equipment", kHerb, 0, 54136},
      {"no charm kind", kPlainEquip, 0, 55104},
      {"time-locked", kCastable, -1, 20158},
  };
  // The NPC event below reaches the script's OnOpenGodBlessCastDlg, which opens the tool. Without
  // this function the dialog would not be open when the items are offered.
  Lua("host.add_container(1, 0, 120); function OnOpenGodBlessCastDlg() lua_EquipGodBlessCast_OpenUI() end");
  Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, equip::kNpcGodBlessCast);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    // Cell 4 is used for each case, and the event below names that cell again.
    Put(4, c.nId, c.nLockTime);
    Host().Recorder().Clear();
    // Offers the item in container 1, cell 4. The answer is 1 even though the item is refused, so
    // the reminder is what tells the cases apart.
    EXPECT_EQ(Host().SendEvent(3300, 20, 1, 4, 1652), 1);
    EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind});
  }
}

// Every tool receives (2700, 22): an error of an operation is shown once,
// by its owner, and every other listener leaves the reply alone.
TEST_F(GearwrightTest, AReplyIsHandledByItsOwnerAlone) {
  // Has the result of each listener recorded, which the handledBy set below is built from.
  Lua("host.watch_dispatch(2700, 22)");
  // The range starts at 0 and runs two past the highest operation, so numbers without an owner are
  // tried as well.
  for (int nOp = 0; nOp <= equip::kEquipOpMax + 2; ++nOp) {
    SCOPED_TRACE(nOp);
    Host().Recorder().Clear();
    std::string body(3, '\0');
    // The error differs for each operation, so a reminder tells which reply it belongs to.
    // Operation 5, for example, gives 30005, which still fits the signed 16-bit field.
    Put16(body, 0, 30000 + nOp);
    body[2] = static_cast<char>(nOp);
    Host().DeliverMessage(equip::MSG_EQUIP_OP, body);
    auto owner = kOwners.find(nOp);
    const int nOwnerId = owner != kOwners.end() ? Host().Module(owner->second)->GetId() : -1;
    // Comparing the whole list also catches a second listener that shows the same error again.
    // Without an owner no reminder may appear.
    EXPECT_EQ(Reminders(), owner != kOwners.end() ? std::vector<int>{30000 + nOp} : std::vector<int>{});
    std::set<int> handledBy;
    const auto results = Calls("Dispatch", "Result");
    // With no results recorded, handledBy would be empty and the last check would pass for
    // operations that expect no handler.
    EXPECT_FALSE(results.empty());
    for (const harness::RecordedCall& call : results) {
      // Any result other than 0 means that the module took the reply.
      if (call.Int("result") != 0) handledBy.insert(static_cast<int>(call.Int("module")));
    }
    // The embroidery operations in kPassedOn expect an empty set even though their owner showed
    // the error. The other owned operations expect exactly their owner's id.
    EXPECT_EQ(handledBy, nOwnerId != -1 && kPassedOn.count(nOp) == 0 ? std::set<int>{nOwnerId} : std::set<int>{});
  }
}

}  // namespace
