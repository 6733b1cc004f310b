#pragma once
// The host's automatic navigation ("AutoNavi"): records the maps it is
// told are available.
#include <vector>

#include "harness/core/StandInModule.h"
#include "host/world/AutoNavi.h"

namespace harness {
class CRecorder;

class CAutoNaviStandIn : public TStandInModule<IAutoNavi> {
 public:
  explicit CAutoNaviStandIn(CRecorder& recorder) : m_recorder(recorder) {}
  void SetMapAvailable(int nMapId) override;
  const std::vector<int>& AvailableMaps() const { return m_maps; }
  void Clear() { m_maps.clear(); }

 private:
  CRecorder& m_recorder;
  std::vector<int> m_maps;
};

}  // namespace harness
