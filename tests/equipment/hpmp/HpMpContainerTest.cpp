// The HP/MP reserve bead through the stand-in host, with the item logic's
// stand-in (reference items) and the login manager's stand-in (its buffer).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/data/ItemSystem.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/equipment/CharacterStats.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace {
using testsupport::Put16;
using testsupport::Put32;

// The ids differ in what the checks look at. kBeadId has the bead subtype and a sweep row,
// kNoSweepId has the subtype but no row, and kPlainId has neither. SetUp puts them in bag cells 4,
// 5 and 6.
constexpr int kBeadId = 31010001, kNoSweepId = 31010002, kPlainId = 31010003;
constexpr int kBeadCell = 4, kOtherCell = 5, kPlainCell = 6;
constexpr int kSweepSeconds = 3;

// Index k is the same reserve in all three arrays. Slot 0 is the actor's HP. largest is written as
// 16 bits by BeadData, so it must stay within that range.
struct stReserves {
  int cur[4], cap[4], largest[4];
};
// Nothing is missing here, so tests copy this and drain single slots. The first two caps differ
// from the last two, so a mixed-up slot shows in the numbers.
const stReserves kFull = {{1000, 1000, 2000, 2000}, {1000, 1000, 2000, 2000}, {100, 100, 100, 100}};

// The class byte is the same for both kinds. With bBead false only the subtype changes, so a
// refusal of the plain item comes from the subtype check.
std::string BeadRecord(bool bBead = true) {
  std::string r(640, '\0');
  r[hpmp::kRecordAtClass] = ':';
  Put16(r, hpmp::kRecordAtSubType, bBead ? hpmp::kBeadSubType : 261);
  return r;
}

// Builds the 299 bytes of item data: the id at byte 10, then four blocks of kReserveSize bytes
// from kReserveAt. Within a block the current amount is at +0, the cap at +4 and the 16-bit
// largest use at +8.
std::string BeadData(int nId, const stReserves& res) {
  std::string d(299, '\0');
  Put32(d, 10, nId);
  d[14] = 1;
  for (int k = 0; k < 4; ++k) {
    const std::size_t nAt = hpmp::kReserveAt + hpmp::kReserveSize * k;
    Put32(d, nAt, res.cur[k]);
    Put32(d, nAt + 4, res.cap[k]);
    Put16(d, nAt + 8, res.largest[k]);
  }
  return d;
}

// Option and value are one byte each, at bytes 2 and 3. The group in byte 0 tells this record from
// others sent under the same message.
std::string OptionReply(int nOption, int nValue) {
  std::string body(stat_msg::kOptionRecordSize, '\0');
  body[0] = static_cast<char>(hpmp::kOptionGroup);
  body[1] = 1;
  body[2] = static_cast<char>(nOption);
  body[3] = static_cast<char>(nValue);
  return body;
}

// The 16-bit error comes first and 0 means success. nData is a single byte, which carries the bag
// cell in a kReplyBeadSet reply.
std::string BeadReply(int nType, int nData = 0, int nError = 0) {
  std::string body(4, '\0');
  Put16(body, 0, nError);
  body[2] = static_cast<char>(nType);
  body[3] = static_cast<char>(nData);
  return body;
}

class HpMpContainerTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    m_pItemLogic = &Host().AddStandIn(keys::kItemwise)->Answers();
    // Enough money by default, so a refill is held back by money only in tests that lower this
    // answer.
    m_pItemLogic->Set("GetMoney2", 1000000);
    Host().AddStandIn(keys::kLoginMgr);
    Lua("host.add_container(1, 0, 40) host.add_container(109, 0, 1)");
    // The sweep table gets a row for kBeadId alone; this is what makes kNoSweepId fail its check.
    std::string sweep(32, '\0');
    Put32(sweep, 0, kBeadId);
    sweep[hpmp::kSweepAtSeconds] = kSweepSeconds;
    Host().ResourceMgr().AddTable(hpmp::kSweepTable, 32).AddRow(sweep);
    PutBead(kBeadCell, kBeadId, kFull);
    PutBead(kOtherCell, kNoSweepId, kFull);
    PutBead(kPlainCell, kPlainId, kFull, false);
    LoadAndStart("Gearwright");
    // Drops what start-up recorded, so that exact call counts in the tests cover their own steps
    // only.
    Host().Recorder().Clear();
  }
  IItemInstance* PutBead(int nCell, int nId, const stReserves& res, bool bBead = true) {
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().PutItem(1, 0, nCell, nId, 1, 1);
    EXPECT_NE(pItem, nullptr);
    const std::string data = BeadData(nId, res);
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    Host().Pack<harness::CItemsPack>().GiveRecord(pItem, BeadRecord(bBead));
    return pItem;
  }
  // Rewrites the data of the item already in kBeadCell, so a test can drain a bead after it was
  // set in the container.
  void SetReserves(const stReserves& res) {
    const std::string data = BeadData(kBeadId, res);
    Item(kBeadCell)->SetData(data.data(), static_cast<int>(data.size()));
  }
  IItemInstance* Item(int nCell) { return Host().Pack<harness::CItemsPack>().Items().GetItem(1, 0, nCell); }
  // The dialog's single cell: the item shown for the bead that is set, or null when none is.
  IItemInstance* Shown() { return Host().Pack<harness::CItemsPack>().Items().GetItem(109, 0, 0); }
  IHpMpContainer* Module() { return ModuleAs<IHpMpContainer>(Host().Module(keys::kHpMpContainer)); }
  // Two steps are needed: setting the bead, then the server's answer "option 0 = 1", which is what
  // turns the flag on. The ASSERT leaves only this helper, so a failure here does not stop the
  // calling test.
  void SetBeadAutoOn() {
    ASSERT_TRUE(Module()->SetContainerItem(kBeadCell, true));
    Host().DeliverMessage(stat_msg::MSG_OPTION, OptionReply(0, 1));
  }
  // Counts from the last Recorder().Clear(), so requests of earlier steps are included unless the
  // test clears first.
  std::vector<std::string> BeadRequests() { return RequestBodies(keys::kLoginMgr, "SendMsg", hpmp::MSG_BEAD); }
  // Called without an argument the script function just reads the state; with an argument it asks
  // the server for a change.
  double AutoFlag() { return LuaNumber("lua_UpdateHpMpContainerInfo().nAutoRecover"); }

  harness::CAnswers* m_pItemLogic = nullptr;
};

TEST_F(HpMpContainerTest, ABeadIsReferencedAndLockedOnlyAfterItsChecksPass) {
  struct stCase {
    int nCell;
    bool bResult;
  };
  // A non-bead, a bead without its sweep record and an empty cell change nothing.
  for (const stCase& c : {stCase{kPlainCell, false}, stCase{kOtherCell, false}, stCase{20, false}}) {
    SCOPED_TRACE(c.nCell);
    EXPECT_EQ(Module()->SetContainerItem(c.nCell, false), c.bResult);
    EXPECT_EQ(Shown(), nullptr);
    // Cell 20 is empty, so it has no reference count to look at.
    if (Item(c.nCell) != nullptr) {
      EXPECT_EQ(Item(c.nCell)->GetField(ITEM_FIELD_REFERENCES), 0);
    }
    EXPECT_FALSE(Module()->HasContainerItem());
  }
  EXPECT_TRUE(Calls(keys::kLoginMgr, "SendOptionQuery").empty());

  EXPECT_TRUE(Module()->SetContainerItem(kBeadCell, false));
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->GetId(), kBeadId);
  EXPECT_EQ(Item(kBeadCell)->GetField(ITEM_FIELD_REFERENCES), 1);
  EXPECT_EQ(Module()->GetContainerBagIndex(), kBeadCell);
  EXPECT_EQ(Calls(keys::kLoginMgr, "SendOptionQuery").size(), 1u);
  EXPECT_EQ(UiEventTexts(605), std::vector<std::string>{""});
  // Setting it again keeps one reference; another locked item is refused.
  EXPECT_TRUE(Module()->SetContainerItem(kBeadCell, false));
  EXPECT_EQ(Item(kBeadCell)->GetField(ITEM_FIELD_REFERENCES), 1);
  Item(kOtherCell)->SetField(ITEM_FIELD_RESERVED, 1);
  EXPECT_FALSE(Module()->SetContainerItem(kOtherCell, false));

  // Index -1 takes the bead out: the shown item goes, the bag item loses its reference and the
  // reserves read 0.
  EXPECT_TRUE(Module()->SetContainerItem(-1, false));
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(Item(kBeadCell)->GetField(ITEM_FIELD_REFERENCES), 0);
  EXPECT_EQ(Module()->GetContainerBagIndex(), -1);
  EXPECT_EQ(Module()->GetReserve(hpmp::kKindActorHp), 0);
}

