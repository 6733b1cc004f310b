// The NPC and route file parsers: what they keep from good, truncated and
// damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/data/MapFiles.h"

namespace {

// Runs the parser with the three keys and keeps just the ids, so a case can compare in one vector
// which blocks survived. NpcBlockFields checks the other fields.
std::vector<int> NpcIds(const std::string& strText) {
  std::vector<int> ids;
  for (const stNpcFileEntry& entry : ParseNpcFile(strText, "npc_id=", "pos=", "show=")) ids.push_back(entry.nId);
  return ids;
}

// The binary case passes its length because a string made from a plain literal would stop at the
// embedded zero. 23 characters, the zero, 23 more and the closing zero make 48.
TEST(MapFilesTest, NpcBlocksUpToTheFirstMissingKeyOrValue) {
  const struct {
    const char* szName;
    std::string text;
    std::vector<int> ids;
  } cases[] = {
      {"two blocks", "npc_id=7\npos=100 200\nshow=1\nnpc_id=8 pos=-5 6 show=0", {7, 8}},
      {"empty", "", {}},
      {"truncated in the position", "npc_id=7 pos=1 2 show=1 npc_id=8 pos=3", {7}},
      {"value missing", "npc_id=7 pos=1 2 show=1 npc_id= pos=3 4 show=1", {7}},
      {"keys out of order end it", "pos=1 2 npc_id=7 show=1", {}},
      {"binary after a block", std::string("npc_id=7 pos=1 2 show=1\0npc_id=8 pos=1 2 show=1", 48), {7}},
      {"huge numbers are clamped", "npc_id=99999999999999 pos=1 2 show=1", {2147483647}},
  };
  for (const auto& c : cases) EXPECT_EQ(NpcIds(c.text), c.ids) << c.szName;
}

// 257 does not fit a byte and -64 has a sign, so a parser that narrowed the show value or dropped
// the minus would fail here.
TEST(MapFilesTest, NpcBlockFields) {
  const std::vector<stNpcFileEntry> entries = ParseNpcFile("npc_id=41 pos=320 -64 show=257", "npc_id=", "pos=", "show=");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].nX, 320);
  EXPECT_EQ(entries[0].nY, -64);
  EXPECT_EQ(entries[0].nShow, 257);
}

// Line breaks and spaces separate keys equally well. The third block lacks its second coordinate,
// so two routes remain.
TEST(MapFilesTest, RouteBlocks) {
  const std::string strText =
      "id 3\nindex 1\ninit_pos 500 600\ninit_dir 90\npatrol_mode 2\n"
      "id 4 index 2 init_pos 7 8 init_dir 0 patrol_mode 1\n"
      "id 5 index 3 init_pos 9";  // cut: the block is lost
  const std::vector<stPatrolRoute> routes = ParseRouteFile(strText);
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_EQ(routes[0].nId, 3);
  EXPECT_EQ(routes[0].nIndex, 1);
  EXPECT_EQ(routes[0].nX, 500);
  EXPECT_EQ(routes[0].nY, 600);
  EXPECT_EQ(routes[0].nDir, 90);
  EXPECT_EQ(routes[1].nId, 4);
  EXPECT_TRUE(ParseRouteFile(std::string(4096, '\xFF')).empty());
}

// The letters add up: r is 1 and t adds 4, while the x after w (2) adds nothing.
TEST(MapFilesTest, ModeLetters) {
  EXPECT_EQ(FileModeFromText("r"), 1);
  EXPECT_EQ(FileModeFromText("rt"), 5);
  EXPECT_EQ(FileModeFromText("wx"), 2);
  EXPECT_EQ(FileModeFromText(nullptr), 0);
}

}  // namespace
