// The spring festival through the hub: the experience counted in its maps
// and kept in its file for half an hour, and the lucky roll from the
// request to the marker's arrival and the next board.
#include <gtest/gtest.h>

#include "framework/ByteReader.h"
#include "instances/events/members/SpringAct.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

using eventstest::InProcessHubTest;

constexpr int kMap = 40130001;
// The two halves differ, 5 above and 7 below, so a record that swapped or dropped one of them
// would not match.
constexpr long long kPlayer = 0x0000000500000007LL;
constexpr const char* kFile = "Config/Original/SpringAct.dat";

std::string Int32(std::int32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF);
  return s;
}
std::string Hex(const std::string& bytes) {
  static const char* const kDigits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}
// Sixteen bytes: the low half and the high half of the player's id, the total, and the time cut to
// 32 bits.
std::string XpRecord(long long nPlayer, int nTotal, long long nTime) {
  return Int32(static_cast<std::int32_t>(nPlayer & 0xFFFFFFFF)) + Int32(static_cast<std::int32_t>(nPlayer >> 32)) +
         Int32(nTotal) + Int32(static_cast<std::int32_t>(nTime));
}
// The length is passed because the name's closing zero belongs to its ten bytes. The record count
// then stands at byte 14 and the records begin at byte 18, which the test that reads the file back
// relies on.
std::string XpFile(const std::vector<std::string>& records) {
  std::string bytes = std::string("Mv5Spring\0", 10) + Int32(2) + Int32(static_cast<std::int32_t>(records.size()));
  for (const std::string& r : records) bytes += r;
  return bytes;
}
// A table-73 row: its key, four bytes, then 150 ints.
std::string LevelRow(int nKey, int nIndex, int nValue) {
  // 4 + 4 + 150 * 4 makes the 608 bytes that SetUp gives as the row size.
  std::string row = Int32(nKey) + Int32(0);
  for (int i = 0; i < 150; ++i) row += Int32(i == nIndex ? nValue : 0);
  return row;
}

class SpringActTest : public InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    // Level 3 finds 500 at index 2 of row 3248, and the actor's attribute 103, which is 10, finds
    // 2 at index 9 of row 3242. 500 * 2 is the 1000 expected in the texts.
    Lua("host.add_table{type=73, row_size=608, rows={host.unhex('" + Hex(LevelRow(3248, 2, 500)) + "'), host.unhex('" +
        Hex(LevelRow(3242, 9, 2)) + "')}}");
    Lua("host.set_actor{gid=" + std::to_string(kPlayer) + ", attrs={[103]=10}}");
    Lua("host.set_answer('NPCSystem', 'GetOpenNpcId', 77); host.set_answer('Itemwise', 'FindItemsBySubType', 1)");
    SetServerTime(2020, 2, 10, 20, 0, 0);
    m_nNow = stDateTime(2020, 2, 10, 20, 0, 0).ToTime();
  }
  void Enter(int nMap) { Send(2200, 14, 0, nMap); }
  void Leave(int nMap) { Send(2200, 12, 0, nMap); }
  void Gain(int nAmount) { Send(2600, 1144, 0, nAmount); }
  void Level(int nLevel) { Reply(Pack("bhHB", "4, 0, 117, " + std::to_string(nLevel))); }
  void Reply(const std::string& body) { Send(2700, 112, reinterpret_cast<EventParam>(Body(body))); }
  // A roll reply {4, result, 145, op, data}.
  void Roll(int nOp, const std::string& data, int nResult = 0) {
    Reply(Pack("bhHB", "4, " + std::to_string(nResult) + ", 145, " + std::to_string(nOp)) + data);
  }
  // Twenty cells of five bytes, an id and a count, then one more int. Only the first count varies,
  // so a test can tell from cell 0 which board the hub holds.
  std::string Board(int nFirstCount) {
    std::string board;
    for (int i = 0; i < 20; ++i) board += Int32(30001 + i) + std::string(1, static_cast<char>(i == 0 ? nFirstCount : 1));
    return board + Int32(9);
  }
  // The host's frame time is set before each Update, so 20 frames of 100 ms amount to two seconds.
  void Frames(int nMs, int nCount) {
    for (int i = 0; i < nCount; ++i) {
      Lua("host.frame(" + std::to_string(nMs) + ")");
      m_pHub->Update(static_cast<unsigned>(nMs));
    }
  }
  std::vector<std::string> RollRequests() {
    std::vector<std::string> bodies;
    // Twelve bytes is the length RollRequest builds; whatever follows in the sent body stays out
    // of the comparison.
    for (const auto& call : RequestCalls("LoginMgr", "SendMsg", 112)) bodies.push_back(call.Bytes("body").substr(0, 12));
    return bodies;
  }
  // The byte 2, then 145 as a 16-bit number, the NPC, the operation and four zeros. The operation
  // is one above the script's argument: lua_LuckyRollOprate(1) sends 2.
  static std::string RollRequest(int nNpc, int nOp) {
    return std::string("\x02\x91\x00", 3) + Int32(nNpc) + std::string(1, static_cast<char>(nOp)) + std::string(4, '\0');
  }
  std::vector<int> Reminders() {
    std::vector<int> ids;
    for (const auto& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(static_cast<int>(call.Int("id")));
    return ids;
  }
  std::string File() {
    std::string bytes;
    m_folder.Read(kFile, bytes);
    return bytes;
  }
  long long m_nNow = 0;
};

