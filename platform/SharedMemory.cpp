#include "platform/SharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace platform {

struct SharedMemory {
  int fd = -1;
  unsigned char* pView = nullptr;
  std::size_t nSize = 0;
  std::string strName;
  bool bCreated = false;
};

namespace {
constexpr std::size_t kMaxName = 258;
}  // namespace

SharedMemory* OpenSharedMemory(const char* szName, std::size_t nSize) {
  try {
    if (szName == nullptr || szName[0] == 0 || std::strchr(szName, '/') != nullptr || std::strlen(szName) > kMaxName ||
        nSize == 0)
      return nullptr;
    const std::string strName = std::string("/") + szName;
    bool bCreated = true;
    int fd = shm_open(strName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
      bCreated = false;
      fd = shm_open(strName.c_str(), O_RDWR | O_CLOEXEC, 0);
    }
    if (fd < 0) return nullptr;
    struct stat st;
    // A block left by another user is not ours to fill.
    bool bOk = fstat(fd, &st) == 0 && st.st_uid == geteuid() && S_ISREG(st.st_mode) && fchmod(fd, 0600) == 0;
    if (bOk && static_cast<std::size_t>(st.st_size) < nSize) bOk = ftruncate(fd, static_cast<off_t>(nSize)) == 0;
    void* pView = bOk ? mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    SharedMemory* pMemory = pView != MAP_FAILED ? new (std::nothrow) SharedMemory() : nullptr;
    if (pMemory == nullptr) {
      if (pView != MAP_FAILED) munmap(pView, nSize);
      close(fd);
      if (bCreated) shm_unlink(strName.c_str());
      return nullptr;
    }
    pMemory->fd = fd;
    pMemory->pView = static_cast<unsigned char*>(pView);
    pMemory->nSize = nSize;
    pMemory->strName = strName;
    pMemory->bCreated = bCreated;
    return pMemory;
  } catch (...) {
    return nullptr;
  }
}

unsigned char* SharedMemoryView(SharedMemory* pMemory) { return pMemory != nullptr ? pMemory->pView : nullptr; }

void CloseSharedMemory(SharedMemory* pMemory) {
  if (pMemory == nullptr) return;
  munmap(pMemory->pView, pMemory->nSize);
  close(pMemory->fd);
  if (pMemory->bCreated) shm_unlink(pMemory->strName.c_str());
  delete pMemory;
}

}  // namespace platform
