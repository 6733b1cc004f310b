#pragma once
// The host's input manager ("InputMgr"), info output ("InfoSystem") and
// developer tools (key stored scrambled).
#include <cstdint>

#include "host/core/Module.h"

struct stInspectInfo;

// Virtual key codes the modules test.
enum : int {
  VKEY_SHIFT = 16,
  VKEY_CONTROL = 17,
  VKEY_ALT = 18,
  VKEY_F1 = 112,
  VKEY_F2 = 113,
  VKEY_F3 = 114,
  VKEY_F9 = 120,
  VKEY_F10 = 121,
  VKEY_F12 = 123,
};

class IInputMgr : public IModule {
 public:
  // True while the key (a virtual key code) is held down.
  virtual bool IsKeyDown(int nVirtualKey) = 0;
  // Operation 11: the cursor on screen.
  virtual void GetCursorPos(int* pX, int* pY) = 0;
  // True while the left mouse button is held down.
  virtual bool IsButtonDown() = 0;
};

// Shows one line of text to the player.
class IInfoSystem : public IModule {
 public:
  virtual void ShowInfo(const char* szText) = 0;
  // A prompt with two choices; the host answers with (3100, 5, id,
  // choice), then (3100, 7, id, choice) or (3100, 8, id).
  virtual void ShowChoice(const char* szText, const char* szChoice1, const char* szChoice2, int nPromptId) = 0;
  // The record of the character last inspected (host/world/StatHostModules.h); null when none.
  virtual const stInspectInfo* GetInspectInfo() = 0;
  // The worn part 18's value of the player (bSelf) or of the inspected character.
  virtual std::int16_t GetPart18Value(bool bSelf) = 0;
  // A line in an information channel.
  virtual void AddInfo(int nChannel, const char* szFormat, ...) MV_PRINTF_METHOD(3, 4) = 0;
};

class IDebugTools : public IModule {
 public:
  // The developer switch of the client (Ctrl+Shift+F10).
  virtual void SetDevSwitch(bool bOn) = 0;
  // The host's operation 34: a screenshot of the client area (F12).
  virtual void TakeScreenshot() = 0;
};
