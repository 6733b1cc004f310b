#pragma once
// The new-year prayer tree.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CNewYearPray : public CHubMember, public CSingleton<CNewYearPray> {
 public:
  CNewYearPray();
  ~CNewYearPray();
  CNewYearPray(const CNewYearPray&) = delete;
  CNewYearPray& operator=(const CNewYearPray&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Group 12.
  void OnActivityMsg(const char* pPayload);
  // Group 48.
  void OnMiscMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
