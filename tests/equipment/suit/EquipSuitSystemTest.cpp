// Equipment suits through the stand-in host beside the real item logic: the
// server's list, the preview, saving, renaming, keys and putting a suit on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "harness/core/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "tests/equipment/EquipItemsTest.h"

namespace {
using equiptest::ItemRecord;
using testsupport::Put16;
using testsupport::Put32;
namespace su = equip::suit;

// Feeds equipment suits with server lists built byte by byte, then works them through Lua calls,
// slot clicks, drops and key bindings. SuitRecord makes the records and ListReply delivers them;
// selecting a suit fills the preview in container 67, which can be saved or changed. Wearing a
// suit looks for its items by unique id and sends requests for those found in the bag. Results are
// read from tooltips, the preview cells and the recorded request bodies, whose first byte tells
// save, rename and wear apart.
constexpr int kHelm = 15006001, kArmour = 15006002, kBoots = 15006003;
// A part number is also the item's cell in the preview, so the helm appears in cell 3 of container
// 67.
constexpr int kHelmPart = 3, kArmourPart = 2, kBootsPart = 6;
// Each has a non-zero upper half, 0x10, so an id cut to 32 bits would no longer match.
constexpr std::uint64_t kHelmUid = 0x1000000001ULL, kArmourUid = 0x1000000002ULL, kBootsUid = 0x1000000003ULL;

// One item of a suit: the part it is worn on, its kind and the unique id of the very piece meant.
struct stItem {
  int nPart, nId;
  std::uint64_t nUid;
};

// Writes the low half first: 0x1000000001 becomes 1 at the offset and 0x10 four bytes later.
void Put64(std::string& s, std::size_t at, std::uint64_t v) {
  Put32(s, at, static_cast<int>(v & 0xFFFFFFFFu));
  Put32(s, at + 4, static_cast<int>(v >> 32));
}

// A suit record; nCount < 0 gives the number of items.
std::string SuitRecord(int nIndex, const std::string& strName, const std::vector<stItem>& items, int nCount = -1) {
  std::string record(su::kRecordSize, '\0');
  record[su::kRecAtIndex] = static_cast<char>(nIndex);
  // A name at least as long as the field fills it without a terminator, which one test relies on.
  std::memcpy(&record[su::kRecAtName], strName.data(), std::min(strName.size(), su::kNameWidth));
  record[su::kRecAtCount] = static_cast<char>(nCount >= 0 ? nCount : static_cast<int>(items.size()));
  // At most 19 entries are written, even when nCount claims more.
  for (std::size_t i = 0; i < items.size() && i < 19; ++i) {
    const std::size_t at = su::kRecAtItems + su::kItemSize * i;
    record[at + su::kItemAtPart] = static_cast<char>(items[i].nPart);
    Put32(record, at + su::kItemAtId, items[i].nId);
    Put64(record, at + su::kItemAtUid, items[i].nUid);
  }
  return record;
}

// Knows three kinds of equipment, one for each part used. Suits exist only after a list reply, so
// most tests begin with UsualSuits().
class EquipSuitSystemTest : public equiptest::EquipItemsTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartWith({}, {ItemRecord("equipment", {{"id", kHelm}, {"part", kHelmPart}, {"max_durability", -1}}),
                   ItemRecord("equipment", {{"id", kArmour}, {"part", kArmourPart}, {"max_durability", -1}}),
                   ItemRecord("equipment", {{"id", kBoots}, {"part", kBootsPart}, {"max_durability", -1}})});
    // The preview's 19 cells, as many as PreviewIds() reads.
    Lua("host.add_container(67, 0, 19)");
  }
  IEquipSuitSystem* Module() { return ModuleAs<IEquipSuitSystem>(Host().Module(keys::kEquipSuitSystem)); }
  // Gives the item the unique id by which a suit finds it; the cast to signed keeps the same bits.
  IItemInstance* PutWithUid(int nContainer, int nIndex, int nId, std::uint64_t nUid) {
    IItemInstance* pItem = Put(nContainer, nIndex, nId);
    if (pItem != nullptr) pItem->SetUid(static_cast<std::int64_t>(nUid));
    return pItem;
  }
  // The count is written apart from the records, so a reply can claim 127 of them and carry three.
  // The records follow the header without gaps.
  int ListReply(int nCount, const std::vector<std::string>& records) {
    std::string body(su::kReplyAtRecords, '\0');
    body[su::kReplyAtOp] = su::kReplyOp;
    Put32(body, su::kReplyAtSub, su::kSubList);
    body[su::kReplyAtCount] = static_cast<char>(nCount);
    for (const std::string& record : records) body += record;
    return Host().DeliverMessage(equip::MSG_ITEM, body);
  }
  // Save, rename and wear requests all use this message number, so callers sort them by the first
  // byte.
  std::vector<std::string> Sent() {
    std::vector<std::string> bodies = RequestBodies("NetEngine", "SendRaw", equip::MSG_ITEM);
    return bodies;
  }
  // The '#' requests as {cell, part, suit}.
  std::vector<std::vector<int>> WearRequests() {
    std::vector<std::vector<int>> out;
    for (const std::string& body : Sent()) {
      if (static_cast<unsigned char>(body[0]) != su::kSubWear) continue;
      // Only bag items may be asked for. The container is checked here, so it is left out of the
      // result.
      EXPECT_EQ(body[su::kWearAtContainer], 1);
      out.push_back({static_cast<unsigned char>(body[su::kWearAtCell]), static_cast<unsigned char>(body[su::kWearAtPart]),
                     static_cast<unsigned char>(body[su::kWearAtSuit])});
    }
    return out;
  }
  // Text is returned through the record the callback fills in, not through its result.
  std::string Tip(int nElement, int nIndex) {
    stTooltipRecord tip;
    tip.nContainer = nElement;
    tip.nIndex = nIndex;
    Host().Callback(UICB_TOOLTIP, nElement, &tip);
    return tip.szText;
  }
  int Click(int nElement, int nIndex) {
    stCellRef cell;
    cell.nContainer = nElement;
    cell.nIndex = nIndex;
    return Host().Callback(UICB_CELL_USE, nElement, &cell);
  }
  // The item id in each preview cell, 0 for an empty one.
  std::vector<int> PreviewIds() {
    std::vector<int> ids;
    for (int i = 0; i < 19; ++i) {
      IItemInstance* pItem = ItemAt(67, i);
      ids.push_back(pItem != nullptr ? pItem->GetId() : 0);
    }
    return ids;
  }
  // Suits 0, 2 and 4 are known while 1 and 3 are not. Suits 0 and 4 share the same helm, and suit
  // 4 has no name.
  void UsualSuits() {
    ListReply(3, {SuitRecord(0, "PvP", {{kHelmPart, kHelm, kHelmUid}, {kArmourPart, kArmour, kArmourUid}}),
                  SuitRecord(2, "Raid", {{kBootsPart, kBoots, kBootsUid}}),
                  SuitRecord(4, "", {{kHelmPart, kHelm, kHelmUid}})});
  }
};

