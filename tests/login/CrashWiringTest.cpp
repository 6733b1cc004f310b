// The login plug-in as the host loads it installs the crash handling at
// start, packs the log on Ctrl+M, gives the reporter its callback by name,
// and takes its handlers away again when it is unloaded.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "login/crash/CrashZip.h"
#include "tests/support/HostTest.h"

namespace {

constexpr const char* kDumpPassword = "qrs";

bool HandlerInLogonry(const struct sigaction& action) {
  if (!(action.sa_flags & SA_SIGINFO) || action.sa_sigaction == nullptr) return false;
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(action.sa_sigaction), &info) || info.dli_fname == nullptr) return false;
  const std::string strFile = info.dli_fname;
  return strFile.size() >= 13 && strFile.compare(strFile.size() - 13, 13, "libLogonry.so") == 0;
}

class CrashWiring : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    sigaction(SIGSEGV, nullptr, &m_before);
    m_folder.Write("config/crashreport.ini", std::string("[CrashReport]\nDumpArchivePassword=") + kDumpPassword + "\n");
    LoadAndStart("Logonry");
  }
  struct sigaction m_before {};
};

TEST_F(CrashWiring, StartInstallsItAndTheReporterReachesItsCallback) {
  struct sigaction action {};
  sigaction(SIGSEGV, nullptr, &action);
  EXPECT_TRUE(HandlerInLogonry(action));
  EXPECT_TRUE(action.sa_flags & SA_ONSTACK) << "a stack overflow is handled too";

  // Ctrl+M packs the log at once, readable by the owner only.
  Host().Kernel().GetLogCenter()->Print("MistvaleLog", "the line before the crash %d", 7);
  Host().Pack<harness::CGamePack>().InputMgr().SetKeyDown(17, true);
  Host().SendEvent(501, 501, 77);
  struct stat st {};
  ASSERT_EQ(stat("TempDump.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  using BuildCrashZipFn = int (*)(std::intptr_t, std::intptr_t, std::intptr_t, const char16_t*, std::intptr_t, void**,
                                  std::uint32_t*, std::intptr_t);
  void* pLibrary = dlopen((Host().LibraryDir() + "/libLogonry.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(pLibrary, nullptr);
  auto pBuild = reinterpret_cast<BuildCrashZipFn>(dlsym(pLibrary, "BuildCrashZip"));
  ASSERT_NE(pBuild, nullptr);
  void* pData = nullptr;
  std::uint32_t nLength = 0;
  ASSERT_EQ(pBuild(0, 0, 0, nullptr, 0, &pData, &nLength, 0), 1);
  m_folder.Write("report.zip", std::string(static_cast<const char*>(pData), nLength));
  std::free(pData);
  dlclose(pLibrary);
  std::string strLog;
  ASSERT_TRUE(ReadCrashZipEntry("report.zip", kDumpPassword, "Client.log", strLog));
  EXPECT_NE(strLog.find("the line before the crash 7"), std::string::npos) << strLog;

  m_host.reset();
  sigaction(SIGSEGV, nullptr, &action);
  EXPECT_FALSE(HandlerInLogonry(action));
  EXPECT_EQ(action.sa_flags & SA_SIGINFO, m_before.sa_flags & SA_SIGINFO);
}

}  // namespace
