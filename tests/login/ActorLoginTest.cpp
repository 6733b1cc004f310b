// The character screen through the stand-in host: start, the role list for
// the UI, creation with its name checks, deletion, entry, the server's
// replies in the role-selection state and the forwarding after the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "protocol/Keys.h"
#include "protocol/Keys.h"
#include "contracts/Logonry.h"
#include "tests/login/ActorLoginSupport.h"

namespace {
using actortest::ActorLoginTest;
using logintest::RoleSpec;
using namespace actor_texts;

std::string Code(int nCode, std::size_t nSize = 2) {
  std::string body(nSize, '\0');
  logintest::Put16(body, 0, static_cast<std::uint32_t>(nCode));
  return body;
}

class ActorLoginStartTest : public ActorLoginTest {
 protected:
  void BeforeStart() override {
    ActorLoginTest::BeforeStart();
    Host().Pack<harness::CUiPack>().Window().SetWindowSize(1040, 807);
  }
};

TEST_F(ActorLoginStartTest, StartRegistersPreparesTheSceneAndActivates) {
  // Thirty-one script functions in their order, under the module's id.
  std::vector<std::string> names;
  for (const auto& c : Calls("UI", "RegisterScriptFunc")) {
    if (c.Int("module") == ModuleId()) names.push_back(c.Text("name"));
  }
  ASSERT_EQ(names.size(), 31u);
  EXPECT_EQ(names.front(), Fn(kFnSetListTop));
  EXPECT_EQ(names[14], Fn(login_texts::kFnCallUiScript));
  EXPECT_EQ(names.back(), Fn(kFnNothing));
  std::vector<std::pair<long long, long long>> callbacks;
  for (const auto& c : Calls("UI", "RegisterCallback")) {
    if (c.Int("module") == ModuleId()) callbacks.emplace_back(c.Int("kind"), c.Int("element"));
  }
  EXPECT_EQ(callbacks, (std::vector<std::pair<long long, long long>>{
                           {17, 1027}, {22, 0}, {22, 4}, {22, 33}, {22, 32}, {22, 34}, {23, 0}, {24, 0}, {25, 0},
                           {5, 0}, {8, 0}}));

  // The scene gets its view, the draw device and the model source.
  const auto views = Calls(keys::kRoleScene, "SetViewMode");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].Int("flags"), 0x10000);
  EXPECT_EQ(Calls(keys::kRoleScene, "SetDrawDevice")[0].Int("device"), 1);
  EXPECT_EQ(Calls(keys::kRoleScene, "SetModelSource")[0].Text("source"),
            keys::kModelSource);

  // No zone pending: the role page, and the whole window's size.
  EXPECT_EQ(Calls("UI", "CallScript").back().Text("name"), Fn(kUiShowRoles));
  bool bSize = false;
  for (const auto& c : Calls("ModuleMgr", "SendEvent")) {
    if (c.Int("sender") == ModuleId() && c.Int("class") == 3 && c.Int("id") == 5) {
      EXPECT_EQ(c.Int("p2"), (807 << 16) | 1040);
      bSize = true;
    }
  }
  EXPECT_TRUE(bSize);

  // The stop drops the registrations.
  Host().Stop();
  EXPECT_FALSE(Host().UI().HasScriptFunc(Fn(kFnEnter)));
}

// A zone switch started in the game is committed at start instead of
// showing the role page.
class ActorLoginPendingZoneTest : public testsupport::HostTest {
 protected:
  void StartWithPendingZone(int nState11) {
    ASSERT_GT(Host().Load("Logonry"), 0);
    auto* pLogin = ModuleAs<ILoginMgr>(Host().Module("LoginMgr"));
    std::string block = actortest::RoleBlock({actortest::RoleWithLooks(RoleSpec{"Hero", 0x11, 0x22})});
    Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
    pLogin->SwitchZoneLine(3);
    Host().UI().SetQueryState(11, nState11);
    Host().Start();
    const auto switches = Calls("ConnModule", "SwitchZone");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].Int("zone"), 3);
    EXPECT_EQ(switches[0].Int("low"), 0x11);
    EXPECT_EQ(pLogin->GetCurRole()->nCurZoneId, 3);
    std::vector<std::string> scripts;
    for (const auto& c : Calls("UI", "CallScript")) scripts.push_back(c.Text("name"));
    EXPECT_EQ(std::count(scripts.begin(), scripts.end(), UnscrambleText(kUiShowRoles)), 0);
    EXPECT_EQ(std::count(scripts.begin(), scripts.end(), UnscrambleText(kUiGotoLoading)), nState11 ? 0 : 1);
    EXPECT_EQ(UiEventTexts(422), nState11 ? std::vector<std::string>{"1"} : std::vector<std::string>{});
    EXPECT_EQ(Calls("UI", "SetPageSwitch").back().Int("allow"), 0);
  }
};

