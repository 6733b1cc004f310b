/*
 * Exercises the crash reporting of the client from the inside and from the outside. The first
 * tests call the helpers directly in a temporary client folder: version and password lookup,
 * packing the log, building the report archive, filling the info block and refreshing the signal
 * handler. The last two start a child process that crashes, then judge it by its exit status and
 * by the files it and the reporter leave. PackCrashLog has to run before BuildCrashZip, because
 * the latter takes the log archive and packs its text again under the dump password. Handler and
 * kernel pointer are process-wide, so each test that sets them also clears them.
 */
#include "login/crash/CrashReport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/core/StandInHost.h"
#include "login/crash/CrashText.h"
#include "login/crash/CrashZip.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "tests/support/TempClientFolder.h"

namespace {

// The two passwords differ so that a test can tell which one sealed an archive; the finished
// report must not open with the log password.
constexpr const char* kLogPassword = "a configured log password of fifty characters .!?";
constexpr const char* kDumpPassword = "xyz";

// Yields -1 when the file is missing, so a comparison with 0600 also proves that it exists.
int FileMode(const std::string& strPath) {
  struct stat st;
  return stat(strPath.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// One unit per byte plus one for the terminator. The string keeps this full size, so its end is
// marked by the zero inside and it is passed on through c_str().
std::u16string Wide(const std::string& strPath) {
  std::u16string wide(strPath.size() + 1, u'\0');
  EXPECT_TRUE(PathToWide(strPath, &wide[0], wide.size()));
  return wide;
}

class Crash : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.Path().empty());
    m_folder.Write("config/crashreport.ini", std::string("[CrashReport]\nLogArchivePassword=") + kLogPassword +
                                                 "\nDumpArchivePassword=" + kDumpPassword + "\n");
  }
  // A fatal assertion can leave a test before its own reset, when the host on its stack is already
  // gone. Clearing the pointer here keeps the next test from reaching that dead kernel.
  void TearDown() override { SetCrashLogKernel(nullptr); }

  // A failed read is recorded without ending the test, so the caller's comparison still runs on
  // whatever was read.
  std::string Entry(const std::string& strArchive, const char* szPassword, const char* szName) {
    std::string strData;
    EXPECT_TRUE(ReadCrashZipEntry(strArchive.c_str(), szPassword, szName, strData)) << strArchive << " " << szName;
    return strData;
  }

  testsupport::CTempClientFolder m_folder;
};

// The revision packs three numbers in decimal: 1020345 is 1 * 1000000 + 2 * 10000 + 345. The
// largest 32-bit value, 4294967295, splits the same way into 4294, 96 and 7295, which a signed
// parse would miss. Section and key match in either case, and a missing file or a non-number gives
// zeros.
TEST_F(Crash, VersionComesFromTheRevisionOfVersionIni) {
  struct Case {
    const char* szIni;
    int nMajor, nMinor, nBuild;
  } cases[] = {{"[public]\nRevision=1020345\n", 1, 2, 345},
               {"[PUBLIC]\nrevision = 4294967295\n", 4294, 96, 7295},
               {"[public]\nRevision=abc\n", 0, 0, 0},
               {nullptr, 0, 0, 0}};
  for (const Case& c : cases) {
    platform::DeleteFile("version.ini");
    if (c.szIni) m_folder.Write("version.ini", c.szIni);
    // Starting from -1 shows that the zeros of the failing cases are written by the call.
    int nMajor = -1, nMinor = -1, nBuild = -1;
    ReadClientVersion(m_folder.Path().c_str(), nMajor, nMinor, nBuild);
    EXPECT_EQ(nMajor, c.nMajor);
    EXPECT_EQ(nMinor, c.nMinor);
    EXPECT_EQ(nBuild, c.nBuild);
  }
}

