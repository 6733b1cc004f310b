#pragma once
// A pack: the stand-ins of one host area or of the services one
// deliverable needs, with their host.* functions and state. The host makes
// every pack listed by the build (harness/packs/CMakeLists.txt,
// harness/neighbours/CMakeLists.txt) and lets each register what it offers.
//
// A pack's source defines its entry once, at namespace scope:
//   MV_HARNESS_PACK(net, CNetPack)
//   MV_HARNESS_PACK_DELIVERABLE(login, CLoginPack, &LogonryManifest)
//   MV_HARNESS_NEIGHBOUR(logonry_neighbour, &RegisterLoginMgrStandIn)
// where LogonryManifest adds the deliverable's manifest entries (what the
// loader and the export test know of it) and a neighbour's function adds
// its stand-in factories.
#include <memory>
#include <vector>

#include "harness/core/Manifest.h"

namespace harness {

class CRegistry;
class CStandInHost;

class IPack {
 public:
  virtual ~IPack() = default;
  // Registers the pack's host modules, objects, answers, host.* functions,
  // request sizes and on-demand stand-ins. Called once, in build order.
  virtual void Register(CRegistry& registry) = 0;
  // Each frame, before posted events are delivered (the clocks the pack
  // keeps move on with the host's).
  virtual void OnFrame(unsigned /*nMs*/) {}
  // Puts the pack's state back to how the host starts (host.reset()).
  virtual void Reset() {}
};

struct stPackEntry {
  const char* szName;
  std::unique_ptr<IPack> (*pMake)(CStandInHost& host);
  // Adds the deliverables the pack serves to the manifest; may be null.
  void (*pManifest)(std::vector<DeliverableSpec>& out);
};

// A neighbour: a pack that only offers stand-ins made on demand
// (CRegistry::AddStandIn), one per contract.
template <void (*RegisterFn)(CRegistry&)>
class TNeighbourPack : public IPack {
 public:
  explicit TNeighbourPack(CStandInHost&) {}
  void Register(CRegistry& registry) override { RegisterFn(registry); }
};

// The packs of this build, in order (generated from the build's list).
const std::vector<const stPackEntry*>& PackEntries();

}  // namespace harness

#define MV_HARNESS_PACK_DELIVERABLE(name, Class, manifestFn)                                                 \
  namespace harness {                                                                                       \
  extern const stPackEntry g_pack_##name;                                                                   \
  const stPackEntry g_pack_##name = {                                                                       \
      #name, [](CStandInHost& host) -> std::unique_ptr<IPack> { return std::make_unique<Class>(host); },     \
      manifestFn};                                                                                          \
  }
#define MV_HARNESS_PACK(name, Class) MV_HARNESS_PACK_DELIVERABLE(name, Class, nullptr)
#define MV_HARNESS_NEIGHBOUR(name, registerFn) MV_HARNESS_PACK(name, TNeighbourPack<registerFn>)
