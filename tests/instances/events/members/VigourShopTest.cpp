// The vigour shop through the hub: goods from the info reply, the quantity
// limit checked at every step up to the request, error replies, the week,
// and the buy records in their per-server file, also written by two client
// processes at once.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "framework/ByteReader.h"
#include "harness/core/LuaHostApi.h"
#include "instances/events/members/VigourShop.h"
#include "tests/instances/events/TwoClients.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

using eventstest::InProcessHubTest;

// Drives the shop from both sides, as the server through reply bodies built byte by byte and as
// the player through the script functions, dialog callbacks and box answers. Each result is read
// from the calls the host recorded, from the script getters or from the record file. The goods
// table, the actor's vigour and zone, and the server clock set in SetUp decide the expected
// numbers, so changing one of them shifts the expectations of several tests. Starting the hub
// brings in the record file and stopping it saves, so the tests write files before StartHub and
// read them after StopHub.
constexpr long long kAreaTwo = 2LL << 56;
// The number follows from the area and the zone, as in the server change test: (2 * 10 + 7) * 121
// is 3267, and 3267 ^ 123486 is 126621.
constexpr const char* kServerSevenFile = "Config/Original/VigourRecord126621.dat";

std::string Int32(std::int32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF);
  return s;
}

// A group-29 reply: INFO with one activity pair and its goods, or BUY.
std::string VigourReply(int nOp, int nError, const std::vector<std::pair<int, int>>& goods, int nVigour = 40) {
  std::string body(120, '\0');
  body[0] = 29;
  body[1] = static_cast<char>(nError & 0xFF);
  body[2] = static_cast<char>((nError >> 8) & 0xFF);
  body[3] = static_cast<char>(nOp);
  // The goods block starts at a different place in each reply, and its count stands four bytes in.
  // For INFO the count is at byte 49 and the goods run from byte 50; for BUY they are at 12 and
  // 13.
  const std::size_t nGoods = nOp == 1 ? 45 : 8;
  if (nOp == 1) {
    body[4] = 2;  // one known activity and one unknown
    // Two pairs of an activity and its count: activity 3 done 4 times, which the table in SetUp
    // has, and activity 9, which it does not.
    body[5] = 3, body[6] = 4, body[7] = 9, body[8] = 1;
    // The vigour lies behind the goods at byte 98. With six bytes for each of the goods from byte
    // 50, eight of them fit before they would overwrite it.
    body[98] = static_cast<char>(nVigour & 0xFF);
    body[99] = static_cast<char>((nVigour >> 8) & 0xFF);
  }
  body[nGoods + 4] = static_cast<char>(goods.size());
  // Each of the goods takes six bytes: a four-byte id, a one-byte count and one byte left at zero.
  for (std::size_t i = 0; i < goods.size(); ++i) {
    body.replace(nGoods + 5 + 6 * i, 4, Int32(goods[i].first));
    body[nGoods + 9 + 6 * i] = static_cast<char>(goods[i].second);
  }
  return body;
}

// Eleven bytes: group 29, operation 2, the index in the list, the goods' id and the count. Index
// and id both travel, and Buys cuts the sent bodies to this length.
std::string BuyRequest(int nIndex, int nGoods, int nCount) {
  return std::string("\x1d\x02", 2) + Int32(nIndex) + Int32(nGoods) + std::string(1, static_cast<char>(nCount));
}

// A buy record of the file: name, item, count, yymmddhhmmss.
std::string Record(const std::string& name, int nItem, long long nTime) {
  std::string bytes = name;
  // The name field has a fixed 32 bytes, padded with zeros, so that each record comes to 32 + 4 +
  // 4 + 8 = 48 bytes.
  bytes.resize(32, '\0');
  bytes += Int32(nItem) + Int32(1);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((static_cast<unsigned long long>(nTime) >> (8 * i)) & 0xFF);
  return bytes;
}
std::string RecordFile(const std::vector<std::string>& records) {
  // The 21 bytes include the name's closing zero, hence the explicit length. The 3 follows at byte
  // 21, the record count at byte 25 and the first record at byte 29.
  std::string bytes = std::string("Mv5VIGOURITEMBUYINFO\0", 21) + Int32(3) + Int32(static_cast<std::int32_t>(records.size()));
  for (const std::string& r : records) bytes += r;
  return bytes;
}
std::vector<std::string> NamesIn(const std::string& file) {
  std::vector<std::string> names;
  // A file without a full header gives no names. The loop below also stops at the end of the
  // bytes, so a count larger than the file holds does not read past it.
  if (file.size() < 29) return names;
  const int n = CByteReader(file.data(), file.size()).I32(25);
  for (int i = 0; i < n && 29 + 48 * static_cast<std::size_t>(i + 1) <= file.size(); ++i) {
    names.emplace_back(CByteReader(file.data(), file.size()).Text(29 + 48 * static_cast<std::size_t>(i), 32));
  }
  return names;
}

