// Family battles through the hub: the invitation list with its filter and
// five sort modes, the invitation request, the rank positions, the history
// texts, the result screen with its king and victory effect, the point
// awards into container 23 and the kill tips.
#include "harness/packs/items/ItemsPack.h"
#include "tests/instances/hub/HubTest.h"

namespace hubtest {
namespace {

using testsupport::Get16;
using testsupport::Get64;
using testsupport::Put64;

// The id modulo 10000 is 3, so the map's name is "Arena", while the default map 30010001 gives
// "Vale". Members in this map are the ones that the filter hides.
constexpr int kBattleMap = 40030003;

// Plays the server for the hub: Roles, Side and Reply build the binary records, the tests deliver
// them and then compare the event texts, the drawings and the bytes that were sent.
class FamilyBattleTest : public HubTest {
 protected:
  void BeforeStart() override {
    // Map names by id modulo 10000.
    Answers(keys::kMapData).SetText("GetMapName1", "Vale");
    Answers(keys::kMapData).SetText("GetMapName2", "Vale");
    Answers(keys::kMapData).SetText("GetMapName3", "Arena");
    // The argument is part of the answer's name, so these two serve professions 2 and 5.
    Answers(keys::kLoginMgr).SetText("GetProfessionName2", "Mage");
    Answers(keys::kLoginMgr).SetText("GetProfessionName5", "Monk");
    // The day table, taken at the start: keys (1, 2) give 5 and 0.
    Lua("host.add_table{type = 69, row_size = 8, rows = {host.pack('hhBBx2', 1, 2, 5, 0)}}");
  }
  // Filled by position in the tests, so the order of the members matters.
  struct Role {
    std::int64_t nId;
    std::string name;
    int nMap = 30010001;
    int nLevel = 0;
    int nProfession = 0;
    int nValue = 0;
    // A member with flag 0 is left out of the list and of its counts, as the role "Hidden" shows.
    int nFlag = 1;
  };
  // A reply of group 28: result, group, op, data from 4.
  int Reply(int nOp, const std::string& data, int nResult = 0) {
    std::string body(4, '\0');
    Put16(body, 0, nResult);
    body[2] = 28;
    body[3] = static_cast<char>(nOp);
    return Deliver(hub_msg::kMsgFamilyBattle, body + data);
  }
  // A count of -1 stands for the true number of roles. Any count from 0 up is written as given,
  // which lets a test claim more entries than the record holds.
  void Roles(const std::vector<Role>& roles, int nCount = -1) {
    std::string data(2, '\0');
    Put16(data, 0, nCount >= 0 ? nCount : static_cast<int>(roles.size()));
    for (const Role& r : roles) {
      // One role takes 142 bytes. The name replaces as many bytes as it has, so the entry keeps
      // its size as long as the name fits between offsets 35 and 71.
      std::string e(142, '\0');
      Put64(e, 0, r.nId);
      e[9] = static_cast<char>(r.nFlag);
      Put32(e, 13, r.nMap);
      e.replace(35, r.name.size(), r.name);
      Put16(e, 71, r.nLevel);
      e[73] = static_cast<char>(r.nProfession);
      Put32(e, 75, r.nValue);
      data += e;
    }
    Reply(3, data);
  }
  // The names of the 275 lines, in order.
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const std::string& text : UiEventTexts(275)) {
      // The name stands between the bar and the next '>' of the link: "/<talkto=11|Ann>" gives
      // "Ann".
      const std::size_t nAt = text.find('|');
      names.push_back(text.substr(nAt + 1, text.find('>', nAt) - nAt - 1));
    }
    return names;
  }
  // Clears the recorder first, so the names come from the list that this sort raises and not from
  // an earlier one.
  std::vector<std::string> Sorted(int nMode) {
    Host().Recorder().Clear();
    Lua("lua_SortInviteList(" + std::to_string(nMode) + ")");
    return Listed();
  }
  std::string Side(std::int64_t nFamily, const std::string& name, bool bWon, const std::string& best,
                   const std::vector<std::pair<std::string, int>>& members) {
    // A side has a fixed size of 1400 bytes with the members from 80 on, 44 bytes each, so there
    // is room for (1400 - 80) / 44 = 30 of them. The score is fixed at 500, and the best member is
    // given by name.
    std::string s(1400, '\0');
    Put64(s, 0, nFamily);
    s.replace(8, name.size(), name);
    s[42] = bWon ? 1 : 0;
    Put32(s, 43, 500);
    s.replace(47, best.size(), best);
    s[79] = static_cast<char>(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      s.replace(80 + 44 * i, members[i].first.size(), members[i].first);
      Put32(s, 80 + 44 * i + 36, members[i].second);
    }
    return s;
  }
  // The cell's corner is always (100, 50), so expected positions are offsets from it: the king
  // drawn at (77, 55) is 23 to the left and 5 down.
  int Draw(int nWidget, int nRow) {
    stDrawCellRecord cell;
    cell.x = 100;
    cell.y = 50;
    cell.nElement = nWidget;
    cell.nIndex = nRow;
    return Host().Callback(17, nWidget, &cell);
  }
  std::vector<std::string> DrawnTexts() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("Draw", "DrawText")) out.push_back(call.Text("text"));
    return out;
  }
};

