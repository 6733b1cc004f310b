// The login manager through the stand-in host: the message path, its
// operations, the login steps, logout and quit, and the server replies.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "contracts/Gearwright.h"
#include "protocol/Keys.h"
#include "host/ui/UICallbacks.h"
#include "login/account/AccountLoginTexts.h"
#include "contracts/Logonry.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/Paths.h"
#include "tests/login/LoginTestSupport.h"

namespace {
using logintest::RoleSpec;

class LoginMgrTest : public logintest::LoginTest {
 protected:
  // "false" with no zone pending; nothing (nil) while one is pending but
  // there is no current role.
  std::string CommitResult() { return Results(UnscrambleText(login_texts::kFnCommitZone)); }
  // The first result of a script function as text, "none" for no result.
  std::string Results(const std::string& strFn, const std::string& strArgs = "") {
    return LuaString("(function(...) if select('#', ...) == 0 then return 'none' end return tostring((...)) end)(" +
                     strFn + "(" + strArgs + "))");
  }
};

TEST_F(LoginMgrTest, SendMsgCarriesTheServerTimeAndMarksTheSend) {
  ILoginMgr* pLogin = Login();
  ASSERT_NE(pLogin, nullptr);
  Host().Pack<harness::CNetPack>().ServerTime().Set(1600000000, 250000);
  Host().Recorder().Clear();
  EXPECT_EQ(pLogin->SendMsg(3, 10000, false, false), 0);
  const auto calls = Host().Recorder().Calls();
  std::vector<std::string> ops;
  for (const auto& c : calls) {
    if (c.strService == "Sync" || c.strService == "NetEngine") ops.push_back(c.strService + "." + c.strOp);
  }
  EXPECT_EQ(ops, (std::vector<std::string>{"Sync.Reset", "Sync.GetServerTime", "NetEngine.SendRaw", "Sync.MarkSend"}));
  const auto sent = Sent(3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Int("conn"), 0);  // before the connection id arrives
  EXPECT_EQ(sent[0].Int("param"), 10000);
  EXPECT_EQ(sent[0].Int("sec"), 1600000000);
  EXPECT_EQ(sent[0].Int("usec"), 250000);
  EXPECT_EQ(Calls("Sync", "GetServerTime")[0].Int("flag"), 1);

  // Other numbers do not reset; the connection id follows (2700, 2701).
  Host().SendEvent(2700, 2701, 77);
  Host().Recorder().Clear();
  EXPECT_EQ(pLogin->SendMsg(15, 10000, false, false), 0);
  EXPECT_TRUE(Calls("Sync", "Reset").empty());
  EXPECT_EQ(Sent(15)[0].Int("conn"), 77);
  EXPECT_EQ(pLogin->GetConnId(), 77);
}

TEST_F(LoginMgrTest, SendMsgChoosesTheSendForm) {
  ILoginMgr* pLogin = Login();
  Host().SendEvent(2700, 2701, 5);
  struct Case {
    bool bAlt, bNoConn;
    const char* szOp;
    int nConn;
  } cases[] = {{false, false, "SendRaw", 5}, {false, true, "SendNoConn", -1}, {true, false, "SendAlt", 5},
               {true, true, "SendAltNoConn", -1}};
  for (const Case& c : cases) {
    Host().Recorder().Clear();
    EXPECT_EQ(pLogin->SendMsg(82, 10000, c.bAlt, c.bNoConn), 0);
    const auto calls = Calls("NetEngine", c.szOp);
    ASSERT_EQ(calls.size(), 1u) << c.szOp;
    EXPECT_EQ(calls[0].Int("conn"), c.nConn);
  }
}

TEST_F(LoginMgrTest, SendMsgFailures) {
  ILoginMgr* pLogin = Login();
  // A failed send is reported after the tick.
  Host().Pack<harness::CNetPack>().NetEngine().SetSendResult(-3);
  Host().Recorder().Clear();
  EXPECT_EQ(pLogin->SendMsg(15, 10000, false, false), -1);
  EXPECT_EQ(Calls("Sync", "MarkSend").size(), 1u);
  Host().Pack<harness::CNetPack>().NetEngine().SetSendResult(0);
  // Without the network module nothing is sent and the time is not read.
  Host().RemoveKey(keys::kNetEngine);
  Host().Recorder().Clear();
  EXPECT_EQ(pLogin->SendMsg(15, 10000, false, false), -1);
  EXPECT_TRUE(Calls("Sync").empty());
  EXPECT_EQ(pLogin->SetNetOption(1, 2), -1);
  Host().RestoreServices();
  EXPECT_EQ(pLogin->SetNetOption(1, 2), 0);
  EXPECT_EQ(Calls("NetEngine", "SetOption").size(), 1u);
}

TEST_F(LoginMgrTest, TheBufferKeepsWhatEarlierRequestsLeft) {
  ILoginMgr* pLogin = Login();
  char* pBuffer = pLogin->GetMsgBuffer();
  ASSERT_EQ(pBuffer, pLogin->GetMsgBuffer());
  std::memcpy(pBuffer, "\x09\x08\x07\x06\x05", 5);
  pLogin->SendMsg(15, 10000, false, false);
  pBuffer[0] = 1;
  pLogin->SendMsg(15, 10000, false, false);
  const auto sent = Sent(15);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].Bytes("body").substr(0, 5), std::string("\x01\x08\x07\x06\x05", 5));
}