TEST_F(ActorLoginPendingZoneTest, ScriptOpensTheLoadingPage) { StartWithPendingZone(0); }
TEST_F(ActorLoginPendingZoneTest, UiEventOpensTheLoadingPage) { StartWithPendingZone(1); }

TEST_F(ActorLoginTest, RoleListForTheUi) {
  EnterRoleScreen({actortest::RoleWithLooks(RoleSpec{"Hero", 1, 0, 1, 2, 10, 1, 1, 500, 4321, 10001}, {}, 0, 7),
                   actortest::RoleWithLooks(RoleSpec{"Mage", 2, 0, 1, 80, 5, 2, 2, 400, 9, 10082}),
                   actortest::RoleWithLooks(RoleSpec{"Nomad", 3, 0, 9, 9, 3, 3, 1, 300, 0, 10005}),
                   actortest::RoleWithLooks(RoleSpec{"Twin", 4, 0, 1, 1, 1, 1, 1, 200, 0, 10001})});
  EXPECT_EQ(LuaNumber(Fn(kFnRoleCount) + "()"), 4);
  Lua(Fn(kFnSetListTop) + "(5)");
  EXPECT_EQ(LuaNumber(Fn(kFnGetListTop) + "()"), 1);  // limited to count - 3
  EXPECT_EQ(LuaNumber(Fn(kFnCurRole) + "()"), 0);     // the latest login

  const std::string hero = Fn(kFnRoleInfo) + "(0)";
  EXPECT_EQ(FieldText(hero, kKeyName), "Hero");
  EXPECT_EQ(FieldText(hero, kKeyZone), "青龙区");
  EXPECT_EQ(FieldNumber(hero, kKeyFightCap), 4321);
  EXPECT_EQ(LuaNumber(hero + ".gmpower"), 7);
  // The profession record of the role's level.
  EXPECT_EQ(FieldNumber(hero, kKeyHp), 900);
  EXPECT_EQ(FieldNumber(hero, kKeyMpMax), 600);
  EXPECT_EQ(FieldNumber(hero, kKeyInt), 22);
  EXPECT_EQ(FieldNumber(hero, kKeyLevel), 10);
  EXPECT_EQ(FieldText(hero, kKeyProfName), Login()->GetProfessionName(1));

  // Where each role stands: zone and map, cached by both.
  struct Place {
    int nIndex;
    const char* szText;
  } places[] = {{0, "East Two·长安城"}, {1, "East Two战场"}, {2, "未知地点"}, {3, "长安城"}, {0, "East Two·长安城"}};
  for (const Place& p : places) {
    EXPECT_EQ(FieldText(Fn(kFnRoleInfo) + "(" + std::to_string(p.nIndex) + ")", kKeyLocation), p.szText) << p.nIndex;
  }
  // A role of another zone number and without a record of its level.
  const std::string nomad = Fn(kFnRoleInfo) + "(2)";
  EXPECT_EQ(FieldText(nomad, kKeyZone), "新区");
  EXPECT_EQ(FieldText(nomad, kKeyHp), "nil");
  // Outside the list: empty texts and zeros.
  for (const char* szIndex : {"4", "-1"}) {
    const std::string none = Fn(kFnRoleInfo) + "(" + szIndex + ")";
    EXPECT_EQ(FieldText(none, kKeyName), "");
    EXPECT_EQ(FieldNumber(none, kKeyProf), 0);
    EXPECT_EQ(LuaNumber(none + ".gmpower"), 0);
  }

  EXPECT_EQ(LuaString("tostring(" + Fn(kFnLoginInfo) + "()." + Fn(kKeyChanged) + ")"), "false");
  EXPECT_EQ(LuaNumber(Fn(kFnCountLooks) + "(1, 1)"), 2);  // hidden and other professions left out
  EXPECT_EQ(LuaNumber(Fn(kFnCountLooks) + "(1, 2)"), 2);
  const std::string prof = Fn(kFnProfInfo) + "(1)";
  EXPECT_EQ(FieldNumber(prof, kKeyVit), 13);
  EXPECT_EQ(FieldNumber(prof, kKeyPower), 10 * 10 + 500);
  EXPECT_EQ(LuaString(prof + ".DESC"), Login()->GetProfessionName(1));
  EXPECT_EQ(FieldNumber(Fn(kFnProfInfo) + "(2)", kKeyPower), 0);
}