// Event 274 gives the number of listed members, the number before filtering and the number in the
// battle map. Event 275 then gives one line for each listed member, with quotes in the names
// escaped for the script.
TEST_F(FamilyBattleTest, InvitationListsChosenMembersAndSendsTheBuffer) {
  Lua("lua_InitFamilyBattleFilter()");
  Roles({{11, "Ann", 30010001, 40, 2, 7}, {12, "Bo", kBattleMap, 41, 5, 8}, {13, "Cy'", 30010002, 42, 2, 9},
         {14, "Hidden", 30010001, 1, 1, 1, 0}});
  EXPECT_EQ(UiEventTexts(274), (std::vector<std::string>{"3, 3, 1"}));
  const std::vector<std::string> lines = UiEventTexts(275);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "0, 0, '/<talkto=11|Ann>/C38Ann/<>', 40, 'Mage', 7, 'Vale'");
  EXPECT_EQ(lines[1], "1, 1, '/<talkto=12|Bo>/C38Bo/<>', 41, 'Monk', 8, 'Arena'");
  EXPECT_EQ(lines[2], "2, 0, '/<talkto=13|Cy\\'>/C38Cy\\'/<>', 42, 'Mage', 9, 'Vale'");
  // The filter hides the member in the battle map.
  Host().Recorder().Clear();
  Lua("lua_SetFamilyBattleFilter(1)");
  EXPECT_EQ(UiEventTexts(274), (std::vector<std::string>{"2, 3, 1"}));
  // An index refers to the list as it is shown. With the filter on, the list is Ann and Cy', so 1
  // is Cy' with id 13, and both 2 and -1 are ignored. With the filter off again, 0 adds Ann, whose
  // id 11 follows 13 in the buffer.
  Lua("lua_SetFamilyBattleListChose(1) lua_SetFamilyBattleListChose(2) lua_SetFamilyBattleListChose(-1)");
  Lua("lua_SetFamilyBattleFilter(0) lua_SetFamilyBattleListChose(0) lua_SendFamilyBattleInvite()");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgFamilyBattle);
  ASSERT_EQ(sent.size(), 1u);
  // The request has a fixed size: 5 bytes of header with the count at 3, and 30 ids of 8 bytes,
  // which makes 245. Unused places stay zero.
  std::string expected(245, '\0');
  Put16(expected, 0, 28);
  expected[2] = 4;
  Put16(expected, 3, 2);
  Put64(expected, 5, 13);
  Put64(expected, 13, 11);
  EXPECT_EQ(sent[0], expected);
  EXPECT_EQ(Reminders(), (std::vector<int>{54146}));
  // A cleared invitation sends nothing.
  Lua("lua_ClearFamilyBattleInvite() lua_SendFamilyBattleInvite()");
  EXPECT_EQ(Sent(hub_msg::kMsgFamilyBattle).size(), 1u);
}

// The reply claims 30000 roles but holds 32, so 32 are listed. Of the 31 chosen members, ids 100
// to 130, the first 30 are kept: the last place, at 5 + 8 * 29, holds 129, and 130 is dropped.
TEST_F(FamilyBattleTest, InvitationHoldsThirtyIdsAndCountsStayInTheRecord) {
  Lua("lua_InitFamilyBattleFilter()");
  std::vector<Role> many;
  for (int i = 0; i < 32; ++i) many.push_back({100 + i, "m" + std::to_string(i)});
  Roles(many, 30000);  // the count says more than the record holds
  EXPECT_EQ(UiEventTexts(274).back(), "32, 32, 0");
  for (int i = 0; i < 31; ++i) Lua("lua_SetFamilyBattleListChose(" + std::to_string(i) + ")");
  Lua("lua_SendFamilyBattleInvite()");
  const std::string sent = Sent(hub_msg::kMsgFamilyBattle).at(0);
  EXPECT_EQ(Get16(sent, 3), 30);
  EXPECT_EQ(Get64(sent, 5 + 8 * 29), 129);
  // An empty reply still raises event 274 with zeros, so the old list does not stay on the screen.
  Roles({}, -1);
  EXPECT_EQ(UiEventTexts(274).back(), "0, 0, 0");
}

