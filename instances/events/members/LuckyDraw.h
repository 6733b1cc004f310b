#pragma once
// The first-day lucky draw.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CLuckyDraw : public CHubMember, public CSingleton<CLuckyDraw> {
 public:
  CLuckyDraw();
  ~CLuckyDraw();
  CLuckyDraw(const CLuckyDraw&) = delete;
  CLuckyDraw& operator=(const CLuckyDraw&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // (2700, 117) type 5.
  void OnResult(stEvent* pEvent);
  // (2600, 1815).
  void OnOpenNotice(stEvent* pEvent);
  // (4300, 9).
  void OnBagSlot(stEvent* pEvent);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // 1 = the cell is active.
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
