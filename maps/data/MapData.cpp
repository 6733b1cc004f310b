#include "maps/data/MapData.h"

#include <algorithm>
#include <cstring>

#include "host/libs/ImageLib.h"
#include "protocol/Keys.h"
#include "maps/data/MapDataTexts.h"
#include "protocol/maps/Files.h"
#include "protocol/maps/Messages.h"

MV_BEGIN_EVENT_MAP(CMapData)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CMapData::OnStart)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CMapData::OnRelease)
  MV_EVENT(maps_events::kNpcMarksClass, maps_events::kNpcMarksId, &CMapData::OnNpcMarksChanged)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CMapData, CreateMapData)

CMapData::CMapData() : m_strName(UnscrambleText(mapdata_texts::kDefaultMapName)) {}

// Icons not released by the release event go with the module.
CMapData::~CMapData() { ReleaseIcons(); }

void CMapData::ReleaseIcons() {
  for (IImage*& pIcon : m_icons) {
    if (pIcon != nullptr) pIcon->Release();
    pIcon = nullptr;
  }
}

int CMapData::OnStart(stEvent*) {
  IKernel* pKernel = GetKernel();
  IModuleMgr* pMgr = pKernel != nullptr ? pKernel->GetModuleMgr() : nullptr;
  m_host.pUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_host.pLoginMgr = FindModuleQuiet<ILoginMgr>(pMgr, MV_KEY(kLoginMgr));
  m_host.pDebugLog = FindModuleQuiet<IDebugLog>(pMgr, MV_KEY(kDebugLog));
  m_host.pActorMgr = FindModuleQuiet<IActorMgr>(pMgr, MV_KEY(kActorMgr));
  m_host.pTeam = FindModuleQuiet<ITeamModule>(pMgr, MV_KEY(kTeam));
  m_host.pDrawDevice = FindModuleQuiet<IDrawDevice>(pMgr, MV_KEY(kDrawDevice));
  m_host.pNpcMarks = FindModuleQuiet<INpcMarkModule>(pMgr, MV_KEY(kNpcMark));
  m_host.pNpcSystem = FindModuleQuiet<INPCSystem>(pMgr, MV_KEY(kNPCSystem));
  m_host.pResources = FindModuleQuiet<IResourceMgr>(pMgr, MV_KEY(kResourceMgr));
  m_host.pHub = FindModuleQuiet<IRealmworks>(pMgr, keys::kRealmworks);
  m_host.pFiles = FindModuleQuiet<IVFile>(pMgr, MV_KEY(kVFile));
  m_host.pLoader = FindModuleQuiet<IRecordLoader>(pMgr, MV_KEY(kRecordLoader));

  if (m_host.pLoader != nullptr) {
    m_pPortraits = m_host.pLoader->LoadTable(UnscrambleText(maps_files::kPortraitTable));
    m_pMaps = m_host.pLoader->LoadTable(UnscrambleText(maps_files::kMapTable));
    m_pNpcs = m_host.pLoader->LoadTable(UnscrambleText(maps_files::kNpcTable));
  }
  ReleaseIcons();
  if (m_host.pDrawDevice != nullptr) {
    using namespace mapdata_texts;
    const char* const paths[kMarkerIconCount] = {
        kIcon00, kIcon01, kIcon02, kIcon03, kIcon04, kIcon05, kIcon06, kIcon07, kIcon08, kIcon09, kIcon10,
        kIcon11, kIcon12, kIcon13, kIcon14, kIcon15, kIcon16, kIcon17, kIcon18, kIcon19, kIcon20, kIcon21};
    for (int i = 0; i < kMarkerIconCount; ++i) {
      m_icons[i] = CreateIImageByPath(m_host.pDrawDevice, UnscrambleText(paths[i]), 0, 0, 0);
    }
  }
  SendEvent(maps_events::kMapDataReadyClass, maps_events::kMapDataReadyId, 1, 1, 0, 0);
  return 0;
}

int CMapData::OnRelease(stEvent*) {
  ReleaseIcons();
  if (m_host.pUI != nullptr) m_host.pUI->UnregisterAll(GetId());
  return 0;
}

int CMapData::OnNpcMarksChanged(stEvent*) {
  // The service groups copy the NPC points' marks, so they go too and are
  // rebuilt from the fresh NPC groups.
  m_npcs.clear();
  m_services.clear();
  return 0;
}

int CMapData::Update(unsigned nElapsedMs) {
  m_nTickMs += nElapsedMs;
  const long long nDelay = m_host.pDebugLog != nullptr ? m_host.pDebugLog->GetRefreshDelay() : 0;
  if (static_cast<long long>(m_nTickMs) >= 100 + 2 * nDelay) {
    m_nTickMs = 0;
    RebuildPoints();
  }
  return 0;
}

const stMapPoint* CMapData::GetPoint(int i) {
  if (i < 0 || i >= GetPointCount()) return nullptr;
  return &m_points[static_cast<std::size_t>(i)];
}

const char* CMapData::GetMapName(int nMapId) {
  if (nMapId == m_nNameId) return m_strName.c_str();
  const int nKey = nMapId % 10000;
  const void* pRow = m_pMaps != nullptr && nKey >= 0 ? m_pMaps->Find(nKey, 2) : nullptr;
  if (pRow == nullptr) {
    m_strName = UnscrambleText(mapdata_texts::kDefaultMapName);
  } else {
    const CByteReader row(pRow, static_cast<std::size_t>(std::max(0, m_pMaps->GetRowSize())));
    const int nRecordId = row.U16(maps_files::kMapAtId);
    const char* szZone = nullptr;
    if (nRecordId >= 81 && nRecordId <= 88 && m_host.pLoginMgr != nullptr) {
      szZone = m_host.pLoginMgr->GetZoneName(nRecordId % 80);
    }
    if (szZone != nullptr && szZone[0] != 0) {
      m_strName = szZone;
      m_strName += UnscrambleText(mapdata_texts::kZoneSuffix);
    } else {
      m_strName = row.TextString(maps_files::kMapAtName, maps_files::kMapNameWidth);
    }
  }
  m_nNameId = nMapId;
  return m_strName.c_str();
}

const void* CMapData::GetNpcRecord(int nNpcId) {
  return m_pNpcs != nullptr ? m_pNpcs->Find(nNpcId, 4) : nullptr;
}

void CMapData::ClearPointMarks(int nMapId) {
  for (PointGroups* pGroups : {&m_npcs, &m_exits}) {
    auto it = pGroups->find(nMapId);
    if (it == pGroups->end()) continue;
    for (stMapPoint& point : it->second) point.nFlags &= ~MAPFLAG_CHOSEN;
  }
}

namespace {
// Larger tip first, bytewise.
bool TipAfter(const stMapPoint& a, const stMapPoint& b) { return std::strcmp(a.szTip, b.szTip) > 0; }
}  // namespace

void CMapData::SortByName(int nMapId, char ch) {
  const bool bLetter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
  if (!bLetter) return;
  auto npcs = m_npcs.find(nMapId);
  if (npcs != m_npcs.end()) {
    std::sort(npcs->second.begin(), npcs->second.end(), [](const stMapPoint& a, const stMapPoint& b) {
      const bool bA = a.nSubType == 9, bB = b.nSubType == 9;
      if (bA != bB) return bA;
      return TipAfter(a, b);
    });
  }
  auto services = m_services.find(nMapId);
  if (services != m_services.end()) std::sort(services->second.begin(), services->second.end(), TipAfter);
}
