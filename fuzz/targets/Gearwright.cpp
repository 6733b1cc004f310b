// The equipment deliverable's surfaces: the game with every dialog closed,
// and each tool's dialog opened by its NPC function with an equipment
// placed; the replies of message 22 with well-formed samples of the
// operations the tools read; the NPC, choice, box, reminder, mouse and
// item-move events; an item taken up and used on another (with real
// items); and equipment data of any bytes in the bag. The item logic is
// its recording stand-in.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/core/Values.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "tests/support/Records.h"

namespace {

using namespace equip_tables;
using testsupport::Put16;
using testsupport::Put32;

constexpr int kEquipId = 15001001;
constexpr int kRangeKey1 = 7701, kRangeKey2 = 7702;
constexpr int kDialogCell = 1652;
const std::vector<int> kCells = {5, 6, 7, 9};

std::string RangeRow(fuzz::CRandom& rng, int nKey) {
  std::string row(bless_range::kRowSize, '\0');
  Put32(row, 0, nKey);
  for (int j = 0; j < bless_range::kEntryCount; ++j) {
    const std::size_t nAt = bless_range::kEntries + bless_range::kEntrySize * static_cast<std::size_t>(j);
    row[nAt + bless_range::kEntryAttr] = static_cast<char>(rng.Int(0, 40));
    Put16(row, nAt + bless_range::kEntryBase, rng.Chance(70) ? rng.Int(0, 200) : static_cast<int>(rng.BoundaryInt(2)));
  }
  return row;
}

std::string EquipRecord(fuzz::CRandom& rng) {
  std::string record(1938, '\0');
  Put16(record, equip_record::kBlessCharmSubType, rng.Chance(80) ? 197 : static_cast<int>(rng.BoundaryInt(2)));
  Put32(record, equip_record::kBlessRangeKey1, rng.Chance(80) ? kRangeKey1 : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put32(record, equip_record::kBlessRangeKey2, rng.Chance(80) ? kRangeKey2 : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  return record;
}

// Equipment data with a bless of any count and entries.
std::string EquipData(fuzz::CRandom& rng) {
  std::string data(item_data::kSize, '\0');
  if (rng.Chance(30)) data = rng.Bytes(item_data::kSize);
  Put32(data, item_data::kItemId, kEquipId);
  data[item_data::kCount] = 1;
  data[item_data::kBound] = static_cast<char>(rng.Int(0, 1));
  const int nCount = rng.Chance(70) ? rng.Int(0, bless_range::kEntryCount) : static_cast<int>(rng.BoundaryInt(1));
  data[item_data::kBlock + equip_block::kBlessCount] = static_cast<char>(nCount);
  for (int i = 0; i < equip_block::kBlessRoom; ++i) {
    const std::size_t nAt = item_data::kBlock + equip_block::kBlessEntries + bless_entry::kSize * static_cast<std::size_t>(i);
    data[nAt + bless_entry::kAttr] = static_cast<char>(rng.Int(0, 40));
    data[nAt + bless_entry::kKind] = static_cast<char>(rng.Int(0, 3));
    Put16(data, nAt + bless_entry::kValue, static_cast<int>(rng.BoundaryInt(2)));
  }
  if (rng.Chance(20)) fuzz::MutateRecord(rng, data, {{item_data::kBlock + equip_block::kBlessCount, 1, equip_block::kBlessRoom}});
  return data;
}

harness::CItemsPack& Items(fuzz::CSession& s) { return s.Host().Pack<harness::CItemsPack>(); }

// An equipment, or another item, in a bag cell, with its record.
void PutEquip(fuzz::CSession& s, int nCell) {
  fuzz::CRandom& rng = s.Rng();
  IItemInstance* pItem = Items(s).PutItem(1, 0, nCell, kEquipId, 1, rng.Chance(85) ? 2 : rng.Int(0, 5));
  if (pItem == nullptr) return;
  const std::string data = EquipData(rng);
  pItem->SetData(data.data(), static_cast<int>(data.size()));
  std::string record = EquipRecord(rng);
  if (rng.Chance(10)) record.resize(static_cast<std::size_t>(rng.Pick(std::vector<int>{0, 4, 1922, 1925})));
  Items(s).GiveRecord(pItem, record);
}

// The reply (2700, 22): error, operation, the operation's data.
std::string Reply(fuzz::CRandom& rng) {
  std::string body(equip::kEquipOpAckSize, '\0');
  Put16(body, equip::kAckAtErrCode, rng.Chance(75) ? 0 : rng.Pick(std::vector<int>{1, 20158, -1, 32767}));
  body[equip::kAckAtOp] = static_cast<char>(
      rng.Chance(80) ? rng.Pick(std::vector<int>{equip::EQUIP_OP_GODBLESS_CAST, equip::EQUIP_OP_GODBLESS_CHOOSE,
                                                 equip::EQUIP_OP_EXCHANGE, equip::EQUIP_OP_EXCHANGE_UPGRADE,
                                                 equip::EQUIP_OP_ATTR_MERGE, equip::EQUIP_OP_ATTR_MERGE_PREVIEW,
                                                 equip::EQUIP_OP_WASH, equip::EQUIP_OP_RAISE, equip::EQUIP_OP_XIANLI,
                                                 equip::EQUIP_OP_GODSKILL_UPGRADE})
                     : rng.Int(0, equip::kEquipOpMax + 1));
  if (rng.Chance(30)) {
    // An item image from byte 3 (the previews of exchange and transfer).
    std::string image = EquipData(rng);
    body.replace(equip::kAckAtData, image.size(), image);
    return body;
  }
  const std::size_t o = equip::godbless::kReplyAtLatest;
  body[o] = static_cast<char>(rng.Chance(70) ? rng.Int(0, equip::godbless::kLatestRoom) : static_cast<int>(rng.BoundaryInt(1)));
  for (int i = 0; i < equip::godbless::kLatestRoom; ++i) {
    const std::size_t nAt = o + 1 + bless_entry::kSize * static_cast<std::size_t>(i);
    body[nAt + bless_entry::kAttr] = static_cast<char>(rng.Int(0, 40));
    body[nAt + bless_entry::kKind] = static_cast<char>(rng.Int(0, 3));
    Put16(body, nAt + bless_entry::kValue, static_cast<int>(rng.BoundaryInt(2)));
  }
  return body;
}

// A tool's dialog opened by its NPC function, an equipment of the bag
// placed and a choice answered: the state in which its request and reply
// go through.
fuzz::Step OpenAndPlace(int nFunction) {
  return [nFunction](fuzz::CSession& s) {
    s.Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, nFunction);
    s.Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_MOVED, equip::kElementBag, 5, kDialogCell);
    s.Lua("host.answer_choice(-2, 0)");
    s.Frames(10);
  };
}

// An item of the bag taken up, used on another (or on nothing), the use
// ended: the host's events with its own items and cell records.
void UseOnCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  IItemContainer* pBag = Items(s).Items().GetContainer(1, 0);
  IItemInstance* pDragged = pBag != nullptr ? pBag->GetItem(rng.Pick(kCells)) : nullptr;
  IItemInstance* pTarget = pBag != nullptr && rng.Chance(80) ? pBag->GetItem(rng.Pick(kCells)) : nullptr;
  std::int32_t from[2] = {rng.Chance(80) ? 1 : static_cast<std::int32_t>(rng.BoundaryInt(4)), rng.Pick(kCells)};
  std::int32_t to[2] = {rng.Chance(80) ? 1 : static_cast<std::int32_t>(rng.BoundaryInt(4)),
                        rng.Chance(80) ? rng.Pick(kCells) : static_cast<std::int32_t>(rng.BoundaryInt(4))};
  s.Describe("use on: " + std::to_string(from[0]) + "/" + std::to_string(from[1]) + " onto " + std::to_string(to[0]) +
             "/" + std::to_string(to[1]) + (pTarget ? "" : " (no target item)"));
  s.Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_PICKED, reinterpret_cast<EventParam>(pDragged),
                     reinterpret_cast<EventParam>(from));
  const int x = rng.Int(0, 1200), y = rng.Int(0, 900);
  s.Host().SendEvent(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, 0, static_cast<EventParam>(x | (y << 16)));
  if (rng.Chance(70)) {
    s.Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, reinterpret_cast<EventParam>(pDragged), 0,
                       reinterpret_cast<EventParam>(pTarget), reinterpret_cast<EventParam>(to));
  }
  if (rng.Chance(50)) s.Host().DeliverMessage(equip::MSG_EQUIP_OP, Reply(rng));
  s.Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED);
}

