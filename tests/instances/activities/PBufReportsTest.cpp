// The panel's reports: the tree-harvest report with its reward cells and
// tooltips, and the World Cup predictions with their requests, replies and
// pages.
#include "host/ui/UICallbacks.h"
#include "tests/instances/activities/PanelTest.h"

namespace paneltest {
namespace {

struct stEntry {
  int nId, nCount, nValue;
};
// (2700, 43) kind 22: the harvest report.
std::string HarvestReply(int n, const std::vector<stEntry>& entries, int m, const std::vector<std::pair<int, int>>& rewards,
                         int nValue1 = 0, int nValue2 = 0) {
  // After a 3-byte head comes the count n, then nine 9-byte entries from offset 1, the count m at
  // 1 + 81 = 82, six 5-byte rewards from 83, and the closing values at 113 and 115.
  std::string body(3 + panel_msg::kHarvestSize, '\0');
  body[2] = 22;
  // n and m are written as given and may exceed the entries passed in, which lets a test claim
  // more than the report has room for.
  body[3] = static_cast<char>(n);
  for (std::size_t i = 0; i < entries.size() && i < 9; ++i) {
    Put32(body, 3 + 1 + 9 * i, entries[i].nId);
    body[3 + 5 + 9 * i] = static_cast<char>(entries[i].nCount);
    Put32(body, 3 + 6 + 9 * i, entries[i].nValue);
  }
  body[3 + 82] = static_cast<char>(m);
  for (std::size_t i = 0; i < rewards.size() && i < 6; ++i) {
    Put32(body, 3 + 83 + 5 * i, rewards[i].first);
    body[3 + 87 + 5 * i] = static_cast<char>(rewards[i].second);
  }
  // nValue2 is 16-bit and stands before the 32-bit nValue1, the reverse of the parameter order.
  Put16(body, 3 + 113, nValue2);
  Put32(body, 3 + 115, nValue1);
  return body;
}

class PBufReportsTest : public PanelTest {
 protected:
  // The item and schedule tables must exist before the module starts. An item row has its 32-bit
  // id at offset 0 and its name at 9.
  void BeforeStart() override {
    harness::CRecordTable& items = Host().ResourceMgr().AddTable(panel_tables::kItems, 40);
    for (const auto& [nId, strName] : std::vector<std::pair<int, std::string>>{{101, "Apple"}, {102, "Pear"}}) {
      std::string row(40, '\0');
      Put32(row, 0, nId);
      row.replace(9, strName.size(), strName);
      items.AddRow(row);
    }
    harness::CRecordTable& schedule = Host().ResourceMgr().AddTable(panel_tables::kSchedule, 4);
    for (int nMatch = 1; nMatch <= 64; ++nMatch) {
      std::string row(4, '\0');
      row[0] = static_cast<char>(nMatch);
      // Group matches, then the semi-finals (60, 61), the last two (62, 63)
      // and one of a round that does not exist.
      row[1] = static_cast<char>(nMatch < 60 ? 1 : nMatch < 62 ? 6 : nMatch < 64 ? 7 : 8);
      // The date is month * 100 + day, so 606 is what the stage texts below print as 06月06日.
      Put16(row, 2, 606);
      schedule.AddRow(row);
    }
  }
  int NpcFunction(int nFunction) { return Host().SendEvent(3100, 9, 0, nFunction); }
  // The 6-byte head holds a 4, the 16-bit result, the 16-bit number 23 and the kind; data starts
  // at offset 6. A non-zero result marks a refusal.
  std::string WorldCupReply(int nKind, const std::string& data, int nResult = 0) {
    std::string body(6, '\0');
    body[0] = 4;
    Put16(body, 1, nResult);
    Put16(body, 3, 23);
    body[5] = static_cast<char>(nKind);
    return body + data;
  }
  // A count byte, then five bytes a match: match id, first team, second team and the goals of
  // each. {1, 4, 3, 2, 1} says that team 4 beat team 3 by 2:1 in match 1.
  std::string Matches(const std::vector<std::vector<int>>& entries) {
    std::string data(1, static_cast<char>(entries.size()));
    for (const std::vector<int>& e : entries) {
      for (int v : e) data += static_cast<char>(v);
    }
    return data;
  }
};

TEST_F(PBufReportsTest, HarvestReportCellsTipsAndLines) {
  EXPECT_EQ(Host().DeliverMessage(43, HarvestReply(12, {{101, 5, -20}, {999, 1, 1}, {102, 2, 30}}, 9,
                                                   {{501, 1}, {502, 0}, {0, 3}, {503, 4}}, 77, -3)),
            1);
  std::vector<int> made;
  for (const harness::RecordedCall& call : Calls("Itemwise", "CreateItemById")) made.push_back(call.Int("id"));
  // A reward needs both an id and a count: 502 has count 0 and the third has id 0, so neither
  // becomes an item.
  EXPECT_EQ(made, (std::vector<int>{501, 503}));
  EXPECT_EQ(Panel(), (std::vector<std::string>{"3,3,0,0", "3,1,0,0"}));

  stDrawCellRecord draw;
  draw.nElement = 1402;
  // Cells keep the places of the report, skipped rewards included, so index 3 is item 503 and not
  // the second item made.
  draw.nIndex = 3;
  EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, 1402, &draw), 1);
  ASSERT_EQ(Calls("Itemwise", "DisplayView.Draw").size(), 1u);
  EXPECT_EQ(Calls("Itemwise", "DisplayView.Draw")[0].Int("id"), 503);
  // A tip longer than the record's field is cut to it and terminated.
  Answers(keys::kItemwise).SetText("DisplayView.BuildTip", std::string(5000, 'x'));
  auto* pTip = new stTooltipRecord;
  // The text is filled beforehand so that a missing terminator would show up as trailing y
  // characters in the comparison below.
  std::fill(std::begin(pTip->szText), std::end(pTip->szText), 'y');
  pTip->nContainer = 1402;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 1402, pTip), 1);
  EXPECT_EQ(std::string(pTip->szText), std::string(kTooltipTextSize - 1, 'x'));
  delete pTip;

  Lua("r = lua_HaverstGetReport()");
  EXPECT_EQ(LuaString("r.szItem0"), "Apple x5");
  EXPECT_EQ(LuaString("r.szValue0"), "-100");
  EXPECT_EQ(LuaString("r.szItem1"), "-");  // no row for item 999
  EXPECT_EQ(LuaString("r.szValue2"), "+60");
  EXPECT_EQ(LuaString("r.szItem8"), "-");
  // Each line is count * value: 5 * -20 = -100 and 2 * 30 = 60. Item 999 has no row and its 1 is
  // left out, which gives -40 and not -39.
  EXPECT_EQ(LuaNumber("r.iTotal"), -40);
  EXPECT_EQ(LuaNumber("r.iValue1"), 77);
  EXPECT_EQ(LuaNumber("r.iValue2"), -3);
}