class VigourShopTest : public InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    // Each row gives the goods' id, the item it stands for and the price in vigour: 5001 costs
    // 100, 5002 costs 1, and 5003 has the price 0. The row size is 4 + 32 + 4 + 16 + 4 = 60.
    Lua("host.add_table{type=86, row_size=60, format='ix32ix16i', rows={{5001, 7001, 100}, {5002, 7002, 1}, {5003, 7003, 0}}}");
    // The second field decides whether the activity is shown; row 4 has 0 there. The 900 in row 3
    // is the key of the entry name added next.
    Lua("host.add_table{type=128, row_size=553, format='BBz32bhiz512', rows={{3, 1, 'Run', 5, 10, 900, 'tip'},"
        "{4, 0, 'Hidden', 1, 1, 0, ''}}}");
    Lua("host.add_table{type=1, row_size=130, format='ix62z64', rows={{900, 'Entry'}}}");
    Lua("host.set_answer('Itemwise', 'GetColoredItemName', 'Gem'); host.set_answer('Itemwise', 'GetItemLinkName', '[Gem]')");
    Lua("host.set_answer('LoginMgr', 'GetCurZoneId', 7)");
    SetActor(250, 7);
    SetServerTime(2020, 3, 4, 12, 0, 0);  // a Wednesday
  }
  // Attribute 149 is the vigour that buying is measured against, apart from the 40 that the info
  // reply carries for display.
  void SetActor(int nVigour, int nZone) {
    Lua("host.set_actor{gid=" + std::to_string(kAreaTwo) + ", zone=" + std::to_string(nZone) + ", attrs={[149]=" +
        std::to_string(nVigour) + "}}");
  }
  void Reply(const std::string& body) { Send(2700, 112, reinterpret_cast<EventParam>(Body(body))); }
  // The id 9999 is not in the table and drops out, so the list keeps index 0 for 5001, 1 for 5002
  // and 2 for 5003.
  void Offer() { Reply(VigourReply(1, 0, {{5001, 9}, {9999, 1}, {5002, 3}, {5003, 1}})); }
  void Notice(const std::string& text) { Send(2700, 32, reinterpret_cast<EventParam>(Body(NoticeBody(25078, text)))); }
  std::vector<std::string> Buys() { return RequestBodiesOf(11); }
  std::vector<std::string> RequestBodiesOf(std::size_t nBytes) {
    std::vector<std::string> bodies;
    for (const auto& call : RequestCalls("LoginMgr", "SendMsg", 112)) bodies.push_back(call.Bytes("body").substr(0, nBytes));
    return bodies;
  }
  std::string File(const std::string& strName) {
    std::string bytes;
    m_folder.Read(strName, bytes);
    return bytes;
  }
};

TEST_F(VigourShopTest, TheInfoReplyListsKnownGoodsAndActivitiesAndItsErrorsChangeNothing) {
  StartHub();
  Lua("host.clear()");
  Offer();
  // One activity, three goods, then the reply's vigour with the time from Wednesday noon to Monday
  // midnight.
  EXPECT_EQ(UiEventTexts(347), (std::vector<std::string>{"1, 1", "2, 3", "3, 40, '4天12小时'"}));
  EXPECT_EQ(LuaNumber("lua_GetVigourItemInfo(1).itemID"), 7002) << "the goods missing from the table are skipped";
  EXPECT_EQ(LuaNumber("lua_GetVigourItemInfo(0).dalyLeft"), -1);
  // Indexes past the end and below zero return no value at all, rather than nil, which select
  // would count as one.
  EXPECT_EQ(LuaNumber("select('#', lua_GetVigourItemInfo(3))"), 0);
  EXPECT_EQ(LuaNumber("select('#', lua_GetVigourItemInfo(-1))"), 0);
  EXPECT_EQ(LuaString("lua_GetActVigourInfo(0).actEnteryName .. lua_GetActVigourInfo(0).actCurTimes"), "Entry4");
  EXPECT_EQ(LuaNumber("select('#', lua_GetActVigourInfo(1))"), 0) << "a hidden row is no activity";

  // An error reply is shown and its goods ignored; without the reminder
  // module it is still not taken for a success.
  Lua("host.clear()");
  // If this list were taken over, one entry would remain and index 2 would be empty; finding 7003
  // there shows that the old list still stands.
  Reply(VigourReply(2, 5, {{5002, 1}}));
  ASSERT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
  EXPECT_EQ(LuaNumber("lua_GetVigourItemInfo(2).itemID"), 7003);
  StopHub();
  // The module is taken away between two runs of the hub, and the goods are offered anew because
  // the second hub starts without them.
  Host().RemoveKey("RemindSystem");
  StartHub();
  Offer();
  Reply(VigourReply(2, 5, {{5002, 1}}));
  EXPECT_EQ(LuaNumber("lua_GetVigourItemInfo(2).itemID"), 7003);
}

