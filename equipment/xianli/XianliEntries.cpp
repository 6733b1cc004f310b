/*
 * Decodes the Xianli entries of an equipment block and formats them as coloured text lines.
 * BuildXianliText drives the work: ReadXianliEntries fills a local array, the source's callbacks
 * supply name and scale, and ScaleXianliValue computes the bonus.
 */
#include "equipment/xianli/XianliEntries.h"

#include <string>

#include "framework/GbkText.h"
#include "protocol/equipment/Tables.h"

namespace {
namespace xb = equip_tables::upgrade_block;
constexpr std::size_t kNameWidth = 12;
constexpr int kFullSetEntries = 6;
constexpr int kFullSetLevel = 20;
constexpr const char* kFullSetLines[] = {"物理攻击     ＋100", "法术攻击     ＋120", "生命         ＋1000", "战斗力       ＋60"};
}  // namespace

bool IsXianliBlank(int nId) {
  for (int nBlank : kXianliBlanks) {
    if (nBlank == nId) return true;
  }
  return false;
}

int ReadXianliEntries(const CByteReader& block, stXianliEntry* pOut, int nSlots) {
  // The size test must precede the subtraction, which is unsigned and would wrap for a short
  // block. The division drops a partial last entry.
  const std::size_t nRoom =
      block.Size() > xb::kXianliEntries ? (block.Size() - xb::kXianliEntries) / xb::kXianliEntrySize : 0;
  const int nCount = CByteReader::ClampCount(block.U16(xb::kXianliCount), static_cast<int>(nRoom));
  int n = 0;
  // Entries with attribute 0 use up a block position but no output slot: attributes 5, 0, 7 give
  // two adjacent entries and a return of 2.
  for (int i = 0; i < nCount && n < nSlots; ++i) {
    const std::size_t nAt = xb::kXianliEntries + xb::kXianliEntrySize * static_cast<std::size_t>(i);
    const int nAttr = block.U8(nAt);
    if (nAttr == 0) continue;
    pOut[n].nAttr = nAttr;
    pOut[n].nValue = block.U16(nAt + xb::kXianliEntryValue);
    pOut[n].nSecond = block.U16(nAt + xb::kXianliEntrySecond);
    ++n;
  }
  return n;
}

long long ScaleXianliValue(long long nValue, long long nMultiplier, long long nDivisor) {
  if (nDivisor == 0) nDivisor = 1;
  // Multiplying first keeps the fraction, so the product itself must fit a long long.
  const long long nProduct = nValue * nMultiplier;
  long long nQuotient = nProduct / nDivisor;
  const long long nRest = nProduct % nDivisor;
  const long long nAbsRest = nRest < 0 ? -nRest : nRest, nAbsDivisor = nDivisor < 0 ? -nDivisor : nDivisor;
  // C++ division truncates toward zero, so the step goes away from zero by sign: -7 / 2 gives -3
  // rest -1, then -4.
  if (2 * nAbsRest >= nAbsDivisor) nQuotient += (nProduct < 0) == (nDivisor < 0) ? 1 : -1;
  return nQuotient;
}

void BuildXianliText(const CByteReader& block, const stXianliTextSource& source, CBoundedText& text) {
  stXianliEntry entries[kXianliEntrySlots];
  const int nEntries = ReadXianliEntries(block, entries, kXianliEntrySlots);
  for (int i = 0; i < nEntries; ++i) {
    const char* szName = source.attrName ? source.attrName(entries[i].nAttr) : nullptr;
    const std::string strName(GbkWholePrefix(szName != nullptr ? szName : ""));
    long long nMultiplier = 1, nDivisor = 1;
    // Both factors start at 1, so without a callback the bonus equals the value.
    if (source.attrScale) source.attrScale(entries[i].nAttr, &nMultiplier, &nDivisor);
    text.Append("/C00").Append(strName);
    if (strName.size() < kNameWidth) text.Append(std::string(kNameWidth - strName.size(), ' '));
    text.Append("/C42").Append(source.szValueLabel);
    text.AppendFormat("%d/C34(＋%lld)\n", entries[i].nValue,
                      ScaleXianliValue(entries[i].nValue, nMultiplier, nDivisor));
  }
  // nEntries leaves out empty entries, so one blank among six withholds the full-set lines.
  if (nEntries == kFullSetEntries && block.U16(xb::kXianliLevel) == kFullSetLevel) {
    text.Append("\n");
    for (const char* szLine : kFullSetLines) text.Append("/C01").Append(szLine).Append("\n");
  }
}
