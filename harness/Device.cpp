/*
 * Records window and display calls and updates the fields that later reads report.
 */
#include "harness/Device.h"

#include "harness/Recorder.h"

namespace harness {

void CHostWindow::GetClientSize(int* pWidth, int* pHeight) {
  if (pWidth != nullptr) *pWidth = m_nWidth;
  if (pHeight != nullptr) *pHeight = m_nHeight;
}

void CHostWindow::Hide() {
  m_recorder.Call("Window", "Hide");
  m_bVisible = false;
}

void CDeviceStandIn::SetDisplay(int nMode, bool bFullScreen, bool bSecondFlag) {
  m_recorder.Call("Device", "SetDisplay").Int("mode", nMode).Int("full", bFullScreen).Int("flag", bSecondFlag);
  m_nMode = nMode;
  m_bFullScreen = bFullScreen && !m_bRefuseFullScreen;
  m_bSecondFlag = bSecondFlag;
  // The size follows from the mode, and an unknown mode gets the default size but keeps its
  // number: mode 7 gives 1024x768 with m_nMode 7.
  switch (nMode) {
    case 2: m_nWidth = 1280, m_nHeight = 800; break;
    case 3: m_nWidth = 1024, m_nHeight = 576; break;
    default: m_nWidth = 1024, m_nHeight = 768; break;
  }
}

void CDeviceStandIn::Reset(int nParam) { m_recorder.Call("Device", "Reset").Int("param", nParam); }

void CDeviceStandIn::DumpState(std::string& strOut) {
  strOut += "device " + std::to_string(m_nWidth) + "x" + std::to_string(m_nHeight) + " mode " + std::to_string(m_nMode) + "\n";
}

void CDisplayStandIn::SetDisplayValue(int nValue) {
  // Without a recorder the call has no effect at all.
  if (m_pRecorder) m_pRecorder->Call("Display", "SetDisplayValue").Int("value", nValue);
}

void CDisplayStandIn::ApplyDisplay(int a, int b, int nValue) {
  if (m_pRecorder) m_pRecorder->Call("Display", "ApplyDisplay").Int("a", a).Int("b", b).Int("value", nValue);
}

}  // namespace harness
