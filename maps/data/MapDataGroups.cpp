// The per-map groups: exits, NPCs from the NPC files (and the patrol NPCs
// of map 91), and one service point per NPC that offers a service.
#include <algorithm>
#include <cstring>

#include "maps/data/MapData.h"
#include "maps/data/MapDataTexts.h"
#include "protocol/maps/Files.h"

namespace {
constexpr int kZoneExitMap = 14, kZoneExitX = 7800, kZoneExitY = 4600, kZoneMapBase = 80;
constexpr int kPatrolNpcFrom = 117;  // patrol NPCs from this id on show their name plate

// NPC functions that count as services, in the order they are tested.
struct stServiceBit {
  int nFunction;
  // A single bit; its position is the index of the service's name, so 0x020, which is 1 << 5,
  // leads to names[5].
  int nBit;
};
// The first function an NPC has wins: with both 14 and 4 it gets 0x010, so a new row's place
// decides what it overrides.
const stServiceBit kServiceFunctions[] = {{5, 0x002}, {14, 0x010}, {11, 0x020}, {15, 0x100}, {4, 0x200}};
constexpr int kServiceFlagBit = 0x001;

const char* ServiceName(int nBit) {
  using namespace mapdata_texts;
  const char* const names[10] = {kService0, kService1, kService2, kService3, kService4,
                                 kService5, kService6, kService7, kService8, kService9};
  for (int i = 0; i < 10; ++i) {
    if (nBit == (1 << i)) return UnscrambleText(names[i]);
  }
  return "";
}

CByteReader RowReader(IRecordTable* pTable, const void* pRow) {
  // A missing table gives a reader of size 0. A negative row size is raised to 0, because the cast
  // to size_t would turn it into a huge bound.
  return CByteReader(pRow, pTable != nullptr ? static_cast<std::size_t>(std::max(0, pTable->GetRowSize())) : 0);
}

bool PassesFilter(const stMapPoint& point, int nFilter) {
  // The last three digits decide: id 12499 gives 499 and passes filter 1, id 12500 gives 500 and
  // passes filter 2, and filter 0 lets both through.
  const int nRest = point.nId % 1000;
  return nFilter == 0 || (nFilter == 1 && nRest < 500) || (nFilter == 2 && nRest >= 500);
}
}  // namespace

// Fills m_exits once, keyed by the map an exit starts from. GetExitCount and GetExit both call it
// first; while m_exits is still empty, each call tries again.
void CMapData::BuildExits() {
  if (!m_exits.empty() || m_host.pResources == nullptr) return;
  IRecordTable* pTable = m_host.pResources->GetTable(maps_files::kExitTableType);
  if (pTable == nullptr) return;
  const char* szFormatA = UnscrambleText(mapdata_texts::kFormatA);
  const char* szFormatC = UnscrambleText(mapdata_texts::kFormatC);
  auto addExit = [&](int nFrom, int nTo, int x, int y) {
    char szTo[kMapPointTextSize];
    // The target's name is copied into szTo before GetMapName runs again for nFrom, since that
    // call may change the text the first one returned.
    SafeSprintf(szTo, sizeof szTo, szFormatC, GetMapName(nTo));
    stMapPoint point = MakeMapPoint(MAPPOINT_EXIT, 0, x, y, nullptr, 0);
    SafeSprintf(point.szName, sizeof point.szName, szFormatA, szTo, GetMapName(nFrom), x / 100, y / 100);
    m_exits[nFrom].push_back(point);
  };
  const int nRows = pTable->GetCount();
  for (int i = 0; i < nRows; ++i) {
    const CByteReader row = RowReader(pTable, pTable->GetAt(i));
    if (!row.Has(0, maps_files::kExitRecordSize)) continue;
    addExit(row.U16(maps_files::kExitAtFrom), row.U16(maps_files::kExitAtTo), row.I32(maps_files::kExitAtX),
            row.I32(maps_files::kExitAtY));
  }
  if (m_host.pLoginMgr != nullptr) {
    // Zone maps are numbered from 80: zone id 3 leads to map 83.
    addExit(kZoneExitMap, kZoneMapBase + m_host.pLoginMgr->GetCurZoneId(), kZoneExitX, kZoneExitY);
  }
}

