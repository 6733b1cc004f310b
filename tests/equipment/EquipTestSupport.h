#pragma once
// What the equipment tools' tests read back and send the same way: the
// requests of the host's request route, the numbered reminders shown, the
// 138-byte record of a request's first bytes, the body of a reply and a
// bag item dropped on a cell.
#include <string>
#include <utility>
#include <vector>

#include "harness/core/Recorder.h"
#include "harness/core/StandInHost.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Messages.h"
#include "tests/support/Records.h"

namespace equip_test {

// The requests of the host event route, oldest first: {route kind, the 138 bytes}.
inline std::vector<std::pair<int, std::string>> RouteRequests(const harness::CRecorder& recorder) {
  std::vector<std::pair<int, std::string>> out;
  for (const harness::RecordedCall& call : recorder.Calls("EquipRoute", "Send")) {
    out.push_back({static_cast<int>(call.Int("route")), call.Bytes("body")});
  }
  return out;
}

// The numbered reminders shown, oldest first.
inline std::vector<int> Reminders(const harness::CRecorder& recorder) {
  std::vector<int> ids;
  for (const harness::RecordedCall& call : recorder.Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
  return ids;
}

// A request record: the given first bytes, zeros after them.
inline std::string RequestRecord(const std::vector<int>& head) {
  std::string body(equip::kEquipOpReqSize, '\0');
  for (std::size_t i = 0; i < head.size() && i < body.size(); ++i) body[i] = static_cast<char>(head[i]);
  return body;
}

// The body of a reply (2700, 22): int16 error, byte operation, its data.
inline std::string ReplyBody(int nOp, int nErr, const std::string& data = "") {
  std::string body(3, '\0');
  testsupport::Put16(body, 0, nErr);
  body[2] = static_cast<char>(nOp);
  return body + data;
}

// The bag item at nBagIndex dropped on a cell of an element (callback kind 16).
inline int DropFromBag(harness::CStandInHost& host, int nBagIndex, int nElement, int nCell) {
  stDropRecord drop;
  drop.nSrcContainer = 1;
  drop.nSrcIndex = nBagIndex;
  drop.nDstContainer = nElement;
  drop.nDstIndex = nCell;
  return host.Callback(UICB_DROP, nElement, &drop);
}

}  // namespace equip_test