TEST_F(LoginMgrTest, OptionRequests) {
  ILoginMgr* pLogin = Login();
  std::memset(pLogin->GetMsgBuffer(), 0x11, 8);
  EXPECT_EQ(pLogin->SendOptionSet(4, 9, 1), 0);
  ASSERT_EQ(Sent(15).size(), 1u);
  EXPECT_EQ(Sent(15)[0].Bytes("body").substr(0, 5), std::string("\x37\x02\x04\x09\x11", 5));
  // Through the safe lock: its answer decides.
  Host().Pack<harness::CNetPack>().SafeLock().SetAnswer(1);
  EXPECT_EQ(pLogin->SendOptionSet(4, 9, 6), 0);
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 6);
  EXPECT_EQ(guarded[0].Int("msg"), 15);
  EXPECT_EQ(guarded[0].Int("a"), -1);
  Host().Pack<harness::CNetPack>().SafeLock().SetAnswer(0);
  EXPECT_EQ(pLogin->SendOptionSet(4, 9, 6), -1);
  EXPECT_EQ(Sent(15).size(), 1u);
  EXPECT_EQ(pLogin->SendOptionQuery(12), 0);
  EXPECT_EQ(Sent(15).back().Bytes("body").substr(0, 4), std::string("\x37\x01\x0c\x09", 4));
}

TEST_F(LoginMgrTest, GuardedOptionWithoutSafeLockSendsNothingButWritesTheBody) {
  Host().RemoveKey(keys::kSafeLock);
  std::memset(Login()->GetMsgBuffer(), 0x11, 8);
  EXPECT_EQ(Login()->SendOptionSet(4, 9, 6), 0);
  EXPECT_TRUE(Calls("SafeLock").empty());
  EXPECT_TRUE(Sent(15).empty());
  EXPECT_EQ(std::string(Login()->GetMsgBuffer(), 5), std::string("\x37\x02\x04\x09\x11", 5)) << "bytes 0-3 only";
}

TEST_F(LoginMgrTest, SmallOperations) {
  ILoginMgr* pLogin = Login();
  struct MapCase {
    int nType, n, nExpected;
  } maps[] = {{0, 3, 5}, {15, 1, 6}, {1, 3, 6}, {1, 0, 5}, {2, 9, 1}, {3, 0, 0}, {11, 0, 0},
              {6, 0, 4}, {16, 0, 4}, {7, 0, 2}, {4, 0, -1}};
  for (const MapCase& c : maps) EXPECT_EQ(pLogin->MapRoleCode(c.nType, c.n), c.nExpected) << c.nType;
  struct BucketCase {
    int nCode, nExpected;  // type 1: k 3 gives 6, any other k 5
  } buckets[] = {{1000, 5}, {1001, 5}, {7001, 6}, {9999, 6}, {10000, 5}, {-5, 5}};
  for (const BucketCase& c : buckets) EXPECT_EQ(pLogin->GetCodeBucket(1, c.nCode), c.nExpected) << c.nCode;
  EXPECT_EQ(pLogin->GetCodeBucket(3, 5000), 0);

  // Eight texts: the listed types differ, everything else shares one.
  std::set<std::string> names;
  for (int n : {0, 1, 2, 3, 9, 91, 92, 4, 5}) names.insert(pLogin->GetProfessionName(n));
  EXPECT_EQ(names.size(), 8u);

  stAccountInfo account;
  for (int i = 0; i < 382; ++i) account.bytes[i] = static_cast<unsigned char>(i);
  pLogin->SetAccountInfo(&account);
  pLogin->SetAccountInfo(nullptr);
  EXPECT_EQ(std::memcmp(pLogin->GetAccountInfo(), &account, sizeof account), 0);
  pLogin->SetLoginValue(-4);
  EXPECT_EQ(pLogin->GetLoginValue(), -4);
  EXPECT_EQ(pLogin->GetNetBarLevel(), 0);
  pLogin->SetZoneConnected(true);
  EXPECT_TRUE(pLogin->IsZoneConnected());
}

