#pragma once
// Fairy smelting and its news ticker.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CFairySmelt : public CHubMember, public CSingleton<CFairySmelt> {
 public:
  CFairySmelt();
  ~CFairySmelt();
  CFairySmelt(const CFairySmelt&) = delete;
  CFairySmelt& operator=(const CFairySmelt&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Chat broadcast 31633, the text.
  void OnNoticeBroadcast(const char* szText);
  // Chat broadcast 48103, the text.
  void OnGainBroadcast(const char* szText);
  // True when the changed item is one of its materials.
  bool OnItemChange(stEvent* pEvent);
  void OnCountChange();
  // (2700, 8).
  void OnSmeltReset(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