int CMapData::GetExitCount(int nMapId) {
  BuildExits();
  auto it = m_exits.find(nMapId);
  return it == m_exits.end() ? 0 : static_cast<int>(it->second.size());
}

stMapPoint* CMapData::GetExit(int nMapId, int i) {
  BuildExits();
  auto it = m_exits.find(nMapId);
  if (it == m_exits.end() || i < 0 || i >= static_cast<int>(it->second.size())) return nullptr;
  return &it->second[static_cast<std::size_t>(i)];
}

// The mark numbers do not follow the letters of the flags: 1 gives C, 2 A, 3 D and 4 B. Without
// the mark service, or for another number, no flag is set.
int CMapData::MarkFlags(int nNpcId) {
  switch (m_host.pNpcMarks != nullptr ? m_host.pNpcMarks->GetMark(nNpcId) : 0) {
    case 1:
      return MAPFLAG_MARK_C;
    case 2:
      return MAPFLAG_MARK_A;
    case 3:
      return MAPFLAG_MARK_D;
    case 4:
      return MAPFLAG_MARK_B;
    default:
      return 0;
  }
}

// Reads the map's NPC file, joins each entry with its record and stores the finished group under
// nMapId. A false result leaves m_npcs as it was, so the next request tries the file again.
bool CMapData::BuildNpcGroup(int nMapId) {
  // Maps 901 to 904 share the file of map 1: for 902 file 1 is read, but the group is stored under
  // 902 and its labels carry the name of map 902.
  const int nFileMap = nMapId >= 901 && nMapId <= 904 ? 1 : nMapId;
  char szPath[260];
  if (SafeSprintf(szPath, sizeof szPath, UnscrambleText(maps_files::kNpcFileFormat), nFileMap) < 0) return false;
  std::string strText;
  const int nMode = FileModeFromText(UnscrambleText(maps_files::kNpcFileMode));
  if (!ReadTextFile(m_host.pFiles, szPath, nMode, maps_files::kMaxTextFileBytes, strText)) return false;

  const std::string strMapName = GetMapName(nMapId);
  const char* szDefault = UnscrambleText(mapdata_texts::kDefaultNpcName);
  std::vector<stMapPoint> group;
  for (const stNpcFileEntry& entry : ParseNpcFile(strText, UnscrambleText(maps_files::kNpcKeyId),
                                                  UnscrambleText(maps_files::kNpcKeyPos),
                                                  UnscrambleText(maps_files::kNpcKeyShow))) {
    const CByteReader record = RowReader(m_pNpcs, GetNpcRecord(entry.nId));
    if (record.Size() == 0 || record.U8(maps_files::kNpcAtHiddenA) != 0 || record.U8(maps_files::kNpcAtHiddenB) != 0) {
      continue;
    }
    std::string strName = record.TextString(maps_files::kNpcAtName, maps_files::kNpcNameWidth);
    if (strName.empty()) strName = record.TextString(maps_files::kNpcAtSecondName, maps_files::kNpcSecondNameWidth);
    if (strName.empty()) strName = szDefault;
    char szName[32];
    SetPointText(szName, strName.c_str(), strName.size());
    const int nLevel = record.I16(maps_files::kNpcAtLevel);
    stMapPoint point = MakeMapPoint(MAPPOINT_NPC, record.I8(maps_files::kNpcAtKind), entry.nX, entry.nY, nullptr,
                                    MarkFlags(entry.nId));
    // Level 5 at (1200,3400) is labelled through format D with level 5 and (12,34); a level of 0
    // or less uses format A, which has no level.
    if (nLevel > 0) {
      SafeSprintf(point.szName, sizeof point.szName, UnscrambleText(mapdata_texts::kFormatD), szName, nLevel,
                  strMapName.c_str(), entry.nX / 100, entry.nY / 100);
    } else {
      SafeSprintf(point.szName, sizeof point.szName, UnscrambleText(mapdata_texts::kFormatA), szName,
                  strMapName.c_str(), entry.nX / 100, entry.nY / 100);
    }
    point.nExtra = static_cast<std::uint8_t>(entry.nShow & 0xFF);
    SetPointText(point.szTip, szName, sizeof szName);
    point.nId = entry.nId;
    group.push_back(point);
  }
  // An empty group is not stored, as NpcGroup would take the entry as final and not read the file
  // again.
  if (group.empty()) return false;
  m_npcs[nMapId] = std::move(group);
  // Sorted once when the file is read: the order is the same as sorting
  // after every NPC.
  SortByName(nMapId, 'a');
  return true;
}