TEST_F(VigourShopTest, ABuyTakesTheSmallerOfTheVigourAndTheDailyLimit) {
  StartHub();
  Offer();
  struct Case {
    int nVigour;
    int nDaily;  // -2: unset
    const char* szCall;
    std::string ask;   // the quantity dialog's text, or ""
    std::string text;  // the free text shown, or ""
    std::string buy;   // the request, or ""
  };
  // With 250 vigour and a price of 100 two can be paid for, so the dialog opens with "2,2"; a
  // daily limit of 1 lowers that to "1,1". At price 1, 10000 vigour would pay for far more than
  // the 99 offered. Without a second argument, or with 0, no dialog opens and one piece is
  // requested at once. Index 3 is past the three goods and does nothing.
  const Case cases[] = {
      {250, -2, "lua_BuyItem(0, 1)", "2,2,1587,0,1587,0, 0", "", ""},
      {250, -1, "lua_BuyItem(0, 1)", "2,2,1587,0,1587,0, 0", "", ""},
      {250, 1, "lua_BuyItem(0, 1)", "1,1,1587,0,1587,0, 0", "", ""},
      {250, 0, "lua_BuyItem(0, 1)", "", "该物品已超出当日可购买上限", ""},
      {10000, -2, "lua_BuyItem(1, 1)", "99,99,1587,0,1587,0, 1", "", ""},
      {50, -2, "lua_BuyItem(0)", "", "活跃度不足", ""},
      {250, -2, "lua_BuyItem(2, 1)", "", "活跃度不足", ""},  // no price, not on offer
      {250, -2, "lua_BuyItem(0)", "", "", BuyRequest(0, 5001, 1)},
      {250, -2, "lua_BuyItem(0, 0)", "", "", BuyRequest(0, 5001, 1)},
      {250, -2, "lua_BuyItem(3, 1)", "", "", ""},
      {250, -2, "lua_BuyItem(-1)", "", "", ""},
      {250, -2, "lua_BuyItem()", "", "", ""},
  };
  for (const Case& c : cases) {
    SetActor(c.nVigour, 7);
    // -2 is passed on as -1, and with that answer the vigour alone sets the quantity. A limit of 0
    // is different: it refuses the purchase with a text.
    Lua("host.set_answer('MallSystem', 'GetDailyLeft5001', " + std::to_string(c.nDaily == -2 ? -1 : c.nDaily) + ")");
    Lua(std::string("host.clear(); ") + c.szCall);
    EXPECT_EQ(UiEventTexts(56), c.ask.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ask}) << c.szCall;
    EXPECT_EQ(Texts("RemindSystem", "ShowText"), c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text})
        << c.nVigour << " " << c.szCall;
    EXPECT_EQ(Buys(), c.buy.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.buy}) << c.szCall;
  }
}

