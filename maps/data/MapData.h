#pragma once
// The map-data module: the current-map list of points around the player,
// the exit, NPC and service groups of every map, the marker icons, map
// names and the patrol NPCs of map 91. The current-map list lives in
// MapDataPoints.cpp, the groups in MapDataGroups.cpp, the drawing of
// single points in MapDataDraw.cpp.
#include <map>
#include <string>
#include <vector>

#include "framework/kernel.h"
#include "host/world/Actors.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "contracts/Logonry.h"
#include "host/data/RecordTable.h"
#include "contracts/Realmworks.h"
#include "host/world/Social.h"
#include "host/data/VFile.h"
#include "host/core/DebugLog.h"
#include "host/ui/Icons.h"
#include "host/world/NpcMarks.h"
#include "host/world/Team.h"
#include "contracts/Chartwise.h"
#include "maps/data/MapFiles.h"
#include "maps/data/MarkerIcons.h"

class IImage;

// At most this many chaos-battlefield points are taken from the hub.
constexpr int kMaxHubPoints = 200;

struct stMapDataHost {
  IGameUI* pUI = nullptr;
  ILoginMgr* pLoginMgr = nullptr;
  IDebugLog* pDebugLog = nullptr;
  IActorMgr* pActorMgr = nullptr;
  ITeamModule* pTeam = nullptr;
  IDrawDevice* pDrawDevice = nullptr;
  INpcMarkModule* pNpcMarks = nullptr;
  INPCSystem* pNpcSystem = nullptr;
  IResourceMgr* pResources = nullptr;
  IRealmworks* pHub = nullptr;
  IVFile* pFiles = nullptr;
  IRecordLoader* pLoader = nullptr;
};

class CMapData : public TModuleHelper<IMapData>,
                 public IEventListener,
                 public IUpdateAble,
                 public CSingleton<CMapData> {
  MV_DECLARE_EVENT_MAP()

 public:
  CMapData();
  ~CMapData() override;

  // IMapData
  int GetPointCount() override { return static_cast<int>(m_points.size()); }
  const stMapPoint* GetPoint(int i) override;
  void RebuildPoints() override;
  void DrawPoint(const stMapPoint* pPoint, int x, int y, int nVariant) override;
  const char* GetMapName(int nMapId) override;
  const void* GetNpcRecord(int nNpcId) override;
  void ClearPointMarks(int nMapId) override;
  int GetExitCount(int nMapId) override;
  stMapPoint* GetExit(int nMapId, int i) override;
  int GetNpcCount(int nMapId, int nFilter) override;
  stMapPoint* FindNpcPoint(int nMapId, const stMapPoint* pKey) override;
  stMapPoint* GetNpc(int nMapId, int i, int nFilter) override;
  int GetServiceCount(int nMapId) override;
  stMapPoint* GetService(int nMapId, int i) override;
  IIconObject* GetIcon(int nIconId) override;
  void DrawDirectionIcon(int nDir, int x, int y, float fScale, int nIcon) override;
  void SortByName(int nMapId, char ch) override;
  void UpdatePatrolNpc(const stPatrolNpc* pNpc, bool bClear) override;

  int Update(unsigned nElapsedMs) override;

  const stMapDataHost& Host() const { return m_host; }

 private:
  using PointGroups = std::map<int, std::vector<stMapPoint>>;

  int OnStart(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnNpcMarksChanged(stEvent* pEvent);
  void ReleaseIcons();

  // The current-map list (MapDataPoints.cpp).
  void AddOwnCharacter(IActor* pMain, const std::string& strMapName);
  void AddPlayers(IActor* pMain, const std::string& strMapName);
  bool MakePlayerPoint(IActor* pActor, IActor* pMain, const std::string& strMapName, stMapPoint& point);
  void ApplyForm(IActor* pActor, stMapPoint& point);
  void AddNpcs(const std::string& strMapName);
  void AddSceneMembers(IActor* pMain);
  bool HasTip(const char* szText, std::size_t nCompare) const;

  // Groups (MapDataGroups.cpp).
  void BuildExits();
  std::vector<stMapPoint>* NpcGroup(int nMapId);
  std::vector<stMapPoint>* ServiceGroup(int nMapId);
  bool BuildNpcGroup(int nMapId);
  void BuildServiceGroup(int nMapId, const std::vector<stMapPoint>& npcs);
  void LoadRoutes();
  int MarkFlags(int nNpcId);

  // The marker icon of a point (MapDataDraw.cpp); -1 for none.
  int IconFor(const stMapPoint& point, int nVariant);
  void DrawPortrait(const stMapPoint& point, int x, int y);

  stMapDataHost m_host;
  IRecordTable* m_pPortraits = nullptr;
  IRecordTable* m_pMaps = nullptr;
  IRecordTable* m_pNpcs = nullptr;
  IImage* m_icons[kMarkerIconCount] = {};

  std::vector<stMapPoint> m_points;
  PointGroups m_exits;
  PointGroups m_npcs;
  PointGroups m_services;
  std::map<int, IIconObject*> m_iconCache;
  std::vector<stMapPoint> m_hubPoints;  // reused by every rebuild

  // One module per plug-in: these are the plug-in's tick accumulator,
  // name cache and route map.
  unsigned m_nTickMs = 0;
  int m_nNameId = 0;
  std::string m_strName;
  std::map<int, stPatrolRoute> m_routes;
};
