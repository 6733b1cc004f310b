// The chaos battlefield: queue and entry, the periodic refresh, the battle
// state with its points and score lists, leaders, results, the battle map
// with its tooltip, and its points read by the real map data.
#include "harness/packs/game/GamePack.h"
#include "instances/hub/pworld/PWorldTexts.h"
#include "tests/instances/hub/pworld/PWorldTest.h"

namespace hubtest {
namespace {

// Drives the hub with lua calls, server replies, events and frames, then checks what it sends,
// which UI events it raises and what its widgets draw. XosState fills a zeroed battle-state buffer
// field by field, and Deliver hands its bytes to the hub as a message. The tests call Enter before
// a battle state, as it gives the main actor the name that score rows and points are matched with.
// Drawn texts and pictures are read from the recorder, which is cleared before drawing so that
// earlier calls do not mix in.
constexpr int kMap = 40100001;

// A battle-state reply (type 7) to fill.
class XosState {
 public:
  // The record has a fixed size and starts zeroed, so a count that is not filled in reads as 0 and
  // a name ends at the first byte not written. Bytes 0 and 1 hold the result code, 0 for success.
  XosState() : m_body(13826, '\0') { m_body[2] = 7; }
  XosState& Player(const std::string& strName, int x, int y) {
    // Player records take 40 bytes from offset 4: a 32-byte name, then x and y. The second one
    // lies at 4 + 40 = 44. There is room for 50, since 4 + 50 * 40 = 2004 is where the own side's
    // score begins.
    const std::size_t nAt = 4 + 40 * static_cast<std::size_t>(m_nPlayers++);
    Name(nAt, strName);
    Put32(m_body, nAt + 32, x);
    Put32(m_body, nAt + 36, y);
    m_body[3] = static_cast<char>(m_nPlayers);
    return *this;
  }
  XosState& Spirit(const std::string& strName, int x, int y, int nKind) {
    // Spirit records take 41 bytes, one more than a player's, for the kind at the end. 255 of them
    // just fill the buffer: 3371 + 255 * 41 = 13826.
    const std::size_t nAt = 3371 + 41 * static_cast<std::size_t>(m_nSpirits++);
    Name(nAt, strName);
    Put32(m_body, nAt + 32, x);
    Put32(m_body, nAt + 36, y);
    m_body[nAt + 40] = static_cast<char>(nKind);
    m_body[3370] = static_cast<char>(m_nSpirits);
    return *this;
  }
  XosState& Row(bool bOwn, const std::string& strName, int nScore) {
    // A reference, so that the increment below advances the chosen side's counter and the count
    // byte follows it. Each side has room for 20 rows of 34 bytes: 2007 + 20 * 34 = 2687, the
    // other side's score, and 2690 + 20 * 34 = 3370, the spirit count.
    int& n = bOwn ? m_nOwnRows : m_nOtherRows;
    const std::size_t nAt = (bOwn ? 2007 : 2690) + 34 * static_cast<std::size_t>(n++);
    Name(nAt, strName);
    Put16(m_body, nAt + 32, nScore);
    m_body[bOwn ? 2006 : 2689] = static_cast<char>(n);
    return *this;
  }
  XosState& Scores(int a, int b) {
    Put16(m_body, 2004, a);
    Put16(m_body, 2687, b);
    return *this;
  }
  std::string& Body() { return m_body; }

