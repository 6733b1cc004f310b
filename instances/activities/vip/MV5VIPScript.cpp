// The VIP module's script functions and UI callbacks: each reaches the
// module through its singleton and does nothing without it.
#include <lua.hpp>

#include "host/ui/UICallbacks.h"
#include "instances/activities/common/ScriptArgs.h"
#include "instances/activities/vip/MV5VIP.h"

namespace {
// May return null, so callers test the result before they use it.
CMV5VIP* Vip() { return CSingleton<CMV5VIP>::GetSingleton(); }

bool Arg(lua_State* L, int nIndex, int& n) { return activity::ScriptArgInt(L, nIndex, n); }

int LuaStartFish(lua_State* L) {
  // Runs with exactly one argument. lua_toboolean takes nil and false as false and anything else
  // as true, so a script that passes 0 calls StartFish(true).
  if (CMV5VIP* p = Vip(); p != nullptr && lua_gettop(L) == 1) p->StartFish(lua_toboolean(L, 1) != 0);
  return 0;
}
int EndFish(lua_State*) {
  if (CMV5VIP* p = Vip()) p->EndFishing();
  return 0;
}
int ShowFishDlg(lua_State* L) {
  CMV5VIP* p = Vip();
  if (p == nullptr || lua_gettop(L) != 1) return 0;
  p->m_bFishDlgShown = lua_toboolean(L, 1) != 0;
  // Showing the dialog sets m_bKeepFishing to 1; hiding it leaves that flag as it was.
  if (p->m_bFishDlgShown) p->m_bKeepFishing = 1;
  return 0;
}
int CreateRareItem(lua_State*) {
  if (CMV5VIP* p = Vip()) p->CreateRareItems();
  return 0;
}
int GetVipLevelData(lua_State* L) {
  CMV5VIP* p = Vip();
  // The returned number tells Lua how many results lie on the stack, so PushLevelData must return
  // exactly what it pushed. With 0 the script receives nothing.
  return p != nullptr ? p->PushLevelData(L) : 0;
}
int LuaOpenVip(lua_State* L) {
  int nDays = 0;
  // A failed Arg skips the call, so the initial 0 in nDays is not passed on as if the script had
  // given it.
  if (CMV5VIP* p = Vip(); p != nullptr && Arg(L, 1, nDays)) p->OpenVip(nDays);
  return 0;
}
int GetVipFreeData(lua_State* L) {
  CMV5VIP* p = Vip();
  return p != nullptr ? p->PushWelfareData(L) : 0;
}
int GetPrivilegeShopData(lua_State* L) {
  CMV5VIP* p = Vip();
  return p != nullptr ? p->PushShopData(L) : 0;
}
int BuyVipShopItem(lua_State* L) {
  int n = 0;
  // An index of -1 is dropped here; the other out-of-range indexes are turned away by BuyShopItem,
  // which checks against the current list.
  if (CMV5VIP* p = Vip(); p != nullptr && lua_gettop(L) == 1 && Arg(L, 1, n) && n != -1) p->BuyShopItem(n);
  return 0;
}
void OnConfirmAnswer(int nAnswer, int a, int b, int, int) {
  if (CMV5VIP* p = Vip()) p->OnConfirm(nAnswer, a, b);
}
int SpeedUpReset(lua_State*) {
  CMV5VIP* p = Vip();
  // This only puts the question. The answer arrives later in OnConfirmAnswer, which passes it to
  // OnConfirm with the first two of its four extra values.
  if (p != nullptr && p->m_pRemind != nullptr) p->m_pRemind->Confirm(12, 55323, 0, &OnConfirmAnswer, 55323, 0, 0, 0, "%s", "");
  return 0;
}
int PickWishGift(lua_State*) {
  if (CMV5VIP* p = Vip()) {
    // Two bytes, group then operation, the same opening that the SendRequest calls of this module
    // write at offsets 0 and 1. This request has no further fields.
    const std::uint8_t req[] = {vip_msg::kGroupShop, vip_msg::kShopPickWish};
    p->SendVip(req, sizeof req);
  }
  return 0;
}
int GetAutoFightData(lua_State* L) {
  CMV5VIP* p = Vip();
  if (p == nullptr) return 0;
  // The push order is the order in which the script receives the results: level, total, shown. The
  // count returned below must change with the number of pushes.
  lua_pushinteger(L, p->m_nVipLevel);
  lua_pushinteger(L, p->m_nAutoFightTotal);
  lua_pushinteger(L, p->m_nAutoFightShown);
  return 3;
}
int SwichAutoFight(lua_State*) {
  CMV5VIP* p = Vip();
  if (p == nullptr) return 0;
  // The choice rests on AutoFightRunning at this moment, not on a flag kept here. The start branch
  // goes through the checks of TryStartAutoFight, so a switch can end in a notice or a welfare
  // claim instead of a start.
  if (p->AutoFightRunning()) {
    p->StopAutoFight();
  } else {
    p->TryStartAutoFight();
  }
  return 0;
}
int StartAutoFight(lua_State*) {
  if (CMV5VIP* p = Vip()) p->TryStartAutoFight();
  return 0;
}
int LuaStopAutoFight(lua_State*) {
  // Calls StopAutoFight directly, without the running test that StopFightIfRunning makes first.
  if (CMV5VIP* p = Vip()) p->StopAutoFight();
  return 0;
}
int GetActStuntData(lua_State* L) {
  CMV5VIP* p = Vip();
  return p != nullptr ? p->PushRunData(L) : 0;
}
int GetVipViewData(lua_State* L) {
  int n = 0;
  CMV5VIP* p = Vip();
  if (p == nullptr || lua_gettop(L) != 1 || !Arg(L, 1, n)) return 0;
  return p->PushViewData(L, n);
}
int ActStuntStart(lua_State* L) {
  int nSlot = 0;
  std::string_view name;
  // The view does not own its characters, so StartRun has to copy whatever it keeps beyond this
  // call. The third argument may be left out: lua_toboolean gives false for a missing one.
  if (CMV5VIP* p = Vip(); p != nullptr && Arg(L, 1, nSlot) && activity::ScriptArgText(L, 2, name)) {
    p->StartRun(nSlot, name, lua_toboolean(L, 3) != 0, false);
  }
  return 0;
}
int ActStuntStop(lua_State* L) {
  int nSlot = 0;
  if (CMV5VIP* p = Vip(); p != nullptr && lua_gettop(L) == 1 && Arg(L, 1, nSlot)) p->AskStopRun(nSlot);
  return 0;
}
int ActStuntSpeedUp(lua_State* L) {
  int nSlot = 0;
  if (CMV5VIP* p = Vip(); p != nullptr && lua_gettop(L) == 1 && Arg(L, 1, nSlot)) p->AskSpeedUp(nSlot);
  return 0;
}
int GetWelfare(lua_State* L) {
  int n = 0;
  if (CMV5VIP* p = Vip(); p != nullptr && lua_gettop(L) == 1 && Arg(L, 1, n)) p->ClaimWelfare(n);
  return 0;
}
// Slot 0..2 and a flag.
template <std::uint8_t stActStunt::*Field>
int SetRunFlag(lua_State* L) {
  int nSlot = 0;
  CMV5VIP* p = Vip();
  // The slot is checked here because it indexes m_aRuns directly below. Negative values and kSlots
  // itself are refused.
  if (p == nullptr || !Arg(L, 1, nSlot) || nSlot < 0 || nSlot >= CMV5VIP::kSlots) return 0;
  // Field is a member pointer fixed at compile time, so each flag gets its own plain function that
  // can be registered by address. A missing second argument clears the flag.
  p->m_aRuns[nSlot].*Field = lua_toboolean(L, 2) != 0;
  return 0;
}
int SetStuntName(lua_State* L) {
  int nSlot = 0;
  std::string_view name;
  if (CMV5VIP* p = Vip(); p != nullptr && Arg(L, 1, nSlot) && activity::ScriptArgText(L, 2, name)) {
    p->SetRunName(nSlot, name);
  }
  return 0;
}
int FishSubmitCloseUI(lua_State*) {
  if (CMV5VIP* p = Vip()) p->SetSubmitOpen(false);
  return 0;
}
int FishClearCommitItem(lua_State*) {
  if (CMV5VIP* p = Vip()) {
    // Clearing comes first, so that the total shown next is that of the emptied panel.
    p->ClearPanel();
    p->ShowSubmitTotal();
  }
  return 0;
}
int FishCommit(lua_State*) {
  if (CMV5VIP* p = Vip()) p->Commit();
  return 0;
}

// The widget callbacks of 1700, 1701 and 1703, and the clicks of 1703 and the bag.
int WidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  CMV5VIP* p = Vip();
  // The record travels as an untyped pointer and OnWidgetTip casts it to the tooltip record. This
  // callback may therefore be registered for UICB_TOOLTIP alone; the draw and hover callbacks are
  // tied to their kinds in the same way.
  return p != nullptr ? p->OnWidgetTip(pRecord) : 0;
}
int WidgetDraw(void* pRecord, EventParam, EventParam, EventParam) {
  CMV5VIP* p = Vip();
  return p != nullptr ? p->OnWidgetDraw(pRecord) : 0;
}
int WidgetHover(void* pRecord, EventParam, EventParam, EventParam) {
  CMV5VIP* p = Vip();
  return p != nullptr ? p->OnWidgetHover(pRecord) : 0;
}
int CellClick(void* pRecord, EventParam, EventParam, EventParam) {
  CMV5VIP* p = Vip();
  return p != nullptr ? p->OnCellClick(pRecord) : 0;
}
}  // namespace

