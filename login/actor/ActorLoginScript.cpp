// The character screen's script functions.
#include <lua.hpp>

#include <cstring>

#include "host/ui/GameUI.h"
#include "login/actor/ActorLogin.h"
#include "login/actor/ActorLoginTexts.h"
#include "login/manager/LoginHooks.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"

namespace {

CActorLogin* Self() { return CActorLogin::GetSingleton(); }
ILoginMgr* Login() {
  CActorLogin* pSelf = Self();
  return pSelf ? pSelf->GetLoginMgr() : nullptr;
}
int IntArg(lua_State* L, int n) { return static_cast<int>(lua_tointeger(L, n)); }

// Fields of the table at the top of the stack.
void SetText(lua_State* L, const char* szScrambledKey, const char* szValue) {
  lua_pushstring(L, szValue ? szValue : "");
  lua_setfield(L, -2, UnscrambleText(szScrambledKey));
}
// A fixed-width text field, read by its width (it may have no terminator).
template <std::size_t N>
void SetField(lua_State* L, const char* szScrambledKey, const char (&field)[N]) {
  lua_pushlstring(L, field, strnlen(field, N));
  lua_setfield(L, -2, UnscrambleText(szScrambledKey));
}
void SetInt(lua_State* L, const char* szKey, lua_Integer nValue) {
  lua_pushinteger(L, nValue);
  lua_setfield(L, -2, szKey);
}
void SetScrambledInt(lua_State* L, const char* szScrambledKey, lua_Integer nValue) {
  SetInt(L, UnscrambleText(szScrambledKey), nValue);
}
int FieldInt(lua_State* L, int nTable, const char* szScrambledKey) {
  lua_getfield(L, nTable, UnscrambleText(szScrambledKey));
  const int n = static_cast<int>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return n;
}

// The fields the role table and the creation record share.
void PushRoleFields(lua_State* L, const stRoleInfo& role, const char* szProfName) {
  SetField(L, actor_texts::kKeyName, role.szName);
  SetScrambledInt(L, actor_texts::kKeyProf, role.nProfession);
  SetScrambledInt(L, actor_texts::kKeyBody, role.nBodyType);
  SetScrambledInt(L, actor_texts::kKeyThird, role.nThirdChoice);
  SetScrambledInt(L, actor_texts::kKeyLook, role.nLookIndex);
  SetScrambledInt(L, actor_texts::kKeyReserved, 0);
  SetText(L, actor_texts::kKeyProfName, szProfName);
  SetField(L, actor_texts::kKeyText, role.szText);
}

// The values a profession record gives both tables.
void PushProfessionValues(lua_State* L, const CByteReader& entry) {
  SetScrambledInt(L, actor_texts::kKeyStr, entry.I16(2));
  SetScrambledInt(L, actor_texts::kKeyAgi, entry.I16(4));
  SetScrambledInt(L, actor_texts::kKeyInt, entry.I16(6));
  SetScrambledInt(L, actor_texts::kKeyHp, entry.I32(10));
  SetScrambledInt(L, actor_texts::kKeyMp, entry.I32(14));
}

const char* ZoneText(int nZoneNumber) {
  switch (nZoneNumber) {
    case 1: return MV_TEXT("青龙区");
    case 2: return MV_TEXT("白虎区");
    case 3: return MV_TEXT("朱雀区");
    case 4: return MV_TEXT("玄武区");
    case 5: return MV_TEXT("麒麟区");
    default: return MV_TEXT("新区");
  }
}

// The role table: empty texts and zeros unless the index names a role.
void PushRoleTable(lua_State* L, CActorLogin& self, ILoginMgr* pLogin, int nIndex) {
  lua_newtable(L);
  const stRoleInfo empty;
  PushRoleFields(L, empty, "");
  SetText(L, actor_texts::kKeyZone, "");
  SetScrambledInt(L, actor_texts::kKeyFightCap, 0);
  SetText(L, actor_texts::kKeyLocation, "");
  SetInt(L, "gmpower", 0);
  const stRoleInfo* pRole = pLogin ? pLogin->GetRole(nIndex) : nullptr;
  if (pRole == nullptr) return;
  const stRoleInfo& role = *pRole;
  PushRoleFields(L, role, pLogin->GetProfessionName(role.nProfession));
  SetText(L, actor_texts::kKeyZone, ZoneText(role.nZoneNumber));
  SetScrambledInt(L, actor_texts::kKeyFightCap, role.nFightCap);
  const int nZone = role.nCurZoneId == role.nZoneNumber ? 0 : role.nCurZoneId;
  SetText(L, actor_texts::kKeyLocation, self.BuildLocationText(role.nMapId, nZone).c_str());
  const int nGm = pLogin->GetGmLevel();
  SetInt(L, "gmpower", role.nPrivilege > nGm ? role.nPrivilege : nGm);
  const void* pRecord = pLogin->FindProfRecord(role.nProfession, role.nLevel);
  if (pRecord == nullptr) return;
  const CByteReader entry(pRecord, kProfEntrySize);
  PushProfessionValues(L, entry);
  SetScrambledInt(L, actor_texts::kKeyHpMax, entry.I32(10));
  SetScrambledInt(L, actor_texts::kKeyMpMax, entry.I32(14));
  SetScrambledInt(L, actor_texts::kKeyLevel, role.nLevel);
  SetText(L, actor_texts::kKeyHpLabel, MV_TEXT("生命"));
  SetText(L, actor_texts::kKeyMpLabel, MV_TEXT("法力"));
  SetText(L, actor_texts::kKeyAttrLabel, MV_TEXT("属性"));
  SetText(L, actor_texts::kKeyLevelLabel, MV_TEXT("等级"));
}

// ---- the functions

int SetRoleListTop(lua_State* L) {
  if (ILoginMgr* pLogin = Login()) pLogin->SetRoleListTop(IntArg(L, 1));
  return 0;
}

// A number of the login manager; 0 without it.
template <int (ILoginMgr::*Getter)()>
int LoginNumber(lua_State* L) {
  ILoginMgr* pLogin = Login();
  lua_pushinteger(L, pLogin ? (pLogin->*Getter)() : 0);
  return 1;
}

// A request of the module with the first argument (or a fixed value).
template <void (CActorLogin::*Request)(int)>
int WithIndex(lua_State* L) {
  if (CActorLogin* pSelf = Self()) (pSelf->*Request)(IntArg(L, 1));
  return 0;
}
template <void (CActorLogin::*Request)(int), int N>
int WithValue(lua_State*) {
  if (CActorLogin* pSelf = Self()) (pSelf->*Request)(N);
  return 0;
}

// The creation choices.
template <int stCreateState::*Member>
int GetChoice(lua_State* L) {
  lua_pushinteger(L, g_create.*Member);
  return 1;
}
template <int stCreateState::*Member>
int SetChoice(lua_State* L) {
  g_create.*Member = IntArg(L, 1);
  return 0;
}

int GetLoginInfo(lua_State* L) {
  ILoginMgr* pLogin = Login();
  lua_newtable(L);
  lua_pushboolean(L, pLogin != nullptr && pLogin->IsVersionChanged());
  lua_setfield(L, -2, UnscrambleText(actor_texts::kKeyChanged));
  SetText(L, actor_texts::kKeyLastLogin, pLogin ? pLogin->GetExtraText().c_str() : "");
  return 1;
}

int GetRoleInfo(lua_State* L) {
  CActorLogin* pSelf = Self();
  if (pSelf == nullptr) return 0;
  PushRoleTable(L, *pSelf, pSelf->GetLoginMgr(), IntArg(L, 1));
  return 1;
}

// The name's length is checked before anything is copied; a name of up to
// 32 bytes fills the field whole, without a terminator when it needs all 32.
int SetCreateInfo(lua_State* L) {
  CActorLogin* pSelf = Self();
  if (pSelf == nullptr || !lua_istable(L, 1)) {
    lua_pushboolean(L, 0);
    return 1;
  }
  lua_getfield(L, 1, UnscrambleText(actor_texts::kKeyName));
  const char* szName = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
  const std::size_t nLength = std::strlen(szName);
  if (nLength > static_cast<std::size_t>(kCreateNameLimit)) {
    lua_pop(L, 1);
    pSelf->ShowBox(MV_TEXT("角色名太长，请重新输入"), 4);
    lua_pushboolean(L, 0);
    return 1;
  }
  stRoleInfo& role = g_create.role;
  static_assert(sizeof role.szName == kCreateNameLimit, "the limit is the field's width");
  std::memset(role.szName, 0, sizeof role.szName);
  std::memcpy(role.szName, szName, nLength);
  lua_pop(L, 1);
  role.nProfession = static_cast<std::int8_t>(FieldInt(L, 1, actor_texts::kKeyProf));
  role.nBodyType = static_cast<std::int8_t>(FieldInt(L, 1, actor_texts::kKeyBody));
  role.nThirdChoice = static_cast<std::uint8_t>(FieldInt(L, 1, actor_texts::kKeyThird));
  role.nLookIndex = FieldInt(L, 1, actor_texts::kKeyLook);
  lua_pushboolean(L, 1);
  return 1;
}

int ClearCreateInfo(lua_State*) {
  g_create.role = stRoleInfo();
  return 0;
}

int GetCreateInfo(lua_State* L) {
  const stRoleInfo& role = g_create.role;
  lua_newtable(L);
  if (role.szName[0] == 0) {
    PushRoleFields(L, stRoleInfo(), "");
    return 1;
  }
  ILoginMgr* pLogin = Login();
  PushRoleFields(L, role, pLogin ? pLogin->GetProfessionName(role.nProfession) : "");
  return 1;
}

int CreateRole(lua_State* L) {
  CActorLogin* pSelf = Self();
  if (pSelf != nullptr && lua_toboolean(L, 1)) pSelf->SendRoleCreate();
  return 0;
}

int GetProfessionInfo(lua_State* L) {
  ILoginMgr* pLogin = Login();
  const int nProf = IntArg(L, 1);
  const void* pRecord = pLogin ? pLogin->FindProfRecord(nProf, 1) : nullptr;
  const CByteReader entry(pRecord, pRecord ? kProfEntrySize : 0);
  lua_newtable(L);
  PushProfessionValues(L, entry);
  SetScrambledInt(L, actor_texts::kKeyVit, entry.I16(8));
  SetText(L, actor_texts::kKeyStrLabel, MV_TEXT("力量"));
  SetText(L, actor_texts::kKeyAgiLabel, MV_TEXT("敏捷"));
  SetText(L, actor_texts::kKeyIntLabel, MV_TEXT("智力"));
  SetScrambledInt(L, actor_texts::kKeyPower, pRecord ? entry.I16(2) * 10 + 500 : 0);
  lua_pushstring(L, pLogin ? pLogin->GetProfessionName(nProf) : "");
  lua_setfield(L, -2, "DESC");
  return 1;
}

int QuitGame(lua_State*) {
  CActorLogin* pSelf = Self();
  if (pSelf == nullptr) return 0;
  pSelf->RequestLogout(1);
  if (login_hooks::CloseLauncherProxy() != 0) {
    if (ILoginMgr* pLogin = pSelf->GetLoginMgr()) pLogin->Quit();
  }
  return 0;
}

int CallUiScript(lua_State* L) {
  CActorLogin* pSelf = Self();
  IGameUI* pUI = pSelf ? pSelf->UI() : nullptr;
  if (pUI != nullptr && lua_isstring(L, 1)) pUI->CallScript(lua_tostring(L, 1));
  return 0;
}

int CountLooks(lua_State* L) {
  CLoginMgr* pCore = CLoginMgr::GetSingleton();
  lua_pushinteger(L, pCore ? pCore->CountRoleLooks(IntArg(L, 1), IntArg(L, 2)) : 0);
  return 1;
}

int GetCurRoleIndex(lua_State* L) {
  CActorLogin* pSelf = Self();
  ILoginMgr* pLogin = pSelf ? pSelf->GetLoginMgr() : nullptr;
  if (pLogin == nullptr || pSelf->GetUIScript() == nullptr) return 0;
  lua_pushinteger(L, pLogin->GetCurRoleIndex());
  return 1;
}

int SetCreateZone(lua_State* L) {
  const int n = IntArg(L, 1);
  g_create.nZone = n < 0 ? 0 : n > 3 ? 3 : n;
  g_create.role.nZoneNumber = g_create.nZone;
  return 0;
}

template <int N>
int SetPreviewAngle(lua_State* L) {
  g_create.nPreviewAngle[N] = IntArg(L, 1);
  return 0;
}

int CheckName(lua_State* L) {
  CActorLogin* pSelf = Self();
  if (pSelf != nullptr && lua_isstring(L, 1)) pSelf->SendNameCheck(lua_tostring(L, 1));
  return 0;
}

int SetAutoCreate(lua_State* L) {
  g_create.bAutoCreate = lua_toboolean(L, 1) != 0;
  return 0;
}

int Nothing(lua_State*) { return 0; }

}  // namespace

