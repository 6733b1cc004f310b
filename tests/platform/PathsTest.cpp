#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/Ini.h"

#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"

namespace {

class PlatformPaths : public TempFolderTest {};

TEST_F(PlatformPaths, MapsWindowsSeparatorsAndLeadingDot) {
  struct Case {
    const char* szIn;
    const char* szOut;
  };
  const Case cases[] = {
      {".\\config\\systemconfig.ini", "config/systemconfig.ini"},
      {"ResBin\\Wrp\\x.bin", "ResBin/Wrp/x.bin"},
      {"./a//b\\\\c", "a/b/c"},
      {".\\.\\a", "a"},
      {".\\", "."},
      {"dir\\", "dir/"},
      {"/abs\\x", "/abs/x"},
      {"a/../b", "a/../b"},
      {"", ""},
      // A GBK character whose second byte is '\\' stays whole.
      {"dir\\\x95\x5C.txt", "dir/\x95\x5C.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::MapPath(c.szIn), c.szOut) << c.szIn;
  EXPECT_EQ(platform::MapPath(nullptr), "");
}

TEST_F(PlatformPaths, FallsBackToCaseInsensitiveMatchPerComponent) {
  WriteText("resbin/wrp/x.bin", "x");
  WriteText("Data/a.txt", "a");
  WriteText("data/a.txt", "a");

  EXPECT_EQ(platform::MapPath("ResBin\\Wrp\\X.BIN"), "resbin/wrp/x.bin");
  // The found part takes the case on disk, the missing rest stays as written.
  EXPECT_EQ(platform::MapPath("RESBIN\\New\\F.txt"), "resbin/New/F.txt");
  EXPECT_EQ(platform::MapPath("Other\\F"), "Other/F");
  // An exact match wins over a case-insensitive one.
  EXPECT_EQ(platform::MapPath("data/a.txt"), "data/a.txt");
  EXPECT_EQ(platform::MapPath("Data/A.TXT"), "Data/a.txt");
}

TEST_F(PlatformPaths, InsideClientFolderRefusesEscapes) {
  WriteText("sub/file.txt", "x");
  struct Case {
    const char* szPath;
    bool bInside;
  };
  const Case cases[] = {
      {"file.txt", true},
      {".\\sub\\file.txt", true},
      {"SUB\\File.TXT", true},
      {"sub/../other", true},
      {"missing/dir/f", true},
      {".", true},
      {"..", false},
      {"..\\x", false},
      {"sub/../../x", false},
      {"missing/../../x", false},
      {"/etc/passwd", false},
      {"\\x", false},
      {"C:\\x", false},
      {"c:x", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsInsideClientFolder(c.szPath), c.bInside) << c.szPath;
  EXPECT_FALSE(platform::IsInsideClientFolder(nullptr));
}

TEST_F(PlatformPaths, InsideClientFolderFollowsSymlinks) {
  std::filesystem::path outside = std::filesystem::path(m_strFolder).parent_path();
  WriteText("sub/file.txt", "x");
  ASSERT_EQ(symlink(outside.c_str(), "out"), 0);
  ASSERT_EQ(symlink("sub", "in"), 0);
  ASSERT_EQ(symlink("/nonexistent-mistvale-target/x", "dangling"), 0);
  ASSERT_EQ(symlink(".", "self"), 0);

  EXPECT_FALSE(platform::IsInsideClientFolder("out"));
  EXPECT_FALSE(platform::IsInsideClientFolder("out\\new.txt"));
  EXPECT_FALSE(platform::IsInsideClientFolder("dangling"));
  EXPECT_TRUE(platform::IsInsideClientFolder("in\\file.txt"));
  EXPECT_TRUE(platform::IsInsideClientFolder("self/sub"));
  // Lexically balanced, but the link makes it climb out once created.
  EXPECT_FALSE(platform::IsInsideClientFolder("self/missing/../.."));
  // A ".." after a folder that does not exist yet is refused, wherever the
  // link after it leads: the kernel resolves the rest once the folder exists.
  EXPECT_FALSE(platform::IsInsideClientFolder("missing/../out/new.txt"));
  EXPECT_FALSE(platform::IsInsideClientFolder("missing/../in/file.txt"));
  EXPECT_TRUE(platform::IsInsideClientFolder("sub/../in/file.txt"));  // "sub" exists: resolved as it stands
}

// A writer confined to the client folder checks the folder it writes into
// once it is made, with every link followed.
TEST_F(PlatformPaths, ConfinedWritesNeverLeaveTheClientFolder) {
  std::filesystem::path outside = std::filesystem::path(m_strFolder).parent_path() / "mv_confined_outside";
  std::filesystem::create_directories(outside);
  ASSERT_EQ(symlink(outside.c_str(), "out"), 0);
  for (const char* szPath : {"out/x.ini", "out/new/x.ini", "missing/../out/x.ini"}) {
    EXPECT_FALSE(platform::WriteFileAtomic(szPath, "k=1", 3, true)) << szPath;
    EXPECT_FALSE(platform::WriteProfileString("S", "k", "1", szPath, true)) << szPath;
  }
  EXPECT_TRUE(std::filesystem::is_empty(outside));
  EXPECT_TRUE(platform::WriteFileAtomic("sub/new/x.ini", "k=1", 3, true));
  std::filesystem::remove_all(outside);
}

TEST_F(PlatformPaths, ClientFolderAndClientPathAreAbsolute) {
  WriteText("plugins/lib.so", "x");
  EXPECT_EQ(platform::ClientFolder(), m_strFolder);
  EXPECT_EQ(platform::ClientPath(".\\Plugins\\Lib.so"), m_strFolder + "/plugins/lib.so");
  EXPECT_EQ(platform::ClientPath(nullptr), "");
}

}  // namespace
