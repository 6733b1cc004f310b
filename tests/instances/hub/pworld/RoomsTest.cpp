// The sofa rooms, the airship battlefield, the ranking blocks with their
// rows and the greetings.
#include "harness/packs/items/ItemsPack.h"
#include "harness/packs/maps/MapsPack.h"
#include "harness/packs/ui/UiPack.h"
#include "tests/instances/hub/pworld/PWorldTest.h"

namespace hubtest {
namespace {

using testsupport::Get32;

// Feeds server replies to the hub as byte strings and checks what comes out: interface events,
// reminders, drawn texts, calls to neighbouring systems, script answers and sent messages. The
// helpers lay out a room list or a greeting by offset, and a cell-draw callback or a script call
// then reads back what the activity kept from it. Recorded calls add up over a test, so a check on
// one step either clears the recorder first or goes on counting from the earlier steps. Several
// replies claim more entries than their records can hold, and the activity has to stop at its own
// limit.
class RoomsTest : public PWorldTest {
 protected:
  // A room list with rooms 0..3 held.
  std::string RoomList() {
    std::string body = ActivityReply(25, 1);
    for (int i = 0; i < 4; ++i) {
      // The block starts at 4, behind the group, the result code and the type byte. Rooms begin
      // 2020 bytes into it and take 59 bytes each, so room 2 starts at 4 + 2020 + 118 = 2142.
      const std::size_t nAt = 4 + 2020 + 59 * static_cast<std::size_t>(i);
      Put64(body, nAt, 9000 + i);
      PutText(body, nAt + 8, "owner" + std::to_string(i));
      Put32(body, nAt + 42, 10 * i);
      body[nAt + 58] = static_cast<char>(i);
    }
    // Room 2: an apostrophe; room 3: 34 bytes without a terminator.
    PutText(body, 4 + 2020 + 59 * 2 + 8, "o'wner");
    // The owner's field spans bytes 8 to 41 of a room, so 34 letters fill it. The next byte is the
    // low byte of the 30 written above, not a zero, and a reader looking for a terminator would
    // run on into it.
    PutText(body, 4 + 2020 + 59 * 3 + 8, std::string(34, 'z'));
    const unsigned char prizes[5] = {3, 0, 12, 0, 0};
    // These five bytes are the numbers of draw 1. The billboard leaves out the zeros, so 3, 0, 12,
    // 0, 0 is announced as 3 and 12.
    for (int i = 0; i < 5; ++i) body[4 + 2000 + 5 + static_cast<std::size_t>(i)] = static_cast<char>(prizes[i]);
    PutText(body, 4 + 8, "room text");
    Put32(body, 4 + 4, 77);
    return body;
  }
  // The widget goes in twice, as the callback's id and inside the record. The 30 is the cell's x,
  // which the ranking test finds again as the x of a row's first text.
  void DrawRow(int nWidget, int nRow) {
    stDrawCellRecord record{30, 40, 300, 22, nWidget, nRow, 0};
    Host().Callback(UICB_DRAW_CELL, nWidget, &record);
  }
  // A customised message of type 2: a greeting with its gift item.
  void Greet(int nKind, int nValue, const std::string& strSender) {
    std::string body(53, '\0');
    body[2] = 2;
    PutText(body, 11, strSender);
    // The message carries the value less one: Greet(20747045, 2, ...) sends 1 and is shown with
    // the gift from row 2.
    Put32(body, 45, nValue - 1);
    Put32(body, 49, nKind);
    Deliver(hub_msg::kMsgCustomize, body);
  }
  // Returns the texts in the order drawn since the last Clear, so a caller clears the recorder
  // before the row it wants to look at.
  std::vector<std::string> DrawnTexts() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("Draw", "DrawText")) out.push_back(call.Text("text"));
    return out;
  }
};

