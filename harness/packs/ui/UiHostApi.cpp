#include "harness/packs/ui/UiPack.h"

#include <lua.hpp>

#include "harness/core/LuaArgs.h"
#include "harness/core/StandInHost.h"

namespace harness {
namespace {

CUiPack& Pack(lua_State* L) { return HostOf(L).Pack<CUiPack>(); }

// host.set_window{width=, height=, visible=, outer_width=, outer_height=}
int L_set_window(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  CHostWindow& window = Pack(L).Window();
  int nWidth = 0, nHeight = 0;
  // Starts from the current size, so a missing width or height keeps its value.
  window.GetClientSize(&nWidth, &nHeight);
  lua_Number d = 0;
  if (OptField(L, "width", &d)) nWidth = static_cast<int>(d);
  if (OptField(L, "height", &d)) nHeight = static_cast<int>(d);
  window.SetClientSize(nWidth, nHeight);
  int nOuterWidth = 0, nOuterHeight = 0;
  // Read after the client size is set, so an outer size that is still derived follows the new one.
  window.GetWindowSize(&nOuterWidth, &nOuterHeight);
  const bool bOuterWidth = OptField(L, "outer_width", &d);
  if (bOuterWidth) nOuterWidth = static_cast<int>(d);
  const bool bOuterHeight = OptField(L, "outer_height", &d);
  if (bOuterHeight) nOuterHeight = static_cast<int>(d);
  // Giving one outer side fixes both. On a fresh window, width 800, height 600 and outer_width 900
  // derive 816 x 639 and then store 900 x 639. With neither side given, nothing is stored and a
  // derived outer size goes on following the client area.
  if (bOuterWidth || bOuterHeight) window.SetWindowSize(nOuterWidth, nOuterHeight);
  bool b = false;
  if (OptBoolField(L, "visible", &b)) window.SetVisible(b);
  return 0;
}

// host.set_display{width=, height=, mode=, driver=}
int L_set_display(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  CDisplayStandIn& display = Pack(L).Display();
  // The current values serve as defaults: Set takes all four at once, and the results of OptField
  // are not looked at below.
  lua_Number w = display.GetWidth(), h = display.GetHeight(), m = display.GetDisplayMode(),
             t = display.GetDriverType();
  OptField(L, "width", &w);
  OptField(L, "height", &h);
  OptField(L, "mode", &m);
  OptField(L, "driver", &t);
  display.Set(static_cast<int>(w), static_cast<int>(h), static_cast<int>(m), static_cast<int>(t));
  return 0;
}

// host.set_device{width=, height=, fps=, mode=, full=, flag=, value=, browser=}
int L_set_device(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  CDeviceStandIn& d = Pack(L).Device();
  // Works on the device's fields directly instead of through SetDisplay. No "Device" call is
  // recorded, a mode does not change the size, and m_bRefuseFullScreen is not consulted for
  // "full".
  IntField(L, 1, "width", d.m_nWidth);
  IntField(L, 1, "height", d.m_nHeight);
  IntField(L, 1, "fps", d.m_nFrameRate);
  IntField(L, 1, "mode", d.m_nMode);
  IntField(L, 1, "value", d.m_nDisplayValue);
  BoolField(L, 1, "full", d.m_bFullScreen);
  BoolField(L, 1, "flag", d.m_bSecondFlag);
  BoolField(L, 1, "browser", d.m_bBrowser);
  return 0;
}

// host.answer_confirm(answer) -> false when no confirmation is open: answers
// the newest confirmation asked with IRemindSystem::Confirm.
int L_answer_confirm(lua_State* L) {
  // The module's callback runs inside this call, so its effects are there when the script gets the
  // result.
  lua_pushboolean(L, Pack(L).Remind().AnswerConfirm(static_cast<int>(luaL_checkinteger(L, 1))));
  return 1;
}

// host.set_current_cell(type, index): the cell IGameUI::GetCurrentCell
// reports (a type of -1: none).
int L_set_current_cell(lua_State* L) {
  // The index may be left out and is then 0.
  HostOf(L).UI().SetCurrentCell(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_optinteger(L, 2, 0)));
  return 0;
}

// host.cursor() -> the cursor name set last ("" after a reset).
int L_cursor(lua_State* L) {
  // Lua makes its own copy of the string, so a later cursor change does not affect the script's
  // value.
  lua_pushstring(L, HostOf(L).UI().Cursor().c_str());
  return 1;
}

// host.set_control_parent(path, parent_path): a control's parent (both made
// when missing).
int L_set_control_parent(lua_State* L) {
  CGameUI& ui = HostOf(L).UI();
  // The parent path is read first, so a bad one raises an error before either control is made. The
  // pointer is held across the second AddControl, which therefore must not move existing controls.
  CUIControl* pParent = ui.AddControl(luaL_checkstring(L, 2));
  ui.AddControl(luaL_checkstring(L, 1))->SetParent(pParent);
  return 0;
}

// The pair of null pointers ends the list and has to stay last.
const luaL_Reg kFunctions[] = {
    {"answer_confirm", L_answer_confirm},
    {"set_current_cell", L_set_current_cell},
    {"cursor", L_cursor},
    {"set_control_parent", L_set_control_parent},
    {"set_window", L_set_window},
    {"set_display", L_set_display},
    {"set_device", L_set_device},
    {nullptr, nullptr},
};

}  // namespace

void CUiPack::RegisterFunctions(CRegistry& registry) { registry.AddFunctions(kFunctions); }

}  // namespace harness
