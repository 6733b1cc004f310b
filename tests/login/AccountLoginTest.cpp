// The login screen through the stand-in host: the login request, the
// café level from our loopback gateway, every result code, the ban text,
// the time-out and the quit question.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "protocol/Keys.h"
#include "login/account/AccountLoginTexts.h"
#include "contracts/Logonry.h"
#include "platform/Files.h"
#include "tests/login/LoginTestSupport.h"

namespace {
using logintest::RoleSpec;

std::string Fn(const char* szScrambled) { return UnscrambleText(szScrambled); }

class AccountLoginTest : public logintest::LoginTest {
 protected:
  void BeforeStart() override {
    const std::string list =
        "ServerList = { { group = 'East', name = 'One', id = 1, addr = { '10.0.0.5:7000' } },"
        " { group = 'East', name = 'Two', id = 2, addr = { '10.0.0.6:7000' } } }";
    // The server selection builds the zone list from its script at the start.
    platform::WriteFileAtomic(UnscrambleText(login_texts::kServerListScript1), list.data(), list.size());
  }
  // The account typed in, the connection up: the request goes out.
  void LogIn(const std::string& strAccount = "12345") {
    Lua(Fn(account_texts::kFnLoginAccount) + "('" + strAccount + "')");
    Host().SendEvent(2700, 2701, 9);
  }
  std::vector<harness::RecordedCall> Logins() const { return Calls("ConnModule", "Login"); }
  // A login result: the int16 code, then the body.
  void Result(int nCode, std::string body = std::string()) {
    std::string record(2, '\0');
    logintest::Put16(record, 0, static_cast<std::uint32_t>(nCode));
    Deliver(1, record + body);
  }
  int BoxesOfType(int nType) const {
    int n = 0;
    for (const auto& box : Boxes()) n += box.Int("type") == nType;
    return n;
  }
  static std::uint32_t Word(const std::string& bytes, std::size_t nAt) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[nAt + static_cast<std::size_t>(i)]);
    return v;
  }
};

TEST_F(AccountLoginTest, StartShowsThePageAndGivesTheWindowSize) {
  bool bShown = false;
  for (const auto& call : Calls("UI", "CallScript")) bShown |= call.Text("name") == Fn(account_texts::kUiShowLogin);
  EXPECT_TRUE(bShown);
  bool bSize = false;
  for (const auto& call : Calls("ModuleMgr", "SendEvent")) {
    if (call.Int("class") == 3 && call.Int("id") == 5) bSize |= call.Int("p2") == ((768 << 16) | 1024);
  }
  EXPECT_TRUE(bSize);
}

