// The views of the item types with classes of their own, apart from their
// tooltips: equipment queries, the equip check and its reminders, the red
// mark of what cannot be used, time limits, icons, release, and the
// reference cells with their reference counts.
#include "tests/items/ItemwiseTest.h"

#include <functional>

#include "framework/HeaderTexts.h"
#include "protocol/items/Records.h"

namespace {

using itemtest::Record;
using itemtest::stData;

constexpr int kHerb = 2010101;    // a consumable
constexpr int kBook = 2010161;    // class 61 with a use-skill: a consumable whose skill has a profession
constexpr int kTicket = 2010230;  // sub-type 230: blocked while its value is 0
constexpr int kScroll = 2010073;  // sub-type 73: levels 30 and up
constexpr int kHorse = 2010054;   // a timed mount
constexpr int kCharm = 2010080;   // casts skill 31100001
constexpr int kSkill = 31100001;
constexpr int kSword = 2110001;   // part 2, quality 7, durability 50.00
constexpr int kRing = 2120001;    // unique, part 3
constexpr int kHelm = 2130001;    // time-limited, part 6
constexpr int kRobe = 2140001;    // category 2, levels 30 to 40, profession 2
// The class is the ten-thousands digit: 2320001 / 10000 = 232, which ends in 2, and 2310001 gives
// 231, so card B is class 1.
constexpr int kCardA = 2320001;   // class 2 by its fifth digit
constexpr int kCardB = 2310001;
constexpr int kMount = 2610001;   // a battle mount of quality index 0
constexpr int kPet = 2410001;

// Base of the suites here. BeforeStart supplies one record per item id above, each set up for a
// single rule, and the helpers put items into containers and read back what the recorder saw. The
// recorded calls pile up until a test clears them, so a test clears just before the step it
// measures.
class ClassViews : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kHerb}, {"class", 51}, {"icon", 50}, {"name", "回春丹"}, {"quality", 2}}),
           Record("general", {{"id", kBook}, {"class", 61}, {"use_skill", kSkill}, {"name", "书"}}),
           Record("general", {{"id", kTicket}, {"class", 51}, {"sub_type", 230}}),
           Record("general", {{"id", kScroll}, {"class", 51}, {"sub_type", 73}, {"min_level", 30}, {"max_level", 0}}),
           Record("general", {{"id", kHorse}, {"class", 54}, {"timed", 1}, {"icon", 54}}),
           Record("general", {{"id", kCharm}, {"class", 51}, {"use_skill", kSkill}, {"icon", 60}, {"alt_icon", 61}})});
    Table(item_tables::kFileSkill, 951,
          {Record("skill", {{"id", kSkill}, {"profession_byte", 2}, {"cool_down", 45}})});
    // A max_durability of -1 takes an item out of the durability rules. The robe can therefore
    // pass the full equip check with an empty block, while the sword, with 5000 in its record, is
    // turned down when its block holds 0.
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSword}, {"name", "青锋剑"}, {"part", 2}, {"quality", 7}, {"icon", 0x10247},
                                {"max_durability", 5000}, {"dismantlable", 1}, {"restriction2", 1}}),
           Record("equipment", {{"id", kRing}, {"unique", 1}, {"part", 3}, {"max_durability", -1}}),
           Record("equipment", {{"id", kHelm}, {"part", 6}, {"time_kind", 1}, {"max_durability", -1}}),
           Record("equipment", {{"id", kRobe}, {"category", 2}, {"min_level", 30}, {"max_level", 40},
                                {"profession", 2}, {"max_durability", -1}})});
    Table(item_tables::kFileCard, 625,
          {Record("card", {{"id", kCardA}, {"name", "卡"}}), Record("card", {{"id", kCardB}, {"icon", 33}})});
    Table(item_tables::kFilePet, 637, {Record("pet", {{"id", kPet}, {"name", "小狐"}, {"level", 12}})});
    ResourceTable(129, 651, {Record("battle_mount", {{"id", kMount}, {"name", "战马"}, {"quality", 0}, {"icon", 7}})});
  }

  // This is a reference to the live actor, so whatever a test changes on it stays in force for all
  // later checks of that test.
  harness::CActorStandIn& Player() { return Host().Pack<harness::CWorldPack>().ActorMgr().Main(); }
  template <class I>
  I* ViewOf(IItemInstance* pItem) {
    // The cast is unchecked: the caller must name the interface that belongs to the item's type. A
    // failed Put gives null here instead of a crash, which is why many tests assert on the view
    // first.
    return pItem != nullptr ? static_cast<I*>(pItem->GetView()) : nullptr;
  }
  // The default data sets just the data kind, which marks the block as filled. Everything in that
  // block is left at 0, so durability counts as used up unless a test writes it.
  IEquipItem* Equip(int nContainer, int nIndex, int nId, stData data = stData().Put8(item_data::kDataKind, 1)) {
    return ViewOf<IEquipItem>(Put(nContainer, nIndex, nId, 1, data));
  }
  std::vector<std::int64_t> Reminders() {
    std::vector<std::int64_t> ids;
    // The ids keep the order of the calls, so comparing the whole list also catches a second,
    // unwanted reminder.
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
    return ids;
  }
  // The tints of the icons drawn since the recorder was cleared.
  std::vector<std::int64_t> Tints() {
    std::vector<std::int64_t> tints;
    for (const harness::RecordedCall& call : Calls("ItemIcon", "Draw")) tints.push_back(call.Int("tint"));
    return tints;
  }
  int GreyFills() {
    int n = 0;
    // Filtering by colour keeps other fills out of the count; each comparison adds 0 or 1.
    for (const harness::RecordedCall& call : Calls("Draw", "FillRect")) n += call.Int("color") == 0x80808080;
    return n;
  }
  // The operation name is part of the match because events 3 and 8 are expected through SendEvent
  // and event 25 through PostEvent; the same id sent the other way would not be counted.
  int EventsSent(const char* szOp, int nClass, int nId) {
    int n = 0;
    for (const harness::RecordedCall& call : Calls("ModuleMgr", szOp)) {
      n += call.Int("class") == nClass && call.Int("id") == nId;
    }
    return n;
  }
  // The default is a cell 36 wide; the skill test passes 50 to offer room for a larger picture.
  stItemCell Cell(int nWidth = 36) {
    stItemCell cell;
    cell.nWidth = nWidth, cell.nHeight = 36, cell.nContainer = 1;
    return cell;
  }
  // The equip_data offsets count from the start of the block, while stData and GetData() count
  // from the start of the instance data. Code that reads through GetEquipData() must use the bare
  // offset instead.
  static std::size_t Block(std::size_t nOffset) { return item_data::kBlock + nOffset; }
};

