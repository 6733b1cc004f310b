// The scheduled events: their own module look-ups and script functions,
// the list and single queries, the state replies, the seconds to each
// event's next start by period type, and entering an event.
#include <gtest/gtest.h>

#include <cstring>

#include "instances/events/members/Preffle.h"
#include "protocol/events/Tables.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

// Monday 28 December 2026, 19:00 in the test's zone (UTC+8).
constexpr long long kMonday1900 = 1798455600;
// This is 14400 s, four hours, after kMonday1900, so 3600 s are left until midnight; the expected
// times of event 0 rest on that remainder.
constexpr long long kMonday2300 = 1798470000;
// Wednesday 10 March 2027, 12:00: April has 30 days.
constexpr long long kMarch10 = 1804651200;

class PreffleTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    // Rows: id, notice flag, period type, begin text (48 bytes), end text.
    std::string rows;
    // Each call appends Lua source, not bytes: the packing runs inside the Lua state. The format
    // takes 3 + 48 + 16 = 67 bytes, which must equal the row_size given below. The trailing comma
    // is legal in a Lua table constructor.
    auto row = [&](int nId, int nNotice, int nType, const std::string& strBegin, const std::string& strEnd) {
      rows += "host.pack('BBBz48z16', " + std::to_string(nId) + ", " + std::to_string(nNotice) + ", " +
              std::to_string(nType) + ", '" + strBegin + "', '" + strEnd + "'),";
    };
    row(0, 1, 0, "", "timed");
    row(1, 1, 1, "#20:0", "daily");
    row(2, 0, 2, "#3:10:30", "weekly");
    row(3, 1, 3, "#31:8:0", "monthly");
    row(9, 0, 4, "#0:9:0", "first sunday");
    row(10, 0, 1, "#a:b", "bad");
    row(11, 0, 2, "#-1:10:0", "bad weekday");
    row(55, 1, 1, "#1:0", "beyond the slots");
    row(4, 0, 1, "#1:0", "family");
    // This row bypasses the lambda because its begin text must fill all 48 bytes without a zero.
    // The end text is sixteen 'e' characters, so a read that runs past the begin field would show
    // them.
    rows += "host.pack('BBBs48', 12, 1, 1, '" + std::string(48, '#') + "') .. string.rep('e', 16),";
    Lua(std::string("host.add_table{file='") + LuaEscaped(events_tables::kScheduleFile) + "', row_size=67, rows={" + rows + "}}");
    StartHub();
  }
  // Doubles backslashes so that a path survives inside a single-quoted Lua literal: a\b becomes
  // a\\b. Quotes and line breaks are passed through as they are, so the input must not hold them.
  static std::string LuaEscaped(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
  }
  CPreffle& Preffle() { return *CPreffle::GetSingleton(); }
  // The explicit length keeps the zero bytes that the messages contain; building the string from
  // the bare pointer would stop at the first one.
  std::string Buffer(std::size_t n) { return std::string(ModuleAs<ILoginMgr>(Host().Module("LoginMgr"))->GetMsgBuffer(), n); }
  // Lays out the reply as 51, two zero bytes, the count, then id and state pairs from offset 4.
  // The error goes low byte first into the last two of the 10253 bytes: 22000 is 0x55F0, stored as
  // F0 55. nCount is independent of the pairs, so a test can claim more than it sends.
  void StateReply(const std::string& strPairs, int nCount, int nError = 0) {
    std::string body = Pack("bx2B", "51, " + std::to_string(nCount)) + strPairs;
    body.resize(10253, '\0');
    body[10251] = static_cast<char>(nError & 0xFF);
    body[10252] = static_cast<char>((nError >> 8) & 0xFF);
    Body(body);
    stEvent event;
    event.nClass = 2700;
    event.nId = 15;
    event.nParam2 = reinterpret_cast<EventParam>(m_body.data());
    Preffle().OnMiscMsg(&event);
  }
  double UiField(int nId, const char* szField) {
    return LuaNumber("lua_GetSpecificPreffleUIData(" + std::to_string(nId) + ")." + szField);
  }
};

