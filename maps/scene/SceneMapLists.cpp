// The three lists beside the scene map's picture (NPCs of the two filters
// and exits), their rows, selection, walking and letter jump, map 98's
// family rule, and the point under the cursor.
#include <algorithm>
#include <cstring>

#include "host/libs/ImageLib.h"
#include "host/ui/UICallbacks.h"
#include "maps/common/MapMath.h"
#include "maps/scene/MapInitials.h"
#include "maps/scene/SceneMap.h"
#include "maps/scene/SceneMapTexts.h"
#include "protocol/maps/Files.h"

namespace {
constexpr int kFamilyMap = 98;
// Both ids leave a remainder below 500 (91 and 92), so InLowFilter puts them in the first list,
// the one the family rule thins out.
constexpr int kFamilyNpcLow = 49400091, kFamilyNpcHigh = 49400092;
constexpr int kFamilySplit = 50;
constexpr int kRowNpcsLow = 1021, kRowNpcsHigh = 1042, kRowExits = 1022;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr int kScenePanel = 5;

// Used on map 98, where the NPCs are fetched with filter 0 instead of 1 and have to be narrowed
// here: 49400091 gives 91 and passes, an id ending in 612 does not.
bool InLowFilter(const stMapPoint& point) { return point.nId % 1000 < 500; }
}  // namespace

bool CSceneMap::IsHiddenOnMap98(int nNpcId) const {
  if (nNpcId != kFamilyNpcLow && nNpcId != kFamilyNpcHigh) return false;
  // Without the family module the player counts as one without family.
  const int v = m_host.pFamily != nullptr ? m_host.pFamily->GetFamilyValue() : -1;
  // Value -1 hides both NPCs and anything lower hides neither. From there the split decides: 49
  // hides kFamilyNpcHigh, 50 hides kFamilyNpcLow, so exactly one of the pair is shown.
  if (v == -1) return true;
  if (v < -1) return false;
  return nNpcId == (v < kFamilySplit ? kFamilyNpcHigh : kFamilyNpcLow);
}

// Rows of the first list are taken from the current state each time: on
// map 98 the NPCs the family rule hides are skipped, so every other NPC
// keeps a row.
stMapPoint* CSceneMap::VisibleNpc(int nRow) {
  IMapData* pData = m_host.pMapData;
  if (pData == nullptr || nRow < 0) return nullptr;
  if (m_nShownMap != kFamilyMap) return pData->GetNpc(m_nShownMap, nRow, 1);
  const int nCount = pData->GetNpcCount(m_nShownMap, 0);
  for (int i = 0; i < nCount; ++i) {
    stMapPoint* pPoint = pData->GetNpc(m_nShownMap, i, 0);
    if (pPoint == nullptr || !InLowFilter(*pPoint) || IsHiddenOnMap98(pPoint->nId)) continue;
    // nRow counts down over the NPCs that pass. For row 2 with the second of four NPCs hidden, the
    // first takes 0, the third 1 and the fourth is returned.
    if (nRow-- == 0) return pPoint;
  }
  return nullptr;
}

// Must apply the same tests as VisibleNpc; otherwise the list would have rows without an NPC, or
// NPCs without a row.
int CSceneMap::VisibleNpcCount() {
  IMapData* pData = m_host.pMapData;
  if (pData == nullptr) return 0;
  if (m_nShownMap != kFamilyMap) return pData->GetNpcCount(m_nShownMap, 1);
  int nVisible = 0;
  const int nCount = pData->GetNpcCount(m_nShownMap, 0);
  for (int i = 0; i < nCount; ++i) {
    const stMapPoint* pPoint = pData->GetNpc(m_nShownMap, i, 0);
    if (pPoint != nullptr && InLowFilter(*pPoint) && !IsHiddenOnMap98(pPoint->nId)) ++nVisible;
  }
  return nVisible;
}

