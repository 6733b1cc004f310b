#pragma once
// The chaos battlefield: queue and entry requests, the battlefield's
// replies, the positions of spirits, leaders and soldiers, the score lists
// of both camps, the battle map and score rows it draws, and the points it
// lends the map views.
#include <cstdint>
#include <list>
#include <set>
#include <string>

#include "contracts/Chartwise.h"
#include "contracts/Logonry.h"
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/world/Actors.h"
#include "host/world/Effects.h"
#include "host/world/HubHostModules.h"
#include "host/world/ItemHostModules.h"
#include "host/world/StatHostModules.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;
class CByteReader;

// A point of the battle map (44 bytes as the server's lists give it).
struct stXosPoint {
  std::string strName;  // at most 31 bytes
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t nKind = 0;  // the image of the point
};

// A score row (40 bytes as the server's lists give it).
struct stCBTScoreInfo {
  std::string strName;
  std::int32_t nScore = 0;
  std::int32_t nMarked = 0;  // 1: the name holds a spirit or leads
};

class CXosBattle : public CHubMember, public CSingleton<CXosBattle> {
 public:
  CXosBattle();
  ~CXosBattle();
  CXosBattle(const CXosBattle&) = delete;
  CXosBattle& operator=(const CXosBattle&) = delete;

  void Init();
  void Update(int nElapsedMs);
  void OnEnterMap(int nMapId);
  void OnLeaveMap(int nMapId);
  // (2700, 62) with result 0.
  void OnXosMsg(const char* pPayload);
  // (2700, 16).
  void OnActorChanged(int nActorId);
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Behind IRealmworks::GetXosMapPoints.
  int GetXosMapPoints(stMapPoint* pPoints, int nMax);

  static int lua_ExitXosQueque(lua_State* L);
  static int lua_EnterXosBattle(lua_State* L);
  static int lua_UpdateXosBattleInfo(lua_State* L);
  static int lua_AskForEnterPWorld_ChaosBattle(lua_State* L);

  static constexpr int kImages = 9;

 private:
  using NameSet = std::set<std::string>;
  using ScoreList = std::list<stCBTScoreInfo>;

  void Send(int nOp, std::uint64_t nMapId = 0);
  std::int64_t ServerSeconds();
  bool IsRedCamp() const { return m_nCamp == 4; }
  NameSet& OwnNames() { return IsRedCamp() ? m_setRedNames : m_setBlueNames; }
  NameSet& OtherNames() { return IsRedCamp() ? m_setBlueNames : m_setRedNames; }
  static void InsertScore(ScoreList& list, const std::string& strName, int nScore, const NameSet& marks);
  void FireScores(int nRows);
  void OnBattleState(const CByteReader& reply);
  void OnLeaders(const CByteReader& reply);
  void OnResult(const CByteReader& reply);
  void ShowMarkedActors();
  void ReleaseImages();
  // Drawing (XosDrawing.cpp).
  void DrawIcon(const stDrawCellRecord& record, int x, int nWidth, bool bMarked);
  void DrawText(const stDrawCellRecord& record, int x, int nWidth, const char* szText);
  void DrawResultRows(const stDrawCellRecord& record, const ScoreList& list);
  void DrawScoreRows(const stDrawCellRecord& record);
  void DrawBattleMap(const stDrawCellRecord& record);
  const stGameMapInfo* MapSize();

  IGameUI* m_pUI = nullptr;
  IDrawDevice* m_pDraw = nullptr;
  ILoginMgr* m_pNet = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IGameMap* m_pGameMap = nullptr;
  // Held but not used.
  IRideSystem* m_pRideSystem = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IEntityMgr* m_pActorAttach = nullptr;

  IImage* m_apImages[kImages] = {};
  NameSet m_setRedNames, m_setBlueNames;
  std::list<stXosPoint> m_lstPoints;
  ScoreList m_lstOwnScores, m_lstEnemyScores;
  ScoreList m_lstRedResult, m_lstBlueResult;
  std::int32_t m_nCamp = -1;
  std::int32_t m_rcMap[4] = {};
  std::uint8_t m_bActive = 0;
  std::int32_t m_nScoreA = 0, m_nScoreB = 0, m_nBestScore = 0;
  std::string m_strOwnName;
  std::int32_t m_nRefreshMs = 0;
};