TEST_F(VigourShopTest, TheTypedCountAndTheBoxAnswerAreCheckedAgainBeforeTheBuyIsSent) {
  StartHub();
  Offer();
  // Packs what the quantity dialog sends back: the typed amount in front of the same 1587, 0,
  // 1587, 0 and index that end the dialog's text. The result is 1 when the shop took the input and
  // 0 when it left it to others.
  const auto input = [this](int nAmount, int nWidgetA, int nWidgetB, int nIndex) {
    const std::string args = std::to_string(nAmount) + ", " + std::to_string(nWidgetA) + ", 0, " + std::to_string(nWidgetB) +
                             ", 0, " + std::to_string(nIndex);
    return LuaNumber("(host.callback(34, 1587, host.pack('iiiiii', " + args + ")))");
  };
  Lua("host.clear()");
  EXPECT_EQ(input(2, 1587, 1587, 0), 1);
  const auto boxes = Calls("UI", "MessageBox");
  ASSERT_EQ(boxes.size(), 1u);
  // The marks in the text take two digits, so "/C16200" is /C16 followed by 200, the cost of two
  // at 100 each, and "/C122" is /C12 followed by the count 2.
  EXPECT_EQ(boxes[0].Text("text"), "是否消耗 /C16200 /C00活跃点购买 /C122 /C00个 Gem");
  EXPECT_EQ(boxes[0].Int("v2"), 57);
  Lua("host.answer_box(1)");
  EXPECT_EQ(Buys(), std::vector<std::string>{BuyRequest(0, 5001, 2)});

  // More than may be bought, a count below 1, or another widget: no box.
  Lua("host.clear()");
  // Three would cost 300 of the 250 vigour. Input that is refused for its amount or index still
  // returns 1, because it came from the shop's own widget.
  EXPECT_EQ(input(3, 1587, 1587, 0), 1);
  EXPECT_EQ(input(0, 1587, 1587, 0), 1);
  EXPECT_EQ(input(2, 1587, 1581, 0), 0);
  EXPECT_EQ(input(2, 1587, 1587, 7), 1);
  EXPECT_TRUE(Calls("UI", "MessageBox").empty());

  // The box answered after the vigour was spent elsewhere, or after the
  // list changed under its index, buys nothing.
  EXPECT_EQ(input(2, 1587, 1587, 0), 1);
  // The box was opened for two pieces at 200 in all, which 150 no longer covers when the answer
  // comes.
  SetActor(150, 7);
  Lua("host.clear(); host.answer_box(1)");
  EXPECT_TRUE(Buys().empty());
  SetActor(250, 7);
  EXPECT_EQ(input(2, 1587, 1587, 0), 1);
  // Index 0 now holds 5002 at price 1, which 250 vigour would easily pay for, so it is the changed
  // goods and not the price that stops this purchase.
  Reply(VigourReply(2, 0, {{5002, 1}, {5001, 1}}));
  Lua("host.clear(); host.answer_box(1)");
  EXPECT_TRUE(Buys().empty());
}

TEST_F(VigourShopTest, TheWeekEndsAtMondayMidnight) {
  StartHub();
  struct Case {
    int nDay, nHour, nMinute, nSecond;
    int nSeconds;
    const char* szText;
  };
  // 1 March 2020 is a Sunday.
  const Case cases[] = {{1, 23, 59, 30, 30, ""}, {2, 0, 0, 0, 604800, "7天"}, {6, 23, 55, 0, 2 * 86400 + 300, "2天5分"},
                        {4, 12, 0, 0, 4 * 86400 + 12 * 3600, "4天12小时"}};
  for (const Case& c : cases) {
    SetServerTime(2020, 3, c.nDay, c.nHour, c.nMinute, c.nSecond);
    EXPECT_EQ(CVigourShop::GetSecondsToWeekEnd(), c.nSeconds) << c.nDay;
    // With an argument the time is shown directly, with vigour 0 since no info reply has arrived.
    // The call without one, below, is checked for the request it sends.
    Lua("host.clear(); lua_RequestVigourInfo(1)");
    EXPECT_EQ(UiEventTexts(347), std::vector<std::string>{std::string("3, 0, '") + c.szText + "'"}) << c.nDay;
  }
  Lua("host.clear(); lua_RequestVigourInfo()");
  EXPECT_EQ(RequestBodiesOf(2), std::vector<std::string>{std::string("\x1d\x01", 2)});
}

