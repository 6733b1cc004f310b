// Costume embroidery through the stand-in host: opening by NPC function,
// placing a costume, the holes, the requests of ops 17 to 19, 23 and 24,
// the hole-opening confirmation, the replies, the material cells with
// their overlay, and every way the dialog closes.
#include "tests/equipment/embroider/EmbroiderFixture.h"

#include "contracts/Itemwise.h"
#include "equipment/embroider/EmbroiderTexts.h"
#include "harness/image/ImageControl.h"

namespace {
using namespace embroider_test;

class EquipEmbroiderTest : public EmbroiderTest {};

TEST_F(EquipEmbroiderTest, TheNpcFunctionsOpenTheirModes) {
  struct Case {
    int nFunction;
    const char* szOpened;
  };
  const Case cases[] = {{kNpcSplit, "0,1"}, {kNpcOpenHole, "1,1"}, {kNpcEmbroid, "2,1"}, {kNpcAttrChange, "6,1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nFunction);
    // Closing comes before the record is cleared, so the close event of the previous mode does not
    // mix with the opening one.
    Lua("lua_EquipEmbroider_SetMode(-1)");
    Host().Recorder().Clear();
    EXPECT_EQ(Npc(c.nFunction), 1);
    EXPECT_EQ(UiEventTexts(535), std::vector<std::string>{c.szOpened});
    EXPECT_TRUE(Module()->IsDlgOpen());
    EXPECT_EQ(Calls("Itemwise", "OpenPutPanel").size(), c.nFunction == kNpcAttrChange ? 1u : 0u);
  }
  // The attribute change has to stay the last case: the record is cleared at the start of each
  // round, so only its panel call is still there to read.
  const auto panel = Calls("Itemwise", "OpenPutPanel");
  EXPECT_EQ(panel[0].Int("cells"), 2);
  EXPECT_EQ(panel[0].Int("container"), kPanel);
  Lua("lua_EquipEmbroider_SetMode(-1)");
  Host().Recorder().Clear();
  // A function number that is not one of the four is passed on with 0 and leaves the dialog
  // closed.
  EXPECT_EQ(Npc(90), 0);
  EXPECT_TRUE(UiEventTexts(535).empty());
  EXPECT_FALSE(Module()->IsDlgOpen());
}

TEST_F(EquipEmbroiderTest, HoverAsksForTheElementsTipWhileTheDialogIsOpen) {
  for (const int nElement : {kCells, kPanel}) {
    SCOPED_TRACE(nElement);
    stHoverRecord hover;
    hover.nContainer = nElement;
    hover.bShowTip = 1;
    // While the dialog is closed the hover is left to others, so the record's fields are checked
    // only after the second call.
    EXPECT_EQ(Host().Callback(UICB_HOVER, nElement, &hover), 0);
    Npc(kNpcEmbroid);
    EXPECT_EQ(Host().Callback(UICB_HOVER, nElement, &hover), 1);
    EXPECT_EQ(hover.bTipRequest, 1);
    EXPECT_EQ(hover.bShowTip, 0);
    EXPECT_EQ(hover.bElementTip, 1);
    // The next element must start with a closed dialog too, or its first hover would be answered
    // with 1.
    Lua("lua_EquipEmbroider_SetMode(-1)");
  }
}

TEST_F(EquipEmbroiderTest, TheDialogCellsHaveOneOwner) {
  // Gem splitting shows its gems in the same cells.
  Lua("lua_StoneSplit_OpenOrClose(1)");
  // The function is still the module's own and is answered with 1; the hint tells the player why
  // no dialog appeared.
  EXPECT_EQ(Npc(kNpcEmbroid), 1);
  EXPECT_FALSE(Module()->IsDlgOpen());
  EXPECT_TRUE(UiEventTexts(535).empty());
  const auto hints = Calls(keys::kHintSystem, "ShowHint");
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].Text("text"), UnscrambleText(embroider_texts::kHintCellsTaken));
  // The attribute change uses its own panel.
  EXPECT_EQ(Npc(kNpcAttrChange), 1);
  EXPECT_TRUE(Module()->IsDlgOpen());
}

