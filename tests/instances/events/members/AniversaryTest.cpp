// The anniversary: the skill-mind game from its opening through the
// colour changes, the server's lock counts and the flight back, the
// widget's draws, and the awards worked out from the claimed mask.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "instances/events/members/Aniversary.h"
#include "tests/instances/events/members/InProcessHub.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

constexpr int kPlayerCamp = 2;  // yellow
constexpr int kYellow = CAniversary::kYellow;

class AniversaryTest : public eventstest::InProcessHubTest {
 protected:
  // The tables, the camp and the item places are set up in this order because the first two must
  // be there before the hub starts, while the script functions can be called only after it.
  void SetUp() override {
    InProcessHubTest::SetUp();
    // Experience 1000 + n for n locked items; the award items 9100 + i.
    std::string xp(8 + 4 * 150, '\0');
    Put32(xp, 0, 3249);
    // The entries start at byte 8, so the row has 8 + 4 * 150 = 608 bytes and its last entry is
    // 1149.
    for (int n = 0; n < 150; ++n) Put32(xp, 8 + 4 * static_cast<std::size_t>(n), 1000 + n);
    Host().ResourceMgr().AddTable(73, static_cast<int>(xp.size())).AddRow(xp);
    harness::CRecordTable& config = Host().ResourceMgr().AddTable(92, 42);
    for (int nKey : {35, 36}) {
      std::string row(42, '\0');
      Put16(row, 0, nKey);
      const int nFirst = nKey == 35 ? 0 : 10;
      // Row 35 holds the items 9100 to 9109 and row 36 the items 9110 to 9115. Ten items from byte
      // 2 fill the 42 bytes of a row exactly.
      for (int i = 0; i < (nKey == 35 ? 10 : 6); ++i) Put32(row, 2 + 4 * static_cast<std::size_t>(i), 9100 + nFirst + i);
      config.AddRow(row);
    }
    Lua("host.set_actor{camp = " + std::to_string(kPlayerCamp) + "}");
    StartHub();
    for (int i = 0; i < CAniversary::kItems; ++i) {
      // Item i starts at x = 10 * i and y = 20, so a test can work out each place. The index -1
      // below sets the place the items fly to.
      Lua("lua_InitItemPos(" + std::to_string(i) + ", " + std::to_string(10 * i) + ", 20)");
    }
    Lua("lua_InitItemPos(-1, 500, 300)");
  }
  CAniversary& Aniv() { return *CAniversary::GetSingleton(); }

  std::size_t Sent() const { return RequestCalls("LoginMgr", "SendMsg", 112).size(); }
  std::string Buffer(std::size_t n) {
    return std::string(ModuleAs<ILoginMgr>(Host().Module("LoginMgr"))->GetMsgBuffer(), n);
  }
  // Runs f and gives the one request it sent (its first n bytes), "" for
  // none, "several" for more.
  template <class F>
  std::string SentDuring(F&& f, std::size_t n) {
    // Counts the requests before and after f, so f must not clear the recorded calls, or the
    // difference would wrap around. The buffer keeps only the last request, which is why more than
    // one gives "several" and not bytes.
    const std::size_t nBefore = Sent();
    f();
    const std::size_t nSent = Sent() - nBefore;
    return nSent == 0 ? "" : nSent > 1 ? "several" : Buffer(n);
  }
  // The list of characters keeps a zero flag as a real third byte, where a C string would end
  // before it.
  static std::string Mind(int nOp, int nFlag) { return std::string{'\x18', static_cast<char>(nOp), static_cast<char>(nFlag)}; }

