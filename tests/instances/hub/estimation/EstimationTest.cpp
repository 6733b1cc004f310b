// The completion evaluation through the hub: the level choice, the
// evaluation record and its screen, the reward draws and the star chest.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "harness/image/ImageControl.h"
#include "instances/hub/estimation/EstimationTexts.h"
#include "platform/Clock.h"
#include "tests/instances/hub/HubTest.h"

namespace hubtest {
namespace {

using namespace estimation_msg;
using namespace estimation_tables;
using testsupport::Get16;

constexpr int kMapType = 12;
// The last four digits number the map within its type, so 120001 belongs to map type 12. The
// completion test reads that 12 back through lua_PWorld_GetMapType.
constexpr int kMapId = kMapType * 10000 + 1;
// The picture number is the id divided by 100, so 500 needs the 5.gsa fixture made in BeforeStart,
// while the id 99 used near the end of the file gives 0.
constexpr int kBossId = 500;  // picture 5

// The fields of a level row that differ between rows. LevelRow fills in the others with fixed
// numbers. BeforeStart lists the values by position, so the order of the members matters.
struct stLevel {
  int nLevel;
  int nBase;
  // The bonuses of options 1 to 4 sit at indices 0 to 3. A zero means that the level does not
  // offer the option: level 1 has 0 at index 2, so option 3 is refused there.
  int anBonus[4];
  int nTimeLimit;
  int nBoardFlag;
};

// Builds one row of the level table in its binary layout. The row starts as zero bytes of the full
// row size and fields are written over it in place, so its length never changes and a field that
// is not set reads as 0.
std::string LevelRow(int nMapType, const stLevel& l) {
  std::string row(kLevelRowSize, '\0');
  Put16(row, kLevelAtMapType, nMapType);
  Put16(row, kLevelAtLevel, l.nLevel);
  Put32(row, kLevelAtBase, l.nBase);
  for (int i = 0; i < 4; ++i) Put32(row, kLevelAtBonus[i], l.anBonus[i]);
  Put32(row, kLevelAtUnit6, 50);
  Put32(row, kLevelAtCap6, 100);
  Put32(row, kLevelAtUnit7, 10);
  Put32(row, kLevelAtCap7, 1000);
  Put32(row, kLevelAtUnit8, 7);
  Put32(row, kLevelAtCap8, 1000);
  Put32(row, kLevelAtTimeLimit, l.nTimeLimit);
  // The three digits differ, so the timeline test can check the order of the drawn glyphs and not
  // just their number.
  Put32(row, kLevelAtExtra, 321);
  row[kLevelAtBoardEntries] = static_cast<char>(l.nBoardFlag);
  return row;
}

// An evaluation reply (type 1) with the record's main fields.
struct stRecord {
  // Tests fill this struct by position and leave the tail to the defaults, as in {1, 99} for state
  // and boss. A field added in the middle would silently shift the values of those lists.
  int nState = 1;
  int nBoss = kBossId;
  // Seconds. The default of 100 is above the 60 second limit of both level rows, so a default
  // record misses the time condition.
  int nTime = 100;
  int nLevel = 1;
  int nFlags = 0;
  int nResult = 70;
  int nSingle = 0;
  int nBoard = 0;  // the post board's value
};

// Drives the hub from outside: the Deliver helpers write server replies byte by byte, the paint
// helpers raise the UI callbacks, and Draws and Ops43 turn what the host recorded into short
// strings to compare. Expected positions and sums in the tests rest on the picture sizes and table
// rows set in BeforeStart.
class EstimationTest : public HubTest {
 protected:
  void BeforeStart() override {
    Actors().SetMapIds(kMapId, 0);
    // Returns a std::string by value because the buffer is local. Calling c_str() on the temporary
    // is valid below, since it lives until the end of the whole SetFixture statement.
    auto path = [](int i) {
      char sz[260];
      std::snprintf(sz, sizeof sz, estimation_texts::ImagePathFormat(), estimation_texts::ImageName(i));
      return std::string(sz);
    };
    // The arguments are width, height and number of frames. The tests depend on them: the stamp's
    // 100 by 50 decides the offsets of its halo, and the chest's six frames are the opening steps
    // 0 to 5.
    Host().Images()->SetFixture(path(EST_IMG_DIGITS_LARGE).c_str(), 14, 20, 15);
    Host().Images()->SetFixture(path(EST_IMG_DIGITS_SMALL).c_str(), 12, 16, 15);
    Host().Images()->SetFixture(path(EST_IMG_STAMP).c_str(), 100, 50, 1);
    Host().Images()->SetFixture(path(EST_IMG_CHEST_FREE).c_str(), 60, 60, 6);
    Host().Images()->SetFixture(path(EST_IMG_CHEST_PAID).c_str(), 60, 60, 6);
    Host().Images()->SetFixture("Res\\UIRes\\BossPic\\5.gsa", 200, 400, 1);
    harness::CRecordTable& levels = Host().ResourceMgr().AddTable(kLevelTable, static_cast<int>(kLevelRowSize));
    // Level 1 has a zero third bonus for the refused option, while level 2 has four different
    // bonuses, so a sum such as 2000 + 11 + 41 shows which of them were added.
    levels.AddRow(LevelRow(kMapType, {1, 1000, {10, 20, 0, 40}, 60, 1}));
    levels.AddRow(LevelRow(kMapType, {2, 2000, {11, 21, 31, 41}, 60, 1}));
    std::string instance(40, '\0');
    Put16(instance, 0, kMapType);
    // The count of 6 equals the length of the text, so the row keeps its 40 bytes and the zeros
    // after the name end it.
    instance.replace(kInstanceAtName, 6, "Cavern");
    Host().ResourceMgr().AddTable(kInstanceTable, 40).AddRow(instance);
    Maps().Team().SetTeam(true, false, 0, {});
  }
  harness::CMapsPack& Maps() { return Host().Pack<harness::CMapsPack>(); }
  harness::CSafeLockStandIn& SafeLock() { return Host().Pack<harness::CNetPack>().SafeLock(); }