TEST_F(LoginMgrTest, DebugModeFollowsTheMarkerFiles) {
  ILoginMgr* pLogin = Login();
  EXPECT_EQ(pLogin->GetDebugMode(true), 0);
  platform::WriteFileAtomic("#49232", "", 0);
  EXPECT_EQ(pLogin->GetDebugMode(false), 0);  // kept until refreshed
  EXPECT_EQ(pLogin->GetDebugMode(true), 1);
  platform::WriteFileAtomic("#FIXPV#", "", 0);
  EXPECT_EQ(pLogin->GetDebugMode(true), 2);
  platform::DeleteFile("#49232");
  platform::DeleteFile("#FIXPV#");
  // Re-read by itself within 51 calls.
  int nCalls = 0;
  while (pLogin->GetDebugMode(false) != 0 && nCalls < 60) ++nCalls;
  EXPECT_LE(nCalls, 51);
  EXPECT_GE(nCalls, 1);
}

TEST_F(LoginMgrTest, AccountNumberIsReadOnlyInDebugModeAndKept) {
  ILoginMgr* pLogin = Login();
  // The account text is the login screen's.
  CallScrambled(account_texts::kFnSetAccount, "'12345', ''");
  EXPECT_EQ(pLogin->GetAccountNumber(), 0u);
  platform::WriteFileAtomic("#49232", "", 0);
  pLogin->GetDebugMode(true);
  EXPECT_EQ(pLogin->GetAccountNumber(), 12345u);
  platform::DeleteFile("#49232");
  pLogin->GetDebugMode(true);
  CallScrambled(account_texts::kFnSetAccount, "'999', ''");
  EXPECT_EQ(pLogin->GetAccountNumber(), 12345u);
}

TEST_F(LoginMgrTest, PrivilegeLevelSendsItsTextOnlyWithALongDelay) {
  ILoginMgr* pLogin = Login();
  pLogin->SetGmLevel(3);
  EXPECT_TRUE(Sent(10).empty());
  EXPECT_EQ(pLogin->GetGmLevel(), 3);
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(10001);
  pLogin->SetGmLevel(4);
  const auto sent = Sent(10);
  ASSERT_EQ(sent.size(), 1u);
  const std::string body = sent[0].Bytes("body");
  EXPECT_EQ(body[0], 0);
  EXPECT_GT(std::strlen(body.c_str() + 1), 0u);
  EXPECT_LT(std::strlen(body.c_str() + 1), 500u);
  pLogin->SetGmLevel(0);
  EXPECT_EQ(Sent(10).size(), 1u);
  EXPECT_EQ(pLogin->GetGmLevel(), 0);
}

TEST_F(LoginMgrTest, RoleListPicksTheLatestAndDropsUnusableEntries) {
  ILoginMgr* pLogin = Login();
  RoleSpec a{"Alpha"}, bad{"Bad"}, b{"Beta"}, c{"Gamma"};
  a.nLastLogin = 100;
  bad.nLevel = 0;
  bad.nLastLogin = 900;
  b.nLastLogin = 500;
  b.nIdLow = 2;
  c.nLastLogin = 500;
  c.nIdLow = 3;
  c.nBody = 3;
  GiveRoles({a, bad, b, c});
  ASSERT_EQ(pLogin->GetRoleCount(), 2);
  EXPECT_EQ(pLogin->GetCurRoleIndex(), 1);
  EXPECT_STREQ(pLogin->GetCurRole()->szName, "Beta");
  ASSERT_NE(pLogin->FindRole("Alpha"), nullptr);
  EXPECT_EQ(pLogin->FindRole("Gamma"), nullptr);
  EXPECT_EQ(pLogin->FindRole(nullptr), nullptr);
  EXPECT_EQ(pLogin->GetRole(2), nullptr);
  EXPECT_EQ(pLogin->GetRole(-1), nullptr);
  pLogin->SetRoleListTop(5);
  EXPECT_EQ(pLogin->GetRoleListTop(), -1);
  pLogin->SetRoleListTop(-3);
  EXPECT_EQ(pLogin->GetRoleListTop(), 0);
  pLogin->SetCurRoleShort(77);
  pLogin->SetCurRoleInt(4242);
  EXPECT_EQ(pLogin->GetCurRole()->nLevel, 77);
  EXPECT_EQ(pLogin->GetCurRole()->nFightCap, 4242);
  EXPECT_TRUE(pLogin->DeleteRole("Beta"));
  EXPECT_FALSE(pLogin->DeleteRole("Beta"));
  EXPECT_EQ(pLogin->GetCurRoleIndex(), 0);
  EXPECT_TRUE(pLogin->DeleteRole("Alpha"));
  EXPECT_EQ(pLogin->GetCurRoleIndex(), -1);
}

