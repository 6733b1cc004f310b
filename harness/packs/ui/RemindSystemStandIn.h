#pragma once
// The reminder module ("RemindSystem"): numbered and free texts, recorded.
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
  void ShowFloatValue(int nKind, int nReserved, int nValue, int x, int y, IActor* pActor, int nFlag) override;

 private:
  CRecorder& m_recorder;
};

}  // namespace harness
