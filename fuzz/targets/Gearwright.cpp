// The equipment deliverable's surfaces: the tools beside the item logic's
// stand-in, with a bag of equipment, stones and gems to act on, the replies of
// message 22 with well-formed samples (a refine under way now and then, its
// drawn animation on the controls), the item, NPC, safe-lock and mouse
// events they take, their script functions, and items of the bag and worn
// equipment taken up and used on one another.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/ui/UICallbacks.h"
#include "host/world/EquipHostModules.h"
#include "protocol/Keys.h"
#include "protocol/equipment/CharacterStats.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"
#include "protocol/items/Tables.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

constexpr int kEquip = 15004001, kStone = 20346030, kBoundStone = 20346031, kGem = 70304;

std::string EquipRecord() {
  std::string equip(1938, '\0');
  Put32(equip, 0, kEquip);
  equip[equip_tables::equip_record::kRefinable] = 1;
  equip[equip_tables::equip_record::kRepairable] = 1;
  Put16(equip, equip_tables::equip_record::kGrade, 5);
  Put32(equip, equip_tables::equip_record::kPrice, 1000);
  return equip;
}

std::string GemRecord() {
  std::string card(625, '\0');
  Put32(card, 0, kGem);
  Put16(card, equip_tables::gem_record::kLevel, 4);
  card[equip_tables::gem_record::kDecomposable] = 1;
  // Fits part 4 alone: the first part byte lists it, the others are empty.
  card.replace(equip_tables::gem_record::kFits, equip_tables::gem_record::kFitCount,
               std::string(equip_tables::gem_record::kFitCount, '\xFF'));
  card[equip_tables::gem_record::kFits] = 4;
  return card;
}

void AddRefineRules(fuzz::CSession& s) {
  harness::CRecordTable& rules =
      s.Host().ResourceMgr().AddTable(equip_tables::refine_rule::kTable, static_cast<int>(equip_tables::refine_rule::kRowSize));
  for (int nTarget = 1; nTarget <= 16; ++nTarget) {
    std::string row(equip_tables::refine_rule::kRowSize, '\0');
    Put32(row, equip_tables::refine_rule::kTargetLevel, nTarget);
    Put16(row, equip_tables::refine_rule::kStones, 4);
    Put16(row, equip_tables::refine_rule::kMoneyPercent, 10);
    rules.AddRow(row);
  }
}

void PutBagItem(fuzz::CSession& s, int nIndex, int nId, int nKind, const std::string& record, int nCount, int nRefine) {
  harness::CItemsPack& pack = s.Host().Pack<harness::CItemsPack>();
  IItemInstance* pItem = pack.PutItem(1, 0, nIndex, nId, nCount, nKind);
  if (pItem == nullptr) return;
  std::string data(item_data::kSize, '\0');
  Put32(data, item_data::kItemId, nId);
  data[item_data::kCount] = static_cast<char>(nCount);
  data[item_data::kBlock + ::equip_data::kRefine] = static_cast<char>(nRefine);
  data[item_data::kBlock + ::equip_data::kSocketRecords] = 2;
  pItem->SetData(data.data(), static_cast<int>(data.size()));
  pack.GiveRecord(pItem, record);
}

// The bag the tools act on: equipment, stones and gems; the refine dialog
// open with the equipment placed, so replies and draws find a tool busy.
void EnterGame(fuzz::CSession& s) {
  s.Host().ModuleMgr().SetState("stateGame");
  s.Lua("host.add_container(1, 0, 120) host.add_container(3, 0, 19) host.add_container(7, 0, 8) "
        "host.add_container(48, 0, 10) host.set_actor{attrs={[103]=50}}");
  const std::string stone(706, '\0');
  PutBagItem(s, 5, kEquip, 2, EquipRecord(), 1, 3);
  PutBagItem(s, 6, kEquip, 2, EquipRecord(), 1, 15);
  PutBagItem(s, 10, kStone, 1, stone, 5, 0);
  PutBagItem(s, 11, kBoundStone, 1, stone, 2, 0);
  PutBagItem(s, 20, kGem, 7, GemRecord(), 3, 0);
  s.Lua("lua_EquipRefine_ToggleDlg(1)");
  stDropRecord drop;
  drop.nSrcContainer = 1;
  drop.nSrcIndex = 5;
  drop.nDstContainer = 7;
  drop.nDstIndex = 0;
  s.Host().Callback(UICB_DROP, 0, &drop);
  // Half the time the refine is under way: the draws of the dialog's
  // animation controls play its drawn animation on their rectangles.
  if (s.Rng().Chance(50)) {
    s.Lua("lua_EquipRefine_StartRefine()");
    s.Frames(10);
  }
}

