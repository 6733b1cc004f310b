// A recording stand-in of the map deliverable's map data (contracts/Chartwise.h):
// host.add_standin(key); "GetMapName<id>" names a map.
#include "harness/core/Pack.h"
#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInHost.h"
#include "contracts/Chartwise.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

class CMapDataStandIn : public TNeighbour<IMapData> {
 public:
  using TNeighbour::TNeighbour;
  const char* GetMapName(int nMapId) override {
    Call("GetMapName").Int("map", nMapId);
    const std::string* pName = m_answers.Text("GetMapName" + std::to_string(nMapId % 10000));
    m_strLast = pName ? *pName : "Unknown map";
    return m_strLast.c_str();
  }

 private:
  std::string m_strLast;
};

void RegisterChartwiseStandIns(CRegistry& registry) {
  registry.AddStandIn(keys::kMapData, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<CMapDataStandIn>(host.Recorder(), strKey);
      });
}

}  // namespace
}  // namespace harness

MV_HARNESS_NEIGHBOUR(chartwise_neighbour, &harness::RegisterChartwiseStandIns)
