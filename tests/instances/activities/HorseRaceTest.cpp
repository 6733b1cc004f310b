// The horse race through the stand-in host: entering and leaving the race
// map with the layout, the race modes and the pet, the wave replies and
// the dialog's tables.
#include <memory>
#include <string>
#include <vector>

#include "harness/packs/world/WorldPack.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/instances/activities/ShortcutStandIn.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

// The part above the last four digits is the map type: 180001 / 10000 = 18. So 180000 and 180002
// are race maps too, while 10018 is type 1 and a bare 18 is type 0.
constexpr int kRaceMap = 180001;

// Builds the packed reply: error in 2 bytes, kind, wave and nByte in one each, XP in 4, together 9
// with no padding. The meaning of nByte depends on the wave: the number of waves in wave 0, the
// time to the next wave after that.
std::string WaveReply(int nError, int nKind, int nWave, int nByte, int nXP) {
  std::string body(9, '\0');
  Put16(body, 0, nError);
  body[2] = static_cast<char>(nKind);
  body[3] = static_cast<char>(nWave);
  body[4] = static_cast<char>(nByte);
  Put32(body, 5, nXP);
  return body;
}

class HorseRace : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kItemwise);
    m_shortcuts = std::make_unique<activitytest::CShortcutStandIn>(Host().Recorder(), keys::kShortcutMgr);
    // The index SaveLayout hands out; SwitchLayout must later be called with this same 3.
    m_shortcuts->Answers().Set("SaveLayout", 3);
    Host().ModuleMgr().RegisterKey(keys::kShortcutMgr, m_shortcuts.get());
    // The active pet's id, which comes back as the first parameter of the pet events.
    Lua("host.set_answer('Petrune2.PetruneLogic', 'GetActivePet', 71)");
    // Entering is accepted only in this UI state, so a test of a refused entry has to change it.
    Host().UI().SetCurrentName("horserace");
    LoadModuleAndStart("Realmworks", "CreatePHorseRace");
  }
  std::unique_ptr<activitytest::CShortcutStandIn> m_shortcuts;
  // Both helpers return the event's result: 1 when the module acted on it, 0 when it ignored it.
  int Enter(int nMap = kRaceMap) { return Host().SendEvent(2200, 14, nMap); }
  int Leave(int nMap = kRaceMap) { return Host().SendEvent(2200, 12, nMap); }
  void Wave(int nError, int nKind, int nWave, int nByte, int nXP) {
    Host().DeliverMessage(43, WaveReply(nError, nKind, nWave, nByte, nXP));
  }
  // Keeps the calls of both operations in one list, so their order relative to each other is
  // checked as well.
  std::vector<std::string> RaceModes() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& c : Calls(keys::kItemwise)) {
      if (c.strOp == "SetRaceMode" || c.strOp == "SetRaceMode2") out.push_back(c.strOp + "=" + std::to_string(c.Int("on")));
    }
    return out;
  }
  // The second parameter is 1 on entering the race and 2 on leaving it.
  std::vector<std::string> PetEvents() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& c : Calls("ModuleMgr", "SendEvent")) {
      if (c.Int("class") == 5200 && c.Int("id") == 26) {
        out.push_back(std::to_string(c.Int("p1")) + "," + std::to_string(c.Int("p2")));
      }
    }
    return out;
  }
  // Gives -99 when the mode has no table or the table lacks the key. A real 0 comes through as 0,
  // since only nil and false count as false in Lua.
  int Data(int nMode, const std::string& strKey) {
    return static_cast<int>(LuaNumber("(lua_GetRaceData(" + std::to_string(nMode) + ") or {})." + strKey + " or -99"));
  }
};

TEST_F(HorseRace, EnteringSwitchesTheRaceOnAndLeavingSwitchesItOffWhateverTheUiState) {
  EXPECT_EQ(Enter(), 1);
  EXPECT_EQ(Calls(keys::kShortcutMgr, "SaveLayout").at(0).Int("source"), 1101);
  EXPECT_EQ(Calls(keys::kShortcutMgr, "SwitchLayout").at(0).Int("index"), 3);
  EXPECT_EQ(UiEventTexts(378), std::vector<std::string>{"1"});
  EXPECT_EQ(RaceModes(), (std::vector<std::string>{"SetRaceMode=1", "SetRaceMode2=1"}));
  EXPECT_EQ(PetEvents(), std::vector<std::string>{"71,1"});
  EXPECT_EQ(Enter(), 0);  // already in the race
  // The state has already changed when the leave event comes, and the race must still be switched
  // off, or its modes would stay on outside the race.
  Host().UI().SetCurrentName("gameui");
  EXPECT_EQ(Leave(), 1);
  EXPECT_EQ(Calls(keys::kShortcutMgr, "RestoreLayout").size(), 1u);
  EXPECT_EQ(UiEventTexts(378), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(RaceModes(), (std::vector<std::string>{"SetRaceMode=1", "SetRaceMode2=1", "SetRaceMode=0", "SetRaceMode2=0"}));
  EXPECT_EQ(PetEvents(), (std::vector<std::string>{"71,1", "71,2"}));
  EXPECT_EQ(Leave(), 0);  // not in the race any more
  // The next entry switches to the layout saved the first time.
  Host().UI().SetCurrentName("horserace");
  EXPECT_EQ(Enter(), 1);
  EXPECT_EQ(Calls(keys::kShortcutMgr, "SaveLayout").size(), 1u);
}

TEST_F(HorseRace, OnlyTheRaceMapInTheRaceStateIsEntered) {
  const struct {
    const char* szCase;
    int nMap;
    const char* szState;
  } cases[] = {{"type 1", 10000 + 18, "horserace"}, {"id 18", 18, "horserace"}, {"other state", 180000, "gameui"}};
  // The last case uses a valid race map, so its refusal is due to the state alone; the entry after
  // the loop succeeds with the same map.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().UI().SetCurrentName(c.szState);
    EXPECT_EQ(Enter(c.nMap), 0);
  }
  EXPECT_TRUE(RaceModes().empty());
  Host().UI().SetCurrentName("horserace");
  EXPECT_EQ(Enter(180000), 1);
}

