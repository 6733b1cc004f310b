// The cool-down manager: starts from casts, the character data and the
// server's updates, ends on the frames, the queries and their outputs,
// stacked skills, groups (midnight, chains, group 7), the enabled switch,
// RemoveIf, attack failures, and times across the tick wrap.
#include <functional>

#include "platform/Clock.h"
#include "tests/items/CoolDownTest.h"

namespace {

using namespace cdtest;
using EventList = std::vector<std::string>;

class CoolDowns : public CoolDownTest {};

// Each case holds a title, the steps to run and the exact start and end events they must leave.
// The steps run later, in the loop below, all on the one manager of this test, so the loop has to
// clear away what the previous case left.
TEST_F(CoolDowns, TheEdgeCasesWithTheirEventsInOrder) {
  const struct {
    const char* szCase;
    std::function<void()> act;
    EventList events;
  } cases[] = {
      {"a sync entry longer than its length starts in the future and ends at the next update",
       [&] {
         // 100 tenths remain of a skill 50 tenths long, which puts the start 10 s - 5 s = 5 s
         // after now. The elapsed part would be negative, hence the check that the ratio is held
         // at 0.
         Host().DeliverMessage(cooldown_msg::kCharacterData, CharacterData({{kFiveSeconds, 100}}));
         EXPECT_EQ(Ratio(kFiveSeconds), 0.0f) << "the part drawn stays within 0..1";
         Host().Frame(16);
       },
       {"start skill 30000101 player", "end skill 30000101 player"}},
      {"a midnight group of the sync gets its remaining time + 10 s, started 10 s ago",
       [&] {
         // 30 tenths remain, so the length is 3 s + 10 s = 13 s, of which 10 s count as passed:
         // 10000 / 13000.
         Host().DeliverMessage(cooldown_msg::kCharacterData, CharacterData({{50, 30}}));
         float fRatio = 0, fSpeed = 0;
         EXPECT_TRUE(Query(kMidnightSkill, kPlayer, &fRatio, &fSpeed));
         EXPECT_FLOAT_EQ(fRatio, 10000.0f / 13000.0f);
         EXPECT_FLOAT_EQ(fSpeed, 628.3185f / 13000.0f);
         // One millisecond short of the 3 s that remained: only the start has been posted. The
         // next frame of 1 ms reaches the end exactly.
         Host().Frame(2999);
         EXPECT_EQ(Events().size(), 1u);
         Host().Frame(1);
       },
       {"start group 50 player", "end group 50 player"}},
      {"an update with remaining 0 only removes the entry; a negative one leaves it",
       [&] {
         Cast(1, kFiveSeconds);
         // The entry must outlive the negative update, or the removal by 0 below would prove
         // nothing. That removal posts no end event, so the start stays alone in the expected
         // list.
         Host().DeliverMessage(cooldown_msg::kMisc, CoolDownUpdate({{kFiveSeconds, -5}}));
         EXPECT_TRUE(Query(kFiveSeconds));
         Host().DeliverMessage(cooldown_msg::kMisc, CoolDownUpdate({{kFiveSeconds, 0}}));
         EXPECT_FALSE(Query(kFiveSeconds));
       },
       {"start skill 30000101 player"}},
      {"a stacked skill cast again while cooling ends at the old end plus the old length",
       [&] {
         // The first cast would end at 4000 ms. The second, at 1000 ms, adds the 4000 ms length to
         // that end rather than to its own time, giving 8000 ms.
         Cast(2, kStacked);
         Host().Frame(1000);
         Cast(3, kStacked);
         // 1000 + 6990 = 7990 ms, 10 ms before the joint end; the next frame of 20 ms passes it at
         // 8010 ms. The expected events are empty because stacked cool-downs post neither starts
         // nor ends.
         Host().Frame(6990);
         EXPECT_TRUE(Query(kStacked));
         EXPECT_TRUE(Mgr().IsPending(static_cast<int>(kPlayer), static_cast<int>(kPlayer >> 32)));
         Host().Frame(20);
         EXPECT_EQ(Ratio(kStacked), -1.0f) << "8 s after the first cast nothing is left";
         Host().Frame(50);
         EXPECT_FALSE(Mgr().IsPending(static_cast<int>(kPlayer), static_cast<int>(kPlayer >> 32)));
       },
       {}},
      {"group 7 started by the pet is kept and queried under the player",
       [&] {
         // The skill's own entry belongs to the pet while group 7 goes to the player, as the two
         // events show. The query under the player can therefore only be answered by the group.
         Cast(4, kPlayerGroupSkill, kPet);
         EXPECT_TRUE(Query(kPlayerGroupSkill, kPlayer));
         EXPECT_TRUE(Query(kPlayerGroupSkill, kPet));
       },
       {"start group 7 player", "start skill 30000501 pet"}},
      {"with both outputs null the first own or group match answers",
       [&] {
         // Query passes null for both outputs unless told otherwise. At 1500 ms the own entry has
         // ended and posted its event, so the answer has to come from group 60, which runs to
         // 10000 ms.
         Cast(5, kGroupSkill);
         Host().Frame(1500);
         EXPECT_TRUE(Query(kGroupSkill)) << "the own 1 s is over, the group's 10 s is not";
       },
       {"start group 60 player", "start skill 30000801 player", "end skill 30000801 player"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // An empty character data empties every list without events.
    Host().DeliverMessage(cooldown_msg::kCharacterData, CharacterData({}));
    // This frame comes before the recorder is cleared, so that calls it still makes for the
    // previous case do not count among the events of this one.
    Host().Frame(1000);
    Host().Recorder().Clear();
    c.act();
    EXPECT_EQ(Events(), c.events);
  }
}

// Which entry fills the outputs matters because the two disagree: at 500 ms the own entry would
// give 500 / 1000 = 0.5, the group gives 500 / 10000 = 0.05.
TEST_F(CoolDowns, TheOutputsAreTheLaterEndingOfTheOwnAndTheGroupEntry) {
  Cast(1, kGroupSkill);  // own 1 s, group 60 10 s
  Host().Frame(500);
  float fRatio = 0, fSpeed = 0;
  ASSERT_TRUE(Query(kGroupSkill, kPlayer, &fRatio, &fSpeed));
  EXPECT_FLOAT_EQ(fRatio, 0.05f) << "the group's 500 of 10000 ms";
  EXPECT_FLOAT_EQ(fSpeed, 628.3185f / 10000.0f);
  // The same skill without its group: the own entry's outputs.
  EXPECT_FALSE(Query(kFiveSeconds));
  Cast(2, kFiveSeconds);
  Host().Frame(1000);
  ASSERT_TRUE(Query(kFiveSeconds, kPlayer, &fRatio, &fSpeed));
  EXPECT_FLOAT_EQ(fRatio, 0.2f);
  EXPECT_FLOAT_EQ(fSpeed, 628.3185f / 5000.0f);
  // Another owner has none of it.
  EXPECT_FALSE(Query(kFiveSeconds, kPet));
}

// The queries keep what they learn of a skill only once the skill has a
// record: a skill asked about before its record came still finds its group.
TEST_F(CoolDowns, ASkillAskedAboutBeforeItsRecordCameFindsItsGroupLater) {
  constexpr int kLateSkill = 30001001;
  EXPECT_FALSE(Query(kLateSkill));
  // The late skill is never cast itself. Its record names group 60, which another skill starts
  // below, so a ratio of 2000 / 10000 can only come through the group.
  Pack().Skills().SetSkillRecord(kLateSkill, SkillRecord({kLateSkill, 10, 60}));
  Cast(1, kGroupSkill);  // starts group 60
  Host().Frame(2000);
  EXPECT_FLOAT_EQ(Ratio(kLateSkill), 0.2f) << "group 60's 2000 of 10000 ms";
}

// Switching off affects the answers, not the bookkeeping: a cast made while disabled still posts
// its start and, 5000 ms later, its end. The change from enabled to disabled is what empties the
// lists.
TEST_F(CoolDowns, ADisabledManagerAnswersFalseButKeepsStartingAndEnding) {
  Mgr().SetEnabled(false);
  Cast(1, kFiveSeconds);
  EXPECT_FALSE(Query(kFiveSeconds));
  Host().Frame(5000);
  EXPECT_EQ(Events(), (EventList{"start skill 30000101 player", "end skill 30000101 player"}));
  Mgr().SetEnabled(true);
  Cast(2, kFiveSeconds);
  EXPECT_TRUE(Query(kFiveSeconds));
  // Switching off again empties the lists: nothing ends later.
  Mgr().SetEnabled(false);
  Mgr().SetEnabled(true);
  EXPECT_FALSE(Query(kFiveSeconds));
}

// Predicate for RemoveIf. It gets the entry's id first, and the first extra argument given to
// RemoveIf arrives as nWanted. The pointer is handed through unchanged and counts how many entries
// were visited.
bool IdIs(int nId, int, int, int nWanted, int, int, void* pCalls) {
  ++*static_cast<int*>(pCalls);
  return nId == nWanted;
}

TEST_F(CoolDowns, RemoveIfWalksOneListAndAnnouncesWhatItRemoves) {
  Cast(1, kFiveSeconds);
  Cast(2, kThreeSeconds);
  Host().Recorder().Clear();
  int nCalls = 0;
  Mgr().RemoveIf(&IdIs, kFiveSeconds, 0, 0, &nCalls, 2);
  EXPECT_EQ(nCalls, 0) << "list 2 does nothing";
  // Two calls for two entries: the walk goes on after a match. Unlike a removal by the server's
  // update, this one posts an end event for the entry it takes.
  Mgr().RemoveIf(&IdIs, kFiveSeconds, 0, 0, &nCalls, 0);
  EXPECT_EQ(nCalls, 2);
  EXPECT_FALSE(Query(kFiveSeconds));
  EXPECT_TRUE(Query(kThreeSeconds));
  EXPECT_EQ(Events(), (EventList{"end skill 30000101 player"}));
}

// Two triggers clear by the type in the skill record: leaving the map takes type 20, reply 49
// takes type 0. The first value of the reply is its result, and only 0 lets it clear anything.
TEST_F(CoolDowns, LeavingTheMapAndReply49ClearSkillsByType) {
  Cast(1, kMapSkill);
  Cast(2, kFiveSeconds);
  Host().SendEvent(cooldown_events::kMapClass, cooldown_events::kMapLeft);
  EXPECT_FALSE(Query(kMapSkill));
  EXPECT_TRUE(Query(kFiveSeconds)) << "type 0 is cleared by reply 49, not by leaving the map";
  Host().DeliverMessage(cooldown_msg::kReply49, testsupport::Pack("hB", {std::int64_t{1}, std::int64_t{9}}));
  EXPECT_TRUE(Query(kFiveSeconds)) << "a failed reply clears nothing";
  Host().DeliverMessage(cooldown_msg::kReply49, testsupport::Pack("hB", {std::int64_t{0}, std::int64_t{9}}));
  EXPECT_FALSE(Query(kFiveSeconds));
}

// Group 10 names 11 as its next and 11 names 10 again. Each group must start once, before the
// skill itself; following the links without remembering the visited groups would never end.
TEST_F(CoolDowns, AGroupChainThatLoopsIsFollowedOnce) {
  Cast(1, kLoopSkill);
  EXPECT_EQ(Events(), (EventList{"start group 10 player", "start group 11 player", "start skill 30000601 player"}));
  // At 2500 ms the skill's own 2000 ms are over, so only the groups, which run to 3000 ms, can
  // still answer.
  Host().Frame(2500);
  EXPECT_TRUE(Query(kLoopSkill)) << "the groups' 3 s outlast the skill's 2 s";
}

TEST_F(CoolDowns, CastRecordsGiveTheStartOrStopTheCast) {
  // With this cast kind the manager asks the actor manager for the record of the cast's serial.
  // The record gives the start tick and whether the cast goes ahead.
  CoolDownTest::Actors().Main().m_nCastKind = 1;
  // The start lies 4000 ms before the present tick, so 4000 / 5000 = 0.8 of the cool-down has
  // passed at the moment of the cast.
  Actors().SetCast(1, {static_cast<std::int32_t>(platform::GetTickCount() - 4000), true});
  Actors().SetCast(2, {-1, false});
  Cast(1, kFiveSeconds);
  EXPECT_FLOAT_EQ(Ratio(kFiveSeconds), 0.8f) << "started 4 s ago";
  Cast(2, kThreeSeconds);
  EXPECT_FALSE(Query(kThreeSeconds)) << "no go: nothing starts";
  EXPECT_EQ(Calls("ActorMgr", "GetCastRecord").size(), 2u);
  // A cast of neither kind has no record: it starts now.
  Actors().Main().m_nCastKind = 0;
  // The count of lookups stays at two after this cast, which shows that the record is not even
  // asked for.
  Cast(3, kThreeSeconds);
  EXPECT_EQ(Ratio(kThreeSeconds), 0.0f);
  EXPECT_EQ(Calls("ActorMgr", "GetCastRecord").size(), 2u);
}

// The body of an attack failure: a 16-bit error, an 8-bit actor kind and a 32-bit cast serial. In
// the tests below kind 1 stands for the player and kind 2 for the pet.
std::string Failure(int nError, int nKind, int nSerial) {
  return testsupport::Pack("hBi", {std::int64_t{nError}, std::int64_t{nKind}, std::int64_t{nSerial}});
}

TEST_F(CoolDowns, AnAttackFailureTakesBackWhatItsCastStarted) {
  auto fail = [&](int nError, int nKind, int nSerial) {
    const std::string failure = Failure(nError, nKind, nSerial);
    // The event carries only a pointer to the packed bytes, so the string has to live until
    // SendEvent returns.
    Host().SendEvent(cooldown_events::kActionClass, cooldown_events::kAttackFailed,
                     reinterpret_cast<EventParam>(failure.data()));
  };
  Cast(7, kPlayerGroupSkill);
  Cast(8, kFiveSeconds);
  Host().Recorder().Clear();
  fail(12, 1, 7);
  const std::vector<harness::RecordedCall> lines = Logged();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Int("level"), 4);
  EXPECT_EQ(lines[0].Int("line"), 387);
  EXPECT_EQ(lines[0].Text("text"), "AttackFail err(12)");
  EXPECT_FALSE(Query(kPlayerGroupSkill)) << "the skill and the group 7 of serial 7";
  EXPECT_TRUE(Query(kFiveSeconds)) << "serial 8 stays";
  // The pet's failure takes its skill, its stacked entry and the group 7
  // its cast started under the player.
  Cast(9, kPlayerGroupSkill, kPet);
  // Both pet casts share serial 9, so that a single failure has to take back the skill, the group
  // and the stacked entry together.
  Cast(9, kStacked, kPet);
  fail(3, 2, 9);
  EXPECT_FALSE(Query(kPlayerGroupSkill, kPet));
  // Asked under both owners, because a group 7 left behind under the player would keep the skill
  // cooling for either of them.
  EXPECT_FALSE(Query(kPlayerGroupSkill, kPlayer));
  EXPECT_FALSE(Mgr().IsPending(static_cast<int>(kPet), static_cast<int>(kPet >> 32)));
  // An actor kind of neither: logged, nothing taken.
  fail(4, 3, 8);
  EXPECT_TRUE(Query(kFiveSeconds));
  // One line for each of the three failures since the recorder was cleared, including the one
  // whose actor kind matched nothing.
  EXPECT_EQ(Logged().size(), 3u);
  std::vector<std::string> ends;
  // The pet's casts above posted start events after the recorder was cleared, so only the ends are
  // picked out here; the whole list would not be empty.
  for (const std::string& event : Events()) {
    if (event.rfind("end", 0) == 0) ends.push_back(event);
  }
  EXPECT_TRUE(ends.empty()) << "taken back without end events";
}

TEST_F(CoolDowns, TimesHoldAcrossTheTickWrap) {
  // The clock starts 1000 ms before the tick count returns to 0. The cast below thus starts before
  // the wrap and ends 4000 ms after it.
  platform::SetManualClock(true, 0xFFFFFFFFu - 999u);
  Cast(1, kFiveSeconds);
  Host().Frame(500);
  EXPECT_FLOAT_EQ(Ratio(kFiveSeconds), 0.1f);
  Host().Frame(1000);  // the tick count has wrapped
  EXPECT_FLOAT_EQ(Ratio(kFiveSeconds), 0.3f);
  // A start that lies before the wrap.
  Host().DeliverMessage(cooldown_msg::kMisc, CoolDownUpdate({{kThreeSeconds, 10}}));
  // 10 of 30 tenths remain, so the start is 2000 ms back. The tick is only 500 now, which places
  // that start before the wrap.
  EXPECT_FLOAT_EQ(Ratio(kThreeSeconds), 2.0f / 3.0f);
  // The 3 s entry has 1000 ms left and ends here. The 5 s one is then at 2500 ms and ends with the
  // next frame, which fixes the order of the two end events.
  Host().Frame(1000);
  Host().Frame(2500);
  EXPECT_EQ(Events(), (EventList{"start skill 30000101 player", "start skill 30000301 player", "end skill 30000301 player",
                              "end skill 30000101 player"}));
}

// The character data's owner records (the pets' records of the item
// section): entries with end times of the server clock.
class CoolDownOwners : public CoolDownTest {
 protected:
  // Unlike the player's entries, which give remaining tenths, these give an absolute end in
  // seconds and microseconds.
  struct stOwnerEntry {
    int nId;
    std::int64_t nEndSeconds;
    int nEndMicros;
  };
  // Builds character data without player entries and writes the owner records into it. The count
  // is passed apart from the records so that a test can claim more owners than it fills in.
  std::string OwnerData(int nCount, const std::vector<std::pair<std::int64_t, std::vector<stOwnerEntry>>>& records) {
    std::string body = CharacterData({});
    body[cooldown_msg::kOwnerCount] = static_cast<char>(nCount);
    for (std::size_t j = 0; j < records.size(); ++j) {
      const std::size_t nRecord = cooldown_msg::kOwnerRecords + cooldown_msg::kOwnerRecordSize * j;
      testsupport::Put64(body, nRecord, records[j].first);
      for (std::size_t k = 0; k < records[j].second.size(); ++k) {
        // An entry is three 32-bit values in a row: the id, the end's seconds and its
        // microseconds. The owner's 64-bit id stands at the very start of the record.
        const std::size_t nAt = nRecord + cooldown_msg::kOwnerEntries + cooldown_msg::kOwnerEntrySize * k;
        testsupport::Put32(body, nAt, records[j].second[k].nId);
        testsupport::Put32(body, nAt + 4, records[j].second[k].nEndSeconds);
        testsupport::Put32(body, nAt + 8, records[j].second[k].nEndMicros);
      }
    }
    return body;
  }
  std::int64_t ServerSeconds() {
    std::int64_t s = 0, us = 0;
    Host().Pack<harness::CNetPack>().ServerTime().GetServerTime(&s, &us, 0);
    return s;
  }
};

TEST_F(CoolDownOwners, EntriesAreKeptUnderTheirOwnersWithTheRightRule) {
  const std::int64_t nNow = ServerSeconds();
  // Sets the server clock to a whole second, so that the remaining times are exact and the ratios
  // below come out as 1 / 5 and 5 / 10.
  Host().Pack<harness::CNetPack>().ServerTime().Set(nNow, 0);
  Host().DeliverMessage(cooldown_msg::kCharacterData,
                        OwnerData(1, {{kPet,
                                       {{kFiveSeconds, nNow + 4, 0},          // 4 of 5 s left
                                        {60, nNow + 5, 0},                    // a group: 5 of its 10 s
                                        {kThreeSeconds, nNow - 1, 0},         // over
                                        {kTwoSeconds, nNow + 2147483, 0}}}}));  // too far ahead
  EXPECT_FLOAT_EQ(Ratio(kFiveSeconds, kPet), 0.2f);
  EXPECT_FLOAT_EQ(Ratio(kGroupSkill, kPet), 0.5f) << "the group is measured by the group rule and kept";
  EXPECT_FALSE(Query(kThreeSeconds, kPet));
  EXPECT_FALSE(Query(kTwoSeconds, kPet));
  const std::vector<harness::RecordedCall> lines = Logged();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Int("line"), 217);
  Host().Frame(16);
  // Only the two entries that were kept have posted a start; the one already over and the one too
  // far ahead leave no event.
  EXPECT_EQ(Events(), (EventList{"start skill 30000101 pet", "start group 60 pet"}));
}

TEST_F(CoolDownOwners, AnOwnerCountBeyondItsSectionIsClampedToTheSection) {
  const std::int64_t nNow = ServerSeconds();
  std::vector<std::pair<std::int64_t, std::vector<stOwnerEntry>>> records;
  // Every record has an owner of its own, so a query by owner tells exactly which records were
  // read.
  for (int j = 0; j < 6; ++j) records.push_back({0x500000000LL + j, {{kFiveSeconds, nNow + 3, 0}}});
  Host().DeliverMessage(cooldown_msg::kCharacterData, OwnerData(127, records));
  EXPECT_TRUE(Query(kFiveSeconds, 0x500000004LL)) << "the fifth record is the section's last";
  EXPECT_FALSE(Query(kFiveSeconds, 0x500000005LL)) << "a sixth lies in the next section";
}

TEST_F(CoolDownOwners, AGroupWithoutAnOwnerEndsTheRecords) {
  const std::int64_t nNow = ServerSeconds();
  // The second record is valid and would start a cool-down for the pet. No event at all shows that
  // reading stopped at the first record, whose owner is 0.
  Host().DeliverMessage(cooldown_msg::kCharacterData,
                        OwnerData(2, {{0, {{60, nNow + 5, 0}}}, {kPet, {{kFiveSeconds, nNow + 3, 0}}}}));
  EXPECT_TRUE(Events().empty());
}

TEST_F(CoolDowns, AnUpdateIsReadOnlyWithinItsBody) {
  // A count of 127: every entry up to the error code is read.
  std::vector<stPlayerEntry> entries(127, {kTwoSeconds, -1});
  // All entries before this one have a negative remaining time and change nothing. Only the 127th
  // counts: 30 of 50 tenths remain, so 2 of 5 s have passed, 0.4.
  entries.back() = {kFiveSeconds, 30};
  Host().DeliverMessage(cooldown_msg::kMisc, CoolDownUpdate(entries));
  EXPECT_FLOAT_EQ(Ratio(kFiveSeconds), 0.4f);
  // A negative count reads nothing; another operation or an error neither.
  Host().DeliverMessage(cooldown_msg::kMisc, CoolDownUpdate({{kThreeSeconds, 10}}, -3));
  std::string body = CoolDownUpdate({{kThreeSeconds, 10}});
  // The entry itself is well formed and would start the skill; the nonzero error code alone makes
  // the manager ignore the update.
  testsupport::Put16(body, cooldown_msg::kUpdateError, 5);
  Host().DeliverMessage(cooldown_msg::kMisc, body);
  EXPECT_FALSE(Query(kThreeSeconds));
}

// Without the host modules: each reported once, the queries with their
// defaults.
class CoolDownsAlone : public CoolDownTest {
 protected:
  // The keys are removed before the item logic starts, because the reports are already there when
  // the test begins. The base's setup is not called, so there are no skill records, group table or
  // pet here.
  void BeforeStart() override {
    Host().RemoveKey(keys::kActorMgr);
    Host().RemoveKey(keys::kSkillTimeOverride);
  }
};

TEST_F(CoolDownsAlone, MissingModulesAreReportedAndTheQueriesAnswerTheirDefaults) {
  std::vector<std::string> lines;
  for (const std::string& line : AssertLines()) {
    if (line.find("CoolDownMgr2_Timing") != std::string::npos) lines.push_back(line);
  }
  // The whole list is compared, so a module reported twice would fail as well as one not reported.
  EXPECT_EQ(lines, (std::vector<std::string>{"Assert File:.\\CoolDownMgr2_Timing Line:54",
                                             "Assert File:.\\CoolDownMgr2_Timing Line:59",
                                             "Assert File:.\\CoolDownMgr2_Timing Line:63"}));
  EXPECT_TRUE(Mgr().QueryActorCoolDown(kFiveSeconds, nullptr, nullptr)) << "no actor manager: true";
  EXPECT_FALSE(Mgr().QueryPlayerItemCoolDown(2010001, nullptr, nullptr)) << "no actor manager: false";
  // An attack failure is still logged first.
  const std::string failure = Failure(12, 1, 7);
  Host().SendEvent(cooldown_events::kActionClass, cooldown_events::kAttackFailed,
                   reinterpret_cast<EventParam>(failure.data()));
  EXPECT_EQ(Logged().size(), 1u);
}

}  // namespace
