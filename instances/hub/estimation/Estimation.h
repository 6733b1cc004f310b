#pragma once
// Completion evaluation: level choice, the evaluation screen, reward draws and the star chest.
#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "framework/ModuleBase.h"
#include "host/core/DebugLog.h"
#include "host/core/Kernel.h"
#include "host/data/RecordTable.h"
#include "host/net/SafeLock.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/world/Actors.h"
#include "host/world/Social.h"
#include "instances/hub/core/HubMember.h"

class CEstimation : public CHubMember, public CSingleton<CEstimation> {
 public:
  CEstimation(IGameUI* pUI, ILoginMgr* pNet, INPCSystem* pNpc, IActorMgr* pActorMgr, IResourceMgr* pTables, IDrawDevice* pDraw, IItemwise* pItemwise, IDebugLog* pDebugLog, ISafeLock* pGuarded);
  virtual ~CEstimation();
  CEstimation(const CEstimation&) = delete;
  CEstimation& operator=(const CEstimation&) = delete;

  // The dialog, at the hub's start.
  void CreateDialog(stEvent* pEvent);
  void RegisterScriptFunctions(int nHubModuleId);
  // At the hub's release.
  int ReleaseDialog(stEvent* pEvent);
  void Update(int nElapsedMs);
  // Every instance reply the hub keeps.
  void OnPWorldMsg(const char* pPayload);
  // Instance types 10, 11 and 13.
  void OnRewardMsg(stEvent* pEvent);
  // The post board's level and flags.
  void SetChosenLevel(int nLevel, int nFlags);
  // Its result is the hub's.
  int OnLeaveMap(stEvent* pEvent);
  // (4300, 2).
  void OnQueryLevelChoice(int nValue);
  // (5400, 4) with p1 6, p2 1.
  void OnGuardPassed();
  // (5400, 2) with p1 6, p2 1.
  void OnGuardCancelled();
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // No evaluation is being revealed.
  bool IsRevealIdle();
  // The chosen level's time limit.
  int GetLevelTimeLimit();
  int GetLevelExtra();
};
