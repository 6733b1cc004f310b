// The zone list from the UI's server-list script, zone selection, the zone
// address reply and the server selection's script functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "contracts/Logonry.h"
#include "platform/Files.h"
#include "tests/login/LoginTestSupport.h"

namespace {
using logintest::RoleSpec;

// Two groups; the second element lacks an address, the fourth has an
// empty address list, the fifth a string address: none of them count.
const char* const kServerList = R"(
ServerList = {
  { group = 'p;East', name = 'East One', id = 1, addr = { 'localhost:7001|127.0.0.1|10.0.0.9', 'x' } },
  { group = 'p;East', name = 'No address', id = 9 },
  { group = 'p;East', name = 'East Two', id = 2, addr = { '10.0.0.2:7002' } },
  { group = 'p;East', name = 'Empty', id = 4, addr = {} },
  { group = 'p;East', name = 'Text', id = 5, addr = '10.0.0.5' },
  { group = 'West', name = 'West Three', id = 3, addr = { '10.1.0.3:7003' } },
  { group = string.rep('G', 40), name = string.rep('N', 40), id = 7, addr = { string.rep('a', 200) } },
  'not a table', 12,
}
)";

// Each case finds kServerList already on disk, because BeforeStart writes it ahead of the host's
// start. Cases that need another list overwrite the file and then send event 2200 to have it read.
class ZoneTest : public logintest::LoginTest {
 protected:
  void BeforeStart() override { WriteList(kServerList); }
  // Replaces the whole script under the one path the login manager reads. On a running host the
  // new text needs SendEvent(2200, 2) afterwards, as the list cases below do.
  static void WriteList(const std::string& strSource) {
    platform::WriteFileAtomic(UnscrambleText(login_texts::kServerListScript1), strSource.data(), strSource.size());
  }
  // Makes a zone of the current group current (a zone line switch that
  // is then withdrawn; nothing is sent in the login state).
  void Select(int nZoneId) {
    // The call with 0 drops the pending switch but leaves the chosen zone current: after
    // Select(2), GetCurZoneId() is 2. An id that is not in the current group leaves the current
    // zone alone, so a caller must not take the selection for granted.
    Login()->SwitchZoneLine(nZoneId);
    Login()->SwitchZoneLine(0);
  }
  // The zone address reply body.
  static std::string ZoneAddr(int nCode, bool bTexts, const std::string& strDomain, const std::string& strText1,
                              const std::string& strText2, std::uint32_t nIp = 0, int nPort = 7777) {
    // 225 is the sum of the fields: 2 bytes of code, 72 of data, 4 of address, 2 of port, 1 flag
    // and three texts of 48. All bytes start as zero, so a shorter text ends in zeros.
    std::string body(225, '\0');
    logintest::Put16(body, 0, static_cast<std::uint32_t>(nCode));
    // The data bytes count from 1 to 72, so a block copied from the wrong offset or cut short
    // shows in its first or last byte.
    for (int i = 0; i < 72; ++i) body[2 + i] = static_cast<char>(i + 1);
    // The address goes in highest byte first: 0x0A010203 becomes the bytes 10, 1, 2, 3, whatever
    // the byte order of the machine.
    for (int i = 0; i < 4; ++i) body[74 + i] = static_cast<char>(nIp >> (24 - 8 * i));
    logintest::Put16(body, 78, static_cast<std::uint32_t>(nPort));
    body[80] = bTexts ? 1 : 0;
    // As many bytes are replaced as are put in, so the body keeps its size and the later offsets
    // hold. A text of 48 bytes or more fills its field and leaves no zero before the next one.
    body.replace(81, strDomain.size() < 48 ? strDomain.size() : 48, strDomain.substr(0, 48));
    body.replace(129, strText1.size() < 48 ? strText1.size() : 48, strText1.substr(0, 48));
    body.replace(177, strText2.size() < 48 ? strText2.size() : 48, strText2.substr(0, 48));
    return body;
  }
};

