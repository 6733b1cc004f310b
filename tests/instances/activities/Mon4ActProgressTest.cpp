// The progress event through the stand-in host: the exam on message 52,
// the group-16 queries and replies, the hand-in limit and the ranking.
#include "tests/instances/activities/Mon4ActTest.h"

namespace mon4acttest {
namespace {

// Plays the server for the two messages of the event: 52 carries the exam, and 112 with group 16
// carries progress values and the ranking. The module keeps the event id, the marker and the
// values between messages, so the order of calls within a test matters.
class ProgressTest : public Mon4ActTest {
 protected:
  // Packs an 11-byte reply: operation, result, value and marker. The return value tells whether
  // the module took it; a foreign marker gives 0.
  int Exam(int nOp, std::int64_t nResult, std::int64_t nValue, int nMarker) {
    return Host().DeliverMessage(52, Pack("Biih", {nOp, nResult, nValue, nMarker}));
  }
  void Progress(int nWhich, std::int64_t nValue) { Host().DeliverMessage(112, Pack("BhBBi", {16, 0, 1, nWhich, nValue})); }
  std::vector<std::string> Queries() {
    std::vector<std::string> out;
    for (const std::string& body : Sent(112)) out.push_back(body.substr(0, 3));
    return out;
  }
};

TEST_F(ProgressTest, ExamQueryAndAnswerWithTheirMarker) {
  Lua("lua_Mon4Act_SubmitExam(77)");
  // The answer is submitted first on purpose, so that 1632 and 77 are already in the buffer which
  // the query reuses.
  Lua("lua_Mon4Act_QueryExam()");
  const std::vector<std::string> sent = Sent(52);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 11), Pack("Biih", {6, 1632, 77, 95}));
  // The query writes bytes 0 and 9-10 only: 1-8 are the answer's.
  EXPECT_EQ(sent[1].substr(0, 11), Pack("Biih", {5, 1632, 77, 95}));
  Host().Recorder().Clear();
  Lua("lua_Mon4Act_SetExamFlag(2.7) lua_Mon4Act_QueryExam()");
  // Bytes 9 and 10 hold the marker. The fractional flag 2.7 is accepted and moves it from 95 to
  // 96.
  EXPECT_EQ(Sent(52)[0].substr(9, 2), Pack("h", {96}));
}

TEST_F(ProgressTest, ExamRepliesByResult) {
  EXPECT_EQ(Exam(5, 0, 1700, 94), 0);
  EXPECT_TRUE(Sent(112).empty());
  EXPECT_EQ(Exam(5, 0, 1700, 95), 1);
  EXPECT_EQ(Queries(), (std::vector<std::string>{Pack("BBB", {16, 1, 1}), Pack("BBB", {16, 1, 2}), Pack("BBB", {16, 1, 3})}));
  EXPECT_EQ(UiEventTexts(592), std::vector<std::string>{"5,1,0,0,0"});
  Host().Recorder().Clear();
  EXPECT_EQ(Exam(6, 0, 0, 96), 1);
  EXPECT_EQ(Queries().size(), 5u);
  EXPECT_EQ(Queries()[0].substr(0, 2), Pack("BB", {16, 3}));
  EXPECT_EQ(UiEventTexts(592), std::vector<std::string>{"1,0,0,0,0"});
  Lua("lua_Mon4Act_SubmitExam(1)");
  // The event id 1700 came with the first accepted reply. The later reply to operation 6 carried
  // the value 0 and must not replace it.
  EXPECT_EQ(Sent(52).back().substr(1, 4), Pack("i", {1700}));
  Host().Recorder().Clear();
  Exam(1, 22305, 0, 95);
  Exam(1, 22304, 0, 95);
  Exam(1, 1234, 0, 95);
  EXPECT_EQ(UiEventTexts(592), std::vector<std::string>{"2,0,0,0,0"});
  // The results 22305 and 22304 give no reminder, while the unknown result 1234 is shown under its
  // own number.
  EXPECT_EQ(Reminders(), std::vector<int>{1234});
}