TEST_F(AccountLoginTest, RequestCarriesTheAccountTicketAndFileValue) {
  platform::WriteFileAtomic("config/login.dat", "42\n", 3);
  Host().UI().AddControl("UI.pwd")->Store(stUIVar{UIVAR_TEXT, 0, 0, "secret"});
  Lua(Fn(account_texts::kFnLoginAccount) + "('12345', 'UI.pwd')");
  stUIVar pwd;
  ASSERT_TRUE(Host().UI().Control("UI.pwd")->Lookup(UIVAR_TEXT, 0, pwd));
  EXPECT_EQ(pwd.strValue, std::string(6, '\0'));
  const auto texts = Calls("ConnModule", "SetConnectText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text("text"), "login://10.0.0.5:7000|12345");
  ASSERT_EQ(Calls("ConnModule", "SetLauncherRecord").size(), 1u);
  EXPECT_EQ(Calls("ConnModule", "SetLauncherRecord")[0].Int("record"), 0);

  Host().SendEvent(2700, 2701, 9);
  const auto logins = Logins();
  ASSERT_EQ(logins.size(), 1u);
  const std::string account = logins[0].Bytes("account"), ticket = logins[0].Bytes("ticket");
  ASSERT_EQ(account.size(), 378u);
  ASSERT_EQ(ticket.size(), 58u);
  EXPECT_EQ(Word(account, 0), 12345u);
  EXPECT_EQ(Word(account, 308), 12345u);
  EXPECT_EQ(account.find_first_not_of('\0', 4), 308u);
  EXPECT_EQ(ticket[8], 2);
  EXPECT_STREQ(ticket.c_str() + 9, UnscrambleText(account_texts::kTicketText));
  EXPECT_EQ(logins[0].Int("file"), 42);
  EXPECT_EQ(logins[0].Int("level"), 0);
  EXPECT_EQ(logins[0].Int("timeout"), 20000);
  // A waiting box for the script login and one for the request.
  EXPECT_EQ(BoxesOfType(12), 2);
}

TEST_F(AccountLoginTest, AccountIsCutAndZonesComeFromTheScript) {
  EXPECT_EQ(CallScrambledNumber(account_texts::kFnZoneCount), 2);
  EXPECT_EQ(LuaString(Fn(account_texts::kFnZoneText) + "(1)"), "East_2");
  EXPECT_EQ(LuaString(Fn(account_texts::kFnZoneText) + "(7)"), "");
  CallScrambled(account_texts::kFnSelectZone, "1");
  CallScrambled(account_texts::kFnSelectZone, "5");
  LogIn(std::string(40, '7'));
  EXPECT_EQ(Calls("ConnModule", "SetConnectText")[0].Text("text"), "login://10.0.0.6:7000|" + std::string(31, '7'));
}

TEST_F(AccountLoginTest, WithoutAZoneTheBoxAsksForOne) {
  Login()->GetZoneList()->nCurIndex = 9;
  LogIn();
  EXPECT_TRUE(Calls("ConnModule", "SetConnectText").empty());
  EXPECT_EQ(BoxesOfType(0), 1);
}

TEST_F(AccountLoginTest, GatewayLevelGoesWithTheRequestAndIsKept) {
  const std::uint32_t values[3] = {7, 8, 9};
  ASSERT_GT(Host().Pack<harness::CLoginPack>().GatewayPeer().Start(2, values, 0), 0);
  LogIn("4242");
  ASSERT_EQ(Logins().size(), 1u);
  EXPECT_EQ(Logins()[0].Int("level"), 2);
  const auto requests = Host().Pack<harness::CLoginPack>().GatewayPeer().Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].bDecoded);
  EXPECT_EQ(requests[0].nOp, 100);
  EXPECT_EQ(requests[0].nId, 4242u);
  // A level above 0 is kept: the next request does not ask again.
  Host().SendEvent(2700, 2701, 9);
  EXPECT_EQ(Logins()[1].Int("level"), 2);
  EXPECT_EQ(Host().Pack<harness::CLoginPack>().GatewayPeer().Requests().size(), 1u);
}

TEST_F(AccountLoginTest, LevelsOutsideTheRangeAndGatewayErrorsAskAgain) {
  const std::uint32_t values[3] = {1, 2, 3};
  ASSERT_GT(Host().Pack<harness::CLoginPack>().GatewayPeer().Start(7, values, 0), 0);
  LogIn();
  EXPECT_EQ(Logins()[0].Int("level"), 0);
  // The gateway's own result code is no level either, and is logged.
  ASSERT_GT(Host().Pack<harness::CLoginPack>().GatewayPeer().Start(3, values, 5), 0);
  Host().SendEvent(2700, 2701, 9);
  EXPECT_EQ(Logins()[1].Int("level"), 0);
  bool bLogged = false;
  for (const auto& call : Calls("Logger", "Write")) bLogged |= call.Int("level") == 3;
  EXPECT_TRUE(bLogged);
  ASSERT_GT(Host().Pack<harness::CLoginPack>().GatewayPeer().Start(3, values, 0), 0);
  Host().SendEvent(2700, 2701, 9);
  EXPECT_EQ(Logins()[2].Int("level"), 3);
}

TEST_F(AccountLoginTest, DebugModeTakesTheLevelFromTheLocalFile) {
  const std::uint32_t values[3] = {1, 2, 3};
  ASSERT_GT(Host().Pack<harness::CLoginPack>().GatewayPeer().Start(1, values, 0), 0);
  platform::WriteFileAtomic("#49232", "", 0);
  Login()->GetDebugMode(true);
  const std::string ini = "[NetBarConfig]\nNetBarLevel=3\n";
  platform::WriteFileAtomic("NetBarConfig.ini", ini.data(), ini.size());
  LogIn();
  EXPECT_EQ(Logins()[0].Int("level"), 3);
}

TEST_F(AccountLoginTest, MissingConnectionModuleSendsNothing) {
  Host().RemoveKey(keys::kConnModule);
  LogIn();
  EXPECT_TRUE(Logins().empty());
  EXPECT_TRUE(Calls("ConnModule", "SetConnectText").empty());
}

