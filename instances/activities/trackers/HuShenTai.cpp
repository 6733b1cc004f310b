// The tiger-god platform tracker: the gains of map type 26, its leave
// request and the end-of-run report the hub hands over (SetGainReport),
// shown once the player's actor is ready.
#include <lua.hpp>

#include "contracts/Logonry.h"
#include "contracts/Realmworks.h"
#include "framework/Helpers.h"
#include "host/ui/GameUI.h"
#include "host/world/Actors.h"
#include "instances/activities/common/LeaveRequest.h"
#include "instances/activities/trackers/GainTracker.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "protocol/activities/PanelNames.h"

namespace {
namespace names = panel_names;
constexpr int kMapType = 26;
constexpr int kPanelKind = 14, kPanelValue = 52004;
constexpr int kFlagValue = 10;
constexpr int kTotalBytes = 260;
}  // namespace

class CHuShenTai : public TModuleHelper<IHuShenTai>,
                   public IEventListener,
                   public IUpdateAble,
                   public CSingleton<CHuShenTai> {
  MV_DECLARE_EVENT_MAP()

 public:
  void SetGainReport(int nValue, bool bFlag) override {
    m_nReportValue = nValue;
    m_bReportFlag = bFlag ? 1 : 0;
    m_bReportPending = 1;
  }

  int Update(unsigned) override {
    if (!m_bReportPending || m_pActorMgr == nullptr) return 0;
    IActor* pMain = m_pActorMgr->GetMainActor();
    if (pMain == nullptr || !pMain->IsReadyToSwitch()) return 0;
    m_bReportPending = 0;
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(panel_events::kUiHuShenReport, UnscrambleText(names::kFmtOne), 1);
    return 0;
  }

  int OnInit(stEvent*) {
    IKernel* pKernel = GetKernel();
    m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
    m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
    m_pSync = FindModuleQuiet<ISync>(pKernel, MV_KEY(kSync));
    m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, MV_KEY(kActorMgr));
    if (m_pGameUI != nullptr) {
      m_pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnHuShenTaiReport), &LuaReport, GetId());
      m_pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnHuShenTaiLeave), &LuaLeave, GetId());
    }
    return 0;
  }
  int OnRelease(stEvent*) {
    if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
    return 0;
  }
  int OnEnterMap(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (tracker::MapTypeOfEvent(pEvent) != kMapType || m_pGameUI == nullptr) return 0;
    Panel(1);
    m_llGainTotal = 0;
    if (m_pSync != nullptr) m_nEnterTime = static_cast<std::int32_t>(tracker::ServerSeconds(m_pSync));
    m_bInMap = 1;
    return 0;
  }
  // The flag stays set: the report may follow the player's removal from
  // the map, and its gains with it.
  int OnLeaveMap(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (tracker::MapTypeOfEvent(pEvent) != kMapType || m_pGameUI == nullptr) return 0;
    Panel(0);
    m_pGameUI->FireUIEvent(panel_events::kUiHuShenReport, UnscrambleText(names::kFmtOne), 0);
    return 0;
  }
  int OnAddGain(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (m_bInMap) m_llGainTotal = tracker::AddGain(m_llGainTotal, pEvent->nParam1);
    return 0;
  }
  int OnPWorldMsg(stEvent*) { return 0; }

 private:
  void Panel(int nEntered) {
    m_pGameUI->FireUIEvent(panel_events::kUiPanel, UnscrambleText(names::kFmt4), kPanelKind, nEntered, kPanelValue, 0);
  }
  static int LuaReport(lua_State* L) {
    CHuShenTai* p = GetSingleton();
    if (p == nullptr) return 0;
    char szTotal[kTotalBytes];
    SafeSprintf(szTotal, sizeof szTotal, UnscrambleText(names::kFmtTotal), static_cast<long long>(p->m_llGainTotal));
    const std::int64_t s = tracker::ServerSeconds(p->m_pSync) - p->m_nEnterTime;
    lua_pushstring(L, szTotal);
    lua_pushinteger(L, p->m_nReportValue < 0 ? 0 : p->m_nReportValue);
    lua_pushinteger(L, static_cast<lua_Integer>(s / 3600));
    lua_pushinteger(L, static_cast<lua_Integer>(s % 3600 / 60));
    lua_pushinteger(L, static_cast<lua_Integer>(s % 60));
    lua_pushinteger(L, p->m_bReportFlag ? kFlagValue : 0);
    return 6;
  }
  static int LuaLeave(lua_State*) {
    if (CHuShenTai* p = GetSingleton()) activity::SendPWorldRequest(p->m_pLoginMgr, kMapType);
    return 0;
  }

  IGameUI* m_pGameUI = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  ISync* m_pSync = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  std::uint8_t m_bInMap = 0;
  std::int64_t m_llGainTotal = 0;
  std::int32_t m_nReportValue = 0;
  std::uint8_t m_bReportFlag = 0;
  std::uint8_t m_bReportPending = 0;
  std::int32_t m_nEnterTime = 0;
};

MV_BEGIN_EVENT_MAP(CHuShenTai)
  MV_EVENT(2, 1, &CHuShenTai::OnInit)
  MV_EVENT(2, 4, &CHuShenTai::OnRelease)
  MV_EVENT(2200, 14, &CHuShenTai::OnEnterMap)
  MV_EVENT(2200, 12, &CHuShenTai::OnLeaveMap)
  MV_EVENT(2700, 43, &CHuShenTai::OnPWorldMsg)
  MV_EVENT(2600, 1144, &CHuShenTai::OnAddGain)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CHuShenTai, CreateHuShenTai)
