/*
 * Plays the download module without fetching anything: requests and events are recorded, and the
 * yes/no questions are answered from values set by the test. The class stays private to this file,
 * and callers get it through the factory function, which ties it to the host's recorder and the
 * given key.
 */
#include "harness/packs/net/DownloadLogicStandIn.h"

#include "harness/core/StandInHost.h"
#include "host/net/DownloadLogic.h"
#include "protocol/Events.h"

namespace harness {
namespace {

// Events sent to it are recorded as "Event"; a login step (2200, 4) whose
// first parameter points to a flag gets the answer "LoginStepFlag" there.
class CDownloadLogicStandIn : public TNeighbour<IDownloadLogic>, public IEventListener {
 public:
  using TNeighbour::TNeighbour;
  IEventListener* AsListener() override { return this; }
  int SubscribeEvents(IEventMgr*) override { return 0; }
  int UnsubscribeEvents(IEventMgr*) override { return 0; }
  int DispatchEvent(stEvent* pEvent) override {
    Call("Event").Int("class", pEvent->nClass).Int("id", pEvent->nId).Int("p1", pEvent->nParam1);
    // The first parameter may be a plain number or an address; values up to 255 count as numbers
    // and are not written through. Larger ones must point to a writable int.
    if (pEvent->nClass == events::kLoginFlow && pEvent->nId == events::kLoginStep && pEvent->nParam1 > 255) {
      *reinterpret_cast<int*>(pEvent->nParam1) = static_cast<int>(m_answers.Get("LoginStepFlag"));
    }
    return 1;
  }
  bool IsEnabled() override {
    Call("IsEnabled");
    return m_answers.Get("IsEnabled") != 0;
  }
  void RequestResources(const int* pIds, int nCount) override {
    std::string ids;
    // Joins the ids with commas, so 7 and 9 become "7,9". A null array gives an empty text while
    // the count is still recorded as passed.
    for (int i = 0; pIds != nullptr && i < nCount; ++i) ids += (i ? "," : "") + std::to_string(pIds[i]);
    Call("RequestResources").Int("count", nCount).Text("ids", ids);
  }
  void OnRoleEnter() override { Call("OnRoleEnter"); }
  void RequestResource(int nResId, int nPriority) override {
    Call("RequestResource").Int("res", nResId).Int("priority", nPriority);
  }
  bool IsFileReady(const char* szPath) override {
    Call("IsFileReady").Text("path", szPath ? szPath : "");
    return m_answers.Get("IsFileReady") != 0;
  }
};

}  // namespace

std::unique_ptr<INeighbourStandIn> MakeDownloadLogicStandIn(CStandInHost& host, const std::string& strKey) {
  return std::make_unique<CDownloadLogicStandIn>(host.Recorder(), strKey);
}

}  // namespace harness
