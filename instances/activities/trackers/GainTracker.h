#pragma once
// What the map gain trackers share: the in-map gain total and the server
// seconds they keep their enter time in, the rows their event maps start
// with, and the tracker itself (TMapGainTracker) that each module fills in
// with its map type, its UI events and its own counters.
#include <cstdint>

#include "contracts/Logonry.h"
#include "framework/kernel.h"
#include "host/net/Sync.h"
#include "host/ui/GameUI.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"

namespace tracker {

// The total after a gain: amounts of 0 or less are ignored.
inline std::int64_t AddGain(std::int64_t nTotal, EventParam nAmount) {
  const auto n = static_cast<std::int32_t>(nAmount);
  return n > 0 ? nTotal + n : nTotal;
}

// The server's seconds (microseconds dropped); 0 without the service.
inline std::int64_t ServerSeconds(ISync* pSync) {
  std::int64_t nSec = 0, nUsec = 0;
  if (pSync != nullptr) pSync->GetServerTime(&nSec, &nUsec, 0);
  return nSec;
}

// The map type of a map event's first parameter.
int MapTypeOfEvent(const stEvent* pEvent);

// The tracker of one map type. C supplies:
//   kMapType, kKeepsEnterTime (finds the server-time service and keeps
//   the enter time), kClearsFlagOnLeaving;
//   Entered() (the show event and the module's own counters, before the
//   total is reset), Left() (the leave events), RegisterScripts(pGameUI);
//   optionally FindOwnModules(pKernel) after the shared lookups, and, for
//   OnCloseGainDlg, kClosingCode and Closed().
// The instance message's row takes OnCloseGainDlg or, for a module
// without a closing code, OnPWorldMsg.
template <class C, class I>
class TMapGainTracker : public TModuleHelper<I>, public IEventListener, public IUpdateAble, public CSingleton<C> {
 public:
  int Update(unsigned) override { return 0; }

  int OnInit(stEvent*) {
    IKernel* pKernel = this->GetKernel();
    m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
    m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
    if constexpr (C::kKeepsEnterTime) m_pSync = FindModuleQuiet<ISync>(pKernel, MV_KEY(kSync));
    Self().FindOwnModules(pKernel);
    if (m_pGameUI != nullptr) Self().RegisterScripts(m_pGameUI);
    return 0;
  }
  int OnRelease(stEvent*) {
    if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(this->GetId());
    return 0;
  }
  int OnEnterMap(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (MapTypeOfEvent(pEvent) != C::kMapType || m_pGameUI == nullptr) return 0;
    Self().Entered();
    m_llGainTotal = 0;
    if (m_pSync != nullptr) m_nEnterTime = static_cast<std::int32_t>(ServerSeconds(m_pSync));
    m_bInMap = 1;
    return 0;
  }
  int OnLeaveMap(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (MapTypeOfEvent(pEvent) != C::kMapType || m_pGameUI == nullptr) return 0;
    Self().Left();
    if constexpr (C::kClearsFlagOnLeaving) m_bInMap = 0;
    return 0;
  }
  int OnAddGain(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (m_bInMap) m_llGainTotal = AddGain(m_llGainTotal, pEvent->nParam1);
    return 0;
  }
  // The closing message: the result code at the body's start. The flag
  // stays set; gains keep counting until the map is left.
  int OnCloseGainDlg(stEvent* pEvent) {
    const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
    if (pBody == nullptr || !m_bInMap) return 0;
    if (CByteReader(pBody, panel_msg::kPWorldReplySize).I16(panel_msg::kPWorldAtResult) == C::kClosingCode) {
      Self().Closed();
    }
    return 0;
  }
  int OnPWorldMsg(stEvent*) { return 0; }

  void FindOwnModules(IKernel*) {}

 protected:
  // Without the server-time service m_pSync stays null and the enter time 0.
  IGameUI* m_pGameUI = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  ISync* m_pSync = nullptr;
  std::uint8_t m_bInMap = 0;
  std::int64_t m_llGainTotal = 0;
  std::int32_t m_nEnterTime = 0;

 private:
  C& Self() { return static_cast<C&>(*this); }
};

}  // namespace tracker

// The rows every gain tracker's event map starts with, in this order.
#define MV_GAIN_TRACKER_EVENTS(ClassName, InstanceMsgHandler) \
  MV_EVENT(2, 1, &ClassName::OnInit)                          \
  MV_EVENT(2, 4, &ClassName::OnRelease)                       \
  MV_EVENT(2200, 14, &ClassName::OnEnterMap)                  \
  MV_EVENT(2200, 12, &ClassName::OnLeaveMap)                  \
  MV_EVENT(2700, 43, &ClassName::InstanceMsgHandler)          \
  MV_EVENT(2600, 1144, &ClassName::OnAddGain)