TEST_F(HorseRace, WithoutTheShortcutManagerNothingIsSwitchedOn) {
  // The restart makes the module start again without the manager; removing the key alone would
  // leave open what it had already looked up.
  Host().Stop();
  Host().RemoveKey(keys::kShortcutMgr);
  Host().Start();
  // The event still counts as handled, but the race is not marked as on, so the leave event below
  // finds nothing to undo and returns 0.
  EXPECT_EQ(Enter(), 1);
  EXPECT_TRUE(RaceModes().empty());
  EXPECT_EQ(Leave(), 0);
}

TEST_F(HorseRace, AReconnectionInsideTheRaceSwitchesItOnAgain) {
  // No enter event is sent here: the module has to learn from the actor manager's map that the
  // player is in the race.
  Host().Pack<harness::CWorldPack>().ActorMgr().SetMapIds(180002, 10001);
  Host().DeliverMessage(2708, std::string(4, '\0'));
  EXPECT_EQ(RaceModes(), (std::vector<std::string>{"SetRaceMode=1", "SetRaceMode2=1"}));
}

TEST_F(HorseRace, WaveRepliesFillTheProgressAndOlderWavesAreIgnored) {
  Enter();
  // In wave 0 the byte 12 is the number of waves, so the next wave time stays 0.
  Wave(0, 18, 0, 12, 100);
  EXPECT_EQ(Data(1, "nMaxWave"), 12);
  EXPECT_EQ(Data(1, "nNextWaveTime"), 0);
  EXPECT_EQ(Data(4, "nTotalXP"), 0);  // no next wave time yet
  // From wave 1 on the byte is the time to the next wave, here 7, and the earlier 12 is kept as
  // the number of waves.
  Wave(0, 18, 3, 7, 500);
  // Each accepted reply raises the event twice, with "1" and then "2".
  EXPECT_EQ(UiEventTexts(379), (std::vector<std::string>{"1", "2", "1", "2"}));
  EXPECT_EQ(Data(2, "nCurWave"), 3);
  EXPECT_EQ(Data(2, "nExpectXp"), 500);
  // The 500 of the current wave is only expected so far and is not part of the total.
  EXPECT_EQ(Data(2, "nTotalXP"), 100);  // waves 0..2: the XP of wave 1
  EXPECT_EQ(Data(4, "nTotalXP"), -99);  // the race goes on
  EXPECT_EQ(Data(3, "nIceCnt"), 0);
  Wave(0, 18, 2, 9, 900);   // an older wave
  Wave(0, 19, 5, 9, 900);   // the demon challenge's
  Wave(31, 18, 6, 9, 900);  // an error
  // Had one of the three replies been taken, the wave would read 2, 5 or 6 and the time 9.
  EXPECT_EQ(Data(1, "nCurWave"), 3);
  EXPECT_EQ(Data(1, "nNextWaveTime"), 7);
  // The error is passed on as the reminder's id. The other two ignored replies show nothing, hence
  // the count of 1.
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").at(0).Int("id"), 31);
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
  // Modes run from 1 to 4; the values on either side give no data.
  EXPECT_EQ(Data(0, "bFlag"), -99);
  EXPECT_EQ(Data(5, "bFlag"), -99);
}

TEST_F(HorseRace, WithCurrentWaveZeroTheLastAndTotalReadZero) {
  EXPECT_EQ(Data(2, "bFlag"), 1);
  EXPECT_EQ(Data(2, "nLastXP"), 0);
  EXPECT_EQ(Data(2, "nTotalXP"), 0);
  // No reply has come yet, so this is the starting value, which a wave 0 reply replaces.
  EXPECT_EQ(Data(2, "nMaxWave"), 20);
}

TEST_F(HorseRace, AskingSendsTheRaceRequestAndABadMapMessageIsReported) {
  Lua("lua_AskRaceData()");
  ASSERT_EQ(RequestBodies("LoginMgr", "SendMsg", 43).size(), 1u);
  // The length is given because the body contains a zero byte, where a plain literal would end.
  // The second byte, 18, is the kind that the race's replies carry.
  EXPECT_EQ(RequestBodies("LoginMgr", "SendMsg", 43)[0].substr(0, 3), std::string("\x02\x12\x00", 3));
  std::string check(4, '\0');
  Put16(check, 2, 10000);
  Host().DeliverMessage(19, check);
  // The whole log text is compared, including its number, so it must stay as it is when the
  // module's code moves.
  EXPECT_EQ(LogTexts("MistvaleLog"), std::vector<std::string>{"Assert File:CPHorseRace Line:118"});
}

TEST_F(HorseRace, ReleaseDropsTheScriptFunctions) {
  Host().Stop();
  EXPECT_EQ(Calls("UI", "UnregisterAll").size(), 1u);
}

}  // namespace
