// Drawing on the scene map: the picture with its points, exits, patrol
// name plates and the route of the automatic walk, the developer overlay,
// and the tooltip over the picture.
#include <algorithm>
#include <cstring>

#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "host/ui/UICallbacks.h"
#include "maps/common/MapMath.h"
#include "maps/data/MarkerIcons.h"
#include "maps/scene/SceneMap.h"
#include "maps/scene/SceneMapTexts.h"
#include "protocol/maps/Files.h"

namespace {
// Colours are ARGB: kShade is black with alpha 0xA0, 160 of 255, so what lies behind it stays
// partly visible.
constexpr std::uint32_t kShade = 0xA0000000u, kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u;
// Compared with a map id divided by 10000, so ids 40100000 to 40109999 count as this kind.
constexpr int kCampMapKind = 4010;
constexpr int kSelfArrowIcon = ICON_SELF_ARROW;
// Bounds of a route drawn in one frame, whatever the path module hands out.
constexpr int kMaxRoutePoints = 4096;
// At one dot per 10 pixels this covers a segment of 100000 pixels; beyond that length a longer
// segment gets just its end dot.
constexpr long long kMaxDotsPerSegment = 10000;
// Spacing in screen pixels, and also the smallest gap DrawDots leaves before the end dot.
constexpr int kDotStep = 10;

bool IsOwnCharacter(const stMapPoint& p) { return p.nType == MAPPOINT_CHARACTER && p.nSubType == 0; }
bool IsTeammate(const stMapPoint& p) { return p.nType == MAPPOINT_CHARACTER && p.nSubType == 1; }
}  // namespace

// Gives false and leaves the outputs alone when the point has no place in the picture or lies
// outside its visible part. DrawRoute converts without the visibility test, because a segment can
// cross the view with both ends outside it.
bool CSceneMap::ScreenOf(int wx, int wy, int* pX, int* pY) const {
  int px = 0, py = 0;
  if (!WorldToPicture(wx, wy, &px, &py) || !PictureVisible(px, py)) return false;
  PictureToScreen(px, py, pX, pY);
  return true;
}

// Draws from back to front: shade and picture, then the route, then the markers, so arrows and
// points lie above the dots. A missing record or control gives 0; the later early exits give 1.
int CSceneMap::DrawPicture(const stDrawDialogRecord* pRecord, IUIControl* pControl) {
  if (pRecord == nullptr || pControl == nullptr) return 0;
  // The host's rectangle, held to the drawing limits once.
  const stRect rc = ReadControlRect(pControl);
  // DrawPatrolPlates and DrawOverlay place their output by m_ctrl, so it has to be current before
  // any drawing starts.
  m_ctrl.x = rc.x, m_ctrl.y = rc.y, m_ctrl.w = rc.w, m_ctrl.h = rc.h;
  IImage* pPicture = GetPicture(m_nShownMap);
  if (pPicture == nullptr || m_host.pDrawDevice == nullptr) return 1;
  // A camp map gets neither shade nor picture here, yet its picture must still be available, since
  // the check above leaves when it is null.
  if (m_nShownMap / 10000 != kCampMapKind) {
    m_host.pDrawDevice->FillRect(m_ctrl.x, m_ctrl.y, m_ctrl.w, m_ctrl.h, kShade);
    pPicture->DrawRegion(m_mapRect.x - m_scroll.x + m_ctrl.x, m_mapRect.y - m_scroll.y + m_ctrl.y, 0, 0, 0,
                         pPicture->GetWidth(), pPicture->GetHeight());
  }
  pPicture->SetScale(1.0f);
  if (!SceneFlag()) return 1;
  IActor* pMain = m_host.pActorMgr != nullptr ? m_host.pActorMgr->GetMainActor() : nullptr;
  DrawRoute(pMain);
  // Besides the route, a camp map shows just the player's arrow; teammates, exits and plates
  // belong to the branch for the other maps.
  if (m_nShownMap / 10000 == kCampMapKind) {
    IActorMotion* pMotion = pMain != nullptr ? pMain->GetMotion() : nullptr;
    if (m_host.pMapData == nullptr || pMotion == nullptr) return 1;
    int wx = 0, wy = 0, px = 0, py = 0, x = 0, y = 0;
    pMain->GetPosition(&wx, &wy);
    if (!WorldToPicture(wx, wy, &px, &py)) return 1;
    PictureToScreen(px, py, &x, &y);
    m_host.pMapData->DrawDirectionIcon(TruncToInt(pMotion->GetFacing()), x, y, 1.0f, kSelfArrowIcon);
  } else {
    DrawPoints(pMain);
  }
  return 1;
}

