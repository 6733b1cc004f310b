// Keep-alive, clock synchronisation, the quality report, awards, the link
// button, connection loss and the settings the server and host tell.
#include <climits>
#include <cstdint>

#include "platform/Files.h"
#include "tests/game/PlaycoreTest.h"

namespace gametest {
namespace {

using ConnectionTest = PlaycoreTest;

TEST_F(ConnectionTest, KeepAliveAfterMoreThanThirtySecondsAndItsDelay) {
  Host().Frame(30000);
  EXPECT_EQ(Sent(104).size(), 0u);
  Host().Frame(1);
  ASSERT_EQ(Sent(104).size(), 1u);
  EXPECT_EQ(Sent(104)[0], std::string(1, '\0'));
  Host().Frame(40);
  EXPECT_EQ(Host().DeliverMessage(104, ""), 1);
  Host().Frame(1);  // the delay goes out as a posted event
  const auto pings = Events("PostEvent", 3500, 121);
  ASSERT_EQ(pings.size(), 1u);
  EXPECT_EQ(pings[0].Int("p1"), 40);
  // A second answer for the same request carries nothing.
  EXPECT_EQ(Host().DeliverMessage(104, ""), 0);
  Host().Frame(1);
  EXPECT_EQ(Events("PostEvent", 3500, 121).size(), 1u);
}

TEST_F(ConnectionTest, TimeSyncEveryCycleAndTheBoxOnTheNinthSilentOne) {
  Host().Frame(119999);
  EXPECT_EQ(Sent(100).size(), 0u);
  Host().Frame(1);
  ASSERT_EQ(Sent(100).size(), 1u);
  EXPECT_EQ(Sent(100)[0], std::string(1, '\x01'));
  // An answer sets the server time and starts the cycle again.
  std::string body(4, '\0');
  Put32(body, 0, 1600000000);
  EXPECT_EQ(Host().DeliverMessage(100, body), 1);
  ASSERT_EQ(Calls("Sync", "SetServerSeconds").size(), 1u);
  EXPECT_EQ(Calls("Sync", "SetServerSeconds")[0].Int("seconds"), 1600000000);
  Host().Frame(119999);
  EXPECT_EQ(Sent(100).size(), 1u);
  Host().Frame(1);
  EXPECT_EQ(Sent(100).size(), 2u);

  // Eight silent cycles only count; the ninth and later show the box.
  Host().Recorder().Clear();
  for (int nCycle = 1; nCycle <= 10; ++nCycle) {
    Host().Frame(60000, 3);
    EXPECT_EQ(Calls("UI", "MessageBox").size(), nCycle <= 8 ? 0u : static_cast<std::size_t>(nCycle - 8)) << nCycle;
  }
  EXPECT_EQ(Calls("UI", "MessageBox")[0].Int("type"), 15);
  EXPECT_EQ(Sent(100).size(), 10u);
}

TEST_F(ConnectionTest, QualityReportOnItsPeriod) {
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(100);  // 50 ms one way
  Host().Pack<harness::CUiPack>().Device().m_nFrameRate = 40;
  std::string setup(8, '\0');
  Put32(setup, 0, 3);
  Put32(setup, 4, 50);
  EXPECT_EQ(Host().DeliverMessage(113, setup), 1);
  Host().Frame(500, 6);  // three samples
  Host().Pack<harness::CUiPack>().Device().m_nFrameRate = 20;
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(40);
  Host().Frame(500, 2);  // the fourth second: report first, then a sample
  const std::vector<std::string> reports = Sent(113);
  ASSERT_EQ(reports.size(), 1u);
  const std::int64_t expected[7] = {40, 40, 40, 50, 50, 50, 3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Get32(reports[0], 4 * i), expected[i]) << i;
  Host().Frame(500, 6);
  ASSERT_EQ(Sent(113).size(), 2u);
  EXPECT_EQ(Get32(Sent(113)[1], 0), 20);
  EXPECT_EQ(Get32(Sent(113)[1], 24), 0);  // 20 ms is under the threshold

  // A delay of 1 ms is 0 one way: no sample; a period of 0 stops sampling.
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(1);
  Host().Frame(1000, 10);
  EXPECT_EQ(Sent(113).size(), 2u);
  Put32(setup, 0, 0);
  Host().DeliverMessage(113, setup);
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(100);
  Host().Frame(1000, 10);
  EXPECT_EQ(Sent(113).size(), 2u);
}

std::string AwardRecord(std::int64_t nId, int nKind, int nValue0, int nValue1, const std::string& strName = "") {
  std::string record(game_msg::kAwardRecordSize, '\0');
  Put64(record, 0, nId);
  record[8] = static_cast<char>(nKind);
  record.replace(9, strName.size(), strName);
  Put32(record, 81, nValue0);
  Put32(record, 85, nValue1);
  return record;
}

std::string AwardList(int nFlag, const std::vector<std::string>& records, int nCount = -1) {
  std::string body(5, '\0');
  body[2] = static_cast<char>(nFlag);
  body[4] = static_cast<char>(nCount < 0 ? records.size() : nCount);
  for (const std::string& r : records) body += r;
  return body;
}

TEST_F(ConnectionTest, AwardListIsAnnouncedAndAnswered) {
  Host().DeliverMessage(106, AwardList(2, {AwardRecord(9000000000LL, 1, 5, 77), AwardRecord(12, 3, 0, 0)}));
  EXPECT_EQ(UiEventTexts(220), std::vector<std::string>{"'9000000000',77"});
  EXPECT_EQ(CallsWhere("RemindSystem", "ShowRemind", "id", 22802).size(), 1u);
  // Other kinds open the gift drawing with the count.
  Host().DeliverMessage(106, AwardList(0, {AwardRecord(12, 3, 0, 0)}));
  EXPECT_EQ(UiEventTexts(266), std::vector<std::string>{"1"});
  // An error code is only shown.
  std::string error(5, '\0');
  Put16(error, 0, 30111);
  Host().DeliverMessage(106, error);
  EXPECT_EQ(CallsWhere("RemindSystem", "ShowRemind", "id", 30111).size(), 1u);

  // Claims: one by index (out of range refused), all of kinds 2 to 5.
  Host().DeliverMessage(106, AwardList(0, {AwardRecord(21, 2, 0, 0), AwardRecord(22, 6, 0, 0), AwardRecord(23, 5, 0, 0)}));
  Host().Recorder().Clear();
  Lua("lua_Award_Claim(3) lua_Award_Claim(-1) lua_Award_Claim(1)");
  ASSERT_EQ(Sent(106).size(), 1u);
  EXPECT_EQ(Get64(Sent(106)[0], 1), 22);
  EXPECT_EQ(Sent(106)[0][9], 2);
  Host().Recorder().Clear();
  Lua("lua_Award_ClaimAll()");
  ASSERT_EQ(Sent(106).size(), 2u);
  EXPECT_EQ(Get64(Sent(106)[0], 1), 21);
  EXPECT_EQ(Get64(Sent(106)[1], 1), 23);
  EXPECT_EQ(Sent(106)[1][9], 5);
  // An answer with its id as decimal text; a text that is no number sends nothing.
  Host().Recorder().Clear();
  Lua("lua_Award_Answer('9000000000', 0, 1) lua_Award_Answer('12ab', 1, 0)");
  ASSERT_EQ(Sent(106).size(), 1u);
  const std::string answer = Sent(106)[0];
  EXPECT_EQ(answer[0], 2);
  EXPECT_EQ(Get64(answer, 1), 9000000000LL);
  EXPECT_EQ(answer[9], 1);
  EXPECT_EQ(Get32(answer, 86), 1);
}

TEST_F(ConnectionTest, AwardCountIsBoundedByTheRecord) {
  // A count of 255 with a record of room for 50: only what fits is kept.
  std::vector<std::string> records;
  for (int i = 0; i < 60; ++i) records.push_back(AwardRecord(100 + i, 2, 0, 0));
  Host().DeliverMessage(106, AwardList(0, records, 255));
  Lua("lua_Award_ClaimAll()");
  EXPECT_EQ(Sent(106).size(), 50u);
}

std::string LinkRecord(int nCount, std::int64_t nTime, int nOffset = 4, int nLength = 8) {
  std::string record(25 + 2 * 276, '\0');
  record[23] = 5;
  record[24] = static_cast<char>(nCount);
  const std::size_t nAt = 25 + 276;  // the second entry is the one of type 1
  Put32(record, nAt, 1);
  Put32(record, nAt + 12, nOffset);
  Put32(record, nAt + 16, nLength);
  if (nOffset >= 0 && nOffset + 8 <= 256) Put64(record, nAt + 20 + nOffset, nTime);
  return record;
}

TEST_F(ConnectionTest, LinkButtonLightsAWeekAfterTheLastClick) {
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().SetAttribute(103, 40);
  Host().Pack<harness::CNetPack>().ServerTime().Set(2000000, 0);
  Host().UI().AddControl("UI.gameui.mapbar.sketchmap.buttonLink");
  struct Case {
    std::string record;
    bool bLit;
  } cases[] = {
      {LinkRecord(2, 2000000 - 604800 - 5), true},
      {LinkRecord(2, 2000000 - 100), false},           // clicked lately
      {LinkRecord(1, 2000000 - 100), true},            // the click's entry is past the count: time 0
      // A value outside the entry's data makes the record ignored (time 0
      // would light the button).
      {LinkRecord(2, 0, 250, 8), false},
      {LinkRecord(2, 0, 0, 257), false},
      {LinkRecord(2, 0, 0, -1), false},
      {LinkRecord(2, 0, -4, 8), false},
      // A longer value is read to its first 8 bytes.
      {LinkRecord(2, 2000000 - 100, 0, 9), false},
      {LinkRecord(2, 2000000 - 100, 4, 252), false},
      {LinkRecord(2, 2000000 - 604800 - 5, 0, 256), true},
      // A click at the largest time is never a week ago; the smallest always is.
      {LinkRecord(2, INT64_MAX), false},
      {LinkRecord(2, INT64_MAX - 604800), false},
      {LinkRecord(2, INT64_MIN), true},
  };
  for (Case& c : cases) {
    Host().Recorder().Clear();
    Host().SendEvent(2700, 44, reinterpret_cast<EventParam>(c.record.data()));
    Host().Frame(16);
    EXPECT_EQ(Calls("UI", "SetVar").size(), c.bLit ? 1u : 0u);
  }
  // A level below 40 never lights it.
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().SetAttribute(103, 39);
  Host().Recorder().Clear();
  Host().SendEvent(2700, 44, reinterpret_cast<EventParam>(cases[0].record.data()));
  Host().Frame(16);
  EXPECT_EQ(Calls("UI", "SetVar").size(), 0u);
  // Clicking tells the server the time.
  Host().Pack<harness::CNetPack>().ServerTime().Set(2000000, 0);
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(0);
  Lua("HaveClickedLink()");
  ASSERT_EQ(Sent(44).size(), 1u);
  EXPECT_EQ(Sent(44)[0].substr(0, 2), std::string("\x02\x01", 2));
  EXPECT_EQ(Get32(Sent(44)[0], 18), 8);
  EXPECT_EQ(Get64(Sent(44)[0], 22), 2000000);
}

TEST_F(ConnectionTest, ConnectionLostAndRegained) {
  Login().Set("GetDebugMode", 1);
  Login().Set("GetAccountNumber", 4242);
  Host().SendEvent(2700, 2703, 3);
  ASSERT_EQ(Calls("UI", "MessageBox").size(), 1u);
  EXPECT_EQ(Calls("UI", "MessageBox")[0].Int("type"), 15);
  EXPECT_FALSE(platform::FileExists(".\\Log\\NetOnDisconnect.txt"));

  Host().SendEvent(2700, 2703, 1);
  ASSERT_EQ(Calls("UI", "MessageBox").size(), 2u);
  EXPECT_EQ(Calls("UI", "MessageBox")[1].Int("type"), 4);
  std::string strLog;
  ASSERT_TRUE(platform::ReadWholeFile(".\\Log\\NetOnDisconnect.txt", strLog));
  EXPECT_NE(strLog.find("(内)|帐号：4242:断线重连【网络遇到问题，正在重新连接】\n"), std::string::npos) << strLog;

  Host().SendEvent(2700, 2708);
  ASSERT_EQ(Calls("UI", "MessageBox").size(), 3u);
  EXPECT_EQ(Calls("UI", "MessageBox")[2].Text("text"), "断线自动重连成功");
  EXPECT_EQ(Calls("UI", "MessageBox")[2].Text("name"), "Check Message");

  // In the login state the login code handles it.
  Host().ModuleMgr().SetState("stateLogin");
  Host().SendEvent(2700, 2703, 1);
  EXPECT_EQ(Calls("UI", "MessageBox").size(), 3u);
}

TEST_F(ConnectionTest, SoundSettingsTwiceThenIgnored) {
  EXPECT_EQ(Host().SendEvent(4200, 19, -1, 0), 0);  // a request, not an answer
  EXPECT_EQ(Host().SendEvent(4200, 19, 1, 30, 0, 60), 1);
  EXPECT_EQ(Host().SendEvent(4200, 19, 1, 80, 1, 90), 1);
  EXPECT_EQ(Host().SendEvent(4200, 19, 0, 10, 0, 10), 0);
  Lua("on1, vol1 = lua_SysSetting_Sound1(-1) on2, vol2 = lua_SysSetting_Sound2(-1)"
      " don1, dvol1 = lua_SysSetting_Sound1(-2)");
  EXPECT_EQ(LuaNumber("on1"), 0);
  EXPECT_EQ(LuaNumber("vol1"), 30);
  EXPECT_EQ(LuaNumber("on2"), 1);
  EXPECT_EQ(LuaNumber("vol2"), 60);
  EXPECT_EQ(LuaNumber("don1"), 1);
  EXPECT_EQ(LuaNumber("dvol1"), 80);
}

TEST_F(ConnectionTest, ServerFlagAndDetailOptionReplies) {
  std::string flag(256, '\0');
  flag[2] = 5;
  flag[164] = 0;
  Host().DeliverMessage(124, flag);
  EXPECT_EQ(LuaNumber("lua_SysSetting_ServerFlag(-1)"), 0);
  const auto commands = KernelCommands(3500, 127);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Int("a1"), Host().Pack<harness::CWorldPack>().ActorMgr().GetId());

