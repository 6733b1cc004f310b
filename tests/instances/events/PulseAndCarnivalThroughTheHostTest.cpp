// The pulse training and the points carnival inside the deliverable the
// stand-in host loads, beside the real login manager and the real
// equipment deliverable: the battle power the fighting capability reads
// through the hub, training and taking stars back, a gem dragged out of the
// hole window, and a carnival match routed by the hub.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "contracts/Realmworks.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace {

using Entry = std::array<int, 4>;

// A page record is 38 bytes: page, number left and entry count in bytes 0 to 2, four bytes for
// each entry from byte 3, the hole's open flag at 35 and its 16-bit value at 36. Eight entries
// fill bytes 3 to 34; a ninth would run into the hole fields and past the end.
std::string PageRecord(int nPage, int nLeft, const std::vector<Entry>& entries, int nHoleOpen = 0, int nHoleValue = 0) {
  std::string record(38, '\0');
  record[0] = static_cast<char>(nPage);
  record[1] = static_cast<char>(nLeft);
  record[2] = static_cast<char>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t k = 0; k < 4; ++k) record[3 + 4 * i + k] = static_cast<char>(entries[i][k]);
  }
  record[35] = static_cast<char>(nHoleOpen);
  testsupport::Put16(record, 36, nHoleValue);
  return record;
}
// The data replaces as many bytes as it has, so the body keeps its 10253 bytes as long as the data
// fits behind the two leading ones.
std::string PulseReply(int nOp, const std::string& data) {
  std::string body(10253, '\0');
  body[0] = 58;
  body[1] = static_cast<char>(nOp);
  body.replace(2, data.size(), data);
  return body;
}

class PulseAndCarnivalThroughTheHostTest : public testsupport::HostTest {
 protected:
  // The login manager and the equipment deliverable are loaded before Realmworks starts, because
  // the hub sends its first pulse query during the start and the first test looks for it.
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn("Itemwise");
    ASSERT_GT(Host().Load("Logonry"), 0);
    ASSERT_GT(Host().Load("Gearwright"), 0);
    LoadAndStart("Realmworks");
  }
  IRealmworks* Hub() { return ModuleAs<IRealmworks>(Host().Module(keys::kRealmworks)); }
  IFightingCapabilitySystem* Capability() {
    return ModuleAs<IFightingCapabilitySystem>(Host().Module(keys::kFightingCapabilitySystem));
  }
  std::vector<std::string> Sent15() const { return RequestBodies("NetEngine", "SendRaw", 15); }
};

TEST_F(PulseAndCarnivalThroughTheHostTest, TheFightingCapabilityAddsTheBattlePowerTheHubHandsIt) {
  ASSERT_NE(Capability(), nullptr);
  ASSERT_FALSE(Sent15().empty());
  EXPECT_EQ(Sent15()[0].substr(0, 2), std::string("\x3a\x01", 2)) << "the query at the start";
  // The capability before any pulse reply is the base line. Later checks subtract it, so only the
  // share that comes from the hub is compared.
  const int nWithout = Capability()->GetBaseCapability();

  // The leading byte is the number of page records that follow. Page 2's hole value of 99 is
  // raised to 199 further down, which lifts the power from 25 to 26.
  std::string pages(1, '\x02');
  pages += PageRecord(1, 8, {{1, 3, 1, 0}, {2, 0, 0, 0}}, 1, 250) + PageRecord(2, 10, {{3, 0, 2, 5}}, 1, 99);
  EXPECT_EQ(Host().DeliverMessage(15, PulseReply(1, pages)), 1);
  EXPECT_EQ(Hub()->GetPulseTrainBattlePower(), 25);
  EXPECT_EQ(UiEventTexts(338).size(), 1u);

  // A hole value tells the fighting capability, which asks the hub again.
  Lua("host.clear()");
  Host().DeliverMessage(15, PulseReply(5, testsupport::Pack("bh", {2, 199})));
  // Other events may be sent in the same step, so the loop looks for one matching call instead of
  // counting them all.
  bool bTold = false;
  for (const auto& call : Calls("ModuleMgr", "SendEvent")) bTold = bTold || (call.Int("class") == 6400 && call.Int("id") == 2);
  EXPECT_TRUE(bTold);
  EXPECT_EQ(Capability()->GetBaseCapability() - nWithout, 26);

  // Training page 1: the request, the animation, the new star counted.
  Lua("host.clear(); lua_TrainPulse(1)");
  ASSERT_EQ(Sent15().size(), 1u);
  EXPECT_EQ(Sent15()[0].substr(0, 3), std::string("\x3a\x02\x01", 3));
  // Against the first reply, page 1 has 7 left instead of 8 and the third number of its first
  // entry went from 1 to 2; the power follows from 26 to 28.
  Host().DeliverMessage(15, PulseReply(2, PageRecord(1, 7, {{1, 3, 2, 0}, {2, 0, 0, 0}}, 1, 250)));
  EXPECT_EQ(UiEventTexts(341), std::vector<std::string>{"-1"});
  Lua("host.frame(200, 10)");
  // The reply itself raises only the "-1"; the other two texts come while the frames run.
  EXPECT_EQ(UiEventTexts(341), (std::vector<std::string>{"-1", "0", "-2,0,5"}));
  EXPECT_EQ(Hub()->GetPulseTrainBattlePower(), 28);

  // Taking two stars back goes through the safe lock; the next
  // recomputation of the capability reads the lower power.
  Lua("lua_SetPulseTrainCurPage(1); lua_SetPulseTrainUnActItem(0, 0, 1); lua_SetPulseTrainUnActItem(0, 3, 1)");
  Lua("host.clear(); lua_UnActivePulseTrain()");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 50);
  EXPECT_EQ(guarded[0].Bytes("body").substr(0, 8), std::string("\x3a\x03\x01\x01\x01\x01\x01\x00", 8));
  // SendGuarded records the attempt and Sent that the lock let it through, so both are counted.
  EXPECT_EQ(Calls("SafeLock", "Sent").size(), 1u);
  Host().DeliverMessage(15, PulseReply(3, PageRecord(1, 9, {{1, 2, 1, 0}, {2, 0, 0, 0}}, 1, 250)));
  EXPECT_EQ(Hub()->GetPulseTrainBattlePower(), 22);
  // Raising the event by hand asks for the recomputation, with the class and id looked for above.
  Host().SendEvent(6400, 2);
  EXPECT_EQ(Capability()->GetBaseCapability() - nWithout, 22);
  EXPECT_EQ(LuaNumber("lua_GetPulseSelUnActNum()"), 3) << "the reply cleared the choice";
}

