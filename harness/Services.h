#pragma once
// The smaller host services: reminders, server time, the draw device, the
// file service and the safe lock. Each records what it is asked and answers
// what a test set.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/StandInModule.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/RemindSystem.h"
#include "host/net/SafeLock.h"
#include "host/net/Sync.h"
#include "host/data/VFile.h"

namespace harness {
class CRecorder;

class CRemindSystem : public TStandInModule<IRemindSystem> {
 public:
  explicit CRemindSystem(CRecorder& recorder) : m_recorder(recorder) {}
  int ShowRemind(int nRemindId, int nParam) override;
  int ShowText(int nReserved, int nStyle, const char* szFormat, ...) override MV_PRINTF_METHOD(4, 5);
  void SetDevSwitch(bool bOn) override;

 private:
  CRecorder& m_recorder;
};

class CServerTime : public TStandInModule<ISync> {
 public:
  explicit CServerTime(CRecorder& recorder) : m_recorder(recorder) {}
  int GetServerTime(std::int64_t* pSeconds, std::int64_t* pMicroseconds, int nFlag) override;
  void Reset() override;
  void MarkSend(unsigned nTick) override;
  void SetServerSeconds(std::int64_t nSeconds) override;
  void Normalize(std::int64_t* pSeconds, std::int64_t* pMicroseconds) override;
  int MarkSendCount() const { return m_nMarkSends; }
  void Set(std::int64_t nSeconds, std::int64_t nMicroseconds) {
    m_nSeconds = nSeconds;
    m_nMicros = nMicroseconds;
  }
  // Moves the server clock on with the frames.
  void Advance(std::uint32_t nMs);

 private:
  CRecorder& m_recorder;
  std::int64_t m_nSeconds = 1500000000;  // a fixed, known moment
  std::int64_t m_nMicros = 0;
  int m_nMarkSends = 0;
};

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

 private:
  CRecorder& m_recorder;
  int m_nWidth = 1024;
  int m_nHeight = 768;
};

class CSafeLock : public TStandInModule<ISafeLock> {
 public:
  explicit CSafeLock(CRecorder& recorder) : m_recorder(recorder) {}
  // Records the guarded send with a copy of nBodyBytes of the body.
  int SendGuarded(int nGuardKind, int nMsgNo, const void* pBody, int nFlag, int nParamA, int nParamB) override;
  void SetAnswer(int nAnswer) { m_nAnswer = nAnswer; }
  void SetBodyBytes(int nBytes) { m_nBodyBytes = nBytes; }

 private:
  CRecorder& m_recorder;
  int m_nAnswer = 0;
  int m_nBodyBytes = 256;
};

// Files of the client folder through the platform layer. Packages
// (harness/VFilePackages.cpp) open when their file exists in the client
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
