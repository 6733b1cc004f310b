// Item-on-item tools and the lock mode: a tool held by its right click and
// applied to a target the rules of resource table 105 accept (or refuse
// with the rule's text), its cursor and its drop; lock and unlock clicks
// through the safe lock, the unlock completing when the server time passes.
#include <cstring>

#include "protocol/items/UseReplies.h"
#include "tests/items/ItemUseTest.h"

namespace {

using itemtest::Byte;
using itemtest::Record;
using itemtest::stData;
namespace op = item_op;
namespace tr = item_records::tool_rule;

constexpr int kStone = 2060001;    // a tool: class 58, sub-type 300
constexpr int kOrnament = 2060002; // a tool for mounts: sub-type 301
constexpr int kSword = 2510001;    // a target: equipment of sub-type 81, lockable
constexpr int kShield = 2510002;   // equipment of sub-type 82, not lockable
constexpr int kHerb = 2060003;     // general, lockable, stacks

// One condition of a rule: {type, parameter, the text shown when it fails}.
struct stCondition {
  int nType;
  int nParam;
  const char* szText;
};

// A row of table 105 for tools of a sub-type and targets of a sub-type.
std::string Rule(int nToolSubType, int nTargetSubType, std::vector<stCondition> conditions, int nConfirm = 0,
                 const char* szCursor = "Stone") {
  std::string row(tr::kMinRowSize, '\0');
  testsupport::Put16(row, tr::kToolSubType, nToolSubType);
  testsupport::Put16(row, tr::kTargetSubType, nTargetSubType);
  testsupport::Put32(row, tr::kConfirmRemind, nConfirm);
  std::memcpy(&row[tr::kCursor], szCursor, std::strlen(szCursor));
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const std::size_t nAt = tr::kConditions + i * tr::kConditionSize;
    row[nAt + tr::kConditionType] = static_cast<char>(conditions[i].nType);
    testsupport::Put32(row, nAt + tr::kConditionParam, conditions[i].nParam);
    std::memcpy(&row[nAt + tr::kConditionText], conditions[i].szText, std::strlen(conditions[i].szText));
  }
  // The watch: field 1 reminds when the int at +17 falls.
  row[tr::kWatch] = 1;
  std::memcpy(&row[tr::kWatch + 1], "Lost", 4);
  return row;
}

class Tools : public itemtest::ItemUseTest {
 protected:
  void MoreTables() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kStone}, {"class", 58}, {"sub_type", 300}}),
           Record("general", {{"id", kOrnament}, {"class", 58}, {"sub_type", 301}}),
           Record("general", {{"id", kHerb}, {"class", 51}, {"sub_type", 12}, {"max_stack", 20}, {"flag704", 1}})});
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSword}, {"class", 1}, {"sub_type", 81}, {"flag1919", 1}, {"max_durability", -1}}),
           Record("equipment", {{"id", kShield}, {"class", 1}, {"sub_type", 82}, {"max_durability", -1}})});
    ResourceTable(tr::kTable, static_cast<int>(tr::kMinRowSize), Rules());
  }
  virtual std::vector<std::string> Rules() {
    // Stones on swords must be bound; a second row takes unbound ones for
    // tools held outside the bag only. Ornaments go on anything of 81.
    return {Rule(300, 81, {{6, 0, "Only bound swords"}}), Rule(300, 81, {{7, 1, "Not from the bag"}}),
            Rule(301, 81, {})};
  }
  // A script function whose name is kept scrambled, and a plain one.
  void Script(const char* szScrambled) { Lua(UnscrambleText(szScrambled) + std::string("()")); }
  void PlainScript(const char* szName) { Lua(szName + std::string("()")); }
};

