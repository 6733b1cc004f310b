#pragma once
// Small integer settings of the player's character in "RoleConfig.txt":
// one "key=value" line each. The file is the only store: every read loads
// it again and every write rewrites it whole.
#include <string>
#include <vector>

class CRoleConfig {
 public:
  struct stEntry {
    std::string strKey;
    int nValue = 0;
  };

  virtual ~CRoleConfig() = default;

  // Reads the file into the entries; a missing file is created empty and
  // gives false (the entries stay as they were). A file that exists but
  // cannot be read is left as it is and gives false.
  bool Load();
  // The value of the first entry with that key; 0 when none or unreadable.
  int Get(const char* szKey);
  // Sets every entry with that key (or appends one) and rewrites the file;
  // false when the key cannot be stored, the file exists but cannot be read
  // (rewriting it would lose its other lines), or it cannot be written.
  bool Set(const char* szKey, int nValue);

  const std::vector<stEntry>& Entries() const { return m_entries; }

  static const char* FileName();
  // A key that could not be read back as the same line is refused.
  static bool IsStorableKey(const char* szKey);

 private:
  enum ELoad { LOADED, MISSING, UNREADABLE };
  ELoad LoadFile();

  std::vector<stEntry> m_entries;
};
