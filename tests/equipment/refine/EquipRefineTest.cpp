// Refining and auto-refine through the stand-in host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "framework/SharedRecords.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "tests/equipment/DialogToolTest.h"

namespace {
using namespace equip_tables;
using testsupport::Put16;
using testsupport::Put32;

constexpr int kEquipId = 15002001;
constexpr int kStone = 20346030, kBoundStone = 20346031, kHighStone = 20346040;
constexpr int kEquipCell = 5;

// The defaults describe equipment that passes every placement check, so a test changes just the
// field it is about. The refusal cases place the character at level 50: a requirement of 55 is
// accepted as five levels short, and 56 is refused.
struct stEquip {
  int nGrade = 5;
  int nRequirement = 40;
  bool bRefinable = true;
  bool bRepairable = true;
  int nPrice = 1000;
  int nPos = 0;
  int nLevel = 3;
  bool bBound = false;
  bool bBindsAnyway = false;  // data byte 90 is 0
};

std::string EquipRecord(const stEquip& e) {
  std::string record(1938, '\0');
  Put32(record, 0, kEquipId);
  Put16(record, equip_record::kGrade, e.nGrade);
  record[equip_record::kWearPos] = static_cast<char>(e.nPos);
  record[equip_record::kRefinable] = e.bRefinable ? 1 : 0;
  record[equip_record::kRepairable] = e.bRepairable ? 1 : 0;
  Put16(record, equip_record::kLevelRequirement, e.nRequirement);
  Put32(record, equip_record::kPrice, e.nPrice);
  return record;
}

// The refine level and the bind kind are counted from byte 16 of the data, while the progress
// offsets are counted from its start. The leading :: names the global equip_data, as equip_tables
// is also opened in this file.
std::string EquipData(const stEquip& e, std::vector<int> progress = {}) {
  std::string data(299, '\0');
  data[16 + ::equip_data::kRefine] = static_cast<char>(e.nLevel);
  data[16 + ::equip_data::kBindKind] = e.bBindsAnyway ? 0 : 1;
  data[refine_progress::kCount] = static_cast<char>(progress.size());
  for (std::size_t i = 0; i < progress.size(); ++i) Put32(data, refine_progress::kValues + 4 * i, progress[i]);
  return data;
}

// The money percentage is taken from the equipment's price: at 15 and the default price of 1000 a
// refine costs 150. The switch-off test relies on this when it expects 99850 left of 100000.
std::string RuleRow(int nTarget, int nGradeClass, int nStones, int nPercent) {
  std::string row(refine_rule::kRowSize, '\0');
  Put32(row, refine_rule::kTargetLevel, nTarget);
  Put16(row, refine_rule::kScriptValue, 100 + nTarget);
  Put16(row, refine_rule::kStones, nStones);
  Put32(row, refine_rule::kMoneyBase, 5000 + nTarget);
  Put16(row, refine_rule::kMoneyPercent, nPercent);
  Put16(row, refine_rule::kGradeClass, nGradeClass);
  return row;
}

class EquipRefineTest : public testsupport::DialogToolTest {
 protected:
  void BeforeStart() override {
    harness::CRecordTable& rules = Host().ResourceMgr().AddTable(refine_rule::kTable, static_cast<int>(refine_rule::kRowSize));
    // Every target level gets a row for each of three grade classes. The default grade 5 falls
    // under class 0 and needs 4 stones, grade 13 needs 3, and grade 14 needs 8, which is more than
    // six single stones can supply.
    for (int nTarget = 1; nTarget <= 16; ++nTarget) {
      rules.AddRow(RuleRow(nTarget, 0, 4, 15));
      rules.AddRow(RuleRow(nTarget, 13, 3, 20));
      rules.AddRow(RuleRow(nTarget, 14, 8, 15));
    }
    m_pItemLogic->Set("GetMoney3", 100000);
    m_pItemLogic->Set("GetMoney4", 0);
    // The script functions count what the automatic mode reports. The next cycle is opened from
    // here only while shown.chain is set, so a test that leaves it unset gets a single cycle.
    Lua(R"(
      shown = {next = 0, stop = 0}
      function OnUpdateEquipRefine(all, p1, p2, p3, level) shown.update = {all, p1, p2, p3, level} end
      function OnAutoRefineStartNext() shown.next = shown.next + 1; if shown.chain then lua_AutoRefine_OpenOneCycle() end end
      function OnAutoRefineStop() shown.stop = shown.stop + 1 end
    )");
  }
  IEquipRefine* Module() { return ModuleAs<IEquipRefine>(Host().Module(keys::kEquipRefine)); }
  IItemInstance* PutEquip(const stEquip& e, int nCell = kEquipCell, std::vector<int> progress = {}) {
    return PutItem(nCell, kEquipId, 2, EquipRecord(e), 1, e.bBound, EquipData(e, progress));
  }
  void PutStones(int nCell, int nId, int nCount) { PutItem(nCell, nId, 1, std::string(706, '\0'), nCount); }
  // The equipment's refine level in its bag cell, as the server's item update leaves it.
  void SetLevel(int nCell, int nLevel) {
    IItemInstance* pItem = BagItem(nCell);
    std::string data(reinterpret_cast<const char*>(pItem->GetData()), 299);
    data[16 + ::equip_data::kRefine] = static_cast<char>(nLevel);
    pItem->SetData(data.data(), 299);
  }
  void OpenAndPlace(const stEquip& e, int nMode = 0) {
    Module()->OpenRefineDlg(nMode);
    PutEquip(e);
    Drop(1, kEquipCell, 0);
  }
  void Start() { Lua("lua_EquipRefine_StartRefine()"); }
  // A bound equipment at level 3 with 30 stones in the dialog.
  void PlaceWithStones() {
    PutStones(10, kStone, 30);
    m_pItemLogic->Set("GetBagItemCount.20346030", 30);
    stEquip e;
    // With bound equipment the dialog takes stones without the bound-stone prompt, so no choice
    // has to be answered first.
    e.bBound = true;
    OpenAndPlace(e);
  }
  // The automatic mode on with these budgets and the first cycle asked; the
  // script asks for each next one.
  void StartAuto(int nTarget, int nStoneBudget) {
    // Parameter 1 is the stone budget, 2 the money budget and 6 the level to reach. They are set
    // before the switch goes on and the first cycle is opened.
    Lua("shown.chain = true lua_AutoRefine_SetParam(1, " + std::to_string(nStoneBudget) +
        ") lua_AutoRefine_SetParam(2, 100000) lua_AutoRefine_SetParam(3, -1) lua_AutoRefine_SetParam(6, " +
        std::to_string(nTarget) + ") lua_AutoRefine_SetSwitch(1) lua_AutoRefine_OpenOneCycle()");
  }
  // Counts the safe-lock checks of kind 24, the kind that refining asks for.
  int Checks() {
    int n = 0;
    for (const harness::RecordedCall& call : Calls("SafeLock", "SendGuarded")) n += call.Int("kind") == 24 ? 1 : 0;
    return n;
  }
  // The safe-lock answer, then the draws up to the request.
  void CheckPassesAndDraw() {
    // The frame delivers the safe-lock answer and the draws then run the animation up to the point
    // where the request is sent. Neither is enough alone, and the order matters.
    Host().Frame(10);
    DrawControls(12);
  }
  static std::string RefineBody(int nTarget, int nBuy, std::vector<std::pair<int, int>> stones, int nFamily = 0) {
    // The head takes 9 bytes and each stone stack 4 more, so six stacks fill bytes 9 to 32 and end
    // right before byte 33, which is written separately. A seventh entry would run into it.
    std::vector<int> head = {1, nTarget, nBuy, 1, 0xFF, kEquipCell, 1, static_cast<int>(stones.size()), 0};
    for (auto [nCell, nCount] : stones) head.insert(head.end(), {1, 0xFF, nCell, nCount});
    std::string body = Record(head);
    body[33] = static_cast<char>(nFamily);
    return body;
  }
  int ReplyRefine(int nErr, int nCell = kEquipCell) { return Reply(1, nErr, std::string(1, static_cast<char>(nCell))); }
  int ImageDraws(const std::string& strFile) {
    int n = 0;
    for (const harness::RecordedCall& call : Calls("Image", "Draw")) {
      n += call.Text("source").find(strFile) != std::string::npos ? 1 : 0;
    }
    return n;
  }
};

TEST_F(EquipRefineTest, ARefineFromPlacingToReplyAndClose) {
  stEquip e;
  e.bBound = true;  // bound equipment takes the bound stones first
  PutStones(10, kStone, 5);
  PutStones(11, kBoundStone, 2);
  m_pItemLogic->Set("GetBagItemCount.20346030", 5);
  OpenAndPlace(e);
  EXPECT_EQ(UiEventTexts(62), std::vector<std::string>{"1"});
  EXPECT_EQ(CellRef(0), kEquipCell);
  // The bound stack comes first although it lies in the later bag cell.
  EXPECT_EQ(CellRef(1), 11);
  EXPECT_EQ(CellRef(2), 10);
  EXPECT_EQ(Reserved(10), 5);  // whole stacks locked
  EXPECT_EQ(Reserved(11), 2);
  EXPECT_EQ(UiEventTexts(231).back(), "4");
  EXPECT_EQ(UiEventTexts(63).back(), "1, '0/8', '0/12', '0/16', 3");
  Host().Recorder().Clear();

  Start();
  EXPECT_EQ(Checks(), 1);
  EXPECT_TRUE(Requests().empty());
  Host().Frame(10);  // (5400, 4, 24)
  EXPECT_EQ(Cues(), std::vector<std::int64_t>{equip::kCueOpStart});
  EXPECT_TRUE(Requests().empty());  // sent on the draws only
  DrawControls(12);
  // Four stones are needed: both bound ones, then 2 of the 5 in cell 10. The whole stack was
  // locked, but the request names only the part that is used. A manual refine sends 0 as its
  // target.
  EXPECT_EQ(Requests(), std::vector<std::string>{RefineBody(0, 0, {{11, 2}, {10, 2}})});
  EXPECT_EQ(Route(1), 5);
  EXPECT_GT(ImageDraws("refineworking.gsa"), 0);

  SetLevel(kEquipCell, 4);
  EXPECT_EQ(ReplyRefine(0), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{20022});
  Host().Frame(10);
  EXPECT_EQ(Cues(), (std::vector<std::int64_t>{equip::kCueOpStart, equip::kCueOpSuccess}));
  EXPECT_EQ(CellRef(0), kEquipCell);
  EXPECT_EQ(UiEventTexts(63).back(), "1, '0/8', '0/12', '0/16', 4");
  // The success animation has to play out before the dialog counts as idle again.
  DrawControls(20);
  EXPECT_EQ(LuaNumber("lua_EquipRefine_IsIdle()"), 1);
  EXPECT_GT(ImageDraws("refinesuccess.gsa"), 0);

  Lua("lua_EquipRefine_ToggleDlg(0)");
  EXPECT_EQ(LockedCells(), 0);
  EXPECT_EQ(Cell(0), nullptr);
  EXPECT_EQ(BagItem(kEquipCell)->GetField(ITEM_FIELD_REFERENCES), 0);
  EXPECT_FALSE(Module()->IsRefineDlgOpen());
  // The number of entered states is packed into four bytes and shown as hex, so eight zeros mean
  // that closing left no state behind.
  EXPECT_EQ(LuaString("host.hex(host.pack('i', #host.entered_states()))"), "00000000");
}

// The animation controls' rectangles are held to the drawing limits when
// they are read: each frame is centred on the held rectangle, inside an int.
TEST_F(EquipRefineTest, TheAnimationOnControlsAtTheEndsOfTheIntRange) {
  PlaceWithStones();
  Start();
  CheckPassesAndDraw();
  ASSERT_EQ(Requests().size(), 1u) << "the reply is awaited: the working image's last frame is drawn from here on";
  auto workingAt = [&](int x, int y, int w, int h) {
    // Both controls get the same rectangle, so the one shift expected below applies to every drawn
    // frame, whichever control it belongs to.
    for (const char* szPath : {"UI.main", "UI.side"}) Host().UI().AddControl(szPath)->SetRect(x, y, w, h);
    Host().Recorder().Clear();
    DrawControls(2);
    std::vector<std::pair<long long, long long>> at;
    for (const harness::RecordedCall& call : Calls("Image", "Draw")) {
      if (call.Text("source").find("refineworking.gsa") != std::string::npos) at.emplace_back(call.Int("a1"), call.Int("a2"));
    }
    return at;
  };
  const std::vector<std::pair<long long, long long>> base = workingAt(0, 0, 0, 0);
  // With no draws recorded, the comparisons below would match empty lists and prove nothing.
  ASSERT_FALSE(base.empty());
  const long long L = kDrawCoordinateLimit;
  // Position and size are held to the limit L separately, then half the size is added. In the
  // first case x becomes L and the width -L, a shift of L - L / 2, while y becomes -L and the
  // height L, a shift of -L + L / 2. The last case shows that small negative positions pass
  // unchanged.
  const struct {
    int x, y, w, h;
    long long dx, dy;
  } cases[] = {{INT_MAX, INT_MIN, INT_MIN, INT_MAX, L - L / 2, -L + L / 2},
               {INT_MIN, INT_MAX, INT_MAX, INT_MIN, -L + L / 2, L - L / 2},
               {-1, -1, 0, 0, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    std::vector<std::pair<long long, long long>> expected = base;
    for (auto& p : expected) p = {p.first + c.dx, p.second + c.dy};
    EXPECT_EQ(workingAt(c.x, c.y, c.w, c.h), expected);
  }
}

TEST_F(EquipRefineTest, OneStartOnlyAndOnlyOnTheAnswerToItsOwnCheck) {
  PutStones(10, kStone, 9);
  OpenAndPlace(stEquip{});
  // The equipment is unbound, so the stone choice has to be answered first. 0 picks the ordinary
  // stones.
  Lua("host.answer_choice(9, 0)");
  Host().Frame(10);
  // An answer nobody asked for starts nothing.
  Host().SendEvent(equip::EVC_SAFELOCK, equip::EV_SAFELOCK_PASSED, 24);
  DrawControls(12);
  EXPECT_TRUE(Requests().empty());
  // A pending check keeps its answer back until the test gives it, which leaves time for a second
  // start in between.
  Lua("host.set_safe_lock{kind=24, check='pending'}");
  Start();
  Start();
  EXPECT_EQ(Checks(), 1);
  Lua("host.answer_safe_lock(24, 'pass')");
  Host().Frame(10);
  DrawControls(12);
  ASSERT_EQ(Requests().size(), 1u);
  // While the reply is awaited, neither a start nor a stray answer sends again.
  Start();
  Host().SendEvent(equip::EVC_SAFELOCK, equip::EV_SAFELOCK_PASSED, 24);
  DrawControls(12);
  EXPECT_EQ(Checks(), 1);
  EXPECT_EQ(Requests().size(), 1u);
  // A refused check is consumed and starts nothing.
  ReplyRefine(0);
  // The animation must finish first. Otherwise the next start would be ignored because the dialog
  // is busy, and the refusal would never be tried.
  DrawControls(20);
  Lua("host.set_safe_lock{kind=24, check='refuse'}");
  Start();
  Host().Frame(10);
  DrawControls(12);
  // The recorder has not been cleared, so this is still the one request from before.
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Calls("SafeLock", "Refused").size(), 1u);
}

TEST_F(EquipRefineTest, SevenStoneStacksGiveSixEntriesAndNeverTouchByte33) {
  for (int i = 0; i < 7; ++i) PutStones(20 + i, kHighStone, 1);
  stEquip e;
  e.nGrade = 14;  // its rules need eight stones
  OpenAndPlace(e);
  // The dialog has six stone cells, 1 to 6, so the seventh stack is neither shown nor locked.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(CellRef(1 + i), 20 + i);
  EXPECT_EQ(Cell(7), nullptr);
  EXPECT_EQ(LockedCells(), 6);
  EXPECT_EQ(UiEventTexts(63).back().substr(0, 1), "0");
  // Too few stones: a manual refine is not sent.
  Start();
  CheckPassesAndDraw();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Hints(), std::vector<std::string>{"精炼石数量不足，无法精炼"});
  // The automatic mode may let the server buy the rest: six entries, byte 33 untouched.
  m_pItemLogic->Set("GetMoney2", 160);
  // Parameter 5 set to 1 allows the purchase and shows up as the buy byte of the request, next to
  // the target level 5 from parameter 6. Six of the eight stones come from the bag, which leaves
  // two to buy.
  Lua("lua_AutoRefine_SetParam(1, 100) lua_AutoRefine_SetParam(2, 100000) lua_AutoRefine_SetParam(3, -1)"
      " lua_AutoRefine_SetParam(6, 5) lua_AutoRefine_SetParam(5, 1) lua_AutoRefine_SetSwitch(1)"
      " lua_AutoRefine_OpenOneCycle()");
  CheckPassesAndDraw();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0], RefineBody(5, 1, {{20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}}));
}