TEST_F(Tools, AToolIsHeldAndAppliedToATargetItsRulesAccept) {
  Put(1, 0, kStone, 1);
  Put(1, 4, kSword, 1, stData().Bound(1));
  UseCell(1, 0);
  EXPECT_EQ(Logic().GetRClickId(), kStone);
  EXPECT_TRUE(ItemOps().empty()) << "holding a tool uses nothing";
  unsigned char cursor[16] = {};
  EXPECT_EQ(Host().UI().InvokeCallback(UICB_CURSOR_QUERY, 0, cursor), 1);
  EXPECT_EQ(cursor[0], 1);
  EXPECT_EQ(Calls("UI", "SetCursor").back().Text("name"), "Stone");

  EXPECT_EQ(Click(1, 4), 0);
  ASSERT_EQ(ItemOps().size(), 1u);
  const std::string body = ItemOps()[0];
  const int kExpected[] = {op::kUse, 1, 0, 255, 0, -1, -1, -1, op::use::MODE_ON_ITEM, 1, 255, 4, 1};
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    if (kExpected[i] >= 0) {
      EXPECT_EQ(Byte(body, i), kExpected[i]) << "byte " << i;
    }
  }
  EXPECT_TRUE(RemindTexts().empty());
}

TEST_F(Tools, ATargetTheRulesRefuseShowsTheLastRefusingRowsText) {
  Put(1, 0, kStone, 1);
  Put(1, 4, kSword, 1);  // unbound
  Put(1, 5, kShield, 1);
  UseCell(1, 0);
  Click(1, 4);
  EXPECT_TRUE(ItemOps().empty());
  EXPECT_EQ(RemindTexts(), std::vector<std::string>{"Not from the bag"});
  EXPECT_EQ(AllReminders(), std::vector<int>{53000});
  Clear();
  Click(1, 5);
  EXPECT_EQ(RemindTexts(), std::vector<std::string>{"Not from the bag"}) << "no target match: the last row's first text";
}

class ToolsAcceptedByALaterRow : public Tools {
  std::vector<std::string> Rules() override {
    return {Rule(300, 81, {{6, 0, "Only bound swords"}}), Rule(300, 81, {{7, 2, "Not outside the bag"}})};
  }
};

TEST_F(ToolsAcceptedByALaterRow, ALaterRowThatAcceptsIsUsedWithoutAText) {
  Put(1, 0, kStone, 1);
  Put(1, 4, kSword, 1);
  UseCell(1, 0);
  Click(1, 4);
  EXPECT_EQ(ItemOps().size(), 1u);
  EXPECT_TRUE(RemindTexts().empty());
}

class ToolsWithHeldConditions : public Tools {
  std::vector<std::string> Rules() override { return {Rule(300, 81, {{7, 5, "Held where it may not be"}})}; }
};

// Parameter 5 refuses tools held in the bag (bit 0) and in 24 to 27 (bit 2).
TEST_F(ToolsWithHeldConditions, TheHeldContainerCondition) {
  Put(1, 0, kStone, 1);
  Put(1, 4, kSword, 1);
  UseCell(1, 0);
  Click(1, 4);
  EXPECT_TRUE(ItemOps().empty());
  EXPECT_EQ(RemindTexts(), std::vector<std::string>{"Held where it may not be"});
}

class ToolsThatAsk : public Tools {
  std::vector<std::string> Rules() override { return {Rule(300, 81, {}, 56001), Rule(301, 81, {})}; }
};

TEST_F(ToolsThatAsk, AConfirmationSendsOnYesAndTheTargetIsWatched) {
  Put(1, 0, kStone, 1);
  Put(1, 4, kSword, 1, stData().Uid(4444).Put32(item_data::kWatchedInt1, 10))->SetUid(4444);
  UseCell(1, 0);
  Click(1, 4);
  EXPECT_EQ(AllReminders(), std::vector<int>{56001});
  EXPECT_TRUE(ItemOps().empty());
  EXPECT_TRUE(Host().Pack<harness::CUiPack>().Remind().AnswerConfirm(0));
  EXPECT_TRUE(ItemOps().empty()) << "nothing on a no";
  UseCell(1, 0);
  Click(1, 4);
  EXPECT_TRUE(Host().Pack<harness::CUiPack>().Remind().AnswerConfirm(1));
  ASSERT_EQ(ItemOps().size(), 1u);
  EXPECT_EQ(Byte(ItemOps()[0], 8), op::use::MODE_ON_ITEM);
  // The watch of the rule: the target's value at +17 falls, its text shows.
  Clear();
  stData after = stData().Uid(4444).Put32(item_data::kWatchedInt1, 3).Id(kSword).Count(1).Put8(item_data::kCell, 4);
  Pack().Items().Container(1, 0)->GetItem(4)->SetData(after.bytes, sizeof after.bytes);
  EXPECT_EQ(RemindTexts(), std::vector<std::string>{"Lost"});
}

