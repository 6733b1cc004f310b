// Marriage through the hub: the record from registration to divorce with
// every request's bytes, the bless ticket, the ring exchange, the guarded
// gender and head changes with their refusals, and the venue price, bid
// and opening.
#include <algorithm>

#include "harness/packs/items/ItemsPack.h"
#include "tests/instances/hub/HubTest.h"

namespace hubtest {
namespace {

using testsupport::Get32;
using testsupport::Get64;
using testsupport::Put64;

// The value needs five bytes and no two of them are equal, so an id cut to 32 bits or with its
// bytes in another order would not match when the divorce request is read back.
constexpr std::int64_t kKey = 0x1122334455LL;

// Fixture that drives the marriage code from both ends: Reply feeds it server messages and the Lua
// calls act as the dialogs, while NpcOps and Guarded read back what it sent.
class MarriageTest : public HubTest {
 protected:
  // The later byte checks lean on these values. The head rows are an int32, two bytes and two
  // bytes of padding, which makes the row_size of 8; their order decides which head a list index
  // picks.
  void BeforeStart() override {
    // Heads: gender 1 ordinary 501, 502; gender 2 ordinary 601, special 701.
    Lua("host.add_table{type = 5, row_size = 8, rows = {host.pack('iBBx2', 501, 1, 0), host.pack('iBBx2', 502, 1, 0),"
        " host.pack('iBBx2', 601, 2, 0), host.pack('iBBx2', 701, 2, 1)}}");
    // 909 is 0x038D, which NpcOps expects as the bytes 8d 03 00 00 behind the first byte of each
    // NPC request. Changing it here means changing it there.
    Lua("host.set_answer('NPCSystem', 'GetOpenNpcId', 909)");
    Answers(keys::kItemwise).Set("GetItemType", 1);  // the items the bag search takes
    Host().Pack<harness::CItemsPack>().Items().Container(1, 0)->SetSize(10);
    // One cell for each ring of the exchange: the player's own goes to cell 0 and the partner's to
    // cell 1.
    Host().Pack<harness::CItemsPack>().Items().Container(33, 0)->SetSize(2);
  }
  // Builds the reply frame: int16 result, then the type byte, then the data from byte 3 on.
  // Offsets in the data strings of the tests therefore count from the byte after the type.
  int Reply(int nType, const std::string& data, int nResult = 0) {
    std::string body(3, '\0');
    Put16(body, 0, nResult);
    body[2] = static_cast<char>(nType);
    return Deliver(hub_msg::kMsgMarriage, body + data);
  }
  // Builds the 166-byte record at fixed offsets. Each replace swaps a text for as many zero bytes
  // as it has characters, so the length stays 166 and the fields behind it do not shift; a wrong
  // count would move them all.
  static std::string Info() {
    std::string info(166, '\0');
    info[0] = 1;
    Put64(info, 1, kKey);
    info.replace(9, 4, "Lina");
    Put32(info, 45, 1367366400);  // 1 May 2013, 00:00 UTC
    Put32(info, 50, 88);
    info.replace(54, 5, "love!");
    return info;
  }
  // A bag item of a kind (record int16 at 573) or a ring (int16 at 37 = 96).
  void BagItem(int nIndex, int nId, int nKind, bool bRing = false) {
    // The pack string gives the offsets: 37 bytes skipped, an int16 at 37 and 38, then 534
    // skipped, and 39 + 534 = 573 for the second int16.
    Lua("host.put_item{container = 1, index = " + std::to_string(nIndex) + ", id = " + std::to_string(nId) +
        ", kind = 1, record = host.pack('x37hx534h', " + (bRing ? "96" : "0") + ", " + std::to_string(nKind) + ")}");
  }
  // The operation records of message 31 (from byte 6), checked for the frame.
  std::vector<std::string> NpcOps() const {
    std::vector<std::string> ops;
    for (const std::string& body : Sent(hub_msg::kMsgNpcOp)) {
      // An EXPECT, so a wrong frame is reported while the remaining operations are still
      // collected. A body shorter than six bytes would make the substr below throw.
      EXPECT_EQ(Head(body, 6), std::string("\x64\x8d\x03\0\0\x7c", 6));
      ops.push_back(body.substr(6));
    }
    return ops;
  }
  std::vector<harness::RecordedCall> Guarded() const { return Calls("SafeLock", "SendGuarded"); }
};

TEST_F(MarriageTest, FromRegistrationToDivorce) {
  // One leading byte plus a zeroed record of 166. The leading 3 leads to the event text \"1, 1\";
  // the effect test sends 4 and gets \"2, 1\".
  std::string ceremony(1 + 166, '\0');
  ceremony[0] = 3;
  Put64(ceremony, 1, 0x77);
  // Must come before the registration call: the 0x77 delivered here is what the registration
  // request has to carry back at its byte 2.
  Reply(6, ceremony);
  EXPECT_EQ(UiEventTexts(304), (std::vector<std::string>{"1, 1"}));
  Lua("lua_Marriage_SendRegister()");
  Reply(5, Info());
  EXPECT_TRUE(Hub()->IsMarried());
  // The 88 that Info stores at byte 50 has to reach the actor as attribute 138; the divorce below
  // must take it back to 0.
  EXPECT_EQ(Actors().Main().GetAttribute(138), 88);
  // The record holds just the partner's name, so the player's own name has to be filled in as the
  // husband's and Lina becomes the wife.
  EXPECT_EQ(LuaString("(function() local t = lua_MarriageInfo() return t.year .. '-' .. t.month .. ' ' .. t.LoveMsg .."
                      " ' ' .. t.husbandname .. '+' .. t.wifename end)()"),
            "2013-5 love! " + std::string(Actors().Main().GetName()) + "+Lina");
  Lua("lua_Marriage_Divorce()");
  const std::vector<std::string> ops = NpcOps();
  // ops[0] is the registration and ops[1] the divorce. The replies in between add no request, and
  // the ASSERT guards the indexing that follows.
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].substr(0, 2), std::string("\x06\x03", 2));
  EXPECT_EQ(Get64(ops[0], 2), 0x77);
  EXPECT_EQ(Get64(ops[0], 10), Actors().Main().GetGid());
  EXPECT_EQ(ops[1][0], 3);
  // The key from the record follows the operation byte directly, so the divorce names the marriage
  // the server sent and not the 0x77 of the ceremony.
  EXPECT_EQ(Get64(ops[1], 1), kKey);
  EXPECT_EQ(ops[1].size(), 168u);
  // The server's divorce clears the record; a second one after that changes nothing more.
  for (int i = 0; i < 2; ++i) Reply(3, "");
  EXPECT_FALSE(Hub()->IsMarried());
  // The tip comes once per reply, so twice here, although the second reply finds the record
  // already cleared.
  EXPECT_EQ(Reminders(), (std::vector<int>{55127, 55127}));
  EXPECT_EQ(Actors().Main().GetAttribute(138), 0);
  // 1970 is what a time of zero gives at UTC+8 (08:00 on 1 January), so this shows that the stored
  // wedding time was wiped along with the married flag.
  EXPECT_EQ(LuaString("(function() local t = lua_MarriageInfo() return t.year .. ' ' .. t.iMarried end)()"), "1970 0");
}

