#pragma once
// The scheduled events.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CPreffle : public CHubMember, public CSingleton<CPreffle> {
 public:
  CPreffle();
  ~CPreffle();
  CPreffle(const CPreffle&) = delete;
  CPreffle& operator=(const CPreffle&) = delete;

  // Looks its own modules up.
  void Init(IKernel* pKernel);
  void Update(int nElapsedMs);
  // Group 51, the whole event.
  void OnMiscMsg(stEvent* pEvent);
  // (2700, 3).
  void RefreshAllStates();
  // The result goes back to the dispatcher.
  int OnEvent1816(stEvent* pEvent);
  // The result goes back to the dispatcher.
  int OnEvent1818(stEvent* pEvent);
  // Fires UI event 593 with (2, type, state, 0, 0).
  void Enable(int nType, int nState);
};
