#pragma once
// The base of the activity panel's and the trackers' tests: the stand-in
// host with the login manager's, the item logic's and the game logic's
// stand-ins, one module of Realmworks loaded and started; builders of the
// records the server sends them.
#include <cstdint>
#include <string>
#include <vector>

#include "harness/core/GameUI.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace paneltest {

using testsupport::Put16;
using testsupport::Put32;

// A 31-byte activity-state record.
inline std::string StateRecord(int nKind, int nFirstCount, std::vector<int> first, int nSecondCount,
                               std::vector<int> second) {
  std::string r(activity_msg::kActivityStateSize, '\0');
  r[0] = static_cast<char>(nKind);
  r[1] = static_cast<char>(nFirstCount);
  for (std::size_t i = 0; i < first.size() && i < 5; ++i) Put32(r, 2 + 4 * i, first[i]);
  r[22] = static_cast<char>(nSecondCount);
  for (std::size_t i = 0; i < second.size() && i < 2; ++i) Put32(r, 23 + 4 * i, second[i]);
  return r;
}

class PanelTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (const char* szKey : {keys::kLoginMgr, keys::kItemwise, keys::kPlaycore}) Host().AddStandIn(szKey);
    Host().Pack<harness::CNetPack>().ServerTime().Set(1700000000, 0);
    BeforeStart();
    if (!m_strFactory.empty()) LoadModuleAndStart("Realmworks", m_strFactory);
  }
  virtual void BeforeStart() {}
  std::string m_strFactory = "CreatePBufActivities";

  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  harness::CAnswers& Answers(const char* szKey) { return Host().StandIn(szKey)->Answers(); }
  int Enter(int nMapId) { return Host().SendEvent(2200, 14, nMapId); }
  int Leave(int nMapId) { return Host().SendEvent(2200, 12, nMapId); }
  int Gain(int nAmount) { return Host().SendEvent(2600, 1144, nAmount); }
  std::vector<std::string> Panel() const { return UiEventTexts(408); }
  std::vector<std::string> Sent(int nMsgNo) const { return RequestBodies("LoginMgr", "SendMsg", nMsgNo); }
  // The first nBytes of each request of a number (the bytes its layout
  // writes).
  std::vector<std::string> Sent(int nMsgNo, std::size_t nBytes) const {
    std::vector<std::string> heads;
    for (const std::string& body : Sent(nMsgNo)) heads.push_back(body.substr(0, nBytes));
    return heads;
  }
  std::vector<int> Reminders() const {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
    return ids;
  }
  std::vector<int> BehaviourCalls(const char* szOp) const {
    std::vector<int> states;
    for (const harness::RecordedCall& call : Calls("Behaviour", szOp)) states.push_back(call.Int("state"));
    return states;
  }
  void SetServerSeconds(std::int64_t n) { Host().Pack<harness::CNetPack>().ServerTime().Set(n, 0); }
};

}  // namespace paneltest