TEST_F(RoomsTest, RoomListShowsTenRoomsTheOwnersAndTheRewards) {
  Answers(keys::kLoginMgr).SetText("GetZoneName1", "east");
  std::string rewards(42, '\0');
  Put16(rewards, 0, 38);
  // Items are 32-bit values from offset 2, which puts item 2 at 2 + 4 * 2 = 10. Item 1 stays 0 and
  // must be skipped without shifting the index reported for item 2.
  Put32(rewards, 2, 5001);
  Put32(rewards, 10, 5003);
  Host().ResourceMgr().AddTable(92, 42).AddRow(rewards);
  Deliver(hub_msg::kMsgActivity, RoomList());
  EXPECT_EQ(UiEventTexts(564), std::vector<std::string>{""});
  const std::vector<std::string> rooms = UiEventTexts(424);
  // One event goes out for each of ten places although only four rooms are held. An empty place
  // shows an empty id, not '0'.
  ASSERT_EQ(rooms.size(), 10u);
  EXPECT_EQ(rooms[0], "74,0,0,'9000','owner0',''");
  EXPECT_EQ(rooms[1], "74,1,10,'9001','owner1','east'");
  // The event's text is a list of quoted script values, so an apostrophe inside a name has to be
  // escaped or it would end the string early.
  EXPECT_EQ(rooms[2], "74,2,20,'9002','o\\'wner',''");
  EXPECT_EQ(rooms[3], "74,3,30,'9003','" + std::string(34, 'z') + "',''");
  EXPECT_EQ(rooms[4], "74,4,0,'','',''");
  std::vector<std::string> owners;
  for (const harness::RecordedCall& call : Calls(keys::kAchieveSystem, "NoteRoomOwner")) {
    owners.push_back(std::to_string(call.Int("owner")) + ":" + std::to_string(call.Int("last")));
  }
  // Only the four held rooms are noted, and the flag is 1 on the last of them alone.
  EXPECT_EQ(owners, (std::vector<std::string>{"9000:0", "9001:0", "9002:0", "9003:1"}));
  EXPECT_EQ(UiEventTexts(567), (std::vector<std::string>{" 5001, 0", " 5003, 2"}));

  // Index 0 is answered from the block, while 50 and -1 lie outside the list and give nil instead
  // of reading beside it.
  Lua("info = lua_GetSofaRoomInfo(0); far = lua_GetSofaRoomInfo(50); before = lua_GetSofaRoomInfo(-1)");
  EXPECT_EQ(LuaString("info.text"), "room text");
  EXPECT_EQ(LuaNumber("info.num"), 77);
  EXPECT_EQ(LuaString("tostring(far) .. tostring(before)"), "nilnil");
}

TEST_F(RoomsTest, BillboardNamesThePrizesOfADraw) {
  // Delivered once, before the loop: clearing the recorder drops recorded calls but not the room
  // list the activity holds.
  Deliver(hub_msg::kMsgActivity, RoomList());
  const struct {
    const char* szDraw;
    std::string text;
  } cases[] = {
      {"1", "'大奖号码是3、12，快去抢吧！'"},
      {"0", "''"},
      {"3", "'最后一轮，房间号越小奖励越大，快去抢吧！'"},
      {"-1", "'当前时间不在活动时间段内'"},
      {"9", "''"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szDraw);
    Host().Recorder().Clear();
    Lua(std::string("lua_UpdateStageInfo(") + c.szDraw + ")");
    EXPECT_EQ(UiEventTexts(565), std::vector<std::string>{c.text});
  }
}

TEST_F(RoomsTest, EnteringARoomNeedsLevel90AndTheRequestsClearTheRoomTexts) {
  Actors().Main().SetAttribute(103, 89);
  Lua("lua_EnterRoom(0)");
  EXPECT_EQ(Reminders(), std::vector<int>{24632});
  EXPECT_TRUE(Sent(hub_msg::kMsgActivity).empty());
  Actors().Main().SetAttribute(103, 90);
  // Three calls lead to two messages. Room 0 goes out as 1, so rooms count from one on the wire,
  // and 2147483647 plus one would not fit a 32-bit int.
  Lua("lua_EnterRoom(0); lua_EnterRoom(-1); lua_EnterRoom(2147483647)");
  std::vector<std::string> sent = Sent(hub_msg::kMsgActivity);
  ASSERT_EQ(sent.size(), 2u);
  // The length is given because the expected bytes contain zeros; built from the bare literal, the
  // string would end after the 01. The leading 0x19 is 25, the group of the room replies.
  EXPECT_EQ(Head(sent[0], 6), std::string("\x19\x04\x01\x00\x00\x00", 6));
  EXPECT_EQ(Head(sent[1], 2), std::string("\x19\x05", 2));

  Deliver(hub_msg::kMsgActivity, RoomList());
  Lua("lua_ReqSofaRoomInfo()");
  EXPECT_EQ(LuaString("lua_GetSofaRoomInfo(0).text"), "room text");  // kept
  // With the argument 1 the request also empties the stored texts, so a script reads an empty
  // string until the next list arrives. Without an argument they stay.
  Lua("lua_ReqSofaRoomInfo(1)");
  EXPECT_EQ(LuaString("lua_GetSofaRoomInfo(0).text"), "");
  sent = Sent(hub_msg::kMsgActivity);
  // The recorder was not cleared, so the two entering messages still hold places 0 and 1.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(Head(sent[2], 2), std::string("\x19\x02", 2));
  EXPECT_EQ(Head(sent[3], 2), std::string("\x19\x01", 2));
}