// A reply of message 22: an error or 0, an operation the tools own, then
// a bag cell and random data.
std::string EquipReply(fuzz::CRandom& rng) {
  std::string body(equip::kEquipOpAckSize, '\0');
  Put16(body, equip::kAckAtErrCode, rng.Chance(60) ? 0 : rng.Pick(std::vector<int>{20023, 1, -1, 32767}));
  body[equip::kAckAtOp] = static_cast<char>(rng.Pick(std::vector<int>{1, 4, 5, 7, 13, 15, 16, 27}));
  body[equip::kAckAtData] = static_cast<char>(rng.Pick(std::vector<int>{5, 6, 10, 20, 119, 120, 255}));
  return body;
}

// A record of the general table (class and sub-type of a tool, a charm or
// anything) or of the equipment table (a costume with its hole count).
std::string ItemRecord(fuzz::CRandom& rng, int nId) {
  if (rng.Chance(50)) {
    namespace e = item_records::equipment;
    std::string record(e::kSize, '\0');
    Put32(record, e::kId, nId);
    record[e::kClass] = static_cast<char>(rng.Chance(70) ? equip_tables::fashion::kClass : rng.Int(-1, 10));
    record[equip_tables::fashion::kRecordHoles] = static_cast<char>(rng.Chance(70) ? rng.Int(0, 3) : rng.Int(0, 255));
    return rng.Chance(10) ? rng.Bytes(rng.Below(e::kSize + 1)) : record;
  }
  namespace g = item_records::general;
  std::string record(g::kSize, '\0');
  Put32(record, g::kId, nId);
  record[g::kClass] = static_cast<char>(rng.Chance(70) ? 58 : rng.Int(-1, 60));
  Put16(record, g::kSubType, rng.Pick(std::vector<int>{210, 211, 212, 213, 214, equip_tables::stone_split::kCharmSubType, 0, -1}));
  return rng.Chance(10) ? rng.Bytes(rng.Below(g::kSize + 1)) : record;
}

// One case: maybe an NPC function, maybe a new item in the bag or worn
// equipment, then an item taken up and used on a cell, or the use ended.
void ItemUseCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  harness::CItemsPack& items = s.Host().Pack<harness::CItemsPack>();
  const std::vector<int> containers = {1, 1, 1, 3, 7, 48};
  auto cell = [&rng] { return rng.Chance(90) ? rng.Int(0, 12) : static_cast<int>(static_cast<std::int32_t>(rng.BoundaryInt(4))); };
  std::string strWhat;
  if (rng.Chance(30)) {
    const int nFunction = rng.Pick(std::vector<int>{60, 61, 90, 105, 106, 107, 157, 0, -1});
    s.Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, nFunction);
    strWhat += "npc " + std::to_string(nFunction) + "; ";
  }
  if (rng.Chance(60)) {
    const int nContainer = rng.Chance(80) ? 1 : 3, nIndex = rng.Int(0, 12);
    const int nId = rng.Pick(std::vector<int>{16001001, 20700210, 20700211, 20700213, 20500111, 15006001});
    if (IItemContainer* pCells = items.Items().GetContainer(nContainer, 0)) pCells->RemoveItem(nIndex);
    if (IItemInstance* pItem = items.PutItem(nContainer, 0, nIndex, nId, rng.Int(1, 20), 1)) {
      std::string data = rng.Chance(50) ? rng.Bytes(item_data::kSize) : std::string(item_data::kSize, '\0');
      data[item_data::kCell] = static_cast<char>(nIndex);
      Put32(data, item_data::kItemId, nId);
      pItem->SetData(data.data(), static_cast<int>(data.size()));
      items.GiveRecord(pItem, ItemRecord(rng, nId));
      strWhat += "item " + std::to_string(nId) + " at (" + std::to_string(nContainer) + ", " + std::to_string(nIndex) + "); ";
    }
  }
  const int nContainer = rng.Pick(containers), nIndex = cell();
  const int nTarget = rng.Pick(containers), nTargetIndex = cell();
  switch (rng.Below(5)) {
    case 0:
      strWhat += "take up (" + std::to_string(nContainer) + ", " + std::to_string(nIndex) + ")";
      s.Describe(strWhat);
      s.Lua("host.take_up(" + std::to_string(nContainer) + ", " + std::to_string(nIndex) + ")");
      break;
    case 1:
    case 2:
      strWhat += "use (" + std::to_string(nContainer) + ", " + std::to_string(nIndex) + ") on (" + std::to_string(nTarget) +
                 ", " + std::to_string(nTargetIndex) + ")";
      s.Describe(strWhat);
      s.Lua("host.take_up(" + std::to_string(nContainer) + ", " + std::to_string(nIndex) + "); host.use_on(" +
            std::to_string(nContainer) + ", " + std::to_string(nIndex) + ", " + std::to_string(nTarget) + ", " +
            std::to_string(nTargetIndex) + ")");
      break;
    case 3: {
      s.Describe(strWhat + "data of (" + std::to_string(nContainer) + ", " + std::to_string(nIndex) + ") changed");
      IItemInstance* pItem = items.Items().GetItem(nContainer, 0, nIndex);
      s.Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_DATA_CHANGED, reinterpret_cast<EventParam>(pItem), 0);
      break;
    }
    default:
      s.Describe(strWhat + "use ended");
      s.Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED, 0, 0);
  }
}