TEST_F(HpMpContainerTest, AReserveBelowOnePercentRefillsEvery4000MsWhenMoneySuffices) {
  struct stCase {
    const char* szName;
    int nActorHp;  // of 1000
    int nMoney;
    bool bAuto;
    int nRequests;  // in 8400 ms
  };
  // One percent of the 1000 cap is 10, so 9 is below the limit and 10 is not. Each later case
  // changes one condition of the first and expects no request.
  const stCase cases[] = {
      {"below", 9, 1000000, true, 2},
      {"exactly one percent", 10, 1000000, true, 0},
      {"too little money", 9, 0, true, 0},
      {"switched off", 9, 1000000, false, 0},
  };
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.szName);
    SetBeadAutoOn();
    if (!c.bAuto) Host().DeliverMessage(stat_msg::MSG_OPTION, OptionReply(0, 0));
    stReserves res = kFull;
    res.cur[0] = c.nActorHp;
    SetReserves(res);
    m_pItemLogic->Set("GetMoney2", c.nMoney);
    Host().Recorder().Clear();
    // 84 frames of 100 ms make 8400 ms, with checks due at 4000 and 8000. No reply arrives, so the
    // reserve stays low and the first case asks twice.
    Host().Frame(100, 84);
    EXPECT_EQ(BeadRequests().size(), static_cast<std::size_t>(c.nRequests));
    for (const std::string& body : BeadRequests()) EXPECT_EQ(body.substr(0, 1), std::string(1, '\1'));
    Module()->SetContainerItem(-1, false);
  }
}

TEST_F(HpMpContainerTest, MissingMoneyRestartsTheCountdown) {
  SetBeadAutoOn();
  stReserves res = kFull;
  // Slot 3 is drained here instead of slot 0: an empty reserve in another slot must trigger the
  // refill as well.
  res.cur[3] = 0;
  SetReserves(res);
  m_pItemLogic->Set("GetMoney2", 0);
  Host().Frame(100, 40);  // the check ran and found too little money
  m_pItemLogic->Set("GetMoney2", 1000000);
  // 3900 ms after the failed check nothing may go out, even though the money is there again. The
  // next frame completes 4000 ms and sends one request.
  Host().Frame(100, 39);
  EXPECT_TRUE(BeadRequests().empty());
  Host().Frame(100, 1);
  EXPECT_EQ(BeadRequests().size(), 1u);
}

TEST_F(HpMpContainerTest, TheSharedOptionMessageOnlyTakesItsOwnOption) {
  SetBeadAutoOn();
  EXPECT_EQ(AutoFlag(), 1);
  // A reputation update (type 7, value 0) reads as "option 0 = 0" at the option's bytes.
  std::string reputation(stat_msg::kOptionRecordSize, '\0');
  // Bytes 2 and 3 end up 0, just as in OptionReply(0, 0). If the module skipped the check of the
  // leading bytes, the flag would drop to 0 here.
  reputation[0] = 20;
  Put16(reputation, 1, 7);
  Lua("host.watch_dispatch(2700, 15)");
  EXPECT_EQ(Host().DeliverMessage(stat_msg::MSG_OPTION, reputation), 0);
  EXPECT_EQ(AutoFlag(), 1);
  EXPECT_EQ(Host().DeliverMessage(stat_msg::MSG_OPTION, OptionReply(3, 0)), 0);
  EXPECT_EQ(AutoFlag(), 1);
  // Even its own option returns 0. The watched dispatch results below must be 0 too, so the module
  // never claims the shared message.
  EXPECT_EQ(Host().DeliverMessage(stat_msg::MSG_OPTION, OptionReply(0, 0)), 0);
  EXPECT_EQ(AutoFlag(), 0);
  for (const harness::RecordedCall& call : Calls("Dispatch", "Result")) EXPECT_EQ(call.Int("result"), 0);
  // The script asks the server; the flag follows its answer only.
  Lua("lua_UpdateHpMpContainerInfo(1)");
  // The change goes out as a request with value 1 and lock 6. No answer is delivered, so the flag
  // still reads 0 at the end.
  const auto sets = Calls(keys::kLoginMgr, "SendOptionSet");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].Int("value"), 1);
  EXPECT_EQ(sets[0].Int("lock"), 6);
  EXPECT_EQ(AutoFlag(), 0);
}

