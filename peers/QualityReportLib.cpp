// A stand-in for the quality-report library: each entry appends one line
// with its arguments to "quality_report.txt" in the working folder.
#include <cstdio>

namespace {
// The file is opened and closed for each line, so a line can be read back once the call returns.
// Gives 1 when the file cannot be opened.
int Append(const char* szLine) {
  std::FILE* pFile = std::fopen("quality_report.txt", "a");
  if (pFile == nullptr) return 1;
  std::fputs(szLine, pFile);
  std::fclose(pFile);
  return 0;
}
}  // namespace

// The text is written as hexadecimal, so line breaks in it cannot split the record: "Hi" becomes
// 4869.
extern "C" __attribute__((visibility("default"))) int MvQualityReportText(int nNetMs, int nProduct, int nLength,
                                                                          const char* szText) {
  char szLine[1024];
  int n = std::snprintf(szLine, sizeof szLine, "text %d %d %d ", nNetMs, nProduct, nLength);
  // Stopping at n = 1021 leaves room for two digits, the newline and the terminator. Longer text
  // is cut, though nLength is logged in full.
  for (int i = 0; i < nLength && szText != nullptr && n + 3 < static_cast<int>(sizeof szLine); ++i) {
    n += std::snprintf(szLine + n, sizeof szLine - static_cast<std::size_t>(n), "%02x",
                       static_cast<unsigned char>(szText[i]));
  }
  std::snprintf(szLine + n, sizeof szLine - static_cast<std::size_t>(n), "\n");
  return Append(szLine);
}

extern "C" __attribute__((visibility("default"))) int MvQualityReport(int nNetMs, int nProduct) {
  char szLine[64];
  std::snprintf(szLine, sizeof szLine, "plain %d %d\n", nNetMs, nProduct);
  return Append(szLine);
}
