// Item skills and the small use dialog: the cast's order of refusals (race
// mode first), the quiet cast in silence sent as the cast and its quiet
// form, the target actor of the cast, ground targets, groups
// used by id, the toggles when the skills are ready, and the NPC's small
// dialog that reserves one bag item and submits it.
#include <climits>

#include "framework/SharedRecords.h"
#include "harness/image/ImageControl.h"
#include "harness/packs/game/GamePack.h"
#include "host/ui/UICallbacks.h"
#include "protocol/items/CellImages.h"
#include "tests/items/ItemUseTest.h"

namespace {

using itemtest::Byte;
using itemtest::Record;
namespace op = item_op;

constexpr int kSkill = 31002001;       // skill type (kind) 7
constexpr int kPlainSkill = 31002101;
constexpr int kQuietSkill = 31002102;  // may be cast while silenced
constexpr int kQuietItem = 2100001;    // sub-type 243: may be used while silenced
constexpr int kGroupItem = 2100002;    // use-skill of group 310022
constexpr int kGroupSkill = 31002201;
constexpr int kDialogItem = 2100003;   // class 70, sub-type 196: what the small dialog takes
constexpr int kOtherItem = 2100004;

class ItemSkills : public itemtest::ItemUseTest {
 protected:
  void MoreTables() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kQuietItem}, {"class", 51}, {"sub_type", 243}, {"use_skill", kPlainSkill}}),
           Record("general", {{"id", kGroupItem}, {"class", 51}, {"sub_type", 12}, {"use_skill", kGroupSkill}}),
           Record("general", {{"id", kDialogItem}, {"class", 70}, {"sub_type", 196}, {"max_stack", 20}}),
           Record("general", {{"id", kOtherItem}, {"class", 70}, {"sub_type", 197}, {"max_stack", 20}})});
    SkillRecords({Record("skill", {{"id", kSkill}, {"kind", 7}, {"cool_down", 20}, {"cool_class", 9}}),
                  Record("skill", {{"id", kPlainSkill}, {"cool_down", 20}}),
                  Record("skill", {{"id", kQuietSkill}, {"cool_down", 20}, {"cast_flags", 1024}}),
                  Record("skill", {{"id", kGroupSkill}})});
    Host().Images()->SetFixture(UnscrambleText(item_images::kGroundMarker), 150, 100, 1);
  }
  int Cast(int nSkill, int nItem = 0, int nContainer = 0, int nIndex = 0) {
    return Logic().UseItemSkill(nSkill, nItem, nContainer, nIndex, 0, 0, 0);
  }
  std::string SkillKey() { return ModuleKey(itemwise_keys::MOD_SKILL); }
};

TEST_F(ItemSkills, RaceModeRefusesItsSkillTypesBeforeAnyOtherCheck) {
  States().PutInState(34);  // silenced: the use checks would refuse too
  Logic().SetRaceMode2(true);
  EXPECT_EQ(Cast(kSkill), 0);
  EXPECT_EQ(AllReminders(), std::vector<int>{51511});
  Logic().SetRaceMode2(false);
  States().Clear();
  Clear();
  EXPECT_EQ(Cast(kSkill), 1);
  ASSERT_EQ(Casts().size(), 1u);
  EXPECT_EQ(Casts()[0].Int("p1"), kSkill);
  EXPECT_EQ(Calls(ModuleKey(itemwise_keys::MOD_USE_NOTICE), "Notify").at(0).Int("code"), 20377);
}

TEST_F(ItemSkills, ASkillCoolingDownIsRefusedAndOnlyItsClassSaysSo) {
  for (int nSkill : {kSkill, kPlainSkill}) {
    std::int32_t cast[4] = {nSkill, static_cast<std::int32_t>(Player().GetGid()), 0, nSkill};
    Host().SendEvent(2600, 1814, reinterpret_cast<EventParam>(cast));
  }
  Host().Frame(100);
  Clear();
  EXPECT_EQ(Cast(kSkill), 0);
  EXPECT_EQ(AllReminders(), std::vector<int>{51517});
  Clear();
  EXPECT_EQ(Cast(kPlainSkill), 0);
  EXPECT_TRUE(AllReminders().empty()) << "class 0: refused in silence";
  EXPECT_TRUE(Casts().empty());
}

