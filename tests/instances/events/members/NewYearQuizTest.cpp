// The new-year quiz through the hub's routing: the climbing panel and its
// running time, the quiz with its answer and right/wrong picture, the die's
// fall, bounces and gift notice, the two dialogs it paints, and what it
// does without its host services.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "harness/image/ImageControl.h"
#include "instances/events/members/NewYearQuiz.h"
#include "instances/events/members/NewYearQuizTexts.h"
#include "tests/instances/events/members/InProcessHub.h"
#include "tests/support/Records.h"

namespace {

constexpr int kNpcId = 9001, kQuizId = 77;
constexpr const char* kRollWindow = "'NewYearRollDlg',";

class NewYearQuizTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    Lua("host.set_image('" + std::string(newyear_texts::RollStrip()) + "', 48, 48, 10)");
    Lua("host.set_image('" + std::string(newyear_texts::FaceStrip()) + "', 48, 48, 6)");
    Lua("host.set_image('" + std::string(newyear_texts::RightPicture()) + "', 200, 100, 3)");
    Lua("host.set_image('" + std::string(newyear_texts::WrongPicture()) + "', 200, 100, 4)");
    // NPC rows: key, link id @8, name @66; quiz rows: key, four text references @16.
    Lua("host.add_table{type = 1, row_size = 110, format = 'ix4ix54z44', rows = {{" + std::to_string(kNpcId) +
        ", 31001, 'Granny Fu'}, {9002, 31002, '" + std::string(30, 'N') + "中中'}}}");
    Lua("host.add_table{type = 72, row_size = 32, format = 'ix12iiii', rows = {{" + std::to_string(kQuizId) +
        ", 501, 502, 503, 0}}}");
    Lua("host.set_answer('Castmoor.TextStore', 'Text501', 'Which dish?'); host.set_answer('Castmoor.TextStore', 'Text502', "
        "'Dumplings'); host.set_answer('Castmoor.TextStore', 'Text503', 'Noodles')");
    Lua("host.set_control_rect('UI.draw', 300, 200, 400, 500)");
    StartHub();
  }
  CNewYearQuiz& Quiz() { return *CNewYearQuiz::GetSingleton(); }
  int Deliver(int nMsgNo, const std::string& bytes) { return Send(2700, nMsgNo, reinterpret_cast<EventParam>(Body(bytes))); }
  // {op, int32 result, int32 quiz id, int16 marker}.
  void QuizReply(int nOp, int nResult, int nId, int nMarker = 52) {
    Deliver(52, Pack("Biih", std::to_string(nOp) + ", " + std::to_string(nResult) + ", " + std::to_string(nId) + ", " +
                                 std::to_string(nMarker)));
  }
  // (2700, 117) type 6: {face, int32 NPC id, text index} from byte 3.
  void Roll(int nFace, int nNpcId, int nTextIndex) {
    Deliver(117, Pack("x2Bbib", "6, " + std::to_string(nFace) + ", " + std::to_string(nNpcId) + ", " +
                                    std::to_string(nTextIndex)));
  }
  // Frames of nMs until the die shows its face (at most a minute).
  int RollUntilShown(int nMs) {
    int nElapsed = 0;
    while (Quiz().RollPhase() != CNewYearQuiz::kShowing && nElapsed < 60000) {
      Quiz().Update(nMs);
      nElapsed += nMs;
    }
    return nElapsed;
  }
  std::vector<std::string> Drawn(int nDialog) {
    Lua("host.clear(); host.custom_draw(" + std::to_string(nDialog) + ")");
    std::vector<std::string> drawn;
    for (const harness::RecordedCall& call : Calls("Image", "DrawFrame")) {
      const std::string strSource = call.Text("source");
      drawn.push_back(strSource.substr(strSource.rfind('/') + 1) + "#" + std::to_string(call.Int("a3")) + "@" +
                      std::to_string(call.Int("a1")) + "," + std::to_string(call.Int("a2")) + "," +
                      std::to_string(call.Int("a4")) + "," + std::to_string(call.Int("a5")));
    }
    return drawn;
  }
};

