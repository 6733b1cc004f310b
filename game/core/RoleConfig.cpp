#include "game/core/RoleConfig.h"

#include <cstdlib>
#include <cstring>

#include "framework/Unscrambler.h"
#include "game/helpers/GameHelpers.h"
#include "platform/Files.h"

namespace {
// The separator written between key and value; Load splits at the first "=".
const char* Separator() { return MV_TEXT("="); }

// The leading decimal integer of a text, as atoi reads it (0 for no number).
int ParseValue(const std::string& strText) {
  const long long n = std::strtoll(strText.c_str(), nullptr, 10);
  if (n > 2147483647LL) return 2147483647;
  if (n < -2147483647LL - 1) return -2147483647 - 1;
  return static_cast<int>(n);
}
}  // namespace

const char* CRoleConfig::FileName() { return MV_TEXT("RoleConfig.txt"); }

bool CRoleConfig::IsStorableKey(const char* szKey) {
  if (szKey == nullptr || szKey[0] == 0) return false;
  // "=" would move the split point, a line break would start a new line.
  return std::strpbrk(szKey, "=\r\n") == nullptr;
}

bool CRoleConfig::Load() { return LoadFile() == LOADED; }

CRoleConfig::ELoad CRoleConfig::LoadFile() {
  std::string strData;
  if (!platform::ReadWholeFile(FileName(), strData)) {
    // Only a file that is not there counts as empty; one that exists but
    // cannot be read now (rights, no descriptor left, an error) keeps its
    // lines.
    if (platform::PathExists(FileName())) return UNREADABLE;
    platform::WriteFileAtomic(FileName(), "", 0);
    return MISSING;
  }
  m_entries.clear();
  // Whole lines, however long: a long line is never split into two.
  for (const std::string& strLine : SplitTextLines(strData)) {
    const std::size_t nSplit = strLine.find('=');
    if (nSplit == std::string::npos) continue;
    m_entries.push_back({strLine.substr(0, nSplit), ParseValue(strLine.substr(nSplit + 1))});
  }
  return LOADED;
}

int CRoleConfig::Get(const char* szKey) {
  if (szKey == nullptr || !Load()) return 0;
  for (const stEntry& entry : m_entries) {
    if (entry.strKey == szKey) return entry.nValue;
  }
  return 0;
}

bool CRoleConfig::Set(const char* szKey, int nValue) {
  if (!IsStorableKey(szKey) || LoadFile() == UNREADABLE) return false;
  bool bFound = false;
  for (stEntry& entry : m_entries) {
    if (entry.strKey == szKey) {
      entry.nValue = nValue;
      bFound = true;
    }
  }
  if (!bFound) m_entries.push_back({szKey, nValue});
  std::string strData;
  for (const stEntry& entry : m_entries) {
    strData += entry.strKey;
    strData += Separator();
    strData += std::to_string(entry.nValue);
    strData += '\n';
  }
  // A temporary file renamed over the old one: a crash leaves either file.
  return platform::WriteFileAtomic(FileName(), strData.data(), strData.size());
}
