/*
 * Records connection and zone calls without opening any connection. The operations that return a
 * value answer 0, except GetEnterParam, which returns what the test set and traces that answer
 * too.
 */
#include "harness/packs/net/ConnModule.h"

#include "harness/core/Recorder.h"

namespace harness {

int CConnModuleStandIn::Close(int nConnId) {
  m_recorder.Call("ConnModule", "Close").Int("conn", nConnId);
  return 0;
}

int CConnModuleStandIn::SwitchZone(int nZoneId, int nRoleIdLow, int nRoleIdHigh) {
  m_recorder.Call("ConnModule", "SwitchZone").Int("zone", nZoneId).Int("low", nRoleIdLow).Int("high", nRoleIdHigh);
  return 0;
}

int CConnModuleStandIn::ConnectZone(const void* pZoneData, const char* szAddr) {
  // Reads 72 bytes from the caller's zone data, so a non-null buffer must hold that many; null
  // records an empty block.
  m_recorder.Call("ConnModule", "ConnectZone").Bytes("data", pZoneData, pZoneData ? 72 : 0).Text("addr", szAddr);
  return 0;
}

int CConnModuleStandIn::GetEnterParam() {
  m_recorder.Call("ConnModule", "GetEnterParam").Int("answer", m_nEnterParam);
  return m_nEnterParam;
}

void CConnModuleStandIn::OnRoleEnterReply() { m_recorder.Call("ConnModule", "OnRoleEnterReply"); }

int CConnModuleStandIn::SetNetBarLevel(int nLevel) {
  m_recorder.Call("ConnModule", "SetNetBarLevel").Int("level", nLevel);
  return 0;
}

}  // namespace harness
