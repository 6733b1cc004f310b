#pragma once
// The main window, the device ("Device") and the display ("Display"):
// sizes and modes a test sets; hiding the window is recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "harness/core/StandInModule.h"
#include "host/ui/Device.h"

namespace harness {
class CRecorder;

class CHostWindow : public IHostWindow {
 public:
  explicit CHostWindow(CRecorder& recorder) : m_recorder(recorder) {}
  void GetClientSize(int* pWidth, int* pHeight) override;
  // The client area plus a frame of 16 x 39 unless a test set it.
  void GetWindowSize(int* pWidth, int* pHeight) override;
  bool IsVisible() override { return m_bVisible; }
  void Hide() override;

  void SetClientSize(int nWidth, int nHeight) {
    m_nWidth = nWidth;
    m_nHeight = nHeight;
  }
  void SetVisible(bool b) { m_bVisible = b; }
  void SetWindowSize(int nWidth, int nHeight) {
    m_nOuterWidth = nWidth;
    m_nOuterHeight = nHeight;
  }

 private:
  CRecorder& m_recorder;
  int m_nWidth = 1024;
  int m_nHeight = 768;
  int m_nOuterWidth = -1;  // -1: from the client size
  int m_nOuterHeight = -1;
  bool m_bVisible = true;
};

// Sizes, frame rate, display mode and flags are set by tests; changes the
// modules ask for are recorded as service "Device".
class CDeviceStandIn : public TStandInModule<IDevice> {
 public:
  CDeviceStandIn(CRecorder& recorder, CHostWindow* pWindow) : m_recorder(recorder), m_pWindow(pWindow) {}
  IHostWindow* GetWindow() override { return m_pWindow; }
  int GetScreenWidth() override { return m_nWidth; }
  int GetScreenHeight() override { return m_nHeight; }
  int GetFrameRate() override { return m_nFrameRate; }
  int GetDisplayMode() override { return m_nMode; }
  bool IsFullScreen() override { return m_bFullScreen; }
  bool GetSecondFlag() override { return m_bSecondFlag; }
  void SetDisplay(int nMode, bool bFullScreen, bool bSecondFlag) override;
  void Reset(int nParam) override;
  int GetDisplayValue() override { return m_nDisplayValue; }
  bool HasLiveBrowserWindow() override { return m_bBrowser; }
  std::intptr_t GetWebWindow() override { return m_nWebWindow; }
  void DumpState(std::string& strOut) override;
  void GetImageList(std::vector<stImageListEntry>& out) override { out = m_images; }
  void GetTextureList(std::vector<stTextureListEntry>& out) override { out = m_textures; }
  // The host's clock.
  std::uint32_t GetTimeMs() override;
  // What the modules ask the device to send on their behalf is recorded.
  int SendKernelCommand(EventParam a1, EventParam a2, EventParam a3, EventParam a4, EventParam a5, EventParam a6,
                        EventParam a7) override;

  int m_nWidth = 1024, m_nHeight = 768, m_nFrameRate = 60, m_nMode = 1, m_nDisplayValue = 0;
  bool m_bFullScreen = false, m_bSecondFlag = false, m_bBrowser = false;
  std::intptr_t m_nWebWindow = 0;
  // The full-screen flag a reset leaves (a browser client cannot go full screen).
  bool m_bRefuseFullScreen = false;
  std::vector<stImageListEntry> m_images;
  std::vector<stTextureListEntry> m_textures;

 private:
  CRecorder& m_recorder;
  CHostWindow* m_pWindow;
};

class CDisplayStandIn : public TStandInModule<IDisplay> {
 public:
  explicit CDisplayStandIn(CRecorder* pRecorder = nullptr) : m_pRecorder(pRecorder) {}
  void SetDisplayValue(int nValue) override;
  void ApplyDisplay(int a, int b, int nValue) override;
  int GetDriverType() override { return m_nDriverType; }
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  int GetDisplayMode() override { return m_nMode; }

  void Set(int nWidth, int nHeight, int nMode, int nDriverType) {
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nMode = nMode;
    m_nDriverType = nDriverType;
  }

 private:
  int m_nWidth = 1024;
  int m_nHeight = 768;
  int m_nMode = 1;
  int m_nDriverType = 1;
  CRecorder* m_pRecorder;
};

}  // namespace harness