TEST_F(ClassViews, EquipmentQueriesReadTheBlockOverTheRecord) {
  // Offset 0 of the block holds the durability in hundredths, so 5000 reads as 50. The block's
  // quality stays 0, which lets the record's 7 through.
  IEquipItem* pSword = Equip(1, 0, kSword, stData().Put8(item_data::kDataKind, 1).Put32(Block(0), 5000)
                                              .Put8(Block(equip_data::kBindKind), 1));
  ASSERT_NE(pSword, nullptr);
  EXPECT_EQ(pSword->GetQuality(), 4) << "quality 7 takes the highest tier's colour";
  char szName[64] = {}, szTag[8] = {};
  pSword->GetNameAndQuality(szName, sizeof szName, szTag, sizeof szTag);
  EXPECT_STREQ(szTag, HeaderText(4)) << "the name's tag follows the same rule";
  EXPECT_STREQ(szName, "青锋剑");
  EXPECT_EQ(pSword->GetDurability(), 50);
  EXPECT_EQ(pSword->GetWornCell(0), 1);
  EXPECT_EQ(pSword->GetIdBand(), 1);
  EXPECT_TRUE(pSword->IsDismantlable());
  EXPECT_FALSE(pSword->QueryBindState()) << "unbound, with a bind kind";

  // Each row changes a few block bytes and leaves the others to their fallbacks. One hundredth
  // still reads as 1, so durability rounds up and shows 0 only when nothing is left. The advance
  // level is taken from the refine level (6) while its own byte is 0, but a stored 9 wins.
  // Advancing needs a socket still open, here 2 with 1 filled. The bind state is false only for
  // the rows with a bind kind that are not bound.
  const struct {
    const char* szCase;
    stData data;
    int nQuality, nDurability, nAdvance;
    bool bCanAdvance, bBindState;
  } cases[] = {
      {"block quality 2, one hundredth of durability",
       stData().Put8(item_data::kDataKind, 1).Put8(Block(equip_data::kQuality), 2).Put32(Block(0), 1), 2, 1, 0, false,
       true},
      {"no durability left, advance from the refine level",
       stData().Put8(item_data::kDataKind, 1).Put8(Block(equip_data::kRefine), 6), 4, 0, 6, false, true},
      {"a free socket, bound",
       stData().Put8(item_data::kDataKind, 1).Put8(Block(equip_data::kSockets), 2).Put8(Block(equip_data::kFilledSockets), 1)
           .Put8(Block(equip_data::kBindKind), 2).Bound(1).Put8(Block(equip_data::kAdvanceLevel), 9),
       4, 0, 9, true, true},
      {"unfilled data: the record's durability", stData().Put8(Block(equip_data::kBindKind), 1), 4, 50, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    IEquipItem* pView = Equip(1, 1, kSword, c.data);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetQuality(), c.nQuality);
    EXPECT_EQ(pView->GetDurability(), c.nDurability);
    // This call has to come before the look at the raw byte: in the refine row the byte starts at
    // 0 and becomes 6 only because the level was asked for.
    EXPECT_EQ(pView->GetAdvanceLevel(), c.nAdvance);
    // Kept in the instance's own data (+239) from then on.
    EXPECT_EQ(pView->GetItem()->GetData()[Block(equip_data::kAdvanceLevel)], c.nAdvance);
    EXPECT_EQ(pView->CanAdvance(), c.bCanAdvance);
    EXPECT_EQ(pView->QueryBindState(), c.bBindState);
  }
  // Hints choose between the two hand cells; parts without a cell give -1.
  IEquipItem* pRing = Equip(1, 2, kRing);
  // The same ring part is steered by the argument: hint 3 selects cell 0.
  EXPECT_EQ(pRing->GetWornCell(3), 0);
  EXPECT_EQ(Equip(1, 3, kRobe)->GetWornCell(0), 6) << "part 0 without hint 3";
  EXPECT_EQ(Equip(1, 4, kHelm)->GetWornCell(0), 4);
  EXPECT_FALSE(pRing->HasDurability());
}

