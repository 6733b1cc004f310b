#pragma once
// The connection module and the input module: every call recorded, answers
// set by the test.
#include <set>

#include "harness/StandInModule.h"
#include "host/ConnModule.h"

namespace harness {
class CRecorder;

class CConnModuleStandIn : public TStandInModule<IConnModule> {
 public:
  explicit CConnModuleStandIn(CRecorder& recorder) : m_recorder(recorder) {}
  int Close(int nConnId) override;
  int SwitchZone(int nZoneId, int nRoleIdLow, int nRoleIdHigh) override;
  int ConnectZone(const void* pZoneData, const char* szAddr) override;
  int GetEnterParam() override;
  int SetNetBarLevel(int nLevel) override;
  void OnRoleEnterReply() override;

  void SetEnterParam(int n) { m_nEnterParam = n; }

 private:
  CRecorder& m_recorder;
  int m_nEnterParam = 0;
};

}  // namespace harness
