#include "platform/Library.h"

#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace {

using NextFunc = int (*)();

class PlatformLibrary : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::filesystem::create_directories("plugins");
    std::filesystem::copy_file(MV_TEST_PLUGIN_PATH, "plugins/testplugin.so");
  }
};

TEST_F(PlatformLibrary, LoadsFromTheClientFolderWithWindowsName) {
  platform::Library* pLibrary = platform::LoadClientLibrary(".\\Plugins\\TestPlugin.so");
  ASSERT_NE(pLibrary, nullptr) << platform::LastLibraryError();
  auto pNext = reinterpret_cast<NextFunc>(platform::GetLibrarySymbol(pLibrary, "PlatformTestPluginNext"));
  ASSERT_NE(pNext, nullptr);
  EXPECT_EQ(pNext(), 42);

  EXPECT_EQ(platform::GetLibrarySymbol(pLibrary, "NoSuchSymbol"), nullptr);
  EXPECT_NE(std::string(platform::LastLibraryError()).find("NoSuchSymbol"), std::string::npos);
  platform::FreeClientLibrary(pLibrary);
}

TEST_F(PlatformLibrary, RefusesNamesOutsideTheFolder) {
  const char* names[] = {"..\\plugins\\testplugin.so", MV_TEST_PLUGIN_PATH, "C:\\x.dll", nullptr};
  for (const char* szName : names) {
    EXPECT_EQ(platform::LoadClientLibrary(szName), nullptr) << (szName ? szName : "(null)");
    EXPECT_STRNE(platform::LastLibraryError(), "");
  }
  EXPECT_EQ(platform::LoadClientLibrary("plugins\\missing.so"), nullptr);
  EXPECT_NE(std::string(platform::LastLibraryError()).find("missing.so"), std::string::npos);
}

TEST_F(PlatformLibrary, AbsoluteLoadIsOnlyForAbsolutePaths) {
  EXPECT_EQ(platform::LoadLibraryAbsolute("plugins/testplugin.so"), nullptr);
  platform::Library* pLibrary = platform::LoadLibraryAbsolute((m_strFolder + "/plugins/testplugin.so").c_str());
  ASSERT_NE(pLibrary, nullptr) << platform::LastLibraryError();
  EXPECT_NE(platform::GetLibrarySymbol(pLibrary, "PlatformTestPluginNext"), nullptr);
  platform::FreeClientLibrary(pLibrary);
  platform::FreeClientLibrary(nullptr);
  EXPECT_EQ(platform::GetLibrarySymbol(nullptr, "x"), nullptr);
}

}  // namespace
