// The UI script event table, in the order the UI scripts know it, and the
// header texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/HeaderTexts.h"
#include "framework/UIEventTable.h"

namespace {

// The ids in table order: ascending from 47 to 656, except where rows stand
// apart.
std::vector<int> ExpectedIdOrder() {
  std::vector<int> ids;
  auto run = [&ids](int nFrom, int nTo) {
    for (int n = nFrom; n <= nTo; ++n) ids.push_back(n);
  };
  auto put = [&ids](std::initializer_list<int> list) { ids.insert(ids.end(), list); };
  run(47, 148);  // 149 to 163 come after 533
  run(164, 224);
  run(226, 230);
  put({225});
  run(231, 433);
  run(435, 439);
  put({434});
  run(440, 449);
  put({452, 451, 450});
  run(453, 479);
  run(484, 487);
  put({480, 483, 481, 482});
  run(488, 493);
  put({505, 506, 494, 495, 496, 497, 499, 500, 498});
  run(501, 504);
  run(507, 518);
  put({515});
  run(519, 524);  // no 525
  run(526, 533);
  run(149, 163);
  run(534, 640);
  put({642, 641});
  run(643, 656);
  return ids;
}

TEST(UIEventTable, RowsStandInTheOrderTheScriptsKnow) {
  ASSERT_EQ(kUIEventTableSize, 610);
  std::vector<int> ids;
  std::set<int> distinct;
  for (const stUIEventRow& row : kUIEventTable) {
    ids.push_back(row.nId);
    distinct.insert(row.nId);
    ASSERT_NE(row.szName, nullptr);
    EXPECT_GT(std::strlen(row.szName), 0u) << row.nId;
  }
  EXPECT_EQ(ids, ExpectedIdOrder());
  EXPECT_EQ(distinct.size(), 609u);
  EXPECT_EQ(distinct.count(525), 0u);
  EXPECT_EQ(*distinct.begin(), 47);
  EXPECT_EQ(*distinct.rbegin(), 656);

  std::vector<int> rowsOf515;
  for (int i = 0; i < kUIEventTableSize; ++i) {
    if (kUIEventTable[i].nId == 515) rowsOf515.push_back(i);
  }
  ASSERT_EQ(rowsOf515.size(), 2u);
  EXPECT_EQ(rowsOf515[1] - rowsOf515[0], 4);
  EXPECT_STREQ(kUIEventTable[rowsOf515[0]].szName, "OnMarriageUpdateJoinMarryPlaceData");
  EXPECT_STREQ(kUIEventTable[rowsOf515[1]].szName, "OnMarriageUpdateJoinMarryPlaceData");
}

TEST(UIEventTable, NamesOfIds) {
  const struct {
    int nId;
    const char* szName;
  } cases[] = {
      {47, "OnUpdateValue"},          {656, "OnSetGodSkillIndex"},       {477, "OnOpenGodBlessCastDlg"},
      {170, "OnUpdateCapabilityValue"}, {408, "OnUpdateBufActivities"},  {225, "OnFamilyQuizProgress"},
      {434, "OnOpenRaffle"},          {450, "GetMascotOp"},              {452, "MascotChallengeOp"},
      {483, "OnShowChooseCharm"},     {494, "OnSetVipText"},             {498, "OnTerrTransCall"},
      {149, "OnOpenHeroPWorldSetting"}, {163, "SetCarnivalTotalSiceNum"}, {641, "OnShowSearchGoodsName"},
      {642, "OnUpdateCallOldFriendDlg"}, {109, "tradeNPC_updateItemBGImage"},
  };
  for (const auto& c : cases) EXPECT_STREQ(FindUIEventName(c.nId), c.szName) << c.nId;
  for (int nId : {0, 46, 525, 657, -1}) EXPECT_EQ(FindUIEventName(nId), nullptr) << nId;

  // The whole table, ids and names in order, as the UI scripts know it
  // (FNV-1a over "id name\n" per row).
  std::uint64_t nDigest = 0xcbf29ce484222325ull;
  for (const stUIEventRow& row : kUIEventTable) {
    const std::string line = std::to_string(row.nId) + " " + row.szName + "\n";
    for (unsigned char c : line) nDigest = (nDigest ^ c) * 0x100000001b3ull;
  }
  EXPECT_EQ(nDigest, 0xbf86db6cbb82b8e9ull);
}

TEST(HeaderTexts, EightTextsOfFourCharacters) {
  for (int n = 1; n <= kHeaderTextCount; ++n) {
    ASSERT_NE(HeaderText(n), nullptr);
    EXPECT_EQ(std::strlen(HeaderText(n)), 4u) << n;
  }
  EXPECT_STREQ(HeaderText(5), "/C42");
  for (int n : {0, 9, -1}) EXPECT_STREQ(HeaderText(n), "");
}

}  // namespace
