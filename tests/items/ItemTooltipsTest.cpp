// The item tooltips, compared line by line: the tooltip builder's
// composites, sections and footer, and the tooltips of equipment, pets,
// suits through the set check, skill records, cards and battle mounts.
#include "tests/items/ItemwiseTest.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>

#include "framework/HeaderTexts.h"
#include "protocol/items/Records.h"

namespace {

using itemtest::Fields;
using itemtest::Record;
using itemtest::stData;

// Splits at newlines and keeps blank lines in the middle, so "a\n\nb" gives three entries, while a
// newline at the very end adds none. A null tooltip gives an empty list, which makes a comparison
// fail instead of crashing. Working byte by byte suits GBK text, since no second byte of a
// character has the value of a newline.
std::vector<std::string> Lines(const char* szTip) {
  std::vector<std::string> lines;
  if (szTip == nullptr) return lines;
  std::string line;
  for (const char* p = szTip; *p != 0; ++p) {
    if (*p == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += *p;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

class Tooltips : public itemtest::ItemwiseTest {
 protected:
  harness::CActorStandIn& Player() { return Host().Pack<harness::CWorldPack>().ActorMgr().Main(); }
  // The answers of a host module or of a neighbour's stand-in.
  harness::CAnswers& Answers(const char* szKey) {
    harness::INeighbourStandIn* pStandIn = Host().StandIn(szKey);
    return pStandIn != nullptr ? pStandIn->Answers() : *Host().Registry().AnswersOf(szKey);
  }
  void ServerTime(std::int64_t n) { Lua("host.set_server_time(" + std::to_string(n) + ")"); }
  const char* Tip(IItemInstance* pItem, stItemTipRecord* pRecord = nullptr, bool bOneLine = false, int nMode = 0) {
    return pItem != nullptr && pItem->GetView() != nullptr ? pItem->GetView()->BuildTip(pRecord, bOneLine, nMode) : nullptr;
  }
  // The equip_data offsets count from the start of the block inside the item data, so they need
  // this added before they are used with stData or with a reader over the whole data.
  static std::size_t Block(std::size_t nOffset) { return item_data::kBlock + nOffset; }
  void Dump(const char* szTip) {
    for (const std::string& line : Lines(szTip)) std::printf("| %s\n", line.c_str());
  }
};

}  // namespace

namespace {

// ---- the tooltip builder over general items

constexpr int kDraught = 2010201;  // class ':' sub-type 99
constexpr int kLetter = 2010202;   // class 52: the list builder
constexpr int kOil = 2010203;      // class 'D': the generic builder
constexpr int kManual = 2010204;   // class '8' sub-type 209: a book
constexpr int kStone = 2010205;    // class 'C' sub-type 230: a stone gear
constexpr int kBead = 2010206;     // class ':' sub-type 262: an HP/MP bead
constexpr int kSpirit = 2010207;   // class 71 sub-type 221: a weapon spirit
constexpr int kEssence = 2010208;  // class 'H' sub-type 259
constexpr int kPlain = 2010209;    // class 'D', no price, no bounds
constexpr int kTrump = 2010210;    // class 'F': the module builder
constexpr int kCounter = 20758040;

class BuilderTips : public Tooltips {
 protected:
  void BeforeStart() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kDraught}, {"class", ':'}, {"sub_type", 99}, {"name", "回春丹"}, {"quality", 2},
                              {"bind_type", 1}, {"description", "恢复生命"}, {"min_level", 10}, {"max_level", 1},
                              {"no_restriction", 1}, {"price", 30}, {"currency", 1}, {"timed", 4}, {"extra_a", 2},
                              {"extra_b", 5}}),
           Record("general", {{"id", kLetter}, {"class", 52}, {"sub_type", 144}, {"name", "密信"}, {"quality", 0},
                              {"description", "送往城中"}}),
           Record("general", {{"id", kOil}, {"class", 'D'}, {"sub_type", 300}, {"name", "灯油"}, {"quality", 5},
                              {"min_level", 1}, {"max_level", 0}, {"no_restriction", 1}}),
           Record("general", {{"id", kManual}, {"class", '8'}, {"sub_type", 209}, {"name", "天书"}, {"min_level", 20},
                              {"max_level", 0}, {"description", "一本书"}}),
           Record("general", {{"id", kStone}, {"class", 'C'}, {"sub_type", 230}, {"key_hidden", 1}, {"name", "宝钻"},
                              {"quality", 3}, {"group", 5}, {"extra_a", 100}, {"extra_b", 250}}),
           Record("general", {{"id", kBead}, {"class", ':'}, {"sub_type", 262}, {"key_hidden", 1}, {"name", "灵珠"}}),
           Record("general", {{"id", kSpirit}, {"class", 71}, {"sub_type", 221}, {"name", "器灵"}, {"quality", 1},
                              {"extra_b", 7}}),
           Record("general", {{"id", kEssence}, {"class", 'H'}, {"sub_type", 259}, {"key_hidden", 1}, {"name", "精魄"},
                              {"quality", 3}, {"extra_a", 6}}),
           Record("general", {{"id", kPlain}, {"class", 'D'}, {"sub_type", 300}, {"name", "木片"}, {"no_restriction", 1},
                              {"lock_shown", 1}}),
           Record("general", {{"id", kTrump}, {"class", 'F'}, {"sub_type", 300}, {"name", "法宝"}}),
           Record("general", {{"id", kCounter}, {"class", 51}, {"name", "计数牌"}})});
    // The bead table (the twelfth) and the essence attribute table (the eleventh).
    Table(item_tables::kFileTwelfth, 40,
          {Record("general", {{"id", kBead}, {"@4:i", 1000}, {"@8:h", 5}, {"@10:i", 2000}, {"@14:h", 6}, {"@16:i", 300},
                              {"@20:h", 7}, {"@22:i", 400}, {"@26:h", 8}, {"@28:b", 30}, {"size", 40}})});
    // Bytes 0 and 51 come back in the essence test as the attribute id and the number in brackets
    // after an entry: 9 for attribute 21 and 4 for attribute 18. The text at byte 2 is what an
    // essence is named after.
    Table(item_tables::kFileEleventh, 56,
          {Record("general", {{"@0:h", 21}, {"@2", std::string("烈焰")}, {"@51:h", 9}, {"@53:h", 2}, {"size", 56}}),
           Record("general", {{"@0:h", 18}, {"@2", std::string("寒冰")}, {"@51:h", 4}, {"@53:h", 1}, {"size", 56}})});
    // Weapon spirits (102), their owners (48) and experience rows (73).
    ResourceTable(102, 30, {Record("general", {{"id", 7}, {"@8:b", 5}, {"@14:b", 21}, {"@16:h", 100}, {"@18:h", 40},
                                              {"size", 30}})});
    // The three columns are added up: a spirit at level 2 with 5 experience shows the first two
    // plus its own, 10 + 20 + 5 = 35, against the whole row, 60.
    ResourceTable(73, 16, {Record("general", {{"id", 3136}, {"@4:i", 10}, {"@8:i", 20}, {"@12:i", 30}, {"size", 16}})});
  }
};

TEST_F(BuilderTips, AConsumableShowsItsSectionsInOrder) {
  Player().SetAttribute(103, 35);
  // 3601 seconds are one more than an hour and show as 2 hours, since the remaining time is
  // rounded up. The parameter value 3 is the number of uses left. The record's maximum level of 1
  // counts as none, so the level line shows 10 alone and is not red for a player of level 35.
  IItemInstance* pItem = Put(1, 0, kDraught, 2, stData().TimeLimit(4, 3601).Put32(item_data::kParamValue, 3));
  EXPECT_EQ(Lines(Tip(pItem)), (std::vector<std::string>{
                                   "/F12/C02回春丹/C00",
                                   "/F10拾取后绑定",
                                   "剩余次数：3/C00",
                                   "恢复生命",
                                   "/C00使用等级：10",
                                   "/C00售价：30 银票",
                                   "剩余时间：2小时",
                                   "时限类型：限时",
                               }));
}

