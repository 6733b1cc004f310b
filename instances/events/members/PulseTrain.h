#pragma once
// Meridian training: pages, stars, gems and the battle-power bonus.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CPulseTrain : public CHubMember, public CSingleton<CPulseTrain> {
 public:
  CPulseTrain();
  ~CPulseTrain();
  CPulseTrain(const CPulseTrain&) = delete;
  CPulseTrain& operator=(const CPulseTrain&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Groups 58 and 56.
  void OnMiscMsg(const char* pPayload);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // 1 = taken.
  int OnItemDrop(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // The battle-power bonus the fighting capability adds.
  int GetBattlePower();
};
