// The finance plan through the hub: its periods on the server time and the
// marker file, the counters and the rebate query they start, the guarded
// ticket purchase, the drawn numbers, and the news with its file.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/ByteReader.h"
#include "instances/events/members/FinancePlan.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

using eventstest::InProcessHubTest;

// The tests set the page times as Lua globals, move the server time, and feed counter replies and
// notices to the hub as events, then look at script results, recorded requests and drawn text.
// Page state depends on the server time, the owned tickets and a marker file that overrides the
// dates. News lines outlive a hub by way of a database file, so those tests stop and start the hub
// around each look at it. Each test starts the hub itself, which lets some of them change globals
// or files first.
class FinancePlanTest : public InProcessHubTest {
 protected:
  // The times are packed as two digits each of year, month, day, hour and minute: 2001312200 is 31
  // January 2020, 22:00.
  void SetUp() override {
    InProcessHubTest::SetUp();
    // The bonus page and its six phases run from 31 January 22:00 over
    // midnight and the month's end to 1 February 02:00; phase 1 (the
    // buying phase) ends at midnight. The celebrity page is never set.
    Lua("gFPBuyPageStartTime = 2001300000; gFPGetBounsPageStartTime = 2001312200; gFPGetBounsPageEndTime = 2002010200;"
        "gFPPhase1StartTime = 2002010000; gFPPhase2StartTime = 2002010020; gFPPhase3StartTime = 2002010040;"
        "gFPPhase4StartTime = 2002010100; gFPPhase5StartTime = 2002010120");
    // This answer is the "[T]" that ends the news line expected further down.
    Lua("host.set_answer('Itemwise', 'GetItemLinkName', '[T]')");
  }
  // While the file exists, pages open whatever their dates, the buying phase is 1 and the rate is
  // 1.6. Its effect is immediate in both directions, without a restart of the hub.
  void Marker(bool bOn) {
    if (bOn) {
      Lua("host.write_file('#FPTEST#', '')");
    } else {
      std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "#FPTEST#");
    }
  }
  int Page(int nPage) { return static_cast<int>(LuaNumber("lua_CanShowFinancePlanWidget(" + std::to_string(nPage) + ")")); }
  // The arguments start with the number of entries, followed by a key byte and an int value for
  // each, so "1, 11, 5" is one entry giving key 11 the value 5. The count has to match the pairs
  // in the format.
  void Counters(const std::string& strFormat, const std::string& strArgs) {
    Send(2700, 112, reinterpret_cast<EventParam>(Body(Pack("bhBhB" + strFormat, "19, 0, 2, 109, " + strArgs))));
  }
  void Notice(int nId, const std::string& text) { Send(2700, 32, reinterpret_cast<EventParam>(Body(NoticeBody(nId, text)))); }
  std::string NewsFile() {
    std::string bytes;
    m_folder.Read("Config/Original/FinancePlan.db", bytes);
    return bytes;
  }
};