TEST_F(EquipEmbroiderTest, ACostumePlacedForSplittingIsLockedAndShowsItsProduct) {
  Npc(kNpcSplit);
  stFashion timed;
  timed.nHoles = 2;
  timed.bTimed = true;
  // One second over an hour is shown as two hours: the remaining time is rounded up, not down.
  timed.nSecondsLeft = 3601;
  PutFashion(3, timed);
  EXPECT_EQ(Drop(3), 1);
  EXPECT_EQ(Locked(3), 1);
  EXPECT_EQ(Refs(3), 1);
  EXPECT_EQ(RefTarget(0), 3);
  EXPECT_EQ(Cell(6), (std::pair<int, int>{20719010, 1}));
  // The first number is the hole count of the record. The second is 2 for this time-limited
  // costume and 3 for the bound permanent one below.
  EXPECT_EQ(UiEventTexts(537), std::vector<std::string>{"2,2,'2小时'"});
  // A bound permanent costume by a click: the previous one goes back.
  stFashion bound;
  bound.bBound = true;
  PutFashion(5, bound);
  Host().Recorder().Clear();
  EXPECT_EQ(Click(5), 1);
  EXPECT_EQ(LockedCells(), std::vector<int>{5});
  EXPECT_EQ(Refs(3), 0);
  // The product follows the binding: an unbound costume gives 20719010, whether time-limited or
  // permanent, and a bound one 20719011.
  EXPECT_EQ(Cell(6), (std::pair<int, int>{20719011, 1}));
  EXPECT_EQ(UiEventTexts(537), std::vector<std::string>{"3,3,''"});
}

