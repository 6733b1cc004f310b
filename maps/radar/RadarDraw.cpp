// Drawing the radar and answering its tooltip.
#include <algorithm>
#include <cmath>

#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "maps/common/MapMath.h"
#include "maps/data/MarkerIcons.h"
#include "maps/radar/RadarMap.h"

namespace {
constexpr int kNoRadarMapA = 6, kNoRadarMapB = 30;
constexpr int kTipElementId = 1032;
constexpr int kCampMapKind = 4003;
// Squared, so distances are compared without a root: a point 45 and 60 pixels off gives 5625,
// which is not below 75 * 75 and counts as outside.
constexpr double kInside = 75.0 * 75.0;     // points drawn inside this
constexpr double kTipReach = 60.0 * 60.0;   // tooltips answered inside this
constexpr double kAreaReach = 72.0 * 72.0;  // circle segments drawn inside this
constexpr int kRefreshEvery = 6;
constexpr std::size_t kZoomBlockSize = 24, kZoomAt = 16;
constexpr std::uint32_t kMapTint = 0xE0FFFFFFu, kMapBack = 0xC41A1B16u, kAreaColour = 0xFFFFFF00u;
constexpr int kSelfArrowIcon = ICON_SELF_ARROW, kTeamArrowIcon = ICON_TEAM_ARROW, kGoalArrowIcon = ICON_GOAL_ARROW,
              kSpecialArrowIcon = ICON_SPECIAL_ARROW;
constexpr int kTeamRim = 70, kSpecialRim = 65, kGoalRim = 70;
constexpr double kPi = 3.14159265358979323846;

// Refresh and Tooltip share this test, so exits and tracked points of sub type 6 get neither a
// marker nor a tooltip.
bool Listed(const stMapPoint& p) {
  return p.nType == MAPPOINT_NPC || (p.nType == MAPPOINT_TRACKED && p.nSubType != 6) ||
         p.nType == MAPPOINT_CHARACTER || p.nType == MAPPOINT_LABEL;
}

// Counts 1 to 10 visible, 11 to 20 hidden, then starts again.
bool BlinkOn(int& nCounter) {
  ++nCounter;
  const bool bOn = nCounter >= 1 && nCounter <= 10;
  // The reset comes on count 21, so a full cycle is 21 calls: 10 visible and 11 hidden.
  if (nCounter > 20) nCounter = 0;
  return bOn;
}
}  // namespace

// Returns 0 when the call is not for this dialog or lacks what it needs, and 1 once the frame step
// is reached, even if the map then has no radar.
int CRadarMap::Draw(const stDrawDialogRecord* pRecord, IUIControl* pControl) {
  if (pRecord == nullptr || pControl == nullptr) return 0;
  // The host's rectangle, held to the drawing limits once.
  const ::stRect rc = ReadControlRect(pControl);
  const int x = rc.x, y = rc.y, w = rc.w, h = rc.h;
  if (m_host.pDrawDevice == nullptr || pRecord->nDialogId != 1) return 0;
  if (m_pFrame != nullptr) m_pFrame->Draw(x + 5, y + 5, 0);
  if (m_host.pResources == nullptr || m_host.pActorMgr == nullptr) return 1;
  const stHostMapRecord* pMap = m_host.pResources->GetMapRecord(m_host.pActorMgr->GetCurMapId() % 10000);
  if (pMap == nullptr || pMap->nId == kNoRadarMapA || pMap->nId == kNoRadarMapB || pMap->nRadar <= 0) return 1;
  // The element's value block keeps the zoom setting.
  if (pRecord->pState != nullptr) {
    std::vector<unsigned char>& block = pRecord->pState->data;
    if (block.size() < kZoomBlockSize) block.resize(kZoomBlockSize, 0);
    m_nZoom = CByteReader(block.data(), block.size()).I32(kZoomAt);
  }
  m_host.pDrawDevice->BeginDraw();
  // DrawRadar has early returns; with BeginDraw and EndDraw out here the pair stays closed on each
  // of them.
  if (m_host.pMiniMap != nullptr) DrawRadar(x, y, w, h);
  m_host.pDrawDevice->EndDraw();
  return 1;
}