// Returns the stored group, or builds it on first use. An existing entry counts even when empty:
// once UpdatePatrolNpc has made the patrol map's entry, no NPC file is read for that map.
std::vector<stMapPoint>* CMapData::NpcGroup(int nMapId) {
  auto it = m_npcs.find(nMapId);
  if (it != m_npcs.end()) return &it->second;
  if (!BuildNpcGroup(nMapId)) return nullptr;
  return &m_npcs[nMapId];
}

int CMapData::GetNpcCount(int nMapId, int nFilter) {
  std::vector<stMapPoint>* pGroup = NpcGroup(nMapId);
  if (pGroup == nullptr || nFilter < 0 || nFilter > 2) return 0;
  return static_cast<int>(std::count_if(pGroup->begin(), pGroup->end(),
                                        [nFilter](const stMapPoint& p) { return PassesFilter(p, nFilter); }));
}

// Finds the stored point for a copy of it, by type, ids and position. Names, tips and flags are
// left out, so a key whose label or marks have changed still matches; the first match wins.
stMapPoint* CMapData::FindNpcPoint(int nMapId, const stMapPoint* pKey) {
  if (pKey == nullptr) return nullptr;
  std::vector<stMapPoint>* pGroup = NpcGroup(nMapId);
  if (pGroup == nullptr) return nullptr;
  for (stMapPoint& point : *pGroup) {
    if (point.nType == pKey->nType && point.nSubType == pKey->nSubType && point.nId == pKey->nId &&
        point.nOwnerId == pKey->nOwnerId && point.nX == pKey->nX && point.nY == pKey->nY) {
      return &point;
    }
  }
  return nullptr;
}

stMapPoint* CMapData::GetNpc(int nMapId, int i, int nFilter) {
  std::vector<stMapPoint>* pGroup = NpcGroup(nMapId);
  if (pGroup == nullptr || i < 0 || nFilter < 0 || nFilter > 2) return nullptr;
  if (nFilter == 0) return i < static_cast<int>(pGroup->size()) ? &(*pGroup)[static_cast<std::size_t>(i)] : nullptr;
  for (stMapPoint& point : *pGroup) {
    // The && counts i down on matching points only: i = 2 passes two matches and returns the
    // third.
    if (PassesFilter(point, nFilter) && i-- == 0) return &point;
  }
  return nullptr;
}

void CMapData::BuildServiceGroup(int nMapId, const std::vector<stMapPoint>& npcs) {
  // The entry is made even if no NPC offers a service, so ServiceGroup finds the empty result next
  // time and does not test the NPCs again.
  std::vector<stMapPoint>& services = m_services[nMapId];
  for (const stMapPoint& npc : npcs) {
    int nBit = 0;
    const CByteReader record = RowReader(m_pNpcs, GetNpcRecord(npc.nId));
    if (record.U8(maps_files::kNpcAtService) != 0) {
      nBit = kServiceFlagBit;
    } else if (m_host.pNpcSystem != nullptr) {
      for (const stServiceBit& service : kServiceFunctions) {
        if (m_host.pNpcSystem->HasFunction(npc.nId, service.nFunction)) {
          nBit = service.nBit;
          break;
        }
      }
    }
    if (nBit == 0) continue;
    stMapPoint point = npc;
    point.nExtra = 0;
    point.nAge = 0;
    SetPointText(point.szName, ServiceName(nBit));
    services.push_back(point);
  }
}

