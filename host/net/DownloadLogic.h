#pragma once
// The host's background download module ("DownloadLogic") as the role
// selection asks it.
#include "host/core/Module.h"

// "DownloadLogic": the background resource download of a light client.
class IDownloadLogic : public IModule {
 public:
  // True when the client downloads resources in the background.
  virtual bool IsEnabled() = 0;
  // Asks for the resources of nCount ids (0 = none) to be fetched first.
  virtual void RequestResources(const int* pIds, int nCount) = 0;
  // The host's operation 21: one resource fetched first (the item logic
  // asks for item icons with priority 25).
  virtual void RequestResource(int nResId, int nPriority) = 0;
  // The host's operation 29: a role is entering the world.
  virtual void OnRoleEnter() = 0;
  // True when the resource file has been fetched.
  virtual bool IsFileReady(const char* szPath) = 0;

 protected:
  ~IDownloadLogic() = default;
};