  static std::string Reply(int nType, std::size_t nSize = hub_msg::kPWorldReplySize) { return PWorldReply(0, nType, nSize); }
  // The kEstAt offsets count from the data part of the reply, so each one needs kPWorldAtData
  // added. The offsets of the other reply types in these tests, such as kListAt or kStateAt, are
  // used from the start of the body; mixing the two would shift the fields.
  void DeliverRecord(const stRecord& r) {
    std::string body = Reply(kTypeEstimation);
    const std::size_t at = hub_msg::kPWorldAtData;
    body[at + kEstAtState] = static_cast<char>(r.nState);
    Put32(body, at + kEstAtBoss, r.nBoss);
    Put32(body, at + kEstAtTime, r.nTime);
    body[at + kEstAtLevel] = static_cast<char>(r.nLevel);
    body[at + kEstAtFlags] = static_cast<char>(r.nFlags);
    Put32(body, at + kEstAtResult, r.nResult);
    body[at + kEstAtSingle] = static_cast<char>(r.nSingle);
    Put32(body, at + kEstAtBoard, r.nBoard);
    Deliver(hub_msg::kMsgPWorld, body);
  }
  // The level progress of the map type: level mark and option flags.
  void DeliverLevelInfo(int nMark, int nFlags) {
    // Sends a list with a single entry. The mark is the highest level reached, so mark 1 makes
    // lua_PWorld_GetNextLevel return 2. The option bits are not in order: option 1 is 0x02, option
    // 2 is 0x01 and option 4 is 0x08.
    std::string body = Reply(kTypeLevelList);
    Put16(body, kListAtCount, 1);
    Put16(body, kListAtEntries + kInfoAtMapType, kMapType);
    body[kListAtEntries + kInfoAtFlags] = static_cast<char>(nFlags);
    body[kListAtEntries + kInfoAtMark] = static_cast<char>(nMark);
    Deliver(hub_msg::kMsgPWorld, body);
  }
  // Runs just the five seconds between the record and the opening, so the screen's own clock
  // stands at 0 on return and later Frame calls count from there. A test of the countdown itself
  // has to use DeliverRecord.
  void OpenScreen(const stRecord& r) {
    DeliverRecord(r);
    Host().Frame(5000);
  }
  // The control is converted to IUIControl* before the reinterpret_cast, because the hub gets a
  // bare parameter. The static_cast adjusts the address if the interface is not at the start of
  // the object; a direct reinterpret_cast would not.
  int PaintDialog(int nDialog, harness::CUIControl* pControl) {
    stDrawDialogRecord dialog;
    dialog.nDialogId = nDialog;
    return Host().Callback(UICB_DRAW_DIALOG, nDialog, &dialog, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl)));
  }
  // Drawing also moves the wheels on. The free wheel test runs no Host().Frame at all, and still
  // its stop request and its end event appear while it steps the clock and draws, so a test has to
  // draw after it advances the clock.
  int DrawWheels() {
    stDrawCellRecord cell{0, 0, 600, 600, 1038, 0, 0};
    return Host().Callback(UICB_DRAW_CELL, 1038, &cell);
  }
  // Returns what the hub wrote into the record. An empty string means that the cell has no tip.
  // The text is copied into the returned string before the local record goes away.
  std::string Tip(int nCell) {
    stTooltipRecord tip;
    tip.nContainer = 1038;
    tip.nIndex = nCell;
    Host().Callback(UICB_TOOLTIP, 1038, &tip);
    return tip.szText;
  }
  // The images drawn from a source, as "Draw x y frame" and "DrawColored x y colour".
  std::vector<std::string> Draws(const std::string& strSourcePart) const {
    // Lists the plain draws first and the coloured ones after them, so the result does not show
    // the order between the two kinds. The third number is the frame for Draw but the colour for
    // DrawColored, whose frame is in a4.
    std::vector<std::string> out;
    for (const char* szOp : {"Draw", "DrawColored"}) {
      for (const harness::RecordedCall& c : Calls("Image", szOp)) {
        if (c.Text("source").find(strSourcePart) == std::string::npos) continue;
        out.push_back(std::string(szOp) + " " + std::to_string(c.Int("a1")) + " " + std::to_string(c.Int("a2")) + " " +
                      std::to_string(c.Int("a3")));
      }
    }
    return out;
  }
  // Empties the recorded UI events as well as the drawings, so a later UiEventTexts sees just what
  // was raised after this call.
  void ClearCalls() { Host().Recorder().Clear(); }
  // Shows the first three bytes of each sent message. For a draw they are op 7, the group less
  // one, and 1 for start or 2 for stop: starting group 2 gives "7,1,1", stopping group 1 gives
  // "7,0,2". A body must hold at least three bytes, as the indexing is unchecked.
  std::vector<std::string> Ops43() const {
    std::vector<std::string> out;
    for (const std::string& body : Sent(hub_msg::kMsgPWorld)) {
      out.push_back(std::to_string(static_cast<unsigned char>(body[0])) + "," +
                    std::to_string(static_cast<unsigned char>(body[1])) + "," +
                    std::to_string(static_cast<unsigned char>(body[2])));
    }
    return out;
  }
};