TEST_F(BuilderTips, TheKindFiveViewUsesTheListBuilder) {
  Answers(keys::kMentorUILogic).Set("GetItemCounts.first", 2);
  Answers(keys::kMentorUILogic).Set("GetItemCounts.second", 5);
  // ListItems answers with the number of entries, and an entry is then read by its index. The
  // second one has no count set, so its line is the bare name, while the first shows its count of
  // 3 in brackets.
  Answers(keys::kItemList).Set("ListItems", 2);
  Answers(keys::kItemList).Set("ListItems.id0", kDraught);
  Answers(keys::kItemList).Set("ListItems.count0", 3);
  Answers(keys::kItemList).Set("ListItems.id1", kOil);
  IItemInstance* pItem = Put(1, 0, kLetter, 1, stData().Bound(1));
  EXPECT_EQ(Lines(Tip(pItem)), (std::vector<std::string>{
                                   "/F12/C00密信/C00",
                                   "/F10任务物品",
                                   "已绑定",
                                   "不可出售",
                                   "送往城中",
                                   "师徒次数：2-5",
                                   "回春丹（3）",
                                   "灯油",
                               }));
}

TEST_F(BuilderTips, LevelBoundsOfOneAndZeroAreNone) {
  Player().SetAttribute(103, 50);
  // Minimum 1, maximum 0: no line; quality 5: no tag; a sub-type above 285: no name.
  EXPECT_EQ(Lines(Tip(Put(1, 0, kOil, 1))), (std::vector<std::string>{"/F12灯油/C00", "/F10"}));
}

// The parameter value is one above the maximum it sets: 31 gives the range 20-30, and a player of
// level 31 is already too high, while the experience line quotes 31 itself as the bound to stay
// under. Without data the record's maximum of 0 is no limit, so level 80 gets no red tag (/C04).
TEST_F(BuilderTips, ABookOfMaximumZeroIsNeverRedAndOneWithAnInjectedMaximumIs) {
  const struct {
    const char* szCase;
    int nLevel;
    stData data;
    const char* szLine;
  } cases[] = {
      {"no data: maximum 0 is none", 80, stData(), "/C00等级需求     20"},
      {"below the minimum", 15, stData(), "/C04等级需求     20/C00"},
      {"injected: maximum 30, met", 25, stData().Put32(item_data::kParamValue, 31), "/C00等级需求     20-30"},
      {"injected: maximum 30, above", 31, stData().Put32(item_data::kParamValue, 31), "/C04等级需求     20-30/C00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Player().SetAttribute(103, c.nLevel);
    const std::vector<std::string> lines = Lines(Tip(Put(1, 0, kManual, 1, c.data)));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], c.szLine);
  }
  // The injected book's experience lines.
  const std::vector<std::string> lines = Lines(Tip(Put(1, 0, kManual, 1, stData().Put32(item_data::kParamValue, 31))));
  EXPECT_EQ(lines[2], "/C01已注入经验的有字天书，小于/C00/C1631/C00/C01一本书/C00");
  EXPECT_EQ(lines[3], "/C16本书经验     200/0");
}

// The stones multiply the record's value by their percentage, one after the other: 100 x 1.4^5 x
// 1.2^2 is about 774.5, shown as 774, and the gain over 100 is 674%. The 130 line has no stones
// and changes nothing. Entries are byte pairs of kind and count, so 0x02010503 reads from its low
// byte as 3, 5, 1, 2. The counts add up to 7 of 8.
TEST_F(BuilderTips, AStoneGearCountsItsStones) {
  // Entries {kind 3, 5 stones}, {kind 1, 2 stones}, {kind 0: empty}.
  IItemInstance* pItem = Put(1, 0, kStone, 1, stData().Put32(item_data::kStoneEntries, 0x02010503)
                                                  .Put32(item_data::kStoneGrade, 1));
  const std::string attr = Logic().GetIdName(5);
  EXPECT_EQ(Lines(Tip(pItem)), (std::vector<std::string>{
                                   "/F12/C05刚烈宝钻（/C005/C07★/C000/C05★/C002/C02★）/C00",
                                   "/F10" + attr + "：+774 (+674%)",
                                   "镶嵌宝石：（7/8）",
                                   "宝石加成：",
                                   "/C07140★5/C00",
                                   "/C05130★0/C00",
                                   "/C02120★2/C00",
                                   "/C00等级：0/101",
                               }));
  // Nine stones of kind 3 keep the plain name; as many as three full
  // entries hold multiply to no more than the int holds.
  pItem = Put(1, 1, kStone, 1, stData().Put8(item_data::kStoneEntries, 3).Put8(item_data::kStoneEntries + 1, 9));
  EXPECT_EQ(Lines(Tip(pItem))[0], "/F12/C05宝钻（/C009/C07★/C000/C05★/C000/C02★）/C00");
  // The writes fill three entries with 255 stones apiece, of kinds 3, 1 and 3. The product is far
  // beyond an int, so the value stops at 2147483647 and the percentage, that value less the base
  // of 100, at 2147483547.
  pItem = Put(1, 2, kStone, 1, stData().Put32(item_data::kStoneEntries, 0xFF01FF03).Put8(item_data::kStoneEntries + 4, 3)
                                   .Put8(item_data::kStoneEntries + 5, 255));
  EXPECT_EQ(Lines(Tip(pItem))[1], "/F10" + attr + "：+2147483647 (+2147483547%)");
}

TEST_F(BuilderTips, AnHpMpBeadInUseSaysSoAndShowsItsRecordsReserves) {
  IItemInstance* pItem = Put(1, 3, kBead, 1);
  pItem->SetUid(77);
  // The answer 3 is the cell this bead lies in, which makes it the one in use and adds the line
  // saying so. The amounts after the slashes and the recovery values come from the bead's row:
  // 1000 with 5 and 2000 with 6 for the character, 300 with 7 and 400 with 8 for the pet. The 30
  // is the interval in seconds.
  Answers(keys::kHpMpContainer).Set("GetContainerBagIndex", 3);
  EXPECT_EQ(Lines(Tip(pItem)), (std::vector<std::string>{
                                   "/F12/C00灵珠/C00",
                                   "/F10/C00已装备使用，可通过永乐城药店老板卸载",
                                   "/C00生效间隔  30秒",
                                   "/C34角色",
                                   "/C00生命储量:  100/1000",
                                   "生命恢复:  5",
                                   "法力储量:  200/2000",
                                   "法力恢复:  6",
                                   "/C34宠物",
                                   "/C00生命储量:  30/300",
                                   "生命恢复:  7",
                                   "法力储量:  40/400",
                                   "法力恢复:  8",
                               }));
}

TEST_F(BuilderTips, AWeaponSpiritShowsItsGrowthAndItsNextLevel) {
  stData data;
  // The percentage of 50 halves the number shown in front: 92 of 184 now and 116 of 232 at the
  // next level, with the full value in brackets. The item finds its spirit row through the
  // record's extra_b, 7, which is the row's id.
  data.Put8(item_data::kSpiritLevel, 2).Put32(item_data::kSpiritExperience, 5).Put8(item_data::kSpiritPercent, 50)
      .Put8(item_data::kOriginKind, 5);
  std::memcpy(data.bytes + item_data::kPlayerName, "张三", std::strlen("张三"));
  IItemInstance* pItem = Put(1, 0, kSpirit, 1, data);
  ASSERT_EQ(pItem->GetKind(), 20);
  char szNow[64], szNext[64];
  std::snprintf(szNow, sizeof szNow, "/C34%-17s+92/C27(184)/C34", Logic().GetIdName(21));
  std::snprintf(szNext, sizeof szNext, "/C34%-17s+116/C27(232)/C34", Logic().GetIdName(21));
  stItemTipRecord record;
  EXPECT_EQ(Lines(Tip(pItem, &record)), (std::vector<std::string>{
                                            "/F12/C00器灵/C00 - 野生/C00",
                                            "/F10器灵档次：5",
                                            "器灵等级：2",
                                            "",
                                            "/C14器灵经验：35/60",
                                            szNow,
                                            "/C00下一级 ",
                                            szNext,
                                            "/C00",
                                            "/C30来自玩家“张三”",
                                            "/C00",
                                        }));
  EXPECT_EQ(record.nResult, 1);
  // A level of 255 reads no further than the experience row holds.
  IItemInstance* pHigh = Put(1, 1, kSpirit, 1, stData().Put8(item_data::kSpiritLevel, 255));
  // The sum ends with the row's third column, 10 + 20 + 30, whatever the level byte says, so that
  // byte must not select columns without a bound.
  EXPECT_EQ(Lines(Tip(pHigh))[4], "/C14器灵经验：60/60");
}

