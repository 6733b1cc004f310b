#include "tests/support/HostTest.h"

#include <lua.hpp>

#include <cstdlib>
#include <ctime>

#include "harness/core/LuaHostApi.h"
#include "harness/core/Manifest.h"

namespace testsupport {

void HostTest::SetUp() {
  // Date tests compare local times: one fixed zone without daylight saving.
  setenv("TZ", "CST-8", 1);
  tzset();
  ASSERT_FALSE(m_folder.Path().empty()) << "no temporary client folder";
  m_host = std::make_unique<harness::CStandInHost>();
  harness::RegisterLuaHostApi(m_host->Lua(), m_host.get());
}

void HostTest::TearDown() { m_host.reset(); }

void HostTest::LoadAndStart(const std::string& strDeliverable) {
  ASSERT_GT(m_host->Load(strDeliverable), 0) << "could not load " << strDeliverable;
  m_host->Start();
}

void HostTest::LoadModuleAndStart(const std::string& strDeliverable, const std::string& strFactory) {
  const harness::DeliverableSpec* pSpec = harness::FindDeliverable(strDeliverable);
  ASSERT_NE(pSpec, nullptr) << "no deliverable " << strDeliverable;
  std::vector<harness::ModuleSpec> modules;
  for (const harness::ModuleSpec& module : pSpec->modules) {
    if (module.strFactory == strFactory) modules.push_back(module);
  }
  ASSERT_EQ(modules.size(), 1u) << strDeliverable << " has no factory " << strFactory;
  ASSERT_GT(m_host->LoadLibrary(pSpec->strLibrary, modules), 0) << "could not load " << strFactory;
  m_host->Start();
}

std::vector<harness::RecordedCall> HostTest::RequestCalls(const std::string& strService, const std::string& strOp,
                                                          int nMsgNo) const {
  std::vector<harness::RecordedCall> kept;
  for (harness::RecordedCall& call : Calls(strService, strOp)) {
    if (call.Int("msg") == nMsgNo) kept.push_back(std::move(call));
  }
  return kept;
}

std::vector<std::string> HostTest::RequestBodies(const std::string& strService, const std::string& strOp,
                                                 int nMsgNo) const {
  std::vector<std::string> bodies;
  for (const harness::RecordedCall& call : RequestCalls(strService, strOp, nMsgNo)) bodies.push_back(call.Bytes("body"));
  return bodies;
}

std::vector<std::string> HostTest::UiEventTexts(int nId) const {
  std::vector<std::string> texts;
  for (const harness::RecordedCall& call : Calls("UI", "FireUIEvent")) {
    if (call.Int("id") == nId) texts.push_back(call.Text("text"));
  }
  return texts;
}

std::vector<std::string> HostTest::LogTexts(const std::string& strChannel) const {
  std::vector<std::string> texts;
  for (const harness::RecordedCall& call : Calls("LogCenter", "Print")) {
    if (call.Text("channel") == strChannel) texts.push_back(call.Text("text"));
  }
  return texts;
}

std::vector<std::string> HostTest::DrawsOutside(long long nLimit) const {
  static const char* const kOps[] = {"Draw", "DrawFrame", "DrawText", "FillRect", "PushClip", "SetPosition", "CenterOn",
                                     "DrawMarker"};
  static const char* const kFields[] = {"x", "y", "w", "h", "a1", "a2"};
  std::vector<std::string> outside;
  for (const harness::RecordedCall& call : Calls("")) {
    bool bDrawing = false;
    for (const char* szOp : kOps) bDrawing = bDrawing || call.strOp == szOp;
    if (!bDrawing) continue;
    for (const char* szField : kFields) {
      const harness::RecordedValue* pValue = call.Field(szField);
      if (pValue != nullptr && pValue->eKind == harness::RecordedValue::Int && (pValue->nInt > nLimit || pValue->nInt < -nLimit)) {
        outside.push_back(call.strService + " " + call.strOp + " " + szField + "=" + std::to_string(pValue->nInt));
      }
    }
  }
  return outside;
}

void HostTest::Lua(const std::string& strSource) {
  std::string strError;
  ASSERT_TRUE(m_host->RunLua(strSource, "=test", &strError)) << strError;
}

double HostTest::LuaNumber(const std::string& strExpression) {
  Lua("result = " + strExpression);
  lua_State* L = m_host->Lua();
  lua_getglobal(L, "result");
  const double d = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return d;
}

std::string HostTest::LuaString(const std::string& strExpression) {
  Lua("result = " + strExpression);
  lua_State* L = m_host->Lua();
  lua_getglobal(L, "result");
  std::size_t n = 0;
  const char* p = lua_tolstring(L, -1, &n);
  std::string s(p ? p : "", n);
  lua_pop(L, 1);
  return s;
}

}  // namespace testsupport
