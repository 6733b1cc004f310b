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

}  // namespace harness