TEST_F(ActorLoginTest, CreationRecordAndRequest) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  Lua(Fn(kFnSetZone) + "(-5)");
  EXPECT_EQ(LuaNumber(Fn(kFnGetZone) + "()"), 0);
  Lua(Fn(kFnSetZone) + "(9)");
  EXPECT_EQ(LuaNumber(Fn(kFnGetZone) + "()"), 3);
  Lua(Fn(kFnSetZone) + "(0)");
  const std::string set = Fn(kFnSetCreate) + "{" + Fn(kKeyName) + "='Nova', " + Fn(kKeyProf) + "=1, " + Fn(kKeyBody) +
                          "=1, " + Fn(kKeyThird) + "=4, " + Fn(kKeyLook) + "=2}";
  EXPECT_EQ(LuaString("tostring(" + set + ")"), "true");
  EXPECT_EQ(FieldText(Fn(kFnGetCreate) + "()", kKeyName), "Nova");
  EXPECT_EQ(FieldNumber(Fn(kFnGetCreate) + "()", kKeyThird), 4);

  Lua(Fn(kFnCreate) + "(false)");
  EXPECT_TRUE(Sent(5).empty());
  Lua(Fn(kFnCreate) + "(true)");
  ASSERT_EQ(Sent(5).size(), 1u);
  // Body, profession, 0, zone 0 sent as 1, the second look number, the
  // name in 32 bytes, the third choice.
  std::string expected = Pack("B B B B i z32 B", {std::int64_t{1}, std::int64_t{1}, std::int64_t{0}, std::int64_t{1},
                                                  std::int64_t{102}, std::string("Nova"), std::int64_t{4}});
  EXPECT_EQ(Sent(5)[0].Bytes("body"), expected);

  Lua(Fn(kFnClearCreate) + "()");
  EXPECT_EQ(FieldText(Fn(kFnGetCreate) + "()", kKeyName), "");
  EXPECT_EQ(FieldNumber(Fn(kFnGetCreate) + "()", kKeyProf), 0);
  // Without the connection module nothing is sent.
  Host().RemoveKey(keys::kConnModule);
  Lua(Fn(kFnCreate) + "(true)");
  EXPECT_EQ(Sent(5).size(), 1u);
}

// The name is measured before it is copied; up to 32 bytes fill the field
// whole and go out in message 5 as typed.
TEST_F(ActorLoginTest, CreationNameGoesOutWholeUpToTheFieldWidth) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  auto setName = [this](const std::string& strName) {
    return LuaString("tostring(" + Fn(kFnSetCreate) + "{" + Fn(kKeyName) + "='" + strName + "'})");
  };
  const std::string str31 = std::string(29, 'a') + "剑";
  const std::string str32 = std::string(30, 'c') + "剑";  // ends in a double-byte character
  struct Case {
    std::string strName, strResult, strKept;
  } cases[] = {
      {"Nova", "true", "Nova"},
      {str31, "true", str31},
      {str32, "true", str32},
      {std::string(32, 'b'), "true", std::string(32, 'b')},
      {std::string(33, 'd'), "false", std::string(32, 'b')},  // refused: the last name stays
      {std::string(31, 'e') + "剑", "false", std::string(32, 'b')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setName(c.strName), c.strResult) << c.strName;
    EXPECT_EQ(FieldText(Fn(kFnGetCreate) + "()", kKeyName), c.strKept) << c.strName;
    Lua(Fn(kFnCreate) + "(true)");
    std::string strField = c.strKept;
    strField.resize(32, '\0');
    EXPECT_EQ(Sent(5).back().Bytes("body").substr(8, 32), strField) << c.strName;
  }
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].Int("type"), 4);

  // The server's new role carries the full-width name; the role table reads
  // it by the field's width.
  Host().Recorder().Clear();
  EXPECT_EQ(Host().DeliverMessage(5, Code(0, 2) + actortest::RoleWithLooks(RoleSpec{str32, 9, 0, 2})), 1);
  EXPECT_EQ(FieldText(Fn(kFnRoleInfo) + "(1)", kKeyName), str32);
  EXPECT_EQ(Login()->FindRole(str32.c_str()), Login()->GetRole(1));
  EXPECT_EQ(Login()->FindRole((str32 + "x").c_str()), nullptr);
}