// Draws one frame: picture, markers, arrows, then the area mark on top. The marker and arrow lists
// are rebuilt by Refresh on every sixth call and reused with their stored screen positions in
// between.
void CRadarMap::DrawRadar(int x, int y, int w, int h) {
  IActor* pMain = m_host.pActorMgr->GetMainActor();
  IActorMotion* pMotion = pMain != nullptr ? pMain->GetMotion() : nullptr;
  stScale scale;
  if (m_host.pMapData == nullptr || pMotion == nullptr || !CurrentScale(scale)) return;
  int px = 0, py = 0;
  pMotion->GetPos(&px, &py);
  const int hw = w / 2, hh = h / 2;
  // The window's left edge that puts the own character in the middle: position 7800 at scale 20 is
  // 390, less a half width of 75 gives 315.
  const long long nOffX = static_cast<long long>(TruncToInt(px / scale.sx)) - hw;
  const long long nOffY = static_cast<long long>(TruncToInt(py / scale.sy)) - hh;

  bool bRefresh = false;
  if (++m_nRefreshCounter >= kRefreshEvery) {
    m_nRefreshCounter = 0;
    bRefresh = true;
  }
  // The picture window; both sizes divide by sx and both ends clamp by the
  // half width, as the mini-map module expects.
  const long long W = static_cast<long long>(TruncToInt(scale.pInfo->nMapWidth / scale.sx)) - hw;
  const long long H = static_cast<long long>(TruncToInt(scale.pInfo->nMapHeight / scale.sx)) - hh;
  // The upper bound is applied last and wins on small maps: a picture 100 wide with hw 75 has W -
  // hw = -50, so nSrcX is -50. std::clamp does not allow such crossed bounds.
  const int nSrcX = ClampToInt(std::min(std::max(nOffX, 0LL), W - hw));
  const int nSrcY = ClampToInt(std::min(std::max(nOffY, -5LL), H - hw));
  m_host.pMiniMap->DrawMap(bRefresh, x, y, nSrcX, nSrcY, w, h, kMapTint, Zoom(), m_host.pDrawDevice, kMapBack);
  const int cx = ClampToInt(static_cast<long long>(x) + hw), cy = ClampToInt(static_cast<long long>(y) + hh);
  // Takes the clamped source position, so the markers line up with the picture even where the
  // map's edge keeps the own character off the centre.
  if (bRefresh) Refresh(scale, nSrcX, nSrcY, x, y, cx, cy, pMotion);
  DrawMarkers();
  DrawArrows(cx, cy, hw);
  DrawArea(scale, nSrcX, nSrcY, x, y, cx, cy);
}

void CRadarMap::AddRimArrow(long long dx, long long dy, int cx, int cy, int nRadius, int nIcon) {
  const long long nLength = VectorLength(dx, dy);
  if (nLength == 0) return;
  stRadarArrow arrow;
  // Starting from 630 keeps the value positive for angles from -180 to 180. Screen y grows
  // downward, so the result is 180 for a target to the right, 90 for one above, 0 to the left and
  // 270 below.
  arrow.nDir = static_cast<int>((630 - static_cast<long long>(TruncToInt(std::atan2(static_cast<double>(dx),
                                                                                   static_cast<double>(dy)) *
                                                                        180 / kPi))) %
                                360);
  // An offset of (300,400) has length 500, so with radius 70 the arrow lies at (42,56) from the
  // centre.
  arrow.nX = ClampToInt(cx + dx * nRadius / nLength);
  arrow.nY = ClampToInt(cy + dy * nRadius / nLength);
  arrow.nIcon = nIcon;
  m_arrows.push_back(arrow);
}

