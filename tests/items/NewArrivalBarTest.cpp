// The new-item bar: arrivals announced and offered, the queue behind the
// five cells, the message-box answers, learned skills, the highlight, the
// drawing with cool-downs, drags out of the bar, and a bounded queue that
// goes with the module.
#include <climits>

#include "framework/SharedRecords.h"
#include "protocol/items/NewArrivals.h"
#include "tests/items/CoolDownTest.h"

namespace {

using itemtest::Record;
namespace na = new_arrival;

// Items offered on the bar: class 52 (a general view), a use-skill and
// the quick-use byte.
constexpr int kFirstItem = 2010052;
constexpr int kNotOffered = 2010199;  // no quick-use byte
// Both 32-bit halves are non-zero, so an arrival whose halves were swapped or lost would no longer
// match the item in the bag.
constexpr std::int64_t kFirstUid = 0x0000000700000010LL;

// The records differ only in id and quick-use byte, so when kNotOffered stays off the bar the
// cause can only be that byte. It is written by offset once the builder has laid out the named
// fields.
std::string OfferedRecord(int nId, bool bQuickUse) {
  std::string record =
      Record("general", {{"id", nId}, {"class", 52}, {"sub_type", 223}, {"use_skill", cdtest::kFiveSeconds}, {"name", "药瓶"}});
  record[na::kGeneralQuickUse] = bQuickUse ? 1 : 0;
  return record;
}

// Fixture for the bar: Gain brings an item in, Answer and Drop act on the cells, and Cells and
// Reminders turn the result into plain values to compare.
class NewArrivalBar : public cdtest::CoolDownTest {
 protected:
  // Runs inside SetUp before the module is loaded, so the tables are in place when it starts.
  void BeforeStart() override {
    CoolDownTest::BeforeStart();
    std::vector<std::string> rows;
    // Ids 2010052 to 2010101, enough for five cells and a full queue with some left over.
    // kNotOffered lies outside this range.
    for (int i = 0; i < 50; ++i) rows.push_back(OfferedRecord(kFirstItem + i, true));
    rows.push_back(OfferedRecord(kNotOffered, false));
    Table(item_tables::kFileGeneral, 706, rows);
  }

  // Item n of the fixture arrives in bag cell n (count and amount given).
  void Gain(int n, int nAmount = 1, int nId = 0) {
    // An id of 0 means the n-th fixture item. Any other id replaces it while the unique id still
    // follows n, which lets a test bring a second copy of the same item.
    const int nItem = nId != 0 ? nId : kFirstItem + n;
    const std::int64_t nUid = kFirstUid + n;
    // The item must lie in the bag before the event is sent, since an arrival whose unique id the
    // bag does not hold is ignored. Cells repeat after 24 arrivals: n = 24 goes into cell 0 again.
    IItemInstance* pItem = Put(1, n % 24, nItem, nAmount, itemtest::stData().Uid(nUid));
    // A fatal assertion leaves only this helper, so the calling test carries on after the failure.
    ASSERT_NE(pItem, nullptr);
    pItem->SetUid(nUid);
    // The unique id travels as two 32-bit halves, high half first. For n = 3 it is
    // 0x0000000700000013, sent as 7 and 0x13.
    Host().SendEvent(na::kItemClass, na::kItemGained, 0, static_cast<EventParam>(nUid >> 32),
                     static_cast<EventParam>(static_cast<std::uint32_t>(nUid)), nAmount);
  }
  // The ids in the five cells (0 for an empty one).
  std::vector<int> Cells() {
    std::vector<int> ids;
    for (int i = 0; i < na::kCells; ++i) {
      IItemInstance* pItem = Items().Container(na::kContainer, 0)->GetItem(i);
      // A filled cell reads as the id less kFirstItem and an empty one as -1, so 0 stands for the
      // first fixture item. Item 2010057 reads as 5.
      ids.push_back(pItem != nullptr ? pItem->GetId() - kFirstItem : -1);
    }
    return ids;
  }
  // Plays the host's part in a drag: the drop callback is called for the destination container and
  // its answer returned. The tests expect 1 when the bar has dealt with the drop and 0 when it has
  // not.
  int Drop(int nSrcContainer, int nSrcIndex, int nDstContainer, int nDstIndex) {
    stDropRecord record;
    record.nSrcContainer = nSrcContainer;
    record.nSrcIndex = nSrcIndex;
    record.nDstContainer = nDstContainer;
    record.nDstIndex = nDstIndex;
    return Host().Callback(UICB_DROP, nDstContainer, &record);
  }
  // Each reminder becomes one string of its reserved value, style and text, in the order of the
  // calls, so that a whole list can be compared at once.
  std::vector<std::string> Reminders() {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) {
      out.push_back(std::to_string(call.Int("reserved")) + " " + std::to_string(call.Int("style")) + " " + call.Text("text"));
    }
    return out;
  }
  // Sends the message-box answer as an event, with no box needing to be open.
  void Answer(int nAnswer) { Host().SendEvent(na::kBoxClass, na::kBoxAnswer, nAnswer); }
};