TEST_F(ActorLoginTest, NameCheckAndAutomaticCreation) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  Host().UI().SetAutoCreateControls(true);
  Lua(Fn(kFnCheckName) + "('" + std::string(30, 'n') + "剑x')");
  ASSERT_EQ(Sent(38).size(), 1u);
  EXPECT_EQ(Sent(38)[0].Bytes("body"), std::string(30, 'n') + std::string(2, '\0'));

  const std::string tip = UnscrambleText(kNameTipControl), mark = UnscrambleText(kNameMarkControl);
  auto shown = [this](const std::string& strPath, int nProp) {
    stUIVar var;
    Host().UI().Control(strPath)->Lookup(nProp, 0, var);
    return var;
  };
  // Replies give their texts; only an accepted name sets the mark.
  struct Case {
    int nCode;
    bool bAccepted;
  } cases[] = {{21228, false}, {1033, false}, {21223, false}, {7, false}, {0, true}};
  std::vector<std::string> texts;
  for (const Case& c : cases) {
    Deliver(38, Code(c.nCode));
    texts.push_back(shown(tip, UIVAR_TEXT3).strValue);
    EXPECT_EQ(shown(mark, UIVAR_MARK).dValue, c.bAccepted ? 1.0 : 0.0) << c.nCode;
  }
  EXPECT_EQ(texts[1], texts[2]);
  EXPECT_NE(texts[0], texts[1]);
  EXPECT_EQ(texts[3], "");
  EXPECT_NE(texts[4], "");
  EXPECT_NE(shown(mark, UIVAR_TIP).strValue, "");
  EXPECT_TRUE(Sent(5).empty());  // automatic creation is off

  // With it on: one create request, however often the name is accepted.
  Lua(Fn(kFnAutoCreate) + "(true)");
  Deliver(38, Code(0));
  Deliver(38, Code(0));
  EXPECT_EQ(Sent(5).size(), 1u);
  Lua(Fn(kFnCheckName) + "('Other')");
  EXPECT_EQ(Sent(38).size(), 1u);  // no check while the create reply is awaited
  Deliver(5, Code(21225));
  Lua(Fn(kFnCheckName) + "('Other')");
  EXPECT_EQ(Sent(38).size(), 2u);
}

TEST_F(ActorLoginTest, CreateReplies) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  for (int nCode : {1021, 21223, 21232, 21224, 21225, 21228, 4}) Deliver(5, Code(nCode));
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], "本服务器人数已经爆满，请选择其它服务器创建角色");
  EXPECT_EQ(texts[1], texts[2]);  // 21223 and 21232 share a text
  EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), 5u);

  // Success: the new role joins the list and the role page is shown again.
  std::string body = Code(0, 2) + actortest::RoleWithLooks(RoleSpec{"Nova", 9, 0, 2});
  Host().Recorder().Clear();
  EXPECT_EQ(Host().DeliverMessage(5, body), 1);
  EXPECT_EQ(Login()->GetRoleCount(), 2);
  EXPECT_STREQ(Login()->GetCurRole()->szName, "Nova");
  EXPECT_EQ(Calls("UI", "CallScript").back().Text("name"), Fn(kUiShowRoles));

  // Outside the role-selection state the replies are not this module's.
  SetState(login_texts::kStateLogin);
  EXPECT_EQ(Host().DeliverMessage(5, body), 0);
  EXPECT_EQ(Login()->GetRoleCount(), 2);
}

