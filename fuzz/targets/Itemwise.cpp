// The item deliverable's surfaces: the client before and after its world
// entry (a bag, worn equipment and shortcuts of items of every view type,
// items gained after it on the bag's pages and on the new-item bar);
// the replies it reads with well-formed samples (container blocks and the
// other operations of message 8, the cool-down data, money, attribute
// updates); the role block the role-data module hands over; the views it
// makes, asked for their tooltips, names and drawings with instance data
// of any bytes; and its record tables read from damaged files.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "contracts/Itemwise.h"
#include "framework/SharedRecords.h"
#include "framework/Unscrambler.h"
#include "fuzz/core/Session.h"
#include "fuzz/core/Values.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemSectionBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/Keys.h"
#include "protocol/States.h"
#include "protocol/items/CoolDowns.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"
#include "protocol/items/NewArrivals.h"
#include "protocol/items/Tables.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;
using testsupport::Put64;
using Fields = std::map<std::string, harness::ItemFieldValue>;

// Items of the fixture tables, one or more of each view type.
constexpr int kHerb = 2010101, kBook = 2010161, kTicket = 2010230, kScroll = 2010073, kHorse = 2010054,
              kCharm = 2010080, kLetter = 2030101, kBox = 2030102, kRune = 2030103;
constexpr int kSkill = 31100001;
constexpr int kSword = 2110001, kRing = 2120001, kHelm = 2130001, kRobe = 2140001;
constexpr int kCardA = 2320001, kCardB = 2310001, kMount = 2610001, kPet = 2410001;

struct stItemKind {
  int nId;
  int nDataKind;  // 0 general, 1 equipment, 2 card, 3 pet, 4 battle mount
};
const std::vector<stItemKind> kItems = {
    {kHerb, 0},  {kBook, 0}, {kTicket, 0}, {kScroll, 0}, {kHorse, 0}, {kCharm, 0}, {kLetter, 0}, {kBox, 0},
    {kRune, 0},  {kSword, 1}, {kRing, 1},  {kHelm, 1},   {kRobe, 1},  {kCardA, 2}, {kCardB, 2}, {kPet, 3},
    {kMount, 4},
};

std::string Record(const std::string& strKind, const Fields& fields) {
  std::string out, error;
  harness::BuildItemRecord(strKind, fields, &out, &error);
  return out;
}

// A general record the new-item bar offers (its quick-use byte set; it casts a skill).
std::string QuickUse(std::string record) {
  record[new_arrival::kGeneralQuickUse] = 1;
  return record;
}

// The record tables the item logic opens at its start, as rows.
struct stTable {
  const char* szScrambled;
  int nRowSize;
  std::vector<std::string> rows;
};
std::vector<stTable> Tables() {
  return {
      {item_tables::kFileGeneral, 706,
       {Record("general", {{"id", kHerb}, {"class", 51}, {"icon", 50}, {"name", "回春丹"}, {"quality", 2}}),
        Record("general", {{"id", kBook}, {"class", 61}, {"use_skill", kSkill}, {"name", "书"}}),
        Record("general", {{"id", kTicket}, {"class", 51}, {"sub_type", 230}}),
        Record("general", {{"id", kScroll}, {"class", 51}, {"sub_type", 73}, {"min_level", 30}}),
        Record("general", {{"id", kHorse}, {"class", 54}, {"timed", 1}, {"icon", 54}}),
        QuickUse(Record("general", {{"id", kCharm}, {"class", 51}, {"use_skill", kSkill}, {"icon", 60}, {"alt_icon", 61}})),
        Record("general", {{"id", kLetter}, {"class", 52}, {"sub_type", 12}, {"max_stack", 20}, {"may_drop", 1},
                           {"name", std::string(64, 'L')}, {"description", "it's \\'x %s%n"}}),
        Record("general", {{"id", kBox}, {"class", 55}, {"sub_type", 7}, {"max_stack", 1}}),
        Record("general", {{"id", kRune}, {"class", 70}, {"sub_type", 3}, {"max_stack", 10}, {"may_drop", 1}})}},
      {item_tables::kFileSkill, 951, {Record("skill", {{"id", kSkill}, {"profession_byte", 2}, {"cool_down", 45}})}},
      {item_tables::kFileEquipment, 1938,
       {Record("equipment", {{"id", kSword}, {"name", "青锋剑"}, {"part", 2}, {"quality", 7}, {"icon", 0x10247},
                             {"max_durability", 5000}, {"dismantlable", 1}, {"restriction2", 1}}),
        Record("equipment", {{"id", kRing}, {"unique", 1}, {"part", 3}, {"max_durability", -1}}),
        Record("equipment", {{"id", kHelm}, {"part", 6}, {"time_kind", 1}, {"max_durability", -1}}),
        Record("equipment", {{"id", kRobe}, {"category", 2}, {"min_level", 30}, {"max_level", 40}, {"profession", 2},
                             {"max_durability", -1}})}},
      {item_tables::kFileCard, 625, {Record("card", {{"id", kCardA}, {"name", "卡"}}), Record("card", {{"id", kCardB}, {"icon", 33}})}},
      {item_tables::kFilePet, 637, {Record("pet", {{"id", kPet}, {"name", "小狐"}, {"level", 12}})}},
  };
}

