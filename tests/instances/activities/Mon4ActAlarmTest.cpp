// The alarm clock through the stand-in host: defaults installed and saved,
// rings while the client runs, the display queue, confirmation and the
// switch, the week change, the dialog's commands and the save file.
#include <lua.hpp>

#include <filesystem>

#include "harness/core/LuaHostApi.h"
#include "instances/activities/mon4act/AlarmFile.h"
#include "protocol/activities/Mon4ActNames.h"
#include "tests/instances/activities/Mon4ActTest.h"

namespace mon4acttest {
namespace {

// The module writes this path itself when defaults are installed or the switch changes; the tests
// read the file back, and the 32-bit value at offset 13 is the switch (1 on, 0 off).
constexpr char kFile[] = "Config/Original/Alarm.dat";

// One alarm as the list command reports it. nTime is hour * 100 + minute, so 9:59 is 959 and 0:02
// is 2. nSlot is the number the delete, move and confirm commands take. In these tests nStatus is
// 1 for an alarm still ahead in the week, 0 between its first and last reminder, and 2 once it has
// passed.
struct stListed {
  int nSlot, nTime, nStatus;
  std::string strText;
};

// Drives the alarm clock by table rows, server time and dialog commands, then reads the results
// back from UI events, recorded calls and the file. Default rows and the clock have to be set
// before RoleEntered, because the first entry installs the defaults and reminders count from the
// time the client is running.
class AlarmTest : public Mon4ActTest {
 protected:
  void BeforeStart() override {
    m_strNewWidget = UnscrambleText(mon4act_names::kWgtAlarmNew);
    Host().UI().AddControl(m_strNewWidget);
  }
  void AddDefault(const stDefaultAlarm& a) { m_pAlarms->AddRow(DefaultAlarmRow(a)); }
  // The argument text goes into the Lua call unchanged, so a test can pass wrong types, a wrong
  // number of arguments or nil exactly as a script could.
  double Command(const std::string& strArgs) { return LuaNumber("lua_Mon4Act_Alarm(" + strArgs + ")"); }
  std::vector<stListed> List(int nDay) {
    Lua("t = lua_Mon4Act_Alarm(2, " + std::to_string(nDay) + ")");
    std::vector<stListed> out;
    // A nil result becomes -1, so the loop does not run and the caller gets an empty list. The
    // table stays in the Lua global t, because each field is fetched by a separate evaluation.
    const int n = static_cast<int>(LuaNumber("t and t.nSize or -1"));
    for (int k = 0; k < n; ++k) {
      const std::string p = "t.item" + std::to_string(k) + "_";
      out.push_back({static_cast<int>(LuaNumber(p + "nIdxInVec")), static_cast<int>(LuaNumber(p + "nAlarmTime")),
                     static_cast<int>(LuaNumber(p + "nAlarmStatus")), LuaString(p + "nAlarmText")});
    }
    return out;
  }
  // The alarm rings shown (UI event 597 of kind 1), oldest first.
  std::vector<std::string> Rings() const {
    std::vector<std::string> rings;
    for (const std::string& text : UiEventTexts(activity_events::kUiAlarm)) {
      // A prefix test: rfind with position 0 can match at the start alone. It keeps "1,0,..." and
      // drops the switch event "2,0", which shares the same UI event.
      if (text.rfind("1,", 0) == 0) rings.push_back(text);
    }
    return rings;
  }
  std::string m_strNewWidget;
};

TEST_F(AlarmTest, FirstEntryInstallsTheEnabledDefaultsAndSavesThemAsVersion4) {
  AddDefault({5, "晨练", "1,3", "10:30", 1, 3, 5, 1, "早起"});
  AddDefault({40, "读书", "0", "21:05"});
  AddDefault({41, "停用", "2", "9:00", 0});
  RoleEntered();
  // The day list "1,3" becomes two records, one for Monday and one for Wednesday, and "0" is
  // Sunday. The disabled row gives no record, yet its id 41, the highest in the table, still
  // stands in the header. The omitted settings of the second row appear as 3, 5, 1.
  const std::string expected = AlarmFileBytes(4, 1, 41,
                                              {{1, 1030, "晨练", 3, 5, 1, 0, 5, "早起"},
                                               {3, 1030, "晨练", 3, 5, 1, 0, 5, "早起"},
                                               {0, 2105, "读书", 3, 5, 1, 0, 40}});
  EXPECT_EQ(testsupport::Get32(ReadFile(kFile), 13), 1);
  EXPECT_EQ(ReadFile(kFile), expected);
  EXPECT_EQ(Shown(m_strNewWidget), 1.0);
  // Later entries of the process leave the alarms alone.
  Host().Recorder().Clear();
  RoleEntered();
  EXPECT_TRUE(Calls("VFile", "Open").empty());
  // -1 means that the widget was neither shown nor hidden since the recorder was cleared; a hidden
  // widget would give 0.
  EXPECT_EQ(Shown(m_strNewWidget), -1);
}

// The name ends in a quote and a backslash, the two characters that could end or damage the quoted
// text in the UI event. The event must carry them escaped, while the chat notice carries the plain
// text.
TEST_F(AlarmTest, RingsOncePerReminderPassedWhileRunningUntilConfirmed) {
  AddDefault({5, "晨练'\\", "1", "10:30", 1, 3, 5, 1, "早起"});
  SetNow(2026, 12, 28, 10, 29, 50);
  RoleEntered();
  // From 10:29:50 this runs to 10:30:06, past the first reminder but far from the second at 10:35,
  // so one ring is expected although several ticks follow 10:30.
  Run(16000);
  ASSERT_EQ(Rings().size(), 1u);
  const std::string ring = Rings()[0];
  // The texts stay inside their quotes: the handler ran, nothing broke.
  EXPECT_EQ(ring.substr(0, 4), "1,0,");
  EXPECT_NE(ring.find(",'晨练\\'\\\\','早起'"), std::string::npos) << ring;
  EXPECT_TRUE(Calls("UI", "ScriptError").empty());
  ASSERT_EQ(Calls(keys::kMsgChannel, "AddNotice").size(), 1u);
  EXPECT_EQ(Calls(keys::kMsgChannel, "AddNotice")[0].Text("text"), "小闹钟提示：晨练'\\");
  bool bPosted = false;
  for (const harness::RecordedCall& call : Calls("ModuleMgr", "PostEvent")) {
    bPosted = bPosted || (call.Int("class") == 4200 && call.Int("id") == 16 && call.Int("p1") == 0xA631BE58LL);
  }
  EXPECT_TRUE(bPosted);
  // The sequence number starts at index 4, after "1,0,", and ends at the next comma: in
  // "1,0,12,'..." the comma is at 6, so two characters are taken and give 12.
  const int nSeq = std::stoi(ring.substr(4, ring.find(',', 4) - 4));
  Command("7");
  // 10:35, the second reminder; then confirmed (the wrong sequence does not count).
  SetNow(2026, 12, 28, 10, 34, 58);
  Run(4000);
  EXPECT_EQ(Rings().size(), 2u);
  Command("8, 0, " + std::to_string(nSeq + 1));
  // The number taken from the first ring still confirms the alarm after its second reminder has
  // rung.
  Command("8, 0, " + std::to_string(nSeq));
  // The display has to be closed before 10:40. Left open, it would make a third ring wait in the
  // queue, and the count of 2 would hold even if the confirmation had no effect.
  Command("7");
  SetNow(2026, 12, 28, 10, 39, 58);
  Run(4000);
  EXPECT_EQ(Rings().size(), 2u);
}

TEST_F(AlarmTest, ClientStartedAfterTheTimeOrSwitchedOffRingsNothing) {
  AddDefault({5, "晨练", "1", "10:30", 1, 1, 5});
  // The second alarm is still ahead at 10:31, so its silence at 11:30 can come from the switch
  // alone, whereas the first is silent because its time had passed before the client started.
  AddDefault({6, "午饭", "1", "11:30", 1, 1, 5});
  SetNow(2026, 12, 28, 10, 31, 0);
  RoleEntered();
  Run(6000);
  EXPECT_TRUE(Rings().empty());
  // Off: the switch is told to the UI and saved; 11:30 passes silently.
  EXPECT_EQ(Command("10"), 1);
  Command("9, 0");
  EXPECT_EQ(UiEventTexts(activity_events::kUiAlarm).back(), "2,0");
  EXPECT_EQ(testsupport::Get32(ReadFile(kFile), 13), 0);
  SetNow(2026, 12, 28, 11, 29, 58);
  Run(6000);
  EXPECT_TRUE(Rings().empty());
}

TEST_F(AlarmTest, AlarmsDueTogetherAreShownOnePerClose) {
  AddDefault({5, "甲", "1", "10:30", 1, 1, 5});
  AddDefault({6, "乙", "1", "10:30", 1, 1, 5});
  AddDefault({7, "丙", "1", "10:30", 1, 1, 5});
  SetNow(2026, 12, 28, 10, 29, 54);
  RoleEntered();
  // All three alarms fall due at 10:30:00 within this run. The first row is shown, and the other
  // two wait for command 7, which closes the display.
  Run(10000);
  ASSERT_EQ(Rings().size(), 1u);
  EXPECT_NE(Rings()[0].find("'甲'"), std::string::npos);
  // A deleted alarm's waiting showing goes with it.
  Command("3, 1");
  Command("7");
  ASSERT_EQ(Rings().size(), 2u);
  EXPECT_NE(Rings()[1].find("'丙'"), std::string::npos);
  Command("7");
  // A close with nothing waiting is harmless and shows nothing.
  Command("7");
  EXPECT_EQ(Rings().size(), 2u);
}

TEST_F(AlarmTest, WeekChangeGivesTheNewWeekAndRingsMondayMidnightUnderTheRingRules) {
  AddDefault({5, "周初", "1", "0:00", 1, 1, 5});
  AddDefault({6, "周末", "0", "23:58", 1, 3, 5});
  SetNow(2027, 1, 3, 23, 57, 56);  // a Sunday
  RoleEntered();
  Run(6000);
  ASSERT_EQ(Rings().size(), 1u);
  // Sunday 23:58 with three reminders every 5 minutes ends on Monday 00:08.
  const std::vector<stListed> sunday = List(0);
  ASSERT_EQ(sunday.size(), 1u);
  // Status 0 means reminders are still to come: 23:58 is followed by 0:03 and 0:08, so the alarm
  // is not over when Sunday ends.
  EXPECT_EQ(sunday[0].nStatus, 0);
  // Closing Sunday's display leaves room for the midnight ring, which would otherwise wait behind
  // it.
  Command("7");
  SetNow(2027, 1, 3, 23, 59, 58);
  Run(6000);
  ASSERT_EQ(Rings().size(), 2u);
  EXPECT_NE(Rings()[1].find("'周初'"), std::string::npos);
  // The new week: Monday's alarm has passed, Sunday's lies ahead again.
  Run(2000);
  ASSERT_EQ(List(1).size(), 1u);
  // By now it is Monday 0:00:06. The Monday alarm has a single reminder, at 0:00, so it already
  // counts as passed (2), while the Sunday alarm is placed in the new week and is ahead again (1).
  EXPECT_EQ(List(1)[0].nStatus, 2);
  ASSERT_EQ(List(0).size(), 1u);
  EXPECT_EQ(List(0)[0].nStatus, 1);
  EXPECT_EQ(Rings().size(), 2u);
}

TEST_F(AlarmTest, AConfirmationHoldsForItsDayOnly) {
  AddDefault({5, "夜读", "1", "23:58", 1, 3, 5});
  SetNow(2026, 12, 28, 23, 57, 54);
  RoleEntered();
  Run(10000);
  ASSERT_EQ(Rings().size(), 1u);
  const std::string ring = Rings()[0];
  // Confirming would silence the reminders at 0:03 and 0:08 if it outlived the day; the ring at
  // 0:03 shows that it does not.
  Command("8, 0, " + ring.substr(4, ring.find(',', 4) - 4));
  Command("7");
  // 00:03 is on Tuesday: the server's day changed, the confirmation was Monday's.
  SetNow(2026, 12, 29, 0, 2, 58);
  Run(4000);
  EXPECT_EQ(Rings().size(), 2u);
}

TEST_F(AlarmTest, MondayMidnightStaysSilentWhenTheSwitchIsOff) {
  AddDefault({5, "周初", "1", "0:00", 1, 1, 5});
  SetNow(2027, 1, 3, 23, 59, 50);
  RoleEntered();
  Command("9, 0");
  Run(16000);
  EXPECT_TRUE(Rings().empty());
}

TEST_F(AlarmTest, AddingFromTheDialogChecksEveryArgument) {
  // The arguments are the command 6, seven day flags starting with Sunday, hour, minute and text.
  // The first row is valid; each of the others breaks one rule: range, whole number, number type,
  // at least one day, or the exact number of arguments with a text.
  const struct {
    const char* szArgs;
    bool bAdded;
  } cases[] = {
      {"6, 0,1,0,0,0,0,0, 9, 59, 'ok'", true},      {"6, 0,1,0,0,0,0,0, 24, 0, 'x'", false},
      {"6, 0,1,0,0,0,0,0, 9, 60, 'x'", false},      {"6, 0,1.5,0,0,0,0,0, 9, 0, 'x'", false},
      {"6, 0,'1',0,0,0,0,0, 9, 0, 'x'", false},     {"6, 0,0,0,0,0,0,0, 9, 0, 'x'", false},
      {"6, 0,1,0,0,0,0,0, 9, 0", false},            {"6, 0,1,0,0,0,0,0, 9, 0, nil", false},
      {"6, 0,1,0,0,0,0,0, 9, 0, 'x', 1", false},    {"6, 0,1,0,0,0,0,0, 9.5, 0, 'x'", false},
  };
  RoleEntered();
  for (const auto& c : cases) {
    Host().Recorder().Clear();
    Command(c.szArgs);
    // A successful addition gives the single reminder 55372. For a refused call this check is met
    // by silence or by another reminder.
    EXPECT_EQ(Reminders() == std::vector<int>{55372}, c.bAdded) << c.szArgs;
  }
  // One entry after all the cases proves that the nine refused calls left nothing behind.
  ASSERT_EQ(List(1).size(), 1u);
  EXPECT_EQ(List(1)[0].nTime, 959);
  // A long text is cut to 63 bytes on a character boundary.
  Command("6, 0,0,1,0,0,0,0, 8, 0, '" + std::string(61, 'a') + "长文'");
  ASSERT_EQ(List(2).size(), 1u);
  // The first Chinese character is kept whole and the second is dropped whole; no part of a
  // character may remain at the end.
  EXPECT_EQ(List(2)[0].strText, std::string(61, 'a') + "长");
}

TEST_F(AlarmTest, TheThirtySeventhAlarmOfADayIsRefused) {
  RoleEntered();
  // Each call sets the flags for Tuesday and Saturday, so 72 alarms are stored without a refusal:
  // the limit of 36 belongs to a day, not to the whole list. The minutes 0 to 35 keep the times
  // distinct.
  for (int i = 0; i < 36; ++i) Command("6, 0,0,1,0,0,0,1, 7, " + std::to_string(i) + ", 'a'");
  EXPECT_EQ(List(2).size(), 36u);
  Host().Recorder().Clear();
  Command("6, 0,0,1,0,0,0,0, 9, 0, 'b'");
  ASSERT_EQ(Calls("RemindSystem", "ShowText").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowText")[0].Int("style"), 55373);
  // The refusal names the full day and the limit.
  EXPECT_EQ(Calls("RemindSystem", "ShowText")[0].Text("text"), "周二 36");
  EXPECT_EQ(List(2).size(), 36u);
}

TEST_F(AlarmTest, FiveMinutesLaterOrEarlierWrapsAroundMidnight) {
  AddDefault({5, "晚", "1", "23:57", 1, 1, 5});
  AddDefault({6, "早", "2", "0:03", 1, 1, 5});
  RoleEntered();
  Command("4, 0");
  Command("5, 1");
  // 23:57 plus five minutes is 0:02, stored as 2, and 0:03 less five is 23:58, stored as 2358. The
  // day does not move with the time: both alarms are still listed under their old days.
  EXPECT_EQ(List(1)[0].nTime, 2);
  EXPECT_EQ(List(2)[0].nTime, 2358);
  // Slots that hold no alarm, or none at all, change nothing.
  for (const char* szArgs : {"4, -1", "4, 1000", "5, 999", "3, 5", "8, 1000, 1", "42"}) Command(szArgs);
  EXPECT_EQ(List(1)[0].nTime, 2);
}

}  // namespace
}  // namespace mon4acttest
