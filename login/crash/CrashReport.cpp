/*
 * Keeps one heap block that describes the client, adds the fault data when a crash happens, and
 * leaves the log and dump as files for an outside reporter. SetupCrashReport leads to
 * InstallCrashHandler, which needs a finished block before the hooks go in, because RecordFault
 * writes into it without a check. After a fault, control passes from RecordFault in the signal
 * handler to HandleCrash on the worker, and both work on g_state. BuildCrashZip is a separate
 * entry point that meets the other steps only through the files and the password settings.
 */
#include "login/crash/CrashReport.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "framework/ByteWriter.h"
#include "framework/Helpers.h"
#include "framework/Unscrambler.h"
#include "host/core/Kernel.h"
#include "login/crash/CrashText.h"
#include "login/crash/CrashZip.h"
#include "platform/CrashHook.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/Library.h"
#include "platform/NamedMutex.h"
#include "platform/Paths.h"
#include "platform/System.h"

namespace {

namespace cb = crash_block;

// Packing the log and starting the reporter must end within this time: a
// crash inside the allocator, say, could block the worker for ever. The
// reporter itself is waited for without a limit.
constexpr int kPackLimitMs = 30000;
// Packed in place of the log when the kernel, its log centre or the log text is null, so the
// archive still gets an entry.
constexpr const char* kNoLogText = "CLoginMgr Singleton not exist, No Log...";

// Owns the block: BuildBlock allocates it and FreeBlock releases it. Both fields are set as the
// last step of building, so a failed build leaves them as they were.
struct stCrashState {
  unsigned char* pBlock = nullptr;
  std::size_t nBlockSize = 0;
};

stCrashState g_state;
// Changed only under g_installMutex, but atomic because CrashFilter and SetCrashUserId read it
// without the lock.
std::atomic<bool> g_bInstalled{false};
std::atomic<IKernel*> g_pLogKernel{nullptr};
std::mutex g_installMutex;

// Cuts at the last slash: "/opt/game/client" gives "/opt/game". A name without a slash, or one
// directly under the root, gives an empty text, which FindReporter skips.
std::string FolderOf(const std::string& strPath) {
  const std::size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

std::string ReadPassword(const char* szKey, const char* szDefault) {
  std::string strValue = platform::GetProfileString(kCrashSettingsSection, szKey, "", kCrashSettingsFile);
  return strValue.empty() ? std::string(szDefault) : strValue;
}

// --- in the signal handler: async-signal-safe only ---------------------------

void RecordFault(const platform::CrashFault& fault) {
  // Stores only into memory allocated at installation, since allocating or locking is not allowed
  // here. The casts to signed keep all the bits, and BlockU64 reads them back unsigned.
  CByteWriter block(g_state.pBlock, g_state.nBlockSize);
  block.U32(cb::kCrashThreadId, fault.nThreadId);
  block.I32(cb::kFaultSignal, fault.nSignal);
  block.I32(cb::kFaultCode, fault.nCode);
  block.I64(cb::kFaultAddress, static_cast<std::int64_t>(fault.nAddress));
  block.I64(cb::kFaultIp, static_cast<std::int64_t>(fault.nIp));
  block.I64(cb::kFaultSp, static_cast<std::int64_t>(fault.nSp));
  block.I64(cb::kFaultFp, static_cast<std::int64_t>(fault.nFp));
}

// --- on the worker thread, after a crash -----------------------------------

// Tells a launcher waiting on the semaphore named after the client program.
void ReleaseLauncherSemaphore() { platform::PostNamedSemaphore("kvdova.exe"); }

// Goes from the highest byte down, so the stored bytes 34 12 00 00 00 00 00 00 give 0x1234
// whatever the byte order of the machine.
std::uint64_t BlockU64(std::size_t nOffset) {
  std::uint64_t n = 0;
  for (int i = 7; i >= 0; --i) n = (n << 8) | g_state.pBlock[nOffset + static_cast<std::size_t>(i)];
  return n;
}

// Put together unsigned and converted at the end, so a negative signal code survives: FF FF FF FF
// gives -1.
std::int32_t BlockI32(std::size_t nOffset) {
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | g_state.pBlock[nOffset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(n);
}

// Walks the stack from the registers RecordFault stored and keeps the result twice, as numbers in
// the block and as text in the dump file. It has to run before RunReporter, which hands out the
// block's address.
void WriteCrashDump() {
  const std::vector<std::uint64_t> frames =
      platform::CollectCrashFrames(BlockU64(cb::kFaultIp), BlockU64(cb::kFaultSp), BlockU64(cb::kFaultFp), cb::kMaxFrames);
  CByteWriter block(g_state.pBlock, g_state.nBlockSize);
  block.U32(cb::kFrames, static_cast<std::uint32_t>(frames.size()));
  // The count takes four bytes, so frame 0 lies at 132 and frame 88 at 836. That one ends at 844,
  // just below kModulePath at 848, so more than kMaxFrames entries would run into the module path.
  for (std::size_t i = 0; i < frames.size(); ++i) block.I64(cb::kFrames + 4 + 8 * i, static_cast<std::int64_t>(frames[i]));

  char szLine[768];
  std::string strDump;
  auto line = [&](const char* szFormat, auto... args) {
    SafeSprintf(szLine, sizeof szLine, szFormat, args...);
    strDump += szLine;
  };
  line("signal %d (code %d)\n", BlockI32(cb::kFaultSignal), BlockI32(cb::kFaultCode));
  line("address 0x%016llx\n", static_cast<unsigned long long>(BlockU64(cb::kFaultAddress)));
  line("process %d\nthread %d\n", static_cast<int>(platform::ProcessId()), BlockI32(cb::kCrashThreadId));
  line("stack 0x%016llx\n", static_cast<unsigned long long>(BlockU64(cb::kFaultSp)));
  line("frames %d\n", static_cast<int>(frames.size()));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    std::string strLibrary, strSymbol;
    std::uint64_t nOffset = 0;
    // An address that cannot be resolved still gets a line, with "?" and offset 0, so the lines
    // agree with the frame count written above.
    const bool bKnown = platform::DescribeAddress(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(frames[i])),
                                                  strLibrary, nOffset, strSymbol);
    line("#%d 0x%016llx %s+0x%llx %s\n", static_cast<int>(i), static_cast<unsigned long long>(frames[i]),
         bKnown ? strLibrary.c_str() : "?", static_cast<unsigned long long>(bKnown ? nOffset : 0), strSymbol.c_str());
  }
  platform::WritePrivateFile(kCrashDumpName, strDump.data(), strDump.size());
}

// The folder of the running program comes before the client folder, and the first executable match
// wins. With an empty result RunReporter returns, and the packed log and the dump stay on disk.
std::string FindReporter() {
  for (const std::string& strFolder : {FolderOf(platform::ExecutablePath()), platform::ClientFolder()}) {
    if (strFolder.empty()) continue;
    const std::string strPath = strFolder + "/" + kCrashReporterName;
    if (platform::IsExecutableFile(strPath.c_str())) return strPath;
  }
  return std::string();
}

// Starts the reporter and waits until it writes to the event or ends.
void RunReporter() {
  const std::string strReporter = FindReporter();
  if (strReporter.empty()) return;
  platform::CrashReporterLink link;
  if (!platform::OpenCrashReporterLink(link)) return;
  char szArgument[200];
  SafeSprintf(szArgument, sizeof szArgument, "/buginfo:%p:%p:%p:%lu", reinterpret_cast<void*>(link.nEvent),
              reinterpret_cast<void*>(link.nProcess), static_cast<void*>(g_state.pBlock),
              static_cast<unsigned long>(platform::ProcessId()));
  const char* argv[] = {"bugreport", szArgument, nullptr};
  // The limit of kPackLimitMs covers only the work up to this start, so the start is announced
  // before the wait, which has no limit. A failed start skips both, and the link is closed either
  // way.
  if (platform::StartCrashReporter(link, strReporter.c_str(), argv) > 0) {
    platform::CrashReporterStarted();
    platform::WaitCrashReporter(link);
  }
  platform::CloseCrashReporterLink(link);
}

// The launcher is released first, so it does not wait for the slower steps. The reporter comes
// last because it collects what the two steps before it leave behind. PackCrashLog catches its own
// exceptions, so running out of memory there does not stop the dump from being written.
void HandleCrash() {
  try {
    ReleaseLauncherSemaphore();
    PackCrashLog();
    WriteCrashDump();
    RunReporter();
  } catch (...) {
    // Out of memory while crashing: the process ends all the same.
  }
}

// --- building the block ------------------------------------------------------

void PutWide(CByteWriter& block, std::size_t nOffset, std::string_view text, std::size_t nChars) {
  // nChars includes the terminator, so 60 leaves room for 59 units. A text that does not fit is
  // dropped whole, not cut. The loop writes no terminator, so the field must be zero beforehand:
  // calloc sees to that in BuildBlock, Fill in SetCrashUserId.
  std::vector<char16_t> wide(nChars, 0);
  if (!PathToWide(text, wide.data(), nChars)) return;
  for (std::size_t i = 0; i < nChars && wide[i]; ++i) block.U16(nOffset + 2 * i, wide[i]);
}

bool BuildBlock(const char* szUpdaterPath, int nMajor, int nMinor, int nBuild) {
  const std::string strExe = platform::ExecutablePath();
  // The order is part of the layout: text i is found through the offset stored at kTextOffsets + 4
  // * i.
  const std::string texts[5] = {"Kvzm", "KvOrvane", szUpdaterPath ? szUpdaterPath : "", "kvdova.exe", strExe};
  std::size_t nSize = cb::kFixedSize;
  std::vector<char16_t> wide[5];
  for (int i = 0; i < 5; ++i) {
    // One byte of input gives at most one UTF-16 unit, so the byte count plus a terminator is
    // enough room for any path.
    wide[i].assign(texts[i].size() + 1, 0);
    PathToWide(texts[i], wide[i].data(), wide[i].size());
    // Counts the terminator too: "Kvzm" adds 10 bytes. The sum must be complete before the
    // allocation, as the block never grows.
    nSize += 2 * (std::char_traits<char16_t>::length(wide[i].data()) + 1);
  }
  // The zeros are needed: text terminators and fields that are not filled in below are never
  // written.
  unsigned char* pBlock = static_cast<unsigned char*>(std::calloc(1, nSize));
  if (pBlock == nullptr) return false;
  CByteWriter block(pBlock, nSize);
  block.U32(cb::kTotalSize, static_cast<std::uint32_t>(nSize));
  block.U32(cb::kProcessId, platform::ProcessId());
  block.U32(cb::kInstallThreadId, platform::CurrentThreadId());
  block.U32(cb::kUserId, kProvisionalCrashUserId);
  block.U32(cb::kLanguageId, 2052);
  PutWide(block, cb::kUserIdText, std::to_string(kProvisionalCrashUserId), cb::kUserIdTextChars);

  std::string strLibrary, strSymbol;
  std::uint64_t nOffset = 0;
  // Finds the library that holds BuildCrashZip and the function's offset in it, so the reporter
  // can reach the function in its own copy of that library.
  if (platform::DescribeAddress(reinterpret_cast<const void*>(&BuildCrashZip), strLibrary, nOffset, strSymbol)) {
    const std::string strModule = platform::RealPath(strLibrary.c_str());
    // The path stays empty when the function is part of the program itself. Real paths are
    // compared, so reaching the same file through a link does not count as a different module.
    if (!strModule.empty() && strModule != platform::RealPath(strExe.c_str()))
      PutWide(block, cb::kModulePath, strModule, cb::kModulePathChars);
    block.U32(cb::kBuildZipOffset, static_cast<std::uint32_t>(nOffset));
  }
  std::size_t nAt = cb::kFixedSize;
  for (int i = 0; i < 5; ++i) {
    // Offsets count from the start of the block: the first text lies at 1528 and, after "Kvzm" and
    // its terminator, the second at 1538.
    block.U32(cb::kTextOffsets + 4 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(nAt));
    for (const char16_t* p = wide[i].data(); *p; ++p, nAt += 2) block.U16(nAt, *p);
    nAt += 2;
  }
  block.U16(cb::kVersionMajor, static_cast<std::uint32_t>(nMajor));
  block.U16(cb::kVersionMinor, static_cast<std::uint32_t>(nMinor));
  block.U32(cb::kVersionBuild, static_cast<std::uint32_t>(nBuild));
  block.U8(1520, 1).U8(1521, 1);
  g_state.pBlock = pBlock;
  g_state.nBlockSize = nSize;
  return true;
}

// Call it only with the hooks removed or never installed, because RecordFault writes through this
// pointer.
void FreeBlock() {
  std::free(g_state.pBlock);
  g_state.pBlock = nullptr;
  g_state.nBlockSize = 0;
}

// Undoes the installation when the plug-in is unloaded, so no handler or
// thread is left pointing into unmapped code.
struct CUnloadGuard {
  // Destroyed before the globals declared above it, so the mutex and the state still exist here.
  // Without an installation the call returns at once.
  ~CUnloadGuard() { UninstallCrashHandler(); }
} g_unloadGuard;

}  // namespace

