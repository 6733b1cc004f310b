// Every operation of the game logic's contracts (contracts/Playcore.h) for
// host.call("Playcore" | "ClientDownload", op, ...), with its results.
#include "contracts/Playcore.h"
#include "harness/core/ContractCall.h"
#include "harness/core/Registry.h"
#include "harness/packs/game/GamePack.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// Pushes p[0] first, so a script receives the values in array order. The return value is the
// number of Lua results, which the operation passes on as its own; p must point to at least two
// ints.
int PushPair(lua_State* L, const int* p) {
  lua_pushinteger(L, p[0]);
  lua_pushinteger(L, p[1]);
  return 2;
}

// Each row pairs an operation name with a function that reads its arguments from stack index a
// onwards and returns how many results it pushed, 0 for a setter. The row of nulls closes the
// table, so new operations go above it.
const TContractOp<IPlaycore> kPlaycoreOps[] = {
    {"GetRoleConfig", [](lua_State* L, IPlaycore* p, int a) { return PushInt(L, p->GetRoleConfig(ArgText(L, a))); }},
    {"SetRoleConfig", [](lua_State* L, IPlaycore* p, int a) { p->SetRoleConfig(ArgText(L, a), ArgInt(L, a + 1)); return 0; }},
    {"GetCurMapId", [](lua_State* L, IPlaycore* p, int) { return PushInt(L, p->GetCurMapId()); }},
    {"GetNetDelay", [](lua_State* L, IPlaycore* p, int) { return PushInt(L, p->GetNetDelay()); }},
    // width, height
    {"GetScreenSize",
     [](lua_State* L, IPlaycore* p, int) {
       // PushPair reads through the pointer the call returns, not through size directly. The
       // buffer must therefore stay in scope until both values are pushed.
       int size[2] = {};
       return PushPair(L, p->GetScreenSize(size));
     }},
    {"GetUISize",
     [](lua_State* L, IPlaycore* p, int) {
       int size[2] = {};
       return PushPair(L, p->GetUISize(size));
     }},
    {"GetSyncTime", [](lua_State* L, IPlaycore* p, int) { return PushInt(L, static_cast<lua_Number>(p->GetSyncTime())); }},
    {nullptr, nullptr},
};

const TContractOp<IClientDownload> kDownloadOps[] = {
    {"IsLightClient", [](lua_State* L, IClientDownload* p, int) { return PushBool(L, p->IsLightClient()); }},
    {"IsPackageReady",
     [](lua_State* L, IClientDownload* p, int a) { return PushBool(L, p->IsPackageReady(ArgInt(L, a), ArgBool(L, a + 1))); }},
    {"IsMapReady", [](lua_State* L, IClientDownload* p, int a) { return PushBool(L, p->IsMapReady(ArgInt(L, a))); }},
    {"StartNetThread", [](lua_State* L, IClientDownload* p, int) { return PushBool(L, p->StartNetThread()); }},
    {"ClearDownloadStatus", [](lua_State* L, IClientDownload* p, int) { return PushInt(L, p->ClearDownloadStatus()); }},
    {"ReadLightClientFlag", [](lua_State* L, IClientDownload* p, int) { return PushBool(L, p->ReadLightClientFlag()); }},
    // (command, argument)
    {"DownloadCommand",
     [](lua_State* L, IClientDownload* p, int a) {
       // The second argument is optional: DownloadCommand(3) passes 3 and 0. A value there that is
       // neither nil nor convertible to a number raises a Lua error.
       return PushBool(L, p->DownloadCommand(ArgInt(L, a), static_cast<int>(luaL_optinteger(L, a + 1, 0))));
     }},
    {nullptr, nullptr},
};

// The registry takes plain functions on IModule, so this wrapper supplies the interface and its
// table. The type given to ModuleAs must be the one the table's rows expect.
int CallPlaycore(lua_State* L, IModule* pModule, const char* szOp, int nArg) {
  return CallContractOp(L, kPlaycoreOps, ModuleAs<IPlaycore>(pModule), szOp, nArg);
}
int CallClientDownload(lua_State* L, IModule* pModule, const char* szOp, int nArg) {
  return CallContractOp(L, kDownloadOps, ModuleAs<IClientDownload>(pModule), szOp, nArg);
}

}  // namespace

// Ties each key to the wrapper for its interface. A key paired with the other wrapper would have
// its module treated as the wrong type.
void RegisterPlaycoreContracts(CRegistry& registry) {
  registry.AddContract(keys::kPlaycore, &CallPlaycore);
  registry.AddContract(keys::kClientDownload, &CallClientDownload);
}

}  // namespace harness
