#pragma once
// The recharge lucky draw.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CRechargeLuckyDraw : public CHubMember, public CSingleton<CRechargeLuckyDraw> {
 public:
  CRechargeLuckyDraw();
  ~CRechargeLuckyDraw();
  CRechargeLuckyDraw(const CRechargeLuckyDraw&) = delete;
  CRechargeLuckyDraw& operator=(const CRechargeLuckyDraw&) = delete;

  void Init();
  void Release();
  // Group 47.
  void OnMiscMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
