// The ware tool's price and the item-on-item request body, directly.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "equipment/common/UseOnItemRequest.h"
#include "equipment/other/WareCost.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "tests/support/Records.h"

namespace {
using testsupport::Put32;

// An equipment block of a quality with gems of these ids, and a record of a price.
std::string Block(int nQuality, std::initializer_list<int> gems, int nCount = -1) {
  std::string block(item_data::kBlockSize, '\0');
  block[equip_data::kQuality] = static_cast<char>(nQuality);
  // Without an explicit count the header matches the gems written. Passing one lets a test claim
  // more than the block holds, as with 127 against a single gem.
  block[equip_data::kFilledSockets] = static_cast<char>(nCount >= 0 ? nCount : static_cast<int>(gems.size()));
  std::size_t i = 0;
  // Gem ids lie 28 bytes apart from offset 83, so with two gems 701 goes to 83 and 702 to 111.
  for (int nId : gems) Put32(block, 83 + 28 * i++, nId);
  return block;
}
std::string Record(int nPrice) {
  std::string record(1938, '\0');
  Put32(record, equip_tables::ware_cost::kRecordPrice, nPrice);
  return record;
}

TEST(WareCostTest, WeightOfQualityAndGemLevelsTimesThePrice) {
  const std::map<int, int> levels = {{701, 3}, {702, 4}};
  // An unknown id such as 999 returns false and leaves the level unwritten; the expected cost is
  // then 0 for the whole item, not a price without that gem.
  const GemLevelLookup lookup = [&levels](int nId, int* pLevel) {
    auto it = levels.find(nId);
    if (it == levels.end()) return false;
    *pLevel = it->second;
    return true;
  };
  struct Case {
    const char* szWhat;
    std::string block;
    int nPrice;
    int nCost;
  };
  // Adding 999 before dividing by 1000 rounds up, so 67500 becomes 68 and even a price of 1 costs
  // 1. Bad input gives 0, and a result too large for the integer stops at 0x7fffffff.
  const Case cases[] = {
      {"quality 2, gems 3 and 4", Block(2, {701, 702}), 100, 68},  // (15 x 45 x 100 + 999) / 1000
      {"rounded up", Block(1, {}), 1, 1},
      {"quality 0, no gems", Block(0, {}), 100, 0},
      {"quality out of range", Block(5, {701}), 100, 0},
      {"a gem without a record", Block(4, {701, 999}), 100, 0},
      {"a count beyond the block's room", Block(2, {701}, 127), 100, 0},
      {"a huge price stays in range", Block(4, {}), 0x7fffffff, 0x7fffffff},
      {"a negative price gives 0", Block(4, {}), -1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    const std::string record = Record(c.nPrice);
    EXPECT_EQ(CalcWareCost(CByteReader(c.block.data(), c.block.size()), CByteReader(record.data(), record.size()),
                           lookup),
              c.nCost);
  }
  const std::string block = Block(2, {});
  // The block is valid here, so the 0 comes from the empty record reader alone.
  EXPECT_EQ(CalcWareCost(CByteReader(block.data(), block.size()), CByteReader(), lookup), 0);
}

TEST(UseOnItemRequestTest, ContainersAreMappedAndOnlyCompleteRequestsCount) {
  stUseOnItemRequest request;
  EXPECT_FALSE(request.IsComplete());
  // Each pair is the container asked for and the byte expected in the request. The mapping is no
  // single offset: 3 and 9 gain 27, 8 gains 25, and 1 and 7 pass unchanged.
  const int kMapped[][2] = {{3, 30}, {9, 36}, {8, 33}, {1, 1}, {7, 7}};
  for (const auto& row : kMapped) {
    request.nSrcContainer = row[0];
    request.nSrcIndex = 4;
    request.nDstContainer = 1;
    request.nDstIndex = 6;
    ASSERT_TRUE(request.IsComplete());
    const CEquipOpReq req = BuildUseOnItem(request);
    const unsigned char kBody[] = {2, static_cast<unsigned char>(row[1]), 4, 0xFF, 0, 0, 0, 0, 5, 1, 0xFF, 6, 1};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(req.Data()), sizeof kBody).substr(0, 5),
              std::string(reinterpret_cast<const char*>(kBody), 5));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(req.Data()) + 8, 5),
              std::string(reinterpret_cast<const char*>(kBody) + 8, 5));
  }
  // The index takes one byte in the body, where 300 would shrink to 44 and name another cell, so
  // the request must not count as complete.
  request.nDstIndex = 300;
  EXPECT_FALSE(request.IsComplete());
}

}  // namespace