std::string CrashLogArchivePassword() {
  return ReadPassword(kLogPasswordKey, MV_TEXT("q7#Vm2!xL9@tR4$zK8%nB3^wY6&cH1*pJ5(eF0)gD2-sA7+uQ["));
}

std::string CrashDumpArchivePassword() { return ReadPassword(kDumpPasswordKey, MV_TEXT("kvd")); }

// The kernel is only borrowed. Its owner should set null here before destroying it, and
// PackCrashLog then uses kNoLogText.
void SetCrashLogKernel(IKernel* pKernel) { g_pLogKernel = pKernel; }

void ReadClientVersion(const char* szFolder, int& nMajor, int& nMinor, int& nBuild) {
  const std::string strPath = std::string(szFolder ? szFolder : "") + "/version.ini";
  const std::string strValue = platform::GetProfileString("public", "Revision", "", strPath.c_str());
  // Reading stops at the first character that is not a digit. 12345678 splits into 12, 34 and
  // 5678. The number has to fit in 32 bits, or it wraps.
  std::uint32_t n = 0;
  for (char c : strValue) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<std::uint32_t>(c - '0');
  }
  nMajor = static_cast<int>(n / 1000000);
  nMinor = static_cast<int>((n / 10000) % 100);
  nBuild = static_cast<int>(n % 10000);
}

