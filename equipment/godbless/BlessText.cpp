/*
 * Decodes bless entries from item data or server replies and turns them into dialog lines with the
 * range each value can take. Entries are first read into stBlessEntry arrays, which Build then
 * matches by attribute against the range rows of the equipment. Two small lookups give the colour
 * tag and the charm item of a charm kind.
 */
#include "equipment/godbless/BlessText.h"

#include <cstdio>
#include <string>

#include "framework/GbkText.h"
#include "framework/HeaderTexts.h"
#include "host/data/RecordTable.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace equip_tables;

// The header text after "/C42" starts each line.
constexpr int kLineHeader = 6;

struct stCharmIds {
  int nSubType;
  int nBoundId;
  int nUnboundId;
};
constexpr stCharmIds kCharms[] = {
    {197, 20497011, 20497010},
    {246, 20301011, 20301010},
    {283, 20304011, 20304010},
};

// The base value of the attribute in a range row, -1 when the row holds
// no entry for it.
int RangeBase(const CByteReader& row, int nAttr) {
  for (int j = 0; j < bless_range::kEntryCount; ++j) {
    const std::size_t nAt = bless_range::kEntries + bless_range::kEntrySize * j;
    // A row shorter than the full entry list ends the search instead of being read past its end.
    if (!row.Has(nAt, bless_range::kEntrySize)) break;
    if (row.U8(nAt + bless_range::kEntryAttr) == nAttr) return row.U16(nAt + bless_range::kEntryBase);
  }
  return -1;
}
}  // namespace

int ReadBlessEntries(const CByteReader& reader, std::size_t nAtCount, std::size_t nAtEntries, int nRoom,
                     BlessCount count, stBlessEntry* pOut) {
  // The same byte differs by source: 0xFF is -1 when signed and reads nothing, but 255 when
  // unsigned, which is then cut to nRoom.
  const int nRead = count == BlessCount::Signed ? reader.I8(nAtCount) : reader.U8(nAtCount);
  const int n = CByteReader::ClampCount(nRead, nRoom);
  for (int i = 0; i < n; ++i) {
    const std::size_t nAt = nAtEntries + bless_entry::kSize * i;
    pOut[i].nAttr = reader.U8(nAt + bless_entry::kAttr);
    pOut[i].nKind = reader.U8(nAt + bless_entry::kKind);
    pOut[i].nValue = reader.U16(nAt + bless_entry::kValue);
  }
  return n;
}

const char* BlessColourTag(int nCharmSubType) {
  return nCharmSubType == 246 || nCharmSubType == 283 ? "/C012000" : "/C011000";
}

int BlessCharmId(int nCharmSubType, int nMode) {
  for (const stCharmIds& charm : kCharms) {
    if (charm.nSubType != nCharmSubType) continue;
    if (nMode == 1) return charm.nBoundId;
    if (nMode == 0) return charm.nUnboundId;
  }
  return 0;
}

const char* CBlessText::Build(const stBlessEntry* pEntries, int nEntries, const CByteReader& equipRecord,
                              IRecordTable* pRangeTable, const AttrNameFunc& attrName) {
  // The returned text lives in m_text, so the next Build on the same object overwrites it. Use or
  // copy it first.
  m_text.Clear();
  if (pEntries == nullptr || pRangeTable == nullptr) return m_text.CStr();
  const int anKeys[] = {equipRecord.I32(equip_record::kBlessRangeKey1), equipRecord.I32(equip_record::kBlessRangeKey2)};
  const int nRowSize = pRangeTable->GetRowSize();
  for (int i = 0; i < nEntries; ++i) {
    const stBlessEntry& entry = pEntries[i];
    const char cSuffix = entry.nKind == bless_entry::kKindPercent ? '%' : ' ';
    for (int nKey : anKeys) {
      const void* pRow = pRangeTable->Find(nKey, bless_range::kKeyWidth);
      if (pRow == nullptr) continue;
      const int nBase = RangeBase(CByteReader(pRow, nRowSize > 0 ? static_cast<std::size_t>(nRowSize) : 0), entry.nAttr);
      if (nBase < 0) continue;
      char szValue[16];
      std::snprintf(szValue, sizeof szValue, "%d%c", entry.nValue, cSuffix);
      const char* szName = attrName ? attrName(entry.nAttr) : nullptr;
      const std::string strName(GbkWholePrefix(szName != nullptr ? szName : ""));
      // The range runs from 60 to 160 percent of the base, in whole numbers: a base of 33 gives 19
      // to 52.
      const int nHigh = nBase * 160 / 100;
      m_text.AppendFormat("%s%-12s＋%-5s(%d-%d)\\n", HeaderText(kLineHeader), strName.c_str(), szValue,
                          nBase * 60 / 100, nHigh);
      // Only a base of 0 gives a high end of 0, as a base of 1 already gives 1.
      if (nHigh != 0) break;
    }
  }
  return m_text.CStr();
}
