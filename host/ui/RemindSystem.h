#pragma once
// The host reminder module ("RemindSystem"): numbered texts and free texts.
#include "host/core/Module.h"

class IActor;
// The answer of IRemindSystem::Confirm (1 = yes) with its four values.
using RemindCallback = void (*)(int nAnswer, int a, int b, int c, int d);

class IRemindSystem : public IModule {
 public:
  // A numbered reminder text; also the error codes of server replies.
  virtual int ShowRemind(int nRemindId, int nParam) = 0;
  // A free text in a style (channel).
  virtual int ShowText(int nReserved, int nStyle, const char* szFormat, ...) MV_PRINTF_METHOD(4, 5) = 0;
  // The developer switch (Ctrl+Shift+F10): reminders show their numbers.
  virtual void SetDevSwitch(bool bOn) = 0;
  // A numbered confirmation with a formatted text; the answer comes back
  // as (3900, 2) with the reminder id, the answer and the two context
  // values.
  virtual int ShowRemindFmt(int nReserved, int nRemindId, int nContext1, int nContext2, const char* szFormat, ...)
      MV_PRINTF_METHOD(6, 7) = 0;
  // A numbered confirmation whose answer goes to the callback with the
  // four values given.
  virtual int Confirm(int nReserved, int nRemindId, int nFlag, RemindCallback pfnAnswer, int a, int b, int c, int d,
                      const char* szFormat, ...) MV_PRINTF_METHOD(10, 11) = 0;
  // A number floating over an actor (13 HP, 14 MP) at a screen point.
  virtual void ShowFloatValue(int nKind, int nReserved, int nValue, int x, int y, IActor* pActor, int nFlag) = 0;
  // The title record of two code bytes (its text at byte 18), or null.
  virtual const void* GetTitleRecord(int nCode1, int nCode2) = 0;

 protected:
  ~IRemindSystem() = default;
};