TEST_F(ClassViews, TheEquipCheckNamesTheFirstRuleThatFails) {
  // Attribute 103 is the level that the limits are compared with; 35 lies inside the robe's 30 to
  // 40.
  Player().SetAttribute(103, 35);
  Player().m_nProfession = 2;
  Player().m_nCategory = 2;
  // Each row breaks one rule and expects that rule's reminder id; 0 means the check passes. setUp
  // runs before the item is placed and may change the player, the pet's answer or the worn items.
  const struct {
    const char* szCase;
    int nId;
    bool bFull;
    std::function<void()> setUp;
    std::int64_t nRemind;
  } cases[] = {
      {"everything met", kRobe, true, [] {}, 0},
      {"another category", kRobe, true, [this] { Player().m_nCategory = 1; }, 20001},
      {"another profession", kRobe, true, [this] { Player().m_nProfession = 1; }, 20002},
      {"below the minimum", kRobe, true, [this] { Player().SetAttribute(103, 29); }, 20003},
      {"above the maximum", kRobe, true, [this] { Player().SetAttribute(103, 41); }, 20003},
      {"the pet's level decides a check that is not full", kRobe, false,
       [this] { Host().Registry().AnswersOf(keys::kPetruneLogic)->Set("CurrentPet103", 12); }, 20003},
      {"a second unique ring", kRing, true, [this] { Put(3, 0, kRing, 1); }, 20006},
      {"worn out", kSword, true, [] {}, 20115},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // The player is restored for every row, otherwise the wrong category of the second row would
    // hide the rules tested after it.
    Player().SetAttribute(103, 35), Player().m_nProfession = 2, Player().m_nCategory = 2;
    c.setUp();
    IEquipItem* pView = Equip(1, 5, c.nId);
    ASSERT_NE(pView, nullptr);
    Host().Recorder().Clear();
    // The silent check runs first within the same recording. As it must leave no reminder, the
    // single id found after CanEquip can only come from CanEquip.
    EXPECT_EQ(pView->CheckEquip(c.bFull, false), c.nRemind == 0);
    EXPECT_TRUE(Reminders().empty()) << "no reminder without the show flag";
    EXPECT_EQ(pView->CanEquip(c.bFull, true), c.nRemind == 0);
    EXPECT_EQ(Reminders(), c.nRemind == 0 ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{c.nRemind});
  }
  // A maximum below 1 is open: the sword (no levels) fits a player of 200.
  Player().SetAttribute(103, 200);
  // A durability of 100, which is 1.00, keeps the worn-out rule from failing the sword, so only
  // the level rule is in question.
  IEquipItem* pSword = Equip(1, 6, kSword, stData().Put8(item_data::kDataKind, 1).Put32(Block(0), 100));
  EXPECT_TRUE(pSword->CheckEquip(true, false));
}

