#pragma once
// A fresh client folder per test: created under the temporary folder, made
// the working folder for the test's life, removed afterwards.
#include <string>

namespace testsupport {

class CTempClientFolder {
 public:
  CTempClientFolder();
  ~CTempClientFolder();
  CTempClientFolder(const CTempClientFolder&) = delete;
  CTempClientFolder& operator=(const CTempClientFolder&) = delete;

  const std::string& Path() const { return m_strPath; }
  // Writes a file relative to the folder (folders are created).
  void Write(const std::string& strName, const std::string& data) const;
  bool Read(const std::string& strName, std::string& out) const;
  bool Exists(const std::string& strName) const;

 private:
  std::string m_strPath;
  std::string m_strPrevious;
};

}  // namespace testsupport