TEST_F(NewArrivalBar, TheSixthArrivalWaitsAndIsShownWhenACellIsFreed) {
  for (int n = 0; n < 6; ++n) Gain(n);
  // Arrivals 0 to 4 fill the cells in order and 5 waits.
  EXPECT_EQ(Cells(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(UiEventTexts(na::kRefreshEvent).size(), 6u) << "each arrival refreshes the bar";
  EXPECT_EQ(Drop(na::kContainer, 2, 1, 10), 1) << "out of the bar onto the bag: nothing is sent";
  // The waiting item takes the freed cell 2 itself; the cells behind it do not move up.
  EXPECT_EQ(Cells(), (std::vector<int>{0, 1, 5, 3, 4}));
}

TEST_F(NewArrivalBar, TheAnswersEmptyOrRefillTheCells) {
  for (int n = 0; n < 12; ++n) Gain(n);
  // Leaves the refreshes of the twelve arrivals out of the count below.
  Host().Recorder().Clear();
  // Before this answer 0 to 4 are in the cells and 5 to 11 wait. The refill replaces all five
  // cells, which leaves 10 and 11 in the queue.
  Answer(na::kAnswerRefill);
  EXPECT_EQ(Cells(), (std::vector<int>{5, 6, 7, 8, 9})) << "five of the seven queued, in order";
  EXPECT_EQ(UiEventTexts(na::kRefreshEvent).size(), 5u) << "one refresh per view put on the bar";
  // The two still queued come as cells free up.
  Drop(na::kContainer, 0, 1, 10);
  Drop(na::kContainer, 4, 1, 10);
  EXPECT_EQ(Cells(), (std::vector<int>{10, 6, 7, 8, 11}));
  Drop(na::kContainer, 1, 1, 10);
  // With the queue used up, a freed cell stays empty.
  EXPECT_EQ(Cells(), (std::vector<int>{10, -1, 7, 8, 11}));
  Host().Recorder().Clear();
  Answer(na::kAnswerDismiss);
  EXPECT_EQ(Cells(), (std::vector<int>{-1, -1, -1, -1, -1}));
  Answer(na::kAnswerRefill);
  // The recorder was last cleared before the dismissal, so this single refresh is the total for
  // the dismissal and the refill together.
  EXPECT_EQ(UiEventTexts(na::kRefreshEvent).size(), 1u) << "an empty queue refreshes the empty bar";
}

TEST_F(NewArrivalBar, ArrivalsAreAnnouncedAndOfferedOnlyWhenNotAlreadyThere) {
  // What the view says of its name and quality tag.
  IItemInstance* pProbe = Logic().CreateItemById(kFirstItem);
  // The expected text is built from what the view itself reports, so the test holds whatever
  // quality tag the fixture item has.
  char szName[64] = {}, szTag[5] = {};
  static_cast<IBaseItem*>(pProbe->GetView())->GetNameAndQuality(szName, 64, szTag, 5);
  // The probe belongs to this test and has to be given back.
  pProbe->Release();
  const std::string strItem = std::string(szTag) + szName + "/C00";
  const struct {
    const char* szCase;
    int nAmount;
    std::vector<std::string> reminders;
  } cases[] = {
      {"one: the text without the amount", 1, {"4 54106 获得了" + strItem, "4 20401 获得了" + strItem}},
      {"three: the amount in both", 3, {"4 54106 获得了" + strItem + "×3", "4 20401 " + strItem + " ×3"}},
  };
  // Counts on across the cases so that each one brings a different item. The same id again would
  // be announced but not offered, and cell 1 would stay empty.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().Recorder().Clear();
    Gain(n++, c.nAmount);
    EXPECT_EQ(Reminders(), c.reminders);
  }
  EXPECT_EQ(Cells(), (std::vector<int>{0, 1, -1, -1, -1}));
  // Already in a cell, already on the shortcut bar, or without the
  // quick-use byte: announced, not offered.
  Host().Recorder().Clear();
  // Container 2 is the shortcut bar. The item lies there before it arrives in the bag, which is
  // what keeps it off the new-item bar.
  ASSERT_NE(Put(2, 3, kFirstItem + 2, 1), nullptr);
  Gain(2);
  // Same item id as cell 0 but a different unique id: the bar recognises what it already holds by
  // item id.
  Gain(3, 1, kFirstItem + 0);
  Gain(4, 1, kNotOffered);
  // Three arrivals with two reminders each; not being offered does not silence the announcement.
  EXPECT_EQ(Reminders().size(), 6u);
  EXPECT_EQ(Cells(), (std::vector<int>{0, 1, -1, -1, -1}));
  // A unique id the bag does not hold, and an id without a record: nothing.
  Host().Recorder().Clear();
  Host().SendEvent(na::kItemClass, na::kItemGained, 0, 0x77, 0x77, 1);
  EXPECT_TRUE(Reminders().empty());
}

TEST_F(NewArrivalBar, TheArrivalKeepsTheHostsDataAndUniqueId) {
  std::string data(299, '\0');
  data[40] = 0x5A;
  // The data is stored with the host before the arrival, because the cell is filled while the
  // arrival event is handled.
  Pack().ItemData().Set(kFirstUid, data);
  Gain(0);
  IItemInstance* pCell = Items().Container(na::kContainer, 0)->GetItem(0);
  ASSERT_NE(pCell, nullptr);
  EXPECT_EQ(pCell->GetUid(), kFirstUid);
  // The marker is below 0x80, so the comparison holds whether the data bytes are signed or not.
  EXPECT_EQ(pCell->GetData()[40], 0x5A);
}

// Builds the body of a skills-learned message. The defaults, result 0 and operation 2, are the
// values the bar acts on; the tests change one at a time to see the message ignored.
std::string SkillsLearned(const std::vector<std::pair<int, int>>& entries, int nResult = 0, int nOp = 2) {
  // The body has its full fixed size however few entries are used, and the unused ones stay zero.
  std::string body(na::kSkillsLearnedSize, '\0');
  testsupport::Put16(body, na::kResult, nResult);
  body[na::kOp] = static_cast<char>(nOp);
  body[na::kCount] = static_cast<char>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries are 8 bytes apart, the skill id first and the flag at its own offset within the
    // entry. The second entry starts at kEntries + 8.
    testsupport::Put32(body, na::kEntries + 8 * i, entries[i].first);
    body[na::kEntries + 8 * i + na::kEntryFlag] = static_cast<char>(entries[i].second);
  }
  return body;
}

