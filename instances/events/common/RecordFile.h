#pragma once
// The record files of the events in the client folder: the magic text with
// its terminator, an int32 version, an int32 count and fixed-size records,
// read and written through the host's file service. A file shared with
// other client processes is guarded by a named mutex (named by the magic),
// held for each whole read and write and, when merging, from the read of
// the file to the end of the write, so a record another client wrote in
// between is never lost.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/data/VFile.h"

namespace platform {
struct NamedMutex;
}

struct stRecordFileLayout {
  const char* szPath = nullptr;
  const char* szMagic = nullptr;  // shorter than 32 bytes
  std::int32_t nVersion = 0;
  std::size_t nRecordSize = 0;
  // The most records the owner keeps from a file: reading stops there,
  // whatever count the file claims.
  std::size_t nMaxRecords = 0;
  bool bShared = false;  // guarded by the named mutex
};

// Records as their bytes, each exactly the record size long.
using RecordList = std::vector<std::string>;
// A record's key when merging.
using RecordKey = std::function<std::string(const std::string& record)>;
// The owner's last step on the merged list (trimming, pruning); false
// leaves the file as it is.
using RecordFinish = std::function<bool(RecordList& records)>;

class CRecordFile {
 public:
  explicit CRecordFile(const stRecordFileLayout& layout) : m_layout(layout) {}
  ~CRecordFile();
  CRecordFile(const CRecordFile&) = delete;
  CRecordFile& operator=(const CRecordFile&) = delete;

  // Creates the mutex of a shared file once (the owner's Init).
  void OpenMutex();

  // Empties the list, then reads the file's records in file order, each
  // zero-filled to the record size first. Stops with no records at a
  // missing file, another magic or another version; stops at the file's
  // end or at the owner's limit. True when the records were read.
  bool Read(IVFile* pFiles, RecordList& records);
  // Writes the file (created or replaced) with the records in list order;
  // a record of another size is cut or zero-filled to the record size.
  bool Write(IVFile* pFiles, const RecordList& records);
  // The owner's records and the file's under their keys (a file record
  // replaces an own one of the same key), in ascending key order, handed
  // to finish and written; the list becomes the merged one.
  bool MergeAndWrite(IVFile* pFiles, RecordList& records, const RecordKey& keyOf, const RecordFinish& finish);

  const stRecordFileLayout& Layout() const { return m_layout; }

 private:
  bool ReadUnlocked(IVFile* pFiles, RecordList& records);
  bool WriteUnlocked(IVFile* pFiles, const RecordList& records);

  stRecordFileLayout m_layout;
  platform::NamedMutex* m_pMutex = nullptr;
};
