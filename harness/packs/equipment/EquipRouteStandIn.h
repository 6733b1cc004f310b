#pragma once
// The host's side of the equipment request event (3800, 4, route kind,
// record): the 138-byte record lives on the sender's stack, so it is
// copied during the call, recorded as message 22 and "sent"; a reply a
// test scripted for its operation comes back as (2700, 22) at the next
// frame.
#include <deque>
#include <map>
#include <string>

#include "host/core/Module.h"

namespace harness {
class CRecorder;
class CStandInHost;

class CEquipRouteStandIn : public IEventListener {
 public:
  CEquipRouteStandIn(CRecorder& recorder, CStandInHost& host) : m_recorder(recorder), m_host(host) {}
  int SubscribeEvents(IEventMgr*) override { return 0; }
  int UnsubscribeEvents(IEventMgr*) override { return 0; }
  int DispatchEvent(stEvent* pEvent) override;

  // The reply to the next request of the operation: int16 error, the
  // operation, then the data.
  void QueueAnswer(int nOp, int nErrCode, const std::string& data);
  // Hands the replies due to the modules (each frame).
  void DeliverDue();
  void Reset();

 private:
  CRecorder& m_recorder;
  CStandInHost& m_host;
  std::map<int, std::deque<std::string>> m_answers;
  std::deque<std::string> m_due;
};

}  // namespace harness
