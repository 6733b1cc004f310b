// The events' requests (plain and through the safe lock), their reply
// readers and result rules, and script arguments, against the stand-in
// host's login manager, safe lock and reminders.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <string>

#include "harness/packs/net/NetPack.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/ImageSet.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"
#include "tests/support/HostTest.h"

namespace {

class EventRequestTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn("LoginMgr");
  }
  ILoginMgr* Login() { return ModuleAs<ILoginMgr>(Host().Module("LoginMgr")); }
  ISafeLock* SafeLock() { return ModuleAs<ISafeLock>(Host().Module("SafeLock")); }
  IRemindSystem* Remind() { return ModuleAs<IRemindSystem>(Host().Module("RemindSystem")); }
  // Copies n bytes of the login manager's message buffer, zeros included. The buffer is shared, so
  // it shows what the last writer left there.
  std::string Buffer(std::size_t n) { return std::string(Login()->GetMsgBuffer(), n); }
};

TEST_F(EventRequestTest, FramingsWriteTheirBytesAndOnlyAClearingSenderZeroesTheRest) {
  ASSERT_NE(Login(), nullptr);
  // The 0x55 filling makes visible which bytes a request writes and which it leaves alone.
  std::memset(Login()->GetMsgBuffer(), 0x55, 16);
  CEventRequest op(Login());
  op.ActivityOp(events_msg::kSubOpHappy7, 2);
  EXPECT_EQ(op.Send(events_msg::kMsgActivity), 0);
  EXPECT_EQ(Buffer(6), std::string("\x02\x7a\x00\x02\x55\x55", 6)) << "the stale tail stays";

  CEventRequest group(Login(), true);
  // 500 is 0x1F4, so bytes 2 to 5 are f4 01 00 00. Bytes 6 and 7 are written by nobody and still
  // held 0x55 before; that they are zero shows the clearing.
  group.GroupOp(events_msg::kGroupDonate, 1).Body().I32(2, 500);
  group.Send(events_msg::kMsgActivity);
  EXPECT_EQ(Buffer(8), std::string("\x1e\x01\xf4\x01\x00\x00\x00\x00", 8));

  const auto sends = Calls("LoginMgr", "SendMsg");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].Int("msg"), 112);
  EXPECT_EQ(sends[0].Int("param"), 10000);
  EXPECT_EQ(sends[0].Int("alt"), 0);
  EXPECT_EQ(sends[0].Int("noconn"), 0);
}

TEST_F(EventRequestTest, AGuardedRequestPassesIsRefusedOrWithoutTheLockIsNeitherWrittenNorSent) {
  // The lock is looked up again on every call, so the same lambda serves the passing, the refused
  // and the lockless attempt.
  auto send = [&] {
    CEventRequest request(Login(), SafeLock(), true);
    request.GroupOp(events_msg::kGroupDonate, 1).Body().I32(2, 7);
    return request.SendGuarded(events_msg::kGuardSpend, events_msg::kMsgActivity);
  };
  send();
  ASSERT_EQ(Calls("SafeLock", "SendGuarded").size(), 1u);
  const auto guarded = Calls("SafeLock", "SendGuarded")[0];
  EXPECT_EQ(guarded.Int("kind"), 6);
  EXPECT_EQ(guarded.Int("msg"), 112);
  EXPECT_EQ(guarded.Int("flag"), 1);
  EXPECT_EQ(guarded.Int("a"), -1);
  EXPECT_EQ(guarded.Int("b"), -1);
  EXPECT_EQ(Calls("SafeLock", "Sent").size(), 1u);
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty()) << "never plainly";

  Host().Pack<harness::CNetPack>().SafeLock().SetCheck(6, harness::CSafeLockStandIn::Check::Refuse);
  send();
  EXPECT_EQ(Calls("SafeLock", "Refused").size(), 1u);
  // The refused request did reach the lock but was not passed on, so the count of Sent stays at 1.
  EXPECT_EQ(Calls("SafeLock", "Sent").size(), 1u);

  Host().RemoveKey("SafeLock");
  // The buffer is filled anew, because the guarded requests before have written into it and would
  // hide a write made without the lock.
  std::memset(Login()->GetMsgBuffer(), 0x55, 8);
  EXPECT_EQ(send(), -1);
  EXPECT_EQ(Buffer(2), "\x55\x55") << "nothing written without the lock";
  EXPECT_EQ(Calls("SafeLock", "SendGuarded").size(), 2u);
  EXPECT_TRUE(Calls("LoginMgr", "SendMsg").empty());

  // A request built without a lock cannot be sent as a guarded one; it fails instead of falling
  // back to the plain way.
  CEventRequest plainAsGuarded(Login());
  EXPECT_EQ(plainAsGuarded.SendGuarded(6, 112), -1);
  CEventRequest noLogin(nullptr);
  EXPECT_FALSE(noLogin.Ok());
  // Without a login manager there is no buffer, so writing the framing must do nothing and sending
  // must report -1.
  noLogin.ActivityOp(1, 1);
  EXPECT_EQ(noLogin.Send(112), -1);
}