TEST_F(LoginMgrTest, RoleListBoundsItsCountsAndAsksForMapOneWhenEmpty) {
  // A count far above the twelve entries the block holds.
  std::string block = logintest::RoleListBlock({RoleSpec{"Only"}}, 30000);
  Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
  EXPECT_EQ(Login()->GetRoleCount(), 1);
  block = logintest::RoleListBlock({}, -7);
  Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
  EXPECT_EQ(Login()->GetRoleCount(), 0);
  const auto posts = Calls("ModuleMgr", "PostEventTo");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Text("target"), "DownloadLogic");
  EXPECT_EQ(posts[0].Int("class"), 6200);
  EXPECT_EQ(posts[0].Int("p1"), 1);
  EXPECT_EQ(posts[0].Int("p2"), 25);
}

TEST_F(LoginMgrTest, LoginStepsSwitchTheStateAndAnnounceTheEntry) {
  Host().Recorder().Clear();
  EXPECT_EQ(Host().SendEvent(2200, 4, 2), 1);
  EXPECT_EQ(State(), UnscrambleText(login_texts::kStateSelectRole));
  auto sends = Calls("ModuleMgr", "SendEvent");
  ASSERT_GE(sends.size(), 1u);
  EXPECT_EQ(sends[0].Int("class"), 3500);
  EXPECT_EQ(sends[0].Int("p1"), 1);
  ASSERT_EQ(Calls("Logger", "Write").size(), 1u);
  EXPECT_EQ(Calls("Logger", "Write")[0].Int("level"), 3);

  Host().Recorder().Clear();
  Host().SendEvent(2200, 4, 3);
  EXPECT_EQ(State(), UnscrambleText(login_texts::kStateGame));
  sends = Calls("ModuleMgr", "SendEvent");
  const int nLoginId = Host().Module("LoginMgr")->GetId();
  std::vector<std::string> got;
  for (const auto& s : sends) {
    if (s.Int("sender") != nLoginId) continue;
    got.push_back(std::to_string(s.Int("class")) + "," + std::to_string(s.Int("id")) + "," + std::to_string(s.Int("p1")) +
                  "," + std::to_string(s.Int("p2")));
  }
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0], "2200,7,0,0");
  EXPECT_EQ(got[1], "2200,8,1,10");
  EXPECT_EQ(got[2], "3500,125,4,0");

  Host().Recorder().Clear();
  Host().SendEvent(2200, 4, 9);
  EXPECT_TRUE(Calls("ModuleMgr", "SendEvent").empty());
  EXPECT_TRUE(Calls("ModuleMgr", "ChangeState").empty());
}

