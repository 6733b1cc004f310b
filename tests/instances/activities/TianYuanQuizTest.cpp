// The couple quiz: questions shown with their non-empty answers shuffled,
// the answer sent by its number, results and scores, and bad positions.
#include <algorithm>
#include <set>

#include "protocol/activities/PanelNames.h"
#include "tests/instances/activities/PanelTest.h"

namespace paneltest {
namespace {
using namespace panel_tables;

// Builds a question record of kQRowSize zero bytes with the id in front. Each replace takes out as
// many bytes as it puts in, so the row keeps its size and the later offsets stay right. Answers
// past the sixth are dropped, and an empty one gets no explanation: {"A1", "A2", "", "A4"} yields
// E1, E2 and E4.
std::string QuestionRow(int nId, const std::vector<std::string>& answers) {
  std::string row(kQRowSize, '\0');
  Put32(row, 0, nId);
  row.replace(kQAtAsk, 4, "Ask?");
  row.replace(kQAtShort, 5, "Short");
  for (std::size_t i = 0; i < answers.size() && i < 6; ++i) {
    row.replace(kQAtAnswers + i * kQAnswerSize, answers[i].size(), answers[i]);
    if (!answers[i].empty()) row.replace(kQAtAnswerExplains + i * kQAskSize, 2, "E" + std::to_string(i + 1));
  }
  return row;
}

// (2700, 112) {4, int16 result, uint16 30, the 17-byte record}.
std::string QuizReply(int nKind, int nFirst, int nSecond, std::int64_t nPartner = 0, int nResult = 0, int nSub = 30) {
  std::string body(panel_msg::kQuizReplySize, '\0');
  body[0] = 4;
  Put16(body, 1, nResult);
  Put16(body, 3, nSub);
  body[5] = static_cast<char>(nKind);
  // Lowest byte first: 555 is 0x22B, so bytes 6 and 7 hold 0x2B and 0x02 and the other six stay 0.
  for (int i = 0; i < 8; ++i) body[6 + i] = static_cast<char>(static_cast<std::uint64_t>(nPartner) >> (8 * i));
  Put32(body, 14, nFirst);
  Put32(body, 18, nSecond);
  return body;
}

class TianYuanQuizTest : public PanelTest {
 protected:
  void BeforeStart() override {
    m_strFactory = "CreateTianYuan";
    harness::CRecordTable& table = Host().RecordLoader().AddTable(kQuestionFile, static_cast<int>(kQRowSize));
    // The gap in third place makes an answer's number differ from its rank among the filled ones:
    // A4 is number 4 but only the third there is.
    table.AddRow(QuestionRow(7, {"A1", "A2", "", "A4", "", ""}));
    table.AddRow(QuestionRow(8, {}));
  }
  // Leaves the info table in the Lua global q, which the caller can go on reading. The aszAnswers
  // keys count from 0, the script's option positions from 1.
  std::vector<std::string> ShownAnswers() {
    Lua("q = lua_TianYuan_GetCurMiZongQuizForMeInfo()");
    std::vector<std::string> shown;
    for (int j = 0; j < 6; ++j) shown.push_back(LuaString("q.aszAnswers" + std::to_string(j)));
    return shown;
  }
};

TEST_F(TianYuanQuizTest, FromQuestionToAnswer) {
  EXPECT_EQ(Host().DeliverMessage(112, QuizReply(1, 7, 0x11223344)), 1);
  EXPECT_EQ(UiEventTexts(435), (std::vector<std::string>{"1"}));
  std::vector<std::string> shown = ShownAnswers();
  EXPECT_EQ(LuaNumber("q.bAnswerNum"), 3);
  EXPECT_EQ(LuaString("q.szAsk"), "Ask?");
  // The three answers there are, each once, in the first three positions.
  std::vector<std::string> first(shown.begin(), shown.begin() + 3);
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<std::string>{"A1", "A2", "A4"}));
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 3, shown.end()), std::vector<std::string>(3, ""));
  // Choosing position 2 sends the number of the answer shown there.
  const std::string& strAt2 = shown[1];
  // The shuffle makes the order unpredictable, so the expected number is worked out from the text
  // shown at that position.
  const char nNumber = static_cast<char>(strAt2 == "A1" ? 1 : strAt2 == "A2" ? 2 : 4);
  Lua("lua_TianYuan_SelTianYuanMiZongQuizOption(2)");
  // The explicit lengths keep the zero bytes in the string. Question id 7 takes four bytes, then
  // come the chosen number and the question's second value, 0x11223344, returned lowest byte
  // first: 8 + 1 + 4 = 13 bytes.
  std::string expected("\x02\x1e\x00\x01\x07\x00\x00\x00", 8);
  expected += nNumber;
  expected += std::string("\x44\x33\x22\x11", 4);
  EXPECT_EQ(Sent(112, 13), (std::vector<std::string>{expected}));
  // The result and the scores.
  Host().DeliverMessage(112, QuizReply(3, 5000, 0));
  Host().DeliverMessage(112, QuizReply(3, 5001, 0));
  Host().DeliverMessage(112, QuizReply(3, 5002, 0));
  // The first "1" is from the question itself, so the three result replies add just two events.
  EXPECT_EQ(UiEventTexts(435), (std::vector<std::string>{"1", "1, 1", "1, 0"}));
  Lua("lua_TianYuan_TestTianYuanMiZongQuizOption(4, 20, 30, 0)");
  EXPECT_EQ(UiEventTexts(369), (std::vector<std::string>{"0, 0, 30, 20"}));
}

