// The login screen's script functions.
#include <lua.hpp>

#include <cstring>

#include "host/ui/GameUI.h"
#include "login/account/AccountLogin.h"
#include "login/account/AccountLoginTexts.h"
#include "login/manager/LoginMgr.h"
#include "contracts/Logonry.h"
#include "login/account/VarloLogin.h"

using namespace account_login;

namespace {
constexpr std::size_t kAccountChars = 63;
constexpr std::size_t kLoginTextChars = 255;

// A text argument cut to nMax bytes; empty when it is not a text.
std::string TextArg(lua_State* L, int nArg, std::size_t nMax) {
  if (lua_type(L, nArg) != LUA_TSTRING) return std::string();
  std::size_t n = 0;
  const char* p = lua_tolstring(L, nArg, &n);
  return std::string(p, n < nMax ? n : nMax).c_str();
}
}  // namespace

struct CAccountLoginScript {
  static CAccountLogin* Self() { return CAccountLogin::GetSingleton(); }
  static stZoneList* Zones() {
    CAccountLogin* pSelf = Self();
    ILoginMgr* pLogin = pSelf ? pSelf->GetLoginMgr() : nullptr;
    return pLogin ? pLogin->GetZoneList() : nullptr;
  }

  static int SetAccount(lua_State* L) {
    if (lua_gettop(L) == 2 && lua_type(L, 1) == LUA_TSTRING) g_strAccount = lua_tostring(L, 1);
    return 0;
  }
  static int Login(lua_State* L) {
    if (lua_gettop(L) == 0 && Self() != nullptr) Self()->StartLoginFromScript();
    return 0;
  }
  // (account [, control path]): the control's text (the password) is
  // overwritten with zero bytes before the login starts.
  static int LoginAccount(lua_State* L) {
    CAccountLogin* pSelf = Self();
    if (pSelf == nullptr) return 0;
    const std::string strAccount = TextArg(L, 1, kAccountChars);
    IGameUI* pUI = pSelf->UI();
    if (lua_gettop(L) >= 2 && lua_type(L, 2) == LUA_TSTRING && pUI != nullptr) {
      if (IUIControl* pControl = pUI->FindControl(lua_tostring(L, 2))) {
        stUIVar var;
        var.nProp = UIVAR_TEXT;
        pControl->GetVar(var);
        var.strValue.assign(var.strValue.size(), '\0');
        pControl->SetVar(var);
      }
    }
    pSelf->Box(MV_TEXT("正在连接服务器，请稍候……"), MV_TEXT("登录"), 12);
    pSelf->StartAccountLogin(strAccount.c_str());
    return 0;
  }
  static int LoginText(lua_State* L) {
    CAccountLogin* pSelf = Self();
    if (pSelf == nullptr) return 0;
    const std::string strText = TextArg(L, 1, kLoginTextChars);
    const std::string strAccount = TextArg(L, 2, kAccountChars);
    ILoginMgr* pLogin = pSelf->GetLoginMgr();
    if (!strText.empty() && pLogin != nullptr) pLogin->SetLoginText(strText.c_str());
    pSelf->Box(MV_TEXT("正在验证账号，请稍候……"), MV_TEXT("登录"), 12);
    pSelf->StartAccountLogin(strAccount.c_str());
    return 0;
  }
  static int CallScript(lua_State* L) {
    CAccountLogin* pSelf = Self();
    IGameUI* pUI = pSelf ? pSelf->UI() : nullptr;
    if (pUI != nullptr && lua_type(L, 1) == LUA_TSTRING) pUI->CallScript(lua_tostring(L, 1));
    return 0;
  }
  static int Activate(lua_State*) {
    CAccountLogin* pSelf = Self();
    IGameUI* pUI = pSelf ? pSelf->UI() : nullptr;
    if (pUI != nullptr) pUI->CallScript(UnscrambleText(account_texts::kUiShowLogin));
    return 0;
  }
  static int ZoneCount(lua_State* L) {
    const stZoneList* pZones = Zones();
    lua_pushinteger(L, pZones ? static_cast<lua_Integer>(pZones->zones.size()) : 0);
    return 1;
  }
  static int One(lua_State* L) {
    lua_pushinteger(L, 1);
    return 1;
  }
  static int ZoneText(lua_State* L) {
    CLoginMgr* pLogin = CLoginMgr::GetSingleton();
    if (pLogin == nullptr) {
      lua_pushstring(L, "");
      return 1;
    }
    const std::string& strKey = pLogin->Zones().Key(static_cast<int>(lua_tointeger(L, 1)));
    lua_pushlstring(L, strKey.data(), strKey.size());
    return 1;
  }
  static int SelectZone(lua_State* L) {
    stZoneList* pZones = Zones();
    const lua_Integer n = lua_tointeger(L, 1);
    if (pZones != nullptr && n >= 0 && n < static_cast<lua_Integer>(pZones->zones.size())) {
      pZones->nCurIndex = static_cast<int>(n);
    }
    return 0;
  }
  static int NewTable(lua_State* L) {
    lua_newtable(L);
    lua_pushstring(L, "");
    lua_setfield(L, -2, UnscrambleText(account_texts::kNewTableField));
    return 1;
  }
  static int Nothing(lua_State*) { return 0; }
  // (flag): true forgets the launcher's zones, false reads the launcher's
  // login again.
  static int LauncherRead(lua_State* L) {
    if (lua_gettop(L) != 1) return 0;
    CVarloLogin* pLauncher = CVarloLogin::GetSingleton();
    if (lua_toboolean(L, 1)) {
      if (pLauncher != nullptr) launcher_record::SetZoneCount(pLauncher->Record(), 0);
    } else if (pLauncher != nullptr) {
      pLauncher->StartWorker();
    }
    lua_pushboolean(L, 1);
    return 1;
  }
  static int HasLauncherZones(lua_State* L) {
    lua_pushboolean(L, CAccountLogin::LauncherZoneCount() > 0);
    return 1;
  }
};