TEST_F(ItemSkills, ARefusingStateIsNamedOrAnsweredWith51511) {
  States().m_refusedActions[14] = 0;
  EXPECT_EQ(Cast(kPlainSkill), 0);
  EXPECT_EQ(AllReminders(), std::vector<int>{51511});
  States().m_refusedActions[14] = 12;
  AnswerText(keys::kBehaviorStateMgr, "StateName12", "Bound");
  Clear();
  EXPECT_EQ(Cast(kPlainSkill), 0);
  EXPECT_EQ(AllReminders(), std::vector<int>{53001});
  EXPECT_NE(RemindTexts().at(0).find("Bound"), std::string::npos);
  EXPECT_TRUE(Casts().empty());
}

// In silence (state 34) a quiet item's skill goes straight to the server,
// as the cast and then its quiet form, each with the sub-container the
// caller gives (a mapped container brings its own).
TEST_F(ItemSkills, TheCastOfASilencedQuietItemGoesAsTheCastThenItsQuietForm) {
  States().m_refusedActions[6] = 34;
  const struct {
    int nContainer, nSubContainer;
    int nSentContainer, nSentSub;
  } cases[] = {{1, 0, 1, 0}, {1, 3, 1, 3}, {1, -1, 1, 255}, {26, 0, 42, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nContainer) + "/" + std::to_string(c.nSubContainer));
    Put(c.nContainer, 2, kQuietItem, 1);
    Clear();
    EXPECT_EQ(Logic().UseItemSkill(kPlainSkill, kQuietItem, c.nContainer, 2, c.nSubContainer, 0, 0), 1);
    ASSERT_EQ(ItemOps().size(), 2u);
    const int kModes[] = {op::use::MODE_CAST, op::use::MODE_CAST_QUIET};
    for (int i = 0; i < 2; ++i) {
      const std::string body = ItemOps()[i];
      EXPECT_EQ(Byte(body, 0), op::kUse);
      EXPECT_EQ(Byte(body, op::use::kContainer), c.nSentContainer);
      EXPECT_EQ(Byte(body, op::use::kCell), 2);
      EXPECT_EQ(Byte(body, op::use::kTargetOrSub), c.nSentSub);
      EXPECT_EQ(Byte(body, op::use::kMode), kModes[i]);
      EXPECT_EQ(testsupport::Get32(body, op::use::kSkillValue), kPlainSkill);
    }
    EXPECT_TRUE(Casts().empty());
  }
}

// Cast kinds 1 and 3 carry the actor of the scene id they are given; kind
// 2 carries none.
TEST_F(ItemSkills, TheCastCarriesTheActorOfTheIdItIsGiven) {
  harness::CActorStandIn& target = Actors().Other(0x0000000700000009LL);
  target.m_nActorId = 200;
  const EventParam nTarget = reinterpret_cast<EventParam>(static_cast<IActor*>(&target));
  const struct {
    int nKind;
    EventParam nSent;
  } cases[] = {{1, nTarget}, {2, 0}, {3, nTarget}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nKind);
    Answer(SkillKey(), "CastKind", c.nKind);
    Clear();
    EXPECT_EQ(Logic().UseItemSkill(kPlainSkill, 0, 0, 0, 0, 0, 200), 1);
    ASSERT_EQ(Casts().size(), 1u);
    EXPECT_EQ(Casts()[0].Int("p2"), static_cast<std::int64_t>(c.nSent));
  }
}