  // The five numbers are the progress flag, the locked count and three values the window shows;
  // the defaults 7, 8 and 9 differ so that a mix-up is visible in the event text.
  void OpenReply(int nInProgress, int nLocked, int nValue = 7, int nFirst = 8, int nSecond = 9) {
    Aniv().OnMindReply(Body(Pack("bhBiiiii", "24, 0, 1, " + std::to_string(nInProgress) + ", " + std::to_string(nLocked) +
                                                 ", " + std::to_string(nValue) + ", " + std::to_string(nFirst) + ", " +
                                                 std::to_string(nSecond))));
  }
  // The count travels as one signed byte, so 127 is the largest a test can send, and negative
  // counts are possible.
  void CountReply(int nOp, int nCount, int nError = 0) {
    Aniv().OnMindReply(Body(Pack("bhBb", "24, " + std::to_string(nError) + ", " + std::to_string(nOp) + ", " +
                                             std::to_string(nCount))));
  }
  // The error comes before the kind, and the mask has one bit for each award.
  void AwardReply(int nError, int nKind, unsigned nMask) {
    Aniv().OnAwardReply(Body(Pack("bhHBI", "4, " + std::to_string(nError) + ", 124, " + std::to_string(nKind) + ", " +
                                               std::to_string(nMask))));
  }
  int Locked() {
    int n = 0;
    for (int i = 0; i < CAniversary::kItems; ++i) n += Aniv().Item(i).bLocked != 0 ? 1 : 0;
    return n;
  }
  // Locked items show the player's colour; the others one of the two other camps.
  void ExpectColoursFollowLocks(const std::string& strWhat) {
    for (int i = 0; i < CAniversary::kItems; ++i) {
      const CAniversary::stMindItem& item = Aniv().Item(i);
      if (item.bLocked != 0) {
        EXPECT_EQ(item.nColour, kYellow) << strWhat << " item " << i;
      } else {
        EXPECT_TRUE(item.nColour == CAniversary::kRed || item.nColour == CAniversary::kBlue) << strWhat << " item " << i;
      }
    }
  }
  // Gives one digit for each award, in the order of the awards, so a whole state can be compared
  // as one text.
  std::string States() {
    std::string s;
    for (int i = 0; i < CAniversary::kAwards; ++i) s += LuaString("tostring(lua_GetButtonStat(" + std::to_string(i) + "))");
    return s;
  }
};

TEST_F(AniversaryTest, ShowingOpensTheGameWithTheGlowOfTheCampAndTheOpenReplyResetsOrResumesTheTurn) {
  Lua("host.clear()");
  FillBuffer('\x55');
  // The buffer was filled with 0x55, so the 13 zeros behind the three bytes of the request show
  // that it was cleared first.
  EXPECT_EQ(SentBy("lua_ShowSkillMind(1)", 112, 16), Mind(1, 0) + std::string(13, '\0')) << "cleared first";
  EXPECT_EQ(Aniv().PlayerColour(), kYellow);
  const auto created = Calls("EffectMgr", "CreateEffect");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].Text("file"), "TX62_31173.eff");
  EXPECT_EQ(created[0].Int("mode"), 0);
  EXPECT_EQ(created[0].Int("loop"), 1);
  EXPECT_EQ(created[0].Int("layer"), 80);
  EXPECT_EQ(Calls("EffectMgr", "EffectFunc.Prepare").size(), 1u);
  const auto played = Calls("EffectMgr", "Play");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].Int("flag"), 1);
  EXPECT_TRUE(Aniv().IsGlowing());

  // No turn in progress: everything neutral again, the count is the items
  // that were locked.
  OpenReply(1, 4);
  EXPECT_EQ(Locked(), 4);
  Lua("host.clear()");
  // The 9 in this reply is not used: with no turn in progress the count is the 4 items locked
  // until now, and the experience is 1000 + 4.
  OpenReply(0, 9, 7, 8, 9);
  EXPECT_EQ(Locked(), 0);
  for (int i = 0; i < CAniversary::kItems; ++i) EXPECT_EQ(Aniv().Item(i).nColour, CAniversary::kNeutral);
  EXPECT_EQ(UiEventTexts(631), std::vector<std::string>{"4,7,8,9,1004,0,4"});
  // A turn in progress: its locked items come back; the experience entry
  // of a count beyond the row is its last, of a negative count its first.
  Lua("host.clear()");
  OpenReply(1, 200);
  // A count of 200 locks the 12 items there are, but the event still reports 200.
  EXPECT_EQ(Locked(), 12);
  OpenReply(0, 0);
  OpenReply(-1, -3);
  // The first and third replies have a progress flag that is not 0 and report their own count: 200
  // takes the last entry, 1149, and -3 the first, 1000. The reply between them ends the turn and
  // reports the 12 items that were locked, giving 1012.
  EXPECT_EQ(UiEventTexts(631), (std::vector<std::string>{"4,7,8,9,1149,1,200", "4,7,8,9,1012,0,12", "4,7,8,9,1000,-1,-3"}));

  Lua("host.clear(); lua_ShowSkillMind(0)");
  EXPECT_EQ(Aniv().State(), CAniversary::kStateIdle);
  EXPECT_FALSE(Aniv().IsGlowing());
  ASSERT_EQ(Calls("EffectMgr", "Stop").size(), 1u);
  EXPECT_EQ(Calls("EffectMgr", "Stop")[0].Int("handle"), created[0].Int("handle"));
  // The function wants exactly one argument; with none or two it sends nothing.
  EXPECT_EQ(SentBy("lua_ShowSkillMind(); lua_ShowSkillMind(1, 1)", 112, 3), "");
}

