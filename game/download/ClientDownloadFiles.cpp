/*
 * Turns the text of the two package lists into ids and lookup tables. Both parsers cut the text
 * into lines, split each line into words at blanks and read the numbers with ParseLeadingInt,
 * skipping a line that does not fit instead of failing. They keep no state of their own:
 * ParsePackageMap adds to the caller's catalog without clearing it, while ParsePresentPackages
 * returns a new list.
 */
#include "game/download/ClientDownloadFiles.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>

#include "game/helpers/GameHelpers.h"

namespace {

std::vector<std::string> Words(const std::string& strLine) {
  std::vector<std::string> words;
  std::size_t nPos = 0;
  while (nPos < strLine.size()) {
    const std::size_t nStart = strLine.find_first_not_of(" \t", nPos);
    if (nStart == std::string::npos) break;
    std::size_t nEnd = strLine.find_first_of(" \t", nStart);
    if (nEnd == std::string::npos) nEnd = strLine.size();
    words.push_back(strLine.substr(nStart, nEnd - nStart));
    nPos = nEnd;
  }
  return words;
}

// The lines of a file, each cut to the length the files are made with.
std::vector<std::string> PackageLines(const std::string& strText) {
  std::vector<std::string> lines = SplitTextLines(strText);
  for (std::string& strLine : lines) {
    if (strLine.size() > kPackageLineMax) strLine.resize(kPackageLineMax);
  }
  return lines;
}

// Like atoi: a word that is no number counts as 0.
int WordValue(const std::string& strWord) {
  int nValue = 0;
  return ParseLeadingInt(strWord, &nValue) ? nValue : 0;
}

void AppendOnce(std::vector<int>& list, int nValue) {
  if (std::find(list.begin(), list.end(), nValue) == list.end()) list.push_back(nValue);
}

}  // namespace

// The outputs are written only on success, so a lone "-" leaves both as they were. "12.pkg" gives
// 12 with *pEnd 2, the index of the dot.
bool ParseLeadingInt(const std::string& strWord, int* pValue, std::size_t* pEnd) {
  std::size_t n = 0;
  bool bNegative = false;
  if (n < strWord.size() && (strWord[n] == '-' || strWord[n] == '+')) bNegative = strWord[n++] == '-';
  const std::size_t nDigits = n;
  long long nValue = 0;
  while (n < strWord.size() && strWord[n] >= '0' && strWord[n] <= '9') {
    // Saturates well past the int range, so it never overflows.
    if (nValue <= INT_MAX) nValue = nValue * 10 + (strWord[n] - '0');
    ++n;
  }
  if (n == nDigits) return false;
  if (bNegative) nValue = -nValue;
  *pValue = static_cast<int>(std::clamp<long long>(nValue, INT_MIN, INT_MAX));
  if (pEnd != nullptr) *pEnd = n;
  return true;
}

void ParsePackageMap(const std::string& strText, stPackageCatalog& catalog) {
  for (const std::string& strLine : PackageLines(strText)) {
    const std::vector<std::string> words = Words(strLine);
    int nPackage = 0;
    // Package id 0 would read as "no package" in the download status.
    if (words.size() < 4 || !ParseLeadingInt(words[0], &nPackage) || nPackage < 1) continue;
    // emplace fails for an id already seen, which keeps the first number and prevents a second
    // entry in packages.
    if (catalog.packageNumbers.emplace(nPackage, WordValue(words[2])).second) catalog.packages.push_back(nPackage);
    for (std::size_t i = 3; i < words.size(); ++i) {
      const int nMap = WordValue(words[i]);
      if (nMap <= 0) continue;
      // A map listed under two packages resolves to the first one here, yet appears in packageMaps
      // under both.
      catalog.mapToPackage.emplace(nMap, nPackage);
      AppendOnce(catalog.packageMaps[nPackage], nMap);
    }
  }
}

std::vector<int> ParsePresentPackages(const std::string& strText) {
  std::vector<int> ids;
  for (const std::string& strLine : PackageLines(strText)) {
    const std::vector<std::string> words = Words(strLine);
    int nId = 0;
    std::size_t nEnd = 0;
    if (words.empty() || !ParseLeadingInt(words[0], &nId, &nEnd)) continue;
    // Compares four characters in either letter case, so "7.PKG" counts; a bare "7" leaves only
    // the terminator to compare and is skipped.
    if (strncasecmp(words[0].c_str() + nEnd, ".pkg", 4) != 0) continue;
    AppendOnce(ids, nId);
  }
  return ids;
}
