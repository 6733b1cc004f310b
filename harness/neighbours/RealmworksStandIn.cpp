// A recording stand-in of the instance-world deliverable's VIP module
// (contracts/Realmworks.h): host.add_standin(key).
#include "harness/core/Pack.h"
#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInHost.h"
#include "contracts/Realmworks.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

class CVipStandIn : public TNeighbour<IMV5VIP> {
 public:
  using TNeighbour::TNeighbour;
  bool IsFishSubmitOpen() override {
    Call("IsFishSubmitOpen");
    return m_answers.Get("IsFishSubmitOpen") != 0;
  }
};

void RegisterRealmworksStandIns(CRegistry& registry) {
  registry.AddStandIn(keys::kMV5VIP, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<CVipStandIn>(host.Recorder(), strKey);
      });
}

}  // namespace
}  // namespace harness

MV_HARNESS_NEIGHBOUR(realmworks_neighbour, &harness::RegisterRealmworksStandIns)