TEST_F(EquipRefineTest, PlacementRefusals) {
  Module()->OpenRefineDlg(0);
  const struct {
    const char* szCase;
    stEquip equip;
    int nKind;
    int nSource;
    int nRemind;
  } cases[] = {
      {"worn equipment", stEquip{}, 2, 3, 20149},
      {"not equipment", stEquip{}, 1, 1, 20014},
      {"not refinable", [] { stEquip e; e.bRefinable = false; return e; }(), 2, 1, 20143},
      {"six levels short", [] { stEquip e; e.nRequirement = 56; return e; }(), 2, 1, 20161},
      {"at the top level", [] { stEquip e; e.nLevel = 16; return e; }(), 2, 1, 20019},
  };
  // Each refusal is tried by drop and by click, with the recorder cleared before both, so that one
  // way's reminder cannot hide a missing one from the other.
  for (const auto& c : cases) {
    Host().Recorder().Clear();
    PutItem(kEquipCell, kEquipId, c.nKind, EquipRecord(c.equip), 1, false, EquipData(c.equip));
    Drop(c.nSource, kEquipCell, 0);
    EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind}) << c.szCase << " (drop)";
    Host().Recorder().Clear();
    Click(c.nSource, kEquipCell);
    EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind}) << c.szCase << " (click)";
    EXPECT_EQ(Cell(0), nullptr) << c.szCase;
  }
  // Five levels short is enough; a second non-equipment then names the full cell.
  stEquip e;
  e.nRequirement = 55;
  PutEquip(e);
  Click(1, kEquipCell);
  EXPECT_EQ(CellRef(0), kEquipCell);
  // The same kind of item brought reminder 20014 while the dialog was empty. With the equipment
  // cell taken, that is reported first, as 20142.
  PutItem(9, 123, 1, std::string(706, '\0'));
  Host().Recorder().Clear();
  Click(1, 9);
  EXPECT_EQ(Reminders(), std::vector<int>{20142});
  // A time-locked or expired repairable equipment.
  PutEquip(stEquip{}, 12);
  m_pItemLogic->Set("GetTimeLockState", 1);
  Host().Recorder().Clear();
  Click(1, 12);
  EXPECT_EQ(Reminders(), std::vector<int>{20158});
  m_pItemLogic->Set("GetTimeLockState", 0);
  m_pItemLogic->Set("IsItemExpired", 1);
  Click(1, 12);
  // Expiry is reported as a text with a style, not as a numbered reminder, so it is looked up
  // under another call.
  const auto texts = Calls("RemindSystem", "ShowText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Int("style"), 53000);
  EXPECT_EQ(texts[0].Text("text"), "装备已过期，不可精炼");
  EXPECT_EQ(CellRef(0), kEquipCell);
}

