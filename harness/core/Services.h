#pragma once
// The core's smaller host services: the draw device and the file service.
// Each records what it is asked and answers what a test set.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/core/StandInModule.h"
#include "host/ui/DrawDevice.h"
#include "host/data/VFile.h"

namespace harness {
class CRecorder;

class CDrawDevice : public TStandInModule<IDrawDevice> {
 public:
  explicit CDrawDevice(CRecorder& recorder) : m_recorder(recorder) {}
  int DrawText(int x, int y, int nWidth, int nHeight, const char* szText, int nFontSize, int nStyle,
               std::uint32_t nColor, int nAlign) override;
  int FillRect(int x, int y, int nWidth, int nHeight, std::uint32_t nColor) override;
  int GetScreenWidth() override { return m_nWidth; }
  int GetScreenHeight() override { return m_nHeight; }
  int BeginScene() override;
  int EndScene() override;
  int Flush() override;
  int PushClip(int x, int y, int nWidth, int nHeight) override;
  int PopClip() override;
  int Tick(int nReserved) override;
  void SetScreenSize(int nWidth, int nHeight) override {
    m_nWidth = nWidth;
    m_nHeight = nHeight;
  }
  void SetSecondFlag(bool bFlag) override;
  void BeginDraw() override;
  void EndDraw() override;
  void SetScale(float fScale) override;
  int DrawLine(int x1, int y1, int x2, int y2, std::uint32_t nColor) override;
  int DrawRect(int x, int y, int nWidth, int nHeight, std::uint32_t nColor) override;
  int DrawTextAt(int x, int y, const char* szText, std::uint32_t nColor, int nFontSize, int nStyle) override;
  void SetTextMode(int nMode) override;
  int DrawImage(int x, int y, const void* pImageData, int nMode, int nColor, int nFlag) override;
  void SetClipRect(int x, int y, int nWidth, int nHeight) override;
  void SetImageSize(float fWidth, float fHeight) override;
  void SetImageRotation(float fDegrees) override;
  // host.set_zoom; 256 (none) at the start.
  int GetZoom() override { return m_nZoom; }
  void SetZoom(int nZoom) { m_nZoom = nZoom; }

 private:
  CRecorder& m_recorder;
  int m_nWidth = 1024;
  int m_nHeight = 768;
  int m_nZoom = 256;
};

// Files of the client folder through the platform layer. Packages
// (harness/core/VFilePackages.cpp) open when their file exists in the client
// folder and answer ready after a number of asks a test sets.
class CVFile : public TStandInModule<IVFile> {
 public:
  explicit CVFile(CRecorder& recorder) : m_recorder(recorder) {}
  bool Exists(const char* szPath, int nWhere) override;
  IVFileStream* Open(const char* szPath, int nMode) override;
  IVFilePackage* OpenPackage(const char* szPath) override;
  bool IsPackageReady(IVFilePackage* pPackage) override;
  void ReleasePackage(IVFilePackage* pPackage) override;

  // How many times IsPackageReady answers false for a new package first.
  void SetPackageReadyAfter(int nAsks) { m_nPackageReadyAfter = nAsks; }
  int OpenPackages() const { return static_cast<int>(m_packages.size()); }

 private:
  struct stPackage final : IVFilePackage {
    std::string strPath;
    int nAsksLeft = 0;
  };
  stPackage* FindPackage(IVFilePackage* pPackage) const;

  CRecorder& m_recorder;
  int m_nPackageReadyAfter = 0;
  std::vector<std::unique_ptr<stPackage>> m_packages;  // open, oldest first
};

}  // namespace harness
