// The connect-four tracker: the gains of map type 997, the points of
// activity 42 and the time left with its bonus minutes.
#include <lua.hpp>

#include "instances/activities/common/ActivityState.h"
#include "instances/activities/trackers/GainTracker.h"

// "Realmworks.SiZiLianZhu"
class ISiZiLianZhu : public IModule {
 protected:
  ~ISiZiLianZhu() = default;
};

namespace {
constexpr int kPointsKind = 5, kPointsActivity = 42;
constexpr int kBaseMinutes = 10;

// The limits are tested from the highest down, so the first match wins: 260 points give 9 minutes,
// 259 give 6, and anything below 70 gives 0.
int BonusMinutes(int nPoints) {
  return nPoints >= 400 ? 12 : nPoints >= 260 ? 9 : nPoints >= 150 ? 6 : nPoints >= 70 ? 3 : 0;
}
}  // namespace

class CSiZiLianZhu : public tracker::TMapGainTracker<CSiZiLianZhu, ISiZiLianZhu> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kMapType = 997, kClosingCode = 31309;
  static constexpr bool kKeepsEnterTime = true, kClearsFlagOnLeaving = true;

  void RegisterScripts(IGameUI* pGameUI) {
    pGameUI->RegisterScriptFunc("lua_GetSiZiLianZhuCurPoint", &LuaCurPoint, GetId());
    pGameUI->RegisterScriptFunc("lua_GetSiZiLianZhuReport", &LuaReport, GetId());
  }
  void Entered() {
    Fire(panel_events::kUiSiZiGain, 1);
    // Points set the bonus minutes, so points left from an earlier run would lengthen the clock of
    // the new one.
    m_nPoints = 0;
  }
  void Left() {
    Fire(panel_events::kUiSiZiReport, 0);
    Fire(panel_events::kUiSiZiGain, 0);
  }
  // Closing swaps the gain dialog for the report, while Left hides both.
  void Closed() {
    Fire(panel_events::kUiSiZiReport, 1);
    Fire(panel_events::kUiSiZiGain, 0);
  }

  int OnPointsMsg(stEvent* pEvent) {
    const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
    if (pBody == nullptr || m_pGameUI == nullptr) return 0;
    const activity::stActivityState s =
        activity::ReadActivityState(CByteReader(pBody, activity_msg::kActivityStateSize));
    // The state must hold exactly two numbers, the activity and then its points. The points
    // replace the stored value and are not added to it, so a repeated message does no harm.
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
    // Seconds left are the base and bonus minutes less the time since entering. With 150 points
    // that is (6 + 10) * 60 = 960; 100 seconds after entering 860 remain, pushed as 14 minutes and
    // 20 seconds. Once the time is used up both numbers are 0.
    const std::int64_t nLeft = (BonusMinutes(p->m_nPoints) + kBaseMinutes) * 60LL - (nNow - p->m_nEnterTime);
    lua_pushinteger(L, nLeft > 0 ? static_cast<lua_Integer>(nLeft / 60) : 0);
    lua_pushinteger(L, nLeft > 0 ? static_cast<lua_Integer>(nLeft % 60) : 0);
    lua_pushinteger(L, p->m_nPoints);
    return 3;
  }
  static int LuaReport(lua_State* L) {
    CSiZiLianZhu* p = GetSingleton();
    if (p == nullptr) return 0;
    // Only the low 32 bits of the total go out, read as a signed number.
    lua_pushinteger(L, static_cast<std::int32_t>(static_cast<std::uint32_t>(p->m_llGainTotal)));
    lua_pushinteger(L, p->m_nPoints);
    return 2;
  }

  std::int32_t m_nPoints = 0;
};

MV_BEGIN_EVENT_MAP(CSiZiLianZhu)
  MV_GAIN_TRACKER_EVENTS(CSiZiLianZhu, OnCloseGainDlg)
  MV_EVENT(2700, 155, &CSiZiLianZhu::OnPointsMsg)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CSiZiLianZhu, CreateSiZiLianZhu)
