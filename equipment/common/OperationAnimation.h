#pragma once
// The animation one operation of refining or composing plays on the
// dialog's two controls, moved by their draw calls: a start, the working
// phase after which the request goes out, the wait for the reply, the
// result and the finish. The main control plays the phases and moves the
// states on; the side control plays the images beside them. What the
// tool does at the steps (send, finish) it is told by DrawMain.
#include "equipment/common/DrawnAnimation.h"

class COperationAnimation {
 public:
  enum : int {
    kIdle = 0,
    kStarting = 1,
    kWorking = 2,
    kSending = 3,
    kWaiting = 4,
    kShowingResult = 5,
    kFinishing = 6,
    kFirstOwnState = 7,  // states a tool adds after the finish
  };
  // The first eight images of the tool's path table, by their role.
  enum : int {
    kImageSideWorking = 0,
    kImageStart = 1,
    kImageSideSuccess = 2,
    kImageSideResult = 3,
    kImageWorking = 4,
    kImageSuccess = 5,
    kImageFailure = 6,
    kImageSuccessShow = 7,
    kImageCount = 8,
  };
  // What a draw of the main control asks of the tool.
  enum class Step {
    None,
    Working,   // the working phase has begun
    Send,      // the request is due: the tool sends it and sets kWaiting, or kIdle when nothing went out
    Finished,  // the finish has played: the tool sets the next state
  };

  CDrawnAnimation& Images() { return m_images; }
  int State() const { return m_nState; }
  void SetState(int nState) {
    m_nState = nState;
    m_images.StartPhase();
  }
  void SetSucceeded(bool bSucceeded) { m_bSucceeded = bSucceeded; }
  bool Succeeded() const { return m_bSucceeded; }

  Step DrawMain(IUIControl* pControl);
  void DrawSide(IUIControl* pControl);

 private:
  CDrawnAnimation m_images;
  int m_nState = kIdle;
  bool m_bSucceeded = false;
};