TEST_F(NewArrivalBar, LearnedSkillsOfLevelOneAreOffered) {
  std::string record = cdtest::SkillRecord({cdtest::kFiveSeconds, 50});
  // Both bytes are set for a skill the bar should take; the record of 300003 below is left without
  // them.
  record[na::kSkillOffered] = 1;
  record[na::kSkillShortcut] = 1;
  // A skill id is the group number times 100 plus the level: group 300001 at level 1 is 30000101,
  // and 300002 at level 2 is 30000202.
  Pack().Skills().SetSkill(300001, 1, 0, record);
  Pack().Skills().SetSkill(300002, 2, 0, record);
  Pack().Skills().SetSkill(300003, 1, 0, cdtest::SkillRecord({30000301, 30}));  // not for the bar
  Host().DeliverMessage(na::kSkillsLearned, SkillsLearned({{30000202, 1},     // level 2
                                                           {30000301, 1},     // its record does not offer it
                                                           {30000101, 0},     // flag 0
                                                           {30000101, 1}}));  // offered
  IItemInstance* pCell = Items().Container(na::kContainer, 0)->GetItem(0);
  ASSERT_NE(pCell, nullptr);
  EXPECT_EQ(pCell->GetKind(), 16);
  // The cell carries the group number, not the skill id 30000101 that came in the message.
  EXPECT_EQ(pCell->GetId(), 300001);
  // Four entries came in and one cell is filled, so the first three were passed over without
  // leaving gaps.
  EXPECT_EQ(Items().Container(na::kContainer, 0)->GetItem(1), nullptr);
  // A failed or other message is ignored.
  Host().DeliverMessage(na::kSkillsLearned, SkillsLearned({{30000101, 1}}, 5));
  Host().DeliverMessage(na::kSkillsLearned, SkillsLearned({{30000101, 1}}, 0, 3));
  EXPECT_EQ(Items().Container(na::kContainer, 0)->GetItem(1), nullptr);
}

