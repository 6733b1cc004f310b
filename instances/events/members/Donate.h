#pragma once
// Donation.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CDonate : public CHubMember, public CSingleton<CDonate> {
 public:
  CDonate();
  ~CDonate();
  CDonate(const CDonate&) = delete;
  CDonate& operator=(const CDonate&) = delete;

  void Init();
  void Release();
  // Group 30.
  void OnActivityMsg(const char* pPayload);
};