TEST_F(ClassViews, EquipmentThePlayerCannotWearIsDrawnRed) {
  Player().SetAttribute(103, 10);  // below the robe's minimum
  IEquipItem* pRobe = Equip(1, 0, kRobe);
  stItemCell cell = Cell();
  // The columns a3, a5 and a6 are handed to Draw unchanged. Red replaces the tint in a6 only when
  // a3 and a5 are both 0; a3 of -1 or a5 of 1 keeps the caller's tint. An empty stack comes before
  // the red mark: it is drawn with tint 0 and one grey fill.
  const struct {
    const char* szCase;
    int a3, a5, a6, nCount;
    std::vector<std::int64_t> tints;
    int nGrey;
  } cases[] = {
      {"cannot be worn", 0, 0, 0x11223344, 1, {0xFFFF0000}, 0},
      {"the caller's plain drawing", -1, 0, 0x11223344, 1, {0x11223344}, 0},
      {"the caller asks for its tint", 0, 1, 0x11223344, 1, {0x11223344}, 0},
      {"an empty stack is greyed once", 0, 0, 0x11223344, 0, {0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // The same robe is reused and only its stack field changes, so the count of 0 is reached
    // without removing the item.
    pRobe->GetItem()->SetField(ITEM_FIELD_STACK_COUNT, c.nCount);
    Host().Recorder().Clear();
    pRobe->Draw(&cell, 0, c.a3, 0, c.a5, c.a6, 0, 0);
    EXPECT_EQ(Tints(), c.tints);
    EXPECT_EQ(GreyFills(), c.nGrey);
  }
  // Time-limited equipment with no time left is red whatever the caller asks.
  IEquipItem* pHelm = Equip(1, 1, kHelm, stData().Put8(item_data::kDataKind, 1).Put8(Block(equip_data::kTimeKind), 2));
  EXPECT_FALSE(pHelm->IsTimeValid());
  Host().Recorder().Clear();
  // Both exemptions from the table above are passed together, a3 of -1 and a5 of 1, and the
  // expired limit still overrides them.
  pHelm->Draw(&cell, 0, -1, 0, 1, 0x11223344, 0, 0);
  EXPECT_EQ(Tints(), (std::vector<std::int64_t>{0xFFFF0000}));
}

TEST_F(ClassViews, AKindOneEquipmentTimeLimitCountsOnlyWhileWorn) {
  // Both items get the same two seconds under time kind 1, so the container they lie in, 1 for the
  // bag or 3 for worn equipment, is the only thing that can make their countdowns differ.
  const stData data = stData().Put8(item_data::kDataKind, 1).Put8(Block(equip_data::kTimeKind), 1).Put32(
      Block(equip_data::kRemainSeconds), 2);
  IEquipItem* pInBag = Equip(1, 0, kHelm, data);
  IEquipItem* pWorn = Equip(3, 6, kHelm, data);
  ASSERT_TRUE(pInBag && pWorn);
  // Reads the stored seconds straight from the block, so the test sees the countdown written back
  // into the data and not just a computed answer.
  auto seconds = [](IEquipItem* pView) { return CByteReader(pView->GetEquipData(), 283).I32(equip_data::kRemainSeconds); };
  // The short first frame costs no second: after 16 and 1000 the worn helm has gone from 2 to 1,
  // and the next 1000 brings it to 0.
  Host().Frame(16);
  Host().Frame(1000);
  EXPECT_EQ(seconds(pInBag), 2);
  EXPECT_EQ(seconds(pWorn), 1);
  // Cleared one frame before the limit ends, so the counts below cover the expiry itself. The
  // recorder is not cleared again, which lets the last check prove that a further frame adds no
  // second event.
  Host().Recorder().Clear();
  Host().Frame(1000);
  EXPECT_EQ(seconds(pWorn), 0);
  EXPECT_FALSE(pWorn->IsTimeValid());
  EXPECT_EQ(EventsSent("SendEvent", 3300, 3), 1);
  EXPECT_EQ(EventsSent("PostEvent", 3300, 25), 1);
  EXPECT_EQ(EventsSent("SendEvent", 3300, 8), 1) << "the item is worn";
  Host().Frame(1000);
  EXPECT_EQ(EventsSent("SendEvent", 3300, 3), 1) << "once";
}

// A listener of the test's own that releases the view it is told of.
class CReleasingListener : public IEventListener {
 public:
  int SubscribeEvents(IEventMgr*) override { return 0; }
  int UnsubscribeEvents(IEventMgr*) override { return 0; }
  int DispatchEvent(stEvent* pEvent) override {
    // The event carries the view's address as a number. Releasing its item here happens while the
    // view is still in the middle of reporting its expiry, which is the situation the next test
    // needs.
    reinterpret_cast<IItem*>(pEvent->nParam1)->GetItem()->Release();
    return 0;
  }
};

TEST_F(ClassViews, AnEquipmentReleasedWhenItsTimeRunsOutIsNotTouchedAgain) {
  IEquipItem* pWorn = Equip(3, 6, kHelm, stData().Put8(item_data::kDataKind, 1).Put8(Block(equip_data::kTimeKind), 2)
                                             .Put32(Block(equip_data::kRemainSeconds), 1));
  ASSERT_NE(pWorn, nullptr);
  CReleasingListener listener;
  // Registered for event 3 of class 3300, the one sent at expiry, so the release comes before the
  // point where event 8 would be sent. The listener is passed by address and has to outlive the
  // frames below.
  Host().EventMgr().AddListener(3300, 3, 9999, &listener);
  Host().Frame(16);
  Host().Recorder().Clear();
  Host().Frame(1000);
  // The empty cell proves that the listener really ran and the release took place; without it the
  // missing event 8 would say little.
  EXPECT_EQ(Items().GetItem(3, 0, 6), nullptr);
  EXPECT_EQ(EventsSent("PostEvent", 3300, 25), 1);
  EXPECT_EQ(EventsSent("SendEvent", 3300, 8), 0) << "the item it would name is gone";
}

TEST_F(ClassViews, ConsumablesThePlayerCannotUseYetAreDrawnRed) {
  // Profession 1 against the skill's 2, and level 29 against the scroll's 30: the player misses
  // each requirement by the smallest step.
  Player().m_nProfession = 1;
  Player().SetAttribute(103, 29);
  // Red replaces the caller's tint 0x11223344 when a rule fails. For the ticket, a4 of 99 lifts
  // the rule even though its value is still 0, and a value of 3 satisfies it.
  const struct {
    const char* szCase;
    int nId, a4;
    stData data;
    std::int64_t nTint;
  } cases[] = {
      {"usable", kHerb, 0, stData(), 0x11223344},
      {"its skill wants another profession", kBook, 0, stData(), 0xFFFF0000},
      {"a ticket whose value is 0", kTicket, 0, stData(), 0xFFFF0000},
      {"a ticket the caller lets through", kTicket, 99, stData(), 0x11223344},
      {"a ticket with its value", kTicket, 0, stData().Put32(item_data::kParamValue, 3), 0x11223344},
      {"a scroll below its level", kScroll, 0, stData(), 0xFFFF0000},
  };
  stItemCell cell = Cell();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    IItemInstance* pItem = Put(1, 0, c.nId, 1, c.data);
    ASSERT_NE(pItem, nullptr);
    Host().Recorder().Clear();
    pItem->GetView()->Draw(&cell, 0, 0, c.a4, 0, 0x11223344, 0, 0);
    EXPECT_EQ(Tints(), (std::vector<std::int64_t>{c.nTint}));
  }
  Player().SetAttribute(103, 30);
  IItemInstance* pScroll = Put(1, 0, kScroll, 1);
  Host().Recorder().Clear();
  // The caller's tint is 0 this time, so an expected tint of 0 means it was passed through in
  // place of red.
  pScroll->GetView()->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Tints(), (std::vector<std::int64_t>{0})) << "at its level, and without an upper bound";
}

