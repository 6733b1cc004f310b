// The costume tools (clear, cut and rubbing used on a costume in the bag)
// and the attribute change between two costumes, through the stand-in host.
#include "tests/equipment/embroider/EmbroiderFixture.h"

#include <cstdint>

#include "contracts/Itemwise.h"
#include "equipment/embroider/EmbroiderTexts.h"

namespace {
using namespace embroider_test;

class EmbroiderToolsTest : public EmbroiderTest {
 protected:
  // (3300, 17): a bag item taken up for use on another.
  int TakeUp(IItemInstance* pItem, int nContainer, int nClass, int nSubType) {
    // The position is passed as a pointer to this local array, so it is valid only while SendEvent
    // runs.
    std::int32_t position[2] = {nContainer, 0};
    return Host().SendEvent(3300, 17, reinterpret_cast<EventParam>(pItem), reinterpret_cast<EventParam>(position),
                            nClass, nSubType);
  }
  // (3300, 18): the taken-up tool used on a target in the bag.
  int UseOn(IItemInstance* pTool, IItemInstance* pTarget, int nContainer = 1) {
    // Here the container is the target's, not the tool's, and the pointer comes after the target
    // in the argument order.
    std::int32_t position[2] = {nContainer, 0};
    return Host().SendEvent(3300, 18, reinterpret_cast<EventParam>(pTool), 0, reinterpret_cast<EventParam>(pTarget),
                            reinterpret_cast<EventParam>(position));
  }
  // Takes the tool up and uses it on the costume.
  int Apply(IItemInstance* pTool, int nSubType, IItemInstance* pTarget) {
    // The result of taking up is dropped, so a failure here shows only in what UseOn returns.
    // nSubType is what the event announces; the item's own sub-type is in its record.
    TakeUp(pTool, 1, 58, nSubType);
    return UseOn(pTool, pTarget);
  }
  std::string Cursor() {
    const auto calls = Calls("UI", "SetCursor");
    // No call gives an empty text, the same value the refused cases expect, so "no cursor was set"
    // and "" compare equal.
    return calls.empty() ? "" : calls.back().Text("name");
  }
};

TEST_F(EmbroiderToolsTest, OnlyTheThreeToolsOfTheBagAreTakenUp) {
  struct Case {
    int nContainer, nClass, nSubType, nResult;
    const char* szCursor;
  };
  // The same clear tool serves each case, so the outcomes differ by the container, class and
  // sub-type the event names, not by the item.
  IItemInstance* pTool = PutMaterial(3, kClear);
  const Case cases[] = {
      {1, 58, kClear, 1, UnscrambleText(embroider_texts::kCursorClear)},
      {1, 58, kCut, 1, UnscrambleText(embroider_texts::kCursorCut)},
      {1, 58, kRubbing, 1, UnscrambleText(embroider_texts::kCursorRubbing)},
      {1, 58, kEmbroid, 0, ""},
      {1, 57, kClear, 0, ""},
      {3, 58, kClear, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nSubType);
    Host().Recorder().Clear();
    EXPECT_EQ(TakeUp(pTool, c.nContainer, c.nClass, c.nSubType), c.nResult);
    EXPECT_EQ(Cursor(), c.szCursor);
  }
  // While a tool is held, the host's cancel keeps it.
  unsigned char cancel[16] = {};
  TakeUp(pTool, 1, 58, kCut);
  // With a tool held the module answers 1, writes 1 into the first byte and sets the tool's cursor
  // again for after the cancel.
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 5, cancel), 1);
  EXPECT_EQ(cancel[0], 1);
  EXPECT_EQ(Calls("UI", "SetCursorAfterCancel").back().Text("name"), UnscrambleText(embroider_texts::kCursorCut));
  Host().SendEvent(3300, 19);
  // The byte is reset by hand so that the next query shows that nothing is written once event 19
  // has ended the hold.
  cancel[0] = 0;
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 5, cancel), 0);
  EXPECT_EQ(cancel[0], 0);
}