TEST_F(Crash, PasswordsComeFromTheSettingsWithDefaultsOfTheirForm) {
  EXPECT_EQ(CrashLogArchivePassword(), kLogPassword);
  EXPECT_EQ(CrashDumpArchivePassword(), kDumpPassword);
  // One key is now empty and the other absent, and both must fall back to a default. The changed
  // results also show that the settings are read again on each call.
  m_folder.Write("config/crashreport.ini", "[CrashReport]\nLogArchivePassword=\n");
  const std::string strLog = CrashLogArchivePassword();
  const std::string strDump = CrashDumpArchivePassword();
  EXPECT_EQ(strLog.size(), 50u);
  for (char c : strLog) EXPECT_TRUE(std::isprint(static_cast<unsigned char>(c)));
  ASSERT_EQ(strDump.size(), 3u);
  for (char c : strDump) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)));
}

TEST_F(Crash, PackCrashLogArchivesTheHostLogPrivately) {
  harness::CStandInHost host;
  host.Kernel().GetLogCenter()->Print("MistvaleLog", "line %d", 1);
  host.Kernel().GetLogCenter()->Print("Other", "line %d", 2);
  // The host's own log file is no business of the crash archive.
  m_folder.Write("Client.log", "the host's own log");
  SetCrashLogKernel(&host.Kernel());
  PackCrashLog();
  EXPECT_EQ(FileMode(kLogArchiveName), 0600);
  EXPECT_EQ(Entry(kLogArchiveName, kLogPassword, "Client.log"), "[MistvaleLog] line 1\n[Other] line 2\n");
  std::string strData;
  // Neither a wrong password nor none at all may open the entry, so the log is really encrypted.
  EXPECT_FALSE(ReadCrashZipEntry(kLogArchiveName, "wrong", "Client.log", strData));
  EXPECT_FALSE(ReadCrashZipEntry(kLogArchiveName, nullptr, "Client.log", strData));
  ASSERT_TRUE(m_folder.Read("Client.log", strData));
  EXPECT_EQ(strData, "the host's own log");

  // Without a kernel there is no log to fetch, yet an archive is still written: a fixed text
  // replaces the earlier lines.
  SetCrashLogKernel(nullptr);
  PackCrashLog();
  EXPECT_EQ(Entry(kLogArchiveName, kLogPassword, "Client.log"), "CLoginMgr Singleton not exist, No Log...");
}

TEST_F(Crash, BuildCrashZipPacksTheDumpAndTheLog) {
  for (bool bWithDump : {true, false}) {
    // Needed in each round, since the BuildCrashZip call of the round before has removed the log
    // archive.
    PackCrashLog();
    m_folder.Write("dumps/Crash.dmp", "signal 11\n");
    const std::u16string dumpPath = Wide(m_folder.Path() + "/dumps/Crash.dmp");
    void* pData = nullptr;
    std::uint32_t nLength = 0;
    // The dump file exists in both rounds; only the path handed over decides whether it is packed.
    ASSERT_EQ(BuildCrashZip(0, 0, 0, bWithDump ? dumpPath.c_str() : nullptr, 0, &pData, &nLength, 0), 1);
    ASSERT_NE(pData, nullptr);
    m_folder.Write("report.zip", std::string(static_cast<char*>(pData), nLength));
    // The buffer comes from malloc and belongs to the caller.
    std::free(pData);
    EXPECT_FALSE(m_folder.Exists(kLogArchiveName));
    EXPECT_FALSE(m_folder.Exists(kDumpArchiveName));
    EXPECT_EQ(Entry("report.zip", kDumpPassword, "Client.log"), "CLoginMgr Singleton not exist, No Log...");
    std::string strData;
    EXPECT_EQ(ReadCrashZipEntry("report.zip", kDumpPassword, "Crash.dmp", strData), bWithDump);
    if (bWithDump) {
      EXPECT_EQ(strData, "signal 11\n");
    }
    EXPECT_FALSE(ReadCrashZipEntry("report.zip", kLogPassword, "Client.log", strData));
  }
}