 private:
  // Replaces as many bytes as it writes, so the buffer keeps its length and later offsets stay
  // put. A name must be shorter than 32 bytes to keep a zero end before the next field.
  void Name(std::size_t nAt, const std::string& strName) { m_body.replace(nAt, strName.size(), strName); }
  std::string m_body;
  int m_nPlayers = 0, m_nSpirits = 0, m_nOwnRows = 0, m_nOtherRows = 0;
};

class XosTest : public PWorldTest {
 protected:
  void Enter(int nCamp = 4) {
    Actors().Main().SetAttribute(109, nCamp);
    Actors().Main().m_strName = "me";
    Event(2200, 14, kMap);
  }
  // The points the hub lends the map views: "kind name x,y".
  std::vector<std::string> MapPoints(int nMax) {
    std::vector<stMapPoint> points(static_cast<std::size_t>(nMax));
    // The result bounds the loop below, so it must not exceed nMax even when the hub holds more
    // points.
    const int n = Hub()->GetXosMapPoints(points.data(), nMax);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      const stMapPoint& p = points[static_cast<std::size_t>(i)];
      out.push_back(std::to_string(p.nType) + "/" + std::to_string(p.nSubType) + "/" + std::to_string(p.nId) + " " +
                    p.szName + " " + std::to_string(p.nX) + "," + std::to_string(p.nY));
    }
    return out;
  }
  void DrawWidget(int nWidget, int nRow, int x = 0, int y = 0, int w = 0, int h = 0) {
    stDrawCellRecord record{x, y, w, h, nWidget, nRow, 0};
    Host().Callback(UICB_DRAW_CELL, nWidget, &record);
  }
};

TEST_F(XosTest, QueueEntryAndTheRefreshEveryFiveSeconds) {
  // Seven calls give five messages: lua_EnterXosBattle sends nothing without an argument or with
  // two. The id is passed as a string because 2^64 - 1 does not fit exactly into a number held as
  // a double.
  Lua("lua_AskForEnterPWorld_ChaosBattle(); lua_ExitXosQueque(); lua_EnterXosBattle('18446744073709551615');"
      "lua_EnterXosBattle('12x'); lua_EnterXosBattle(); lua_EnterXosBattle('1', '2'); lua_UpdateXosBattleInfo()");
  std::vector<std::string> sent = Sent(hub_msg::kMsgXos);
  ASSERT_EQ(sent.size(), 5u);
  // The length is spelled out because the literal holds a zero byte, at which a plain C string
  // would end.
  EXPECT_EQ(Head(sent[0], 2), std::string("\x01\x00", 2));
  EXPECT_EQ(Head(sent[1], 2), std::string("\x02\x00", 2));
  EXPECT_EQ(Head(sent[2], 9), std::string("\x04") + std::string(8, '\xff'));
  EXPECT_EQ(Head(sent[3], 9), std::string("\x04") + std::string(8, '\0'));  // not a number: 0, the server refuses
  EXPECT_EQ(Head(sent[4], 2), std::string("\x07\x00", 2));

  Host().Recorder().Clear();
  Enter();
  EXPECT_EQ(UiEventTexts(607), std::vector<std::string>{"0"});
  Host().Frame(1000, 5);
  EXPECT_TRUE(Sent(hub_msg::kMsgXos).empty());  // exactly 5000: not yet
  Host().Frame(1);
  // Another 5001 ms bring one more request, two in all.
  Host().Frame(1000, 5);
  Host().Frame(1);
  EXPECT_EQ(Sent(hub_msg::kMsgXos).size(), 2u);
  Event(2200, 12, kMap);
  EXPECT_EQ(UiEventTexts(611), std::vector<std::string>{""});
  Host().Frame(1000, 10);
  EXPECT_EQ(Sent(hub_msg::kMsgXos).size(), 2u);
}

TEST_F(XosTest, RepliesOfTheQueueAndTheCountdowns) {
  SetServerTime(10000);
  std::string team(16, '\0');
  team[2] = 3;
  Put64(team, 3, 40100007);
  Deliver(hub_msg::kMsgXos, team);
  EXPECT_EQ(UiEventTexts(607), std::vector<std::string>{"1, '40100007'"});
  std::string start(16, '\0');
  start[2] = 5;
  // The start time is 100 before the server time of 10000, so both expected texts are 100 short of
  // a full span: 5400 gives 5300 and 1800 gives 1700. The state with an owned spirit comes between
  // the two deliveries of the same reply.
  Put32(start, 5, 9900);
  Deliver(hub_msg::kMsgXos, start);
  Enter();
  XosState state;
  state.Spirit("redlead", 1, 1, 1);
  Deliver(hub_msg::kMsgXos, state.Body());
  Deliver(hub_msg::kMsgXos, start);
  EXPECT_EQ(UiEventTexts(609), (std::vector<std::string>{"1, 5300", "1, 1700"}));
  std::string refused = start;
  Put16(refused, 0, 5);  // a failed reply never reaches the battlefield
  Deliver(hub_msg::kMsgXos, refused);
  EXPECT_EQ(UiEventTexts(609).size(), 2u);
}

TEST_F(XosTest, BattleStateGivesPointsScoresAndTheMapViewsOnlyOwnedPoints) {
  Actors().Other(71).m_strName = "blueguy";
  Actors().Other(71).m_nX = 700;
  Actors().Other(71).m_nY = 800;
  Actors().Other(72).m_strName = "bluelead";  // shown as a leader, not as a soldier
  Enter();
  XosState state;
  state.Scores(30, 20)
      .Spirit("ignored", 5, 5, 0)
      .Spirit("redlead", 100, 200, 1)
      .Spirit("bluelead", 300, 400, 3)
      .Spirit("odd", 1, 1, 9)
      .Player("me", 50, 60)
      .Player("redlead", 100, 200)
      .Row(true, "a", 5)
      .Row(true, "me", 8)
      .Row(true, "b", 5)
      .Row(true, "c", 9)
      .Row(false, "bluelead", 7);
  Deliver(hub_msg::kMsgXos, state.Body());
  // Both side scores, the number of own rows, and the player's own score, found by the name "me".
  EXPECT_EQ(UiEventTexts(610), std::vector<std::string>{"30, 20, 4, 8"});
  // The five are ignored, redlead, bluelead, me and blueguy. Kind 9 is dropped altogether, and the
  // player redlead and the actor bluelead add nothing, as they already stand there as leaders.
  // Filling the array then leaves out the spirit of kind 0, which gives four.
  EXPECT_EQ(Hub()->GetXosMapPoints(nullptr, 0), 5);  // the spirit without owner too
  EXPECT_EQ(MapPoints(10), (std::vector<std::string>{"4/2/1 redlead 100,200", "4/2/1 bluelead 300,400",
                                                     "4/2/1 me 50,60", "4/2/1 blueguy 700,800"}));
  EXPECT_EQ(MapPoints(2).size(), 2u);

  // Score rows: descending, equal scores in arrival order, marks by name.
  Host().Recorder().Clear();
  // One row draws both sides, the own one first: row 0 gives c and bluelead, rows 1 to 3 give me,
  // a and b. Row 4 is past the end of both lists and draws nothing.
  for (int r = 0; r < 5; ++r) DrawWidget(1923, r);
  std::vector<std::string> texts;
  for (const harness::RecordedCall& call : Calls("Draw", "DrawText")) texts.push_back(call.Text("text"));
  EXPECT_EQ(texts, (std::vector<std::string>{"c", "9", "bluelead", "7", "me", "8", "a", "5", "b", "5"}));
  EXPECT_EQ(ImageDraws("general.gsa").size(), 1u);  // the marked leader's row
  EXPECT_EQ(ImageDraws("fresh.gsa").size(), 4u);

  // A lower own score later leaves the best score.
  XosState lower;
  // This reply also carries side scores of 0, yet the event below still shows 30 and 20; only the
  // row count drops, from 4 to 1.
  lower.Row(true, "me", 2);
  Deliver(hub_msg::kMsgXos, lower.Body());
  EXPECT_EQ(UiEventTexts(610).back(), "30, 20, 1, 8");
}

TEST_F(XosTest, BattleMapSkipsTheOwnPointAndItsTooltipNamesTheGround) {
  HostAnswers(keys::kGameMap).Set("GetMapInfo.width", 1000);
  HostAnswers(keys::kGameMap).Set("GetMapInfo.height", 2000);
  Enter();
  XosState state;
  state.Player("me", 500, 500).Player("mate", 500, 1000);
  Deliver(hub_msg::kMsgXos, state.Body());
  Host().Recorder().Clear();
  // The 1000 x 2000 map is scaled into 200 x 400 at (100, 100). The mate at (500, 1000) lands at
  // 100 + 500 * 200 / 1000 = 200 and 100 + 1000 * 400 / 2000 = 300. The draw has to come before
  // the hover and tooltip calls, whose records name the container but bring no rectangle.
  DrawWidget(1922, 0, 100, 100, 200, 400);
  // At (200, 300), the 32 x 32 picture centred on it.
  EXPECT_EQ(ImageDraws("soldier_red.gsa"), std::vector<std::string>{"184,284,0"});

  stHoverRecord hover;
  hover.nContainer = 1922;
  EXPECT_EQ(Host().Callback(UICB_HOVER, 1922, &hover), 1);
  EXPECT_EQ(hover.bTipRequest, 1);
  // A point under the cursor gives its name, bare ground gives map coordinates divided by 100. The
  // far corner (300, 500) still belongs to the map: it stands for (1000, 2000), shown as 10,20.
  const struct {
    int x, y;
    std::string text;
  } cases[] = {{200, 300, "mate"}, {100, 100, "混沌战场 0,0"}, {300, 500, "混沌战场 10,20"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Host().Pack<harness::CGamePack>().InputMgr().SetCursor(c.x, c.y, false);
    stTooltipRecord tip;
    tip.nContainer = 1922;
    EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 1922, &tip), 1);
    EXPECT_EQ(std::string(tip.szText), c.text);
  }

