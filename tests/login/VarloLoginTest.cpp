// The launcher-ticket login with our launcher library: the worker's read,
// each getter failing in turn, the hand-over, the account login it starts,
// hostile values, and the interface's life.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "login/account/AccountLoginTexts.h"
#include "contracts/Logonry.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "tests/login/LoginTestSupport.h"
#include "peers/TestLauncher.h"

namespace {

std::string Fn(const char* szScrambled) { return UnscrambleText(szScrambled); }

class VarloLoginTest : public logintest::LoginTest {
 protected:
  // The proxy library and its two files; the SDK test leaves the files out.
  virtual bool ProxyMode() const { return true; }
  void BeforeStart() override {
    const std::string list = "ServerList = { { group = 'East', name = 'One', id = 1, addr = { '10.0.0.5:7000' } } }";
    // The server selection builds the zone list from its script at the start.
    platform::WriteFileAtomic(UnscrambleText(login_texts::kServerListScript1), list.data(), list.size());
    std::string lib;
    ASSERT_TRUE(platform::ReadWholeFile(MV_TEST_LAUNCHER, lib));
    const char* szLib = UnscrambleText(ProxyMode() ? account_texts::kLauncherProxyLib : account_texts::kLauncherSdkLib);
    platform::CreateDirectories("DORN");
    platform::CreateDirectories("varlo");
    ASSERT_TRUE(platform::WriteFileAtomic(szLib, lib.data(), lib.size()));
    if (ProxyMode()) {
      platform::WriteFileAtomic("DORN/mmog_data.xml", "<x/>", 4);
      platform::WriteFileAtomic("DORN/version.ini", "", 0);
    }
    m_control = std::make_unique<testsupport::CLauncherControl>(platform::ClientPath(szLib));
    ASSERT_TRUE(m_control->Ok());
    m_control->Reset();
  }
  void TearDown() override {
    LoginTest::TearDown();
    m_control.reset();
  }
  testsupport::CLauncherControl& Launcher() { return *m_control; }

  // A launcher login of two zones: the first names its address in the
  // three-part form, the second plainly and in its blob.
  void GiveLogin() {
    auto& c = Launcher();
    c.SetInt(2, 556677);
    c.SetBytes(3, "\x05");
    c.SetBytes(4, std::string(128, 'a'));
    c.SetBytes(5, std::string(16, 'k'));
    c.SetBytes(26, "\x02");
    c.SetBytes(27, "bb");
    c.SetInt(17, 2);
    c.SetZoneText(1, 4, u"青云一线");
    c.SetZoneText(1, 1, u"localhost:7100|127.0.0.1");
    c.SetZoneInt(1, 7, 0);
    c.SetZoneBytes(1, 8, "");
    c.SetZoneInt(1, 5, 0x0201);
    c.SetZoneText(2, 4, u"Two");
    c.SetZoneText(2, 1, u"10.9.9.9");
    c.SetZoneText(2, 2, u"10.9.9.9");
    c.SetZoneInt(2, 3, 7200);
    const std::string blob = "blob.host:7300|10.8.8.8";
    c.SetZoneInt(2, 7, static_cast<int>(blob.size()));
    c.SetZoneBytes(2, 8, blob);
    c.SetZoneInt(2, 5, 0x0301);
    c.SetInt(18, 2);
    c.SetText(19, u"电信;华东;北");
  }
  // Starts the read and runs frames until the login screen was told.
  std::string Read() {
    const std::size_t nBefore = UiEventTexts(418).size();
    CallScrambled(account_texts::kFnLauncherRead, "false");
    for (int i = 0; i < 5000 && UiEventTexts(418).size() == nBefore; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Host().Frame(0);
    }
    const auto texts = UiEventTexts(418);
    return texts.size() > nBefore ? texts.back() : std::string("none");
  }
  const stZoneInfo& Zone(int n) { return Login()->GetZoneList()->zones.at(static_cast<std::size_t>(n)); }