// Each mode has its own direction flag, which turns over with every call and gives descending
// order first. Mode 7 does not exist and shares the flag of mode 0, so this third call for mode 0
// descends again.
TEST_F(FamilyBattleTest, SortModesFlipTheirOwnDirection) {
  Roles({{1, "Bo", 30010001, 3, 2, 30}, {2, "Al", kBattleMap, 1, 5, 10}, {3, "Cy", 30010001, 2, 1, 20},
         {4, "Di", kBattleMap, 4, 3, 40}});
  EXPECT_EQ(Sorted(0), (std::vector<std::string>{"Di", "Cy", "Bo", "Al"}));
  EXPECT_EQ(Sorted(0), (std::vector<std::string>{"Al", "Bo", "Cy", "Di"}));
  EXPECT_EQ(Sorted(3), (std::vector<std::string>{"Di", "Bo", "Cy", "Al"}));  // its own flag: descending
  EXPECT_EQ(Sorted(7), (std::vector<std::string>{"Di", "Cy", "Bo", "Al"}));  // taken as mode 0
  EXPECT_EQ(Sorted(1), (std::vector<std::string>{"Di", "Bo", "Cy", "Al"}));
  // By profession, descending: Al 5, Di 3, Bo 2, Cy 1.
  EXPECT_EQ(Sorted(2), (std::vector<std::string>{"Al", "Di", "Bo", "Cy"}));
  // Mode 4: the others by profession, descending, then the battle map's;
  // then the battle map's first and the others ascending.
  EXPECT_EQ(Sorted(4), (std::vector<std::string>{"Bo", "Cy", "Al", "Di"}));
  EXPECT_EQ(Sorted(4), (std::vector<std::string>{"Al", "Di", "Cy", "Bo"}));
}

// Event 278 gives the number of families, the own position and a state: 0 when the family is
// ranked, 1 without a family and 2 when it is not in the list. A family that is not ranked gets
// the number of entries as its position, so 2 of 2, or 0 for an empty list.
TEST_F(FamilyBattleTest, RankPositionAndState) {
  const struct {
    std::int64_t nOwn;
    std::vector<std::pair<std::int64_t, int>> ranks;
    std::string text;
  } cases[] = {
      {7, {{5, 10}, {7, 30}, {9, 20}}, "3, 1, 0"},  // sorted by score: 7 first
      {8, {{5, 10}, {7, 30}}, "2, 2, 2"},
      {8, {}, "0, 0, 2"},
      {0, {{5, 10}}, "1, 0, 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Lua("host.set_answer('Kinhearth.Family', 'GetFamilyId', " + std::to_string(c.nOwn) + ")");
    std::string data(2, '\0');
    Put16(data, 0, static_cast<int>(c.ranks.size()));
    for (const auto& r : c.ranks) {
      std::string e(48, '\0');
      Put64(e, 0, r.first);
      // Writes two characters, so the ids in the cases must have a single digit for the entry to
      // stay at 48 bytes.
      e.replace(8, 2, "F" + std::to_string(r.first));
      Put32(e, 40, r.second);
      data += e;
    }
    Host().Recorder().Clear();
    Reply(8, data);
    EXPECT_EQ(UiEventTexts(278), (std::vector<std::string>{c.text}));
  }
  // The painter draws the rows of the last list; the other history asks by its ids.
  Draw(1053, 0);
  // The last list has one row, so row 1 draws nothing, and the three texts are the rank, the name
  // and the score of row 0. The questions for rows 1 and -1 are dropped in the same way.
  Draw(1053, 1);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"1", "F5", "10"}));
  Lua("lua_AskForOtherHistory(0) lua_AskForOtherHistory(1) lua_AskForOtherHistory(-1)");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgFamilyBattle);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Get64(sent[0], 3), 5);
}