TEST_F(AniversaryTest, TheCampPicksTheColourAndItsGlowAndCampsOutsideTheGameCountAsTheFirst) {
  const struct {
    // Camps 1 to 3 map to the colours 0 to 2. INT_MIN is there because subtracting 1 from it would
    // overflow, so the range has to be checked before the colour is worked out.
    int nCamp, nColour;
    const char* szGlow;
  } cases[] = {{1, 0, "TX61_31173.eff"}, {2, 1, "TX62_31173.eff"}, {3, 2, "TX60_31173.eff"},
               {0, 0, "TX61_31173.eff"}, {4, 0, "TX61_31173.eff"}, {INT_MIN, 0, "TX61_31173.eff"}};
  for (const auto& c : cases) {
    Lua("host.set_actor{camp = " + std::to_string(c.nCamp) + "}; host.clear(); lua_ShowSkillMind(1)");
    EXPECT_EQ(Aniv().PlayerColour(), c.nColour) << c.nCamp;
    ASSERT_EQ(Calls("EffectMgr", "CreateEffect").size(), 1u);
    EXPECT_EQ(Calls("EffectMgr", "CreateEffect")[0].Text("file"), c.szGlow) << c.nCamp;
    // Comparing addresses finds the first pass, when there is no glow yet to stop. It works
    // because c is a reference into the array and not a copy.
    EXPECT_EQ(Calls("EffectMgr", "Stop").size(), &c == &cases[0] ? 0u : 1u) << "the previous glow is stopped";
    // The other colours for the unlocked items are never the player's.
    OpenReply(1, 3);
    for (int i = 0; i < CAniversary::kItems; ++i) {
      const CAniversary::stMindItem& item = Aniv().Item(i);
      // Comparing the two truths checks both directions: a locked item has the player's colour,
      // and an unlocked one does not.
      EXPECT_EQ(item.nColour == c.nColour, item.bLocked != 0) << c.nCamp << " item " << i;
      EXPECT_LT(item.nColour, 3);
    }
    // The turn is ended here so that no lock in this camp's colour is left for the next one.
    OpenReply(0, 0);
  }
}