TEST_F(EquipEmbroiderTest, PlacingRefusesWhatEachModeCannotTake) {
  struct Case {
    const char* szWhat;
    int nFunction;
    stFashion fashion;
    int nLockState;
    std::vector<int> reminders;
  };
  stFashion notCostume, expired, noRecord, permanent;
  notCostume.bCostume = false;
  expired.bTimed = true;
  // The item keeps its kind, id and data but has no record to say that it is a costume, so it is
  // refused with the same reminder as an item of another class.
  noRecord.bRecord = false;
  const Case cases[] = {
      {"split: no costume", kNpcSplit, notCostume, 0, {55175}},
      {"split: expired", kNpcSplit, expired, 0, {55176}},
      {"split: time-locked", kNpcSplit, permanent, 2, {55186}},
      {"split: no record is no costume", kNpcSplit, noRecord, 0, {55175}},
      {"open: no costume", kNpcOpenHole, notCostume, 0, {55177}},
      {"open: expired", kNpcOpenHole, expired, 0, {55178}},
      {"open: time-locked is no matter", kNpcOpenHole, permanent, 2, {}},
      {"embroider: no costume", kNpcEmbroid, notCostume, 0, {55180}},
      {"embroider: expired", kNpcEmbroid, expired, 0, {55181}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Lua("lua_EquipEmbroider_SetMode(-1)");
    Npc(c.nFunction);
    // Set anew in each case, so the state 2 of one case does not carry over to the next. Splitting
    // refuses it, while opening holes accepts it.
    m_pItemLogic->Set("GetTimeLockState", c.nLockState);
    PutFashion(4, c.fashion);
    Host().Recorder().Clear();
    // The drop is consumed whether or not the costume is accepted; the reminder, the lock and the
    // reference show which it was.
    EXPECT_EQ(Drop(4), 1);
    EXPECT_EQ(Reminders(), c.reminders);
    const bool bPlaced = c.reminders.empty();
    EXPECT_EQ(Locked(4), bPlaced ? 1 : 0);
    EXPECT_EQ(RefTarget(0), bPlaced ? 4 : -1);
  }
}

TEST_F(EquipEmbroiderTest, DropsAndClicksOutsideTheirPlaceAreLeftAlone) {
  PutFashion(4);
  // Closed: neither is the module's.
  EXPECT_EQ(Drop(4), 0);
  EXPECT_EQ(Click(4), 0);
  Npc(kNpcEmbroid);
  // Another cell of the dialog takes the drop without placing.
  EXPECT_EQ(Drop(4, kCells, 2), 1);
  EXPECT_EQ(Locked(4), 0);
  stDropRecord fromElsewhere;
  fromElsewhere.nSrcContainer = 3;
  fromElsewhere.nDstContainer = kCells;
  EXPECT_EQ(Host().Callback(UICB_DROP, kCells, &fromElsewhere), 0);
  // A costume whose whole stack another dialog took stays where it is.
  BagItem(4)->SetField(ITEM_FIELD_REFERENCES, 1);
  EXPECT_EQ(Drop(4), 1);
  EXPECT_EQ(Locked(4), 0);
  EXPECT_TRUE(Reminders().empty());
}

TEST_F(EquipEmbroiderTest, TheHolesShowTheirEmbroideryItems) {
  Npc(kNpcOpenHole);
  stFashion fashion;
  // Three kinds of hole: embroidered with a known attribute, state 1 without an attribute, and
  // embroidered with attribute 22, which has no item to show.
  fashion.holes = {{0, 2, 21, 40}, {1, 1, 0, 0}, {2, 2, 22, 5}};
  PutFashion(2, fashion);
  Drop(2);
  EXPECT_EQ(Cell(1), (std::pair<int, int>{20721010, 1}));
  EXPECT_EQ(Cell(2), (std::pair<int, int>{0, 0}));
  // An attribute outside the table shows nothing.
  EXPECT_EQ(Cell(3), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(UiEventTexts(538), std::vector<std::string>{"1"});
  Lua(R"(
    local h = lua_EquipEmbroider_GetHoleInfo(0)
    result = h.nHoleStat * 10000 + h.nAttr * 100 + h.nValue
  )");
  EXPECT_EQ(LuaNumber("result"), 2 * 10000 + 21 * 100 + 40);
  EXPECT_EQ(LuaNumber("lua_EquipEmbroider_GetHoleInfo(3) == nil and 1 or 0"), 1);
  // This count is what opening hole 2 asks for: six pieces, which the confirmation test supplies
  // as stacks of five and one.
  EXPECT_EQ(LuaNumber("lua_EquipEmbroider_GetHoleMaterialCount(2)"), 6);
  EXPECT_EQ(LuaNumber("lua_EquipEmbroider_GetHoleMaterialCount(3) == nil and 1 or 0"), 1);
}

TEST_F(EquipEmbroiderTest, SplittingSendsTheCostumeAndItsReplyEmptiesTheDialog) {
  Npc(kNpcSplit);
  // Without a costume the request ends in a reminder and nothing goes to the server.
  Lua("lua_EquipEmbroider_Split()");
  EXPECT_EQ(Reminders(), std::vector<int>{55185});
  EXPECT_TRUE(Sent().empty());
  PutFashion(7);
  Drop(7);
  Lua("lua_EquipEmbroider_Split()");
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], (std::pair<int, std::string>{105, Record({17, 1, 0xFF, 7, 1})}));
  // An error changes nothing but the reminder.
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(17, 4321), 0);
  EXPECT_EQ(Reminders(), std::vector<int>{4321});
  // The lock and the reference survive an error, so the same costume can be sent again without
  // placing it anew.
  EXPECT_EQ(Locked(7), 1);
  EXPECT_EQ(RefTarget(0), 7);
  Lua("lua_EquipEmbroider_Split()");
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(17, 0), 0);
  EXPECT_EQ(Reminders(), std::vector<int>{55162});
  // The costume's cell and the product's cell are both emptied, and the lock is released although
  // the test's bag still holds the item.
  EXPECT_EQ(Cell(0), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(Cell(6), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(Locked(7), 0);
  EXPECT_EQ(Refs(7), 0);
  EXPECT_EQ(UiEventTexts(537), std::vector<std::string>{"-1,-1,''"});
  EXPECT_EQ(LuaNumber("lua_EquipEmbroider_IsFashionChosen()"), 0);
}

TEST_F(EquipEmbroiderTest, ASuccessForACostumeThatLeftTheDialogChangesNothing) {
  Npc(kNpcSplit);
  PutFashion(7);
  PutFashion(8);
  Drop(7);
  Lua("lua_EquipEmbroider_Split()");
  // Dropping the second costume replaces the first while its request is still unanswered.
  Drop(8);
  Host().Recorder().Clear();
  Reply(17, 0);
  // The reply belongs to costume 7. Acting on it would release costume 8, which was never sent, so
  // even the success reminder is left out.
  EXPECT_TRUE(Reminders().empty());
  EXPECT_EQ(LockedCells(), std::vector<int>{8});
  EXPECT_EQ(RefTarget(0), 8);
}

TEST_F(EquipEmbroiderTest, HoleOpeningMaterialsAreSentAtOnceUnlessBoundOnesWouldBindTheCostume) {
  Npc(kNpcOpenHole);
  PutFashion(1);
  Drop(1);
  // The key names the sub-type 210 and the mode 1; the answer means two pieces from bag cell 9.
  m_pItemLogic->SetText("CollectItems.210.1", "9:2");
  Lua("lua_EquipEmbroider_OpenHole(1)");
  const auto picks = Calls("Itemwise", "CollectItems");
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].Int("class"), 58);
  EXPECT_EQ(picks[0].Int("needed"), 2);
  EXPECT_EQ(picks[0].Int("mode"), 1);
  EXPECT_EQ(picks[0].Int("allOrNothing"), 1);
  // After the costume come hole 1, the number of stacks (1, then a zero byte) and each stack as
  // container, 0xFF, cell and count.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{{106, Record({18, 1, 0xFF, 1, 1, 1, 1, 0, 1, 0xFF, 9, 2})}}));
  EXPECT_TRUE(Host().UI().MessageBoxes().empty());
  // Nothing waits for a confirmation: an answer sends nothing.
  Host().Recorder().Clear();
  // A yes with no question open must not repeat the request that was already sent.
  Lua("host.answer_box(1)");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EquipEmbroiderTest, BoundMaterialsOnAnUnboundCostumeAreSentOnceAfterTheConfirmation) {
  Npc(kNpcOpenHole);
  PutFashion(1);
  Drop(1);
  // The general answer -1 makes the first search, for unbound materials, fail; the keyed answer
  // below then lets mode 2 find the bound ones.
  m_pItemLogic->Set("CollectItems", -1);
  m_pItemLogic->SetText("CollectItems.210.2", "4:5,6:1");
  Lua("lua_EquipEmbroider_OpenHole(2)");
  // The costume would become bound through these materials, so nothing may be sent before the
  // player agrees.
  EXPECT_TRUE(Sent().empty());
  const auto& boxes = Host().UI().MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "使用了已绑定的织女梭，使用后时装将会/C27与角色绑定/C00，是否确认使用？");
  EXPECT_EQ(boxes[0].strCaption, "提示");
  EXPECT_EQ(boxes[0].nType, 1);
  EXPECT_EQ(boxes[0].nValues[0], 33);
  EXPECT_EQ(boxes[0].nValues[1], 33);
  EXPECT_EQ(boxes[0].strName, "Check Message");
  Lua("host.answer_box(1)");
  // Two stacks make up the six pieces that hole 2 needs, five from cell 4 and one from cell 6, and
  // the stack count in the record is 2.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{
                        {106, Record({18, 1, 0xFF, 1, 1, 2, 2, 0, 1, 0xFF, 4, 5, 1, 0xFF, 6, 1})}}));
  Host().Recorder().Clear();
  // The first yes used up the waiting request, so a second one finds nothing to send.
  Lua("host.answer_box(1)");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EquipEmbroiderTest, AConfirmationNeverSendsForAnotherCostumeOrAfterARefusal) {
  Npc(kNpcOpenHole);
  PutFashion(1);
  PutFashion(2);
  m_pItemLogic->Set("CollectItems", -1);
  m_pItemLogic->SetText("CollectItems.210.2", "4:1");
  Drop(1);
  Lua("lua_EquipEmbroider_OpenHole(0)");
  // The question was asked about costume 1. Once costume 2 lies in the dialog, a yes must not bind
  // or change either of them.
  Drop(2);
  Lua("host.answer_box(1)");
  EXPECT_TRUE(Sent().empty());
  Lua("lua_EquipEmbroider_OpenHole(0)");
  // Refusing drops the waiting request, so the later yes has nothing left to confirm.
  Lua("host.answer_box(0)");
  Lua("host.answer_box(1)");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EquipEmbroiderTest, TooFewHoleOpeningMaterialsAreRefused) {
  Npc(kNpcOpenHole);
  stFashion bound;
  bound.bBound = true;
  for (const bool bBound : {false, true}) {
    SCOPED_TRACE(bBound);
    PutFashion(1, bBound ? bound : stFashion{});
    Drop(1);
    Host().Recorder().Clear();
    // With -1 for every search there is no set of materials to offer, so an unbound costume gets
    // the reminder and not the question.
    m_pItemLogic->Set("CollectItems", -1);
    Lua("lua_EquipEmbroider_OpenHole(2)");
    EXPECT_EQ(Reminders(), std::vector<int>{55179});
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Host().UI().MessageBoxes().empty());
  }
  // A bound costume takes bound materials without asking.
  m_pItemLogic->SetText("CollectItems.210.2", "3:1");
  // The loop ended with the bound costume in the dialog. Hole 0 needs a single piece, and the
  // bound one is sent directly because the costume cannot become more bound than it is.
  Lua("lua_EquipEmbroider_OpenHole(0)");
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_TRUE(Host().UI().MessageBoxes().empty());
  const auto modes = Calls("Itemwise", "CollectItems");
  EXPECT_EQ(modes.back().Int("mode"), 2);
}

