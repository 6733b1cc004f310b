#pragma once
// What the framework benchmarks call, compiled in a file of its own so that
// every call reaches it through an interface, as the host's calls reach a
// plug-in: the compiler cannot see the target and inline it away.
#include <memory>

#include "host/core/Kernel.h"

namespace bench {

// A module whose map has 20 rows, each a different (class, id); the last
// is kLastRowClass, kLastRowId. Its handler adds p1 to a sum and answers 0.
constexpr int kLastRowClass = 5000;
constexpr int kLastRowId = 1;

struct BenchModule {
  IModule* pModule;
  IEventListener* pListener;
};
// The caller destroys it with pModule->Destroy().
BenchModule NewTwentyRowModule();

// The baseline's target: the same handler body behind one virtual call.
class IDirectHandler {
 public:
  virtual ~IDirectHandler() = default;
  virtual int Handle(stEvent* pEvent) = 0;
};
std::unique_ptr<IDirectHandler> NewDirectHandler();

}  // namespace bench
