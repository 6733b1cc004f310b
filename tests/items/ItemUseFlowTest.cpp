// The bag click and the use flow: an item of each kind used from the bag
// and from the shortcut bar ends in its request (bytes at their offsets)
// or in the host call its kind names; the checks refuse in the flow's
// order; an open dialog takes the click; worn equipment is taken off.
#include <functional>

#include "host/ui/Input.h"
#include "protocol/items/UseReplies.h"
#include "tests/items/ItemUseTest.h"

namespace {

using itemtest::Byte;
using itemtest::Record;
using itemtest::stData;
namespace op = item_op;

// The flow tells kinds apart by the class and sub-type of a record, so the ids serve only as
// handles. kPotion, kAsked, kLevel50 and kSkillItem share class 51 and sub-type 12 and differ in
// one added thing each.
constexpr int kPotion = 2050001;       // class 51, sub-type 12
constexpr int kScroll = 2050002;       // sub-type 187: used with parameter 5
constexpr int kPairItem = 2050003;     // sub-type 186
constexpr int kWater = 2050004;        // class 58, sub-type 74
constexpr int kGender = 2050005;       // class 58, sub-type 201
constexpr int kHead = 2050006;         // class 58, sub-type 258
constexpr int kLucky = 2050007;        // class 58, sub-type 203
constexpr int kBead = 2050008;         // class 58, sub-type 262
constexpr int kConfirmed = 2050009;    // sub-type 15: asks first
constexpr int kOnPlayer = 2050010;     // sub-type 139: used on the target player
constexpr int kPetEgg = 2050011;       // class 67, sub-type 220
constexpr int kLevelItem = 2050012;    // class 56, sub-type 209
constexpr int kAsked = 2050013;        // listed in resource table 85 with a confirmation
constexpr int kLevel50 = 2050015;      // minimum level 50
constexpr int kSkillItem = 2080010;    // an item skill
constexpr int kSword = 2510001;
constexpr int kCastSkill = 31000801;
// Carried by the table 85 entry of kAsked, so the reminder that shows must have been read from
// that entry.
constexpr int kAskedReminder = 51234;

// Each test puts items into cells, sets what the host answers, and drives the module through the
// UI's cell callbacks. It then reads the result from the recorder: requests, events, reminders and
// message boxes. The recorder accumulates, so a test that wants the effect of one click alone
// calls Clear just before it.
class UseFlow : public itemtest::ItemUseTest {
 protected:
  void MoreTables() override {
    // The four common fields are written after the caller's map and win over an equal key in it. A
    // max_stack of 20 leaves room for the stacks of 3 the first test puts.
    auto general = [](int nId, int nClass, int nSubType, itemtest::Fields more = {}) {
      more["id"] = nId;
      more["class"] = nClass;
      more["sub_type"] = nSubType;
      more["max_stack"] = 20;
      return Record("general", more);
    };
    // The added values come back in the checks: min_level 50 is refused at the player's level 30,
    // and teleport 321 is the p1 of the posted event (4200, 15).
    Table(item_tables::kFileGeneral, 706,
          {general(kPotion, 51, 12), general(kScroll, 51, 187), general(kPairItem, 51, 186), general(kWater, 58, 74),
           general(kGender, 58, 201), general(kHead, 58, 258), general(kLucky, 58, 203), general(kBead, 58, 262),
           general(kConfirmed, 51, 15), general(kOnPlayer, 51, 139), general(kPetEgg, 67, 220),
           general(kLevelItem, 56, 209), general(kAsked, 51, 12), general(kLevel50, 51, 12, {{"min_level", 50}}),
           general(kSkillItem, 51, 12, {{"use_skill", kCastSkill}, {"teleport", 321}}),
           general(itemtest::kLetter, 52, 12)});
    // The value 77 in pick_up plays the part for equipment that teleport plays for the item skill:
    // it returns as p1 of the posted event (4200, 15).
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSword}, {"class", 1}, {"sub_type", 81}, {"part", 4}, {"pick_up", 77}, {"max_durability", -1}})});
    // A cool_down of 20 is the 2 s that the cool-down test waits out.
    SkillRecords({Record("skill", {{"id", kCastSkill}, {"name", "Cast"}, {"cool_down", 20}})});
    // Resource table 7: the use-skill the cool-downs know an item by.
    ResourceTable(item_records::kTableUseSkill, 706, {general(kSkillItem, 51, 12, {{"use_skill", kCastSkill}})});
    // Resource table 85: the first entry of kind 1 asks before the use.
    ResourceTable(item_records::use_watch::kTable, 22, {testsupport::Pack("iBiiBii", {kAsked, 1, kAskedReminder, 0, 0, 0, 0})});
  }
  void SetUp() override {
    ItemUseTest::SetUp();
    // Attribute 103 is the level the checks compare. At 30 the player is below both the minimum of
    // 50 in kLevel50's record and the limit of 40 in kLevelItem's data. This comes after the base
    // SetUp, which has to provide the player first.
    Player().SetAttribute(103, 30);
  }
};

