#pragma once
// The reminder module ("RemindSystem"): numbered and free texts, recorded.
#include <map>
#include <string>
#include <vector>

#include "harness/core/StandInModule.h"
#include "host/ui/RemindSystem.h"

namespace harness {
class CRecorder;

class CRemindSystemStandIn : public TStandInModule<IRemindSystem> {
 public:
  explicit CRemindSystemStandIn(CRecorder& recorder) : m_recorder(recorder) {}
  int ShowRemind(int nRemindId, int nParam) override;
  int ShowText(int nReserved, int nStyle, const char* szFormat, ...) override MV_PRINTF_METHOD(4, 5);
  void SetDevSwitch(bool bOn) override;
  int ShowRemindFmt(int nReserved, int nRemindId, int nContext1, int nContext2, const char* szFormat, ...) override
      MV_PRINTF_METHOD(6, 7);
  int Confirm(int nReserved, int nRemindId, int nFlag, RemindCallback pfnAnswer, int a, int b, int c, int d,
              const char* szFormat, ...) override MV_PRINTF_METHOD(10, 11);

  // Answers the newest confirmation of Confirm (false when none is open).
  bool AnswerConfirm(int nAnswer);

  void ShowFloatValue(int nKind, int nReserved, int nValue, int x, int y, IActor* pActor, int nFlag) override;
  // The record a test gave for the two codes (its text at 18), or null.
  const void* GetTitleRecord(int nCode1, int nCode2) override;
  void SetTitle(int nCode1, int nCode2, const std::string& strText);

 private:
  struct stOpenConfirm {
    RemindCallback pfn;
    int a, b, c, d;
  };
  CRecorder& m_recorder;
  std::vector<stOpenConfirm> m_confirms;
  std::map<int, std::string> m_titles;  // (code 1 << 8 | code 2) -> record
};

}  // namespace harness
