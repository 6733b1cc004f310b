// Recording stand-ins of the equipment deliverable's modules (contracts/Gearwright.h),
// for tests that do not load it: host.add_standin(key).
#include "harness/core/Pack.h"
#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInHost.h"
#include "contracts/Gearwright.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

class CFightingCapabilityStandIn : public TNeighbour<IFightingCapabilitySystem> {
 public:
  using TNeighbour::TNeighbour;
  int RecalcFightingCapability(int bSelf) override {
    Call("RecalcFightingCapability").Int("self", bSelf);
    return static_cast<int>(m_answers.Get("RecalcFightingCapability"));
  }
};

// The four tools with a dialog-open query share one shape.
template <class I>
class TDialogToolStandIn : public TNeighbour<I> {
 public:
  using TNeighbour<I>::TNeighbour;
  bool IsDlgOpen() override {
    this->Call("IsDlgOpen");
    return this->m_answers.Get("IsDlgOpen") != 0;
  }
};

class CHpMpContainerStandIn : public TNeighbour<IHpMpContainer> {
 public:
  using TNeighbour::TNeighbour;
  void SetContainerItem(int nBagIndex, bool bKeepTimers) override {
    Call("SetContainerItem").Int("index", nBagIndex).Int("keep", bKeepTimers);
    m_answers.Set("GetContainerBagIndex", nBagIndex);
  }
  bool HasContainerItem() override {
    Call("HasContainerItem");
    return m_answers.Get("GetContainerBagIndex", -1) != -1;
  }
  void SendContainerRequest(int nBagIndex) override { Call("SendContainerRequest").Int("index", nBagIndex); }
  int GetReserve(int nKind) override {
    Call("GetReserve").Int("kind", nKind);
    return static_cast<int>(m_answers.Get("GetReserve" + std::to_string(nKind)));
  }
  int GetContainerBagIndex() override {
    Call("GetContainerBagIndex");
    return static_cast<int>(m_answers.Get("GetContainerBagIndex", -1));
  }
};

class CEquipSuitStandIn : public TNeighbour<IEquipSuitSystem> {
 public:
  using TNeighbour::TNeighbour;
  void RefreshSuitDisplay(signed char nValue) override { Call("RefreshSuitDisplay").Int("value", nValue); }
};

void RegisterGearwrightStandIns(CRegistry& registry) {
  registry.AddStandIn(keys::kFightingCapabilitySystem, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<CFightingCapabilityStandIn>(host.Recorder(), strKey);
      });
  registry.AddStandIn(keys::kEquipSplit, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<TDialogToolStandIn<IEquipSplit>>(host.Recorder(), strKey);
      });
  registry.AddStandIn(keys::kEquipGodBlessCast, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<TDialogToolStandIn<IEquipGodBlessCast>>(host.Recorder(), strKey);
      });
  registry.AddStandIn(keys::kEquipAttrMerge, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<TDialogToolStandIn<IEquipAttrMerge>>(host.Recorder(), strKey);
      });
  registry.AddStandIn(keys::kEquipRaise, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<TDialogToolStandIn<IEquipRaise>>(host.Recorder(), strKey);
      });
  registry.AddStandIn(keys::kHpMpContainer, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<CHpMpContainerStandIn>(host.Recorder(), strKey);
      });
  registry.AddStandIn(keys::kEquipSuitSystem, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
        return std::make_unique<CEquipSuitStandIn>(host.Recorder(), strKey);
      });
}

}  // namespace
}  // namespace harness

MV_HARNESS_NEIGHBOUR(gearwright_neighbour, &harness::RegisterGearwrightStandIns)