const unsigned char* CrashInfoBlock() { return g_state.pBlock; }

void SetupCrashReport() {
  static std::atomic<bool> s_bDone{false};
  // The exchange lets exactly one caller through, even when threads race. The flag is set before
  // the work, so a failed set-up is not tried again from here.
  if (s_bDone.exchange(true)) return;
  try {
    int nMajor = 0, nMinor = 0, nBuild = 0;
    ReadClientVersion(FolderOf(platform::ExecutablePath()).c_str(), nMajor, nMinor, nBuild);
    InstallCrashHandler((platform::ClientFolder() + "/liveupdate.exe").c_str(), nMajor, nMinor, nBuild);
  } catch (...) {
    // Without memory at start the client runs without crash reports.
  }
}

bool InstallCrashHandler(const char* szUpdaterPath, int nMajor, int nMinor, int nBuild) {
  std::lock_guard<std::mutex> lock(g_installMutex);
  // A second installation reports success but keeps the first block, so its arguments have no
  // effect.
  if (g_bInstalled) return true;
  if (!BuildBlock(szUpdaterPath, nMajor, nMinor, nBuild)) return false;
  // A crash can arrive as soon as the hooks are in, so the block must already be in g_state. If
  // they fail, the block is freed and a later call can start afresh.
  if (!platform::InstallCrashHooks(&RecordFault, &HandleCrash, kCrashExitCode, kPackLimitMs)) {
    FreeBlock();
    return false;
  }
  // Must precede CrashFilter, which does nothing while the flag is false.
  g_bInstalled = true;
  CrashFilter();
  return true;
}