TEST_F(SpringActTest, ExperienceInTheActivityMapsIsCountedShownAndKeptForHalfAnHour) {
  // The first two records are 1800 and 1799 seconds old, one exactly at the half hour and one just
  // inside it.
  m_folder.Write(kFile, XpFile({XpRecord(kPlayer, 999, m_nNow - 1800), XpRecord(kPlayer, 600, m_nNow - 1799),
                                XpRecord(kPlayer, 700, m_nNow - 1000), XpRecord(42, 50, m_nNow),
                                XpRecord(43, 60, m_nNow - 10)}));
  StartHub();
  Send(2700, 3, reinterpret_cast<EventParam>(Body(std::string(8, '\0'))));
  Gain(100);  // outside the activity's maps: not counted
  Enter(kMap);
  EXPECT_TRUE(UiEventTexts(625).empty()) << "no level reported yet";
  Level(3);
  EXPECT_EQ(UiEventTexts(625), std::vector<std::string>{"1,3,1000,700"}) << "the later own record sets the total";
  Gain(500);
  EXPECT_EQ(UiEventTexts(625).back(), "1,3,1000,1200");
  Level(0);
  Level(200);
  EXPECT_EQ(UiEventTexts(625).back(), "1,200,0,1200") << "a level past the table is worth nothing";
  Level(3);

  // Entering again reads the file afresh: its records are not kept twice.
  Enter(kMap + 1);
  StopHub();
  const std::string file = File();
  // The count at byte 14 needs 18 bytes, so a shorter file ends the test here, before the reads
  // below.
  ASSERT_GE(file.size(), 18u);
  EXPECT_EQ(CByteReader(file.data(), file.size()).I32(14), 4) << "two own, the other player's and the session's";
  // The session's record comes last. The 500 gained earlier is not in it, because the second entry
  // set the total back to the file's 700.
  const std::string last = file.substr(file.size() - 16);
  EXPECT_EQ(last, XpRecord(kPlayer, 700, m_nNow - 1000)) << "the total read back at the second entry";

  // Within half an hour a fresh hub goes on from the saved total.
  StartHub();
  Send(2700, 3, reinterpret_cast<EventParam>(Body(std::string(8, '\0'))));
  Enter(kMap);
  Level(3);
  EXPECT_EQ(UiEventTexts(625).back(), "1,3,1000,700");
}

TEST_F(SpringActTest, LeavingTheMapsEndsTheCountAndSavesNothing) {
  StartHub();
  Send(2700, 3, reinterpret_cast<EventParam>(Body(std::string(8, '\0'))));
  Enter(kMap);
  Level(3);
  Gain(500);
  Lua("host.clear()");
  Leave(kMap);
  EXPECT_EQ(UiEventTexts(625), std::vector<std::string>{"0"});
  EXPECT_EQ(UiEventTexts(433).size(), 1u);
  // The count of texts stays at one after this gain, so leaving the map also stopped the display.
  Gain(500);
  EXPECT_EQ(UiEventTexts(625).size(), 1u);
  Enter(kMap);
  Lua("host.clear()");
  Enter(10001);  // another map while in the activity
  EXPECT_EQ(UiEventTexts(625), std::vector<std::string>{"0"});
  StopHub();
  EXPECT_FALSE(m_folder.Exists(kFile));
}

TEST_F(SpringActTest, ARollGoesFromTheRequestThroughTheDiceToOneArrivalAndTheNextBoard) {
  StartHub();
  Roll(1, Board(100));
  FillBuffer(0x55);
  Lua("host.clear(); lua_LuckyRollOprate(1)");
  EXPECT_EQ(RollRequests(), std::vector<std::string>{RollRequest(77, 2)});
  // Both calls are refused while the first roll waits for its reply, yet one reminder is shown for
  // the two.
  Lua("host.clear(); lua_LuckyRollOprate(1); lua_LuckyRollOprate(3)");
  EXPECT_TRUE(RollRequests().empty()) << "one roll at a time";
  EXPECT_EQ(Reminders(), std::vector<int>{31672});

  // The total 10, four zero bytes, and the 5 that comes back in the text "1,5".
  Roll(2, std::string(1, 10) + std::string(4, '\0') + Int32(5));
  EXPECT_EQ(UiEventTexts(626).back(), "1,5");
  Frames(100, 20);  // the four dice roll and settle one after the other
  // Cleared first so that the frames counted below come from a single drawing. A settled die is
  // recognised by its a3 of 12.
  Lua("host.clear(); host.custom_draw(117)");
  int nSettled = 0;
  for (const auto& call : Calls("Image", "DrawFrame")) nSettled += call.Int("a3") == 12 ? 1 : 0;
  EXPECT_EQ(nSettled, 4);
  Lua("host.clear()");
  Frames(100, 30);
  EXPECT_EQ(RollRequests(), std::vector<std::string>{RollRequest(0, 3)}) << "the arrival is told once";
  EXPECT_EQ(UiEventTexts(626), std::vector<std::string>{"3,10"});

  Roll(3, Board(1));
  Lua("host.clear()");
  // Two seconds after the new board there is still no text; the third second brings it.
  Frames(1000, 2);
  EXPECT_TRUE(UiEventTexts(626).empty());
  Frames(1000, 1);
  EXPECT_EQ(UiEventTexts(626), std::vector<std::string>{"2"});
  Lua("host.clear(); lua_LuckyRollOprate(3)");
  EXPECT_EQ(RollRequests(), std::vector<std::string>{RollRequest(77, 4)}) << "the roll is over";
}

