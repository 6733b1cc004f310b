// The game logic's script functions, UI-state callbacks, info line and
// developer keys.
#include <lua.hpp>
#include <unistd.h>

#include <filesystem>

#include "host/ui/Input.h"
#include "host/ui/UICallbacks.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "protocol/Keys.h"
#include "tests/game/PlaycoreTest.h"

namespace gametest {
namespace {

class ScriptFunctionsTest : public PlaycoreTest {
 protected:
  // Returns a reference, so a test changes the very actor that the scripts read afterwards.
  harness::CActorStandIn& Actor() { return Host().Pack<harness::CWorldPack>().ActorMgr().Main(); }
};

TEST_F(ScriptFunctionsTest, CharacterViewReadsThroughItsMetatable) {
  // A named value is a pair that the view adds up: 12 + 3 gives 15, while -5 + 2 would be negative
  // and reads 0.
  Actor().m_named["STR"] = {12, 3};
  Actor().m_named["FEARRESIST"] = {-5, 2};
  // One number packs the counts of several attributes: from 0x00030102 the view reads 15 for
  // big_STR and 10 for big_BLD.
  Actor().m_named["BIG_HOLY_PILL"] = {0x00030000 | 0x0102, 0};
  Actor().m_named["SMALL_HOLY_PILL"] = {0x04000000, 0};
  Actor().m_values64[133] = 400;
  Actor().SetAttribute(118, -100000);
  World().family.Answers().SetText("GetFamilyName", "Oak");
  World().counters.Answers().Set("GetValue1", 17);
  Lua("v = lua_GetRoleView()");
  const struct {
    const char* szExpr;
    const char* szExpected;
  } cases[] = {
      {"v.Name", "Tester"},         {"v.STR", "15"},         {"v.FEARRESIST", "0"},  {"v.big_STR", "15"},
      {"v.big_BLD", "10"},          {"v.small_INT", "4"},    {"v.Exp", "400"},       {"v.ExpPercent", "50"},
      {"v.LevelStep", "800"},       {"v.Value118", "0"},     {"v.familyName", "Oak"}, {"v.Counter2", "17"},
      {"v.Gid", "8589934593"},      {"v.IsSelf", "1"},
  };
  // Some fields are texts and some numbers; tostring lets one table check both. Exp 400 of a step
  // of 800 gives 50 percent, and Gid is above 32 bits and must come out whole.
  for (const auto& c : cases) EXPECT_EQ(LuaString("tostring(" + std::string(c.szExpr) + ")"), c.szExpected) << c.szExpr;
  // Writes go nowhere but the one refresh key.
  Lua("v.Name = 'x' v.Refresh = 1");
  EXPECT_EQ(LuaString("v.Name"), "Tester");
  EXPECT_EQ(UiEventTexts(19), std::vector<std::string>{"0,0"});
  // Without a main actor: nil, and the progress as an empty text.
  Host().Pack<harness::CWorldPack>().ActorMgr().SetHasMainActor(false);
  // This is the table made at the start of the test, so the view asks for the actor at each access
  // and keeps no copy.
  EXPECT_EQ(LuaString("tostring(v.Name)"), "nil");
  EXPECT_EQ(LuaString("v.Exp"), "");
}

TEST_F(ScriptFunctionsTest, AttributeAllocationPlansAndCommits) {
  // Attributes 1 to 4 hold 10, 20, 30 and 40, and attribute 107 the free points.
  for (int k = 1; k <= 4; ++k) Actor().SetAttribute(k, 10 * k);
  Actor().SetAttribute(107, 3);
  Host().SendEvent(3300, 8);
  EXPECT_EQ(LuaNumber("lua_Attr_Add1(5)"), 0);  // more than the free points
  EXPECT_EQ(LuaNumber("lua_Attr_Add1(2)"), 1);
  EXPECT_EQ(LuaNumber("lua_Attr_Add1(-2)"), 1);  // back to the character's value
  EXPECT_EQ(LuaNumber("lua_Attr_Add1(-1)"), 0);  // never below it
  Lua("lua_Attr_Commit()");
  // The plan is back where it began, so the commit has nothing to send.
  EXPECT_EQ(Sent(11).size(), 0u);
  EXPECT_EQ(LuaNumber("lua_Attr_Add2(2)"), 1);
  EXPECT_EQ(LuaNumber("lua_Attr_Add4(1)"), 1);
  // The Add functions count attributes from 1 and this one from 0: the 2 points of lua_Attr_Add2
  // show at index 1. An index past the four attributes gives 0.
  EXPECT_EQ(LuaNumber("lua_Attr_Added(1)"), 2);
  EXPECT_EQ(LuaNumber("lua_Attr_Preview(1)"), 40);
  EXPECT_EQ(LuaNumber("lua_Attr_Added(7)"), 0);
  // One event for each accepted change: 2 and -2 on the first attribute, 2 on the second and 1 on
  // the fourth. The refused calls raise none.
  EXPECT_EQ(UiEventTexts(47).size(), 4u);
  Lua("v = lua_GetRoleView()");
  Host().UI().SetQueryState(1, 1);
  // The plan uses 2 + 1 points, all 3 that were free.
  EXPECT_EQ(LuaNumber("v.FreePoints"), 0);
  Lua("lua_Attr_Commit()");
  ASSERT_EQ(Sent(11).size(), 1u);
  // A 16-bit count of 2, then pairs of a 16-bit attribute and 32-bit points: attribute 2 gets 2,
  // attribute 4 gets 1. The two unused pairs of 6 bytes follow as 12 zeros.
  EXPECT_EQ(Sent(11)[0], std::string("\x02\x00\x02\x00\x02\x00\x00\x00\x04\x00\x01\x00\x00\x00", 14) + std::string(12, '\0'));
  // A commit empties the plan, so the same points are not sent twice.
  EXPECT_EQ(LuaNumber("lua_Attr_Added(1)"), 0);
}

// Script numbers an int cannot hold add nothing, whatever the free points.
TEST_F(ScriptFunctionsTest, AttributeAmountsOutsideTheIntRangeAddNothing) {
  for (int k = 1; k <= 4; ++k) Actor().SetAttribute(k, 10 * k);
  // With the most free points an int can hold, a refusal below can only come from the amount
  // itself.
  Actor().SetAttribute(107, 2147483647);
  Host().SendEvent(3300, 8);
  // Covers values beyond 64 bits, the infinities, 0/0, which is not a number, and the first
  // integers outside the 32-bit range on either side.
  for (const char* szAmount : {"-2^63", "2^63", "1e300", "-1e300", "0/0", "1/0", "-1/0", "2^31", "-2^31 - 1"}) {
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(LuaNumber("lua_Attr_Add" + std::to_string(k) + "(" + szAmount + ")"), 0) << szAmount << " on " << k;
    }
  }
  EXPECT_EQ(LuaNumber("lua_Attr_Added(0)"), 0);
  EXPECT_TRUE(UiEventTexts(47).empty());
  // The largest amount the planned value can take still counts; its
  // preview is held to the int range.
  EXPECT_EQ(LuaNumber("lua_Attr_Add1(2147483647 - 10)"), 1);
  // The attribute starts at 10, so adding 2147483637 brings the planned value to exactly
  // 2147483647.
  EXPECT_EQ(LuaNumber("lua_Attr_Added(0)"), 2147483647 - 10);
  EXPECT_EQ(LuaNumber("lua_Attr_Preview(0)"), 2147483647);
}

TEST_F(ScriptFunctionsTest, SplitNumberRefusesWhatHasNoQuotient) {
  // Division rounds toward zero and the remainder takes the sign of the first number, so -7 by 2
  // gives -3 and -1. -2147483648 by -1 would be 2147483648, one more than an int holds, and is
  // refused like a zero divisor.
  const struct {
    const char* szArgs;
    const char* szExpected;
  } cases[] = {
      {"7, 2", "3 1"}, {"-7, 2", "-3 -1"}, {"7, 0", "nil nil"}, {"-2147483648, -1", "nil nil"}, {"'x', 2", "nil nil"},
  };
  for (const auto& c : cases) {
    Lua(std::string("a, b = lua_SplitNumToIntNDecimal(") + c.szArgs + ")");
    EXPECT_EQ(LuaString("tostring(a) .. ' ' .. tostring(b)"), c.szExpected) << c.szArgs;
  }
}

TEST_F(ScriptFunctionsTest, DatesComeFromTheServerTime) {
  // 2024-03-10 12:34:56 in UTC+8 is a Sunday.
  Host().Pack<harness::CNetPack>().ServerTime().Set(1710045296, 0);
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(0);
  EXPECT_EQ(LuaString("lua_GetCurSyncTime()"), "2024-03-10 12:34:56");
  Lua("d = lua_GetCurDate()");
  // The table holds plain numbers, so the month is 3 and not 03; weekdays count from 0 for Sunday.
  EXPECT_EQ(LuaString("d.year .. '-' .. d.month .. '-' .. d.day .. ' ' .. d.dayw .. ' ' .. d.hour"), "2024-3-10 0 12");
}

TEST_F(ScriptFunctionsTest, ScriptsPostOnlyPlainEvents) {
  // Four posts, of which only the last, class 4400 with id 4, may pass.
  Lua("lua_PostGlobalEvent(2700, 3, 1, 12345) lua_PostGlobalEvent(3500, 101, 1, 2) lua_PostGlobalEvent(2600, 1301, 1, 2)"
      " lua_PostGlobalEvent(4400, 4, 2, 0)");
  const auto posted = Calls("ModuleMgr", "PostEvent");
  std::vector<std::int64_t> classes;
  for (const auto& call : posted) {
    // Only these three classes are gathered, so other events the host posts do not disturb the
    // check of the last entry.
    if (call.Int("class") != 4200 && call.Int("class") != 4400 && call.Int("class") != 2200) continue;
    // Class and id are joined into one number: 4400 * 1000 + 4 = 4400004.
    classes.push_back(call.Int("class") * 1000 + call.Int("id"));
  }
  EXPECT_EQ(classes.back(), 4400004);
  EXPECT_EQ(Events("PostEvent", 2700, 3).size(), 0u);
  EXPECT_EQ(Events("PostEvent", 3500, 101).size(), 0u);
  EXPECT_EQ(Events("PostEvent", 2600, 1301).size(), 0u);
}

TEST_F(ScriptFunctionsTest, IniFunctionsStayInsideTheClientFolder) {
  // C++ and Lua each halve the backslashes, so the script function gets one backslash between
  // folder and file.
  Lua("lua_WriteIniInt('sub\\\\my.ini', 'S', 'k', 42)");
  EXPECT_EQ(LuaNumber("lua_ReadIniInt('sub\\\\my.ini', 'S', 'k')"), 42);
  // A key that is absent from an allowed file reads 0, while a refused path reads nil; the loop
  // below depends on the difference.
  EXPECT_EQ(LuaNumber("lua_ReadIniInt('sub\\\\my.ini', 'S', 'absent')"), 0);
  const std::string strOutside = m_folder.Path() + "/../outside.ini";
  // The link leads from the client folder to its parent, so a path without any ".." can leave the
  // folder too.
  ASSERT_EQ(symlink("..", "up"), 0);
  // A folder that does not exist yet, then ".." and the link: once the
  // folder is made, the kernel would resolve the rest through the link.
  for (const std::string& strPath : {std::string("/tmp/mv_outside.ini"), std::string("..\\\\outside.ini"),
                                     std::string("sub\\\\..\\\\..\\\\outside.ini"), std::string("up/outside.ini"),
                                     std::string("missing/../up/outside.ini"), std::string("sub/new/../../up/outside.ini")}) {
    Lua("lua_WriteIniInt('" + strPath + "', 'S', 'k', 1) r = lua_ReadIniInt('" + strPath + "', 'S', 'k')");
    EXPECT_EQ(LuaString("tostring(r)"), "nil") << strPath;
  }
  // The nil above speaks only for the read; looking at the disk shows that the write was refused
  // as well.
  EXPECT_FALSE(platform::FileExists("/tmp/mv_outside.ini"));
  EXPECT_FALSE(platform::FileExists(strOutside.c_str()));
}

TEST_F(ScriptFunctionsTest, RequestsOfTheUtilities) {
  EnterWorld(1, 5);
  Actor().m_nX = 300;
  Actor().m_nY = 400;
  Lua("lua_Sys_RolePosReset()");
  ASSERT_EQ(Sent(12).size(), 1u);
  // After five leading bytes come the number 5 and the actor's position, each in 4 bytes with the
  // low byte first: 300 is 0x12C and 400 is 0x190.
  EXPECT_EQ(Sent(12)[0], std::string("\x01\x00\x00\x00\x03\x05\x00\x00\x00\x2c\x01\x00\x00\x90\x01\x00\x00", 17));
  Actor().m_states.EnterState(29);
  Lua("lua_Sys_RolePosReset()");
  // In state 29 the request is not sent, so the count stays at 1 and the player gets a reminder
  // instead.
  EXPECT_EQ(Sent(12).size(), 1u);
  EXPECT_EQ(CallsWhere("RemindSystem", "ShowRemind", "id", 54115).size(), 1u);

  World().npc.Answers().Set("GetOpenNpcId", 777);
  Lua("lua_NpcAnswer2()");
  ASSERT_EQ(Sent(31).size(), 1u);
  // The open NPC's id 777 is 0x309, which stands as 09 03 00 00 after the first byte.
  EXPECT_EQ(Sent(31)[0].substr(0, 8), std::string("\x64\x09\x03\x00\x00\x6a\x01\x02", 8));

  Lua("lua_WriteLog(3, '100%s done')");
  const auto logs = CallsWhere("Logger", "Write", "level", 3);
  ASSERT_EQ(logs.size(), 1u);
  // The percent sign arrives unchanged: script text is not used as a format string.
  EXPECT_EQ(logs[0].Text("text"), "100%s done");

  World().logicMap.Answers().Set("GetValue1", 88);
  Lua("p = lua_GetRolePos()");
  EXPECT_EQ(LuaNumber("p.mapId"), 10005);
  EXPECT_EQ(LuaNumber("p.logicY"), 88);
  Lua("w, h = lua_GetScreenSize()");
  EXPECT_EQ(LuaNumber("w"), 1024);
  World().camera.Answers().Set("OriginX", 100);
  Lua("hx, hy = lua_GetHeadPos()");
  // The camera's X origin is taken off to get a place on the screen: 3200 - 100 = 3100.
  EXPECT_EQ(LuaNumber("hx"), 3200 - 100);
  EXPECT_EQ(LuaNumber("hy"), 2400 + 100 - 120 - 80);
}

TEST_F(ScriptFunctionsTest, UiStateBlocksGoBetweenTheElementAndTheScripts) {
  stUIStateBuffer block;
  block.nType = 1;
  block.data.assign(8, 0);  // shorter than 24: grown
  stUIStateRecord record;
  record.pState = &block;
  record.L = Host().Lua();
  lua_State* L = Host().Lua();
  // The callbacks work on the table at the top of the Lua stack, so it has to be pushed before
  // they are called.
  lua_newtable(L);
  lua_pushinteger(L, 1);
  lua_setfield(L, -2, "bStateFlag");
  lua_pushinteger(L, 4321);
  lua_setfield(L, -2, "nStateValue");
  // Reading takes the fields from the table into the block, with the value at byte 16 and the flag
  // at byte 20; writing goes the other way.
  EXPECT_EQ(Host().Callback(UICB_STATE_READ, 5, &record), 1);
  ASSERT_EQ(block.data.size(), 24u);
  EXPECT_EQ(block.data[20], 1);
  EXPECT_EQ(Get32(std::string(block.data.begin(), block.data.end()), 16), 4321);
  lua_pop(L, 1);

  // A new empty table, so the value found in it afterwards can only come from the block.
  lua_newtable(L);
  EXPECT_EQ(Host().Callback(UICB_STATE_WRITE, 5, &record), 1);
  lua_getfield(L, -1, "nStateValue");
  EXPECT_EQ(lua_tointeger(L, -1), 4321);
  // Takes off the value and the table, which leaves the shared stack as it was.
  lua_pop(L, 2);

  block.nType = 2;  // other types are left alone
  EXPECT_EQ(Host().Callback(UICB_STATE_READ, 5, &record), 0);
}

TEST_F(ScriptFunctionsTest, InternalInfoLine) {
  Login().SetText("GetCurZoneFullName", "North;Line 1");
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(240);
  Host().Pack<harness::CUiPack>().Device().m_nFrameRate = 25;
  stTooltipRecord tip;
  tip.nContainer = 1002;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 1002, &tip), 1);
  // The semicolon in the zone name becomes a space, and the 240 ms set above are shown halved.
  // /C27 is a colour code, so /C27120ms is 120 ms and /C2725 is 25 frames.
  EXPECT_STREQ(tip.szText, "North Line 1\n延迟：/C27120ms/C00\n帧率：/C2725/C00");
  // An account number brings the internal lines into the text; without one, the exact comparison
  // above had no room for them.
  Login().Set("GetAccountNumber", 5150);
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 1002, &tip), 1);
  EXPECT_NE(std::string(tip.szText).find("\n内网登录号：/C345150/C00(仅内网可见)\n协议号：1153(内)"), std::string::npos);
  stTooltipRecord other;
  other.nContainer = 1003;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 1003, &other), 0);
}

