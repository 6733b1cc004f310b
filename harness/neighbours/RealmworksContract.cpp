// The operations of the instance-world deliverable's contracts
// (contracts/Realmworks.h) for host.call("Realmworks.Realmworks" |
// "Realmworks.MV5VIP" | "Realmworks.HuShenTai", op, ...); a new operation
// of the hub is one row.
#include <algorithm>
#include <vector>

#include "contracts/Chartwise.h"
#include "contracts/Realmworks.h"
#include "harness/core/Registry.h"
#include "harness/neighbours/Contracts.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// (max) -> the number written and the points as bytes (292 each); with
// max nil the list's size, the way the map views ask it.
int GetXosMapPoints(lua_State* L, IRealmworks* p, int a, stCallError& error) {
  constexpr int kRoom = 64;
  if (lua_isnoneornil(L, a)) {
    lua_pushnumber(L, p->GetXosMapPoints(nullptr, 0));
    return 1;
  }
  TArg<int> max;
  if (!max.Read(L, a, error)) return -1;
  std::vector<stMapPoint> points(kRoom);
  const int nWritten = p->GetXosMapPoints(points.data(), std::clamp(max.Get(), 0, kRoom));
  lua_pushnumber(L, nWritten);
  lua_pushlstring(L, reinterpret_cast<const char*>(points.data()),
                  static_cast<std::size_t>(std::clamp(nWritten, 0, kRoom)) * sizeof(stMapPoint));
  return 2;
}

const stOpRow kHubRows[] = {
    MV_OP(IRealmworks, GetCurMapType, ""),
    MV_OP(IRealmworks, IsMarried, ""),
    MV_OP(IRealmworks, EnablePreffle, "type, state"),
    MV_OP_FN(IRealmworks, GetXosMapPoints, "max", &GetXosMapPoints),
    MV_OP(IRealmworks, GetPulseTrainBattlePower, ""),
};

const stOpRow kVipRows[] = {
    MV_OP(IMV5VIP, IsFishSubmitOpen, ""),
};

const stOpRow kHuShenTaiRows[] = {
    MV_OP(IHuShenTai, SetGainReport, "value, flag"),
};

}  // namespace

const stContractTable kRealmworksContract = MakeContractTable<IRealmworks>("IRealmworks", kHubRows);
const stContractTable kMV5VIPContract = MakeContractTable<IMV5VIP>("IMV5VIP", kVipRows);
const stContractTable kHuShenTaiContract = MakeContractTable<IHuShenTai>("IHuShenTai", kHuShenTaiRows);

void RegisterRealmworksContracts(CRegistry& registry) {
  registry.AddContract(keys::kRealmworks, &kRealmworksContract);
  registry.AddContract(keys::kMV5VIP, &kMV5VIPContract);
  registry.AddContract(keys::kHuShenTai, &kHuShenTaiContract);
}

}  // namespace harness