void CAccountLogin::RegisterScriptFuncs() {
  IGameUI* pUI = UI();
  if (pUI == nullptr) return;
  struct Entry {
    const char* szName;
    ScriptFunc pFunc;
  };
  const Entry entries[] = {
      {UnscrambleText(account_texts::kFnSetAccount), &CAccountLoginScript::SetAccount},
      {UnscrambleText(account_texts::kFnLogin), &CAccountLoginScript::Login},
      {UnscrambleText(account_texts::kFnLoginAccount), &CAccountLoginScript::LoginAccount},
      {UnscrambleText(account_texts::kFnLoginText), &CAccountLoginScript::LoginText},
      {UnscrambleText(account_texts::kFnCallScript), &CAccountLoginScript::CallScript},
      {UnscrambleText(account_texts::kFnActivate), &CAccountLoginScript::Activate},
      {UnscrambleText(account_texts::kFnZoneCount), &CAccountLoginScript::ZoneCount},
      {UnscrambleText(account_texts::kFnOne), &CAccountLoginScript::One},
      {UnscrambleText(account_texts::kFnZoneText), &CAccountLoginScript::ZoneText},
      {UnscrambleText(account_texts::kFnSelectZone), &CAccountLoginScript::SelectZone},
      {UnscrambleText(account_texts::kFnNewTable), &CAccountLoginScript::NewTable},
      {UnscrambleText(account_texts::kFnNothing), &CAccountLoginScript::Nothing},
      {UnscrambleText(account_texts::kFnLauncherRead), &CAccountLoginScript::LauncherRead},
      {UnscrambleText(account_texts::kFnHasLauncherZones), &CAccountLoginScript::HasLauncherZones},
  };
  for (const Entry& entry : entries) pUI->RegisterScriptFunc(entry.szName, entry.pFunc, GetId());
}