TEST_F(RoomsTest, StageRecordShowsAndSelectsItsOwner) {
  harness::CActorStandIn& owner = Actors().Other(55);
  owner.m_strName = "boss";
  std::string stage = ActivityReply(25, 2);
  Put32(stage, 4, 1);
  Put32(stage, 8, 2);
  PutText(stage, 12, "boss");
  Put32(stage, 44, 3);
  Put32(stage, 48, 4);
  Deliver(hub_msg::kMsgActivity, stage);
  EXPECT_EQ(UiEventTexts(566), std::vector<std::string>{"1, 2, 'boss', 3, 4"});
  // Without a name the owner comes from the stage record just delivered. A name that no actor
  // bears selects nothing, which leaves one selection in all.
  Lua("lua_SelectRoomOwner(); lua_SelectRoomOwner('nobody')");
  const std::vector<harness::RecordedCall> selected = Calls("ActorMgr", "SelectActor");
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].Int("gid"), 55);
  EXPECT_EQ(Calls("ActorMgr", "SetSelectedActorId")[0].Int("id"), 55);
}

TEST_F(RoomsTest, AirshipBattleTextAndRanking) {
  std::string battle = ActivityReply(11, 2);
  // The second side repeats the first side's layout 763 bytes on: the count moves from 4 to 767,
  // the members from 5 to 768 and the score from 757 to 1520.
  battle[4] = 16;  // more members than the record has room for
  PutText(battle, 5 + 8, "r'1");
  Put16(battle, 5 + 40, 7);
  Put16(battle, 757, 300);
  battle[761] = 1;
  battle[767] = 1;
  PutText(battle, 768 + 8, "b1");
  Put16(battle, 768 + 40, 2);
  Put16(battle, 1520, 200);
  Deliver(hub_msg::kMsgActivity, battle);
  const std::vector<std::string> texts = UiEventTexts(530);
  ASSERT_EQ(texts.size(), 1u);
  // A search from the end that may only match at position 0 tests for a prefix. The win flag at
  // 761 belongs to the first side; the second side's is left 0.
  EXPECT_EQ(texts[0].rfind(" ' rr = 300  rrwin = 1  br = 200  brwin = 0  rmname1 = ", 0), 0u);
  EXPECT_NE(texts[0].find(" rmname1 = r\\'1  rmkill1 = 7 "), std::string::npos);
  EXPECT_NE(texts[0].find(" rmname15 =  "), std::string::npos);
  // The count says 16, but the text names fifteen members and stops there.
  EXPECT_EQ(texts[0].find("rmname16"), std::string::npos);
  EXPECT_NE(texts[0].find(" bmname1 = b1  bmkill1 = 2 ', 0 "), std::string::npos);

  Lua("before = lua_AskForFeiKongZhanChang_RankList(0)");
  EXPECT_EQ(LuaString("tostring(before)"), "nil");
  std::string rank = ActivityReply(11, 5);
  // The count claims one entry more than the list keeps. The event passes on 101 as received,
  // while the script gets a row for index 99 and nil for 100.
  Put16(rank, 4, 101);
  Put64(rank, 6, 123456789012LL);
  PutText(rank, 6 + 8, "nick");
  PutText(rank, 6 + 40, "clan");
  Put16(rank, 6 + 72, 88);
  rank[6 + 74] = 3;
  Deliver(hub_msg::kMsgActivity, rank);
  EXPECT_EQ(UiEventTexts(531), std::vector<std::string>{"101"});
  Lua("first = lua_AskForFeiKongZhanChang_RankList(0); last = lua_AskForFeiKongZhanChang_RankList(99);"
      "past = lua_AskForFeiKongZhanChang_RankList(100)");
  EXPECT_EQ(LuaString("first"),
            " gid = 123456789012 nickname = nick level = 88 family = clan occupation = 3 kingtimes = 0 totalkill = 0 ");
  EXPECT_EQ(LuaString("type(last) .. tostring(past)"), "stringnil");

  std::string enter = ActivityReply(11, 1);
  // The value needs more than 32 bits. The script's time stamp reads 5, its low half, and with
  // camp 2 the sum below is 2 * 100 + 5 = 205.
  Put64(enter, 4, 0x100000005LL);
  enter[12] = 2;
  Deliver(hub_msg::kMsgActivity, enter);
  Deliver(hub_msg::kMsgActivity, ActivityReply(11, 7));
  EXPECT_EQ(LuaNumber("lua_GetCurCamp() * 100 + lua_GetCurMapTimeStamp()"), 205);
  Event(2200, 12, 40010001);
  EXPECT_EQ(UiEventTexts(528), (std::vector<std::string>{"-2, -1, -1, -1", "-3, -1, -1, -1"}));
  // Leaving the map resets the camp, so the next battle does not start with the old one.
  EXPECT_EQ(LuaNumber("lua_GetCurCamp()"), 0);
}

