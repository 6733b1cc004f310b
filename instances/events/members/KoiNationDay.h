#pragma once
// Koi forwarding and the national-day evening.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CKoiNationDay : public CHubMember, public CSingleton<CKoiNationDay> {
 public:
  CKoiNationDay();
  ~CKoiNationDay();
  CKoiNationDay(const CKoiNationDay&) = delete;
  CKoiNationDay& operator=(const CKoiNationDay&) = delete;

  void Init();
  void Update(int nElapsedMs);
  // Sub-operation 40.
  void OnActivityMsg(const char* pPayload);
  void OnDayChange();
  // 1 = taken.
  int OnItemDrop(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
