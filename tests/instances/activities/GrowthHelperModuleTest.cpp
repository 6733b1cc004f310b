// The growth helper through the stand-in host: its start and release, the
// two requests, the fight-index record with its chart, the growth list
// and its sort, the obtain ways and the system summaries.
#include <climits>
#include <string>
#include <vector>

#include "tests/instances/activities/GrowthHelperTest.h"

namespace {

using namespace growthtest;

// Rows go in before the helper starts, and the tests then reach it only through messages, UI
// callbacks and Lua functions, reading the results from recorded calls. Keep new rows in
// BeforeStart: the growth rows are copied at start, so one added later would not be seen.
class GrowthHelper : public GrowthHelperTest {
 protected:
  void BeforeStart() override {
    // The table order b, c, a equals none of the sorted orders expected below, so a list that was
    // never sorted cannot pass for a sorted one.
    m_pGrowth->AddRow(GrowRowBytes({5, "b", "y", 7, "n2"}));
    m_pGrowth->AddRow(GrowRowBytes({9, "c", "x", 3, "n1"}));
    m_pGrowth->AddRow(GrowRowBytes({1, "a", "z", 5, "n3"}));
    // The gap after "shop" ends this item's ways, so "drop" and "quest" must not be counted
    // although they are filled.
    m_pWays->AddRow(WayRowBytes(-2, "item", {"shop", "", "drop", "quest"}, {11, 12, 13, 14}));
    // All four ways are filled, which is the upper limit of a row, and the last activity id is
    // negative to show that these ids are read as signed too.
    m_pWays->AddRow(WayRowBytes(7, "seven", {"w1", "w2", "w3", "w4"}, {1, 2, 3, -4}));
    m_pWays->AddRow(WayRowBytes(7, "later", {"x1", "", "", ""}, {9, 0, 0, 0}));  // the first row of 7 wins
    m_pWays->AddRow(WayRowBytes(8, "none", {"", "w2", "", ""}, {}));              // no first way: no entry
    // Zero bytes fill the whole row first, so every text that is not set below reads as empty.
    std::string summary(gt::kSummaryAtTexts + gt::kSummaryTextSize * gt::kSummaryTexts, '\0');
    PutText(summary, gt::kSummaryAtTexts, "first");
    // The last text fills its field to the row's end without a terminator.
    summary.replace(gt::kSummaryAtTexts + gt::kSummaryTextSize * 13, gt::kSummaryTextSize,
                    std::string(gt::kSummaryTextSize, 'L'));
    m_pSummaries->AddRow(summary);
  }
  // The default texts hold a quote and a backslash, so that the UI event has something to escape.
  // The trailing number of the reply is fixed at 7.
  void Fight(const std::array<int, 10>& values, std::int64_t nId = 1234567890123LL, const std::string& a = "it's",
             const std::string& b = "b\\c", int nResult = 0) {
    Host().DeliverMessage(112, FightReply(nResult, values, nId, a, b, 7));
  }
  // Asks for a draw the way the UI does, with the chart's element in both the call and the record.
  // The result is the callback's own answer: 1 when it drew the chart.
  int DrawChart(int x, int y, int w, int h) {
    stDrawCellRecord record;
    record.x = x, record.y = y, record.nWidth = w, record.nHeight = h, record.nElement = growth_msg::kChartElement;
    return Host().UI().InvokeCallback(UICB_DRAW_CELL, growth_msg::kChartElement, &record);
  }
  // Collects every line recorded since the recorder was last cleared, as "x1,y1-x2,y2" in drawing
  // order; two draws without a Clear between them therefore add up.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& c : Calls("Draw", "DrawLine")) {
      out.push_back(std::to_string(c.Int("x1")) + "," + std::to_string(c.Int("y1")) + "-" +
                    std::to_string(c.Int("x2")) + "," + std::to_string(c.Int("y2")));
    }
    return out;
  }
  // Reads the list through the script functions, so it shows the order a dialog would get at that
  // moment.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    const int n = static_cast<int>(LuaNumber("lua_GetFightRecordCount()"));
    for (int i = 0; i < n; ++i) out.push_back(LuaString("lua_GetFightEnhanceDesc(" + std::to_string(i) + ").name"));
    return out;
  }
};

