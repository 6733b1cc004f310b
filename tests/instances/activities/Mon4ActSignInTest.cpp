// Sign-in through the stand-in host: the four requests, the replies of
// both sign-ins, the summary, the 30-day calendar and the 16-day table.
#include "tests/instances/activities/Mon4ActTest.h"

namespace mon4acttest {
namespace {

// The base fixture calls BeforeStart before it loads the module, so the table row and the control
// set up here are in place when the module starts.
class SignInTest : public Mon4ActTest {
 protected:
  void BeforeStart() override {
    // One 10-byte row: a 16-bit 54 at offset 0, then 32-bit first and last dates at 2 and 6. Both
    // dates count: 12 days of December and 18 of January give the 30 days the calendar test
    // expects.
    std::string row(10, '\0');
    Put16(row, 0, 54);
    Put32(row, 2, 20261220);
    Put32(row, 6, 20270118);
    m_pConfig->AddRow(row);
    Host().UI().AddControl("UI.gameui.AllGetSomethingDlg.btnSignEnter.eff");
  }
  // The parameters are not in wire order: nError is packed right after the leading 4, ahead of
  // nSub and nOp. nLo and nHi carry the sign mask.
  static std::string SignReply(int nSub, int nOp, int nError, std::int64_t nLo, std::int64_t nHi, int nSigned) {
    return Pack("BhHBiiB", {4, nError, nSub, nOp, nLo, nHi, nSigned});
  }
};

TEST_F(SignInTest, TheFourRequests) {
  const struct {
    const char* szCall;
    std::string body;
  } cases[] = {{"lua_Mon4Act_SignIn()", Pack("BhB", {2, 90, 1})},
               {"lua_Mon4Act_SignIn(1)", Pack("BhB", {2, 118, 1})},
               {"lua_Mon4Act_QuerySign()", Pack("BhB", {2, 90, 2})},
               {"lua_Mon4Act_QuerySign(1)", Pack("BBhBBi", {19, 2, 118, 1, 0, 0})}};
  for (const auto& c : cases) {
    Host().Recorder().Clear();
    Lua(c.szCall);
    const std::vector<std::string> sent = Sent(112);
    ASSERT_EQ(sent.size(), 1u) << c.szCall;
    // Compares just the leading bytes, so a sent body may be longer than the expected one.
    EXPECT_EQ(sent[0].substr(0, c.body.size()), c.body) << c.szCall;
  }
  Host().Recorder().Clear();
  Lua("lua_Mon4Act_SignIn(1, 2) lua_Mon4Act_QuerySign(1, 2)");
  EXPECT_TRUE(Sent(112).empty());
}

TEST_F(SignInTest, DailyRepliesStoreTheMasksAndLightTheButtonOncePerProcess) {
  SetNow(2026, 12, 22, 9, 0, 0);
  Host().DeliverMessage(112, SignReply(90, 2, 0, 5, 0, 0));
  EXPECT_EQ(UiEventTexts(587), std::vector<std::string>{""});
  EXPECT_EQ(Shown("UI.gameui.AllGetSomethingDlg.btnSignEnter.eff"), 1.0);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetSignInfo().SignDate"), 5);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetSignInfo().IsTodaySign"), 0);
  // Shown scans the recorded SetVar calls, so without this clear it would find the first reply's
  // value again. After it, -1 means that the second reply set nothing.
  Host().Recorder().Clear();
  Host().DeliverMessage(112, SignReply(90, 2, 0, 5, 0, 0));
  EXPECT_EQ(Shown("UI.gameui.AllGetSomethingDlg.btnSignEnter.eff"), -1);
  Host().DeliverMessage(112, SignReply(90, 1, 0, 7, 0, 1));
  Host().DeliverMessage(112, SignReply(90, 1, 1234, 0, 0, 0));
  EXPECT_EQ(Reminders(), (std::vector<int>{55307, 1234}));
  // The refused reply carries 0 as its signed flag, yet the 1 from the accepted sign-in stays: a
  // non-zero error is shown as a reminder and leaves the flag alone.
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetSignInfo().IsTodaySign"), 1);
  // A short body reads zeros past its end.
  Host().DeliverMessage(112, Pack("BhHB", {4, 0, 90, 2}));
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetSignInfo().SignDate"), 0);
}

