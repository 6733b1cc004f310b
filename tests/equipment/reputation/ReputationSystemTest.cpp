// Reputation through the stand-in host: updates of the shared message 15,
// the gain and level texts, the level-up effect, the posted changes and
// the queries on the description table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "harness/packs/items/ItemsPack.h"
#include "protocol/Keys.h"
#include "protocol/equipment/CharacterStats.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace {
using testsupport::Put16;
using testsupport::Put32;
namespace row = reputation_entry;

constexpr int kType = 7;

// A description row: name, value at 1320, five levels {name, upper}.
std::string Entry(int nType, const char* szName, std::vector<std::pair<const char*, int>> levels, int nValue = 0) {
  // The row is zero-filled at its full size and the names are written over it in place with equal
  // lengths. The size therefore stays fixed, and the zeros left after a name end it.
  std::string r(row::kSize, '\0');
  Put32(r, row::kAtType, nType);
  r.replace(row::kAtName, std::char_traits<char>::length(szName), szName);
  Put32(r, row::kAtValue, nValue);
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const std::size_t nAt = row::kAtLevels + row::kLevelSize * k;
    r.replace(nAt, std::char_traits<char>::length(levels[k].first), levels[k].first);
    // The upper value follows directly after the name field of its level, so a name must be
    // shorter than kLevelNameWidth or this write cuts into it.
    Put32(r, nAt + row::kLevelNameWidth, levels[k].second);
  }
  return r;
}

// The body of an update: {20, int16 type, int32 value, ..., int16 error at 10251}.
std::string Update(int nType, int nValue, int nError = 0, int nGroup = reputation::kGroupUpdate) {
  // The body has the full record size because the error field lies far behind the type and the
  // value; a shorter body would not reach it.
  std::string body(stat_msg::kOptionRecordSize, '\0');
  body[0] = static_cast<char>(nGroup);
  Put16(body, reputation::kAtType, nType);
  Put32(body, reputation::kAtValue, nValue);
  Put16(body, reputation::kAtError, nError);
  return body;
}

class ReputationSystemTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The table has to exist before LoadAndStart, since the module looks for it when it starts and
    // reports it when it is missing.
    auto& table = Host().RecordLoader().AddTable(UnscrambleText(reputation::kTableFile), row::kSize);
    // A level covers the values below its upper value and from the previous one on: 0 to 99 is the
    // first level, 100 to 299 the second, and 1000 and more the last.
    table.AddRow(Entry(kType, "门派", {{"无名", 100}, {"小有名气", 300}, {"声名远扬", 600}, {"名震一方", 1000}, {"威震天下", 1500}}, 42));
    table.AddRow(Entry(9, "空白", {{"甲", 0}, {"乙", 0}, {"丙", 0}, {"丁", 0}, {"戊", 0}}));
    LoadAndStart("Gearwright");
    // Calls made during the start are dropped, so the tests count only what their own messages
    // cause.
    Host().Recorder().Clear();
  }
  IReputationSystem* Module() { return ModuleAs<IReputationSystem>(Host().Module(keys::kReputationSystem)); }
  // Filters the recorded posts by class and id, in the order they were made, since the last Clear
  // of the recorder.
  std::vector<harness::RecordedCall> Posted(int nId) {
    std::vector<harness::RecordedCall> out;
    for (const harness::RecordedCall& c : Calls("ModuleMgr", "PostEvent")) {
      if (c.Int("class") == reputation::EVC_REPUTATION && c.Int("id") == nId) out.push_back(c);
    }
    return out;
  }
  std::vector<std::string> Texts(int nStyle) {
    std::vector<std::string> out;
    for (const harness::RecordedCall& c : Calls("RemindSystem", "ShowText")) {
      if (c.Int("style") == nStyle) out.push_back(c.Text("text"));
    }
    return out;
  }
};

