#pragma once
// The Christmas gift.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CChristmasGift : public CHubMember, public CSingleton<CChristmasGift> {
 public:
  CChristmasGift();
  ~CChristmasGift();
  CChristmasGift(const CChristmasGift&) = delete;
  CChristmasGift& operator=(const CChristmasGift&) = delete;

  void Init();
  // Sub-operation 143.
  void OnActivityMsg(const char* pPayload);
};
