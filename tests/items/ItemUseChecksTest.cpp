// The use checks: the skill condition of a use-skill, the rules by item
// kind, the behaviour-state rules, expiry and the table texts, each as a
// table of cases (item, player and map state, the reminder or "allowed").
#include <cstring>
#include <functional>

#include "protocol/items/EquipSets.h"
#include "tests/items/ItemUseTest.h"

namespace {

using itemtest::Record;
using itemtest::stData;

// General items (class 51, sub-type 12 unless said).
constexpr int kPotion = 2040001;
constexpr int kSmallAllow = 2040002;   // small maps: only 1001
constexpr int kSmallForbid = 2040003;  // small maps: not 1001
constexpr int kLevel50 = 2040004;      // minimum level 50
constexpr int kOtherProfession = 2040005;
constexpr int kTeleport = 2040006;     // sub-type 9 to map 20001
constexpr int kMount = 2140001;        // class 54: a mount
constexpr int kPlain = 2040007;        // sub-type 0
constexpr int kRestorer = 2080001;     // an item skill restoring value A (group 104)
constexpr int kMendFull = 2080002;     // an item skill whose use-skill restores B
// Besides the gathering limit, this is the item kNeedsSpirit requires, so both tests put it in the
// bag.
constexpr int kSpirit = 20201318;      // counted by the gathering limit
constexpr int kSword = 2510001;        // equipment
constexpr int kSocketed = 2510002;     // equipment of the special class 6
// Skills (class 3).
constexpr int kCostSkill = 31000201;   // cost 30
constexpr int kQuietSkill = 31000301;  // usable while silenced
constexpr int kNeedsSpirit = 31000401; // needs item 20201318 in the bag
// Its cast_flags value 16 makes the check look at the player's m_nValue154; 0 there refuses the
// skill.
constexpr int kNeeds154 = 31000501;
constexpr int kPartnerSkill = 36520301;
constexpr int kGatherSkill = 31000601;
constexpr int kMendSkill = 31000701;   // effect list: code 2002
// The NPC record under this id names kGatherSkill, which ties the target set by
// TargetGatheringPoint to the skill being checked.
constexpr int kGatherPoint = 48050609;

// Each test puts items into container 1, sets player, map or state, and then compares both the
// answer and the reminders shown. A refusal with the wrong reminder therefore fails as well.
class UseChecks : public itemtest::ItemUseTest {
 protected:
  void MoreTables() override {
    // skip_small and skip_large switch off the map lists, so rows that set both can be refused
    // just for the reason under test. kSmallAllow and kSmallForbid leave skip_small unset and
    // share the list {1001}; small_mode 1 reads it as the maps allowed, 0 as the maps forbidden.
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kPotion}, {"class", 51}, {"sub_type", 12}, {"skip_small", 1}, {"skip_large", 1}}),
           Record("general", {{"id", kSmallAllow}, {"class", 51}, {"small_mode", 1}, {"small_map0", 1001}, {"skip_large", 1}}),
           Record("general", {{"id", kSmallForbid}, {"class", 51}, {"small_mode", 0}, {"small_map0", 1001}, {"skip_large", 1}}),
           Record("general", {{"id", kLevel50}, {"class", 51}, {"min_level", 50}, {"skip_small", 1}, {"skip_large", 1}}),
           Record("general", {{"id", kOtherProfession}, {"class", 51}, {"use_profession", 7}, {"skip_small", 1}, {"skip_large", 1}}),
           Record("general", {{"id", kTeleport}, {"class", 51}, {"sub_type", 9}, {"extra_b", 20001}, {"skip_small", 1},
                              {"skip_large", 1}}),
           Record("general", {{"id", kMount}, {"class", 54}, {"sub_type", 30}}),
           Record("general", {{"id", kPlain}, {"class", 51}}),
           Record("general", {{"id", kRestorer}, {"class", 51}, {"group", 104}, {"use_skill", kCostSkill},
                              {"skip_small", 1}, {"skip_large", 1}}),
           Record("general", {{"id", kMendFull}, {"class", 51}, {"use_skill", kMendSkill}, {"skip_small", 1},
                              {"skip_large", 1}}),
           Record("general", {{"id", kSpirit}, {"class", 51}, {"sub_type", 40}, {"skip_small", 1}, {"skip_large", 1}})});
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSword}, {"class", 1}, {"sub_type", 81}}),
           Record("equipment", {{"id", kSocketed}, {"class", 6}, {"sub_type", 81}})});
    Table(item_tables::kFileSkill, 951,
          {Record("skill", {{"id", kCostSkill}}), Record("skill", {{"id", kMendSkill}})});
    // The name "Fire" is given in this row and not in the skill table above, and two tests look
    // for it. The cost of 30 is chosen to exceed the 20 that SetUp gives the player.
    SkillRecords({Record("skill", {{"id", kCostSkill}, {"name", "Fire"}, {"first_cost", 30}}),
                  Record("skill", {{"id", kQuietSkill}, {"cast_flags", 1024}}),
                  Record("skill", {{"id", kNeedsSpirit}, {"required_item", kSpirit}}),
                  Record("skill", {{"id", kNeeds154}, {"cast_flags", 16}}),
                  Record("skill", {{"id", kPartnerSkill}}),
                  Record("skill", {{"id", kGatherSkill}, {"rule_flags", 0x100}}),
                  Record("skill", {{"id", kMendSkill}, {"rule_flags", 1}, {"effect0", 2002}})});
    ResourceTable(-22, 200, {NpcRecord(kGatherPoint, 1, kGatherSkill)});
    // Behaviour state 5 refuses items of sub-type 0 with reminder 30005.
    ResourceTable(item_records::state_rule::kTable, 7, {testsupport::Pack("bhi", {5, 0, 30005})});
  }
  // The base SetUp runs first because it prepares the player used here. Attribute 105 is what a
  // skill's cost is paid from: at 20 it cannot cover kCostSkill, so a case that wants to get past
  // the cost has to raise it or lower the cost.
  void SetUp() override {
    ItemUseTest::SetUp();
    Player().SetAttribute(103, 30);
    Player().SetAttribute(105, 20);
  }
  // Every call adds a new item to the bag and checks that one, so calling it twice leaves two
  // items behind.
  bool Usable(int nId, bool bShow = true) {
    IItem* pView = ViewAt(1, PutAt(nId));
    return Logic().CheckItemUsable(pView, bShow);
  }
  // Cells are handed out in order and never reused within a test. The returned index is what
  // ViewAt, GetContainerItem and MarkExpiredCell need to find the item again.
  int PutAt(int nId, int nCount = 1, stData data = {}) {
    const int nIndex = m_nNext++;
    Put(1, nIndex, nId, nCount, data);
    return nIndex;
  }
  // A gathering point as the current target.
  void TargetGatheringPoint() {
    // Kind, sub-kind and template id together make the actor a gathering point, and the check sees
    // it through the current target, so SetTarget has to follow.
    harness::CActorStandIn& point = Actors().Other(900);
    point.m_nKind = 5;
    point.m_nSubKind = 6;
    point.m_nTemplateId = kGatherPoint;
    Actors().SetTarget(900);
  }
  // GoogleTest builds a new fixture object for each test, so numbering starts at cell 0 every
  // time; the gathering test counts on its first spirit being there.
  int m_nNext = 0;
};

