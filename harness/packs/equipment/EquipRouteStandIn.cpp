/*
 * Moves scripted replies through two queues while recording the requests that trigger them.
 * DispatchEvent takes the front reply for the request's operation out of m_answers and puts it in
 * m_due, and DeliverDue hands m_due to the host. QueueAnswer must therefore run before the request
 * it answers.
 */
#include "harness/packs/equipment/EquipRouteStandIn.h"

#include "harness/core/Recorder.h"
#include "harness/core/StandInHost.h"
#include "protocol/equipment/Messages.h"

namespace harness {

int CEquipRouteStandIn::DispatchEvent(stEvent* pEvent) {
  std::string body;
  const void* pRecord = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pRecord != nullptr) body.assign(static_cast<const char*>(pRecord), equip::kEquipOpReqSize);
  const int nOp = body.empty() ? -1 : static_cast<unsigned char>(body[0]);
  m_recorder.Call("EquipRoute", "Send").Int("route", static_cast<int>(pEvent->nParam1)).Int("msg", equip::MSG_EQUIP_OP)
      .Int("op", nOp).Bytes("body", body.data(), body.size());
  auto it = m_answers.find(nOp);
  if (it != m_answers.end() && !it->second.empty()) {
    m_due.push_back(std::move(it->second.front()));
    it->second.pop_front();
  }
  return 0;
}

void CEquipRouteStandIn::QueueAnswer(int nOp, int nErrCode, const std::string& data) {
  std::string body;
  // The error goes low byte first: error -2 with operation 5 gives FE FF 05 before the data.
  body += static_cast<char>(nErrCode & 0xFF);
  body += static_cast<char>((nErrCode >> 8) & 0xFF);
  body += static_cast<char>(nOp);
  body += data;
  m_answers[nOp].push_back(std::move(body));
}

void CEquipRouteStandIn::DeliverDue() {
  std::deque<std::string> due;
  // Emptying m_due before delivery lets a request made during DeliverMessage queue its reply for
  // the next call without changing the deque being looped over.
  due.swap(m_due);
  for (const std::string& body : due) m_host.DeliverMessage(equip::MSG_EQUIP_OP, body);
}

void CEquipRouteStandIn::Reset() {
  m_answers.clear();
  m_due.clear();
}

}  // namespace harness