// An entry has the attribute id in its low 16 bits and the value in the high 16: 0x000A0015 is
// attribute 21 with 10. That is the highest of the three values, so the name takes the text 烈焰
// from the row of attribute 21. Values are printed as stored, even 10 where the number in brackets
// is 9. The last line takes its 6 from the record's extra_a.
TEST_F(BuilderTips, AnIdentifiedEssenceIsNamedAfterItsStrongestAttribute) {
  IItemInstance* pItem =
      Put(1, 0, kEssence, 1, stData().Put8(item_data::kIdentified, 1).Put8(item_data::kEntryCount, 3)
                                 .Put32(item_data::kEntries, 0x000A0015).Put32(item_data::kEntries + 4, 0x00060015)
                                 .Put32(item_data::kEntries + 8, 0x00050012));
  char szEntry[3][64];
  std::snprintf(szEntry[0], sizeof szEntry[0], "/C01%-13s＋%-5d/C00(%d)", Logic().GetIdName(21), 10, 9);
  std::snprintf(szEntry[1], sizeof szEntry[1], "/C01%-13s＋%-5d/C00(%d)", Logic().GetIdName(21), 6, 9);
  std::snprintf(szEntry[2], sizeof szEntry[2], "/C01%-13s＋%-5d/C00(%d)", Logic().GetIdName(18), 5, 4);
  EXPECT_EQ(Lines(Tip(pItem)), (std::vector<std::string>{
                                   "/F12/C05双烈焰精魄(已鉴定)/C00",
                                   "/F10",
                                   "",
                                   "/C00减少坐骑被击落概率 ＋5%",
                                   "/C00坐骑移动速度       ＋5%",
                                   szEntry[0],
                                   szEntry[1],
                                   szEntry[2],
                                   "每十分钟消耗精华   6",
                               }));
}

TEST_F(BuilderTips, ACounterItemShowsItsCounter) {
  Answers(keys::kTipCounters).Set("GetCounters.1", 7);
  EXPECT_EQ(Lines(Tip(Put(1, 0, kCounter, 1))),
            (std::vector<std::string>{"/F12/C00计数牌/C00", "/F10", "已完成次数：7/C00"}));
}

TEST_F(BuilderTips, TheFooterNamesTheLockAndTheUnlockDate) {
  // The clock is fixed because the countdown is the lock time less the server time, split into
  // days, hours and minutes with the seconds dropped. So 90061 seconds are 1 day, 1 hour and 1
  // minute with a second lost, and 3700 are 1 hour and 1 minute. This rounds down, unlike the time
  // limits of items, which round up.
  ServerTime(1700000000);
  const struct {
    const char* szCase;
    std::int32_t nLock;
    int nState;
    const char* szLine;
  } cases[] = {
      {"locked", -1, 1, "已锁定"},
      {"the second fixed value", -2, 0, "锁定中"},
      {"a day and more", 1700000000 + 90061, 2, "解锁中（1天1小时1分钟后解锁）"},
      {"under an hour", 1700000000 + 120, 2, "解锁中（2分钟后解锁）"},
      {"hours", 1700000000 + 3700, 2, "解锁中（1小时1分钟后解锁）"},
      {"passed, the record names it", 5, 0, "已解除锁定"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    IItemInstance* pItem = Put(1, 0, kPlain, 1, stData().Put32(item_data::kLockTimeGeneral, c.nLock));
    // No price from the trade module nor the record: no price line.
    EXPECT_EQ(Lines(Tip(pItem)), (std::vector<std::string>{"/F12/C00木片/C00", std::string("/F10") + c.szLine}));
    // State and text are separate answers: -2 shows a lock text although its state is 0, the same
    // state as that of a lock whose time has passed.
    EXPECT_EQ(Logic().GetTimeLockState(pItem), c.nState);
  }
  // Once the lock time has passed, a stored unlock time is shown as a day and an hour. 1700000000
  // plus 5 hours falls at 03:13 in UTC; the expected hour 11 is that moment at UTC+8, with the
  // minutes left out.
  IItemInstance* pItem = Put(1, 0, kPlain, 1, stData().Put32(item_data::kLockTimeGeneral, 5)
                                                  .Put32(item_data::kUnlockTime[0], 1700000000 + 5 * 3600));
  EXPECT_EQ(Lines(Tip(pItem)).back(), "2023年11月15日11时解锁");
}

// Up to 100 seconds are shown as seconds; beyond that a larger unit is used and rounded up. So 101
// becomes 2 minutes, 3600 is exactly 1 hour and 3601 already 2, and 86401 is 2 days. At zero the
// red expiry text takes the place of the amount.
TEST_F(BuilderTips, ATimeLimitBeforeAndAfterItRunsOut) {
  const struct {
    int nSeconds;
    const char* szLine;
  } cases[] = {
      {100, "剩余时间：100秒"},   {101, "剩余时间：2分钟"}, {3600, "剩余时间：1小时"},
      {3601, "剩余时间：2小时"},  {86400, "剩余时间：1天"},  {86401, "剩余时间：2天"},
      {0, "/C04时限已到/C00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nSeconds);
    const std::vector<std::string> lines = Lines(Tip(Put(1, 0, kDraught, 1, stData().TimeLimit(4, c.nSeconds))));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], c.szLine);
  }
}

TEST_F(BuilderTips, ATooLongTooltipIsCutBetweenCharactersAndTerminated) {
  IItemInstance* pItem = Put(1, 0, kTrump, 1);
  // One extra byte in front shifts the two-byte characters by one, so with one of the two pads the
  // limit falls in the middle of a character. 700 characters are 1400 bytes, so one group of lines
  // is enough to pass the limit of 1279.
  for (const char* szPad : {"", "x"}) {
    SCOPED_TRACE(std::string("pad '") + szPad + "'");
    std::string text = szPad;
    for (int i = 0; i < 700; ++i) text += "长";
    // The module builder shows both groups of the trump module's lines.
    Answers(keys::kTrumpSystem).SetText("WriteTipLinesA", text);
    Answers(keys::kTrumpSystem).SetText("WriteTipLinesB", text);
    const char* szTip = Tip(pItem);
    const std::size_t n = std::strlen(szTip);
    // The length is 1279 when a character ends exactly there and 1278 when the next one would have
    // been halved; anything shorter would mean that whole characters were lost.
    EXPECT_LE(n, 1279u);
    EXPECT_GE(n, 1278u);
    std::size_t nChars = 0;
    while (nChars < n) nChars += static_cast<unsigned char>(szTip[nChars]) >= 0x81 ? 2 : 1;
    // A lead byte is counted as two, so a half character at the end would carry the count to n +
    // 1.
    EXPECT_EQ(nChars, n) << "no half character at the end";
  }
}

// ---- equipment

namespace ed = equip_data;
constexpr int kSword = 2110001;
constexpr int kCrown = 2110002;  // a head decoration of a suit
constexpr int kSoul = 31200001;

