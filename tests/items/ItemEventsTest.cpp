// Item events from the server and the host: money, attribute changes,
// expiry, the worn equipment's durability, the shortcut keys and the
// small replies.
#include "tests/items/ItemFlowTest.h"

#include <climits>

namespace {

using itemtest::Byte;
using itemtest::ItemData;
using itemtest::kLetter;
using itemtest::kRune;
using itemtest::Record;

constexpr int kSword = 10102000;  // equipment for worn cell 2
constexpr int kHelm = 10105000;   // equipment for worn cell 18

class ItemEvents : public itemtest::ItemFlowTest {
 protected:
  void MoreTables() override {
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSword}, {"part", 2}, {"max_durability", 2000}}),
           Record("equipment", {{"id", kHelm}, {"part", 18}, {"max_durability", -1}})});
  }
  std::string Money(int nRole, int m1, int m2, int m3, int m4) {
    return testsupport::Pack("iiiii", {nRole, m1, m2, m3, m4});
  }
  // The reply with the sword worn in cell 2 at that durability.
  std::string WornReply(int nDurability) {
    return harness::ContainerReply(0, {{30, harness::PlainSection({ItemData(
                                               {{"cell", 2}, {"id", kSword}, {"count", 1}, {"uid", 9},
                                                {"durability", nDurability}, {"data_kind", 1}})})}});
  }
  std::vector<std::pair<int, int>> Shown() const {
    std::vector<std::pair<int, int>> shown;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) {
      shown.emplace_back(static_cast<int>(call.Int("style")), std::stoi(call.Text("text")));
    }
    return shown;
  }
};

TEST_F(ItemEvents, MoneyOfThePlayerIsKeptAndEachGainShown) {
  Host().DeliverMessage(25, Money(Player().GetNetId(), 10, 20, 30, 40));
  EXPECT_EQ(Logic().GetMoney1(), 10);
  EXPECT_EQ(Logic().GetMoney4(), 40);
  EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{20416, 30}, {20419, 40}, {20420, 20}, {20421, 10}}));
  EXPECT_EQ(UiEventTexts(47).size(), 2u);
  Host().Recorder().Clear();
  // Lower amounts: no reminder, the values still refreshed.
  Host().DeliverMessage(25, Money(Player().GetNetId(), 1, 2, 35, 4));
  EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{20416, 5}}));
  EXPECT_EQ(UiEventTexts(47).size(), 2u);
  // Another character's money changes nothing.
  Host().Recorder().Clear();
  Host().DeliverMessage(25, Money(Player().GetNetId() + 1, 99, 99, 99, 99));
  EXPECT_EQ(Logic().GetMoney1(), 1);
  EXPECT_TRUE(UiEventTexts(47).empty());
}

TEST_F(ItemEvents, AttributeChangesAreAppliedAndReportedWithTheirDifference) {
  Put(1, 3, kLetter, 1, itemtest::stData().Bound(1));
  // Record {container 1, cell 3, one change: kind 1 = 0}, then one for an empty cell.
  std::string record = testsupport::Pack("bx1bx1BBi", {1, 3, 1, 1, 0});
  record.resize(30, '\0');
  std::string gone = testsupport::Pack("bx1bx1BBi", {1, 9, 1, 1, 1});
  gone.resize(30, '\0');
  Host().DeliverMessage(47, std::string(1, '\2') + record + gone);
  const std::vector<harness::RecordedCall> changed = Events("SendEvent", 3300, 27);
  ASSERT_EQ(changed.size(), 1u) << "the update stops at the record whose item is gone";
  EXPECT_EQ(changed[0].Int("p3"), 1);
  EXPECT_EQ(changed[0].Int("p4"), -1) << "bound 1 to 0";
  EXPECT_EQ(Items().GetItem(1, 0, 3)->GetData()[item_data::kBound], 0);
}

// Differences of the server's values are taken in 64 bits and held to the
// int they go on as: a new value at an end of the range does not wrap to
// the other sign.
TEST_F(ItemEvents, DifferencesOfValuesAtTheEndsOfTheIntRangeKeepTheirSign) {
  const struct {
    int nOld, nNew;
    long long nDifference;
  } changes[] = {{1, INT_MIN, INT_MIN}, {0, INT_MAX, INT_MAX}, {255, INT_MAX, INT_MAX - 255LL}, {1, 0, -1}};
  for (const auto& c : changes) {
    SCOPED_TRACE(c.nNew);
    Put(1, 3, kLetter, 1, itemtest::stData().Bound(c.nOld));
    std::string record = testsupport::Pack("bx1bx1BBi", {1, 3, 1, 1, c.nNew});
    record.resize(30, '\0');
    Host().Recorder().Clear();
    Host().DeliverMessage(47, std::string(1, '\1') + record);
    const std::vector<harness::RecordedCall> changed = Events("SendEvent", 3300, 27);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].Int("p4"), c.nDifference);
  }
  // Money: a fall to INT_MIN is no gain; a rise from below zero to INT_MAX
  // is the largest one shown.
  Host().DeliverMessage(25, Money(Player().GetNetId(), 10, 20, -30, 40));
  Host().Recorder().Clear();
  Host().DeliverMessage(25, Money(Player().GetNetId(), INT_MIN, INT_MIN, INT_MAX, INT_MIN));
  EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{20416, INT_MAX}}));
  EXPECT_EQ(Logic().GetMoney1(), INT_MIN);
}