// The limit for refusal and the limit for cutting differ by one: 100 characters are accepted but
// lose the last one, 99 go out whole, and both give the same 105 bytes, 5 of header, 99 of text
// and a closing zero.
TEST_F(MarriageTest, BlessTicketIsCutTo99BytesAndRefusedFrom101) {
  // The two answers show up in the request, 7 at byte 1 and 12 (0x0c) at byte 3.
  Answers(keys::kItemwise).Set("GetPair.pA", 7);
  Answers(keys::kItemwise).Set("GetPair.pB", 12);
  const struct {
    std::size_t nLength;
    int nTip;  // 0: sent
  } cases[] = {{100, 0}, {99, 0}, {101, 55130}, {0, 55129}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nLength);
    // The recorder collects across the whole test, so without this a refused case would still see
    // the ticket sent by the case before it.
    Host().Recorder().Clear();
    Lua("lua_Marriage_SendBlessTicket(string.rep(\"'\", " + std::to_string(c.nLength) + "))");
    const std::vector<std::string> sent = Sent(hub_msg::kMsgCustomize);
    if (c.nTip != 0) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Reminders(), std::vector<int>{c.nTip});
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], std::string("\x03\x07\0\x0c\x01", 5) + std::string(99, '\'') + std::string(1, '\0'));
    }
  }
}

