// The shop, welfare and automatic fighting through their requests and
// replies: the shop list held to four entries, the paid refresh, the
// wish-gift poll, welfare cool-downs and the action rule, and the start
// of automatic fighting with its refusals and the welfare claim first.
#include "harness/packs/ui/UiPack.h"
#include "tests/instances/activities/VipTest.h"

namespace viptest {
namespace {

// A shop list (type 3, kind 2 or 4) of item ids with their buy counts.
std::string ShopList(int nKind, const std::vector<std::pair<int, int>>& items, int nPaid = 0, std::int64_t nWishStart = 0) {
  // The head takes 10 bytes: kind, two int32 values and the count. Each item adds 5 bytes, so four
  // items end at byte 30, where kind 4 has its paid flag.
  std::string data = Bytes({nKind}) + Pack("iiB", {500, nWishStart, static_cast<std::int64_t>(items.size())});
  for (const auto& it : items) data += Pack("iB", {it.first, it.second});
  if (nKind == 4) {
    // A list with fewer than four items is filled up with zeros, so that byte 30 exists before it
    // is set.
    data.resize(std::max<std::size_t>(data.size(), 31), '\0');
    data[30] = static_cast<char>(nPaid);
  }
  return VipReply(0, 3, data);
}

class ShopTest : public VipTest {
 protected:
  bool AnswerConfirm(int n) { return Host().Pack<harness::CUiPack>().Remind().AnswerConfirm(n); }
  // The ids of the events sent to other modules under one class, in the order they were sent, as
  // texts.
  std::vector<std::string> Global(int nClass) const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("ModuleMgr", "SendEvent")) {
      if (call.Int("class") == nClass) out.push_back(std::to_string(call.Int("id")));
    }
    return out;
  }
};

// Six items arrive and the last two are dropped. No item instance is made for them and their
// counts stay out of the texts.
TEST_F(ShopTest, AShopListKeepsFourEntriesAndBuysTheOneChosen) {
  Reply(ShopList(2, {{101, 0}, {102, 1}, {103, 0}, {104, 2}, {105, 0}, {106, 0}}));
  EXPECT_EQ(Calls(keys::kItemwise, "CreateItemById").size(), 4u);
  EXPECT_EQ(LuaNumber("lua_GetPrivilegeShopData().nShopItem"), 4);
  EXPECT_EQ(LuaNumber("lua_GetPrivilegeShopData().nBlessValue"), 500);
  const std::vector<std::string> texts = VipTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "8, 4, '', '', '', ''"), texts.end());
  EXPECT_EQ(texts.back(), "9, 0, 1, 0, 2");
  Clear();
  // Only the last call is valid. The others name an index outside 0 to 3 or pass one argument too
  // many, and they must send nothing.
  for (const char* szCall : {"lua_BuyVipShopItem(-1)", "lua_BuyVipShopItem(4)", "lua_BuyVipShopItem(100)",
                             "lua_BuyVipShopItem(1, 2)", "lua_BuyVipShopItem(3)"}) {
    Lua(szCall);
  }
  // After the two leading bytes the request carries the index and the item id, 10 bytes in all.
  EXPECT_EQ(SentPrefix(162, 10), std::vector<std::string>{Pack("BBii", {3, 1, 3, 104})});
  // The reply names the coins left, 77, and the index bought, 3. The count of that entry goes from
  // 2 to 3.
  Reply(VipReply(0, 3, Pack("Bii", {1, 77, 3})));
  EXPECT_EQ(VipTexts(), (std::vector<std::string>{"9, 0, 1, 0, 3", "5, 77"}));
  // Another list replaces the entries and returns the old instances.
  Reply(ShopList(2, {{107, 0}}));
  // All four instances go back although the new list fills a single entry.
  EXPECT_EQ(Calls("ItemSystem", "ReleaseInstance").size(), 4u);
}

TEST_F(ShopTest, APaidRefreshNeedsTwentyThousandSilver) {
  // A free refresh needs no silver. The paid one needs exactly 20000, and -1 passes because the
  // silver is read as an unsigned number.
  const struct {
    int nPaid, nSilver;
    bool bSent;
  } cases[] = {{0, 0, true}, {1, 19999, false}, {1, 20000, true}, {1, -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nSilver);
    // The list sets the paid flag anew for each case; the silver is looked up only when the
    // refresh is asked for.
    Reply(ShopList(4, {}, c.nPaid));
    Items().Set("GetMoney4", c.nSilver);
    Clear();
    Lua("lua_SpeedUpReset()");
    ASSERT_TRUE(AnswerConfirm(1));
    EXPECT_EQ(SentPrefix(162, 2), c.bSent ? std::vector<std::string>{Bytes({3, 2})} : std::vector<std::string>{});
    EXPECT_EQ(Reminders(), c.bSent ? std::vector<int>{} : std::vector<int>{55324});
  }
}

// Level 1 has a period of 3600 seconds in the test's table. The gift began 3598 seconds ago, so
// four half-second frames bring the countdown to zero. Only then does the module start to ask.
TEST_F(ShopTest, TheWishGiftIsPolledOncePerSecondUntilItsStateArrives) {
  Event(2600, 1160, 150);
  Event(2600, 1161, static_cast<EventParam>(Now() + 86400));  // level 1: a period of an hour
  Reply(ShopList(4, {}, 0, Now() - 3600 + 2));  // two seconds of the period left
  Clear();
  for (int i = 0; i < 4; ++i) Host().Frame(500);
  EXPECT_EQ(VipTexts().back(), "7, 500, 3600000, '00:00:00'");
  EXPECT_TRUE(Sent(162).empty());
  // Six frames cover three seconds and give three requests, so the pace follows the clock and not
  // the frames.
  for (int i = 0; i < 6; ++i) Host().Frame(500);  // three seconds
  EXPECT_EQ(SentPrefix(162, 2), std::vector<std::string>(3, Bytes({3, 4}))) << "once per second";
  // A start time of 0 replaces the one whose period ran out.
  Reply(ShopList(4, {}));
  Clear();
  for (int i = 0; i < 4; ++i) Host().Frame(500);
  EXPECT_TRUE(Sent(162).empty()) << "answered: the gift waits to be picked";
}

