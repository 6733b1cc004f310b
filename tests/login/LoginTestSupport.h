#pragma once
// Shared set-up of the login tests: the Logonry deliverable in the
// stand-in host, the client states, and builders for the role list block.
#include <cstring>
#include <string>
#include <vector>

#include "protocol/Keys.h"
#include "contracts/Logonry.h"
#include "login/manager/LoginTexts.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace logintest {

// One role entry of the role list block (6146 bytes).
struct RoleSpec {
  std::string strName;
  std::uint32_t nIdLow = 1, nIdHigh = 0;
  int nZoneNumber = 1, nCurZone = 80, nLevel = 10, nProf = 1, nBody = 1;
  int nLastLogin = 1000, nFightCap = 0, nMapId = 10001;
};

using testsupport::Put16;
using testsupport::Put32;

inline std::string RoleEntry(const RoleSpec& r) {
  std::string e(login_msg::kRoleEntrySize, '\0');
  e.replace(0, r.strName.size() < 32 ? r.strName.size() : 32, r.strName.substr(0, 32));  // by the field's width
  Put32(e, 32, r.nIdLow);
  Put32(e, 36, r.nIdHigh);
  e[44] = static_cast<char>(r.nZoneNumber);
  e[45] = static_cast<char>(r.nCurZone);
  Put16(e, 46, static_cast<std::uint32_t>(r.nLevel));
  e[48] = static_cast<char>(r.nProf);
  e[49] = static_cast<char>(r.nBody);
  Put32(e, 6124, static_cast<std::uint32_t>(r.nLastLogin));
  Put32(e, 6128, static_cast<std::uint32_t>(r.nFightCap));
  Put16(e, 6142, static_cast<std::uint32_t>(r.nMapId));
  return e;
}

// The role list block of (2200, 3); nCount defaults to the number of roles.
inline std::string RoleListBlock(const std::vector<RoleSpec>& roles, int nCount = -1, int nPrivilege = 0) {
  std::string b(login_msg::kRoleListBlockSize, '\0');
  Put16(b, 0, static_cast<std::uint32_t>(nCount < 0 ? static_cast<int>(roles.size()) : nCount));
  for (std::size_t i = 0; i < roles.size() && i < login_msg::kMaxRoles; ++i) b.replace(2 + i * login_msg::kRoleEntrySize, login_msg::kRoleEntrySize, RoleEntry(roles[i]));
  b[73754] = static_cast<char>(nPrivilege);
  return b;
}

class LoginTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    BeforeStart();
    LoadAndStart("Logonry");
  }
  // Fixture files written before the start.
  virtual void BeforeStart() {}

  ILoginMgr* Login() { return ModuleAs<ILoginMgr>(Host().Module("LoginMgr")); }
  void SetState(const char* szScrambled) { Host().ModuleMgr().SetState(std::string(UnscrambleText(szScrambled))); }
  std::string State() { return Host().ModuleMgr().GetStateName(); }
  void GiveRoles(const std::vector<RoleSpec>& roles) {
    std::string block = RoleListBlock(roles);
    Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
  }
  // The bodies of the requests sent on the normal path with that number.
  std::vector<harness::RecordedCall> Sent(int nMsgNo) const { return RequestCalls("NetEngine", "SendRaw", nMsgNo); }
  std::vector<harness::RecordedCall> Boxes() const { return Calls("UI", "MessageBox"); }
  // Calls a script function registered under a scrambled name.
  void CallScrambled(const char* szScrambled, const std::string& strArgs = "") {
    Lua(std::string(UnscrambleText(szScrambled)) + "(" + strArgs + ")");
  }
  double CallScrambledNumber(const char* szScrambled, const std::string& strArgs = "") {
    return LuaNumber(std::string(UnscrambleText(szScrambled)) + "(" + strArgs + ")");
  }
  void Deliver(int nMsgNo, const std::string& body) { Host().DeliverMessage(nMsgNo, body); }
  static std::string Pack(const std::string& strFormat, std::vector<harness::PackValue> values) {
    return testsupport::Pack(strFormat, std::move(values));
  }
};

}  // namespace logintest