TEST_F(NewYearQuizTest, TowerFloorsShowThePanelAndQueryWithoutClearingTheBuffer) {
  const std::string kQuery("\x02\x51\x00\xee", 4);  // three bytes; the fourth is left as it was
  struct Case {
    EventParam nFloor;
    const char* szShown;
    int nFloorKept;
  };
  const Case cases[] = {{45, "1", 45}, {39, "0", 0}, {40, "1", 40}, {60, "0", 0}, {59, "1", 59},
                        {40 + (EventParam{1} << 40), "0", 0}, {-1, "0", 0}};
  for (const Case& c : cases) {
    FillBuffer('\xee');
    const bool bTower = c.szShown[0] == '1';
    Lua("host.clear()");
    const std::size_t nBefore = RequestCalls("LoginMgr", "SendMsg", 112).size();
    Send(3500, 101, c.nFloor);
    EXPECT_EQ(RequestCalls("LoginMgr", "SendMsg", 112).size() - nBefore, bTower ? 1u : 0u) << c.nFloor;
    if (bTower) {
      EXPECT_EQ(std::string(ModuleAs<ILoginMgr>(Host().Module("LoginMgr"))->GetMsgBuffer(), 4), kQuery);
    }
    EXPECT_EQ(UiEventTexts(228), std::vector<std::string>{c.szShown}) << c.nFloor;
    EXPECT_EQ(Quiz().Floor(), c.nFloorKept);
  }

  // The floor reply carries the floor as 16 bits at byte 2.
  Lua("host.clear()");
  Deliver(19, Pack("x2i", std::to_string(65536 + 41)));
  EXPECT_EQ(Quiz().Floor(), 41);
  EXPECT_EQ(UiEventTexts(228), std::vector<std::string>{"1"});
}

TEST_F(NewYearQuizTest, TheShownTimeRunsOnBetweenTheServersAnswers) {
  // The values sit at body bytes 5 and 9: the time at the first byte the member gets.
  const std::string kInfo = Pack("BhHiH", "4, 0, 81, 100, 7");
  Deliver(112, kInfo);
  EXPECT_TRUE(UiEventTexts(229).empty()) << "off the tower the answer is not shown";

  Send(3500, 101, 45);
  Lua("host.clear()");
  struct Step {
    int nMs;
    bool bQuery;
    const char* szShown;  // "" = nothing shown
  };
  // Both timers start at 0: the first frame queries and shows at once.
  const Step steps[] = {{1, true, "6,0,0"}, {0, false, "6,100,7"}, {2500, false, "6,102,7"}, {2500, false, "6,105,7"},
                        {1, true, ""},      {999, false, ""},        {1, false, "6,101,7"}};
  for (const Step& s : steps) {
    const std::size_t nBefore = RequestCalls("LoginMgr", "SendMsg", 112).size();
    const std::size_t nShownBefore = UiEventTexts(229).size();
    if (s.nMs == 0) {
      Deliver(112, kInfo);
    } else {
      Quiz().Update(s.nMs);
    }
    EXPECT_EQ(RequestCalls("LoginMgr", "SendMsg", 112).size() - nBefore, s.bQuery ? 1u : 0u) << s.nMs;
    const std::vector<std::string> shown = UiEventTexts(229);
    EXPECT_EQ(shown.size() - nShownBefore, s.szShown[0] != '\0' ? 1u : 0u) << s.nMs;
    if (s.szShown[0] != '\0' && !shown.empty()) {
      EXPECT_EQ(shown.back(), s.szShown);
    }
  }

  // Leaving the tower hides the panel, clears its values and stops the timers.
  Send(3500, 101, 3);
  Lua("host.clear()");
  Quiz().Update(6000);
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty());
  EXPECT_TRUE(UiEventTexts(229).empty());
  // A time value near the int limit stays at it.
  Send(3500, 101, 50);
  Deliver(112, Pack("BhHiH", "4, 0, 81, 2147483647, 65535"));
  Quiz().Update(4000);
  EXPECT_EQ(UiEventTexts(229).back(), "11,2147483647,65535");
}

