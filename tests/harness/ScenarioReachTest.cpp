// What a scenario reaches through the host table besides the plug-ins'
// own script functions: contract operations with their results, the whole
// message buffer, the clock, record tables of packed rows, the answers of
// the safe lock and the module manager, the test launcher library, and
// taking stand-ins, tables and state away again.
#include <gtest/gtest.h>

#include "harness/core/RecordTables.h"
#include "protocol/Keys.h"
#include "protocol/login/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace {

class ScenarioReach : public testsupport::HostTest {};

TEST_F(ScenarioReach, ContractOperationsGiveTheirResultsForDeliverablesAndNeighbours) {
  Lua("host.add_standin('Playcore') host.set_answer('Playcore', 'ScreenWidth', 800)");
  EXPECT_EQ(LuaString("(function() local w, h = host.call('Playcore', 'GetScreenSize') return w .. 'x' .. h end)()"),
            "800x768");
  Lua("host.add_standin('ClientDownload') host.set_answer('ClientDownload', 'IsMapReady', 0)");
  EXPECT_EQ(LuaString("tostring(host.call('ClientDownload', 'IsMapReady', 12))"), "false");

  LoadAndStart("Logonry");
  EXPECT_EQ(LuaNumber("host.call('LoginMgr', 'GetCurRoleIndex')"), -1);
  EXPECT_EQ(LuaString("tostring(host.call('LoginMgr', 'GetRole', 0))"), "nil");
  EXPECT_EQ(LuaNumber("host.call('LoginMgr', 'SendOptionQuery', 7)"), 0);
  // The whole buffer, not only the record the network module copied.
  const std::string buffer = LuaString("host.call('LoginMgr', 'GetMsgBuffer')");
  ASSERT_EQ(buffer.size(), static_cast<std::size_t>(login_msg::kMsgBufferSize));
  EXPECT_EQ(buffer.substr(0, 3), std::string("\x37\x01\x07", 3));
  ASSERT_EQ(RequestBodies("NetEngine", "SendRaw", login_msg::kOptions).size(), 1u);

  Lua("ok, err = pcall(host.call, 'LoginMgr', 'NoSuchOperation')");
  EXPECT_EQ(LuaString("tostring(ok)"), "false");
  Lua("ok, err = pcall(host.call, 'Nobody', 'GetRoleCount')");
  EXPECT_EQ(LuaString("tostring(ok)"), "false");
}

TEST_F(ScenarioReach, TheClockIsSetAndWrapsWithTheFrames) {
  Lua("host.set_clock(4294967040) host.frame(512)");
  EXPECT_EQ(LuaNumber("host.clock()"), 256);
}

TEST_F(ScenarioReach, TablesOfPackedRowsWithTextsAreBuiltAndRemovedAgain) {
  Lua("host.add_table{type = 99, row_size = 40, format = 'i z32 h', rows = {{7, 'seven', 3}, {8, 'eight', 4}}}");
  IRecordTable* pTable = Host().ResourceMgr().GetTable(99);
  ASSERT_NE(pTable, nullptr);
  ASSERT_EQ(pTable->GetCount(), 2);
  const std::string row(static_cast<const char*>(pTable->GetAt(1)), 38);
  EXPECT_EQ(row, testsupport::Pack("i z32 h", {std::int64_t(8), std::string("eight"), std::int64_t(4)}));
  Lua("bad = pcall(host.add_table, {type = 98, row_size = 8, format = 'i', rows = {{'text'}}})");
  EXPECT_EQ(LuaString("tostring(bad)"), "false");
  EXPECT_EQ(LuaString("tostring(host.remove_table{type = 99})"), "true");
  EXPECT_EQ(LuaString("tostring(host.remove_table{type = 99})"), "false");
  EXPECT_EQ(Host().ResourceMgr().GetTable(99), nullptr);
}

TEST_F(ScenarioReach, TheSafeLockAndTheModuleManagerAnswerWhatTheScenarioSets) {
  LoadAndStart("Logonry");
  Lua("host.set_safe_lock{answer = 0, body_bytes = 8}");
  EXPECT_EQ(LuaNumber("host.call('LoginMgr', 'SendOptionSet', 1, 2, 3)"), -1);
  const std::vector<harness::RecordedCall> guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Bytes("body"), std::string("\x37\x02\x01\x02\0\0\0\0", 8));

  Lua("host.set_module_mgr{set_state = -3}");
  EXPECT_EQ(Host().ModuleMgr().SetState("stateGame"), -3);
  Lua("host.set_module_mgr{none = true}");
  EXPECT_EQ(Host().Kernel().GetModuleMgr(), nullptr);
}

TEST_F(ScenarioReach, TheTestLauncherLibraryIsInstalledAndControlled) {
  EXPECT_EQ(LuaString("tostring(host.install_launcher('../outside.so'))"), "false");
  EXPECT_EQ(LuaString("tostring(host.install_launcher('launcher.so'))"), "true");
  EXPECT_EQ(LuaNumber("host.launcher('live')"), 0);
  Lua("host.launcher('int', 3, 42) host.launcher('fail', 1, 4)");
  EXPECT_EQ(LuaString("host.launcher('calls')"), "");
  Lua("ok = pcall(host.launcher, 'nonsense')");
  EXPECT_EQ(LuaString("tostring(ok)"), "false");
}

TEST_F(ScenarioReach, StandInsComeAndGoAndResetGivesTheHostAsItStarts) {
  Lua("host.add_standin('LoginMgr')");
  EXPECT_NE(Host().Module("LoginMgr"), nullptr);
  EXPECT_EQ(LuaString("tostring(host.remove_standin('LoginMgr'))"), "true");
  EXPECT_EQ(Host().Module("LoginMgr"), nullptr);
  EXPECT_EQ(Host().Module(keys::kLoginMgrSecond), nullptr);
  EXPECT_EQ(LuaString("tostring(host.remove_standin('LoginMgr'))"), "false");

  LoadAndStart("Logonry");
  Lua("host.add_table{file = 'ResBin\\\\Wrp\\\\x.bin', row_size = 4, rows = {'abcd'}}"
      " host.add_standin('Playcore') host.set_clock(5) host.set_module_mgr{set_state = -1}");
  Lua("host.reset()");
  EXPECT_EQ(Host().Module("LoginMgr"), nullptr);
  EXPECT_EQ(Host().Module("Playcore"), nullptr);
  EXPECT_EQ(Host().RecordLoader().LoadTable("ResBin\\Wrp\\x.bin"), nullptr);
  EXPECT_EQ(Host().ModuleMgr().SetState("stateGame"), 0);
  EXPECT_EQ(LuaNumber("host.clock()"), 100000);
  // The host's own modules are back, and a deliverable loads afresh.
  EXPECT_NE(Host().Module("GameUI"), nullptr);
  LoadAndStart("Logonry");
  EXPECT_NE(Host().Module("LoginMgr"), nullptr);
}

}  // namespace