class EquipTips : public Tooltips {
 protected:
  // The numbered columns of the sword come back in its preview: 10 and 20 at 802 and 804 are the
  // attack range, 5 at 810 and 100 at 814 belong to attributes 25 and 5, and the entry at 822 is
  // attribute 21 with flag 2 and value 15, printed as 15%.
  void BeforeStart() override {
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSword}, {"name", "青锋剑"}, {"class", 1}, {"sub_type", 81}, {"quality", 3},
                                {"part", 2}, {"min_level", 30}, {"max_level", 0}, {"max_durability", 5000},
                                {"repairable", 1}, {"dismantlable", 1}, {"restriction2", 1}, {"bind_kind", 1},
                                {"saleable", 1}, {"sockets", 2}, {"@802:h", 10}, {"@804:h", 20}, {"@810:h", 5},
                                {"@814:h", 100}, {"@822:b", 21}, {"@823:b", 2}, {"@824:h", 15}, {"@1924:i", 901}}),
           Record("equipment", {{"id", kCrown}, {"name", "凤冠"}, {"class", 6}, {"sub_type", 107}, {"quality", 7},
                                {"category", 2}, {"max_durability", -1}, {"restriction1", 1}, {"suit", 40},
                                {"growth_multiple", 150}, {"time_kind", 1}})});
    // Row n holds what refine level n adds, and the levels add up: level 1 gives 3, level 2 gives
    // 3 + 4 = 7. Levels past the last row add nothing more.
    ResourceTable(25, 8, {Record("general", {{"id", 1}, {"@4:h", 3}, {"size", 8}}),
                          Record("general", {{"id", 2}, {"@4:h", 4}, {"size", 8}})});
    ResourceTable(39, 36, {Record("general", {{"id", kSoul}, {"@4", std::string("魂·")}, {"size", 36}})});
    ResourceTable(77, 366, {Record("general", {{"id", 901}, {"@46:b", 18}, {"@48:h", 50}, {"@54:b", 21}, {"@56:h", 9},
                                              {"size", 366}})});
    ResourceTable(24, 40, {Record("general", {{"id", 40}, {"@4", std::string("凤仪")}, {"size", 40}})});
    // The crown's growth of 255 matches this row's first column, and the second, 900, is the bound
    // printed after its power, 321/900.
    Host().RecordLoader().AddTable(item_tables::kFileHeadDecoration, 4).AddRow(
        Record("general", {{"@0:h", 255}, {"@2:h", 900}, {"size", 4}}));
  }
  void SetUpPlayer() {
    Player().SetAttribute(103, 35);
    Player().m_nCategory = 2;
    Answers(keys::kLoginMgr).SetText("GetProfessionName0", "通用");
    Answers(keys::kTradeNPCSystem).Set("GetItemPrice", 500);
  }
  // The width counts bytes, not characters: a Chinese name of two characters takes 4 in GBK and
  // gets 8 spaces. A name wider than the column is not cut to it.
  static std::string Padded(const char* szName, int nWidth = 12) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%-*s", nWidth, szName);
    return sz;
  }
  std::string Name(int nAttr) { return Logic().GetIdName(nAttr); }
  // Filled data of a refined, bound sword with an extra, a fashion entry,
  // a soul and one of two sockets filled.
  stData RefinedSword(int nRefine) {
    stData data;
    data.Put8(item_data::kDataKind, 1).Bound(1);
    // Durability is stored in hundredths: 3000 of 5000 shows as 30-50.
    data.Put32(Block(ed::kDurability), 3000).Put32(Block(ed::kMaxDurability), 5000).Put8(Block(ed::kRefine), nRefine);
    // An attribute entry has its kind in the low byte, a flag in the next and the value in the
    // high 16 bits. These two are kind 16 with 12 and kind 17 with 22, which together make the
    // attack range 12-22. The fifth entry, 16 bytes on, is kind 25 with 6.
    data.Put32(Block(ed::kBaseAttrs), 0x000C0010).Put32(Block(ed::kBaseAttrs + 4), 0x00160011);
    data.Put32(Block(ed::kBaseAttrs + 16), 0x00060019);
    // The first extra is kind 15 with 10, which the tooltip turns into kind 14 with 44. The second
    // is kind 21 with 3, and its flag 2 makes that a percentage.
    data.Put8(Block(ed::kExtraCount), 2).Put32(Block(ed::kExtras), 0x000A000F).Put32(Block(ed::kExtras + 4), 0x00030215);
    data.Put8(Block(ed::kFashionCount), 1).Put32(Block(ed::kFashions), 0x001E0012);
    data.Put8(Block(ed::kSockets), 2).Put8(Block(ed::kFilledSockets), 1);
    // The filled socket's record is a kind byte followed by two attribute entries, at 1 and 5.
    // Kind 71 with 1234 shows as 12.34, so its value is in hundredths; kind 12 has flag 2 and
    // shows its 5 as 5.00%.
    data.Put8(Block(ed::kSocketRecords), 2).Put32(Block(ed::kSocketRecords + 1), 0x04D20047)
        .Put32(Block(ed::kSocketRecords + 5), 0x0005020C);
    data.Put32(Block(ed::kSoulId), kSoul);
    return data;
  }
  // The soul's id is also the id of its skill. The prefix in the title comes from table 39 and the
  // skill text from this record, so a test that expects the skill lines has to call this as well.
  void SetUpSoul() {
    Pack().Skills().SetSkillRecord(kSoul, Record("skill", {{"id", kSoul}, {"name", "破军"}, {"description", "攻击提升"},
                                                            {"kind", 26}}));
  }
};

// Without item data the tooltip falls back on the record: both durability numbers are its maximum,
// both sockets are shown as empty, and the title has no refine level.
TEST_F(EquipTips, AnUnrefinedPreviewShowsTheRecordsDefaults) {
  SetUpPlayer();
  EXPECT_EQ(Lines(Tip(Put(1, 0, kSword, 1))), (std::vector<std::string>{
                                                  "/F12/C13青锋剑/C00",
                                                  "/F10拾取后绑定",
                                                  "不可交易",
                                                  "",
                                                  "/C00等级需求   30/C00    /C00",
                                                  "装备类型   刀",
                                                  "/C00职业需求   通用",
                                                  "/C00物理攻击   10-20",
                                                  Padded(Name(25).c_str()) + "+5",
                                                  Padded(Name(5).c_str()) + "+100",
                                                  "/C02" + Padded(Name(21).c_str()) + "+15%/C00",
                                                  "",
                                                  "◇/C42未镶嵌 ◇/C42未镶嵌/C00",
                                                  "耐久度   50-50",
                                                  "售价：500银两",
                                              }));
}

TEST_F(EquipTips, ARefinedBoundSwordWithASocketAndASoul) {
  SetUpPlayer();
  SetUpSoul();
  IItemInstance* pItem = Put(1, 0, kSword, 1, RefinedSword(1));
  EXPECT_EQ(Lines(Tip(pItem)), (std::vector<std::string>{
                                   "/F12/C13魂·青锋剑 +1/C00",
                                   "/F10☆",
                                   "已绑定",
                                   "不可交易",
                                   "",
                                   "/C00等级需求   30/C00    /C00",
                                   "装备类型   刀",
                                   "/C00职业需求   通用",
                                   "/C00物理攻击   12-22 (+3)",
                                   Padded(Name(25).c_str()) + "+6 (+3)",
                                   "/C02" + Padded(Name(14).c_str()) + "+44/C00",
                                   "/C02" + Padded(Name(21).c_str()) + "+3%/C00",
                                   "/C03" + Padded(Name(18).c_str()) + "+30(上限80)/C00",
                                   "",
                                   "/C06【破军】攻击提升",
                                   "/C00/C06器魂技能随装备生效",
                                   "/C00",
                                   "◆/C02" + Name(71) + "+12.34",
                                   "    /C02" + Name(12) + "+5.00%",
                                   "◇/C42未镶嵌/C00",
                                   "耐久度   30-50",
                                   "售价：500银两",
                               }));
  // The kind-15 entry of the item's own data was written back as the kind-14
  // entry it shows: the next tooltip shows the same, not 4.4 times it again.
  const CByteReader data(pItem->GetData(), 299);
  // Kind and value are both checked because they have to change together: with the new value under
  // the old kind, the next build would multiply 44 again.
  EXPECT_EQ(data.I8(Block(ed::kExtras)), 14);
  EXPECT_EQ(data.U16(Block(ed::kExtras) + attr_entry::kValue), 44);
  EXPECT_EQ(Lines(Tip(pItem))[10], "/C02" + Padded(Name(14).c_str()) + "+44/C00");
}

