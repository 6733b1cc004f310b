/*
 * Loads text files through the file service and cuts NPC entries and patrol routes out of such
 * text. ReadTextFile hands over the raw bytes, and the two parsers walk one pointer forward
 * through the text, with a key search followed by integer reads. Since the pointer never moves
 * back, the keys of a block must stand in the expected order. No state is kept between calls.
 */
#include "maps/data/MapFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/data/VFile.h"

namespace {
// An integer right after p (blanks first); advances p past it. False when
// no digits follow. Values beyond the int range are clamped.
bool ReadInt(const char*& p, int* pOut) {
  while (*p == ' ' || *p == '\t') ++p;
  char* pEnd = nullptr;
  errno = 0;
  // strtoll stops at the long long limits, and the clamp below then turns 3000000000 into INT_MAX.
  const long long n = std::strtoll(p, &pEnd, 10);
  if (pEnd == p) return false;
  p = pEnd;
  *pOut = n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
  return true;
}

// Finds szKey from p on; p moves past the key. False when it is missing.
bool SkipToKey(const char*& p, const char* szKey) {
  // strstr finds an empty key at p itself, so without this test the search would succeed without
  // moving on.
  if (szKey == nullptr || *szKey == 0) return false;
  const char* pFound = std::strstr(p, szKey);
  if (pFound == nullptr) return false;
  p = pFound + std::strlen(szKey);
  return true;
}
}  // namespace

// The text "rt" gives 1 | 4 = 5; other letters are ignored and a null text gives 0.
int FileModeFromText(const char* szMode) {
  int nMode = 0;
  for (const char* p = szMode; p != nullptr && *p != 0; ++p) {
    if (*p == 'r') nMode |= 1;
    if (*p == 'w') nMode |= 2;
    if (*p == 't') nMode |= 4;
  }
  return nMode;
}

bool ReadTextFile(IVFile* pFiles, const char* szPath, int nMode, std::size_t nMaxBytes, std::string& strOut) {
  strOut.clear();
  if (pFiles == nullptr || szPath == nullptr) return false;
  IVFileStream* pStream = pFiles->Open(szPath, nMode);
  if (pStream == nullptr) return false;
  const int nSize = pStream->GetSize();
  if (nSize > 0) {
    const std::size_t nWant = static_cast<std::size_t>(nSize) < nMaxBytes ? static_cast<std::size_t>(nSize) : nMaxBytes;
    strOut.resize(nWant);
    const int nRead = pStream->Read(strOut.data(), static_cast<int>(nWant));
    std::size_t nGot = nRead > 0 ? static_cast<std::size_t>(nRead) : 0;
    // A count above nWant would make resize pad the text with zero bytes.
    if (nGot > nWant) nGot = nWant;
    strOut.resize(nGot);
  }
  pStream->Close();
  return !strOut.empty();
}

std::vector<stNpcFileEntry> ParseNpcFile(const std::string& strText, const char* szKeyId, const char* szKeyPos,
                                         const char* szKeyShow) {
  std::vector<stNpcFileEntry> entries;
  // The text ends at its first zero byte, as a C text would.
  const char* p = strText.c_str();
  for (;;) {
    stNpcFileEntry entry;
    if (!SkipToKey(p, szKeyId) || !ReadInt(p, &entry.nId)) break;
    if (!SkipToKey(p, szKeyPos) || !ReadInt(p, &entry.nX) || !ReadInt(p, &entry.nY)) break;
    if (!SkipToKey(p, szKeyShow) || !ReadInt(p, &entry.nShow)) break;
    entries.push_back(entry);
  }
  return entries;
}

std::vector<stPatrolRoute> ParseRouteFile(const std::string& strText) {
  std::vector<stPatrolRoute> routes;
  const char* p = strText.c_str();
  for (;;) {
    stPatrolRoute route;
    int nMode = 0;
    if (!SkipToKey(p, "id ") || !ReadInt(p, &route.nId)) break;
    if (!SkipToKey(p, "index ") || !ReadInt(p, &route.nIndex)) break;
    if (!SkipToKey(p, "init_pos ") || !ReadInt(p, &route.nX) || !ReadInt(p, &route.nY)) break;
    if (!SkipToKey(p, "init_dir ") || !ReadInt(p, &route.nDir)) break;
    // The mode is not kept but must be readable: a last block cut off before it is dropped.
    if (!SkipToKey(p, "patrol_mode ") || !ReadInt(p, &nMode)) break;
    routes.push_back(route);
  }
  return routes;
}