// Scripts name a welfare by its position, 0 to 3, while messages carry the id from the row.
// Position 2 is therefore sent as id 7.
TEST_F(ShopTest, WelfareCoolDownsAndTheActionRule) {
  SetNow(2026, 12, 28, 23, 59, 40);
  Clear();
  Lua("lua_GetWelfare(2)");
  // Positions -1 and 4 lie just outside the four rows and send nothing.
  Lua("lua_GetWelfare(-1)");
  Lua("lua_GetWelfare(4)");
  EXPECT_EQ(SentPrefix(162, 3), std::vector<std::string>{Bytes({2, 1, 7})});
  Reply(VipReply(0, 2, Pack("Bbi", {1, 7, 0})));
  EXPECT_EQ(LuaString("tostring(lua_GetVipFreeData().Welfare[2].bCanGet)"), "false");
  Clear();
  // Twenty seconds from 23:59:40 reach midnight exactly. The first frame leaves 19 of them, and
  // the last makes the welfare claimable again.
  for (int i = 0; i < 20; ++i) Host().Frame(1000);
  const std::vector<std::string> texts = VipTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "3, 2, '00:00:19'");
  EXPECT_EQ(texts.back(), "4") << "claimable at midnight";
  // Action 4100 ties welfare 8: unclaimable for the action's time left.
  Actors().Main().m_states.m_actions[4100].m_nRemainingMs = 5000;
  Clear();
  // The start of the action blocks position 3, whose row names action 4100; the event 1818 below
  // frees it again.
  Event(2600, 1817, 1, 4100);
  EXPECT_EQ(VipTexts(), std::vector<std::string>{"4"});
  EXPECT_EQ(LuaString("tostring(lua_GetVipFreeData().Welfare[3].bCanGet)"), "false");
  Event(2600, 1818, 1, 4100);
  EXPECT_EQ(LuaString("tostring(lua_GetVipFreeData().Welfare[3].bCanGet)"), "true");
  // A state list with every entry a record can hold.
  std::string states = Bytes({2, 255});
  // All 255 entries name the same welfare. Their time is 10:00 on the 28th and the clock stands at
  // midnight, 14 hours later, so the 24-hour cool-down still runs.
  for (int i = 0; i < 255; ++i) states += Pack("bi", {6, static_cast<std::int64_t>(Now())});
  Reply(VipReply(0, 2, states));
  EXPECT_EQ(LuaString("tostring(lua_GetVipFreeData().Welfare[1].bCanGet)"), "false");
  EXPECT_EQ(LuaNumber("lua_GetVipFreeData().Welfare[1].nValue"), 10);
  EXPECT_EQ(LuaNumber("lua_GetVipFreeData().Welfare[0].nMinGetLevel"), 0);
}

// The refusals come first, one for the map and one for the character's state. Then the start goes
// in steps: claim, the claim's reply, the start request, its reply, and only then the event to the
// other modules.
TEST_F(ShopTest, AutomaticFightingClaimsItsAllowanceFirstAndRefusesWhereItMayNot) {
  Actors().SetMapIds(180001, 0);
  Event(2600, 1164);
  EXPECT_EQ(Texts(), std::vector<std::string>{"当前地图禁止开启自动战斗"});
  Actors().SetMapIds(10001, 0);
  Actors().Main().m_states.m_testRefused = {27};
  Clear();
  Lua("lua_StartAutoFight()");
  EXPECT_EQ(Texts(), std::vector<std::string>{"当前无法开启自动战斗"});
  // Both obstacles have to be gone before the start can get as far as the claim.
  Actors().Main().m_states.m_testRefused.clear();
  Clear();
  Lua("lua_SwichAutoFight()");
  EXPECT_EQ(SentPrefix(162, 3), std::vector<std::string>{Bytes({2, 1, 5})}) << "welfare 5 claimed first";
  Clear();
  Reply(VipReply(0, 2, Pack("Bbi", {1, 5, 3600})));
  EXPECT_EQ(SentPrefix(162, 2), std::vector<std::string>{Bytes({1, 5})}) << "and started with the claim's reply";
  Reply(VipReply(0, 1, Pack("Bi", {5, static_cast<std::int64_t>(Now())})));
  EXPECT_EQ(Global(4500), std::vector<std::string>{"2"});
  // The 3600 came with the claim's reply, not with the reply to the start.
  EXPECT_EQ(LuaNumber("select(2, lua_GetAutoFightData())"), 3600);
  Lua("host.set_answer('Castmoor.AutoFight', 'IsRunning', 1)");
  Clear();
  Host().SendEvent(3500, 101, 0, 0, 0, 0);
  EXPECT_EQ(SentPrefix(162, 2), std::vector<std::string>{Bytes({1, 6})});
  EXPECT_EQ(Global(4500), (std::vector<std::string>{"3", "5"}));
}

}  // namespace
}  // namespace viptest