// A value whose 4.4 times no longer fits the entry's 16 bits is written back
// as the largest that does (not wrapped), and shown the same both times.
TEST_F(EquipTips, AConvertedValueIsHeldToTheEntrysSixteenBits) {
  SetUpPlayer();
  SetUpSoul();
  // 20000 x 4.4 is 88000, while an unsigned 16-bit value ends at 65535; wrapped, it would show as
  // 22464.
  IItemInstance* pItem = Put(1, 0, kSword, 1, RefinedSword(1).Put32(Block(ed::kExtras), 0x4E20000F));  // kind 15, 20000
  const std::string strLine = "/C02" + Padded(Name(14).c_str()) + "+65535/C00";
  EXPECT_EQ(Lines(Tip(pItem))[10], strLine);
  EXPECT_EQ(CByteReader(pItem->GetData(), 299).U16(Block(ed::kExtras) + attr_entry::kValue), 65535);
  EXPECT_EQ(Lines(Tip(pItem))[10], strLine);
}

// Level 127, the largest a signed byte holds, still prints one glyph per level, though a different
// glyph, and adds the same 7 as level 2, because table 25 has no rows beyond that.
TEST_F(EquipTips, TheRefineLevelSetsTheTitleTheGlyphsAndTheBonus) {
  SetUpPlayer();
  const struct {
    int nRefine;
    const char* szTitle;
    std::string glyphs;
    const char* szPair;
  } cases[] = {
      {0, "/F12/C13青锋剑/C00", "", "/C00物理攻击   12-22"},
      {2, "/F12/C13青锋剑 +2/C00", "/F10☆☆", "/C00物理攻击   12-22 (+7)"},
      {127, "/F12/C13青锋剑 +127/C00", "/F10" + [] { std::string s; for (int i = 0; i < 127; ++i) s += "◎"; return s; }(),
       "/C00物理攻击   12-22 (+7)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nRefine);
    stData data = RefinedSword(c.nRefine);
    data.Put32(Block(ed::kSoulId), 0);
    const std::vector<std::string> lines = Lines(Tip(Put(1, 0, kSword, 1, data)));
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], c.szTitle);
    // Refine level 0 has no glyph line, so the attack line stands one place higher, at index 7
    // instead of 8.
    const std::size_t nOffset = c.glyphs.empty() ? 0 : 1;
    if (nOffset == 1) {
      EXPECT_EQ(lines[1], c.glyphs);
    }
    EXPECT_EQ(lines[7 + nOffset], c.szPair);
  }
}

TEST_F(EquipTips, ASuitedHeadDecorationShowsItsSuitAndItsGrowth) {
  SetUpPlayer();
  // The growth of 255 is scaled per attribute: by 50 for 12750, by 25 for 6375, by 1 for 255 and
  // by one half for 127.5, shown as 128. The factor 1.50 is the record's growth_multiple of 150 in
  // hundredths; it is printed beside the values and not multiplied in.
  Answers(keys::kDecoration).Set("GetGrowth", 1);
  Answers(keys::kDecoration).Set("GetGrowth.growth", 255);
  Answers(keys::kDecoration).Set("GetGrowth.power", 321);
  ServerTime(1700000000);
  stData data;
  data.Put8(item_data::kDataKind, 1).Uid(5).Put8(Block(ed::kQuality), 7).Put8(Block(ed::kBindKind), 2);
  data.Put8(Block(ed::kTimeKind), 1).Put32(Block(ed::kRemainSeconds), 7200);
  IItemInstance* pItem = Put(1, 0, kCrown, 1, data);
  stItemTipRecord record;
  // Kind 3 in the caller's record brings in the growth section; the one-line call further down
  // passes no record and gets none.
  record.nKind = 3;
  const std::vector<std::string> lines = Lines(Tip(pItem, &record));
  const std::vector<std::string> expected = {
      "/F12/C14凤冠◆              /C14女/C00",
      "/F10装备后绑定",
      "神器 不可进阶",
      "不可修理 不可拆解",
      "",
      "/C03晋级进度   0%",
      "/C00精炼等级   +0",
      "/C00等级需求   无/C00    /C00",
      "装备类型   头饰",
      "/C00职业需求   通用",
      "/C00",
      "/C06凤仪 (0/0)",
      "/C34灵阶                  2",
      "/C34灵级                  白银",
      "/C34等级                  5",
      "/C34灵力值                321/900",
      "/C34增幅倍数              1.50",
      "/C00成长属性",
      "成长属性为基础值的1.50倍",
      "/C34" + Name(5) + "+12750×1.50",
      Name(6) + "+6375×1.50",
      Name(23) + "+255×1.50",
      Name(22) + "+255×1.50",
      Name(25) + "+128×1.50",
      Name(26) + "+128×1.50",
      Name(14) + "+255×1.50",
      Name(68) + "+128×1.50",
      "/C00不可出售",
      "",
      "使用时限：2小时",
      "时限类型   装备后计时",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(Calls("RecordLoader", "FreeTable").size(), 1u) << "the upgrade table is freed again";
  // Another mode leaves the growth out; one line, every line end a ';'.
  const std::string oneLine = Tip(pItem, nullptr, true, 0);
  EXPECT_EQ(oneLine.find('\n'), std::string::npos);
  EXPECT_EQ(oneLine.find("灵阶"), std::string::npos);
  EXPECT_EQ(oneLine.rfind("/F12/C14凤冠◆              /C14女/C00;/F10装备后绑定;", 0), 0u);
}

// A suit of three pieces: tier 1 (two worn) gives an attribute and a skill,
// tier 2 (all three) another of each; tier 0 gives nothing.
constexpr int kSuit = 41;
constexpr int kCap = 2120001, kRobe = 2120002, kShoes = 2120003;
constexpr int kSuitSkillTwo = 9101, kSuitSkillTwoExtra = 9102, kSuitSkillThree = 9103;

class SuitTips : public EquipTips {
 protected:
  void BeforeStart() override {
    // The base fixture's setup runs first to bring in its resource tables. The three pieces then
    // go into the equipment table and, as rows of the same size, into the table of pieces, from
    // which the suit gets its total of 3.
    EquipTips::BeforeStart();
    std::vector<std::string> equipment, pieces;
    const std::pair<int, const char*> suit[] = {{kCap, "青云冠"}, {kRobe, "青云袍"}, {kShoes, "青云靴"}};
    for (const auto& piece : suit) {
      equipment.push_back(Record("equipment", {{"id", piece.first}, {"name", piece.second}, {"class", 1},
                                               {"max_durability", 5000}, {"suit", kSuit}}));
      pieces.push_back(Record("equipment", {{"id", piece.first}, {"name", piece.second}, {"suit", kSuit}}));
    }
    Table(item_tables::kFileEquipment, 1938, equipment);
    ResourceTable(item_records::tip_tables::kSuitPieces, 1938, pieces);
    // A values are attribute entries {kind, flag, int16 value}; B and C skills.
    ResourceTable(item_records::tip_tables::kSuits, 120,
                  {Record("general", {{"id", kSuit}, {"@4", std::string("青云")}, {"@40:i", 0x00640005},
                                      {"@44:i", 0x00C80006}, {"@64:i", kSuitSkillTwo}, {"@68:i", kSuitSkillThree},
                                      {"@88:i", kSuitSkillTwoExtra}, {"size", 120}})});
  }
  void SetUpSkills() {
    Pack().Skills().SetSkillRecord(kSuitSkillTwo, Record("skill", {{"id", kSuitSkillTwo}, {"description", "气血提升"}}));
    Pack().Skills().SetSkillRecord(kSuitSkillThree,
                                   Record("skill", {{"id", kSuitSkillThree}, {"description", "法力提升"}}));
  }
  // Data kind 1 marks filled equipment data, so the durability is taken from here rather than from
  // the record, and 0 can stand for a worn-out piece.
  static stData Durable(int nDurability) {
    stData data;
    data.Put8(item_data::kDataKind, 1).Put32(Block(ed::kDurability), nDurability).Put32(Block(ed::kMaxDurability), 5000);
    return data;
  }
  // The suit section of a tooltip: from its name line to the line before
  // the durability.
  static std::vector<std::string> SuitSection(const std::vector<std::string>& lines) {
    // The space and the bracket tell the suit's own line from its pieces, whose names also begin
    // with 青云. If that line is missing, both searches stop at the end of the list and the section
    // is empty, so the comparison fails cleanly.
    auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& s) { return s.find("青云 (") != std::string::npos; });
    auto last = std::find_if(first, lines.end(), [](const std::string& s) { return s.rfind("耐久度", 0) == 0; });
    return std::vector<std::string>(first, last);
  }
};

