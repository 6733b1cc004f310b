#pragma once
// The animated evaluation dialog.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "host/ui/GameUI.h"
#include "instances/hub/core/HubMember.h"

class CEstimationDialog : public CHubMember, public CSingleton<CEstimationDialog> {
 public:
  CEstimationDialog();
  ~CEstimationDialog();
  CEstimationDialog(const CEstimationDialog&) = delete;
  CEstimationDialog& operator=(const CEstimationDialog&) = delete;

  void Start();
  // The dialog clock, first in every evaluation update.
  void AddTime(int nMs);
  int CurrentFrame();
  void SetMode(bool bSingle);
  void OffsetForMode(int nGroup, int x, int y, int* pX, int* pY);
  // Dialog 36.
  void DrawKeyFrames();
  // Dialog 59.
  void DrawCountdownRows(IUIControl* pControl);
  void DrawElement(int nId);
};