TEST_F(PBufReportsTest, ANewMainReportEmptiesTheChangeReport) {
  // Kind 23 uses the same 9-byte entry as the main report: the id at 4, the count at 8 and the
  // value at 9, after the count byte at 3.
  std::string change(3 + panel_msg::kHarvestChangeSize, '\0');
  change[2] = 23;
  change[3] = 1;
  Put32(change, 4, 101);
  change[8] = 1;
  Put32(change, 9, 5);
  EXPECT_EQ(Host().DeliverMessage(43, change), 1);
  Lua("c = lua_HaverstGetChgReport()");
  EXPECT_EQ(LuaString("c.szItem0"), "Apple x1");
  // Even a main report without entries clears the change report stored before it.
  Host().DeliverMessage(43, HarvestReply(0, {}, 0, {}));
  Lua("c = lua_HaverstGetChgReport()");
  EXPECT_EQ(LuaString("c.szItem0"), "-");
  EXPECT_EQ(LuaNumber("c.iTotal"), 0);
  // Other kinds are the other modules'.
  std::string other(8, '\0');
  other[2] = 18;
  EXPECT_EQ(Host().DeliverMessage(43, other), 0);
}

TEST_F(PBufReportsTest, WorldCupPageWaitsForItsReplyOncePerDay) {
  EXPECT_EQ(NpcFunction(178), 1);
  EXPECT_EQ(Sent(112, 5), (std::vector<std::string>{std::string("\x02\x17\x00\x05\x00", 5)}));
  // The page stays closed while the request is under way; the reply of kind 5 opens it.
  EXPECT_TRUE(Panel().empty());
  EXPECT_EQ(Host().DeliverMessage(112, WorldCupReply(5, Matches({{1, 4, 3, 2, 1}}))), 1);
  EXPECT_EQ(Panel(), (std::vector<std::string>{"10,1,0,0,0,0"}));
  Host().Recorder().Clear();
  NpcFunction(178);
  // With the clock unchanged the second visit sends no request and opens the page at once from the
  // stored reply.
  EXPECT_TRUE(Sent(112).empty());
  EXPECT_EQ(Panel(), (std::vector<std::string>{"10,1,0,0,0,0"}));

  Lua("g = lua_GetWorldCupData(0, 0)");
  EXPECT_EQ(LuaString("g.szGroup"), "A组");
  // The win gives team 4 three points and team 3 none.
  EXPECT_EQ(LuaNumber("g.iPoints4"), 3);
  EXPECT_EQ(LuaNumber("g.iPoints3"), 0);
  Lua("t = lua_GetWorldCupData(6, 4)");
  EXPECT_EQ(LuaString("t.szName"), "法国");
  EXPECT_NE(LuaString("t.szStages").find("06月06日 胜乌拉圭        2:1"), std::string::npos);
}