TEST_F(SignInTest, TheCalendarOnTheStartDateAndOutsideTheWindow) {
  SetNow(2026, 12, 20, 12, 0, 0);
  Host().DeliverMessage(112, SignReply(90, 2, 0, 1, 0, 0));
  Lua("c = lua_Mon4Act_GetSignCalendar()");
  EXPECT_EQ(LuaNumber("c.nDays"), 30);
  // Mask 1 has bit 0 set, which is the first day, hence status 1 there and 2 on the days after it.
  EXPECT_EQ(LuaNumber("c.nStatus1"), 1);
  EXPECT_EQ(LuaNumber("c.nStatus2"), 2);
  EXPECT_EQ(LuaNumber("c.nStatus30"), 2);
  EXPECT_EQ(LuaNumber("c.nYear30 * 10000 + c.nMonth30 * 100 + c.nDay30"), 20270118);
  // nDay merely picks the clock: the last second before the window, then the first second after
  // it.
  for (int nDay : {19, 0}) {
    if (nDay == 19) SetNow(2026, 12, 19, 23, 59, 59);
    if (nDay == 0) SetNow(2027, 1, 19, 0, 0, 0);
    EXPECT_EQ(LuaString("type(lua_Mon4Act_GetSignCalendar())"), "nil");
    EXPECT_EQ(LuaString("type(lua_Mon4Act_GetSignInfo())"), "nil");
  }
}

TEST_F(SignInTest, SixteenDaySignsFromEitherReply) {
  SetNow(2016, 8, 11, 8, 0, 0);
  Lua("t = lua_Mon4Act_GetSignInfo(1)");
  EXPECT_EQ(LuaNumber("t.nNum"), 2);
  // Today is 11 August with nothing signed, so the two entries are 11 * 100 + 20 + 0 and 11 * 100
  // + 50 + 0.
  EXPECT_EQ(LuaNumber("t.nDay1 * 100 + t.nValue1 + t.nBit1"), 1120);
  EXPECT_EQ(LuaNumber("t.nDay2 * 100 + t.nValue2 + t.nBit2"), 1150);
  // Day 0's first sign and day 1's second: entries for them and today's two.
  Host().DeliverMessage(112, Pack("BhHBi", {4, 0, 118, 2, 0b1001}));
  EXPECT_EQ(UiEventTexts(587), std::vector<std::string>{"1"});
  Lua("t = lua_Mon4Act_GetSignInfo(1)");
  EXPECT_EQ(LuaNumber("t.nNum"), 4);
  // Each day owns two mask bits, so bit 0 is the first sign of 9 August and bit 3 = 2 * 1 + 1 the
  // second of 10 August: 9 * 1000 + 20 * 10 + 1 = 9201.
  EXPECT_EQ(LuaNumber("t.nDay1 * 1000 + t.nValue1 * 10 + t.nBit1"), 9201);
  EXPECT_EQ(LuaNumber("t.nDay2 * 1000 + t.nValue2 * 10 + t.nBit2"), 10501);
  // Group 19 counts only with its exact pattern.
  Host().DeliverMessage(112, Pack("BBBBhBBi", {19, 0, 0, 2, 118, 1, 1, 0}));
  Host().DeliverMessage(112, Pack("BBBBhBBi", {19, 0, 0, 2, 109, 1, 0, 0}));
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetSignInfo(1).nNum"), 4);
  Host().DeliverMessage(112, Pack("BBBBhBBi", {19, 0, 0, 2, 118, 1, 0, 0}));
  // The matching reply brings mask 0 in place of 0b1001, which leaves today's two entries.
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetSignInfo(1).nNum"), 2);
  SetNow(2016, 8, 24, 0, 0, 0);
  EXPECT_EQ(LuaString("type(lua_Mon4Act_GetSignInfo(1))"), "nil");
}

}  // namespace
}  // namespace mon4acttest
