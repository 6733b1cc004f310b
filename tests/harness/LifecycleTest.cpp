// A plug-in's life through the stand-in host and its real loader: factory,
// start, frames, stop and release.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Library.h"
#include "tests/support/HostTest.h"

namespace {

// The line of the first source line that contains szNeedle, or 0.
int SourceLine(const std::string& strFile, const std::string& strNeedle) {
  std::ifstream in(std::string(MV_SOURCE_DIR) + "/" + strFile);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.find(strNeedle) != std::string::npos) return n;
  }
  return 0;
}

class Lifecycle : public testsupport::HostTest {
 protected:
  int IdOf(const std::string& strName) {
    for (const harness::LoadedModule& m : Host().ModuleMgr().Modules()) {
      if (m.strName == strName) return m.nId;
    }
    return -1;
  }
  // lua_Test_Singletons as "ticker plain alive failing", through a copy of
  // the function kept before the modules go away.
  std::string Singletons() {
    return LuaString("(function() local t, p, n, f = singletons() return tostring(t) .. ' ' .. tostring(p) .. ' ' .. "
                     "n .. ' ' .. tostring(f) end)()");
  }
};

TEST_F(Lifecycle, FactoriesRunInitThenSetNameAndARefusedModuleLeavesNothing) {
  EXPECT_EQ(Host().Load("TestPlugin"), 2);
  const auto factories = Calls("Host", "Factory");
  ASSERT_EQ(factories.size(), 3u);
  EXPECT_EQ(factories[0].Text("factory"), "CreateTestTicker");
  EXPECT_EQ(factories[0].Int("created"), 1);
  EXPECT_EQ(factories[1].Int("created"), 1);
  EXPECT_EQ(factories[2].Text("factory"), "CreateTestFailing");
  EXPECT_EQ(factories[2].Int("created"), 0);
  // The refused module existed, as the singleton, while its Init ran.
  EXPECT_EQ(LogTexts("Test"),
            (std::vector<std::string>{"Init", "SetName TestTicker", "failing alive=1 singleton=1"}));
  EXPECT_EQ(Host().Module("Test.Failing"), nullptr);
  ASSERT_EQ(Host().ModuleMgr().Modules().size(), 2u);
  EXPECT_NE(IdOf("TestTicker"), -1);
  EXPECT_STREQ(Host().Module("Test.Ticker")->GetName(), "TestTicker");
  EXPECT_EQ(Host().Module("Test.Ticker")->GetId(), IdOf("TestTicker"));

  Host().Start();
  Lua("singletons = lua_Test_Singletons");
  EXPECT_EQ(Singletons(), "true true 0 false");
}

TEST_F(Lifecycle, StartFindsPresentModulesAndReportsTheMissingOneWhereItIsLookedUp) {
  LoadAndStart("TestPlugin");
  const auto finds = Calls("ModuleMgr", "FindModule");
  ASSERT_EQ(finds.size(), 3u);
  EXPECT_EQ(finds[0].Text("key"), "GameUI");
  EXPECT_EQ(finds[0].Int("found"), 1);
  EXPECT_EQ(finds[1].Text("key"), "Test.Plain");
  EXPECT_EQ(finds[1].Int("found"), 1);
  EXPECT_EQ(finds[2].Text("key"), "Test.Missing");
  EXPECT_EQ(finds[2].Int("found"), 0);
  const int nLine = SourceLine("tests/support/TestPlugin.cpp", "\"Test.Missing\"");
  ASSERT_GT(nLine, 0);
  EXPECT_EQ(LogTexts("MistvaleLog"),
            (std::vector<std::string>{"Assert File:tests/support/TestPlugin.cpp Line:" + std::to_string(nLine)}));
  EXPECT_TRUE(Host().UI().HasScriptFunc("lua_Test_Ticked"));
}

TEST_F(Lifecycle, TheHostsOwnLookupRecordsNothingAndLeavesAQuietManagerQuiet) {
  LoadAndStart("TestPlugin");
  Host().Recorder().Clear();
  EXPECT_EQ(Host().Module("Test.Plain")->GetId(), IdOf("TestPlain"));
  EXPECT_EQ(Host().Module("Test.Missing"), nullptr);
  EXPECT_TRUE(Calls("ModuleMgr", "FindModule").empty());

  Host().ModuleMgr().SetQuiet(true);
  Host().Module("Test.Plain");
  EXPECT_NE(Host().ModuleMgr().FindModule("Test.Plain"), nullptr);
  EXPECT_TRUE(Calls("ModuleMgr", "FindModule").empty());
  Host().ModuleMgr().SetQuiet(false);
  EXPECT_NE(Host().ModuleMgr().FindModule("Test.Plain"), nullptr);
  EXPECT_EQ(Calls("ModuleMgr", "FindModule").size(), 1u);
}