TEST_F(LoginMgrTest, LogoutByStateAndKind) {
  ILoginMgr* pLogin = Login();
  Host().AddStandIn(keys::kFightingCapabilitySystem)->Answers().Set("RecalcFightingCapability", 812);
  GiveRoles({RoleSpec{"Hero"}});
  auto logout = [this](int nKind) { Host().SendEvent(2200, 5, nKind); };
  // The login state: nothing is sent, the capability is still stored.
  logout(1);
  EXPECT_TRUE(Calls("NetEngine").empty());
  EXPECT_EQ(pLogin->GetCurRole()->nFightCap, 812);
  EXPECT_EQ(Calls(keys::kFightingCapabilitySystem, "RecalcFightingCapability")[0].Int("self"), 1);

  SetState(login_texts::kStateGame);
  Host().Recorder().Clear();
  logout(2);
  ASSERT_EQ(Sent(2).size(), 1u);
  EXPECT_EQ(Sent(2)[0].Bytes("body")[0], 0);
  EXPECT_EQ(UiEventTexts(133), std::vector<std::string>{""});
  std::vector<long long> quality;
  for (const auto& s : Calls("ModuleMgr", "SendEvent")) {
    if (s.Int("class") == 3500) quality.push_back(s.Int("p1"));
  }
  EXPECT_EQ(quality, (std::vector<long long>{5, 2}));

  Host().Recorder().Clear();
  logout(4);
  EXPECT_EQ(Sent(4).size(), 1u);
  for (int nKind : {0, 5, -1}) logout(nKind);
  EXPECT_EQ(Calls("NetEngine").size(), 1u);

  // A failed logout send stops before the quality events.
  Host().Pack<harness::CNetPack>().NetEngine().SetSendResult(-1);
  Host().Recorder().Clear();
  logout(1);
  EXPECT_EQ(Calls("NetEngine", "SendRaw").size(), 1u);
  for (const auto& s : Calls("ModuleMgr", "SendEvent")) EXPECT_NE(s.Int("class"), 3500);

  // Without the connection module nothing goes out.
  Host().Pack<harness::CNetPack>().NetEngine().SetSendResult(0);
  Host().RemoveKey(keys::kConnModule);
  Host().Recorder().Clear();
  logout(1);
  EXPECT_TRUE(Calls("NetEngine").empty());
}

TEST_F(LoginMgrTest, QuitHidesLogsOutAndEndsTheLoop) {
  SetState(login_texts::kStateSelectRole);
  Host().SendEvent(2700, 2701, 9);
  Login()->Quit();
  EXPECT_EQ(Calls("Window", "Hide").size(), 1u);
  EXPECT_EQ(Sent(2).size(), 1u);
  ASSERT_EQ(Calls("Kernel", "PostQuitMessage").size(), 1u);
  EXPECT_FALSE(Host().Pack<harness::CUiPack>().Window().IsVisible());
  // After quitting, the server's goodbye only closes the connection.
  Host().Recorder().Clear();
  Deliver(2, std::string(2, '\0'));
  EXPECT_EQ(Calls("ConnModule", "Close").size(), 1u);
  EXPECT_TRUE(Calls("ModuleMgr", "SetState").empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LoginMgrTest, QuitRequestVariants) {
  SetState(login_texts::kStateGame);
  // Without the actor manager: variant 1 does nothing, variant 2 asks.
  Host().RemoveKey(keys::kActorMgr);
  Host().SendEvent(3, 16);
  EXPECT_TRUE(Boxes().empty());
  CallScrambled(login_texts::kFnQuitRequestLauncher);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Int("type"), 2);
  EXPECT_EQ(Boxes()[0].Int("v1"), 17);
  EXPECT_EQ(Boxes()[0].Int("v2"), 17);
  EXPECT_EQ(Boxes()[0].Text("name"), "Check Message");
  Host().RestoreServices();
  // With a countdown the UI counts down instead.
  Host().Pack<harness::CWorldPack>().ActorMgr().SetQuitCountdown(true);
  CallScrambled(login_texts::kFnQuitRequest);
  EXPECT_EQ(UiEventTexts(267), std::vector<std::string>{"1"});
  Host().Pack<harness::CWorldPack>().ActorMgr().SetQuitCountdown(false);
  Host().SendEvent(3, 16);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].Int("type"), 10);
  // Confirming the box quits.
  EXPECT_EQ(Host().UI().AnswerMessageBox(1), 1);
  EXPECT_EQ(Calls("Kernel", "PostQuitMessage").size(), 1u);
}

