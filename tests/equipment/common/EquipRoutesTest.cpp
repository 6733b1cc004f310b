// The three routes of an equipment request, through the stand-in host's
// request event, login manager and safe lock.
#include "equipment/common/EquipRoutes.h"

#include <gtest/gtest.h>

#include <string>

#include "contracts/Logonry.h"
#include "framework/ModuleBase.h"
#include "harness/packs/net/NetPack.h"
#include "protocol/Keys.h"
#include "tests/support/HostTest.h"

namespace {

// A module of no deliverable that sends through the host's kernel.
class CSender : public TModuleHelper<IModule> {};

class EquipRoutesTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    m_sender.Init(&Host().Kernel(), &Host().ModuleMgr());
    m_pLogin = ModuleAs<ILoginMgr>(Host().AddStandIn(keys::kLoginMgr)->AsModule());
    m_routes.Bind(m_pLogin, &Host().Pack<harness::CNetPack>().SafeLock());
  }
  // The buffer as a previous, longer message left it.
  void FillLoginBuffer(char ch) { std::string(200, ch).copy(m_pLogin->GetMsgBuffer(), 200); }

  CSender m_sender;
  ILoginMgr* m_pLogin = nullptr;
  // Declared after m_sender, whose address it takes, so the sender is built first and outlives the
  // routes. The login manager and the safe lock are bound only in SetUp.
  CEquipRoutes m_routes{&m_sender};
};

TEST_F(EquipRoutesTest, AHostEventRequestIsZeroInEveryByteItDoesNotSet) {
  // The first request sets every byte after the operation to 0x5A. If the second took over
  // anything from it, those values would show up in its body.
  CEquipOpReq large(equip::EQUIP_OP_ATTR_MERGE);
  for (std::size_t i = 1; i < CEquipOpReq::Size(); ++i) large.U8(i, 0x5A);
  ASSERT_GE(m_routes.Send(large), 0);
  CEquipOpReq small(equip::EQUIP_OP_GODBLESS_CHOOSE);
  small.Pos(1, MakeBagPos(5, 1)).U8(5, 2);
  ASSERT_GE(m_routes.Send(small), 0);

  const auto sends = Calls("EquipRoute", "Send");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].Int("route"), 121);
  EXPECT_EQ(sends[1].Int("route"), 90);
  EXPECT_EQ(sends[1].Int("msg"), equip::MSG_EQUIP_OP);
  std::string expected(CEquipOpReq::Size(), '\0');
  // Operation 27, the four bytes of the position, and the 2 written at offset 5; the rest of the
  // expected body is zero.
  const std::string head = {27, 1, '\xFF', 5, 1, 2};
  expected.replace(0, head.size(), head);
  EXPECT_EQ(sends[1].Bytes("body"), expected);
}

TEST_F(EquipRoutesTest, DirectAndGuardedRequestsWriteOnlyTheirOwnBytes) {
  struct Case {
    int nOp;
    const char* szService;
    const char* szOp;
  };
  // The operation alone picks the way out: the repair goes straight to the login manager, while
  // the stone split passes through the safe lock, which records "Sent" when it lets the message
  // go.
  const Case cases[] = {
      {equip::EQUIP_OP_ATTR_REPAIR, keys::kLoginMgr, "SendMsg"},
      {equip::EQUIP_OP_STONE_SPLIT, "SafeLock", "Sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nOp);
    Host().Recorder().Clear();
    FillLoginBuffer('\x77');
    CEquipOpReq req(c.nOp);
    req.Pos(1, MakeBagPos(3, 1)).U8(7, 9);
    // 13 and -1 do not appear in the body. The guarded route hands them to the lock, where they
    // are recorded as a and b.
    ASSERT_GE(m_routes.Send(req, 13, -1), 0);
    const auto sent = Calls(c.szService, c.szOp);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Int("msg"), equip::MSG_EQUIP_OP);
    const std::string body = sent[0].Bytes("body");
    ASSERT_EQ(body.size(), CEquipOpReq::Size());
    // The position ends at byte 4 and the next field is at 7, so bytes 5 and 6 still show the 0x77
    // of the earlier content.
    EXPECT_EQ(body.substr(0, 8), std::string({static_cast<char>(c.nOp), 1, '\xFF', 3, 1, '\x77', '\x77', 9}));
    // The rest keeps what the buffer held (the previous message's 200 bytes, then zeros).
    EXPECT_EQ(body.substr(8), std::string(CEquipOpReq::Size() - 8, '\x77'));
  }
  // The recorder is cleared at the start of each round, so what is left here comes from the stone
  // split alone.
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 7);
  EXPECT_EQ(guarded[0].Int("flag"), 1);
  EXPECT_EQ(guarded[0].Int("a"), 13);
  EXPECT_EQ(guarded[0].Int("b"), -1);
}

