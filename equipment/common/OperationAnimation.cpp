/*
 * Runs a state machine on draw calls: DrawMain plays the image of the current state and moves on
 * when it has ended, while DrawSide only follows the state. Two moves come from outside: after
 * Step::Send the caller sets kWaiting or kIdle, and on the reply it records the success and sets
 * kShowingResult.
 */
#include "equipment/common/OperationAnimation.h"

namespace {
// How many frames the side images start late.
constexpr int kSideWorkingDelay = 3, kSideResultDelay = 7;
}  // namespace

COperationAnimation::Step COperationAnimation::DrawMain(IUIControl* pControl) {
  m_images.OnDrawCall();
  switch (m_nState) {
    case kStarting:
      m_images.Draw(kImageStart, pControl);
      if (!m_images.Ended(kImageStart)) return Step::None;
      SetState(kWorking);
      return Step::Working;
    case kWorking:
      m_images.Draw(kImageWorking, pControl);
      if (m_images.Ended(kImageWorking)) SetState(kSending);
      return Step::None;
    // The state does not change here, so Send comes back on each draw until the caller sets
    // another state.
    case kSending: return Step::Send;
    case kWaiting: m_images.DrawLast(kImageWorking, pControl); return Step::None;
    case kShowingResult: {
      const int nImage = m_bSucceeded ? kImageSuccess : kImageFailure;
      m_images.Draw(nImage, pControl);
      if (m_images.Ended(nImage)) SetState(kFinishing);
      return Step::None;
    }
    case kFinishing:
      if (m_bSucceeded) m_images.Draw(kImageSuccessShow, pControl);
      // A failure has no closing image and is finished on the first draw in this state.
      return !m_bSucceeded || m_images.Ended(kImageSuccessShow) ? Step::Finished : Step::None;
    default: return Step::None;
  }
}

void COperationAnimation::DrawSide(IUIControl* pControl) {
  m_images.OnDrawCall();
  switch (m_nState) {
    case kWorking: m_images.Draw(kImageSideWorking, pControl, kSideWorkingDelay); break;
    case kShowingResult:
      // The working image's last frame until the side result begins.
      if (m_images.Frame(kSideResultDelay) < 0) {
        m_images.DrawLast(kImageWorking, pControl);
      } else {
        m_images.Draw(kImageSideResult, pControl, kSideResultDelay);
      }
      break;
    case kFinishing:
      if (m_bSucceeded) m_images.Draw(kImageSideSuccess, pControl);
      break;
    default: break;
  }
}
