/*
 * Exercises the platform file calls on real files under relative paths, in a working folder the
 * tests expect to start empty. Calls mostly get backslash paths, often in a different letter case
 * from the disk, while the checks read back through forward-slash paths in the exact case. Folder
 * listings then show whether a call left anything extra behind.
 */
#include "platform/Files.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "TempFolder.h"

namespace {

class PlatformFiles : public TempFolderTest {
 protected:
  // Lists one level, by bare name. The set removes the unspecified iteration order, so a whole
  // folder can be compared exactly and a stray file fails the test.
  static std::set<std::string> Entries(const std::string& strFolder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder)) names.insert(entry.path().filename());
    return names;
  }
};

TEST_F(PlatformFiles, AtomicWriteCreatesParentsReplacesAndLeavesNoTempFile) {
  const std::string strLong(100000, 'a');
  ASSERT_TRUE(platform::WriteFileAtomic(".\\save\\deep\\slot1.dat", strLong.data(), strLong.size()));
  EXPECT_EQ(ReadText("save/deep/slot1.dat"), strLong);

  // Three bytes replace 100000, so a leftover tail would show; the embedded zero catches any
  // handling that stops at a terminator.
  const char bytes[] = {'n', '\0', 'w'};
  ASSERT_TRUE(platform::WriteFileAtomic("save\\deep\\slot1.dat", bytes, sizeof bytes));
  std::string strRead;
  ASSERT_TRUE(platform::ReadWholeFile("save/deep/slot1.dat", strRead));
  EXPECT_EQ(strRead, std::string(bytes, sizeof bytes));
  EXPECT_EQ(platform::FileSize("save\\deep\\slot1.dat"), 3);
  EXPECT_EQ(Entries("save/deep"), std::set<std::string>{"slot1.dat"});
}

TEST_F(PlatformFiles, AtomicWriteKeepsPermissionsAndFollowsCaseOnDisk) {
  WriteText("config/game.ini", "old");
  // 0640 differs from the usual 0644 of a new file, so losing the old mode in the replacement
  // would be noticed.
  ASSERT_EQ(chmod("config/game.ini", 0640), 0);
  ASSERT_TRUE(platform::WriteFileAtomic("Config\\Game.INI", "new", 3));
  EXPECT_EQ(ReadText("config/game.ini"), "new");
  struct stat st;
  ASSERT_EQ(stat("config/game.ini", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // On a case-sensitive disk, a path taken literally would have added a second folder, Config.
  EXPECT_EQ(Entries("."), std::set<std::string>{"config"});
}

TEST_F(PlatformFiles, FailuresLeaveThingsAsTheyWere) {
  // A plain file where a parent folder is needed makes creation fail whatever the user's
  // permissions.
  WriteText("blocker", "file, not a folder");
  EXPECT_FALSE(platform::WriteFileAtomic("blocker\\x.dat", "x", 1));
  EXPECT_FALSE(platform::AppendToFile("blocker\\x.dat", "x", 1));
  EXPECT_FALSE(platform::CreateDirectories("blocker\\sub"));
  EXPECT_FALSE(platform::WriteFileAtomic("x.dat", nullptr, 1));
  EXPECT_EQ(ReadText("blocker"), "file, not a folder");

  std::string strOut = "untouched";
  EXPECT_FALSE(platform::ReadWholeFile("missing.txt", strOut));
  EXPECT_EQ(strOut, "untouched");
  EXPECT_EQ(platform::FileSize("missing.txt"), -1);
  EXPECT_FALSE(platform::DeleteFile("missing.txt"));
  EXPECT_EQ(Entries("."), std::set<std::string>{"blocker"});
}

TEST_F(PlatformFiles, AppendCreatesThenAppends) {
  ASSERT_TRUE(platform::AppendToFile("logs\\run.log", "one\n", 4));
  ASSERT_TRUE(platform::AppendToFile("Logs\\Run.log", "two\n", 4));
  EXPECT_EQ(ReadText("logs/run.log"), "one\ntwo\n");
}

TEST_F(PlatformFiles, FilesAndFoldersAreToldApart) {
  ASSERT_TRUE(platform::CreateDirectories("a\\b\\c"));
  EXPECT_TRUE(platform::CreateDirectories("a\\b"));  // already there
  WriteText("a/b/f.txt", "x");
  EXPECT_TRUE(platform::IsDirectory("A\\B\\C"));
  EXPECT_FALSE(platform::FileExists("a\\b\\c"));
  EXPECT_TRUE(platform::FileExists("A\\B\\F.TXT"));
  EXPECT_FALSE(platform::IsDirectory("a\\b\\f.txt"));
  // A folder reports -1, the same as a missing file.
  EXPECT_EQ(platform::FileSize("a\\b\\c"), -1);
  EXPECT_TRUE(platform::DeleteFile("a\\b\\F.txt"));
  EXPECT_FALSE(platform::FileExists("a\\b\\f.txt"));
}

}  // namespace