TEST_F(RoomsTest, RankingBlocksAndTheirRowsKeepToTheirEntries) {
  SetServerTime(1000000);
  std::string friends = ActivityReply(7);
  friends[3 + 5] = 2;
  // Eleven entries of 52 bytes fill offsets 6 to 577, and the count follows at 578. It is read as
  // unsigned: the event shows 255, not -1.
  friends[3 + 578] = 255;  // more than eleven
  PutText(friends, 3 + 5 + 1 + 8, "pal");
  Put16(friends, 3 + 5 + 1 + 40, 9);
  Put32(friends, 3 + 5 + 1 + 48, -4);
  Deliver(hub_msg::kMsgActivity, friends);
  EXPECT_EQ(UiEventTexts(273), std::vector<std::string>{"2, 255, 0"});

  std::string dragon = ActivityReply(8);
  Put16(dragon, 3 + 1 + 1, 32767);  // more than twenty
  // Entry 19 is the last that fits. Its 3723 seconds are 3600 + 120 + 3, drawn as 1:2:3.
  Put32(dragon, 3 + 1 + 3 + 19 * 48 + 44, 3723);
  Deliver(hub_msg::kMsgActivity, dragon);
  std::string hero = ActivityReply(32);
  Put16(hero, 3, 1);
  PutText(hero, 3 + 2 + 12, "hero");
  hero[3 + 2 + 48] = 4;
  hero[3 + 2 + 49] = 5;
  Deliver(hub_msg::kMsgActivity, hero);
  EXPECT_EQ(UiEventTexts(511), std::vector<std::string>{"1, 1"});
  // The two numbers match the bytes at 48 and 49 of the hero's entry; the pair picks the title
  // drawn as the row's third text.
  Host().Pack<harness::CUiPack>().Remind().SetTitle(4, 5, "champion");

  Host().Recorder().Clear();
  DrawRow(1537, 0);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"1", "pal", "9", "-4"}));
  // Rows on both sides of each limit: 10 and 11 for eleven friends, 19 and 20 for twenty dragon
  // entries, 0 and 1 for the single hero. A row outside draws no text at all.
  const struct {
    int nWidget, nRow;
    std::size_t nTexts;
  } rows[] = {{1537, 10, 4}, {1537, 11, 0}, {1538, -1, 0}, {1653, 19, 5}, {1653, 20, 0},
              {1677, 0, 4},  {1677, 1, 0},  {1672, 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.nWidget) + "/" + std::to_string(row.nRow));
    Host().Recorder().Clear();
    DrawRow(row.nWidget, row.nRow);
    EXPECT_EQ(DrawnTexts().size(), row.nTexts);
  }
  Host().Recorder().Clear();
  DrawRow(1653, 19);
  EXPECT_EQ(DrawnTexts().back(), "1:2:3");
  Host().Recorder().Clear();
  DrawRow(1677, 0);
  EXPECT_EQ(DrawnTexts()[2], "champion");
  EXPECT_EQ(Calls("Draw", "DrawText")[0].Int("x"), 30);
}