TEST_F(NewYearQuizTest, TheQuizIsAssignedAnsweredAndJudged) {
  EXPECT_EQ(SentBy("result = lua_SelNewYearQuizOption(2)", 52, 9), "") << "no question, no answer";
  EXPECT_EQ(LuaNumber("lua_SelNewYearQuizOption(2)"), 2);
  Lua("info = lua_GetNewYearQuizForMeInfo(); result = info == nil and 1 or 0");
  EXPECT_EQ(LuaNumber("result"), 1);

  struct Case {
    int nOp, nResult, nId, nMarker;
    const char* szAssigned;  // UI event 226, "" = none
    const char* szJudged;    // UI event 227, "" = none
    std::int32_t nQuizAfter;
  };
  const Case cases[] = {
      {5, 0, kQuizId, 51, "", "", 0},            // another user of message 52
      {5, 0, kQuizId, 52, "1", "", kQuizId},
      {5, 3, 12, 52, "", "", kQuizId},            // other codes are not the quiz's to show
      {6, 0, 0, 52, "", "1", kQuizId},
      {6, 22305, 0, 52, "", "0", kQuizId},
      {5, 22305, 0, 52, "", "0", kQuizId},
      {7, 0, 0, 52, "", "", kQuizId},
      {6, 22305, 0, 96, "", "", kQuizId},
  };
  for (const Case& c : cases) {
    Lua("host.clear()");
    QuizReply(c.nOp, c.nResult, c.nId, c.nMarker);
    const auto Texts = [this](int nId) {
      const std::vector<std::string> texts = UiEventTexts(nId);
      return texts.empty() ? std::string() : texts.back();
    };
    EXPECT_EQ(Texts(226), c.szAssigned) << c.nOp << "/" << c.nResult;
    EXPECT_EQ(Texts(227), c.szJudged) << c.nOp << "/" << c.nResult;
    EXPECT_EQ(Quiz().QuizId(), c.nQuizAfter);
    EXPECT_TRUE(Calls("RemindSystem").empty());
  }

  // The answer: {6, int32 quiz id, int32 option}, the option truncated toward zero.
  FillBuffer('\xee');
  EXPECT_EQ(SentBy("result = lua_SelNewYearQuizOption(-2.7)", 52, 10),
            std::string("\x06\x4d\x00\x00\x00\xfe\xff\xff\xff\xee", 10));
  EXPECT_DOUBLE_EQ(LuaNumber("result"), -2.7);
  EXPECT_EQ(SentBy("lua_SelNewYearQuizOption(1, 2); lua_SelNewYearQuizOption()", 52, 9), "");

  // The question's texts, from the host's text store; an unknown text is empty.
  Lua("info = lua_GetNewYearQuizForMeInfo()");
  EXPECT_EQ(LuaString("info.szText1 .. '|' .. info.szText2 .. '|' .. info.szText3 .. '|' .. info.szText4"),
            "Which dish?|Dumplings|Noodles|");
  QuizReply(5, 0, 78);
  Lua("info = lua_GetNewYearQuizForMeInfo(); result = info == nil and 1 or 0");
  EXPECT_EQ(LuaNumber("result"), 1) << "a question without its row";
}

