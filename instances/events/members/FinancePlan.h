#pragma once
// The finance plan and its news.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CFinancePlan : public CHubMember, public CSingleton<CFinancePlan> {
 public:
  CFinancePlan();
  ~CFinancePlan();
  CFinancePlan(const CFinancePlan&) = delete;
  CFinancePlan& operator=(const CFinancePlan&) = delete;

  void Init();
  void Release();
  // Group 19, kind 2.
  void OnActivityMsg(const char* pPayload);
  // Chat broadcasts 24971 and 46197, from the chat id on.
  void OnBroadcast(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