// Message 13 tells the host of the cast first; the cool-down manager reads
// that record and starts the skill's cool-down from it.
TEST_F(ItemSkills, TheNoticeOfASilencedQuietSkillStartsItsCoolDown) {
  Player().m_nNetId = Player().m_nActorId;
  States().m_refusedActions[14] = 34;
  EXPECT_EQ(Cast(kQuietSkill), 1);
  for (int nMsg : {item_msg::kSkillCast, item_msg::kSkillCastSilent}) {
    ASSERT_EQ(RequestBodies(keys::kLoginMgr, "SendMsg", nMsg).size(), 1u) << "message " << nMsg;
  }
  EXPECT_EQ(Sent(2600, 1814).size(), 1u);
  Host().Frame(100);
  States().m_refusedActions.clear();
  Clear();
  EXPECT_EQ(Cast(kQuietSkill), 0) << "its cool-down runs";
  EXPECT_TRUE(Casts().empty());
}

TEST_F(ItemSkills, AGroundTargetedSkillWaitsForTheGroundClick) {
  Answer(SkillKey(), "CastKind", 0);
  Answer(UnscrambleText(keys::scrambled::kMapView.text), "OriginX", 100);
  Answer(UnscrambleText(keys::scrambled::kMapView.text), "OriginY", 50);
  EXPECT_EQ(Cast(kPlainSkill), 1);
  EXPECT_TRUE(Casts().empty());
  // Meanwhile the marker follows the mouse: 300 wide (scale 2), centred,
  // raised by 0.45 of its scaled height of 200.
  Host().Pack<harness::CGamePack>().InputMgr().SetCursorPos(400, 300);
  auto markers = [this] {
    std::vector<std::pair<int, int>> at;
    for (const harness::RecordedCall& call : Calls("Image", "Draw")) {
      if (call.Text("source") == UnscrambleText(item_images::kGroundMarker)) at.emplace_back(call.Int("a1"), call.Int("a2"));
    }
    return at;
  };
  stDrawDialogRecord scene;
  scene.nDialogId = 8;
  Host().Callback(UICB_DRAW_DIALOG, 0, &scene);
  EXPECT_EQ(markers(), (std::vector<std::pair<int, int>>{{100 + 250, 50 + 210}}));
  EXPECT_EQ(Host().SendEvent(501, 509, 0, (20 << 16) | 30, 0, 0), 1);
  const std::vector<harness::RecordedCall> entered = Calls("Behaviour", "EnterState");
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0].Int("state"), 14);
  EXPECT_EQ(entered[0].Int("a"), kPlainSkill);
  EXPECT_EQ(entered[0].Int("x"), 130);
  EXPECT_EQ(entered[0].Int("y"), 70);
  EXPECT_EQ(Host().SendEvent(501, 509, 0, 0, 0, 0), 0) << "one click completes it";
  Clear();
  Host().Callback(UICB_DRAW_DIALOG, 0, &scene);
  EXPECT_TRUE(markers().empty()) << "no marker once the target is chosen";
}

// The map's origin and the cursor are held to the drawing limits when they
// are read: the marker's place stays inside an int.
TEST_F(ItemSkills, TheGroundMarkerAtTheEndsOfTheIntRange) {
  Answer(SkillKey(), "CastKind", 0);
  EXPECT_EQ(Cast(kPlainSkill), 1);
  const long long L = kDrawCoordinateLimit;
  const struct {
    int nOrigin, nCursor;
    long long x, y;
  } cases[] = {{INT_MAX, INT_MIN, -150, -90}, {INT_MIN, INT_MIN, -2 * L - 150, -2 * L - 90},
               {INT_MAX, INT_MAX, 2 * L - 150, 2 * L - 90}, {-1, 0, -151, -91}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nOrigin) + " " + std::to_string(c.nCursor));
    Answer(UnscrambleText(keys::scrambled::kMapView.text), "OriginX", c.nOrigin);
    Answer(UnscrambleText(keys::scrambled::kMapView.text), "OriginY", c.nOrigin);
    Host().Pack<harness::CGamePack>().InputMgr().SetCursorPos(c.nCursor, c.nCursor);
    Clear();
    stDrawDialogRecord scene;
    scene.nDialogId = 8;
    Host().Callback(UICB_DRAW_DIALOG, 0, &scene);
    std::vector<std::pair<long long, long long>> at;
    for (const harness::RecordedCall& call : Calls("Image", "Draw")) {
      if (call.Text("source") == UnscrambleText(item_images::kGroundMarker)) at.emplace_back(call.Int("a1"), call.Int("a2"));
    }
    EXPECT_EQ(at, (std::vector<std::pair<long long, long long>>{{c.x, c.y}}));
  }
}

