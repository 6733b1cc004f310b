#pragma once
// Record tables: fixed-size rows loaded from files under "ResBin\Wrp\"
// ("RecordLoader") or kept by the host by type number ("ResourceMgr").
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

 protected:
  ~IRecordLoader() = default;
};

class IResourceMgr : public IModule {
 public:
  virtual IRecordTable* GetTable(int nType) = 0;

 protected:
  ~IResourceMgr() = default;
};
