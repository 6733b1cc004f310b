// Single points drawn for the views: marker icons by point type, portraits
// and turned direction icons; the icon-object cache.
#include <algorithm>

#include "host/libs/ImageLib.h"
#include "maps/common/MapMath.h"
#include "protocol/Keys.h"
#include "maps/data/MapData.h"
#include "protocol/maps/Files.h"

namespace {
constexpr float kPortraitWidth = 22.0f, kPortraitHeight = 40.0f;
constexpr int kPortraitDrawMode = 1280;

int NpcIcon(const stMapPoint& point, int nVariant) {
  if (point.nFlags & MAPFLAG_MARK_A) return ICON_MARK_A;
  if (point.nFlags & MAPFLAG_MARK_B) return ICON_MARK_B;
  if (point.nFlags & MAPFLAG_MARK_C) return ICON_MARK_C;
  if (point.nFlags & MAPFLAG_MARK_D) return ICON_MARK_D;
  if (nVariant != 0) return ICON_NPC_LIT;
  switch (point.nSubType) {
    case 4:
      return ICON_NPC_KIND4;
    case 8:
      return ICON_NPC_KIND8;
    case 1:
      return ICON_NPC_KIND1;
    case 3:
      return ICON_NPC_KIND3;
    case 13:
      return ICON_NPC_KIND13;
    default:
      return ICON_NPC;
  }
}

int CharacterIcon(const stMapPoint& point, int nMapKind) {
  if (nMapKind == 4001 || nMapKind == 4004) return (point.nFlags & MAPFLAG_SPECIAL) ? ICON_SPECIAL : ICON_TRACKED;
  const bool bCamps = nMapKind == 4003 || nMapKind == 4010;
  if (point.nSubType == 0 || point.nSubType == 1) return ICON_FRIEND;
  if (point.nSubType == 2 && bCamps) return ICON_FRIEND;
  if (point.nSubType == 3 && bCamps) return ICON_TRACKED;
  return -1;
}
}  // namespace

int CMapData::IconFor(const stMapPoint& point, int nVariant) {
  const int nMapKind = m_host.pActorMgr != nullptr ? m_host.pActorMgr->GetCurMapId() / 10000 : 0;
  switch (point.nType) {
    case MAPPOINT_EXIT:
      return ICON_EXIT;
    case MAPPOINT_NPC:
      return NpcIcon(point, nVariant);
    case MAPPOINT_TRACKED: {
      IActor* pActor = m_host.pActorMgr != nullptr ? m_host.pActorMgr->GetActor(point.nOwnerId) : nullptr;
      const int nRelation = pActor != nullptr ? m_host.pActorMgr->GetRelation(pActor) : 0;
      return nRelation == 1 || nRelation == 4 ? ICON_FRIEND : ICON_TRACKED;
    }
    case MAPPOINT_CHARACTER:
      return CharacterIcon(point, nMapKind);
    case MAPPOINT_LABEL:
      return ICON_FRIEND;
    default:
      return -1;
  }
}

void CMapData::DrawPoint(const stMapPoint* pPoint, int x, int y, int nVariant) {
  if (pPoint == nullptr) return;
  if (pPoint->nType == MAPPOINT_PORTRAIT) {
    DrawPortrait(*pPoint, x, y);
    return;
  }
  const int nIcon = IconFor(*pPoint, nVariant);
  IImage* pIcon = nIcon >= 0 && nIcon < kMarkerIconCount ? m_icons[nIcon] : nullptr;
  if (pIcon == nullptr) return;
  // Centred in 64 bits: callers hand positions anywhere in the int range.
  pIcon->Draw(ClampToInt(static_cast<long long>(x) - pIcon->GetWidth() / 2),
              ClampToInt(static_cast<long long>(y) - pIcon->GetHeight() / 2), 0);
}

void CMapData::DrawPortrait(const stMapPoint& point, int x, int y) {
  if (m_host.pDrawDevice == nullptr || m_pPortraits == nullptr) return;
  const void* pRow = m_pPortraits->Find(point.nId, 4);
  if (pRow == nullptr) return;
  const int nIconId = CByteReader(pRow, static_cast<std::size_t>(std::max(0, m_pPortraits->GetRowSize())))
                          .I32(maps_files::kPortraitAtIcon);
  if (nIconId == 0) return;
  IIconObject* pIcon = GetIcon(nIconId);
  IIconPicture* pPicture = pIcon != nullptr ? pIcon->GetPicture(1, 0) : nullptr;
  if (pPicture == nullptr || !pPicture->IsReady(-1.0f)) return;
  const stIconFrame* pFrame = pPicture->GetFrameRecord(0, 0);
  if (pFrame == nullptr || pFrame->nWidth <= 0 || pFrame->nHeight <= 0) return;
  const float fW = static_cast<float>(pFrame->nWidth), fH = static_cast<float>(pFrame->nHeight);
  const float fScale = std::min(kPortraitWidth / fW, kPortraitHeight / fH);
  m_host.pDrawDevice->SetScale(fScale);
  m_host.pDrawDevice->DrawImage(static_cast<int>(x - fScale * fW / 2), static_cast<int>(y - fScale * fH / 2),
                                pFrame->pImageData, kPortraitDrawMode, -1, 0);
  m_host.pDrawDevice->SetScale(1.0f);
}

void CMapData::DrawDirectionIcon(int nDir, int x, int y, float fScale, int nIcon) {
  IImage* pIcon = nIcon >= 0 && nIcon < kMarkerIconCount ? m_icons[nIcon] : nullptr;
  if (pIcon == nullptr) return;
  pIcon->SetPivot(pIcon->GetWidth() / 2, pIcon->GetHeight() - 4);
  pIcon->SetRotation(static_cast<float>((static_cast<long long>(nDir) + 90) % 360));
  pIcon->SetScale(fScale);
  pIcon->Draw(x, y, 0);
  pIcon->SetPivot(0, 0);
  pIcon->SetRotation(0);
  pIcon->SetScale(1.0f);
}

IIconObject* CMapData::GetIcon(int nIconId) {
  auto it = m_iconCache.find(nIconId);
  if (it != m_iconCache.end()) return it->second;
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  IHostObject* pObject = pMgr != nullptr ? pMgr->FindObject(MV_KEY(kIconFactory)) : nullptr;
  if (pObject == nullptr) return nullptr;
  IIconObject* pIcon = HostObjectAs<IIconFactory>(pObject)->Create(MV_KEY(kIconKindMap));
  if (pIcon != nullptr) pIcon->SetIconId(nIconId);
  m_iconCache[nIconId] = pIcon;
  return pIcon;
}
