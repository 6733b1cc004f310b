/*
 * Keeps tables of fixed-size rows as one run of bytes and finds rows by a key at their start.
 * CRecordLoader holds such tables by file name and reads missing ones from disk, while
 * CResourceMgr holds them by type number and answers record lookups from them. Both hand out raw
 * pointers into the rows, so a table that is replaced or removed is set aside rather than freed.
 */
#include "harness/core/RecordTables.h"

#include <cctype>
#include <cstring>

#include "framework/ByteReader.h"
#include "harness/core/Recorder.h"
#include "platform/Files.h"

namespace harness {

// The key is the first 1, 2 or 4 bytes of a row; any other width, or one wider than the row, finds
// nothing. Each width has its own index, built on the first lookup that needs it.
const void* CRecordTable::Find(int nKey, int nKeyWidth) {
  if (nKeyWidth != 1 && nKeyWidth != 2 && nKeyWidth != 4) return nullptr;
  if (nKeyWidth > m_nRowSize) return nullptr;
  auto& index = m_index[nKeyWidth];
  if (index.empty() && !m_rows.empty()) {
    const int nCount = GetCount();
    for (int i = nCount - 1; i >= 0; --i) {  // backwards: the first row of a key wins
      CByteReader row(&m_rows[static_cast<std::size_t>(i) * m_nRowSize], static_cast<std::size_t>(m_nRowSize));
      const std::uint32_t nRowKey = nKeyWidth == 1 ? row.U8(0) : nKeyWidth == 2 ? row.U16(0) : row.U32(0);
      // With the same key in rows 2 and 5, 5 is stored first and then overwritten by 2.
      index[nRowKey] = i;
    }
  }
  // Cuts the key to the width read from the rows, so that -1 at width 2 becomes 0xFFFF and matches
  // a stored 65535. Width 4 is a case of its own because shifting a 32-bit value by 32 is
  // undefined.
  const std::uint32_t nMask = nKeyWidth == 4 ? 0xFFFFFFFFu : (1u << (8 * nKeyWidth)) - 1;
  auto it = index.find(static_cast<std::uint32_t>(nKey) & nMask);
  return it == index.end() ? nullptr : GetAt(it->second);
}

const void* CRecordTable::GetAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return &m_rows[static_cast<std::size_t>(nIndex) * static_cast<std::size_t>(m_nRowSize)];
}

// A short row is filled up with zeros and a long one is cut: at row size 8, 5 bytes gain three
// zeros and 10 bytes lose two. Growing m_rows may move it, so row pointers taken earlier must not
// be used afterwards.
void CRecordTable::AddRow(const std::string& bytes) {
  const std::size_t nStart = m_rows.size();
  m_rows.resize(nStart + static_cast<std::size_t>(m_nRowSize), 0);
  std::memcpy(&m_rows[nStart], bytes.data(), bytes.size() < static_cast<std::size_t>(m_nRowSize) ? bytes.size() : static_cast<std::size_t>(m_nRowSize));
  // Find builds an index only when it is empty, so a stale one would never learn of the new row.
  m_index.clear();
}

std::unique_ptr<CRecordTable> CRecordTable::FromFile(const std::string& data) {
  CByteReader reader(data.data(), data.size());
  // The length test comes first, since the tag and the two header numbers take up 12 bytes.
  if (data.size() < 12 || std::memcmp(data.data(), "MVRT", 4) != 0) return nullptr;
  const std::int32_t nRowSize = reader.I32(4), nCount = reader.I32(8);
  if (nRowSize <= 0 || nCount < 0) return nullptr;
  // Multiplied in 64 bits, because 65536 rows of 65536 bytes would wrap to 0 in 32. Three rows of
  // 16 bytes need a file of at least 60 bytes; bytes after the last row are ignored.
  if (static_cast<std::uint64_t>(nRowSize) * static_cast<std::uint64_t>(nCount) > data.size() - 12) return nullptr;
  auto table = std::make_unique<CRecordTable>(nRowSize);
  table->m_rows.assign(data.begin() + 12, data.begin() + 12 + static_cast<std::ptrdiff_t>(nRowSize) * nCount);
  return table;
}

std::string CRecordTable::ToFile() const {
  std::string out("MVRT");
  // Writes the low byte first: 258 becomes 02 01 00 00.
  auto put32 = [&](std::int32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  };
  put32(m_nRowSize);
  put32(static_cast<std::int32_t>(m_rows.size() / static_cast<std::size_t>(m_nRowSize)));
  out.append(reinterpret_cast<const char*>(m_rows.data()), m_rows.size());
  return out;
}

// Makes different spellings of a path share one table: ".\Data\Item.TBL" becomes "data/item.tbl".
// Only leading "./" parts are removed.
std::string CRecordLoader::NormaliseName(const std::string& strFile) {
  std::string out;
  for (char c : strFile) out += c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (out.compare(0, 2, "./") == 0) out.erase(0, 2);
  return out;
}

IRecordTable* CRecordLoader::LoadTable(const char* szFile) {
  const std::string strName = NormaliseName(szFile ? szFile : "");
  IRecordTable* pTable = nullptr;
  auto it = m_tables.find(strName);
  if (it != m_tables.end()) {
    pTable = it->second.get();
  } else if (szFile != nullptr) {
    std::string data;
    // The disk is read under the name as given, since lower case could miss the file on a
    // case-sensitive system. A failed load is not remembered, so the next call tries again.
    if (platform::ReadWholeFile(szFile, data)) {
      std::unique_ptr<CRecordTable> loaded = CRecordTable::FromFile(data);
      if (loaded) pTable = (m_tables[strName] = std::move(loaded)).get();
    }
  }
  m_recorder.Call("RecordLoader", "LoadTable").Text("file", szFile).Int("found", pTable != nullptr);
  return pTable;
}