TEST_F(EquipEmbroiderTest, EmbroideringTakesTheFirstBoundMaterial) {
  Npc(kNpcEmbroid);
  PutFashion(1);
  Drop(1);
  Lua("lua_EquipEmbroider_Embroid(0)");
  EXPECT_EQ(Reminders(), std::vector<int>{55182});
  EXPECT_TRUE(Sent().empty());
  PutMaterial(5, kEmbroid, 3);
  PutMaterial(9, kEmbroid, 2, true);
  // The bound stack lies behind the unbound one in the bag and is still chosen. One piece is sent,
  // not the stack.
  Lua("lua_EquipEmbroider_Embroid(2)");
  // Hole 3 does not exist, so the record of sent requests below holds just the one for hole 2.
  Lua("lua_EquipEmbroider_Embroid(3)");
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{{107, Record({19, 1, 0xFF, 1, 1, 2, 1, 0xFF, 9, 1})}}));
  // Expired materials are of no use: the unbound one is next.
  m_pItemLogic->Set("IsItemExpired", 1);
  Host().Recorder().Clear();
  Lua("lua_EquipEmbroider_Embroid(1)");
  EXPECT_EQ(Reminders(), std::vector<int>{55182});
}

TEST_F(EquipEmbroiderTest, TheAttributeOfferComesWithTheReplyAndIsResetOnRequest) {
  Npc(kNpcEmbroid);
  stFashion fashion;
  fashion.holes = {{1, 2, 21, 30}};
  PutFashion(1, fashion);
  Drop(1);
  PutMaterial(5, kEmbroid);
  // Changing an attribute needs an embroidery material and a clear tool. Only the first is in the
  // bag, so the missing tool is reported.
  Lua("lua_EquipEmbroider_ChangeAttr(1)");
  EXPECT_EQ(Reminders(), std::vector<int>{55183});
  EXPECT_TRUE(Sent().empty());
  PutMaterial(6, kClear);
  // The fraction is cut off, so 1.7 means hole 1. The record names the costume, the hole, the
  // material in cell 5 and the clear tool in cell 6.
  Lua("lua_EquipEmbroider_ChangeAttr(1.7)");
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{
                        {107, Record({23, 1, 0xFF, 1, 1, 1, 1, 0xFF, 5, 1, 1, 0xFF, 6, 1})}}));
  // Sending the request offers nothing yet; the offer exists only once a successful reply has
  // brought it.
  EXPECT_EQ(LuaNumber("lua_EquipEmbroider_GetOffer() == nil and 1 or 0"), 1);
  // An error is shown and offers nothing.
  Host().Recorder().Clear();
  Reply(23, 777);
  EXPECT_EQ(Reminders(), std::vector<int>{777});
  Lua("lua_EquipEmbroider_ChangeAttr(1)");
  // The offer takes four bytes: the attribute in the first and a 16-bit value from offset 2. The
  // hole is not among them, so it has to come from the request.
  std::string offer(4, '\0');
  offer[0] = 62;
  Put16(offer, 2, 450);
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(23, 0, offer), 0);
  EXPECT_TRUE(Reminders().empty());
  EXPECT_EQ(UiEventTexts(539), std::vector<std::string>{"1"});
  Lua("local o = lua_EquipEmbroider_GetOffer(); result = o.nHoleIndex * 100000 + o.nAttr * 1000 + o.nValue");
  EXPECT_EQ(LuaNumber("result"), 1 * 100000 + 62 * 1000 + 450);
  // Resetting keeps (1) or drops (else) the offer of the hole.
  Host().Recorder().Clear();
  Lua("lua_EquipEmbroider_ResetAttr(1); lua_EquipEmbroider_ResetAttr(0)");
  // The script's 1 is sent as 2 and its 0 as 1. Both calls go out, so sending a reset does not
  // discard the offer; the successful reply does.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{{107, Record({24, 1, 0xFF, 1, 1, 1, 2})},
                                                              {107, Record({24, 1, 0xFF, 1, 1, 1, 1})}}));
  Host().Recorder().Clear();
  Reply(24, 0);
  EXPECT_EQ(Reminders(), std::vector<int>{55168});
  EXPECT_EQ(LuaNumber("lua_EquipEmbroider_GetOffer() == nil and 1 or 0"), 1);
  // Without a chosen hole nothing is reset.
  Host().Recorder().Clear();
  Lua("lua_EquipEmbroider_ResetAttr(1)");
  EXPECT_TRUE(Sent().empty());
}

