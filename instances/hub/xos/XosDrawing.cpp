// What the chaos battlefield draws: the result and score rows, the battle
// map and its tooltip.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "framework/SharedRecords.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/xos/XosBattle.h"

namespace {

// Draws the battlefield's widgets from the lists that the reply handlers fill, and supplies the
// map's tooltip. OnDrawWidget limits the cell's rectangle and picks a drawing method by element
// id. DrawBattleMap also stores where the map was drawn, and OnWidgetTip needs that rectangle to
// turn the cursor back into a map position. No tooltip appears before the map has been drawn once.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kRowHeight = 22;
constexpr int kMapWidget = 1922;

// A point computed from the host's values, held to the drawing limits.
int DrawCoordinate(double d) {
  // The clamp comes before the cast because converting a double outside the range of int is
  // undefined.
  return static_cast<int>(std::clamp(d, double(-kDrawCoordinateLimit), double(kDrawCoordinateLimit)));
}

}  // namespace

const stGameMapInfo* CXosBattle::MapSize() {
  const stGameMapInfo* pInfo = m_pGameMap != nullptr ? m_pGameMap->GetMapInfo() : nullptr;
  // A map of no size places nothing (it would divide by 0).
  return pInfo != nullptr && pInfo->nWidth > 0 && pInfo->nHeight > 0 ? pInfo : nullptr;
}

void CXosBattle::DrawIcon(const stDrawCellRecord& record, int x, int nWidth, bool bMarked) {
  IImage* pImage = m_apImages[bMarked ? 8 : 7];
  if (pImage == nullptr) return;
  // Centres the icon in its column and row: an image 20 wide in a column of 50 starts 15 pixels
  // in.
  pImage->Draw(record.x + x + (nWidth - pImage->GetWidth()) / 2, record.y + (kRowHeight - pImage->GetHeight()) / 2, 0);
}

void CXosBattle::DrawText(const stDrawCellRecord& record, int x, int nWidth, const char* szText) {
  // Uses m_pDraw unchecked; OnDrawWidget returns early when it is null, so call this only from
  // below there.
  m_pDraw->DrawText(record.x + x, record.y, nWidth, kRowHeight, szText, 12, 0, kWhite, 5);
}

void CXosBattle::DrawResultRows(const stDrawCellRecord& record, const ScoreList& list) {
  // The negative test must come first, as the cast would turn -1 into a huge index. A row past the
  // end draws nothing.
  if (record.nIndex < 0 || static_cast<std::size_t>(record.nIndex) >= list.size()) return;
  const stCBTScoreInfo& row = *std::next(list.begin(), record.nIndex);
  DrawIcon(record, 0, 50, row.nMarked != 0);
  DrawText(record, 47, 90, row.strName.c_str());
  DrawText(record, 134, 90, std::to_string(row.nScore).c_str());
}

void CXosBattle::DrawScoreRows(const stDrawCellRecord& record) {
  const int r = record.nIndex;
  if (r < 0) return;
  // Red is on the left and blue on the right for both camps, so the own list starts at 0 for a red
  // player and at 245 for a blue one.
  const int nOwnAt = IsRedCamp() ? 0 : 245;
  const int nEnemyAt = IsRedCamp() ? 245 : 0;
  if (static_cast<std::size_t>(r) < m_lstOwnScores.size()) {
    const stCBTScoreInfo& row = *std::next(m_lstOwnScores.begin(), r);
    DrawIcon(record, nOwnAt, 64, row.nMarked != 0);
    DrawText(record, nOwnAt + 64, 91, row.strName.c_str());
    DrawText(record, nOwnAt + 155, 92, std::to_string(row.nScore).c_str());
  }
  // The two lists may differ in length, so each side is tested on its own and a row can be half
  // empty.
  if (static_cast<std::size_t>(r) < m_lstEnemyScores.size()) {
    const stCBTScoreInfo& row = *std::next(m_lstEnemyScores.begin(), r);
    DrawIcon(record, nEnemyAt, 61, row.nMarked != 0);
    DrawText(record, nEnemyAt + 64, 92, row.strName.c_str());
    DrawText(record, nEnemyAt + 155, 78, std::to_string(row.nScore).c_str());
  }
}

