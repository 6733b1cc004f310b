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

  void SetEnterParam(int n) { m_nEnterParam = n; }

 private:
  CRecorder& m_recorder;
  int m_nEnterParam = 0;
};

class CInputMgrStandIn : public TStandInModule<IInputMgr> {
 public:
  bool IsKeyDown(int nKey) override { return m_held.count(nKey) != 0; }
  void SetKeyDown(int nKey, bool bDown) {
    if (bDown) {
      m_held.insert(nKey);
    } else {
      m_held.erase(nKey);
    }
  }

 private:
  std::set<int> m_held;
};

}  // namespace harness