TEST_F(GrowthHelper, StartRegistersItsWidgetsAndFunctionsAndReleaseFreesEachTableOnce) {
  std::vector<std::string> callbacks;
  for (const harness::RecordedCall& c : OwnCalls("UI", "RegisterCallback")) {
    callbacks.push_back(std::to_string(c.Int("kind")) + "/" + std::to_string(c.Int("element")));
  }
  EXPECT_EQ(callbacks, (std::vector<std::string>{"17/1940", "17/1941", "31/0", "10/0"}));
  std::vector<std::string> functions;
  for (const harness::RecordedCall& c : OwnCalls("UI", "RegisterScriptFunc")) functions.push_back(c.Text("name"));
  EXPECT_EQ(functions, (std::vector<std::string>{
                           "lua_HelperCommAction", "lua_GetFightRecordCount", "lua_GetFightEnhanceDesc",
                           "lua_GetObtainMethodDesc", "lua_GetObtainMethodCount", "lua_GetActivityCount",
                           "lua_GetActivityDesc", "lua_OnShowActivityDesc", "lua_GetActivityPos", "lua_GetAssistCount",
                           "lua_GetAssistDesc", "lua_SortActivityTab", "lua_SortFightEnhance"}));
  int nMarkers = 0;
  for (const harness::RecordedCall& c : Calls("Image", "Create")) {
    // Other images may be created during the start, so only the marker's source on device 1 is
    // counted.
    if (c.Text("source") == gt::kMarkerImage && c.Int("device") == 1) ++nMarkers;
  }
  EXPECT_EQ(nMarkers, 1);
  // The filter on "mv5_" keeps tables of other modules out. The recorder is not cleared in this
  // test, so a later call returns the earlier frees as well, in order.
  auto freed = [this] {
    std::vector<std::string> files;
    for (const harness::RecordedCall& c : Calls("RecordLoader", "FreeTable")) {
      if (c.Text("file").find("mv5_") != std::string::npos) files.push_back(c.Text("file"));
    }
    return files;
  };
  // The growth rows are copied at start and their table freed at once.
  EXPECT_EQ(freed(), std::vector<std::string>{gt::kFiles[gt::kGrowth]});
  // The table behind these rows is already freed here, so a count of 3 must come from the helper's
  // own copy.
  EXPECT_EQ(LuaNumber("lua_GetFightRecordCount()"), 3);
  Host().Stop();
  EXPECT_EQ(OwnCalls("UI", "UnregisterAll").size(), 1u);
  // The list is compared whole: growth from the start, then the three tables held until release. A
  // second free of any of them would add an entry and fail.
  EXPECT_EQ(freed(), (std::vector<std::string>{gt::kFiles[gt::kGrowth], gt::kFiles[gt::kObtainWays],
                                               gt::kFiles[gt::kActivities], gt::kFiles[gt::kSummaries]}));
  int nReleased = 0;
  for (const harness::RecordedCall& c : Calls("Image", "Release")) nReleased += c.Text("source") == gt::kMarkerImage;
  EXPECT_EQ(nReleased, 1);
}

TEST_F(GrowthHelper, CodeZeroAsksForBothRecordsInACleanBuffer) {
  // Fills the start of the shared message buffer with bytes of 238, so that anything a request
  // leaves uncleared shows up in the check at the end.
  Lua("host.write_msg_buffer(string.rep('\\238', 64))");
  Lua("lua_HelperCommAction(0)");
  Lua("lua_HelperCommAction(2)");      // nothing
  Lua("lua_HelperCommAction(0, 1)");   // another argument count: nothing
  Lua("lua_HelperCommAction('x')");    // not a number: nothing
  const std::vector<std::string> sent = Sent();
  // One call with code 0 gives both bodies; the other three calls must add none.
  ASSERT_EQ(sent.size(), 2u);
  // The first byte of each request is the group that its reply carries as well: 21 for the fight
  // index, 22 for the activity counts.
  EXPECT_EQ(sent[0][0], 21);
  EXPECT_EQ(sent[1][0], 22);
  // Both requests are built in the same buffer, so what is left after them is the second one: its
  // group byte 22 and then zeros up to the end.
  const std::string buffer = LuaString("host.call('LoginMgr', 'GetMsgBuffer')");
  ASSERT_EQ(buffer.size(), 15210u);
  EXPECT_EQ(buffer[0], 22);
  EXPECT_EQ(buffer.find_first_not_of('\0', 1), std::string::npos);
}