// Map ids above a million carry their group in front: 40030001 / 10000 = 4003, which lets a mount
// through, while 40050001 gives 4005 and is refused. kRestorer with room passes although its
// use-skill costs 30 and the player has 20, so the cost is not part of this check;
// CheckUseCondition covers it.
TEST_F(UseChecks, ItemRulesByKindAndMap) {
  const struct {
    const char* szCase;
    int nId;
    int nMap;
    std::function<void()> setUp;
    int nReminder;  // 0: allowed
  } kCases[] = {
      {"a plain potion", kPotion, 1001, nullptr, 0},
      {"small-map list allows 1001", kSmallAllow, 1001, nullptr, 0},
      {"small-map list allows only 1001", kSmallAllow, 1002, nullptr, 20711},
      {"small-map list forbids 1001", kSmallForbid, 1001, nullptr, 20711},
      {"the list of small maps is not asked on a large map", kSmallForbid, 40030001, nullptr, 0},
      {"minimum level above the player's", kLevel50, 1001, nullptr, 51018},
      {"another profession", kOtherProfession, 1001, nullptr, 51020},
      {"busy (state 10) without the flag", kPotion, 1001, [this] { States().EnterState(10); }, 51025},
      {"a mount in map group 4003", kMount, 40030001, nullptr, 0},
      {"a mount in map group 4012", kMount, 40120005, nullptr, 0},
      {"a mount in any other large map", kMount, 40050001, nullptr, 20712},
      {"restoring A while A is full", kRestorer, 1001,
       [this] { Player().SetAttribute(104, 80), Player().SetAttribute(5, 80); }, 51021},
      {"restoring A while A has room", kRestorer, 1001,
       [this] { Player().SetAttribute(104, 40), Player().SetAttribute(5, 80); }, 0},
      {"its use-skill's effect list restores B, full", kMendFull, 1001,
       [this] { Player().SetAttribute(105, 9), Player().SetAttribute(6, 9); }, 51022},
      {"a teleport while the host forbids it", kTeleport, 1001,
       [this] { States().m_flags[3189] = 1; }, 21411},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szCase);
    // State 10 from the busy case would otherwise refuse the cases after it. Player attributes are
    // not reset, so a case that depends on one has to set it itself, as the restoring cases do
    // with 104 and 5.
    States().Clear();
    States().m_flags.clear();
    Actors().SetMapIds(c.nMap, 0);
    if (c.setUp) c.setUp();
    // Clearing after setUp leaves just the reminders of the check itself to be compared.
    Clear();
    const bool bUsable = Usable(c.nId);
    EXPECT_EQ(bUsable, c.nReminder == 0);
    EXPECT_EQ(AllReminders(), c.nReminder == 0 ? std::vector<int>{} : std::vector<int>{c.nReminder});
  }
}