// Every case runs in the same started host and nothing is reset between them: earlier items stay
// in their cells, and host answers and the chosen target stay set. A new case therefore has to
// hold with what the cases above it leave behind.
TEST_F(UseFlow, AnItemOfEachKindFromTheBag) {
  const struct {
    const char* szCase;
    int nId;
    stData data;
    std::function<void()> setUp;
    // Receives the bag cell the case ran in, which equals its position in the list, so that a
    // request can be compared with the cell clicked. An ASSERT in here leaves only this function;
    // the loop goes on with the next case.
    std::function<void(int nIndex)> check;
  } kCases[] = {
      {"a consumable: the plain use", kPotion, {}, nullptr,
       [this](int n) {
         // The count is asserted before the body is indexed, since reading element 0 of an empty
         // list is undefined.
         ASSERT_EQ(ItemOps().size(), 1u);
         const std::string body = ItemOps()[0];
         EXPECT_EQ(Byte(body, 0), op::kUse);
         // Bytes 1 and 2 name the cell as container and index: 1 and 0 for this first case. The
         // sub-type 139 case is twelfth in the list and expects 11 in byte 2.
         EXPECT_EQ(Byte(body, 1), 1);
         EXPECT_EQ(Byte(body, 2), n);
         EXPECT_EQ(Byte(body, 3), 0);
         // Byte 8 carries the parameter of the use: 0 for the plain use, 5 for sub-type 187 and
         // MODE_ON_ACTOR for a use on the target.
         EXPECT_EQ(Byte(body, 8), 0);
       }},
      {"sub-type 187: parameter 5", kScroll, {}, nullptr, [this](int) { EXPECT_EQ(Byte(ItemOps().at(0), 8), 5); }},
      {"sub-type 186: the pair and its UI event", kPairItem, {}, nullptr,
       [this](int n) {
         // The last number of the text is the cell. This is the third case, so the text is "1, 0,
         // 2".
         EXPECT_EQ(UiEventTexts(519), std::vector<std::string>{"1, 0, " + std::to_string(n)});
         EXPECT_TRUE(ItemOps().empty());
       }},
      {"class 58 sub-type 74, free to act", kWater, {}, [this] { Actors().m_nPartnerNear = 1; },
       [this](int) { EXPECT_EQ(UiEventTexts(356), std::vector<std::string>{"1"}); }},
      {"class 58 sub-type 74, not free to act", kWater, {}, [this] { Actors().m_nPartnerNear = 0; },
       [this](int) { EXPECT_EQ(UiEventTexts(356), std::vector<std::string>{"2"}); }},
      {"class 58 sub-type 201", kGender, {}, nullptr, [this](int) { EXPECT_EQ(UiEventTexts(357), std::vector<std::string>{"1"}); }},
      {"class 58 sub-type 258", kHead, {}, nullptr, [this](int) { EXPECT_EQ(UiEventTexts(358), std::vector<std::string>{"1"}); }},
      {"class 58 sub-type 203", kLucky, {}, nullptr,
       [this](int n) {
         // The UI event has a fixed text; the cell travels in the event (4300, 9) instead.
         EXPECT_EQ(UiEventTexts(523), std::vector<std::string>{"1"});
         ASSERT_EQ(Sent(4300, 9).size(), 1u);
         EXPECT_EQ(Sent(4300, 9)[0].Int("p1"), n);
       }},
      {"the bead asks first", kBead, {}, nullptr,
       [this](int n) {
         // The box takes the place of the use. Its v2 tells which question is asked, 44 here and
         // 31 for the pet egg, and v4 carries the cell.
         ASSERT_EQ(Calls("UI", "MessageBox").size(), 1u);
         EXPECT_EQ(Calls("UI", "MessageBox")[0].Int("v2"), 44);
         EXPECT_EQ(Calls("UI", "MessageBox")[0].Int("v4"), n);
       }},
      {"a second bead is refused", kBead, {}, [this] { Answer(keys::kHpMpContainer, "GetContainerBagIndex", 2); },
       [this](int) {
         // The host's answer of 2 for GetContainerBagIndex is the only difference from the case
         // before, so it alone turns the question into the refusal.
         EXPECT_TRUE(Calls("UI", "MessageBox").empty());
         EXPECT_EQ(AllReminders(), std::vector<int>{55381});
       }},
      {"sub-type 15 asks with 51002", kConfirmed, {}, nullptr,
       [this](int n) {
         // The confirmation is read back as a reminder id because AllReminders also collects
         // Confirm calls. The item must still lie in its cell and no request may be out, as nobody
         // has answered yet.
         EXPECT_EQ(AllReminders(), std::vector<int>{51002});
         EXPECT_EQ(Logic().GetContainerItem(1, n) != nullptr, true);
         EXPECT_TRUE(ItemOps().empty());
       }},
      {"sub-type 139 on the target player", kOnPlayer, {},
       [this] {
         // The actor id 555 and the net id 4242 differ on purpose: the request has to carry the
         // net id, and a mix-up of the two would fail the comparison.
         harness::CActorStandIn& target = Actors().Other(555);
         target.m_nKind = 2;
         target.m_nNetId = 4242;
         Actors().SetTarget(555);
       },
       [this](int n) {
         const std::string body = ItemOps().at(0);
         EXPECT_EQ(Byte(body, 2), n);
         EXPECT_EQ(Byte(body, 8), op::use::MODE_ON_ACTOR);
         EXPECT_EQ(testsupport::Get32(body, op::use::kTargetActor), 4242);
       }},
      {"a pet egg reserves its whole stack and asks", kPetEgg, {}, nullptr,
       [this](int n) {
         // The loop puts 3 of every item, so a reserved count of 3 means the whole stack and not
         // the single piece a use would need.
         EXPECT_EQ(Logic().GetContainerItem(1, n)->GetField(ITEM_FIELD_RESERVED), 3) << "the stack of 3";
         ASSERT_EQ(Calls("UI", "MessageBox").size(), 1u);
         EXPECT_EQ(Calls("UI", "MessageBox")[0].Int("v2"), 31);
       }},
      {"a level-range item below its level", kLevelItem, stData().Uid(99).Put32(item_data::kLevelLimit, 40), nullptr,
       [this](int) {
         // This request goes out under the message kMisc and not among the item operations, so it
         // is read with RequestBodies. The limit of 40 sits in the item's own data; the record
         // gives no level.
         const std::vector<std::string> sent = RequestBodies("NetEngine", "SendRaw", item_msg::kMisc);
         ASSERT_EQ(sent.size(), 1u);
         EXPECT_EQ(Byte(sent[0], 0), item_misc::kLevelRange);
       }},
      {"an item table 85 asks about reserves its stack", kAsked, {}, nullptr,
       [this](int n) {
         // The record has the class and sub-type of kPotion, which is used at once. Only the table
         // 85 entry makes this item ask and hold its stack.
         EXPECT_EQ(AllReminders(), std::vector<int>{kAskedReminder});
         EXPECT_EQ(Logic().GetContainerItem(1, n)->GetField(ITEM_FIELD_RESERVED), 3);
         EXPECT_TRUE(ItemOps().empty());
       }},
      {"an item skill casts its use-skill", kSkillItem, {}, nullptr,
       [this](int) {
         // The skill id comes from use_skill in the record and is sent as an event at once, while
         // the event with the value 321 is posted.
         ASSERT_EQ(Sent(2600, 1501).size(), 1u);
         EXPECT_EQ(Sent(2600, 1501)[0].Int("p1"), kCastSkill);
         ASSERT_EQ(Posted(4200, 15).size(), 1u);
         EXPECT_EQ(Posted(4200, 15)[0].Int("p1"), 321) << "the record's value at 700";
       }},
      {"equipment goes to its worn cell", kSword, {}, nullptr,
       [this](int) {
         ASSERT_EQ(ItemOps().size(), 1u) << "the equip request of the moves (operation 3)";
         EXPECT_EQ(Byte(ItemOps()[0], 0), op::kEquip);
         ASSERT_EQ(Posted(4200, 15).size(), 1u);
         EXPECT_EQ(Posted(4200, 15)[0].Int("p1"), 77);
         EXPECT_EQ(Posted(2900, 8).size(), 1u);
       }},
  };
  int nIndex = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szCase);
    // The order matters: the item is in its cell before setUp changes the host, and Clear comes
    // last, so that calls made by the preparation are not taken for results of the click.
    Put(1, nIndex, c.nId, 3, c.data);
    if (c.setUp) c.setUp();
    Clear();
    UseCell(1, nIndex);
    c.check(nIndex);
    ++nIndex;
  }
}

