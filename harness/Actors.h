/*
 * Keeps actor state in memory behind the host's actor interfaces. The manager holds its actor by
 * value and the actor holds its state set, so pointers handed out stay valid as long as the
 * manager lives. A test writes through Main() and the setters, and code under test reads the same
 * values through the interfaces.
 */
#pragma once
// The actor manager ("Castmoor.ActorMgr") with one main actor whose values
// a test sets. Reads are not recorded (the modules poll them often).
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "harness/StandInModule.h"
#include "host/Actors.h"

namespace harness {
class CRecorder;

class CBehaviorStateStandIn : public IBehaviorState {
 public:
  bool CanEnterState(int) override { return true; }
  // True only when the state was not set yet: entering state 5 twice gives true, then false.
  bool EnterState(int nState) override { return m_states.insert(nState).second; }
  bool LeaveState(int nState) override { return m_states.erase(nState) != 0; }
  bool IsInState(int nState) override { return m_states.count(nState) != 0; }
  void Clear() { m_states.clear(); }

 private:
  std::set<int> m_states;
};

class CActorStandIn : public IActor {
 public:
  std::int64_t GetGid() override { return m_nGid; }
  const char* GetName() override { return m_strName.c_str(); }
  int GetAttribute(int nAttr) override;
  void SetAttribute(int nAttr, int nValue) override { m_attributes[nAttr] = nValue; }
  int GetMapId() override { return m_nMapId; }
  // With m_bHasStates off the caller gets null, but the states already entered are kept.
  IBehaviorState* GetBehaviorState() override { return m_bHasStates ? &m_states : nullptr; }
  int GetHp() override { return m_nHp; }
  bool IsReadyToSwitch() override { return m_bReady; }

  // Needs more than 32 bits: cut to its low half, this id would read as 1.
  std::int64_t m_nGid = 0x0000000200000001LL;
  std::string m_strName = "Tester";
  int m_nMapId = 10001;
  int m_nHp = 100;
  bool m_bReady = true;
  bool m_bHasStates = true;
  CBehaviorStateStandIn m_states;
  std::map<int, int> m_attributes;
};

class CActorMgrStandIn : public TStandInModule<IActorMgr> {
 public:
  explicit CActorMgrStandIn(CRecorder& recorder) : m_recorder(recorder) {}
  // Main() still reaches the actor while this returns null.
  IActor* GetMainActor() override { return m_bHasMain ? &m_main : nullptr; }
  int GetCurMapId() override { return m_nCurMapId; }
  int GetPrevMapId() override { return m_nPrevMapId; }
  bool NeedsQuitCountdown() override;

  // Test side.
  CActorStandIn& Main() { return m_main; }
  void SetHasMainActor(bool b) { m_bHasMain = b; }
  void SetMapIds(int nCur, int nPrev) {
    m_nCurMapId = nCur;
    m_nPrevMapId = nPrev;
  }
  void SetQuitCountdown(bool b) { m_bQuitCountdown = b; }

 private:
  CRecorder& m_recorder;
  CActorStandIn m_main;
  bool m_bHasMain = true;
  // Separate from the actor's own m_nMapId, which SetMapIds leaves alone.
  int m_nCurMapId = 10001;
  int m_nPrevMapId = 0;
  bool m_bQuitCountdown = false;
};

}  // namespace harness