TEST_F(AccountLoginTest, SuccessHandsTheRolesOnAndMovesToRoleSelection) {
  LogIn();
  RoleSpec role{"Hero"};
  Result(0, logintest::RoleListBlock({role}));
  EXPECT_EQ(Login()->GetRoleCount(), 1);
  EXPECT_EQ(State(), UnscrambleText(login_texts::kStateSelectRole));
  EXPECT_EQ(Calls("UI", "CloseWaitBox").size(), 1u);
}

TEST_F(AccountLoginTest, DownloadModuleMayTakeOverAfterSuccess) {
  Host().AddStandIn(keys::kDownloadLogic)->Answers().Set("LoginStepFlag", 1);
  LogIn();
  Result(0, logintest::RoleListBlock({RoleSpec{"Hero"}}));
  EXPECT_EQ(Login()->GetRoleCount(), 1);
  ASSERT_EQ(Calls(keys::kDownloadLogic, "Event").size(), 1u);
  EXPECT_TRUE(Calls("UI", "CloseWaitBox").empty());
  // With the flag left at 0 the waiting box is closed as without it.
  Host().StandIn(keys::kDownloadLogic)->Answers().Set("LoginStepFlag", 0);
  Result(0, logintest::RoleListBlock({RoleSpec{"Hero"}}));
  EXPECT_EQ(Calls("UI", "CloseWaitBox").size(), 1u);
}

TEST_F(AccountLoginTest, EachResultCodeShowsItsBox) {
  std::string refused(255 + 10, 'x');
  refused[0] = refused[1] = refused[2] = refused[3] = '\0';
  std::string tooOld(2, '\0');
  struct Case {
    int nCode;
    std::string body;
  };
  const Case cases[] = {{1035, ""}, {21222, refused}, {21229, ""}, {21230, tooOld},
                        {77, ""}};
  for (const Case& c : cases) Result(c.nCode, c.body);
  // Protocols 1152 and 1153 differ; 1154 asks the version check, which
  // fails here.
  for (int nProtocol : {1152, 1153, 1154}) {
    std::string body(4100, '\0');
    logintest::Put16(body, 0, static_cast<std::uint32_t>(nProtocol));
    Result(21230, body);
  }
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 8u);
  std::set<std::string> texts;
  for (const auto& box : boxes) {
    EXPECT_EQ(box.Int("type"), 0);
    EXPECT_EQ(box.Text("caption"), "Message");
    EXPECT_EQ(box.Text("name"), "Check Message");
    texts.insert(box.Text("text"));
  }
  EXPECT_EQ(texts.size(), 7u);  // protocol 0 and 1152 share the too-old box
  // The server's text is cut to 255 characters.
  EXPECT_NE(boxes[1].Text("text").find(std::string(255, 'x')), std::string::npos);
  EXPECT_EQ(boxes[1].Text("text").find(std::string(256, 'x')), std::string::npos);
  EXPECT_NE(boxes[6].Text("text").find("1153"), std::string::npos);
  EXPECT_TRUE(UiEventTexts(419).empty());
}

