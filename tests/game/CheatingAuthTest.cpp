// The anti-bot question: records, the dialog events, the countdown, the
// answers with their bytes, refresh, re-opening and the pictures.
#include "harness/image/ImageControl.h"
#include "tests/game/PlaycoreTest.h"

namespace gametest {
namespace {

constexpr std::size_t kQuestion = 28735;

// Builds a zero-filled record of fixed length. Each replace swaps equal lengths, so later offsets
// stay put, and a shorter text gets its terminator from the fill. Kind 2 stores a 32-bit length at
// 21 and the bytes from 25; other kinds store text from 21.
std::string Question(int nQuestionKind, int nSeconds, const std::string& strTextOrPicture, int nChoices = 0,
                     std::int64_t nId = 0x0102030405060708LL) {
  std::string body(kQuestion, '\0');
  body[4] = 1;
  Put64(body, 5, nId);
  body[13] = 9;    // sequence number
  body[14] = 2;    // chances left
  body[15] = 5;
  body[16] = 3;
  Put16(body, 17, nSeconds);
  Put16(body, 19, nQuestionKind);
  if (nQuestionKind == 2) {
    Put32(body, 21, static_cast<std::int64_t>(strTextOrPicture.size()));
    body.replace(25, strTextOrPicture.size(), strTextOrPicture);
  } else {
    body.replace(21, strTextOrPicture.size(), strTextOrPicture);
  }
  Put16(body, 4121, nChoices);
  // The count above is written as given, but only five slots are filled. A sixth would start at
  // 4125 + 5 * 4102 = 24635 and end at 28737, two bytes past the record.
  for (int i = 0; i < nChoices && i < 5; ++i) {
    const std::string strChoice = "choice" + std::to_string(i);
    body.replace(4125 + static_cast<std::size_t>(i) * 4102, strChoice.size(), strChoice);
  }
  return body;
}

class CheatingAuthTest : public PlaycoreTest {
 protected:
  // Counts the host's images, including those made at start-up, so tests compare with a value
  // taken beforehand.
  int LiveImages() { return Host().Images()->LiveImages(); }
};

TEST_F(CheatingAuthTest, TextQuestionOpensCountsDownAndCloses) {
  Host().DeliverMessage(111, Question(1, 3, "Which is red?", 3));
  EXPECT_EQ(UiEventTexts(355), std::vector<std::string>{"2"});
  EXPECT_EQ(UiEventTexts(354), std::vector<std::string>{"1, 9, 2, 5, 1"});
  EXPECT_EQ(LuaNumber("lua_CheatingAuth_GetPending()"), 1);
  Lua("n, t = lua_CheatingAuth_GetChoices()");
  EXPECT_EQ(LuaNumber("n"), 3);
  // Lua tables start at 1, so t[1] is the record's choice 0.
  EXPECT_EQ(LuaString("t[1] .. '|' .. t[3]"), "choice0|choice2");

  // The dialog is up; drawing shows the question and the time left.
  Host().UI().SetQueryState(8, 1);
  Host().UI().AddControl("UI.auth")->SetRect(10, 20, 200, 40);
  // Half of the 3000 ms is used up; the 1.5 seconds left are shown rounded down, as 01.
  Host().Frame(1500);
  Lua("host.custom_draw(75, 'UI.auth') host.custom_draw(76, 'UI.auth')");
  const auto texts = Calls("Draw", "DrawText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text("text"), "Which is red?");
  EXPECT_EQ(texts[0].Int("color"), 0xFFFFFFFF);
  EXPECT_EQ(texts[1].Text("text"), "剩余时间：0分01秒");
  // Control top 20, plus half its height of 40, minus 6.
  EXPECT_EQ(texts[1].Int("y"), 20 + 20 - 6);
  EXPECT_EQ(texts[1].Int("color"), 0xFFFF0000);
  // Reaching exactly 0 closes it.
  Host().Frame(1500);
  EXPECT_EQ(UiEventTexts(354).back(), "0, 0, 0, 0, 0");
  Host().Frame(1000, 3);
  EXPECT_EQ(UiEventTexts(354).size(), 2u);
}

TEST_F(CheatingAuthTest, AnswersGoOutWithTheirExactBytes) {
  Host().DeliverMessage(111, Question(1, 60, "q", 4));
  Lua("lua_CheatingAuth_Answer(2, false) lua_CheatingAuth_Answer(4, true) lua_CheatingAuth_Answer(1, true)");
  ASSERT_EQ(Sent(111).size(), 1u);
  // The explicit length keeps the zero bytes; without it the string would end at the first one.
  // The id appears low byte first, and the 1 at byte 12 matches the last of the three calls.
  const std::string kChoice("\x01\x09\x08\x07\x06\x05\x04\x03\x02\x01\x00\x00\x01\x00\x00\x00\x00", 17);
  EXPECT_EQ(Sent(111)[0], kChoice);

  Lua("AnswerCheatingAuth2('ab%d') AnswerCheatingAuth2('abc') AnswerCheatingAuth2('abcde')");
  ASSERT_EQ(Sent(111).size(), 2u);
  // The literal is split because \x00 followed directly by "ab" would be read as one longer hex
  // escape. The percent sign must arrive unchanged, so the text cannot have been used as a format.
  const std::string kText("\x01\x09\x08\x07\x06\x05\x04\x03\x02\x01\x01\x00" "ab%d\x00", 17);
  EXPECT_EQ(Sent(111)[1], kText);

  Lua("lua_CheatingAuth_Refresh()");
  ASSERT_EQ(Sent(111).size(), 3u);
  EXPECT_EQ(Sent(111)[2], std::string("\x02\x09", 2) + std::string(15, '\0'));
  // An answer ends the countdown: no close event later.
  Host().Frame(61000);
  EXPECT_EQ(UiEventTexts(354).size(), 1u);
}

TEST_F(CheatingAuthTest, PictureQuestionRefreshAndReopenBalanceTheImages) {
  const int nBefore = LiveImages();
  Host().DeliverMessage(111, Question(2, 30, std::string(100, '\x7f')));
  EXPECT_EQ(LiveImages(), nBefore + 1);
  EXPECT_EQ(Calls("Image", "Create").back().Int("a1"), 100);

  // Refresh: new chances and a new picture, the old one released first.
  std::string refresh(6 + kQuestion - 19, '\0');
  // From byte 6 on, this record repeats the question from its kind field, 13 bytes lower: the kind
  // moves from 19 to 6 and the picture length from 21 to 8.
  refresh[4] = 2;
  refresh[5] = 1;
  Put16(refresh, 6, 2);
  Put32(refresh, 8, 50);
  Host().DeliverMessage(111, refresh);
  EXPECT_EQ(LiveImages(), nBefore + 1);
  EXPECT_EQ(Calls("Image", "Release").size(), 1u);
  EXPECT_EQ(UiEventTexts(355).back(), "1");
  // The refresh record carries no sequence number, so the 9 is kept from the question.
  EXPECT_EQ(UiEventTexts(354).back(), "1, 9, 2, 5, 0");

  // The dialog is not shown (state 8 answers 0): every frame re-opens it
  // with a rebuilt picture, never holding two.
  Host().Frame(16, 3);
  // One event for the question, one for the refresh and one for each of the three frames.
  EXPECT_EQ(UiEventTexts(354).size(), 5u);
  EXPECT_EQ(LiveImages(), nBefore + 1);
  Host().UI().AddControl("UI.pic")->SetRect(0, 0, 80, 40);
  Host().UI().SetQueryState(8, 1);
  Lua("host.custom_draw(75, 'UI.pic')");
  ASSERT_EQ(Calls("Draw", "FillRect").size(), 1u);
  EXPECT_EQ(Calls("Image", "Draw").size(), 1u);
  Host().Stop();
  EXPECT_EQ(LiveImages(), 0);  // with the credits' and start-up images
}

TEST_F(CheatingAuthTest, MalformedRecordsAreNotShown) {
  std::string bigPicture = Question(2, 30, "x");
  // Bytes 25 to 4120 hold at most 4096 picture bytes before the choice count at 4121, so 4097 is
  // the first length too large.
  Put32(bigPicture, 21, 4097);
  std::string negative = Question(2, 30, "x");
  Put32(negative, 21, -1);
  // 4100 characters fill bytes 21 to 4120 completely, leaving no terminator inside the text field.
  std::string unterminated = Question(1, 30, std::string(4100, 'q'));
  const std::size_t nCreated = Calls("Image", "Create").size();
  std::string tooMany = Question(1, 30, "q", 0);
  Put16(tooMany, 4121, 6);
  for (const std::string& body : {bigPicture, negative, unterminated, tooMany}) {
    Host().DeliverMessage(111, body);
  }
  EXPECT_EQ(UiEventTexts(354).size(), 0u);
  EXPECT_EQ(Calls("Image", "Create").size(), nCreated);

  // The blocked code tells the host and nothing else.
  std::string blocked(kQuestion, '\0');
  // The code sits in the first four bytes, which Question leaves at zero.
  Put32(blocked, 0, 24034);
  Host().DeliverMessage(111, blocked);
  EXPECT_EQ(Events("SendEvent", 3500, 124).size(), 1u);
}

TEST_F(CheatingAuthTest, NoTimeAndNoChoicesAndPlayTime) {
  Host().DeliverMessage(111, Question(1, 0, "q", 0));
  Lua("n, t = lua_CheatingAuth_GetChoices()");
  EXPECT_EQ(LuaNumber("n"), 0);
  // The table has four entries even with no choices, so scripts must take the count from n, not
  // from the table's length.
  EXPECT_EQ(LuaNumber("#t"), 4);
  // Without an answer time there is no countdown: no close, no re-open.
  Host().Frame(1000, 5);
  EXPECT_EQ(UiEventTexts(354).size(), 1u);
  EXPECT_EQ(LuaNumber("lua_CheatingAuth_PlayTimeReached()"), 0);
  // Forty frames of 60000 ms add 40 minutes to the 5 seconds already run.
  Host().Frame(60000, 40);
  EXPECT_EQ(LuaNumber("lua_CheatingAuth_PlayTimeReached()"), 1);
}

}  // namespace
}  // namespace gametest