TEST_F(LoginMgrTest, BoxAnswers) {
  auto answer = [this](int nType, int nAnswer, int nParam) {
    stBoxAnswerRecord record;
    record.nType = nType;
    record.nAnswer = nAnswer;
    record.nBoxId = nParam;
    return Host().Callback(UICB_BOX_ANSWER, 0, &record);
  };
  EXPECT_EQ(answer(10, 0, 0), 0);
  EXPECT_TRUE(Calls("Kernel", "PostQuitMessage").empty());
  Host().Pack<harness::CWorldPack>().ActorMgr().SetQuitCountdown(true);
  EXPECT_EQ(answer(2, 1, 17), 1);
  EXPECT_EQ(UiEventTexts(267), std::vector<std::string>{"2"});
  EXPECT_EQ(answer(99, 1, 136), 1);
  EXPECT_EQ(UiEventTexts(267).size(), 2u);
  Host().Pack<harness::CWorldPack>().ActorMgr().SetQuitCountdown(false);
  SetState(login_texts::kStateSelectRole);
  // The restart box logs out (kind 1); the restart through the launcher
  // then quits, which logs out once more.
  EXPECT_EQ(answer(25, 1, 0), 0);
  EXPECT_EQ(Sent(2).size(), 2u);
  EXPECT_EQ(Calls("Kernel", "PostQuitMessage").size(), 1u);
  // The query box: no roles, so the client quits.
  EXPECT_EQ(answer(27, 1, 0), 0);
  EXPECT_EQ(Calls("Kernel", "PostQuitMessage").size(), 2u);
}

TEST_F(LoginMgrTest, DisconnectNotices) {
  SetState(login_texts::kStateGame);
  Host().SendEvent(2700, 2701, 4);
  // The connection also starts the login screen's request and its box.
  Host().Recorder().Clear();
  Login()->SetOfflineNotice();
  EXPECT_EQ(Host().DeliverMessage(2, std::string(2, '\0')), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Int("type"), 15);
  EXPECT_EQ(Calls("ConnModule", "Close")[0].Int("conn"), 4);
  // The flag is used up: the next goodbye returns to the login state.
  Lua("back = 0; function " + std::string(UnscrambleText(login_texts::kUiBackToLogin)) + "() back = back + 1 end");
  Deliver(2, std::string(2, '\0'));
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(State(), UnscrambleText(login_texts::kStateLogin));
  EXPECT_EQ(LuaNumber("back"), 1);
  // Codes with their own texts open the restart box; 21239 and 21240 share one.
  for (int nCode : {21226, 21238, 21239, 21240, 21241, 5}) Deliver(2, Pack("h", {std::int64_t{nCode}}));
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 6u);
  for (std::size_t i = 1; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].Int("type"), 25);
  EXPECT_EQ(boxes[3].Text("text"), boxes[4].Text("text"));
  EXPECT_NE(boxes[2].Text("text"), boxes[3].Text("text"));
}

TEST_F(LoginMgrTest, LeaveReplyReturnsToRolesOrSwitchesTheZone) {
  SetState(login_texts::kStateGame);
  Deliver(4, std::string(2, '\0'));
  EXPECT_EQ(State(), UnscrambleText(login_texts::kStateSelectRole));
  EXPECT_EQ(Calls("UI", "CallScript").back().Text("name"), UnscrambleText(login_texts::kUiBackToRoles));
  // A refused state switch ends the handling.
  Host().ModuleMgr().SetSetStateResult(-1);
  Host().Recorder().Clear();
  Deliver(4, Pack("h", {std::int64_t{21227}}));
  EXPECT_TRUE(Boxes().empty());
  Host().ModuleMgr().SetSetStateResult(0);
  Deliver(4, Pack("h", {std::int64_t{21227}}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Int("type"), 25);

  // With a pending zone the connection moves the current role there.
  RoleSpec hero{"Hero"};
  hero.nIdLow = 0x1234;
  hero.nIdHigh = 0x56;
  GiveRoles({hero});
  Login()->SwitchZoneLine(3);
  Host().Recorder().Clear();
  Deliver(4, std::string(2, '\0'));
  const auto switches = Calls("ConnModule", "SwitchZone");
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0].Int("zone"), 3);
  EXPECT_EQ(switches[0].Int("low"), 0x1234);
  EXPECT_EQ(switches[0].Int("high"), 0x56);
  EXPECT_EQ(Login()->GetCurRole()->nCurZoneId, 3);
  EXPECT_EQ(Calls("ModuleMgr", "PostEvent").back().Int("id"), 123);  // the zone-wait watch
  EXPECT_EQ(CommitResult(), "false");  // nothing pending any more
}

