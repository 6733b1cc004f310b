// The character configuration file through IPlaycore and the scripts.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/Files.h"
#include "tests/game/PlaycoreTest.h"

namespace gametest {
namespace {

class RoleConfigTest : public PlaycoreTest {
 protected:
  static void WriteConfig(const std::string& s) { platform::WriteFileAtomic("RoleConfig.txt", s.data(), s.size()); }
  static std::string ReadConfig() {
    std::string s;
    platform::ReadWholeFile("RoleConfig.txt", s);
    return s;
  }
};

TEST_F(RoleConfigTest, MissingFileReadsZeroAndIsCreated) {
  EXPECT_FALSE(platform::FileExists("RoleConfig.txt"));
  EXPECT_EQ(Core()->GetRoleConfig("a"), 0);
  EXPECT_TRUE(platform::FileExists("RoleConfig.txt"));
  EXPECT_EQ(ReadConfig(), "");
}

// A file that is there but cannot be read is no empty file: Get answers 0,
// Set fails, and nothing replaces it.
TEST_F(RoleConfigTest, UnreadableFileIsLeftAsItIs) {
  const std::string strKept = "a=1\nb=2\n";
  WriteConfig(strKept);
  // A link to a folder: there, but not a file to read.
  ASSERT_EQ(std::rename("RoleConfig.txt", "kept.txt"), 0);
  ASSERT_TRUE(platform::CreateDirectories("folder"));
  ASSERT_EQ(symlink("folder", "RoleConfig.txt"), 0);
  EXPECT_EQ(Core()->GetRoleConfig("a"), 0);
  Core()->SetRoleConfig("b", 5);
  Lua("lua_RoleConfig_Set('c', 1)");
  char szTarget[64] = {};
  EXPECT_EQ(readlink("RoleConfig.txt", szTarget, sizeof szTarget - 1), 6) << "the link was replaced";
  ASSERT_EQ(unlink("RoleConfig.txt"), 0);
  ASSERT_EQ(std::rename("kept.txt", "RoleConfig.txt"), 0);
  // A file without the right to read it (the superuser reads it anyway).
  if (geteuid() != 0) {
    ASSERT_EQ(chmod("RoleConfig.txt", 0200), 0);
    EXPECT_EQ(Core()->GetRoleConfig("a"), 0);
    Core()->SetRoleConfig("b", 5);
    ASSERT_EQ(chmod("RoleConfig.txt", 0600), 0);
  }
  EXPECT_EQ(ReadConfig(), strKept);
  EXPECT_EQ(Core()->GetRoleConfig("b"), 2);
}

TEST_F(RoleConfigTest, SetRewritesEveryMatchAndDropsLinesWithoutSeparator) {
  WriteConfig("a=1\r\nnoise line\nb=2\nb=3\nc=x\n");
  EXPECT_EQ(Core()->GetRoleConfig("b"), 2);  // the first of two
  EXPECT_EQ(Core()->GetRoleConfig("c"), 0);  // not a number
  EXPECT_EQ(Core()->GetRoleConfig("d"), 0);
  Core()->SetRoleConfig("b", 5);
  EXPECT_EQ(ReadConfig(), "a=1\nb=5\nb=5\nc=0\n");
  Core()->SetRoleConfig("d", -7);
  EXPECT_EQ(ReadConfig(), "a=1\nb=5\nb=5\nc=0\nd=-7\n");
  // The scripts reach the same file.
  Lua("lua_RoleConfig_Set('e', 12)");
  EXPECT_EQ(LuaNumber("lua_RoleConfig_Get('e')"), 12);
  EXPECT_EQ(Core()->GetRoleConfig("e"), 12);
}

TEST_F(RoleConfigTest, KeysThatWouldBreakTheFileAreRefused) {
  WriteConfig("a=1\n");
  for (const char* szKey : {"x=y", "two\nlines", "cr\r", ""}) {
    Core()->SetRoleConfig(szKey, 9);
    EXPECT_EQ(ReadConfig(), "a=1\n") << szKey;
  }
  EXPECT_EQ(Core()->GetRoleConfig("x"), 0);
}

TEST_F(RoleConfigTest, LongKeysAndLinesStayWhole) {
  const std::string strKey(300, 'k');
  const std::string strLong = strKey + "=4\n";
  WriteConfig(strLong + "a=1\n");
  EXPECT_EQ(Core()->GetRoleConfig(strKey.c_str()), 4);
  EXPECT_EQ(Core()->GetRoleConfig(strKey.substr(0, 255).c_str()), 0);
  // Setting it again changes the one line, it never appends a cut copy.
  Core()->SetRoleConfig(strKey.c_str(), 6);
  Core()->SetRoleConfig(strKey.c_str(), 8);
  EXPECT_EQ(ReadConfig(), strKey + "=8\na=1\n");
}

}  // namespace
}  // namespace gametest