// Counts follow the shown map and, on map 98, the family value at the time of the call, so a count
// kept by a caller can go stale.
int CSceneMap::ListCount(int nKind) {
  IMapData* pData = m_host.pMapData;
  if (pData == nullptr) return 0;
  switch (nKind) {
    case kListNpcsLow:
      return VisibleNpcCount();
    case kListNpcsHigh:
      return pData->GetNpcCount(m_nShownMap, 2);
    case kListExits:
      return pData->GetExitCount(m_nShownMap);
    default:
      return 0;
  }
}

// SelectRow sets a flag through the returned pointer, so it has to lead to the map data's own
// record. Only the first list's rows are checked for being negative here; DrawRow tests the range
// itself before it asks.
stMapPoint* CSceneMap::RowPoint(int nKind, int nRow) {
  IMapData* pData = m_host.pMapData;
  if (pData == nullptr) return nullptr;
  switch (nKind) {
    case kListNpcsLow:
      return VisibleNpc(nRow);
    case kListNpcsHigh:
      return pData->GetNpc(m_nShownMap, nRow, 2);
    case kListExits:
      return pData->GetExit(m_nShownMap, nRow);
    default:
      return nullptr;
  }
}

// Works on the shown map, so marks of a map have to be cleared while it is still the shown one.
// The other flag bits stay, as DrawRow picks its icon from them.
void CSceneMap::ClearMarks() {
  IMapData* pData = m_host.pMapData;
  if (pData == nullptr) return;
  const int nCount = pData->GetNpcCount(m_nShownMap, 0);
  for (int i = 0; i < nCount; ++i) {
    stMapPoint* pPoint = pData->GetNpc(m_nShownMap, i, 0);
    if (pPoint != nullptr) pPoint->nFlags &= ~MAPFLAG_CHOSEN;
  }
}

void CSceneMap::SelectRow(int nKind, int nRow) {
  // The kind indexes m_selected and comes from a script, so it is checked before anything is
  // stored.
  if (nKind < kListNpcsLow || nKind > kListExits) return;
  // LetterJump later searches the list that was selected last, starting from this row.
  m_nLastKind = nKind;
  m_selected[nKind] = nRow;
  if (m_host.pMapData == nullptr) return;
  // Old marks go first so that one NPC at most is marked as chosen. A row without a point then
  // simply leaves none marked.
  ClearMarks();
  stMapPoint* pPoint = RowPoint(nKind, nRow);
  if (pPoint != nullptr) pPoint->nFlags |= MAPFLAG_CHOSEN;
}

void CSceneMap::WalkToRow(int nKind, int nRow) {
  const stMapPoint* pPoint = RowPoint(nKind, nRow);
  // The walk gets the low four digits of the map id: 40100003 becomes 3.
  if (pPoint != nullptr) WalkTo(*pPoint, m_nShownMap % 10000);
}

// Tries the point's tip, then the second name from the NPC's record, then the default text. The
// result lives in m_szRowText and is overwritten by the next call, so it must be used before
// another row is asked for.
const char* CSceneMap::RowText(const stMapPoint& point) {
  const char* szText = point.szTip;
  std::size_t nWidth = sizeof point.szTip;
  // Declared outside the block because szText may point into it until the copy at the end.
  std::string strSecond;
  if (szText[0] == 0) {
    int nSize = 0;
    const void* pRecord = m_host.pResources != nullptr ? m_host.pResources->GetNpcRecord(point.nId, &nSize) : nullptr;
    if (pRecord != nullptr && nSize > 0) {
      strSecond = CByteReader(pRecord, static_cast<std::size_t>(nSize))
                      .TextString(maps_files::kNpcAtSecondName, maps_files::kNpcSecondNameWidth);
    }
    szText = strSecond.empty() ? UnscrambleText(scenemap_texts::kDefaultRowText) : strSecond.c_str();
    nWidth = std::strlen(szText);
  }
  CopyPointText(m_szRowText, sizeof m_szRowText, szText, nWidth);
  return m_szRowText;
}

