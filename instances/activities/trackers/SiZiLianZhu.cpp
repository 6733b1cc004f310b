// The connect-four tracker: the gains of map type 997, the points of
// activity 42 and the time left with its bonus minutes.
#include <lua.hpp>

#include "contracts/Logonry.h"
#include "host/ui/GameUI.h"
#include "instances/activities/common/ActivityState.h"
#include "instances/activities/trackers/GainTracker.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"

// "Realmworks.SiZiLianZhu"
class ISiZiLianZhu : public IModule {
 protected:
  ~ISiZiLianZhu() = default;
};

namespace {
constexpr int kMapType = 997, kClosingCode = 31309;
constexpr int kPointsKind = 5, kPointsActivity = 42;
constexpr int kBaseMinutes = 10;

int BonusMinutes(int nPoints) {
  return nPoints >= 400 ? 12 : nPoints >= 260 ? 9 : nPoints >= 150 ? 6 : nPoints >= 70 ? 3 : 0;
}
}  // namespace

class CSiZiLianZhu : public TModuleHelper<ISiZiLianZhu>,
                     public IEventListener,
                     public IUpdateAble,
                     public CSingleton<CSiZiLianZhu> {
  MV_DECLARE_EVENT_MAP()

 public:
  int Update(unsigned) override { return 0; }

  int OnInit(stEvent*) {
    m_pGameUI = FindModuleQuiet<IGameUI>(GetKernel(), keys::kGameUI);
    m_pLoginMgr = FindModuleQuiet<ILoginMgr>(GetKernel(), keys::kLoginMgr);
    m_pSync = FindModuleQuiet<ISync>(GetKernel(), MV_KEY(kSync));
    if (m_pGameUI != nullptr) {
      m_pGameUI->RegisterScriptFunc("lua_GetSiZiLianZhuCurPoint", &LuaCurPoint, GetId());
      m_pGameUI->RegisterScriptFunc("lua_GetSiZiLianZhuReport", &LuaReport, GetId());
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
    Fire(panel_events::kUiSiZiGain, 1);
    m_llGainTotal = 0;
    m_nPoints = 0;
    if (m_pSync != nullptr) m_nEnterTime = static_cast<std::int32_t>(tracker::ServerSeconds(m_pSync));
    m_bInMap = 1;
    return 0;
  }
  int OnLeaveMap(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (tracker::MapTypeOfEvent(pEvent) != kMapType || m_pGameUI == nullptr) return 0;
    Fire(panel_events::kUiSiZiReport, 0);
    Fire(panel_events::kUiSiZiGain, 0);
    m_bInMap = 0;
    return 0;
  }
  int OnAddGain(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (m_bInMap) m_llGainTotal = tracker::AddGain(m_llGainTotal, pEvent->nParam1);
    return 0;
  }
  int OnCloseGainDlg(stEvent* pEvent) {
    const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
    if (pBody == nullptr || !m_bInMap) return 0;
    if (CByteReader(pBody, panel_msg::kPWorldReplySize).I16(panel_msg::kPWorldAtResult) == kClosingCode) {
      Fire(panel_events::kUiSiZiReport, 1);
      Fire(panel_events::kUiSiZiGain, 0);
    }
    return 0;
  }
  int OnPointsMsg(stEvent* pEvent) {
    const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
    if (pBody == nullptr || m_pGameUI == nullptr) return 0;
    const activity::stActivityState s =
        activity::ReadActivityState(CByteReader(pBody, activity_msg::kActivityStateSize));
    if (s.nFirstCount == 2 && s.nKind == kPointsKind && s.anFirst[0] == kPointsActivity) m_nPoints = s.anFirst[1];
    return 0;
  }

 private:
  void Fire(int nEvent, int nValue) {
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(nEvent, "%d", nValue);
  }
  static int LuaCurPoint(lua_State* L) {
    CSiZiLianZhu* p = GetSingleton();
    if (p == nullptr) return 0;
    const std::int64_t nNow = tracker::ServerSeconds(p->m_pSync);
    const std::int64_t nLeft = (BonusMinutes(p->m_nPoints) + kBaseMinutes) * 60LL - (nNow - p->m_nEnterTime);
    lua_pushinteger(L, nLeft > 0 ? static_cast<lua_Integer>(nLeft / 60) : 0);
    lua_pushinteger(L, nLeft > 0 ? static_cast<lua_Integer>(nLeft % 60) : 0);
    lua_pushinteger(L, p->m_nPoints);
    return 3;
  }
  static int LuaReport(lua_State* L) {
    CSiZiLianZhu* p = GetSingleton();
    if (p == nullptr) return 0;
    lua_pushinteger(L, static_cast<std::int32_t>(static_cast<std::uint32_t>(p->m_llGainTotal)));
    lua_pushinteger(L, p->m_nPoints);
    return 2;
  }

  IGameUI* m_pGameUI = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  ISync* m_pSync = nullptr;
  std::uint8_t m_bInMap = 0;
  std::int64_t m_llGainTotal = 0;
  std::int32_t m_nPoints = 0;
  std::int32_t m_nEnterTime = 0;
};

MV_BEGIN_EVENT_MAP(CSiZiLianZhu)
  MV_EVENT(2, 1, &CSiZiLianZhu::OnInit)
  MV_EVENT(2, 4, &CSiZiLianZhu::OnRelease)
  MV_EVENT(2200, 14, &CSiZiLianZhu::OnEnterMap)
  MV_EVENT(2200, 12, &CSiZiLianZhu::OnLeaveMap)
  MV_EVENT(2700, 43, &CSiZiLianZhu::OnCloseGainDlg)
  MV_EVENT(2600, 1144, &CSiZiLianZhu::OnAddGain)
  MV_EVENT(2700, 155, &CSiZiLianZhu::OnPointsMsg)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CSiZiLianZhu, CreateSiZiLianZhu)
