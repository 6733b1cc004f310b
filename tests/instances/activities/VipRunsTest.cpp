// The automatic activity runs: the run list and the per-character file,
// the countdown with its speed-up cost, the speed-up and its refusals,
// and the file written for the character that plays.
#include <array>
#include <cstdio>
#include <cstring>

#include "harness/packs/ui/UiPack.h"
#include "tests/instances/activities/VipTest.h"

namespace viptest {
namespace {

// The fixture character's gid halves are 1 and 2.
constexpr char kFirstFile[] = "Config/Account/#12Substitute.dat";

// Lays out the file as the module stores it: the 17 characters of the magic with their terminator,
// 18 bytes, then 6 bytes a slot. A slot holds an int32 id, the double flag in byte 4 and the
// repeat flag in byte 5, so three slots make 36 bytes.
std::string FileBytes(std::initializer_list<std::array<int, 3>> slots, const char* szMagic = "Mv5SubstituteInfo") {
  std::string bytes(szMagic, std::strlen(szMagic) + 1);
  for (const auto& s : slots) {
    std::string slot(6, '\0');
    Put32(slot, 0, s[0]);
    slot[4] = static_cast<char>(s[1]);
    slot[5] = static_cast<char>(s[2]);
    bytes += slot;
  }
  return bytes;
}

// A run list (type 1, op 4) of {id, end time, double}.
std::string RunList(const std::vector<std::array<std::int64_t, 3>>& entries, int nCount = -1) {
  // Without nCount the count byte matches the entries. A given count is written as it stands, so a
  // reply can claim more entries than it carries.
  std::string data = Bytes({4, nCount < 0 ? static_cast<int>(entries.size()) : nCount});
  for (const auto& e : entries) data += Pack("hiB", {e[0], e[1], e[2]});
  return VipReply(0, 1, data);
}

// Looks at the slots through the functions the scripts call, so a check covers the module's state
// and the view of it that the interface gets.
class RunsTest : public VipTest {
 protected:
  // tostring makes a missing field "nil", so a field that is absent reads as false here, like one
  // that is false.
  bool Slot(int i, const char* szField) {
    return LuaString("tostring(lua_GetActStuntData().StartedAct[" + std::to_string(i) + "]." + szField + ")") == "true";
  }
  std::string SlotName(int i) {
    return LuaString("lua_GetActStuntData().StartedAct[" + std::to_string(i) + "].szActName");
  }
  bool AnswerConfirm(int n) { return Host().Pack<harness::CUiPack>().Remind().AnswerConfirm(n); }
};

// Both stored runs are marked to repeat, but the list shows run A as active already. Only run B is
// therefore asked for again. The countdown reads 7199 seconds after one frame, and its cost fits
// 150 for each whole minute beyond half an hour: (7199 - 1800) / 60 = 89, and 89 * 150 = 13350.
TEST_F(RunsTest, TheRunListLoadsTheFileOnceAndRestoresRunsMarkedToRepeat) {
  WriteFile(kFirstFile, FileBytes({{kRunA, 0, 1}, {kRunB, 0, 1}, {0, 0, 0}}));
  Reply(RunList({{kRunA, Now() + 7200, 0}}));
  EXPECT_TRUE(Slot(0, "bDoing"));
  EXPECT_EQ(SlotName(0), "Patrol");
  EXPECT_EQ(SlotName(1), "Harvest") << "the name of a stored id";
  Host().Frame(1000);
  EXPECT_EQ(SentPrefix(162, 5), std::vector<std::string>{Bytes({1, 1, kRunB, 0, 0})}) << "slot 1 restarted, once";
  EXPECT_EQ(VipTexts().back(), "1, 0, '01:59:59', 13350");
  Host().Frame(1000);
  // The recorder was not cleared, so the one request is the restart from the frame before.
  EXPECT_EQ(Sent(162).size(), 1u);
}

// The file is read once per start, so each case starts the module anew.
TEST_F(RunsTest, BadFilesLeaveTheSlotsAlone) {
  // The wrong magic has the right length and differs in its last character only. The cut file
  // keeps 18 + 6 + 2 bytes: all of slot 0 and half of slot 1's id.
  const struct {
    const char* szCase;
    std::string bytes;
    const char* szName1;
    std::size_t nRestored;
  } cases[] = {
      {"another magic", FileBytes({{kRunA, 0, 1}, {kRunB, 0, 1}}, "Mv5SubstituteInfX"), "", 0},
      {"a prefix of the magic", std::string("Mv5Substitute\0", 14), "", 0},
      // Slot 1's id read in part (12), its flags as zeros: only slot 0 repeats.
      {"cut short in slot 1", FileBytes({{kRunA, 0, 1}, {kRunB, 0, 1}}).substr(0, 26), "Harvest", 1},
      {"unknown ids", FileBytes({{999, 1, 1}, {-5, 1, 1}, {70000, 1, 1}}), "", 0},
      {"missing", "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().Stop();
    Host().Reset();
    // Removed only after Stop, because stopping writes the playing character's file. Removed
    // earlier, the file of the case before would come back and spoil the "missing" case.
    std::remove(kFirstFile);
    if (!c.bytes.empty()) WriteFile(kFirstFile, c.bytes);
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kItemwise);
    harness::CRecordTable& runs = Host().ResourceMgr().AddTable(vip_tables::kRuns, 38);
    runs.AddRow(RunRow(kRunA, "Patrol", 10, 1));
    runs.AddRow(RunRow(kRunB, "Harvest", 40, 0));
    LoadModuleAndStart("Realmworks", "CreateMV5VIP");
    // An empty list is enough to make the module read the file. It marks no run as active, so
    // whatever is restored comes from the file.
    Reply(RunList({}));
    EXPECT_EQ(SlotName(1), c.szName1);
    // One and a half seconds, longer than the second after which a stored run is restarted.
    for (int i = 0; i < 3; ++i) Host().Frame(500);
    EXPECT_EQ(Sent(162).size(), c.nRestored) << "only a known slot marked to repeat is restored";
  }
}

// The file's name joins the low and the high half of the gid, so each character has its own file.
// It is written at two moments: when a list arrives for another character, and when the module
// stops.
TEST_F(RunsTest, TheFileIsWrittenForTheCharacterThatPlays) {
  // Released before any run list: no character is known, nothing is written.
  Host().Stop();
  EXPECT_FALSE(platform::FileExists("Config/Account/#00Substitute.dat"));
  Host().Reset();
  Host().AddStandIn(keys::kLoginMgr);
  Host().ResourceMgr().AddTable(vip_tables::kRuns, 38).AddRow(RunRow(kRunA, "Patrol", 10, 1));
  LoadModuleAndStart("Realmworks", "CreateMV5VIP");
  // The double flag comes from the list and the repeat flag from the script call below. Both must
  // turn up in the file, as the two ones of slot 0.
  Reply(RunList({{kRunA, Now() + 7200, 1}}));
  Lua("lua_SetStuntRepeat(0, true)");
  // Another character plays: its list saves the first one's file and
  // starts from its own.
  Actors().Main().m_nGid = (std::int64_t{7} << 32) | 3;
  // The gid is now 3 in the low half and 7 in the high half, which gives #37 for the file written
  // at the stop.
  Reply(RunList({}));
  EXPECT_EQ(ReadFile(kFirstFile), FileBytes({{kRunA, 1, 1}, {0, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(SlotName(0), "") << "the second character has its own slots";
  // Only a name is set. The file must hold the id that belongs to it, with both flags zero.
  Lua("lua_SetStuntName(1, 'Patrol')");
  Host().Stop();
  EXPECT_EQ(ReadFile("Config/Account/#37Substitute.dat"), FileBytes({{0, 0, 0}, {kRunA, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(ReadFile(kFirstFile), FileBytes({{kRunA, 1, 1}, {0, 0, 0}, {0, 0, 0}})) << "the first file stays";
}

TEST_F(RunsTest, SpeedUpCostsAndRefusals) {
  // Vitality 150 with an end one day ahead gives VIP level 1.
  Event(2600, 1160, 150);
  Event(2600, 1161, static_cast<EventParam>(Now() + 86400));
  // The cost is 150 for each whole minute beyond 1800 seconds. 1920 seconds left cost 300, 1919
  // and 1860 cost 150, and at 1859 no full minute is left to buy, so no question is asked, however
  // much silver there is.
  const struct {
    int nLeft;
    int nSilver;
    bool bConfirm;
    bool bSent;
    const char* szText;
  } cases[] = {{1920, 300, true, true, nullptr},
               {1920, 299, true, false, "银票不足，无法加速活动"},
               {1919, 150, true, true, nullptr},
               {1860, 150, true, true, nullptr},
               {1859, 1000000, false, false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nLeft);
    Reply(RunList({{kRunA, Now() + c.nLeft, 0}}));
    Items().Set("GetMoney4", c.nSilver);
    // Drops what the list itself caused, so the checks see the speed-up alone.
    Clear();
    Lua("lua_ActStuntSpeedUp(0)");
    // With 299 silver the question still appears; the refusal follows the answer.
    EXPECT_EQ(AnswerConfirm(1), c.bConfirm);
    EXPECT_EQ(SentPrefix(162, 4), c.bSent ? std::vector<std::string>{Bytes({1, 3, kRunA, 0})} : std::vector<std::string>{});
    EXPECT_EQ(Texts(), c.szText ? std::vector<std::string>{c.szText} : std::vector<std::string>{});
  }
  Clear();
  Reply(VipReply(0, 1, Pack("Bh", {3, kRunA})));
  EXPECT_EQ(VipTexts(), std::vector<std::string>{"10, 0, 0"});
  EXPECT_FALSE(Slot(0, "bCanAcce"));
  // Without the item logic the silver is unknown: nothing is sent.
  Host().Stop();
  Host().Reset();
  Host().AddStandIn(keys::kLoginMgr);
  Host().ResourceMgr().AddTable(vip_tables::kRuns, 38).AddRow(RunRow(kRunA, "Patrol", 10, 1));
  LoadModuleAndStart("Realmworks", "CreateMV5VIP");
  Reply(RunList({{kRunA, Now() + 4000, 0}}));
  Clear();
  Lua("lua_ActStuntSpeedUp(0)");
  // 4000 seconds left are enough to be asked, so it is the unknown silver that stops the request.
  EXPECT_TRUE(AnswerConfirm(1));
  EXPECT_TRUE(Sent(162).empty());
}

TEST_F(RunsTest, StartingNeedsAKnownActivityAndAllowedDoubleExperience) {
  Actors().m_values[0] = 120;
  Lua("lua_ActStuntStart(0, 'Nothing', false, false)");
  EXPECT_TRUE(Sent(162).empty()) << "an unknown name sends no id 0";
  // The value stands at 120, which is enough for double experience, so this refusal comes from the
  // activity's own row.
  Lua("lua_ActStuntStart(0, 'Harvest', true, false)");
  EXPECT_EQ(Texts(), std::vector<std::string>{"本活动不能使用双倍经验"});
  // One below the 120 needed: an activity that allows double experience is now refused with a
  // reminder.
  Actors().m_values[0] = 119;
  Lua("lua_ActStuntStart(0, 'Patrol', true, false)");
  EXPECT_EQ(Reminders(), std::vector<int>{20612});
  Lua("lua_ActStuntStart(3, 'Patrol', false, false)");
  Lua("lua_ActStuntStart(2, 'Patrol', false, false)");
  // Nothing was cleared since the start of the test, so this single request also proves that the
  // refused calls and slot 3 sent nothing.
  EXPECT_EQ(SentPrefix(162, 5), std::vector<std::string>{Bytes({1, 1, kRunA, 0, 0})});
  // Started in slot 2; at VIP level 0 one slot is allowed, so the script's
  // view moves the run into slot 0; finished, the slot is reset.
  Reply(VipReply(0, 1, Pack("BhB", {1, kRunA, 0})));
  EXPECT_TRUE(Slot(0, "bDoing"));
  EXPECT_FALSE(Slot(2, "bDoing"));
  Clear();
  // The question is asked for an empty slot too; only the request is held back.
  Lua("lua_ActStuntStop(1)");
  EXPECT_TRUE(AnswerConfirm(1));
  EXPECT_TRUE(Sent(162).empty()) << "slot 1 runs nothing";
  Reply(VipReply(0, 1, Pack("Bh", {2, kRunA})));
  EXPECT_FALSE(Slot(0, "bDoing"));
  EXPECT_EQ(VipTexts(), std::vector<std::string>{"2"});
}

// There are three slots, so the last two entries have no place. Run A ends during the first frame.
// The six half-second frames after it make three seconds and thus three requests, not six.
TEST_F(RunsTest, ARunOutOfTimeAsksOncePerSecondAndAListOfFiveFillsThree) {
  Reply(RunList({{kRunA, Now() + 1, 0}, {kRunB, Now() + 9000, 0}, {13, Now() - 5, 0}, {14, Now(), 0}, {15, Now(), 0}}));
  EXPECT_TRUE(Slot(0, "bDoing"));
  EXPECT_TRUE(Slot(1, "bDoing"));
  EXPECT_FALSE(Slot(2, "bDoing")) << "a run already over keeps its state";
  Host().Frame(1000);
  Clear();
  for (int i = 0; i < 6; ++i) Host().Frame(500);
  EXPECT_EQ(SentPrefix(162, 4), std::vector<std::string>(3, Bytes({1, 8, kRunA, 0})));
  // The reply claims 255 entries and carries one. No check follows: it has only to be handled
  // without harm.
  Reply(RunList({{kRunA, 0, 0}}, 255));  // a count far above the record's room
}

}  // namespace
}  // namespace viptest