std::vector<stMapPoint>* CMapData::ServiceGroup(int nMapId) {
  auto it = m_services.find(nMapId);
  if (it != m_services.end()) return &it->second;
  // Without the NPC group (no file yet) nothing is kept, so the services
  // come once the NPCs do.
  std::vector<stMapPoint>* pNpcs = NpcGroup(nMapId);
  if (pNpcs == nullptr) return nullptr;
  BuildServiceGroup(nMapId, *pNpcs);
  return &m_services[nMapId];
}

int CMapData::GetServiceCount(int nMapId) {
  std::vector<stMapPoint>* pGroup = ServiceGroup(nMapId);
  return pGroup != nullptr ? static_cast<int>(pGroup->size()) : 0;
}

stMapPoint* CMapData::GetService(int nMapId, int i) {
  std::vector<stMapPoint>* pGroup = ServiceGroup(nMapId);
  if (pGroup == nullptr || i < 0 || i >= static_cast<int>(pGroup->size())) return nullptr;
  return &(*pGroup)[static_cast<std::size_t>(i)];
}

void CMapData::LoadRoutes() {
  // A failed read leaves the table empty, and UpdatePatrolNpc then tries again on its next call
  // with an NPC.
  m_routes.clear();
  char szPath[64];
  SafeSprintf(szPath, sizeof szPath, maps_files::kRouteFileFormat, maps_files::kPatrolMap);
  std::string strText;
  const int nMode = FileModeFromText(UnscrambleText(maps_files::kNpcFileMode));
  if (!ReadTextFile(m_host.pFiles, szPath, nMode, maps_files::kMaxTextFileBytes, strText)) return;
  // A later block of the same id replaces the earlier one.
  for (const stPatrolRoute& route : ParseRouteFile(strText)) m_routes[route.nId] = route;
}

// Adds, replaces or removes one NPC in the patrol map's group, placed at the start position of its
// route. An id without a route changes nothing beyond the clearing.
void CMapData::UpdatePatrolNpc(const stPatrolNpc* pNpc, bool bClear) {
  // Clearing comes before the null check, so a call with no NPC and bClear set just empties the
  // group.
  if (bClear) m_npcs[maps_files::kPatrolMap].clear();
  if (pNpc == nullptr) return;
  if (m_routes.empty()) LoadRoutes();
  auto route = m_routes.find(pNpc->nId);
  if (route == m_routes.end()) return;
  std::vector<stMapPoint>& group = m_npcs[maps_files::kPatrolMap];

  stMapPoint point = MakeMapPoint(MAPPOINT_TRACKED, 1, route->second.nX, route->second.nY, nullptr, 0);
  SetPointText(point.szName, pNpc->szName, sizeof pNpc->szName);
  SetPointText(point.szTip, pNpc->szName, sizeof pNpc->szName);
  point.nExtra = pNpc->nId >= kPatrolNpcFrom ? 1 : 0;
  // Both values at 0, or an empty name, mean the NPC is to be taken off the map.
  const bool bShown = (pNpc->nValue1 != 0 || pNpc->nValue2 != 0) && point.szName[0] != 0;

  auto found = std::find_if(group.begin(), group.end(), [&point](const stMapPoint& p) {
    return std::strcmp(p.szTip, point.szTip) == 0 || (p.nX == point.nX && p.nY == point.nY);
  });
  // The match is by name or by position, so an NPC that takes over another's start position
  // replaces it instead of lying on top of it.
  if (found != group.end()) {
    if (bShown) {
      *found = point;
    } else {
      group.erase(found);
    }
  } else if (bShown) {
    // A removal of an NPC that is not there adds nothing.
    group.push_back(point);
  }
}