TEST_F(AniversaryTest, ColoursChangeEveryFrameOfTheChosenStateAndTheStateIsAskedEverySecond) {
  Lua("lua_ShowSkillMind(1)");
  OpenReply(1, 4);  // four yellow items locked
  Lua("lua_BeginMind(0)");
  EXPECT_EQ(Aniv().State(), 0);
  // State 0 starts by letting go of all locks, the four resumed above included.
  EXPECT_EQ(Locked(), 0);
  // The request timer is the process's: bring it to a second's start.
  Aniv().Update(1000);

  // Without this step the time left over from earlier tests would decide in which frame the first
  // request goes out. After it, the frames of 400, 400 and 200 reach one second in the third.
  const struct {
    int nKind;
    std::string request;
  } states[] = {{0, Mind(2, 0)}, {1, Mind(4, 1)}, {2, Mind(4, 0)}};
  for (const auto& s : states) {
    Lua("lua_BeginMind(" + std::to_string(s.nKind) + ")");
    EXPECT_EQ(Aniv().State(), s.nKind);
    for (int i = 0; i < CAniversary::kItems; ++i) {
      // States 1 and 2 lock the items that show the player's colour at the moment they begin, so
      // the colours left by the state before decide how many that is.
      EXPECT_EQ(Aniv().Item(i).bLocked != 0, s.nKind != 0 && Aniv().Item(i).nColour == kYellow) << s.nKind;
    }
    for (int nFrame = 0; nFrame < 3; ++nFrame) {
      int anBefore[CAniversary::kItems];
      // Update changes the items in place, so the colours have to be copied before it runs.
      for (int i = 0; i < CAniversary::kItems; ++i) anBefore[i] = Aniv().Item(i).nColour;
      EXPECT_EQ(SentDuring([&] { Aniv().Update(nFrame < 2 ? 400 : 200); }, 3), nFrame < 2 ? "" : s.request)
          << s.nKind << " frame " << nFrame;
      for (int i = 0; i < CAniversary::kItems; ++i) {
        const int nNow = Aniv().Item(i).nColour;
        if (Aniv().Item(i).bLocked != 0) {
          EXPECT_EQ(nNow, anBefore[i]);
          continue;
        }
        // Red goes to yellow or blue, yellow to blue or red, blue and neutral to red.
        EXPECT_TRUE(nNow >= 0 && nNow <= 2 && nNow != anBefore[i]) << anBefore[i] << " -> " << nNow;
        // 2 is blue and 3 neutral; both have red as their only next colour.
        if (anBefore[i] >= 2) {
          EXPECT_EQ(nNow, 0);
        }
      }
    }
  }
  // Idle and unknown kinds: nothing changes, nothing is asked.
  Lua("lua_BeginMind(7)");
  // The unknown kind 7 is refused and leaves state 2 running.
  EXPECT_EQ(Aniv().State(), 2);
  Lua("lua_ShowSkillMind(0)");
  const int nColour = Aniv().Item(0).nColour;
  // Five seconds would be more than enough for a request if the idle state still asked.
  EXPECT_EQ(SentDuring([&] { Aniv().Update(5000); }, 3), "");
  EXPECT_EQ(Aniv().Item(0).nColour, nColour);
}

TEST_F(AniversaryTest, TheServersLockCountCountsTheItemsLockedAlready) {
  Lua("lua_ShowSkillMind(1)");
  // The server's count is a total and not an addition. With 3 locked and a count of 5, two more
  // are locked; with 3 locked and a count of 2, nothing is taken back. Counts of 20 or 127 end at
  // the 12 items there are.
  const struct {
    int nAlready, nCount, nLocked;
  } cases[] = {{0, 12, 12}, {3, 5, 5}, {0, 5, 5}, {0, 0, 0}, {0, -3, 0}, {3, 2, 3}, {0, 20, 12}, {12, 5, 12}, {5, 127, 12}};
  for (const auto& c : cases) {
    const std::string strCase = std::to_string(c.nAlready) + " locked, count " + std::to_string(c.nCount);
    // The first reply unlocks everything left from the case before, and the second locks the
    // number this case starts with.
    OpenReply(0, 0);
    OpenReply(1, c.nAlready);
    ASSERT_EQ(Locked(), c.nAlready) << strCase;
    int anColours[CAniversary::kItems];
    // The colours are kept for the case with all 12 locked already, where the reply must not
    // change any of them.
    for (int i = 0; i < CAniversary::kItems; ++i) anColours[i] = Aniv().Item(i).nColour;
    Lua("host.clear()");
    CountReply(4, c.nCount);
    EXPECT_EQ(Aniv().State(), CAniversary::kStateIdle);
    EXPECT_EQ(Locked(), c.nLocked) << strCase;
    if (c.nAlready == 12) {
      for (int i = 0; i < CAniversary::kItems; ++i) EXPECT_EQ(Aniv().Item(i).nColour, anColours[i]) << "nothing happens";
    } else {
      ExpectColoursFollowLocks(strCase);
    }
    // Each count above 0 creates one effect, however many items it locks, even when all were
    // locked before.
    EXPECT_EQ(Calls("EffectMgr", "CreateEffect").size(), c.nCount > 0 ? 1u : 0u) << strCase;
    // A reminder appears for the counts 2, 0 and -3 but not for 5 and more.
    EXPECT_EQ(Calls("RemindSystem", "ShowRemind").size(), c.nCount <= 2 ? 1u : 0u) << strCase;
  }
}