// Rebuilds both lists from the map data. The cases in the loop are ordered, and each one that
// applies ends with continue, so moving a case changes which points reach the ones after it.
// Points beyond the radius are dropped unless they are team members or special characters.
void CRadarMap::Refresh(const stScale& scale, int nSrcX, int nSrcY, int x, int y, int cx, int cy,
                        IActorMotion* pMotion) {
  m_markers.clear();
  m_arrows.clear();
  // World to screen: with scale 20, nSrcX 315 and x 10, 7800 becomes 390 - 315 + 10 = 85.
  auto project = [&](double wx, double wy, long long* pX, long long* pY) {
    *pX = static_cast<long long>(TruncToInt(wx / scale.sx)) - nSrcX + x;
    *pY = static_cast<long long>(TruncToInt(wy / scale.sy)) - nSrcY + y;
  };
  auto addMarker = [this](const stMapPoint& point, long long sx, long long sy, int nVariant) {
    m_markers.push_back({point, ClampToInt(sx), ClampToInt(sy), nVariant});
  };
  const int nMapKind = m_host.pActorMgr->GetCurMapId() / 10000;
  IMapData* pData = m_host.pMapData;
  const int nCount = pData->GetPointCount();
  for (int i = 0; i < nCount; ++i) {
    const stMapPoint* pPoint = pData->GetPoint(i);
    if (pPoint == nullptr || !Listed(*pPoint)) continue;
    const stMapPoint& point = *pPoint;
    long long sx = 0, sy = 0;
    project(point.nX, point.nY, &sx, &sy);
    const long long dx = sx - cx, dy = sy - cy;
    const bool bInside = DistanceSquared(dx, dy) < kInside;
    const bool bCharacter = point.nType == MAPPOINT_CHARACTER;
    if (bCharacter && point.nSubType == 0 && bInside) {
      stRadarArrow own;
      own.nDir = TruncToInt(pMotion->GetFacing());
      own.nX = ClampToInt(sx);
      own.nY = ClampToInt(sy);
      own.nIcon = kSelfArrowIcon;
      m_arrows.push_back(own);
      continue;
    }
    // On these maps, for example 40030028 / 10000 = 4003, points inside get a plain marker and
    // points outside leave no rim arrow.
    if (nMapKind == kCampMapKind) {
      if (bInside) addMarker(point, sx, sy, 1);
      continue;
    }
    if (bCharacter && point.nSubType == 1) {
      if (point.nId == 0) continue;
      const bool bSpecial = (point.nFlags & MAPFLAG_SPECIAL) != 0;
      if (bInside) {
        addMarker(point, sx, sy, bSpecial ? 20 : 1);
      } else {
        AddRimArrow(dx, dy, cx, cy, bSpecial ? kSpecialRim : kTeamRim, bSpecial ? kSpecialArrowIcon : kTeamArrowIcon);
      }
      continue;
    }
    if (bCharacter && point.nFlags == MAPFLAG_SPECIAL) {
      if (bInside) {
        addMarker(point, sx, sy, 20);
      } else {
        AddRimArrow(dx, dy, cx, cy, kSpecialRim, kSpecialArrowIcon);
      }
      continue;
    }
    if (bInside) addMarker(point, sx, sy, 1);
  }

  // Counted once per refresh and not per label: ten visible refreshes last sixty frames.
  if (BlinkOn(m_nLabelBlink)) {
    for (const stMapPoint& label : m_labels) {
      long long sx = 0, sy = 0;
      project(label.nX, label.nY, &sx, &sy);
      if (DistanceSquared(sx - cx, sy - cy) < kInside) addMarker(label, sx, sy, 1);
    }
  }

  IPathModule* pPath = m_host.pPath;
  const int nPathPoints = pPath != nullptr && pPath->HasPath() ? pPath->GetPointCount() : 0;
  const stWorldPos* pGoal = nPathPoints > 0 ? pPath->GetPoint(nPathPoints - 1) : nullptr;
  if (pGoal != nullptr) {
    long long sx = 0, sy = 0;
    project(pGoal->x, pGoal->y, &sx, &sy);
    // The goal is shown on the rim even when it is near; only a goal exactly on the centre gives
    // no arrow.
    AddRimArrow(sx - cx, sy - cy, cx, cy, kGoalRim, kGoalArrowIcon);
  }
}

void CRadarMap::DrawMarkers() {
  for (const stRadarMarker& marker : m_markers) {
    // The && lets only chosen markers advance the counter. This runs on every frame, unlike the
    // label blink.
    if ((marker.point.nFlags & MAPFLAG_CHOSEN) != 0 && !BlinkOn(m_nMarkBlink)) continue;
    m_host.pMapData->DrawPoint(&marker.point, marker.nScreenX, marker.nScreenY, marker.nVariant);
  }
}

// Arrows from AddRimArrow already point outward, so the direction test mainly affects the own
// arrow, whose nDir is the facing.
void CRadarMap::DrawArrows(int cx, int cy, int nHalfWidth) {
  for (const stRadarArrow& arrow : m_arrows) {
    const double vx = static_cast<double>(cx) - arrow.nX, vy = static_cast<double>(cy) - arrow.nY;
    const double dLength = std::sqrt(vx * vx + vy * vy);
    // With a half width of 75 an arrow 70 out gives 78 and is tested, while one 65 out gives 73
    // and is drawn untested.
    const long long r = static_cast<long long>(dLength) + 8;
    if (r >= nHalfWidth) {
      // At the rim an arrow shows only when it points along its way out
      // from the centre; an arrow on the centre has no way out.
      if (dLength == 0) continue;
      // Both angles are turned by 90 before comparing. An arrow to the right has nDir 180, so a is
      // 270; the vector back to the centre has angle 180, so b is 270 as well.
      const long long a = (static_cast<long long>(arrow.nDir) + 90) % 360;
      double dAngle = std::acos(vx / dLength) * 180 / 3.1415926;
      if (vy < 0) dAngle = 360 - dAngle;
      // Written as a negation so that NaN, which acos gives for a value just beyond 1, ends up as
      // 0 along with 360.
      if (!(dAngle >= 0 && dAngle < 360)) dAngle = 0;
      const long long b = static_cast<long long>(dAngle + 90) % 360;
      // The two directions compared around the circle: 359 and 0 are one
      // degree apart.
      const long long nApart = std::llabs(a - b) % 360;
      if (std::min(nApart, 360 - nApart) > 90) continue;
    }
    m_host.pMapData->DrawDirectionIcon(arrow.nDir, arrow.nX, arrow.nY, arrow.fScale, arrow.nIcon);
  }
}

