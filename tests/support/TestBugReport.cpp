// The crash reporter the tests start as "bugreport.exe". It records what it
// was given in "reporter.txt", reads the crash information block from the
// client's memory, keeps a copy of the log archive as "TempDump.seen",
// calls BuildCrashZip of the module the block names with the dump record
// "Crash.dmp", saves the archive it returns as "Report.zip" and then
// signals the client's event.
#include <dlfcn.h>
#include <link.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "login/crash/CrashReport.h"
#include "login/crash/CrashText.h"

namespace {

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t n) {
  return n + 4 <= b.size() ? std::uint32_t(b[n]) | std::uint32_t(b[n + 1]) << 8 | std::uint32_t(b[n + 2]) << 16 |
                                 std::uint32_t(b[n + 3]) << 24
                           : 0;
}

std::string Wide(const std::vector<unsigned char>& b, std::size_t n, std::size_t nMax) {
  std::vector<char16_t> text;
  for (std::size_t i = 0; i < nMax && n + 2 * i + 1 < b.size(); ++i) {
    const char16_t c = static_cast<char16_t>(b[n + 2 * i] | b[n + 2 * i + 1] << 8);
    if (c == 0) break;
    text.push_back(c);
  }
  text.push_back(0);
  return WideToPath(text.data(), text.size());
}

bool ReadRemote(pid_t nPid, std::uintptr_t nAddress, void* pOut, std::size_t nSize) {
  for (int nTry = 0; nTry < 200; ++nTry) {
    iovec local = {pOut, nSize};
    iovec remote = {reinterpret_cast<void*>(nAddress), nSize};
    if (process_vm_readv(nPid, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(nSize)) return true;
    usleep(5000);
  }
  return false;
}

std::string ReadFile(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::ostringstream report;
  report << "argc " << argc << "\n";
  for (int i = 0; i < argc; ++i) report << "argv" << i << " " << argv[i] << "\n";
  void* pEvent = nullptr;
  void* pProcess = nullptr;
  void* pBlock = nullptr;
  unsigned long nPid = 0;
  if (argc == 2 && std::sscanf(argv[1], "/buginfo:%p:%p:%p:%lu", &pEvent, &pProcess, &pBlock, &nPid) == 4) {
    const int nEvent = static_cast<int>(reinterpret_cast<std::intptr_t>(pEvent));
    const int nProcess = static_cast<int>(reinterpret_cast<std::intptr_t>(pProcess));
    // The process handle: which process the pidfd stands for.
    const std::string strInfo = ReadFile("/proc/self/fdinfo/" + std::to_string(nProcess));
    const std::size_t nAt = strInfo.find("Pid:");
    report << "process-pid " << (nAt == std::string::npos ? -1 : std::atol(strInfo.c_str() + nAt + 4)) << "\n";

    std::vector<unsigned char> block(4);
    const std::uintptr_t nBlock = reinterpret_cast<std::uintptr_t>(pBlock);
    if (ReadRemote(static_cast<pid_t>(nPid), nBlock, block.data(), 4) && U32(block, 0) >= crash_block::kFixedSize &&
        U32(block, 0) < 65536) {
      block.resize(U32(block, 0));
      ReadRemote(static_cast<pid_t>(nPid), nBlock, block.data(), block.size());
    }
    report << "block-size " << U32(block, 0) << "\n";
    report << "pid " << U32(block, crash_block::kProcessId) << "\n";
    report << "crash-thread " << U32(block, crash_block::kCrashThreadId) << "\n";
    report << "user-id " << U32(block, crash_block::kUserId) << "\n";
    report << "user-text " << Wide(block, crash_block::kUserIdText, crash_block::kUserIdTextChars) << "\n";
    report << "signal " << U32(block, crash_block::kFaultSignal) << "\n";
    report << "frames " << U32(block, crash_block::kFrames) << "\n";
    for (int i = 0; i < 5; ++i)
      report << "text" << i + 1 << " " << Wide(block, U32(block, crash_block::kTextOffsets + 4 * i), 4096) << "\n";
    const std::string strModule = Wide(block, crash_block::kModulePath, crash_block::kModulePathChars);
    report << "module " << strModule << "\n";

    std::ifstream logArchive("TempDump.dat", std::ios::binary);
    std::ofstream("TempDump.seen", std::ios::binary) << logArchive.rdbuf();

    void* pModule = strModule.empty() ? nullptr : dlopen(strModule.c_str(), RTLD_NOW | RTLD_LOCAL);
    link_map* pMap = nullptr;
    if (pModule != nullptr && dlinfo(pModule, RTLD_DI_LINKMAP, &pMap) == 0 && pMap != nullptr) {
      using PfnBuild = int (*)(std::intptr_t, std::intptr_t, std::intptr_t, const char16_t*, std::intptr_t, void**,
                               std::uint32_t*, std::intptr_t);
      const std::uintptr_t nEntry = pMap->l_addr + U32(block, crash_block::kBuildZipOffset);
      report << "offset-match " << (reinterpret_cast<void*>(nEntry) == dlsym(pModule, "BuildCrashZip")) << "\n";
      char szCwd[4096] = {};
      const std::string strDump = std::string(getcwd(szCwd, sizeof szCwd) ? szCwd : ".") + "/" + kCrashDumpName;
      std::vector<char16_t> wideDump(strDump.size() + 1);
      PathToWide(strDump, wideDump.data(), wideDump.size());
      void* pData = nullptr;
      std::uint32_t nLength = 0;
      const int nBuilt = reinterpret_cast<PfnBuild>(nEntry)(0, 0, 0, wideDump.data(), 0, &pData, &nLength, 0);
      report << "build " << nBuilt << " " << (nLength > 0) << "\n";
      if (nBuilt == 1) std::ofstream("Report.zip", std::ios::binary).write(static_cast<char*>(pData), nLength);
      std::free(pData);
    }
    std::ofstream("reporter.txt") << report.str();
    const char c = 'd';
    if (write(nEvent, &c, 1) != 1) return 2;
    return 0;
  }
  std::ofstream("reporter.txt") << report.str();
  return 1;
}
