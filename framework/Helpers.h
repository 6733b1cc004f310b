#pragma once
// Shared helper library: bounded formatting, random numbers, the
// per-character key text, assertion reports and failed-check reports.
#include <string>

#include "host/core/Kernel.h"

// printf-style formatting of at most nSize characters into pBuf; pBuf[nSize - 1]
// is always 0 afterwards. Returns the number of characters produced, or -1
// when the text did not fit (a text of exactly nSize characters returns
// nSize and is cut to nSize - 1).
int SafeSprintf(char* pBuf, int nSize, const char* szFormat, ...) MV_PRINTF_FUNC(3, 4);

// A pseudo-random integer from nMin to nMax inclusive; one generator per
// deliverable, seeded at its first call. nMax < nMin gives nMin.
int RandomRange(int nMin, int nMax);

// "#" followed by the signed decimal texts of the two halves of a 64-bit
// character id, low half first.
void MakeGidKey(int nLow, int nHigh, std::string& strOut);

// Records a failed internal check; execution always goes on.
void ReportAssert(const char* szExpression, const char* szFile, int nLine);

// "Assert File:%s Line:%d" on the host log channel "MistvaleLog".
void ReportFailedCheck(IKernel* pKernel, const char* szFile, int nLine);

constexpr const char* kLogChannel = "MistvaleLog";

// Looks a module up by key; a missing module (or kernel, or manager) is
// reported as a failed check at the caller's file and line.
IModule* FindModuleReported(IKernel* pKernel, const char* szKey, const char* szFile, int nLine);

template <class I>
I* FindModuleAs(IKernel* pKernel, const char* szKey, const char* szFile, int nLine) {
  return ModuleAs<I>(FindModuleReported(pKernel, szKey, szFile, nLine));
}

// A module by key without a failed-check report, for modules that may be
// missing; null without a manager or key.
template <class I>
I* FindModuleQuiet(IModuleMgr* pMgr, const char* szKey) {
  return pMgr != nullptr && szKey != nullptr ? ModuleAs<I>(pMgr->FindModule(szKey)) : nullptr;
}
template <class I>
I* FindModuleQuiet(IKernel* pKernel, const char* szKey) {
  return FindModuleQuiet<I>(pKernel != nullptr ? pKernel->GetModuleMgr() : nullptr, szKey);
}

#define MV_FIND_MODULE(I, pKernel, szKey) ::FindModuleAs<I>((pKernel), (szKey), __FILE__, __LINE__)
#define MV_REPORT_FAILED(pKernel) ::ReportFailedCheck((pKernel), __FILE__, __LINE__)
// The same report under a fixed source name and line instead of ours, for
// the reports whose texts the log readers know.
#define MV_REPORT_FAILED_AT(pKernel, szSource, nLine) ::ReportFailedCheck((pKernel), (szSource), (nLine))