TEST_F(NewArrivalBar, TheHighlightLastsTenSecondsOrUntilTheCellIsClicked) {
  Host().Registry().AnswersOf(keys::kScreenPosition)->Set("X", 5);
  Gain(0);
  Gain(1);
  // Draws one cell and tells whether the highlight animation was drawn. The recorder is cleared
  // before the call without a record, so a drawing made by that call would show up in the result
  // too.
  auto highlighted = [&](int nCell) {
    Host().Recorder().Clear();
    Host().Callback(UICB_DRAW_CELL, na::kContainer, nullptr);  // no record: nothing
    stItemCell cell;
    cell.x = 300;
    cell.y = 400;
    cell.nWidth = cell.nHeight = 32;
    cell.nContainer = na::kContainer;
    cell.nIndex = nCell;
    Host().Callback(UICB_DRAW_CELL, na::kContainer, &cell);
    const std::vector<harness::RecordedCall> draws = Calls(keys::kAnimationMgr, "Animation.Draw");
    if (!draws.empty()) {
      // 300 for the cell plus 5 for the screen position less 2; vertically the highlight starts 2
      // above the cell at 400.
      EXPECT_EQ(draws[0].Int("x"), 303);
      EXPECT_EQ(draws[0].Int("y"), 398);
    }
    return !draws.empty();
  };
  EXPECT_TRUE(highlighted(0));
  stCellRef click;
  click.nContainer = na::kContainer;
  click.nIndex = 0;
  Host().Callback(UICB_PICK_UP, na::kContainer, &click);
  EXPECT_FALSE(highlighted(0)) << "clicked once";
  // The click ends the highlight of its own cell only.
  EXPECT_TRUE(highlighted(1));
  // One millisecond short of the ten seconds, so the next frame of 1 falls exactly on the limit.
  Host().Frame(9999);
  EXPECT_TRUE(highlighted(1));
  Host().Frame(1);
  EXPECT_FALSE(highlighted(1)) << "ten seconds";
}

