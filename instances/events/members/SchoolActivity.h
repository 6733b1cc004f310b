#pragma once
// The school activity.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CSchoolActivity : public CHubMember, public CSingleton<CSchoolActivity> {
 public:
  CSchoolActivity();
  ~CSchoolActivity();
  CSchoolActivity(const CSchoolActivity&) = delete;
  CSchoolActivity& operator=(const CSchoolActivity&) = delete;

  void Init();
  // Sub-operation 132.
  void OnActivityMsg(const char* pPayload);
  void OnDayChange();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