TEST_F(ClassViews, AReleasedMountLeavesTheTimedViewsBeforeItsIconsGo) {
  IItemInstance* pHorse = Put(1, 0, kHorse, 1, stData().TimeLimit(2, 60));
  ASSERT_NE(pHorse, nullptr);
  EXPECT_EQ(pHorse->GetRecordSize(), 0) << "a mount's record is handed over with size 0";
  // Asking for the icon first makes the view own one, so that the release has something to unload.
  pHorse->GetView()->GetIcon(0);
  Host().Recorder().Clear();
  pHorse->Release();
  const auto calls = Host().Recorder().Calls("", "");
  // The list's size stands for not found, and std::min keeps the earliest match. Both positions
  // come from one list of calls, so comparing them compares the order in time; the ASSERT_LT makes
  // sure the event was sent at all.
  std::size_t nGone = calls.size(), nUnload = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].strOp == "SendEvent" && calls[i].Int("class") == 3300 && calls[i].Int("id") == 9) nGone = std::min(nGone, i);
    if (calls[i].strService == "ItemIcon" && calls[i].strOp == "Unload") nUnload = std::min(nUnload, i);
  }
  ASSERT_LT(nGone, calls.size());
  EXPECT_LT(nGone, nUnload);
  EXPECT_EQ(Logic().GetItemType(kHorse), 14);
}