TEST_F(PulseAndCarnivalThroughTheHostTest, AGemDraggedOutOfTheHoleWindowReachesThePulseTraining) {
  Lua("host.clear()");
  stCellRef drag;
  drag.nContainer = 35;
  drag.nIndex = 3;
  EXPECT_EQ(Host().Callback(UICB_CELL_USE, 35, &drag), 1);
  const auto cleared = Calls("Itemwise", "ClearRefCells");
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0].Int("container"), 35);
  EXPECT_EQ(cleared[0].Int("index"), 3);
  EXPECT_EQ(UiEventTexts(342).size(), 1u);
}

TEST_F(PulseAndCarnivalThroughTheHostTest, TheHubRoutesTheCarnivalsRepliesAndScriptFunctions) {
  // The 123 in the header is the 0x7b 0x00 that the carnival's requests carry after their first
  // byte.
  auto reply = [&](int nOp, const std::string& data) {
    Host().DeliverMessage(112, testsupport::Pack("bhHB", {4, 0, 123, nOp}) + data);
  };
  reply(5, testsupport::Pack("ii", {50, 0}));
  Lua("host.clear(); lua_ChosePKType(1)");
  auto sent = RequestBodies("NetEngine", "SendRaw", 112);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 5), std::string("\x02\x7b\x00\x01\x01", 5));
  // The number 9 is in byte 0, the name starts at byte 8 and is ended by the zeros already there,
  // and byte 40 is set to 1.
  std::string opponent(41, '\0');
  opponent[0] = 9;
  opponent.replace(8, 3, "Bob");
  opponent[40] = 1;
  Lua("host.clear()");
  reply(10, opponent);
  EXPECT_EQ(UiEventTexts(158), std::vector<std::string>{"1,'Bob','9',5, 1"});
  // No script function ran since the clear, so this request is the hub's own answer to the
  // opponent reply.
  sent = RequestBodies("NetEngine", "SendRaw", 112);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), std::string("\x02\x7b\x00\x06", 4));
  // A notice of the chat channel becomes a tip.
  std::string notice(53, '\0');
  // The fixed part is 53 bytes, with 27 at its start and 31644 at byte 47; the text is appended
  // behind it.
  testsupport::Put16(notice, 0, 27);
  testsupport::Put32(notice, 47, 31644);
  notice += "Tester Bob 20";
  Lua("host.clear()");
  Host().DeliverMessage(32, notice);
  EXPECT_EQ(Calls("RemindSystem", "ShowText").size(), 1u);
}

}  // namespace