// The rows overlap grounds of refusal to pin their order. An expired item of a frozen player shows
// 53000, and a frozen player in state 47 gets 20737, so expiry comes before state 7 and state 7
// before state 47.
TEST_F(UseFlow, TheFirstRefusalIsTheOneShown) {
  const struct {
    const char* szCase;
    int nId;
    stData data;
    std::function<void()> setUp;
    // The complete list expected, compared as a whole, so a second reminder after the first
    // refusal fails too. Empty means refused in silence: while trading, the level reminder 51018
    // must not show either.
    std::vector<int> reminders;
  } kCases[] = {
      {"expired and frozen", kPotion, stData().TimeLimit(1, 0), [this] { States().PutInState(7); }, {53000}},
      {"frozen and in state 47", kPotion, {}, [this] { States().PutInState(7), States().PutInState(47); }, {20737}},
      {"state 47 and reserved", kPotion, {}, [this] { States().PutInState(47); }, {20389}},
      {"a state rule's state and too low", kLevel50, {},
       [this] { States().m_refusedActions[6] = 17, AnswerText(keys::kBehaviorStateMgr, "StateName17", "Fight"); }, {53001}},
      {"not usable from its cell and too low", itemtest::kLetter, {}, nullptr, {20701}},
      {"too low a level", kLevel50, {}, nullptr, {51018}},
      {"trading and too low", kLevel50, {}, [this] { Answer(keys::kTradeP2PSystem, "IsTrading", 1); }, {}},
  };
  int nIndex = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szCase);
    // The set-ups change the shared player and host, so states, state rules and the trading answer
    // are put back first. Without this, state 47 of an early row would decide the later ones.
    States().Clear();
    States().m_refusedActions.clear();
    Answer(keys::kTradeP2PSystem, "IsTrading", 0);
    Put(1, nIndex, c.nId, 1, c.data);
    if (c.setUp) c.setUp();
    Clear();
    UseCell(1, nIndex);
    EXPECT_EQ(AllReminders(), c.reminders);
    EXPECT_TRUE(ItemOps().empty());
    ++nIndex;
  }
}