// Of the nine elements four survive, in script order: ids 1, 2, 3 and 7. The indexes below count
// the survivors, so zones[1] is id 2 although a dropped element stands between it and id 1.
TEST_F(ZoneTest, ListIsBuiltFromTheScriptTable) {
  const stZoneList* pList = Login()->GetZoneList();
  ASSERT_NE(pList, nullptr);
  ASSERT_EQ(pList->zones.size(), 4u);
  EXPECT_STREQ(pList->zones[0].szName, "East One");
  EXPECT_STREQ(pList->zones[0].szAddr, "localhost:7001|127.0.0.1|10.0.0.9");
  EXPECT_EQ(pList->zones[1].nZoneId, 2);
  EXPECT_EQ(pList->zones[2].nZoneId, 3);
  EXPECT_EQ(pList->zones[0].nWorldZone, 0);
  // The key is the group as stored, an underscore and the id. The group of 40 letters is cut to 31
  // first, so the cut never costs the id its place in the key.
  EXPECT_EQ(pList->zones[3].strKey, std::string(31, 'G') + "_7");
  EXPECT_EQ(std::string(pList->zones[3].szName), std::string(31, 'N'));
  // 200 letters are cut to 127, which leaves one byte of a 128-byte field for the terminator; the
  // name above is cut to 31 in the same way.
  EXPECT_EQ(std::string(pList->zones[3].szAddr), std::string(127, 'a'));
  EXPECT_EQ(pList->zones[1].strKey, "p;East_2");
}

// With nothing selected the first zone of the list is current. Names are then looked up inside its
// group, so zone 3 has no name here although the list holds it.
TEST_F(ZoneTest, CurrentZoneAndNames) {
  ILoginMgr* pLogin = Login();
  EXPECT_EQ(pLogin->GetCurZoneId(), 1);
  EXPECT_STREQ(pLogin->GetCurZoneGroupName(), "East");
  EXPECT_STREQ(pLogin->GetZoneName(2), "East Two");
  EXPECT_EQ(pLogin->GetZoneName(3), nullptr);  // another group
  // The full name keeps the group's prefix "p;", which GetCurZoneGroupName() strips.
  EXPECT_STREQ(pLogin->GetCurZoneFullName(), "p;East - East One");
  Select(2);
  EXPECT_EQ(pLogin->GetCurZoneId(), 2);
  EXPECT_TRUE(Boxes().empty());
  // Ids 0 and 80 change nothing silently; an unknown id shows the box.
  Select(80);
  EXPECT_TRUE(Boxes().empty());
  // Zone 3 is in the list but belongs to West, so from East it counts as unknown: the box appears
  // and zone 2 stays current.
  Select(3);
  EXPECT_EQ(pLogin->GetCurZoneId(), 2);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Text("caption"), "Message");
  // The role's zone name, with 1 in place of a missing zone.
  RoleSpec hero{"Hero"};
  // The role's own zone differs from the current one, which is still 2. The expected "East One"
  // therefore shows that the role decides the name, not the selection.
  hero.nCurZone = 1;
  GiveRoles({hero});
  EXPECT_STREQ(pLogin->GetRoleZoneName(), "East One");
  // The zone ids script function gives ids 1 to 5 in list order.
  EXPECT_EQ(LuaString("table.concat({" + std::string(UnscrambleText(login_texts::kFnZoneIds)) + "()}, ',')"), "1,2,3");
}

// The shown name starts after the first ':' or ';', whichever comes earlier: "a:b;c" loses "a:"
// and "x;y:z" loses "x;". Without a separator the whole name stays, and a separator at the end
// leaves an empty name.
TEST_F(ZoneTest, GroupNameForms) {
  struct Case {
    const char* szGroup;
    const char* szExpected;
  } cases[] = {{"a:b;c", "b;c"}, {"plain", "plain"}, {"end;", ""}, {"x;y:z", "y:z"}};
  for (const Case& c : cases) {
    WriteList(std::string("ServerList = { { group = '") + c.szGroup + "', name = 'n', id = 1, addr = { 'x' } } }");
    // Has the file just written read again, so that the name below comes from this case's group.
    Host().SendEvent(2200, 2);
    EXPECT_STREQ(Login()->GetCurZoneGroupName(), c.szExpected) << c.szGroup;
  }
}

