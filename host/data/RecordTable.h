#pragma once
// Record tables: fixed-size rows loaded from files under "ResBin\Wrp\"
// ("RecordLoader") or kept by the host by type number ("ResourceMgr").
#include <cstddef>
#include <cstdint>

#include "host/core/Module.h"

class IRecordTable {
 public:
  // The first row whose key (the row's first nKeyWidth bytes, 1, 2 or 4,
  // little-endian) equals nKey, or null.
  virtual const void* Find(int nKey, int nKeyWidth) = 0;
  virtual const void* GetAt(int nIndex) = 0;
  virtual int GetCount() = 0;
  virtual int GetRowSize() = 0;

 protected:
  ~IRecordTable() = default;
};

class IRecordLoader : public IModule {
 public:
  virtual IRecordTable* LoadTable(const char* szFile) = 0;
  // The host's operation 18: frees a table loaded from that file; its
  // pointer must not be used afterwards.
  virtual void FreeTable(const char* szFile) = 0;

 protected:
  ~IRecordLoader() = default;
};

// The map record of the resource manager (the head of it that the
// plug-ins read).
#pragma pack(push, 1)
struct stHostMapRecord {
  std::uint16_t nId = 0;
  std::uint16_t nKind = 0;  // the map's kind (6 and 30: no instance report)
  std::uint8_t nHostData[31] = {};
  std::int8_t nRadar = 0;  // above 0: the map has a radar
};
#pragma pack(pop)
static_assert(offsetof(stHostMapRecord, nRadar) == 35, "radar byte at 35");

class IResourceMgr : public IModule {
 public:
  virtual IRecordTable* GetTable(int nType) = 0;
  // The record of a map id (below 10000), or null.
  virtual const stHostMapRecord* GetMapRecord(int nMapId) = 0;
  // The host's operations 21 and 22: the record of an icon and of an NPC
  // by key, or null; *pSize receives the record's size.
  virtual const void* GetIconRecord(int nKey, int* pSize) = 0;
  virtual const void* GetNpcRecord(int nKey, int* pSize) = 0;
  // The template record of an actor's template id, or null; *pSize as above.
  virtual const void* GetTemplateRecord(int nTemplateId, int* pSize) = 0;
  // A value of the host's built-in table.
  virtual int GetHardCodeValue(int a, int b) = 0;
  // The number of rows of a table by type (0 when there is none).
  virtual int GetRowCount(int nType) = 0;
  // The first row of a table by type whose key (its first nKeyWidth bytes)
  // is nKey, or null; *pSize receives the row's size, so that the row is
  // read within it.
  virtual const void* GetRecord(int nType, int nKey, int nKeyWidth, int* pSize) = 0;

 protected:
  ~IResourceMgr() = default;
};