TEST_F(VigourShopTest, ThisWeeksPurchasesOfTheServerAreMergedIntoItsFileAndReadBack) {
  // Another client's file: last Sunday's record goes, Monday 00:00:00's and
  // Tuesday's stay, and its copy of a record this client also has wins.
  m_folder.Write(kServerSevenFile, RecordFile({Record("old", 1, 200301235959LL), Record("mon", 2, 200302000000LL),
                                               Record("甲", 3, 200304120000LL), Record("tue", 4, 200303101010LL)}));
  StartHub();
  EXPECT_EQ(CVigourShop::GetSingleton()->GetRecordFileName(), std::string("./") + kServerSevenFile);
  // The server clock stands at 12:00:00 on 4 March, the time of the file's record for the same
  // name. Time and name make up the key, so the two collide although their items differ, 7001 here
  // and 3 in the file.
  Notice("甲 7001");
  Lua("host.set_answer('LoginMgr', 'GetCurZoneId', 8)");
  Notice("乙 7002");  // announced on another server
  Lua("host.set_answer('LoginMgr', 'GetCurZoneId', 7)");
  // Without a space there is no item to split from the name, and no record comes of it.
  Notice("nospace");
  // Five seconds later, so that this record sorts behind the one from 12:00:00.
  SetServerTime(2020, 3, 4, 12, 0, 5);
  Notice("丙 7003");
  StopHub();
  const std::string file = File(kServerSevenFile);
  EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"mon", "tue", "甲", "丙"})) << "key order: the time, then the name";
  // The third record starts at 29 + 2 * 48, and its item follows the 32 bytes of the name. The
  // next line reads the time, 40 bytes into the fourth.
  EXPECT_EQ(CByteReader(file.data(), file.size()).I32(29 + 2 * 48 + 32), 3) << "the file's copy of 甲 was kept";
  EXPECT_EQ(CByteReader(file.data(), file.size()).I64(29 + 3 * 48 + 40), 200304120005LL);

  // A fresh hub shows them six at a time; with four the window stays.
  StartHub();
  EXPECT_EQ(LuaNumber("lua_GetVigOurRecords().nTotal"), 4);
  EXPECT_EQ(LuaString("lua_GetVigOurRecords().PlayerName_0 .. lua_GetVigOurRecords().ItemName_3"), "mon[Gem]");
}

TEST_F(VigourShopTest, SevenRecordsRotateAndAHundredAndTwentyKeepTheLastHundred) {
  std::vector<std::string> records;
  // The times rise by one as plain numbers, past 59 in the seconds. What counts is that they keep
  // the order and stay within the week of 4 March 2020.
  for (int i = 0; i < 120; ++i) records.push_back(Record("p" + std::to_string(i), i, 200303000000LL + i));
  m_folder.Write(kServerSevenFile, RecordFile(records));
  StartHub();
  // Of p0 to p119 the last hundred begin at p20. The first call has already moved on by one, so it
  // shows p21 and the next one p22.
  EXPECT_EQ(LuaString("lua_GetVigOurRecords().PlayerName_0"), "p21") << "cut to the last 100, then moved by one";
  EXPECT_EQ(LuaString("lua_GetVigOurRecords().PlayerName_0"), "p22");
  StopHub();
  // Written after StopHub, since a hub that is still running would save its own list into this
  // file on stopping. Six records fill the window exactly, and nothing moves.
  m_folder.Write(kServerSevenFile, RecordFile(std::vector<std::string>(records.begin(), records.begin() + 6)));
  StartHub();
  EXPECT_EQ(LuaString("lua_GetVigOurRecords().PlayerName_0"), "p0");
  EXPECT_EQ(LuaString("lua_GetVigOurRecords().PlayerName_0"), "p0");
}

TEST_F(VigourShopTest, AServerChangeSavesTheListToTheOldFileAndStartsTheNewOne) {
  StartHub();
  Notice("甲 7001");
  // The actor's zone and the login module's zone change together. In the merge test, where the
  // login zone alone differed, the notice was not recorded.
  SetActor(250, 9);
  Lua("host.set_answer('LoginMgr', 'GetCurZoneId', 9)");
  Notice("乙 7002");
  StopHub();
  // 29 * 121 is 3509, and 3509 ^ 123486 is 126955.
  const int nServerNine = ((2 * 10 + 9) * 121) ^ 123486;
  EXPECT_EQ(NamesIn(File(kServerSevenFile)), std::vector<std::string>{"甲"});
  EXPECT_EQ(NamesIn(File("Config/Original/VigourRecord" + std::to_string(nServerNine) + ".dat")), std::vector<std::string>{"乙"});
}

TEST_F(VigourShopTest, BadRecordFilesGiveNoRecords) {
  const std::string head = std::string("Mv5VIGOURITEMBUYINFO\0", 21);
  // In turn: an empty file, a name with nothing after it, a 2 where 3 is expected, a count of 1000
  // over a single record cut to 20 bytes, and a name one letter short.
  const std::string files[] = {"", head, head + Int32(2) + Int32(1) + Record("a", 1, 200304000000LL),
                               head + Int32(3) + Int32(1000) + Record("a", 1, 200304000000LL).substr(0, 20),
                               std::string("Mv5VIGOURITEMBUYINF\0", 20) + Int32(3) + Int32(1) + Record("a", 1, 200304000000LL)};
  for (const std::string& bytes : files) {
    m_folder.Write(kServerSevenFile, bytes);
    StartHub();
    EXPECT_EQ(LuaNumber("lua_GetVigOurRecords().nTotal"), 0) << bytes.size();
    StopHub();
    EXPECT_EQ(File(kServerSevenFile), bytes) << "an empty list leaves the file as it was";
  }
}

