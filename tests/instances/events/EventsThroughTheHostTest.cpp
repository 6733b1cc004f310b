// The events inside the deliverable the stand-in host loads: the hub made
// by its factory and started, its members' script functions registered
// under its id, a donation through the real login manager to the safe
// lock, a scheduled event entered through the login manager's global
// event, and the hub's EnablePreffle reaching the scheduled events.
#include <gtest/gtest.h>

#include <set>

#include "harness/packs/net/NetPack.h"
#include "tests/support/HostTest.h"

namespace {

class EventsThroughTheHostTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn("Itemwise");
    Lua("host.set_answer('Itemwise', 'GetMoney4', 1000)");
    ASSERT_GT(Host().Load("Logonry"), 0);
    LoadAndStart("Realmworks");
    IModule* pHub = Host().Module("Realmworks.Realmworks");
    ASSERT_NE(pHub, nullptr);
    m_nHubId = pHub->GetId();
  }
  int m_nHubId = -1;
};

TEST_F(EventsThroughTheHostTest, MembersRegisterUnderTheHubsIdAndTheirRequestsLeaveThroughTheHost) {
  std::set<std::string> names;
  for (const auto& call : Calls("UI", "RegisterScriptFunc")) {
    if (call.Int("module") == m_nHubId) names.insert(call.Text("name"));
  }
  for (const char* szName : {"lua_QueryDonateInfo", "lua_DonateMoney", "lua_QueryMidAutumnInfo", "lua_ChristmasGift",
                             "lua_ResizeChristmasGiftScreen", "lua_GetSpecificPreffleData", "lua_GetSpecificPreffleUIData",
                             "lua_AllPreffleEnter", "lua_SendGetAllPreffleStateReq", "lua_BuyTicket", "lua_OnShowMainDlg",
                             "lua_GetBounsRate", "lua_GetNewInfo", "lua_GetBounsItemInfo", "lua_RequesRewardStat",
                             "lua_financePlanGetBouns", "lua_CanShowFinancePlanWidget", "lua_GetFinancePlanBounsRate",
                             "lua_getPrestige", "lua_GetVigourItemInfo", "lua_GetActVigourInfo", "lua_BuyItem",
                             "lua_RequestVigourInfo", "lua_GetVigOurRecords", "lua_LuckyRollOprate"}) {
    EXPECT_EQ(names.count(szName), 1u) << szName;
  }

  Lua("host.clear(); lua_DonateMoney(500)");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 6);
  EXPECT_EQ(guarded[0].Int("msg"), 112);
  EXPECT_EQ(guarded[0].Bytes("body").substr(0, 12), std::string("\x1e\x01\xf4\x01\x00\x00\x00\x00\x00\x00\x00\x00", 12));
  EXPECT_EQ(Calls("SafeLock", "Sent").size(), 1u);
  Lua("host.set_safe_lock{kind=6, check='refuse'}; lua_DonateMoney(500)");
  EXPECT_EQ(Calls("SafeLock", "Refused").size(), 1u);
  EXPECT_EQ(Calls("SafeLock", "Sent").size(), 1u);
  Lua("lua_DonateMoney(5000)");
  EXPECT_EQ(Calls("SafeLock", "SendGuarded").size(), 2u) << "more than the silver notes owned";

  Lua("host.set_answer('Kinhearth.Family', 'GetFamilyName', 'Pinewood'); host.clear(); lua_AllPreffleEnter(6)");
  bool bGlobal = false;
  for (const auto& call : Calls("ModuleMgr", "SendEvent")) bGlobal = bGlobal || (call.Int("class") == 4900 && call.Int("id") == 9);
  EXPECT_TRUE(bGlobal);

  Lua("host.call('Realmworks.Realmworks', 'EnablePreffle', 22, 1)");
  EXPECT_EQ(UiEventTexts(593), std::vector<std::string>{"2,22,1,0,0"});

}

// The shops inside the loaded deliverable: a ticket bought through the
// real login manager's buffer and the safe lock, a purchase notice saved at
// the stop into the server's record file, and the file read back by a
// fresh host (the library loaded again, its process-wide state new).
TEST_F(EventsThroughTheHostTest, ShopPurchasesLeaveThroughTheSafeLockAndTheirRecordsOutliveTheHost) {
  Lua("host.clear(); lua_BuyTicket(0)");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 10);
  EXPECT_EQ(guarded[0].Int("msg"), 31);
  EXPECT_EQ(guarded[0].Bytes("body").substr(15, 4), std::string("\x49\x6f\xd6\x04", 4)) << "goods 81162057";

  // No zone record and no actor: the zone (-1) stands for the server.
  const char* const kSetup = "host.set_server_time(1583294400); host.set_actor{main=false}";
  Lua(kSetup);
  Lua("host.deliver(32, host.pack('Hx45ix2z32', 27, 25078, 'Ann 7001')); host.stop()");
  std::string bytes;
  ASSERT_TRUE(m_folder.Read("Config/Original/VigourRecord-123431.dat", bytes));
  EXPECT_EQ(bytes.substr(29, 4), std::string("Ann\0", 4));

  Lua("host.reset(); host.add_standin('Itemwise'); host.load('Logonry'); host.load('Realmworks'); host.start()");
  Lua(kSetup);
  EXPECT_EQ(LuaString("lua_GetVigOurRecords().PlayerName_0"), "Ann");
}

}  // namespace
