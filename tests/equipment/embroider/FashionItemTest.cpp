// What the embroidery module reads of a costume's data, and the time text
// it shows.
#include "equipment/embroider/FashionItem.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
using namespace embroider_item;
namespace f = equip_tables::fashion;

struct stEntry {
  int nHole, nState, nAttr, nValue;
};

// The count is stored apart from the entries, so a case can claim more or fewer holes than it lays
// out; -1 goes in as byte 0xFF.
std::string HoleData(int nCount, std::initializer_list<stEntry> entries) {
  std::string data(item_data::kSize, '\0');
  data[f::kDataHoleCount] = static_cast<char>(nCount);
  std::size_t nAt = f::kDataHoles;
  for (const stEntry& e : entries) {
    data[nAt + f::kHoleAtIndex] = static_cast<char>(e.nHole);
    data[nAt + f::kHoleAtState] = static_cast<char>(e.nState);
    data[nAt + f::kHoleAtAttr] = static_cast<char>(e.nAttr);
    // The value takes two bytes, low byte first: 300 is stored as 0x2C, 0x01.
    data[nAt + f::kHoleAtValue] = static_cast<char>(e.nValue & 0xFF);
    data[nAt + f::kHoleAtValue + 1] = static_cast<char>(e.nValue >> 8);
    nAt += f::kHoleSize;
  }
  return data;
}

// Prints the three slots in index order, not in data order, so a hole that was not read shows as
// 0:0:0.
std::string States(const std::string& data) {
  stHole holes[3];
  ReadHoles(CByteReader(data.data(), data.size()), holes);
  std::string out;
  for (const stHole& h : holes) out += std::to_string(h.nState) + ":" + std::to_string(h.nAttr) + ":" + std::to_string(h.nValue) + " ";
  return out;
}

TEST(FashionItemTest, HolesAreReadByTheirIndexAtMostThreeAndUpToAHoleBeyondTwo) {
  const stEntry two = {2, 2, 21, 300}, zero = {0, 1, 0, 0}, one = {1, 2, 63, 7}, four = {4, 2, 18, 9};
  struct Case {
    const char* szWhat;
    std::string data;
    const char* szHoles;
  };
  // In the last case hole 4 comes second and stops the reading, so slot 2 stays empty although the
  // count of 3 covers its entry.
  const Case cases[] = {
      {"by index", HoleData(2, {two, zero}), "1:0:0 0:0:0 2:21:300 "},
      {"a count of -1 reads none", HoleData(-1, {two}), "0:0:0 0:0:0 0:0:0 "},
      {"a count of 127 reads three", HoleData(127, {zero, one, two, four}), "1:0:0 2:63:7 2:21:300 "},
      {"a hole beyond two ends the list", HoleData(3, {one, four, two}), "0:0:0 2:63:7 0:0:0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    EXPECT_EQ(States(c.data), c.szHoles);
  }
}

TEST(FashionItemTest, TheTimeLeftIsShownInWholeUnitsRoundedUp) {
  // 60 stays in seconds, while 3600 and 86400 already switch to the larger unit. The greatest int
  // is 24855 days and 11647 seconds, hence 24856; rounding up by adding 86399 before the division
  // would overflow here.
  const std::pair<int, const char*> cases[] = {
      {0, ""},        {-5, ""},         {1, "1秒"},       {60, "60秒"},      {61, "2分钟"},
      {3599, "60分钟"}, {3600, "1小时"}, {3601, "2小时"},   {86400, "1天"},   {86401, "2天"},
      {2147483647, "24856天"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(RemainingTimeText(c.first), c.second);
  }
}

}  // namespace