class EquipEmbroiderDrawTest : public EmbroiderTest {
 protected:
  void BeforeStart() override {
    // The picture must be known before the module starts, which is why this sits in BeforeStart.
    // It has three frames, so an overlay runs through 0, 1 and 2.
    Host().Images()->SetFixture(UnscrambleText(embroider_texts::kOverlayImage), 60, 50, 3);
  }
  // The overlay frames drawn, in order.
  std::vector<int> OverlayFrames() {
    std::vector<int> frames;
    for (const harness::RecordedCall& call : Calls("Image", "DrawFrame")) frames.push_back(call.Int("a3"));
    return frames;
  }
};

TEST_F(EquipEmbroiderDrawTest, MaterialCellsShowTheBagTotalsInRedWhenNoneIsLeft) {
  PutMaterial(5, kEmbroid, 3);
  PutMaterial(9, kEmbroid, 2, true);
  Npc(kNpcEmbroid);
  PutFashion(1);
  Drop(1);
  // Bound and unbound pieces are added up: 3 and 2 make 5.
  EXPECT_EQ(Cell(4), (std::pair<int, int>{20720010, 5}));
  // None is in the bag, yet the display item has a count of 1. The real total, 0, appears only
  // when the cell is drawn.
  EXPECT_EQ(Cell(5), (std::pair<int, int>{20722010, 1}));
  Host().Recorder().Clear();
  EXPECT_EQ(DrawCell(kCells, 4), 1);
  EXPECT_EQ(DrawCell(kCells, 5), 1);
  // The costume's cell is not drawn by the module, so 0 leaves it to the host.
  EXPECT_EQ(DrawCell(kCells, 0), 0);
  const auto counts = Calls("Itemwise", "DrawStackCount");
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].Int("count"), 5);
  EXPECT_EQ(counts[0].Int("color"), -1);
  EXPECT_EQ(counts[1].Int("count"), 0);
  EXPECT_EQ(counts[1].Int("color"), static_cast<int>(0xFFFF0000u));
  EXPECT_EQ(Calls("Itemwise", "DisplayView.Draw").size(), 2u);
  EXPECT_TRUE(OverlayFrames().empty());
  // The bag changed: the totals follow.
  PutMaterial(12, kClear, 4);
  // Placing an item does not refresh the dialog by itself in this test; the event makes the module
  // count the bag again.
  Host().SendEvent(3300, 12);
  EXPECT_EQ(Cell(5), (std::pair<int, int>{20722010, 4}));
  // Outside the embroidery mode the host draws the cells.
  Lua("lua_EquipEmbroider_SetMode(1)");
  EXPECT_EQ(DrawCell(kCells, 4), 0);
}

