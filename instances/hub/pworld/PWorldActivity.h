#pragma once
// Room and stage activities of the instance maps.
#include "framework/ModuleBase.h"
#include "host/core/DebugLog.h"
#include "host/core/Kernel.h"
#include "host/data/RecordTable.h"
#include "host/net/Sync.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/ItemHostModules.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;

class CPWorldActivity : public CHubMember, public CSingleton<CPWorldActivity> {
 public:
  CPWorldActivity(IGameUI* pUI, IActorMgr* pActorMgr, ISync* pServerClock, IResourceMgr* pTables, IDrawDevice* pDraw, IRemindSystem* pTips, IDebugLog* pDebugLog, IAchieveSystem* pAchieve);
  virtual ~CPWorldActivity();
  CPWorldActivity(const CPWorldActivity&) = delete;
  CPWorldActivity& operator=(const CPWorldActivity&) = delete;

  void Update(int nElapsedMs);
  // Instance types 14, 16, 21, 24, 25, 26, any result.
  void OnPWorldMsg(stEvent* pEvent);
  // Result code 31309.
  void OnStageEndCode();
  // Result code 31553.
  void OnFlameReportCode();
  // Instance type 17.
  void SetTowerReport(std::int64_t nXp, int nValue);
  // Activity groups no other member takes.
  void OnActivityMsg(const char* pPayload);
  // Customised reply type 2.
  void OnGreeting(int nKind, int nValue, const char* szSender);
  // (2700, 16).
  void OnActorChanged(int nActorId);
  // (2700, 19).
  void OnFloorEvent(stEvent* pEvent);
  void OnEnterMap(stEvent* pEvent);
  void OnLeaveMap(stEvent* pEvent);
  // After the hub's own actor-effect work.
  void OnActorEffect(int nActorId);
  // (2600, 1144).
  void OnXpGain(int nAmount);
  // (3900, 3) with p1 31593.
  int OnProgressEvent(stEvent* pEvent);
  // (4300, 5).
  void RequestInstanceByKey(int nKey, int nValue);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Script results pushed.
  int GetMapTimeStamp(lua_State* L);
  int GetCamp(lua_State* L);
  int GetAirshipRankEntry(lua_State* L);
  // Customised message texts.
  int GetMessageTextCount();
  void ShowNextGreeting();
  // Report getters of the hub's script functions.
  void GetFlameReport(std::int64_t* pXp, int* pMelts, int* pKills);
  void GetStageXpReport(std::int64_t* pXp, int* pScore, int* pPoints);
  void GetTowerReport(std::int64_t* pXp, int* pValue, int* pHours, int* pMinutes, int* pSeconds);
  static int lua_GetSofaRoomInfo(lua_State* L);
  static int lua_ReqSofaRoomInfo(lua_State* L);
  static int lua_EnterRoom(lua_State* L);
  static int lua_UpdateStageInfo(lua_State* L);
  static int lua_SelectRoomOwner(lua_State* L);
  static int lua_GetMultiDargonInfo(lua_State* L);
};
