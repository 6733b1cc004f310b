// The module base in-process: the factory, Release, event and command
// forwarding, the fixed answers, and the singleton pointer. The stand-in
// host's kernel and module manager record what reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LoadTime.h"
#include "framework/kernel.h"
#include "tests/support/HostTest.h"

namespace {

class IProbe : public IModule {
 public:
  virtual int OwnOp() = 0;
};

std::vector<std::string> g_lifeLog;
int g_nInitResult = 0;
int g_nAlive = 0;

class CProbe : public TModuleHelper<IProbe>, public CSingleton<CProbe> {
 public:
  CProbe() { ++g_nAlive; }
  ~CProbe() override { --g_nAlive; }
  int Init(IKernel* pKernel, IModuleMgr* pOwner) override {
    g_lifeLog.push_back("Init");
    TModuleHelper::Init(pKernel, pOwner);
    return g_nInitResult;
  }
  void SetName(const char* szName) override {
    g_lifeLog.push_back(std::string("SetName ") + (szName ? szName : "(null)"));
    TModuleHelper::SetName(szName);
  }
  int OwnOp() override { return 7; }
};

MV_MODULE_FACTORY(CProbe, CreateProbe)

// Overrides the accessors the forwarding operations read.
class CRedirected : public TModuleHelper<IProbe> {
 public:
  explicit CRedirected(IModuleMgr* pOtherOwner) : m_pOtherOwner(pOtherOwner) {}
  IModuleMgr* GetOwner() override { return m_pOtherOwner; }
  const char* GetName() override { return "redirected"; }
  int GetId() override { return 42; }
  int OwnOp() override { return 0; }

 private:
  IModuleMgr* m_pOtherOwner;
};

class ModuleBaseTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    g_lifeLog.clear();
    g_nInitResult = 0;
  }
  IModule* Make(const char* szName = "Probe") { return CreateProbe(&Host().Kernel(), &Host().ModuleMgr(), szName); }
};

TEST_F(ModuleBaseTest, FactoryRunsInitThenSetNameAndGivesAnUnregisteredModule) {
  IModule* pModule = Make();
  ASSERT_NE(pModule, nullptr);
  EXPECT_EQ(g_lifeLog, (std::vector<std::string>{"Init", "SetName Probe"}));
  EXPECT_EQ(pModule, static_cast<IModule*>(CProbe::GetSingleton()));
  EXPECT_STREQ(pModule->GetName(), "Probe");
  EXPECT_EQ(pModule->GetId(), -1);
  EXPECT_EQ(pModule->GetOwner(), &Host().ModuleMgr());
  EXPECT_EQ(pModule->GetState(), 1);
  EXPECT_EQ(pModule->GetVersion(), 256);
  EXPECT_EQ(pModule->OnCommand(1, 2, 3, 4, 5, 6), 0);
  EXPECT_EQ(ModuleAs<IProbe>(pModule)->OwnOp(), 7);
  pModule->SetName("Renamed");
  EXPECT_STREQ(pModule->GetName(), "Renamed");
  pModule->Release();
  EXPECT_EQ(g_nAlive, 0);
}

TEST_F(ModuleBaseTest, OnlyANegativeInitResultDiscardsTheObject) {
  const struct {
    int nInit;
    bool bCreated;
  } cases[] = {{0, true}, {1, true}, {-1, false}, {-100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nInit);
    g_lifeLog.clear();
    g_nInitResult = c.nInit;
    IModule* pModule = Make();
    EXPECT_EQ(pModule != nullptr, c.bCreated);
    EXPECT_EQ(g_nAlive, c.bCreated ? 1 : 0);
    EXPECT_EQ(CProbe::GetSingleton() != nullptr, c.bCreated);
    // A refused module is never named.
    EXPECT_EQ(g_lifeLog.size(), c.bCreated ? 2u : 1u);
    if (pModule != nullptr) pModule->Destroy();
  }
}

