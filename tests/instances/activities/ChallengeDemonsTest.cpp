// The demon challenge through the stand-in host: the waves to their end,
// teammates kept and demon copies named after them, and its release.
#include <memory>
#include <string>
#include <vector>

#include "harness/packs/maps/MapsPack.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/Keys.h"
#include "tests/support/HostTest.h"
#include "tests/instances/activities/ShortcutStandIn.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

constexpr int kDemonMap = 240001;

// Twelve bytes: a 16-bit error at 0, the kind 19 at 2, the wave in one byte at 3, then two 32-bit
// numbers. What the last number means depends on the wave: for wave 0 it is the number of waves,
// for wave 100 the value read as nCurDiedTimes, and for the waves between it is added to
// nTotalCPC.
std::string WaveReply(int nError, int nWave, int nXP, int nValue) {
  std::string body(12, '\0');
  Put16(body, 0, nError);
  body[2] = 19;
  body[3] = static_cast<char>(nWave);
  Put32(body, 4, nXP);
  Put32(body, 8, nValue);
  return body;
}

// A teammate's record (928 bytes): kind 1, the 64-bit id and the name.
std::string MateRecord(int nId, int nLow, int nHigh, const std::string& strName, int nKind = 1) {
  std::string r(928, '\0');
  Put32(r, 0, nId);
  r[13] = static_cast<char>(nKind);
  Put32(r, 14, nLow);
  Put32(r, 18, nHigh);
  r.replace(22, strName.size(), strName);
  return r;
}
// A demon copy's record: the id of the character it copies at 22.
std::string CopyRecord(int nSourceId) {
  // Offset 22 holds an id here but the name in a teammate's record, so the two kinds of record
  // must not be read alike.
  std::string r(928, '\0');
  Put32(r, 22, nSourceId);
  return r;
}

class ChallengeDemons : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (const char* szKey : {keys::kLoginMgr, keys::kItemwise}) Host().AddStandIn(szKey);
    Actors().SetMapIds(kDemonMap, 10001);
    std::map<int, harness::CTeamStandIn::stMember> members;
    // The key joins the two halves that MateRecord writes separately: for i = 1 the high half is 1
    // and the low half 501, giving 4294967797. A record whose halves match no key is a stranger.
    for (int i = 1; i <= 6; ++i) members[100 + i].nKey = (std::int64_t{i} << 32) | (500 + i);
    Host().Pack<harness::CMapsPack>().Team().SetTeam(true, true, 6, members);
    for (int i = 1; i <= 7; ++i) {
      // Actors 901 to 906 have type 1 and serve as teammates; 907 has type 2 and serves as the
      // demon copy.
      harness::CActorStandIn& a = Actors().Other(900 + i);
      a.m_nActorId = 900 + i;
      a.m_nActorType = i == 7 ? 2 : 1;
    }
    m_shortcuts = std::make_unique<activitytest::CShortcutStandIn>(Host().Recorder(), keys::kShortcutMgr);
    // The registry receives a bare pointer, so the fixture member has to keep the object alive
    // while the host uses it.
    Host().ModuleMgr().RegisterKey(keys::kShortcutMgr, m_shortcuts.get());
    LoadModuleAndStart("Realmworks", "CreatePChallengeDemons");
  }
  std::unique_ptr<activitytest::CShortcutStandIn> m_shortcuts;
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  void Wave(int nWave, int nXP, int nValue, int nError = 0) {
    Host().DeliverMessage(43, WaveReply(nError, nWave, nXP, nValue));
  }
  int Appear(int nActorId, const std::string& record) {
    // The record lives only until this call returns. A name used by a later appearance therefore
    // shows that the module kept its own copy.
    std::string copy = record;
    return Host().SendEvent(2600, 1807, nActorId, reinterpret_cast<EventParam>(copy.data()));
  }
  // A missing table or field yields -99 instead of a Lua error, so a failed lookup shows up as a
  // plain mismatch.
  int Data(int nMode, const std::string& strKey) {
    return static_cast<int>(LuaNumber("(lua_GetDemonData(" + std::to_string(nMode) + ") or {})." + strKey + " or -99"));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& c : Calls("Actor", "SetName")) out.push_back(c.Text("name"));
    return out;
  }
};