// Level indices in the script calls start at 0 while options start at 1, so ChooseLevel(1) means
// level 2 and is sent as the byte 2.
TEST_F(EstimationTest, LevelChoiceReadsTheRowsAndSendsTheChoice) {
  Event(4300, 2);
  EXPECT_EQ(UiEventTexts(146), std::vector<std::string>{"1"});
  // Option 5 lies outside 1 to 4 and must leave no trace: the flags sent below are 0x0A, which is
  // 0x02 for option 1 plus 0x08 for option 4.
  Lua("lua_PWorld_ChooseLevel(1); lua_PWorld_SetOption(1, 1); lua_PWorld_SetOption(4, 1); lua_PWorld_SetOption(5, 1)");
  // Column 0 is the base reward and columns 1 to 4 are the bonuses, so (1, 4) is the fourth bonus
  // of level 2.
  EXPECT_EQ(LuaNumber("lua_PWorld_GetLevelValue(1, 0)"), 2000);
  EXPECT_EQ(LuaNumber("lua_PWorld_GetLevelValue(1, 4)"), 41);
  EXPECT_EQ(LuaNumber("lua_PWorld_GetLevelValue(3, 1)"), 0);  // no such row
  // Dialog 37: the reward amount 2000 + 11 + 41, in the large digits.
  harness::CUIControl* pPanel = Host().UI().AddControl("UI.panel");
  ClearCalls();
  EXPECT_EQ(PaintDialog(37, pPanel), 1);
  std::vector<long long> digits;
  for (const harness::RecordedCall& c : Calls("Image", "Draw")) {
    if (c.Text("source").find("DigitsLarge") != std::string::npos) digits.push_back(c.Int("a3"));
  }
  EXPECT_EQ(digits, (std::vector<long long>{2, 0, 5, 2}));
  // 7001 is 0x1B59, so it appears in the message as the bytes 59 1B 00 00, low byte first, right
  // after the op.
  Host().Registry().AnswersOf(keys::kNPCSystem)->Set("GetOpenNpcId", 7001);
  Lua("lua_PWorld_SendLevelChoice()");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgPWorld);
  ASSERT_FALSE(sent.empty());
  // Level 2 with options 1 (bit value 2) and 4 (8).
  EXPECT_EQ(Head(sent.back(), kChooseLevelSize), std::string("\x04\x59\x1B\x00\x00\x02\x0A", 7));
  // Without level progress only the first level with no option is allowed.
  EXPECT_EQ(LuaNumber("lua_PWorld_IsOptionAllowed(0, 0)"), 1);
  EXPECT_EQ(LuaNumber("lua_PWorld_IsOptionAllowed(0, 1)"), 0);
  EXPECT_EQ(LuaNumber("lua_PWorld_IsOptionAllowed(1, 0)"), 0);
  // Mark 1 opens the level at index 1, and the flag 0x02 opens option 1 there. The same level was
  // refused two lines above, before any progress had arrived.
  DeliverLevelInfo(1, 0x02);
  EXPECT_EQ(LuaNumber("lua_PWorld_IsOptionAllowed(1, 1)"), 1);
  EXPECT_EQ(LuaNumber("lua_PWorld_IsOptionAllowed(0, 3)"), 0);  // no bonus for option 3 at level 1
  EXPECT_EQ(LuaNumber("lua_PWorld_GetNextLevel()"), 2);
}