TEST_F(NewYearQuizTest, ThePicturePlaysOnceAndStaysOnItsLastFrame) {
  EXPECT_TRUE(Drawn(100).empty());
  const int nLive = Host().Images()->LiveImages();
  QuizReply(6, 0, 0);
  EXPECT_EQ(Host().Images()->LiveImages(), nLive + 1);
  std::vector<std::string> frames;
  for (int nMs : {0, 100, 1, 100, 1, 1, 1000, 5000}) {
    Quiz().Update(nMs);
    frames.push_back(Drawn(100).at(0));
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"answer_right.gsa#0@300,200,0,-1", "answer_right.gsa#0@300,200,0,-1",
                                              "answer_right.gsa#1@300,200,0,-1", "answer_right.gsa#1@300,200,0,-1",
                                              "answer_right.gsa#2@300,200,0,-1", "answer_right.gsa#2@300,200,0,-1",
                                              "answer_right.gsa#2@300,200,0,-1", "answer_right.gsa#2@300,200,0,-1"}));
  // The next verdict replaces the picture; the last one goes with the hub.
  QuizReply(6, 22305, 0);
  EXPECT_EQ(Host().Images()->LiveImages(), nLive + 1);
  EXPECT_EQ(Drawn(100), std::vector<std::string>{"answer_wrong.gsa#0@300,200,0,-1"});
  EXPECT_TRUE(Drawn(98).empty());
  Lua("host.set_image_missing('" + std::string(newyear_texts::RightPicture()) + "')");
  QuizReply(6, 0, 0);
  EXPECT_EQ(Quiz().PictureFrame(), -1);
  EXPECT_TRUE(Drawn(100).empty());
  QuizReply(6, 22305, 0);
  Lua("host.clear()");
  StopHub();
  std::vector<std::string> released;
  for (const auto& call : Calls("Image", "Release")) {
    const std::string strSource = call.Text("source");
    if (strSource.find("NewYearFor2012") != std::string::npos) released.push_back(strSource.substr(strSource.rfind('/') + 1));
  }
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<std::string>{"answer_wrong.gsa", "roll_change.gsa", "rollresult.gsa"}));
}

TEST_F(NewYearQuizTest, TheDieFallsBouncesTenTimesAndShowsItsFaceForFiveSeconds) {
  Roll(3, kNpcId, 3);
  EXPECT_EQ(UiEventTexts(86), std::vector<std::string>{std::string(kRollWindow) + "1"});
  EXPECT_EQ(Quiz().RollPhase(), CNewYearQuiz::kFalling);

  // 10-ms frames: the die falls 8 pixels a frame and rises after each bounce
  // to 400 x h(n); it moves right only from the first bounce on.
  const float kHeights[] = {0.5f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 0.96f, 0.97f, 0.98f, 0.99f};
  std::vector<float> apexes;
  float fPrevY = 0.0f;
  bool bRising = false;
  int nElapsed = 0;
  while (Quiz().RollPhase() != CNewYearQuiz::kShowing && nElapsed < 60000) {
    if (Quiz().BounceCount() == 0) {
      EXPECT_EQ(Quiz().DieX(), 0.0f);
    }
    Quiz().Update(10);
    nElapsed += 10;
    const float fY = Quiz().DieY();
    if (bRising && fY > fPrevY) apexes.push_back(fPrevY);
    bRising = fY < fPrevY;
    fPrevY = fY;
  }
  EXPECT_EQ(Quiz().BounceCount(), 10);
  ASSERT_EQ(apexes.size(), 9u) << "the tenth bounce ends the roll on its way up";
  for (std::size_t i = 0; i < apexes.size(); ++i) {
    EXPECT_LE(apexes[i], 400.0f * kHeights[i] + 0.01f) << i;
    EXPECT_GT(apexes[i], 400.0f * kHeights[i] - 8.01f) << i;
  }
  EXPECT_GT(Quiz().DieX(), 0.0f);

  // Entering the showing phase names the NPC with the text pair of the index.
  const auto notices = Calls("RemindSystem", "ShowLinkRemind");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].Int("id"), 55209);
  EXPECT_EQ(notices[0].Text("text"), "3 送福童子 请神仙帮忙");
  EXPECT_EQ(notices[0].Int("link_type"), 6);
  EXPECT_EQ(notices[0].Int("link_id"), 31001);
  EXPECT_EQ(notices[0].Text("link_name"), "Granny Fu");
  const int nX = 300 + static_cast<int>(Quiz().DieX()), nY = 200 + static_cast<int>(Quiz().DieY());
  EXPECT_EQ(Drawn(99), std::vector<std::string>{"rollresult.gsa#2@" + std::to_string(nX) + "," + std::to_string(nY) + ",0,-1"});

  // The face shows 5000 ms counted from the frame that entered the phase.
  Lua("host.clear()");
  int nShown = 10;
  while (Quiz().RollPhase() == CNewYearQuiz::kShowing && nShown < 60000) {
    Quiz().Update(10);
    nShown += 10;
  }
  EXPECT_EQ(nShown, 5000);
  EXPECT_EQ(UiEventTexts(86), std::vector<std::string>{std::string(kRollWindow) + "0"});
  EXPECT_EQ(Quiz().DieX(), 0.0f);
  EXPECT_EQ(Quiz().DieY(), 0.0f);
  EXPECT_EQ(Quiz().BounceCount(), 0);
  EXPECT_TRUE(Drawn(99).empty());
}