TEST_F(MarriageTest, RingExchangeTakesOnlyRingsAndTheTwoCells) {
  // The two items differ in the int16 at 37, 96 against 0, and that is what makes the callback
  // take one and turn the other away.
  BagItem(4, 20001001, 0, true);
  BagItem(5, 20001002, 0, false);
  Lua("lua_Marriage_Exchange()");  // no cell chosen yet
  EXPECT_TRUE(Sent(hub_msg::kMsgMarriage).empty());
  stCellRef ring{1, 4, 0, 0};
  stCellRef other{1, 5, 0, 0};
  // The return value tells whether the item was taken. The same ring gives 0 here and 1 once the
  // exchanging state is set, so the state alone makes the difference.
  EXPECT_EQ(Host().Callback(15, 1, &ring), 0);  // not exchanging
  Lua("lua_Marriage_SetExchangingState(true)");
  EXPECT_EQ(Host().Callback(15, 1, &other), 0);
  EXPECT_EQ(Host().Callback(15, 1, &ring), 1);
  EXPECT_EQ(LuaNumber("host.item(33, 0).id"), 20001001);  // gender 1: cell 0
  Lua("lua_Marriage_Exchange()");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgMarriage);
  ASSERT_EQ(sent.size(), 1u);
  // After the operation byte 12 comes the place of the chosen ring: container 1 as 01 00, then
  // index 4.
  EXPECT_EQ(sent[0], std::string("\x0c\x01\0\x04\x01", 5));
  // The partner's ring: cell 2 - gender for the other gender; bytes that would pick another cell place nothing.
  for (int nByte : {2, 0, 9}) {
    // Nine data bytes, with the byte under test at 1 and the item id as an int32 at 2. With 2 the
    // ring lands in cell 1.
    std::string data(9, '\0');
    data[0] = 2;
    data[1] = static_cast<char>(nByte);
    Put32(data, 2, 20001009);
    Reply(12, data);
  }
  EXPECT_EQ(LuaNumber("host.item(33, 1).id"), 20001009);
  // Own ring and partner's ring make two used cells.
  EXPECT_EQ(LuaNumber("host.container(33).used"), 2);
}

TEST_F(MarriageTest, GenderChangeRefusesOnEveryCheckBeforeSending) {
  BagItem(2, 20002001, 201);
  const struct {
    const char* szSetup;
    int nTip;
  } cases[] = {
      {"host.set_team{count = 1, members = {}}", 55133},
      {"host.set_actor{place_allowed = false}", 55137},
      {"host.set_actor{stall = 'shop'}", 55134},
      {"host.set_answer('Tiefold.BosomBuddyUILogic', 'GetRelationCount', 1)", 55138},
      {"host.set_answer('Tiefold.BosomBuddyUILogic', 'GetPendingRelationCount', 2)", 55139},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szSetup);
    // Every condition is put back before the next one is set, so a case fails on its own check and
    // not on one left over. The clear comes after this reset, which keeps its side effects out of
    // the counts.
    Lua("host.set_team(false) host.set_actor{place_allowed = true, stall = ''}"
        " host.set_answer('Tiefold.BosomBuddyUILogic', 'GetRelationCount', 0)"
        " host.set_answer('Tiefold.BosomBuddyUILogic', 'GetPendingRelationCount', 0)");
    Host().Recorder().Clear();
    Lua(c.szSetup);
    Lua("lua_Marriage_ChangeGender(0)");
    // Exactly one tip, and no guarded request beside it.
    EXPECT_EQ(Reminders(), std::vector<int>{c.nTip});
    EXPECT_TRUE(Guarded().empty());
  }
  Lua("host.set_team(false) host.set_actor{place_allowed = true, stall = ''}"
      " host.set_answer('Tiefold.BosomBuddyUILogic', 'GetRelationCount', 0)"
      " host.set_answer('Tiefold.BosomBuddyUILogic', 'GetPendingRelationCount', 0)");
  Host().Recorder().Clear();
  Lua("lua_Marriage_ChangeGender(99) lua_Marriage_ChangeGender(0)");  // 99 is past the list
  const std::vector<harness::RecordedCall> guarded = Guarded();
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 36);
  EXPECT_EQ(guarded[0].Int("msg"), 15);
  const std::string body = guarded[0].Bytes("body");
  // Behind the operation byte stands the item, container 1 and index 2, then the new head as an
  // int32: 601 is 0x0259, so 59 02 00 00. Index 0 therefore counts within the other gender's
  // heads.
  EXPECT_EQ(Head(body, 9), std::string("\x29\x01\0\x02\x01\x59\x02\0\0", 9));  // head 601 of the other gender
}

