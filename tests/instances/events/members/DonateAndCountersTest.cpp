// The donation, the mid-autumn score and the Christmas gifts, driven by
// their script functions and replies: their requests (bytes), UI events
// and reminders.
#include <gtest/gtest.h>

#include <cstring>

#include "harness/packs/net/NetPack.h"
#include "instances/events/members/ChristmasGift.h"
#include "instances/events/members/Donate.h"
#include "instances/events/members/MidAutumn.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

using eventstest::InProcessHubTest;

class DonateTest : public InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    Lua("host.set_answer('Itemwise', 'GetMoney4', 400)");
    StartHub();
  }
  // Cuts each body to 16 bytes, which is the six bytes of message, kind and amount plus ten that
  // must be zero.
  std::vector<std::string> Guarded() const {
    std::vector<std::string> bodies;
    for (const harness::RecordedCall& call : Calls("SafeLock", "SendGuarded")) bodies.push_back(call.Bytes("body").substr(0, 16));
    return bodies;
  }
};

TEST_F(DonateTest, ADonationPassesTheBalanceCheckAndGoesOnlyThroughTheSafeLock) {
  const std::string kZeros(10, '\0');
  struct Case {
    const char* szAmount;
    bool bTooMuch;
    std::string body;  // empty: nothing handed to the safe lock
  };
  // The balance is 400, so 400 itself still passes and 500 does not. The amount follows the first
  // two bytes in little-endian order: 400 is 0x190, hence 90 01 00 00. Malformed arguments and a
  // second argument end without even a reminder.
  const Case cases[] = {
      {"500", true, ""},
      {"400", false, std::string("\x1e\x01\x90\x01\x00\x00", 6) + kZeros},
      {"0", false, std::string("\x1e\x01\x00\x00\x00\x00", 6) + kZeros},
      {"-1", true, ""},  // refused by the unsigned comparison
      {"2147483647", true, ""},
      {"1e10", false, ""},  // no amount: neither wrapped nor truncated
      {"1.5", false, ""},
      {"'400'", false, ""},
      {"400, 1", false, ""},
  };
  for (const Case& c : cases) {
    Lua("host.clear()");
    // The leftover 0x55 bytes would show in the body if the request did not clear its ten trailing
    // bytes.
    FillBuffer(0x55);
    Lua(std::string("lua_DonateMoney(") + c.szAmount + ")");
    EXPECT_EQ(Texts("RemindSystem", "ShowText"), c.bTooMuch ? std::vector<std::string>{"您的银票不足!"} : std::vector<std::string>{})
        << c.szAmount;
    EXPECT_EQ(Guarded(), c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body}) << c.szAmount;
    EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty()) << c.szAmount;
  }
  Lua("host.clear(); lua_DonateMoney(100)");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 6);
  EXPECT_EQ(guarded[0].Int("msg"), 112);
  EXPECT_EQ(Calls("SafeLock", "Sent").size(), 1u);
  Lua("lua_DonateMoney(500)");
  EXPECT_EQ(Calls("RemindSystem", "ShowText").back().Int("style"), 53000);
}

TEST_F(DonateTest, TheSafeLockRefusesAndWithoutTheLockOrTheBalanceCheckNothingIsSent) {
  // Kind 6 is the kind the donation is guarded with, so the refusal applies to this request.
  Host().Pack<harness::CNetPack>().SafeLock().SetCheck(6, harness::CSafeLockStandIn::Check::Refuse);
  Lua("lua_DonateMoney(100)");
  EXPECT_EQ(Calls("SafeLock", "Refused").size(), 1u);
  EXPECT_TRUE(Calls("SafeLock", "Sent").empty());

  struct Case {
    const char* szMissing;
    bool bStandIn;
  };
  // The hub finds its host modules once, at its start: each is missing from
  // a start on.
  for (const Case& c : {Case{"SafeLock", false}, Case{"RemindSystem", false}, Case{"Itemwise", true}}) {
    StopHub();
    // Puts back the service taken away in the previous round, so that one module at a time is
    // missing.
    Host().RestoreServices();
    if (Host().StandIn("Itemwise") == nullptr) Host().AddStandIn("Itemwise");
    if (c.bStandIn) {
      Host().RemoveStandIn(c.szMissing);
    } else {
      Host().RemoveKey(c.szMissing);
    }
    StartHub();
    // One amount is within the balance and one above it, so both branches of the balance check
    // meet the missing module.
    Lua("host.clear(); lua_DonateMoney(100); lua_DonateMoney(5000)");
    EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty()) << c.szMissing;
    EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty()) << c.szMissing;
  }
}