TEST_F(ChallengeDemons, TheWavesRunToTheirEnd) {
  EXPECT_EQ(Host().SendEvent(2200, 14, kDemonMap), 1);
  EXPECT_EQ(UiEventTexts(415), std::vector<std::string>{"1"});
  // Ten is the value before wave 0 reports the real number of waves, here 3.
  EXPECT_EQ(Data(1, "nMaxWave"), 10);
  Wave(0, 100, 3);
  EXPECT_EQ(Data(1, "nMaxWave"), 3);
  Wave(1, 200, 40);
  Wave(2, 300, 50);
  Wave(1, 999, 999);  // older: ignored
  Wave(3, 0, 10);
  EXPECT_EQ(Data(2, "nCurWave"), 3);
  // 40 + 50 + 10 from waves 1 to 3; the 999 of the repeated wave 1 is not in it.
  EXPECT_EQ(Data(2, "nTotalCPC"), 100);
  EXPECT_EQ(Data(2, "nTotalXP"), 100 + 200);  // waves 0..2
  // Mode 4 includes the 300 that came with wave 2, which mode 2 leaves out at this point.
  EXPECT_EQ(Data(4, "nTotalXP"), 100 + 200 + 300);
  Wave(100, 0, 7);  // the final report leaves the wave
  EXPECT_EQ(Data(3, "nCurDiedTimes"), 7);
  EXPECT_EQ(Data(1, "nCurWave"), 3);
  Wave(4, 0, 0);  // waves + 1 closes it
  EXPECT_EQ(UiEventTexts(416), (std::vector<std::string>{"1", "1", "2", "1", "2", "1", "2", "3", "4"}));
  Wave(5, 0, 0, 31);
  // The single reminder belongs to the reply with error 31; the earlier replies carried error 0
  // and showed none.
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
  // Leaving the map resets the data, so the maximum is 10 again and the totals are 0.
  EXPECT_EQ(Host().SendEvent(2200, 12, kDemonMap), 1);
  EXPECT_EQ(Data(1, "nMaxWave"), 10);
  EXPECT_EQ(Data(2, "nTotalCPC"), 0);
}

TEST_F(ChallengeDemons, DemonCopiesTakeTheNamesOfKeptTeammatesOrThePlayer) {
  EXPECT_EQ(Appear(901, MateRecord(11, 501, 1, "Ann")), 1);
  EXPECT_EQ(Appear(907, CopyRecord(11)), 1);
  EXPECT_EQ(Appear(907, CopyRecord(Actors().Main().GetId())), 1);
  EXPECT_EQ(Appear(907, CopyRecord(12)), 1);  // never seen: keeps its name
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ann的影魔", "Tester的影魔"}));
  EXPECT_EQ(Calls("Actor", "SetNameMode").size(), 2u);
  EXPECT_EQ(Calls("ActorMgr", "RefreshActor").size(), 2u);
}

TEST_F(ChallengeDemons, FiveTeammatesAreKeptAndTheSameIdReplacesItsCopy) {
  // All six are party members, but the sixth, id 16, finds no room. Renamed has the id and key of
  // the first and takes its place instead of a new one, so of the copies of 11, 15, 16 and 99 just
  // the first two get a name.
  for (int i = 1; i <= 6; ++i) Appear(900 + i, MateRecord(10 + i, 500 + i, i, "M" + std::to_string(i)));
  Appear(901, MateRecord(10 + 1, 501, 1, "Renamed"));
  Appear(902, MateRecord(99, 999, 9, "Stranger"));  // not in the party
  for (int nSource : {11, 15, 16, 99}) Appear(907, CopyRecord(nSource));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Renamed的影魔", "M5的影魔"}));
}

TEST_F(ChallengeDemons, OutsideTheDemonMapNothingIsTrackedAndANullRecordChangesNothing) {
  // On the demon map a null record still returns 1; after the map changes, even a valid record
  // returns 0.
  EXPECT_EQ(Host().SendEvent(2600, 1807, 907, 0), 1);
  Actors().SetMapIds(10000, 10001);
  EXPECT_EQ(Host().SendEvent(2200, 14, 10000), 0);
  EXPECT_EQ(Appear(901, MateRecord(11, 501, 1, "Ann")), 0);
  EXPECT_TRUE(Names().empty());
}

TEST_F(ChallengeDemons, ReleaseUnregistersTheScriptFunctions) {
  Host().Stop();
  EXPECT_EQ(Calls("UI", "UnregisterAll").size(), 1u);
  Lua("result = lua_GetDemonData == nil and 1 or 0");
  EXPECT_EQ(LuaNumber("result"), 1);
}

TEST_F(ChallengeDemons, AMissingModuleLeavesTheScriptFunctionsUnregistered) {
  Host().Stop();
  Host().RemoveKey(keys::kResTemplateMgr);
  // Start still reports 1 although the module could not set itself up.
  EXPECT_EQ(Host().Start(), 1);
  EXPECT_EQ(Calls("UI", "RegisterScriptFunc").size(), 2u);  // the first start's two
}

}  // namespace
