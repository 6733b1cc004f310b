// The quality report sent through an outside library on a thread of its
// own.
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "login/manager/QualityReport.h"

#include "framework/kernel.h"
#include "login/manager/LoginTexts.h"
#include "platform/Ini.h"
#include "platform/Library.h"

namespace {
constexpr int kProduct = 65567;

// The thread's own copy of the report.
struct stReportBlock {
  int nKind = 0;
  char szText[260] = {};
  int nNetMs = 0;
  int nProduct = 0;
  int nTextLen = 0;
};

// Loaded once and kept while the deliverable is loaded (its own threads
// may still run after a report).
struct CQualityLibrary {
  std::mutex mutex;
  platform::Library* pLibrary = nullptr;
  ~CQualityLibrary() {
    if (pLibrary != nullptr) platform::FreeClientLibrary(pLibrary);
  }
};

platform::Library* QualityLibrary() {
  static CQualityLibrary s_library;
  std::lock_guard<std::mutex> lock(s_library.mutex);
  if (s_library.pLibrary == nullptr) {
    s_library.pLibrary = platform::LoadClientLibrary(UnscrambleText(login_texts::kQualityLibrary));
  }
  return s_library.pLibrary;
}

// The thread works on its own copy of the block.
int RunReport(stReportBlock block) {
  platform::Library* pLibrary = QualityLibrary();
  if (pLibrary == nullptr) return 0;
  if (block.nKind != 0) {
    using FnText = int (*)(int, int, int, const char*);
    auto pfn = reinterpret_cast<FnText>(platform::GetLibrarySymbol(pLibrary, UnscrambleText(login_texts::kQualityEntryText)));
    if (pfn == nullptr) return 0;
    return pfn(block.nNetMs, block.nProduct, block.nTextLen, block.szText) == 0 ? 1 : 0;
  }
  using FnPlain = int (*)(int, int);
  auto pfn = reinterpret_cast<FnPlain>(platform::GetLibrarySymbol(pLibrary, UnscrambleText(login_texts::kQualityEntryPlain)));
  if (pfn == nullptr) return 0;
  return pfn(block.nNetMs, block.nProduct) == 0 ? 1 : 0;
}

void AppendValue(std::string& out, unsigned char nTag, const std::string& strValue) {
  const std::size_t n = strValue.size() < 255 ? strValue.size() : 255;
  out += static_cast<char>(nTag);
  out += static_cast<char>(n);
  out.append(strValue, 0, n);
}
}  // namespace

void CQualityReport::Send(int nKind, int nNetMs, const char* szGroup, const char* szZone) {
  stReportBlock block;
  block.nKind = nKind;
  block.nProduct = kProduct;
  block.nNetMs = nNetMs;
  const std::string strValue1 = std::string(MV_TEXT("group=")) + szGroup + MV_TEXT(";zone=") + szZone + MV_TEXT(";");
  std::string strText;
  AppendValue(strText, 33, strValue1);
  AppendValue(strText, 34, MV_TEXT("client=mistvale"));
  const std::size_t n = strText.size() < sizeof block.szText - 1 ? strText.size() : sizeof block.szText - 1;
  std::memcpy(block.szText, strText.data(), n);
  block.nTextLen = static_cast<int>(n);
  m_threads.emplace_back([block]() { RunReport(block); });
}

void CQualityReport::Join() {
  for (std::thread& thread : m_threads) {
    if (thread.joinable()) thread.join();
  }
  m_threads.clear();
}