TEST_F(EquipSuitSystemTest, ListRepliesStoreTheServersSuitsWhole) {
  UsualSuits();
  EXPECT_NE(Tip(69, 0).find("PvP"), std::string::npos);
  EXPECT_NE(Tip(69, 2).find("Raid"), std::string::npos);
  EXPECT_EQ(Tip(69, 1).find("PvP"), std::string::npos);
  Lua("lua_EquipSuit_Select(0)");
  std::vector<int> expected(19, 0);
  expected[kHelmPart] = kHelm;
  expected[kArmourPart] = kArmour;
  // The helm is in cell 3, the armour in cell 2, and the other cells are empty.
  EXPECT_EQ(PreviewIds(), expected);
  // Count 1 updates the suit it names, and an item the server took out is gone.
  ListReply(1, {SuitRecord(0, "PvP2", {{kHelmPart, kHelm, kHelmUid}})});
  EXPECT_NE(Tip(69, 0).find("PvP2"), std::string::npos);
  // A reply with one record leaves the other suits as they were.
  EXPECT_NE(Tip(69, 2).find("Raid"), std::string::npos);
  Lua("lua_EquipSuit_Select(0)");
  // The new record for suit 0 lists the helm alone, so the armour must be gone and not merged in
  // from the old list.
  expected[kArmourPart] = 0;
  EXPECT_EQ(PreviewIds(), expected);
}