TEST_F(FinancePlanTest, PagesOpenStrictlyInsideTheirPeriodOnTheServerTimeOrWithTheMarkerFile) {
  StartHub();
  struct Case {
    int nMonth, nDay, nHour, nMinute, nSecond;
    int nBonusPage, nBuyingPhase;
  };
  // Both ends are exclusive: at 22:00:00 the page is still shut and one second later it is open.
  // The phase is one more than the phase starts already passed, so 00:00:30 gives 2 and 01:59:59,
  // past all five, gives 6. Outside the period it is -1.
  const Case cases[] = {
      {1, 31, 21, 59, 59, 0, -1}, {1, 31, 22, 0, 0, 0, -1},  {1, 31, 22, 0, 1, 1, 1}, {1, 31, 23, 59, 59, 1, 1},
      {2, 1, 0, 0, 30, 1, 2},     {2, 1, 1, 59, 59, 1, 6},   {2, 1, 2, 0, 0, 0, -1},  {3, 1, 0, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SetServerTime(2020, c.nMonth, c.nDay, c.nHour, c.nMinute, c.nSecond);
    const std::string at = std::to_string(c.nMonth) + "/" + std::to_string(c.nDay) + " " + std::to_string(c.nHour) + ":" +
                           std::to_string(c.nMinute) + ":" + std::to_string(c.nSecond);
    EXPECT_EQ(Page(1), c.nBonusPage) << at;
    EXPECT_EQ(Page(3), 0) << "a page whose times the UI never set is never open, " << at;
    EXPECT_EQ(CFinancePlan::GetSingleton()->GetCurrentPhase(), c.nBuyingPhase) << at;
  }
  SetServerTime(2020, 3, 1, 0, 0, 0);
  EXPECT_FLOAT_EQ(static_cast<float>(LuaNumber("lua_GetBounsRate()")), 1.4f);
  Marker(true);
  EXPECT_EQ(Page(3), 1);
  EXPECT_EQ(Page(7), 1);
  EXPECT_EQ(CFinancePlan::GetSingleton()->GetCurrentPhase(), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(LuaNumber("lua_GetBounsRate()")), 1.6f);
  Marker(false);
  EXPECT_EQ(Page(3), 0);
  // The fixed December period and the hourly ramp before the 1.6 period.
  SetServerTime(2012, 12, 16, 12, 0, 0);
  EXPECT_EQ(Page(9), 1);
  // At noon the ramp has added 12 * 0.05 / 24 = 0.025 to 1.45, which makes 1.475.
  EXPECT_FLOAT_EQ(static_cast<float>(LuaNumber("lua_GetBounsRate()")), static_cast<float>(12 * 0.05 / 24 + 1.45));
  // Counting the results tells a function that returns nothing from one that returns nil.
  EXPECT_EQ(LuaNumber("select('#', lua_CanShowFinancePlanWidget())"), 0) << "no result without its argument";
}

TEST_F(FinancePlanTest, PackedDatesOutsideTheirRangeNeverOpenAPageByMistake) {
  // Dates the UI got wrong: the calendar fields roll over as the date
  // record does, and the tests and tables stay well-defined.
  Lua("gFPGetBounsPageStartTime = -2147483648; gFPGetBounsPageEndTime = 2147483647; gFPPhase1StartTime = 1e300;"
      "gFPPhase2StartTime = 0/0; gFPBuyPageStartTime = 'soon'");
  StartHub();
  SetServerTime(2020, 2, 1, 0, 0, 0);
  EXPECT_EQ(Page(0), 0) << "a page whose start is no number stays shut";
  // The loop runs past the valid indices on both sides, and joining the two fields raises a Lua
  // error if either is nil.
  Lua("for i = -1, 9 do local t = lua_GetBounsItemInfo(i); if t then result = t.timeInterval .. t.endTimeTab end end");
  Lua("host.clear(); host.draw_cell(1686, 0); lua_RequesRewardStat()");
  // The column still draws its full eight numbers, the same count as with sound dates.
  EXPECT_EQ(Calls("Draw", "DrawText").size(), 8u);
}

TEST_F(FinancePlanTest, AnOwnedTicketAsksOnceForItsRebatesAndShowsThePageOfOwners) {
  StartHub();
  SetServerTime(2020, 1, 31, 23, 0, 0);
  // The byte after the ten-byte query is compared too, and must still be 0x55.
  FillBuffer(0x55);
  Lua("host.clear()");
  // Prestige, kind 3 owned, kind 5 not, and keys nobody owns.
  Counters("BiBiBiBiBi", "5, 0, 77, 3, 1, 5, 0, 17, 9, 200, 4");
  const auto sent = RequestCalls("LoginMgr", "SendMsg", 112);
  ASSERT_EQ(sent.size(), 1u) << "one rebate query after the whole reply";
  // The 0x0b asks for key 11, under which the rebates of kind 3 are returned below; 0x6d is 109,
  // the counter set.
  EXPECT_EQ(std::string(ModuleAs<ILoginMgr>(Host().Module("LoginMgr"))->GetMsgBuffer(), 11),
            std::string("\x13\x02\x6d\x00\x01\x0b\x00\x00\x00\x00\x55", 11));
  EXPECT_EQ(UiEventTexts(560), std::vector<std::string>{"2"});
  EXPECT_EQ(LuaNumber("lua_getPrestige()"), 77);

  // Rebates of phases 1 and 3 of kind 3 collected: phase 1 cannot be taken again.
  Counters("Bi", "1, 11, 5");
  Lua("local t = lua_GetBounsItemInfo(5); result = t.canGet * 100 + t.times * 10 + t.nState");
  // Three fields are packed into one number: 11 means canGet 0, times 1 and nState 1.
  EXPECT_EQ(LuaNumber("result"), 11);
  EXPECT_EQ(LuaString("lua_GetBounsItemInfo(5).timeInterval"), "2020.1.31-2020.1.31");
  EXPECT_EQ(LuaNumber("lua_GetBounsItemInfo(5).gold"), 10000);

  // Collecting sends the collection and the rebate query; a kind the
  // counters never named sends nothing.
  Lua("host.clear(); lua_financePlanGetBouns(5)");
  EXPECT_EQ(RequestCalls("LoginMgr", "SendMsg", 112).size(), 2u);
  Lua("host.clear(); lua_financePlanGetBouns(0); lua_financePlanGetBouns(-2147483648)");
  EXPECT_TRUE(RequestCalls("LoginMgr", "SendMsg", 112).empty());

  // A reply of another counter set or kind changes nothing.
  Lua("host.clear()");
  // Set 110 would give the prestige the value 5 if the set number were not checked.
  Send(2700, 112, reinterpret_cast<EventParam>(Body(Pack("bhBhBBi", "19, 0, 2, 110, 1, 0, 5"))));
  EXPECT_EQ(LuaNumber("lua_getPrestige()"), 77);
  EXPECT_TRUE(UiEventTexts(560).empty());
}

TEST_F(FinancePlanTest, NoTicketShowsTheBuyingOrTheClosedPage) {
  StartHub();
  // No ticket is owned in either case, so the hour alone decides: 23:00 falls in the buying phase
  // and shows page 0, while 01:00 the next day shows page 1. An owned ticket gives page 2.
  for (const auto& [nHour, szPage] : {std::pair<int, const char*>{23, "0"}, {1, "1"}}) {
    SetServerTime(2020, nHour == 23 ? 1 : 2, nHour == 23 ? 31 : 1, nHour, 0, 0);
    Lua("host.clear()");
    Counters("Bi", "1, 4, 0");
    EXPECT_EQ(UiEventTexts(560), std::vector<std::string>{szPage});
    EXPECT_TRUE(RequestCalls("LoginMgr", "SendMsg", 112).empty());
  }
}

TEST_F(FinancePlanTest, ATicketIsBoughtOnlyForAnIndexOfTheShopAndOnlyThroughTheSafeLock) {
  StartHub();
  // Builds the whole 39-byte body from zeros, so the comparison also catches bytes left over from
  // the 0x55 fill. The goods number sits at offset 15, lowest byte first: 81162057 is 0x04D66F49
  // and becomes 49 6F D6 04.
  const auto purchase = [](int nGoods) {
    std::string body(39, '\0');
    body[0] = 100;
    body[5] = 41;
    body[6] = 31;
    body.replace(7, 4, std::string("\x64\x2d\x00\x00", 4));
    body[13] = 1;
    for (int i = 0; i < 4; ++i) body[15 + i] = static_cast<char>((nGoods >> (8 * i)) & 0xFF);
    body[31] = 1;
    return body;
  };
  struct Case {
    const char* szCall;
    int nGoods;  // 0: nothing bought
  };
  // Indices 0 to 8 are valid and the goods numbers do not follow the index, as 7 gives a higher
  // one than 8. A fraction is cut off, so 3.9 buys index 3, while 1e300 must be refused rather
  // than converted.
  const Case cases[] = {{"lua_BuyTicket(0)", 81162057},  {"lua_BuyTicket(7)", 81162074}, {"lua_BuyTicket(8)", 81162062},
                        {"lua_BuyTicket(3.9)", 81162060}, {"lua_BuyTicket(-1)", 0},      {"lua_BuyTicket(9)", 0},
                        {"lua_BuyTicket(1e300)", 0},      {"lua_BuyTicket()", 0},        {"lua_BuyTicket(1, 2)", 0}};
  for (const Case& c : cases) {
    FillBuffer(0x55);
    Lua(std::string("host.clear(); ") + c.szCall);
    const auto guarded = Calls("SafeLock", "SendGuarded");
    ASSERT_EQ(guarded.size(), c.nGoods != 0 ? 1u : 0u) << c.szCall;
    EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty()) << c.szCall;
    if (guarded.empty()) continue;
    EXPECT_EQ(guarded[0].Int("kind"), 10);
    EXPECT_EQ(guarded[0].Int("msg"), 31);
    EXPECT_EQ(guarded[0].Bytes("body").substr(0, 39), purchase(c.nGoods)) << c.szCall;
  }
  // Lua's type raises an error when it gets no value at all, so this holds only if the function
  // returns an actual nil.
  EXPECT_EQ(LuaString("type(lua_BuyTicket())"), "nil");
}

