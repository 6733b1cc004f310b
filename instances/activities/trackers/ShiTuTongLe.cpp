// The master-and-apprentice tracker: the gains of map type 29 in a dialog
// that the server's closing message hides.
#include <lua.hpp>

#include "contracts/Logonry.h"
#include "host/ui/GameUI.h"
#include "instances/activities/trackers/GainTracker.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "protocol/activities/PanelNames.h"

// "Realmworks.ShiTuTongLe"
class IShiTuTongLe : public IModule {
 protected:
  ~IShiTuTongLe() = default;
};

namespace {
constexpr int kMapType = 29, kClosingCode = 31448;
}

class CShiTuTongLe : public TModuleHelper<IShiTuTongLe>,
                     public IEventListener,
                     public IUpdateAble,
                     public CSingleton<CShiTuTongLe> {
  MV_DECLARE_EVENT_MAP()

 public:
  int Update(unsigned) override { return 0; }

  int OnInit(stEvent*) {
    m_pGameUI = FindModuleQuiet<IGameUI>(GetKernel(), keys::kGameUI);
    m_pLoginMgr = FindModuleQuiet<ILoginMgr>(GetKernel(), keys::kLoginMgr);
    if (m_pGameUI != nullptr) m_pGameUI->RegisterScriptFunc("lua_GetShiTuTongLeCurGain", &LuaCurGain, GetId());
    return 0;
  }
  int OnRelease(stEvent*) {
    if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
    return 0;
  }
  int OnEnterMap(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (tracker::MapTypeOfEvent(pEvent) != kMapType || m_pGameUI == nullptr) return 0;
    Show(1);
    m_llGainTotal = 0;
    m_bInMap = 1;
    return 0;
  }
  int OnLeaveMap(stEvent* pEvent) {
    if (pEvent == nullptr) return 1;
    if (tracker::MapTypeOfEvent(pEvent) != kMapType || m_pGameUI == nullptr) return 0;
    Show(0);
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
    if (CByteReader(pBody, panel_msg::kPWorldReplySize).I16(panel_msg::kPWorldAtResult) == kClosingCode) Show(0);
    return 0;
  }

 private:
  void Show(int nShown) {
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(panel_events::kUiShiTuGain, "%d", nShown);
  }
  static int LuaCurGain(lua_State* L) {
    CShiTuTongLe* p = GetSingleton();
    if (p == nullptr) return 0;
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::uint64_t>(p->m_llGainTotal)));
    return 1;
  }

  IGameUI* m_pGameUI = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  std::uint8_t m_bInMap = 0;
  std::int64_t m_llGainTotal = 0;
};

MV_BEGIN_EVENT_MAP(CShiTuTongLe)
  MV_EVENT(2, 1, &CShiTuTongLe::OnInit)
  MV_EVENT(2, 4, &CShiTuTongLe::OnRelease)
  MV_EVENT(2200, 14, &CShiTuTongLe::OnEnterMap)
  MV_EVENT(2200, 12, &CShiTuTongLe::OnLeaveMap)
  MV_EVENT(2700, 43, &CShiTuTongLe::OnCloseGainDlg)
  MV_EVENT(2600, 1144, &CShiTuTongLe::OnAddGain)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CShiTuTongLe, CreateShiTuTongLe)