// The same click is made twice with only time between them, so the refusal and the later cast can
// be due to nothing but the cool-down.
TEST_F(UseFlow, AnItemWhoseSkillCoolsDownWaitsForIt) {
  Put(1, 0, kSkillItem, 2);
  // The host's cast of the item's skill by the player starts its 2 s.
  std::int32_t cast[4] = {1, static_cast<std::int32_t>(Player().GetGid()), 0, kCastSkill};
  // The event parameter is the address of four 32-bit values, with the player's id second and the
  // skill last. The array is local, which suffices because the event is handled within SendEvent.
  Host().SendEvent(2600, 1814, reinterpret_cast<EventParam>(cast));
  // Only 100 ms of the 2000 have passed at the first click. The later frame of 2100 ms brings the
  // total to 2200, past the end.
  Host().Frame(100);
  Clear();
  UseCell(1, 0);
  EXPECT_EQ(AllReminders(), std::vector<int>{20764});
  EXPECT_TRUE(Sent(2600, 1501).empty());
  Host().Frame(2100);
  Clear();
  UseCell(1, 0);
  EXPECT_TRUE(AllReminders().empty());
  EXPECT_EQ(Sent(2600, 1501).size(), 1u) << "its cool-down over, the item casts";
}

TEST_F(UseFlow, AnOpenDialogTakesTheClick) {
  Host().AddStandIn(keys::kEquipSplit);
  Host().AddStandIn(keys::kMV5VIP);
  const struct {
    std::string strKey;
    const char* szOp;
  } kDialogs[] = {
      {UnscrambleText(keys::scrambled::kUseDialog1.text), "IsDialogOpen"},
      {UnscrambleText(keys::scrambled::kUseDialog9.text), "IsDialogOpen"},
      {keys::kSkillSoulMgr, "IsDialogOpen"},
      {keys::kEquipSplit, "IsDlgOpen"},
      {ModuleKey(itemwise_keys::MOD_TRUMP), "IsDialogOpen"},
      {keys::kMV5VIP, "IsFishSubmitOpen"},
      {keys::kRideSystem, "IsDialogOpen"},
      {keys::kNPCSystem, "IsDialogOpen"},
      {keys::kPetEquipLogic, "IsDialogOpen"},
  };
  // The potion is already expired, so a click that got past the dialog check would show 53000.
  // Silence therefore proves that the dialog check comes first.
  Put(1, 0, kPotion, 1, stData().TimeLimit(1, 0));
  for (const auto& dialog : kDialogs) {
    SCOPED_TRACE(dialog.strKey);
    Answer(dialog.strKey, dialog.szOp, 1);
    Clear();
    UseCell(1, 0);
    EXPECT_TRUE(AllReminders().empty()) << "not even the expiry";
    EXPECT_TRUE(ItemOps().empty());
    // Closed again before the next round, so that each dialog is shown to block the click by
    // itself.
    Answer(dialog.strKey, dialog.szOp, 0);
  }
  // The counter-check: without it, the silence above could also come from an item that never
  // reacts.
  Clear();
  UseCell(1, 0);
  EXPECT_EQ(AllReminders(), std::vector<int>{53000}) << "with every dialog closed the expiry shows";
}

