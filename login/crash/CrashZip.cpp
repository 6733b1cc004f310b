/*
 * Writes and reads password-encrypted zip entries from memory, with zlib for the compression,
 * CZipCipher for the encryption and minizip for the container. A writer runs through Create, Add
 * for each entry, and Close. The archive grows in a temporary file that replaces the target only
 * when Close succeeds. ReadCrashZipEntry takes the same steps backwards for one entry and hands
 * out data only when its length and CRC match.
 */
#include "login/crash/CrashZip.h"

#include <zip.h>
#include <unzip.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/System.h"

namespace {

// Traditional zip encryption (the PKWARE stream cipher).
class CZipCipher {
 public:
  // Mixes the password into the keys. They then change with each byte handled, so one instance
  // serves one entry, from its header to its end and in order.
  explicit CZipCipher(const char* szPassword) : m_pTable(get_crc_table()) {
    for (const char* p = szPassword; *p; ++p) Update(static_cast<unsigned char>(*p));
  }
  // The key byte is taken before Update, and Update gets the plain byte here as in Decrypt.
  // Otherwise the keys of reader and writer would drift apart.
  unsigned char Encrypt(unsigned char c) {
    const unsigned char k = KeyByte();
    Update(c);
    return c ^ k;
  }
  unsigned char Decrypt(unsigned char c) {
    const unsigned char p = c ^ KeyByte();
    Update(p);
    return p;
  }

 private:
  std::uint32_t Crc(std::uint32_t n, unsigned char c) const { return std::uint32_t(m_pTable[(n ^ c) & 0xFF]) ^ (n >> 8); }
  void Update(unsigned char c) {
    m_nKeys[0] = Crc(m_nKeys[0], c);
    m_nKeys[1] = (m_nKeys[1] + (m_nKeys[0] & 0xFF)) * 134775813u + 1;
    m_nKeys[2] = Crc(m_nKeys[2], static_cast<unsigned char>(m_nKeys[1] >> 24));
  }
  unsigned char KeyByte() const {
    // Keeps 16 bits, so the product below fits in 32 bits.
    const unsigned nTemp = (m_nKeys[2] & 0xFFFF) | 2;
    return static_cast<unsigned char>((nTemp * (nTemp ^ 1)) >> 8);
  }

  const z_crc_t* m_pTable;
  // Start values set by the zip format; with others, no other zip tool could open the entries.
  std::uint32_t m_nKeys[3] = {305419896u, 591751049u, 878082192u};
};

constexpr std::size_t kHeaderSize = 12;

// Opens the temporary archive for writing, owner-only, never through a
// link left in its place.
voidpf OpenPrivate(voidpf, const void* pName, int) { return platform::CreatePrivateFile(static_cast<const char*>(pName)); }

}  // namespace

CCrashZipWriter::~CCrashZipWriter() { Discard(); }

// An open archive is closed to free minizip's state, and its file is then deleted. After Close the
// handle is already null, so only the password is wiped and the finished archive stays. The
// characters are overwritten first because clear alone may leave them in memory.
void CCrashZipWriter::Discard() {
  if (m_pZip != nullptr) {
    zipClose(m_pZip, nullptr);
    m_pZip = nullptr;
    platform::DeleteFile(m_strTemp.c_str());
  }
  std::fill(m_strPassword.begin(), m_strPassword.end(), '\0');
  m_strPassword.clear();
}

bool CCrashZipWriter::Create(const char* szPath, const char* szPassword) {
  Discard();
  // An empty password is refused, so this class never writes an unprotected archive.
  if (szPath == nullptr || szPassword == nullptr || *szPassword == 0) return false;
  m_strPath = platform::MapPath(szPath);
  // The process id keeps two clients apart: a target ending in "Dump.zip" uses "Dump.zip.812.tmp"
  // in process 812. It lies beside the target, so Close moves it within one folder.
  m_strTemp = m_strPath + "." + std::to_string(platform::ProcessId()) + ".tmp";
  platform::DeleteFile(m_strTemp.c_str());
  zlib_filefunc64_def functions;
  fill_fopen64_filefunc(&functions);
  // Only the opening is replaced. The other functions are minizip's own for stdio, so OpenPrivate
  // has to return a FILE pointer.
  functions.zopen64_file = &OpenPrivate;
  m_pZip = zipOpen2_64(m_strTemp.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
  if (m_pZip == nullptr) return false;
  m_strPassword = szPassword;
  return true;
}

bool CCrashZipWriter::Add(const char* szName, const void* pData, std::size_t nSize) {
  // Empty data is allowed, even with a null pointer. The size limit must stay within the 32-bit
  // counts that zlib and minizip take below.
  if (m_pZip == nullptr || szName == nullptr || (pData == nullptr && nSize > 0) || nSize > kMaxCrashZipEntry) return false;
  const uLong nCrc = crc32(0, static_cast<const Bytef*>(pData), static_cast<uInt>(nSize));

  // Deflated in one go, then encrypted behind the 12-byte header.
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // deflateBound covers the worst case, so one deflate call with Z_FINISH is enough. The first 12
  // bytes stay free for the header.
  std::vector<unsigned char> packed(kHeaderSize + deflateBound(&stream, static_cast<uLong>(nSize)));
  stream.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(pData));
  stream.avail_in = static_cast<uInt>(nSize);
  stream.next_out = packed.data() + kHeaderSize;
  stream.avail_out = static_cast<uInt>(packed.size() - kHeaderSize);
  const int nDeflated = deflate(&stream, Z_FINISH);
  const std::size_t nPacked = kHeaderSize + stream.total_out;
  deflateEnd(&stream);
  if (nDeflated != Z_STREAM_END) return false;

  unsigned char header[kHeaderSize];
  // Random bytes make equal contents encrypt differently each time. Without them the entry is not
  // written.
  if (!platform::RandomBytes(header, kHeaderSize - 2)) return false;
  header[10] = static_cast<unsigned char>(nCrc >> 16);
  header[11] = static_cast<unsigned char>(nCrc >> 24);  // the byte a reader checks the password with
  CZipCipher cipher(m_strPassword.c_str());
  // Header and data share one cipher, because the keys the header leaves behind are the ones the
  // data starts with.
  for (std::size_t i = 0; i < kHeaderSize; ++i) packed[i] = cipher.Encrypt(header[i]);
  for (std::size_t i = kHeaderSize; i < nPacked; ++i) packed[i] = cipher.Encrypt(packed[i]);

  zip_fileinfo info{};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  platform::LocalTime(now, local);
  info.tmz_date.tm_sec = local.tm_sec;
  info.tmz_date.tm_min = local.tm_min;
  info.tmz_date.tm_hour = local.tm_hour;
  info.tmz_date.tm_mday = local.tm_mday;
  info.tmz_date.tm_mon = local.tm_mon;
  info.tmz_date.tm_year = local.tm_year + 1900;
  // Raw mode with flag bit 0: minizip stores our encrypted deflate data as it is.
  if (zipOpenNewFileInZip4(m_pZip, szName, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1,
                           -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1) != ZIP_OK)
    return false;
  const bool bWritten = zipWriteInFileInZip(m_pZip, packed.data(), static_cast<unsigned>(nPacked)) == ZIP_OK;
  // The entry is closed even after a failed write, so the close call must stand first in this
  // expression.
  return zipCloseFileInZipRaw(m_pZip, static_cast<uLong>(nSize), nCrc) == ZIP_OK && bWritten;
}