// The level byte 2 is announced as index 1. The flags 0x0B are 8 + 2 + 1, so the options follow as
// 1, 1, 0, 1. The answer to event 4300 carries the same five values behind a leading 1.
TEST_F(EstimationTest, TheLeadersChoiceIsAnnouncedToEveryMember) {
  Maps().Team().SetTeam(true, true, 2, {});
  Maps().Team().SetLeaderName("Chief");
  std::string body = Reply(kTypeLevelChosen);
  body[kChosenAtLevel] = 2;
  body[kChosenAtFlags] = 0x0B;  // options 1, 2 and 4
  Deliver(hub_msg::kMsgPWorld, body);
  EXPECT_EQ(UiEventTexts(146), std::vector<std::string>{"1,1,1,0,1"});
  const auto texts = Calls("RemindSystem", "ShowText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Int("style"), 21367);
  EXPECT_NE(texts[0].Text("text").find("Chief"), std::string::npos) << texts[0].Text("text");
  EXPECT_NE(texts[0].Text("text").find("Cavern"), std::string::npos);
  // A member asks for the setting: the chosen level and options.
  Event(4300, 2);
  EXPECT_EQ(UiEventTexts(146).back(), "1,1,1,1,0,1");
}

// Each record with a state other than 0 starts the five seconds anew, and the screen shows the
// newest record. The test lets the first countdown run for 3000 ms and then needs a full 5000 ms
// more.
TEST_F(EstimationTest, CompletionOpensTheScreenFiveSecondsAfterTheLastRecord) {
  harness::CUIControl* pDialog = Host().UI().AddControl(estimation_texts::DialogControl());
  // A leftover text is planted so that the check after the opening proves that the screen cleared
  // it.
  pDialog->Store({UIVAR_TEXT3, 0, 0.0, "old"});
  DeliverRecord({0});  // state 0: no countdown
  Host().Frame(6000);
  EXPECT_TRUE(UiEventTexts(147).empty());
  DeliverRecord({});
  Host().Frame(3000);
  DeliverRecord({1, kBossId, 100, 1, 0, 70, 1});
  // The first record's countdown would have ended 2000 ms into this step, so a countdown that was
  // not restarted shows up here.
  Host().Frame(4999);
  EXPECT_TRUE(UiEventTexts(147).empty());
  Host().Frame(1);
  EXPECT_EQ(UiEventTexts(147), std::vector<std::string>{"1,1"});  // the second record: single
  stUIVar text;
  ASSERT_TRUE(pDialog->Lookup(UIVAR_TEXT3, 0, text));
  EXPECT_EQ(text.strValue, "");
  // Event 148 belongs to the end of the timeline. Nothing may come at 12499 ms; the two frames of
  // 2 ms then reach 12503 ms. Its second value is 0 because no reward can be claimed, while the
  // reward test expects 1.
  Host().Frame(12499);
  EXPECT_TRUE(UiEventTexts(148).empty());
  Host().Frame(2, 2);
  EXPECT_EQ(UiEventTexts(148), std::vector<std::string>{"1,0"});
  EXPECT_EQ(LuaNumber("lua_PWorld_GetMapType()"), kMapType);
  Event(2200, 12);
  EXPECT_EQ(UiEventTexts(221).size(), 1u);
  // Leaving the map during a countdown: the screen never opens.
  DeliverRecord({});
  Event(2200, 12);
  Host().Frame(6000);
  EXPECT_EQ(UiEventTexts(147).size(), 1u);
}

// One frame of the timeline lasts 40 ms, so 1000 ms is frame 25 and 1960 ms is frame 49. Positions
// include the (10, 20) set through the script. The colours are signed 32-bit values with alpha on
// top: 1090519039 is 0x40FFFFFF, white at alpha 64, and -1569780 is 0xFFE80C0C, an opaque red.
TEST_F(EstimationTest, TheTimelineDrawsEachElementAtItsFrames) {
  harness::CUIControl* pPanel = Host().UI().AddControl("UI.panel");
  Host().UI().AddControl(estimation_texts::DialogControl());
  Lua("lua_PWorld_SetEstimationPos(10, 20)");
  DeliverLevelInfo(0, 0);
  OpenScreen({1, kBossId, 100, 1, 0, 70, 0, 1000});  // 100 s against a 60 s limit: the time condition fails
  // The cases must stay in rising order of time, because the loop advances by the difference to
  // the case before and an earlier time would turn into a huge unsigned step. The halo is centred
  // on the stamp: 108 by 54 against 100 by 50 puts it 4 left and 2 up, from (621, 246) to (617,
  // 244).
  const struct {
    int nMs;          // dialog clock
    const char* szSource;
    const char* szDraw;  // expected among the draws of that source
  } cases[] = {
      // 400 pixels high in a 401-pixel box: 20 above the box's top.
      {0, "BossPic", "Draw 592 66 0"},
      // Frame 25: the stamp at step 5, halo of scale 1.08 and alpha 64, then plain.
      {1000, "Stamp", "DrawColored 617 244 1090519039"},
      {1000, "Stamp", "Draw 621 246 0"},
      // Frame 49: criterion row 2 (time) flashes red.
      {1960, "RowFlash", "DrawColored 387 239 -1569780"},
  };
  int nClock = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szDraw);
    Host().Frame(static_cast<std::uint32_t>(c.nMs - nClock));
    nClock = c.nMs;
    // Clearing before each painting keeps the drawings of earlier frames from satisfying the
    // search.
    ClearCalls();
    EXPECT_EQ(PaintDialog(36, pPanel), 1);
    const std::vector<std::string> draws = Draws(c.szSource);
    EXPECT_NE(std::find(draws.begin(), draws.end(), c.szDraw), draws.end()) << ::testing::PrintToString(draws);
  }
  // The counting value runs up to the post board's value: 500 at frame 92 (step 19 of 38), 1000 at 111.
  auto counted = [&] {
    ClearCalls();
    PaintDialog(36, pPanel);
    std::string text;
    for (const harness::RecordedCall& c : Calls("Image", "Draw")) {
      // Other numbers use the large digits too. The x bound, the dialog's 10 plus 620, keeps just
      // the digits of the counting value.
      if (c.Text("source").find("DigitsLarge") != std::string::npos && c.Int("a1") >= 10 + 620) {
        text += static_cast<char>('0' + c.Int("a3"));
      }
    }
    return text;
  };
  // Moves from 1960 ms to 3680 ms, which is frame 92. The count starts at frame 73, so 19 of 38
  // steps give 1000 * 19 / 38 = 500, and 760 ms later the 38 steps are complete.
  Host().Frame(3680 - 1960);
  EXPECT_EQ(counted(), "500");
  Host().Frame(760);
  EXPECT_EQ(counted(), "1000");
  // Later the time text is the level's extra value (321: glyphs 3, 2, 1), in red outside its glow.
  Host().Frame(4000);
  ClearCalls();
  PaintDialog(36, pPanel);
  std::vector<long long> red;
  for (const harness::RecordedCall& c : Calls("Image", "DrawColored")) {
    // The glow draws the same glyphs in other colours. Filtering by the red leaves one drawing for
    // each digit, and the glyph index is in a4.
    if (c.Text("source").find("DigitsSmall") != std::string::npos && c.Int("a3") == -1569780) red.push_back(c.Int("a4"));
  }
  EXPECT_EQ(red, (std::vector<long long>{3, 2, 1}));
  // A time of 100 seconds against the limit of 60 leaves the failure text in the variable that the
  // opening of the screen had emptied.
  stUIVar mark;
  ASSERT_TRUE(Host().UI().Control(estimation_texts::DialogControl())->Lookup(UIVAR_TEXT3, 0, mark));
  EXPECT_EQ(mark.strValue, estimation_texts::TimeFailedText());
}