void CSceneMap::DrawPoints(IActor* pMain) {
  IMapData* pData = m_host.pMapData;
  IActorMotion* pMotion = pMain != nullptr ? pMain->GetMotion() : nullptr;
  if (pData == nullptr || pMotion == nullptr) return;
  const bool bCurrent = IsCurrentMap();
  const int nCount = pData->GetPointCount();
  for (int i = 0; i < nCount; ++i) {
    const stMapPoint* pPoint = pData->GetPoint(i);
    if (pPoint == nullptr) continue;
    const stMapPoint& point = *pPoint;
    // A teammate's nId is read in opposite ways. On the player's own map one with nId 0 is
    // dropped; on another map only teammates with nId 0 whose nOwnerId is the shown map are kept.
    // With map 98 shown from elsewhere, a teammate with nId 0 and nOwnerId 98 passes and the other
    // point types do not.
    if (bCurrent) {
      if (point.nType == MAPPOINT_NPC || point.nType == MAPPOINT_TRACKED) continue;
      if (point.nType == MAPPOINT_CHARACTER && (point.nSubType < 0 || point.nSubType > 3)) continue;
      if (IsTeammate(point) && point.nId == 0) continue;
    } else if (!IsTeammate(point) || point.nId != 0 || point.nOwnerId != m_nShownMap) {
      continue;
    }
    int x = 0, y = 0;
    if (!ScreenOf(point.nX, point.nY, &x, &y)) continue;
    // The player's own point becomes an arrow turned to the actor's facing, which is why a missing
    // motion ends the method before the loop.
    if (bCurrent && IsOwnCharacter(point)) {
      pData->DrawDirectionIcon(TruncToInt(pMotion->GetFacing()), x, y, 1.0f, kSelfArrowIcon);
    } else {
      pData->DrawPoint(&point, x, y, 0);
    }
  }
  // The loop above skipped tracked points; on the patrol map the named ones come from the NPC list
  // as plates. Exits follow, so they lie over the plates.
  if (bCurrent && m_nShownMap == maps_files::kPatrolMap) DrawPatrolPlates();
  const int nExits = pData->GetExitCount(m_nShownMap);
  for (int i = 0; i < nExits; ++i) {
    const stMapPoint* pExit = pData->GetExit(m_nShownMap, i);
    int x = 0, y = 0;
    if (pExit != nullptr && ScreenOf(pExit->nX, pExit->nY, &x, &y)) pData->DrawPoint(pExit, x, y, 0);
  }
}