TEST_F(ProgressTest, ReachingOneHundredIsToldOnceAndFromALowerValueOnly) {
  Progress(2, 100);  // the first value seen does not count
  Progress(2, 40);
  Progress(2, 100);
  Progress(2, 100);
  EXPECT_EQ(UiEventTexts(592), std::vector<std::string>{"3,0,0,0,0"});
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetProgressValue(2)"), 100);
  // At 100, value 1 is the run's time: finish - start.
  Progress(1, static_cast<std::int64_t>(Seconds(2026, 12, 28, 9, 0, 0)));
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetProgressValue(1)"), 3600);
  Progress(4, 55);
  Lua("lua_Mon4Act_SetExamFlag(1)");
  // With the flag set to 1, asking for value 1 is answered from value 4, so the same query gives
  // 55 instead of the run's time.
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetProgressValue(1)"), 55);
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetProgressValue(9)"), -1);
  Host().DeliverMessage(112, Pack("BhBBi", {16, 321, 1, 2, 5}));
  EXPECT_EQ(Reminders(), std::vector<int>{321});
}

TEST_F(ProgressTest, TheEleventhHandInIsRefused) {
  Items().SetText("CollectItems.247.2", "12:3");
  // Value 3 counts the hand-ins: at 9 the tenth is still sent, and at 10 the next is refused
  // before anything goes out.
  Progress(3, 9);
  Lua("lua_Mon4Act_SubmitItem()");
  ASSERT_EQ(Sent(112).size(), 1u);
  EXPECT_EQ(Sent(112)[0].substr(0, 10), Pack("BBiBBBB", {16, 2, 1632, 1, 255, 12, 3}));
  Progress(3, 10);
  Lua("lua_Mon4Act_SubmitItem()");
  EXPECT_EQ(Sent(112).size(), 1u);
  EXPECT_EQ(Reminders(), std::vector<int>{55320});
}

TEST_F(ProgressTest, ARankingOfSixtyShowsFiftyAndFindsThePlayer) {
  // Five leading bytes and 50 records of 46 bytes make 2305. The count byte says 60, so reading as
  // many records as it claims would run past the block.
  std::string block(2305, '\0');
  block[4] = 60;
  for (int i = 0; i < 50; ++i) {
    const std::size_t o = 5 + 46 * static_cast<std::size_t>(i);
    testsupport::Put64(block, o, i == 7 ? Actors().Main().m_nGid : 1000 + i);
    // The name fills its 32 bytes, so the reader has to stop at the field's length; otherwise the
    // time and level behind it would join the name.
    block.replace(o + 8, 32, std::string(32, 'n'));  // no terminator
    Put32(block, o + 40, 100 + i);
    Put16(block, o + 44, -2);
  }
  Host().DeliverMessage(112, Pack("BhB", {16, 0, 3}) + block);
  EXPECT_EQ(UiEventTexts(592), std::vector<std::string>{"6,0,0,0,0"});
  Lua("r = lua_Mon4Act_GetRanking()");
  EXPECT_EQ(LuaNumber("r.nNum"), 50);
  EXPECT_EQ(LuaString("r.szName_49"), std::string(32, 'n'));
  EXPECT_EQ(LuaNumber("r.nLevel_49"), -2);
  EXPECT_EQ(LuaNumber("r.nTime_49"), 149);
  EXPECT_EQ(LuaString("type(r.szName_50)"), "nil");
  // The player's record has index 7, and places count from 1, so value 4 becomes 8.
  EXPECT_EQ(LuaNumber("lua_Mon4Act_GetProgressValue(4)"), 8);
}

TEST_F(ProgressTest, TheEventTextsComeFromTheHostsTextStore) {
  std::string row(36, '\0');
  Put32(row, 0, 1632);
  // Five text ids from offset 16 fill the 36-byte row to its end, and each is looked up in the
  // store under its number, as in "Text900".
  for (int i = 0; i < 5; ++i) Put32(row, 16 + 4 * i, 900 + i);
  m_pTexts->AddRow(row);
  Lua("host.set_answer('Castmoor.TextStore', 'Text900', 'first') host.set_answer('Castmoor.TextStore', 'Text904', 'fifth')");
  Lua("t = lua_Mon4Act_GetEventTexts()");
  EXPECT_EQ(LuaString("t.szText1"), "first");
  // The store has no answer set for 901. The field is then an empty string, not nil, and the texts
  // after it keep their places.
  EXPECT_EQ(LuaString("t.szText2"), "");
  EXPECT_EQ(LuaString("t.szText5"), "fifth");
  Exam(5, 0, 1700, 95);  // another event: no row
  EXPECT_EQ(LuaString("type(lua_Mon4Act_GetEventTexts())"), "nil");
}

}  // namespace
}  // namespace mon4acttest