  // A map of no size draws nothing and has no tooltip.
  HostAnswers(keys::kGameMap).Set("GetMapInfo.width", 0);
  Host().Recorder().Clear();
  // One missing side is enough, as the height is still 2000.
  DrawWidget(1922, 0, 100, 100, 200, 400);
  EXPECT_TRUE(Calls("Image", "Draw").empty());
  stTooltipRecord tip;
  tip.nContainer = 1922;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 1922, &tip), 0);
}

TEST_F(XosTest, LeadersResultsAndCountsBeyondTheirRoom) {
  Actors().Other(81).m_strName = "redlead";
  Enter();
  XosState state;
  state.Spirit("redlead", 1, 1, 2).Spirit("me", 3, 3, 2);
  for (int i = 0; i < 20; ++i) state.Row(true, "r" + std::to_string(i), i);
  state.Body()[2006] = 25;                      // more rows than their room
  state.Body()[3] = 60;                         // more players than their room
  state.Body()[3370] = static_cast<char>(255);  // spirits to the record's end
  Deliver(hub_msg::kMsgXos, state.Body());
  // The 25 claimed rows are held to 20, so the other side's score is not read as a row. The last 0
  // is the own score, since no row is named "me".
  EXPECT_EQ(UiEventTexts(610).back().substr(0, 11), "0, 0, 20, 0");

  std::string leaders(13826, '\0');
  // Leader records are 41 bytes from offset 4, with a number at + 32 and one more byte at + 40, so
  // the second starts at 45.
  leaders[2] = 10;
  leaders[3] = 2;
  leaders.replace(4, 7, "redlead");
  Put32(leaders, 4 + 32, 70);
  leaders[4 + 40] = 1;
  Put32(leaders, 45 + 32, 90);  // a spirit without owner
  Deliver(hub_msg::kMsgXos, leaders);
  EXPECT_EQ(UiEventTexts(612), std::vector<std::string>{"1"});  // the player leads for red
  // The full span, of which the countdown test above had 1700 left after 100.
  EXPECT_EQ(UiEventTexts(609).back(), "1, 1800");
  EXPECT_FALSE(Calls("Actor", "SetCampMark").empty());

  std::string result(13826, '\0');
  result[2] = 9;
  result[3] = 1;
  // Where char is signed this byte is negative, so the expected 50 also shows that the count is
  // read as unsigned before it is cut.
  result[6] = static_cast<char>(200);  // beyond the 50 rows
  result[1710] = 1;
  result.replace(1711, 3, "foe");
  Deliver(hub_msg::kMsgXos, result);
  EXPECT_EQ(UiEventTexts(608), std::vector<std::string>{"1, 0, 50, 1"});
  Host().Recorder().Clear();
  // Only the first draw has a row behind it: the other side has one row, and the 50 own rows end
  // at index 49.
  DrawWidget(1921, 0);
  DrawWidget(1921, 1);
  DrawWidget(1920, 50);
  std::vector<std::string> texts;
  for (const harness::RecordedCall& call : Calls("Draw", "DrawText")) texts.push_back(call.Text("text"));
  EXPECT_EQ(texts, (std::vector<std::string>{"foe", "0"}));
}