TEST_F(PBufReportsTest, WorldCupSelectionIsSentToTheNpcAndRefreshesTheValues) {
  // Group and team count from 0 while ids count from 1: 2 * 4 + 1 + 1 = 10, the 0x0a in the
  // request.
  Lua("lua_SetWorldCupData(6, 2, 1)");  // group C, second team: id 10
  Host().SendEvent(2600, 1301, 66103);
  const std::vector<std::string> npc = Sent(31);
  ASSERT_EQ(npc.size(), 1u);
  // Bytes 1 to 4 of the request are left unchecked; the comparison resumes at offset 5.
  EXPECT_EQ(npc[0].substr(0, 1), std::string("\x01", 1));
  EXPECT_EQ(npc[0].substr(5, 5), std::string("\x01\x0a\x00\x00\x00", 5));
  EXPECT_EQ(Sent(112, 5), (std::vector<std::string>{std::string("\x02\x17\x00\x06\x00", 5)}));
}

TEST_F(PBufReportsTest, WorldCupValuesShareRanksAndBadEntriesAreSkipped) {
  std::string values(32 * 4, '\0');
  Put32(values, 0, 90);
  Put32(values, 4, 90);
  Put32(values, 8, 80);
  Put32(values, 12, -5);
  Host().DeliverMessage(112, WorldCupReply(6, values));
  // Equal values share a rank and the next lower value takes the next number: 90 and 90 are 1, 80
  // is 2. The 28 teams left at 0 share 3, so -5 comes out as 4.
  const int ranks[] = {1, 1, 2, 4};
  for (int t = 1; t <= 4; ++t) {
    Lua("t = lua_GetWorldCupData(6, " + std::to_string(t) + ")");
    EXPECT_EQ(LuaNumber("t.iRank"), ranks[t - 1]) << t;
  }
  // Match id 0 and 65, a round outside 1..7, team ids 0 and 33, and a
  // count past the room: nothing recorded.
  Host().DeliverMessage(112, WorldCupReply(5, Matches({{0, 1, 2, 1, 0}, {65, 1, 2, 1, 0}, {64, 1, 2, 1, 0},
                                                       {2, 0, 2, 1, 0}, {2, 1, 33, 1, 0}})));
  // The count byte claims 255 matches while the data has room for 64.
  std::string many(1, '\xff');
  many += std::string(64 * 5, '\0');
  Host().DeliverMessage(112, WorldCupReply(5, many));
  Lua("g = lua_GetWorldCupData(0, 0)");
  EXPECT_EQ(LuaNumber("g.iPoints1"), 0);
  EXPECT_EQ(LuaNumber("g.iPoints2"), 0);
  // A refused reply is shown and changes nothing.
  Host().Recorder().Clear();
  // The result 321 makes the handler return 0, and the same number is shown as the reminder.
  EXPECT_EQ(Host().DeliverMessage(112, WorldCupReply(6, values, 321)), 0);
  EXPECT_EQ(Reminders(), (std::vector<int>{321}));
}

TEST_F(PBufReportsTest, WorldCupPickHistoryAndSummary) {
  Host().DeliverMessage(112, WorldCupReply(5, Matches({{1, 4, 3, 2, 1}})));
  std::string picks(4, '\0');
  picks[0] = 4;
  Host().DeliverMessage(112, WorldCupReply(2, picks));
  Lua("h = lua_GetWorldCupData(4)");
  EXPECT_EQ(LuaString("h.szPick"), "竞猜：法国");
  // The history names the round and lists the picked team's match, 2:1 from the side of team 4.
  EXPECT_EQ(LuaString("h.szHistory"), "[小组赛    ]  法国\n  06月06日 胜乌拉圭        2:1\n\n");
  // Only picks above 0 are counted.
  Lua("s = lua_GetWorldCupData(8)");
  EXPECT_EQ(LuaNumber("s.iPick"), 4);
  EXPECT_EQ(LuaNumber("s.iPickCount"), 1);
}

TEST_F(PBufReportsTest, WorldCupPodiumFromTheKnockOutRounds) {
  // Semi-finals (round 6): 1 beats 2, 3 beats 4; final (round 7): 3 beats
  // 1; third place (round 7): 2 beats 4.
  Host().DeliverMessage(112, WorldCupReply(5, Matches({{60, 1, 2, 2, 0}, {61, 3, 4, 1, 0}, {62, 3, 1, 3, 1},
                                                       {63, 2, 4, 2, 1}})));
  // The schedule gives matches 62 and 63 the same round 7, so the round alone can't tell the final
  // from the third-place match; the semi-final winners, 1 and 3, meet in the final. Team 5 is in
  // none of these matches and gets place 5.
  const int picks[] = {3, 1, 2, 4, 5};
  const int places[] = {1, 2, 3, 4, 5};
  for (int i = 0; i < 5; ++i) {
    std::string data(4, '\0');
    data[0] = static_cast<char>(picks[i]);
    // Each reply of kind 2 replaces the pick before it, so the place read next belongs to the
    // newest pick.
    Host().DeliverMessage(112, WorldCupReply(2, data));
    Lua("p = lua_GetWorldCupData(3)");
    EXPECT_EQ(LuaNumber("p.iPlace"), places[i]) << picks[i];
  }
}

}  // namespace
}  // namespace paneltest