TEST_F(Crash, DamagedLogArchivesAreKept) {
  PackCrashLog();
  std::string strGood;
  ASSERT_TRUE(m_folder.Read(kLogArchiveName, strGood));
  std::string strFlipped = strGood;
  // The fixed part of a zip local header is 30 bytes and the name Client.log takes 10, so offset
  // 40 lies just behind the name.
  strFlipped[40] ^= 0x55;  // inside the encrypted data
  const std::string damaged[] = {"not a zip at all", strGood.substr(0, strGood.size() / 2), strFlipped,
                                 strGood.substr(0, 30) + std::string(4096, '\xff') + strGood.substr(30)};
  for (const std::string& strBytes : damaged) {
    m_folder.Write(kLogArchiveName, strBytes);
    std::string strData;
    EXPECT_FALSE(ReadCrashZipEntry(kLogArchiveName, kLogPassword, "Client.log", strData));
    void* pData = nullptr;
    std::uint32_t nLength = 0;
    // A damaged log does not fail the report. Unlike a good archive, which is consumed, the
    // unreadable one stays on disk.
    EXPECT_EQ(BuildCrashZip(0, 0, 0, nullptr, 0, &pData, &nLength, 0), 1);
    std::free(pData);
    EXPECT_TRUE(m_folder.Exists(kLogArchiveName));
  }
}

// Joins little-endian byte pairs, so the offset needs no alignment. Reading ends with the
// terminator, which is kept, or after nMax units if there is none.
std::string BlockText(const unsigned char* pBlock, std::size_t nOffset, std::size_t nMax) {
  std::vector<char16_t> text;
  for (std::size_t i = 0; i < nMax; ++i) {
    const char16_t c = static_cast<char16_t>(pBlock[nOffset + 2 * i] | pBlock[nOffset + 2 * i + 1] << 8);
    text.push_back(c);
    if (c == 0) break;
  }
  return WideToPath(text.data(), text.size());
}

std::uint32_t BlockU32(const unsigned char* p, std::size_t n) {
  return std::uint32_t(p[n]) | std::uint32_t(p[n + 1]) << 8 | std::uint32_t(p[n + 2]) << 16 | std::uint32_t(p[n + 3]) << 24;
}

TEST_F(Crash, TheBlockCarriesTheClientsFacts) {
  struct sigaction before;
  // Kept to check at the end that uninstalling restores exactly the action found here.
  sigaction(SIGSEGV, nullptr, &before);
  ASSERT_TRUE(InstallCrashHandler("/client/liveupdate.exe", 1, 2, 345));
  const unsigned char* pBlock = CrashInfoBlock();
  ASSERT_NE(pBlock, nullptr);
  EXPECT_EQ(BlockU32(pBlock, crash_block::kProcessId), std::uint32_t(getpid()));
  EXPECT_EQ(BlockU32(pBlock, crash_block::kUserId), 4000u);
  EXPECT_EQ(BlockText(pBlock, crash_block::kUserIdText, 60), "4000");
  EXPECT_EQ(BlockU32(pBlock, crash_block::kLanguageId), 2052u);
  EXPECT_EQ(BlockU32(pBlock, crash_block::kTextOffsets), crash_block::kFixedSize);
  char szExe[4096] = {};
  // readlink adds no terminator; the zeroed buffer and the byte held back supply it.
  ASSERT_GT(readlink("/proc/self/exe", szExe, sizeof szExe - 1), 0);
  const std::string texts[] = {"Kvzm", "KvOrvane", "/client/liveupdate.exe", "kvdova.exe", szExe};
  std::size_t nEnd = crash_block::kFixedSize;
  for (int i = 0; i < 5; ++i) {
    // The texts lie back to back in UTF-16, each with its terminator. "Kvzm" takes 2 * (4 + 1) =
    // 10 bytes, so the second text starts at kFixedSize + 10.
    EXPECT_EQ(BlockU32(pBlock, crash_block::kTextOffsets + 4 * i), nEnd);
    EXPECT_EQ(BlockText(pBlock, nEnd, 4096), texts[i]);
    nEnd += 2 * (texts[i].size() + 1);
  }
  // The block begins with its own total length, which is the end of the last text.
  EXPECT_EQ(BlockU32(pBlock, 0), nEnd);
  EXPECT_EQ(pBlock[crash_block::kVersionMajor], 1);
  EXPECT_EQ(pBlock[crash_block::kVersionMinor], 2);
  EXPECT_EQ(BlockU32(pBlock, crash_block::kVersionBuild), 345u);
  EXPECT_EQ(BlockText(pBlock, crash_block::kModulePath, 260), "") << "BuildCrashZip is in this executable";

  // The installed block is changed in place, number and text together, so the pointer taken
  // earlier sees the new id.
  SetCrashUserId(123456789);
  EXPECT_EQ(BlockU32(pBlock, crash_block::kUserId), 123456789u);
  EXPECT_EQ(BlockText(pBlock, crash_block::kUserIdText, 60), "123456789");

  // Whoever replaces the handler, the next filter refresh puts ours back.
  struct sigaction ours, now;
  sigaction(SIGSEGV, nullptr, &ours);
  ASSERT_TRUE(ours.sa_flags & SA_SIGINFO);
  signal(SIGSEGV, SIG_DFL);
  CrashFilter();
  sigaction(SIGSEGV, nullptr, &now);
  EXPECT_EQ(now.sa_sigaction, ours.sa_sigaction);

  UninstallCrashHandler();
  // The block ends with the handler; pBlock must not be read from here on.
  EXPECT_EQ(CrashInfoBlock(), nullptr);
  sigaction(SIGSEGV, nullptr, &now);
  EXPECT_EQ(reinterpret_cast<void*>(now.sa_handler), reinterpret_cast<void*>(before.sa_handler));
}