// The hub finds its own side by the family id 77, and the player by the name "Me" within it. The
// event gives both names, the head value 3, the scores and the two victory flags.
TEST_F(FamilyBattleTest, ResultScreenMarksTheKingsAndPlaysTheVictoryForTenSeconds) {
  Host().Recorder().Clear();  // what the other members made at the start
  Lua("host.set_answer('Kinhearth.Family', 'GetFamilyId', 77)");
  Lua("host.set_actor{name = 'Me'}");
  std::string data(4, '\0');
  Put32(data, 0, 3);
  // The player comes first in spite of the lowest score, and Zed with 30 goes before Ann with 10.
  // A row draws five texts, so the names are at 0, 5 and 10. Zed is also the named best member, so
  // one king is drawn.
  data += Side(77, "Ours", true, "Zed", {{"Ann", 10}, {"Me", 5}, {"Zed", 30}});
  data += Side(88, "Theirs", false, "Kim", {{"Kim", 7}, {"Lu", 9}});
  Reply(9, data);
  EXPECT_EQ(UiEventTexts(277), (std::vector<std::string>{"'Ours', 'Theirs', 3, 0, 0, 0, 0, 500, 500, 1, 0"}));
  EXPECT_EQ(UiEventTexts(276), (std::vector<std::string>{"3, 2"}));
  const std::vector<harness::RecordedCall> created = Calls("EffectMgr", "CreateEffect");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].Text("file"), "TX60_31097.eff");
  // The player heads its side, then by score; the best member carries the king.
  for (int i = 0; i < 3; ++i) Draw(1551, i);
  const std::vector<std::string> texts = DrawnTexts();
  EXPECT_EQ(texts[0], "Me");
  EXPECT_EQ(texts[5], "Zed");
  EXPECT_EQ(texts[10], "Ann");
  const std::vector<harness::RecordedCall> kings = Calls("Image", "Draw");
  ASSERT_EQ(kings.size(), 1u);
  EXPECT_EQ(kings[0].Int("a1"), 77);
  EXPECT_EQ(kings[0].Int("a2"), 55);
  // Ten seconds in steps of one must not stop the effect; the eleventh second does, and exactly
  // once.
  Host().Frame(1000, 10);
  EXPECT_TRUE(Calls("EffectMgr", "Stop").empty());
  Host().Frame(1000, 1);
  EXPECT_EQ(Calls("EffectMgr", "Stop").size(), 1u);
  // Losing plays nothing; released, the icon and the effect are gone.
  Host().Recorder().Clear();
  std::string lost(4, '\0');
  lost += Side(77, "Ours", false, "Ann", {{"Ann", 1}});
  lost += Side(88, "Theirs", true, "Kim", {{"Kim", 2}});
  Reply(9, lost);
  EXPECT_TRUE(Calls("EffectMgr", "CreateEffect").empty());
  // The picture count is read after the release, so a king icon that was still held would raise
  // the sum.
  Host().SendEvent(2, 4);
  // Only the chaos battlefield's nine, the Milky-Way's five, the koi's one
  // and the new-year die's two keep until the hub is destroyed.
  EXPECT_EQ(LuaNumber("host.images().live"), 9 + 6 + 2);
}

// Neither side holds the player, and the best member "Nobody" is not among the listed ones. The
// member counts must stay 1 and 1, and the painter must cope with a side that has no king.
TEST_F(FamilyBattleTest, ResultWithoutThePlayerOnEitherSideInsertsNobody) {
  Lua("host.set_answer('Kinhearth.Family', 'GetFamilyId', 77)");
  std::string data(4, '\0');
  data += Side(77, "Ours", false, "Nobody", {{"Ann", 10}});
  data += Side(88, "Theirs", false, "Kim", {{"Kim", 7}});
  Reply(9, data);
  EXPECT_EQ(UiEventTexts(276), (std::vector<std::string>{"1, 1"}));
  Draw(1551, 0);
  EXPECT_TRUE(Calls("Image", "Draw").empty());  // no best member on side 1
}