TEST_F(AniversaryTest, StopRepliesReportTheirCountsAndTheSecondCounterRunsDown) {
  Lua("lua_ShowSkillMind(1)");
  OpenReply(0, 0, 7, 8, 2);
  Lua("host.clear()");
  // The same reply was sent once before the clear, so the first event compared below starts from a
  // game with nothing locked.
  OpenReply(0, 0, 7, 8, 2);
  CountReply(2, 5);
  OpenReply(0, 0, 7, 8, 2);
  CountReply(4, 12);
  OpenReply(0, 0, 7, 8, 2);
  CountReply(4, 2);
  CountReply(4, 1);
  // The events of operation 4 carry the second counter, which each open reply sets to 2. The count
  // 12 takes it from 2 to 1; after the next open reply, the counts 2 and 1 take it to 1 and then
  // 0, and at 0 the event starts with 2 instead of 1. The experience follows the count, as in 1012
  // for 12.
  EXPECT_EQ(UiEventTexts(631), (std::vector<std::string>{"4,7,8,2,1000,0,0", "0,8,2,1005", "4,7,8,2,1005,0,5",
                                                         "1,1,0,1012", "4,7,8,2,1012,0,12", "1,1,1,1002", "2,0,1,1001"}));
  const auto reminders = Calls("RemindSystem", "ShowRemind");
  // Only the last two counts, 2 and 1, are low enough for a reminder; 5 and 12 are not.
  ASSERT_EQ(reminders.size(), 2u);
  EXPECT_EQ(reminders[0].Int("id"), 25079);

  // An error ends the turn and is all that happens.
  Lua("lua_BeginMind(1); host.clear()");
  CountReply(4, 5, 31000);
  EXPECT_EQ(Aniv().State(), CAniversary::kStateIdle);
  EXPECT_TRUE(UiEventTexts(631).empty());
  ASSERT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind")[0].Int("id"), 31000);
  // A full second passes without a request, so the failed turn has really stopped asking.
  EXPECT_EQ(SentDuring([&] { Aniv().Update(1000); }, 3), "");
  // Operations the game does not have.
  CountReply(9, 5);
  // The unknown operation 9 leaves no event, even though its count is a valid one.
  EXPECT_TRUE(UiEventTexts(631).empty());
  Aniv().OnDayChange();
  EXPECT_EQ(UiEventTexts(631), std::vector<std::string>{"-1"});
}

TEST_F(AniversaryTest, TheFinishFliesTheLockedItemsInFiftyUpdatesOfAnyLengthAndStartsANewTurn) {
  // Item 0 starts at INT_MIN and the target is at INT_MAX, so the distance does not fit an int and
  // the flight has to be worked out in a wider type. The item 12 is one past the last and must be
  // ignored.
  Lua("lua_InitItemPos(0, " + std::to_string(INT_MIN) + ", 0); lua_InitItemPos(12, 1, 1)");
  Lua("lua_InitItemPos(-1, " + std::to_string(INT_MAX) + ", 300)");
  Lua("lua_ShowSkillMind(1)");
  OpenReply(1, 12);  // every item locked
  EXPECT_EQ(SentBy("lua_BeginMind(3)", 112, 3), Mind(3, 0));
  CountReply(3, 0);
  EXPECT_EQ(Aniv().State(), CAniversary::kStateFlying);
  Lua("host.clear()");
  // The lengths run from 0 to 100000 to show that the flight counts updates and not time: the
  // first one has 100000 and still moves the items by a fiftieth.
  const int anLengths[] = {1, 100000, 16, 0};
  for (int nFrame = 1; nFrame < 50; ++nFrame) {
    EXPECT_EQ(SentDuring([&] { Aniv().Update(anLengths[nFrame % 4]); }, 3), "") << nFrame;
    for (int i : {0, 11}) {
      const long long nStartX = i == 0 ? INT_MIN : 10 * i, nStartY = i == 0 ? 0 : 20;
      // For example, item 11 starts at 110 and flies to 500, so after 25 updates it is at 110 + 25
      // * 390 / 50 = 305.
      EXPECT_EQ(Aniv().Item(i).x, nStartX + nFrame * (INT_MAX - nStartX) / 50) << nFrame;
      EXPECT_EQ(Aniv().Item(i).y, nStartY + nFrame * (300 - nStartY) / 50) << nFrame;
    }
  }
  EXPECT_TRUE(UiEventTexts(631).empty());
  // The fiftieth update ends the flight, and its request is the same one that opened the game.
  EXPECT_EQ(SentDuring([&] { Aniv().Update(16); }, 3), Mind(1, 0));
  EXPECT_EQ(Aniv().State(), CAniversary::kStateIdle);
  EXPECT_EQ(UiEventTexts(631), std::vector<std::string>{"5"});
  EXPECT_EQ(Locked(), 0);
  for (int i = 0; i < CAniversary::kItems; ++i) {
    EXPECT_EQ(Aniv().Item(i).nColour, CAniversary::kNeutral);
    // The items are back at their starting places, ready for the next flight, and not left at the
    // target.
    EXPECT_EQ(Aniv().Item(i).x, i == 0 ? INT_MIN : 10 * i);
    EXPECT_EQ(Aniv().Item(i).y, i == 0 ? 0 : 20);
  }
}

