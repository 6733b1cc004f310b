#include "login/manager/ServerLogin.h"

#include <lua.hpp>

#include "protocol/Keys.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"

namespace {
int ToRoles(lua_State*) {
  CServerLogin* pSelf = CServerLogin::GetSingleton();
  ILoginMgr* pLogin = pSelf ? pSelf->GetLoginMgr() : nullptr;
  IModuleMgr* pMgr = pLogin ? pLogin->GetOwner() : nullptr;
  if (pMgr != nullptr) pMgr->SetState(UnscrambleText(login_texts::kStateSelectRole));
  return 0;
}
int AlwaysTrue(lua_State* L) {
  lua_pushboolean(L, 1);
  return 1;
}
int One(lua_State* L) {
  lua_pushinteger(L, 1);
  return 1;
}
int ServerState(lua_State* L) {
  CLoginMgr* pLogin = CLoginMgr::GetSingleton();
  if (pLogin == nullptr || pLogin->GetZoneList() == nullptr) return 0;
  const lua_Number n = lua_tonumber(L, 2);
  lua_pushstring(L, n > 0 ? "" : MV_TEXT("维护"));
  lua_pushinteger(L, 0);
  return 2;
}
int TakeNumber(lua_State*) { return 0; }
int NoResult(lua_State*) { return 0; }
int IgnoreBoxAnswer(void*, EventParam, EventParam, EventParam) { return 0; }
}  // namespace

MV_BEGIN_EVENT_MAP(CServerLogin)
  MV_EVENT(2, 1, &CServerLogin::OnInit)
  MV_EVENT(2, 4, &CServerLogin::OnRelease)
  MV_EVENT(2, 2, &CServerLogin::OnShow)
MV_END_EVENT_MAP()

int CServerLogin::OnInit(stEvent*) {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  m_pUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  if (m_pUI != nullptr) {
    m_pUI->RegisterScriptFunc(UnscrambleText(login_texts::kFnToRoles), &ToRoles, GetId());
    m_pUI->RegisterScriptFunc(UnscrambleText(login_texts::kFnAlwaysTrue), &AlwaysTrue, GetId());
    m_pUI->RegisterScriptFunc(UnscrambleText(login_texts::kFnOne), &One, GetId());
    m_pUI->RegisterScriptFunc(UnscrambleText(login_texts::kFnServerState), &ServerState, GetId());
    m_pUI->RegisterScriptFunc(UnscrambleText(login_texts::kFnTakeNumber), &TakeNumber, GetId());
    m_pUI->RegisterScriptFunc(UnscrambleText(login_texts::kFnNone1), &NoResult, GetId());
    m_pUI->RegisterScriptFunc(UnscrambleText(login_texts::kFnNone2), &NoResult, GetId());
    m_pUI->RegisterCallback(UICB_BOX_ANSWER, &IgnoreBoxAnswer, GetId(), 0, 0, 0, 0);
  }
  ShowServerList();
  if (ILoginMgr* pLogin = GetLoginMgr()) {
    if (pMgr != nullptr) pMgr->SendEventTo(GetId(), pLogin->GetId(), 2200, 2, 0, 0, 0, 0);
  }
  return 0;
}

int CServerLogin::OnRelease(stEvent*) {
  if (m_pUI != nullptr) m_pUI->UnregisterAll(GetId());
  return 0;
}

int CServerLogin::OnShow(stEvent*) {
  ShowServerList();
  return 0;
}

void CServerLogin::ShowServerList() {
  if (m_pUI != nullptr) m_pUI->CallScript(UnscrambleText(login_texts::kUiShowServerList));
}

IScript* CServerLogin::GetUIScript() { return m_pUI ? m_pUI->GetScript() : nullptr; }

ILoginMgr* CServerLogin::GetLoginMgr() {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  return FindModuleQuiet<ILoginMgr>(pMgr, MV_KEY(kLoginMgrSecond));
}

MV_MODULE_FACTORY(CServerLogin, CreateServerLogin)
