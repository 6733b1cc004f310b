#pragma once
// The host's file service ("VFile") over the client's packed resources and
// folder.
#include "Module.h"

class IVFileStream {
 public:
  virtual int Read(void* pBuffer, int nSize) = 0;   // bytes read
  virtual int Write(const void* pData, int nSize) = 0;
  virtual int GetSize() = 0;
  virtual void Close() = 0;  // also frees the stream

 protected:
  ~IVFileStream() = default;
};

constexpr int VFILE_READ = 1;
constexpr int VFILE_WRITE = 2;

class IVFile : public IModule {
 public:
  virtual bool Exists(const char* szPath, int nWhere) = 0;
  virtual IVFileStream* Open(const char* szPath, int nMode) = 0;

 protected:
  ~IVFile() = default;
};
