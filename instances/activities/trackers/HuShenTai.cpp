// The tiger-god platform tracker: the gains of map type 26, its leave
// request and the end-of-run report the hub hands over (SetGainReport),
// shown once the player's actor is ready.
#include <lua.hpp>

#include "contracts/Realmworks.h"
#include "host/world/Actors.h"
#include "instances/activities/common/LeaveRequest.h"
#include "instances/activities/trackers/GainTracker.h"
#include "protocol/activities/PanelNames.h"

namespace {
namespace names = panel_names;
constexpr int kPanelKind = 14, kPanelValue = 52004;
constexpr int kFlagValue = 10;
// Room for the formatted gain total, terminator included.
constexpr int kTotalBytes = 260;
}  // namespace

// The base class handles the map events and counts the gains. This class adds the panel, the
// report and the two script functions.
class CHuShenTai : public tracker::TMapGainTracker<CHuShenTai, IHuShenTai> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kMapType = 26;
  // The flag stays set: the report may follow the player's removal from
  // the map, and its gains with it.
  static constexpr bool kKeepsEnterTime = true, kClearsFlagOnLeaving = false;

  // Only stores the report, a later one replacing an earlier one. Update announces it, so this may
  // be called before the actor is ready.
  void SetGainReport(int nValue, bool bFlag) override {
    m_nReportValue = nValue;
    m_bReportFlag = bFlag ? 1 : 0;
    m_bReportPending = 1;
  }

  int Update(unsigned) override {
    if (!m_bReportPending || m_pActorMgr == nullptr) return 0;
    IActor* pMain = m_pActorMgr->GetMainActor();
    // The report stays pending and is tried again at the next update.
    if (pMain == nullptr || !pMain->IsReadyToSwitch()) return 0;
    // Cleared before the event is fired, so each report is announced once.
    m_bReportPending = 0;
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(panel_events::kUiHuShenReport, UnscrambleText(names::kFmtOne), 1);
    return 0;
  }

  void FindOwnModules(IKernel* pKernel) { m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, MV_KEY(kActorMgr)); }
  void RegisterScripts(IGameUI* pGameUI) {
    pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnHuShenTaiReport), &LuaReport, GetId());
    pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnHuShenTaiLeave), &LuaLeave, GetId());
  }
  void Entered() { Panel(1); }
  // The base has already tested m_pGameUI. The 0 is the counterpart of the 1 that Update fires. A
  // pending report is not dropped.
  void Left() {
    Panel(0);
    m_pGameUI->FireUIEvent(panel_events::kUiHuShenReport, UnscrambleText(names::kFmtOne), 0);
  }

 private:
  void Panel(int nEntered) {
    m_pGameUI->FireUIEvent(panel_events::kUiPanel, UnscrambleText(names::kFmt4), kPanelKind, nEntered, kPanelValue, 0);
  }
  // Returns six values: total, report value, hours, minutes, seconds and flag.
  static int LuaReport(lua_State* L) {
    CHuShenTai* p = GetSingleton();
    if (p == nullptr) return 0;
    char szTotal[kTotalBytes];
    // The 64-bit total goes out as text, so its digits do not depend on the precision of a Lua
    // number.
    SafeSprintf(szTotal, sizeof szTotal, UnscrambleText(names::kFmtTotal), static_cast<long long>(p->m_llGainTotal));
    // Time since entering: 3725 seconds become 1 hour, 2 minutes and 5 seconds. Without the time
    // service both terms are 0.
    const std::int64_t s = tracker::ServerSeconds(p->m_pSync) - p->m_nEnterTime;
    lua_pushstring(L, szTotal);
    // A negative report value is shown as 0.
    lua_pushinteger(L, p->m_nReportValue < 0 ? 0 : p->m_nReportValue);
    lua_pushinteger(L, static_cast<lua_Integer>(s / 3600));
    lua_pushinteger(L, static_cast<lua_Integer>(s % 3600 / 60));
    lua_pushinteger(L, static_cast<lua_Integer>(s % 60));
    lua_pushinteger(L, p->m_bReportFlag ? kFlagValue : 0);
    return 6;
  }
  static int LuaLeave(lua_State*) {
    // The request names the map type, so it does not depend on the in-map flag.
    if (CHuShenTai* p = GetSingleton()) activity::SendPWorldRequest(p->m_pLoginMgr, kMapType);
    return 0;
  }

  IActorMgr* m_pActorMgr = nullptr;
  std::int32_t m_nReportValue = 0;
  std::uint8_t m_bReportFlag = 0;
  std::uint8_t m_bReportPending = 0;
};

MV_BEGIN_EVENT_MAP(CHuShenTai)
  MV_GAIN_TRACKER_EVENTS(CHuShenTai, OnPWorldMsg)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CHuShenTai, CreateHuShenTai)
