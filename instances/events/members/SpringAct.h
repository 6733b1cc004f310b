#pragma once
// The spring-festival experience tracker and lucky roll.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CSpringAct : public CHubMember, public CSingleton<CSpringAct> {
 public:
  CSpringAct();
  ~CSpringAct();
  CSpringAct(const CSpringAct&) = delete;
  CSpringAct& operator=(const CSpringAct&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Sub-operation 117, the payload from byte 5.
  void OnLevelReply(const char* pPayload);
  // Sub-operation 145.
  void OnRollReply(const char* pPayload);
  // (2700, 3).
  void CachePlayerId(stEvent* pEvent);
  // (2600, 1144).
  void OnXpGain(int nAmount);
  void OnEnterMap(int nMapId);
  void OnLeaveMap(int nParam1);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