// The shoes whose tooltip is read lie in the bag and do not count as worn, so the count reaches 2
// at most and the line for three pieces keeps its /C42 in every case. A durability of 1 is enough
// for a worn piece to count; 0 is not.
TEST_F(SuitTips, TheWornPiecesSwitchOnTheirPiecesTiersAndSkills) {
  SetUpPlayer();
  SetUpSkills();
  // These come from the suit's row: 0x00640005 is kind 5 with 100 for tier 1, and 0x00C80006 is
  // kind 6 with 200 for tier 2. The number in front is the pieces needed, one more than the tier.
  const std::string attrTwo = "[2件] " + Padded(Name(5).c_str()) + "+100";
  const std::string attrThree = "[3件] " + Padded(Name(6).c_str()) + "+200";
  const struct {
    const char* szCase;
    int nCapDurability, nRobeDurability;  // -1: not worn
    std::vector<std::string> section;
  } cases[] = {
      {"none worn", -1, -1,
       {"/C06青云 (3/0)", "/C42青云冠          /C42青云袍", "/C42青云靴", "/C42" + attrTwo, "/C42" + attrThree,
        "/C42套装技能1：气血提升", "/C42套装技能2：法力提升"}},
      {"one worn", 3000, -1,
       {"/C06青云 (3/1)", "/C06青云冠          /C42青云袍", "/C42青云靴", "/C42" + attrTwo, "/C42" + attrThree,
        "/C42套装技能1：气血提升", "/C42套装技能2：法力提升"}},
      {"two worn", 3000, 1,
       {"/C06青云 (3/2)", "/C06青云冠          /C06青云袍", "/C42青云靴", "/C06" + attrTwo, "/C42" + attrThree,
        "/C06套装技能1：气血提升", "/C42套装技能2：法力提升"}},
      {"a worn-out piece does not count", 3000, 0,
       {"/C06青云 (3/1)", "/C06青云冠          /C42青云袍", "/C42青云靴", "/C42" + attrTwo, "/C42" + attrThree,
        "/C42套装技能1：气血提升", "/C42套装技能2：法力提升"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // Both containers are emptied first, because a case with -1 puts nothing into its cell and a
    // piece left there by an earlier case would still count.
    for (int nContainer : {1, 3}) {
      if (IItemContainer* pContainer = Items().GetContainer(nContainer, 0)) pContainer->Clear();
    }
    if (c.nCapDurability >= 0) Put(3, 0, kCap, 1, Durable(c.nCapDurability));
    if (c.nRobeDurability >= 0) Put(3, 1, kRobe, 1, Durable(c.nRobeDurability));
    EXPECT_EQ(SuitSection(Lines(Tip(Put(1, 0, kShoes, 1, Durable(4000))))), c.section);
  }
}

// An equipment tooltip needs the main actor. Without one the result is null, not a text that
// merely lacks the parts about the player, so callers have to expect null even for a valid item.
TEST_F(EquipTips, NoPlayerNoTooltip) {
  Host().Pack<harness::CWorldPack>().ActorMgr().SetHasMainActor(false);
  EXPECT_EQ(Tip(Put(1, 0, kSword, 1)), nullptr);
}

// ---- pets

constexpr int kFox = 2410001;

class PetTips : public Tooltips {
 protected:
  void BeforeStart() override {
    Table(item_tables::kFilePet, 637,
          {Record("pet", {{"id", kFox}, {"name", "小狐"}, {"divine", 1}, {"@560:b", 1}, {"@561:b", 1}, {"@563:b", 1},
                          {"notice1", 1}, {"notice2", 1}, {"level_need", 30}, {"value_a", 100}, {"value_b", 60},
                          {"level", 12}, {"description", "灵狐"}})});
    // The ints at 591, 595 and 599 are the talent ids 11 to 13, the same numbers that end the keys
    // under which the module setup below stores the talents' names.
    ResourceTable(8, 607, {Record("pet", {{"id", kFox}, {"@17:b", 5}, {"@591:i", 11}, {"@595:i", 12}, {"@599:i", 13},
                                          {"@603:i", 34100000}, {"size", 607}})});
  }
  void SetUpModules() {
    Player().SetAttribute(103, 25);
    harness::CAnswers& logic = Answers(keys::kPetruneLogic);
    // These are the upper bounds for the growth values 10, 20, 30 and 40 in the pet's data. The
    // first value is 5 short of its bound, so a 5 is printed after it; the other three have
    // reached or passed theirs and show 满.
    const int anGrowth[4] = {15, 20, 25, 40};
    for (int i = 0; i < 4; ++i) {
      logic.Set("ComputeGrowth." + std::to_string(i), anGrowth[i]);
      logic.Set("ComputeStats." + std::to_string(i), 100 * (i + 1));
    }
    const char* aszTalents[3] = {"灵巧", "勇猛", "王者"};
    for (int i = 0; i < 3; ++i) {
      std::string record(40, '\0');
      std::memcpy(&record[4], aszTalents[i], std::strlen(aszTalents[i]));
      logic.SetText("GetTalentRecord" + std::to_string(11 + i), record);
    }
    Answers(keys::kPetRebirth).SetText("GetTrainingText", "三阶");
    Answers(keys::kPetSkill).SetText("GetSkillName500", "撕咬");
    Answers(keys::kPetSkill).SetText("GetSkillName505", "疾风");
    Answers(keys::kPetSkill).SetText("GetSkillName707", "天火");
  }
  stData PetData(int nLevel) {
    namespace pd = pet_data;
    stData data;
    data.Uid(9).Put32(pd::kLevel, nLevel).Put32(pd::kStatValue, 8).Put8(pd::kCategory, 2);
    data.Put8(pd::kLearntCount, 2).Put8(pd::kLearnt, 3).Put8(pd::kRebirthCount, 7).Put32(pd::kRebirthValue, 40);
    for (int i = 0; i < 4; ++i) data.Put32(pd::kGrowth[i], 10 * (i + 1)).Put32(pd::kAptitude[i], i + 1);
    // A skill slot is a flag byte with the skill id right behind it. The filled ones lie at 0 and
    // 35 with empty ones between them, so a reader has to go by the flags and must not stop at the
    // first empty slot.
    data.Put8(pd::kSkillSlots, 1).Put32(pd::kSkillSlots + 1, 500);
    data.Put8(pd::kSkillSlots + 35, 1).Put32(pd::kSkillSlots + 36, 505);
    // The training level's high byte lies where a seventh slot's flag would.
    data.Put8(pd::kGrade, 2).Put8(pd::kTrainingLevel, 0).Put8(pd::kTrainingLevel + 1, 1);
    data.Put8(pd::kEvolutionCount, 1).Put32(pd::kEvolutions, 707);
    data.Put32(pd::kLastA, 250).Put32(pd::kLastB, 500).Put32(pd::kShownLevel, nLevel);
    return data;
  }
};

TEST_F(PetTips, APetWithItsDataAndTheValuesOfThePetModules) {
  SetUpModules();
  // The player's level is 25 and the pet needs 30, so the carry level is red. The level of 39 in
  // the pet's data takes the place of the record's 12.
  IItemInstance* pItem = Put(1, 0, kFox, 1, PetData(39));
  EXPECT_EQ(Lines(Tip(pItem)), (std::vector<std::string>{
                                   "/F12/C42神·小狐 转生2/F10",
                                   "不可出售",
                                   "拾取后绑定",
                                   "不可放生",
                                   "等级   39       /P076",
                                   "培养等级   三阶",
                                   "/C04携带等级   30/C00",
                                   "寿命   100",
                                   "快乐   60",
                                   "【神兽】",
                                   "当前等级   39",
                                   "",
                                   "气血    100    力量    200    ",
                                   "精神    300    智慧    400    ",
                                   "悟性   8",
                                   "",
                                   "/C03类型   防御型",
                                   "天赋一   3",
                                   "转生次数   8 转生点   40 转生加成   39",
                                   "/C03资质   成长   上限",
                                   "/C06体质   1    10(/C275/C16)",
                                   "力量   2    20(满)",
                                   "精神   3    30(满)",
                                   "智慧   4    40(满)",
                                   "/C03天赋   /C05灵巧",
                                   "/C03已学技能",
                                   "撕咬            疾风            ",
                                   "/C03进化技能/C10",
                                   "天火(7)         ",
                                   "",
                                   "/C00亲密度   3/5",
                                   "",
                                   "",
                                   "/C03灵狐/C00",
                                   "/C00",
                               }));
}

TEST_F(PetTips, TheLevelChoosesTheTalentAndTheCallerTheGrade) {
  SetUpModules();
  const struct {
    int nLevel;
    const char* szTalent;
  } cases[] = {{39, "灵巧"}, {40, "勇猛"}, {69, "勇猛"}, {70, "王者"}};
  // The talent changes at levels 40 and 70, and both sides of each step are tried: 39 and 40, then
  // 69 and 70.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nLevel);
    const std::string tip = Tip(Put(1, 0, kFox, 1, PetData(c.nLevel)));
    EXPECT_NE(tip.find(std::string("/C03天赋   /C05") + c.szTalent + "\n"), std::string::npos);
  }
  // Grade 9 with a request for one more asks the pet logic for grade 5.
  IItemInstance* pItem = Put(1, 0, kFox, 1, PetData(50).Put8(pet_data::kGrade, 9));
  stItemTipRecord record;
  record.nKind = 1691;
  record.nArg = 1;
  Host().Recorder().Clear();
  const std::vector<std::string> lines = Lines(Tip(pItem, &record));
  ASSERT_EQ(Calls(keys::kPetruneLogic, "ComputeGrowth").size(), 1u);
  // The pet logic is asked for grade 5 although the title shows 9 + 1 = 10: the grade is limited
  // for the growth values but not for the text.
  EXPECT_EQ(Calls(keys::kPetruneLogic, "ComputeGrowth")[0].Int("grade"), 5);
  EXPECT_EQ(lines[0], "/F12/C42神·小狐 转生10/F10");
}

TEST_F(PetTips, APreviewWithoutPetDataAndWithoutThePetLogic) {
  SetUpModules();
  const std::vector<std::string> lines = Lines(Tip(Put(1, 0, kFox, 1)));
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[2], "不可放生");
  EXPECT_EQ(lines[3], "/C04携带等级   30/C00") << "no binding, no level lines without pet data";
  EXPECT_EQ(lines[7], "当前等级   12") << "the record's level";
  EXPECT_EQ(lines[10], "/C06体质   15") << "the computed values alone";
  Lua("host.remove_module('Petrune2.PetruneLogic')");
  EXPECT_STREQ(Tip(Put(1, 1, kFox, 1)), "Petrune2.PetruneLogic");
}