TEST_F(ModuleBaseTest, ReleaseUnloadsARegisteredModuleAndDestroysAnyOther) {
  const struct {
    const char* szCase;
    bool bOwner;
    int nId;
    bool bUnloaded;
  } cases[] = {
      {"owner and id", true, 5, true},
      {"id still -1", true, -1, false},
      {"no owner", false, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().Recorder().Clear();
    IModule* pModule = CreateProbe(&Host().Kernel(), c.bOwner ? &Host().ModuleMgr() : nullptr, "Probe");
    ASSERT_NE(pModule, nullptr);
    if (c.nId != -1) pModule->SetId(c.nId);
    pModule->Release();
    const auto unloads = Calls("ModuleMgr", "UnloadModule");
    if (c.bUnloaded) {
      ASSERT_EQ(unloads.size(), 1u);
      EXPECT_EQ(unloads[0].Text("name"), "Probe");
      EXPECT_EQ(unloads[0].Int("id"), c.nId);
      // The stand-in host knows no module of that id, so it stays alive.
      EXPECT_EQ(g_nAlive, 1);
      pModule->Destroy();
    } else {
      EXPECT_TRUE(unloads.empty());
      EXPECT_EQ(g_nAlive, 0);
    }
    EXPECT_EQ(CProbe::GetSingleton(), nullptr);
  }
}

TEST_F(ModuleBaseTest, ForwardingFailsWithoutOwnerKernelOrModuleManager) {
  IModule* pNoOwner = CreateProbe(&Host().Kernel(), nullptr, "NoOwner");
  IModule* pNoKernel = CreateProbe(nullptr, &Host().ModuleMgr(), "NoKernel");
  ASSERT_TRUE(pNoOwner && pNoKernel);
  Host().Recorder().Clear();

  EXPECT_EQ(pNoOwner->PostEvent(2, 1, 0, 0, 0, 0, false), -1);
  EXPECT_EQ(pNoOwner->SendEvent(2, 1, 0, 0, 0, 0), -1);
  EXPECT_EQ(pNoKernel->PostGlobalEvent(2, 1, 0, 0, 0, 0, false), -1);
  EXPECT_EQ(pNoKernel->SendGlobalEvent(2, 1, 0, 0, 0, 0), -1);
  EXPECT_EQ(pNoKernel->PostKernelCommand(1, 2, 3, 4, 5, 6, 7, false), -1);
  EXPECT_EQ(pNoKernel->SendKernelCommand(1, 2, 3, 4, 5, 6, 7), -1);
  Host().Kernel().SetNoModuleMgr(true);
  EXPECT_EQ(pNoOwner->PostGlobalEvent(2, 1, 0, 0, 0, 0, false), -1);
  EXPECT_EQ(pNoOwner->SendGlobalEvent(2, 1, 0, 0, 0, 0), -1);
  Host().Kernel().SetNoModuleMgr(false);
  EXPECT_TRUE(Calls("ModuleMgr").empty());
  EXPECT_TRUE(Calls("Kernel").empty());

  pNoOwner->Destroy();
  pNoKernel->Destroy();
}

TEST_F(ModuleBaseTest, ForwardingCarriesTheModuleIdAndEveryArgument) {
  IModule* pModule = Make();
  ASSERT_NE(pModule, nullptr);
  pModule->SetId(9);
  Host().Recorder().Clear();
  Host().Kernel().SetCommandResult(5);

  EXPECT_EQ(pModule->PostEvent(3100, 9, 11, 12, 13, 14, true), 0);
  EXPECT_EQ(pModule->PostGlobalEvent(3100, 8, 21, 22, 23, 24, false), 0);
  EXPECT_EQ(pModule->SendEvent(5000, 1, 31, 32, 33, 34), 0);
  EXPECT_EQ(pModule->SendGlobalEvent(5000, 2, 41, 42, 43, 44), 0);
  EXPECT_EQ(pModule->PostKernelCommand(1, 2, 3, 4, 5, 6, 7, true), 5);
  EXPECT_EQ(pModule->SendKernelCommand(8, 9, 10, 11, 12, 13, 14), 5);

  const auto posts = Calls("ModuleMgr", "PostEvent");
  ASSERT_EQ(posts.size(), 2u);
  const struct {
    int nClass, nId, p1, p4, nFlag;
  } wantPosts[] = {{3100, 9, 11, 14, 1}, {3100, 8, 21, 24, 0}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(posts[i].Int("sender"), 9);
    EXPECT_EQ(posts[i].Int("class"), wantPosts[i].nClass);
    EXPECT_EQ(posts[i].Int("id"), wantPosts[i].nId);
    EXPECT_EQ(posts[i].Int("p1"), wantPosts[i].p1);
    EXPECT_EQ(posts[i].Int("p4"), wantPosts[i].p4);
    EXPECT_EQ(posts[i].Int("flag"), wantPosts[i].nFlag);
  }
  const auto sends = Calls("ModuleMgr", "SendEvent");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].Int("sender"), 9);
  EXPECT_EQ(sends[0].Int("p2"), 32);
  EXPECT_EQ(sends[1].Int("id"), 2);
  EXPECT_EQ(sends[1].Int("p3"), 43);
  const auto posted = Calls("Kernel", "PostCommand");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].Int("sender"), 9);
  EXPECT_EQ(posted[0].Int("a1"), 1);
  EXPECT_EQ(posted[0].Int("a7"), 7);
  EXPECT_EQ(posted[0].Int("flag"), 1);
  const auto sent = Calls("Kernel", "SendCommand");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Int("a1"), 8);
  EXPECT_EQ(sent[0].Int("a7"), 14);
  pModule->Destroy();
}

