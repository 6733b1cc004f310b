// The VIP module as a module and its status: the start, the level from
// vitality, the renewal with its request bytes, expiry and the daily
// decay, and the error of a reply shown once.
#include "tests/instances/activities/VipTest.h"

namespace viptest {
namespace {

// Sets the two parts of the status by the events the module listens to, and reads the result back
// through the script's level data.
class StatusTest : public VipTest {
 protected:
  double Level(const char* szField) { return LuaNumber(std::string("lua_GetVipLevelData().") + szField); }
  // Two separate events: the vitality picks the level, and the end decides whether that level
  // counts. Both are needed for a defined status.
  void SetStatus(int nVitality, std::int64_t nEnd) {
    Event(2600, 1160, nVitality);
    Event(2600, 1161, static_cast<EventParam>(nEnd));
  }
};

// The registrations were recorded while SetUp started the module. Checking the first, the
// seventeenth and the last name along with the count notices a shifted order as well as a missing
// function.
TEST_F(StatusTest, StartRegistersEverythingAndReportsOnlyAMissingFileService) {
  const std::vector<harness::RecordedCall> funcs = Calls("UI", "RegisterScriptFunc");
  ASSERT_EQ(funcs.size(), 27u);
  EXPECT_EQ(funcs.front().Text("name"), "lua_StartFish");
  EXPECT_EQ(funcs[16].Text("name"), "lua_GetVipViewData");
  EXPECT_EQ(funcs.back().Text("name"), "lua_Fish_Commit");
  EXPECT_EQ(Calls("UI", "RegisterCallback").size(), 11u);
  EXPECT_TRUE(LogTexts("MistvaleLog").empty());

  Host().Stop();
  Host().Reset();
  Host().AddStandIn(keys::kLoginMgr);
  Host().RemoveKey(keys::kVFile);
  Host().RemoveKey(keys::kAutoFight);
  LoadModuleAndStart("Realmworks", "CreateMV5VIP");
  // The automatic fight and the item logic are absent too, yet the log holds this one entry.
  EXPECT_EQ(LogTexts("MistvaleLog"), std::vector<std::string>{"Assert File:MV5VIP Line:189"});
}

// The thresholds are 100, 200, 300 and so on, and the level is the index of the first one above
// the vitality. The days shown are the vitality missing to that threshold, at 10 a day: (200 -
// 150) / 10 = 5 for 150, and (300 - 200) / 10 = 10 for 200. Above the last threshold, 15000, the
// level is 150 and no days are left.
TEST_F(StatusTest, TheLevelComesFromTheFirstThresholdAboveTheVitality) {
  const struct {
    int nVitality;
    std::int64_t nEndFromNow;
    int nLevel, nVitalityLevel, nPayDays, bDue;
  } cases[] = {{150, 86400 * 10, 1, 1, 5, 0},   // 150 < 200
               {200, 86400 * 10, 2, 2, 10, 0},  // equal to a threshold: the next level
               {0, 86400, 0, 0, 10, 0},
               {150, -60, 0, 1, 5, 1},          // after the end
               {20000, 86400, 150, 150, 0, 0}};  // above every threshold
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nVitality);
    // The first text recorded must belong to this case, since it is checked below.
    Clear();
    SetStatus(c.nVitality, Now() + c.nEndFromNow);
    EXPECT_EQ(Level("nVitality"), c.nVitality);
    EXPECT_EQ(Level("nVipLevel"), c.nLevel);
    EXPECT_EQ(Level("nVipVitalityLevel"), c.nVitalityLevel);
    EXPECT_EQ(Level("szPayDay"), c.nPayDays);
    EXPECT_EQ(Level("bDue"), c.bDue);
    const std::vector<harness::RecordedCall> levels = Calls("Actor", "SetVipLevel");
    // Stops here when no level was set, because back() on an empty list is undefined.
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back().Int("level"), c.nLevel);
    EXPECT_EQ(VipTexts().front(), "0");
  }
  SetStatus(150, Seconds(2027, 1, 7, 9, 5));
  EXPECT_EQ(LuaString("lua_GetVipLevelData().szEndTime"), "2027年01月07日09时05分");
  EXPECT_EQ(LuaString("lua_GetVipLevelData().szFormatEndTime"), "2027年01月07日09:05");
  EXPECT_EQ(LuaString("lua_GetVipLevelData().szName"), "Tester");
  // The status before stays in force; the value is not brought up to 0.
  Event(2600, 1160, -5);
  EXPECT_EQ(Level("nVitality"), 150) << "a negative value is ignored";
}

