// Every operation of the login manager's contract (contracts/Logonry.h)
// for host.call("LoginMgr", op, ...), with its results: records come back
// as tables, the account record and the profession entry as bytes.
#include <string>

#include "contracts/Logonry.h"
#include "harness/core/ContractCall.h"
#include "harness/core/Registry.h"
#include "harness/packs/login/LoginPack.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

void SetField(lua_State* L, const char* szName, lua_Number n) {
  lua_pushnumber(L, n);
  lua_setfield(L, -2, szName);
}
void SetText(lua_State* L, const char* szName, const char* p, std::size_t nWidth) {
  lua_pushlstring(L, p, strnlen(p, nWidth));
  lua_setfield(L, -2, szName);
}
void SetIntArray(lua_State* L, const char* szName, const std::int32_t* p, int n) {
  lua_createtable(L, n, 0);
  for (int i = 0; i < n; ++i) {
    lua_pushnumber(L, p[i]);
    lua_rawseti(L, -2, i + 1);
  }
  lua_setfield(L, -2, szName);
}

int PushRole(lua_State* L, const stRoleInfo* pRole) {
  if (pRole == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  SetText(L, "name", pRole->szName, sizeof pRole->szName);
  SetField(L, "id_low", pRole->nRoleIdLow);
  SetField(L, "id_high", pRole->nRoleIdHigh);
  SetField(L, "zone", pRole->nZoneNumber);
  SetField(L, "level", pRole->nLevel);
  SetField(L, "prof", pRole->nProfession);
  SetField(L, "body", pRole->nBodyType);
  SetIntArray(L, "parts", pRole->nParts, kRoleParts);
  SetIntArray(L, "colours", pRole->nColours, kRoleParts);
  SetField(L, "look", pRole->nLookIndex);
  SetField(L, "last", pRole->nLastLogin);
  SetField(L, "fight", pRole->nFightCap);
  SetField(L, "cur_zone", pRole->nCurZoneId);
  SetField(L, "map", pRole->nMapId);
  SetField(L, "third", pRole->nThirdChoice);
  SetField(L, "model", pRole->nModelValue);
  SetField(L, "privilege", pRole->nPrivilege);
  return 1;
}

int PushZones(lua_State* L, const stZoneList* pList) {
  if (pList == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  lua_newtable(L);
  SetField(L, "current", pList->nCurIndex);
  lua_createtable(L, static_cast<int>(pList->zones.size()), 0);
  int i = 1;
  for (const stZoneInfo& zone : pList->zones) {
    lua_newtable(L);
    SetText(L, "addr", zone.szAddr, sizeof zone.szAddr);
    SetText(L, "name", zone.szName, sizeof zone.szName);
    SetText(L, "group", zone.szGroup, sizeof zone.szGroup);
    SetField(L, "id", zone.nZoneId);
    lua_pushlstring(L, zone.strKey.data(), zone.strKey.size());
    lua_setfield(L, -2, "key");
    SetField(L, "world_zone", zone.nWorldZone);
    lua_rawseti(L, -2, i++);
  }
  lua_setfield(L, -2, "zones");
  return 1;
}

// {n, ...} of a Lua table into out[0..kRoleParts-1]; false when not a table.
bool IntArray(lua_State* L, int nArg, int (&out)[kRoleParts]) {
  if (!lua_istable(L, nArg)) return false;
  for (int i = 0; i < kRoleParts; ++i) {
    lua_rawgeti(L, nArg, i + 1);
    out[i] = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
  }
  return true;
}

using Op = TContractOp<ILoginMgr>;
const Op kOps[] = {
    {"SetAccountInfo",
     [](lua_State* L, ILoginMgr* p, int a) {
       stAccountInfo info{};
       std::size_t n = 0;
       const char* bytes = lua_isnoneornil(L, a) ? nullptr : luaL_checklstring(L, a, &n);
       if (bytes != nullptr) std::memcpy(info.bytes, bytes, n < sizeof info.bytes ? n : sizeof info.bytes);
       p->SetAccountInfo(bytes ? &info : nullptr);
       return 0;
     }},
    {"GetAccountInfo",
     [](lua_State* L, ILoginMgr* p, int) {
       const stAccountInfo* pInfo = p->GetAccountInfo();
       return PushBytes(L, pInfo ? pInfo->bytes : nullptr, sizeof(stAccountInfo));
     }},
    {"GetZoneList", [](lua_State* L, ILoginMgr* p, int) { return PushZones(L, p->GetZoneList()); }},
    {"SetRoleListTop", [](lua_State* L, ILoginMgr* p, int a) { p->SetRoleListTop(ArgInt(L, a)); return 0; }},
    {"GetRoleListTop", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetRoleListTop()); }},
    {"GetRoleCount", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetRoleCount()); }},
    {"GetCurRoleIndex", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetCurRoleIndex()); }},
    {"IsVersionChanged", [](lua_State* L, ILoginMgr* p, int) { return PushBool(L, p->IsVersionChanged()); }},
    {"GetExtraText",
     [](lua_State* L, ILoginMgr* p, int) {
       const std::string s = p->GetExtraText();
       lua_pushlstring(L, s.data(), s.size());
       return 1;
     }},
    {"GetCurRole", [](lua_State* L, ILoginMgr* p, int) { return PushRole(L, p->GetCurRole()); }},
    {"GetRole", [](lua_State* L, ILoginMgr* p, int a) { return PushRole(L, p->GetRole(ArgInt(L, a))); }},
    {"DeleteRole", [](lua_State* L, ILoginMgr* p, int a) { return PushBool(L, p->DeleteRole(ArgText(L, a))); }},
    {"FindRole", [](lua_State* L, ILoginMgr* p, int a) { return PushRole(L, p->FindRole(ArgText(L, a))); }},
    {"SetLoginText", [](lua_State* L, ILoginMgr* p, int a) { p->SetLoginText(ArgText(L, a)); return 0; }},
    {"SetLoginString", [](lua_State* L, ILoginMgr* p, int a) { p->SetLoginString(ArgText(L, a)); return 0; }},
    {"SetLoginValue", [](lua_State* L, ILoginMgr* p, int a) { p->SetLoginValue(ArgInt(L, a)); return 0; }},
    {"GetLoginValue", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetLoginValue()); }},
    {"SendMsg",
     [](lua_State* L, ILoginMgr* p, int a) {
       return PushInt(L, p->SendMsg(ArgInt(L, a), static_cast<int>(luaL_optinteger(L, a + 1, 10000)), ArgBool(L, a + 2),
                                    ArgBool(L, a + 3)));
     }},
    {"SetNetOption", [](lua_State* L, ILoginMgr* p, int a) { return PushInt(L, p->SetNetOption(ArgInt(L, a), ArgInt(L, a + 1))); }},
    {"SendOptionSet",
     [](lua_State* L, ILoginMgr* p, int a) {
       return PushInt(L, p->SendOptionSet(ArgInt(L, a), ArgInt(L, a + 1), ArgInt(L, a + 2)));
     }},
    {"SendOptionQuery", [](lua_State* L, ILoginMgr* p, int a) { return PushInt(L, p->SendOptionQuery(ArgInt(L, a))); }},
    // The whole message buffer as it stands (never cleared between messages).
    {"GetMsgBuffer",
     [](lua_State* L, ILoginMgr* p, int) { return PushBytes(L, p->GetMsgBuffer(), login_msg::kMsgBufferSize); }},
    {"GetConnId", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetConnId()); }},
    {"FindProfRecord",
     [](lua_State* L, ILoginMgr* p, int a) {
       return PushBytes(L, p->FindProfRecord(ArgInt(L, a), ArgInt(L, a + 1)), kProfEntrySize);
     }},
    // True when the look-part table has a row of that key.
    {"FindTableRecord", [](lua_State* L, ILoginMgr* p, int a) { return PushBool(L, p->FindTableRecord(ArgInt(L, a)) != nullptr); }},
    {"MapRoleCode", [](lua_State* L, ILoginMgr* p, int a) { return PushInt(L, p->MapRoleCode(ArgInt(L, a), ArgInt(L, a + 1))); }},
    {"GetProfessionName", [](lua_State* L, ILoginMgr* p, int a) { return PushText(L, p->GetProfessionName(ArgInt(L, a))); }},
    {"GetZoneNameById", [](lua_State* L, ILoginMgr* p, int a) { return PushText(L, p->GetZoneNameById(ArgInt(L, a))); }},
    {"GetRoleZoneName", [](lua_State* L, ILoginMgr* p, int) { return PushText(L, p->GetRoleZoneName()); }},
    {"GetAccountNumber", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetAccountNumber()); }},
    {"GetCurZoneFullName", [](lua_State* L, ILoginMgr* p, int) { return PushText(L, p->GetCurZoneFullName()); }},
    {"GetCurZoneGroupName", [](lua_State* L, ILoginMgr* p, int) { return PushText(L, p->GetCurZoneGroupName()); }},
    {"GetZoneName", [](lua_State* L, ILoginMgr* p, int a) { return PushText(L, p->GetZoneName(ArgInt(L, a))); }},
    // (a, b, key, key2, {19 parts}, all, {19 colours} or nil): true when a model was made.
    {"GetRoleLookValue",
     [](lua_State* L, ILoginMgr* p, int a) {
       int parts[kRoleParts] = {}, colours[kRoleParts] = {};
       const bool bParts = IntArray(L, a + 4, parts);
       const bool bColours = IntArray(L, a + 6, colours);
       return PushBool(L, p->GetRoleLookValue(ArgInt(L, a), ArgInt(L, a + 1), ArgInt(L, a + 2), ArgInt(L, a + 3),
                                              bParts ? parts : nullptr, ArgBool(L, a + 5),
                                              bColours ? colours : nullptr) != nullptr);
     }},
    {"GetRoleTableInt",
     [](lua_State* L, ILoginMgr* p, int a) { return PushInt(L, p->GetRoleTableInt(ArgInt(L, a), ArgInt(L, a + 1), ArgInt(L, a + 2))); }},
    {"GetRoleTableInt2",
     [](lua_State* L, ILoginMgr* p, int a) { return PushInt(L, p->GetRoleTableInt2(ArgInt(L, a), ArgInt(L, a + 1), ArgInt(L, a + 2))); }},
    {"CheckRoleResources", [](lua_State* L, ILoginMgr* p, int a) { return PushInt(L, p->CheckRoleResources(ArgInt(L, a))); }},
    {"SetCurRoleShort", [](lua_State* L, ILoginMgr* p, int a) { p->SetCurRoleShort(ArgInt(L, a)); return 0; }},
    {"SetRoleCheckOff", [](lua_State* L, ILoginMgr* p, int a) { p->SetRoleCheckOff(ArgBool(L, a)); return 0; }},
    {"SetCurRoleInt", [](lua_State* L, ILoginMgr* p, int a) { p->SetCurRoleInt(ArgInt(L, a)); return 0; }},
    {"SetGmMode", [](lua_State* L, ILoginMgr* p, int a) { p->SetGmMode(ArgBool(L, a)); return 0; }},
    {"IsGmMode", [](lua_State* L, ILoginMgr* p, int) { return PushBool(L, p->IsGmMode()); }},
    {"GetDebugMode", [](lua_State* L, ILoginMgr* p, int a) { return PushInt(L, p->GetDebugMode(ArgBool(L, a))); }},
    {"SetOfflineNotice", [](lua_State*, ILoginMgr* p, int) { p->SetOfflineNotice(); return 0; }},
    {"GetNetBarLevel", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetNetBarLevel()); }},
    {"SwitchZoneLine", [](lua_State* L, ILoginMgr* p, int a) { return PushBool(L, p->SwitchZoneLine(ArgInt(L, a))); }},
    {"GetCurZoneId", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetCurZoneId()); }},
    {"GetCurZoneWorldId", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetCurZoneWorldId()); }},
    {"GetGmLevel", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetGmLevel()); }},
    {"SetGmLevel", [](lua_State* L, ILoginMgr* p, int a) { p->SetGmLevel(static_cast<unsigned char>(ArgInt(L, a))); return 0; }},
    {"SetZoneConnected", [](lua_State* L, ILoginMgr* p, int a) { p->SetZoneConnected(ArgBool(L, a)); return 0; }},
    {"IsZoneConnected", [](lua_State* L, ILoginMgr* p, int) { return PushBool(L, p->IsZoneConnected()); }},
    {"GetCodeBucket", [](lua_State* L, ILoginMgr* p, int a) { return PushInt(L, p->GetCodeBucket(ArgInt(L, a), ArgInt(L, a + 1))); }},
    {"Quit", [](lua_State*, ILoginMgr* p, int) { p->Quit(); return 0; }},
    {"SetEnterCount", [](lua_State* L, ILoginMgr* p, int a) { p->SetEnterCount(ArgInt(L, a)); return 0; }},
    {"GetEnterCount", [](lua_State* L, ILoginMgr* p, int) { return PushInt(L, p->GetEnterCount()); }},
    {"GetLoginServerAddr", [](lua_State* L, ILoginMgr* p, int) { return PushText(L, p->GetLoginServerAddr()); }},
    {nullptr, nullptr},
};

int CallLoginMgr(lua_State* L, IModule* pModule, const char* szOp, int nArg) {
  return CallContractOp(L, kOps, ModuleAs<ILoginMgr>(pModule), szOp, nArg);
}

}  // namespace

void RegisterLoginMgrContract(CRegistry& registry) {
  registry.AddContract(keys::kLoginMgr, &CallLoginMgr);
  registry.AddContract(keys::kLoginMgrSecond, &CallLoginMgr);
}

}  // namespace harness
