/*
 * Keeps the map ids in call order, repeats included, and records each call.
 */
#include "harness/packs/world/AutoNavi.h"

#include "harness/core/Recorder.h"

namespace harness {

void CAutoNaviStandIn::SetMapAvailable(int nMapId) {
  m_maps.push_back(nMapId);
  m_recorder.Call("AutoNavi", "SetMapAvailable").Int("map", nMapId);
}

}  // namespace harness
