#pragma once
// The host log centre (channels) and file logger: both record every line.
#include <string>

#include "host/core/Kernel.h"

namespace harness {
class CRecorder;

class CLogCenter : public ILogCenter {
 public:
  explicit CLogCenter(CRecorder& recorder) : m_recorder(recorder) {}
  void Print(const char* szChannel, const char* szFormat, ...) override MV_PRINTF_METHOD(3, 4);
  // The printed lines as "[channel] text", one per line, the newest 64 KiB.
  const char* GetLogText() override { return m_strLog.c_str(); }
  void Clear() { m_strLog.clear(); }

 private:
  CRecorder& m_recorder;
  std::string m_strLog;
};

class CLogger : public ILogger {
 public:
  explicit CLogger(CRecorder& recorder) : m_recorder(recorder) {}
  void Write(int nLevel, const char* szFile, int nLine, const char* szFormat, ...) override MV_PRINTF_METHOD(5, 6);

 private:
  CRecorder& m_recorder;
};
}  // namespace harness
