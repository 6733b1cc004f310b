#pragma once
// What the Xianli tools read of an item: the blanks and the stone by id,
// the Xianli entries of an equipment block, and the text that lists them
// with their bonus.
#include <functional>

#include "equipment/common/BoundedText.h"
#include "framework/ByteReader.h"

// The blanks the dialogs work on, and the stone of sub-operation 6.
constexpr int kXianliBlanks[] = {15340198, 15440298, 14940398};
constexpr int kXianliStone = 20747825;
bool IsXianliBlank(int nId);

// The module keeps nine entries; the block has room for six.
constexpr int kXianliEntrySlots = 9;
constexpr std::size_t kXianliTextRoom = 1280;

struct stXianliEntry {
  int nAttr = 0;
  int nValue = 0;
  int nSecond = 0;
};

// The entries of a block whose attribute is not 0, in order, at most
// nSlots: the block's count is bounded by the entries the block can hold.
int ReadXianliEntries(const CByteReader& block, stXianliEntry* pOut, int nSlots);

// value x multiplier / divisor, to the nearest integer, halves away from
// zero; a divisor of 0 counts as 1.
long long ScaleXianliValue(long long nValue, long long nMultiplier, long long nDivisor);

// One line per entry: "/C00" name padded to 12 bytes "/C42" label value
// "/C34(＋" bonus ")" and a line end; six entries at stack level 20 add an
// empty line and the four lines of the full set.
struct stXianliTextSource {
  std::function<const char*(int nAttr)> attrName;
  // The multiplier and divisor of an attribute (1 and 1 when it has none).
  std::function<void(int nAttr, long long* pMultiplier, long long* pDivisor)> attrScale;
  const char* szValueLabel = "";
};
void BuildXianliText(const CByteReader& block, const stXianliTextSource& source, CBoundedText& text);