TEST_F(EquipRoutesTest, TheCheckOnlyCallSendsNothingAndIsAnsweredNextFrame) {
  struct Case {
    const char* szAnswer;
    int nEventId;
  };
  // Both answers of the lock take the same path and differ only in the id of the posted event.
  for (const Case& c : {Case{"pass", equip::EV_SAFELOCK_PASSED}, Case{"refuse", equip::EV_SAFELOCK_REFUSED}}) {
    SCOPED_TRACE(c.szAnswer);
    Host().Recorder().Clear();
    Lua(std::string("host.set_safe_lock{kind=24, check='") + c.szAnswer + "', sub=3}");
    ASSERT_GE(m_routes.CheckSafeLock(equip::kGuardRefineCheck), 0);
    EXPECT_TRUE(Calls("SafeLock", "Sent").empty());
    const auto check = Calls("SafeLock", "SendGuarded");
    ASSERT_EQ(check.size(), 1u);
    // Message 0 means there is nothing to send once the lock agrees. The answer arrives as a
    // posted event whose first parameter repeats the guard kind, which tells the receiver which
    // check it belongs to.
    EXPECT_EQ(check[0].Int("msg"), 0);
    EXPECT_EQ(check[0].Int("b"), -1);
    EXPECT_TRUE(Calls(keys::kLoginMgr, "SendMsg").empty());
    const auto posted = Calls("ModuleMgr", "PostEvent");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Int("class"), equip::EVC_SAFELOCK);
    EXPECT_EQ(posted[0].Int("id"), c.nEventId);
    EXPECT_EQ(posted[0].Int("p1"), equip::kGuardRefineCheck);
  }
}

TEST_F(EquipRoutesTest, APendingGuardedSendGoesOutWithTheBytesOfItsHandOver) {
  Lua("host.set_safe_lock{kind=7, check='pending'}");
  CEquipOpReq req(equip::EQUIP_OP_STONE_SPLIT);
  req.Pos(1, MakeBagPos(4, 1));
  // A send that the lock holds back still counts as accepted, so the result does not tell whether
  // the message has gone out.
  ASSERT_GE(m_routes.Send(req, 13, -1), 0);
  EXPECT_TRUE(Calls("SafeLock", "Sent").empty());
  // The buffer is reused before the player answers the lock.
  FillLoginBuffer('\x11');
  EXPECT_TRUE(Host().Pack<harness::CNetPack>().SafeLock().Settle(7, true));
  const auto sent = Calls("SafeLock", "Sent");
  ASSERT_EQ(sent.size(), 1u);
  // These are the bytes of the hand-over, with cell 4 in the position. Had the lock kept only a
  // pointer to the login buffer, they would read 0x11.
  EXPECT_EQ(sent[0].Bytes("body").substr(0, 5), std::string({6, 1, '\xFF', 4, 1}));
  // Settling removes the held message, so a second answer finds nothing and cannot send it twice.
  EXPECT_FALSE(Host().Pack<harness::CNetPack>().SafeLock().Settle(7, true));
}

TEST_F(EquipRoutesTest, NothingLeavesWithoutItsServiceOrForAReplyOnlyCode) {
  // This one has a sender but was never bound, so it has neither a login manager nor a safe lock.
  // Both the direct and the guarded operation must fail with -1.
  CEquipRoutes unbound(&m_sender);
  EXPECT_EQ(unbound.Send(CEquipOpReq(equip::EQUIP_OP_ATTR_REPAIR)), -1);
  EXPECT_EQ(unbound.Send(CEquipOpReq(equip::EQUIP_OP_STONE_SPLIT)), -1);
  // Here the services are bound, and it is the operation code itself that is refused.
  EXPECT_EQ(m_routes.Send(CEquipOpReq(equip::EQUIP_OP_REFINE_STATE)), -1);
  EXPECT_EQ(m_routes.Send(CEquipOpReq(2)), -1);
  CEquipOpReq overrun(equip::EQUIP_OP_GODBLESS_CAST);
  // The field runs past the record and makes Ok() false. Such a request is dropped whole, not sent
  // without the field.
  overrun.I32(136, 1);
  EXPECT_EQ(m_routes.Send(overrun), -1);
  EXPECT_TRUE(Calls("EquipRoute").empty());
  EXPECT_TRUE(Calls(keys::kLoginMgr, "SendMsg").empty());
  EXPECT_TRUE(Calls("SafeLock").empty());
}

}  // namespace
