// What a scenario reaches through the host table besides the plug-ins'
// own script functions: contract operations with their results, the whole
// message buffer, the clock, record tables of packed rows, the answers of
// the safe lock and the module manager, the test launcher library, and
// taking stand-ins, tables and state away again.
#include <gtest/gtest.h>

#include "contracts/Itemwise.h"
#include "harness/core/RecordTables.h"
#include "harness/packs/items/ItemsPack.h"
#include "protocol/items/ItemOps.h"
#include "host/ui/DrawDevice.h"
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


// The item views and the host's items as arguments and results: a view by
// the cell of its item and by its type's interface, an item an operation
// made passed back by its table, and names that name nothing refused.
TEST_F(ScenarioReach, ItemViewsAndItemsAreReachedThroughTheirCells) {
  Lua("dofile('" MV_SOURCE_DIR "/tests/harness/scenarios/item_views.lua')");
  LoadAndStart("Itemwise");
  Lua("cells = put_views()");
  EXPECT_EQ(LuaNumber("host.call({1, 16}, 'GetDurability')"), 30);
  EXPECT_EQ(LuaNumber("host.call({1, 16}, 'GetMaxDurability')"), 50);
  EXPECT_EQ(LuaString("host.call({1, 16}, 'GetNameAndQuality')"), "sword");
  EXPECT_EQ(LuaNumber("host.call({1, 0}, 'GetRefIndex')"), 16);
  EXPECT_EQ(LuaNumber("host.call({1, 16}, 'GetItem').id"), 2110001);
  // An item the scenario made, named by the table the operation gave.
  Lua("made = host.call('Itemwise', 'CreateItemById', 2110001)");
  EXPECT_EQ(LuaNumber("made.kind"), 2);
  EXPECT_EQ(LuaNumber("host.call('Itemwise', 'GetInstanceQuality', made)"), 4);
  EXPECT_EQ(LuaNumber("host.call('Itemwise', 'GetInstanceQuality', {1, 16})"), 4);
  // Outputs come after the result.
  EXPECT_EQ(LuaString("(function() local ok, index, count = host.call('Itemwise', 'FindBagItem', 2410001, 0, 0)"
                      " return tostring(ok) .. ' ' .. index .. ' ' .. count end)()"),
            "true 17 1");
  struct {
    const char* szCall;
    const char* szError;
  } const refused[] = {
      {"host.call({1, 11}, 'GetDurability')", "IBaseItem has no operation GetDurability"},
      {"host.call({1, 5}, 'IsBound')", "a cell without an item"},
      {"host.call('Itemwise', 'GetInstanceQuality', {item = 12345})", "an item that is gone"},
      {"host.call('Itemwise', 'GetItemType', 'text')", "argument 3: a number"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.szCall);
    Lua(std::string("ok, err = pcall(function() return ") + c.szCall + " end)");
    EXPECT_EQ(LuaString("tostring(ok)"), "false");
    EXPECT_NE(LuaString("err").find(c.szError), std::string::npos) << LuaString("err");
  }
  // A view released through its row leaves its item without one.
  Lua("host.call({1, 12}, 'Release')");
  EXPECT_EQ(LuaString("tostring(host.item(1, 12).view)"), "false");
  Lua("ok = pcall(host.call, {1, 12}, 'IsBound')");
  EXPECT_EQ(LuaString("tostring(ok)"), "false");
}

// A request writes its own bytes of the buffer the scenario filled; the
// buffer's other bytes stay as the scenario wrote them.
TEST_F(ScenarioReach, TheMessageBufferIsWrittenFromTheScenario) {
  LoadAndStart("Logonry");
  Lua("host.write_msg_buffer(string.rep(string.char(0xEE), 64))");
  EXPECT_EQ(LuaNumber("host.call('LoginMgr', 'SendOptionQuery', 7)"), 0);
  const std::string buffer = LuaString("host.call('LoginMgr', 'GetMsgBuffer')");
  ASSERT_EQ(buffer.size(), static_cast<std::size_t>(login_msg::kMsgBufferSize));
  EXPECT_EQ(buffer.substr(0, 3), std::string("\x37\x01\x07", 3));
  EXPECT_EQ(buffer.substr(60, 6), std::string("\xEE\xEE\xEE\xEE\0\0", 6));
  Lua("host.write_msg_buffer('ab', 15208)");
  EXPECT_EQ(LuaString("host.call('LoginMgr', 'GetMsgBuffer'):sub(-2)"), "ab");
  Lua("ok = pcall(host.write_msg_buffer, 'abc', 15208)");
  EXPECT_EQ(LuaString("tostring(ok)"), "false");
}

