/*
 * Stands in for the window, the device and the display. Getters answer from plain fields a test
 * can set, and requests from the modules go to the recorder. Only some requests also change state:
 * Hide clears the visible flag and SetDisplay changes mode, flags and size, while the display's
 * two setters are just recorded.
 */
#include "harness/packs/ui/Device.h"

#include "harness/core/Recorder.h"
#include "platform/Clock.h"

namespace harness {

void CHostWindow::GetClientSize(int* pWidth, int* pHeight) {
  if (pWidth != nullptr) *pWidth = m_nWidth;
  if (pHeight != nullptr) *pHeight = m_nHeight;
}

void CHostWindow::GetWindowSize(int* pWidth, int* pHeight) {
  // Width and height fall back separately when their outer value is negative: a 1024 x 768 client
  // area gives 1040 x 807.
  if (pWidth != nullptr) *pWidth = m_nOuterWidth >= 0 ? m_nOuterWidth : m_nWidth + 16;
  if (pHeight != nullptr) *pHeight = m_nOuterHeight >= 0 ? m_nOuterHeight : m_nHeight + 39;
}

void CHostWindow::Hide() {
  m_recorder.Call("Window", "Hide");
  m_bVisible = false;
}

void CDeviceStandIn::SetDisplay(int nMode, bool bFullScreen, bool bSecondFlag) {
  m_recorder.Call("Device", "SetDisplay").Int("mode", nMode).Int("full", bFullScreen).Int("flag", bSecondFlag);
  m_nMode = nMode;
  // The record above holds what was asked for; this flag holds what was granted.
  m_bFullScreen = bFullScreen && !m_bRefuseFullScreen;
  m_bSecondFlag = bSecondFlag;
  // The mode decides the screen size and overwrites one a test set before. Modes other than 2 and
  // 3 give 1024 x 768, yet m_nMode keeps the number asked for.
  switch (nMode) {
    case 2: m_nWidth = 1280, m_nHeight = 800; break;
    case 3: m_nWidth = 1024, m_nHeight = 576; break;
    default: m_nWidth = 1024, m_nHeight = 768; break;
  }
}

int CDeviceStandIn::SendKernelCommand(EventParam a1, EventParam a2, EventParam a3, EventParam a4, EventParam a5,
                                      EventParam a6, EventParam a7) {
  m_recorder.Call("Device", "SendKernelCommand").Int("a1", a1).Int("a2", a2).Int("a3", a3).Int("a4", a4).Int("a5", a5)
      .Int("a6", a6).Int("a7", a7);
  return 0;
}

void CDeviceStandIn::Reset(int nParam) { m_recorder.Call("Device", "Reset").Int("param", nParam); }

// Read from the platform clock, not from a field of this class.
std::uint32_t CDeviceStandIn::GetTimeMs() { return platform::GetTickCount(); }

void CDeviceStandIn::DumpState(std::string& strOut) {
  strOut += "device " + std::to_string(m_nWidth) + "x" + std::to_string(m_nHeight) + " mode " + std::to_string(m_nMode) + "\n";
}

void CDisplayStandIn::SetDisplayValue(int nValue) {
  // The recorder is optional here; without one the call does nothing.
  if (m_pRecorder) m_pRecorder->Call("Display", "SetDisplayValue").Int("value", nValue);
}

void CDisplayStandIn::ApplyDisplay(int a, int b, int nValue) {
  if (m_pRecorder) m_pRecorder->Call("Display", "ApplyDisplay").Int("a", a).Int("b", b).Int("value", nValue);
}

}  // namespace harness
