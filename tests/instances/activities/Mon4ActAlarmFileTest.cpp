// The alarm clock's save file through the stand-in host: each version read,
// saved as version 4 and read back by a fresh host with every alarm of the
// install kept; damaged files.
#include <chrono>
#include <filesystem>

#include "harness/core/LuaHostApi.h"
#include "instances/activities/mon4act/AlarmFile.h"
#include "protocol/activities/Mon4ActNames.h"
#include "tests/instances/activities/Mon4ActTest.h"

namespace mon4acttest {
namespace {

constexpr char kFile[] = "Config/Original/Alarm.dat";

class AlarmFileHostTest : public Mon4ActTest {
 protected:
  void BeforeStart() override {
    m_pAlarms->AddRow(DefaultAlarmRow({20, "旧默认", "5", "8:00"}));
    m_pAlarms->AddRow(DefaultAlarmRow({33, "新默认", "5", "9:00"}));
    m_pAlarms->AddRow(DefaultAlarmRow({34, "更新", "6", "9:00"}));
    Host().UI().AddControl(UnscrambleText(mon4act_names::kWgtAlarmNew));
  }
  // The host as a new client process would be: a fresh library.
  void Restart() {
    m_host.reset();
    m_host = std::make_unique<harness::CStandInHost>();
    harness::RegisterLuaHostApi(m_host->Lua(), m_host.get());
    Mon4ActTest::SetUp();
  }
  stAlarmFile Saved() {
    stAlarmFile file;
    EXPECT_TRUE(ParseAlarmFile(ReadFile(kFile), 1000, file));
    return file;
  }
  int Listed(int nDay) { return static_cast<int>(LuaNumber("lua_Mon4Act_Alarm(2, " + std::to_string(nDay) + ").nSize")); }
};

TEST_F(AlarmFileHostTest, EveryVersionIsReadSavedAsVersion4AndReadBackWholeByAnotherCharacter) {
  const std::vector<stStoredAlarm> alarms = {{1, 730, "早课", 2, 10, 1, 20261228, 7, "甲"},
                                             {1, 1900, "高级", 3, 5, 80, 0, 8, "乙"}};
  for (int nVersion = 1; nVersion <= 4; ++nVersion) {
    SCOPED_TRACE(nVersion);
    Restart();
    WriteFile(kFile, AlarmFileBytes(nVersion, 0, 33, alarms));
    RoleEntered();
    // Level 50 sees only the first; the switch came from the file (0).
    EXPECT_EQ(Listed(1), 1);
    EXPECT_EQ(LuaNumber("lua_Mon4Act_Alarm(10)"), nVersion == 1 ? 1 : 0);
    // Defaults newer than the file: from 33 for versions 1 and 2, after the stored 33 for 3 and 4.
    EXPECT_EQ(Listed(5), nVersion <= 2 ? 1 : 0);
    EXPECT_EQ(Listed(6), 1);
    LuaNumber("lua_Mon4Act_Alarm(9, 1)");  // saves
    const stAlarmFile saved = Saved();
    EXPECT_EQ(saved.nVersion, 4);
    ASSERT_EQ(saved.records.size(), nVersion <= 2 ? 4u : 3u);
    EXPECT_EQ(saved.nMaxIndex, 34);
    EXPECT_STREQ(saved.records[1].szText, "高级");
    EXPECT_EQ(saved.records[0].nLastDate, 20261228);
    EXPECT_EQ(saved.records[0].nInterval, 10);
    EXPECT_EQ(saved.records[0].nId, nVersion == 4 ? 7 : -1);
    EXPECT_STREQ(saved.records[0].szText2, nVersion == 4 ? "甲" : "");
    // A character of level 90 starts the next client: nothing was lost.
    const std::string strSaved = ReadFile(kFile);
    Restart();
    Actors().Main().SetAttribute(103, 90);
    RoleEntered();
    EXPECT_EQ(Listed(1), 2);
    EXPECT_EQ(ReadFile(kFile), strSaved);
  }
}

TEST_F(AlarmFileHostTest, DamagedFilesGiveTheDefaultsAndAreRewritten) {
  const std::string good = AlarmFileBytes(4, 1, 34, {{1, 730, "早课"}});
  const struct {
    const char* szCase;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"magic only", std::string("Mv5Alarm", 9)},
      {"a prefix of the magic", std::string("Mv5Ala\0\0\0", 9) + good.substr(9)},
      {"a longer magic", "Mv5AlarmX" + good.substr(9)},
      {"version 0", AlarmFileBytes(0, 1, 40, {})},
      {"version 5", AlarmFileBytes(5, 1, 40, {})},
      {"no alarm", AlarmFileBytes(4, 1, 34, {})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Restart();
    WriteFile(kFile, c.bytes);
    RoleEntered();
    EXPECT_EQ(Shown(UnscrambleText(mon4act_names::kWgtAlarmNew)), 1.0);
    const stAlarmFile saved = Saved();
    EXPECT_EQ(saved.records.size(), 3u);
    EXPECT_EQ(saved.nMaxIndex, 34);
  }
}

TEST_F(AlarmFileHostTest, MissingOrAFolderIsNoFileAndACountOf2Pow31ReadsWhatIsThere) {
  Restart();
  RoleEntered();
  EXPECT_EQ(Saved().records.size(), 3u);

  Restart();
  std::filesystem::remove(kFile);
  std::filesystem::create_directories(kFile);
  RoleEntered();
  EXPECT_EQ(Listed(5), 2);  // the defaults, in memory
  std::filesystem::remove_all(kFile);

  // Two records behind a count of 2^31 - 1, the second cut short.
  std::string bytes = AlarmFileBytes(4, 1, 40, {{1, 730, "早课"}, {2, 800, "午课"}}, 0x7FFFFFFF);
  bytes.resize(bytes.size() - 10);
  Restart();
  WriteFile(kFile, bytes);
  const auto start = std::chrono::steady_clock::now();
  RoleEntered();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(Listed(1), 1);
  EXPECT_EQ(Listed(2), 0);
  EXPECT_EQ(Shown(UnscrambleText(mon4act_names::kWgtAlarmNew)), -1);
}

}  // namespace
}  // namespace mon4acttest