TEST_F(GrowthHelper, TheFightRecordDrawsTheChartAndNamesTheCharacter) {
  Fight({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
  // The texts and the character id arrive as quoted script strings, the last number bare. The id
  // needs more than 32 bits, so a narrowed copy would show here.
  EXPECT_EQ(UiEventTexts(growth_msg::kUiFightIndex),
            std::vector<std::string>{"'it\\'s','b\\\\c','1234567890123',7"});
  const auto targets = Calls(keys::kAchieveSystem, "SetTargetGid");
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].Int("gid"), 1234567890123LL);
  EXPECT_EQ(targets[0].Int("flag"), 1);
  // Max 1000 + (5500 / 10) / 10 = 1055: a scale of 211 / 1055 = 0.2.
  EXPECT_EQ(DrawChart(10, 20, 90, 211), 1);
  // Ten points make nine steps, so x moves 90 / 9 = 10 each time. Heights count up from the bottom
  // edge 20 + 211 = 231: the value 100 gives 231 - 100 x 0.2 = 211, and 1000 gives 231 - 200 = 31.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"10,211-20,191", "20,191-30,171", "30,171-40,151", "40,151-50,131",
                                               "50,131-60,111", "60,111-70,91", "70,91-80,71", "80,71-90,51",
                                               "90,51-100,31"}));
  std::vector<std::string> markers;
  for (const harness::RecordedCall& c : Calls("Image", "Draw")) {
    markers.push_back(std::to_string(c.Int("a1")) + "," + std::to_string(c.Int("a2")));
  }
  // The marker (32 x 32) is centred on every point.
  EXPECT_EQ(markers, (std::vector<std::string>{"-6,195", "4,175", "14,155", "24,135", "34,115", "44,95", "54,75",
                                               "64,55", "74,35", "84,15"}));
  std::vector<std::string> labels;
  for (const harness::RecordedCall& c : Calls("Draw", "DrawText")) {
    labels.push_back(c.Text("text") + "@" + std::to_string(c.Int("x")) + "," + std::to_string(c.Int("y")) + "," +
                     std::to_string(c.Int("w")) + "," + std::to_string(c.Int("h")) + "," +
                     std::to_string(c.Int("color")));
  }
  // Each of the ten points has two labels, drawn in turn: its date, then its value.
  ASSERT_EQ(labels.size(), 20u);
  // The dates end on the server's day, 12-27, so the first of ten is 12-18. Labels start 10 left
  // of their point (10 - 10 = 0) and hang below the bottom edge: 231 + 10 = 241 for the date, 231
  // + 33 = 264 for the value.
  EXPECT_EQ(labels[0], "12-18@0,241,10,12,4284795130");
  EXPECT_EQ(labels[1], "100@0,264,10,12,4284795130");
  EXPECT_EQ(labels[18], "12-27@90,241,10,12,4284795130");
  EXPECT_EQ(labels[19], "1000@90,264,10,12,4284795130");
  // Another element is not the chart's.
  EXPECT_EQ(Host().UI().InvokeCallback(UICB_DRAW_CELL, 1942, nullptr), 0);
}