TEST_F(ClassViews, AnItemSkillHasSmallIconsOnlyAndReleasesEveryOne) {
  IItemInstance* pCharm = Put(1, 0, kCharm, 1);
  ISkillItem* pView = ViewOf<ISkillItem>(pCharm);
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetSkillId(), kSkill);
  // The 45 comes from the skill's record, reached through the item's use_skill; the item's own
  // record has no such value.
  EXPECT_EQ(pView->GetCoolDownValue(), 45);
  EXPECT_EQ(pView->GetIcon(1), nullptr);
  // The upper part names the picture set and the lower part the record's icon: 0xCA0000 with 60
  // gives 0xCA003C. The large pictures in the other tests start at 0xCC0000.
  EXPECT_EQ(pView->GetIcon(0)->GetIconId(), 0xCA0000 | 60);
  // The record names 61 as its alternative, yet the view falls back to the ordinary 60 and does
  // not return an icon without a picture.
  EXPECT_EQ(pView->GetIcon(2)->GetIconId(), 0xCA0000 | 60) << "the alternative picture is not present";
  stItemCell cell = Cell(50);
  Host().Recorder().Clear();
  pView->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(Calls("ItemIcon", "Draw").size(), 1u);
  EXPECT_EQ(Calls("ItemIcon", "Draw")[0].Int("res"), 0xCA0000 | 60) << "never the large icon, even in a wide cell";
  pCharm->Release();
  // Icons 0 and 2 were both made above, so a count of 0 shows that the release gave back more than
  // the one drawn.
  EXPECT_EQ(Pack().Icons().Live(), 0);
}

TEST_F(ClassViews, CardsBattleMountsAndPetsAnswerTheirSmallQuestions) {
  // Counted before the failing call: a creation that ends in null must not leave a half-built
  // instance behind.
  const int nLive = Items().LiveInstances();
  EXPECT_EQ(Logic().CreateItem(7, 2329999), nullptr) << "a card without its record";
  EXPECT_EQ(Items().LiveInstances(), nLive);
  EXPECT_EQ(ViewOf<ICardItem>(Put(1, 0, kCardA, 1))->GetCardClass(), 2);
  ICardItem* pCard = ViewOf<ICardItem>(Put(1, 1, kCardB, 1, stData().Bound(1)));
  EXPECT_EQ(pCard->GetCardClass(), 1);
  // The card's data is a pointer into the instance's own bytes, 16 past their start, and not a
  // copy.
  EXPECT_EQ(pCard->GetCardData(), pCard->GetItem()->GetData() + 16);
  EXPECT_EQ(pCard->GetIcon(0)->GetIconId(), 0xCA0000 | 33);

  IBatRide* pMount = ViewOf<IBatRide>(Put(1, 2, kMount, 1));
  ASSERT_NE(pMount, nullptr);
  char szName[32] = {}, szTag[8] = {};
  pMount->GetNameAndQuality(szName, sizeof szName, szTag, sizeof szTag);
  EXPECT_STREQ(szName, "战马");
  EXPECT_STREQ(szTag, HeaderText(1)) << "quality index 0 counts as 1";
  EXPECT_EQ(pMount->GetIcon(1)->GetIconId(), 0xCC0000 | 7);
  EXPECT_EQ(pMount->GetItem()->GetRecordSize(), 0);

  IPetItem* pPet = ViewOf<IPetItem>(Put(1, 3, kPet, 1));
  ASSERT_NE(pPet, nullptr);
  EXPECT_EQ(pPet->GetMode(), 1);
  pPet->SetMode(3);
  // The upper limit holds for the first mode only; the second one accepts the 3 that SetMode has
  // just ignored.
  pPet->SetMode2(3);
  EXPECT_EQ(pPet->GetMode(), 1) << "modes above 2 are ignored";
  EXPECT_EQ(pPet->GetMode2(), 3);
  EXPECT_EQ(pPet->GetLevel(), 12) << "no pet data: the record's level";
  // With a unique id and a shown level in its data, the pet answers 45 and no longer the 12 of its
  // record.
  IPetItem* pReal = ViewOf<IPetItem>(Put(1, 4, kPet, 1, stData().Uid(77).Put32(pet_data::kShownLevel, 45)));
  EXPECT_EQ(pReal->GetLevel(), 45);
}

