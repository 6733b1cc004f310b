// The updater and the launcher the login tests start. It writes what it was
// given into "updater.report" in its working folder: its arguments, the
// folder, and what it found in the updater's shared block. Unless the file
// "updater.mode" there says "silent", it takes the block (state 1 -> 2),
// waits a little for the client's state 3 and removes the block's name.
#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kShare = "/BA3DAB30_5205_9465_1A45_4B87123A44D7";
constexpr std::size_t kReplyOffset = 1038;
constexpr std::size_t kReplySize = 1240;

std::int32_t State(const void* pView) { return __atomic_load_n(static_cast<const std::int32_t*>(pView), __ATOMIC_SEQ_CST); }

void ReportShare(std::ostringstream& report, bool bSilent) {
  const int fd = shm_open(kShare, O_RDWR, 0);
  if (fd < 0) {
    report << "share none\n";
    return;
  }
  struct stat st {};
  fstat(fd, &st);
  report << "mode " << std::oct << (st.st_mode & 0777) << std::dec << "\nsize " << st.st_size << "\n";
  void* pView = st.st_size >= static_cast<off_t>(kReplyOffset + kReplySize)
                    ? mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                    : MAP_FAILED;
  close(fd);
  if (pView == MAP_FAILED) return;
  report << "state " << State(pView) << "\nreply ";
  const unsigned char* pReply = static_cast<const unsigned char*>(pView) + kReplyOffset;
  char szHex[3];
  for (std::size_t i = 0; i < kReplySize; ++i) {
    std::snprintf(szHex, sizeof szHex, "%02x", pReply[i]);
    report << szHex;
  }
  report << "\n";
  if (!bSilent && State(pView) == 1) {
    __atomic_store_n(static_cast<std::int32_t*>(pView), 2, __ATOMIC_SEQ_CST);
    for (int i = 0; i < 3000 && State(pView) != 3; ++i) usleep(1000);
    report << "final " << State(pView) << "\n";
    shm_unlink(kShare);
  }
  munmap(pView, static_cast<std::size_t>(st.st_size));
}

}  // namespace

int main(int argc, char** argv) {
  std::ostringstream report;
  report << "args";
  for (int i = 1; i < argc; ++i) report << " " << argv[i];
  char szFolder[PATH_MAX] = {};
  report << "\ncwd " << (getcwd(szFolder, sizeof szFolder) ? szFolder : "?") << "\n";
  std::string strMode;
  std::ifstream("updater.mode") >> strMode;
  ReportShare(report, strMode == "silent");
  {
    std::ofstream out("updater.report.tmp", std::ios::binary);
    out << report.str();
  }
  return std::rename("updater.report.tmp", "updater.report") == 0 ? 0 : 1;
}
