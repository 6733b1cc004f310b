// System settings and hot keys: the two ini files, the script functions,
// hot-key capture and the display confirmation.
#include "game/core/SystemSettings.h"
#include "host/ui/Input.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "protocol/Keys.h"
#include "tests/game/PlaycoreTest.h"

namespace gametest {
namespace {

class SystemSettingsTest : public PlaycoreTest {
 protected:
  void BeforeStart() override {
    platform::WriteFileAtomic("config/systemconfig.ini", kDefaults, sizeof kDefaults - 1);
    if (!m_strPlayer.empty()) platform::WriteFileAtomic("systemconfig.ini", m_strPlayer.data(), m_strPlayer.size());
  }
  int PlayerInt(const char* szKey, int nDefault = -99) {
    return platform::GetProfileInt("SystemConfig", szKey, nDefault, "systemconfig.ini");
  }
  void PressKey(int nKey, std::set<int> held = {}) {
    World().input.SetHeld(std::move(held));
    Host().SendEvent(501, 501, nKey);
  }

  static constexpr char kDefaults[] =
      "[SystemConfig]\nnSelfNameMode=2\nnOthersNameMode=0\nnLoginF11Mode=2\nIsShowCover=0\nnLoginF11CustomOne=21\n";
  std::string m_strPlayer;
};

TEST_F(SystemSettingsTest, WithoutPlayerFileTheDefaultsAndStandardHotkeysHold) {
  EXPECT_EQ(LuaNumber("lua_SysSetting_SelfNameMode(-1)"), 2);
  EXPECT_EQ(LuaNumber("lua_SysSetting_SelfNameMode(-2)"), 2);
  EXPECT_EQ(LuaNumber("lua_SysSetting_OthersNameMode(-1)"), 0);
  EXPECT_EQ(LuaNumber("lua_SysSetting_ShowCover(-1)"), 0);
  EXPECT_EQ(LuaNumber("lua_SysSetting_ShowMonsterName(-1)"), 1);  // absent from both: 1
  Lua("local t = lua_LoadCustomHotkey() keys = table.concat({t[0], t[1], t[2], t[3], t[4], t[5]}, ',')");
  EXPECT_EQ(LuaString("keys"), "65,90,88,1065,1090,1088");
  EXPECT_EQ(LuaString("lua_TranslateKeyValueToString(1065)"), "Ctrl+A");
  EXPECT_EQ(LuaString("lua_TranslateKeyValueToString(0)"), "");
  EXPECT_EQ(LuaString("lua_TranslateKeyValueToString(3057)"), "Shift+9");
  // The values reached the other modules and the actor manager.
  ASSERT_EQ(Events("PostEvent", 4400, 4).size(), 1u);
  EXPECT_EQ(Events("PostEvent", 4400, 4)[0].Int("p1"), 2);
  ASSERT_EQ(KernelCommands(3500, 128).size(), 1u);
  EXPECT_EQ(KernelCommands(3500, 128)[0].Int("a4"), 21);
  EXPECT_EQ(KernelCommands(3500, 130)[0].Int("a4"), 2);
}

class SystemSettingsPlayerFileTest : public SystemSettingsTest {
 protected:
  void BeforeStart() override {
    m_strPlayer = "; the player's own\n[SystemConfig]\nnSelfNameMode=3\nnSkill_2=1066\n[Other]\nkeep=1\n";
    SystemSettingsTest::BeforeStart();
  }
};

TEST_F(SystemSettingsPlayerFileTest, PlayerValuesWinAndSavingKeepsTheOtherLines) {
  EXPECT_EQ(LuaNumber("lua_SysSetting_SelfNameMode(-1)"), 3);
  EXPECT_EQ(LuaNumber("lua_SysSetting_SelfNameMode(-2)"), 2);
  EXPECT_EQ(LuaNumber("lua_GetHotkeyMappingFunc(1066)"), 1);
  Lua("lua_SysSetting_OthersNameMode(1) lua_SysSetting_ShowChatTips(0) lua_SysSetting_SaveAll()");
  EXPECT_EQ(PlayerInt("nOthersNameMode"), 1);
  EXPECT_EQ(PlayerInt("IsShowChatPPTips"), 0);
  EXPECT_EQ(PlayerInt("nSelfNameMode"), 3);
  std::string strFile;
  ASSERT_TRUE(platform::ReadWholeFile("systemconfig.ini", strFile));
  EXPECT_EQ(strFile.rfind("; the player's own\n[SystemConfig]\nnSelfNameMode=3\nnSkill_2=1066\n", 0), 0u) << strFile;
  EXPECT_NE(strFile.find("[Other]\nkeep=1\n"), std::string::npos) << strFile;
  // Saving also tells the server and the actor manager.
  const auto raw = Calls("NetEngine", "SendRaw");
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].Int("msg"), 15);
  EXPECT_EQ(raw[0].Bytes("body").substr(0, 2), std::string("\x2b\x01", 2));
  ASSERT_EQ(Calls("LoginMgr", "SendOptionSet").size(), 1u);
  EXPECT_EQ(Calls("LoginMgr", "SendOptionSet")[0].Int("value"), 1);
  EXPECT_EQ(KernelCommands(3500, 127).size(), 1u);
  EXPECT_EQ(Events("PostEvent", 4200, 20).size(), 1u);
  // The task limit is written at release.
  Lua("lua_ChangeTaskLimit(0)");
  Host().Stop();
  EXPECT_EQ(PlayerInt("LimitTask"), 0);
}