// Bag cells change under the dialog: new data, another item, or none.
void BagCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  const int nCell = rng.Pick(kCells);
  switch (rng.Below(4)) {
    case 0:
      s.Describe("bag: cell " + std::to_string(nCell) + " emptied");
      if (IItemContainer* pBag = Items(s).Items().GetContainer(1, 0)) pBag->RemoveItem(nCell);
      break;
    case 1:
      s.Describe("bag: cell " + std::to_string(nCell) + " placed in the dialog");
      s.Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_MOVED, equip::kElementBag, nCell, kDialogCell);
      break;
    default:
      s.Describe("bag: cell " + std::to_string(nCell) + " gets an equipment of new data");
      PutEquip(s, nCell);
  }
  if (rng.Chance(50)) {
    const std::string body = Reply(rng);
    s.Describe("bag, then reply " + fuzz::DescribeBytes(body));
    s.Host().DeliverMessage(equip::MSG_EQUIP_OP, body);
  }
  stItemCell cell;
  cell.x = static_cast<std::int32_t>(rng.BoundaryInt(4));
  cell.y = rng.Int(0, 600);
  cell.nWidth = 36;
  cell.nHeight = 30;
  cell.nContainer = kDialogCell;
  s.Host().Callback(UICB_DRAW_CELL, kDialogCell, &cell);
}

}  // namespace