TEST_F(PreffleTest, ItFindsItsOwnModulesAndRegistersUnderTheHubsId) {
  std::vector<std::string> names;
  // The hub's other members may register functions too, so the calls are filtered by name. The
  // vector comparison below also fixes the order of registration.
  for (const auto& call : Calls("UI", "RegisterScriptFunc")) {
    if (call.Text("name").find("Preffle") != std::string::npos) {
      names.push_back(call.Text("name"));
      EXPECT_EQ(call.Int("module"), kHubId);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"lua_GetSpecificPreffleData", "lua_GetSpecificPreffleUIData",
                                             "lua_AllPreffleEnter", "lua_SendGetAllPreffleStateReq"}));
  Lua("t = lua_GetSpecificPreffleData(1)");
  EXPECT_EQ(LuaNumber("t.nType"), 1);
  EXPECT_EQ(LuaNumber("t.nNotice"), 1);
  EXPECT_EQ(LuaNumber("t.nPeriodType"), 1);
  EXPECT_EQ(LuaString("t.szBegin"), "#20:0");
  EXPECT_EQ(LuaString("t.szEnd"), "daily");
  EXPECT_EQ(LuaString("lua_GetSpecificPreffleData(12).szBegin"), std::string(48, '#')) << "a begin text without terminator";
  // Id 55 does have a row in the table, yet it must look just like the ids without one. tostring
  // turns the nil into text that can be compared.
  for (int nId : {21, -1, 5, 55}) {
    EXPECT_EQ(LuaString("tostring(lua_GetSpecificPreffleData(" + std::to_string(nId) + "))"), "nil") << nId;
    EXPECT_EQ(LuaString("tostring(lua_GetSpecificPreffleUIData(" + std::to_string(nId) + "))"), "nil") << nId;
  }
}

TEST_F(PreffleTest, WorldEntriesQueryTheNoticedEventsAndTellTheFirstEntryOnce) {
  // The bytes are the group 0x33, the count 4 and the four ids. The length is given because the
  // literal holds zeros. Row 55 has its notice flag set as well but lies beyond the slots, so it
  // is not counted.
  const std::string kList("\x33\x04\x00\x01\x03\x0c\x00\x00", 8);  // ids 0, 1, 3 and 12, cleared after
  Lua("host.clear()");  // the other members' start requests share message 15
  // Filling the buffer with 0x55 first proves that the two zeros after the list are written by the
  // request and are not left over.
  FillBuffer(0x55);
  Preffle().RefreshAllStates();
  EXPECT_EQ(Buffer(8), kList);
  FillBuffer(0x55);
  Preffle().RefreshAllStates();
  EXPECT_EQ(Buffer(8), kList);
  EXPECT_EQ(SentBy("lua_SendGetAllPreffleStateReq()", 15, 8), kList);
  EXPECT_EQ(RequestCalls("LoginMgr", "SendMsg", 15).size(), 3u);
  // Two refreshes and one script call sent three queries, but the first-entry text was fired just
  // once.
  EXPECT_EQ(UiEventTexts(593), std::vector<std::string>{"1,0,0,0,0"});

  Lua("host.clear()");
  stEvent event;
  // With 3244 both handlers query event 0 alone, which makes the two requests counted below; 3245
  // and a null event add none.
  event.nParam2 = 3244;
  EXPECT_EQ(Preffle().OnEvent1816(&event), 0);
  EXPECT_EQ(Buffer(4), std::string("\x33\x01\x00\x00", 4));
  EXPECT_EQ(Preffle().OnEvent1818(&event), 0);
  event.nParam2 = 3245;
  Preffle().OnEvent1816(&event);
  Preffle().OnEvent1818(nullptr);
  EXPECT_EQ(RequestCalls("LoginMgr", "SendMsg", 15).size(), 2u);
}

TEST_F(PreffleTest, StateRepliesApplyTheirPairsWithinTheSlots) {
  struct Case {
    std::string pairs;
    int nCount, nError;
    std::vector<std::string> ui;
  };
  // In the first case the middle pair names id 0x3c, 60, which has no slot: it is skipped and the
  // pair after it still applies. The other two cases must fire no state text, one for its count of
  // 50 and one for its error.
  const Case cases[] = {
      {std::string("\x01\x02\x3c\x01\x03\x03", 6), 3, 0, {"0,1,0,0,0", "0,3,0,0,0"}},
      {std::string("\x01\x02", 2), 50, 0, {}},
      {std::string("\x01\x02", 2), 1, 22000, {}},
  };
  for (const Case& c : cases) {
    Lua("host.clear()");
    StateReply(c.pairs, c.nCount, c.nError);
    EXPECT_EQ(UiEventTexts(593), c.ui) << c.nCount;
    EXPECT_EQ(Calls("RemindSystem", "ShowRemind").size(), c.nError != 0 ? 1u : 0u);
  }
  EXPECT_EQ(LuaNumber("lua_GetSpecificPreffleData(1).nCurState"), 2);
  EXPECT_EQ(LuaNumber("lua_GetSpecificPreffleData(3).nCurState"), 3);
}