int CSceneMap::DrawRow(const stDrawCellRecord* pRecord) {
  IMapData* pData = m_host.pMapData;
  IDrawDevice* pDevice = m_host.pDrawDevice;
  if (pRecord == nullptr || pData == nullptr || pDevice == nullptr) return 0;
  const int x = pRecord->x, y = pRecord->y, nRow = pRecord->nIndex;
  const char* szText = nullptr;
  // The cell comes from the host: offsets from it stay inside an int.
  int tx = ClampToInt(static_cast<long long>(x) + 18);
  if (pRecord->nElement == kRowNpcsLow) {
    stMapPoint* pPoint = nRow >= 0 && nRow < ListCount(kListNpcsLow) ? RowPoint(kListNpcsLow, nRow) : nullptr;
    if (pPoint == nullptr) return 0;
    // The mark icon, first match.
    const int nFlags = pPoint->nFlags;
    // Several marks can be set at once and the order of the tests decides: C together with A shows
    // m_rowIcons[1].
    IImage* pIcon = (nFlags & MAPFLAG_MARK_C)   ? m_rowIcons[1]
                    : (nFlags & MAPFLAG_MARK_D) ? m_rowIcons[0]
                    : (nFlags & MAPFLAG_MARK_A) ? m_rowIcons[2]
                    : (nFlags & MAPFLAG_MARK_B) ? m_rowIcons[3]
                                                : nullptr;
    if (pIcon != nullptr) pIcon->Draw(ClampToInt(static_cast<long long>(x) + 8), y, 0);
    szText = RowText(*pPoint);
  } else if (pRecord->nElement == kRowNpcsHigh) {
    stMapPoint* pPoint =
        nRow >= 0 && nRow < pData->GetNpcCount(m_nShownMap, 2) ? pData->GetNpc(m_nShownMap, nRow, 2) : nullptr;
    if (pPoint == nullptr) return 0;
    szText = RowText(*pPoint);
  } else if (pRecord->nElement == kRowExits) {
    const stMapPoint* pExit =
        nRow >= 0 && nRow < pData->GetExitCount(m_nShownMap) ? pData->GetExit(m_nShownMap, nRow) : nullptr;
    if (pExit == nullptr) return 0;
    szText = pExit->szName;
    // Exit rows have no icon, so their text starts at 8, where the first list puts its icon,
    // instead of 18.
    tx = ClampToInt(static_cast<long long>(x) + 8);
  } else {
    return 0;
  }
  // The text mode is state of the shared device, so it is put back to 0 after the row.
  pDevice->SetTextMode(1);
  pDevice->DrawText(tx, y, 180, 15, szText, 12, 0, kBlack, 0);
  pDevice->SetTextMode(0);
  return 1;
}