TEST_F(ItemSkills, AGroupIsUsedByItsItemsIdsOrCastAsASkill) {
  EXPECT_FALSE(Logic().UseItemOfGroup(310022));
  EXPECT_EQ(RemindTexts(), std::vector<std::string>{"背包中缺少对应道具"});
  Put(1, 4, kGroupItem, 1);
  EXPECT_TRUE(Logic().UseItemOfGroup(kGroupSkill));
  ASSERT_EQ(Casts().size(), 1u);
  EXPECT_EQ(Casts()[0].Int("p1"), kGroupSkill);
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kItemSkillCast.text), "BeginCast").at(0).Int("index"), 4);
  Clear();
  EXPECT_TRUE(Logic().UseItemOfGroup(kSkill)) << "no items: the group number is a skill";
  EXPECT_EQ(Casts().at(0).Int("p1"), kSkill);
  Clear();
  Host().SendEvent(3300, 6, kPlainSkill, 0, 0, 0);
  EXPECT_EQ(Casts().at(0).Int("p1"), kPlainSkill) << "the host's cast request";
}

TEST_F(ItemSkills, TheDefaultToggleOfTheProfessionWhenTheSkillsAreReady) {
  Player().SetAttribute(108, 2);
  Host().SendEvent(4100, 2, 0, 0, 0, 0);
  std::vector<std::int64_t> marked;
  for (const harness::RecordedCall& call : Calls(SkillKey(), "SkillSet.MarkActive")) marked.push_back(call.Int("skill"));
  EXPECT_EQ(marked, std::vector<std::int64_t>{32100000});
  Host().SendEvent(4100, 2, 0, 0, 0, 0);
  EXPECT_EQ(Calls(SkillKey(), "SkillSet.MarkActive").size(), 1u) << "the skill set is taken once";
}

class ItemSkillsChoiceKept : public ItemSkills {
 protected:
  void MoreTables() override {
    ItemSkills::MoreTables();
    Player().m_nKeyNumber = 12;
  }
};

TEST_F(ItemSkillsChoiceKept, AKeptChoiceLeavesTheDefaultToggleAlone) {
  AnswerText(UnscrambleText(keys::scrambled::kChoiceStore.text), "Choice:ToggleSkill_12", "31100000");
  Player().SetAttribute(108, 1);
  Host().SendEvent(4100, 2, 0, 0, 0, 0);
  EXPECT_TRUE(Calls(SkillKey(), "SkillSet.MarkActive").empty());
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kChoiceStore.text), "GetChoice").at(0).Text("key"), "ToggleSkill_12");
}

// The NPC's function 104 opens the dialog; a bag item of class 70 and
// sub-type 196 is put in with its stack reserved, a second one releases the
// first, and the submission names the reserved cell.
// The parent's rectangle is held to the drawing limits when it is read:
// the dialog's controls are placed beside it inside an int.
TEST_F(ItemSkills, TheSmallUseDialogUnderAParentAtTheEndsOfTheIntRange) {
  const char* const kControls[] = {MV_SCRAMBLED("SmallUse.Frame"), MV_SCRAMBLED("SmallUse.Cell"),
                                   MV_SCRAMBLED("SmallUse.Close"), MV_SCRAMBLED("SmallUse.Submit")};
  for (const char* szPath : kControls) Host().UI().AddControl(UnscrambleText(szPath));
  harness::CUIControl* pParent = Host().UI().AddControl("Parent");
  Host().UI().AddControl(UnscrambleText(kControls[1]))->SetParent(pParent);
  auto cellAt = [&](int x, int y) {
    pParent->SetRect(x, y, INT_MIN, INT_MAX);
    Host().SendEvent(3100, 9, 0, 104, 0, 0);
    stUIVar left, top;
    EXPECT_TRUE(Host().UI().Control(UnscrambleText(kControls[1]))->Lookup(UIVAR_POSITION, 0, left));
    EXPECT_TRUE(Host().UI().Control(UnscrambleText(kControls[1]))->Lookup(UIVAR_POSITION, 1, top));
    return std::make_pair(left.dValue, top.dValue);
  };
  const std::pair<double, double> base = cellAt(0, 0);
  EXPECT_EQ(base.first, 78);
  const double L = kDrawCoordinateLimit;
  EXPECT_EQ(cellAt(INT_MAX, INT_MIN), std::make_pair(base.first + L, base.second - L));
  EXPECT_EQ(cellAt(INT_MIN, INT_MAX), std::make_pair(base.first - L, base.second + L));
}