// The lists are in turn no table, a good element beside a key of the wrong type, a table that
// contains itself, a syntax error and an element with fields of the wrong types. After each one
// the event must still be answered and a list must exist, even if it is empty.
TEST_F(ZoneTest, BadServerListsGiveAnEmptyOrPartialList) {
  const char* const lists[] = {
      "ServerList = 5",
      "ServerList = { { group = 'g', name = 'n', id = 1, addr = { 'a' } }, [true] = 1 }",
      "ServerList = {}; ServerList[1] = ServerList",
      "this is not lua",
      "ServerList = { { group = {}, name = 'n', id = 'x', addr = { 1 } } }",
  };
  for (const char* szList : lists) {
    WriteList(szList);
    EXPECT_EQ(Host().SendEvent(2200, 2), 1);
    ASSERT_NE(Login()->GetZoneList(), nullptr) << szList;
    // One zone is allowed because the second list has one complete element next to its odd key;
    // the check does not fix whether that element is kept.
    EXPECT_LE(Login()->GetZoneList()->zones.size(), 1u) << szList;
  }
  // Checks what the last list leaves behind: no current zone, so the id is -1 and both halves of
  // the full name are empty around the " - ".
  EXPECT_EQ(Login()->GetCurZoneId(), -1);
  EXPECT_EQ(Login()->GetCurZoneFullName(), std::string(" - "));
}

TEST_F(ZoneTest, AddressReplyConnectsToTheResolvedText) {
  // localhost resolves to 127.0.0.1: text 2 matches and is always chosen.
  Deliver(102, ZoneAddr(0, true, "tcp://localhost:1", "10.0.0.1", "tcp://127.0.0.1:5"));
  auto connects = Calls("ConnModule", "ConnectZone");
  ASSERT_EQ(connects.size(), 1u);
  // The reply's port is appended to the text as it stands, so the text's own ":5" stays in front
  // of ":7777".
  EXPECT_EQ(connects[0].Text("addr"), "tcp://127.0.0.1:5:7777");
  EXPECT_EQ(connects[0].Bytes("data")[0], 1);
  EXPECT_EQ(connects[0].Bytes("data")[71], 72);
  EXPECT_TRUE(Login()->IsZoneConnected());
  // A numeric address.
  Deliver(102, ZoneAddr(0, false, "", "", "", 0x0A010203, 9000));
  // The recorder is not cleared between these replies, hence back() for the latest connect.
  EXPECT_EQ(Calls("ConnModule", "ConnectZone").back().Text("addr"), "10.1.2.3:9000");
  // No address at all: the current zone's text is used as it stands.
  Deliver(102, ZoneAddr(0, false, "", "", ""));
  // With the flag off and the address 0 the zone's list entry is passed on whole, alternatives
  // included, and the reply's port 7777 is not appended.
  EXPECT_EQ(Calls("ConnModule", "ConnectZone").back().Text("addr"), "localhost:7001|127.0.0.1|10.0.0.9");
}

TEST_F(ZoneTest, AddressReplyTextsWithoutTerminators) {
  // Both texts fill their fields. The first runs straight into the second, and the second ends
  // with the body at byte 225, so a read that looks for a terminator would return more than 48
  // characters.
  const std::string full1(48, '7'), full2(48, '8');
  Deliver(102, ZoneAddr(0, true, "localhost", full1, full2));
  const auto connects = Calls("ConnModule", "ConnectZone");
  ASSERT_EQ(connects.size(), 1u);
  const std::string addr = connects[0].Text("addr");
  EXPECT_TRUE(addr == full1 + ":7777" || addr == full2 + ":7777") << addr;
  // Neither text matches: one of the two, chosen at random.
  std::srand(3);
  // Ten draws give both texts a chance to appear. The set may also hold the address of the first
  // reply above, so the check asks for the two wanted entries and not for a size.
  for (int i = 0; i < 10; ++i) Deliver(102, ZoneAddr(0, true, "localhost", "10.0.0.1", "10.0.0.2"));
  std::set<std::string> seen;
  for (const auto& c : Calls("ConnModule", "ConnectZone")) seen.insert(c.Text("addr"));
  EXPECT_TRUE(seen.count("10.0.0.1:7777") && seen.count("10.0.0.2:7777"));
}

