#pragma once
// The chaos battlefield.
#include "contracts/Chartwise.h"
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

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
};