// With bShow false the map refusal stays silent, but the teleport ban from the PK module still
// shows 21413. A caller that probes items quietly can therefore still cause a reminder.
TEST_F(UseChecks, RefusalsAreShownOnlyWhenAskedButTheTeleportBansAlways) {
  Actors().SetMapIds(1002, 0);
  EXPECT_FALSE(Usable(kSmallAllow, false));
  EXPECT_TRUE(AllReminders().empty());
  Answer(ModuleKey(itemwise_keys::MOD_PK), "GetState", 1);
  EXPECT_FALSE(Usable(kTeleport, false));
  EXPECT_EQ(AllReminders(), std::vector<int>{21413});
}

// The map asked about, 20001, is the extra_b value of the teleport's record. The two runs differ
// in the IsMapReady answer alone, so that answer decides the result.
TEST_F(UseChecks, ALightClientUsesATeleportOnlyToAMapWhoseResourcesAreThere) {
  harness::CAnswers& download = Host().AddStandIn(keys::kClientDownload)->Answers();
  download.Set("IsLightClient", 1);
  download.Set("IsMapReady", 0);
  EXPECT_FALSE(Usable(kTeleport));
  ASSERT_EQ(Calls(keys::kClientDownload, "IsMapReady").size(), 1u);
  EXPECT_EQ(Calls(keys::kClientDownload, "IsMapReady")[0].Int("map"), 20001);
  download.Set("IsMapReady", 1);
  EXPECT_TRUE(Usable(kTeleport));
}

// The order of the cases matters, because the bag, the attributes and the learnt skill carry over
// and only the behaviour states are cleared. The refusal for the missing spirit has to come before
// the case that adds one. The learnt skill is stored under 31000201 / 100 = 310002, and its cost
// of 10 fits into 20 where the record's 30 does not.
TEST_F(UseChecks, SkillConditions) {
  const struct {
    const char* szCase;
    int nSkill;
    std::function<void()> setUp;
    int nReminder;  // 0: allowed
  } kCases[] = {
      {"cost 30 against 20", kCostSkill, nullptr, 20311},
      {"the learnt skill's own cost", kCostSkill,
       [this] { Pack().Skills().SetSkill(310002, 1, 0, "", 0), Pack().Skills().Skill(310002)->m_nCost = 10; },
       0},
      {"silenced", kCostSkill, [this] { Player().SetAttribute(105, 50), States().EnterState(34); }, 20319},
      {"silenced, a quiet skill", kQuietSkill, [this] { States().EnterState(34); }, 0},
      {"its item is not in the bag", kNeedsSpirit, nullptr, 20317},
      {"its item is in the bag", kNeedsSpirit, [this] { PutAt(kSpirit); }, 0},
      {"a value the player lacks", kNeeds154, nullptr, 51519},
      {"a value the player has", kNeeds154, [this] { Player().m_nValue154 = 1; }, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szCase);
    States().Clear();
    if (c.setUp) c.setUp();
    Clear();
    int nReminder = -1;
    EXPECT_EQ(Logic().CheckUseCondition(c.nSkill, true, &nReminder, 0), c.nReminder == 0);
    EXPECT_EQ(AllReminders(), c.nReminder == 0 ? std::vector<int>{} : std::vector<int>{c.nReminder});
  }
}

// The reminder code goes out through the pointer even when showing is off, so a silent caller can
// still learn the reason. The pointer may also be null, as the second call shows.
TEST_F(UseChecks, TheCostRefusalNamesItsReminderEvenWhenNothingIsShown) {
  int nReminder = 0;
  EXPECT_FALSE(Logic().CheckUseCondition(kCostSkill, false, &nReminder, 0));
  EXPECT_EQ(nReminder, 20311);
  EXPECT_TRUE(AllReminders().empty());
  EXPECT_FALSE(Logic().CheckUseCondition(kCostSkill, true, nullptr, 0));
  ASSERT_EQ(RemindTexts().size(), 1u);
  EXPECT_NE(RemindTexts()[0].find("Fire"), std::string::npos) << "the skill's name in its text";
}