TEST_F(RoomsTest, MultiDragonCountsTheWindowFromItsStartAndRelationsAreAnswered) {
  SetServerTime(1700000000);
  std::string dragon = ActivityReply(27, 2);
  Put32(dragon, 4, 1);
  Put32(dragon, 8, 2);
  // The window lasts 1800 seconds from its start, so one that began 300 seconds ago has 1500 left.
  Put32(dragon, 12, 1700000000 - 300);
  Deliver(hub_msg::kMsgActivity, dragon);
  EXPECT_EQ(UiEventTexts(343), std::vector<std::string>{"1, 2, 1500"});
  Lua("a, b, left = lua_GetMultiDargonInfo()");
  EXPECT_EQ(LuaNumber("a * 10 + b"), 12);
  EXPECT_EQ(LuaNumber("left"), 1500);

  HostAnswers(keys::kDebugLog).SetText("GetPlayerName", "pal");
  std::string relation = ActivityReply(20);
  Put64(relation, 3, 77);
  Deliver(hub_msg::kMsgActivity, relation);
  // The same body goes out three times with only the result code changed. Code 0 answers the
  // relation as accepted and shows the name, 24556 answers it as refused with a reminder, and
  // 24557 gives the reminder alone.
  Put16(relation, 1, 24556);
  Deliver(hub_msg::kMsgActivity, relation);
  Put16(relation, 1, 24557);  // not a failure of the relation
  Deliver(hub_msg::kMsgActivity, relation);
  ASSERT_EQ(Calls("RemindSystem", "ShowText").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowText")[0].Int("style"), 55412);
  EXPECT_EQ(Calls("RemindSystem", "ShowText")[0].Text("text"), "pal");
  std::vector<std::string> answers;
  for (const harness::RecordedCall& call : Calls(keys::kDebugLog, "AnswerRelation")) {
    answers.push_back(std::to_string(call.Int("id")) + ":" + std::to_string(call.Int("accepted")));
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"77:1", "77:0"}));
  EXPECT_EQ(Reminders(), (std::vector<int>{24556, 24557}));
}

TEST_F(RoomsTest, GardenBlocksOlderThanFiveDaysShowTheirReminder) {
  SetServerTime(1000000);
  // Five days are 432000 seconds, and that age still counts as current; one second more does not.
  // A block with no entries gets the reminder even when it is brand new.
  const struct {
    int nAge, nCount;
    bool bShown;
  } cases[] = {{432000, 3, true}, {432001, 3, false}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nAge);
    Host().Recorder().Clear();
    std::string garden = ActivityReply(10);
    Put32(garden, 3 + 1, 1000000 - c.nAge);
    garden[3 + 5] = static_cast<char>(c.nCount);
    Deliver(hub_msg::kMsgActivity, garden);
    EXPECT_EQ(UiEventTexts(509), c.bShown ? std::vector<std::string>{"1, 3"} : std::vector<std::string>{});
    EXPECT_EQ(Reminders(), c.bShown ? std::vector<int>{} : std::vector<int>{55147});
  }
}

TEST_F(RoomsTest, GreetingsShowOneAtATimeNewestFirst) {
  std::string rose(40, '\0');
  Put16(rose, 0, 2);
  PutText(rose, 2, "a rose");
  Host().ResourceMgr().AddTable(41, 40).AddRow(rose);
  // The first greeting is shown at once and the next three wait. Each lua_EndReceiveMessage then
  // takes the newest waiting one, so they come up as fourth, third, second.
  Greet(20747142, 5, "it's me");
  Greet(21902653, 1, "second");
  Greet(20747045, 2, "third");
  Greet(20747045, 9, "no row");
  EXPECT_EQ(UiEventTexts(521), std::vector<std::string>{"'it\\'s me', '快快，通知更多的喜鹊。'"});
  Lua("lua_EndReceiveMessage()");  // the rose without a row: dropped, nothing shown
  EXPECT_TRUE(UiEventTexts(272).empty());
  Lua("lua_EndReceiveMessage()");
  EXPECT_EQ(UiEventTexts(272), std::vector<std::string>{"'third', 'a rose'"});
  Lua("lua_EndReceiveMessage()");
  EXPECT_EQ(UiEventTexts(522), std::vector<std::string>{"'second', '快快上缴月饼到我家，违者不准晒月亮！'"});
  Lua("lua_EndReceiveMessage()");  // empty: the flag clears, the next shows at once
  Greet(21902654, 3, "fifth");
  // The second and the fifth greeting share this event, so two entries mean the fifth was shown
  // without another call from the script.
  EXPECT_EQ(UiEventTexts(522).size(), 2u);
  EXPECT_EQ(LuaNumber("lua_GetMessageNum()"), 1);
}

}  // namespace
}  // namespace hubtest
