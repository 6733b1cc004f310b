#pragma once
// Each test runs in a fresh temporary folder that is also the current
// working directory (the client folder), and is removed afterwards.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char szOld[PATH_MAX];
    ASSERT_NE(getcwd(szOld, sizeof szOld), nullptr);
    m_strOldDir = szOld;
    std::string strTemplate = (std::filesystem::temp_directory_path() / "mv-platform-XXXXXX").string();
    ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
    char* szReal = realpath(strTemplate.c_str(), nullptr);
    ASSERT_NE(szReal, nullptr);
    m_strFolder = szReal;
    free(szReal);
    ASSERT_EQ(chdir(m_strFolder.c_str()), 0);
  }

  void TearDown() override {
    if (!m_strOldDir.empty()) {
      EXPECT_EQ(chdir(m_strOldDir.c_str()), 0);
    }
    if (!m_strFolder.empty()) {
      std::error_code error;
      std::filesystem::remove_all(m_strFolder, error);
    }
  }

  static void WriteText(const std::string& strPath, const std::string& strText) {
    std::filesystem::path path(strPath);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out << strText;
  }

  static std::string ReadText(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string m_strFolder;  // absolute, symlinks resolved
  std::string m_strOldDir;
};