// Tests neither the map data nor the draw device: DrawPoints and DrawPicture have checked them on
// the way here, and a new caller must do the same.
void CSceneMap::DrawPatrolPlates() {
  IMapData* pData = m_host.pMapData;
  const int nMap = maps_files::kPatrolMap;
  const int nCount = pData->GetNpcCount(nMap, 0);
  // The shift from picture to screen coordinates, summed in 64 bits so that it cannot overflow
  // before it is narrowed.
  const long long ox = static_cast<long long>(m_mapRect.x) - m_scroll.x + m_ctrl.x;
  const long long oy = static_cast<long long>(m_mapRect.y) - m_scroll.y + m_ctrl.y;
  for (int i = 0; i < nCount; ++i) {
    const stMapPoint* pNpc = pData->GetNpc(nMap, i, 0);
    if (pNpc == nullptr || pNpc->nType != MAPPOINT_TRACKED || pNpc->nExtra == 0 || pNpc->szName[0] == 0) continue;
    int px = 0, py = 0;
    if (!WorldToPicture(pNpc->nX, pNpc->nY, &px, &py) || !PictureVisible(px, py)) continue;
    // The label sits 15 above the point. With ox and oy 0 and a point at (100, 50), qy is 35, the
    // plate goes to (52, 23) and the text to (60, 29); being 80 wide, the text box is centred on x
    // 100.
    const int qy = TruncToInt(py - 15.0);
    if (m_pPlate != nullptr) {
      m_pPlate->SetScaleXY(0.5f, 0.6f);
      m_pPlate->Draw(TruncToInt(px + ox - 47.75), TruncToInt(qy + oy - 13.2 + 2.0), 0);
      m_pPlate->SetAlpha(1.0f);
    }
    m_host.pDrawDevice->DrawText(ClampToInt(px + ox - 40), ClampToInt(qy + oy - 6), 80, 12, pNpc->szName, 12, 0,
                                 kWhite, 5);
  }
}

void CSceneMap::DrawDot(int x, int y) {
  if (m_pDot == nullptr) return;
  // A negative width means the size has not been read yet. Code that swaps m_pDot must make
  // m_nDotW negative again, or dots are centred by the old image's size.
  if (m_nDotW < 0) {
    m_nDotW = m_pDot->GetWidth();
    m_nDotH = m_pDot->GetHeight();
  }
  m_pDot->Draw(x - m_nDotW / 2, y - m_nDotH / 2, 0);
}

void CSceneMap::DrawDots(int sx, int sy, int ex, int ey) {
  const long long left = m_view.x, right = static_cast<long long>(m_view.x) + m_view.w;
  const long long top = m_view.y, bottom = static_cast<long long>(m_view.y) + m_view.h;
  // Rejects a segment only when both ends lie beyond the same edge; one that runs from left of the
  // view to right of it must pass.
  if ((sx < left && ex < left) || (sx > right && ex > right) || (sy < top && ey < top) ||
      (sy > bottom && ey > bottom)) {
    return;
  }
  const long long dx = static_cast<long long>(ex) - sx, dy = static_cast<long long>(ey) - sy;
  const long long nLength = VectorLength(dx, dy);
  const long long nDots = std::min(nLength / kDotStep, kMaxDotsPerSegment);
  // The start gets no dot and the end always does. For (0,0) to (105,0) there are 10 steps: x = 10
  // to 90 are drawn, x = 100 is skipped as only 5 from the end, and the last dot lands on 105. A
  // segment shorter than 10 has no steps, so a zero length never reaches the division.
  for (long long k = 1; k <= nDots; ++k) {
    const long long qx = sx + k * kDotStep * dx / nLength, qy = sy + k * kDotStep * dy / nLength;
    if (VectorLength(ex - qx, ey - qy) >= kDotStep) DrawDot(static_cast<int>(qx), static_cast<int>(qy));
  }
  DrawDot(ex, ey);
}