TEST_F(ReputationSystemTest, UpdatesPostTheChangeAndShowGainAndTheHighestLevelReached) {
  struct stCase {
    int nFrom, nTo;
    std::string strGain;   // empty: no gain text
    std::string strLevel;  // empty: no level text
  };
  // The order of the cases matters: the module keeps its value between them, so each nFrom is the
  // nTo of the case before, and the first starts from 0.
  const stCase cases[] = {
      {0, 150, "声望变化150：门派", "门派声望达到了小有名气"},
      {150, 150, "", ""},                                    // the same value
      {150, 700, "声望变化550：门派", "门派声望达到了名震一方"},  // two thresholds: the highest
      {700, 50, "声望变化-650：门派", ""},                     // a decrease never levels
      {50, 99, "声望变化49：门派", ""},
  };
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.nTo);
    Host().Recorder().Clear();
    // The message is shared, and the module answers 0 even for an update it has applied.
    EXPECT_EQ(Host().DeliverMessage(stat_msg::MSG_OPTION, Update(kType, c.nTo)), 0);
    const auto changed = Posted(reputation::EV_REPUTATION_CHANGED);
    // The change is posted once per accepted update, also when the value stays the same (150 to
    // 150); only the texts are left out then.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].Int("p1"), kType);
    EXPECT_EQ(changed[0].Int("p2"), c.nTo);
    EXPECT_EQ(changed[0].Int("p3"), c.nFrom);
    EXPECT_EQ(Texts(reputation::kStyleGain), c.strGain.empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{c.strGain});
    // From 150 to 700 both 300 and 600 are passed, yet there is one text, one level event and one
    // effect, all for the level finally reached.
    EXPECT_EQ(Texts(reputation::kStyleLevel), c.strLevel.empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{c.strLevel});
    const auto levels = Posted(reputation::EV_REPUTATION_LEVEL);
    EXPECT_EQ(levels.size(), c.strLevel.empty() ? 0u : 1u);
    EXPECT_EQ(Calls("Castmoor.EntityMgr", "AttachEffect").size(), c.strLevel.empty() ? 0u : 1u);
    EXPECT_EQ(Module()->GetReputation(kType), c.nTo);
  }
}

TEST_F(ReputationSystemTest, RefusedUpdatesChangeNothing) {
  // The four bodies fail for one reason each: an error code, a type above the range, a negative
  // type, and a group that is not the update group.
  const std::string bodies[] = {Update(kType, 500, 3), Update(100, 500), Update(-1, 500),
                                Update(kType, 500, 0, 55)};
  for (const std::string& body : bodies) {
    EXPECT_EQ(Host().DeliverMessage(stat_msg::MSG_OPTION, body), 0);
  }
  EXPECT_TRUE(Posted(reputation::EV_REPUTATION_CHANGED).empty());
  EXPECT_TRUE(Calls("RemindSystem", "ShowText").empty());
  EXPECT_EQ(Module()->GetReputation(kType), 0);
  // Reading a type outside the range gives 0 as well, so callers need no check of their own.
  EXPECT_EQ(Module()->GetReputation(100), 0);
  EXPECT_EQ(Module()->GetReputation(-1), 0);
}

TEST_F(ReputationSystemTest, LevelUpEffectsAreCarriedByTheActorOneAtATimeAndStoppedAtRelease) {
  auto& effects = Host().Pack<harness::CItemsPack>().Effects();
  const int nRunning = effects.RunningEffects();
  Host().DeliverMessage(stat_msg::MSG_OPTION, Update(kType, 150));
  // 150 passes the threshold 100 and 400 passes 300, so both updates level up and attach an
  // effect. The second takes the place of the first, which is why only one more than nRunning is
  // running afterwards.
  Host().DeliverMessage(stat_msg::MSG_OPTION, Update(kType, 400));
  const auto attached = Calls("Castmoor.EntityMgr", "AttachEffect");
  ASSERT_EQ(attached.size(), 2u);
  EXPECT_EQ(attached[0].Int("actor"), 1);
  EXPECT_EQ(attached[0].Int("a"), 3);
  EXPECT_EQ(attached[0].Int("c"), 1);
  EXPECT_EQ(effects.RunningEffects(), nRunning + 1);
  Host().SendEvent(2, 4);
  // After this event no effect at all may be left, which is stricter than a return to nRunning.
  EXPECT_EQ(effects.RunningEffects(), 0);
}