// Only recorded: the table stays, its pointers remain valid and the next LoadTable gives the same
// one.
void CRecordLoader::FreeTable(const char* szFile) {
  m_recorder.Call("RecordLoader", "FreeTable").Text("file", szFile != nullptr ? szFile : "");
}

namespace {
// Puts a table out of reach but keeps it alive: a module or an item's
// record pointer may still read it until the host's reset.
template <class Map, class Key>
bool RetireTable(Map& tables, const Key& key, std::vector<std::unique_ptr<CRecordTable>>& retired) {
  auto it = tables.find(key);
  if (it == tables.end()) return false;
  // Moving the owner leaves the table itself at its address, which keeps pointers to its rows
  // valid.
  retired.push_back(std::move(it->second));
  tables.erase(it);
  return true;
}
}  // namespace

CRecordTable& CRecordLoader::AddTable(const std::string& strFile, int nRowSize) {
  const std::string strName = NormaliseName(strFile);
  // Must come before the assignment below, which would otherwise destroy the old table.
  RetireTable(m_tables, strName, m_retired);
  return *(m_tables[strName] = std::make_unique<CRecordTable>(nRowSize));
}

bool CRecordLoader::RemoveTable(const std::string& strFile) {
  return RetireTable(m_tables, NormaliseName(strFile), m_retired);
}

IRecordTable* CResourceMgr::GetTable(int nType) {
  auto it = m_tables.find(nType);
  IRecordTable* pTable = it == m_tables.end() ? nullptr : it->second.get();
  m_recorder.Call("ResourceMgr", "GetTable").Int("type", nType).Int("found", pTable != nullptr);
  return pTable;
}

const stHostMapRecord* CResourceMgr::GetMapRecord(int nMapId) {
  auto it = m_tables.find(kMapRecordTable);
  // A row shorter than the record is refused, as reading it through the struct would run past its
  // end.
  if (it == m_tables.end() || static_cast<std::size_t>(it->second->GetRowSize()) < sizeof(stHostMapRecord)) return nullptr;
  return static_cast<const stHostMapRecord*>(it->second->Find(nMapId, 2));
}

const void* CResourceMgr::KeyedRecord(int nTable, int nKey, int* pSize) {
  auto it = m_tables.find(nTable);
  const void* pRecord = it == m_tables.end() ? nullptr : it->second->Find(nKey, 4);
  m_recorder.Call("ResourceMgr", nTable == kIconRecordTable  ? "GetIconRecord"
                                 : nTable == kNpcRecordTable ? "GetNpcRecord"
                                                             : "GetTemplateRecord")
      .Int("key", nKey)
      .Int("found", pRecord != nullptr);
  // A record was found only if the iterator is valid, so it is not touched on a miss, where the
  // size is 0.
  if (pSize != nullptr) *pSize = pRecord != nullptr ? it->second->GetRowSize() : 0;
  return pRecord;
}

// Rows hold a, b and the value as three 32-bit numbers. The scan runs to the end, so the last
// match wins, unlike in Find: (1, 2, 50) followed by (1, 2, 70) gives 70. No match gives 0.
int CResourceMgr::GetHardCodeValue(int a, int b) {
  int nValue = 0;
  auto it = m_tables.find(kHardCodeTable);
  if (it != m_tables.end() && it->second->GetRowSize() >= 12) {
    for (int i = 0; i < it->second->GetCount(); ++i) {
      const unsigned char* pRow = static_cast<const unsigned char*>(it->second->GetAt(i));
      std::int32_t row[3];
      // Copied out because a row in the byte array need not be aligned for 32-bit reads.
      std::memcpy(row, pRow, sizeof(row));
      if (row[0] == a && row[1] == b) nValue = row[2];
    }
  }
  m_recorder.Call("ResourceMgr", "GetHardCodeValue").Int("a", a).Int("b", b).Int("value", nValue);
  return nValue;
}

int CResourceMgr::GetRowCount(int nType) {
  auto it = m_tables.find(nType);
  return it != m_tables.end() ? it->second->GetCount() : 0;
}

// The caller picks the key width; one that Find does not accept counts as a miss, with null and
// size 0.
const void* CResourceMgr::GetRecord(int nType, int nKey, int nKeyWidth, int* pSize) {
  auto it = m_tables.find(nType);
  const void* pRecord = it == m_tables.end() ? nullptr : it->second->Find(nKey, nKeyWidth);
  m_recorder.Call("ResourceMgr", "GetRecord").Int("type", nType).Int("key", nKey).Int("found", pRecord != nullptr);
  if (pSize != nullptr) *pSize = pRecord != nullptr ? it->second->GetRowSize() : 0;
  return pRecord;
}

CRecordTable& CResourceMgr::AddTable(int nType, int nRowSize) {
  RetireTable(m_tables, nType, m_retired);
  return *(m_tables[nType] = std::make_unique<CRecordTable>(nRowSize));
}

bool CResourceMgr::RemoveTable(int nType) { return RetireTable(m_tables, nType, m_retired); }

}  // namespace harness