TEST_F(EquipRefineTest, ANonRepairableEquipmentIsPlacedOnAnAcceptedBoxAfterItsChecksAgain) {
  Module()->OpenRefineDlg(0);
  stEquip e;
  e.bRepairable = false;
  PutEquip(e);
  Drop(1, kEquipCell, 0);
  const auto& boxes = Host().UI().MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "此装备为不可修理装备，要进行精炼请确认。");
  EXPECT_EQ(boxes[0].strCaption, "Message");
  EXPECT_EQ(boxes[0].nType, 4);
  EXPECT_EQ(boxes[0].nValues[1], 23);
  EXPECT_EQ(Cell(0), nullptr);
  Host().UI().AnswerMessageBox(0);
  EXPECT_EQ(Cell(0), nullptr);  // refused
  Drop(1, kEquipCell, 0);
  // The equipment left its cell before the answer: nothing is placed.
  Host().Pack<harness::CItemsPack>().Items().Container(1, 0)->RemoveItem(kEquipCell);
  Host().UI().AnswerMessageBox(1);
  EXPECT_EQ(Cell(0), nullptr);
  PutEquip(e);
  Drop(1, kEquipCell, 0);
  Host().UI().AnswerMessageBox(1);
  EXPECT_EQ(CellRef(0), kEquipCell);
}

