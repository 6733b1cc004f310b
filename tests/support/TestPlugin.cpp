// A plug-in of two modules (one ticking, one not) and one whose Init fails,
// used to drive the framework through the stand-in host's real loader.
#include <lua.hpp>

#include <cstring>

#include "framework/kernel.h"
#include "host/ui/GameUI.h"
#include "protocol/Keys.h"

class ITestTicker : public IModule {};
class ITestPlain : public IModule {};
class ITestFailing : public IModule {};
class CTestPlain;
class CTestFailing;
static int SingletonsState(lua_State* L);

// Ticks, fires UI events and offers script functions.
class CTestTicker : public TModuleHelper<ITestTicker>,
                    public IEventListener,
                    public IUpdateAble,
                    public CSingleton<CTestTicker> {
  MV_DECLARE_EVENT_MAP()

 public:
  int Init(IKernel* pKernel, IModuleMgr* pOwner) override {
    const int nResult = TModuleHelper::Init(pKernel, pOwner);
    if (pKernel != nullptr && pKernel->GetLogCenter() != nullptr) pKernel->GetLogCenter()->Print("Test", "Init");
    return nResult;
  }
  void SetName(const char* szName) override {
    TModuleHelper::SetName(szName);
    if (m_pKernel != nullptr && m_pKernel->GetLogCenter() != nullptr) {
      m_pKernel->GetLogCenter()->Print("Test", "SetName %s", GetName());
    }
  }
  int Update(unsigned nElapsedMs) override {
    m_nTickedMs += nElapsedMs;
    ++m_nFrames;
    return 0;
  }

 private:
  int OnModuleInit(stEvent*) {
    m_pUI = MV_FIND_MODULE(IGameUI, m_pKernel, keys::kGameUI);
    m_pPlain = MV_FIND_MODULE(IModule, m_pKernel, "Test.Plain");
    MV_FIND_MODULE(IModule, m_pKernel, "Test.Missing");
    if (m_pUI != nullptr) {
      m_pUI->RegisterScriptFunc("lua_Test_FireGodBless", &CTestTicker::lua_FireGodBless, GetId());
      m_pUI->RegisterScriptFunc("lua_Test_Random", &CTestTicker::lua_Random, GetId());
      m_pUI->RegisterScriptFunc("lua_Test_Ticked", &CTestTicker::lua_Ticked, GetId());
      m_pUI->RegisterScriptFunc(MV_TEXT("lua_Test_Scrambled"), &CTestTicker::lua_Scrambled, GetId());
      m_pUI->RegisterScriptFunc("lua_Test_Singletons", &SingletonsState, GetId());
    }
    return 0;
  }
  int OnModuleRelease(stEvent*) {
    if (m_pUI != nullptr) m_pUI->UnregisterAll(GetId());
    m_pUI = nullptr;
    return 0;
  }

  // lua_Test_FireGodBless(level, name): UI event 477 with the name escaped.
  static int lua_FireGodBless(lua_State* L) {
    CTestTicker* pSelf = GetSingleton();
    if (pSelf == nullptr || pSelf->m_pUI == nullptr || lua_gettop(L) != 2) return 0;
    const int nLevel = static_cast<int>(lua_tointeger(L, 1));
    const std::string strName = EscapeScriptText(lua_tostring(L, 2));
    pSelf->m_pUI->FireUIEvent(477, "%d,'%s'", nLevel, strName.c_str());
    return 0;
  }
  static int lua_Random(lua_State* L) {
    lua_pushinteger(L, RandomRange(static_cast<int>(lua_tointeger(L, 1)), static_cast<int>(lua_tointeger(L, 2))));
    return 1;
  }
  // Milliseconds and frames this module was ticked with.
  static int lua_Ticked(lua_State* L) {
    CTestTicker* pSelf = GetSingleton();
    lua_pushinteger(L, pSelf ? pSelf->m_nTickedMs : -1);
    lua_pushinteger(L, pSelf ? pSelf->m_nFrames : -1);
    return 2;
  }
  // Registered under a name stored scrambled; answers the text of another.
  static int lua_Scrambled(lua_State* L) {
    lua_pushstring(L, MV_TEXT("stored scrambled"));
    return 1;
  }

  IGameUI* m_pUI = nullptr;
  IModule* m_pPlain = nullptr;
  long long m_nTickedMs = 0;
  int m_nFrames = 0;
};