// The container has two cells for three awards. The screen still lists the three, while the cells
// take what fits.
TEST_F(FamilyBattleTest, PointAwardsFillContainer23Once) {
  Host().Pack<harness::CItemsPack>().Items().Container(23, 0)->SetSize(2);
  Lua("lua_ShowPointAward()");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgNpcOp);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Head(sent[0], 11), std::string("\x64\0\0\0\0\x29\x1e\xa4\x0f\0\0", 11));
  std::string award(hub_msg::kAwardRecordSize, '\0');
  Put32(award, hub_msg::kAwardAtKind, hub_msg::kAwardKindFamily);
  // The count is one byte at 38280 and the entries of 146 bytes start right behind it: name at 4,
  // item id at 36 and points at 56.
  award[38280] = 3;  // three entries, two cells
  for (int i = 0; i < 3; ++i) {
    award.replace(38281 + 146 * i + 4, 4, "Gift");
    Put32(award, 38281 + 146 * i + 36, 20000001 + i);
    Put32(award, 38281 + 146 * i + 56, 5 * (i + 1));
  }
  EXPECT_EQ(Event(2700, hub_msg::kMsgAward, 1, reinterpret_cast<EventParam>(award.data())), 1);
  EXPECT_EQ(UiEventTexts(286), (std::vector<std::string>{"3, 0"}));
  EXPECT_EQ(UiEventTexts(287), (std::vector<std::string>{"0, 'Gift', 5", "1, 'Gift', 10", "2, 'Gift', 15"}));
  EXPECT_EQ(LuaNumber("host.item(23, 1).id"), 20000002);
  // A second record without a request is not taken; a count beyond the record is held to it.
  EXPECT_EQ(Event(2700, hub_msg::kMsgAward, 1, reinterpret_cast<EventParam>(award.data())), 0);
  // 255 is the largest count that the byte can give. The event shows 255 and not -1, so the byte
  // is read as unsigned.
  award[38280] = static_cast<char>(255);
  Lua("lua_ShowPointAward()");
  Host().Recorder().Clear();
  Event(2700, hub_msg::kMsgAward, 1, reinterpret_cast<EventParam>(award.data()));
  EXPECT_EQ(UiEventTexts(286), (std::vector<std::string>{"255, 0"}));
  EXPECT_TRUE(UiEventTexts(287).empty());  // the list is filled once
  // The release also empties container 23, which the awards had filled.
  Host().SendEvent(2, 4);
  EXPECT_EQ(LuaNumber("host.container(23).used"), 0);
}

// In these cases a first count that is a multiple of ten brings tip 54152, even for -10. Tip 54151
// comes with the second counts 0 and 5 and stays away for 7 and 9. When both appear, 54151 is
// first.
TEST_F(FamilyBattleTest, KillTipsEveryFifthAndTenthCount) {
  const struct {
    int nA, nB;
    std::vector<int> tips;
  } cases[] = {{10, 0, {54151, 54152}}, {3, 7, {}}, {20, 5, {54151, 54152}}, {-10, 9, {54152}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nA);
    Host().Recorder().Clear();
    std::string data(40, '\0');
    // The 32 letters leave no terminator, and the link id follows at once. A name read up to the
    // next zero would take in bytes of 4242, so the reader has to stop at 32.
    data.replace(0, 32, std::string(32, 'K'));  // a name filling its field
    Put32(data, 32, 4242);
    Put16(data, 36, c.nA);
    Put16(data, 38, c.nB);
    Reply(15, data);
    std::vector<int> shown;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowLinkRemind")) {
      shown.push_back(static_cast<int>(call.Int("id")));
      EXPECT_EQ(call.Int("link_type"), 6);
      EXPECT_EQ(call.Int("link_id"), 4242);
      EXPECT_EQ(call.Text("link_name"), std::string(32, 'K'));
    }
    EXPECT_EQ(shown, c.tips);
  }
}

// The first entering answers the invitation with the chief's id, the 66 and the 3 from the reply.
// That uses the invitation up, so the second sends the plain request, op 2 with zeros.
TEST_F(FamilyBattleTest, EnteringAcceptsAPendingInvitationOnce) {
  std::string invite(48, '\0');
  Put64(invite, 0, 0x0102030405LL);
  invite.replace(8, 6, "Chief'");
  Put32(invite, 40, 66);
  Put32(invite, 44, 3);
  Reply(4, invite);
  EXPECT_EQ(UiEventTexts(280), (std::vector<std::string>{"'Chief\\''"}));
  Lua("lua_EnterFamilyBattle() lua_EnterFamilyBattle() lua_ShowDifficult(4) lua_RefreshRoleList()");
  const std::vector<std::string> sent = Sent(hub_msg::kMsgFamilyBattle);
  ASSERT_EQ(sent.size(), 4u);
  // The id 0x0102030405 goes out low byte first as 05 04 03 02 01 and three zeros; 0x42 is the 66.
  EXPECT_EQ(Head(sent[0], 17), Head(std::string("\x1c\0\x05\x05\x04\x03\x02\x01\0\0\0\x01\x42\0\0\0\x03", 17), 17));
  EXPECT_EQ(Head(sent[1], 8), std::string("\x1c\0\x02\0\0\0\0\0", 8));
  EXPECT_EQ(Head(sent[2], 5), std::string("\x1c\0\x01\x04\x01", 5));
  EXPECT_EQ(Head(sent[3], 4), std::string("\x1c\0\x03\0", 4));
  // Replies of another group or with an error are not the family battle's.
  std::string other(8, '\0');
  other[2] = 27;
  other[3] = 1;
  Deliver(hub_msg::kMsgFamilyBattle, other);
  // Of the three replies with op 1 only the last has the right group and result 0, so a single
  // reminder appears.
  Reply(1, "", 5);
  Reply(1, "");
  EXPECT_EQ(Reminders(), (std::vector<int>{54147}));
}