TEST_F(NewYearQuizTest, TheRollingStripTurnsEvery100MsAtTheDiesPlace) {
  Roll(1, kNpcId, 0);
  std::vector<std::string> frames;
  for (int nMs : {50, 49, 1, 100, 250}) {
    Quiz().Update(nMs);
    const int nX = 300 + static_cast<int>(Quiz().DieX()), nY = 200 + static_cast<int>(Quiz().DieY());
    const std::vector<std::string> drawn = Drawn(99);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].substr(drawn[0].find('@')), "@" + std::to_string(nX) + "," + std::to_string(nY) + ",0,-1");
    frames.push_back(drawn[0].substr(0, drawn[0].find('@')));
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"roll_change.gsa#0", "roll_change.gsa#0", "roll_change.gsa#1",
                                              "roll_change.gsa#2", "roll_change.gsa#3"}));
  // The control at the int limits, a die far off after a long frame.
  Quiz().Update(INT_MAX);
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    Lua("host.set_control_rect('UI.draw', " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
        std::to_string(r.w) + ", " + std::to_string(r.h) + ")");
    Drawn(99);
    Drawn(100);
  }
}

TEST_F(NewYearQuizTest, TheGiftNoticeNamesTheNpcOrTheUnknownOne) {
  struct Case {
    int nFace, nNpcId, nTextIndex;
    const char* szText;
    int nLinkId;
    std::string name;
    bool bFaceDrawn;
  };
  const Case cases[] = {
      {6, 4242, 1, "6 吉祥 领取春节礼物", 49000101, "未知NPC", true},
      {2, kNpcId, -1, "2 十全 领取春节礼物", 31001, "Granny Fu", true},
      {5, kNpcId, 15, "5 十全 领取春节礼物", 31001, "Granny Fu", true},
      {4, kNpcId, 14, "4 齐天大圣 请神仙帮忙", 31001, "Granny Fu", true},
      {0, kNpcId, 9, "0 太白星君 请神仙帮忙", 31001, "Granny Fu", false},
      {7, kNpcId, 0, "7 十全 领取春节礼物", 31001, "Granny Fu", false},
      // A name longer than the link's field is cut before a character it would split.
      {-1, 9002, 0, "-1 十全 领取春节礼物", 31002, std::string(30, 'N'), false},
  };
  for (const Case& c : cases) {
    Lua("host.clear()");
    Roll(c.nFace, c.nNpcId, c.nTextIndex);
    RollUntilShown(40);
    const auto notices = Calls("RemindSystem", "ShowLinkRemind");
    ASSERT_EQ(notices.size(), 1u) << c.szText;
    EXPECT_EQ(notices[0].Text("text"), c.szText);
    EXPECT_EQ(notices[0].Int("link_id"), c.nLinkId);
    EXPECT_EQ(notices[0].Text("link_name"), c.name);
    EXPECT_EQ(Drawn(99).size(), c.bFaceDrawn ? 1u : 0u) << c.szText;
    Quiz().Update(5000);
  }
}