TEST_F(PreffleTest, SecondsToTheNextStartByPeriodType) {
  struct Case {
    long long nNow;
    int nId;
    double dSeconds;
  };
  // Worked out from Monday 19:00: Wednesday 6 January 10:30 is 9 days less 8.5 hours, 747000 s,
  // and Sunday 3 January 9:00 is 6 days less 10 hours, 482400 s. From 10 March 12:00 to 1 May 8:00
  // it is 52 days less 4 hours, 4478400 s.
  const Case cases[] = {
      {kMonday1900, 1, 25 * 3600},  // tomorrow, although 20:00 is still to come today
      {kMonday1900, 2, 747000},     // Wednesday of next week, never of this one
      {kMonday1900, 9, 482400},     // this month's first Sunday is past: January's
      {kMarch10, 3, 4478400},       // 31 April rolls over into 1 May
      {kMonday1900, 10, 0},         // a text that does not parse
      {kMonday1900, 11, 0},         // a weekday below 0
  };
  for (const Case& c : cases) {
    Lua("host.set_server_time(" + std::to_string(c.nNow) + ")");
    EXPECT_EQ(UiField(c.nId, "nTimeInSec"), c.dSeconds) << c.nId;
    EXPECT_EQ(UiField(c.nId, "nShowTime"), 1) << c.nId;
  }

  // Event 0: the timed state's time left, with state 2 at least until midnight.
  Lua("host.set_server_time(" + std::to_string(kMonday2300) + ")");
  StateReply(std::string("\x00\x02", 2), 1);
  struct TimedCase {
    int nLeftMs;
    double dSeconds;
  };
  // 600 s left is raised to the 3600 s until midnight, 7200 s is longer and stands, and a negative
  // rest also falls back to midnight.
  for (const TimedCase& c : {TimedCase{600000, 3600}, TimedCase{7200000, 7200}, TimedCase{-5000, 3600}}) {
    Lua("host.set_actor{states={3244}, state_values={[3244]=" + std::to_string(c.nLeftMs) + "}}");
    EXPECT_EQ(UiField(0, "nTimeInSec"), c.dSeconds) << c.nLeftMs;
  }
  StateReply(std::string("\x00\x01", 2), 1);
  // The actor still has -5000 ms from the last case. The midnight minimum belongs to state 2, so
  // in state 1 the answer is 0.
  EXPECT_EQ(UiField(0, "nTimeInSec"), 0) << "state 1 with none left";
  Lua("host.set_actor{states={}}");
  EXPECT_EQ(UiField(0, "nTimeInSec"), 3600) << "no timed state: until midnight";

  // State 3 flashes instead of counting, except event 2.
  StateReply(std::string("\x01\x03\x02\x03\x04\x07", 6), 3);
  EXPECT_EQ(UiField(1, "nShowTime"), 0);
  EXPECT_EQ(UiField(1, "nNeedFlash"), 1);
  EXPECT_EQ(UiField(2, "nNeedFlash"), 0);
  EXPECT_EQ(UiField(4, "nNeedFlash") + UiField(4, "nShowTime"), 0) << "above 3: nothing";
}

TEST_F(PreffleTest, EnteringAnEventGoesItsWayAndFamilyEventsNeedAFamily) {
  for (int nId : {4, 5, 6, 7}) {
    Lua("host.clear(); lua_AllPreffleEnter(" + std::to_string(nId) + ")");
    EXPECT_EQ(Texts("RemindSystem", "ShowText"), std::vector<std::string>{"请先加入家族"}) << nId;
  }
  // A family name lifts the refusal for the ids above. Events 7 and 3 then send requests through
  // different messages, 50 and 15.
  Lua("host.set_answer('Kinhearth.Family', 'GetFamilyName', 'Pinewood'); host.clear()");
  EXPECT_EQ(SentBy("lua_AllPreffleEnter(7)", 50, 4), std::string("\x1c\x00\x07\x00", 4));
  EXPECT_EQ(SentBy("lua_AllPreffleEnter(3)", 15, 3), std::string("\x34\x03\x00", 3));
  // Events 4 and 5 fire one interface event each between them and send nothing; 21 and -1 do
  // nothing at all.
  Lua("host.clear(); lua_AllPreffleEnter(4); lua_AllPreffleEnter(5); lua_AllPreffleEnter(21); lua_AllPreffleEnter(-1)");
  EXPECT_TRUE(Texts("RemindSystem", "ShowText").empty());
  EXPECT_EQ(UiEventTexts(330).size(), 1u);
  EXPECT_EQ(UiEventTexts(329).size(), 1u);
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty());
}

TEST_F(PreffleTest, EnableTellsTheUiThroughTheHub) {
  // The first number tells the kinds of event 593 apart: 1 came with the first entry, 0 with a
  // state change, and 2 comes here.
  m_pHub->EnablePreffle(22, 1);
  EXPECT_EQ(UiEventTexts(593), std::vector<std::string>{"2,22,1,0,0"});
}

}  // namespace