TEST_F(ActorLoginTest, DeletionGoesThroughTheSafeLock) {
  EnterRoleScreen({RoleSpec{"Hero", 0x01020304, 0x0A0B0C0D}, RoleSpec{"Mage", 5, 6, 1, 80, 10, 1, 1, 900}});
  Lua(Fn(kFnDelete) + "(0)");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 3);
  EXPECT_EQ(guarded[0].Int("msg"), 6);
  EXPECT_EQ(guarded[0].Int("flag"), 1);
  EXPECT_EQ(guarded[0].Int("a"), -1);
  EXPECT_EQ(guarded[0].Int("b"), -1);
  EXPECT_EQ(guarded[0].Bytes("body").substr(0, 8), Pack("I I", {std::int64_t{0x01020304}, std::int64_t{0x0A0B0C0D}}));
  EXPECT_TRUE(Sent(6).empty());
  for (const char* szIndex : {"2", "-1"}) Lua(Fn(kFnDelete) + "(" + szIndex + ")");
  Host().RemoveKey(keys::kSafeLock);
  Lua(Fn(kFnDelete) + "(1)");
  EXPECT_EQ(Calls("SafeLock", "SendGuarded").size(), 1u);

  // The reply names the deleted role.
  Host().Recorder().Clear();
  Deliver(6, Code(0) + "Hero");
  EXPECT_EQ(Login()->GetRoleCount(), 1);
  EXPECT_EQ(Calls("UI", "CallScript").back().Text("name"), Fn(kUiShowRoles));
  Deliver(6, Code(0) + std::string(40, 'x'));  // no such role; the name is bounded by its field
  Deliver(6, Code(21237));
  Deliver(6, Code(99));
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), 4u);
  EXPECT_EQ(Login()->GetRoleCount(), 1);
}

TEST_F(ActorLoginTest, EnteringSendsTheRoleEnterRequest) {
  EnterRoleScreen({RoleSpec{"Hero", 0x11, 0x22, 1, 1}});
  Host().Pack<harness::CNetPack>().ConnModule().SetEnterParam(77);
  Host().Pack<harness::CLoginPack>().RoleSelect().brimlet.Answers().Set("GetQualityLevel", 3);
  Host().Pack<harness::CLoginPack>().RoleSelect().brimlet.Answers().Set("GetQualityFlags", 0x105);
  Host().AddStandIn(keys::kDownloadLogic);
  Lua(Fn(kFnEnter) + "(0)");  // the role's zone is the connected one
  ASSERT_EQ(Sent(3).size(), 1u);
  EXPECT_EQ(Sent(3)[0].Bytes("body"), Pack("I I i B B", {std::int64_t{0x11}, std::int64_t{0x22}, std::int64_t{77},
                                                          std::int64_t{0}, std::int64_t{3 * 2 + 5}}));
  EXPECT_EQ(Calls("DownloadLogic", "OnRoleEnter").size(), 1u);
  bool bPosted = false;
  for (const auto& c : Calls("ModuleMgr", "PostEvent")) bPosted |= c.Int("class") == 3500 && c.Int("id") == 122;
  EXPECT_TRUE(bPosted);

  // Without "Brimlet" the quality code is 0; bad indexes send nothing.
  Host().RemoveKey(keys::kBrimlet);
  Lua(Fn(kFnEnter) + "(0)");
  EXPECT_EQ(Sent(3).back().Bytes("body")[13], '\0');
  for (const char* szIndex : {"1", "-1"}) Lua(Fn(kFnEnter) + "(" + szIndex + ")");
  EXPECT_EQ(Sent(3).size(), 2u);
}

TEST_F(ActorLoginTest, EnteringWithAPendingZoneSwitchesTheZone) {
  EnterRoleScreen({RoleSpec{"Hero", 0x11, 0x22, 1, 1}});
  Login()->SwitchZoneLine(2);  // pending, and zone 2 is now connected
  Host().Recorder().Clear();
  Lua(Fn(kFnEnter) + "(0)");
  EXPECT_TRUE(Sent(3).empty());
  const auto switches = Calls("ConnModule", "SwitchZone");
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0].Int("zone"), 2);
  EXPECT_EQ(switches[0].Int("high"), 0x22);
  EXPECT_EQ(Login()->GetRole(0)->nCurZoneId, 2);
  EXPECT_EQ(LuaString("tostring(" + Fn(login_texts::kFnCommitZone) + "())"), "false");  // no longer pending
}

