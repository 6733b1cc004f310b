/*
 * Loads, saves and merges files of fixed-size records behind a magic text and a version. The
 * public calls take the mutex of a shared file and then run the unlocked helpers, so a merge can
 * read and write under a single lock. OpenMutex has to run before them for a shared file to be
 * guarded. A file whose head does not match yields no records.
 */
#include "instances/events/common/RecordFile.h"

#include <cstring>
#include <map>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "framework/SharedRecords.h"
#include "platform/NamedMutex.h"

namespace {
constexpr std::size_t kMagicRoom = 32;

// Fails on a short read, so nOut is set only from four whole bytes.
bool ReadInt32(IVFileStream* pStream, std::int32_t& nOut) {
  unsigned char bytes[4] = {};
  if (pStream->Read(bytes, 4) != 4) return false;
  nOut = CByteReader(bytes, 4).I32(0);
  return true;
}
}  // namespace

CRecordFile::~CRecordFile() {
  // The handle lives as long as its owner, which lives as long as the
  // process in the real host.
  if (m_pMutex != nullptr) platform::CloseNamedMutex(m_pMutex);
}

void CRecordFile::OpenMutex() {
  // The magic text doubles as the mutex name, so processes using the same magic share one mutex.
  if (m_layout.bShared && m_pMutex == nullptr) m_pMutex = platform::CreateNamedMutex(m_layout.szMagic);
}

bool CRecordFile::Read(IVFile* pFiles, RecordList& records) {
  CMutexLock lock(m_layout.bShared ? m_pMutex : nullptr);
  return ReadUnlocked(pFiles, records);
}

bool CRecordFile::Write(IVFile* pFiles, const RecordList& records) {
  CMutexLock lock(m_layout.bShared ? m_pMutex : nullptr);
  return WriteUnlocked(pFiles, records);
}

bool CRecordFile::MergeAndWrite(IVFile* pFiles, RecordList& records, const RecordKey& keyOf,
                                const RecordFinish& finish) {
  if (pFiles == nullptr || !keyOf) return false;
  CMutexLock lock(m_layout.bShared ? m_pMutex : nullptr);
  std::map<std::string, std::string> merged;
  // Own records go in first and file records second, so the file's version wins where keys match.
  // Two own records with one key collapse into the later one.
  for (const std::string& record : records) merged[keyOf(record)] = record;
  RecordList fromFile;
  // The result is not needed: an unreadable file leaves the list empty, and only the owner's
  // records go on.
  ReadUnlocked(pFiles, fromFile);
  for (const std::string& record : fromFile) merged[keyOf(record)] = record;
  records.clear();
  records.reserve(merged.size());
  for (auto& entry : merged) records.push_back(std::move(entry.second));
  // On false the file is untouched, but the caller's list already holds the merged records.
  if (finish && !finish(records)) return false;
  return WriteUnlocked(pFiles, records);
}

bool CRecordFile::ReadUnlocked(IVFile* pFiles, RecordList& records) {
  records.clear();
  if (pFiles == nullptr || m_layout.szPath == nullptr || m_layout.szMagic == nullptr) return false;
  const std::size_t nMagic = std::strlen(m_layout.szMagic) + 1;
  // The terminator counts too, so 31 characters is the longest magic that fits.
  if (nMagic > kMagicRoom || m_layout.nRecordSize == 0) return false;
  if (!pFiles->Exists(m_layout.szPath, 3)) return false;
  IVFileStream* pStream = pFiles->Open(m_layout.szPath, VFILE_READ);
  if (pStream == nullptr) return false;

  char szMagic[kMagicRoom + 1] = {};
  std::int32_t nVersion = 0, nCount = 0;
  // The stream is read in sequence, so the order of these tests is the file's layout; the first
  // failure skips the rest.
  const bool bHead = pStream->Read(szMagic, static_cast<int>(nMagic)) == static_cast<int>(nMagic) &&
                     std::strcmp(szMagic, m_layout.szMagic) == 0 && ReadInt32(pStream, nVersion) &&
                     nVersion == m_layout.nVersion && ReadInt32(pStream, nCount);
  if (bHead) {
    // The count only bounds the loop: the file's end and the owner's limit
    // stop it first, and nothing is sized from it.
    const std::size_t nClaimed = nCount > 0 ? static_cast<std::size_t>(nCount) : 0;
    std::string record;
    while (records.size() < nClaimed && records.size() < m_layout.nMaxRecords) {
      // Refilled on each pass, because the read below overwrites the same string.
      record.assign(m_layout.nRecordSize, '\0');
      if (pStream->Read(record.data(), static_cast<int>(m_layout.nRecordSize)) !=
          static_cast<int>(m_layout.nRecordSize)) {
        break;  // a record cut short by the file's end is not one
      }
      records.push_back(record);
    }
  }
  pStream->Close();
  // True for a valid head even when no record followed, so an empty file differs from an
  // unreadable one.
  return bHead;
}

bool CRecordFile::WriteUnlocked(IVFile* pFiles, const RecordList& records) {
  if (pFiles == nullptr || m_layout.szPath == nullptr || m_layout.szMagic == nullptr) return false;
  const std::size_t nMagic = std::strlen(m_layout.szMagic) + 1;
  // A 3-letter magic with two 10-byte records takes 4 + 8 + 20 = 32 bytes.
  const std::size_t nSize = nMagic + 8 + records.size() * m_layout.nRecordSize;
  std::string bytes(nSize, '\0');
  CByteWriter writer(bytes.data(), bytes.size());
  writer.Bytes(0, m_layout.szMagic, nMagic).I32(nMagic, m_layout.nVersion).I32(nMagic + 4, static_cast<std::int32_t>(records.size()));
  std::size_t nAt = nMagic + 8;
  for (const std::string& record : records) {
    writer.Bytes(nAt, record.data(), record.size() < m_layout.nRecordSize ? record.size() : m_layout.nRecordSize);
    // Advances by the full record size even after a shorter record; the zeros already there fill
    // the gap.
    nAt += m_layout.nRecordSize;
  }
  // One write of the whole file: the file service replaces the old one
  // only when the stream is closed.
  IVFileStream* pStream = pFiles->Open(m_layout.szPath, VFILE_WRITE);
  if (pStream == nullptr) return false;
  pStream->Write(bytes.data(), static_cast<int>(bytes.size()));
  pStream->Close();
  return true;
}
