// The small shared records, and the cross-process lock.
#include <gtest/gtest.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "framework/SharedRecords.h"
#include "platform/Clock.h"

namespace {

TEST(SharedRecords, DefaultsAndLayouts) {
  const stUIVar var;
  EXPECT_EQ(var.nProp, 10);
  EXPECT_EQ(var.nIndex, 0);
  EXPECT_EQ(var.dValue, -1.0);
  EXPECT_TRUE(var.strValue.empty());

  const struct {
    int r, g, b, a;
    unsigned char bytes[4];
    std::uint32_t nArgb;
  } colours[] = {
      {255, 0, 0, 255, {0, 0, 255, 255}, 0xFFFF0000u},
      {255, 255, 255, 50, {255, 255, 255, 50}, 0x32FFFFFFu},
      {1, 2, 3, 4, {3, 2, 1, 4}, 0x04010203u},
  };
  for (const auto& c : colours) {
    const stColor colour(c.r, c.g, c.b, c.a);
    unsigned char bytes[4];
    std::memcpy(bytes, &colour, sizeof bytes);
    EXPECT_EQ(std::memcmp(bytes, c.bytes, 4), 0) << c.r << "," << c.g << "," << c.b << "," << c.a;
    EXPECT_EQ(colour.ToArgb(), c.nArgb);
  }

  const stPoint origin, point(-3, 7);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  const stPoint copy = point;
  EXPECT_EQ(copy.x, -3);
  EXPECT_EQ(copy.y, 7);
}

TEST(SharedRecords, Int64TextAndDialogId) {
  const struct {
    std::int64_t n;
    const char* szText;
  } cases[] = {{-1, "-1"}, {0, "0"}, {INT64_MAX, "9223372036854775807"}, {INT64_MIN, "-9223372036854775808"},
               {4294967296LL, "4294967296"}};
  for (const auto& c : cases) EXPECT_EQ(Int64ToString(c.n), c.szText);

  const unsigned char record[8] = {0x39, 0x30, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(GetDialogId(record), 12345);
  EXPECT_EQ(GetDialogId(record + 4), -1);
  EXPECT_EQ(GetDialogId(nullptr), 0);
}

// Reads one byte from the pipe, or -1 when nothing comes within nMs.
int ReadByte(int fd, int nMs) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(fd, &set);
  timeval tv{nMs / 1000, (nMs % 1000) * 1000};
  if (select(fd + 1, &set, nullptr, nullptr, &tv) != 1) return -1;
  unsigned char c;
  return read(fd, &c, 1) == 1 ? c : -1;
}

TEST(CMutexLock, ASecondProcessWaitsUntilTheFirstLockIsGone) {
  const std::string strName = "mistvale-test-lock-" + std::to_string(getpid());
  platform::NamedMutex* pMutex = platform::CreateNamedMutex(strName.c_str());
  ASSERT_NE(pMutex, nullptr);
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);

  auto pLock = std::make_unique<CMutexLock>(pMutex);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child: tell the parent it is about to wait, then report which
    // byte the parent had sent when the lock came.
    platform::NamedMutex* pChildMutex = platform::CreateNamedMutex(strName.c_str());
    if (pChildMutex == nullptr) _exit(3);
    const char cTrying = 't';
    if (write(toParent[1], &cTrying, 1) != 1) _exit(4);
    {
      CMutexLock lock(pChildMutex);
      const int nSent = ReadByte(toChild[0], 0);
      const char cSeen = nSent == 'r' ? 'w' : 'n';  // waited / did not
      if (write(toParent[1], &cSeen, 1) != 1) _exit(5);
    }
    platform::CloseNamedMutex(pChildMutex);
    _exit(0);
  }

  ASSERT_EQ(ReadByte(toParent[0], 5000), 't');
  // Give the child the moment it needs to reach the lock; had it not
  // waited, it would have answered by now.
  EXPECT_EQ(ReadByte(toParent[0], 20), -1) << "the child took a held lock";
  const char cReleasing = 'r';
  ASSERT_EQ(write(toChild[1], &cReleasing, 1), 1);
  pLock.reset();
  EXPECT_EQ(ReadByte(toParent[0], 5000), 'w');
  int nStatus = 0;
  ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
  platform::CloseNamedMutex(pMutex);
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
}

}  // namespace
