#include "platform/NamedMutex.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "TempFolder.h"
#include "platform/Clock.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

long long MsSince(SteadyClock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t0).count();
}

// Lock files go to the test's own folder through XDG_RUNTIME_DIR.
class PlatformNamedMutex : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    const char* szOld = getenv("XDG_RUNTIME_DIR");
    m_bHadRuntimeDir = szOld != nullptr;
    if (m_bHadRuntimeDir) m_strOldRuntimeDir = szOld;
    setenv("XDG_RUNTIME_DIR", m_strFolder.c_str(), 1);
  }
  void TearDown() override {
    if (m_bHadRuntimeDir) {
      setenv("XDG_RUNTIME_DIR", m_strOldRuntimeDir.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    TempFolderTest::TearDown();
  }
  bool m_bHadRuntimeDir = false;
  std::string m_strOldRuntimeDir;
};

TEST_F(PlatformNamedMutex, SecondProcessWaitsForTheHolder) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t nChild = fork();
  ASSERT_GE(nChild, 0);
  if (nChild == 0) {
    // No gtest assertions in the child: report through the exit code.
    close(fds[0]);
    platform::NamedMutex* pMutex = platform::CreateNamedMutex("Global\\MistvaleTest");
    if (pMutex == nullptr || !platform::WaitNamedMutex(pMutex)) _exit(2);
    char c = 'h';
    if (write(fds[1], &c, 1) != 1) _exit(3);
    platform::SleepMs(200);
    platform::ReleaseNamedMutex(pMutex);
    platform::CloseNamedMutex(pMutex);
    _exit(0);
  }
  close(fds[1]);
  char c = 0;
  ASSERT_EQ(read(fds[0], &c, 1), 1);  // the child holds the mutex now
  close(fds[0]);

  platform::NamedMutex* pMutex = platform::CreateNamedMutex("Global\\MistvaleTest");
  ASSERT_NE(pMutex, nullptr);
  auto t0 = SteadyClock::now();
  ASSERT_TRUE(platform::WaitNamedMutex(pMutex));
  EXPECT_GE(MsSince(t0), 150);
  platform::ReleaseNamedMutex(pMutex);
  platform::CloseNamedMutex(pMutex);

  int nStatus = 0;
  ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
  // The name was sanitised into one file of the lock folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(m_strFolder + "/mistvale-locks/Global_MistvaleTest.lock"));
}

TEST_F(PlatformNamedMutex, RecursiveForOwnerAcrossHandlesExclusiveForOtherThreads) {
  platform::NamedMutex* pFirst = platform::CreateNamedMutex("recursive");
  platform::NamedMutex* pSecond = platform::CreateNamedMutex("recursive");
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  ASSERT_TRUE(platform::WaitNamedMutex(pFirst));
  ASSERT_TRUE(platform::WaitNamedMutex(pFirst));
  // A second handle of the same name is the same mutex: no self-deadlock.
  ASSERT_TRUE(platform::WaitNamedMutex(pSecond));

  std::atomic<bool> bOtherGotIt{false};
  std::thread other([&] {
    platform::NamedMutex* pOwn = platform::CreateNamedMutex("recursive");
    platform::ReleaseNamedMutex(pOwn);  // not the owner: ignored
    if (platform::WaitNamedMutex(pOwn)) bOtherGotIt = true;
    platform::ReleaseNamedMutex(pOwn);
    platform::CloseNamedMutex(pOwn);
  });
  platform::SleepMs(50);
  EXPECT_FALSE(bOtherGotIt.load());
  platform::ReleaseNamedMutex(pSecond);
  platform::ReleaseNamedMutex(pFirst);
  platform::SleepMs(50);
  EXPECT_FALSE(bOtherGotIt.load()) << "released too early: one level is still held";
  platform::ReleaseNamedMutex(pFirst);
  other.join();
  EXPECT_TRUE(bOtherGotIt.load());
  platform::CloseNamedMutex(pFirst);
  platform::CloseNamedMutex(pSecond);
}

TEST_F(PlatformNamedMutex, NamesNeverLeaveTheLockFolder) {
  platform::NamedMutex* pMutex = platform::CreateNamedMutex("../../evil/..");
  ASSERT_NE(pMutex, nullptr);
  platform::CloseNamedMutex(pMutex);
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(m_strFolder + "/mistvale-locks"))
    names.insert(entry.path().filename());
  EXPECT_EQ(names, std::set<std::string>{".._.._evil_...lock"});
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_strFolder).parent_path() / "evil"));

  struct stat st;
  ASSERT_EQ(stat((m_strFolder + "/mistvale-locks").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(PlatformNamedMutex, SymlinkedLockFolderIsNotUsed) {
  std::string strTarget = m_strFolder + "/elsewhere";
  std::filesystem::create_directory(strTarget);
  ASSERT_EQ(symlink(strTarget.c_str(), (m_strFolder + "/mistvale-locks").c_str()), 0);
  std::string strName = "mistvale-symlink-test-" + std::to_string(getpid());
  platform::NamedMutex* pMutex = platform::CreateNamedMutex(strName.c_str());
  ASSERT_NE(pMutex, nullptr);  // the per-user folder under /tmp is used instead
  platform::CloseNamedMutex(pMutex);
  EXPECT_TRUE(std::filesystem::is_empty(strTarget));
  std::filesystem::remove("/tmp/mistvale-locks-" + std::to_string(geteuid()) + "/" + strName + ".lock");
}

TEST_F(PlatformNamedMutex, NullInputsFailQuietly) {
  EXPECT_EQ(platform::CreateNamedMutex(nullptr), nullptr);
  EXPECT_EQ(platform::CreateNamedMutex(""), nullptr);
  EXPECT_FALSE(platform::WaitNamedMutex(nullptr));
  platform::ReleaseNamedMutex(nullptr);
  platform::CloseNamedMutex(nullptr);
}

}  // namespace
