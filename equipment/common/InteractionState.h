#pragma once
// The player's interaction state a tool dialog holds while it is open:
// asked (CanEnterState), entered when the dialog opens, and left, exactly
// the state that was entered and only once, on every way the dialog
// closes, the module's release included.
class IActorMgr;

class CInteractionState {
 public:
  enum class Result { Entered, Refused, NoActor };

  explicit CInteractionState(IActorMgr* pActorMgr = nullptr) : m_pActorMgr(pActorMgr) {}
  void SetActorMgr(IActorMgr* pActorMgr) { m_pActorMgr = pActorMgr; }

  // Asks nAsk and enters nEnter (most tools ask and enter the same state).
  // Entered also when this guard holds nEnter already; a guard holding
  // another state leaves it first.
  Result Enter(int nAsk, int nEnter);
  Result Enter(int nState) { return Enter(nState, nState); }
  // Leaves the entered state; nothing when none is held.
  void Leave();
  bool IsHeld() const { return m_nEntered != kNone; }
  int HeldState() const { return m_nEntered; }

 private:
  static constexpr int kNone = -1;
  IActorMgr* m_pActorMgr;
  int m_nEntered = kNone;
};