// With the character screen loaded the login manager's commit script
// function moves the current role.
TEST_F(ActorLoginTest, CommitZoneScriptFunctionMovesTheRole) {
  EnterRoleScreen({RoleSpec{"Hero", 0x11, 0x22, 1, 1}});
  Login()->SwitchZoneLine(2);
  const std::string commit = "tostring(" + Fn(login_texts::kFnCommitZone) + "())";
  EXPECT_EQ(LuaString(commit), "true");
  ASSERT_EQ(Calls("ConnModule", "SwitchZone").size(), 1u);
  EXPECT_EQ(Calls("ConnModule", "SwitchZone")[0].Int("zone"), 2);
  EXPECT_EQ(Login()->GetRole(0)->nCurZoneId, 2);
  EXPECT_EQ(LuaString(commit), "false");
}

TEST_F(ActorLoginTest, RoleEnterReplyMovesOnAndForwardsLaterMessages) {
  EnterRoleScreen({RoleSpec{"Hero", 0x11, 0x22, 1, 1}});
  const std::string screen = UnscrambleText(login_texts::kStateSelectRole);
  // Before the entry nothing is forwarded.
  Deliver(77, std::string(4, '\1'));
  EXPECT_TRUE(Calls("ModuleMgr", "ForwardEvent").empty());

  Login()->SetGmLevel(0);
  std::string body(842, '\0');
  body[6] = 5;
  logintest::Put32(body, 834, 1234);
  logintest::Put32(body, 838, 5678);
  EXPECT_EQ(Host().DeliverMessage(3, body), 1);
  EXPECT_EQ(Calls("ConnModule", "OnRoleEnterReply").size(), 1u);
  EXPECT_EQ(State(), "stateGame");  // the state the game and item logic test for
  EXPECT_EQ(Login()->GetGmLevel(), 5);
  EXPECT_TRUE(Login()->IsGmMode());
  const auto entered = Calls(keys::kEnterSink, "OnRoleEntered");
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0].Int("a"), 1234);
  EXPECT_EQ(entered[0].Int("b"), 5678);
  ASSERT_EQ(Calls("ModuleMgr", "ForwardEvent").size(), 1u);
  bool bZoneWatch = false;  // the loading page's zone-wait watch is told
  for (const auto& c : Calls("ModuleMgr", "PostEvent")) bZoneWatch |= c.Int("class") == 3500 && c.Int("id") == 123;
  EXPECT_TRUE(bZoneWatch);

  // Messages still arriving on the character screen go on to the host.
  Host().ModuleMgr().SetState(screen);
  Deliver(77, std::string(4, '\1'));
  const auto forwarded = Calls("ModuleMgr", "ForwardEvent");
  ASSERT_EQ(forwarded.size(), 2u);
  EXPECT_EQ(forwarded[1].Int("id"), 77);
  // A higher level already held is kept.
  Login()->SetGmLevel(9);
  Deliver(3, body);
  EXPECT_EQ(Login()->GetGmLevel(), 9);
}

TEST_F(ActorLoginTest, RoleEnterRefusals) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  std::string frozen = Code(21219, 6);
  logintest::Put32(frozen, 2, 90061);
  std::string blocked = Code(21221, 6) + "封号" + std::string(300, 'z');
  for (const std::string& body : {frozen, blocked, Code(1035), Code(4)}) Deliver(3, body);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].Int("type"), 4);
  EXPECT_NE(boxes[0].Text("text").find("1天1小时1分1秒"), std::string::npos);
  EXPECT_EQ(boxes[1].Int("type"), 25);
  EXPECT_NE(boxes[1].Text("text").find("封号" + std::string(251, 'z')), std::string::npos);
  EXPECT_EQ(boxes[1].Text("text").find(std::string(252, 'z')), std::string::npos);  // 255 characters at most
  EXPECT_EQ(boxes[2].Int("type"), 25);
  EXPECT_EQ(boxes[0].Text("name"), "Check Message");
  EXPECT_EQ(State(), UnscrambleText(login_texts::kStateSelectRole));
  EXPECT_TRUE(Calls("ModuleMgr", "ForwardEvent").empty());
}