TEST_F(EquipSuitSystemTest, AHostileListIsReadWithinItsRoom) {
  // A name without terminator, a count of 255 over 19 entries, a suit
  // number outside the five, and a count of 127 records.
  std::vector<std::string> records;
  // 32 letters without an end, and a count of 255 with one real item behind it.
  records.push_back(SuitRecord(1, std::string(32, 'N'), {{kHelmPart, kHelm, kHelmUid}}, 255));
  records.push_back(SuitRecord(9, "Ghost", {}));
  // The first two bytes form one whole character; the third begins another that never ends.
  records.push_back(SuitRecord(3, "\xB0\xA1\xB0", {}));
  EXPECT_EQ(ListReply(127, records), 0);
  const std::string tip = Tip(69, 1);
  // The whole run of 32 letters must not appear, so the name was cut.
  EXPECT_EQ(tip.find(std::string(32, 'N')), std::string::npos);
  Lua("lua_EquipSuit_Select(1)");
  // The real item is still read in spite of the false count.
  EXPECT_EQ(ItemAt(67, kHelmPart)->GetId(), kHelm);
  // A lone lead byte at the end of a name is dropped.
  const std::string tip3 = Tip(69, 3);
  EXPECT_EQ(tip3.find("\xB0\xA1\xB0"), std::string::npos);
  EXPECT_NE(tip3.find("\xB0\xA1"), std::string::npos);
}

TEST_F(EquipSuitSystemTest, PuttingASuitOnAsksOnlyForItsBagItemsThatMayBeWorn) {
  UsualSuits();
  // The helm lies in the bag, while the armour of the same suit is already worn and needs no
  // request.
  PutWithUid(1, 5, kHelm, kHelmUid);
  PutWithUid(3, kArmourPart, kArmour, kArmourUid);
  Lua("lua_EquipSuit_SelectAndWear(0)");
  // Bag cell 5, part 3, suit 0.
  EXPECT_EQ(WearRequests(), (std::vector<std::vector<int>>{{5, kHelmPart, 0}}));
  // A suit whose items are worn or missing sends nothing.
  Host().Recorder().Clear();
  Lua("lua_EquipSuit_SelectAndWear(2)");
  EXPECT_TRUE(WearRequests().empty());
  // A locked bag item stays where it is.
  Host().Pack<harness::CItemsPack>().Items().GetContainer(1, 0)->SetReserved(5, 1);
  Lua("lua_EquipSuit_SelectAndWear(0)");
  // Nothing was cleared after suit 2, so this covers both the missing boots and the locked helm.
  EXPECT_TRUE(WearRequests().empty());
}

TEST_F(EquipSuitSystemTest, KeysChooseTheLowestSuitHoldingThemAndDropsOnTheKeyBarUnbindThem) {
  UsualSuits();
  PutWithUid(1, 5, kHelm, kHelmUid);
  // Suits 4, 2 and 0 are bound to key 7 in turn. None loses it to the next, and the lowest number
  // wins each time.
  Module()->SetSuitKey(7, 4);
  Module()->SetSuitKey(7, 2);
  EXPECT_EQ(Module()->GetSuitOfKey(7), 2);
  Module()->SetSuitKey(7, 0);
  EXPECT_EQ(Module()->GetSuitOfKey(7), 0);
  // Element 2 is the key bar; using its cell 7 wears the suit bound to that key.
  EXPECT_EQ(Click(2, 7), 0);
  EXPECT_EQ(WearRequests(), (std::vector<std::vector<int>>{{5, kHelmPart, 0}}));
  EXPECT_NE(Tip(2, 7).find("PvP"), std::string::npos);
  stDropRecord drop;
  drop.nSrcContainer = 1;
  drop.nDstContainer = 2;
  drop.nDstIndex = 7;
  EXPECT_EQ(Host().Callback(UICB_DROP, 2, &drop), 0);
  // The drop frees the key from all three suits. Had it freed only suit 0, suit 2 would be found
  // here.
  EXPECT_EQ(Module()->GetSuitOfKey(7), -1);
  EXPECT_EQ(Module()->GetSuitOfKey(32), -1);
}

