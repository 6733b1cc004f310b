#pragma once
// The host's window, device ("Device") and display ("Display") modules.
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/Module.h"

// The client's main window.
class IHostWindow {
 public:
  // Size of the client area in pixels.
  virtual void GetClientSize(int* pWidth, int* pHeight) = 0;
  // Size of the whole window, frame included.
  virtual void GetWindowSize(int* pWidth, int* pHeight) = 0;
  virtual bool IsVisible() = 0;
  virtual void Hide() = 0;

 protected:
  ~IHostWindow() = default;
};

// One line of the device's image and texture lists (developer dump).
struct stImageListEntry {
  int hImg = 0;
  bool bFreeHandle = false;
  bool bValidRes = false;
  bool bDelayLoaded = false;
  int nResType = 0;
  unsigned nResId = 0;
  std::string strPath;
};
struct stTextureListEntry {
  int hTex = 0;
  bool bFreeHandle = false;
  bool bValidRes = false;
  bool bUsed = false;
  int hImg = 0;
  unsigned nVideoMemTex = 0;
  int nResType = 0;
  unsigned nResId = 0;
  std::string strPath;
};

class IDevice : public IModule {
 public:
  // The main window; null before it exists.
  virtual IHostWindow* GetWindow() = 0;
  virtual int GetScreenWidth() = 0;
  virtual int GetScreenHeight() = 0;
  // Frames per second; 0 when not available.
  virtual int GetFrameRate() = 0;
  // 1 = 1024 x 768, 2 = 1280 x 800, 3 = 1024 x 576.
  virtual int GetDisplayMode() = 0;
  virtual bool IsFullScreen() = 0;
  // The device's second flag (meaning the host's).
  virtual bool GetSecondFlag() = 0;
  // Takes a new mode, full-screen flag and second flag (applied at Reset).
  virtual void SetDisplay(int nMode, bool bFullScreen, bool bSecondFlag) = 0;
  // The host's operation 19: resets the device.
  virtual void Reset(int nParam) = 0;
  // The device's current display value.
  virtual int GetDisplayValue() = 0;
  // True when the client runs in a browser and its window is live.
  virtual bool HasLiveBrowserWindow() = 0;
  // The handle of the browser window the client runs in, 0 when it runs in
  // none; passed on to the updater as a number.
  virtual std::intptr_t GetWebWindow() = 0;
  virtual void DumpState(std::string& strOut) = 0;
  virtual void GetImageList(std::vector<stImageListEntry>& out) = 0;
  virtual void GetTextureList(std::vector<stTextureListEntry>& out) = 0;
  // The device's millisecond clock.
  virtual std::uint32_t GetTimeMs() = 0;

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
  // The host's operation 32: the device's new display value.
  virtual void SetDisplayValue(int nValue) = 0;
  // The host's operation 50.
  virtual void ApplyDisplay(int a, int b, int nValue) = 0;

 protected:
  ~IDisplay() = default;
};