TEST_F(ActorLoginTest, RoleScreenRequestAndItsReplies) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  Host().UI().SetAutoCreateControls(true);
  const std::string panel = UnscrambleText(kReqPanelControl), text = UnscrambleText(kReqTextControl);
  auto textShown = [this, &text]() {
    stUIVar var;
    Host().UI().Control(text)->Lookup(UIVAR_TEXT, 0, var);
    return var.strValue;
  };
  auto reply = [](int nFlag, int nKind, std::uint32_t v5, std::uint32_t v9, std::uint32_t s, int nPos, int nGroup) {
    return Pack("i B I I I s4 H H", {std::int64_t{nFlag}, std::int64_t{nKind}, std::int64_t{v5}, std::int64_t{v9},
                                     std::int64_t{s}, std::string("\x01\x02\x03\x04"), std::int64_t{nPos},
                                     std::int64_t{nGroup}});
  };
  EXPECT_EQ(Host().DeliverMessage(115, reply(1, 2, 1, 2, 61, 4, 7)), 0);
  EXPECT_EQ(Host().UI().Control(text), nullptr);  // ignored
  Deliver(115, reply(0, 2, 0x51, 0x52, 61, 4, 7));
  EXPECT_EQ(textShown(), "排队中：第7组第5位，预计等待2分钟");
  stUIVar shown;
  EXPECT_TRUE(Host().UI().Control(panel)->Lookup(UIVAR_SHOWN, 0, shown));
  Deliver(115, reply(0, 2, 0x51, 0x52, 60, 4, 7));
  EXPECT_EQ(textShown(), "排队中：第7组第5位，预计等待60秒");
  Lua(Fn(kFnReqAccept) + "()");
  // Kind 1 and the stored values from bytes 5, 9 and 17 of the reply.
  EXPECT_EQ(Sent(115).back().Bytes("body"),
            Pack("B i i i", {std::int64_t{1}, std::int64_t{0x51}, std::int64_t{0x52}, std::int64_t{0x04030201}}));

  // Kind 3 stores the value at 13 as the third; a panel kept hidden by its
  // style is not shown.
  Host().UI().Control(panel)->Store(stUIVar{UIVAR_SHOWN, 0, 0.0, ""});
  Host().UI().Control(panel)->SetStyle(0x80);
  Deliver(115, reply(0, 3, 0x61, 0x62, 0x63, 0, 0));
  EXPECT_NE(textShown().find("已轮到"), std::string::npos);
  Host().UI().Control(panel)->Lookup(UIVAR_SHOWN, 0, shown);
  EXPECT_EQ(shown.dValue, 0.0);
  Lua(Fn(kFnReqCancel) + "()");
  EXPECT_EQ(Sent(115).back().Bytes("body"),
            Pack("B i i i", {std::int64_t{3}, std::int64_t{0x61}, std::int64_t{0x62}, std::int64_t{0x63}}));
}

TEST_F(ActorLoginTest, LogoutAndQuitGoToTheLoginManager) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  Lua(Fn(kFnBackToLogin) + "()");
  Lua(Fn(kFnQuitGame) + "()");
  const auto commands = Calls("Kernel", "SendCommand");
  ASSERT_EQ(commands.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(commands[i].Int("sender"), ModuleId());
    EXPECT_EQ(commands[i].Int("a1"), Host().Module("LoginMgr")->GetId());
    EXPECT_EQ(commands[i].Int("a2"), 2200);
    EXPECT_EQ(commands[i].Int("a3"), 5);
    EXPECT_EQ(commands[i].Int("a4"), i == 0 ? 3 : 1);
  }
  // The launcher proxy was not open: no quit.
  EXPECT_TRUE(Calls("Kernel", "PostQuitMessage").empty());
  Lua(Fn(login_texts::kFnCallUiScript) + "('RoleUI_Help')");
  EXPECT_EQ(Calls("UI", "CallScript").back().Text("name"), "RoleUI_Help");
}

}  // namespace