// Adds references to the item fixture: cells of container 95 that point at bag cells of container
// 1. The source item keeps the number of references in ITEM_FIELD_REFERENCES.
class References : public ClassViews {
 protected:
  void BeforeStart() override {
    ClassViews::BeforeStart();
    ResourceTable(80, 40, {});
  }
  // A reference in panel cell nCell to bag cell nBagIndex.
  IRefItem* Ref(int nBagIndex, int nCell) {
    // The panel is only ever enlarged here, so references placed earlier in the test keep their
    // cells.
    if (Items().Container(95, 0)->GetSize() < 8) Items().Container(95, 0)->SetSize(8);
    if (!Logic().PutRefItem(1, 0, nBagIndex, 95, 0, nCell)) return nullptr;
    return static_cast<IRefItem*>(Items().GetItem(95, 0, nCell)->GetView());
  }
  // Reads the count of whatever item lies in the bag cell now, so after a replacement it is the
  // new item's. The cell must not be empty.
  int Refs(int nBagIndex) { return Items().GetItem(1, 0, nBagIndex)->GetField(ITEM_FIELD_REFERENCES); }
};

TEST_F(References, AReferenceRaisesTheCountWhileItLivesAndLowersItOnce) {
  IItemInstance* pHerbs = Put(1, 0, kHerb, 5);
  // The id has to be set before the references are made, because the copy in the panel takes it
  // over at that moment.
  pHerbs->SetUid(500);
  IRefItem* pFirst = Ref(0, 0);
  IRefItem* pSecond = Ref(0, 1);
  ASSERT_TRUE(pFirst && pSecond);
  EXPECT_EQ(Refs(0), 2);
  EXPECT_EQ(pFirst->GetItem(), pHerbs) << "the referenced instance, not the reference's copy";
  EXPECT_EQ(Items().GetItem(95, 0, 0)->GetUid(), 500) << "the copy carries the unique id";
  EXPECT_EQ(pFirst->GetRefView(), pHerbs->GetView());
  EXPECT_EQ(pFirst->GetRefKind(), 1);
  EXPECT_TRUE(pFirst->IsRefTo(1, 0));
  char szName[32] = {}, szTag[8] = {};
  pFirst->GetNameAndQuality(szName, sizeof szName, szTag, sizeof szTag);
  EXPECT_STREQ(szName, "回春丹");
  EXPECT_STREQ(szTag, HeaderText(2));
  Items().Container(95, 0)->RemoveItem(0);
  EXPECT_EQ(Refs(0), 1);
  Items().Container(95, 0)->RemoveItem(1);
  EXPECT_EQ(Refs(0), 0);

  // A stack smaller than its count: the count drops to one below the stack.
  Put(1, 1, kHerb, 2);
  Ref(1, 2);
  // The count is forced to 4 on a stack of 2. Taking one away would leave 3, more than the stack
  // holds, so the release lowers it to 2 - 1 = 1.
  Items().GetItem(1, 0, 1)->SetField(ITEM_FIELD_REFERENCES, 4);
  Items().Container(95, 0)->RemoveItem(2);
  EXPECT_EQ(Refs(1), 1);
}