// The HP/MP bead in the bag with its sweep record: the reserve's replies,
// uses and gauges have one to act on.
void PutBead(fuzz::CSession& s) {
  constexpr int kBeadId = 31010001, kBeadCell = 4;
  std::string sweep(32, '\0');
  Put32(sweep, 0, kBeadId);
  sweep[hpmp::kSweepAtSeconds] = 3;
  s.Host().ResourceMgr().AddTable(hpmp::kSweepTable, 32).AddRow(sweep);
  s.Lua("host.add_container(109, 0, 1); host.add_container(8, 0, 5); host.add_container(30, 0, 5)");
  harness::CItemsPack& items = s.Host().Pack<harness::CItemsPack>();
  IItemInstance* pBead = items.PutItem(1, 0, kBeadCell, kBeadId, 1, 1);
  if (pBead == nullptr) return;
  std::string data(item_data::kSize, '\0');
  for (int k = 0; k < hpmp::kReserveCount; ++k) {
    Put32(data, hpmp::kReserveAt + hpmp::kReserveSize * k, s.Rng().Int(0, 1000));
    Put32(data, hpmp::kReserveAt + hpmp::kReserveSize * k + hpmp::kAtCapacity, static_cast<std::int32_t>(s.Rng().BoundaryInt(4)));
    Put16(data, hpmp::kReserveAt + hpmp::kReserveSize * k + hpmp::kAtLargest, 100);
  }
  pBead->SetData(data.data(), static_cast<int>(data.size()));
  std::string record(item_records::general::kSize, '\0');
  record[hpmp::kRecordAtClass] = static_cast<char>(hpmp::kBeadClass);
  Put16(record, hpmp::kRecordAtSubType, hpmp::kBeadSubType);
  items.GiveRecord(pBead, record);
}