TEST_F(SystemSettingsTest, SettersActAndTell) {
  struct Case {
    const char* szSet;
    const char* szRead;
    double dValue;
  } cases[] = {
      {"lua_SysSetting_LoginF11Mode(1)", "lua_SysSetting_LoginF11Mode(-1)", 1},
      {"lua_SysSetting_LoginF11Mode(3)", "lua_SysSetting_LoginF11Mode(-1)", 1},  // only 0 to 2
      {"lua_SysSetting_ShowMonsterName(5)", "lua_SysSetting_ShowMonsterName(-1)", 1},
      {"lua_SysSetting_ServerFlag(2)", "lua_SysSetting_ServerFlag(-1)", 0},
      {"AllowDetailInfo(1)", "AllowDetailInfo(-1)", 1},
      {"lua_SysSetting_Windowed(0)", "lua_SysSetting_Windowed(-1)", 0},
      {"lua_SysSetting_DeviceFlag(1)", "lua_SysSetting_DeviceFlag(-1)", 1},
      {"lua_SysSetting_F11CustomOneUse(4)", "lua_SysSetting_F11CustomOneUse(-1)", 4},
  };
  for (const Case& c : cases) {
    Lua(c.szSet);
    EXPECT_EQ(LuaNumber(c.szRead), c.dValue) << c.szSet;
  }
  ASSERT_EQ(Events("SendEvent", 4400, 6).size(), 1u);
  EXPECT_EQ(Events("SendEvent", 4400, 6)[0].Int("p1"), 1);
  // The F11 mask is built from five booleans, bit 4 first.
  Lua("lua_SysSetting_F11CustomTwo(true, false, 1, 0, true)");
  Lua("a, b, c, d, e = lua_SysSetting_F11CustomTwo(-1)");
  EXPECT_EQ(LuaString("tostring(a)..tostring(b)..tostring(c)..tostring(d)..tostring(e)"), "truefalsetruefalsetrue");
  Lua("lua_SysSetting_SaveF11Mask()");
  EXPECT_EQ(PlayerInt("nLoginF11CustomTwo"), 21);
  // Skill effects hide through the effect display.
  Lua("lua_SysSetting_ShowSkillEffect(0)");
  EXPECT_EQ(CallsWhere(keys::kEffectDisplay, "SetSkillEffectsHidden", "hidden", 1).size(), 1u);
  // Sound: the volume stays when -1 is given; one event carries both channels.
  Lua("lua_SysSetting_Sound2(1, 35) lua_SysSetting_Sound2(0, -1)");
  const auto sound = Events("SendEvent", 4200, 18);
  ASSERT_EQ(sound.size(), 2u);
  EXPECT_EQ(sound[1].Int("p3"), 0);
  EXPECT_EQ(sound[1].Int("p4"), 35);
}