// The box stays open for 300 seconds from the opening of the screen: after 240 seconds one minute
// is left, and a second later 59 seconds without a minute part. Two paintings past the end must
// raise the closing event 221 once.
TEST_F(EstimationTest, DrawBoxCountdownClosesOnce) {
  harness::CUIControl* pBox = Host().UI().AddControl("UI.box");
  OpenScreen({});
  Host().Frame(240000);
  ClearCalls();
  EXPECT_EQ(PaintDialog(59, pBox), 0);
  const auto texts = Calls("Draw", "DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].Text("text").find("1分0秒之后将关闭抽奖框！"), std::string::npos);
  EXPECT_NE(texts[0].Text("text").find("2"), std::string::npos);  // free draws left
  Host().Frame(1000);
  ClearCalls();
  PaintDialog(59, pBox);
  EXPECT_NE(Calls("Draw", "DrawText").at(0).Text("text").find("59秒之后将关闭抽奖框！"), std::string::npos);
  Host().Frame(60000);
  PaintDialog(59, pBox);
  PaintDialog(59, pBox);
  EXPECT_EQ(UiEventTexts(221).size(), 1u);
}

// The order is fixed: StartDraw opens the chest, the server sends the eight items, StopDraw sets
// the wheel spinning, a stop request goes out during the spin, and the server's result decides
// where it rests.
TEST_F(EstimationTest, FreeWheelOpensSpinsAndStopsOnTheServersItem) {
  // The clock starts 4096 ms before the 32-bit wrap. The opening and the first spin loop use 750 +
  // 2000 ms, so the wrap falls in the fourteenth step of the second loop. Elapsed times must be
  // unsigned differences; comparing absolute times would stall or finish the spin there.
  platform::SetManualClock(true, 0xFFFFF000u);  // the draw timers run across the tick wrap
  harness::CUIControl* pPanel = Host().UI().AddControl("UI.chest");
  Host().UI().AddControl(estimation_texts::WheelControl());
  std::vector<int> frames;
  auto paintChest = [&] {
    ClearCalls();
    PaintDialog(60, pPanel);
    for (const harness::RecordedCall& c : Calls("Image", "Draw")) {
      if (c.Text("source").find("ChestFree") != std::string::npos) frames.push_back(static_cast<int>(c.Int("a3")));
    }
  };
  // Painted once before the start to record the closed chest as frame 0. The five steps of 150 ms
  // then add the frames 1 to 5.
  paintChest();
  EXPECT_EQ(LuaNumber("lua_PWorld_StartDraw(1, 1)"), 0);
  EXPECT_EQ(LuaNumber("lua_PWorld_StartDraw(1, 1)"), -1);  // still opening
  // The second StartDraw was refused while the chest was opening, so a single start was sent.
  EXPECT_EQ(Ops43(), std::vector<std::string>{"7,0,1"});
  for (int i = 0; i < 5; ++i) {
    platform::AdvanceClock(150);
    DrawWheels();
    paintChest();
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  std::string items = Reply(kTypeWheelItems);
  // Entry k gets the unique id 100 + k and the item id 20000 + k, so the result below, 20003 with
  // 103, names entry 3 and nothing else.
  for (int k = 0; k < 8; ++k) {
    const std::size_t at = kWheelAtItems + static_cast<std::size_t>(k) * kWheelItemSize;
    Put32(items, at + kItemAtUidLo, 100 + k);
    Put32(items, at + kItemAtId, 20000 + k);
    items[at + kItemAtCount] = 1;
  }
  Deliver(hub_msg::kMsgPWorld, items);
  EXPECT_EQ(UiEventTexts(206), std::vector<std::string>{"0, 1, 1"});
  ClearCalls();
  DrawWheels();
  EXPECT_EQ(Calls("Image", "SetPivot").size(), 16u);  // eight slot frames, pivot set and reset
  Answers(keys::kItemwise).SetText("DisplayView.BuildTip", "a reward");
  EXPECT_EQ(Tip(12), "a reward");  // at rest: every slot has its tip
  Lua("lua_PWorld_StopDraw(1, 1)");
  auto stops = [&] {
    int n = 0;
    for (const std::string& op : Ops43()) n += op == "7,0,2" ? 1 : 0;
    return n;
  };
  // Twenty steps of 100 ms run past the 1800 ms at which the stop request is due. The later count
  // shows that it is not repeated while the wheel runs on.
  for (int i = 0; i < 20; ++i) {
    platform::AdvanceClock(100);
    DrawWheels();
  }
  EXPECT_EQ(stops(), 1);  // at 1800 ms into the spin
  // The server's state sets the counter to 1 of 3 draws, and each result then adds one. The second
  // delivery of the same result makes 3 of 3, which ends the draws.
  std::string state = Reply(kTypeDrawState);
  state[kStateAtUsed] = 1;
  state[kStateAtAllowed] = 3;
  Deliver(hub_msg::kMsgPWorld, state);
  std::string result = Reply(kTypeWheelResult);
  Put32(result, kResultAtItem, 20003);
  Put32(result, kResultAtUidLo, 103);
  Deliver(hub_msg::kMsgPWorld, result);
  EXPECT_EQ(LuaNumber("lua_PWorld_IsDrawsDone()"), 0);  // counted once: 2 of 3
  Deliver(hub_msg::kMsgPWorld, result);
  EXPECT_EQ(LuaNumber("lua_PWorld_IsDrawsDone()"), 1);
  for (int i = 0; i < 20; ++i) {
    platform::AdvanceClock(100);
    DrawWheels();
  }
  EXPECT_EQ(stops(), 1);
  EXPECT_EQ(UiEventTexts(205), std::vector<std::string>{"1,1"});
  Answers(keys::kItemwise).SetText("DisplayView.BuildTip", "the winner");
  // The winning entry 3 answers at cell 11. Cell 12 had a tip while the wheel was at rest and has
  // none now, and cell 40 lies beyond the slots.
  EXPECT_EQ(Tip(11), "the winner");
  EXPECT_EQ(Tip(12), "");
  EXPECT_EQ(Tip(40), "");
  // The manual clock is set through the platform and not through the fixture, so the test has to
  // give it back.
  platform::SetManualClock(false);
}

// StopDraw on a paid wheel asks for the safe lock before anything spins. The test goes through a
// foreign check, a refusal and a pass, and only the pass of the wheel's own request may start the
// spin.
TEST_F(EstimationTest, PaidStopWaitsForItsOwnSafeLockCheck) {
  platform::SetManualClock(true, 1000);
  Host().UI().AddControl(estimation_texts::WheelControl());
  // One below the price of 15000. The refusal shows a reminder and sends nothing, so after both
  // StartDraw calls there is one start message.
  Answers(keys::kItemwise).Set("GetMoney4", 14999);
  EXPECT_EQ(LuaNumber("lua_PWorld_StartDraw(2, 1)"), -1);
  EXPECT_EQ(Reminders(), std::vector<int>{21391});
  Answers(keys::kItemwise).Set("GetMoney4", 15000);
  EXPECT_EQ(LuaNumber("lua_PWorld_StartDraw(2, 1)"), 0);
  EXPECT_EQ(Ops43(), std::vector<std::string>{"7,1,1"});
  harness::CUIControl* pPanel = Host().UI().AddControl("UI.chest");
  // 900 ms is more than the 750 ms of the five opening steps, so the chest is fully open before
  // StopDraw is tried.
  platform::AdvanceClock(900);
  DrawWheels();
  PaintDialog(63, pPanel);  // the chest is open: the wheel is at rest
  // Another module's check of the same kind passes: nothing spins.
  Event(5400, 4, 6, 1);
  Lua("lua_PWorld_StopDraw(1, 1)");  // not the started group: nothing
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
  // Holds the answer back until Settle is called, so the test can look at the state between the
  // request and its outcome.
  SafeLock().SetCheck(kGuardKind, harness::CSafeLockStandIn::Check::Pending);
  Lua("lua_PWorld_StopDraw(2, 1)");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 6);
  EXPECT_EQ(guarded[0].Int("msg"), 43);
  EXPECT_EQ(guarded[0].Int("flag"), 0);
  // The group less one, as in the draw messages: group 2 is sent as 1.
  EXPECT_EQ(guarded[0].Int("a"), 1);
  EXPECT_EQ(guarded[0].Int("b"), -1);
  EXPECT_TRUE(UiEventTexts(409).empty());
  ASSERT_TRUE(SafeLock().Settle(kGuardKind, false));
  Host().Frame(1);
  EXPECT_TRUE(UiEventTexts(409).empty());
  // Three seconds are longer than the 1800 ms after which a spinning wheel sends its stop, so the
  // unchanged message list proves that the refusal started no spin.
  for (int i = 0; i < 30; ++i) {
    platform::AdvanceClock(100);
    DrawWheels();
  }
  EXPECT_EQ(Ops43(), std::vector<std::string>{"7,1,1"});  // refused: the wheel stays at rest, nothing is sent
  // A refusal does not end the draw. The same wheel may ask again, and after the pass the next
  // frame raises event 409.
  Lua("lua_PWorld_StopDraw(2, 1)");
  ASSERT_TRUE(SafeLock().Settle(kGuardKind, true));
  Host().Frame(1);
  EXPECT_EQ(UiEventTexts(409).size(), 1u);
  EXPECT_EQ(LuaNumber("lua_PWorld_StartDraw(2, 1)"), -1);  // spinning
  platform::SetManualClock(false);
}

// Follows the chest from the announcement over the dice and the winner to the opening. Event 410
// carries each step, with its first number telling the kind: 1 for the announcement, 2 for a line
// of text, 3 for the winner and 4 for the end.
TEST_F(EstimationTest, StarChestIsAnnouncedDicedWonAndOpened) {
  std::string chest(700, '\0');
  Put32(chest, 0, kChestRow);
  // The row is read as 4-byte integers, one column for each level. The + 3 matches the record's
  // level 3 below, which the announcement shows as 3★.
  Put32(chest, (kChestCostInt + 3) * 4, 250);
  Put32(chest, (kChestItemInt + 3) * 4, 30001);
  Host().ResourceMgr().AddTable(kChestTable, 700).AddRow(chest);
  OpenScreen({1, kBossId, 100, 3, 0, 70, 0});
  Lua("lua_PWorld_AnnounceChest()");
  ASSERT_EQ(UiEventTexts(410).size(), 1u);
  // A search with rfind from position 0 can match nowhere else, so this tests the beginning of the
  // text.
  EXPECT_EQ(UiEventTexts(410)[0].rfind("1, '恭喜/C30Tester /C00的小队获得了/C34 3★ /C00的通关宝箱！\\n", 0), 0u);
  EXPECT_NE(UiEventTexts(410)[0].find("需要花费 250 金子"), std::string::npos);
  // An id travels as two 32-bit halves: low 9 and high 5 in the dice reply make this 64-bit id.
  // The quote in the name tests the escaping, since the event text is read as script arguments.
  harness::CActorStandIn& other = Actors().Other(0x0000000500000009LL);
  other.m_strName = "O'Neil";
  std::string dice = Reply(kTypeDice);
  dice[kDiceAtPoints] = 5;
  Put32(dice, kDiceAtIdLo, 9);
  Put32(dice, kDiceAtIdHi, 5);
  Deliver(hub_msg::kMsgPWorld, dice);
  EXPECT_EQ(UiEventTexts(410).back(), "2, '/C30O\\'Neil      /C00已掷骰，掷出了5点\\n'");
  std::string winner = Reply(kTypeChestWinner);
  Put32(winner, kWinnerAtIdLo, 1);
  Put32(winner, kWinnerAtIdHi, 2);
  Deliver(hub_msg::kMsgPWorld, winner);
  EXPECT_EQ(UiEventTexts(410).back(), "3");
  // One gold below the cost of 250. The confirmation is still asked, and reminder 53000 comes
  // after the yes; with exactly 250 the opening message goes out.
  Answers(keys::kItemwise).Set("GetMoney2", 249);
  Lua("lua_PWorld_OpenChest()");
  ASSERT_TRUE(Host().Pack<harness::CUiPack>().Remind().AnswerConfirm(1));
  EXPECT_EQ(Calls("RemindSystem", "ShowText").back().Int("style"), 53000);
  Answers(keys::kItemwise).Set("GetMoney2", 250);
  Lua("lua_PWorld_OpenChest()");
  ASSERT_TRUE(Host().Pack<harness::CUiPack>().Remind().AnswerConfirm(1));
  EXPECT_EQ(Ops43().back().substr(0, 5), "17,1,");
  std::string opened = Reply(kTypeChestOpened);
  opened[kOpenedAtCount] = 2;
  Put32(opened, kOpenedAtItem, 30001);
  Put32(opened, kOpenedAtIdLo, 1);
  Put32(opened, kOpenedAtIdHi, 2);
  Answers(keys::kItemwise).SetText("GetColoredItemName", "/C34Box");
  Deliver(hub_msg::kMsgPWorld, opened);
  // The last two lines are the text of the gain and then the bare end mark, in that order.
  const std::vector<std::string> lines = UiEventTexts(410);
  EXPECT_NE(lines[lines.size() - 2].find("获得了 /C34Box/C00×2 ！"), std::string::npos);
  EXPECT_EQ(lines.back(), "4");
}

// A reward can be claimed when its id is above the claimed row and its requirement is within the
// progress. With claimed 2 and progress 50, row 1 is out by its id and row 5 by 99 > 50, while
// rows 3 and 4 are claimed in table order.
TEST_F(EstimationTest, RewardsAreListedClaimedAndNoticed) {
  std::string rows;
  auto reward = [](int nId, int nRequirement, const char* szText) {
    std::string row(kRewardRowSize, '\0');
    Put32(row, kRewardAtId, nId);
    // The replaced length is the text's own length, so the fields behind the text keep their
    // offsets. The text has to fit its field.
    row.replace(kRewardAtText, std::strlen(szText), szText);
    Put16(row, kRewardAtMapType, kMapType);
    Put32(row, kRewardAtRequirement, nRequirement);
    return row;
  };
  harness::CRecordTable& table = Host().ResourceMgr().AddTable(kRewardTable, static_cast<int>(kRewardRowSize));
  table.AddRow(reward(1, 0, "Claimed"));   // at or below the claimed row
  table.AddRow(reward(3, 40, "Sword"));    // reached
  table.AddRow(reward(5, 99, "Shield"));   // progress too low
  table.AddRow(reward(4, 0, "Ring"));
  std::string list = Reply(kTypeLevelList);
  Put16(list, kListAtCount, 1);
  Put16(list, kListAtEntries + kInfoAtMapType, kMapType);
  Put32(list, kListAtEntries + kInfoAtClaimed, 2);
  Put32(list, kListAtEntries + kInfoAtProgress, 50);
  Deliver(hub_msg::kMsgPWorld, list);
  OpenScreen({});
  Host().Frame(12501);
  EXPECT_EQ(UiEventTexts(148), std::vector<std::string>{"1,1"});
  Lua("lua_PWorld_ClaimRewards()");
  std::vector<int> claimed;
  for (const std::string& body : Sent(hub_msg::kMsgPWorld)) {
    if (body[0] == kOpClaimReward) claimed.push_back(static_cast<int>(Get16(body, 1)));
  }
  EXPECT_EQ(claimed, (std::vector<int>{3, 4}));
  std::string notice = Reply(kTypeRewardNotice);
  Put32(notice, kNoticeAtRow, 3);
  Deliver(hub_msg::kMsgPWorld, notice);
  Put32(notice, kNoticeAtRow, 77);  // no such row: the prefix alone
  Deliver(hub_msg::kMsgPWorld, notice);
  const auto out = Calls(keys::kMessageOutput, "Output");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].Text("text"), std::string(estimation_texts::RewardNoticePrefix()) + "Sword");
  EXPECT_EQ(out[1].Text("text"), estimation_texts::RewardNoticePrefix());
}