// The bar's cell and the screen position are held to the drawing limits
// when they are read: the icon centred in the cell (a wide one too) and the
// highlight beside it stay inside an int.
TEST_F(NewArrivalBar, CellsAtTheEndsOfTheIntRangeDrawInRange) {
  Gain(0);
  const int L = kDrawCoordinateLimit;
  // The picture is 600 by 40. The icon lies at the cell position plus half of the cell size less
  // the picture size: for a 32 pixel cell at 0 that is (32 - 600) / 2 = -284 and (32 - 40) / 2 =
  // -4. The highlight lies at cell plus screen position less 2, each held to the limit first.
  const struct {
    int nCell, nScreen;
    int nIconX, nIconY, nHighlightX;
  } cases[] = {
      {INT_MAX, INT_MAX, L + (L - 600) / 2, L + (L - 40) / 2, 2 * L - 2},
      {INT_MIN, INT_MIN, -L + (-L - 600) / 2, -L + (-L - 40) / 2, -2 * L - 2},
      {0, 0, -284, -4, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nCell);
    Host().Registry().AnswersOf(keys::kScreenPosition)->Set("X", c.nScreen);
    stItemCell cell;
    cell.x = cell.y = c.nCell;
    // The extreme cases use the extreme as width and height too, so the centring is tested as well
    // as the position.
    cell.nWidth = cell.nHeight = c.nCell == 0 ? 32 : c.nCell;
    cell.nContainer = na::kContainer;
    Host().Recorder().Clear();
    // The first drawing only serves to learn which picture the icon uses, so that this picture can
    // be given its size before the drawing that is measured.
    Host().Callback(UICB_DRAW_CELL, na::kContainer, &cell);
    std::vector<harness::RecordedCall> icons = Calls("ItemIcon", "Draw");
    ASSERT_EQ(icons.size(), 1u);
    Pack().Icons().SetPicture(static_cast<int>(icons[0].Int("res")), {600, 40, 1});
    Host().Recorder().Clear();
    Host().Callback(UICB_DRAW_CELL, na::kContainer, &cell);
    icons = Calls("ItemIcon", "Draw");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].Int("x"), c.nIconX);
    EXPECT_EQ(icons[0].Int("y"), c.nIconY);
    const std::vector<harness::RecordedCall> highlights = Calls(keys::kAnimationMgr, "Animation.Draw");
    // No frame passes in this test, so the highlight of the arrival is still on in every case.
    ASSERT_EQ(highlights.size(), 1u);
    EXPECT_EQ(highlights[0].Int("x"), c.nHighlightX);
  }
}

TEST_F(NewArrivalBar, ASkillCellIsDrawnAsTheLearntSkillWithItsCoolDown) {
  std::string record = cdtest::SkillRecord({cdtest::kFiveSeconds, 50});
  record[na::kSkillOffered] = 1;
  record[na::kSkillShortcut] = 1;
  Pack().Skills().SetSkill(300001, 1, 0, record);  // level 1: skill 30000101
  Host().DeliverMessage(na::kSkillsLearned, SkillsLearned({{30000101, 1}}));
  // The skill has to be cooling down before the cell is drawn; the recorder is cleared afterwards
  // so that only the drawing is examined.
  Cast(1, cdtest::kFiveSeconds);
  Host().Recorder().Clear();
  stItemCell cell;
  cell.nWidth = cell.nHeight = 32;
  cell.nContainer = na::kContainer;
  Host().Callback(UICB_DRAW_CELL, na::kContainer, &cell);
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kSkillModule), "SkillView.Draw").size(), 1u);
  bool bMasked = false;
  for (const harness::RecordedCall& call : Calls("Image", "DrawFrame")) {
    // One frame taken from the quarter mask is enough; other images may be drawn in the same call.
    bMasked = bMasked || call.Text("source") == UnscrambleText(cooldown_files::kQuarterMask);
  }
  EXPECT_TRUE(bMasked) << "the sweep of the skill's cool-down";
}