TEST_F(SpringActTest, TotalsPastTheBoardArriveOnceAndImpossibleTotalsDoNotAnimate) {
  StartHub();
  Roll(1, Board(5));
  struct Case {
    int nTotal;
    std::vector<std::string> arrivals;
  };
  // Four dice give 4 to 24, so 3, 25 and -1 are out of range. The marker arrives at the total
  // modulo the 20 cells: 22 ends on cell 2 and 24 on cell 4.
  const Case cases[] = {{22, {"3,2"}}, {24, {"3,4"}}, {4, {"3,4"}}, {3, {}}, {25, {}}, {-1, {}}};
  for (const Case& c : cases) {
    Lua("host.clear(); lua_LuckyRollOprate(1)");
    Roll(2, std::string(1, static_cast<char>(c.nTotal)) + std::string(4, '\0') + Int32(5));
    Frames(100, 25);
    Frames(5000, 3);  // long frames: past the total at once
    // Besides its arrival, a possible total leaves one more text, while an impossible one leaves
    // none at all. The subtraction is unsigned, so fewer texts than arrivals would wrap to a huge
    // number and fail.
    EXPECT_EQ(UiEventTexts(626).size() - c.arrivals.size(), c.arrivals.empty() ? 0u : 1u) << c.nTotal;
    std::vector<std::string> arrivals;
    for (const std::string& text : UiEventTexts(626)) {
      if (text.rfind("3,", 0) == 0) arrivals.push_back(text);
    }
    EXPECT_EQ(arrivals, c.arrivals) << c.nTotal;
    // Adding 20 and taking the remainder again keeps the cell within 0 to 19 for a negative total:
    // -1 % 20 is -1, and -1 + 20 is 19.
    Lua("host.clear(); host.draw_cell(1572, " + std::to_string((c.nTotal % 20 + 20) % 20) + ", 100, 100, 40, 40)");
    // The roll has to be over before the next case, whose own request would otherwise be refused.
    Frames(31000, 1);  // no board comes: the roll times out
  }
  EXPECT_EQ(Reminders(), std::vector<int>{});
}

TEST_F(SpringActTest, TheBoardDrawsItsCellsAndTheirTipsAndErrorsChangeNothing) {
  StartHub();
  Lua("host.clear(); lua_LuckyRollOprate(0)");
  EXPECT_EQ(RollRequests(), std::vector<std::string>{RollRequest(77, 1)});
  Roll(1, Board(100));
  Lua("host.clear(); lua_LuckyRollOprate(0)");
  EXPECT_TRUE(RollRequests().empty()) << "the board is there";
  // The count 7 differs from the 100 already there, so a board taken from this reply would show in
  // cell 0.
  Roll(4, Board(7), 31);
  EXPECT_EQ(Reminders(), std::vector<int>{31});
  Lua("host.clear(); host.draw_cell(1572, 0, 100, 100, 40, 40)");
  const auto texts = Calls("Draw", "DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text("text"), "100") << "the error reply left the board as it was";
  bool bThreeDigits = false;
  for (const auto& call : Calls("Image", "Draw")) bThreeDigits = bThreeDigits || call.Text("source").find("ItemNum3") != std::string::npos;
  EXPECT_TRUE(bThreeDigits);
  // SetUp lets this query answer 1; with 0 the roll stops at a reminder.
  Lua("host.set_answer('Itemwise', 'FindItemsBySubType', 0); host.clear(); lua_LuckyRollOprate(1)");
  EXPECT_EQ(Reminders(), std::vector<int>{25074});
  EXPECT_TRUE(RollRequests().empty());
  // Nothing is compared after these draws: they have to return even with coordinates at the limits
  // of int.
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    Lua("host.draw_cell(1572, 0, " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
        std::to_string(r.h) + ")");
  }
  Lua("host.callback(31, 1572, host.pack('ii', 1572, 25) .. string.rep('\\0', 4096))");
}

}  // namespace
