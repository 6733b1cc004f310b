#pragma once
// Crash reporting for the whole client process. At start the login manager
// builds the crash information block and installs the crash handlers
// (sigaction on an alternate signal stack, so a stack overflow is caught
// too). On a crash the handler records the fault in the block and wakes a
// worker thread started at set-up, which packs the client log into
// "TempDump.dat", writes the dump record "Crash.dmp", starts the crash
// reporter "bugreport.exe" and waits until it is done; then the process
// ends with kCrashExitCode. The handler itself does only async-signal-safe
// work. The reporter loads the login plug-in and calls BuildCrashZip.
//
// Reporter command line: argv {"bugreport", "/buginfo:%p:%p:%p:%lu"} with
// the write end of a pipe (the event: the reporter writes a byte or closes
// it when done), a pidfd of the client (the process handle), the block's
// address and the client's pid. The reporter reads the block from the
// client's memory (process_vm_readv).
#include <cstddef>
#include <cstdint>
#include <string>

class IKernel;

constexpr int kCrashExitCode = 4660;
constexpr unsigned kProvisionalCrashUserId = 4000;

// Files, all in the current folder.
constexpr const char* kCrashLogName = "Client.log";
constexpr const char* kLogArchiveName = "TempDump.dat";
constexpr const char* kDumpArchiveName = "Dump.zip";
// Our dump record, the stand-in for the minidump: signal, address, thread
// and backtrace as text. The reporter hands its path to BuildCrashZip.
constexpr const char* kCrashDumpName = "Crash.dmp";
constexpr const char* kCrashReporterName = "bugreport.exe";

// The archive passwords, shared with the crash reporter. Settings file,
// section and keys; the defaults are used when a key is missing or empty.
constexpr const char* kCrashSettingsFile = ".\\config\\crashreport.ini";
constexpr const char* kCrashSettingsSection = "CrashReport";
constexpr const char* kLogPasswordKey = "LogArchivePassword";
constexpr const char* kDumpPasswordKey = "DumpArchivePassword";
std::string CrashLogArchivePassword();
std::string CrashDumpArchivePassword();

// The crash information block (little-endian): 1528 bytes and five wide
// texts after them. Offsets the reporter reads.
namespace crash_block {
constexpr std::size_t kTotalSize = 0;
constexpr std::size_t kProcessId = 16;
constexpr std::size_t kInstallThreadId = 20;
constexpr std::size_t kCrashThreadId = 24;
constexpr std::size_t kUserId = 28;
constexpr std::size_t kLanguageId = 44;
// Our fault record in place of the exception record (80 bytes): int32
// signal, int32 code, then uint64 fault address, instruction pointer, stack
// pointer and frame pointer.
constexpr std::size_t kFault = 48;
constexpr std::size_t kFaultSize = 80;
constexpr std::size_t kFaultSignal = kFault + 0;
constexpr std::size_t kFaultCode = kFault + 4;
constexpr std::size_t kFaultAddress = kFault + 8;
constexpr std::size_t kFaultIp = kFault + 16;
constexpr std::size_t kFaultSp = kFault + 24;
constexpr std::size_t kFaultFp = kFault + 32;
// The backtrace in place of the thread context (716 bytes): uint32 count,
// then up to 89 uint64 code addresses, innermost first.
constexpr std::size_t kFrames = 128;
constexpr std::size_t kMaxFrames = 89;
constexpr std::size_t kModulePath = 848;  // 260 wide characters
constexpr std::size_t kModulePathChars = 260;
constexpr std::size_t kBuildZipOffset = 1368;
constexpr std::size_t kUserIdText = 1372;  // 60 wide characters
constexpr std::size_t kUserIdTextChars = 60;
constexpr std::size_t kTextOffsets = 1492;  // five uint32
constexpr std::size_t kVersionMajor = 1512;
constexpr std::size_t kVersionMinor = 1514;
constexpr std::size_t kVersionBuild = 1516;
constexpr std::size_t kFixedSize = 1528;
}  // namespace crash_block

// Called once by the login manager's start: builds the block and installs
// the handlers (InstallCrashHandler with the updater path and the version
// of "version.ini"). Later calls do nothing.
void SetupCrashReport();
bool InstallCrashHandler(const char* szUpdaterPath, int nMajor, int nMinor, int nBuild);
// Restores the handlers that were there before and stops the worker; run
// when the plug-in is unloaded.
void UninstallCrashHandler();

// Re-installs the handlers (and the alternate stack of the installing
// thread) where other code replaced them, then stores the id and its
// decimal text in the block.
void SetCrashUserId(unsigned nId);
// Puts the crash handlers back where other code replaced them; cheap when
// nothing changed (the login manager calls it on every third update).
void CrashFilter();

// Packs the log centre's whole log into "TempDump.dat" with the log-archive
// password. The log comes from the kernel set below (the login manager's),
// or is "CLoginMgr Singleton not exist, No Log..." without one.
void PackCrashLog();
void SetCrashLogKernel(IKernel* pKernel);

// The version of "version.ini" in the folder (its "Revision" of section
// "public" as major * 1000000 + minor * 10000 + build; 0.0.0 when missing).
void ReadClientVersion(const char* szFolder, int& nMajor, int& nMinor, int& nBuild);

// The block, for tests; null before InstallCrashHandler.
const unsigned char* CrashInfoBlock();

#define MV_CRASH_EXPORT __attribute__((visibility("default")))

// The reporter's callback, eight arguments: the fourth is the wide path of
// the dump record (may be null), the sixth receives a malloc'd copy of
// "Dump.zip" (the reporter frees it) and the seventh its length. 1 with
// data, else 0.
extern "C" MV_CRASH_EXPORT int BuildCrashZip(std::intptr_t a1, std::intptr_t a2, std::intptr_t a3,
                                             const char16_t* szDumpPath, std::intptr_t a5, void** ppData,
                                             std::uint32_t* pnLength, std::intptr_t a8);