// What flashes is the difference between the progress known before and the update. The first
// update raises the mark from 1 to 2 and adds bit 0 to 0x02; the second repeats the same values
// and must leave nothing to flash.
TEST_F(EstimationTest, UnlockedLevelsAndOptionsFlashOnTheScreen) {
  Host().UI().AddControl("UI.panel");
  DeliverLevelInfo(1, 0x02);
  auto update = [&](int nMark, int nFlags) {
    std::string body = Reply(kTypeLevelUpdate);
    // The update carries a single entry right behind a 3-byte header, without the count that the
    // level list has.
    Put16(body, 3 + kInfoAtMapType, kMapType);
    body[3 + kInfoAtFlags] = static_cast<char>(nFlags);
    body[3 + kInfoAtMark] = static_cast<char>(nMark);
    Deliver(hub_msg::kMsgPWorld, body);
  };
  // Frame 140: the flash of level icon 1 (frames 132..144) and of option 2 (143..155) not yet.
  auto flashesAt140 = [&] {
    OpenScreen({});
    // 5600 ms at 40 ms a frame is frame 140.
    Host().Frame(5600);
    ClearCalls();
    PaintDialog(36, Host().UI().Control("UI.panel"));
    int n = 0;
    for (const harness::RecordedCall& c : Calls("Image", "DrawColored")) n += c.Text("source").find("Flash") != std::string::npos;
    return n;
  };
  update(2, 0x03);  // level 2 reached, option 2 (bit 0) new
  EXPECT_EQ(flashesAt140(), 4);
  update(2, 0x03);  // nothing new
  EXPECT_EQ(flashesAt140(), 0);
  EXPECT_EQ(LuaNumber("lua_PWorld_GetNextLevel()"), 3);
}

