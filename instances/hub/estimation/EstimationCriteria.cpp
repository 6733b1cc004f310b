// The evaluation's criteria and conditions, its number texts and its boss pictures.
#include <cstdio>
#include <cstdlib>

#include "framework/ByteReader.h"
#include "framework/Helpers.h"
#include "host/libs/ImageLib.h"
#include "instances/hub/estimation/Estimation.h"
#include "instances/hub/estimation/EstimationTexts.h"

using namespace estimation_msg;
using namespace estimation_tables;

namespace {

// A criterion's shown product: min(v, cap) and its negative for pOut.
struct stCapped {
  std::int64_t nShown;
  bool bNonZero;
};

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int ToInt(std::int64_t v) { return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int>(v)); }

}  // namespace

// Returns null without writing *pOut when there is no main actor or no level row, so a caller must
// test the result before using the number.
const char* CEstimation::FormatCriterion(int nKind, int* pOut) {
  if (m_pActorMgr == nullptr || m_pActorMgr->GetMainActor() == nullptr) return nullptr;
  const unsigned char* pRow = FindLevelRow(CurrentMapType(), m_nLevelIndex);
  if (pRow == nullptr) return nullptr;
  const CByteReader r(pRow, kLevelRowSize);
  // Here e is the current record and p the pending one; the cases below differ in which of them
  // they read.
  const CByteReader e(m_stEstimation.bytes, kEstimationSize);
  const CByteReader p(m_stPending.bytes, kEstimationSize);
  char* szOut = m_szCriterion;
  const int nSize = static_cast<int>(sizeof m_szCriterion);
  szOut[0] = 0;
  int nOut = 0;
  // The three-value text (unit, count, min(product, cap)) when the product is not 0, else the two-value one.
  auto product = [&](int nUnitShown, int nCount, std::int64_t nProduct, int nCap, bool bPositiveOnly, int nUnitNone,
                     int nCountNone) {
    // With bPositiveOnly a negative product falls back to the two-value text. Without it a
    // negative product is shown, and nOut becomes positive: -20 gives 20.
    const bool bShow = bPositiveOnly ? nProduct > 0 : nProduct != 0;
    if (bShow) {
      // A count of 7 with a unit of 30 makes 210; under a cap of 200 the text shows 200 and nOut
      // is -200.
      const std::int64_t nShown = nProduct < nCap ? nProduct : nCap;
      SafeSprintf(szOut, nSize, estimation_texts::CriterionThree(), nUnitShown, nCount, ToInt(nShown));
      nOut = ToInt(-nShown);
    } else {
      SafeSprintf(szOut, nSize, estimation_texts::CriterionTwo(), nUnitNone, nCountNone);
      nOut = 0;
    }
  };
  switch (nKind) {
    case 3:
      nOut = r.I32(kLevelAtBase);
      SafeSprintf(szOut, nSize, "%d", nOut);
      break;
    case 4: {
      std::int64_t nSum = 0;
      for (int n = 0; n < 4; ++n) {
        // The sum is 64 bits wide, so four large bonuses cannot overflow before ToInt clamps the
        // total.
        if (m_abOptions[n] != 0) nSum += r.I32(kLevelAtBonus[n]);
      }
      nOut = ToInt(nSum);
      SafeSprintf(szOut, nSize, "%d", nOut);
      break;
    }
    case 5: {
      const int s = p.I32(kEstAtTime);
      // 3725 seconds split into 1, 2 and 5 and use the hour form; 125 seconds use the short form
      // with 2 and 5.
      const int h = s / 3600, m = s % 3600 / 60, sec = s % 60;
      if (h > 0) {
        SafeSprintf(szOut, nSize, estimation_texts::TimeHms(), h, m, sec);
      } else {
        SafeSprintf(szOut, nSize, estimation_texts::TimeMs(), s / 60, sec);
      }
      nOut = 0;
      break;
    }
    case 6: {
      // The unit comes from the level row here, and the cast before multiplying keeps the product
      // in 64 bits.
      const int c = e.I16(kEstAtCount6), u = r.I32(kLevelAtUnit6);
      product(u, c, static_cast<std::int64_t>(c) * u, r.I32(kLevelAtCap6), false, u, c);
      break;
    }
    case 7: {
      const int c = e.I32(kEstAtCount7), u = r.I32(kLevelAtUnit7);
      product(u, c, static_cast<std::int64_t>(u) * c, r.I32(kLevelAtCap7), false, u, c);
      break;
    }
    case 8: {
      // Unlike kinds 6 and 7, the unit is the record's own weight. The level row's unit appears
      // only in the fallback text, with a count of 0.
      const int a = e.I16(kEstAtCount8), b = e.I16(kEstAtWeight8);
      product(b, a, static_cast<std::int64_t>(a) * b, r.I32(kLevelAtCap8), true, r.I32(kLevelAtUnit8), 0);
      break;
    }
    case 9: {
      const int v = p.I32(kEstAtResult);
      // A negative result is shown and returned as 0.
      nOut = v < 0 ? 0 : v;
      SafeSprintf(szOut, nSize, "%d", nOut);
      break;
    }
    default: break;
  }
  if (pOut != nullptr) *pOut = nOut;
  return szOut;
}