TEST_F(Lifecycle, AMissingHostModuleIsReportedAndItsUsesSkipped) {
  ASSERT_GT(Host().Load("TestPlugin"), 0);
  Host().RemoveKey("GameUI");
  Host().Start();
  EXPECT_EQ(LogTexts("MistvaleLog").size(), 2u);
  EXPECT_TRUE(Calls("UI", "RegisterScriptFunc").empty());
  Host().Stop();
  EXPECT_TRUE(Calls("UI", "UnregisterAll").empty());
}

TEST_F(Lifecycle, UpdateGetsEachFramesMilliseconds) {
  LoadAndStart("TestPlugin");
  Host().Frame(16, 3);
  Host().Frame(5);
  Lua("ms, frames = lua_Test_Ticked()");
  EXPECT_EQ(LuaNumber("ms"), 53);
  EXPECT_EQ(LuaNumber("frames"), 4);
}

TEST_F(Lifecycle, StopUnregistersEverythingUnderTheModuleId) {
  LoadAndStart("TestPlugin");
  Host().Stop();
  const auto unregisters = Calls("UI", "UnregisterAll");
  ASSERT_EQ(unregisters.size(), 1u);
  EXPECT_EQ(unregisters[0].Int("module"), IdOf("TestTicker"));
  EXPECT_FALSE(Host().UI().HasScriptFunc("lua_Test_Ticked"));
  EXPECT_EQ(LuaString("type(lua_Test_Ticked)"), "nil");
}

TEST_F(Lifecycle, ReleaseUnloadsEachRegisteredModuleOnceNewestFirst) {
  LoadAndStart("TestPlugin");
  const int nTicker = IdOf("TestTicker"), nPlain = IdOf("TestPlain");
  Lua("singletons = lua_Test_Singletons");
  Host().Stop();
  Host().ReleaseModules();
  const auto unloads = Calls("ModuleMgr", "UnloadModule");
  ASSERT_EQ(unloads.size(), 2u);
  EXPECT_EQ(unloads[0].Text("name"), "TestPlain");
  EXPECT_EQ(unloads[0].Int("id"), nPlain);
  EXPECT_EQ(unloads[1].Text("name"), "TestTicker");
  EXPECT_EQ(unloads[1].Int("id"), nTicker);
  EXPECT_TRUE(Host().ModuleMgr().Modules().empty());
  EXPECT_TRUE(Host().EventMgr().Registrations().empty());
  EXPECT_EQ(Host().Module("Test.Ticker"), nullptr);
  EXPECT_EQ(Singletons(), "false false 0 false");
}

TEST_F(Lifecycle, AModuleTheHostNeverRegisteredDestroysItselfOnRelease) {
  const harness::DeliverableSpec* pSpec = harness::FindDeliverable("TestPlugin");
  ASSERT_NE(pSpec, nullptr);
  ASSERT_EQ(Host().LoadLibrary(pSpec->strLibrary, {pSpec->modules[0]}), 1);  // the ticker only
  Host().Start();
  Lua("singletons = lua_Test_Singletons");
  // The same library, so the same statics.
  platform::Library* pLibrary = platform::LoadLibraryAbsolute((Host().LibraryDir() + "/" + pSpec->strLibrary).c_str());
  ASSERT_NE(pLibrary, nullptr);
  using Factory = IModule* (*)(IKernel*, IModuleMgr*, const char*);
  auto pCreatePlain = reinterpret_cast<Factory>(platform::GetLibrarySymbol(pLibrary, "CreateTestPlain"));
  ASSERT_NE(pCreatePlain, nullptr);
  Host().Recorder().Clear();

  const struct {
    const char* szCase;
    bool bOwner;
    int nId;
  } cases[] = {{"never given an id", true, -1}, {"no owner", false, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    IModule* pLoose = pCreatePlain(&Host().Kernel(), c.bOwner ? &Host().ModuleMgr() : nullptr, "Loose");
    ASSERT_NE(pLoose, nullptr);
    if (c.nId != -1) pLoose->SetId(c.nId);
    EXPECT_EQ(Singletons(), "true true 0 false");
    pLoose->Release();
    EXPECT_EQ(Singletons(), "true false 0 false");
  }
  EXPECT_TRUE(Calls("ModuleMgr", "UnloadModule").empty());

  // With an owner and an id it asks the owner, which knows no such module.
  IModule* pRegistered = pCreatePlain(&Host().Kernel(), &Host().ModuleMgr(), "Loose");
  pRegistered->SetId(77);
  pRegistered->Release();
  const auto unloads = Calls("ModuleMgr", "UnloadModule");
  ASSERT_EQ(unloads.size(), 1u);
  EXPECT_EQ(unloads[0].Text("name"), "Loose");
  EXPECT_EQ(unloads[0].Int("id"), 77);
  EXPECT_EQ(Singletons(), "true true 0 false");
  pRegistered->Destroy();
  EXPECT_EQ(Singletons(), "true false 0 false");
  platform::FreeClientLibrary(pLibrary);
}

}  // namespace
