// A recording stand-in of the map deliverable's map data (contracts/Chartwise.h):
// host.add_standin(key); "GetMapName<id>" names a map. The other
// operations record their call and answer an empty map.
#include "harness/core/Pack.h"
#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInHost.h"
#include "harness/neighbours/Contracts.h"
#include "contracts/Chartwise.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// Stands in for the map data with a map that has no points, exits, NPCs or services. The count and
// lookup queries answer 0 or null at once and leave no record, while the drawing, sorting,
// rebuilding and marking calls are recorded and have no other effect. Only GetMapName gives an
// answer that a test can choose. The register function at the end ties the class to its key and to
// the operation table of the contract.
class CMapDataStandIn : public TNeighbour<IMapData> {
 public:
  using TNeighbour::TNeighbour;
  const char* GetMapName(int nMapId) override {
    Record("GetMapName", nMapId);
    // The answer is looked up by the last four digits of the id, though the full id is recorded:
    // 20012 is recorded as 20012 and reads GetMapName12.
    const std::string* pName = m_answers.Text("GetMapName" + std::to_string(nMapId % 10000));
    // The copy keeps the returned pointer valid after this call, but only until the next
    // GetMapName overwrites it.
    m_strLast = pName ? *pName : "Unknown map";
    return m_strLast.c_str();
  }
  int GetPointCount() override { return 0; }
  const stMapPoint* GetPoint(int) override { return nullptr; }
  void RebuildPoints() override { Record("RebuildPoints"); }
  void DrawPoint(const stMapPoint*, int x, int y, int nVariant) override { Record("DrawPoint", x, y, nVariant); }
  const void* GetNpcRecord(int) override { return nullptr; }
  void ClearPointMarks(int nMapId) override { Record("ClearPointMarks", nMapId); }
  int GetExitCount(int) override { return 0; }
  stMapPoint* GetExit(int, int) override { return nullptr; }
  int GetNpcCount(int, int) override { return 0; }
  stMapPoint* FindNpcPoint(int, const stMapPoint*) override { return nullptr; }
  stMapPoint* GetNpc(int, int, int) override { return nullptr; }
  int GetServiceCount(int) override { return 0; }
  stMapPoint* GetService(int, int) override { return nullptr; }
  IIconObject* GetIcon(int) override { return nullptr; }
  void DrawDirectionIcon(int nDir, int x, int y, float fScale, int nIcon) override {
    Record("DrawDirectionIcon", nDir, x, y, fScale, nIcon);
  }
  void SortByName(int nMapId, char ch) override { Record("SortByName", nMapId, ch); }
  void UpdatePatrolNpc(const stPatrolNpc* pNpc, bool bClear) override {
    // A null NPC is recorded as id 0.
    Call("UpdatePatrolNpc").Int("npc", pNpc != nullptr ? pNpc->nId : 0).Int("clear", bClear);
  }

 private:
  std::string m_strLast;
};

void RegisterChartwiseStandIns(CRegistry& registry) {
  RegisterChartwiseContract(registry);
  registry.AddStandIn(keys::kMapData, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<CMapDataStandIn>(host.Recorder(), strKey, &kMapDataContract);
      });
}

}  // namespace
}  // namespace harness

MV_HARNESS_NEIGHBOUR(chartwise_neighbour, &harness::RegisterChartwiseStandIns)
