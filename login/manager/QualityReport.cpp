// The quality report sent through an outside library on a thread of its
// own, and the IP location table.
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "protocol/Keys.h"
#include "protocol/Keys.h"
#include "host/net/NetEngine.h"
#include "host/data/VFile.h"
#include "login/text/IpLocation.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"
#include "platform/Ini.h"
#include "platform/Library.h"

namespace {
constexpr int kProduct = 65567;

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

int CLoginMgr::SendReport(int nKind) {
  stReportBlock block;
  if (m_pZoneList == nullptr || m_pZoneList->zones.empty()) return 1;
  if (platform::GetProfileInt("SystemConfig", "nIsSendRSInfo", 1, ".\\config\\systemconfig.ini") <= 0) return 1;
  block.nKind = nKind;
  block.nProduct = kProduct;
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  INetEngine* pNet = FindModuleQuiet<INetEngine>(pMgr, keys::kNetEngine);
  block.nNetMs = pNet ? pNet->GetMs() : 0;
  const std::string strValue1 = std::string(MV_TEXT("group=")) + GetCurZoneGroup() + MV_TEXT(";zone=") +
                                GetCurZoneName() + MV_TEXT(";");
  std::string strText;
  AppendValue(strText, 33, strValue1);
  AppendValue(strText, 34, MV_TEXT("client=mistvale"));
  const std::size_t n = strText.size() < sizeof block.szText - 1 ? strText.size() : sizeof block.szText - 1;
  std::memcpy(block.szText, strText.data(), n);
  block.nTextLen = static_cast<int>(n);
  m_reportThreads.emplace_back([block]() { RunReport(block); });
  return 1;
}

void CLoginMgr::JoinReports() {
  for (std::thread& thread : m_reportThreads) {
    if (thread.joinable()) thread.join();
  }
  m_reportThreads.clear();
}

void CLoginMgr::LoadIpLocations() {
  m_nIpCount = 0;
  // Sized to the records the file holds, not to the most it may hold.
  m_ipRecords.clear();
  m_ipRecords.shrink_to_fit();
  IVFile* pFiles = FindQuiet<IVFile>(keys::kVFile);
  if (pFiles == nullptr) return;
  IVFileStream* pStream = pFiles->Open(UnscrambleText(login_texts::kIpLocationFile), VFILE_READ);
  if (pStream == nullptr) return;
  unsigned char countBytes[4] = {};
  if (pStream->Read(countBytes, 4) == 4) {
    const long long nClaimed = CByteReader(countBytes, 4).I32(0);
    // The file's own size bounds the count as much as the buffer does.
    const long long nInFile = (static_cast<long long>(pStream->GetSize()) - 4) / kIpRecordSize;
    const int nCount = CByteReader::ClampCount(nClaimed < nInFile ? nClaimed : nInFile, kIpRecordsMax);
    const int nBytes = nCount * kIpRecordSize;
    m_ipRecords.resize(static_cast<std::size_t>(nBytes));
    const int nRead = nBytes > 0 ? pStream->Read(m_ipRecords.data(), nBytes) : 0;
    m_nIpCount = nRead > 0 ? nRead / kIpRecordSize : 0;
    m_ipRecords.resize(static_cast<std::size_t>(m_nIpCount) * kIpRecordSize);
  }
  pStream->Close();
}

std::string CLoginMgr::IpLocationText(const char* szDottedAddr) const {
  if (szDottedAddr == nullptr) return std::string();
  const int nRecord = FindIpRecord(m_ipRecords.data(), m_nIpCount, DottedToNumber(szDottedAddr));
  if (nRecord < 0) return std::string();
  const CByteReader record(m_ipRecords.data() + static_cast<std::size_t>(nRecord) * kIpRecordSize, kIpRecordSize);
  const std::string strRegion = record.TextString(8, 7);
  const std::string strCity = record.TextString(15, 13);
  std::string out;
  if (strRegion != "NULL" && strRegion != strCity) out += strRegion + MV_TEXT("省");
  if (strCity != "NULL") out += strCity + MV_TEXT("市");
  return out;
}

std::uint32_t DottedToNumber(const char* szDotted) {
  std::uint32_t n = 0;
  const char* p = szDotted;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t nPart = p ? static_cast<std::uint32_t>(std::atoi(p)) & 0xFF : 0;
    n = (n << 8) | nPart;
    const char* pDot = p ? std::strchr(p, '.') : nullptr;
    p = pDot ? pDot + 1 : nullptr;
  }
  return n;
}

int FindIpRecord(const unsigned char* pRecords, int nCount, std::uint32_t n) {
  if (pRecords == nullptr || nCount <= 0) return -1;
  const CByteReader table(pRecords, static_cast<std::size_t>(nCount) * kIpRecordSize);
  auto first = [&](int i) { return table.U32(static_cast<std::size_t>(i) * kIpRecordSize); };
  auto last = [&](int i) { return table.U32(static_cast<std::size_t>(i) * kIpRecordSize + 4); };
  int lo = 0, hi = nCount - 1;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (mid + 1 < nCount && first(mid + 1) > n) {
      hi = mid;
    } else if (last(mid) >= n) {
      break;
    } else {
      lo = mid + 1;
    }
  }
  const int mid = (lo + hi) / 2;
  return (n < first(mid) || n > last(mid)) ? -1 : mid;
}