TEST_F(Crash, TheRefreshPutsTheAlternateStackBackOnTheInstallingThreadOnly) {
  ASSERT_TRUE(InstallCrashHandler("/client/liveupdate.exe", 0, 0, 0));
  stack_t current{};
  ASSERT_EQ(sigaltstack(nullptr, &current), 0);
  ASSERT_FALSE(current.ss_flags & SS_DISABLE);
  void* const pOurs = current.ss_sp;

  stack_t off{};
  off.ss_flags = SS_DISABLE;
  // Alternate signal stacks belong to a thread, so this switches off only the one of the
  // installing thread.
  ASSERT_EQ(sigaltstack(&off, nullptr), 0);
  stack_t other{};
  // The other thread refreshes first, while our stack is free: it must neither take that stack nor
  // repair the installing thread from afar.
  std::thread([&other] {
    CrashFilter();
    sigaltstack(nullptr, &other);
  }).join();
  EXPECT_TRUE((other.ss_flags & SS_DISABLE) || other.ss_sp != pOurs) << "another thread gets no stack of ours";
  sigaltstack(nullptr, &current);
  EXPECT_TRUE(current.ss_flags & SS_DISABLE);

  CrashFilter();
  sigaltstack(nullptr, &current);
  EXPECT_FALSE(current.ss_flags & SS_DISABLE);
  EXPECT_EQ(current.ss_sp, pOurs);
  UninstallCrashHandler();
}

// Splits each line at its first space, so a value may hold spaces itself: "build 1 1" gives "1 1".
// Without a report the map is empty, and looking up a key then yields an empty text.
std::map<std::string, std::string> ReadReport(const testsupport::CTempClientFolder& folder) {
  std::string strText;
  folder.Read("reporter.txt", strText);
  std::map<std::string, std::string> values;
  std::istringstream in(strText);
  for (std::string strLine; std::getline(in, strLine);) {
    const std::size_t nSpace = strLine.find(' ');
    if (nSpace != std::string::npos) values[strLine.substr(0, nSpace)] = strLine.substr(nSpace + 1);
  }
  return values;
}

// A child client crashes; it must end with 4660, which a POSIX parent sees
// modulo 256.
int RunCrashingChild(const char* szMode) {
  const char* argv[] = {"mistvale-crash-child", szMode, nullptr};
  const int nPid = platform::SpawnProcess(MV_CRASH_CHILD, argv);
  EXPECT_GT(nPid, 0);
  return platform::WaitProcess(nPid, 60000);
}