TEST_F(TianYuanQuizTest, APartnersQuestionNamesThePartner) {
  Actors().Other(555).m_strName = "Lin";
  Host().DeliverMessage(112, QuizReply(2, 7, 0, 555));
  Lua("q = lua_TianYuan_GetCurMiZongQuizForMeInfo()");
  EXPECT_EQ(LuaString("q.szAsk"), "在刚才关于“/C43Short/C00”的问题中，/C38Lin/C00选取的是哪个答案？");
  // This test creates no actor 556, so TA stands where the partner's name would be.
  Host().DeliverMessage(112, QuizReply(2, 7, 0, 556));
  Lua("q = lua_TianYuan_GetCurMiZongQuizForMeInfo()");
  EXPECT_EQ(LuaString("q.szAsk"), "在刚才关于“/C43Short/C00”的问题中，/C38TA/C00选取的是哪个答案？");
}

TEST_F(TianYuanQuizTest, AnswersOutsideTheChoicesSendNothing) {
  Lua("lua_TianYuan_SelTianYuanMiZongQuizOption(1)");  // no question yet
  Host().DeliverMessage(112, QuizReply(1, 8, 0));
  EXPECT_EQ(LuaNumber("lua_TianYuan_GetCurMiZongQuizForMeInfo().bAnswerNum"), 0);
  for (const char* szCall : {"(0)", "(7)", "(-1)", "(2.5)", "(1, 2)", "()", "('x')"}) {
    Lua(std::string("lua_TianYuan_SelTianYuanMiZongQuizOption") + szCall);
  }
  EXPECT_TRUE(Sent(112).empty());
  // An empty position inside 1..6 still answers, with number 0.
  Lua("lua_TianYuan_SelTianYuanMiZongQuizOption(6)");
  ASSERT_EQ(Sent(112).size(), 1u);
  // The number follows 1 + 2 + 1 + 4 bytes, hence index 8.
  EXPECT_EQ(Sent(112)[0][8], 0);
}

TEST_F(TianYuanQuizTest, RepliesOfOthersOrRefusedChangeNothing) {
  EXPECT_EQ(Host().DeliverMessage(112, QuizReply(1, 7, 0, 0, 0, 31)), 0);
  // A result other than 0 ends in a reminder with that number; the single 435 event checked below
  // belongs to question 99.
  Host().DeliverMessage(112, QuizReply(1, 7, 0, 0, 777));
  EXPECT_EQ(Reminders(), (std::vector<int>{777}));
  Host().DeliverMessage(112, QuizReply(1, 99, 0));  // no row: shown, no info
  EXPECT_EQ(UiEventTexts(435), (std::vector<std::string>{"1"}));
  Lua("q = lua_TianYuan_GetCurMiZongQuizForMeInfo()");
  EXPECT_EQ(LuaString("type(q)"), "nil");
}

TEST_F(TianYuanQuizTest, WithoutItsQuestionTableTheModuleRegistersNothing) {
  // After the reset only the login manager is put back, not the question table.
  Host().Stop();
  Host().Reset();
  Host().AddStandIn(keys::kLoginMgr);
  LoadModuleAndStart("Realmworks", "CreateTianYuan");
  EXPECT_TRUE(Calls("UI", "RegisterScriptFunc").empty());
}

}  // namespace
}  // namespace paneltest
