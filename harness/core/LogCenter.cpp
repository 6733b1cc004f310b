/*
 * Formats printf-style lines and records each as one call; channel lines also go into a bounded
 * in-memory text.
 */
#include "harness/core/LogCenter.h"

#include "harness/core/Format.h"
#include "harness/core/Recorder.h"

namespace harness {

void CLogCenter::Print(const char* szChannel, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  std::string text = FormatV(szFormat, args);
  va_end(args);
  m_recorder.Call("LogCenter", "Print").Text("channel", szChannel).Text("text", text);
  // Appending may move the buffer, so a pointer from GetLogText holds only until the next Print.
  m_strLog.append("[").append(szChannel ? szChannel : "").append("] ").append(text).append("\n");
  constexpr std::size_t kKeep = 64 * 1024;
  // Cuts bytes, not lines: at 65546 bytes the first 10 go, perhaps mid-line.
  if (m_strLog.size() > kKeep) m_strLog.erase(0, m_strLog.size() - kKeep);
}

void CLogger::Write(int nLevel, const char* szFile, int nLine, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  std::string text = FormatV(szFormat, args);
  va_end(args);
  m_recorder.Call("Logger", "Write").Int("level", nLevel).Text("file", szFile).Int("line", nLine).Text("text", text);
}

}  // namespace harness
