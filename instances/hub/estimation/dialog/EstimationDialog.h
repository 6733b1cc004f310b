#pragma once
// The animated evaluation dialog.
#include <cstdint>

#include "framework/ModuleBase.h"
#include "framework/SharedRecords.h"
#include "host/core/Kernel.h"
#include "host/libs/ImageLib.h"
#include "host/ui/GameUI.h"
#include "instances/hub/core/HubMember.h"
#include "instances/hub/estimation/dialog/KeyFrames.h"

class CEstimation;

class CEstimationDialog : public CHubMember, public CSingleton<CEstimationDialog> {
 public:
  CEstimationDialog();
  virtual ~CEstimationDialog();
  CEstimationDialog(const CEstimationDialog&) = delete;
  CEstimationDialog& operator=(const CEstimationDialog&) = delete;

  void Start();
  // The dialog clock, first in every evaluation update.
  void AddTime(int nMs);
  int CurrentFrame();
  void SetMode(bool bSingle);
  void OffsetForMode(int nGroup, int x, int y, int* pX, int* pY);
  static const stKeyFrame& FindKeyFrame(int nId);
  static const stKeyFrame& FindLayout(int nId);
  // Dialog 36.
  void DrawKeyFrames();
  // Dialog 59.
  void DrawCountdownRows(IUIControl* pControl);
  void DrawElement(int nId);

  std::int64_t ElapsedMs() const { return m_llElapsedMs; }

 private:
  // The evaluation and its pictures, or null when the hub has none.
  CEstimation* Estimation();
  void DrawBossPicture(CEstimation& est, const stKeyFrame& e, bool bGrey);
  void DrawStreak(CEstimation& est, const stKeyFrame& e, int nStep);
  void DrawRowFlash(CEstimation& est, const stKeyFrame& e);
  void DrawCriterionText(CEstimation& est, const stKeyFrame& e, int nFrame);
  void DrawSparkle(IImage* pImage, const stKeyFrame& e, int nStep, bool bTurned);
  void DrawResultText(CEstimation& est, const stKeyFrame& e, int nFrame);
  void DrawCountingValue(CEstimation& est, const stKeyFrame& e, int nStep, int nDuration);
  void DrawLevelIcons(CEstimation& est, const stKeyFrame& e, int nStep, int nDuration);
  void DrawStamp(IImage* pImage, const stKeyFrame& e, stPoint origin, int nStep);
  void DrawLevelIcon(IImage* pImage, const stKeyFrame& e, stPoint origin, int nStep, int nFrame);
  void DrawFlash(CEstimation& est, IImage* pIcon, const stKeyFrame& e, stPoint origin, int nStep, int nDuration);
  void Shake();
  void RestoreShakenControl();
  void DrawCountdown(IUIControl* pControl);

  // Milliseconds since Start, held below the point where frames stop fitting an int.
  std::int64_t m_llElapsedMs = 0;
  int m_nShakeCycles = 0;
  int m_nShakeStep = 0;
  std::uint8_t m_bSingle = 0;

  // The frame at which the control was last moved, and whether a countdown
  // was drawn since the last close event.
  int m_nShakeFrame = 0;
  std::uint8_t m_bCountdownShown = 0;
  // The shaken control's place when the shake began, put back once the
  // shakes are over.
  bool m_bShakeOriginKept = false;
  int m_nShakeOriginX = 0;
  int m_nShakeOriginY = 0;
};