TEST_F(EventRequestTest, ResultRulesShowOnlyErrorsAndMiscRepliesAreJudgedAtTheirResultField) {
  struct Case {
    int nCode;
    EResultRule rule;
    bool bAccepted;
  };
  // The code -1 appears under both rules, as it is the one they judge differently: an error for
  // the first, a success for the second.
  const Case cases[] = {{0, EResultRule::kZeroIsSuccess, true},
                        {-1, EResultRule::kZeroIsSuccess, false},
                        {-1, EResultRule::kZeroOrMinusOneIsSuccess, true},
                        {12345, EResultRule::kZeroOrMinusOneIsSuccess, false}};
  int nShown = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptResult(Remind(), c.nCode, c.rule), c.bAccepted) << c.nCode;
    if (!c.bAccepted) {
      const auto shown = Calls("RemindSystem", "ShowRemind");
      // The calls are not cleared between the cases, so the number of reminders grows by one with
      // each refused code: 1 after the second case, 2 after the fourth.
      ASSERT_EQ(shown.size(), static_cast<std::size_t>(++nShown));
      EXPECT_EQ(shown.back().Int("id"), c.nCode);
    }
  }
  EXPECT_FALSE(AcceptResult(nullptr, 5)) << "an error is an error even when it cannot be shown";

  std::string body(events_msg::kMiscReplySize, '\0');
  EXPECT_TRUE(AcceptMiscResults(Remind(), MiscReplyBody(body.data())));
  // Two different codes are set at once, so the reminder tells which field was read first: 7 from
  // byte 10251 hides the 9 in byte 1 until it is set back to 0.
  body[10251] = 7;
  body[1] = 9;
  EXPECT_FALSE(AcceptMiscResults(Remind(), MiscReplyBody(body.data())));
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").back().Int("id"), 7) << "10251 first";
  body[10251] = 0;
  EXPECT_FALSE(AcceptMiscResults(Remind(), MiscReplyBody(body.data())));
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").back().Int("id"), 9) << "then byte 1";
}

TEST_F(EventRequestTest, PicturesThatDidNotLoadAreNeverDrawnAndTheOwnerReleasesTheRest) {
  Lua("host.set_image_missing('res/missing.gsa')");
  {
    // The inner block ends the set's life before the last check, which counts the pictures still
    // live.
    CImageSet images;
    const std::size_t nDice = images.Add(&Host().DrawDevice(), "res/dice.gsa");
    // A picture that fails to load still gets an index the owner can keep; At gives null for it
    // and Draw skips it, just as it skips the index 99 that was never given out.
    const std::size_t nMissing = images.Add(&Host().DrawDevice(), "res/missing.gsa");
    const std::size_t nNoDevice = images.Add(nullptr, "res/dice.gsa");
    EXPECT_EQ(images.At(nMissing), nullptr);
    EXPECT_EQ(images.At(nNoDevice), nullptr);
    images.Draw(nMissing, 1, 2, 0);
    images.Draw(99, 1, 2, 0);
    EXPECT_TRUE(Calls("Image", "Draw").empty());
    images.Draw(nDice, 1, 2, 0);
    EXPECT_EQ(Calls("Image", "Draw").size(), 1u);
    EXPECT_EQ(LuaNumber("host.images().live"), 1);
  }
  EXPECT_EQ(LuaNumber("host.images().live"), 0) << "released with their owner";
}

TEST(EventReplyBody, ReadersStopAtTheHostsRecord) {
  // The buffer is 8 bytes longer than the record and filled with 0x7f, so a reader that went past
  // the record would give 0x7f instead of 0.
  std::string body(events_msg::kActivityReplySize + 8, '\x7f');
  const CByteReader whole = ActivityReplyBody(body.data());
  EXPECT_EQ(whole.U8(events_msg::kActivityReplySize - 1), 0x7f);
  EXPECT_EQ(whole.U8(events_msg::kActivityReplySize), 0) << "past the record";
  const CByteReader fromFive = ActivityReplyBody(body.data(), 5);
  // Starting at byte 5 shortens the reader by 5, so its end stays at the end of the record.
  EXPECT_EQ(fromFive.Size(), events_msg::kActivityReplySize - 5);
  EXPECT_EQ(ActivityReplyBody(nullptr).Size(), 0u);
  EXPECT_EQ(MiscReplyBody(nullptr).I16(events_msg::kMiscReplyAtResult), 0);
}

TEST(EventScriptArgs, IntegersAreTakenWholeOrRefusedAndTruncationStaysDefined) {
  lua_State* L = luaL_newstate();
  struct Case {
    double d;
    bool bExact;
    int nExact, nTruncated;
  };
  // The exact reader takes only whole numbers that fit an int. The truncating one cuts towards
  // zero, so -1.5 gives -1, holds numbers that are too large at the int limits and gives 0 for
  // NaN; a plain cast of 1e10 or NaN to int would be undefined.
  const Case cases[] = {{-1, true, -1, -1},
                        {0, true, 0, 0},
                        {2147483647.0, true, 2147483647, 2147483647},
                        {1e10, false, 0, 2147483647},
                        {-1e10, false, 0, -2147483647 - 1},
                        {1.5, false, 0, 1},
                        {-1.5, false, 0, -1},
                        {std::nan(""), false, 0, 0}};
  for (const Case& c : cases) {
    // The stack is emptied first, so the number pushed is argument 1 in each case.
    lua_settop(L, 0);
    lua_pushnumber(L, c.d);
    int n = 0;
    EXPECT_EQ(ExactIntArg(L, 1, n), c.bExact) << c.d;
    if (c.bExact) {
      EXPECT_EQ(n, c.nExact) << c.d;
    }
    EXPECT_EQ(TruncatedIntArg(L, 1), c.nTruncated) << c.d;
  }
  lua_settop(L, 0);
  // Lua itself would convert this text to a number, so the exact reader has to look at the type
  // and not only at the conversion.
  lua_pushstring(L, "12");
  int n = 0;
  EXPECT_FALSE(ExactIntArg(L, 1, n)) << "a text is no amount";
  EXPECT_TRUE(HasArgCount(L, 1));
  EXPECT_FALSE(HasArgCount(L, 0));
  lua_close(L);
}

}  // namespace