TEST_F(EquipRefineTest, TheBoundStoneChoiceAndTheHighGrades) {
  PutStones(10, kStone, 9);
  PutStones(11, kBoundStone, 9);
  PutStones(12, kHighStone, 9);
  Module()->OpenRefineDlg(0);
  PutEquip(stEquip{});
  Drop(1, kEquipCell, 0);
  // The prompt appears because the equipment is unbound while the bag holds bound stones: using
  // them would bind it.
  const auto prompts = Calls("Castmoor.HintSystem", "ShowChoice");
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].Int("id"), 9);
  EXPECT_EQ(prompts[0].Text("text"), "\\n\\n    使用已绑定的绑定精炼石进行装备精炼，" + std::string(10, '\t') +
                                         "精炼无论成功与否，装备都将会与您绑定，" + std::string(10, '\t') +
                                         "绑定后的装备无法交易，您确定要进行该操作吗？");
  EXPECT_EQ(Cell(1), nullptr);  // nothing chosen yet
  Lua("host.answer_choice(9, 1)");
  // The answer takes effect on the next frame, not at once.
  Host().Frame(10);
  EXPECT_EQ(CellRef(1), 11);
  Lua("host.answer_choice(9, 0)");
  Host().Frame(10);
  EXPECT_EQ(CellRef(1), 10);
  EXPECT_EQ(Reserved(11), 0);
  // Closing the prompt clears the dialog.
  Lua("host.close_choice(9)");
  EXPECT_EQ(Cell(0), nullptr);
  EXPECT_EQ(LockedCells(), 0);
  // Grade 13 takes only its own stone, bound equipment or not.
  stEquip high;
  high.nGrade = 13;
  high.bBound = true;
  PutEquip(high, 6);
  Drop(1, 6, 0);
  // Ordinary and bound stones are both in the bag, yet only the high stone in cell 12 is taken.
  // Its count of 3 comes from the rule row of class 13.
  EXPECT_EQ(CellRef(1), 12);
  EXPECT_EQ(Cell(2), nullptr);
  EXPECT_EQ(UiEventTexts(231).back(), "3");
}