TEST_F(ItemSkills, TheSmallUseDialog) {
  const char* const kControls[] = {MV_SCRAMBLED("SmallUse.Frame"), MV_SCRAMBLED("SmallUse.Cell"),
                                   MV_SCRAMBLED("SmallUse.Close"), MV_SCRAMBLED("SmallUse.Submit")};
  for (const char* szPath : kControls) Host().UI().AddControl(UnscrambleText(szPath));
  Host().UI().AddControl(UnscrambleText(kControls[1]))->SetParent(Host().UI().AddControl("Parent"));
  Host().UI().AddControl("Parent")->SetRect(10, 20, 300, 300);
  Pack().Items().Container(101, 0)->SetSize(1);
  Put(1, 3, kDialogItem, 5);
  Put(1, 4, kDialogItem, 2);
  Put(1, 6, kOtherItem, 1);
  Host().SendEvent(3100, 9, 0, 104, 0, 0);
  stUIVar var;
  ASSERT_TRUE(Host().UI().Control(UnscrambleText(kControls[0]))->Lookup(UIVAR_SHOWN, 0, var));
  EXPECT_EQ(var.dValue, 1.0);
  ASSERT_TRUE(Host().UI().Control(UnscrambleText(kControls[1]))->Lookup(UIVAR_POSITION, 0, var));
  EXPECT_EQ(var.dValue, 88) << "78 from its parent's left";

  const auto use = [this](int nIndex) { UseCell(1, nIndex); };
  use(6);
  EXPECT_EQ(AllReminders(), std::vector<int>{55156});
  use(3);
  EXPECT_EQ(Logic().GetContainerItem(1, 3)->GetField(ITEM_FIELD_RESERVED), 5) << "the whole stack";
  EXPECT_NE(Logic().GetContainerItem(101, 0), nullptr);
  use(4);
  EXPECT_EQ(Logic().GetContainerItem(1, 3)->GetField(ITEM_FIELD_RESERVED), 0) << "the first one released";
  EXPECT_EQ(Logic().GetContainerItem(1, 4)->GetField(ITEM_FIELD_RESERVED), 2);
  EXPECT_TRUE(ItemOps().empty());

  Answer(keys::kNPCSystem, "GetOpenNpcId", 777);
  Lua("SmallUI_Lua_Exec()");
  const std::vector<std::string> submitted = RequestBodies(keys::kLoginMgr, "SendMsg", item_msg::kNpcRequest);
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(Byte(submitted[0], 0), 100);
  EXPECT_EQ(testsupport::Get32(submitted[0], 1), 777);
  // The host records message 31 as the game logic's shorter body: the bag
  // cell is read from the message buffer.
  EXPECT_EQ(static_cast<unsigned char>(MsgBuffer()[9]), 4);
  Lua("SmallUI_Lua_ClearUI()");
  EXPECT_EQ(Logic().GetContainerItem(1, 4)->GetField(ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(Logic().GetContainerItem(101, 0), nullptr);
  Lua("SmallUI_Lua_SetDoing(0)");
  use(3);
  EXPECT_EQ(Logic().GetContainerItem(1, 3)->GetField(ITEM_FIELD_RESERVED), 0) << "the dialog takes nothing now";
}

}  // namespace