TEST_F(Tools, AnOrnamentOnAMountCellGoesAsItsOwnOperation) {
  Put(1, 1, kOrnament, 1);
  IItemInstance* pMount = Pack().PutItem(1907, -1, 2, kSword, 1, 2);
  ASSERT_NE(pMount, nullptr);
  UseCell(1, 1);
  Click(1907, 2);
  ASSERT_EQ(ItemOps().size(), 1u);
  const std::string body = ItemOps()[0];
  EXPECT_EQ(Byte(body, 0), op::kApplyToMount);
  EXPECT_EQ(Byte(body, 1), 43) << "the mount cells as the server knows them";
  EXPECT_EQ(Byte(body, 2), 2);
  EXPECT_EQ(Byte(body, 3), 2);
  EXPECT_EQ(Byte(body, 5), 1);
  EXPECT_EQ(Byte(body, 7), 1);
}

TEST_F(Tools, AHeldToolIsDroppedBySendingItsEvent) {
  IItemInstance* pStone = Put(1, 0, kStone, 1);
  const auto dropped = [this] { return Sent(3300, 19); };
  UseCell(1, 0);
  Host().UI().InvokeCallback(UICB_CANCEL, 0, nullptr);
  EXPECT_EQ(Logic().GetRClickId(), 0);
  ASSERT_EQ(dropped().size(), 1u);
  EXPECT_TRUE(Posted(3300, 19).empty()) << "sent at once, never posted";
  // The held item, its cell, the record's class byte and sub-type.
  int nClass = 0, nSubType = 0;
  Logic().GetItemClass(kStone, &nClass, &nSubType);
  EXPECT_EQ(dropped()[0].Int("p1"), reinterpret_cast<std::int64_t>(pStone));
  EXPECT_NE(dropped()[0].Int("p2"), 0);
  EXPECT_EQ(dropped()[0].Int("p3"), nClass);
  EXPECT_EQ(dropped()[0].Int("p4"), nSubType);
  EXPECT_NE(nClass, 0) << "the fixture's stone has a class";
  UseCell(1, 0);
  Host().DeliverMessage(rclick_reply::kMsg, testsupport::Pack("BBB", {0, 0, 1}));
  EXPECT_EQ(Logic().GetRClickId(), 0);
  EXPECT_EQ(dropped().size(), 2u);
  UseCell(1, 0);
  EXPECT_EQ(LuaNumber(UnscrambleText(MV_SCRAMBLED("ItemLua_DropHeldTool")) + std::string("()")), 1);
  EXPECT_EQ(LuaNumber(UnscrambleText(MV_SCRAMBLED("ItemLua_DropHeldTool")) + std::string("()")), 0);
  EXPECT_EQ(dropped().size(), 3u);
  // A click after the tool's cell was emptied drops it too.
  UseCell(1, 0);
  Pack().Items().Container(1, 0)->RemoveItem(0);
  Clear();
  Click(1, 4);
  EXPECT_EQ(Logic().GetRClickId(), 0);
  EXPECT_EQ(dropped().size(), 1u);
  EXPECT_TRUE(ItemOps().empty());
}