// The radar keeps its zoom in its element's value block: a short block of
// chosen bytes comes back grown to the radar's size, the bytes kept.
TEST_F(ScenarioReach, TheCustomDrawTakesAnElementBlockOfChosenBytes) {
  Lua("host.add_table{type = 9001, row_size = 36, rows = {host.pack('H x33 b', 1, 1)}}");
  LoadAndStart("Chartwise");
  Lua("result, block = host.custom_draw(1, 'UI.radar', '\\1\\2')");
  EXPECT_EQ(LuaNumber("result"), 1);
  EXPECT_EQ(LuaString("block"), std::string("\1\2", 2) + std::string(22, '\0'));
  EXPECT_EQ(LuaNumber("select('#', host.custom_draw(1, 'UI.radar'))"), 1);
}

TEST_F(ScenarioReach, HostObjectsAreTakenAwayAndComeBack) {
  LoadAndStart("Chartwise");
  Lua("host.remove_object('Castmoor.IconFactory')");
  EXPECT_EQ(LuaString("tostring(host.call('Chartwise.MapData', 'GetIcon', 5))"), "false");
  Lua("host.restore_services()");
  EXPECT_EQ(LuaString("tostring(host.call('Chartwise.MapData', 'GetIcon', 6))"), "true");
}

// What a scenario prints into the log centre is there for the modules
// that read it back.
TEST_F(ScenarioReach, AScenarioWritesALineIntoTheLogCentre) {
  Lua("host.log('Test', 'from the scenario')");
  EXPECT_EQ(LogTexts("Test"), std::vector<std::string>{"from the scenario"});
  EXPECT_EQ(std::string(Host().Kernel().GetLogCenter()->GetLogText()), "[Test] from the scenario\n");
}

TEST_F(ScenarioReach, TheDrawDeviceRecordsItsClipRectangle) {
  static_cast<IDrawDevice&>(Host().DrawDevice()).SetClipRect(10, 20, 30, 40);
  const std::vector<harness::RecordedCall> clips = Calls("Draw", "SetClipRect");
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].Int("y"), 20);
  EXPECT_EQ(clips[0].Int("h"), 40);
}

// An event parameter given as bytes points to that record; the record
// comes back as the module left it.
TEST_F(ScenarioReach, EventParametersPointToRecordsOfTheScenario) {
  LoadAndStart("TestPlugin");
  Lua("result, record = host.send_event(5002, 1, 5, host.pack('i', 41))");
  EXPECT_EQ(LuaNumber("result"), 41);
  EXPECT_EQ(LuaNumber("host.unpack('i', record)"), 46);
  Lua("ok = pcall(host.send_event, 5002, 1, {})");
  EXPECT_EQ(LuaString("tostring(ok)"), "false");
}

// The role data of a world entry with seven pets, of which the pet part
// holds five; then a container reply with a worn sword (its current and
// maximum durability in its equipment block), which the item logic loads
// only while the actor has its equipment object.
TEST_F(ScenarioReach, RoleDataTakesMorePetsThanFitAndTheActorMayLackItsEquipment) {
  for (const bool bEquipment : {true, false}) {
    SCOPED_TRACE(bEquipment ? "with the equipment object" : "without it");
    Host().Reset();
    Lua("dofile('" MV_SOURCE_DIR "/tests/harness/scenarios/item_views.lua')");
    LoadAndStart("Itemwise");
    Lua(std::string("host.set_actor{equipment = ") + (bEquipment ? "true" : "false") + "}");
    Lua("local pets = {}"
        " for i = 1, 7 do pets[i] = host.item_record('net_data', {id = 2410001, uid = 100 + i, count = 1, cell = i - 1}) end"
        " host.set_role_data{pet_capacity = 8, pets = pets}"
        " host.set_state('stateGame') host.deliver(3, '')"
        " host.deliver(8, host.container_reply{blocks = {{kind = 30, section = host.plain_section{items = {"
        "   host.item_record('item_data', {cell = 2, id = 2110001, count = 1, uid = 9, data_kind = 1,"
        "                                  durability = 100, max_durability = 2000})}}}}})");
    // The seventh record lies where a server would have written it, past
    // the pet part's room; the pet module is given the five that fit.
    namespace ri = item_role::items;
    const unsigned char* pBlock = Host().Pack<harness::CItemsPack>().RoleData().GetRoleData(0);
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pBlock) + item_role::kRoleRecord + ri::kPetRecords + 6 * ri::kPetRecordSize,
                          sizeof(stItemNetData)),
              LuaString("host.item_record('net_data', {id = 2410001, uid = 107, count = 1, cell = 6})"));
    const std::vector<harness::RecordedCall> pets = Calls(keys::kPetModule, "TakePetSection");
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(pets[0].Int("count"), 5);
    if (bEquipment) {
      EXPECT_EQ(LuaNumber("host.call({3, 2}, 'GetDurability')"), 1);
      EXPECT_EQ(LuaNumber("host.call({3, 2}, 'GetMaxDurability')"), 20);
      EXPECT_EQ(Calls("Equipment", "Wear").size(), 1u);
    } else {
      EXPECT_EQ(LuaString("tostring(host.item(3, 2))"), "nil");
      EXPECT_TRUE(Calls("Equipment", "Wear").empty());
    }
  }
}

}  // namespace
