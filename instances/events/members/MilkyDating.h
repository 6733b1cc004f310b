#pragma once
// The Milky-Way dating.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CMilkyDating : public CHubMember, public CSingleton<CMilkyDating> {
 public:
  CMilkyDating();
  ~CMilkyDating();
  CMilkyDating(const CMilkyDating&) = delete;
  CMilkyDating& operator=(const CMilkyDating&) = delete;

  void Init();
  void Update(int nElapsedMs);
  // Sub-operation 32.
  void OnActivityMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
