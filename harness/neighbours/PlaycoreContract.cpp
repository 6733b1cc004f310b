// The operations of the game logic's contracts (contracts/Playcore.h) for
// host.call("Playcore" | "ClientDownload", op, ...), with their results.
#include "contracts/Playcore.h"
#include "harness/core/Registry.h"
#include "harness/neighbours/Contracts.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// width, height
int PushPair(lua_State* L, const int* p) {
  // A null pair becomes 0, 0, so a script gets two numbers whatever the module returned.
  lua_pushinteger(L, p != nullptr ? p[0] : 0);
  lua_pushinteger(L, p != nullptr ? p[1] : 0);
  return 2;
}
int GetScreenSize(lua_State* L, IPlaycore* p, int, stCallError&) {
  // Zeroed, so a module that returns the array without filling it yields 0, 0 and not stack
  // garbage.
  int size[2] = {};
  return PushPair(L, p->GetScreenSize(size));
}
int GetUISize(lua_State* L, IPlaycore* p, int, stCallError&) {
  int size[2] = {};
  return PushPair(L, p->GetUISize(size));
}

const stOpRow kPlaycoreRows[] = {
    MV_OP(IPlaycore, GetRoleConfig, "key"),
    MV_OP(IPlaycore, SetRoleConfig, "key, value"),
    MV_OP(IPlaycore, GetCurMapId, ""),
    MV_OP(IPlaycore, GetNetDelay, ""),
    MV_OP_FN(IPlaycore, GetScreenSize, "", &GetScreenSize),
    MV_OP_FN(IPlaycore, GetUISize, "", &GetUISize),
    MV_OP(IPlaycore, GetSyncTime, ""),
};

// (command, argument)
int DownloadCommand(lua_State* L, IClientDownload* p, int a, stCallError& error) {
  // The method ends in "...", so the call is written out by hand with exactly two arguments. Those
  // start at stack index a; if either can't be read, -1 goes back with error for the caller and
  // the module is not called.
  TArg<int> command, argument;
  if (!command.Read(L, a, error) || !argument.Read(L, a + 1, error)) return -1;
  lua_pushboolean(L, p->DownloadCommand(command.Get(), argument.Get()));
  return 1;
}

const stOpRow kDownloadRows[] = {
    MV_OP(IClientDownload, IsLightClient, ""),
    MV_OP(IClientDownload, IsPackageReady, "id, tip"),
    MV_OP(IClientDownload, IsMapReady, "map"),
    MV_OP(IClientDownload, StartNetThread, ""),
    MV_OP(IClientDownload, ClearDownloadStatus, ""),
    MV_OP(IClientDownload, ReadLightClientFlag, ""),
    MV_OP_FN(IClientDownload, DownloadCommand, "cmd, arg", &DownloadCommand),
};

}  // namespace

const stContractTable kPlaycoreContract = MakeContractTable<IPlaycore>("IPlaycore", kPlaycoreRows);
const stContractTable kClientDownloadContract = MakeContractTable<IClientDownload>("IClientDownload", kDownloadRows);

void RegisterPlaycoreContracts(CRegistry& registry) {
  registry.AddContract(keys::kPlaycore, &kPlaycoreContract);
  registry.AddContract(keys::kClientDownload, &kClientDownloadContract);
}

}  // namespace harness
