#pragma once
// The test side of the hub's stand-in: the chaos battlefield's team list
// it hands to the map views (IRealmworks::GetXosMapPoints).
#include <string>
#include <vector>

namespace harness {

struct stHubPoint {
  std::string strName;  // GBK
  int nX = 0;
  int nY = 0;
  int nFlag = 1;  // 0: in the list, not handed out
};

class IHubPointSource {
 public:
  virtual void SetPoints(std::vector<stHubPoint> points) = 0;

 protected:
  ~IHubPointSource() = default;
};

}  // namespace harness