  std::unique_ptr<testsupport::CLauncherControl> m_control;
};

TEST_F(VarloLoginTest, ReadHandsTheRecordOverAndStartsTheAccountLogin) {
  GiveLogin();
  EXPECT_EQ(Read(), "1");
  EXPECT_EQ(Launcher().Calls().rfind("Invoke:1382,1,4,9:2,10:3,10:4,10:5,10:26,10:27,9:17,13:4@1,13:1@1,14:7@1,12:8@1?,14:5@1", 0), 0u)
      << Launcher().Calls();
  EXPECT_NE(Launcher().Calls().find("9:18,11:19,7,4"), std::string::npos) << Launcher().Calls();
  const auto submits = Calls("ConnModule", "SubmitLauncherRecord");
  ASSERT_EQ(submits.size(), 1u);
  EXPECT_EQ(submits[0].Int("account"), 556677);
  EXPECT_EQ(submits[0].Int("zones"), 2);
  EXPECT_EQ(submits[0].Int("selected"), 2);
  EXPECT_EQ(submits[0].Text("group"), "电信;华东;北");
  // The selected zone's blob names the login server.
  EXPECT_STREQ(Login()->GetLoginServerAddr(), "10.8.8.8");
  // The account login took over: the launcher's zones and account.
  ASSERT_EQ(Login()->GetZoneList()->zones.size(), 2u);
  EXPECT_STREQ(Zone(0).szAddr, "127.0.0.1:7100");
  EXPECT_STREQ(Zone(0).szName, "青云一线");
  EXPECT_STREQ(Zone(0).szGroup, "华东");
  EXPECT_EQ(Zone(0).nZoneId, 2);
  EXPECT_EQ(Zone(0).strKey, "电信;华东;北:2");
  EXPECT_STREQ(Zone(1).szAddr, "10.8.8.8:7300");
  EXPECT_EQ(Login()->GetZoneList()->nCurIndex, 1);
  ASSERT_EQ(Calls("ConnModule", "SetConnectText").size(), 1u);
  EXPECT_EQ(Calls("ConnModule", "SetConnectText")[0].Text("text"), "login://10.8.8.8:7300|556677");
  EXPECT_EQ(Calls("ConnModule", "SetLauncherRecord").back().Int("account"), 556677);
  Host().SendEvent(2700, 2701, 3);
  ASSERT_EQ(Calls("ConnModule", "Login").size(), 1u);
  // No retries once the request went out.
  Host().Frame(2000, 3);
  EXPECT_EQ(Calls("ConnModule", "SetConnectText").size(), 1u);
}

TEST_F(VarloLoginTest, LoginWaitsForTheReadyFlagAndRetries) {
  GiveLogin();
  Host().Pack<harness::CNetPack>().ConnModule().SetLauncherAnswers(1, 1, -1);
  EXPECT_EQ(Read(), "1");
  EXPECT_TRUE(Calls("ConnModule", "SetConnectText").empty());
  Host().Frame(1000);
  EXPECT_TRUE(Calls("ConnModule", "SetConnectText").empty());
  ASSERT_TRUE(Host().Pack<harness::CNetPack>().ConnModule().SetLauncherReadyFlag(1));
  Host().Frame(600);
  EXPECT_EQ(Calls("ConnModule", "SetConnectText").size(), 1u);
}

TEST_F(VarloLoginTest, EachFailingGetterGivesItsNumber) {
  struct Case {
    int nOp, nId, nError;
  } cases[] = {{9, 2, 2},   {10, 3, 3},   {10, 4, 4},   {10, 5, 5},  {10, 26, 6},
               {10, 27, 7}, {9, 17, 8},   {9, 18, 15},  {11, 19, 16}};
  for (const Case& c : cases) {
    Launcher().Reset();
    GiveLogin();
    Launcher().Fail(c.nOp, c.nId);
    EXPECT_EQ(Read(), "0, " + std::to_string(c.nError)) << c.nOp << ":" << c.nId;
    const std::string calls = Launcher().Calls();
    EXPECT_EQ(calls.substr(calls.size() - 2), ",7") << calls;
  }
  // A failure forgets the launcher's zones.
  EXPECT_EQ(LuaNumber(Fn(account_texts::kFnHasLauncherZones) + "() and 1 or 0"), 0);
  EXPECT_TRUE(Calls("ConnModule", "SubmitLauncherRecord").empty());
}

TEST_F(VarloLoginTest, FailingZoneGetterEndsTheZonesWithoutAnError) {
  GiveLogin();
  Launcher().Fail(14, 5, 2);
  EXPECT_EQ(Read(), "1");
  // The second zone's blob was read before its world word failed.
  EXPECT_EQ(Calls("ConnModule", "SubmitLauncherRecord")[0].Int("zones"), 2);
  EXPECT_EQ(Zone(1).nZoneId, 0);
  EXPECT_STREQ(Zone(1).szAddr, "10.8.8.8:7300");
}

TEST_F(VarloLoginTest, HostileCountsSizesAndTextsAreBounded) {
  GiveLogin();
  Launcher().SetInt(17, 5000);
  for (int n = 3; n <= 130; ++n) {
    Launcher().SetZoneText(n, 4, std::u16string(300, u'青'));  // no terminator within the size
    Launcher().SetZoneText(n, 1, u"x|10.1.1.1");
    Launcher().SetZoneInt(n, 7, 300);
    Launcher().SetZoneBytes(n, 8, std::string(300, 'b'));
    Launcher().SetZoneInt(n, 5, 0x0101);
  }
  // A blob whose size differs from its length stays empty.
  Launcher().SetZoneBytes(2, 8, "blob.host:7300|10.8.8.8", 5);
  Launcher().SetInt(18, 3);
  EXPECT_EQ(Read(), "1");
  EXPECT_NE(Launcher().Calls().find("13:4@128"), std::string::npos);
  EXPECT_EQ(Launcher().Calls().find("@129"), std::string::npos);
  EXPECT_EQ(Launcher().Calls().find("12:8@3,"), std::string::npos) << "a 300-byte blob is refused";
  EXPECT_EQ(Calls("ConnModule", "SubmitLauncherRecord")[0].Int("zones"), 128);
  ASSERT_EQ(Login()->GetZoneList()->zones.size(), 128u);
  EXPECT_STREQ(Zone(1).szAddr, "10.9.9.9:7200");
  // 300 wide characters without a terminator: 15 whole characters fit.
  std::string strFifteen;
  for (int i = 0; i < 15; ++i) strFifteen += "青";
  EXPECT_EQ(std::string(Zone(2).szName), strFifteen);
  EXPECT_STREQ(Zone(2).szAddr, "10.1.1.1:0");
  EXPECT_STREQ(Login()->GetLoginServerAddr(), "10.1.1.1");
  // A negative count reads no zone at all.
  Launcher().Reset();
  GiveLogin();
  Launcher().SetInt(17, -4);
  EXPECT_EQ(Read(), "1");
  EXPECT_EQ(Launcher().Calls().find("13:"), std::string::npos);
}

TEST_F(VarloLoginTest, SecondStartWhileReadingIsRefused) {
  GiveLogin();
  Launcher().Hold(true);
  CallScrambled(account_texts::kFnLauncherRead, "false");
  EXPECT_EQ(LuaNumber(Fn(account_texts::kFnLauncherRead) + "(false) and 1 or 0"), 1);
  Launcher().Hold(false);
  for (int i = 0; i < 5000 && UiEventTexts(418).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Host().Frame(0);
  }
  EXPECT_EQ(UiEventTexts(418).size(), 1u);
  const std::string calls = Launcher().Calls();
  EXPECT_EQ(calls.find("Invoke"), calls.rfind("Invoke")) << calls;
}

TEST_F(VarloLoginTest, RefusedHandOverReleasesTheInterfaceAndAsksToRestart) {
  GiveLogin();
  Host().Pack<harness::CNetPack>().ConnModule().SetLauncherAnswers(0, 1, 1);
  EXPECT_EQ(Read(), "1");
  EXPECT_TRUE(Calls("ConnModule", "SubmitLauncherRecord").empty());
  EXPECT_NE(Launcher().Calls().find("4:null,3,5"), std::string::npos) << Launcher().Calls();
  EXPECT_EQ(Launcher().Live(), 0);
  bool bRestartBox = false;
  for (const auto& box : Boxes()) bRestartBox |= box.Int("type") == 25;
  EXPECT_TRUE(bRestartBox);
  // Nothing of the refused record reaches the login manager.
  EXPECT_STREQ(Login()->GetLoginServerAddr(), "");
}

TEST_F(VarloLoginTest, WithoutAnInterfaceTheLoginIsToldError0) {
  Launcher().SetNoInterface(true);
  EXPECT_EQ(Read(), "0, 0");
}

TEST_F(VarloLoginTest, NoticesCloseAndEventsOfTheLauncher) {
  GiveLogin();
  EXPECT_EQ(Read(), "1");
  EXPECT_EQ(Host().SendEvent(5700, 5704), 1);
  EXPECT_EQ(Launcher().Calls().substr(Launcher().Calls().size() - 2), ",6");
  // The sink's slot 2 reads again, slot 3 quits.
  Launcher().FireSink(2);
  for (int i = 0; i < 5000 && UiEventTexts(418).size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Host().Frame(0);
  }
  EXPECT_EQ(UiEventTexts(418).size(), 2u);
  Launcher().FireSink(3);
  EXPECT_EQ(Calls("Kernel", "PostQuitMessage").size(), 1u);
  // The login manager's exit closes the launcher's connection.
  Host().SendEvent(2200, 13);
  const std::string calls = Launcher().Calls();
  EXPECT_NE(calls.find(",6,2"), std::string::npos) << calls;
  Host().Stop();
  const std::string strEnd = ",4:null,3,5";
  const std::string strCalls = Launcher().Calls();
  EXPECT_EQ(strCalls.substr(strCalls.size() - strEnd.size()), strEnd) << strCalls;
  EXPECT_EQ(Launcher().Live(), 0);
}

TEST_F(VarloLoginTest, ScriptFunctionDropsTheLauncherZones) {
  GiveLogin();
  EXPECT_EQ(Read(), "1");
  EXPECT_EQ(LuaNumber(Fn(account_texts::kFnHasLauncherZones) + "() and 1 or 0"), 1);
  EXPECT_EQ(LuaNumber(Fn(account_texts::kFnLauncherRead) + "(true) and 1 or 0"), 1);
  EXPECT_EQ(LuaNumber(Fn(account_texts::kFnHasLauncherZones) + "() and 1 or 0"), 0);
}

class VarloSdkTest : public VarloLoginTest {
 protected:
  bool ProxyMode() const override { return false; }
};

TEST_F(VarloSdkTest, SdkLibraryFillsTheWholeRecord) {
  EXPECT_EQ(Read(), "0, -1");
  std::string record(52024, '\0');
  logintest::Put32(record, 4, 1);
  logintest::Put32(record, 8, 1);
  logintest::Put32(record, 50984, 9001);
  std::memcpy(&record[272], "10.7.7.7", 8);
  logintest::Put32(record, 272 + 128, 7400);
  logintest::Put32(record, 272 + 136, 9999);  // a blob length beyond its field
  Launcher().SetFill(record, 1);
  EXPECT_EQ(Read(), "1");
  EXPECT_EQ(Launcher().Calls().find(",1,"), std::string::npos) << "the SDK interface is not started";
  EXPECT_EQ(Calls("ConnModule", "SubmitLauncherRecord")[0].Int("account"), 9001);
  EXPECT_STREQ(Zone(0).szAddr, "10.7.7.7:7400");
  EXPECT_EQ(Calls("ConnModule", "SetConnectText")[0].Text("text"), "login://10.7.7.7:7400|9001");
}

}  // namespace
