#include "harness/core/Services.h"

#include <string>

#include "harness/core/Format.h"
#include "harness/core/Recorder.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace harness {

int CDrawDevice::DrawText(int x, int y, int nWidth, int nHeight, const char* szText, int nFontSize, int nStyle,
                          std::uint32_t nColor, int nAlign) {
  m_recorder.Call("Draw", "DrawText").Int("x", x).Int("y", y).Int("w", nWidth).Int("h", nHeight).Text("text", szText)
      .Int("font", nFontSize).Int("style", nStyle).Int("color", nColor).Int("align", nAlign);
  return 0;
}

int CDrawDevice::DrawLine(int x1, int y1, int x2, int y2, std::uint32_t nColor) {
  m_recorder.Call("Draw", "DrawLine").Int("x1", x1).Int("y1", y1).Int("x2", x2).Int("y2", y2).Int("color", nColor);
  return 0;
}

int CDrawDevice::DrawRect(int x, int y, int nWidth, int nHeight, std::uint32_t nColor) {
  m_recorder.Call("Draw", "DrawRect").Int("x", x).Int("y", y).Int("w", nWidth).Int("h", nHeight).Int("color", nColor);
  return 0;
}

int CDrawDevice::DrawTextAt(int x, int y, const char* szText, std::uint32_t nColor, int nFontSize, int nStyle) {
  m_recorder.Call("Draw", "DrawTextAt").Int("x", x).Int("y", y).Text("text", szText ? szText : "")
      .Int("color", nColor).Int("size", nFontSize).Int("style", nStyle);
  return 0;
}

void CDrawDevice::SetTextMode(int nMode) { m_recorder.Call("Draw", "SetTextMode").Int("mode", nMode); }

// The image data of an icon frame of the maps pack is its icon id.
int CDrawDevice::DrawImage(int x, int y, const void* pImageData, int nMode, int nColor, int nFlag) {
  m_recorder.Call("Draw", "DrawImage").Int("x", x).Int("y", y)
      .Int("icon", pImageData != nullptr ? *static_cast<const int*>(pImageData) : 0)
      .Int("mode", nMode).Int("color", nColor).Int("flag", nFlag);
  return 0;
}

void CDrawDevice::SetImageSize(float fWidth, float fHeight) {
  m_recorder.Call("Draw", "SetImageSize").Real("w", fWidth).Real("h", fHeight);
}

void CDrawDevice::SetImageRotation(float fDegrees) { m_recorder.Call("Draw", "SetImageRotation").Real("deg", fDegrees); }

int CDrawDevice::FillRect(int x, int y, int nWidth, int nHeight, std::uint32_t nColor) {
  m_recorder.Call("Draw", "FillRect").Int("x", x).Int("y", y).Int("w", nWidth).Int("h", nHeight).Int("color", nColor);
  return 0;
}

int CDrawDevice::BeginScene() {
  m_recorder.Call("Draw", "BeginScene");
  return 0;
}
int CDrawDevice::EndScene() {
  m_recorder.Call("Draw", "EndScene");
  return 0;
}
int CDrawDevice::Flush() {
  m_recorder.Call("Draw", "Flush");
  return 0;
}
void CDrawDevice::SetClipRect(int x, int y, int nWidth, int nHeight) {
  m_recorder.Call("Draw", "SetClipRect").Int("x", x).Int("y", y).Int("w", nWidth).Int("h", nHeight);
}

int CDrawDevice::PushClip(int x, int y, int nWidth, int nHeight) {
  m_recorder.Call("Draw", "PushClip").Int("x", x).Int("y", y).Int("w", nWidth).Int("h", nHeight);
  return 0;
}
int CDrawDevice::PopClip() {
  m_recorder.Call("Draw", "PopClip");
  return 0;
}
int CDrawDevice::Tick(int nReserved) {
  m_recorder.Call("Draw", "Tick").Int("reserved", nReserved);
  return 0;
}
void CDrawDevice::SetSecondFlag(bool bFlag) { m_recorder.Call("Draw", "SetSecondFlag").Int("flag", bFlag); }
void CDrawDevice::BeginDraw() { m_recorder.Call("Draw", "BeginDraw"); }
void CDrawDevice::EndDraw() { m_recorder.Call("Draw", "EndDraw"); }
void CDrawDevice::SetScale(float fScale) { m_recorder.Call("Draw", "SetScale").Real("scale", fScale); }

namespace {
// A file opened through the file service: read whole at open, written back
// at close.
class CFileStream final : public IVFileStream {
 public:
  CFileStream(CRecorder& recorder, std::string strPath, int nMode, std::string data)
      : m_recorder(recorder), m_strPath(std::move(strPath)), m_nMode(nMode), m_data(std::move(data)) {}
  int Read(void* pBuffer, int nSize) override {
    if (pBuffer == nullptr || nSize <= 0 || m_nMode != VFILE_READ) return 0;
    const std::size_t nLeft = m_data.size() - m_nPos;
    const std::size_t n = static_cast<std::size_t>(nSize) < nLeft ? static_cast<std::size_t>(nSize) : nLeft;
    m_data.copy(static_cast<char*>(pBuffer), n, m_nPos);
    m_nPos += n;
    return static_cast<int>(n);
  }
  int Write(const void* pData, int nSize) override {
    if (pData == nullptr || nSize <= 0 || m_nMode != VFILE_WRITE) return 0;
    m_data.append(static_cast<const char*>(pData), static_cast<std::size_t>(nSize));
    return nSize;
  }
  int GetSize() override { return static_cast<int>(m_data.size()); }
  void Close() override {
    if (m_nMode == VFILE_WRITE) platform::WriteFileAtomic(m_strPath.c_str(), m_data.data(), m_data.size());
    m_recorder.Call("VFile", "Close").Text("path", m_strPath).Int("mode", m_nMode).Int("size", static_cast<std::int64_t>(m_data.size()));
    delete this;
  }

 private:
  CRecorder& m_recorder;
  std::string m_strPath;
  int m_nMode;
  std::string m_data;
  std::size_t m_nPos = 0;
};
}  // namespace

bool CVFile::Exists(const char* szPath, int nWhere) {
  const bool bExists = szPath != nullptr && platform::FileExists(szPath);
  m_recorder.Call("VFile", "Exists").Text("path", szPath).Int("where", nWhere).Int("exists", bExists);
  return bExists;
}

IVFileStream* CVFile::Open(const char* szPath, int nMode) {
  m_recorder.Call("VFile", "Open").Text("path", szPath).Int("mode", nMode);
  if (szPath == nullptr || !platform::IsInsideClientFolder(szPath)) return nullptr;
  std::string data;
  if (nMode == VFILE_READ) {
    if (!platform::ReadWholeFile(szPath, data)) return nullptr;
  } else if (nMode != VFILE_WRITE) {
    return nullptr;
  }
  return new CFileStream(m_recorder, szPath, nMode, std::move(data));
}

}  // namespace harness
