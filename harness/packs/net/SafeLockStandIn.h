#pragma once
// The safe lock ("SafeLock"): records each guarded send with a copy of its
// body, and plays the player's lock check by guard kind: it passes (the
// message counts as sent), is refused, or stays pending until the test
// answers it. The check-only call (no message, no body) is answered with
// the posted event (5400, 4, kind, a) when it passes and (5400, 2, kind,
// sub) when it is refused (sub: the one a test set, else the caller's a).
// A call without a body is a check-only call too.
#include <deque>
#include <map>
#include <string>

#include "harness/core/StandInModule.h"
#include "host/net/SafeLock.h"

namespace harness {
class CRecorder;
class CRegistry;
class CModuleMgr;

class CSafeLockStandIn : public TStandInModule<ISafeLock> {
 public:
  enum class Check { Pass, Refuse, Pending };

  CSafeLockStandIn(CRecorder& recorder, const CRegistry& registry, CModuleMgr& moduleMgr)
      : m_recorder(recorder), m_registry(registry), m_moduleMgr(moduleMgr) {}
  // Records the guarded send with a copy of nBodyBytes of the body.
  int SendGuarded(int nGuardKind, int nMsgNo, const void* pBody, int nFlag, int nParamA, int nParamB) override;
  void SetAnswer(int nAnswer) { m_nAnswer = nAnswer; }
  void SetBodyBytes(int nBytes) { m_nBodyBytes = nBytes; }

  // How the check of a guard kind goes (default: it passes); nSub is the
  // second parameter of a refusal.
  void SetCheck(int nGuardKind, Check check, int nSub = 0);
  // Settles the oldest pending check of the kind; false when none waits.
  bool Settle(int nGuardKind, bool bPass);
  int Pending(int nGuardKind) const;
  void Reset();

 private:
  struct stPending {
    int nMsgNo;
    std::string body;
    bool bCheckOnly = false;
    int nParamA = 0;
  };
  void Pass(int nGuardKind, const stPending& send);
  void Refuse(int nGuardKind, const stPending& send);

  CRecorder& m_recorder;
  const CRegistry& m_registry;
  CModuleMgr& m_moduleMgr;
  int m_nAnswer = 0;
  int m_nBodyBytes = 256;
  std::map<int, Check> m_checks;
  std::map<int, int> m_subs;
  std::map<int, std::deque<stPending>> m_pending;
};

}  // namespace harness