TEST_F(HpMpContainerTest, RepliesSetRefillAndTakeOffTheBead) {
  EXPECT_EQ(Host().DeliverMessage(hpmp::MSG_BEAD, BeadReply(hpmp::kReplyBeadSet, kBeadCell)), 1);
  EXPECT_EQ(Module()->GetContainerBagIndex(), kBeadCell);
  stReserves res = kFull;
  res.cur[0] = 400;   // 600 missing: 0.02 at set 1
  res.cur[2] = 1000;  // 1000 missing
  SetReserves(res);
  // Set 0 costs 600 / 100 + 1000 / 200 = 6 + 5 = 11. Set 1 is far cheaper and comes to less than
  // 1, yet shows as 1; a cost of 0 is left for a bead with nothing missing, as checked after the
  // refill.
  EXPECT_EQ(Module()->GetRefillCost(1), 1);
  EXPECT_EQ(Module()->GetRefillCost(0), 11);
  // The reply carries no amounts: the module raises the reserves to their caps itself. The text
  // must show 11, so the cost has to be worked out before the reserves are filled.
  Host().DeliverMessage(hpmp::MSG_BEAD, BeadReply(hpmp::kReplyRefilledAtNpc));
  const auto texts = Calls("RemindSystem", "ShowText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Int("style"), 55396);
  EXPECT_EQ(texts[0].Text("text"), "11");
  EXPECT_EQ(Calls(keys::kInfoSystem, "AddInfo").size(), 1u);
  EXPECT_EQ(Module()->GetReserve(hpmp::kKindActorHp), 1000);
  EXPECT_EQ(Module()->GetReserve(hpmp::kKindPetHp), 2000);
  EXPECT_EQ(Module()->GetRefillCost(1), 0);

  Host().Recorder().Clear();
  // A reply with an error shows it as a reminder and leaves the bead in place. The same type with
  // error 0 then takes the bead off and releases its reference.
  EXPECT_EQ(Host().DeliverMessage(hpmp::MSG_BEAD, BeadReply(hpmp::kReplyTakenOff, 0, 20101)), 1);
  EXPECT_EQ(Module()->GetContainerBagIndex(), kBeadCell);
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").at(0).Int("id"), 20101);
  Host().DeliverMessage(hpmp::MSG_BEAD, BeadReply(hpmp::kReplyTakenOff));
  EXPECT_EQ(Module()->GetContainerBagIndex(), -1);
  EXPECT_EQ(Item(kBeadCell)->GetField(ITEM_FIELD_REFERENCES), 0);
}

TEST_F(HpMpContainerTest, RequestsNameTheBeadTheNpcAndGoThroughTheSafeLockToTakeOff) {
  Lua("host.set_answer('NPCSystem', 'GetOpenNpcId', 70001)");
  // No bead is set yet, so both calls end in a reminder and send nothing.
  Module()->SendContainerRequest(-1);
  Module()->SendTakeOffRequest();
  auto reminds = Calls("RemindSystem", "ShowRemind");
  ASSERT_EQ(reminds.size(), 2u);
  EXPECT_EQ(reminds[0].Int("id"), 55397);
  EXPECT_EQ(reminds[1].Int("id"), 55398);
  Module()->SendContainerRequest(kBeadCell);
  EXPECT_EQ(BeadRequests(), std::vector<std::string>{testsupport::Pack("BB", {2, kBeadCell})});
  Module()->SetContainerItem(kBeadCell, true);
  Module()->SendContainerRequest(kOtherCell);  // one bead at a time
  EXPECT_EQ(BeadRequests().size(), 1u);
  // With a bead set, -1 means a refill at the open NPC. It goes out as MSG_NPC with the NPC's id
  // and ends in 3, while the take-off body ends in 4 and is handed to SafeLock.
  Module()->SendContainerRequest(-1);
  const auto npc = RequestBodies(keys::kLoginMgr, "SendMsg", hpmp::MSG_NPC);
  ASSERT_EQ(npc.size(), 1u);
  EXPECT_EQ(npc[0].substr(0, 7), testsupport::Pack("BiBB", {100, 70001, 121, 3}));
  Module()->SendTakeOffRequest();
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 6);
  EXPECT_EQ(guarded[0].Int("msg"), 31);
  EXPECT_EQ(guarded[0].Int("a"), -1);
  EXPECT_EQ(guarded[0].Bytes("body").substr(0, 7), testsupport::Pack("BiBB", {100, 70001, 121, 4}));
}