TEST_F(LoginMgrTest, JumpZoneRequestsAndReplies) {
  struct ReqCase {
    const char* szFn;
    int nOp;
  } requests[] = {{login_texts::kFnJumpQueue, 3}, {login_texts::kFnJumpCancel, 4},
                  {login_texts::kFnJumpSeat, 6}, {login_texts::kFnJumpGo, 1}};
  for (const ReqCase& r : requests) {
    CallScrambled(r.szFn, "7");
    EXPECT_EQ(Sent(107).back().Bytes("body"), std::string({static_cast<char>(r.nOp), 7}));
  }
  struct ReplyCase {
    int nKind;
    int nEvent;
    const char* szText;
  } replies[] = {{2, 407, "4,300"}, {3, 405, "4,300,1"}, {5, 406, "4"}, {6, 405, "4,300,0"}};
  for (const ReplyCase& r : replies) {
    Host().Recorder().Clear();
    Deliver(107, Pack("i B B H", {std::int64_t{0}, std::int64_t{r.nKind}, std::int64_t{4}, std::int64_t{300}}));
    EXPECT_EQ(UiEventTexts(r.nEvent), std::vector<std::string>{r.szText}) << r.nKind;
  }
  // An error shows only the reminder, whatever the kind.
  Host().Recorder().Clear();
  Deliver(107, Pack("i B B H", {std::int64_t{21500}, std::int64_t{2}, std::int64_t{4}, std::int64_t{1}}));
  ASSERT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind")[0].Int("id"), 21500);
  EXPECT_TRUE(Calls("UI", "FireUIEvent").empty());
  // Kind 1 switches the line: leave the world now.
  SetState(login_texts::kStateGame);
  Host().Recorder().Clear();
  Deliver(107, Pack("i B B H", {std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, std::int64_t{0}}));
  EXPECT_EQ(Sent(4).size(), 1u);
  EXPECT_EQ(CommitResult(), "none");  // pending, but no role to move
  // Kind 4 and unknown kinds do nothing; an empty body neither.
  Host().Recorder().Clear();
  Deliver(107, Pack("i B B H", {std::int64_t{0}, std::int64_t{4}, std::int64_t{2}, std::int64_t{0}}));
  Deliver(107, Pack("i B", {std::int64_t{0}, std::int64_t{200}}));
  Host().SendEvent(2700, 107, 0, 0);
  EXPECT_TRUE(Calls("UI", "FireUIEvent").empty());
  EXPECT_TRUE(Calls("NetEngine").empty());
}

TEST_F(LoginMgrTest, QueryAndItsReply) {
  ILoginMgr* pLogin = Login();
  std::memset(pLogin->GetMsgBuffer(), 0x5A, 4);
  CallScrambled(login_texts::kFnQuery);
  ASSERT_EQ(Sent(116).size(), 1u);
  EXPECT_EQ(Sent(116)[0].Bytes("body"), std::string(4, 0x5A));
  Deliver(116, Pack("i", {std::int64_t{0}}));
  EXPECT_TRUE(Boxes().empty());
  Deliver(116, Pack("i", {std::int64_t{1}}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Int("type"), 27);
  // With roles, confirming it calls the relogin script.
  GiveRoles({RoleSpec{"Hero"}});
  Host().UI().AnswerMessageBox(1);
  EXPECT_EQ(Calls("UI", "CallScript").back().Text("name"), UnscrambleText(login_texts::kUiRelogin));
  EXPECT_TRUE(Calls("Kernel", "PostQuitMessage").empty());
}

TEST_F(LoginMgrTest, ScriptFunctions) {
  Host().Pack<harness::CUiPack>().Display().Set(800, 600, 1, 7);
  EXPECT_EQ(LuaNumber("lua_LoginMgr_GetDriverType()"), 7);
  Host().RemoveKey(keys::kDisplay);
  EXPECT_EQ(LuaNumber("lua_LoginMgr_GetDriverType()"), 0);
  CallScrambled(login_texts::kFnSetEnterCount, "6");
  EXPECT_EQ(CallScrambledNumber(login_texts::kFnGetEnterCount), 6);
  EXPECT_EQ(Results(UnscrambleText(login_texts::kFnNothing)), "none");
  // No pending zone: the commit gives false.
  EXPECT_EQ(CommitResult(), "false");

  // Can the player switch the line: busy states and readiness.
  EXPECT_EQ(CallScrambledNumber(login_texts::kFnCanSwitchLine), 1);
  Lua("host.set_actor{states={38}}");
  EXPECT_EQ(CallScrambledNumber(login_texts::kFnCanSwitchLine), 0);
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").back().Int("id"), 21413);
  Lua("host.set_actor{states={}, ready=false}");
  EXPECT_EQ(CallScrambledNumber(login_texts::kFnCanSwitchLine), 0);
  Lua("host.set_actor{behaviour=false}");
  EXPECT_EQ(CallScrambledNumber(login_texts::kFnCanSwitchLine), 1);
}

TEST_F(LoginMgrTest, ShortenTextClampsItsLength) {
  const std::string fn = UnscrambleText(login_texts::kFnShortenText);
  EXPECT_EQ(LuaString(fn + "('abcdefgh', 4)"), "a...");
  EXPECT_EQ(LuaString(fn + "(string.rep('x', 400), 1000)"), std::string(256, 'x') + "...");
  EXPECT_EQ(LuaString(fn + "(string.rep('x', 400), 260)").size(), 259u);
  EXPECT_EQ(LuaString(fn + "('abc', 0)"), "");
  EXPECT_EQ(LuaString(fn + "('abc', -5)"), "");
  EXPECT_EQ(LuaString("tostring(" + fn + "('abc'))"), "nil");
  // A cut never splits a double-byte character.
  EXPECT_EQ(LuaString(fn + "('剑剑剑剑剑剑', 8)"), "剑剑...");
}

TEST_F(LoginMgrTest, OpenTakesOnlyWebAddresses) {
  const std::string fn = UnscrambleText(login_texts::kFnOpen);
  Lua(fn + "('https://example.invalid/news')");
  Lua(fn + "('/etc/passwd')");
  Lua(fn + "('../outside.txt')");
  Lua(fn + "('-n')");
  Lua("host.write_file('readme.txt', 'x')");
  Lua(fn + "('readme.txt')");
  Lua(fn + "('http://a.invalid/x y')");
  Lua(fn + "('file:///etc/passwd')");
  const auto opens = Calls("Shell", "Open");
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].Text("target"), "https://example.invalid/news");
}