// A day costs 100 gold, so 30 days need 3000. The end is kept within an int32: with ten days of
// room left, 10 days fit exactly and 11 do not. 40000 days are 3456000000 seconds and pass that
// limit from any end.
TEST_F(StatusTest, RenewalChecksGoldAndTheLimitThenSendsTheDays) {
  const struct {
    const char* szCase;
    int nGold;
    std::int64_t nEnd;
    int nDays;
    bool bSent;
    const char* szText;
  } cases[] = {
      {"30 days with 3000 gold", 3000, 0, 30, true, nullptr},
      {"2999 gold is not enough", 2999, 0, 30, false, "金子不足，无法开通OrvieVIP"},
      {"negative days", 1000000, 0, -1, false, "金子不足，无法开通OrvieVIP"},
      {"0 days", 0, 0, 0, true, nullptr},
      {"gold read unsigned", -1, 0, 300, true, nullptr},
      {"past the limit", -1, 2147483647 - 86400 * 10, 11, false, "VIP续期超出上限，续费失败"},
      {"up to the limit", -1, 2147483647 - 86400 * 10, 10, true, nullptr},
      {"more days than an int16 from now", -1, 0, 40000, false, "VIP续期超出上限，续费失败"},
      {"the end at the int limit", -1, 2147483647, 1, false, "VIP续期超出上限，续费失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Items().Set("GetMoney2", c.nGold);
    Event(2600, 1161, static_cast<EventParam>(c.nEnd));
    Clear();
    Lua("lua_OpenVip(" + std::to_string(c.nDays) + ")");
    if (c.bSent) {
      std::string request = Bytes({4, 0, 0});
      // The days follow the type byte as two bytes, low byte first, so 300 is sent as 44 and 1.
      Put16(request, 1, c.nDays);
      EXPECT_EQ(SentPrefix(162, 3), std::vector<std::string>{request});
      EXPECT_TRUE(Texts().empty());
    } else {
      // A refusal has two sides, the text and the absence of a request, and both are checked.
      EXPECT_TRUE(Sent(162).empty());
      EXPECT_EQ(Texts(), std::vector<std::string>{c.szText});
    }
  }
  Clear();
  Reply(VipReply(0, 4, Bytes({1})));
  Reply(VipReply(0, 4, Bytes({2})));
  Reply(VipReply(0, 4, Bytes({3})));
  // Three results arrive and two reminders appear, so one of them passes without a message.
  EXPECT_EQ(Reminders(), (std::vector<int>{55377, 55376}));
}

TEST_F(StatusTest, AnErrorIsShownOnceAndChangesNothing) {
  // Without the error this reply would bring a reminder of its own. Only the error's number may
  // show.
  Reply(VipReply(321, 4, Bytes({1})));
  EXPECT_EQ(Reminders(), std::vector<int>{321});
  Clear();
  Reply(VipReply(322, 3, Pack("Bi", {1, 999})));
  EXPECT_EQ(Reminders(), std::vector<int>{322});
  EXPECT_EQ(LuaNumber("lua_GetPrivilegeShopData().nCoin"), 0) << "the coin of an error reply is not taken";
  // One byte is less than the three that error and type take, and type 9 is not one the other
  // tests use. Neither is followed by a check; they have only to be survived.
  Reply(std::string(1, '\0'));  // a short record
  Reply(VipReply(0, 9, "x"));
}

// The end is 10:01:00. The clock is moved past it by hand, so a single short frame is enough for
// the module to notice.
TEST_F(StatusTest, ExpiryDropsTheLevelAndTheVitalityDecaysOncePerDayAfterTheEnd) {
  SetStatus(150, Now() + 60);
  Host().Frame(10);
  EXPECT_EQ(Level("nVipLevel"), 1);
  SetSeconds(Now() + 61);
  Clear();
  Host().Frame(10);
  EXPECT_EQ(Level("nVipLevel"), 0);
  // The status, then the wish gift of level 0 (no period).
  EXPECT_EQ(VipTexts(), (std::vector<std::string>{"0", "7, 0, 100, '00:00:00'"}));
  EXPECT_EQ(Level("nVitality"), 150) << "nothing on the day of the end";
  // Each round goes to one second past another full day after the end. Five frames run there, yet
  // only 10 may be lost: 140, 130, then 120.
  for (int nDay = 1; nDay <= 3; ++nDay) {
    SetSeconds(Now() + 60 + 86400 * nDay + 1);
    for (int i = 0; i < 5; ++i) Host().Frame(10);
    EXPECT_EQ(Level("nVitality"), 150 - 10 * nDay) << "day " << nDay;
  }
  // Forty days at 10 each would take far more than the 120 left, so this shows the lower bound.
  SetSeconds(Now() + 60 + 86400 * 40);
  for (int i = 0; i < 30; ++i) Host().Frame(10);
  EXPECT_GE(Level("nVitality"), 0) << "never below 0";
}

// Level 0 alone must not start the decay; it also takes an end that has passed and a clock to
// measure by.
TEST_F(StatusTest, NoDecayBeforeTheEndOrWithoutTheServerClock) {
  // Level 0 because the vitality is under the first threshold, the end
  // three days ahead: nothing decays, however many frames pass.
  SetStatus(50, Now() + 3 * 86400);
  for (int i = 0; i < 100; ++i) Host().Frame(16);
  EXPECT_EQ(Level("nVitality"), 50);
  Host().Stop();
  Host().Reset();
  Host().AddStandIn(keys::kLoginMgr);
  Host().RemoveKey(keys::kSync);
  LoadModuleAndStart("Realmworks", "CreateMV5VIP");
  Event(2600, 1160, 50);
  // An end of 100 seconds is long past by the usual clock, so the decay would be due if the module
  // knew the time.
  Event(2600, 1161, 100);
  for (int i = 0; i < 100; ++i) Host().Frame(16);
  EXPECT_EQ(Level("nVitality"), 50);
}

// The row is one byte and six texts of 1024 bytes each, and the script's index counts them from 0.
TEST_F(StatusTest, ViewTextsByIndex) {
  Host().Stop();
  Host().Reset();
  Host().AddStandIn(keys::kLoginMgr);
  std::string row(1 + 6 * 1024, 'x');  // texts without a terminator
  row.replace(1 + 1024 * 2, 5, std::string("third", 5) + '\0');
  Host().ResourceMgr().AddTable(vip_tables::kTexts, static_cast<int>(row.size())).AddRow(row);
  LoadModuleAndStart("Realmworks", "CreateMV5VIP");
  EXPECT_EQ(LuaString("lua_GetVipViewData(2).szView"), "third");
  // The field has no terminator, so one of its 1024 bytes is given up for it and 1023 characters
  // remain.
  EXPECT_EQ(LuaString("lua_GetVipViewData(5).szView").size(), 1023u) << "cut within the field";
  // select('#') counts the values returned, so 0 means nothing at all came back, not even nil.
  EXPECT_EQ(LuaNumber("select('#', lua_GetVipViewData(6))"), 0);
  EXPECT_EQ(LuaNumber("select('#', lua_GetVipViewData(-1))"), 0);
  EXPECT_EQ(LuaNumber("select('#', lua_GetVipViewData(1, 2))"), 0);
}

}  // namespace
}  // namespace viptest