TEST_F(NewArrivalBar, HoverAndDropsOfOtherElementsAreLeftAlone) {
  Gain(0);
  stHoverRecord hover;
  hover.nContainer = na::kContainer;
  EXPECT_EQ(Host().Callback(UICB_HOVER, na::kContainer, &hover), 1);
  EXPECT_EQ(hover.bShowTip, 1);
  // A drop from the bar onto itself is answered with 1, yet the item neither moves to cell 3 nor
  // leaves.
  EXPECT_EQ(Drop(na::kContainer, 0, na::kContainer, 3), 1) << "within the bar: answered, nothing changes";
  EXPECT_EQ(Cells(), (std::vector<int>{0, -1, -1, -1, -1}));
  Drop(1, 0, 2, 0);
  EXPECT_EQ(Cells(), (std::vector<int>{0, -1, -1, -1, -1})) << "another source is not the bar's";
  EXPECT_EQ(Drop(na::kContainer, 3, 1, 0), 0) << "an empty cell of the bar";
  // The last one dragged out closes the bar.
  Host().Recorder().Clear();
  EXPECT_EQ(Drop(na::kContainer, 0, 1, 0), 1);
  EXPECT_EQ(UiEventTexts(na::kRefreshEvent).size(), 1u);
}

TEST_F(NewArrivalBar, DraggingOntoTheShortcutBarSendsOneRequestThroughTheServer) {
  std::string record = cdtest::SkillRecord({cdtest::kFiveSeconds, 50});
  record[na::kSkillOffered] = 1;
  record[na::kSkillShortcut] = 1;
  Pack().Skills().SetSkill(300001, 1, 0, record);
  Pack().Skills().SetSkill(300002, 1, 0, record);
  // The skills take cells 0 and 1, and the item gained next takes cell 2.
  Host().DeliverMessage(na::kSkillsLearned, SkillsLearned({{30000101, 1}, {30000201, 1}}));
  Gain(0);
  Host().Recorder().Clear();
  // Reads the recorded requests afresh at each call, so the counts below add up over the whole
  // test.
  auto requests = [&] { return RequestBodies(keys::kLoginMgr, "SendMsg", 8); };
  // Through the drop callback: operation 5 {cell, kind 10, the skill id}.
  EXPECT_EQ(Drop(na::kContainer, 0, 2, 5), 1);
  ASSERT_EQ(requests().size(), 1u);
  // Only the first 7 bytes are compared: three single bytes and a 4-byte id, with no padding
  // between them.
  EXPECT_EQ(requests()[0].substr(0, 7), testsupport::Pack("BBBi", {std::int64_t{5}, std::int64_t{5}, std::int64_t{10},
                                                                   std::int64_t{30000101}}));
  // Through the item logic's question before it handles a drop: the bar
  // takes it, and the drop callback that follows finds the cell empty.
  EXPECT_EQ(Host().SendEvent(na::kItemClass, na::kDropAsked, na::kContainer, 1, 2, 6), 1);
  // Had the bar kept the skill after the question, this drop would send the same request a second
  // time.
  EXPECT_EQ(Drop(na::kContainer, 1, 2, 6), 0);
  ASSERT_EQ(requests().size(), 2u);
  EXPECT_EQ(requests()[1].substr(0, 7), testsupport::Pack("BBBi", {std::int64_t{5}, std::int64_t{6}, std::int64_t{10},
                                                                   std::int64_t{30000201}}));
  EXPECT_EQ(Host().SendEvent(na::kItemClass, na::kDropAsked, 1, 0, 2, 6), 0) << "a drag from elsewhere is not the bar's";
  // An item that casts no skill of its own sends nothing but leaves the bar.
  EXPECT_EQ(Drop(na::kContainer, 2, 2, 7), 1);
  EXPECT_EQ(requests().size(), 2u);
  EXPECT_EQ(Cells(), (std::vector<int>{-1, -1, -1, -1, -1}));
}