// The real map data beside the hub reads the battlefield's points.
class XosMapDataTest : public XosTest {
 protected:
  void BeforeStart() override {
    Host().RemoveStandIn(keys::kMapData);
    Actors().Main().m_nMapId = kMap;
    ASSERT_GT(Host().Load("Chartwise"), 0);
  }
};

TEST_F(XosMapDataTest, TheMapDataShowsTheOwnedPointsOfOthers) {
  Enter();
  XosState state;
  // The hub itself does lend the point of "me", as the battle-state test shows; it is the map data
  // that leaves it out.
  state.Spirit("", 5, 5, 0).Spirit("redlead", 100, 200, 1).Player("me", 50, 60).Player("mate", 70, 80);
  Deliver(hub_msg::kMsgXos, state.Body());
  IMapData* pMapData = ModuleAs<IMapData>(Host().Module(keys::kMapData));
  ASSERT_NE(pMapData, nullptr);
  pMapData->RebuildPoints();
  std::vector<std::string> names;
  for (int i = 0; i < pMapData->GetPointCount(); ++i) {
    const stMapPoint* p = pMapData->GetPoint(i);
    if (p->nType == 4 && p->nSubType == 2) names.push_back(p->szName);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"redlead", "mate"}));
}

}  // namespace
}  // namespace hubtest