TEST_F(DonateTest, TheTotalIsAskedAtMostOncePer5000MsAlsoAcrossTheTickWrap) {
  const std::string kQuery("\x1e\x01\x00\x00\x00\x00\x00\x00", 8);
  // The second start lies just below 2^32: after 3000 ms the clock reads 704 and after 6000 ms it
  // reads 3704. The elapsed time must therefore come from unsigned subtraction, as comparing the
  // raw ticks would go wrong.
  for (std::uint32_t nStart : {0u, 4294965000u}) {
    Lua("host.set_clock(" + std::to_string(nStart) + ")");
    FillBuffer(0x55);
    EXPECT_EQ(SentBy("lua_QueryDonateInfo()", 112, 8), kQuery) << "at once after the start, " << nStart;
    // At 3000 ms both calls are too early, and the second also carries an argument the function
    // does not take.
    EXPECT_EQ(SentBy("host.frame(3000); lua_QueryDonateInfo(); lua_QueryDonateInfo(1)", 112, 8), "") << nStart;
    EXPECT_EQ(SentBy("host.frame(3000); lua_QueryDonateInfo()", 112, 8), kQuery) << nStart;
    Lua("host.frame(6000)");
  }
  // Without the login manager nothing is sent and the time is kept.
  StopHub();
  Host().RemoveStandIn("LoginMgr");
  StartHub();
  Lua("host.frame(6000); lua_QueryDonateInfo()");
  StopHub();
  Host().AddStandIn("LoginMgr");
  StartHub();
  EXPECT_EQ(SentBy("lua_QueryDonateInfo()", 112, 8), kQuery);
}

TEST_F(DonateTest, RepliesShowTheTotalOrTheirErrorOnly) {
  struct Case {
    std::string body;
    std::vector<std::string> ui;
    std::vector<int> reminders;
  };
  // Only message 30 with error 0 and kind 1 shows its total. A nonzero error, negative ones
  // included, becomes the reminder id and suppresses the total.
  const Case cases[] = {
      {Pack("bhBi", "30, 0, 1, 1500"), {"1,1500"}, {}},
      {Pack("bhBi", "30, 12345, 1, 1500"), {}, {12345}},
      {Pack("bhBi", "30, -1, 1, 1500"), {}, {-1}},
      {Pack("bhBi", "30, 0, 2, 1500"), {}, {}},
      {Pack("bhBi", "31, 0, 1, 1500"), {}, {}},
  };
  for (const Case& c : cases) {
    Lua("host.clear()");
    CDonate::GetSingleton()->OnActivityMsg(Body(c.body));
    EXPECT_EQ(UiEventTexts(647), c.ui);
    std::vector<int> shown;
    for (const auto& call : Calls("RemindSystem", "ShowRemind")) shown.push_back(static_cast<int>(call.Int("id")));
    EXPECT_EQ(shown, c.reminders);
  }
  // A null body has to be ignored; the test passes by getting through the call.
  CDonate::GetSingleton()->OnActivityMsg(nullptr);
}

class MidAutumnTest : public InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    StartHub();
  }
};

TEST_F(MidAutumnTest, TheQueryWritesOnlyItsBytesAndTheScoreShowsForZeroAndMinusOne) {
  FillBuffer(0x55);
  // Ten bytes are written and the two 0x55 after them must survive. The 0x27 is 39, the same
  // number a reply must carry to be accepted below.
  EXPECT_EQ(SentBy("lua_QueryMidAutumnInfo()", 112, 12), std::string("\x13\x01\x27\x00\x01\x01\x00\x00\x00\x00\x55\x55", 12))
      << "only its ten bytes";
  EXPECT_EQ(SentBy("lua_QueryMidAutumnInfo(1)", 112, 12), "");

  struct Case {
    std::string body;
    std::vector<std::string> ui;
    int nReminder;  // 0: none
  };
  // Error -1 still shows the score and gives no reminder, unlike 5, which gives the reminder
  // alone. A reply of kind 2 or with number 40 is dropped silently.
  const Case cases[] = {
      {Pack("bhBhx2i", "19, 0, 1, 39, 77"), {"77"}, 0},
      {Pack("bhBhx2i", "19, -1, 1, 39, 77"), {"77"}, 0},
      {Pack("bhBhx2i", "19, 5, 1, 39, 77"), {}, 5},
      {Pack("bhBhx2i", "19, 0, 2, 39, 77"), {}, 0},  // the finance plan's
      {Pack("bhBhx2i", "19, 0, 1, 40, 77"), {}, 0},
  };
  for (const Case& c : cases) {
    Lua("host.clear()");
    CMidAutumn::GetSingleton()->OnActivityMsg(Body(c.body));
    EXPECT_EQ(UiEventTexts(633), c.ui);
    const auto shown = Calls("RemindSystem", "ShowRemind");
    EXPECT_EQ(shown.size(), c.nReminder != 0 ? 1u : 0u);
    if (!shown.empty()) {
      EXPECT_EQ(shown[0].Int("id"), c.nReminder);
    }
  }
}

