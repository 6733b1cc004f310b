#pragma once
// Control of our test launcher library (peers/TestLauncher.cpp):
// the values its interface hands out, the getters that fail, and the calls
// it saw. The test opens the same file the module loads, so both reach the
// one instance of the library.
#include <cstdint>
#include <string>

namespace testsupport {

class CLauncherControl {
 public:
  // Opens the library at that absolute path; Ok() tells whether it did.
  explicit CLauncherControl(const std::string& strPath);
  ~CLauncherControl();
  CLauncherControl(const CLauncherControl&) = delete;
  CLauncherControl& operator=(const CLauncherControl&) = delete;
  bool Ok() const { return m_pHandle != nullptr; }

  void Reset();
  void SetInt(int nId, int nValue);
  void SetBytes(int nId, const std::string& bytes);
  // Wide texts are given as they are, without a terminator of their own.
  void SetText(int nId, const std::u16string& text);
  void SetZoneInt(int nZone, int nId, int nValue);
  void SetZoneText(int nZone, int nId, const std::u16string& text);
  // nReportedSize is what the size query answers (-1: the bytes' size).
  void SetZoneBytes(int nZone, int nId, const std::string& bytes, int nReportedSize = -1);
  // The getter of that operation and id fails (nZone 0: for every zone).
  void Fail(int nOp, int nId, int nZone = 0);
  // Operation 0: the record image it copies and its answer.
  void SetFill(const std::string& record, int nResult);
  // While held, the first getter of a read waits (up to 10 s).
  void Hold(bool b);
  // Invoke hands out no interface.
  void SetNoInterface(bool b);
  // The calls seen, "op" or "op:id" (zone getters "op:id@zone"), comma-separated.
  std::string Calls() const;
  // Interfaces handed out and not yet released.
  int Live() const;
  // Calls the event sink's slot (0 to 3) as the launcher would.
  void FireSink(int nSlot);

 private:
  void* Symbol(const char* szName) const;
  void* m_pHandle = nullptr;
};

}  // namespace testsupport