TEST_F(FinancePlanTest, WidgetsDrawThePricesAndTheDialogEffectsFollowTheRate) {
  StartHub();
  Marker(true);
  Lua("host.clear(); host.draw_cell(1686, 7, 10, 20, 86, 200)");
  std::vector<std::string> texts;
  std::vector<long long> ys;
  for (const auto& call : Calls("Draw", "DrawText")) {
    texts.push_back(call.Text("text"));
    ys.push_back(call.Int("y"));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"1000", "100", "100", "100", "100", "100", "100", "40000"}));
  EXPECT_EQ(ys.front(), 23);
  // The first number sits 3 below the cell's top of 20 and the rows are 24 apart, so the eighth is
  // at 23 + 168 = 191.
  EXPECT_EQ(ys.back(), 23 + 24 * 7);
  Lua("host.clear(); host.draw_cell(1686, 8); host.draw_cell(1687, 9)");
  ASSERT_EQ(Calls("Draw", "DrawText").size(), 1u) << "no numbers for index 8, an empty reward line for 9";
  EXPECT_EQ(Calls("Draw", "DrawText")[0].Text("text"), "");
  Lua("host.clear(); host.draw_cell(1687, 8)");
  EXPECT_EQ(Calls("Draw", "DrawText")[0].Text("text").substr(0, 11), "6666000金  ");
  // Nothing is expected of the output here; the position arithmetic only has to get through
  // rectangles at the limits of int.
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    Lua("host.draw_cell(1686, 0, " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
        std::to_string(r.h) + ")");
  }

  // Each dialog's effect is made and played once, then only moved.
  Lua("host.set_control_rect('UI.draw', 100, 50, 200, 100); host.clear(); host.custom_draw(107); host.custom_draw(107);"
      "host.custom_draw(108)");
  EXPECT_EQ(Calls("EffectMgr", "CreateEffect").size(), 2u);
  EXPECT_EQ(Calls("EffectMgr", "Play").size(), 2u);
  const auto moves = Calls("EffectMgr", "SetPos");
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].Int("x"), 200);
  EXPECT_EQ(moves[0].Int("y"), 100);
  EXPECT_EQ(moves[2].Int("x"), 200) << "at 1.6 the glow sits at the centre";
  Marker(false);
  Lua("host.clear(); host.custom_draw(108)");
  EXPECT_TRUE(Calls("EffectMgr", "SetPos").empty()) << "no glow at the base rate";
  StopHub();
  // Stopping the hub must release both effects, the one hidden at the base rate included.
  EXPECT_EQ(Calls("EffectMgr", "ReleaseEffect").size(), 2u);
}