TEST_F(EmbroiderToolsTest, ATakenUpToolUsedOnACostumeEntersItsModeWithBothCellsLocked) {
  stFashion fashion;
  // The only entry names hole 2, and its embroidery item is expected in cell 3: hole n is shown in
  // cell n + 1, taken from the entry's own index and not from its place in the list.
  fashion.holes = {{2, 2, 63, 8}};
  IItemInstance* pCostume = PutFashion(4, fashion);
  IItemInstance* pTool = PutMaterial(9, kClear, 2);
  EXPECT_EQ(Apply(pTool, kClear, pCostume), 1);
  EXPECT_TRUE(Module()->IsDlgOpen());
  // Mode 3 with 1 for open. Clearing enters mode 3 and rubbing mode 5.
  EXPECT_EQ(UiEventTexts(535), std::vector<std::string>{"3,1"});
  EXPECT_EQ(UiEventTexts(540), std::vector<std::string>{""});
  EXPECT_EQ(LockedCells(), (std::vector<int>{4, 9}));
  // The lock covers the whole stack of two, although a request names only one piece.
  EXPECT_EQ(Locked(9), 2);
  EXPECT_EQ(RefTarget(0), 4);
  EXPECT_EQ(Cell(3).first, 20721018);
  EXPECT_EQ(Calls("Itemwise", "PostRClickDrop").size(), 1u);
  // The tool is no longer held; the dialog is open, so a second use is not ours.
  unsigned char cancel[16] = {};
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 5, cancel), 0);
  TakeUp(pTool, 1, 58, kClear);
  EXPECT_EQ(UseOn(pTool, pCostume), 0);
  // Closing gives both cells back; the next tool locks only its own.
  Lua("lua_EquipEmbroider_SetMode(-1)");
  // Locks and references are both given back. If either stayed on the costume, the next tool could
  // not be shown to lock just cells 4 and 11.
  EXPECT_TRUE(LockedCells().empty());
  EXPECT_EQ(Refs(4), 0);
  IItemInstance* pCut = PutMaterial(11, kCut);
  EXPECT_EQ(Apply(pCut, kCut, pCostume), 1);
  EXPECT_EQ(LockedCells(), (std::vector<int>{4, 11}));
  EXPECT_EQ(UiEventTexts(541), std::vector<std::string>{""});
}