// ---- cards, battle mounts, skill records and the views that hand on

constexpr int kCard = 2320001;
constexpr int kSteed = 2610001;
// The last two digits of a skill id are its level, three in the groups named further down, so this
// is level 3 and the next level has the id plus 1.
constexpr int kBook = 31100203;
constexpr int kHerb = 2010301;
constexpr int kHorse = 2010302;

class OtherTips : public Tooltips {
 protected:
  void BeforeStart() override {
    // The parts take 19 bytes, with 0xFF for an unused place. Zero cannot serve for that, as it is
    // a part of its own, 主手. The tooltip fits three names on its first line, so the fourth, for
    // part 7, starts another.
    std::string parts(19, '\xFF');
    parts[0] = 0, parts[1] = 3, parts[2] = 5, parts[3] = 7;
    // The attributes are 4-byte entries from 592 on: kind 72 with 1234 shows as 12.34, kind 15
    // with flag 2 and value 10 turns into kind 14 with 44%, the same conversion as on equipment,
    // and a kind of -1 shows no line.
    Table(item_tables::kFileCard, 625,
          {Record("card", {{"id", kCard}, {"name", "火灵卡"}, {"quality", 2}, {"show_binding", 1}, {"vanishes", 1},
                           {"@592:b", 72}, {"@594:h", 1234}, {"@596:b", 15}, {"@597:b", 2}, {"@598:h", 10},
                           {"@600:b", -1}, {"description", "火焰之力"}, {"@604", parts}, {"price", 80}})});
    ResourceTable(129, 651, {Record("battle_mount", {{"id", kSteed}, {"name", "赤兔"}, {"quality", 3}, {"divine", 1},
                                                     {"@557:b", 1}, {"@559:b", 1}, {"notice1", 1}, {"notice2", 1}})});
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kHerb}, {"class", ':'}, {"sub_type", 99}, {"name", "回春丹"}}),
           Record("general", {{"id", kHorse}, {"class", 54}, {"sub_type", 300}, {"name", "白马"}})});
    // The cast time of 15 shows as 1 second. A channel time of 71 shows as 2 minutes, while 70, in
    // the third row, is still described as short, so the two rows stand on either side of that
    // step.
    Table(item_tables::kFileSkill, 951,
          {Record("skill", {{"id", kBook}, {"name", "烈焰斩"}, {"kind", 27}, {"max_level", 5}, {"first_cost", 30},
                            {"cost_kind", 5}, {"spirit_cost", 12}, {"cast_time", 15}, {"channel", 1},
                            {"channel_time", 71}, {"required_item", kHerb}, {"skill_type", 1},
                            {"description", "火焰斩击"}}),
           Record("skill", {{"id", 38800105}, {"name", "abcdefghijklmnopq"}, {"max_level", 105}}),
           Record("skill", {{"id", 30100105}, {"name", "abcdefghijklmnopqrs"}, {"max_level", 5}, {"channel", 1},
                            {"channel_time", 70}}),
           Record("skill", {{"id", INT_MAX}, {"name", "顶"}, {"kind", 27}, {"max_level", 99}})});
    // The next level's description is looked up in this table under the book's id plus 1. The row
    // at INT_MIN is the one INT_MAX plus 1 would reach if it wrapped, and its text would then show
    // up in a tooltip.
    ResourceTable(3, 951, {Record("skill", {{"id", kBook + 1}, {"description", "更强的斩击"}}),
                           Record("skill", {{"id", INT_MIN}, {"description", "wrapped"}})});
  }
  std::string Padded(int nAttr) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%-12s", Logic().GetIdName(nAttr));
    return sz;
  }
};

TEST_F(OtherTips, ACardShowsItsAttributesAndTheParts) {
  EXPECT_EQ(Lines(Tip(Put(1, 0, kCard, 1))), (std::vector<std::string>{
                                                 "/F12/C12火灵卡/C00",
                                                 "/F10卡片",
                                                 "/F10拾取后绑定",
                                                 "拆除后消失",
                                                 "",
                                                 "/C02" + Padded(72) + "：12.34/C00",
                                                 "/C02" + Padded(14) + "：44%/C00",
                                                 "",
                                                 "/C03火焰之力",
                                                 "可镶嵌于：主手 衣服 护腕",
                                                 "·            项链",
                                                 "/C00售价：80银两",
                                                 "/C03卡片可镶嵌到对应部位的装备上",
                                             }));
}

