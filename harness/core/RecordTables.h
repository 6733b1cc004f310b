#pragma once
// Record tables for the modules: built by tests (fixed-size rows of bytes)
// or read from fixture files in our own format, handed out by file name
// ("RecordLoader") or by type number ("ResourceMgr").
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "harness/core/StandInModule.h"
#include "host/data/RecordTable.h"

namespace harness {
class CRecorder;

class CRecordTable : public IRecordTable {
 public:
  explicit CRecordTable(int nRowSize) : m_nRowSize(nRowSize > 0 ? nRowSize : 1) {}
  const void* Find(int nKey, int nKeyWidth) override;
  const void* GetAt(int nIndex) override;
  int GetCount() override { return static_cast<int>(m_rows.size() / static_cast<std::size_t>(m_nRowSize)); }
  int GetRowSize() override { return m_nRowSize; }

  // A row of bytes, cut or zero-filled to the row size.
  void AddRow(const std::string& bytes);

  // Fixture file: "MVRT", int32 row size, int32 row count, the rows.
  static std::unique_ptr<CRecordTable> FromFile(const std::string& data);
  std::string ToFile() const;

 private:
  int m_nRowSize;
  std::vector<unsigned char> m_rows;
  // Built on first use per key width, dropped when rows are added.
  std::unordered_map<int, std::unordered_map<std::uint32_t, int>> m_index;
};

class CRecordLoader : public TStandInModule<IRecordLoader> {
 public:
  explicit CRecordLoader(CRecorder& recorder) : m_recorder(recorder) {}
  IRecordTable* LoadTable(const char* szFile) override;
  // Recorded; fixture tables stay, so a later load finds them again.
  void FreeTable(const char* szFile) override;
  // A table that replaces or removes one the modules may still hold is kept
  // alive, out of reach, until Clear (the host's reset).
  CRecordTable& AddTable(const std::string& strFile, int nRowSize);
  // False when no table has that name.
  bool RemoveTable(const std::string& strFile);
  void Clear() {
    m_tables.clear();
    m_retired.clear();
  }

  // File names compare like Windows paths: case and separators ignored.
  static std::string NormaliseName(const std::string& strFile);

 private:
  CRecorder& m_recorder;
  std::map<std::string, std::unique_ptr<CRecordTable>> m_tables;
  std::vector<std::unique_ptr<CRecordTable>> m_retired;
};

// The map records of GetMapRecord are the rows of table type 9001 (the id
// as a 2-byte key); rows shorter than the host's record are not handed out.
class CResourceMgr : public TStandInModule<IResourceMgr> {
 public:
  explicit CResourceMgr(CRecorder& recorder) : m_recorder(recorder) {}
  IRecordTable* GetTable(int nType) override;
  const stHostMapRecord* GetMapRecord(int nMapId) override;
  // The records of operations 21 and 22 are the rows of tables -21 and -22,
  // found by their 4-byte key.
  const void* GetIconRecord(int nKey, int* pSize) override { return KeyedRecord(kIconRecordTable, nKey, pSize); }
  const void* GetNpcRecord(int nKey, int* pSize) override { return KeyedRecord(kNpcRecordTable, nKey, pSize); }
  // Template records are the rows of table -23 by their 4-byte key.
  const void* GetTemplateRecord(int nTemplateId, int* pSize) override {
    return KeyedRecord(kTemplateRecordTable, nTemplateId, pSize);
  }
  // The rows of table -24: {int32 a, int32 b, int32 value}; 0 when none.
  int GetHardCodeValue(int a, int b) override;
  int GetRowCount(int nType) override;
  // Recorded (`type`, `key`, `found`).
  const void* GetRecord(int nType, int nKey, int nKeyWidth, int* pSize) override;
  static constexpr int kIconRecordTable = -21;
  static constexpr int kNpcRecordTable = -22;
  static constexpr int kTemplateRecordTable = -23;
  static constexpr int kHardCodeTable = -24;
  // Replaced and removed tables are kept alive until Clear, as the loader's.
  CRecordTable& AddTable(int nType, int nRowSize);
  bool RemoveTable(int nType);
  void Clear() {
    m_tables.clear();
    m_retired.clear();
  }
  static constexpr int kMapRecordTable = 9001;

 private:
  const void* KeyedRecord(int nTable, int nKey, int* pSize);

  CRecorder& m_recorder;
  std::map<int, std::unique_ptr<CRecordTable>> m_tables;
  std::vector<std::unique_ptr<CRecordTable>> m_retired;
};

}  // namespace harness