TEST_F(Crash, CrashingClientsStartTheReporterAndEndWith4660) {
  // The link puts the test reporter where the client looks for its reporter; the next test leaves
  // it out.
  ASSERT_EQ(symlink(MV_TEST_REPORTER, (m_folder.Path() + "/" + kCrashReporterName).c_str()), 0);
  for (const char* szMode : {"null", "stack"}) {
    // Files of the first mode would otherwise let the second one pass on old results.
    for (const char* szName : {"reporter.txt", "TempDump.seen", "Report.zip", "Crash.dmp"}) platform::DeleteFile(szName);
    // 4660 is 18 * 256 + 52, so the parent sees 52.
    ASSERT_EQ(RunCrashingChild(szMode), kCrashExitCode % 256) << szMode;

    std::map<std::string, std::string> report = ReadReport(m_folder);
    ASSERT_EQ(report["argc"], "2") << szMode;
    EXPECT_EQ(report["argv0"], "bugreport");
    const std::string strPid = report["pid"];
    EXPECT_TRUE(std::regex_match(report["argv1"], std::regex("/buginfo:0x[0-9a-f]+:0x[0-9a-f]+:0x[0-9a-f]+:" + strPid)))
        << report["argv1"];
    EXPECT_EQ(report["process-pid"], strPid);
    EXPECT_EQ(report["user-id"], "123456789");
    EXPECT_EQ(report["user-text"], "123456789");
    EXPECT_EQ(report["signal"], std::to_string(SIGSEGV));
    EXPECT_NE(report["crash-thread"], "0");
    EXPECT_EQ(report["text4"], "kvdova.exe");
    EXPECT_EQ(report["text3"], m_folder.Path() + "/liveupdate.exe");
    EXPECT_EQ(report["module"], MV_CRASH_PLUGIN);
    EXPECT_EQ(report["offset-match"], "1");
    EXPECT_EQ(report["build"], "1 1");

    const std::string strLog = "[MistvaleLog] child log line 1\n[MistvaleLog] crashing by " + std::string(szMode) + "\n";
    // The same log is checked twice: in the log archive as the reporter saw it, and in the
    // finished report under the other password.
    EXPECT_EQ(Entry("TempDump.seen", kLogPassword, "Client.log"), strLog);
    EXPECT_EQ(Entry("Report.zip", kDumpPassword, "Client.log"), strLog);
    const std::string strDump = Entry("Report.zip", kDumpPassword, "Crash.dmp");
    EXPECT_EQ(strDump.rfind("signal 11 (code ", 0), 0u) << strDump;
    // Ties the dump to the info block: both must name the same crashing thread.
    EXPECT_NE(strDump.find("\nthread " + report["crash-thread"] + "\n"), std::string::npos) << strDump;
    EXPECT_NE(strDump.find("\n#0 0x"), std::string::npos) << strDump;
    EXPECT_EQ(FileMode("Crash.dmp"), 0600);
    EXPECT_FALSE(m_folder.Exists(kLogArchiveName)) << "BuildCrashZip takes the log archive";
    EXPECT_FALSE(m_folder.Exists(kDumpArchiveName));
  }
}

TEST_F(Crash, WithoutAReporterTheLogIsStillPacked) {
  ASSERT_EQ(RunCrashingChild("null"), kCrashExitCode % 256);
  // With no reporter to call BuildCrashZip, the log archive stays in the folder, still readable by
  // its owner alone.
  EXPECT_EQ(FileMode(kLogArchiveName), 0600);
  EXPECT_EQ(Entry(kLogArchiveName, kLogPassword, "Client.log"),
            "[MistvaleLog] child log line 1\n[MistvaleLog] crashing by null\n");
  std::string strDump;
  ASSERT_TRUE(m_folder.Read("Crash.dmp", strDump));
  EXPECT_EQ(FileMode("Crash.dmp"), 0600);
  // The child fails on a null pointer, so the fault address in the dump is zero.
  EXPECT_NE(strDump.find("address 0x0000000000000000\n"), std::string::npos) << strDump;
  EXPECT_FALSE(m_folder.Exists("reporter.txt"));
}

}  // namespace