// Two client processes on one computer, each its own stand-in host on the
// one client folder, announce and save purchases at once: every record of
// both is in the server's file.
TEST(VigourShopTwoClients, EveryPurchaseOfBothClientsIsKept) {
  testsupport::CTempClientFolder folder;
  // Set before the clients start, so that both turn the same server time into the same local date.
  // In this notation CST-8 lies eight hours east of UTC.
  setenv("TZ", "CST-8", 1);
  tzset();
  constexpr int kSaves = 20;
  EXPECT_TRUE(eventstest::RunTwoClientsAtOnce([](int nClient) {
    // Each client builds its own host and hub inside the callback; the folder on disk is what the
    // two share.
    harness::CStandInHost host;
    harness::RegisterLuaHostApi(host.Lua(), &host);
    host.AddStandIn("LoginMgr");
    host.AddStandIn("Itemwise");
    // Area, zone and clock are the same in both clients. That leads them to one file and gives all
    // records the same time, so the names alone keep the records apart.
    const std::string setup = "host.set_answer('LoginMgr', 'GetCurZoneId', 7); host.set_actor{gid=" +
                              std::to_string(kAreaTwo) + ", zone=7}; host.set_server_time(" +
                              std::to_string(static_cast<long long>(stDateTime(2020, 3, 4, 12, 0, 0).ToTime())) + ")";
    if (!host.RunLua(setup, "=child", nullptr)) return 3;
    SetServerTimeService(ModuleAs<ISync>(host.Module("Sync")));
    IModule* pModule = CreateRealmworks(&host.Kernel(), &host.ModuleMgr(), "Realmworks.Realmworks");
    if (pModule == nullptr) return 4;
    CRealmworks* pHub = static_cast<CRealmworks*>(pModule);
    pHub->SetId(4242);
    stEvent start;
    start.nClass = 2;
    start.nId = 1;
    pHub->DispatchEvent(&start);
    for (int i = 0; i < kSaves; ++i) {
      // Client 0 announces A0 to A19 and client 1 B0 to B19, so no two keys are equal and a merge
      // has no reason to drop one.
      const std::string body = eventstest::InProcessHubTest::NoticeBody(
          25078, std::string(1, static_cast<char>('A' + nClient)) + std::to_string(i) + " 7001");
      // The event carries a bare pointer, so the buffer has to live until DispatchEvent returns.
      // The body sits at the front of a larger zeroed block.
      std::string buffer(256 * 1024, '\0');
      buffer.replace(0, body.size(), body);
      stEvent notice;
      notice.nClass = 2700;
      notice.nId = 32;
      notice.nParam2 = reinterpret_cast<EventParam>(buffer.data());
      pHub->DispatchEvent(&notice);
      // Released after each notice, so that every purchase is saved on its own and the two clients
      // have many chances to meet at the file. The singleton is fetched again each time rather
      // than kept.
      CVigourShop::GetSingleton()->Release();
    }
    stEvent stop;
    stop.nClass = 2;
    stop.nId = 4;
    pHub->DispatchEvent(&stop);
    pHub->Destroy();
    // The time service came from this host's Sync module, so it is taken off before the host goes
    // out of scope at the return.
    SetServerTimeService(nullptr);
    return 0;
  }));
  std::string bytes;
  ASSERT_TRUE(folder.Read(kServerSevenFile, bytes));
  const std::vector<std::string> names = NamesIn(bytes);
  const std::set<std::string> unique(names.begin(), names.end());
  // The set would hide a name stored twice, so the total of 40 is checked as well. Together with
  // the lookups below it rules out both lost and doubled records.
  EXPECT_EQ(names.size(), 2u * kSaves);
  for (int nClient = 0; nClient < 2; ++nClient) {
    for (int i = 0; i < kSaves; ++i) {
      EXPECT_EQ(unique.count(std::string(1, static_cast<char>('A' + nClient)) + std::to_string(i)), 1u) << nClient << i;
    }
  }
}

}  // namespace
