#pragma once
// The texts of the bless casting: the lines of a set of bless entries with
// their possible ranges, the colour tag of an equipment's charm kind and
// the charm the casting will use.
#include <functional>

#include "equipment/common/BoundedText.h"
#include "framework/ByteReader.h"

class IRecordTable;

struct stBlessEntry {
  int nAttr = 0;
  int nKind = 0;  // 2 a percentage
  int nValue = 0;
};

// Reads the count byte at nAtCount (signed in the item data, where a
// negative count reads none) and up to nRoom entries from nAtEntries.
// Returns how many were read.
enum class BlessCount { Signed, Unsigned };
int ReadBlessEntries(const CByteReader& reader, std::size_t nAtCount, std::size_t nAtEntries, int nRoom,
                     BlessCount count, stBlessEntry* pOut);

// "/C012000" for the charm kinds 246 and 283, "/C011000" for any other.
const char* BlessColourTag(int nCharmSubType);
// The charm item shown for a charm kind: nMode 1 the bound charm, 0 the
// unbound one; 0 for another kind or mode.
int BlessCharmId(int nCharmSubType, int nMode);

class CBlessText {
 public:
  static constexpr std::size_t kRoom = 1280;
  using AttrNameFunc = std::function<const char*(int nAttr)>;

  // One line per entry and range row that holds its attribute:
  // "<header><name>＋<value>(<low>-<high>)\n" (the "\n" as the two
  // characters backslash and n); a row whose high end is 0 lets the next
  // row be tried as well. The range rows are the table rows of the two
  // keys in the equipment record. Empty without table or entries.
  const char* Build(const stBlessEntry* pEntries, int nEntries, const CByteReader& equipRecord,
                    IRecordTable* pRangeTable, const AttrNameFunc& attrName);
  const char* Text() const { return m_text.CStr(); }

 private:
  CBoundedText m_text{kRoom};
};