// The block is 2 + 50 * 93 = 4652 bytes. Its count of 60 is held to the 50 entries that fit, and
// the entries left at zero still get their lines.
TEST_F(FamilyBattleTest, HistoryTextsWithTheDayTable) {
  std::string block(4652, '\0');
  // This byte comes back as the last byte of the next list request, "\x1c\0\x0c\x03".
  block[0] = 3;
  block[1] = static_cast<char>(60);  // more than the 50 entries
  std::string entry(93, '\0');
  Put32(entry, 4, 11);
  Put32(entry, 8, 12);
  // The keys 1 and 2 select the row of the day table, whose values 5 and 0 are shown as '5' and
  // '-': a zero becomes a dash.
  Put16(entry, 12, 1);
  Put16(entry, 14, 2);
  entry.replace(16, 4, "Note");
  entry.replace(56, 5, "Rival");
  entry[88] = 1;
  entry[89] = 9;
  entry[92] = 8;
  block.replace(2, 93, entry);
  Reply(12, block);
  const std::vector<std::string> lines = UiEventTexts(285);
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(UiEventTexts(284), (std::vector<std::string>{"50"}));
  EXPECT_EQ(lines[0], "0, 2, 1, '5', '-', 'Rival', 11, 12, 9, 0, 0, 8, 'Note'");
  Lua("lua_AskForHistoryList()");
  EXPECT_EQ(Sent(hub_msg::kMsgFamilyBattle).at(0).substr(0, 4), std::string("\x1c\0\x0c\x03", 4));
  // The reply of op 14 carries one entry of the same 93 bytes behind 8 bytes of its own.
  std::string other(8 + 93, '\0');
  other.replace(8, 93, entry);
  Reply(14, other);
  EXPECT_EQ(UiEventTexts(288), (std::vector<std::string>{"1, '5', '-', 'Rival', 11, 12, 9, 0, 0, 8, 'Note'"}));
  // The detail: first the cleared lines, then the reply's.
  Lua("host.set_answer('Kinhearth.Family', 'StatsValue', -4) host.set_answer('Kinhearth.Family', 'DetailValue', 9)");
  // Asking clears the detail lines at once, so events 281 and 282 come first with zeros and empty
  // texts and a second time with the reply. The answer -4 does not show up in the line, which
  // begins with 0.
  Lua("lua_AskForHistoryInfo()");
  // 44 bytes of head, with its own pair of day keys at 0 and 2, and one history entry behind them.
  std::string detail(44 + 93, '\0');
  Put16(detail, 0, 1);
  Put16(detail, 2, 2);
  Put16(detail, 4, 40);
  Put16(detail, 6, 60);
  Put16(detail, 8, 80);
  detail[11] = 2;
  detail.replace(12, 3, "Fam");
  detail.replace(44, 93, entry);
  Reply(11, detail);
  EXPECT_EQ(UiEventTexts(281), (std::vector<std::string>{"0, 0, 0, 0, 0", "0, 40, 9, 60, 80"}));
  EXPECT_EQ(UiEventTexts(282), (std::vector<std::string>{"0, '', '', ''", "2, '5', '-', 'Fam'"}));
  EXPECT_EQ(UiEventTexts(283).back(), "1, '5', '-', 'Rival', 11, 12, 9, 0, 0, 8, 'Note'");
  // (4900, 5) and the version reset empty the block.
  Host().Recorder().Clear();
  // After this event there is no block left to show, so asking for the list on the screen raises
  // nothing.
  Event(4900, 5);
  Lua("lua_ShowHistoryList()");
  EXPECT_TRUE(UiEventTexts(284).empty());
}

}  // namespace
}  // namespace hubtest
