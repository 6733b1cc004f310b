#pragma once
// The crash archives: zip files whose entries are deflated and protected
// with traditional zip encryption. minizip writes and reads the archive
// structure; the entries are deflated with zlib and encrypted here, since
// the system's minizip is built without its encryption.
#include <cstddef>
#include <string>

class CCrashZipWriter {
 public:
  CCrashZipWriter() = default;
  ~CCrashZipWriter();
  CCrashZipWriter(const CCrashZipWriter&) = delete;
  CCrashZipWriter& operator=(const CCrashZipWriter&) = delete;

  // Starts the archive in a temporary file beside szPath, readable by the
  // owner only. Every entry is encrypted with the password.
  bool Create(const char* szPath, const char* szPassword);
  bool Add(const char* szName, const void* pData, std::size_t nSize);
  // Finishes the archive and puts it in place of szPath; an unfinished
  // archive is discarded.
  bool Close();

 private:
  void Discard();

  void* m_pZip = nullptr;
  std::string m_strPath;
  std::string m_strTemp;
  std::string m_strPassword;
};

// Largest entry the reader accepts, packed or unpacked.
constexpr std::size_t kMaxCrashZipEntry = 64u << 20;

// The entry szName of the archive, decrypted with the password (null or
// empty for an unencrypted entry). False when it is missing, the password is
// wrong or the data is damaged.
bool ReadCrashZipEntry(const char* szPath, const char* szPassword, const char* szName, std::string& strOut);
