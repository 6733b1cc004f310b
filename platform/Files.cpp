/*
 * Reads, writes, tests and moves whole files by path, mapping each path first and turning
 * exceptions into a plain failure result. Replacing writers build a temporary file beside the
 * target and rename it into place, so the old content stays until the new one is complete. Parent
 * folders are made by a shared helper, which can also insist that each step resolves inside the
 * client folder. The functions keep no open files between calls, and a process-wide counter helps
 * to keep temporary names apart.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/Paths.h"

namespace platform {

namespace {

bool WriteAll(int fd, const void* pData, std::size_t nSize) {
  const char* p = static_cast<const char*>(pData);
  // write may take only part of the data: if it accepts 6 of 10 bytes, the next round sends the
  // remaining 4 from p + 6. An interrupted call is repeated.
  while (nSize > 0) {
    ssize_t n = write(fd, p, nSize);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    nSize -= static_cast<std::size_t>(n);
  }
  return true;
}

// Folder part of a mapped path: "" for a bare name, "/" for a root entry.
std::string ParentOf(const std::string& strPath) {
  std::size_t nSlash = strPath.rfind('/');
  if (nSlash == std::string::npos) return std::string();
  if (nSlash == 0) return "/";
  return strPath.substr(0, nSlash);
}

// bInside: each folder on the way must resolve inside the client folder
// before anything is made in it.
bool MakeDirectories(const std::string& strPath, bool bInside = false) {
  if (strPath.empty()) return false;
  struct stat st;
  // Anything already at the path settles the result here: a folder passes, subject to the inside
  // check, and a file fails.
  if (stat(strPath.c_str(), &st) == 0) return S_ISDIR(st.st_mode) && (!bInside || ResolvesInsideClientFolder(strPath));
  std::size_t nPos = 0;
  while (nPos != std::string::npos) {
    // Searching from nPos + 1 steps over a leading slash. "/a/b" gives "/a" and then, with no
    // slash left, the whole path, which also ends the loop.
    nPos = strPath.find('/', nPos + 1);
    std::string strPart = strPath.substr(0, nPos);
    // EEXIST is accepted because the folder may be there already or have just been made by someone
    // else. A plain file in the way is caught by a later mkdir or the final stat.
    if (mkdir(strPart.c_str(), 0777) != 0 && errno != EEXIST) return false;
    // Checked before the next level is made, so a link leading out of the client folder stops the
    // walk before anything is created behind it.
    if (bInside && !ResolvesInsideClientFolder(strPart)) return false;
  }
  return stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EnsureParent(const std::string& strPath, bool bInside = false) {
  std::string strParent = ParentOf(strPath);
  // A bare file name has no folder to make, so the current folder is what must lie inside.
  if (strParent.empty()) return !bInside || ResolvesInsideClientFolder(".");
  return MakeDirectories(strParent, bInside);
}

// Makes the rename itself survive a crash.
void SyncFolder(const std::string& strFolder) {
  int fd = open(strFolder.empty() ? "." : strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failures here are ignored: the rename has already happened and the caller still reports
  // success.
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Gives threads of this process different temporary names; the process id in the name separates
// processes.
std::atomic<unsigned> g_nTempCounter{0};

// A new owner-only file, never opened through a link left in its place.
int CreatePrivate(const std::string& strPath) {
  // O_EXCL makes the call fail when anything is at the path, a dangling link included.
  return open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

bool FileExists(const char* szPath) {
  try {
    if (szPath == nullptr) return false;
    struct stat st;
    return stat(MapPath(szPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  } catch (...) {
    return false;
  }
}

bool IsExecutableFile(const char* szPath) {
  try {
    if (szPath == nullptr) return false;
    const std::string strPath = MapPath(szPath);
    struct stat st;
    // Some execute bit being set is not enough; access asks whether this process's real user may
    // run the file.
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(strPath.c_str(), X_OK) == 0;
  } catch (...) {
    return false;
  }
}

bool PathExists(const char* szPath) {
  try {
    if (szPath == nullptr) return false;
    struct stat st;
    // lstat looks at the link itself, so a link counts even when its target is gone.
    return lstat(MapPath(szPath).c_str(), &st) == 0;
  } catch (...) {
    return false;
  }
}

std::int64_t FileSize(const char* szPath) {
  try {
    if (szPath == nullptr) return -1;
    struct stat st;
    if (stat(MapPath(szPath).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_size);
  } catch (...) {
    return -1;
  }
}

bool DeleteFile(const char* szPath) {
  try {
    if (szPath == nullptr) return false;
    // Removes a link rather than its target, and fails on a folder.
    return unlink(MapPath(szPath).c_str()) == 0;
  } catch (...) {
    return false;
  }
}

bool MoveFileOver(const char* szFrom, const char* szTo) {
  try {
    if (szFrom == nullptr || szTo == nullptr) return false;
    // rename works within one file system only; a move to another one fails and leaves the source
    // where it is.
    return rename(MapPath(szFrom).c_str(), MapPath(szTo).c_str()) == 0;
  } catch (...) {
    return false;
  }
}

bool IsDirectory(const char* szPath) {
  try {
    if (szPath == nullptr) return false;
    struct stat st;
    return stat(MapPath(szPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  } catch (...) {
    return false;
  }
}

bool CreateDirectories(const char* szPath) {
  try {
    if (szPath == nullptr) return false;
    return MakeDirectories(MapPath(szPath));
  } catch (...) {
    return false;
  }
}

bool ReadWholeFile(const char* szPath, std::string& strOut) {
  try {
    if (szPath == nullptr) return false;
    int fd = open(MapPath(szPath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Checked on the open descriptor, so the test applies to the very file that is read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return false;
    }
    std::string strData;
    // The size is a hint only: the file may change while we read it.
    strData.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        close(fd);
        return false;
      }
      // Only a read of 0 bytes ends the loop. Files under /proc report size 0 yet have content,
      // and the crash code reads its memory map through here.
      if (n == 0) break;
      strData.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    // Swapped in only after the last read succeeded, which keeps strOut unchanged on failure.
    strOut.swap(strData);
    return true;
  } catch (...) {
    return false;
  }
}

bool WriteFileAtomic(const char* szPath, const void* pData, std::size_t nSize, bool bInsideClientFolder) {
  try {
    if (szPath == nullptr || (pData == nullptr && nSize > 0)) return false;
    std::string strPath = MapPath(szPath);
    if (strPath.empty() || strPath.back() == '/' || !EnsureParent(strPath, bInsideClientFolder)) return false;

    std::string strFolder = ParentOf(strPath);
    std::string strBase = strFolder.empty() ? strPath : strPath.substr(strPath.rfind('/') + 1);
    // For "conf/a.ini", process 42 and counter 0 the name is "conf/.a.ini.tmp.42.0". It shares the
    // target's folder because rename cannot cross file systems.
    std::string strPrefix = (strFolder.empty() ? std::string() : strFolder == "/" ? "/" : strFolder + "/") +
                            "." + strBase + ".tmp." + std::to_string(getpid()) + ".";
    std::string strTemp;
    int fd = -1;
    for (int nTry = 0; nTry < 100 && fd < 0; ++nTry) {
      strTemp = strPrefix + std::to_string(g_nTempCounter.fetch_add(1));
      // Mode 0666 lets the umask decide, as for any newly created file.
      fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      // Only a name already in use is worth another try, with the next counter value; other errors
      // would come back.
      if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    struct stat st;
    // Takes over the mode of the file being replaced, since the rename would otherwise leave the
    // temporary file's mode in its place.
    if (stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) fchmod(fd, st.st_mode & 07777);

    // Flushed before the rename, so that after a power loss the name does not lead to data that
    // was not yet on disk.
    bool bOk = WriteAll(fd, pData, nSize) && fsync(fd) == 0;
    // close runs even when writing failed, and its own error counts as a failed write.
    bOk = (close(fd) == 0) && bOk;
    if (bOk) bOk = rename(strTemp.c_str(), strPath.c_str()) == 0;
    if (!bOk) {
      unlink(strTemp.c_str());
      return false;
    }
    SyncFolder(strFolder);
    return true;
  } catch (...) {
    return false;
  }
}

std::FILE* CreatePrivateFile(const char* szPath) {
  try {
    if (szPath == nullptr) return nullptr;
    const int fd = CreatePrivate(MapPath(szPath));
    if (fd < 0) return nullptr;
    std::FILE* pFile = fdopen(fd, "wb");
    // On success the stream owns the descriptor and fclose closes it; when no stream was made it
    // has to be closed here.
    if (pFile == nullptr) close(fd);
    return pFile;
  } catch (...) {
    return nullptr;
  }
}

bool WritePrivateFile(const char* szPath, const void* pData, std::size_t nSize) {
  try {
    if (szPath == nullptr || (pData == nullptr && nSize > 0)) return false;
    const std::string strPath = MapPath(szPath);
    const std::string strTemp = strPath + "." + std::to_string(getpid()) + ".tmp";
    // Clears a temporary file left by an earlier run with the same process id, which would make
    // the exclusive create fail.
    unlink(strTemp.c_str());
    const int fd = CreatePrivate(strTemp);
    if (fd < 0) return false;
    const bool bWritten = WriteAll(fd, pData, nSize);
    // close comes first in the chain so that it runs whatever the write result was; the rename
    // needs both to succeed.
    const bool bOk = close(fd) == 0 && bWritten && rename(strTemp.c_str(), strPath.c_str()) == 0;
    if (!bOk) unlink(strTemp.c_str());
    return bOk;
  } catch (...) {
    return false;
  }
}

bool AppendToFile(const char* szPath, const void* pData, std::size_t nSize) {
  try {
    if (szPath == nullptr || (pData == nullptr && nSize > 0)) return false;
    std::string strPath = MapPath(szPath);
    if (strPath.empty() || !EnsureParent(strPath)) return false;
    // With O_APPEND the kernel places each write at the current end of the file, even when others
    // append too.
    int fd = open(strPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool bOk = WriteAll(fd, pData, nSize);
    return (close(fd) == 0) && bOk;
  } catch (...) {
    return false;
  }
}

}  // namespace platform
