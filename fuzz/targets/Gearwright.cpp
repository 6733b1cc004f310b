// The equipment deliverable's surfaces: the game state with the item
// logic's stand-in, the reply every tool reads with samples of each
// operation code, the events the tools subscribe, and items of the bag
// and worn equipment taken up and used on one another.
#include "fuzz/core/Session.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/world/EquipHostModules.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

// A reply of one of the tools' operation codes, mostly a success.
std::string Reply(fuzz::CRandom& rng) {
  std::string body(equip::kEquipOpAckSize, '\0');
  Put16(body, equip::kAckAtErrCode, rng.Chance(30) ? static_cast<int>(rng.BoundaryInt(2)) : 0);
  body[equip::kAckAtOp] = static_cast<char>(rng.Int(0, 40));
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

}  // namespace

MV_FUZZ_TARGET() {
  fuzz::stTarget t("Gearwright");
  t.prepare = [](fuzz::CSession& s) {
    s.Host().AddStandIn("Itemwise");
    s.Host().AddStandIn(keys::kLoginMgr);
  };
  t.AddState("game", [](fuzz::CSession& s) {
    s.Host().ModuleMgr().SetState("stateGame");
    s.Lua("host.add_container(1, 0, 40); host.add_container(3, 0, 19); host.add_container(7, 0, 8); host.add_container(48, 0, 10)");
  });
  t.AddReplies(equip::kReplySizes);
  t.AddSample(equip::MSG_EQUIP_OP, &Reply);

  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{
           {equip::EVC_NPC, equip::EV_NPC_FUNCTION}, {equip::EVC_NPC, equip::EV_CHOICE_PICKED},
           {equip::EVC_NPC, equip::EV_CHOICE_CONFIRMED}, {equip::EVC_NPC, equip::EV_CHOICE_CLOSED},
           {equip::EVC_CONFIRM, equip::EV_BOX_ANSWER}, {equip::EVC_ITEM, equip::EV_BAG_CHANGED},
           {equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED}, {equip::EVC_ITEM, equip::EV_ITEM_MOVED},
           {equip::EVC_MOUSE, equip::EV_MOUSE_MOVED}, {equip::EVC_REMIND, equip::EV_REMIND_ANSWER},
           {equip::EVC_NPC, equip::EV_NPC_MENU_CHOSEN}, {equip::EVC_SCENE, equip::EV_SCENE_CHANGED}}) {
    t.AddEvent({nClass, nId});
  }
  // Their parameters are items the host made: the item-use surface feeds them.
  t.AddEvent({equip::EVC_ITEM, equip::EV_ITEM_PICKED, 0, 0, "item pointers: surface item-use"});
  t.AddEvent({equip::EVC_ITEM, equip::EV_ITEM_USED_ON, 0, 0, "item pointers: surface item-use"});
  t.AddEvent({equip::EVC_ITEM, equip::EV_ITEM_DATA_CHANGED, 0, 0, "item pointers: surface item-use"});
  // The item notice points at its record.
  t.AddEvent({equip::EVC_CONFIRM, equip::EV_ITEM_USE_NOTICE, 1, sizeof(stItemUseNotice)});
  t.AddCustom("item-use", &ItemUseCase);
  return t;
}