class ChristmasTest : public InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    StartHub();
  }
  // Builds the event text as a quoted list with a space on both sides of each button, followed by
  // the count: states 1 and 0 with count 1 give "' btn0=1  btn1=0 ', 1".
  static std::string Expected(const std::vector<int>& states, int nCount) {
    std::string text = "'";
    for (std::size_t i = 0; i < states.size(); ++i) text += " btn" + std::to_string(i) + "=" + std::to_string(states[i]) + " ";
    return text + "', " + std::to_string(nCount);
  }
};

TEST_F(ChristmasTest, GiftRequestsClearTheBufferAndOnlyTheirArgumentsSend) {
  struct Case {
    const char* szCall;
    std::string body;  // empty: nothing sent
  };
  // Buttons 0 to 19 go out as kind 2 with the index plus one, so 5 is sent as 6. Index 20 switches
  // to kind 1 with a zero index, and anything outside 0 to 20 sends nothing.
  const Case cases[] = {{"lua_ChristmasGift(5)", std::string("\x02\x8f\x00\x02\x06\x00\x00\x00", 8)},
                        {"lua_ChristmasGift(0)", std::string("\x02\x8f\x00\x02\x01\x00\x00\x00", 8)},
                        {"lua_ChristmasGift(20)", std::string("\x02\x8f\x00\x01\x00\x00\x00\x00", 8)},
                        {"lua_ChristmasGift(21)", ""},
                        {"lua_ChristmasGift(-1)", ""},
                        {"lua_ChristmasGift()", ""},
                        {"lua_ResizeChristmasGiftScreen()", ""}};
  for (const Case& c : cases) {
    FillBuffer(0x55);
    EXPECT_EQ(SentBy(c.szCall, 112, 8), c.body) << c.szCall;
  }
}

TEST_F(ChristmasTest, StatesReplyCountsTheUnopenedButtons) {
  struct Case {
    int nError, nKind;
    std::vector<int> states;
    std::vector<std::string> ui;
    int nReminder;
  };
  std::vector<int> mixed(20, 0);
  // Only state 1 counts as opened. Two of the twenty buttons have it, so 18 remain; the states 2
  // and -1 are counted among those.
  mixed[0] = 1, mixed[3] = 2, mixed[7] = -1, mixed[19] = 1;
  const Case cases[] = {
      {0, 1, std::vector<int>(20, 1), {Expected(std::vector<int>(20, 1), 0)}, 0},
      {0, 2, std::vector<int>(20, 0), {Expected(std::vector<int>(20, 0), 20)}, 0},
      {0, 2, mixed, {Expected(mixed, 18)}, 0},
      {0, 0, std::vector<int>(20, 1), {}, 0},
      {0, 3, std::vector<int>(20, 1), {}, 0},
      {9, 1, std::vector<int>(20, 1), {}, 9},
  };
  for (const Case& c : cases) {
    std::string body = Pack("bhHB", std::to_string(4) + "," + std::to_string(c.nError) + ", 143, " + std::to_string(c.nKind));
    // Each state travels as one byte, so -1 is sent as 0xFF and must be read back as signed to
    // print as -1.
    for (int n : c.states) body.push_back(static_cast<char>(n));
    Lua("host.clear()");
    CChristmasGift::GetSingleton()->OnActivityMsg(Body(body));
    EXPECT_EQ(UiEventTexts(645), c.ui) << c.nKind;
    EXPECT_EQ(Calls("RemindSystem", "ShowRemind").size(), c.nReminder != 0 ? 1u : 0u);
  }
}

}  // namespace