TEST_F(EquipRefineTest, MissingStonesShowTheStoneAndStopAManualRefine) {
  PutStones(10, kStone, 2);
    stEquip e;
  e.bBound = true;
  OpenAndPlace(e);
  EXPECT_EQ(CellRef(1), 10);
  EXPECT_EQ(Cell(1)->GetField(11), 1);  // drawn red
  EXPECT_EQ(UiEventTexts(63).back().substr(0, 1), "0");
  Start();
  CheckPassesAndDraw();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Hints(), std::vector<std::string>{"精炼石数量不足，无法精炼"});
  EXPECT_EQ(LuaNumber("lua_EquipRefine_IsIdle()"), 1);
  // With no stone at all the cell shows the stone the refine needs.
  Host().Pack<harness::CItemsPack>().Items().Container(1, 0)->RemoveItem(10);
  Lua("lua_Refine_UpdateUIStatus()");
  Host().SendEvent(2700, 8);
  ASSERT_NE(Cell(1), nullptr);
  EXPECT_EQ(Cell(1)->GetId(), kStone);
  // The item in the cell is only a picture of the stone that is missing. It has no bag cell behind
  // it, hence -1.
  EXPECT_EQ(CellRef(1), -1);
}

TEST_F(EquipRefineTest, TheBlessingStageIsDueOnlyAtItsLevels) {
  const struct {
    int nLevelAfter;
    bool bBlessing;
  } cases[] = {{11, true}, {12, false}, {15, false}};
  for (const auto& c : cases) {
    PlaceWithStones();
    Start();
    CheckPassesAndDraw();
    ASSERT_EQ(Requests().size(), 1u);
    // The level after the refine decides the stage: it is due on reaching 11, but not on 12 or 15.
    SetLevel(kEquipCell, c.nLevelAfter);
    ReplyRefine(0);
    Reply(13, 0);
    // Clearing after both replies makes the count below cover only the draws that follow them.
    Host().Recorder().Clear();
    DrawControls(30);
    EXPECT_EQ(ImageDraws("effectblesscircle.gsa") > 0, c.bBlessing) << c.nLevelAfter;
    EXPECT_EQ(LuaNumber("lua_EquipRefine_IsIdle()"), 1) << c.nLevelAfter;
    Lua("lua_EquipRefine_ToggleDlg(0)");
    Host().Recorder().Clear();
  }
}