TEST_F(FinancePlanTest, NewsLinesRotateThroughTheTickerAndSurviveInTheirFile) {
  StartHub();
  Lua("host.clear()");
  // A usable notice holds a buyer, a count and an item number, parted by spaces. Of these four
  // only the first becomes a line and raises the event: the second has another id and the last two
  // lack fields.
  Notice(46197, "甲 3 21902315");
  Notice(24971, "乙 1 21902315");
  Notice(46197, "nospace");
  Notice(46197, "one space");
  EXPECT_EQ(UiEventTexts(562), std::vector<std::string>{""});
  // "/C343" is the colour code /C34 followed by the count 3, not a longer code.
  const std::string kLine = "/C34甲/C00购买了/C343/C00个[T]";
  EXPECT_EQ(LuaString("table.concat({lua_GetNewInfo()}, '|')"), kLine + "||");

  StopHub();
  const std::string bytes = NewsFile();
  // Nine bytes of signature, two ints and one fixed record of 260 bytes per line make 277. The
  // second int, at offset 13, is the number of lines.
  ASSERT_EQ(bytes.size(), 9u + 8 + 260);
  EXPECT_EQ(bytes.substr(0, 9), std::string("Mv5Finan\0", 9));
  EXPECT_EQ(CByteReader(bytes.data(), bytes.size()).I32(9), 2);
  EXPECT_EQ(CByteReader(bytes.data(), bytes.size()).I32(13), 1);
  EXPECT_EQ(bytes.substr(17, kLine.size() + 1), kLine + std::string(1, '\0'));

  // A fresh hub reads it back; a file claiming more lines than it has
  // gives what is there, and never more than the plan keeps.
  StartHub();
  EXPECT_EQ(LuaString("(lua_GetNewInfo())"), kLine);
  StopHub();
  // The count bytes E8 03 claim 1000 lines although only 60 follow, so the reader must stop at the
  // end of the data.
  std::string many = std::string("Mv5Finan\0", 9) + std::string("\x02\0\0\0\xe8\x03\0\0", 8);
  // Pads each record with zeros to exactly 260 bytes; "line7" takes 5 and gets 255 more.
  for (int i = 0; i < 60; ++i) many += std::string("line") + std::to_string(i) + std::string(260 - 4 - std::to_string(i).size(), '\0');
  m_folder.Write("Config/Original/FinancePlan.db", many);
  StartHub();
  StopHub();
  // Of the 60 lines read, 51 are kept and written back.
  EXPECT_EQ(CByteReader(NewsFile().data(), NewsFile().size()).I32(13), 51);
}