void AddTables(fuzz::CSession& s) {
  for (const stTable& table : Tables()) {
    harness::CRecordTable& added = s.Host().RecordLoader().AddTable(UnscrambleText(table.szScrambled), table.nRowSize);
    for (const std::string& row : table.rows) added.AddRow(row);
  }
  s.Host().ResourceMgr().AddTable(129, 651).AddRow(
      Record("battle_mount", {{"id", kMount}, {"name", "战马"}, {"quality", 0}, {"icon", 7}}));
}

// 299 bytes of instance data for an item of the fixture: its id, kind and
// cell, and the rest zero, random or a mix.
std::string ItemData(fuzz::CRandom& rng, const stItemKind& kind, int nCell) {
  std::string data(item_data::kSize, '\0');
  if (rng.Chance(40)) data = rng.Bytes(item_data::kSize);
  if (rng.Chance(30)) fuzz::MutateRecord(rng, data, {{item_data::kEntryCount, 1, item_data::kEntryRoom},
                                                     {item_data::kBlock + equip_data::kExtraCount, 1, equip_data::kExtraRoom},
                                                     {item_data::kBlock + equip_data::kSockets, 1, equip_data::kSocketRoom}});
  Put64(data, item_data::kUid, 1000 + nCell);
  data[item_data::kCell] = static_cast<char>(nCell);
  data[item_data::kDataKind] = static_cast<char>(kind.nDataKind);
  Put32(data, item_data::kItemId, kind.nId);
  data[item_data::kCount] = static_cast<char>(rng.Chance(80) ? rng.Int(1, 20) : static_cast<int>(rng.BoundaryInt(1)));
  return data;
}

std::vector<std::string> SomeItems(fuzz::CRandom& rng, int nMax) {
  std::vector<std::string> records;
  const int n = rng.Int(0, nMax);
  for (int i = 0; i < n; ++i) records.push_back(ItemData(rng, rng.Pick(kItems), rng.Chance(90) ? i : rng.Int(0, 255)));
  return records;
}

std::string Shortcuts(fuzz::CRandom& rng) {
  std::vector<harness::stShortcutEntryIn> entries;
  const int n = rng.Int(0, 6);
  for (int i = 0; i < n; ++i) {
    entries.push_back({rng.Chance(80) ? i : rng.Int(-1, 40),
                       rng.Pick(std::vector<int>{item_op::SHORTCUT_BAG_ITEM, item_op::SHORTCUT_SKILL,
                                                 item_op::SHORTCUT_HOST_ENTRY, item_op::SHORTCUT_MOUNT_ITEM, 0, -1}),
                       rng.Chance(60) ? rng.Pick(std::vector<int>{kHerb, kSkill, 1000, kMount}) : static_cast<int>(rng.BoundaryInt(4))});
  }
  return harness::ShortcutSection(entries);
}