TEST_F(AniversaryTest, TheWidgetDrawsEachItemAtItsStartAndMovesTheGlowToTheLastLockedItemOfThePlayer) {
  Lua("lua_ShowSkillMind(1)");
  OpenReply(1, 5);
  const char* const kNames[] = {"red", "yellow", "blue", "def"};
  Lua("host.clear()");
  stDrawCellRecord cell{100, 200, 64, 64, 1942, 0, 0};
  EXPECT_EQ(Aniv().OnDrawWidget(&cell, 0, 0, 0), 1);
  const auto draws = Calls("Image", "Draw");
  ASSERT_EQ(draws.size(), 12u);
  int nLast = -1;
  for (int i = 0; i < CAniversary::kItems; ++i) {
    const CAniversary::stMindItem& item = Aniv().Item(i);
    EXPECT_EQ(draws[i].Text("source"), std::string("Res\\UIRes\\Activities\\Aniversary\\") + kNames[item.nColour] + ".gsa");
    // The cell's origin is added to the item's place, so item 3 is drawn at 100 + 30 = 130.
    EXPECT_EQ(draws[i].Int("a1"), 100 + 10 * i);
    EXPECT_EQ(draws[i].Int("a2"), 220);
    EXPECT_EQ(draws[i].Int("a3"), item.nColour == kYellow ? 0 : 1) << "others dimmed";
    if (item.bLocked != 0) nLast = i;
  }
  const auto moves = Calls("EffectMgr", "SetPos");
  // The glow is moved once for each of the 5 locked items in turn, so the last move decides where
  // it stays.
  ASSERT_EQ(moves.size(), 5u);
  EXPECT_EQ(moves.back().Int("x"), 100 + 10 * nLast + 16);
  EXPECT_EQ(moves.back().Int("y"), 200 + 20 + 45);

  // Neutral items are drawn undimmed; without the glow nothing is moved;
  // an origin at the limits stays there.
  OpenReply(0, 0);
  // Item 3 and the cell's origin are both put at the int limit, so their sum has to be held at
  // INT_MAX instead of overflowing.
  Lua("lua_ShowSkillMind(0); lua_InitItemPos(3, 2147483647, 2147483647); host.clear()");
  cell.x = cell.y = INT_MAX;
  Aniv().OnDrawWidget(&cell, 0, 0, 0);
  const auto neutral = Calls("Image", "Draw");
  ASSERT_EQ(neutral.size(), 12u);
  for (const auto& draw : neutral) EXPECT_EQ(draw.Int("a3"), 0);
  EXPECT_EQ(neutral[3].Int("a1"), INT_MAX);
  EXPECT_TRUE(Calls("EffectMgr", "SetPos").empty());
  EXPECT_EQ(Aniv().OnDrawWidget(nullptr, 0, 0, 0), 1);
}