void RegisterActorLoginScriptFuncs(IGameUI* pUI, int nModuleId) {
  struct Fn {
    const char* szScrambled;
    ScriptFunc pFunc;
  };
  using namespace actor_texts;
  const Fn fns[] = {
      {kFnSetListTop, &SetRoleListTop},
      {kFnGetListTop, &LoginNumber<&ILoginMgr::GetRoleListTop>},
      {kFnRoleCount, &LoginNumber<&ILoginMgr::GetRoleCount>},
      {kFnLoginInfo, &GetLoginInfo},
      {kFnRoleInfo, &GetRoleInfo},
      {kFnEnter, &WithIndex<&CActorLogin::EnterWithRole>},
      {kFnSetCreate, &SetCreateInfo},
      {kFnClearCreate, &ClearCreateInfo},
      {kFnGetCreate, &GetCreateInfo},
      {kFnCreate, &CreateRole},
      {kFnDelete, &WithIndex<&CActorLogin::SendRoleDelete>},
      {kFnProfInfo, &GetProfessionInfo},
      {kFnBackToLogin, &WithValue<&CActorLogin::RequestLogout, 3>},
      {kFnQuitGame, &QuitGame},
      {login_texts::kFnCallUiScript, &CallUiScript},
      {kFnCountLooks, &CountLooks},
      {kFnCurRole, &GetCurRoleIndex},
      {kFnReqAccept, &WithValue<&CActorLogin::SendRoleRequest, 1>},
      {kFnReqCancel, &WithValue<&CActorLogin::SendRoleRequest, 3>},
      {kFnGetProf, &GetChoice<&stCreateState::nProfession>},
      {kFnSetProf, &SetChoice<&stCreateState::nProfession>},
      {kFnSetZone, &SetCreateZone},
      {kFnGetZone, &GetChoice<&stCreateState::nZone>},
      {kFnGetBody, &GetChoice<&stCreateState::nBody>},
      {kFnSetBody, &SetChoice<&stCreateState::nBody>},
      {kFnAngle1, &SetPreviewAngle<0>},
      {kFnAngle2, &SetPreviewAngle<1>},
      {kFnAngle3, &SetPreviewAngle<2>},
      {kFnCheckName, &CheckName},
      {kFnAutoCreate, &SetAutoCreate},
      {kFnNothing, &Nothing},
  };
  for (const Fn& fn : fns) pUI->RegisterScriptFunc(UnscrambleText(fn.szScrambled), fn.pFunc, nModuleId);
}