TEST_F(NewArrivalBar, AnItemThatCastsASkillStandsForItsBagItemAndGoesToTheBarByIt) {
  // Class 50 with a use-skill: an item-skill view (kind 8).
  constexpr int kScroll = 2010501;
  // Differs from the usual fixture item in class, 50 instead of 52, which is what gives it a view
  // of kind 8.
  std::string record = Record("general", {{"id", kScroll}, {"class", 50}, {"use_skill", cdtest::kFiveSeconds}, {"name", "卷轴"}});
  record[na::kGeneralQuickUse] = 1;
  Table(item_tables::kFileGeneral, 706, {record});
  // The table was added after SetUp had started the module, so the module is stopped and started
  // again to work with it.
  Host().Stop();
  Host().Start();
  ASSERT_EQ(Logic().GetItemType(kScroll), 8);
  Gain(0, 1, kScroll);
  IItemContainer* pCells = Items().Container(na::kContainer, 0);
  ASSERT_NE(pCells->GetItem(0), nullptr);
  EXPECT_EQ(pCells->GetItem(0)->GetKind(), 8);
  ASSERT_NE(pCells->GetLink(0), nullptr);
  // Compares pointers: the link is the very instance in the bag, not a copy with the same id.
  EXPECT_EQ(pCells->GetLink(0), Items().Container(1, 0)->GetItem(0)) << "its first bag instance";
  Host().Recorder().Clear();
  EXPECT_EQ(Drop(na::kContainer, 0, 2, 4), 1);
  const std::vector<std::string> requests = RequestBodies(keys::kLoginMgr, "SendMsg", 8);
  ASSERT_EQ(requests.size(), 1u);
  // The request names kind 1 and the item's own id, where a learned skill sends kind 10 and the
  // skill id.
  EXPECT_EQ(requests[0].substr(0, 7),
            testsupport::Pack("BBBi", {std::int64_t{5}, std::int64_t{4}, std::int64_t{1}, std::int64_t{kScroll}}))
      << "operation 5 from the bag";
}

TEST_F(NewArrivalBar, WhileALayoutIsSwitchedInTheShortcutBarRefusesTheDrop) {
  Gain(0);
  IShortCutMgr* pLayouts = Logic().GetShortcutMgr();
  ASSERT_NE(pLayouts, nullptr);
  // Saving layout -1 gives an empty layout, and the index returned is switched in at once.
  pLayouts->SwitchLayout(pLayouts->SaveLayout(-1));
  ASSERT_TRUE(pLayouts->IsSwitched());
  // Answered with 1 although refused, so the answer alone does not tell whether the item has left
  // the bar.
  EXPECT_EQ(Drop(na::kContainer, 0, 2, 5), 1);
  EXPECT_EQ(Cells(), (std::vector<int>{0, -1, -1, -1, -1})) << "the item stays";
}

TEST_F(NewArrivalBar, TheQueueIsBoundedAndGoesWithTheModule) {
  // Items 0 to 4 go to the cells, 5 to 44 wait, and 45 to 49 find the queue full.
  for (int n = 0; n < 50; ++n) Gain(n);
  // 5 in the cells, 40 waiting; the last five announced only.
  Answer(na::kAnswerRefill);
  // The refill before this one showed 5 to 9; this one shows 10 to 14 and leaves 15 to 44, thirty
  // views, waiting.
  Answer(na::kAnswerRefill);
  EXPECT_EQ(Cells(), (std::vector<int>{10, 11, 12, 13, 14}));
  ASSERT_GT(Items().LiveInstances(), 30);
  Host().Stop();
  EXPECT_EQ(Items().LiveInstances(), 0) << "the 30 views still waiting go with the bar";
  Host().Start();
  Answer(na::kAnswerRefill);
  // The refill after the restart finds nothing, so no queue entry survives from the earlier run.
  EXPECT_EQ(Cells(), (std::vector<int>{-1, -1, -1, -1, -1}));
}

}  // namespace