// Message 15: an option answer or a reputation update.
std::string OptionOrReputation(fuzz::CRandom& rng) {
  std::string body(stat_msg::kOptionRecordSize, '\0');
  if (rng.Chance(50)) {
    body[hpmp::kOptionAtGroup] = static_cast<char>(hpmp::kOptionGroup);
    body[hpmp::kOptionAtKind] = static_cast<char>(rng.Int(0, 3));
    body[hpmp::kOptionAtValue] = static_cast<char>(rng.Int(0, 2));
  } else {
    body[reputation::kAtGroup] = static_cast<char>(reputation::kGroupUpdate);
    Put16(body, reputation::kAtType, rng.Chance(80) ? rng.Int(0, 99) : static_cast<int>(rng.BoundaryInt(2)));
    Put32(body, reputation::kAtValue, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  }
  return body;
}

std::string BeadReply(fuzz::CRandom& rng) {
  std::string body(hpmp::kReplySize, '\0');
  Put16(body, hpmp::kReplyAtError, rng.Chance(80) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  body[hpmp::kReplyAtType] = static_cast<char>(rng.Int(0, 5));
  body[hpmp::kReplyAtData] = static_cast<char>(rng.Chance(70) ? 4 : rng.Int(0, 255));
  return body;
}

}  // namespace

MV_FUZZ_TARGET() {
  fuzz::stTarget t("Gearwright");
  t.prepare = [](fuzz::CSession& s) {
    s.Host().AddStandIn("LoginMgr");
    // The item logic's stand-in: the real one would bring its own surfaces
    // into this pass (it has a target of its own).
    harness::CAnswers& items = s.Host().AddStandIn("Itemwise")->Answers();
    items.Set("MapItemKind", 1);
    items.Set("GetItemType", 1);
    items.Set("GetMoney3", 100000);
    items.Set("GetItemType." + std::to_string(kEquip), 2);
    items.Set("GetItemType." + std::to_string(kGem), 7);
    items.Set("GetBagItemCount." + std::to_string(kStone), 5);
    AddRefineRules(s);
  };
  t.AddState("game", [](fuzz::CSession& s) {
    EnterGame(s);
    PutBead(s);
  });
  // The character-stat modules: the shared message 15, the bead's replies, a reserve's change
  // (p1 its cell {container, byte, cell}) and the events that recompute the fighting capability.
  t.AddReplies(stat_msg::kReplySizes);
  t.AddSample(stat_msg::MSG_OPTION, &OptionOrReputation);
  t.AddSample(hpmp::MSG_BEAD, &BeadReply);
  t.AddEvent({3300, 27, 1, 3});
  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{
           {2600, 1132}, {4100, 7},  {3300, 13}, {3300, 3300}, {3300, 14}, {5200, 2},  {5200, 3},  {5200, 5},
           {5200, 6},    {5200, 28}, {5200, 8},  {5200, 9},    {5200, 10}, {5200, 13}, {5200, 14}, {5200, 15},
           {5200, 18},   {5200, 24}, {5200, 19}, {5600, 2},    {5100, 4},  {5100, 5},  {6400, 2}}) {
    t.AddEvent({nClass, nId});
  }

  t.AddReplies(equip::kReplySizes);
  t.AddSample(equip::MSG_EQUIP_OP, &EquipReply);

  // Positions {container, cell} the item events point at.
  constexpr std::size_t kPosBytes = 8;
  t.AddEvent({equip::EVC_ITEM, equip::EV_BAG_CHANGED});
  t.AddEvent({equip::EVC_ITEM, equip::EV_ITEM_MOVED});
  // p1 (and p3 of the use) is the host's live item object, which no
  // random value stands for: the item-use surface feeds them real items.
  const char* szHostItem = "p1 is the host's item object: surface item-use";
  t.AddEvent({equip::EVC_ITEM, equip::EV_ITEM_PICKED, 2, kPosBytes, szHostItem});
  t.AddEvent({equip::EVC_ITEM, equip::EV_ITEM_USED_ON, 4, kPosBytes, szHostItem});
  t.AddEvent({equip::EVC_ITEM, equip::EV_ITEM_DATA_CHANGED, 0, 0, szHostItem});
  t.AddEvent({equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED});
  t.AddEvent({equip::EVC_MOUSE, equip::EV_MOUSE_MOVED});
  for (int nId : {equip::EV_NPC_FUNCTION, equip::EV_CHOICE_PICKED, equip::EV_CHOICE_CONFIRMED, equip::EV_CHOICE_CLOSED,
                  equip::EV_NPC_21, equip::EV_NPC_MENU_CHOSEN}) {
    t.AddEvent({equip::EVC_NPC, nId});
  }
  t.AddEvent({equip::EVC_SAFELOCK, equip::EV_SAFELOCK_PASSED});
  t.AddEvent({equip::EVC_SAFELOCK, equip::EV_SAFELOCK_REFUSED});
  t.AddEvent({equip::EVC_CONFIRM, equip::EV_BOX_ANSWER});
  t.AddEvent({equip::EVC_REMIND, equip::EV_REMIND_ANSWER});
  t.AddEvent({equip::EVC_SCENE, equip::EV_SCENE_CHANGED});
  // The item notice points at its record.
  t.AddEvent({equip::EVC_CONFIRM, equip::EV_ITEM_USE_NOTICE, 1, sizeof(stItemUseNotice)});

  for (const char* szName : {"lua_EquipRefine_ToggleDlg", "lua_EquipCompose_ToggleDlg", "lua_EquipBeset_ToggleDlg",
                             "lua_AutoRefine_SetSwitch", "DecomposeClearEquip", "lua_EquipRefine_GetRuleValue"}) {
    t.AddScriptShape(szName, "n");
  }
  t.AddScriptShape("lua_AutoRefine_SetParam", "nn");
  t.AddScriptShape("lua_EquipBeset_Inlay", "bn");
  t.AddScriptShape("lua_EquipCompose_Start", "bn");
  t.AddCustom("item-use", &ItemUseCase);
  return t;
}