TEST_F(SystemSettingsTest, BrowserClientCannotGoFullScreen) {
  Host().Pack<harness::CUiPack>().Device().m_bBrowser = true;
  Lua("lua_SysSetting_Windowed(0)");
  EXPECT_EQ(LuaNumber("lua_SysSetting_Windowed(-1)"), 1);
  ASSERT_EQ(Calls("RemindSystem", "ShowText").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowText")[0].Int("style"), 53000);
  EXPECT_EQ(Calls("RemindSystem", "ShowText")[0].Text("text"), "WEB模式下不支持全屏");
}

TEST_F(SystemSettingsTest, HotkeyCaptureWithReservedAndTakenCodes) {
  Lua("lua_SetChangingHotkeyIdx(2)");
  struct Case {
    int nKey;
    std::set<int> held;
    int nRemind;     // 0: none
    int nStored;     // hot key 2 afterwards
  } cases[] = {
      {VKEY_CONTROL, {VKEY_CONTROL}, 0, 88},     // a modifier alone
      {112, {}, 0, 88},                          // F1: not a letter or digit
      {'C', {VKEY_CONTROL}, 55159, 88},          // Ctrl+C is reserved
      {'Z', {}, 55160, 88},                      // Z is hot key 1 already
      {'K', {VKEY_ALT}, 0, 2075},
      {'P', {VKEY_SHIFT}, 0, 3080},
  };
  for (const Case& c : cases) {
    Host().Recorder().Clear();
    PressKey(c.nKey, c.held);
    const auto reminds = Calls("RemindSystem", "ShowRemind");
    EXPECT_EQ(reminds.size(), c.nRemind ? 1u : 0u) << c.nKey;
    if (!reminds.empty()) {
      EXPECT_EQ(reminds[0].Int("id"), c.nRemind);
    }
    Lua("t = lua_LoadCustomHotkey()");
    EXPECT_EQ(LuaNumber("t[2]"), c.nStored) << c.nKey;
  }
  EXPECT_EQ(PlayerInt("nSkill_3"), 3080);
  EXPECT_EQ(UiEventTexts(306).size(), 1u);
  // Indexes outside the six are refused; the change ends with -1.
  Lua("lua_SetChangingHotkeyIdx(6) lua_SetCurHotkey(1077) lua_ClearHotkey(9)");
  EXPECT_EQ(LuaNumber("lua_GetHotkeyMappingFunc(1077)"), 2);
  Lua("lua_SetChangingHotkeyIdx(-1) lua_ClearHotkey(2)");
  PressKey('M');
  EXPECT_EQ(LuaNumber("lua_GetHotkeyMappingFunc(77)"), -1);
  EXPECT_EQ(LuaNumber("lua_GetHotkeyMappingFunc(0)"), 2);
}

TEST_F(SystemSettingsTest, DisplayModeIsConfirmedThroughTheBoxAnswer) {
  Lua("lua_SysSetting_DisplayMode(2) lua_SysSetting_SaveAll()");
  const auto set = Calls("Device", "SetDisplay");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].Int("mode"), 2);
  ASSERT_EQ(Calls("UI", "MessageBox").size(), 1u);
  EXPECT_EQ(Calls("UI", "MessageBox")[0].Int("type"), 26);
  EXPECT_EQ(CallsWhere("UI", "SetScreenSize", "w", 1280).size(), 1u);
  // Refused: the mode goes back and the device with it.
  EXPECT_EQ(Host().UI().AnswerMessageBox(0), 1);
  EXPECT_EQ(LuaNumber("lua_SysSetting_DisplayMode(-1)"), 1);
  ASSERT_EQ(Calls("Device", "SetDisplay").size(), 2u);
  EXPECT_EQ(Calls("Device", "SetDisplay")[1].Int("mode"), 1);
  // Accepted: the new mode is the confirmed one.
  Lua("lua_SysSetting_DisplayMode(3) lua_SysSetting_SaveAll()");
  EXPECT_EQ(Host().UI().AnswerMessageBox(1), 1);
  EXPECT_EQ(LuaNumber("lua_SysSetting_DisplayMode(-1)"), 3);
  EXPECT_EQ(Calls("UI", "MessageBox").size(), 2u);
}

TEST_F(SystemSettingsTest, KernelFlagFollowsTheSecondDeviceFlag) {
  // The harness kernel's flag starts off, the device flag off: set on.
  ASSERT_EQ(Calls("Kernel", "SetFlag").size(), 1u);
  EXPECT_EQ(Calls("Kernel", "SetFlag")[0].Int("value"), 1);
  EXPECT_EQ(Calls("Draw", "SetSecondFlag").size(), 1u);
}

}  // namespace
}  // namespace gametest