// Each call passes bShow as false, yet three reminders appear. The conditions are met one at a
// time, which fixes their order: no partner gives 55383, a partner not flagged 20889, and one who
// is not near 55382.
TEST_F(UseChecks, PartnerSkillsShowWhyWhateverWasAsked) {
  const std::string strText = ModuleKey(itemwise_keys::MOD_TEXT);
  EXPECT_FALSE(Logic().CheckUseCondition(kPartnerSkill, false, nullptr, 0));
  Player().m_bHasPartner = true;
  Player().m_strPartner = "Ann";
  Answer(strText, "FindName5", 77);  // found in list 5, not flagged
  EXPECT_FALSE(Logic().CheckUseCondition(kPartnerSkill, false, nullptr, 0));
  Answer(strText, "FindFlag5", 1);
  EXPECT_FALSE(Logic().CheckUseCondition(kPartnerSkill, false, nullptr, 0)) << "the partner is not near";
  Actors().m_nPartnerNear = 1;
  Actors().SetMapIds(1001, 0);
  EXPECT_TRUE(Logic().CheckUseCondition(kPartnerSkill, false, nullptr, 0));
  EXPECT_EQ(AllReminders(), (std::vector<int>{55383, 20889, 55382}));
  std::vector<std::int64_t> lists;
  // Four checks ran but three pairs of lookups are expected: the first check ends at the missing
  // partner before a name is searched.
  for (const harness::RecordedCall& call : Calls(strText, "FindName")) lists.push_back(call.Int("list"));
  EXPECT_EQ(lists, (std::vector<std::int64_t>{0, 5, 0, 5, 0, 5})) << "lists 0, then 5, stopping at the answer";
}

// Three unexpired stacks of the spirit stop gathering at the marked point;
// two do not, and an expired one is not counted.
TEST_F(UseChecks, TheGatheringLimitCountsUnexpiredSpirits) {
  // The limit applies at the targeted point, so the target is set before the first check. Stacks
  // are counted, each of them holding one item here.
  TargetGatheringPoint();
  PutAt(kSpirit);
  PutAt(kSpirit);
  EXPECT_TRUE(Logic().CheckUseCondition(kGatherSkill, true, nullptr, 0));
  // Flag 1 with 0 seconds left marks the stack as expired, so the bag holds three stacks while the
  // count stays at two.
  PutAt(kSpirit, 1, stData().TimeLimit(1, 0));
  EXPECT_TRUE(Logic().CheckUseCondition(kGatherSkill, true, nullptr, 0)) << "the expired stack is not counted";
  PutAt(kSpirit);
  EXPECT_FALSE(Logic().CheckUseCondition(kGatherSkill, true, nullptr, 0));
  ASSERT_EQ(RemindTexts().size(), 1u);
  EXPECT_EQ(RemindTexts()[0], "背包中精魄已经超过3个，不能继续采集");
  States().EnterState(10);
  Clear();
  // Removing the spirit in cell 0 brings the unexpired count back from three to two. Without that
  // the limit would refuse first and the busy state would not be what is tested.
  Pack().Items().Container(1, 0)->RemoveItem(0);
  EXPECT_FALSE(Logic().CheckUseCondition(kGatherSkill, true, nullptr, 0)) << "busy at a gathering point";
  EXPECT_EQ(AllReminders(), std::vector<int>{20376});
}

// Two separate rules can refuse here. The first is a table row keyed by state and sub-type: the
// packed fields 5, 0 and 30005 take 1 + 2 + 4 = 7 bytes, the row size given in MoreTables. The
// second asks whether a current state blocks the action of using an item.
TEST_F(UseChecks, BehaviourStateRules) {
  IItem* pView = ViewAt(1, PutAt(kPlain));
  EXPECT_TRUE(Logic().CheckUseState(pView));
  States().EnterState(5);
  EXPECT_FALSE(Logic().CheckUseState(pView));
  EXPECT_EQ(AllReminders(), std::vector<int>{30005}) << "the table-84 rule of its sub-type";
  States().Clear();
  // Action 6 is refused by state 17, and that number selects the name to show. The states were
  // cleared first so that the rule for state 5 cannot answer instead.
  States().m_refusedActions[6] = 17;
  Clear();
  EXPECT_FALSE(Logic().CheckUseState(pView));
  EXPECT_TRUE(AllReminders().empty()) << "a blocking state without a name shows nothing";
  AnswerText(keys::kBehaviorStateMgr, "StateName17", "Fight");
  EXPECT_FALSE(Logic().CheckUseState(pView));
  EXPECT_EQ(RemindTexts(), std::vector<std::string>{"Fight 使用物品"});
  EXPECT_FALSE(Logic().CheckUseState(nullptr));
}

