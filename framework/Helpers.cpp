#include "framework/Helpers.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "framework/LoadTime.h"

int SafeSprintf(char* pBuf, int nSize, const char* szFormat, ...) {
  if (pBuf == nullptr || nSize < 1) return -1;
  if (szFormat == nullptr) {
    pBuf[0] = 0;
    return -1;
  }
  va_list args;
  va_start(args, szFormat);
  const int nProduced = std::vsnprintf(pBuf, static_cast<size_t>(nSize), szFormat, args);
  va_end(args);
  pBuf[nSize - 1] = 0;
  // A text of exactly nSize characters counts as fitting (the terminator is
  // what gets cut); anything longer is a failure.
  if (nProduced < 0 || nProduced > nSize) return -1;
  return nProduced;
}

namespace {
std::uint32_t g_nRandomState = 0;
bool g_bRandomSeeded = false;
}  // namespace

int RandomRange(int nMin, int nMax) {
  std::uint32_t nPrevious = g_nRandomState;
  if (!g_bRandomSeeded) {
    g_bRandomSeeded = true;
    // Milliseconds of processor time since the process started.
    nPrevious = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::clock()) * 1000u / CLOCKS_PER_SEC);
  }
  g_nRandomState = nPrevious * 214013u + 2531011u;
  const std::int32_t nState = static_cast<std::int32_t>(g_nRandomState);
  const std::int32_t r = nState ^ (nState >> 15);  // the sign bits cancel: never negative
  if (nMax < nMin) return nMin;
  // Widened so that the full int range has no overflow.
  const std::int64_t nSpan = static_cast<std::int64_t>(nMax) - nMin + 1;
  return static_cast<int>(nMin + r % nSpan);
}

void MakeGidKey(int nLow, int nHigh, std::string& strOut) {
  strOut.clear();
  strOut += '#';
  strOut += std::to_string(nLow);
  strOut += std::to_string(nHigh);
}

void ReportAssert(const char* szExpression, const char* szFile, int nLine) {
  // The stream is never opened, so the report goes nowhere; the call is the
  // point where a debugger can stop.
  std::ofstream& out = AssertionStream();
  out << "ASSERT Detected:\n  expression is: " << (szExpression ? szExpression : "") << "\n  file = "
      << (szFile ? szFile : "") << "\n  line=" << nLine << "\n\n";
}

void ReportFailedCheck(IKernel* pKernel, const char* szFile, int nLine) {
  if (pKernel == nullptr) return;
  ILogCenter* pLog = pKernel->GetLogCenter();
  if (pLog == nullptr) return;
  pLog->Print(kLogChannel, "Assert File:%s Line:%d", szFile ? szFile : "", nLine);
}

IModule* FindModuleReported(IKernel* pKernel, const char* szKey, const char* szFile, int nLine) {
  IModuleMgr* pMgr = pKernel ? pKernel->GetModuleMgr() : nullptr;
  IModule* pModule = (pMgr != nullptr && szKey != nullptr && szKey[0] != 0) ? pMgr->FindModule(szKey) : nullptr;
  if (pModule == nullptr) ReportFailedCheck(pKernel, szFile, nLine);
  return pModule;
}
