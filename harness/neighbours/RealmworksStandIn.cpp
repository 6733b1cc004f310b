// Recording stand-ins of the instance-world deliverable (contracts/Realmworks.h):
// host.add_standin(key) for its VIP module, its activity-report module
// and the hub, whose chaos-battlefield points the map views draw.
#include <lua.hpp>

#include <vector>

#include "harness/core/LuaArgs.h"
#include "harness/core/Pack.h"
#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInHost.h"
#include "harness/neighbours/Contracts.h"
#include "contracts/Chartwise.h"
#include "contracts/Realmworks.h"
#include "harness/neighbours/RealmworksStandIn.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// Unlike the hub's plain getters, this query is recorded, so a test can check that it was asked.
class CVipStandIn : public TNeighbour<IMV5VIP> {
 public:
  using TNeighbour::TNeighbour;
  bool IsFishSubmitOpen() override {
    Record("IsFishSubmitOpen");
    return m_answers.Get("IsFishSubmitOpen") != 0;
  }
};

// The activity-report module: records "SetGainReport" with value and flag.
class CHuShenTaiStandIn : public TNeighbour<IHuShenTai> {
 public:
  using TNeighbour::TNeighbour;
  void SetGainReport(int nValue, bool bFlag) override {
    Call("SetGainReport").Int("value", nValue).Int("flag", bFlag ? 1 : 0);
  }
};

// Has two faces: the module under test sees IRealmworks, while set_hub_points fills the list
// through IHubPointSource.
class CHubStandIn : public TNeighbour<IRealmworks>, public IHubPointSource {
 public:
  using TNeighbour::TNeighbour;
  int GetCurMapType() override { return Int("GetCurMapType"); }
  bool IsMarried() override { return Int("IsMarried") != 0; }
  void EnablePreffle(int nType, int nState) override { Call("EnablePreffle").Int("type", nType).Int("state", nState); }
  // With null points the list's size ("XosCount" when set, to claim more
  // than it holds); otherwise the points with a non-zero flag, at most nMax.
  int GetXosMapPoints(stMapPoint* pPoints, int nMax) override {
    Call("GetXosMapPoints").Int("array", pPoints != nullptr).Int("max", nMax);
    // Counts the hidden points too. With flags 1, 0, 1 this gives 3, while a fetch with room for 3
    // writes and returns 2, so a caller has to use the fetch's own result as its count.
    if (pPoints == nullptr) return Int("XosCount", static_cast<int>(m_points.size()));
    int nWritten = 0;
    for (const stHubPoint& point : m_points) {
      // Tested before the write, so an nMax of 0 or less writes nothing and returns 0.
      if (nWritten >= nMax) break;
      if (point.nFlag == 0) continue;
      stMapPoint& out = pPoints[nWritten++];
      out = MakeMapPoint(MAPPOINT_CHARACTER, 2, point.nX, point.nY, point.strName.c_str(), 0);
      // Set after the assignment above, which replaces the whole entry and would wipe an id set
      // earlier.
      out.nId = 1;
    }
    return nWritten;
  }
  int GetPulseTrainBattlePower() override { return Int("GetPulseTrainBattlePower"); }
  void SetPoints(std::vector<stHubPoint> points) override { m_points = std::move(points); }

 private:
  std::vector<stHubPoint> m_points;
};

// host.set_hub_points{{name=, x=, y=, flag=}, ...}: the team list of the
// hub's stand-in (host.add_standin("Realmworks.Realmworks") first).
int L_set_hub_points(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  IHubPointSource* pHub = dynamic_cast<IHubPointSource*>(HostOf(L).StandIn(keys::kRealmworks));
  // Both argument checks come before the vector is built: in a Lua built as C, an error leaves by
  // longjmp and runs no destructors.
  if (pHub == nullptr) return luaL_error(L, "set_hub_points: add the hub's stand-in first");
  std::vector<stHubPoint> points;
  for (int i = 1;; ++i) {
    lua_rawgeti(L, 1, i);
    // The list ends at the first element that is not a table, so in {a, nil, b} only a is read.
    // The pop takes that element off before leaving.
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    // An absolute index, which still names the entry when field values are pushed above it; -1
    // would then mean the field.
    const int nEntry = lua_gettop(L);
    stHubPoint point;
    lua_getfield(L, nEntry, "name");
    // Numbers pass lua_isstring as well, so name=7 becomes "7". A missing name stays empty.
    if (lua_isstring(L, -1)) point.strName = lua_tostring(L, -1);
    lua_pop(L, 1);
    IntField(L, nEntry, "x", point.nX);
    IntField(L, nEntry, "y", point.nY);
    IntField(L, nEntry, "flag", point.nFlag);
    points.push_back(point);
    // Removes the entry itself, so the stack does not grow with the length of the list.
    lua_pop(L, 1);
  }
  // Replaces the former list as a whole; an empty table clears it.
  pHub->SetPoints(std::move(points));
  return 0;
}

void RegisterRealmworksStandIns(CRegistry& registry) {
  RegisterRealmworksContracts(registry);
  registry.AddFunction("set_hub_points", &L_set_hub_points);
  registry.AddStandIn(keys::kMV5VIP, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<CVipStandIn>(host.Recorder(), strKey, &kMV5VIPContract);
      });
  registry.AddStandIn(keys::kHuShenTai, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<CHuShenTaiStandIn>(host.Recorder(), strKey, &kHuShenTaiContract);
      });
  registry.AddStandIn(keys::kRealmworks, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<CHubStandIn>(host.Recorder(), strKey, &kRealmworksContract);
      });
}

}  // namespace
}  // namespace harness

MV_HARNESS_NEIGHBOUR(realmworks_neighbour, &harness::RegisterRealmworksStandIns)
