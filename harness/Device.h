/*
 * Holds window and display values in memory for the code under test to read. The device merely
 * hands out a window it does not own, so that window must outlive it. Window and display sizes are
 * independent: SetClientSize does not change what the display reports, and Set does not resize the
 * window.
 */
#pragma once
// The main window, the device ("Device") and the display ("Display"):
// sizes and modes a test sets; hiding the window is recorded.
#include "harness/StandInModule.h"
#include "host/Device.h"

namespace harness {
class CRecorder;

class CHostWindow : public IHostWindow {
 public:
  explicit CHostWindow(CRecorder& recorder) : m_recorder(recorder) {}
  void GetClientSize(int* pWidth, int* pHeight) override;
  bool IsVisible() override { return m_bVisible; }
  void Hide() override;

  void SetClientSize(int nWidth, int nHeight) {
    m_nWidth = nWidth;
    m_nHeight = nHeight;
  }
  // Unlike Hide, this adds nothing to the recorder, so a test can arrange visibility without
  // disturbing its log.
  void SetVisible(bool b) { m_bVisible = b; }

 private:
  CRecorder& m_recorder;
  int m_nWidth = 1024;
  int m_nHeight = 768;
  bool m_bVisible = true;
};

class CDeviceStandIn : public TStandInModule<IDevice> {
 public:
  explicit CDeviceStandIn(CHostWindow* pWindow) : m_pWindow(pWindow) {}
  IHostWindow* GetWindow() override { return m_pWindow; }

 private:
  CHostWindow* m_pWindow;
};

class CDisplayStandIn : public TStandInModule<IDisplay> {
 public:
  int GetDriverType() override { return m_nDriverType; }
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  int GetDisplayMode() override { return m_nMode; }

  // The size is not derived from nMode; the caller passes values that belong together.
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
};

}  // namespace harness
