#pragma once
// What the other deliverables call of the game-logic deliverable.
#include "Module.h"

// "DownloadLogic": the background resource download of a light client.
class IDownloadLogic : public IModule {
 public:
  // True when the client downloads resources in the background.
  virtual bool IsEnabled() = 0;
  // Asks for the resources of nCount ids (0 = none) to be fetched first.
  virtual void RequestResources(const int* pIds, int nCount) = 0;

 protected:
  ~IDownloadLogic() = default;
};

namespace playcore_keys {
constexpr const char* kDownloadLogic = "DownloadLogic";
}  // namespace playcore_keys
