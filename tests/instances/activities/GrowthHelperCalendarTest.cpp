// The growth helper's activity calendar through the stand-in host: the
// lists built from the activity table (same-id rows, priorities worked on
// copies), the default order and the player's sorts, the texts of an
// activity and its award items.
#include <climits>
#include <string>
#include <vector>

#include "harness/packs/items/ItemsPack.h"
#include "tests/instances/activities/GrowthHelperTest.h"

namespace {

using namespace growthtest;

// Fills the activity table, lets the growth helper build its calendar and reads the tabs back
// through the Lua functions the UI would call. A test sets the time and calls Start with its rows,
// then Build; what is listed depends on the day, the hour and the player's level at the moment of
// building. The helpers turn tab contents, sorts and descriptions into values that can be
// compared. The table object stays reachable, so a test can also check that building left it
// unchanged.
class GrowthCalendar : public GrowthHelperTest {
 protected:
  // The activity table of these rows, loaded by a fresh start.
  void Start(const std::vector<stAct>& rows) {
    // The host is stopped before the table is replaced and started again afterwards, since the
    // rows are taken up at a start.
    Host().Stop();
    m_pActs = &Host().RecordLoader().AddTable(gt::kFiles[gt::kActivities], static_cast<int>(gt::kActRowSize));
    for (const stAct& a : rows) m_pActs->AddRow(ActRowBytes(a));
    Host().Start();
  }
  // Reads the names by position, so the result shows the order of the tab as well as its contents.
  std::vector<std::string> TabNames(int nTab) {
    std::vector<std::string> out;
    const int n = static_cast<int>(LuaNumber("lua_GetActivityCount(" + std::to_string(nTab) + ")"));
    for (int i = 0; i < n; ++i) {
      out.push_back(LuaString("lua_GetActivityDesc(" + std::to_string(nTab) + ", " + std::to_string(i) + ", 0).name"));
    }
    return out;
  }
  // The returned number is the sort state after the call: 1 and 2 for the two directions, 0 for
  // the default order.
  int Sort(int nTab, int nKey) {
    return static_cast<int>(LuaNumber("lua_SortActivityTab(" + std::to_string(nTab) + ", " + std::to_string(nKey) + ")"));
  }
  // The result stays in the Lua global d until the next call, so several checks can share one
  // description.
  void Desc(int nTab, int nIndex, int nMode) {
    Lua("d = lua_GetActivityDesc(" + std::to_string(nTab) + ", " + std::to_string(nIndex) + ", " +
        std::to_string(nMode) + ")");
  }
};

// Times are written as hour times 100 plus minute, so 1030 is 10:30 and 0 to 2400 is the whole
// day. Days are digits with 0 for Sunday; the default "0" fits 27 December 2026, a Sunday.
stAct Act(int nId, const std::string& strName, int nStart, int nEnd, int nTab = 0, const std::string& strDays = "0") {
  stAct a;
  a.nId = nId, a.strName = strName, a.nStart = nStart, a.nEnd = nEnd, a.nTab = nTab, a.strDays = strDays;
  return a;
}

TEST_F(GrowthCalendar, ALaterTimeOfAnActivityTakesItsOwnEntryOnceTheFirstTimeHasEnded) {
  // Rows with the same id are times of one activity. At 12:00 the first time, 10:00 to 11:00, is
  // over and a later row takes its place. In the third case both later rows are measured against
  // that first end, 11:00, so "pm" replaces "noon" although "noon" has not begun. Days "1" is
  // Monday, so that row cannot take over on a Sunday.
  const struct {
    const char* szCase;
    int nHour, nMinute;
    std::vector<stAct> rows;
    std::vector<std::string> tab0, tab1, tab4;
  } cases[] = {
      {"after the first time", 12, 0, {Act(5, "am", 1000, 1100), Act(5, "pm", 1900, 2000)}, {"pm"}, {}, {}},
      {"during the first time", 10, 30, {Act(5, "am", 1000, 1100), Act(5, "pm", 1900, 2000)}, {"am"}, {}, {}},
      {"each later row against the first end", 12, 0,
       {Act(5, "am", 1000, 1100), Act(5, "noon", 1400, 1500), Act(5, "pm", 1900, 2000)}, {"pm"}, {}, {}},
      {"a later row not today", 12, 0, {Act(5, "am", 1000, 1100), Act(5, "pm", 1900, 2000, 0, "1")}, {"am"}, {}, {}},
      // The later row names another tab: the entry of its activity changes,
      // not the last entry of that tab (another activity's or none).
      {"another tab", 12, 0, {Act(9, "other", 0, 2400, 4), Act(5, "am", 1000, 1100, 1), Act(5, "pm", 1900, 2000, 4)},
       {}, {"pm"}, {"other"}},
      {"an empty tab", 12, 0, {Act(5, "am", 1000, 1100, 1), Act(5, "pm", 1900, 2000, 2)}, {}, {"pm"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // The clock is set first because Build decides by the current time which row of an activity is
    // listed.
    SetNow(2026, 12, 27, c.nHour, c.nMinute);
    Start(c.rows);
    Build();
    EXPECT_EQ(TabNames(0), c.tab0);
    EXPECT_EQ(TabNames(1), c.tab1);
    EXPECT_EQ(TabNames(4), c.tab4);
    // Tab 2 stays empty even where the later row names it, as that row changes the existing entry
    // instead of adding one.
    EXPECT_EQ(TabNames(2), std::vector<std::string>{});
  }
}

TEST_F(GrowthCalendar, ARecommendationNotRunningTodayIsDroppedInTheListOnlyAndTheHostTableStaysAsItWas) {
  stAct rec = Act(1, "rec", 0, 2400, 0, "3");  // Wednesdays
  // 95 would put this row ahead of the 50 of the other one; listed second, it shows that its
  // priority was lowered for the day.
  rec.nPriority = 95;
  stAct plain = Act(2, "plain", 0, 2400, 0, "03");
  plain.nPriority = 50;
  Start({rec, plain});
  // The table's bytes are kept for comparison. Were the lowered priority written into the table,
  // the second build on Wednesday could not recommend the activity again.
  const std::string before = m_pActs->ToFile();
  Build();
  EXPECT_EQ(TabNames(0), (std::vector<std::string>{"plain", "rec"}));
  Desc(0, 1, 0);
  EXPECT_EQ(LuaNumber("d.recommend"), 0);
  EXPECT_EQ(m_pActs->ToFile(), before);
  // On its day the same table recommends it again.
  SetNow(2026, 12, 30, 12, 0);
  Build();
  EXPECT_EQ(TabNames(0), (std::vector<std::string>{"rec", "plain"}));
  Desc(0, 0, 0);
  EXPECT_EQ(LuaNumber("d.recommend"), 1);
  EXPECT_EQ(m_pActs->ToFile(), before);
}

TEST_F(GrowthCalendar, TheDefaultOrderAndThePlayersSortsByKeyAndDirection) {
  auto make = [](const char* szName, int nLow, int nPriority, int nSpecial, int nIcon, int nValue, int nDouble) {
    // The id is the character code of the name's letter, 65 for A to 68 for D. The ids have to
    // differ, or the rows would count as times of one activity. The days cover the whole week, so
    // the order does not depend on the date.
    stAct a = Act(szName[0], szName, 0, 2400, 0, "0123456");
    a.nLow = nLow, a.nHigh = 70, a.nPriority = nPriority, a.nSpecialDay = nSpecial, a.nIcon = nIcon;
    a.nValueFlag = nValue, a.nDouble = nDouble;
    return a;
  };
  // A has the highest priority, 99, but needs level 60 and comes last. D leads with 20; B and C
  // tie at 10, and B wins because its special day is today.
  Start({make("A", 60, 99, -1, 4, 1, 1), make("B", 1, 10, 0, 3, 0, 0), make("C", 2, 10, -1, 2, 1, 0),
         make("D", 3, 20, -1, 1, 0, 1)});
  Build();
  // The level of 50 fits all but A; then priority; then today's special day.
  EXPECT_EQ(TabNames(0), (std::vector<std::string>{"D", "B", "C", "A"}));
  // The steps build on one another: the same key again moves from 1 to 2 and back to 0, while
  // another key starts at 1. For key 3 the value flag weighs more than the double flag, so the
  // order is A with both, C with the first, D with the second and B with neither.
  const struct {
    int nKey, nDir;
    std::vector<std::string> order;
  } steps[] = {
      {3, 1, {"A", "C", "D", "B"}},  // the flag score, greater first
      {3, 2, {"B", "D", "C", "A"}},
      {3, 0, {"D", "B", "C", "A"}},
      {0, 1, {"D", "C", "B", "A"}},  // icons
      {0, 2, {"A", "B", "C", "D"}},
      {1, 1, {"B", "C", "D", "A"}},  // lowest levels
      {2, 1, {"B", "C", "D", "A"}},  // no order by key 2
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.nKey);
    EXPECT_EQ(Sort(0, s.nKey), s.nDir);
    EXPECT_EQ(TabNames(0), s.order);
  }
  // Outside the six tabs there is no sort state.
  EXPECT_EQ(Sort(6, 2), 0);
  EXPECT_EQ(Sort(-1, 2), 0);
  EXPECT_EQ(Sort(INT_MAX, 2), 0);
  // A rebuild restores the default order; the tab's sort state survives it.
  Build();
  EXPECT_EQ(TabNames(0), (std::vector<std::string>{"D", "B", "C", "A"}));
  // The last step left key 2 at 1, so pressing it again gives 2; a state cleared by the rebuild
  // would give 1.
  EXPECT_EQ(Sort(0, 2), 2);
}

TEST_F(GrowthCalendar, TheTextsOfAnActivity) {
  stAct family = Act(13, "family", 0, 0, 3, "1");
  stAct notToday = Act(14, "weekly", 0, 0, 2, "1");
  stAct night = Act(15, "夜战", 930, 2105, 4, "06");
  night.nLow = 10, night.nHigh = 40, night.nSpecialDay = 0, night.strNote = "双倍日", night.nDouble = 1;
  night.nValueFlag = 1, night.nIcon = 77, night.strInfo = "info", night.strAward = "award", night.nLimit = -1;
  night.nNeedCount = 3, night.anItems = {2110001, 0, 0, 0};
  stAct special = Act(16, "special", 0, 2400, 5);
  special.nSpecialDay = 0, special.nDouble = 1;
  stAct otherDay = Act(17, "otherday", 0, 2400, 5);
  otherDay.nSpecialDay = 3, otherDay.nDouble = 1, otherDay.nValueFlag = 1;
  Start({Act(11, "odd", 900, 1030, 0, "135"), Act(12, "allday", 0, 2400, 1), family, notToday, night, special,
         otherDay});
  // 255 counts, the night's the last of them.
  std::vector<stCount> counts;
  // These ids run from 101 to 354 and match no listed activity. The entry that matters comes last,
  // so a list cut short would lose it.
  for (int i = 1; i < 255; ++i) counts.push_back({100 + i, 1, 1});
  counts.push_back({15, 3, 1234});
  Host().DeliverMessage(112, CountsReply(counts));
  Build();
  // An activity not running today shows its weekdays instead of its hours. Tab 3 shows a fixed
  // text and counts as today even though its days say Monday.
  const struct {
    int nTab, nIndex;
    const char* szTime;
    int nToday;
  } times[] = {
      {0, 0, "周一、周三、周五", 0}, {1, 0, "全天", 1}, {3, 0, "族长自定", 1}, {2, 0, "周一", 0}, {4, 0, "09:30-21:05", 1},
  };
  for (const auto& t : times) {
    SCOPED_TRACE(t.szTime);
    Desc(t.nTab, t.nIndex, 0);
    EXPECT_EQ(LuaString("d.time"), t.szTime);
    EXPECT_EQ(LuaNumber("d.today"), t.nToday);
    Desc(t.nTab, t.nIndex, 1);
    EXPECT_EQ(LuaNumber("d.today"), t.nToday);
  }
  Desc(4, 0, 0);
  // The count's 1234 is shown as 12.34, in hundredths.
  EXPECT_EQ(LuaString("d.name .. '|' .. d.level .. '|' .. d.note .. '|' .. d.bible"), "夜战|10-40|双倍日、可开双倍|12.34");
  // Three fields are packed into one number: 15 * 1000 + 77 * 10 + 1 = 15771, so the gray flag is
  // 1.
  EXPECT_EQ(LuaNumber("d.actid * 1000 + d.icon * 10 + d.gray"), 15771);
  EXPECT_EQ(LuaNumber("d.recommend"), 1);
  Desc(4, 0, 1);
  EXPECT_EQ(LuaString("d.info .. '|' .. d.awardinfo"), "info|award");
  // The same packing with a limit of -1, a count of 3, a need of 3 and one award item: -1000 + 300
  // + 30 + 1 = -669.
  EXPECT_EQ(LuaNumber("d.limit * 1000 + d.get * 100 + d.needcount * 10 + d.haveitem"), -1000 + 300 + 30 + 1);
  // Mode 1 leaves out the name, so a caller that needs both sets of fields has to ask twice.
  EXPECT_EQ(LuaNumber("d.name == nil and 1 or 0"), 1);
  Desc(5, 0, 0);
  EXPECT_EQ(LuaString("d.note"), "可开双倍");
  // Without the value flag the field is absent; with the flag but no count from the server it is
  // "0.00", as the next activity shows.
  EXPECT_EQ(LuaNumber("d.bible == nil and 1 or 0"), 1);
  Desc(5, 1, 0);
  EXPECT_EQ(LuaString("d.note .. '|' .. d.bible"), "|0.00");  // not its special day; no count
  EXPECT_EQ(LuaNumber("d.recommend"), 0);
  // Positions outside the lists give an empty table and not nil, so a script may index the result
  // without a check.
  for (const char* szArgs : {"4, 1, 0", "4, -1, 1", "9, 0, 0", "0, 2147483647, 0"}) {
    EXPECT_EQ(LuaNumber("next(lua_GetActivityDesc(" + std::string(szArgs) + ")) == nil and 1 or 0"), 1) << szArgs;
  }
}

TEST_F(GrowthCalendar, PositionsOfListedActivities) {
  Start({Act(15, "a", 0, 2400, 4), Act(16, "b", 0, 2400, 4), Act(30, "far", 0, 2400, 9)});
  Build();
  // Tab 9 is outside the six tabs, yet its activity is found there. An unknown id returns tab 2
  // with index -1, so the index is what tells a miss.
  const struct {
    int nId, nTab, nIndex;
  } cases[] = {{15, 4, 0}, {16, 4, 1}, {30, 9, 0}, {99, 2, -1}, {-1, 2, -1}};
  for (const auto& c : cases) {
    Lua("t, i = lua_GetActivityPos(" + std::to_string(c.nId) + ")");
    EXPECT_EQ(LuaNumber("t"), c.nTab) << c.nId;
    EXPECT_EQ(LuaNumber("i"), c.nIndex) << c.nId;
  }
}

TEST_F(GrowthCalendar, AwardItemsAreMadeDrawnAndToldAndReleased) {
  stAct a = Act(20, "award", 0, 2400);
  // A 0 marks an empty slot, while -5 still asks for an item. The items keep their slots, so 0, 2
  // and 3 are filled and 1 stays empty.
  a.anItems = {2110001, 0, 2110003, -5};
  Start({a});
  Build();
  harness::CAnswers& items = Host().StandIn(keys::kItemwise)->Answers();
  // Longer than the tooltip can hold; 1279 characters are expected to come through below.
  items.SetText("DisplayView.BuildTip", std::string(2000, 't'));
  Lua("lua_OnShowActivityDesc(0, 0)");
  std::vector<int> made;
  for (const harness::RecordedCall& c : Calls(keys::kItemwise, "CreateItemById")) made.push_back(c.Int("id"));
  EXPECT_EQ(made, (std::vector<int>{2110001, 2110003, -5}));
  // Draw: 1 for every cell of the widget, a drawing only where an item is.
  for (int nSlot : {0, 1, 2, 3, 4, -1}) {
    stDrawCellRecord cell;
    // The x position carries the slot number, so the recorded 100, 102 and 103 identify slots 0, 2
    // and 3. Slots 4 and -1 lie outside and are answered with 1 without a drawing.
    cell.nElement = growth_msg::kAwardElement, cell.nIndex = nSlot, cell.x = 100 + nSlot;
    EXPECT_EQ(Host().UI().InvokeCallback(UICB_DRAW_CELL, growth_msg::kAwardElement, &cell), 1);
  }
  std::vector<int> drawn;
  for (const harness::RecordedCall& c : Calls(keys::kItemwise, "DisplayView.Draw")) drawn.push_back(c.Int("x"));
  EXPECT_EQ(drawn, (std::vector<int>{100, 102, 103}));
  // The filled slot 0 gives a tip; the empty slot 1, the positions 4 and -1 and another element do
  // not. Tooltip and hover have to agree for the same cell.
  const struct {
    int nElement, nIndex, nResult;
  } tips[] = {{1941, 0, 1}, {1941, 1, 0}, {1941, 4, 0}, {1941, -1, 0}, {1940, 0, 0}};
  for (const auto& t : tips) {
    SCOPED_TRACE(t.nIndex);
    stTooltipRecord tip;
    tip.nContainer = t.nElement, tip.nIndex = t.nIndex;
    EXPECT_EQ(Host().UI().InvokeCallback(UICB_TOOLTIP, t.nElement, &tip), t.nResult);
    EXPECT_EQ(std::string(tip.szText), t.nResult == 1 ? std::string(1279, 't') : "");
    stHoverRecord hover;
    hover.nContainer = t.nElement, hover.nIndex = t.nIndex;
    EXPECT_EQ(Host().UI().InvokeCallback(UICB_HOVER, t.nElement, &hover), t.nResult);
    EXPECT_EQ(hover.bTipRequest, t.nResult);
  }
  // The recorder is not cleared in between, so this is a running total. Showing the activity again
  // releases the first three items and makes three new ones, which the stop then releases: 0, 3,
  // 6.
  auto released = [this] { return Calls("ItemSystem", "ReleaseInstance").size(); };
  Lua("lua_OnShowActivityDesc(0, 1)");  // no such activity: the items stay
  EXPECT_EQ(released(), 0u);
  Lua("lua_OnShowActivityDesc(0, 0)");
  EXPECT_EQ(released(), 3u);
  Host().Stop();
  EXPECT_EQ(released(), 6u);
}

TEST_F(GrowthCalendar, EmptyTabsAndLevelsAtTheIntLimits) {
  stAct wide = Act(1, "wide", 0, 2400, 0);
  wide.nLow = -32768, wide.nHigh = 32767;
  stAct narrow = Act(2, "narrow", 0, 2400, 0);
  // With the low level above the high one, no level fits this row. INT_MAX and INT_MIN fit neither
  // row, so the priority of 200 puts it first; level 0 fits the wide row, which then leads
  // whatever the priorities.
  narrow.nLow = 32767, narrow.nHigh = -32768, narrow.nPriority = 200;
  Start({wide, narrow});
  for (int nLevel : {INT_MAX, INT_MIN, 0}) {
    SCOPED_TRACE(nLevel);
    Actors().Main().SetAttribute(103, nLevel);
    Build();
    EXPECT_EQ(TabNames(0), (std::vector<std::string>{nLevel == 0 ? "wide" : "narrow", nLevel == 0 ? "narrow" : "wide"}));
    Desc(0, 0, 0);
    // The text is the low level, a dash and the high level as stored, so a negative high level
    // gives two dashes.
    EXPECT_EQ(LuaString("d.level"), nLevel == 0 ? "-32768-32767" : "32767--32768");
  }
  for (int nTab = 1; nTab < 6; ++nTab) {
    EXPECT_EQ(LuaNumber("lua_GetActivityCount(" + std::to_string(nTab) + ")"), 0);
    // An empty tab still advances its sort state to 1, and showing a description from it makes no
    // items.
    EXPECT_EQ(Sort(nTab, 1), 1);
    Lua("lua_OnShowActivityDesc(" + std::to_string(nTab) + ", 0)");
  }
  EXPECT_TRUE(Calls(keys::kItemwise, "CreateItemById").empty());
}

}  // namespace