TEST_F(FinancePlanTest, ABadNewsFileGivesNoLinesAndIsReplacedOnTheNextSave) {
  const std::string kHead = std::string("Mv5Finan\0", 9);
  // In order: an empty file, a signature alone, a first int of 3 instead of 2, a signature one
  // letter short, and a record that ends early.
  const std::string files[] = {"", kHead, kHead + std::string("\x03\0\0\0\x01\0\0\0", 8) + std::string(260, 'a'),
                               std::string("Mv5Fina\0\x02\0\0\0\x01\0\0\0", 16) + std::string(260, 'a'),
                               kHead + std::string("\x02\0\0\0\x01\0\0\0", 8) + "cut short"};
  for (const std::string& file : files) {
    m_folder.Write("Config/Original/FinancePlan.db", file);
    StartHub();
    EXPECT_EQ(LuaString("table.concat({lua_GetNewInfo()}, '|')"), "||") << file.size();
    StopHub();
    // Stopping the hub writes a valid file with zero lines over the bad one.
    EXPECT_EQ(NewsFile(), kHead + std::string("\x02\0\0\0\0\0\0\0", 8));
  }
  // The file has to go first, since a directory cannot be created where a regular file stands.
  // With a directory at that path the news cannot be read, and the hub must still start.
  std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "Config/Original/FinancePlan.db");
  std::filesystem::create_directories(std::filesystem::path(m_folder.Path()) / "Config/Original/FinancePlan.db");
  StartHub();
  EXPECT_EQ(LuaString("table.concat({lua_GetNewInfo()}, '|')"), "||");
}

}  // namespace