void UninstallCrashHandler() {
  std::lock_guard<std::mutex> lock(g_installMutex);
  // Cleared first, so later CrashFilter calls no longer put the hooks back. The hooks then go
  // before the block they write to.
  if (!g_bInstalled.exchange(false)) return;
  platform::UninstallCrashHooks();
  FreeBlock();
}

void CrashFilter() {
  if (g_bInstalled) platform::RestoreCrashHooks();
}

void SetCrashUserId(unsigned nId) {
  CrashFilter();
  if (!g_bInstalled || g_state.pBlock == nullptr) return;
  CByteWriter block(g_state.pBlock, g_state.nBlockSize);
  block.U32(cb::kUserId, nId);
  // PutWide adds no terminator, so without this, changing 4000 to 57 would leave "5700".
  block.Fill(cb::kUserIdText, 0, 2 * cb::kUserIdTextChars);
  PutWide(block, cb::kUserIdText, std::to_string(nId), cb::kUserIdTextChars);
}

void PackCrashLog() {
  try {
    const std::string strPassword = CrashLogArchivePassword();
    IKernel* pKernel = g_pLogKernel.load();
    ILogCenter* pLogCenter = pKernel ? pKernel->GetLogCenter() : nullptr;
    const char* szLog = pLogCenter ? pLogCenter->GetLogText() : nullptr;
    if (szLog == nullptr) szLog = kNoLogText;
    // Packed from memory: no plain copy of the log is left on disk.
    CCrashZipWriter archive;
    // If either step fails, the archive's destructor drops the temporary file and an earlier
    // "TempDump.dat" stays as it was.
    if (archive.Create(kLogArchiveName, strPassword.c_str()) && archive.Add(kCrashLogName, szLog, std::strlen(szLog)))
      archive.Close();
  } catch (...) {
    // Out of memory: no archive this time.
  }
}