TEST_F(EquipRefineTest, ARefineReplyAfterTheDialogClosedLeavesTheCellsAlone) {
  PlaceWithStones();
  Start();
  CheckPassesAndDraw();
  Lua("lua_EquipRefine_ToggleDlg(0)");
  EXPECT_EQ(LockedCells(), 0);
  EXPECT_EQ(ReplyRefine(12345), 1);
  // The error is still shown to the player, although the dialog it belongs to is gone.
  EXPECT_EQ(Reminders(), std::vector<int>{12345});
  EXPECT_EQ(Cell(0), nullptr);
  EXPECT_EQ(LuaNumber("lua_EquipRefine_IsIdle()"), 1);
}

TEST_F(EquipRefineTest, AutoRefineStopsWhenItsStoneBudgetRunsOut) {
  PlaceWithStones();
  // The target of 16 is out of reach here, so only the budget can end the loop. At 4 stones a
  // refine, 8 pay for two requests, and the third round sends nothing and stops.
  StartAuto(16, 8);
  for (int nLevel = 4; nLevel <= 6; ++nLevel) {
    CheckPassesAndDraw();
    SetLevel(kEquipCell, nLevel);
    ReplyRefine(0);
    DrawControls(20);
  }
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_EQ(LuaNumber("shown.stop"), 1);
}

