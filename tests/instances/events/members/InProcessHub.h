#pragma once
// The hub built by its factory inside the test, started on the stand-in
// host's kernel, so its members can be handed replies and callbacks
// directly: the hub's routing of those is not there yet.
#include <lua.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "host/core/Module.h"
#include "instances/hub/core/Realmworks.h"
#include "tests/support/HostTest.h"

extern "C" IModule* CreateRealmworks(IKernel* pKernel, IModuleMgr* pOwner, const char* szName);

namespace eventstest {

class InProcessHubTest : public testsupport::HostTest {
 public:
  // A server notice (2700, 32) of the activity kind 27: its id at byte 47,
  // its text from byte 53.
  static std::string NoticeBody(int nId, const std::string& text) {
    std::string body(53, '\0');
    body[0] = 27;
    for (int i = 0; i < 4; ++i) body[47 + i] = static_cast<char>((static_cast<unsigned>(nId) >> (8 * i)) & 0xFF);
    return body + text + std::string(1, '\0');
  }

 protected:
  static constexpr int kHubId = 4242;

  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn("LoginMgr");
    Host().AddStandIn("Itemwise");
    SetServerTimeService(ModuleAs<ISync>(Host().Module("Sync")));
  }
  void TearDown() override {
    StopHub();
    SetServerTimeService(nullptr);
    HostTest::TearDown();
  }
  // The factory, then (2, 1): every member's Init.
  void StartHub() {
    m_pHub = static_cast<CRealmworks*>(CreateRealmworks(&Host().Kernel(), &Host().ModuleMgr(), "Realmworks.Realmworks"));
    ASSERT_NE(m_pHub, nullptr);
    m_pHub->SetId(kHubId);
    Send(2, 1);
  }
  // (2, 4), then the hub is destroyed.
  void StopHub() {
    if (m_pHub == nullptr) return;
    Send(2, 4);
    m_pHub->Destroy();
    m_pHub = nullptr;
  }
  int Send(int nClass, int nId, EventParam p2 = 0, EventParam p1 = 0) {
    stEvent event;
    event.nClass = nClass;
    event.nId = nId;
    event.nParam1 = p1;
    event.nParam2 = p2;
    return m_pHub->DispatchEvent(&event);
  }
  // A reply body as the host hands it: at the start of a zero-filled
  // buffer larger than any record.
  const char* Body(const std::string& bytes) {
    m_body.assign(256 * 1024, '\0');
    m_body.replace(0, bytes.size(), bytes);
    return m_body.data();
  }
  // Runs the Lua and gives the request it sent as message nMsgNo: the
  // first nBytes of the login manager's buffer after one send, "" when it
  // sent none of that number, "several" when it sent more.
  std::string SentBy(const std::string& strLua, int nMsgNo, std::size_t nBytes) {
    const std::size_t nBefore = RequestCalls("LoginMgr", "SendMsg", nMsgNo).size();
    Lua(strLua);
    const std::size_t nSent = RequestCalls("LoginMgr", "SendMsg", nMsgNo).size() - nBefore;
    if (nSent == 0) return "";
    if (nSent > 1) return "several";
    return std::string(ModuleAs<ILoginMgr>(Host().Module("LoginMgr"))->GetMsgBuffer(), nBytes);
  }
  void FillBuffer(char c) { std::memset(ModuleAs<ILoginMgr>(Host().Module("LoginMgr"))->GetMsgBuffer(), c, 16); }
  std::vector<std::string> Texts(const std::string& strService, const std::string& strOp) const {
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls(strService, strOp)) texts.push_back(call.Text("text"));
    return texts;
  }
  // The server clock at a local time of the test's zone.
  void SetServerTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
    const stDateTime date(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    Lua("host.set_server_time(" + std::to_string(static_cast<long long>(date.ToTime())) + ")");
  }
  std::string Pack(const std::string& strFormat, const std::string& strArgs) {
    return LuaString("host.pack('" + strFormat + "', " + strArgs + ")");
  }

  CRealmworks* m_pHub = nullptr;
  std::string m_body;
};

}  // namespace eventstest