std::string RoleBlock(fuzz::CRandom& rng) {
  harness::stRoleDataIn in;
  in.bag = harness::BagSection(rng.Chance(80) ? rng.Int(24, 120) : static_cast<int>(rng.BoundaryInt(4)), rng.Int(0, 3),
                               SomeItems(rng, 12));
  std::vector<std::string> worn;
  for (int i = 0; i < rng.Int(0, 4); ++i) worn.push_back(ItemData(rng, rng.Pick(kItems), rng.Int(0, 20)));
  in.worn = harness::PlainSection(worn);
  in.shortcuts = Shortcuts(rng);
  in.nPetCapacity = rng.Int(0, 8);
  for (int i = 0; i < rng.Int(0, 2); ++i) {
    std::string pet(item_net_data::kSize, '\0');
    Put64(pet, item_net_data::kUid, 5000 + i);
    Put32(pet, item_net_data::kItemId, kPet);
    pet[item_net_data::kDataKind] = 3;
    in.pets.push_back(pet);
  }
  for (int& n : in.anMoney) n = rng.Chance(70) ? rng.Int(0, 100000) : static_cast<int>(rng.BoundaryInt(4));
  in.nPairTime = static_cast<int>(rng.BoundaryInt(4));
  in.bFirstEntry = rng.Chance(50);
  in.bHasBead = rng.Chance(30);
  in.nBeadIndex = rng.Int(-1, 40);
  return harness::RoleData(in);
}

// The counts of the role block, from its item section.
std::vector<fuzz::stCountField> RoleCounts() {
  using namespace item_role;
  return {{kRoleRecord + items::kBag + item_section::kBagCount, 1, items::kBagRoom},
          {kRoleRecord + items::kWorn + item_section::kPlainCount, 1, items::kWornRoom},
          {kRoleRecord + items::kShortcuts + item_section::kShortcutCount, 1, item_section::kMaxShortcuts},
          {kRoleRecord + items::kPetCount, 1, items::kPetRoom}};
}

// ---- replies

