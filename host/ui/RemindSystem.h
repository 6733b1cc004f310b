#pragma once
// The host reminder module ("RemindSystem"): numbered texts and free texts.
#include "host/core/Module.h"

class IActor;

class IRemindSystem : public IModule {
 public:
  // A numbered reminder text; also the error codes of server replies.
  virtual int ShowRemind(int nRemindId, int nParam) = 0;
  // A free text in a style (channel).
  virtual int ShowText(int nReserved, int nStyle, const char* szFormat, ...) MV_PRINTF_METHOD(4, 5) = 0;
  // The developer switch (Ctrl+Shift+F10): reminders show their numbers.
  virtual void SetDevSwitch(bool bOn) = 0;
  // A number floating over an actor (13 HP, 14 MP) at a screen point.
  virtual void ShowFloatValue(int nKind, int nReserved, int nValue, int x, int y, IActor* pActor, int nFlag) = 0;

 protected:
  ~IRemindSystem() = default;
};