TEST_F(MarriageTest, HeadChangeIsConfirmedAndPaid) {
  BagItem(3, 20003001, 258);
  // The fallback to head 0 means 501, so the request ends with a text and no confirmation box.
  Lua("lua_Marriage_ChangeHead(0, 500)");  // out of the list: head 0, the one worn
  EXPECT_EQ(Calls("RemindSystem", "ShowText").at(0).Text("text"), "请选择新的头像");
  EXPECT_TRUE(Calls("RemindSystem", "Confirm").empty());
  // No answer for GetMoney2 has been set yet, so even an accepted confirmation must end in the
  // text about missing gold.
  Lua("lua_Marriage_ChangeHead(0, 1) host.answer_confirm(1)");
  EXPECT_EQ(Calls("RemindSystem", "ShowText").back().Text("text"), "金子不足");
  EXPECT_TRUE(Guarded().empty());
  Answers(keys::kItemwise).Set("GetMoney2", 5000);
  // Drops the failed attempts, so the counts below belong to the paid change alone.
  Host().Recorder().Clear();
  Lua("lua_Marriage_ChangeHead(0, 1) host.answer_confirm(1)");
  EXPECT_EQ(Calls("Actor", "ResetAction").size(), 1u);
  const std::vector<harness::RecordedCall> guarded = Guarded();
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 48);
  // 502 is 0x01F6, so f6 01 00 00 comes first here and the item, container 1 and index 3, after
  // it; the gender request has them the other way round.
  EXPECT_EQ(Head(guarded[0].Bytes("body"), 9), std::string("\x36\xf6\x01\0\0\x01\0\x03\x01", 9));  // head 502
  EXPECT_EQ(UiEventTexts(358), (std::vector<std::string>{"0"}));
}

TEST_F(MarriageTest, VenuePriceBidAndOpening) {
  Event(2200, 14, 40060001);
  EXPECT_EQ(LuaNumber("lua_Marriage_GetCurGold()"), 52000);
  // Both amounts sit exactly on a limit: 300 allows a bid of 300 but not 301, and 52000 equals the
  // price of the current venue.
  Answers(keys::kItemwise).Set("GetMoney4", 300);
  Answers(keys::kItemwise).Set("GetMoney2", 52000);
  Lua("a = lua_EngageBid(2024, 3, 9, 0) b = lua_EngageBid(2024, 3, 9, -5) c = lua_EngageBid(2024, 3, 9, 301)"
      " d = lua_EngageBid(2024, 3, 9, 300) e = lua_OpenMarryPlace(2) f = lua_OpenMarryPlace(0) g = lua_OpenMarryPlace(4)");
  EXPECT_EQ(LuaString("tostring(a) .. tostring(b) .. tostring(c) .. tostring(d) .. tostring(e) .. tostring(f) .. tostring(g)"),
            "falsefalsefalsetruetruefalsefalse");
  // Five of the seven calls are refused, but just one of them shows a tip.
  EXPECT_EQ(Reminders(), (std::vector<int>{20854}));
  const std::vector<std::string> ops = NpcOps();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0][0], 2);
  // The date goes out as the start of the local day: midnight of 9 March at UTC+8 is 16:00 UTC on
  // 8 March. The expected number holds for that time zone alone.
  EXPECT_EQ(Get32(ops[0], 1), 1709913600);  // 9 March 2024, local midnight (UTC+8)
  EXPECT_EQ(Get32(ops[0], 5), 300);
  // The opening sends the place id and not the argument: 2 becomes 4006, which is 0x0FA6.
  EXPECT_EQ(Head(ops[1], 5), std::string("\x07\xa6\x0f\0\0", 5));
  Event(2200, 14, 40070001);
  EXPECT_EQ(LuaNumber("lua_Marriage_GetCurGold()"), 2700);
  // An id without a price must give 0 and not keep the 2700 of the event before.
  Event(2200, 14, 30010001);
  EXPECT_EQ(LuaNumber("lua_Marriage_GetCurGold()"), 0);
  Lua("r = lua_CheckCanBid()");
  // Takes the last tip, because the 20854 from the refused calls is still recorded.
  EXPECT_EQ(Reminders().back(), 20851);
}

