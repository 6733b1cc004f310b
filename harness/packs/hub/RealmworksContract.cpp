// Every operation of the instance-world deliverable's contracts
// (contracts/Realmworks.h) for host.call(key, op, ...), with its results.
#include <vector>

#include "contracts/Chartwise.h"
#include "contracts/Realmworks.h"
#include "harness/core/ContractCall.h"
#include "harness/core/Registry.h"
#include "harness/packs/hub/HubPack.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// GetXosMapPoints(max): with max nil, the count of a null array; otherwise
// the number written and the points as {type=, sub=, x=, y=, id=, name=}.
int CallGetXosMapPoints(lua_State* L, IRealmworks* p, int a) {
  if (lua_isnoneornil(L, a)) return PushInt(L, p->GetXosMapPoints(nullptr, 0));
  const int nMax = ArgInt(L, a);
  // A max of zero or less gives an empty vector, and the call below then gets a null array with
  // nMax unchanged. A max of 0 is thus the same call as nil, but it returns a table too.
  std::vector<stMapPoint> points(nMax > 0 ? static_cast<std::size_t>(nMax) : 0);
  const int nWritten = p->GetXosMapPoints(points.empty() ? nullptr : points.data(), nMax);
  lua_pushinteger(L, nWritten);
  lua_newtable(L);
  // Bounded by the vector as well as by the returned number: if the call returned 5 for a max of
  // 2, the script would see 5 and a table of two points.
  for (int i = 0; i < nWritten && i < static_cast<int>(points.size()); ++i) {
    const stMapPoint& point = points[static_cast<std::size_t>(i)];
    lua_newtable(L);
    lua_pushinteger(L, point.nType);
    lua_setfield(L, -2, "type");
    lua_pushinteger(L, point.nSubType);
    lua_setfield(L, -2, "sub");
    lua_pushinteger(L, point.nX);
    lua_setfield(L, -2, "x");
    lua_pushinteger(L, point.nY);
    lua_setfield(L, -2, "y");
    lua_pushinteger(L, point.nId);
    lua_setfield(L, -2, "id");
    // strnlen stops at the array's end, so a name that fills szName without a terminator is still
    // read within bounds.
    lua_pushlstring(L, point.szName, strnlen(point.szName, sizeof(point.szName)));
    lua_setfield(L, -2, "name");
    // Lua arrays start at 1, hence i + 1. The call also pops the point's table, leaving the result
    // table on top for the next round.
    lua_rawseti(L, -2, i + 1);
  }
  return 2;
}

// Rows return the number of Lua results they push, so EnablePreffle returns 0. GetXosMapPoints has
// its own function because its result count depends on its argument.
const TContractOp<IRealmworks> kHubOps[] = {
    {"GetCurMapType", [](lua_State* L, IRealmworks* p, int) { return PushInt(L, p->GetCurMapType()); }},
    {"IsMarried", [](lua_State* L, IRealmworks* p, int) { return PushBool(L, p->IsMarried()); }},
    {"EnablePreffle",
     [](lua_State* L, IRealmworks* p, int a) {
       p->EnablePreffle(ArgInt(L, a), ArgInt(L, a + 1));
       return 0;
     }},
    {"GetXosMapPoints", &CallGetXosMapPoints},
    {"GetPulseTrainBattlePower", [](lua_State* L, IRealmworks* p, int) { return PushInt(L, p->GetPulseTrainBattlePower()); }},
    {nullptr, nullptr},
};

const TContractOp<IHuShenTai> kHuShenTaiOps[] = {
    {"SetGainReport",
     [](lua_State* L, IHuShenTai* p, int a) {
       p->SetGainReport(ArgInt(L, a), ArgBool(L, a + 1));
       return 0;
     }},
    {nullptr, nullptr},
};

// Gives the generic dispatcher the hub's interface and table; the two must name the same type,
// since the rows call straight through the pointer they receive.
int CallHub(lua_State* L, IModule* pModule, const char* szOp, int nArg) {
  return CallContractOp(L, kHubOps, ModuleAs<IRealmworks>(pModule), szOp, nArg);
}
int CallHuShenTai(lua_State* L, IModule* pModule, const char* szOp, int nArg) {
  return CallContractOp(L, kHuShenTaiOps, ModuleAs<IHuShenTai>(pModule), szOp, nArg);
}

}  // namespace

// Only these two of the library's modules have operations in this file's tables. A further one
// needs a table, a wrapper like CallHub and a line here under its key.
void RegisterRealmworksContracts(CRegistry& registry) {
  registry.AddContract(keys::kRealmworks, &CallHub);
  registry.AddContract(keys::kHuShenTai, &CallHuShenTai);
}

}  // namespace harness
