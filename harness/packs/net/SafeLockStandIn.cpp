/*
 * Plays the player's lock check for guarded sends. SendGuarded records the call, copies the body
 * and then passes, refuses or queues the send by what SetCheck chose for the guard kind. Queued
 * sends wait per kind until Settle takes the oldest and sends it down the same Pass or Refuse
 * path. The outcome reaches the modules as a posted event, while the return value is just the
 * answer a test set.
 */
#include "harness/packs/net/SafeLockStandIn.h"

#include "harness/core/ModuleMgr.h"
#include "harness/core/Recorder.h"
#include "harness/core/Registry.h"

namespace harness {
namespace {
// The host's answers to a lock check.
constexpr int kEventClass = 5400, kEventPassed = 4, kEventRefused = 2;
// The host posts them as itself.
constexpr int kHostSender = 0;
}  // namespace

int CSafeLockStandIn::SendGuarded(int nGuardKind, int nMsgNo, const void* pBody, int nFlag, int nParamA, int nParamB) {
  m_recorder.Call("SafeLock", "SendGuarded").Int("kind", nGuardKind).Int("msg", nMsgNo).Int("flag", nFlag)
      .Int("a", nParamA).Int("b", nParamB).Bytes("body", pBody, pBody ? static_cast<std::size_t>(m_nBodyBytes) : 0);
  // The body is the caller's buffer: what would be sent is copied now.
  stPending send{nMsgNo, {}, pBody == nullptr || nMsgNo == 0, nParamA};
  // With no body or message number 0 there is nothing to copy, and the stored body stays empty.
  if (!send.bCheckOnly) {
    const int nBytes = m_registry.RequestBytes(nMsgNo);
    // The copy takes the full request size the registry knows, unlike the record above, which
    // takes m_nBodyBytes. A size of 0 or less gives an empty body.
    send.body.assign(static_cast<const char*>(pBody), nBytes > 0 ? static_cast<std::size_t>(nBytes) : 0);
  }
  auto it = m_checks.find(nGuardKind);
  const Check check = it == m_checks.end() ? Check::Pass : it->second;
  if (check == Check::Pass) {
    Pass(nGuardKind, send);
  } else if (check == Check::Refuse) {
    Refuse(nGuardKind, send);
  } else {
    m_pending[nGuardKind].push_back(std::move(send));
  }
  return m_nAnswer;
}

void CSafeLockStandIn::Pass(int nGuardKind, const stPending& send) {
  if (send.bCheckOnly) {
    // A passed check-only call is reported by event alone; no "Sent" entry is recorded for it.
    m_moduleMgr.PostEvent(kHostSender, kEventClass, kEventPassed, nGuardKind, send.nParamA, 0, 0, false);
    return;
  }
  m_recorder.Call("SafeLock", "Sent").Int("kind", nGuardKind).Int("msg", send.nMsgNo)
      .Bytes("body", send.body.data(), send.body.size());
}

void CSafeLockStandIn::Refuse(int nGuardKind, const stPending& send) {
  m_recorder.Call("SafeLock", "Refused").Int("kind", nGuardKind);
  auto it = m_subs.find(nGuardKind);
  // A sub of 0 counts as not set. With sub 3 the event carries 3; with sub 0 a check-only call
  // with a = 12 carries 12, and a real send carries 0.
  const int nSub = it != m_subs.end() && it->second != 0 ? it->second : (send.bCheckOnly ? send.nParamA : 0);
  m_moduleMgr.PostEvent(kHostSender, kEventClass, kEventRefused, nGuardKind, nSub, 0, 0, false);
}

void CSafeLockStandIn::SetCheck(int nGuardKind, Check check, int nSub) {
  m_checks[nGuardKind] = check;
  // Sends already queued stay queued, but refusing them later uses this new sub.
  m_subs[nGuardKind] = nSub;
}

bool CSafeLockStandIn::Settle(int nGuardKind, bool bPass) {
  auto it = m_pending.find(nGuardKind);
  if (it == m_pending.end() || it->second.empty()) return false;
  // Copied out because pop_front destroys the queued element.
  const stPending send = it->second.front();
  it->second.pop_front();
  if (bPass) {
    Pass(nGuardKind, send);
  } else {
    Refuse(nGuardKind, send);
  }
  return true;
}

int CSafeLockStandIn::Pending(int nGuardKind) const {
  auto it = m_pending.find(nGuardKind);
  return it == m_pending.end() ? 0 : static_cast<int>(it->second.size());
}

void CSafeLockStandIn::Reset() {
  m_nAnswer = 0;
  m_checks.clear();
  m_subs.clear();
  m_pending.clear();
}

}  // namespace harness
