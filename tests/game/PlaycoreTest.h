#pragma once
// The base of the game-logic tests: the stand-in host with the login
// manager and map-data stand-ins, the client in its game state, Playcore
// loaded and started; helpers to build server records and read requests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/ByteReader.h"
#include "protocol/Keys.h"
#include "contracts/Playcore.h"
#include "tests/support/HostTest.h"

namespace gametest {

// Little-endian fields of test records.
inline void Put16(std::string& s, std::size_t at, int v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, std::size_t at, std::int64_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put64(std::string& s, std::size_t at, std::int64_t v) {
  for (int i = 0; i < 8; ++i) s[at + i] = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
}
inline std::int64_t Get32(const std::string& s, std::size_t at) { return CByteReader(s.data(), s.size()).I32(at); }
inline std::int64_t Get16(const std::string& s, std::size_t at) { return CByteReader(s.data(), s.size()).U16(at); }
inline std::int64_t Get64(const std::string& s, std::size_t at) { return CByteReader(s.data(), s.size()).I64(at); }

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
  std::vector<std::string> Sent(int nMsgNo) const {
    std::vector<std::string> bodies;
    for (const harness::RecordedCall& call : Calls("LoginMgr", "SendMsg")) {
      if (call.Int("msg") == nMsgNo) bodies.push_back(call.Bytes("body"));
    }
    return bodies;
  }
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
    std::string body(111184, '\0');
    body[6] = static_cast<char>(nGmLevel);
    Put16(body, 830, nHigh);
    Put16(body, 832, nLow);
    body[111180] = bCredits ? 1 : 0;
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