// Code 1037 must not connect. It makes the role's zone current and sends the enter request once
// more.
TEST_F(ZoneTest, QueueCodeEntersTheRoleAgain) {
  RoleSpec hero{"Hero"};
  hero.nIdLow = 0x01020304;
  hero.nIdHigh = 0x0A0B0C0D;
  hero.nZoneNumber = 2;
  GiveRoles({hero});
  Host().Pack<harness::CNetPack>().ConnModule().SetEnterParam(0x55);
  Host().Pack<harness::CLoginPack>().RoleSelect().brimlet.Answers().Set("GetQualityLevel", 2);
  // Drops the calls made while the roles were set up, so the counts below cover the reply alone.
  Host().Recorder().Clear();
  Deliver(102, ZoneAddr(1037, false, "", "", ""));
  EXPECT_EQ(Login()->GetCurZoneId(), 2);
  const auto sent = Sent(3);
  ASSERT_EQ(sent.size(), 1u);
  // The body starts with the role id, low half before high half, followed by the enter parameter
  // 0x55 set above. The two halves have different bytes so that a swap would show.
  EXPECT_EQ(sent[0].Bytes("body"), Pack("I I i B B", {std::int64_t{0x01020304}, std::int64_t{0x0A0B0C0D},
                                                      std::int64_t{0x55}, std::int64_t{0}, std::int64_t{4}}));
  EXPECT_EQ(Calls("Sync", "Reset").size(), 1u);
  EXPECT_TRUE(Calls("ConnModule", "ConnectZone").empty());
  // Other codes do nothing; a short body reads as zeros past its end.
  Host().Recorder().Clear();
  Deliver(102, Pack("h", {std::int64_t{5}}));
  EXPECT_TRUE(Calls("NetEngine").empty());
  EXPECT_TRUE(Calls("ConnModule").empty());
}

TEST_F(ZoneTest, RoleResourcesSwitchToTheRolesZone) {
  RoleSpec home{"Home"}, away{"Away"};
  home.nZoneNumber = 1;
  // With nCurZone at 0 the zone comes from nZoneNumber, which is why the second role leads to zone
  // 2 below.
  home.nCurZone = 0;
  away.nZoneNumber = 2;
  away.nCurZone = 0;
  away.nIdLow = 9;
  GiveRoles({home, away});
  // The role's zone is the connected one: nothing pending.
  EXPECT_EQ(Login()->CheckRoleResources(0), 0);
  EXPECT_EQ(LuaString("tostring(" + std::string(UnscrambleText(login_texts::kFnCommitZone)) + "())"), "false");
  // Added after the first check, so the request recorded below comes from the role whose zone
  // differs.
  Host().AddStandIn("DownloadLogic")->Answers().Set("IsEnabled", 1);
  EXPECT_EQ(Login()->CheckRoleResources(1), 2);
  EXPECT_EQ(Login()->GetCurZoneId(), 2);
  ASSERT_EQ(Calls("ConnModule", "SwitchZone").size(), 1u);
  EXPECT_EQ(Calls("ConnModule", "SwitchZone")[0].Int("zone"), 2);
  EXPECT_EQ(Calls("DownloadLogic", "RequestResources")[0].Int("count"), 19);
  // Index 5 has no role and gives -1. Once the check is switched off the same index gives 0, so
  // the switch is looked at before the index; it has to come last here because it would hide the
  // other results.
  EXPECT_EQ(Login()->CheckRoleResources(5), -1);
  Login()->SetRoleCheckOff(true);
  EXPECT_EQ(Login()->CheckRoleResources(5), 0);
}

TEST_F(ZoneTest, ServerSelectionScriptFunctions) {
  // The script function counts its calls, so the check below fails if the event shows the list
  // twice as well as if it does not show it.
  Lua("shown = 0; function " + std::string(UnscrambleText(login_texts::kUiShowServerList)) + "() shown = shown + 1 end");
  Host().SendEvent(2, 2);
  EXPECT_EQ(LuaNumber("shown"), 1);
  const auto fn = [](const char* sz) { return std::string(UnscrambleText(sz)); };
  EXPECT_EQ(LuaString("tostring(" + fn(login_texts::kFnAlwaysTrue) + "())"), "true");
  EXPECT_EQ(LuaNumber(fn(login_texts::kFnOne) + "(5)"), 1);
  // The function returns two values, and a and b catch both, since the Lua helpers read one
  // expression at a time.
  Lua("a, b = " + fn(login_texts::kFnServerState) + "(0, 1)");
  EXPECT_EQ(LuaString("a"), "");
  EXPECT_EQ(LuaNumber("b"), 0);
  Lua("a, b = " + fn(login_texts::kFnServerState) + "(0, 0)");
  EXPECT_NE(LuaString("a"), "");
  Lua(fn(login_texts::kFnToRoles) + "()");
  EXPECT_EQ(State(), UnscrambleText(login_texts::kStateSelectRole));
  // select('#') counts the returned values, so 0 proves that nothing came back; a returned nil
  // would count as 1.
  EXPECT_EQ(LuaNumber("select('#', " + fn(login_texts::kFnNone1) + "())"), 0);
}
}  // namespace