TEST_F(EmbroiderToolsTest, EachToolRefusesWhatItCannotWorkOn) {
  struct Case {
    const char* szWhat;
    int nSubType;
    stFashion target;
    int nToolAttr;
    std::vector<int> reminders;
    int nResult;
  };
  stFashion notCostume, expired, carries21;
  // Only the record's class differs from a usable costume; the item kind and id stay the same.
  notCostume.bCostume = false;
  // Time-limited with no seconds left is what counts as expired in these cases.
  expired.bTimed = true;
  carries21.holes = {{0, 2, 21, 5}};
  const Case cases[] = {
      {"clear: no costume", kClear, notCostume, 0, {55170}, 0},
      {"clear: expired", kClear, expired, 0, {55169}, 0},
      {"cut: no costume", kCut, notCostume, 0, {55171}, 0},
      {"cut: expired is cut", kCut, expired, 0, {}, 1},
      {"rubbing: no costume", kRubbing, notCostume, 0, {55172}, 0},
      {"rubbing: expired", kRubbing, expired, 0, {55173}, 0},
      {"rubbing: the same attribute", kRubbing, carries21, 21, {55174}, 0},
      {"rubbing: another attribute", kRubbing, carries21, 18, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    // The dialog must be closed before the cells are refilled: a case that succeeded leaves it
    // open, and an open dialog does not accept another tool use.
    Lua("lua_EquipEmbroider_SetMode(-1)");
    IItemInstance* pCostume = PutFashion(4, c.target);
    // The value 70 differs from the 5 in the costume's hole, yet attribute 21 on both sides is
    // still refused: the attribute alone decides. With 18 the dialog opens.
    IItemInstance* pTool = PutMaterial(9, c.nSubType, 1, false, c.nToolAttr, 70);
    Host().Recorder().Clear();
    // A refusal also returns 0, the same as an event that is not the module's, so the reminder is
    // what tells the two apart.
    EXPECT_EQ(Apply(pTool, c.nSubType, pCostume), c.nResult);
    EXPECT_EQ(Reminders(), c.reminders);
    EXPECT_EQ(Module()->IsDlgOpen(), c.nResult == 1);
  }
  // A tool of another kind than the one taken up is not this module's.
  Lua("lua_EquipEmbroider_SetMode(-1)");
  IItemInstance* pCostume = PutFashion(4);
  IItemInstance* pEmbroid = PutMaterial(9, kEmbroid);
  Host().Recorder().Clear();
  // The event announces a clear tool but the item is an embroidery material, so the use is
  // declined without a reminder.
  TakeUp(pEmbroid, 1, 58, kClear);
  EXPECT_EQ(UseOn(pEmbroid, pCostume), 0);
  IItemInstance* pClear = PutMaterial(10, kClear);
  // The tool is right this time, but the target's position names container 3 and not the bag,
  // which is declined just as quietly.
  EXPECT_EQ(UseOn(pClear, pCostume, 3), 0);
  EXPECT_TRUE(Reminders().empty());
  EXPECT_FALSE(Module()->IsDlgOpen());
}

TEST_F(EmbroiderToolsTest, TheRubbingToolShowsTheAttributeItCarries) {
  struct Case {
    int nAttr;
    const char* szShown;
  };
  // Attribute 26 is known and shown with its value. 22 and -3 have no entry to show, so both
  // numbers become -1, even though the tool still carries the value 900.
  const Case cases[] = {{26, "26,900"}, {22, "-1,-1"}, {-3, "-1,-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nAttr);
    Lua("lua_EquipEmbroider_SetMode(-1)");
    IItemInstance* pCostume = PutFashion(4);
    IItemInstance* pTool = PutMaterial(9, kRubbing, 1, true, c.nAttr, 900);
    Host().Recorder().Clear();
    ASSERT_EQ(Apply(pTool, kRubbing, pCostume), 1);
    EXPECT_EQ(UiEventTexts(535), std::vector<std::string>{"5,1"});
    EXPECT_EQ(UiEventTexts(542), std::vector<std::string>{c.szShown});
    // In this mode cell 4 holds a reference to the tool in the bag, while cell 0 is the costume's.
    EXPECT_EQ(RefTarget(4), 9);
    EXPECT_EQ(LuaNumber("lua_EquipEmbroider_IsToolBound()"), 1);
  }
}

TEST_F(EmbroiderToolsTest, ClearingAndCuttingGoBehindTheSafeLockWritingOnlyTheirBytes) {
  struct Case {
    const char* szFunction;
    int nSubType, nOp, nGuard, nDoneRemind;
  };
  const Case cases[] = {
      {"lua_EquipEmbroider_ClearHole", kClear, 20, 40, 55165},
      {"lua_EquipEmbroider_CutHole", kCut, 21, 39, 55166},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nOp);
    Lua("lua_EquipEmbroider_SetMode(-1)");
    IItemInstance* pCostume = PutFashion(4);
    IItemInstance* pTool = PutMaterial(9, c.nSubType);
    Apply(pTool, c.nSubType, pCostume);
    // A known filler in the shared buffer makes visible which bytes the request writes: whatever
    // still reads 0x66 afterwards was left untouched.
    FillLoginBuffer('\x66');
    Host().Recorder().Clear();
    Lua(std::string(c.szFunction) + "(2)");
    // Clearing and cutting share message 22 and differ in the op byte and the guard kind, 40 for
    // clearing and 39 for cutting.
    const auto guarded = Calls("SafeLock", "SendGuarded");
    ASSERT_EQ(guarded.size(), 1u);
    EXPECT_EQ(guarded[0].Int("kind"), c.nGuard);
    EXPECT_EQ(guarded[0].Int("msg"), 22);
    EXPECT_EQ(guarded[0].Int("flag"), 1);
    EXPECT_EQ(guarded[0].Int("a"), -1);
    EXPECT_EQ(guarded[0].Int("b"), -1);
    const auto sent = Calls("SafeLock", "Sent");
    ASSERT_EQ(sent.size(), 1u);
    const std::string body = sent[0].Bytes("body");
    // Ten bytes: the op, then the costume as container 1, 0xFF, cell 4 and count 1, then hole 2,
    // then the tool in the same four-byte form with cell 9. The rest keeps the filler.
    EXPECT_EQ(body.substr(0, 10), std::string({static_cast<char>(c.nOp), 1, '\xFF', 4, 1, 2, 1, '\xFF', 9, 1}));
    EXPECT_EQ(body.substr(10), std::string(equip::kEquipOpReqSize - 10, '\x66'));
    // Success: the tool goes back, the costume stays.
    Host().Recorder().Clear();
    EXPECT_EQ(Reply(c.nOp, 0), 0);
    EXPECT_EQ(Reminders().front(), c.nDoneRemind);
    // Only the tool's lock is released by a success. The costume stays locked and referenced in
    // cell 0, so another hole can be worked on without placing it again.
    EXPECT_EQ(LockedCells(), std::vector<int>{4});
    EXPECT_EQ(RefTarget(0), 4);
  }
  // The record was last cleared just before the reply to the cut, so this also proves that a
  // success gives exactly one reminder.
  EXPECT_EQ(Reminders(), (std::vector<int>{55166}));
}

TEST_F(EmbroiderToolsTest, WithoutAChosenToolTheFirstOfTheBagIsTakenBoundFirst) {
  IItemInstance* pCostume = PutFashion(4);
  IItemInstance* pTool = PutMaterial(9, kClear);
  Apply(pTool, kClear, pCostume);
  Lua("lua_EquipEmbroider_ReleaseTool()");
  EXPECT_EQ(LockedCells(), std::vector<int>{4});
  // The bound tool lies in a later cell than the unbound one at 9, so picking cell 12 shows that
  // being bound counts for more than the order in the bag.
  PutMaterial(12, kClear, 1, true);
  Host().Recorder().Clear();
  Lua("lua_EquipEmbroider_ClearHole(0)");
  ASSERT_EQ(Calls("SafeLock", "Sent").size(), 1u);
  // Offset 8 is the tool's bag cell: one byte of op, four of costume, one of hole, then the tool's
  // container and 0xFF come before it.
  EXPECT_EQ(static_cast<unsigned char>(Calls("SafeLock", "Sent")[0].Bytes("body")[8]), 12);
  // No cut tool anywhere.
  Host().Recorder().Clear();
  Lua("lua_EquipEmbroider_CutHole(0)");
  EXPECT_EQ(Reminders(), std::vector<int>{55184});
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
  // Holes are numbered 0 to 2, so 3 is rejected even though clear tools are in the bag. The record
  // was not cleared since the failed cut, so nothing may have gone out for either call.
  Lua("lua_EquipEmbroider_ClearHole(3)");
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
}

TEST_F(EmbroiderToolsTest, TransferGoesOutDirectlyAndItsErrorIsShown) {
  IItemInstance* pCostume = PutFashion(4);
  IItemInstance* pTool = PutMaterial(9, kRubbing, 1, false, 25, 3);
  Apply(pTool, kRubbing, pCostume);
  FillLoginBuffer('\x55');
  Host().Recorder().Clear();
  Lua("lua_EquipEmbroider_Transfer(1)");
  const auto sent = Calls(keys::kLoginMgr, "SendMsg");
  ASSERT_EQ(sent.size(), 1u);
  // The message and the op both happen to be 22 here. The message number is the one clearing and
  // cutting use too; the op is the first byte of the body.
  EXPECT_EQ(sent[0].Int("msg"), 22);
  const std::string body = sent[0].Bytes("body");
  EXPECT_EQ(body.substr(0, 10), std::string({22, 1, '\xFF', 4, 1, 1, 1, '\xFF', 9, 1}));
  EXPECT_EQ(body.substr(10), std::string(equip::kEquipOpReqSize - 10, '\x55'));
  Host().Recorder().Clear();
  Reply(22, 9001);
  EXPECT_EQ(Reminders(), std::vector<int>{9001});
  // An error does not touch the mode, so the player can try again with the same costume and tool,
  // as the next request does.
  EXPECT_TRUE(UiEventTexts(535).empty());
  Lua("lua_EquipEmbroider_Transfer(1)");
  Host().Recorder().Clear();
  Reply(22, 0);
  EXPECT_EQ(Reminders(), std::vector<int>{55167});
  // Unlike clearing and cutting, a successful transfer closes the dialog: mode 5 is reported with
  // 0.
  EXPECT_EQ(UiEventTexts(535), std::vector<std::string>{"5,0"});
}

// ---- the attribute change

class AttrChangeTest : public EmbroiderToolsTest {
 protected:
  void OpenPanel() {
    Npc(kNpcAttrChange);
    Host().Recorder().Clear();
  }
  stFashion Bound() {
    stFashion fashion;
    fashion.bBound = true;
    return fashion;
  }
};

TEST_F(AttrChangeTest, TwoBoundCostumesArePutOnThePanel) {
  OpenPanel();
  PutFashion(4, Bound());
  PutFashion(6, Bound());
  PutFashion(8);
  EXPECT_EQ(Drop(4, kPanel, 0), 1);
  // While the panel is in use, a drop on the dialog's own element counts as well and keeps its
  // cell number.
  EXPECT_EQ(Drop(6, kCells, 1), 1);
  // Cell 99 takes the drop but places nothing, which is why the list below has no second entry for
  // bag cell 4.
  EXPECT_EQ(Drop(4, kPanel, 99), 1);
  // A click names no cell, so -1 is handed to the item logic.
  EXPECT_EQ(Click(6), 1);
  // The unbound costume is also answered with 1: the drop is consumed, and the refusal is told by
  // the text instead.
  EXPECT_EQ(Drop(8, kPanel, 1), 1);
  std::vector<std::pair<int, int>> puts;
  for (const auto& call : Calls("Itemwise", "PutToPanel")) puts.push_back({call.Int("bagIndex"), call.Int("cell")});
  EXPECT_EQ(puts, (std::vector<std::pair<int, int>>{{4, 0}, {6, 1}, {6, -1}}));
  EXPECT_EQ(UiEventTexts(539).size(), 3u);
  const auto texts = Calls("RemindSystem", "ShowText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Int("style"), 53000);
  EXPECT_EQ(texts[0].Text("text"), "只有绑定的时装才能进行属性转移");
}

TEST_F(AttrChangeTest, TheChangeNamesCellOneThenCellZeroAndItsReplyShowsThePreview) {
  OpenPanel();
  PutFashion(4, Bound());
  PutFashion(6, Bound());
  // An empty panel cell sends nothing.
  m_pItemLogic->Set("GetPanelBagIndex.0", 4);
  // Cell 1 has no answer yet, so only one of the two costumes is known and no request is made.
  Lua("lua_SendAttrChangeReqToSvr()");
  EXPECT_TRUE(Sent().empty());
  m_pItemLogic->Set("GetPanelBagIndex.1", 6);
  Lua("lua_SendAttrChangeReqToSvr()");
  // Bag cell 6 lies in panel cell 1 and comes first in the record, bag cell 4 from panel cell 0
  // second. Swapping them would exchange the roles of the two costumes.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{{157, Record({32, 1, 0xFF, 6, 1, 1, 0xFF, 4, 1})}}));
  // An error is shown; nothing else changes.
  Host().Recorder().Clear();
  Reply(32, 3210);
  EXPECT_EQ(Reminders(), std::vector<int>{3210});
  EXPECT_TRUE(Calls("Itemwise", "ClearPutPanel").empty());
  // Success: the panel empties and the changed costume is its owner.
  std::string image(item_data::kSize, '\0');
  // The reply carries a complete item image. Its id is neither costume's own, so the preview can
  // only have been built from the reply.
  Put32(image, item_data::kItemId, 16009999);
  image[item_data::kBound] = 1;
  Host().Recorder().Clear();
  Reply(32, 0, image);
  EXPECT_EQ(Calls("Itemwise", "ClearPutPanel").size(), 1u);
  EXPECT_EQ(Reminders(), std::vector<int>{22817});
  const auto made = Calls("Itemwise", "CreateItem");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].Int("type"), 2);
  EXPECT_EQ(made[0].Int("id"), 16009999);
  EXPECT_EQ(Calls("Itemwise", "SetPanelOwner").back().Int("id"), 16009999);
  // Index 99 stands for the preview, which the module draws itself; the ordinary panel cell 0 is
  // left to the host.
  EXPECT_EQ(DrawCell(kPanel, 99), 1);
  EXPECT_EQ(Calls("Itemwise", "DisplayView.Draw").size(), 1u);
  EXPECT_EQ(DrawCell(kPanel, 0), 0);
  m_pItemLogic->SetText("DisplayView.BuildTip", "改后的时装");
  stTooltipRecord tip;
  tip.nContainer = kPanel;
  tip.nIndex = 99;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, kPanel, &tip), 1);
  EXPECT_STREQ(tip.szText, "改后的时装");
  // The next placement drops the preview.
  const double nLive = LuaNumber("host.item_counts().live");
  Drop(4, kPanel, 0);
  EXPECT_EQ(Calls("Itemwise", "SetPanelOwner").back().Int("id"), 0);
  EXPECT_EQ(LuaNumber("host.item_counts().live"), nLive - 1);
}

TEST_F(AttrChangeTest, EmptyPanelCellsTellWhatGoesInThem) {
  OpenPanel();
  const std::pair<int, const char*> cases[] = {{0, "放入要集成的时装"}, {1, "放入要需要转移的时装"}, {2, ""}, {99, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    stTooltipRecord tip;
    tip.nContainer = kPanel;
    tip.nIndex = c.first;
    // The tooltip is answered with 1 even where the text stays empty, as for cell 2 outside the
    // panel and for 99 without a preview.
    EXPECT_EQ(Host().Callback(UICB_TOOLTIP, kPanel, &tip), 1);
    EXPECT_STREQ(tip.szText, c.second);
  }
  // Closing empties the panel and drops the preview.
  Lua("lua_EquipEmbroider_SetMode(-1)");
  EXPECT_EQ(Calls("Itemwise", "ClearPutPanel").size(), 1u);
}

}  // namespace