TEST_F(ModuleBaseTest, ForwardingReadsTheOverriddenAccessors) {
  harness::CRecorder otherRecorder;
  harness::CEventMgr otherEvents(otherRecorder);
  harness::CModuleMgr otherOwner(otherRecorder, otherEvents);
  IModule* pModule = new CRedirected(&otherOwner);
  pModule->Init(&Host().Kernel(), &Host().ModuleMgr());

  pModule->PostEvent(1, 2, 0, 0, 0, 0, false);
  pModule->SendGlobalEvent(1, 3, 0, 0, 0, 0);
  pModule->Release();  // owner and id are set: unload through the other owner

  const auto posts = otherRecorder.Calls("ModuleMgr", "PostEvent");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Int("sender"), 42);
  const auto sends = Calls("ModuleMgr", "SendEvent");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0].Int("sender"), 42);
  const auto unloads = otherRecorder.Calls("ModuleMgr", "UnloadModule");
  ASSERT_EQ(unloads.size(), 1u);
  EXPECT_EQ(unloads[0].Text("name"), "redirected");
  EXPECT_EQ(unloads[0].Int("id"), 42);
  pModule->Destroy();  // the other owner knew no such module
}

TEST_F(ModuleBaseTest, TheNewestObjectIsTheSingletonAndOnlyAnEmptyPointerIsReported) {
  std::ofstream& reports = AssertionStream();
  EXPECT_EQ(CProbe::GetSingleton(), nullptr);
  IModule* pFirst = Make("First");
  IModule* pSecond = Make("Second");
  EXPECT_EQ(static_cast<IModule*>(CProbe::GetSingleton()), pSecond);

  reports.clear();
  pFirst->Destroy();  // clears the pointer although it held the second object
  EXPECT_EQ(CProbe::GetSingleton(), nullptr);
  EXPECT_TRUE(reports.good()) << "no report while the pointer was set";

  // The report goes to a stream that is never opened: writing to it is the
  // only trace it leaves.
  pSecond->Destroy();
  EXPECT_EQ(CProbe::GetSingleton(), nullptr);
  EXPECT_FALSE(reports.good()) << "destroying with an empty pointer reports it";
  reports.clear();
  EXPECT_EQ(g_nAlive, 0);
}

}  // namespace