TEST_F(ScriptFunctionsTest, DeveloperKeys) {
  const std::string strTools = keys::kDebugTools;
  World().input.SetHeld({VKEY_CONTROL, VKEY_SHIFT});
  Host().SendEvent(501, 501, VKEY_F1);
  EXPECT_EQ(Calls(keys::kEffectDisplay, "ToggleDisplay").size(), 0u);  // no marker file
  // The file is empty: that it exists is enough to switch the keys on.
  platform::WriteFileAtomic("#nj65810", "", 0);
  Host().SendEvent(501, 501, VKEY_F1);
  Host().SendEvent(501, 501, VKEY_F3);
  EXPECT_EQ(Calls(keys::kEffectDisplay, "ToggleDisplay").size(), 1u);
  EXPECT_EQ(Calls(keys::kAvatarDisplay, "ToggleEquipment").size(), 1u);
  const auto info = Calls("InfoSystem", "ShowInfo");
  // One message for each of the two keys; the F1 press before the marker file existed left none.
  ASSERT_EQ(info.size(), 2u);
  EXPECT_EQ(info[0].Text("text"), "切换特效显示！");

  Host().SendEvent(501, 501, VKEY_F10);
  Host().SendEvent(501, 501, VKEY_F10);
  const auto switches = Calls(strTools, "SetDevSwitch");
  // F10 toggles, so two presses switch on and then off, and the UI is told both times.
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches[0].Int("on"), 1);
  EXPECT_EQ(switches[1].Int("on"), 0);
  EXPECT_EQ(Calls("UI", "SetDevSwitch").size(), 2u);
  Host().SendEvent(501, 501, VKEY_F12);
  EXPECT_EQ(Calls(strTools, "TakeScreenshot").size(), 1u);

  // F9 with Shift writes the image dump into a new folder of DumpLog.
  ASSERT_TRUE(platform::CreateDirectories("DumpLog"));
  stImageListEntry image;
  image.hImg = 7;
  image.strPath = "ui\\a.tga";
  Host().Pack<harness::CUiPack>().Device().m_images.push_back(image);
  // Control is let go, since the image dump is asked for with Shift alone.
  World().input.SetHeld({VKEY_SHIFT});
  Host().SendEvent(501, 501, VKEY_F9);
  std::string strListing;
  // The test does not know the name of the new folder, so it goes through what DumpLog contains.
  for (const auto& entry : std::filesystem::directory_iterator("DumpLog")) {
    ASSERT_TRUE(platform::ReadWholeFile((entry.path().string() + "/ImageInfo.log").c_str(), strListing));
  }
  EXPECT_NE(strListing.find("Display HIMG LIST---"), std::string::npos) << strListing;
  EXPECT_NE(strListing.find("0  hImg=7  bIsFreeHandle=false  bHasValidRes=false  bIsDelayLoaded=false  ResType=0  "
                            "ResID=00000000  ResPath=ui\\a.tga\n"),
            std::string::npos)
      << strListing;
  EXPECT_NE(strListing.find("Display HTEX LIST---"), std::string::npos);
}