const std::uint8_t* CEstimation::EvaluateConditions() {
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kLevelTable) : nullptr;
  // Rows shorter than kLevelRowSize are refused, since the offsets read below assume the full
  // layout. The flags from the last successful call are returned instead.
  if (pTable == nullptr || pTable->GetRowSize() < static_cast<int>(kLevelRowSize)) return m_abConditions;
  const int nMapType = CurrentMapType();
  const std::size_t nRowSize = static_cast<std::size_t>(pTable->GetRowSize());
  const CByteReader p(m_stPending.bytes, kEstimationSize);
  const int nCount = pTable->GetCount();
  // The loop does not stop at a match, so if two rows share map type and level, the later one
  // decides. If none matches, the old flags stay.
  for (int i = 0; i < nCount; ++i) {
    const CByteReader r(pTable->GetAt(i), nRowSize);
    if (r.U16(kLevelAtMapType) != nMapType || r.U16(kLevelAtLevel) != m_nCurLevel) continue;
    // The limits are inclusive: a time of 300 against a limit of 300 passes. The other three flags
    // compare a count times its weight with the row's cap, multiplied in 64 bits.
    m_abConditions[0] = p.I32(kEstAtTime) <= r.I32(kLevelAtTimeLimit) ? 1 : 0;
    m_abConditions[1] =
        static_cast<std::int64_t>(p.I16(kEstAtCount6)) * p.I16(kEstAtWeight6) <= r.I32(kLevelAtCap6) ? 1 : 0;
    m_abConditions[2] =
        static_cast<std::int64_t>(p.I16(kEstAtWeight7)) * p.I32(kEstAtCount7) <= r.I32(kLevelAtCap7) ? 1 : 0;
    m_abConditions[3] =
        static_cast<std::int64_t>(p.I16(kEstAtCount8)) * p.I16(kEstAtWeight8) <= r.I32(kLevelAtCap8) ? 1 : 0;
  }
  return m_abConditions;
}

void CEstimation::DrawNumberText(int x, int y, const char* szText, int nLen, bool bLarge, int w, int h, bool bTint,
                                 stColor colour) {
  IImage* pStrip = m_apImages[bLarge ? EST_IMG_DIGITS_LARGE : EST_IMG_DIGITS_SMALL];
  if (szText == nullptr || nLen <= 0 || pStrip == nullptr) return;
  // Each drawn character moves x by this fixed step, whatever the width of its frame.
  const int nAdvance = bLarge ? 14 : 12;
  if (w != 0 && h != 0) {
    // Six small digits take 72 pixels, so a box 100 wide shifts x by 14. Text wider than the box
    // gives a negative shift and sticks out on both sides.
    x += static_cast<int>((static_cast<std::int64_t>(w) - static_cast<std::int64_t>(nLen) * nAdvance) / 2);
    y += (h - pStrip->GetHeight()) / 2;
  }
  const int nFrames = pStrip->GetFrameCount();
  // Stops at a terminating zero even when nLen is larger than the text.
  for (int i = 0; i < nLen && szText[i] != 0; ++i) {
    auto it = m_mapGlyphs.find(szText[i]);
    // Skips a character with no glyph, or one whose frame the strip does not have, without
    // advancing x.
    if (it == m_mapGlyphs.end() || it->second >= nFrames) continue;
    if (bTint) {
      pStrip->DrawColored(x, y, colour.ToArgb(), it->second);
    } else {
      pStrip->Draw(x, y, it->second);
    }
    x += nAdvance;
  }
}

IImage* CEstimation::GetBossPicture(int nId) {
  // Ids from 0 to 99 give 0, which counts as no picture.
  const int n = nId / 100;
  if (n == 0 || m_pDraw == nullptr) return nullptr;
  auto it = m_mapBossPics.find(n);
  if (it != m_mapBossPics.end()) return it->second;
  char szPath[260];
  SafeSprintf(szPath, sizeof szPath, estimation_texts::BossPicturePath(), n);
  IImage* pImage = CreateIImageByPath(m_pDraw, szPath, 0, 0, 0);
  // A failed load is not stored, so the next call tries the file again. The map keeps the pointer
  // it hands out; a caller that released it would leave a dangling entry.
  if (pImage != nullptr) m_mapBossPics[n] = pImage;
  return pImage;
}

IImage* CEstimation::GetBossPictureGrey(int nId) {
  const int n = nId / 100;
  if (m_pDraw == nullptr) return nullptr;
  // The grey pictures need their own map because they share their numbers and path with the
  // coloured ones.
  auto it = m_mapBossPicsGrey.find(n);
  if (it != m_mapBossPicsGrey.end()) return it->second;
  char szPath[260];
  SafeSprintf(szPath, sizeof szPath, estimation_texts::BossPicturePath(), n);
  IImage* pImage = CreateGrayIImageByPath(m_pDraw, szPath, 100);
  if (pImage != nullptr) m_mapBossPicsGrey[n] = pImage;
  return pImage;
}