TEST_F(GrowthHelper, ARecordWithoutTextOrIdUpdatesOnlyTheChartAndAnErrorNothing) {
  const struct {
    const char* szCase;
    std::int64_t nId;
    const char* szFirst;
  } cases[] = {{"no first text", 5, ""}, {"no character", 0, "name"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // A flat record comes first so that the lines checked below can only stem from the second
    // reply; without it the second case would find the chart of the first. The Clear that follows
    // drops the event this complete record raises.
    Fight({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Host().Recorder().Clear();
    Fight({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, c.nId, c.szFirst);
    EXPECT_TRUE(UiEventTexts(growth_msg::kUiFightIndex).empty());
    EXPECT_TRUE(Calls(keys::kAchieveSystem, "SetTargetGid").empty());
    DrawChart(10, 20, 90, 211);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines()[0], "10,211-20,191");
  }
  // A result other than 0 is dropped: neither chart nor event changes.
  Host().Recorder().Clear();
  // The first value would lift the first point far above 211 if the record were taken despite its
  // result.
  Fight({1000, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 5, "name", "", 31);
  EXPECT_TRUE(UiEventTexts(growth_msg::kUiFightIndex).empty());
  DrawChart(10, 20, 90, 211);
  EXPECT_EQ(Lines()[0], "10,211-20,191");
}

TEST_F(GrowthHelper, AFlatChartAndRectanglesAtTheIntLimitsDrawWithinIntRange) {
  // With all values 0 the average is 0 as well, so there is no maximum to divide the height by;
  // the points must then lie on the bottom edge, 20 + 211 = 231.
  Fight({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // chart max 0
  DrawChart(10, 20, 90, 211);
  for (const std::string& line : Lines()) EXPECT_NE(line.find(",231-"), std::string::npos) << line;
  // 65535 fills all 16 bits of a value field, and its swings to 0 give the longest possible lines
  // in the limit rectangles.
  Fight({65535, 65535, 0, 65535, 0, 65535, 0, 0, 65535, 1});
  for (const testsupport::stLimitRect& r : testsupport::kRectsAtTheIntLimits) {
    EXPECT_EQ(DrawChart(r.x, r.y, r.w, r.h), 1);
  }
  // Nine lines for the flat chart and nine for each of the four limit rectangles: no line may be
  // dropped at the limits.
  EXPECT_EQ(Calls("Draw", "DrawLine").size(), 9u * 5);
}

TEST_F(GrowthHelper, TheGrowthListSortsByKeyAndDirection) {
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "a"}));  // table order until sorted
  // The steps build on each other and must keep their order. Repeating a key moves the direction
  // on from 1 to 2 to 0, and changing the key starts again at 1.
  const struct {
    int nKey;
    // The direction that lua_SortFightEnhance returns after the call: 1 ascending, 2 descending, 0
    // the default order.
    int nDir;
    std::vector<std::string> names;
  } steps[] = {
      {2, 1, {"c", "a", "b"}},  // growindex 3, 5, 7
      {2, 2, {"b", "a", "c"}},
      {2, 0, {"c", "b", "a"}},  // default: sort value 9, 5, 1
      {0, 1, {"a", "b", "c"}},  // another key starts at 1
      {1, 1, {"c", "b", "a"}},  // type x, y, z
      {3, 1, {"c", "b", "a"}},  // need n1, n2, n3
      {3, 2, {"a", "b", "c"}},
      {9, 1, {"a", "b", "c"}},  // no such key: nothing comes before another
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.nKey);
    EXPECT_EQ(LuaNumber("lua_SortFightEnhance(" + std::to_string(s.nKey) + ")"), s.nDir);
    EXPECT_EQ(Names(), s.names);
  }
  // The last step left the order a, b, c, so index 0 is the row {1, "a", "z", 5, "n3"}. Its item3
  // reads 0 because the row builder leaves that field zeroed.
  Lua("t = lua_GetFightEnhanceDesc(0)");
  EXPECT_EQ(LuaString("t.type"), "z");
  EXPECT_EQ(LuaNumber("t.growindex"), 5);
  EXPECT_EQ(LuaNumber("t.item3"), 0);
  // Just below the range, just past the last of three rows, and a number no int can hold. Either
  // nil or an empty table is accepted as the answer.
  for (const char* szIndex : {"-1", "3", "1e300"}) {
    EXPECT_EQ(LuaNumber("next(lua_GetFightEnhanceDesc(" + std::string(szIndex) + ") or {}) == nil and 1 or 0"), 1);
  }
}

TEST_F(GrowthHelper, ObtainWaysStopAtTheFirstEmptyWayAndTheFirstRowOfAnItemWins) {
  EXPECT_EQ(LuaNumber("lua_GetObtainMethodCount(-2)"), 1);
  EXPECT_EQ(LuaNumber("lua_GetObtainMethodCount(7)"), 4);
  EXPECT_EQ(LuaNumber("lua_GetObtainMethodCount(8)"), 0);
  // 65534 has the same 16 bits as the stored -2, so an unsigned comparison would wrongly find that
  // row.
  EXPECT_EQ(LuaNumber("lua_GetObtainMethodCount(65534)"), 0);  // ids are signed
  // Index 3 is the last way of item 7 and index 4 is one past it, which must give an empty table
  // and not read beyond the row.
  Lua("a = lua_GetObtainMethodDesc(-2, 0) b = lua_GetObtainMethodDesc(7, 3) c = lua_GetObtainMethodDesc(7, 4)");
  EXPECT_EQ(LuaString("a.name .. '/' .. a.act_id .. '/' .. a.act_name"), "item/11/shop");
  // The item's name is expected with way 0 only; here it is empty. The id -4 keeps its sign.
  EXPECT_EQ(LuaString("b.name .. '/' .. b.act_id .. '/' .. b.act_name"), "/-4/w4");
  EXPECT_EQ(LuaNumber("next(c) == nil and 1 or 0"), 1);
}

TEST_F(GrowthHelper, SummariesGiveFourteenTextsReadWithinTheirFields) {
  EXPECT_EQ(LuaNumber("lua_GetAssistCount(0)"), 14);
  EXPECT_EQ(LuaString("lua_GetAssistDesc(0, 0)"), "first");
  // This text has no terminator and also ends the row, so a read up to the next zero byte would
  // leave the table; the length must come from the field size.
  EXPECT_EQ(LuaString("lua_GetAssistDesc(0, 13)"), std::string(1024, 'L'));
  // One past the last text, a negative text, a row past the only one, a negative row, and the
  // largest int, where an offset computed before the range check would overflow.
  for (const char* szArgs : {"0, 14", "0, -1", "1, 0", "-1, 0", "0, 2147483647"}) {
    EXPECT_EQ(LuaString("lua_GetAssistDesc(" + std::string(szArgs) + ")"), "") << szArgs;
  }
}

// Without the record loader there are no tables: every function answers
// 0, "" or an empty table; without the UI nothing is registered.
class GrowthHelperAlone : public GrowthHelperTest {
 protected:
  void BeforeStart() override { Host().RemoveKey(keys::kRecordLoader); }
};

TEST_F(GrowthHelperAlone, WithoutTablesEveryAnswerIsEmpty) {
  EXPECT_EQ(LuaNumber("lua_GetFightRecordCount()"), 0);
  EXPECT_EQ(LuaNumber("lua_GetAssistCount(0)"), 0);
  EXPECT_EQ(LuaString("lua_GetAssistDesc(0, 0)"), "");
  EXPECT_EQ(LuaNumber("lua_GetObtainMethodCount(7)"), 0);
  // Building the activity list must also cope with missing tables, so it runs before the activity
  // functions are asked.
  Build();
  EXPECT_EQ(LuaNumber("lua_GetActivityCount(0)"), 0);
  Lua("t, i = lua_GetActivityPos(1)");
  // Folds both return values into one number so that a single comparison checks them.
  EXPECT_EQ(LuaNumber("t * 100 + i"), 199);
  Host().Stop();
  // Nothing was loaded, so release has nothing to give back.
  EXPECT_TRUE(Calls("RecordLoader", "FreeTable").empty());
}

class GrowthHelperWithoutUi : public GrowthHelperTest {
 protected:
  // Removed before the start, because the registrations happen there.
  void BeforeStart() override { Host().RemoveKey(keys::kGameUI); }
};

TEST_F(GrowthHelperWithoutUi, NothingIsRegisteredAndTheTablesStillLoad) {
  EXPECT_TRUE(OwnCalls("UI", "RegisterScriptFunc").empty());
  EXPECT_TRUE(OwnCalls("UI", "RegisterCallback").empty());
  EXPECT_EQ(Calls("RecordLoader", "FreeTable").size(), 1u);  // the growth table, copied
}

}  // namespace