TEST_F(EquipEmbroiderDrawTest, TheOverlayRunsItsFramesEveryTwentyMillisecondsAndStops) {
  PutMaterial(5, kEmbroid, 1);
  Npc(kNpcEmbroid);
  PutFashion(1);
  Drop(1);
  Lua("lua_EquipEmbroider_Embroid(0)");
  Host().Recorder().Clear();
  // The success starts the overlay on the embroidery material's cell alone; the tool's cell stays
  // without one.
  Reply(19, 0);
  EXPECT_EQ(Reminders(), std::vector<int>{55164});
  Host().Recorder().Clear();
  // The first draw starts the clock; any draw 20 ms on moves both frames.
  for (int i = 0; i < 5; ++i) {
    DrawCell(kCells, 5);  // its overlay is off
    DrawCell(kCells, 4);
    Host().Frame(20);
  }
  // Five rounds give only three frames, one for each picture. The last two rounds draw none, so
  // the overlay ends and does not start over.
  EXPECT_EQ(OverlayFrames(), (std::vector<int>{0, 1, 2}));
  const auto first = Calls("Image", "DrawFrame")[0];
  // The overlay starts half a cell to the left of and above the cell's corner: x is 100 - 20 = 80
  // and y is 60 - 15 = 45.
  EXPECT_EQ(first.Int("a1"), 100 - 40 / 2);
  EXPECT_EQ(first.Int("a2"), 60 - 30 / 2);
  EXPECT_EQ(first.Int("a4"), 16);
  EXPECT_EQ(first.Int("a5"), -1);
  // Frames the script asks for: below -1 is off; both cells run.
  Host().Recorder().Clear();
  Lua("lua_EquipEmbroider_StartOverlay(-7, 1)");
  DrawCell(kCells, 5);
  DrawCell(kCells, 4);
  // Two draws give one frame: the cell with -7 shows no overlay, and the other begins at frame 1
  // as asked.
  EXPECT_EQ(OverlayFrames(), std::vector<int>{1});
}

