#pragma once
// The host's window, device ("Device") and display ("Display") modules.
#include "Module.h"

// The client's main window.
class IHostWindow {
 public:
  // Size of the client area in pixels.
  virtual void GetClientSize(int* pWidth, int* pHeight) = 0;
  virtual bool IsVisible() = 0;
  virtual void Hide() = 0;

 protected:
  ~IHostWindow() = default;
};

class IDevice : public IModule {
 public:
  // The main window; null before it exists.
  virtual IHostWindow* GetWindow() = 0;

 protected:
  ~IDevice() = default;
};

class IDisplay : public IModule {
 public:
  // The renderer's driver kind (0 none, 1 and up the host's kinds).
  virtual int GetDriverType() = 0;
  // The screen size in pixels.
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  // 2 and 3 are the two wide-screen modes; anything else the standard one.
  virtual int GetDisplayMode() = 0;

 protected:
  ~IDisplay() = default;
};