MV_BEGIN_EVENT_MAP(CTestTicker)
  MV_EVENT(2, 1, &CTestTicker::OnModuleInit)
  MV_EVENT(2, 4, &CTestTicker::OnModuleRelease)
MV_END_EVENT_MAP()

// No tick. Its rows show the dispatch rules: (5000, any) answers p1,
// (5000, 7) answers p2; each handler notes that it ran on the log centre.
// (5002, 1) reads a record: it answers the int32 p2 points to and adds p1
// to it.
class CTestPlain : public TModuleHelper<ITestPlain>, public IEventListener, public CSingleton<CTestPlain> {
  MV_DECLARE_EVENT_MAP()

 private:
  int OnModuleInit(stEvent*) { return 0; }
  int OnAnyId(stEvent* pEvent) {
    Note("any");
    return static_cast<int>(pEvent->nParam1);
  }
  int OnSeven(stEvent* pEvent) {
    Note("seven");
    return static_cast<int>(pEvent->nParam2);
  }
  int OnRecord(stEvent* pEvent) {
    unsigned char* pRecord = reinterpret_cast<unsigned char*>(pEvent->nParam2);
    if (pRecord == nullptr) return 0;
    std::int32_t nValue = 0;
    std::memcpy(&nValue, pRecord, sizeof nValue);
    const std::int32_t nNew = nValue + static_cast<std::int32_t>(pEvent->nParam1);
    std::memcpy(pRecord, &nNew, sizeof nNew);
    return nValue;
  }
  void Note(const char* szWhat) {
    if (m_pKernel != nullptr && m_pKernel->GetLogCenter() != nullptr) m_pKernel->GetLogCenter()->Print("Test", "%s", szWhat);
  }
};

MV_BEGIN_EVENT_MAP(CTestPlain)
  MV_EVENT(2, 1, &CTestPlain::OnModuleInit)
  MV_EVENT(5000, 0, &CTestPlain::OnAnyId)
  MV_EVENT(5000, 7, &CTestPlain::OnSeven)
  MV_EVENT(5002, 1, &CTestPlain::OnRecord)
MV_END_EVENT_MAP()

// Its Init fails, so its factory must leave nothing behind.
class CTestFailing : public TModuleHelper<ITestFailing>, public CSingleton<CTestFailing> {
 public:
  CTestFailing() { ++s_nAlive; }
  ~CTestFailing() override { --s_nAlive; }
  int Init(IKernel* pKernel, IModuleMgr* pOwner) override {
    TModuleHelper::Init(pKernel, pOwner);
    if (pKernel != nullptr && pKernel->GetLogCenter() != nullptr) {
      pKernel->GetLogCenter()->Print("Test", "failing alive=%d singleton=%d", s_nAlive, GetSingleton() != nullptr);
    }
    return -1;
  }
  static int Alive() { return s_nAlive; }

 private:
  static inline int s_nAlive = 0;
};

// lua_Test_Singletons() -> ticker set, plain set, failing objects alive,
// failing singleton set.
static int SingletonsState(lua_State* L) {
  lua_pushboolean(L, CTestTicker::GetSingleton() != nullptr);
  lua_pushboolean(L, CTestPlain::GetSingleton() != nullptr);
  lua_pushinteger(L, CTestFailing::Alive());
  lua_pushboolean(L, CTestFailing::GetSingleton() != nullptr);
  return 4;
}

MV_MODULE_FACTORY(CTestTicker, CreateTestTicker)
MV_MODULE_FACTORY(CTestPlain, CreateTestPlain)
MV_MODULE_FACTORY(CTestFailing, CreateTestFailing)