// Nothing is cleared between the clicks, so the lists at the end cover all three: the sword, the
// potion in the bag and the potion on the bar.
TEST_F(UseFlow, InState47NothingIsUsedAndOnlyConsumablesSaySo) {
  States().PutInState(47);
  Put(1, 0, kSword, 1);
  Put(1, 1, kPotion, 1);
  UseCell(1, 0);
  EXPECT_TRUE(AllReminders().empty()) << "equipment silently";
  UseCell(1, 1);
  EXPECT_EQ(AllReminders(), std::vector<int>{20389});
  // A shortcut must not get round the state: this bar cell has the bag as its source, yet no
  // request may follow.
  Put(2, 0, kPotion, 1)->SetField(ITEM_FIELD_SOURCE, 1);
  UseCell(2, 0);
  EXPECT_TRUE(ItemOps().empty());
  EXPECT_TRUE(Posted(4200, 15).empty());
}

TEST_F(UseFlow, AShortcutUsesTheCellOfItsSourceThatHoldsTheItem) {
  // Bag cell 5 and bar cell 0 differ, so byte 2 of the request shows which of the two the flow
  // used.
  Put(1, 5, kPotion, 2);
  Put(2, 0, kPotion, 1)->SetField(ITEM_FIELD_SOURCE, 1);
  Put(2, 1, kSkillItem, 1);  // source 0 counts as the bag
  Put(1, 7, kSkillItem, 1);
  UseCell(2, 0);
  ASSERT_EQ(ItemOps().size(), 1u);
  EXPECT_EQ(Byte(ItemOps()[0], 2), 5) << "the bag cell, not the bar's";
  UseCell(2, 1);
  EXPECT_EQ(Sent(2600, 1501).size(), 1u);
  // The bag now holds only the skill item in cell 7, so the shortcut has no other potion to turn
  // to.
  Pack().Items().Container(1, 0)->RemoveItem(5);
  Clear();
  UseCell(2, 0);
  EXPECT_TRUE(ItemOps().empty()) << "its source no longer holds it: nothing";
  EXPECT_TRUE(AllReminders().empty());
}