TEST_F(References, TheSourceIsGreyedWhileEveryUnitIsReferenced) {
  // A stack of one with one reference has no free unit left, the smallest case in which the source
  // turns grey.
  IItemInstance* pHerb = Put(1, 0, kHerb, 1);
  stItemCell cell = Cell();
  Ref(0, 0);
  Host().Recorder().Clear();
  pHerb->GetView()->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_GE(GreyFills(), 1);
  // The reference cell itself is never greyed.
  Host().Recorder().Clear();
  Items().GetItem(95, 0, 0)->GetView()->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(GreyFills(), 0);
  EXPECT_EQ(Calls("ItemIcon", "Draw").size(), 1u);
}

TEST_F(References, AnEmptiedOrReplacedSourceLeavesTheReferenceSafe) {
  // The unique id is what tells one occupant of the cell from the next, so every item placed as a
  // source here gets its own.
  Put(1, 0, kHerb, 3)->SetUid(1);
  IRefItem* pRef = Ref(0, 0);
  ASSERT_NE(pRef, nullptr);
  Items().Container(1, 0)->RemoveItem(0);
  EXPECT_EQ(pRef->GetItem(), nullptr);
  EXPECT_EQ(pRef->GetRefView(), nullptr);
  EXPECT_STREQ(pRef->BuildTip(nullptr, false, 0), "");
  // The buffer is filled beforehand to show that a reference without a source leaves it untouched
  // and does not write an empty name.
  char szName[32] = "unchanged", szTag[8] = {};
  pRef->GetNameAndQuality(szName, sizeof szName, szTag, sizeof szTag);
  EXPECT_STREQ(szName, "unchanged");

  // A new item in the source cell: the reference follows it, raising its
  // count, and gives that count back when it goes; the old count was never
  // the new item's.
  IItemInstance* pNew = Put(1, 0, kCharm, 2);
  pNew->SetUid(2);
  // The order matters: this lookup is where the reference notices the new item and adds itself to
  // its count, which the next line then reads as 1.
  EXPECT_EQ(pRef->GetItem(), pNew);
  EXPECT_EQ(pNew->GetField(ITEM_FIELD_REFERENCES), 1);
  Items().Container(95, 0)->RemoveItem(0);
  EXPECT_EQ(pNew->GetField(ITEM_FIELD_REFERENCES), 0);

  // Released after its source was replaced, without looking at it again:
  // a count it never raised is left alone.
  Put(1, 1, kHerb, 1)->SetUid(3);
  Ref(1, 1);
  Items().Container(1, 0)->RemoveItem(1);
  IItemInstance* pOther = Put(1, 1, kHerb, 1);
  pOther->SetUid(4);
  // The 3 belongs to other holders as far as this reference is concerned. It raised the count of
  // the item with id 3, so lowering this one's on release would take away a count it never added.
  pOther->SetField(ITEM_FIELD_REFERENCES, 3);
  Items().Container(95, 0)->RemoveItem(1);
  EXPECT_EQ(Refs(1), 3);
}

TEST_F(References, AReferenceShowsItsItemsIconAndNoneOfItsOwnCell) {
  IItemInstance* pMount = Put(1, 0, kMount, 1);
  ASSERT_NE(pMount, nullptr);
  // The reference is made to a battle mount, whose icon number 7 comes from a different kind of
  // record than a consumable's.
  IRefItem* pRef = Ref(0, 0);
  EXPECT_EQ(pRef->GetIcon(0)->GetIconId(), 0xCA0000 | 7) << "a battle mount's icon number lies at 26";
  EXPECT_EQ(pRef->GetIcon(1)->GetIconId(), 0xCC0000 | 7);
  // Icon 2 is made and kept, with no picture chosen.
  Host().Recorder().Clear();
  IItemIcon* pThird = pRef->GetIcon(2);
  ASSERT_NE(pThird, nullptr);
  EXPECT_TRUE(Calls("ItemIcon", "SetIconId").empty());
  EXPECT_EQ(pThird->GetIconId(), 0);
  EXPECT_EQ(pRef->GetIcon(3), nullptr);
  // Pointed at its own cell it refers to nothing.
  pRef->SetRef(95, 0);
  EXPECT_EQ(pRef->GetRefView(), nullptr);
  EXPECT_EQ(pMount->GetField(ITEM_FIELD_REFERENCES), 0) << "re-pointing gives the old count back";
}

}  // namespace