TEST_F(ItemEvents, AnExpiredItemIsFoundInItsOwnCellNotThroughAShortcutCopy) {
  IItemInstance* pBagItem = Put(1, 7, kSword, 1, itemtest::stData().Put8(182, 1));
  pBagItem->SetUid(55);
  // A bar copy of the same item, sharing its unique id.
  IItemInstance* pCopy = Put(2, 0, kSword, 1, itemtest::stData().Put8(182, 1));
  pCopy->SetUid(55);
  Host().SendEvent(3300, 3, reinterpret_cast<EventParam>(pBagItem->GetView()));
  const std::vector<std::string> bodies = ItemOps();
  ASSERT_EQ(bodies.size(), 1u);
  for (const auto& [nAt, nValue] : std::vector<std::pair<int, int>>{{0, 25}, {1, 1}, {2, 255}, {3, 7}, {4, 1}}) {
    EXPECT_EQ(Byte(bodies[0], nAt), nValue) << "byte " << nAt;
  }
}

TEST_F(ItemEvents, WornDurabilityWarnsAtATenthAndAWornOutItemShowsOnlyItsOwnReminder) {
  Items().Container(3, 0)->SetSize(19);
  Reply(WornReply(2000));
  // The maximum is 20 whole units (2000 hundredths): 100 is a twentieth.
  IItemInstance* pWorn = Items().GetItem(3, 0, 2);
  ASSERT_NE(pWorn, nullptr);
  CByteWriter(pWorn->GetData(), kItemDataBytes).I32(20, 2000);  // the block's maximum
  Host().Recorder().Clear();
  Reply(WornReply(100));
  EXPECT_EQ(Reminders(), std::vector<int>{20009});
  CByteWriter(Items().GetItem(3, 0, 2)->GetData(), kItemDataBytes).I32(20, 2000);
  Host().Recorder().Clear();
  Reply(WornReply(0));
  EXPECT_EQ(Reminders(), std::vector<int>{20010}) << "worn out: 20010 alone";
  EXPECT_EQ(Events("SendEvent", 3300, 10).size(), 1u);
}

// The server's durability is rounded up to whole units in 64 bits: the
// largest int is far above a tenth, not a wrapped negative below it.
TEST_F(ItemEvents, WornDurabilityAtTheEndsOfTheIntRange) {
  Items().Container(3, 0)->SetSize(19);
  const struct {
    int nDurability;
    std::vector<int> reminders;
  } cases[] = {{INT_MAX, {}}, {INT_MAX - 99, {}}, {100, {20009}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nDurability);
    Reply(WornReply(2000));
    CByteWriter(Items().GetItem(3, 0, 2)->GetData(), kItemDataBytes).I32(20, 2000);  // the block's maximum
    Host().Recorder().Clear();
    Reply(WornReply(c.nDurability));
    EXPECT_EQ(Reminders(), c.reminders);
  }
}

TEST_F(ItemEvents, TheValueOfWornCell18GoesToTheItemThereAndNothingWithoutOne) {
  Items().Container(3, 0)->SetSize(19);
  Reply(testsupport::Pack("hBh", {0, 17, 650}));
  EXPECT_TRUE(Calls(UnscrambleText(keys::scrambled::kTextModule), "PassRecord").empty());
  Put(3, 18, kHelm, 1);
  Reply(testsupport::Pack("hBh", {0, 17, 650}));
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kTextModule), "PassRecord").size(), 1u);
  ASSERT_EQ(Calls("Actor", "MarkWornItem").size(), 1u);
  EXPECT_EQ(Calls("Actor", "MarkWornItem")[0].Int("id"), kHelm);
  EXPECT_EQ(Events("SendEvent", 3300, 8).size(), 2u);
}

TEST_F(ItemEvents, ShortcutKeysSelectTheirCellsUnlessATextIsTyped) {
  const struct {
    int nKey;
    int nCell;
  } kCases[] = {{'0', 9}, {'1', 0}, {'9', 8}, {112, 10}, {121, 19}, {122, -1}, {'A', -1}};
  const std::string strSide = UnscrambleText(keys::scrambled::kShortcutSide);
  for (const auto& c : kCases) {
    Host().Recorder().Clear();
    Host().SendEvent(501, 501, c.nKey, 0);
    const std::vector<harness::RecordedCall> selected = Calls(strSide, "SelectCell");
    if (c.nCell < 0) {
      EXPECT_TRUE(selected.empty()) << c.nKey;
    } else {
      ASSERT_EQ(selected.size(), 1u) << c.nKey;
      EXPECT_EQ(selected[0].Int("cell"), c.nCell) << c.nKey;
    }
  }
  AnswersOf(UnscrambleText(keys::scrambled::kTextModule)).Set("GetInputLength", 3);
  Host().Recorder().Clear();
  Host().SendEvent(501, 501, '5', 0);
  Host().SendEvent(501, 501, 113, 0);
  ASSERT_EQ(Calls(strSide, "SelectCell").size(), 1u) << "typing stops the digits only";
  EXPECT_EQ(Calls(strSide, "SelectCell")[0].Int("cell"), 11);
}

TEST_F(ItemEvents, SmallReplies) {
  Host().DeliverMessage(123, testsupport::Pack("hB", {0, 9}));
  Host().DeliverMessage(123, testsupport::Pack("hB", {1, 9}));
  EXPECT_EQ(Reminders(), std::vector<int>{55157});
  Host().SendEvent(5400, 3, 30);
  Host().SendEvent(5400, 3, 31);
  EXPECT_EQ(UiEventTexts(390), std::vector<std::string>{"0"});
}

}  // namespace