TEST_F(Tools, LockRefusals) {
  const struct {
    const char* szCase;
    int nContainer;
    int nId;
    int nCount;
    stData data;
    int nReserved;
    int nReminder;
  } kCases[] = {
      {"a stack of 2", 1, kHerb, 2, {}, 0, 20773},
      {"not lockable", 1, kShield, 1, {}, 0, 20773},
      {"already locked", 1, kSword, 1, stData().Put32(item_data::kLockTimeEquip, -1), 0, 20158},
      {"reserved", 1, kSword, 1, {}, 1, 54158},
      {"worn equipment", 3, kSword, 1, {}, 0, 20772},
  };
  int nIndex = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szCase);
    Put(c.nContainer, nIndex, c.nId, c.nCount, c.data);
    if (c.nReserved != 0) Pack().Items().Container(c.nContainer, 0)->SetReserved(nIndex, c.nReserved);
    Script(MV_SCRAMBLED("ItemLua_ToggleLockMode"));
    Clear();
    EXPECT_EQ(Click(c.nContainer, nIndex), 1);
    EXPECT_EQ(AllReminders(), std::vector<int>{c.nReminder});
    EXPECT_TRUE(Guarded().empty());
    PlainScript("cpp_CancelTimeLock");
    ++nIndex;
  }
}

TEST_F(Tools, ALockIsConfirmedThenSentAndAnUnlockCompletesWhenItsTimePasses) {
  Put(1, 6, kSword, 1);
  Script(MV_SCRAMBLED("ItemLua_ToggleLockMode"));
  EXPECT_EQ(UiEventTexts(390), std::vector<std::string>{"0"});
  EXPECT_EQ(Click(1, 6), 1);
  ASSERT_EQ(Calls("RemindSystem", "ShowRemindFmt").size(), 1u);
  const harness::RecordedCall ask = Calls("RemindSystem", "ShowRemindFmt")[0];
  EXPECT_EQ(ask.Int("id"), 54155);
  EXPECT_TRUE(Guarded().empty()) << "nothing before the yes";
  Host().SendEvent(3900, 2, 54155, 1, ask.Int("context1"), ask.Int("context2"));
  ASSERT_EQ(Guarded().size(), 1u);
  EXPECT_EQ(Guarded()[0].Int("kind"), item_msg::kGuardLock.nKind);
  EXPECT_EQ(Byte(Guarded()[0].Bytes("body"), 0), op::kLockItem);
  EXPECT_EQ(Byte(Guarded()[0].Bytes("body"), 3), 6);

  // The server locks it; an unlock goes at once and the lock mode stays.
  const stData locked = stData().Put32(item_data::kLockTimeEquip, -1).Id(kSword).Count(1).Put8(item_data::kCell, 6);
  Pack().Items().Container(1, 0)->GetItem(6)->SetData(locked.bytes, sizeof locked.bytes);
  EXPECT_EQ(Logic().GetTimeLockState(Logic().GetContainerItem(1, 6)), 1);
  Script(MV_SCRAMBLED("ItemLua_ToggleUnlockMode"));
  Clear();
  EXPECT_EQ(Click(1, 6), 1);
  ASSERT_EQ(Guarded().size(), 1u);
  EXPECT_EQ(Byte(Guarded()[0].Bytes("body"), 0), op::kUnlockItem);
  EXPECT_EQ(Click(1, 6), 1) << "still in unlock mode";
  // The server's answer: unlocking until a minute from now.
  const std::int64_t nUntil = 1500000000 + 60;
  const stData unlocking = stData().Put32(item_data::kLockTimeEquip, static_cast<int>(nUntil)).Id(kSword).Count(1);
  Pack().Items().Container(1, 0)->GetItem(6)->SetData(unlocking.bytes, sizeof unlocking.bytes);
  IItemInstance* pSword = Logic().GetContainerItem(1, 6);
  EXPECT_EQ(Logic().GetTimeLockState(pSword), 2);
  ServerTime().Set(nUntil - 1, 0);
  EXPECT_EQ(Logic().GetTimeLockState(pSword), 2);
  ServerTime().Set(nUntil, 0);
  EXPECT_EQ(Logic().GetTimeLockState(pSword), 0) << "the unlock completed";
}

}  // namespace