TEST_F(HpMpContainerTest, AReserveUseShowsItsValueAndEffectWithinItsLargestUse) {
  Module()->SetContainerItem(kBeadCell, false);
  Host().Recorder().Clear();
  auto& effects = Host().Pack<harness::CItemsPack>().Effects();
  const int nRunning = effects.RunningEffects();
  // The event names the bead by its place: container 1, page 0, cell 4.
  const unsigned char cell[3] = {1, 0, kBeadCell};
  const auto use = [&](int nKind, int nChange) {
    return Host().SendEvent(3300, 27, reinterpret_cast<EventParam>(cell), 0, nKind, nChange);
  };
  // A use is a negative change. 100 equals the largest use and is still shown, as a positive 100,
  // while 101 is refused.
  EXPECT_EQ(use(hpmp::kKindActorMp, -100), 0);
  EXPECT_EQ(use(hpmp::kKindActorMp, -60), 0);
  EXPECT_EQ(use(hpmp::kKindPetHp, -101), 0);  // above its largest use
  EXPECT_EQ(use(hpmp::kKindPetHp, 50), 0);    // an increase
  const auto floats = Calls("RemindSystem", "ShowFloatValue");
  ASSERT_EQ(floats.size(), 2u);
  EXPECT_EQ(floats[0].Int("kind"), 14);
  EXPECT_EQ(floats[0].Int("value"), 100);
  // Both accepted uses attach an effect, but they are of the same reserve, so the second replaces
  // the first and the running count below grows by one only.
  EXPECT_EQ(Calls("Castmoor.EntityMgr", "AttachEffect").size(), 2u);
  EXPECT_EQ(UiEventTexts(605), (std::vector<std::string>{"1", "", "1", "", ""}));
  // One use effect per reserve lives; none after release.
  EXPECT_EQ(effects.RunningEffects(), nRunning + 1);
  Host().SendEvent(2, 4);
  EXPECT_EQ(effects.RunningEffects(), 0);
}

TEST_F(HpMpContainerTest, GaugesShowTheFillAndCostsStayInRange) {
  Module()->SetContainerItem(kBeadCell, false);
  struct stCase {
    int nCur, nCap, nRows;
  };
  // A full gauge is 63 rows. 500 of 1000 gives 31.5, cut to 31. A cap of 0 must not be divided by
  // and gives 0 rows, 3000 of 1000 stops at 63, and a negative amount gives 0.
  for (const stCase& c : {stCase{500, 1000, 31}, stCase{5, 0, 0}, stCase{3000, 1000, 63}, stCase{-5, 1000, 0}}) {
    SCOPED_TRACE(c.nCur);
    stReserves res = kFull;
    res.cur[0] = c.nCur;
    res.cap[0] = c.nCap;
    SetReserves(res);
    Host().Recorder().Clear();
    stItemCell draw;  // the cell record the host passes
    draw.x = 100;
    draw.y = 200;
    draw.nContainer = 1810;
    draw.nIndex = 0;
    EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, 1810, &draw), 1);
    const auto clips = Calls("Draw", "PushClip");
    ASSERT_EQ(clips.size(), 1u);
    // The gauge fills upwards from a fixed bottom at y 270, 70 below the cell's y of 200: 31 rows
    // start at 239. The clip is pushed even for 0 rows.
    EXPECT_EQ(clips[0].Int("y"), 270 - c.nRows);
    EXPECT_EQ(clips[0].Int("h"), c.nRows);
  }
  // Each slot misses INT_MAX - INT_MIN = 4294967295, which does not fit in an int, so the
  // difference has to be taken in a wider type.
  stReserves huge = {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {}};
  SetReserves(huge);
  // Four whole ranges missing: about 4.3e9 / 100 twice and / 200 twice.
  EXPECT_NEAR(Module()->GetRefillCost(0), 128849019, 64);
  // An unknown price set costs 0.
  EXPECT_EQ(Module()->GetRefillCost(7), 0);

  stTooltipRecord tip;
  tip.nContainer = 1810;
  SetReserves(kFull);
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 1810, &tip), 1);
  // The tooltip lists only the first two of the bead's four reserves, then the hint to click.
  EXPECT_EQ(std::string(tip.szText), "生命储量：1000/1000\n法力储量：1000/1000\n      点击打开面板");
}

}  // namespace
