// The master-and-apprentice tracker: the gains of map type 29 in a dialog
// that the server's closing message hides.
#include <lua.hpp>

#include "instances/activities/trackers/GainTracker.h"

// "Realmworks.ShiTuTongLe"
class IShiTuTongLe : public IModule {
 protected:
  ~IShiTuTongLe() = default;
};

// Both ways out of the dialog, leaving the map and the server's closing, end in the same hide
// event; the script asks for the amount itself through LuaCurGain.
class CShiTuTongLe : public tracker::TMapGainTracker<CShiTuTongLe, IShiTuTongLe> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kMapType = 29, kClosingCode = 31448;
  static constexpr bool kKeepsEnterTime = false, kClearsFlagOnLeaving = true;

  void RegisterScripts(IGameUI* pGameUI) { pGameUI->RegisterScriptFunc("lua_GetShiTuTongLeCurGain", &LuaCurGain, GetId()); }
  void Entered() { Show(1); }
  void Left() { Show(0); }
  void Closed() { Show(0); }

 private:
  // Sends 1 for shown and 0 for hidden. The 0 can come twice, from Closed and then from Left, so
  // the panel must accept being hidden again. Without a UI the change is dropped.
  void Show(int nShown) {
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(panel_events::kUiShiTuGain, "%d", nShown);
  }
  static int LuaCurGain(lua_State* L) {
    CShiTuTongLe* p = GetSingleton();
    if (p == nullptr) return 0;
    // The unsigned step means a total below zero would reach the script as a huge positive number,
    // about 1.8e19 for -1.
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::uint64_t>(p->m_llGainTotal)));
    return 1;
  }
};

MV_BEGIN_EVENT_MAP(CShiTuTongLe)
  MV_GAIN_TRACKER_EVENTS(CShiTuTongLe, OnCloseGainDlg)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CShiTuTongLe, CreateShiTuTongLe)