TEST_F(EquipEmbroiderTest, RepeatedRepliesKeepOneReferenceSoTheCostumeCanBePlacedAgain) {
  PutMaterial(5, kEmbroid, 9);
  Npc(kNpcEmbroid);
  PutFashion(1);
  Drop(1);
  for (int i = 0; i < 5; ++i) {
    Lua("lua_EquipEmbroider_Embroid(0)");
    Reply(19, 0);
  }
  // Each reply shows the costume again. If the old reference were not given up first, the count
  // would rise to 5, the stack of one would look fully taken and the final drop would place
  // nothing.
  EXPECT_EQ(Refs(1), 1);
  Lua("lua_EquipEmbroider_SetMode(-1)");
  EXPECT_EQ(Refs(1), 0);
  EXPECT_EQ(Locked(1), 0);
  Npc(kNpcEmbroid);
  Drop(1);
  EXPECT_EQ(RefTarget(0), 1);
  EXPECT_EQ(Locked(1), 1);
}

TEST_F(EquipEmbroiderTest, EveryWayOutReleasesTheLocksTheCellsAndTheActorState) {
  struct Case {
    const char* szWhat;
    const char* szLua;
  };
  const Case cases[] = {
      {"the script closes", "lua_EquipEmbroider_SetMode(-1)"},
      {"another NPC function", ""},
      {"the release event", ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].szWhat);
    PutMaterial(5, kEmbroid, 2);
    Npc(kNpcEmbroid);
    PutFashion(1);
    Drop(1);
    // The state is entered through the script and not by opening the dialog, so each way out has
    // to be shown to leave it too.
    Lua("lua_EquipEmbroider_SetActorState(1)");
    EXPECT_EQ(LuaString("table.concat(host.entered_states(), ',')"), "49");
    EXPECT_EQ(LockedCells(), std::vector<int>{1});
    if (i == 0) Lua(cases[i].szLua);
    // Another function closes the old mode first: the costume does not move over into the
    // splitting dialog but has to be placed again.
    if (i == 1) Npc(kNpcSplit);
    if (i == 2) Host().SendEvent(2, 4);
    EXPECT_TRUE(LockedCells().empty());
    EXPECT_EQ(Refs(1), 0);
    // Cells 4 and 5 hold the material displays in this mode, so the loop covers more than the
    // costume's own cell.
    for (int nCell = 0; nCell < kCells; ++nCell) EXPECT_EQ(Cell(nCell).first, 0) << nCell;
    EXPECT_EQ(LuaString("table.concat(host.entered_states(), ',')"), "");
  }
}