// The server's time is set to 23:59:55 and then runs on with the frames. Five seconds reach
// 00:00:00, where nothing is asked yet; the sixth reaches 00:00:01 and sends the request.
TEST_F(EstimationTest, DailyStateIsAskedOnceJustAfterMidnight) {
  std::tm midnight{};
  midnight.tm_year = 124, midnight.tm_mon = 0, midnight.tm_mday = 2;
  // A value of -1 lets mktime find out whether summer time applies. The result is local midnight,
  // whatever the time zone of the machine.
  midnight.tm_isdst = -1;
  const std::time_t t = std::mktime(&midnight);
  std::string state = Reply(kTypeDrawState);
  Put32(state, kStateAtTime, static_cast<std::int64_t>(t) - 5);
  Deliver(hub_msg::kMsgPWorld, state);
  auto dailies = [&] {
    int n = 0;
    for (const std::string& body : Sent(hub_msg::kMsgPWorld)) n += body[0] == kOpDailyState;
    return n;
  };
  Host().Frame(1000, 5);
  EXPECT_EQ(dailies(), 0);
  Host().Frame(1000);
  EXPECT_EQ(dailies(), 1);
  Host().Frame(1000, 40);  // through 00:00:40: the flag is cleared after 00:00:30
  EXPECT_EQ(dailies(), 1);
  // The flag was cleared during the 40 frames before, so a single second past the next midnight is
  // enough for a second request.
  Put32(state, kStateAtTime, static_cast<std::int64_t>(t) + 86400);  // the next day's midnight
  Deliver(hub_msg::kMsgPWorld, state);
  Host().Frame(1000);
  EXPECT_EQ(dailies(), 2);
}