TEST_F(LoginMgrTest, GarbageRepliesAreReadWithinTheirRecords) {
  SetState(login_texts::kStateGame);
  GiveRoles({RoleSpec{"Hero"}});
  std::string noise(300, '\0');
  std::uint32_t seed = 12345;
  for (char& c : noise) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  for (int nMsg : {2, 4, 107, 116, 102}) {
    for (std::size_t nSize : {0u, 1u, 3u, 80u, 300u}) Deliver(nMsg, noise.substr(0, nSize));
    EXPECT_EQ(Host().SendEvent(2700, nMsg, 0, 0) >= 0, true);  // no body at all
  }
  // Each garbage body was handled by its handler's rules, none of them crashed
  // (the sanitizer build checks the reads).
  EXPECT_FALSE(Calls("Host", "DeliverMessage").empty());
}

class QualityReportTest : public logintest::LoginTest {
 protected:
  void BeforeStart() override {
    std::string lib;
    ASSERT_TRUE(platform::ReadWholeFile(MV_QUALITY_LIBRARY, lib));
    ASSERT_TRUE(platform::WriteFileAtomic(UnscrambleText(login_texts::kQualityLibrary), lib.data(), lib.size()));
    const std::string list = "ServerList = { { group = 'East', name = 'One', id = 1, addr = { '127.0.0.1:7000' } } }";
    platform::WriteFileAtomic(UnscrambleText(login_texts::kServerListScript1), list.data(), list.size());
  }
  // Stopping joins the report threads.
  std::string Report() {
    Host().Stop();
    std::string text;
    platform::ReadWholeFile("quality_report.txt", text);
    return text;
  }
};

TEST_F(QualityReportTest, ReportsRunOnTheirOwnThread) {
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(42);
  Login()->SetEnterCount(0);
  Login()->Quit();
  const std::string report = Report();
  // Two threads: their lines come in either order.
  ASSERT_NE(report.find("text 42 65567 "), std::string::npos) << report;
  // The text: byte 33, a length, value 1 (with the zone), byte 34, a length, value 2.
  EXPECT_NE(report.find(" 21"), std::string::npos);
  EXPECT_NE(report.find("45617374"), std::string::npos);  // "East"
  EXPECT_NE(report.find("plain 42 65567"), std::string::npos);
}

TEST_F(QualityReportTest, ReportsCanBeSwitchedOff) {
  platform::WriteProfileString("SystemConfig", "nIsSendRSInfo", "0", ".\\config\\systemconfig.ini");
  Login()->SetEnterCount(0);
  Login()->Quit();
  EXPECT_EQ(Report(), "");
}
}  // namespace