std::string CharacterData(fuzz::CRandom& rng) {
  using namespace cooldown_msg;
  std::string body(kCharacterDataSize, '\0');
  const int nOwners = rng.Int(0, kOwnerRecordRoom);
  body[kOwnerCount] = static_cast<char>(nOwners);
  for (int i = 0; i < nOwners; ++i) {
    const std::size_t o = kOwnerRecords + static_cast<std::size_t>(i) * kOwnerRecordSize;
    Put64(body, o + kOwnerId, 5000 + i);
    for (int j = 0; j < kOwnerEntryCount; ++j) {
      const std::size_t e = o + kOwnerEntries + static_cast<std::size_t>(j) * kOwnerEntrySize;
      Put32(body, e + kOwnerEntryId, rng.Chance(60) ? kSkill : static_cast<std::int32_t>(rng.BoundaryInt(4)));
      Put32(body, e + kOwnerEntryEndSec, rng.Chance(60) ? 1500000000 + rng.Int(-100, 100) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
      Put32(body, e + kOwnerEntryEndUsec, static_cast<std::int32_t>(rng.BoundaryInt(4)));
    }
  }
  const int nPlayer = rng.Int(0, 127);
  body[kPlayerCount] = static_cast<char>(nPlayer);
  for (int i = 0; i < nPlayer; ++i) {
    const std::size_t e = kPlayerEntries + static_cast<std::size_t>(i) * kPlayerEntrySize;
    Put32(body, e + kPlayerEntryId, rng.Pick(std::vector<int>{kSkill, kHerb, 1, 0, -1, 90001}));
    Put32(body, e + kPlayerEntryTenths, rng.Chance(60) ? rng.Int(0, 600) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  }
  return body;
}

std::string CoolDownUpdate(fuzz::CRandom& rng) {
  using namespace cooldown_msg;
  std::string body(kUpdateSize, '\0');
  body[kUpdateOp] = static_cast<char>(rng.Chance(80) ? kUpdateOperation : rng.Int(0, 255));
  const int n = rng.Int(0, 127);
  body[kUpdateCount] = static_cast<char>(n);
  for (int i = 0; i < n; ++i) {
    const std::size_t e = kUpdateEntries + static_cast<std::size_t>(i) * kUpdateEntrySize;
    Put32(body, e, rng.Pick(std::vector<int>{kSkill, kHerb, 0}));
    Put32(body, e + 4, rng.Chance(60) ? rng.Int(0, 600) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  }
  if (rng.Chance(10)) Put16(body, kUpdateError, 1);
  return body;
}

std::string OpReply(fuzz::CRandom& rng) {
  namespace rep = item_reply;
  const int nOp = rng.Pick(std::vector<int>{rep::OP_CONTAINERS, rep::OP_CONTAINERS, rep::OP_FORWARD, rep::OP_EQUIP,
                                            rep::OP_TRADE_PAIR, rep::OP_BAG_SIZE, rep::OP_STATE, rep::OP_RENT,
                                            rep::OP_WORN_VALUE, rep::OP_EXT_SIZE});
  const int nResult = rng.Chance(80) ? 0 : rng.Pick(std::vector<int>{rep::kResultInState, 1, -1});
  std::string body;
  if (nOp == rep::OP_CONTAINERS) {
    std::vector<harness::stReplyBlock> blocks;
    for (int i = 0; i < rng.Int(0, rep::kMaxBlocks); ++i) {
      const int nKind = rng.Pick(std::vector<int>{rep::BLOCK_BAG, rep::BLOCK_SHORTCUTS, rep::BLOCK_WORN, rep::BLOCK_PETS,
                                                  rep::BLOCK_PET_STORE, 42, 39, 0});
      std::string section = nKind == rep::BLOCK_BAG ? harness::BagSection(rng.Int(24, 120), 0, SomeItems(rng, 8))
                            : nKind == rep::BLOCK_SHORTCUTS ? Shortcuts(rng)
                                                            : harness::PlainSection(SomeItems(rng, 4));
      blocks.push_back({nKind, section});
    }
    body = harness::ContainerReply(nResult, blocks);
  } else {
    body.assign(64, '\0');
    Put16(body, rep::kResult, nResult);
    body[rep::kOp] = static_cast<char>(nOp);
    for (std::size_t o = 3; o + 4 <= 28; o += 4) Put32(body, o, rng.Chance(50) ? rng.Int(0, 130) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
    if (nOp == rep::OP_FORWARD) body[rep::kForwardKind] = static_cast<char>(rng.Int(0, 9));
  }
  body.resize(rep::kRecordSize, '\0');
  return body;
}

std::string AttrUpdate(fuzz::CRandom& rng) {
  namespace srv = item_server;
  std::string body(srv::kAttrSize, '\0');
  const int n = rng.Int(0, 6);
  body[srv::kAttrCount] = static_cast<char>(n);
  for (int i = 0; i < n; ++i) {
    const std::size_t o = srv::kAttrRecords + static_cast<std::size_t>(i) * srv::kAttrRecordSize;
    Put16(body, o + srv::kAttrContainer, rng.Pick(std::vector<int>{1, 30, 5, 123, -1, 9999}));
    Put16(body, o + srv::kAttrCell, rng.Chance(80) ? rng.Int(0, 12) : static_cast<int>(rng.BoundaryInt(2)));
    const int nChanges = rng.Int(0, srv::kMaxAttrChanges);
    body[o + srv::kAttrChangeCount] = static_cast<char>(nChanges);
    for (int j = 0; j < nChanges; ++j) {
      const std::size_t c = o + srv::kAttrChanges + static_cast<std::size_t>(j) * srv::kAttrChangeSize;
      body[c] = static_cast<char>(rng.Int(0, 40));
      Put32(body, c + 1, static_cast<std::int32_t>(rng.BoundaryInt(4)));
    }
  }
  return body;
}

std::string Money(fuzz::CRandom& rng) {
  std::string body(item_server::kMoneySize, '\0');
  for (std::size_t o = 0; o < body.size(); o += 4) Put32(body, o, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  return body;
}

// ---- states

harness::CItemsPack& Items(fuzz::CSession& s) { return s.Host().Pack<harness::CItemsPack>(); }

void EnterWorld(fuzz::CSession& s, const std::string& roleBlock) {
  Items(s).RoleData().SetBlock(roleBlock);
  s.Host().ModuleMgr().SetState(std::string(UnscrambleText(client_states::kGame)));
  s.Host().DeliverMessage(item_msg::kRoleEntry, CharacterData(s.Rng()));
}

// Items gained after the world entry: new to the bag's marks, on the first
// page or a later one of a bag of several pages, and offered on the
// new-item bar; the screen position the bar's highlight adds, anywhere.
void GainItems(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  harness::CItemContainerStandIn* pBag = Items(s).Items().Container(1, 0);
  if (pBag == nullptr) return;
  if (rng.Chance(70)) pBag->SetSize(rng.Int(61, 120));
  const int nSize = pBag->GetSize();
  for (int i = 0, n = rng.Int(1, 6); i < n && nSize > 0; ++i) {
    const int nCell = rng.Chance(50) ? rng.Int(0, nSize - 1) : rng.Int(60 < nSize ? 60 : 0, nSize - 1);
    const stItemKind kind = rng.Chance(50) ? stItemKind{kCharm, 0} : rng.Pick(kItems);  // the charm goes on the bar
    pBag->RemoveItem(nCell);
    IItemInstance* pItem = Items(s).PutItem(1, 0, nCell, kind.nId, 1, 1);
    if (pItem == nullptr) continue;
    const std::int64_t nUid = 0x0000000900000000LL + 100 + i;
    std::string data = ItemData(rng, kind, nCell);
    Put64(data, item_data::kUid, nUid);
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    pItem->SetUid(nUid);
    s.Host().SendEvent(new_arrival::kItemClass, new_arrival::kItemGained, 0, static_cast<EventParam>(nUid >> 32),
                       static_cast<EventParam>(static_cast<std::uint32_t>(nUid)), 1);
  }
  if (harness::CAnswers* pScreen = s.Host().Registry().AnswersOf(keys::kScreenPosition)) {
    pScreen->Set("X", fuzz::DrawCoordinate(rng));
    pScreen->Set("Y", fuzz::DrawCoordinate(rng));
  }
}

// ---- the views the item logic made

// An item in a cell of the containers the views live in.
IItemInstance* AnyItem(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  IItemSystem* pSystem = &Items(s).Items();
  for (int nTry = 0; nTry < 8; ++nTry) {
    const int nType = rng.Pick(std::vector<int>{1, 1, 1, 30, 5, 123, 3});
    IItemContainer* pContainer = pSystem->GetContainer(nType, 0);
    const int nSize = pContainer != nullptr ? pContainer->GetSize() : 0;
    if (nSize <= 0) continue;
    if (IItemInstance* pItem = pContainer->GetItem(rng.Int(0, nSize - 1))) return pItem;
  }
  return nullptr;
}

void ViewCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  IItemInstance* pItem = AnyItem(s);
  if (pItem == nullptr) {
    s.Describe("views: no item, a new world entry");
    EnterWorld(s, RoleBlock(rng));
    return;
  }
  if (rng.Chance(40)) {
    // The server's new data for the item: any bytes, its id kept.
    std::string data = ItemData(rng, rng.Pick(kItems), rng.Int(0, 20));
    if (rng.Chance(50)) Put32(data, item_data::kItemId, pItem->GetId());
    s.Describe("views: item " + std::to_string(pItem->GetId()) + " gets data " + fuzz::DescribeBytes(data));
    pItem->SetData(data.data(), static_cast<int>(data.size()));
  }
  IItem* pView = pItem->GetView();
  if (pView == nullptr) return;
  const int nMode = rng.Chance(70) ? rng.Int(0, 4) : static_cast<int>(rng.BoundaryInt(4));
  switch (rng.Below(4)) {
    case 0: {
      stItemTipRecord record{};
      std::string bytes = rng.Bytes(sizeof record);
      if (rng.Chance(50)) std::memcpy(&record, bytes.data(), sizeof record);
      const bool bOneLine = rng.Chance(30);
      s.Describe("views: item " + std::to_string(pItem->GetId()) + " BuildTip one line " + std::to_string(bOneLine) +
                 " mode " + std::to_string(nMode) + " record " + fuzz::DescribeBytes(std::string(reinterpret_cast<char*>(&record), sizeof record)));
      pView->BuildTip(&record, bOneLine, nMode);
      break;
    }
    case 1: {
      // Callers hold the host's cell to the drawing limits when they read
      // it (the cell drawing does); the view is given such a cell.
      stItemCell cell{};
      std::string bytes = rng.Bytes(sizeof cell);
      std::memcpy(&cell, bytes.data(), sizeof cell);
      const stRect held = ClampedRect(cell.x, cell.y, cell.nWidth, cell.nHeight);
      cell.x = held.x, cell.y = held.y, cell.nWidth = held.w, cell.nHeight = held.h;
      const unsigned nFlags = static_cast<unsigned>(rng.Next());
      const int a[6] = {static_cast<int>(rng.BoundaryInt(4)), rng.Int(-10, 800), rng.Int(0, 64), rng.Int(0, 64), rng.Int(0, 3),
                        static_cast<int>(rng.BoundaryInt(4))};
      s.Describe("views: item " + std::to_string(pItem->GetId()) + " Draw flags " + std::to_string(nFlags) + " at " +
                 std::to_string(a[0]) + "," + std::to_string(a[1]));
      pView->Draw(&cell, nFlags, a[0], a[1], a[2], a[3], a[4], a[5]);
      break;
    }
    case 2: {
      const int nMs = rng.Chance(70) ? rng.Int(0, 120000) : static_cast<int>(rng.BoundaryInt(4));
      s.Describe("views: item " + std::to_string(pItem->GetId()) + " Update " + std::to_string(nMs) + " and its time ran out");
      pView->Update(nMs);
      s.Host().SendEvent(item_events::kItemClass, item_events::kItemExpired, reinterpret_cast<EventParam>(pView));
      break;
    }
    default: {
      s.Describe("views: item " + std::to_string(pItem->GetId()) + " icons");
      for (int nWhich : {0, 1, 2, -1, 3, 0x7fffffff}) pView->GetIcon(nWhich);
    }
  }
}

void RoleBlockCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  std::string block = RoleBlock(rng);
  block.resize(item_role::kSize, '\0');
  fuzz::MutateRecord(rng, block, RoleCounts());
  s.Describe("role block: " + fuzz::DescribeBytes(block));
  EnterWorld(s, block);
}

// A table file in the record loader's own format: the fixture's rows at
// their row size, or a row size of its own.
void TableFiles(fuzz::stTarget& t) {
  for (const stTable& table : Tables()) {
    const std::string strFile = UnscrambleText(table.szScrambled);
    t.AddFile(strFile,
              [table](fuzz::CRandom& rng) {
                const int nRowSize = rng.Chance(70) ? table.nRowSize : rng.Pick(std::vector<int>{1, 4, 8, 40, table.nRowSize - 1});
                harness::CRecordTable built(nRowSize);
                for (const std::string& row : table.rows) {
                  std::string mutated = row;
                  if (rng.Chance(50)) fuzz::MutateRecord(rng, mutated, {});
                  built.AddRow(mutated);
                }
                return built.ToFile();
              },
              [strFile](fuzz::CSession& s) {
                s.Host().RecordLoader().RemoveTable(strFile);
                s.Host().Stop();
                s.Host().Start();
                EnterWorld(s, RoleBlock(s.Rng()));
                for (int i = 0; i < 6; ++i) ViewCase(s);
                s.Host().Stop();
                AddTables(s);
                s.Host().Start();
              });
  }
}

}  // namespace

MV_FUZZ_TARGET() {
  fuzz::stTarget t("Itemwise");
  t.prepare = [](fuzz::CSession& s) {
    s.Host().AddStandIn(keys::kLoginMgr);
    s.Host().AddStandIn(keys::kDownloadLogic);
    s.Host().AddStandIn(keys::kHpMpContainer);
    AddTables(s);
    s.Host().Pack<harness::CNetPack>().ServerTime().Set(1500000000, 0);
    Items(s).Icons().SetPicture(60, {600, 40, 1});  // the charm's wide icon, centred in any cell
  };
  t.AddState("game", [](fuzz::CSession& s) {
    EnterWorld(s, RoleBlock(s.Rng()));
    GainItems(s);
  });
  t.AddState("login", [](fuzz::CSession& s) { s.Host().ModuleMgr().SetState(std::string(UnscrambleText(client_states::kLogin))); });

  t.AddReplies(items_msg::kReplySizes);
  t.AddSample(item_msg::kItemOp, &OpReply);
  t.AddCount(item_msg::kItemOp, item_reply::kBlockCount, 1, item_reply::kMaxBlocks);
  t.AddCount(item_msg::kItemOp, item_reply::kBlocks + 1 + item_section::kBagCount, 1, item_role::items::kBagRoom);
  for (int nMsg : {static_cast<int>(item_msg::kRoleEntry), static_cast<int>(item_server::kDataReadyMsg)}) {
    t.AddSample(nMsg, &CharacterData);
    t.AddCount(nMsg, cooldown_msg::kOwnerCount, 1, cooldown_msg::kOwnerRecordRoom);
    t.AddCount(nMsg, cooldown_msg::kPlayerCount, 1, 127);
  }
  t.AddSample(item_msg::kMisc, &CoolDownUpdate);
  t.AddCount(item_msg::kMisc, cooldown_msg::kUpdateCount, 1, 127);
  t.AddSample(item_server::kAttrMsg, &AttrUpdate);
  t.AddCount(item_server::kAttrMsg, item_server::kAttrCount, 1, item_server::kMaxAttrRecords);
  t.AddSample(item_server::kMoneyMsg, &Money);
  t.AddSample(cooldown_msg::kReply49, [](fuzz::CRandom& rng) {
    std::string body(cooldown_msg::kReply49Size, '\0');
    body[cooldown_msg::kReply49Op] = static_cast<char>(rng.Chance(70) ? cooldown_msg::kReply49ResetOp : rng.Int(0, 20));
    return body;
  });
  t.AddSample(item_server::kReply123Msg, [](fuzz::CRandom& rng) {
    std::string body(item_server::kReply123Size, '\0');
    body[item_server::kReply123Kind] = static_cast<char>(rng.Int(0, 5));
    return body;
  });

  t.AddSample(new_arrival::kSkillsLearned, [](fuzz::CRandom& rng) {
    std::string body(new_arrival::kSkillsLearnedSize, '\0');
    body[new_arrival::kOp] = static_cast<char>(rng.Chance(80) ? new_arrival::kNewSkillsOp : rng.Int(0, 5));
    const int n = rng.Int(0, new_arrival::kMaxEntries);
    body[new_arrival::kCount] = static_cast<char>(n);
    for (int i = 0; i < n; ++i) {
      const std::size_t o = new_arrival::kEntries + new_arrival::kEntrySize * static_cast<std::size_t>(i);
      Put32(body, o, rng.Chance(60) ? kSkill : static_cast<std::int32_t>(rng.BoundaryInt(4)));
      body[o + new_arrival::kEntryFlag] = static_cast<char>(rng.Int(0, 2));
    }
    return body;
  });
  t.AddCount(new_arrival::kSkillsLearned, new_arrival::kCount, 1, new_arrival::kMaxEntries);

  // Records the host hands over, and events of plain values.
  t.AddEvent({cooldown_events::kActionClass, cooldown_events::kSkillCast, 1, cooldown_events::kCastRecordSize});
  t.AddEvent({cooldown_events::kActionClass, cooldown_events::kAttackFailed, 1, cooldown_events::kFailRecordSize});
  t.AddSample(-cooldown_events::kActionClass * 100000 - cooldown_events::kSkillCast, [](fuzz::CRandom& rng) {
    return testsupport::Pack("iiii", {rng.Int(0, 5), rng.Pick(std::vector<int>{0, 1, 5000}), 0, kSkill});
  });
  t.AddEvent({item_events::kItemClass, item_events::kItemExpired, 1, 0,
              "p1 is a view the item logic made itself; the views surface sends it with real views"});
  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{
           {2600, 1301}, {2600, 1504}, {3000, 2}, {501, 509}, {501, 501}, {3300, 6}, {4100, 2}, {3300, 9},
           {4100, 3}, {4100, 4}, {3900, 2}, {3300, 13}, {4700, 2}, {3300, 15}, {5400, 3}, {3100, 9}, {2600, 1816},
           {cooldown_events::kMapClass, cooldown_events::kMapLeft}, {cooldown_events::kItemClass, cooldown_events::kEnded},
           {new_arrival::kItemClass, new_arrival::kItemGained}, {new_arrival::kItemClass, new_arrival::kDropAsked}}) {
    t.AddEvent({nClass, nId});
  }

  TableFiles(t);
  t.AddCustom("views", &ViewCase);
  t.AddCustom("role-block", &RoleBlockCase);
  return t;
}