bool CCrashZipWriter::Close() {
  if (m_pZip == nullptr) return false;
  const bool bClosed = zipClose(m_pZip, nullptr) == ZIP_OK;
  // zipClose has released the handle even if it failed, so it is dropped before Discard could
  // close it again.
  m_pZip = nullptr;
  const bool bOk = bClosed && platform::MoveFileOver(m_strTemp.c_str(), m_strPath.c_str());
  if (!bOk) platform::DeleteFile(m_strTemp.c_str());
  Discard();
  return bOk;
}

bool ReadCrashZipEntry(const char* szPath, const char* szPassword, const char* szName, std::string& strOut) {
  if (szPath == nullptr || szName == nullptr) return false;
  unzFile pZip = unzOpen64(platform::MapPath(szPath).c_str());
  if (pZip == nullptr) return false;
  bool bOk = false;
  std::vector<unsigned char> packed;
  unz_file_info64 info{};
  int nMethod = 0;
  int nLevel = 0;
  if (unzLocateFile(pZip, szName, 1) == UNZ_OK &&
      unzGetCurrentFileInfo64(pZip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
      info.compressed_size <= kMaxCrashZipEntry + kHeaderSize && info.uncompressed_size <= kMaxCrashZipEntry &&
      unzOpenCurrentFile2(pZip, &nMethod, &nLevel, 1) == UNZ_OK) {
    packed.resize(static_cast<std::size_t>(info.compressed_size));
    const int nRead = packed.empty() ? 0 : unzReadCurrentFile(pZip, packed.data(), static_cast<unsigned>(packed.size()));
    bOk = nRead == static_cast<int>(packed.size());
    unzCloseCurrentFile(pZip);
  }
  unzClose(pZip);
  if (!bOk) return false;

  std::size_t nStart = 0;
  const bool bEncrypted = (info.flag & 1) != 0;
  // Password and entry must agree: an encrypted entry without a password is refused, and so is a
  // plain one with a password.
  if (bEncrypted != (szPassword != nullptr && *szPassword != 0)) return false;
  if (bEncrypted) {
    if (packed.size() < kHeaderSize) return false;
    CZipCipher cipher(szPassword);
    for (unsigned char& c : packed) c = cipher.Decrypt(c);
    // With a data descriptor the check byte comes from the time, else from the CRC.
    const unsigned char nCheck = (info.flag & 8) ? static_cast<unsigned char>(info.dosDate >> 8)
                                                 : static_cast<unsigned char>(info.crc >> 24);
    // A single byte lets about one wrong password in 256 through; the CRC at the end stops those.
    if (packed[kHeaderSize - 1] != nCheck) return false;
    nStart = kHeaderSize;
  }
  std::string strData(static_cast<std::size_t>(info.uncompressed_size), '\0');
  if (nMethod == 0) {
    if (packed.size() - nStart != strData.size()) return false;
    if (!strData.empty()) std::memcpy(&strData[0], packed.data() + nStart, strData.size());
  } else if (nMethod == Z_DEFLATED) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = packed.data() + nStart;
    stream.avail_in = static_cast<uInt>(packed.size() - nStart);
    stream.next_out = reinterpret_cast<Bytef*>(&strData[0]);
    stream.avail_out = static_cast<uInt>(strData.size());
    const int nInflated = inflate(&stream, Z_FINISH);
    // The buffer has exactly the declared size, so longer data never reaches Z_STREAM_END and
    // shorter data fails the length test.
    const bool bWhole = nInflated == Z_STREAM_END && stream.total_out == strData.size();
    inflateEnd(&stream);
    if (!bWhole) return false;
  } else {
    return false;
  }
  if (crc32(0, reinterpret_cast<const Bytef*>(strData.data()), static_cast<uInt>(strData.size())) != info.crc) return false;
  // The caller's text is unchanged up to here, so a failed read leaves it as it was.
  strOut.swap(strData);
  return true;
}
