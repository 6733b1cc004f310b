#pragma once
// The base of the game-logic tests: the stand-in host with the login
// manager and map-data stand-ins, the client in its game state, Playcore
// loaded and started; helpers to build server records and read requests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "protocol/Keys.h"
#include "contracts/Playcore.h"
#include "protocol/game/Messages.h"
#include "protocol/login/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace gametest {

using testsupport::Get16;
using testsupport::Get32;
using testsupport::Get64;
using testsupport::Put16;
using testsupport::Put32;
using testsupport::Put64;

class PlaycoreTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn("LoginMgr");
    Host().AddStandIn(keys::kMapData);
    Host().ModuleMgr().SetState("stateGame");
    BeforeStart();
    if (m_bStartInSetUp) LoadAndStart("Playcore");
  }
  // Fixture state a test needs before (2, 1).
  virtual void BeforeStart() {}
  // False (set in a fixture's constructor): each test loads and starts
  // Playcore itself, after laying out its files.
  bool m_bStartInSetUp = true;

  IPlaycore* Core() { return ModuleAs<IPlaycore>(Host().Module("Playcore")); }
  harness::CAnswers& Login() { return Host().StandIn("LoginMgr")->Answers(); }
  harness::CGameServices& World() { return Host().Pack<harness::CGamePack>().GameServices(); }

  // The bodies of the requests sent as message nMsgNo, oldest first.
  std::vector<std::string> Sent(int nMsgNo) const { return RequestBodies("LoginMgr", "SendMsg", nMsgNo); }
  // Calls of a service op whose field equals the value.
  std::vector<harness::RecordedCall> CallsWhere(const std::string& strService, const std::string& strOp,
                                                const char* szField, std::int64_t nValue) const {
    std::vector<harness::RecordedCall> kept;
    for (harness::RecordedCall& call : Calls(strService, strOp)) {
      if (call.Int(szField) == nValue) kept.push_back(std::move(call));
    }
    return kept;
  }
  // Events sent or posted by the modules with that class and id.
  std::vector<harness::RecordedCall> Events(const char* szOp, int nClass, int nId) const {
    std::vector<harness::RecordedCall> kept;
    for (harness::RecordedCall& call : CallsWhere("ModuleMgr", szOp, "class", nClass)) {
      if (call.Int("id") == nId) kept.push_back(std::move(call));
    }
    return kept;
  }
  std::vector<harness::RecordedCall> KernelCommands(int nClass, int nId) const {
    std::vector<harness::RecordedCall> kept;
    for (harness::RecordedCall& call : Calls("Kernel", "SendCommand")) {
      if (call.Int("a2") == nClass && call.Int("a3") == nId) kept.push_back(std::move(call));
    }
    return kept;
  }
  std::vector<std::string> LoggerTexts() const {
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls("Logger", "Write")) texts.push_back(call.Text("text"));
    return texts;
  }

  // A world-entry record (2700, 3) for map high * 10000 + low.
  static std::string EnterBody(int nHigh, int nLow, int nGmLevel = 0, bool bCredits = false) {
    std::string body(login_msg::kEnterWorldRecordSize, '\0');
    body[6] = static_cast<char>(nGmLevel);
    Put16(body, login_msg::kEnterWorldMapHigh, nHigh);
    Put16(body, login_msg::kEnterWorldMapLow, nLow);
    body[login_msg::kEnterWorldFirstEntry] = bCredits ? 1 : 0;
    return body;
  }
  int EnterWorld(int nHigh, int nLow, int nGmLevel = 0, bool bCredits = false) {
    return Host().DeliverMessage(3, EnterBody(nHigh, nLow, nGmLevel, bCredits), 1);
  }
  // A map-change record (2700, 19).
  int ChangeMap(int nHigh, int nLow, int x, int y, int nKind = 0) {
    std::string body(64, '\0');
    Put16(body, 0, nHigh);
    Put16(body, 2, nLow);
    Put32(body, 4, x);
    Put32(body, 8, y);
    body[13] = static_cast<char>(nKind);
    return Host().DeliverMessage(19, body);
  }
};

}  // namespace gametest