// Needs m_pGameUI to be set already. One function serves several elements, because the methods
// behind the tip, draw and hover callbacks read the element number from the record they are given.
void CMV5VIP::RegisterCallbacks() {
  const int nId = GetId();
  const struct {
    int nElement, nKind;
    UICallback pFunc;
  } rows[] = {{1700, UICB_TOOLTIP, &WidgetTip},    {1700, UICB_DRAW_CELL, &WidgetDraw}, {1700, UICB_HOVER, &WidgetHover},
              {1701, UICB_TOOLTIP, &WidgetTip},    {1701, UICB_DRAW_CELL, &WidgetDraw}, {1701, UICB_HOVER, &WidgetHover},
              {1703, UICB_CELL_USE, &CellClick},   {1, UICB_CELL_USE, &CellClick},      {1703, UICB_HOVER, &WidgetHover},
              {1703, UICB_TOOLTIP, &WidgetTip},    {1703, UICB_DRAW_CELL, &WidgetDraw}};
  for (const auto& r : rows) m_pGameUI->RegisterCallback(r.nKind, r.pFunc, nId, r.nElement, 0, 0, 0);
}

// Also needs m_pGameUI. The strings are the names the scripts call, so changing one breaks its
// callers, while the C++ function beside it can be renamed freely.
void CMV5VIP::RegisterScriptFunctions() {
  const struct {
    const char* szName;
    ScriptFunc pFunc;
  } rows[] = {{"lua_StartFish", &LuaStartFish},
              {"lua_EndFish", &EndFish},
              {"lua_ShowFishDlg", &ShowFishDlg},
              {"lua_CreateRareItem", &CreateRareItem},
              {"lua_GetVipLevelData", &GetVipLevelData},
              {"lua_OpenVip", &LuaOpenVip},
              {"lua_GetVipFreeData", &GetVipFreeData},
              {"lua_GetPrivilegeShopData", &GetPrivilegeShopData},
              {"lua_BuyVipShopItem", &BuyVipShopItem},
              {"lua_SpeedUpReset", &SpeedUpReset},
              {"lua_PickWishGift", &PickWishGift},
              {"lua_GetAutoFightData", &GetAutoFightData},
              {"lua_SwichAutoFight", &SwichAutoFight},
              {"lua_StartAutoFight", &StartAutoFight},
              {"lua_StopAutoFight", &LuaStopAutoFight},
              {"lua_GetActStuntData", &GetActStuntData},
              {"lua_GetVipViewData", &GetVipViewData},
              {"lua_ActStuntStart", &ActStuntStart},
              {"lua_ActStuntStop", &ActStuntStop},
              {"lua_ActStuntSpeedUp", &ActStuntSpeedUp},
              {"lua_GetWelfare", &GetWelfare},
              {"lua_SetStuntRepeat", &SetRunFlag<&stActStunt::bRepeatExe>},
              {"lua_SetStuntName", &SetStuntName},
              {"lua_SetStuntDoubleXP", &SetRunFlag<&stActStunt::bDoubleXP>},
              {"lua_FishSubmit_CloseUI", &FishSubmitCloseUI},
              {"lua_Fish_ClearCommitItem", &FishClearCommitItem},
              {"lua_Fish_Commit", &FishCommit}};
  // The local table can go out of scope afterwards: the names are string literals and the
  // functions have static lifetime.
  for (const auto& r : rows) m_pGameUI->RegisterScriptFunc(r.szName, r.pFunc, GetId());
}