int CSceneMap::LetterJump(stKeyRecord* pRecord) {
  IMapData* pData = m_host.pMapData;
  if (pRecord == nullptr || pData == nullptr || m_host.pUI == nullptr || !m_host.pUI->IsPanelOpen(kScenePanel)) {
    return 0;
  }
  int nKey = pRecord->nKey;
  // M is left out in both cases and goes on unhandled. Other letters are marked as handled even
  // when no row matches.
  const bool bUpper = nKey >= 'A' && nKey <= 'Z' && nKey != 'M';
  const bool bLower = nKey >= 'a' && nKey <= 'z' && nKey != 'm';
  if (!bUpper && !bLower) return 0;
  pRecord->nHandled = 1;
  // Lower case is folded to upper, 'c' (99) to 'C' (67), for the comparison with the initials.
  if (bLower) nKey -= 'a' - 'A';
  const int nKind = m_nLastKind;
  if (nKind < kListNpcsLow || nKind > kListExits) return 1;
  // 64-bit values, so c + 1 cannot overflow whatever row a script has stored.
  const long long c = m_selected[nKind];
  const long long n = ListCount(nKind);
  auto initialAt = [&](long long i) -> char {
    const stMapPoint* pPoint = RowPoint(nKind, static_cast<int>(i));
    // The 0 for a missing point equals no letter, so such a row never matches.
    if (pPoint == nullptr) return 0;
    return nKind == kListExits ? TextInitial(pPoint->szName, sizeof pPoint->szName)
                               : TextInitial(pPoint->szTip, sizeof pPoint->szTip);
  };
  auto search = [&](long long nFrom, long long nTo) {
    for (long long i = nFrom; i <= nTo; ++i) {
      if (initialAt(i) == nKey) return i;
    }
    return -1LL;
  };
  // Searches after the selected row, then from the top up to it, so repeated presses step through
  // the matches. With 10 rows and row 4 selected it tries 5 to 9, then 0 to 3. From the last row,
  // 9, it tries 0 to 9 in one pass.
  long long nFound = search(c == n - 1 ? 0 : c + 1, n - 1);
  if (nFound < 0 && c > 0 && c < n - 1) nFound = search(0, c - 1);
  if (nFound >= 0) {
    // m_selected is not changed here; the event hands the list kind and the row to the UI.
    m_host.pUI->FireUIEvent(maps_events::kUiSelSceneMapNpc, UnscrambleText(scenemap_texts::kSelectFormat), nKind,
                            static_cast<int>(nFound));
  }
  return 1;
}

// The nearest candidate within reach is copied to out, which stays untouched when the result is
// false.
bool CSceneMap::NearestPoint(stMapPoint& out) {
  IMapData* pData = m_host.pMapData;
  int cx = 0, cy = 0;
  if (pData == nullptr || !CursorPos(&cx, &cy) || !CursorOnMap(cx, cy)) return false;
  int wx = 0, wy = 0;
  CursorToWorld(cx, cy, &wx, &wy);
  // The reach in world units shrinks as the zoom level grows: 250 at level 0 or 1, 125 at level 2.
  const long long r = m_nZoomLevel != 0 ? 250 / m_nZoomLevel : 250;
  long long nBest = -1;
  auto consider = [&](const stMapPoint& point, long long nReach) {
    const long long d = VectorLength(static_cast<long long>(point.nX) - wx, static_cast<long long>(point.nY) - wy);
    // nBest is -1 until something is found, since 0 is a real distance. On a tie the earlier
    // candidate stays, so teammates go before exits and exits before patrol NPCs.
    if (d < 0 || d > nReach || (nBest >= 0 && d >= nBest)) return;
    nBest = d;
    out = point;
  };
  const bool bCurrent = IsCurrentMap();
  const int nPoints = pData->GetPointCount();
  for (int i = 0; i < nPoints; ++i) {
    const stMapPoint* pPoint = pData->GetPoint(i);
    if (pPoint == nullptr || pPoint->nType != MAPPOINT_CHARACTER || pPoint->nSubType != 1) continue;
    const bool bTaken = bCurrent ? pPoint->nId == 1 : pPoint->nId == 0 && pPoint->nOwnerId == m_nShownMap;
    if (bTaken) consider(*pPoint, r);
  }
  const int nExits = pData->GetExitCount(m_nShownMap);
  for (int i = 0; i < nExits; ++i) {
    const stMapPoint* pExit = pData->GetExit(m_nShownMap, i);
    if (pExit != nullptr) consider(*pExit, r);
  }
  if (m_nShownMap == maps_files::kPatrolMap) {
    const int nNpcs = pData->GetNpcCount(m_nShownMap, 0);
    for (int i = 0; i < nNpcs; ++i) {
      const stMapPoint* pNpc = pData->GetNpc(m_nShownMap, i, 0);
      // Patrol NPCs need the cursor much closer, a quarter of the reach: 62 instead of 250.
      if (pNpc != nullptr && pNpc->nType == MAPPOINT_TRACKED) consider(*pNpc, r / 4);
    }
  }
  return nBest >= 0;
}