  EXPECT_EQ(Host().DeliverMessage(15, std::string("\x37\x02\x01\x00", 4)), 1);
  EXPECT_EQ(LuaNumber("AllowDetailInfo(-1)"), 1);
  EXPECT_EQ(Host().DeliverMessage(15, std::string("\x37\x02\x02\x00", 4)), 0);  // another option
  EXPECT_EQ(Host().DeliverMessage(15, std::string("\x37\x01\x01\x01", 4)), 1);
  EXPECT_EQ(LuaNumber("AllowDetailInfo(-1)"), 0);
}

TEST_F(ConnectionTest, DisplayChangeResetsTheDeviceAndTellsTheDisplay) {
  Host().Pack<harness::CUiPack>().Device().m_nDisplayValue = 77;
  Host().Pack<harness::CUiPack>().Device().m_nMode = 2;
  Host().SendEvent(2, 201);
  EXPECT_EQ(CallsWhere("Device", "Reset", "param", 0).size(), 1u);
  EXPECT_EQ(CallsWhere("UI", "SetDisplayValue", "value", 77).size(), 1u);
  EXPECT_EQ(CallsWhere("Display", "SetDisplayValue", "value", 77).size(), 1u);
  EXPECT_EQ(CallsWhere("Display", "ApplyDisplay", "value", 77).size(), 1u);
  EXPECT_EQ(LuaNumber("lua_SysSetting_DisplayMode(-1)"), 2);
}

}  // namespace
}  // namespace gametest