TEST_F(AccountLoginTest, BanShowsTheRemainingTimeAndTheReason) {
  auto& table = Host().RecordLoader().AddTable(UnscrambleText(account_texts::kBanReasonTable), 48);
  std::string row(48, '\0');
  row[0] = 7;
  const std::string strReason = "it's a\\b\nc";  // a quote, a backslash and a line break of its own
  row.replace(16, strReason.size(), strReason);
  table.AddRow(row);
  Host().Stop();
  Host().Start();
  Lua("ban = {}; function OnOpenBlockRemindDlg(t) ban[#ban + 1] = t end");
  LogIn();
  auto ban = [](int nSeconds, int nReason) {
    std::string body(5, '\0');
    logintest::Put32(body, 0, static_cast<std::uint32_t>(nSeconds));
    body[4] = static_cast<char>(nReason);
    return body;
  };
  Result(21220, ban(90061, 100));
  Result(21220, ban(60, 7));
  Result(21220, ban(59, 9));
  // The formats' own line breaks stay one escape; only the table's text is
  // escaped, so the handler gets real line breaks and the reason as it stands.
  const std::string strTime[] = {"1天1小时1分1秒", "0天0小时1分0秒", "0天0小时0分59秒"};
  const std::string strWire[] = {"\\n封停原因：自助封停", "\\n封停原因：it\\'s a\\\\b\\nc", "\\n封停码:9"};
  const std::string strSeen[] = {"\n封停原因：自助封停", "\n封停原因：" + strReason, "\n封停码:9"};
  const std::string strHead = "你的账号已被封停，剩余时间：";
  const auto texts = UiEventTexts(419);
  ASSERT_EQ(texts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i], "'" + strHead + strTime[i] + strWire[i] + "'");
    EXPECT_EQ(LuaString("ban[" + std::to_string(i + 1) + "]"), strHead + strTime[i] + strSeen[i]);
  }
  EXPECT_EQ(Calls("UI", "CloseWaitBox").size(), 3u);
  // Reason 18 has a box of its own; a ban silences the time-out for good.
  Result(21220, ban(10, 18));
  EXPECT_EQ(BoxesOfType(4), 1);
  EXPECT_EQ(UiEventTexts(419).size(), 3u);
  const int nWaitBoxes = BoxesOfType(12);
  Host().SendEvent(2700, 2701, 9);
  Host().Frame(25000);
  EXPECT_EQ(BoxesOfType(12), nWaitBoxes);
}

TEST_F(AccountLoginTest, BanWithoutTableSendsTheTimeAlone) {
  LogIn();
  std::string body(5, '\0');
  logintest::Put32(body, 0, 3600);
  body[4] = 100;
  Result(21220, body);
  const auto texts = UiEventTexts(419);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("0天1小时0分0秒'"), std::string::npos) << texts[0];
}

TEST_F(AccountLoginTest, TimeOutBoxShowsOnceAfterTwentySeconds) {
  LogIn();
  const int nBefore = BoxesOfType(12);
  Host().Frame(19999);
  EXPECT_EQ(BoxesOfType(12), nBefore);
  Host().Frame(2);
  EXPECT_EQ(BoxesOfType(12), nBefore + 1);
  EXPECT_EQ(Boxes().back().Text("text"), "登录超时，请按Esc退出游戏重新登录");
  Host().Frame(30000);
  EXPECT_EQ(BoxesOfType(12), nBefore + 1);
}

TEST_F(AccountLoginTest, UpdatesTickTheDrawDeviceAndAskTheQuitQuestion) {
  Host().Recorder().Clear();
  Host().Frame(16, 3);
  EXPECT_GE(Calls("Draw", "Tick").size(), 3u);
  Host().SendEvent(3500, 124);
  Host().Frame(16);
  EXPECT_EQ(BoxesOfType(10), 1);
  Host().Frame(16);
  EXPECT_EQ(BoxesOfType(10), 1);
}

TEST_F(AccountLoginTest, SmallScriptFunctions) {
  EXPECT_EQ(CallScrambledNumber(account_texts::kFnOne), 1);
  EXPECT_EQ(LuaString(Fn(account_texts::kFnNewTable) + "()." + Fn(account_texts::kNewTableField)), "");
  Lua("called = 0; function Probe() called = called + 1 end");
  CallScrambled(account_texts::kFnCallScript, "'Probe'");
  EXPECT_EQ(LuaNumber("called"), 1);
  // Script function 1 takes exactly two arguments.
  CallScrambled(account_texts::kFnSetAccount, "'777'");
  CallScrambled(account_texts::kFnLogin, "");
  EXPECT_EQ(Calls("ConnModule", "SetConnectText").back().Text("text"), "login://10.0.0.5:7000|");
  CallScrambled(account_texts::kFnSetAccount, "'777', 'x'");
  CallScrambled(account_texts::kFnLogin, "");
  EXPECT_EQ(Calls("ConnModule", "SetConnectText").back().Text("text"), "login://10.0.0.5:7000|777");
  // The login text goes to the login manager.
  CallScrambled(account_texts::kFnLoginText, "'token', '888'");
  EXPECT_EQ(Calls("ConnModule", "SetConnectText").back().Text("text"), "login://10.0.0.5:7000|888");
  EXPECT_EQ(LuaNumber(Fn(account_texts::kFnHasLauncherZones) + "() and 1 or 0"), 0);
}

}  // namespace