void CRadarMap::DrawArea(const stScale& scale, int nSrcX, int nSrcY, int x, int y, int cx, int cy) {
  IAreaMarker* pArea = m_host.pArea;
  const stAreaMark* pMark = pArea != nullptr && pArea->IsActive() ? pArea->GetRecord() : nullptr;
  if (pMark == nullptr) return;
  auto project = [&](double wx, double wy, long long* pX, long long* pY) {
    *pX = static_cast<long long>(TruncToInt(wx / scale.sx)) - nSrcX + x;
    *pY = static_cast<long long>(TruncToInt(wy / scale.sy)) - nSrcY + y;
  };
  long long sx = 0, sy = 0;
  project(pMark->nX, pMark->nY, &sx, &sy);
  if (DistanceSquared(sx - cx, sy - cy) < kInside) {
    m_host.pDrawDevice->FillRect(ClampToInt(sx - 2), ClampToInt(sy - 2), 4, 4, kAreaColour);
  }
  if (!(scale.pInfo->nMapWidth / scale.sx > 72)) return;
  constexpr int kSides = 20;
  long long px[kSides], py[kSides];
  for (int i = 0; i < kSides; ++i) {
    // Twenty steps of 18 degrees; 20 * 0.31415925 is about one full turn.
    const double theta = i * 0.31415925;
    project(pMark->nX + pMark->nRadius * std::cos(theta), pMark->nY + pMark->nRadius * std::sin(theta), &px[i], &py[i]);
  }
  auto near = [&](int i) { return py[i] > 30 && DistanceSquared(px[i] - cx, py[i] - cy) < kAreaReach; };
  for (int i = 0; i < kSides; ++i) {
    const int j = (i + 1) % kSides;
    // A side is drawn only with both ends near, so the circle is cut off at the radar's edge; the
    // modulo joins corner 19 back to corner 0.
    if (near(i) && near(j)) {
      m_host.pDrawDevice->DrawLine(ClampToInt(px[i]), ClampToInt(py[i]), ClampToInt(px[j]), ClampToInt(py[j]),
                                   kAreaColour);
    }
  }
}

int CRadarMap::Tooltip(stTooltipRecord* pRecord) {
  if (pRecord == nullptr || pRecord->nContainer != kTipElementId) return 0;
  IActor* pMain = m_host.pActorMgr != nullptr ? m_host.pActorMgr->GetMainActor() : nullptr;
  stScale scale;
  if (m_host.pMapData == nullptr || m_host.pTips == nullptr || pMain == nullptr || !CurrentScale(scale)) return 0;
  const long long mx = static_cast<long long>(pRecord->nLocalX) + m_rect.x;
  const long long my = static_cast<long long>(pRecord->nLocalY) + m_rect.y;
  int px = 0, py = 0;
  pMain->GetPosition(&px, &py);
  const long long nOwnX = TruncToInt(px / scale.sx), nOwnY = TruncToInt(py / scale.sy);
  const long long cx = static_cast<long long>(m_rect.w / 2) + m_rect.x, cy = static_cast<long long>(m_rect.h / 2) + m_rect.y;
  const int nCount = m_host.pMapData->GetPointCount();
  for (int i = 0; i < nCount; ++i) {
    const stMapPoint* pPoint = m_host.pMapData->GetPoint(i);
    if (pPoint == nullptr || !Listed(*pPoint)) continue;
    if (pPoint->nType == MAPPOINT_CHARACTER && pPoint->nSubType == 1 && pPoint->nId == 0) continue;
    const long long sx = TruncToInt(pPoint->nX / scale.sx) - nOwnX + cx;
    const long long sy = TruncToInt(pPoint->nY / scale.sy) - nOwnY + cy;
    if (DistanceSquared(sx - cx, sy - cy) >= kTipReach) continue;
    // The mouse must be within 2 pixels on both axes; where points overlap, the first in the list
    // answers.
    if (std::llabs(sx - mx) <= 2 && std::llabs(sy - my) <= 2) {
      SetPointText(pRecord->szText, pPoint->szTip, sizeof pPoint->szTip);
      return 1;
    }
  }
  return 0;
}