TEST_F(ReputationSystemTest, LevelTextsNameTheLevelAndTheRemainder) {
  struct stCase {
    int nType, nValue;
    std::string strText;
  };
  // The number in brackets is the value minus the lower bound of its level, and it is left out
  // when it is 0: 250 - 100 gives 150, while 100 itself shows the bare name. Above the last upper
  // value the value counts as that limit, so 5000 is shown as 1500 - 1000 = 500.
  const stCase cases[] = {
      {kType, 0, "无名"},           {kType, 40, "无名（40）"},     {kType, 100, "小有名气"},
      {kType, 250, "小有名气（150）"}, {kType, 1499, "威震天下（499）"}, {kType, 5000, "威震天下（500）"},
      {9, 5, "戊"},                 // thresholds all 0: level 4 and a difference of 0
      {8, 10, ""},                  // no description
      {0, 10, ""},                  {100, 10, ""},
  };
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.nValue);
    EXPECT_EQ(std::string(Module()->GetReputationLevelText(c.nType, c.nValue)), c.strText);
  }
}

TEST_F(ReputationSystemTest, TableQueriesAndValues) {
  // This is the value column of the description row, not the reputation the player has; -1 stands
  // for a type without a row.
  EXPECT_EQ(Module()->GetReputationValueByKey(kType), 42);
  EXPECT_EQ(Module()->GetReputationValueByKey(8), -1);
  std::vector<const unsigned char*> entries;
  // The result 1 reports success and is not a count: two entries are collected.
  EXPECT_EQ(Module()->CollectReputationEntries(&entries), 1);
  ASSERT_EQ(entries.size(), 2u);
  // The same address is expected, so both queries point into one stored row and not at separate
  // copies.
  EXPECT_EQ(entries[0], Module()->FindReputationEntry(kType));
  EXPECT_EQ(Module()->FindReputationEntry(8), nullptr);
  stReputationInfo info;
  info.anValue[kType] = 900;
  Module()->SetReputationInfo(info);
  EXPECT_EQ(Module()->GetReputationInfo()[kType], 900);
  // The change is told from the value set.
  Host().DeliverMessage(stat_msg::MSG_OPTION, Update(kType, 1000));
  // Had SetReputationInfo posted a change, that one would come first here and carry an old value
  // of 0. The 900 shows that it sets the values silently and that the next update compares with
  // them.
  EXPECT_EQ(Posted(reputation::EV_REPUTATION_CHANGED).at(0).Int("p3"), 900);
  EXPECT_EQ(Texts(reputation::kStyleLevel), std::vector<std::string>{"门派声望达到了威震天下"});
}

class ReputationWithoutTable : public testsupport::HostTest {};

// Values are kept apart from the descriptions: without the table the update still counts, while
// the queries that need a row answer -1 or an empty text.
TEST_F(ReputationWithoutTable, StartReportsTheMissingTableAndUpdatesStillCount) {
  LoadAndStart("Gearwright");
  const std::vector<std::string> logs = LogTexts("MistvaleLog");
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Assert File:.\\ReputationSystem Line:158"), logs.end());
  Host().DeliverMessage(stat_msg::MSG_OPTION, Update(kType, 150));
  auto* pModule = ModuleAs<IReputationSystem>(Host().Module(keys::kReputationSystem));
  EXPECT_EQ(pModule->GetReputation(kType), 150);
  std::vector<const unsigned char*> entries;
  EXPECT_EQ(pModule->CollectReputationEntries(&entries), -1);
  EXPECT_EQ(std::string(pModule->GetReputationLevelText(kType, 5)), "");
}

}  // namespace