// The time of 100 seconds reads as one minute and 40 seconds. The share text of 9 characters is
// sent with length 10, because the terminator is counted.
TEST_F(EstimationTest, SummaryAndShareTextOfTheLastRecord) {
  DeliverRecord({1, kBossId, 100, 2, 0, 70, 0});
  Lua("a, b, c, d, e = lua_PWorld_GetSummary()");
  EXPECT_EQ(LuaString("a .. '|' .. b .. '|' .. c"), "500|2|1分40秒");
  Lua("lua_PWorld_ShareText(\"it's done\")");
  const auto shared = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].Int("kind"), 6);
  EXPECT_EQ(shared[0].Int("msg"), 32);
  EXPECT_EQ(shared[0].Int("a"), -1);
  const std::string body = shared[0].Bytes("body");
  EXPECT_EQ(Get16(body, kShareAtKind), kShareKind);
  EXPECT_EQ(body[kShareAtFlag], 1);
  EXPECT_EQ(Get16(body, kShareAtLength), 10);
  // Compares 11 bytes: the 9 characters, the terminator and one more zero behind it. The explicit
  // length is needed, as the string would otherwise end at the first zero.
  EXPECT_EQ(body.substr(kShareAtText, 11), std::string("it's done\0\0", 11));
  // A boss id below 100 has no coloured picture; its grey one is picture 0.
  Host().Recorder().Clear();
  OpenScreen({1, 99});
  Host().UI().AddControl("UI.panel");
  PaintDialog(36, Host().UI().Control("UI.panel"));
  EXPECT_TRUE(Draws("BossPic").empty());
}

// The shake repeats every four frames: 2 left, back, 1 up, back. Each move is undone by the next
// one, so the control ends at 100, 200; a step applied twice or left out would displace it for
// good.
TEST_F(EstimationTest, TheShakenControlComesBackAfterTheShakes) {
  harness::CUIControl* pShaken = Host().UI().AddControl(estimation_texts::ShakenControl());
  pShaken->Store({UIVAR_POSITION, 0, 100.0, ""});
  pShaken->Store({UIVAR_POSITION, 1, 200.0, ""});
  Host().UI().AddControl("UI.panel");
  OpenScreen({});
  auto pos = [&] {
    stUIVar x, y;
    pShaken->Lookup(UIVAR_POSITION, 0, x);
    pShaken->Lookup(UIVAR_POSITION, 1, y);
    return std::to_string(static_cast<int>(x.dValue)) + "," + std::to_string(static_cast<int>(y.dValue));
  };
  std::vector<std::string> moves;
  // 920 ms is frame 23, the first frame that moves the control. The loop then covers seven frames
  // and so sees the cycle start again.
  Host().Frame(920);  // frame 23
  for (int f = 23; f <= 29; ++f) {
    PaintDialog(36, Host().UI().Control("UI.panel"));
    PaintDialog(36, Host().UI().Control("UI.panel"));  // a second drawing of the frame moves nothing
    moves.push_back(pos());
    Host().Frame(40);
  }
  EXPECT_EQ(moves, (std::vector<std::string>{"98,200", "100,200", "100,199", "100,200", "98,200", "100,200", "100,199"}));
  Host().Frame(6000);  // past the second shake
  PaintDialog(36, Host().UI().Control("UI.panel"));
  EXPECT_EQ(pos(), "100,200");
}

TEST_F(EstimationTest, BadRepliesAndScriptArgumentsAreRefused) {
  // A level list that claims more entries than its reply holds.
  std::string list = Reply(kTypeLevelList);
  Put16(list, kListAtCount, 65535);
  // The bound stops at the last whole entry, so the writes stay inside the reply although its
  // count claims 65535.
  for (std::size_t at = kListAtEntries; at + kLevelInfoSize <= list.size(); at += kLevelInfoSize) {
    Put16(list, at + kInfoAtMapType, kMapType);
  }
  Deliver(hub_msg::kMsgPWorld, list);
  EXPECT_EQ(LuaNumber("lua_PWorld_GetNextLevel()"), 1);
  // A result before any draw started, and draws of wheels that do not exist.
  std::string result = Reply(kTypeWheelResult);
  Put32(result, kResultAtItem, 1);
  Deliver(hub_msg::kMsgPWorld, result);
  // Group and wheel both start at 1, and each pair has a value outside its range. The 1e300 fits
  // no int, and such a conversion is undefined in C++, so it has to be refused as a number before
  // it is converted.
  for (const char* szArgs : {"0, 0", "3, 1", "1, 4", "-1, -1", "1e300, 2"}) {
    SCOPED_TRACE(szArgs);
    EXPECT_EQ(LuaNumber(std::string("lua_PWorld_StartDraw(") + szArgs + ")"), -1);
    Lua(std::string("lua_PWorld_StopDraw(") + szArgs + ")");
  }
  EXPECT_TRUE(Sent(hub_msg::kMsgPWorld).empty());
  // The dice call is refused without arguments and with a wrong set of them.
  Lua("lua_PWorld_RollDice(); lua_PWorld_RollDice(1, 2)");
  EXPECT_TRUE(Sent(hub_msg::kMsgPWorld).empty());
  // Item ids the item logic cannot make: the wheel draws empty slots.
  Answers(keys::kItemwise).Set("CreateItemById", -1);
  Deliver(hub_msg::kMsgPWorld, Reply(kTypeWheelItems));
  Host().UI().AddControl(estimation_texts::WheelControl());
  DrawWheels();
  // A share text that is too long is cut on a character; an empty one sends nothing.
  Lua("lua_PWorld_ShareText('')");
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
  // Text and terminator would need 510 + 2 + 1 = 513 bytes. The length of 511 shows that both
  // bytes of the last character are dropped, not just its second. The doubled backslashes leave
  // the escapes to Lua, which reads them as decimal.
  Lua("lua_PWorld_ShareText(string.rep('a', 510) .. '\\214\\208')");
  const auto shared = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(Get16(shared[0].Bytes("body"), kShareAtLength), 511);  // 510 bytes and the terminator
}

// Paints and delivers wheel items first, so that there are pictures and items to release. The 17
// pictures left belong to other hub members, so this sum has to follow when one of them keeps more
// or fewer.
TEST_F(EstimationTest, ReleaseFreesEveryPictureAndWheel) {
  OpenScreen({});
  Host().UI().AddControl("UI.panel");
  PaintDialog(36, Host().UI().Control("UI.panel"));
  Deliver(hub_msg::kMsgPWorld, Reply(kTypeWheelItems));
  Event(2, 4);
  // Only the chaos battlefield's keep until the hub is destroyed.
  EXPECT_EQ(Host().Images()->LiveImages(), 9 + 6 + 2);  // with the Milky-Way's, the koi's and the new-year die's pictures
}

}  // namespace
}  // namespace hubtest
