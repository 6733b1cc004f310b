#include "login/manager/IpLocations.h"

#include <cstdlib>
#include <cstring>

#include "framework/kernel.h"
#include "host/data/VFile.h"
#include "login/manager/LoginTexts.h"

void CIpLocations::Load(IVFile* pFiles) {
  m_nCount = 0;
  // Sized to the records the file holds, not to the most it may hold.
  m_records.clear();
  m_records.shrink_to_fit();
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
    m_records.resize(static_cast<std::size_t>(nBytes));
    const int nRead = nBytes > 0 ? pStream->Read(m_records.data(), nBytes) : 0;
    m_nCount = nRead > 0 ? nRead / kIpRecordSize : 0;
    m_records.resize(static_cast<std::size_t>(m_nCount) * kIpRecordSize);
  }
  pStream->Close();
}

std::string CIpLocations::Text(const char* szDottedAddr) const {
  if (szDottedAddr == nullptr) return std::string();
  const int nRecord = FindIpRecord(m_records.data(), m_nCount, DottedToNumber(szDottedAddr));
  if (nRecord < 0) return std::string();
  const CByteReader record(m_records.data() + static_cast<std::size_t>(nRecord) * kIpRecordSize, kIpRecordSize);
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