// Equipment keeps its time limit as a flag byte at 182 and four bytes of seconds at 183, while
// general items use the layout TimeLimit writes. In both, the seconds count just when the flag is
// set: -1 or -5 without it does not expire the item, 0 with it does.
TEST_F(UseChecks, Expiry) {
  const struct {
    const char* szCase;
    int nId;
    stData data;
    bool bExpired;
  } kCases[] = {
      {"equipment with a time limit and no seconds left", kSword, stData().Put8(182, 1).Put32(183, 0), true},
      {"equipment with seconds left", kSword, stData().Put8(182, 1).Put32(183, 60), false},
      {"equipment without a time limit", kSword, stData().Put32(183, -1), false},
      {"a general item without the flag, -5 seconds", kPotion, stData().TimeLimit(0, -5), false},
      {"a general item with the flag and none left", kPotion, stData().TimeLimit(1, 0), true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szCase);
    const int nIndex = PutAt(c.nId, 1, c.data);
    // Both functions must agree on each item, and both get false here, so the check for no message
    // box after the loop covers all five cases.
    EXPECT_EQ(Logic().IsItemExpired(Logic().GetContainerItem(1, nIndex), false), c.bExpired);
    EXPECT_EQ(Logic().MarkExpiredCell(1, nIndex, false), c.bExpired);
  }
  EXPECT_TRUE(Calls("UI", "MessageBox").empty());
  const int nIndex = PutAt(kPotion, 1, stData().TimeLimit(1, -1));
  EXPECT_TRUE(Logic().MarkExpiredCell(1, nIndex, true));
  ASSERT_EQ(Calls("UI", "MessageBox").size(), 1u);
  EXPECT_EQ(Calls("UI", "MessageBox")[0].Int("type"), 19);
  EXPECT_EQ(Calls("UI", "MessageBox")[0].Text("text"), MV_TEXT("物品已过期"));
  // Expired socketed equipment of the special class lists its gems instead.
  stData socketed = stData().Put8(182, 1).Put32(183, 0).Put8(item_data::kDataKind, 1);
  // Three sockets are declared and the third, index 2, is filled, hence the offset of two socket
  // sizes past the first.
  socketed.Put8(equip_text_data::kSocketCount, 3).Put8(equip_text_data::kSockets + equip_text_data::kSocketSize * 2, 2);
  Clear();
  EXPECT_TRUE(Logic().MarkExpiredCell(1, PutAt(kSocketed, 1, socketed), true));
  ASSERT_EQ(Calls("UI", "MessageBox").size(), 1u);
  // rfind with position 0 tests for a prefix, because the list of gems follows the heading.
  EXPECT_EQ(Calls("UI", "MessageBox")[0].Text("text").rfind(MV_TEXT("装备已过期"), 0), 0u);
  EXPECT_FALSE(Logic().IsItemExpired(nullptr, true));
}

TEST_F(UseChecks, TheTableTextWritesNothingWithoutRoom) {
  char sz[8];
  // The buffer is filled with 'x' and has no terminator, so the first checks compare one byte and
  // the returned pointer instead of reading it as a string.
  std::memset(sz, 'x', sizeof sz);
  EXPECT_EQ(Logic().GetTable3Text(sz, 0, kCostSkill), sz);
  EXPECT_EQ(sz[0], 'x') << "size 0: nothing written";
  EXPECT_EQ(Logic().GetTable3Text(sz, -3, kCostSkill), sz);
  EXPECT_EQ(sz[0], 'x');
  EXPECT_STREQ(Logic().GetTable3Text(sz, sizeof sz, kCostSkill), "Fire");
  // "Fire" needs five bytes with its terminator. Eight are enough, but four give an empty string
  // and not a shortened name, so a caller cannot mistake a cut name for a whole one.
  EXPECT_STREQ(Logic().GetTable3Text(sz, 4, kCostSkill), "") << "a name that does not fit is not copied";
  EXPECT_STREQ(Logic().GetTable3Text(sz, sizeof sz, 0), "");
  EXPECT_EQ(Logic().GetTable3Text(nullptr, 8, kCostSkill), nullptr);
}

}  // namespace