TEST_F(ScriptFunctionsTest, StatColours) {
  harness::CItemServiceStandIn& items = World().itemService;
  harness::CAnswers& stats = World().statModule.Answers();
  // No item under the cursor: the allocation decides.
  EXPECT_EQ(LuaString("lua_GetStatColor(7)"), "/C00");
  stats.Set("AtMax7", 1);
  EXPECT_EQ(LuaString("lua_GetStatColor(7)"), "/C27");
  Actor().SetAttribute(107, 5);
  Host().SendEvent(3300, 8);
  Lua("lua_Attr_Add3(1)");
  // The attribute with the planned point, the stat derived from it and an attribute without a
  // planned point each get a colour of their own.
  EXPECT_EQ(LuaString("lua_GetStatColor(3)"), "/C34");
  EXPECT_EQ(LuaString("lua_GetStatColor(17)"), "/C05");  // derived from attribute 3
  EXPECT_EQ(LuaString("lua_GetStatColor(4)"), "/C01");

  // A bag item against the worn one: higher rises, lower falls.
  items.m_bHovered = true;
  // Container 1 is the bag and container 3 holds what is worn.
  items.m_hovered.nContainer = 1;
  items.m_hovered.bEquipment = true;
  items.m_hovered.nItemId = 5;
  stItemRef worn;
  worn.nContainer = 3;
  worn.nItemId = 6;
  // Keyed by the item under the cursor: item 5 is compared with the worn item 6.
  items.m_worn[5] = worn;
  // The names carry the stat and then the item: stat 8 is 120 with item 5 and 100 with item 6, so
  // the change is a rise. With 80 it becomes a fall.
  stats.Set("StatWith8_5", 120);
  stats.Set("StatWith8_6", 100);
  EXPECT_EQ(LuaString("lua_GetStatColor(8)"), "/C05");
  stats.Set("StatWith8_5", 80);
  EXPECT_EQ(LuaString("lua_GetStatColor(8)"), "/C03");
  // Stats 15 and 69 compare their partner first.
  stats.Set("StatWith14_5", 1);
  stats.Set("StatWith15_5", 0);
  // Stat 14 rises with the item and settles the colour, although stat 15 itself is 0.
  EXPECT_EQ(LuaString("lua_GetStatColor(15)"), "/C05");
  // A worn item: what it gives is lost when it comes off.
  items.m_hovered.nContainer = 3;
  stats.Set("Contribution9_5", 10);
  EXPECT_EQ(LuaString("lua_GetStatColor(9)"), "/C03");
}

}  // namespace
}  // namespace gametest