TEST_F(EquipEmbroiderTest, ScriptFunctionsActOnlyOnTheArgumentsTheyTake) {
  Npc(kNpcSplit);
  PutFashion(1);
  Drop(1);
  // A surplus argument, a missing one and a mode out of range are each ignored as a whole: nothing
  // is sent and the dialog stays open.
  Lua("lua_EquipEmbroider_Split(1); lua_EquipEmbroider_SetMode(); lua_EquipEmbroider_SetMode(7)");
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Module()->IsDlgOpen());
  Lua("lua_EquipEmbroider_ClearCell(9); lua_EquipEmbroider_ClearCell(-1); lua_EquipEmbroider_ClearCell(6, 1)");
  // The product in cell 6 is still there, so neither a cell outside the dialog nor a valid cell
  // with a surplus argument cleared anything.
  EXPECT_EQ(Cell(6).first, 20719010);
  Lua("lua_EquipEmbroider_ClearCell(6)");
  EXPECT_EQ(Cell(6).first, 0);
  EXPECT_EQ(LuaNumber("lua_EquipEmbroider_IsFashionBound()"), 0);
  // With a surplus argument the function returns no value at all, not 0 or nil, so select counts
  // zero results.
  EXPECT_EQ(LuaNumber("select('#', lua_EquipEmbroider_IsFashionChosen(1))"), 0);
  Lua("lua_EquipEmbroider_ReleaseFashion()");
  EXPECT_EQ(Locked(1), 0);
  EXPECT_EQ(LuaNumber("lua_EquipEmbroider_IsFashionChosen()"), 0);
  // Nothing to release: nothing is touched.
  Host().Recorder().Clear();
  Lua("lua_EquipEmbroider_ReleaseTool(); lua_EquipEmbroider_ReleaseFashion()");
  // Releasing twice must not reach the item system, where a second release could lower a lock that
  // is no longer this dialog's.
  EXPECT_TRUE(Calls("ItemSystem", "SetReserved").empty());
}

TEST_F(EquipEmbroiderTest, OutsideNamesAndTextsCannotBreakTheScriptEvents) {
  // The only text of these events is the module's own time text, escaped
  // like any other: a hole count of 255 and a time of any length stay numbers.
  Npc(kNpcSplit);
  stFashion fashion;
  // Stored as the byte 0xFF, this must come back as 255; read as a signed byte it would be -1, the
  // number sent when no costume is chosen.
  fashion.nHoles = 255;
  fashion.bTimed = true;
  // Below one minute the text counts seconds, so no rounding up to a larger unit takes place.
  fashion.nSecondsLeft = 59;
  PutFashion(1, fashion);
  Drop(1);
  EXPECT_EQ(UiEventTexts(537), std::vector<std::string>{"255,2,'59秒'"});
  EXPECT_TRUE(Calls("UI", "ScriptError").empty());
}

}  // namespace
