#pragma once
// The brick-digging game.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CBrickDig : public CHubMember, public CSingleton<CBrickDig> {
 public:
  CBrickDig();
  ~CBrickDig();
  CBrickDig(const CBrickDig&) = delete;
  CBrickDig& operator=(const CBrickDig&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Sub-operation 136 and group 26.
  void OnActivityMsg(const char* pPayload);
  // Group 31, the whole event.
  void OnMiscMsg(stEvent* pEvent);
  void OnDayChange();
  // Map entered and (3500, 6): its open-state query.
  void OnEnterMap();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnAmountInput(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