MV_FUZZ_TARGET() {
  fuzz::stTarget t("Gearwright");
  t.prepare = [](fuzz::CSession& s) {
    harness::CAnswers& items = s.Host().AddStandIn(keys::kItemwise)->Answers();
    items.Set("GetItemType", 2);
    items.Set("GetMoney3", 600);
    items.Set("GetMoney4", 400);
    items.Set("FindItemIndex.197.0", -1);
    items.Set("FindItemIndex.197.1", 9);
    items.SetText("GetIdName", "it's \\'x");
    items.SetText("GetColoredItemName", "/C05天赐铸造符/C00");
    s.Lua("host.add_container(1, 0, 120)");
    fuzz::CRandom rng(77);
    auto& ranges = s.Host().ResourceMgr().AddTable(bless_range::kTable, static_cast<int>(bless_range::kRowSize));
    ranges.AddRow(RangeRow(rng, kRangeKey1));
    ranges.AddRow(RangeRow(rng, kRangeKey2));
    for (int nCell : kCells) PutEquip(s, nCell);
  };
  t.AddState("game", {});
  t.AddState("godbless", OpenAndPlace(equip::kNpcGodBlessCast));
  t.AddState("attrmerge", OpenAndPlace(equip::attrmerge::kNpcFunction));
  t.AddState("wash", OpenAndPlace(equip::raise::kNpcWash));
  t.AddState("raise", OpenAndPlace(equip::raise::kNpcRaise));
  t.AddState("xianli", OpenAndPlace(equip::xianli::kNpcStack));
  t.AddState("godskill", OpenAndPlace(equip::godskill::kNpcFunction));

  t.AddReplies(equip::kReplySizes);
  t.AddSample(equip::MSG_EQUIP_OP, &Reply);
  t.AddCount(equip::MSG_EQUIP_OP, equip::godbless::kReplyAtLatest, 1, equip::godbless::kLatestRoom);

  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{{equip::EVC_NPC, equip::EV_NPC_FUNCTION},
                                                              {equip::EVC_ITEM, equip::EV_ITEM_MOVED},
                                                              {equip::EVC_CONFIRM, equip::EV_BOX_ANSWER},
                                                              {equip::EVC_NPC, equip::EV_CHOICE_PICKED},
                                                              {equip::EVC_NPC, equip::EV_CHOICE_CLOSED},
                                                              {equip::EVC_NPC, equip::EV_CHOICE_CONFIRMED},
                                                              {equip::EVC_REMIND, equip::EV_REMIND_ANSWER},
                                                              {equip::EVC_MOUSE, equip::EV_MOUSE_MOVED},
                                                              {equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED}}) {
    t.AddEvent({nClass, nId});
  }
  for (int nId : {equip::EV_ITEM_PICKED, equip::EV_ITEM_USED_ON}) {
    t.AddEvent({equip::EVC_ITEM, nId, 1, 0, "p1 and p3 are the host's items; the use-on surface sends them with real ones"});
  }
  for (const char* szFunction : {"lua_OpenEquipRaiseUI", "lua_OpenEquipWashUI", "lua_GetEquipRaiseInfo",
                                 "lua_GetEquipUpgradeCardNum"}) {
    t.AddScriptShape(szFunction, "n");
  }

  t.AddCustom("bag", &BagCase);
  t.AddCustom("use-on", &UseOnCase);
  return t;
}