void CXosBattle::DrawBattleMap(const stDrawCellRecord& record) {
  // Stored before the map size is tested, in the limited coordinates that the drawing uses.
  m_rcMap[0] = record.x;
  m_rcMap[1] = record.y;
  m_rcMap[2] = record.nWidth;
  m_rcMap[3] = record.nHeight;
  const stGameMapInfo* pMap = MapSize();
  if (pMap == nullptr) return;
  const std::string strOwn = m_strOwnName.substr(0, 32);
  for (const stXosPoint& point : m_lstPoints) {
    // The own character's point is left out of the drawing, though OnWidgetTip can still find it.
    if (point.strName == strOwn) continue;
    // The kind is used as an array index, so it is range-checked first. The image itself can be
    // null as well.
    IImage* pImage = point.nKind >= 0 && point.nKind < kImages ? m_apImages[point.nKind] : nullptr;
    if (pImage == nullptr) continue;
    // The division is done in double, since whole numbers would give 0 for nearly every point.
    // With x 6400 on a map 25600 wide, drawn at 100 with width 512, the result is 100 + 0.25 * 512
    // = 228.
    const int x = DrawCoordinate(record.x + double(point.x) / pMap->nWidth * record.nWidth);
    const int y = DrawCoordinate(record.y + double(point.y) / pMap->nHeight * record.nHeight);
    pImage->Draw(x - pImage->GetWidth() / 2, y - pImage->GetHeight() / 2, 0);
  }
}

int CXosBattle::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr || m_pDraw == nullptr) return 0;
  // Held to the drawing limits, so that offsets and proportions stay in an int.
  stDrawCellRecord record = *static_cast<const stDrawCellRecord*>(pRecord);
  const stRect rc = ClampedRect(record.x, record.y, record.nWidth, record.nHeight);
  record.x = rc.x, record.y = rc.y, record.nWidth = rc.w, record.nHeight = rc.h;
  // Returns 1 for the elements handled here even when there was nothing to draw, and 0 for all
  // others.
  switch (record.nElement) {
    case 1920: DrawResultRows(record, m_lstRedResult); return 1;
    case 1921: DrawResultRows(record, m_lstBlueResult); return 1;
    case kMapWidget: DrawBattleMap(record); return 1;
    case 1923: DrawScoreRows(record); return 1;
    default: return 0;
  }
}

int CXosBattle::OnHitWidget(void* pRecord, EventParam, EventParam, EventParam) {
  stHoverRecord* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover == nullptr || pHover->nContainer != kMapWidget) return 0;
  pHover->bTipRequest = 1;
  return 1;
}

int CXosBattle::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
  CRealmworks* pHub = Hub();
  IInputMgr* pInput = pHub != nullptr ? pHub->GetInputMgr() : nullptr;
  const stGameMapInfo* pMap = MapSize();
  // The stored width and height are 0 until the first draw, and the conversion below divides by
  // them.
  if (pTip == nullptr || pTip->nContainer != kMapWidget || pInput == nullptr || pMap == nullptr || m_rcMap[2] == 0 ||
      m_rcMap[3] == 0) {
    return 0;
  }
  int nCursorX = 0, nCursorY = 0;
  pInput->GetCursorPos(&nCursorX, &nCursorY);
  // Reverses the calculation in DrawBattleMap: cursor 228 gives (228 - 100) * 25600 / 512 = 6400.
  // The product is formed in 64 bits because it can exceed an int.
  const std::int64_t wx = (std::int64_t{nCursorX} - m_rcMap[0]) * pMap->nWidth / m_rcMap[2];
  const std::int64_t wy = (std::int64_t{nCursorY} - m_rcMap[1]) * pMap->nHeight / m_rcMap[3];
  std::string strText;
  for (const stXosPoint& point : m_lstPoints) {
    // A point is hit within 100 map units on both axes, and the first match in the list wins.
    // OnBattleState adds spirits before soldiers, so a spirit's name comes ahead of a soldier's
    // beside it.
    if (std::llabs(point.x - wx) <= 100 && std::llabs(point.y - wy) <= 100) {
      strText = point.strName;
      break;
    }
  }
  if (strText.empty()) {
    char szText[64];
    // With no named point nearby the tooltip shows the position in hundreds of map units, so 6400
    // reads as 64.
    SafeSprintf(szText, sizeof szText, "混沌战场 %lld,%lld", static_cast<long long>(wx / 100),
                static_cast<long long>(wy / 100));
    strText = szText;
  }
  // The limit leaves one byte for the terminator. A GBK character can take two bytes, so the cut
  // must fall between characters.
  const std::string_view text = GbkWholePrefix(strText, sizeof pTip->szText - 1);
  std::copy(text.begin(), text.end(), pTip->szText);
  pTip->szText[text.size()] = '\0';
  return 1;
}
