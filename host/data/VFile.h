#pragma once
// The host's file service ("VFile") over the client's packed resources and
// folder.
#include "host/core/Module.h"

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

// A resource package the host is mounting: an opaque handle of the file
// service, valid until ReleasePackage.
class IVFilePackage {
 protected:
  ~IVFilePackage() = default;
};

class IVFile : public IModule {
 public:
  virtual bool Exists(const char* szPath, int nWhere) = 0;
  virtual IVFileStream* Open(const char* szPath, int nMode) = 0;
  // Starts mounting the package file at szPath (absolute) into the
  // resources; null when it cannot be opened.
  virtual IVFilePackage* OpenPackage(const char* szPath) = 0;
  // True once the package's resources can be used.
  virtual bool IsPackageReady(IVFilePackage* pPackage) = 0;
  // Lets go of the handle (the mounted resources stay).
  virtual void ReleasePackage(IVFilePackage* pPackage) = 0;

 protected:
  ~IVFile() = default;
};