TEST_F(EquipRefineTest, SwitchingOffWhileARefineIsOutFinishesItThenStops) {
  PlaceWithStones();
  StartAuto(9, 100);
  CheckPassesAndDraw();
  ASSERT_EQ(Requests().size(), 1u);
  // The number of budget updates is remembered to show that switching off reports nothing while
  // the reply is still due.
  const std::size_t nBudgetTexts = UiEventTexts(294).size();
  Lua("lua_AutoRefine_SetSwitch(0)");
  EXPECT_EQ(UiEventTexts(294).size(), nBudgetTexts);  // not yet
  SetLevel(kEquipCell, 4);
  ReplyRefine(0);
  // One refine was paid for: 100 - 4 stones and 100000 - 150 money.
  EXPECT_EQ(UiEventTexts(294).back(), "96, 99850, 0");
  DrawControls(20);
  EXPECT_EQ(LuaNumber("shown.next"), 0);
  EXPECT_EQ(Requests().size(), 1u);
  // Switching on again before the reply cancels the stop.
  Lua("lua_AutoRefine_SetSwitch(1) lua_AutoRefine_OpenOneCycle()");
  CheckPassesAndDraw();
  Lua("lua_AutoRefine_SetSwitch(0) lua_AutoRefine_SetSwitch(1)");
  SetLevel(kEquipCell, 5);
  ReplyRefine(0);
  DrawControls(20);
  EXPECT_EQ(LuaNumber("shown.next"), 1);  // the loop goes on
  CheckPassesAndDraw();
  // One request came from the first run, one after switching on again, and one from the cycle that
  // the loop opened by itself.
  EXPECT_EQ(Requests().size(), 3u);
}