extern "C" int BuildCrashZip(std::intptr_t, std::intptr_t, std::intptr_t, const char16_t* szDumpPath, std::intptr_t,
                             void** ppData, std::uint32_t* pnLength, std::intptr_t) {
  // No exception may cross the C interface, so each one becomes 0. The two outputs are written
  // only on the way to returning 1.
  try {
    CCrashZipWriter archive;
    if (!archive.Create(kDumpArchiveName, CrashDumpArchivePassword().c_str())) return 0;
    if (szDumpPath != nullptr) {
      const std::string strPath = WideToPath(szDumpPath, PATH_MAX);
      // Accepts both separators, so "/tmp/Crash.dmp" and "C:\tmp\Crash.dmp" both give the entry
      // name "Crash.dmp".
      const std::size_t nSlash = strPath.find_last_of("/\\");
      const std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
      std::string strDump;
      // The result of Add is not used: a dump that cannot be read or added does not keep the log
      // from being delivered.
      if (!strName.empty() && platform::ReadWholeFile(strPath.c_str(), strDump))
        archive.Add(strName.c_str(), strDump.data(), strDump.size());
    }
    std::string strLog;
    // An archive that cannot be read is kept for a later try.
    if (ReadCrashZipEntry(kLogArchiveName, CrashLogArchivePassword().c_str(), kCrashLogName, strLog)) {
      platform::DeleteFile(kLogArchiveName);
      archive.Add(kCrashLogName, strLog.data(), strLog.size());
    }
    if (!archive.Close()) return 0;
    std::string strZip;
    const bool bRead = platform::ReadWholeFile(kDumpArchiveName, strZip);
    // The archive on disk is only a step on the way to memory, so it goes whether or not it could
    // be read.
    platform::DeleteFile(kDumpArchiveName);
    if (!bRead || strZip.empty() || ppData == nullptr || pnLength == nullptr || strZip.size() > UINT32_MAX) return 0;
    void* pData = std::malloc(strZip.size());
    if (pData == nullptr) return 0;
    std::memcpy(pData, strZip.data(), strZip.size());
    *ppData = pData;
    *pnLength = static_cast<std::uint32_t>(strZip.size());
    return 1;
  } catch (...) {
    return 0;
  }
}