// A day of reply type 1 with its entries {name1, name2, id1, id2, bid, place, listed}.
struct stDayEntry {
  std::string name1, name2;
  std::int64_t nId1, nId2;
  int nBid, nPlace;
  bool bListed;
};
// Writes a count byte and then 399 bytes per day, a header of 6 and three entries of 131, so a day
// must not be given more than three entries. With nCount left at -1 the count is the true one;
// another value lets a test send a count that does not match the data.
std::string DayLists(const std::vector<std::pair<int, std::vector<stDayEntry>>>& days, int nCount = -1) {
  std::string data(1, static_cast<char>(nCount >= 0 ? nCount : static_cast<int>(days.size())));
  for (const auto& day : days) {
    std::string d(399, '\0');
    Put32(d, 0, day.first);
    d[5] = static_cast<char>(day.second.size());
    for (std::size_t i = 0; i < day.second.size(); ++i) {
      const stDayEntry& e = day.second[i];
      // Entries start at 6, 137 and 268, and the third ends at 399. The two names have 32 bytes
      // each, so they must stay shorter for a zero to remain behind them.
      const std::size_t at = 6 + 131 * i;
      d.replace(at, e.name1.size(), e.name1);
      d.replace(at + 32, e.name2.size(), e.name2);
      Put64(d, at + 64, e.nId1);
      Put64(d, at + 72, e.nId2);
      Put32(d, at + 80, e.nBid);
      Put32(d, at + 89, e.nPlace);
      Put32(d, at + 93, e.bListed ? 1 : 0);
      Put32(d, at + 106, 1641726000);  // 2022-01-09 19:00 local
    }
    data += d;
  }
  return data;
}

TEST_F(MarriageTest, BidDaysWhileTheAuctionShowsAndTheRefresh) {
  Event(5900, 2, 9, 95);
  EXPECT_EQ(UiEventTexts(304), (std::vector<std::string>{"4,1"}));
  ASSERT_EQ(NpcOps().size(), 1u);
  EXPECT_EQ(Head(NpcOps()[0], 2), std::string("\x01\0", 2));
  // The second day has the number 0 and no entries; the list read below must hold one day, so it
  // is left out.
  const std::string days = DayLists({{19000, {{"Bidder", "", 0, 0, 700, 0, false}}}, {0, {}}});
  Reply(1, days);  // the auction dialog is not shown: nothing
  EXPECT_TRUE(UiEventTexts(514).empty());
  // The same bytes are delivered before and after this control exists, so the dialog's presence is
  // what decides whether the reply is used.
  Host().UI().AddControl("UI.gameui.dlgMarragePlaceAuction")->Store({209, 0, 1.0, ""});
  Reply(1, days);
  EXPECT_EQ(UiEventTexts(514), (std::vector<std::string>{""}));
  EXPECT_EQ(LuaString("(function() local t = lua_GetEngageData().vecWgtListData return t.nWgtListNum .. ' ' .."
                      " t[1].nMarryYear .. '-' .. t[1].nMarryMonth .. '-' .. t[1].nMarryDay .. ' ' .. t[1].nStartMarryTime .."
                      " '-' .. t[1].nEndMarryTime .. ' ' .. t[1].vecBidData[1].strBidderName .. ' ' .. t[1].vecBidData[1].nBidMonney end)()"),
            "1 2022-1-9 1900-2100 Bidder 700");
  // The state query every five seconds while the auction shows.
  Host().Recorder().Clear();
  // 1000 ms times 10 is ten seconds, two periods of five, hence two queries. The clear above keeps
  // the query sent on opening out of the count.
  Host().Frame(1000, 10);
  EXPECT_EQ(NpcOps().size(), 2u);
}