void CSceneMap::DrawRoute(IActor* pMain) {
  IPathModule* pPath = m_host.pPath;
  if (!IsCurrentMap() || pPath == nullptr || m_host.pDrawDevice == nullptr || pMain == nullptr) return;
  const bool bPath = pPath->HasPath();
  // The path module's path comes first; the stored route serves only while following and without
  // such a path.
  if (!bPath && !(m_bFollowing && m_pRoute != nullptr)) return;
  const int nCount = std::min(bPath ? pPath->GetPointCount() : m_pRoute->GetPointCount(), kMaxRoutePoints);
  auto point = [&](int i) { return bPath ? pPath->GetPoint(i) : m_pRoute->GetPoint(i); };
  stWorldPos player;
  pMain->GetPosition(&player.x, &player.y);
  auto screen = [this](const stWorldPos& w, int* pX, int* pY) {
    int px = 0, py = 0;
    if (!WorldToPicture(w.x, w.y, &px, &py)) return false;
    PictureToScreen(px, py, pX, pY);
    return true;
  };
  auto length = [](const stWorldPos& a, const stWorldPos& b) {
    return VectorLength(static_cast<long long>(a.x) - b.x, static_cast<long long>(a.y) - b.y);
  };
  // Runs from the last point back towards the first and stops at the player, so the part already
  // walked stays undotted. Fewer than two points draw nothing.
  for (int i = nCount - 2; i >= 0; --i) {
    const stWorldPos* pA = point(i);
    const stWorldPos* pB = point(i + 1);
    if (pA == nullptr || pB == nullptr) return;
    int bx = 0, by = 0, ex = 0, ey = 0;
    if (!screen(*pB, &bx, &by)) return;
    const long long nToB = length(*pB, player);
    // A point on a segment splits it into two parts that add up to its length; 5 units are allowed
    // for rounding. With A (0,0), B (1000,0) and the player at (400,0), 400 + 600 is within 1005,
    // a hit. At (400,300) the sum is about 1170, a miss.
    if (nToB <= 10 || length(*pA, player) + nToB <= length(*pA, *pB) + 5) {
      // The player stands on this segment: the dots end at the player.
      if (screen(player, &ex, &ey)) DrawDots(bx, by, ex, ey);
      return;
    }
    if (!screen(*pA, &ex, &ey)) return;
    DrawDots(bx, by, ex, ey);
  }
}

int CSceneMap::DrawOverlay(const stDrawDialogRecord*, IUIControl*) {
  IDrawDevice* pDevice = m_host.pDrawDevice;
  if (pDevice == nullptr || !m_bOverlay) return 0;
  int ax, ay, bx, by;
  OverlayCorners(&ax, &ay, &bx, &by);
  pDevice->DrawLine(ax, ay, bx, ay, kRed);
  pDevice->DrawLine(bx, ay, bx, by, kRed);
  pDevice->DrawLine(bx, by, ax, by, kRed);
  pDevice->DrawLine(ax, by, ax, ay, kRed);
  // The two grips are 40 by 40 squares centred on opposite corners of the box.
  pDevice->DrawRect(ax - 20, ay - 20, 40, 40, kRed);
  pDevice->DrawRect(bx - 20, by - 20, 40, 40, kRed);
  char szText[1024];
  // The text shows the stored box values, not the screen corners used for the lines.
  SafeSprintf(szText, sizeof szText, UnscrambleText(scenemap_texts::kOverlayText), m_box.x, m_box.y, m_box.w,
              m_box.h);
  pDevice->DrawTextAt(m_ctrl.x + m_ctrl.w / 2, m_ctrl.y + 20, szText, kRed, 30, 0);
  return 1;
}

int CSceneMap::Tooltip(stTooltipRecord* pRecord) {
  constexpr int kPictureElement = 1016;
  if (pRecord == nullptr || pRecord->nContainer != kPictureElement) return 0;
  int cx = 0, cy = 0;
  if (!CursorPos(&cx, &cy) || !SceneFlag()) return 0;
  char* szText = pRecord->szText;
  const int nRoom = kTooltipTextSize;
  stMapPoint point;
  // A marker near the cursor wins over the plain place text.
  if (NearestPoint(point)) {
    SetPointText(pRecord->szText, point.szName, sizeof point.szName);
    return 1;
  }
  int wx = 0, wy = 0;
  CursorToWorld(cx, cy, &wx, &wy);
  const char* szMapName = m_host.pMapData != nullptr ? m_host.pMapData->GetMapName(m_nShownMap) : "";
  // World units are divided by 100 for display: (12345, 6789) appears as (123,67).
  SafeSprintf(szText, nRoom, UnscrambleText(scenemap_texts::kPlaceTip), szMapName, wx / 100, wy / 100);
  if (m_host.pLoginMgr != nullptr && m_host.pLoginMgr->GetDebugMode(false) > 0) {
    // The debug line is appended, so its limit is the room left after the text already written.
    const std::size_t nUsed = std::strlen(szText);
    SafeSprintf(szText + nUsed, nRoom - static_cast<int>(nUsed), scenemap_texts::kDebugLine, m_nShownMap);
  }
  return 1;
}