TEST_F(EquipRefineTest, AnErrorReplyOrACycleThatIsNotSentStopsTheLoop) {
  enum class Interrupt { ErrorReply, RefusedCheck, EquipmentGone };
  const struct {
    const char* szCase;
    Interrupt interrupt;
  } cases[] = {
      {"error reply", Interrupt::ErrorReply},
      {"refused check", Interrupt::RefusedCheck},
      {"equipment gone before the send", Interrupt::EquipmentGone},
  };
  for (const auto& c : cases) {
    // Closes the dialog of the case before, lets the check pass again and resets the counters, so
    // that no case inherits a refusal or a count.
    Lua("lua_EquipRefine_ToggleDlg(0) host.set_safe_lock{kind=24, check='pass'} shown.next = 0 shown.stop = 0");
    PlaceWithStones();
    if (c.interrupt == Interrupt::RefusedCheck) Lua("host.set_safe_lock{kind=24, check='refuse'}");
    StartAuto(9, 100);
    Host().Frame(10);
    if (c.interrupt == Interrupt::EquipmentGone) {
      // The item is removed after the safe-lock answer and before the draws, so it is the sending
      // step that finds it gone.
      Host().Pack<harness::CItemsPack>().Items().Container(1, 0)->RemoveItem(kEquipCell);
    }
    DrawControls(12);
    if (c.interrupt == Interrupt::ErrorReply) {
      EXPECT_EQ(Requests().size(), 1u);
      ReplyRefine(20023);
    } else {
      EXPECT_TRUE(Requests().empty()) << c.szCase;
    }
    // The extra draws and frames give a second stop or an unwanted next cycle time to appear. The
    // loop must stop exactly once.
    DrawControls(30);
    Host().Frame(10);
    DrawControls(30);
    EXPECT_EQ(LuaNumber("shown.stop"), 1) << c.szCase;
    EXPECT_EQ(LuaNumber("shown.next"), 0) << c.szCase;
    EXPECT_EQ(LuaNumber("lua_EquipRefine_IsIdle()"), 1) << c.szCase;
    Host().Recorder().Clear();
  }
}

TEST_F(EquipRefineTest, ReleaseLeavesNoLockStateOrImage) {
  PlaceWithStones();
  // Only the stone stack counts as locked. The equipment placed beside it does not add to the
  // number.
  EXPECT_EQ(LockedCells(), 1);
  // The dialog is still open and the stones are locked when the host stops, so the cleanup cannot
  // depend on the dialog having been closed first.
  Host().Stop();
  EXPECT_EQ(LockedCells(), 0);
  EXPECT_EQ(Cell(0), nullptr);
  Lua("result = #host.entered_states()");
  EXPECT_EQ(LuaNumber("result"), 0);
}

}  // namespace