TEST_F(MarriageTest, VenueDaysAndEnteringAsTheCoupleOrAGuest) {
  Event(5900, 2, 9, 97);
  const std::int64_t nOwn = Actors().Main().GetGid();
  // The first couple includes the player's own id, the second does not, and the third is not
  // listed. The list read by the script must therefore count 2.
  Reply(1, DayLists({{19000,
                      {{"Ann", "Bo", nOwn, 42, 0, 4006, true},
                       {"Cy", "Di", 77, 78, 0, 4005, true},
                       {"Not", "Listed", 1, 2, 0, 4007, false}}}},
                    9));  // the count says more days than there are
  EXPECT_EQ(UiEventTexts(304), (std::vector<std::string>{"10,1"}));
  EXPECT_EQ(UiEventTexts(515), (std::vector<std::string>{""}));
  EXPECT_EQ(LuaString("(function() local t = lua_GetMarriagePlaceInfo().vecCurDayMarriagePlaceData return t.nNum .. ' ' .."
                      " t[2].strName1 .. t[2].strName2 .. ' ' .. t[2].nStartTime end)()"),
            "2 CyDi 1900");
  // A guest needs an invitation that names the couple.
  Lua("a = lua_EnterPlace(0) b = lua_EnterPlace(1) c = lua_EnterPlace(3)");
  // The first int32, at byte 43, is 78, the second id of Cy and Di; after it the pack string puts
  // 58 at byte 572 and 128 at 573. The call refused a line earlier then succeeds.
  Lua("host.put_item{container = 1, index = 6, id = 20009001, kind = 1,"
      " record = host.pack('x43IIx521Bh', 78, 0, 58, 128)}");
  Lua("d = lua_EnterPlace(1)");
  EXPECT_EQ(LuaString("tostring(a) .. tostring(b) .. tostring(c) .. tostring(d)"), "truefalsefalsetrue");
  EXPECT_EQ(Reminders(), (std::vector<int>{20879}));
  std::vector<std::string> ops = NpcOps();
  ASSERT_EQ(ops.size(), 3u);  // the query of 97, then the two entries
  // Byte 1 is 1 for the couple and 0 for the guest below, and the place id stands at byte 6 in
  // both, 4006 here and 4005 there.
  EXPECT_EQ(Head(ops[1], 10), std::string("\x08\x01\0\0\0\0\xa6\x0f\0\0", 10));
  EXPECT_EQ(Head(ops[2], 4), std::string("\x08\0\x01\xff", 4));
  EXPECT_EQ(Get32(ops[2], 6), 4005);
}

TEST_F(MarriageTest, WeddingEffectPlaysAtTheUiCentreThenMoves) {
  // The effects the other members made at the start are theirs.
  std::vector<long long> others;
  // The handles have to be collected before the recorder is cleared, since they are known from the
  // recorded calls alone.
  for (const harness::RecordedCall& call : Calls("EffectMgr", "CreateEffect")) others.push_back(call.Int("handle"));
  Host().Recorder().Clear();
  std::string ceremony(1 + 166, '\0');
  ceremony[0] = 4;
  Reply(6, ceremony);
  EXPECT_EQ(UiEventTexts(304), (std::vector<std::string>{"2, 1"}));
  // The two widget callbacks together must give one Play and one SetPos, so the effect is not
  // started a second time.
  for (int nWidget : {1657, 1656}) {
    stDrawCellRecord cell;
    cell.nElement = nWidget;
    Host().Callback(17, nWidget, &cell);
  }
  const std::vector<harness::RecordedCall> played = Calls("EffectMgr", "Play");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(Calls("EffectMgr", "SetPos").size(), 1u);
  Host().SendEvent(2, 4);
  std::size_t nOwnStops = 0;
  for (const harness::RecordedCall& call : Calls("EffectMgr", "Stop")) {
    // Counts a stop just when its handle is not among those gathered at the start, so other
    // members cleaning up at the release cannot change the result.
    nOwnStops += std::count(others.begin(), others.end(), call.Int("handle")) == 0 ? 1u : 0u;
  }
  EXPECT_EQ(nOwnStops, 1u);
}

}  // namespace
}  // namespace hubtest