TEST_F(EquipSuitSystemTest, SavingSendsThePreviewAndAPlainClickSavesNothing) {
  UsualSuits();
  // The boots are only in the bag and the helm is worn, so taking the worn items must give the
  // helm alone.
  PutWithUid(1, 5, kBoots, kBootsUid);
  PutWithUid(3, kHelmPart, kHelm, kHelmUid);
  // Choosing suit 0 by its slot puts it on and saves nothing.
  EXPECT_EQ(Click(69, 0), 1);
  for (const std::string& body : Sent()) EXPECT_NE(static_cast<unsigned char>(body[0]), su::kSubSave);
  // The worn items into the preview, then saved as suit 0.
  Host().Recorder().Clear();
  Lua("lua_EquipSuit_TakeWorn(); lua_EquipSuit_Save()");
  ASSERT_EQ(Sent().size(), 1u);
  const std::string body = Sent()[0];
  EXPECT_EQ(static_cast<unsigned char>(body[0]), su::kSubSave);
  const CByteReader record(body.data() + su::kSaveAtRecord, su::kRecordSize);
  EXPECT_EQ(record.U8(su::kRecAtIndex), 0);
  EXPECT_EQ(record.TextString(su::kRecAtName, su::kNameWidth), "PvP");
  // Suit 0 had two items before; one here shows that the preview is saved and not the server's old
  // list.
  ASSERT_EQ(record.U8(su::kRecAtCount), 1);
  EXPECT_EQ(record.U8(su::kRecAtItems + su::kItemAtPart), kHelmPart);
  EXPECT_EQ(record.I32(su::kRecAtItems + su::kItemAtId), kHelm);
  EXPECT_EQ(record.U64(su::kRecAtItems + su::kItemAtUid), kHelmUid);
}

TEST_F(EquipSuitSystemTest, RenamingANewSuitSavesItFirstAndTheReplyTakesTheName) {
  UsualSuits();
  // Suit 1 is not in the list, so the server does not know it yet.
  Lua("lua_EquipSuit_Select(1)");
  Host().Recorder().Clear();
  Lua("lua_EquipSuit_Rename('Boss')");
  std::vector<std::string> sent = Sent();
  // Two requests in a fixed order: the suit is saved before it is renamed.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(sent[0][0]), su::kSubSave);
  EXPECT_EQ(static_cast<unsigned char>(sent[1][0]), su::kSubRename);
  EXPECT_EQ(sent[1][su::kRenameAtSuit], 1);
  // The explicit length of 5 takes the terminator into the comparison.
  EXPECT_EQ(sent[1].substr(su::kRenameAtName, 5), std::string("Boss\0", 5));
  // A known suit is renamed directly; a name longer than 16 leaves it.
  Host().Recorder().Clear();
  Lua("lua_EquipSuit_Rename('Boss2'); lua_EquipSuit_Rename('" + std::string(17, 'x') + "')");
  // Only the five-letter name goes out; 17 letters are one too many.
  ASSERT_EQ(Sent().size(), 1u);
  // The reply ends before any name, so the text shown afterwards must be the one kept from the
  // request.
  std::string reply(su::kReplyAtCount, '\0');
  reply[su::kReplyAtOp] = su::kReplyOp;
  Put32(reply, su::kReplyAtSub, su::kSubRename);
  Host().DeliverMessage(equip::MSG_ITEM, reply);
  EXPECT_NE(Tip(69, 1).find("Boss2"), std::string::npos);
}