TEST_F(NewYearQuizTest, ANewRollRestartsTheDieWhereverTheLastOneWas) {
  Roll(2, kNpcId, 0);
  while (Quiz().BounceCount() < 3) Quiz().Update(20);
  Lua("host.clear()");
  Roll(4, kNpcId, 0);
  EXPECT_EQ(Quiz().RollPhase(), CNewYearQuiz::kFalling);
  EXPECT_EQ(Quiz().BounceCount(), 0);
  EXPECT_EQ(Quiz().DieX(), 0.0f);
  EXPECT_EQ(Quiz().DieY(), 0.0f);
  EXPECT_EQ(UiEventTexts(86), std::vector<std::string>{std::string(kRollWindow) + "1"});
  RollUntilShown(20);
  EXPECT_EQ(Quiz().BounceCount(), 10);

  // A roll while the face shows hides the window, shows it again and gives
  // the next face its whole five seconds.
  Quiz().Update(3000);
  Lua("host.clear()");
  Roll(5, kNpcId, 0);
  EXPECT_EQ(UiEventTexts(86), (std::vector<std::string>{std::string(kRollWindow) + "0", std::string(kRollWindow) + "1"}));
  RollUntilShown(20);  // its frame counts
  Quiz().Update(4960);
  EXPECT_EQ(Quiz().RollPhase(), CNewYearQuiz::kShowing);
  Quiz().Update(20);
  EXPECT_EQ(Quiz().RollPhase(), CNewYearQuiz::kIdle);
}

// Each service is missing from a start on: the hub finds them once.
TEST_F(NewYearQuizTest, WithoutItsServicesTheStepsThatNeedThemDoNothing) {
  QuizReply(5, 0, kQuizId);
  struct Case {
    const char* szMissing;
    bool bStandIn;
  };
  for (const Case& c : {Case{"GameUI", false}, Case{"LoginMgr", true}, Case{"ResourceMgr", false},
                        Case{"Castmoor.DrawDevice", false}}) {
    SCOPED_TRACE(c.szMissing);
    StopHub();
    Host().RestoreServices();
    if (Host().StandIn("LoginMgr") == nullptr) Host().AddStandIn("LoginMgr");
    if (c.bStandIn) {
      Host().RemoveStandIn(c.szMissing);
    } else {
      Host().RemoveKey(c.szMissing);
    }
    Lua("host.clear()");
    StartHub();
    const std::string strMissing = c.szMissing;
    const bool bUi = strMissing != "GameUI" && strMissing != "Castmoor.DrawDevice";
    EXPECT_EQ(Host().UI().HasScriptFunc("lua_SelNewYearQuizOption"), bUi);
    std::size_t nStrips = 0;
    for (const auto& call : Calls("Image", "Create")) nStrips += call.Text("source").find("NewYearFor2012") != std::string::npos;
    EXPECT_EQ(nStrips, bUi ? 2u : 0u);

    Send(3500, 101, 41);
    Quiz().Update(1);
    EXPECT_EQ(RequestCalls("LoginMgr", "SendMsg", 112).size(), strMissing == "LoginMgr" ? 0u : 2u);
    EXPECT_EQ(UiEventTexts(228).size(), strMissing == "GameUI" ? 0u : 1u);
    QuizReply(5, 0, kQuizId);
    EXPECT_EQ(Quiz().QuizId(), strMissing == "GameUI" ? 0 : kQuizId) << "the reply needs the UI";
    Roll(3, kNpcId, 2);
    RollUntilShown(40);
    EXPECT_EQ(Calls("RemindSystem", "ShowLinkRemind").size(), strMissing == "ResourceMgr" ? 0u : 1u);
    Quiz().Update(5000);
  }
}

}  // namespace