TEST_F(AniversaryTest, TheStopReleasesTheColoursAndTheGlow) {
  Lua("lua_ShowSkillMind(1)");
  // The handle is read before the clear, which removes the recorded call it comes from.
  const long long nGlow = Calls("EffectMgr", "CreateEffect").at(0).Int("handle");
  Lua("host.clear()");
  StopHub();
  int nStopped = 0, nReleased = 0;
  for (const auto& call : Calls("EffectMgr", "Stop")) nStopped += call.Int("handle") == nGlow ? 1 : 0;
  for (const auto& call : Calls("Image", "Release")) {
    // The stop may release pictures of other members too, so only those from this game's folder
    // are counted, one for each of the four colours.
    nReleased += call.Text("source").find("\\Aniversary\\") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(nStopped, 1);
  EXPECT_EQ(nReleased, 4);
}

TEST_F(AniversaryTest, AwardRequestsCarryTheBandOfTheAward) {
  // The awards 0 to 15 are band 1, 16 to 23 band 2, 24 and 25 band 3, and 26 band 4; -1 asks for
  // the states with operation 2. An index outside is still sent, but with operation and band 0.
  const struct {
    int nAward, nOp, nBand;
  } cases[] = {{-1, 2, 0}, {0, 1, 1}, {15, 1, 1}, {16, 1, 2}, {23, 1, 2}, {24, 1, 3},
               {25, 1, 3}, {26, 1, 4}, {27, 0, 0}, {-2, 0, 0}, {300, 0, 0}};
  for (const auto& c : cases) {
    FillBuffer('\x55');
    // The award goes out as one byte, so 300 is sent as its low byte, 44, and -1 as 0xff.
    const std::string expected = std::string("\x02\x7c\x00", 3) + static_cast<char>(c.nOp) + static_cast<char>(c.nBand) +
                                 static_cast<char>(c.nAward) + std::string(2, '\0');
    EXPECT_EQ(SentBy("lua_QueryAwards(" + std::to_string(c.nAward) + ")", 112, 8), expected) << c.nAward;
  }
  EXPECT_EQ(SentBy("lua_QueryAwards()", 112, 6), "");
}

TEST_F(AniversaryTest, AwardStatesComeFromTheClaimedMaskTheBagAndThePairsAndBands) {
  // 2 is claimed, 1 can be claimed and 0 cannot. An award from 0 to 15 that is not claimed follows
  // the bag. Each claimed pair opens one award from 16 on: the mask 0x3 opens award 16, and 0xF
  // opens 16 and 17.
  const struct {
    int nHeld;  // what the bag search answers for every award item
    unsigned nMask;
    const char* szStates;
  } cases[] = {
      {0, 0x3, "220000000000000010000000000"},
      {0, 0xFFFF, "222222222222222211111111111"},
      {1, 0x0, "111111111111111100000000111"},  // the bands keep what they were
      {1, 0x7FFFFFF, "222222222222222222222222222"},
      {0, 0x1000000 | 0xF, "222200000000000011000000222"},
  };
  // The order of the cases matters, because the awards 24 to 26 keep their state from the case
  // before: the last mask has only bit 24 set, yet 25 and 26 still show 2.
  for (const auto& c : cases) {
    Lua("host.set_answer('Itemwise', 'FindBagItem', " + std::to_string(c.nHeld) + "); host.clear()");
    AwardReply(0, 2, c.nMask);
    EXPECT_EQ(States(), c.szStates) << std::hex << c.nMask;
    EXPECT_EQ(UiEventTexts(632), std::vector<std::string>{""});
  }
  // The bag is searched for the award items of the awards not claimed, in
  // order, from both rows.
  std::vector<int> ids;
  for (const auto& call : Calls("Itemwise", "FindBagItem")) ids.push_back(static_cast<int>(call.Int("id")));
  // The recorded calls were cleared in each round, so these are the searches of the last case. Its
  // mask claims the awards 0 to 3, which leaves 4 to 15; the first six come from row 35 and the
  // rest from row 36.
  EXPECT_EQ(ids, (std::vector<int>{9104, 9105, 9106, 9107, 9108, 9109, 9110, 9111, 9112, 9113, 9114, 9115}));

  // Asked again; an error is shown and changes nothing; an index outside
  // the awards is 0.
  Lua("host.clear()");
  // A reply of kind 1 makes the game ask for the states again, with the same bytes as the query
  // for award -1.
  EXPECT_EQ(SentDuring([&] { AwardReply(0, 1, 0xFFFF); }, 6), std::string("\x02\x7c\x00\x02\x00\xff", 6));
  AwardReply(24013, 2, 0);
  EXPECT_TRUE(UiEventTexts(632).empty());
  ASSERT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind")[0].Int("id"), 24013);
  // This is still the state of the last case: neither the mask of the kind 1 reply nor that of the
  // failed one was taken over.
  EXPECT_EQ(States(), "222200000000000011000000222");
  EXPECT_EQ(LuaString("tostring(lua_GetButtonStat(27)) .. tostring(lua_GetButtonStat(-1)) .. select('#', lua_GetButtonStat())"),
            "000");
}

}  // namespace