TEST_F(UseFlow, WornEquipmentIsTakenOffIntoAFreeBagCell) {
  Put(3, 4, kSword, 1);
  IItemContainer* pBag = Pack().Items().Container(1, 0);
  // Fills the bag to whatever size it has, so that no cell is free and the first attempt has to
  // end in reminder 20801.
  for (int i = 0; i < pBag->GetSize(); ++i) Put(1, i, kPotion, 1);
  UseCell(3, 4);
  EXPECT_EQ(AllReminders(), std::vector<int>{20801});
  EXPECT_TRUE(ItemOps().empty());
  // Opens exactly one cell, which makes the target predictable: the request must name container 1
  // in byte 1, cell 9 in byte 2 and the worn cell 4 in byte 4.
  pBag->RemoveItem(9);
  UseCell(3, 4);
  ASSERT_EQ(ItemOps().size(), 1u);
  const std::string body = ItemOps()[0];
  EXPECT_EQ(Byte(body, 0), op::kTakeOff);
  EXPECT_EQ(Byte(body, 1), 1);
  EXPECT_EQ(Byte(body, 2), 9);
  EXPECT_EQ(Byte(body, 3), 255);
  EXPECT_EQ(Byte(body, 4), 4);
}

// The return value tells who has the click: 1 when the item logic took it, 0 when it is left
// alone. The click on cell 3 is repeated with one condition changed each time.
TEST_F(UseFlow, ClicksOnClosedCellsLinksAndLockMode) {
  Put(1, 3, kPotion, 1);
  EXPECT_EQ(Click(1, 30), 1) << "a closed bag cell asks to open cells";
  EXPECT_EQ(Click(1, 120), 0) << "beyond the bag";
  EXPECT_EQ(Click(1, 3), 0);
  // With control held the click writes a link of container and cell, 1 and 3, into the UI event.
  // The key stays down until it is set back, so it is released before lock mode is tried.
  Host().Pack<harness::CGamePack>().InputMgr().SetKeyDown(VKEY_CONTROL, true);
  EXPECT_EQ(Click(1, 3), 1);
  EXPECT_EQ(UiEventTexts(106), std::vector<std::string>{"/[WPI=1&3]"});
  Host().Pack<harness::CGamePack>().InputMgr().SetKeyDown(VKEY_CONTROL, false);
  Lua(UnscrambleText(MV_SCRAMBLED("ItemLua_ToggleLockMode")) + std::string("()"));
  Clear();
  EXPECT_EQ(Click(1, 3), 1) << "lock mode takes the click";
  EXPECT_EQ(Calls("UI", "ResetCursor").size(), 1u);
}

}  // namespace