TEST_F(OtherTips, ABattleMountShowsItsRestrictionsAndLevel) {
  IItemInstance* pItem = Put(1, 0, kSteed, 1, stData().Uid(3).Bound(1).Put32(battle_mount_data::kLevel, 12));
  EXPECT_EQ(Lines(Tip(pItem)), (std::vector<std::string>{
                                   "/F12/C05神·赤兔/C00/F10",
                                   "不可交易 不可出售",
                                   "已绑定",
                                   "不可骑乘",
                                   "战骑等级   12",
                               }));
}

class OtherTipsWithoutBattleRides : public OtherTips {
 protected:
  void BeforeStart() override {
    OtherTips::BeforeStart();
    Lua("host.remove_module('BattleRideSystem')");
  }
};

TEST_F(OtherTipsWithoutBattleRides, ABattleMountSaysWhatIsMissing) {
  EXPECT_STREQ(Tip(Put(1, 0, kSteed, 1)), "BattleRideSystem");
}

TEST_F(OtherTips, ASkillBookShowsItsColumnsAndTheNextLevel) {
  const std::vector<std::string> expected = {
      "/C07/F12烈焰斩             等级3/F10/C00",
      "/C03【主动技能】/C00",
      "消耗法力30             持续2分钟",
      "12点法宝灵力",
      "施法1秒",
      "需要回春丹",
      "/C03火焰斩击/C00",
      "",
      "/C03下一等级/C00",
      "/C03更强的斩击/C00",
  };
  // An item made through the logic is put into no container here, so the test has to release it
  // itself, unlike those from Put.
  IItemInstance* pItem = Logic().CreateItemById(kBook);
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->GetKind(), 18);
  // Columns are measured in bytes. In the title the name and level fill 24: 6, then 13 spaces,
  // then 5. A line of two columns fills 32, as in 10 + 13 + 9 for the cost and the duration.
  EXPECT_EQ(Lines(Tip(pItem)), expected);
  pItem->Release();
  // The level part of groups 349, 388 and 389 has three digits; a title
  // that fills 24 bytes gets no spaces; a right column alone is
  // right-aligned to 32 bytes.
  pItem = Logic().CreateItem(9, 38800105);
  EXPECT_EQ(Lines(Tip(pItem))[0], "/C07/F12abcdefghijklmnopq/C00/C03等级105/F10/C00");
  pItem->Release();
  pItem = Logic().CreateItem(9, 30100105);
  const std::vector<std::string> lines = Lines(Tip(pItem));
  // The same last digits 105 mean level 5 here, because group 301 uses two of them. The 19 bytes
  // of the name and the 5 of 等级5 fill the 24 again, so tags stand between them instead of spaces.
  EXPECT_EQ(lines[0], "/C07/F12abcdefghijklmnopqrs/C00/C03等级5/F10/C00");
  EXPECT_EQ(lines[1], "瞬发                    短时持续");
  pItem->Release();
}

// A book whose record id is the largest int has no next level (its id + 1
// is no id), rather than the row its sum would wrap to.
TEST_F(OtherTips, ASkillBookAtTheLargestIdShowsNoNextLevel) {
  IItemInstance* pItem = Logic().CreateItem(9, INT_MAX);
  ASSERT_NE(pItem, nullptr);
  const std::vector<std::string> lines = Lines(Tip(pItem));
  pItem->Release();
  ASSERT_FALSE(lines.empty());
  // Byte 8 comes right after the tags /C07/F12. Finding the name there shows that the book's own
  // record was used, so the missing next level is not just the result of an empty tooltip.
  EXPECT_EQ(lines[0].find("顶"), 8u) << lines[0];
  for (const std::string& line : lines) EXPECT_EQ(line.find("下一等级"), std::string::npos) << line;
}

TEST_F(OtherTips, ConsumablesMountsAndReferencesHandTheTooltipOn) {
  IItemInstance* pHerb = Put(1, 0, kHerb, 1);
  stItemTipRecord record;
  const std::string tip = Tip(pHerb, &record);
  EXPECT_EQ(Lines(tip.c_str()), (std::vector<std::string>{"/F12/C00回春丹/C00", "/F10"}));
  EXPECT_EQ(tip, record.szText) << "a consumable copies its tooltip into the tip record";
  EXPECT_EQ(Lines(Tip(Put(1, 1, kHorse, 1))), (std::vector<std::string>{"/F12/C00白马/C00", "/F10"}));
  Items().Container(95, 0)->SetSize(2);
  // The reference in container 95 points at the herb in cell 0 of the bag, so its tooltip has to
  // equal the herb's own, which was copied earlier because other tooltips are built in between.
  ASSERT_TRUE(Logic().PutRefItem(1, 0, 0, 95, 0, 0));
  EXPECT_EQ(std::string(Tip(Items().GetItem(95, 0, 0))), tip);
}

// ---- records shorter than their size, names that fill their fields

class ShortRecordTips : public Tooltips {
 protected:
  void BeforeStart() override {
    // 32 characters fill the name field and leave no terminator, so a reader waiting for a zero
    // byte would run on into the next column or past the row.
    const std::string name32(32, 'N');
    // Rows are built at full size and then cut, so the columns behind the cut are gone, not zero.
    // A builder has to treat them as absent instead of reading beyond the row.
    auto cut = [](std::string row, std::size_t n) { return row.substr(0, n); };
    Table(item_tables::kFileEquipment, 60,
          {cut(Record("equipment", {{"id", 2110009}, {"name", name32}, {"@49:b", 2}}), 60)});
    Table(item_tables::kFileGeneral, 64, {cut(Record("general", {{"id", 2010009}, {"name", name32}}), 64)});
    Table(item_tables::kFilePet, 30, {cut(Record("pet", {{"id", 2410009}, {"name", "ABCDEFGHIJKLM"}}), 30)});
    ResourceTable(8, 20, {cut(Record("pet", {{"id", 2410009}}), 20)});
    // The 40 bytes of this row hold 28 of the name's 32 characters, which is the number the test
    // expects in the card's title.
    Table(item_tables::kFileCard, 40, {cut(Record("card", {{"id", 2320009}, {"name", name32}}), 40)});
    ResourceTable(129, 20, {cut(Record("battle_mount", {{"id", 2610009}, {"name", "ABCDEFGHIJKLM"}}), 20)});
    Table(item_tables::kFileSkill, 40, {cut(Record("skill", {{"id", 31100209}, {"name", name32}, {"kind", 27}}), 40)});
  }
};

TEST_F(ShortRecordTips, EveryTooltipReadsWithinItsRecordAndItsNameField) {
  const std::string name32(32, 'N');
  const struct {
    int nId;
    std::string first;
  } cases[] = {
      {2110009, "/F12/C00" + name32 + "/C00"},
      {2010009, "/F12/C00" + name32.substr(0, 31) + "/C00"},  // the builder keeps 31 characters
      {2410009, "/F12/C00ABCDEFGHIJKLM/F10"},
      {2320009, "/F12/C00" + name32.substr(0, 28) + "/C00"},  // the field ends with the row
      {2610009, "/F12/C00ABCDEFGHIJKLM/C00/F10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nId);
    IItemInstance* pItem = Put(1, 0, c.nId, 1, stData().Uid(4));
    ASSERT_NE(pItem, nullptr);
    const std::vector<std::string> lines = Lines(Tip(pItem));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.first);
  }
  IItemInstance* pBook = Logic().CreateItem(18, 31100209);
  ASSERT_NE(pBook, nullptr);
  // The comparison stops after 16 bytes, 8 of tags and 8 of the name, and leaves out what follows
  // them in the title.
  EXPECT_EQ(Lines(Tip(pBook))[0].substr(0, 16), "/C07/F12" + std::string(8, 'N')) << "the name ends with the row";
  pBook->Release();
}
}  // namespace
