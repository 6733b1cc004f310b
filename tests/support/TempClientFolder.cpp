#include "tests/support/TempClientFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testsupport {

CTempClientFolder::CTempClientFolder() {
  char szCwd[4096];
  if (getcwd(szCwd, sizeof szCwd) != nullptr) m_strPrevious = szCwd;
  const char* szTmp = std::getenv("TMPDIR");
  std::string strTemplate = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/mistvale-test-XXXXXX";
  if (mkdtemp(&strTemplate[0]) != nullptr) {
    m_strPath = strTemplate;
    if (chdir(m_strPath.c_str()) != 0) m_strPath.clear();
  }
}

CTempClientFolder::~CTempClientFolder() {
  if (!m_strPrevious.empty() && chdir(m_strPrevious.c_str()) != 0) {
    // Nothing to do: the process keeps its working folder.
  }
  if (!m_strPath.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(m_strPath, ec);
  }
}

void CTempClientFolder::Write(const std::string& strName, const std::string& data) const {
  const std::filesystem::path path = std::filesystem::path(m_strPath) / strName;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

bool CTempClientFolder::Read(const std::string& strName, std::string& out) const {
  std::ifstream in(std::filesystem::path(m_strPath) / strName, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool CTempClientFolder::Exists(const std::string& strName) const {
  struct stat st;
  return ::stat((std::filesystem::path(m_strPath) / strName).c_str(), &st) == 0;
}

}  // namespace testsupport
