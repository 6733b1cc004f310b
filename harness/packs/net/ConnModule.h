#pragma once
// The connection module and the input module: every call recorded, answers
// set by the test.
#include <set>

#include "harness/core/StandInModule.h"
#include "host/net/ConnModule.h"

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

  // The login operations (harness/packs/net/ConnLogin.cpp).
  void SetLauncherRecord(void* pRecord) override;
  void SetConnectText(const char* szText) override;
  int Login(const void* pAccount, const void* pTicket, int nNetBarLevel, int nFileValue, int nReserved1,
            int nReserved2, int nTimeoutMs) override;
  int IsLauncherReady() override;
  int SubmitLauncherRecord(void* pRecord) override;
  // What IsLauncherReady and SubmitLauncherRecord answer (default 1), and
  // the ready flag a submit writes into the record (-1: none; default 1).
  void SetLauncherAnswers(int nReady, int nSubmit, int nReadyFlag) {
    m_nLauncherReady = nReady;
    m_nSubmitResult = nSubmit;
    m_nReadyOnSubmit = nReadyFlag;
  }
  // Writes the ready flag of the record last handed over (as the host does
  // once its launcher link is up); false without a record.
  bool SetLauncherReadyFlag(int nFlag);

 private:
  CRecorder& m_recorder;
  int m_nEnterParam = 0;
  int m_nLauncherReady = 1;
  int m_nSubmitResult = 1;
  int m_nReadyOnSubmit = 1;
  void* m_pLauncherRecord = nullptr;
};

}  // namespace harness