TEST_F(EquipSuitSystemTest, AWearCheckAnswerLeavesTheWearToOp8AndItsReplyUsesThePositionOnce) {
  PutWithUid(1, 5, kHelm, kHelmUid);
  // The answer 3 keeps the drop from filling the preview cell; 0, set further down, lets it
  // through.
  Lua("host.set_answer('" + std::string(keys::kWearCheck) + "', 'Check', 3)");
  stDropRecord drop;
  drop.nSrcContainer = 1;
  drop.nSrcIndex = 5;
  drop.nDstContainer = 67;
  drop.nDstIndex = kHelmPart;
  EXPECT_EQ(Host().Callback(UICB_DROP, 67, &drop), 1);
  EXPECT_EQ(Module()->GetWearCheckResult(), 3);
  // The drop is handled, yet the item waits for the server's answer.
  EXPECT_EQ(ItemAt(67, kHelmPart), nullptr);
  Module()->SendWearRequest();
  const std::vector<harness::RecordedCall> routed = Calls("EquipRoute", "Send");
  ASSERT_EQ(routed.size(), 1u);
  EXPECT_EQ(routed[0].Int("route"), 6);
  // Operation 8, then the position of the dropped item: container 1, 0xFF, cell 5 and 1.
  EXPECT_EQ(routed[0].Bytes("body").substr(0, 5), std::string("\x08\x01\xFF\x05\x01", 5));
  Lua("host.set_answer('" + std::string(keys::kWearCheck) + "', 'Check', 0)");
  // Two bytes of error, 0 here, and then the operation number.
  std::string ack(3, '\0');
  ack[2] = equip::EQUIP_OP_SUIT_WEAR;
  EXPECT_EQ(Host().DeliverMessage(equip::MSG_EQUIP_OP, ack), 1);
  ASSERT_NE(ItemAt(67, kHelmPart), nullptr);
  // The preview is emptied and the same reply sent again. The remembered position was used up by
  // the first one, so nothing comes back.
  Lua("lua_EquipSuit_ClearPreview()");
  Host().DeliverMessage(equip::MSG_EQUIP_OP, ack);
  EXPECT_EQ(ItemAt(67, kHelmPart), nullptr);
  // An error is shown.
  Host().Recorder().Clear();
  Put16(ack, 0, 20301);
  Host().DeliverMessage(equip::MSG_EQUIP_OP, ack);
  EXPECT_EQ(Reminders(), std::vector<int>{20301});
}

TEST_F(EquipSuitSystemTest, TheAvatarTurnsAndIsDrawnAtTheViewsFoot) {
  // The turns add up: 10 - 30 is -20, shown as 340 degrees.
  Lua("lua_EquipSuit_Rotate(false, 10); lua_EquipSuit_Rotate(true, -30)");
  harness::CUIControl* pView = Host().UI().AddControl("suit.view");
  pView->SetRect(100, 50, 80, 160);
  stDrawDialogRecord record;
  Host().Recorder().Clear();
  EXPECT_EQ(Host().Callback(UICB_DRAW_DIALOG, 39, &record, reinterpret_cast<EventParam>(pView)), 1);
  const std::vector<harness::RecordedCall> renders = Calls("Avatar", "Render");
  ASSERT_EQ(renders.size(), 1u);
  // Half of the width 80 added to 100 gives 140. The y below is the lower edge, 50 + 160 = 210.
  EXPECT_EQ(renders[0].Int("x"), 140);
  EXPECT_EQ(renders[0].Int("y"), 210);
  EXPECT_EQ(renders[0].Int("degrees"), 340);
  Lua("lua_EquipSuit_Rotate(true, -1000)");
  Host().Callback(UICB_DRAW_DIALOG, 39, &record, reinterpret_cast<EventParam>(pView));
  // 340 - 1000 is -660, and two full turns added make 60. One added turn would still leave a
  // negative angle.
  EXPECT_EQ(Calls("Avatar", "Render").back().Int("degrees"), 60);
}

}  // namespace
