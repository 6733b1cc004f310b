#pragma once
// The base of the hub's tests: the stand-in host with the stand-ins of
// every deliverable the hub finds, the hub loaded and started; readers of
// its requests and UI events.
#include <cstring>
#include <string>
#include <vector>

#include "contracts/Realmworks.h"
#include "harness/core/GameUI.h"
#include "harness/packs/items/ItemsPack.h"
#include "harness/packs/maps/MapsPack.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/core/HubTexts.h"
#include "protocol/Keys.h"
#include "protocol/hub/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace hubtest {

using testsupport::Put16;
using testsupport::Put32;

class HubTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    for (const char* szKey : {keys::kLoginMgr, keys::kItemwise, keys::kMapData, keys::kHuShenTai, keys::kPlaycore}) {
      Host().AddStandIn(szKey);
    }
    Actors().SetMapIds(3, 0);
    BeforeStart();
    if (m_bStartInSetUp) LoadModuleAndStart("Realmworks", "CreateRealmworks");
  }
  virtual void BeforeStart() {}
  bool m_bStartInSetUp = true;

  IRealmworks* Hub() { return ModuleAs<IRealmworks>(Host().Module(keys::kRealmworks)); }
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  harness::CAnswers& Answers(const char* szKey) { return Host().StandIn(szKey)->Answers(); }
  // The script functions the hub registers itself: its members register
  // theirs after its last one, the timer reset.
  std::vector<harness::RecordedCall> HubOwnFunctions() const {
    std::vector<harness::RecordedCall> own;
    for (harness::RecordedCall& call : Calls("UI", "RegisterScriptFunc")) {
      own.push_back(std::move(call));
      if (own.back().Text("name") == "lua_PWorld_ReSetPWorldTimer") break;
    }
    return own;
  }
  // The UI callbacks the hub registers itself, before its trailing script
  // function; its members register theirs after it.
  std::vector<harness::RecordedCall> HubOwnCallbacks() const {
    std::uint64_t nLast = 0;
    for (const harness::RecordedCall& call : Calls("UI", "RegisterScriptFunc")) {
      if (call.Text("name") == "lua_PWorld_ReSetPWorldTimer") nLast = call.nSeq;
    }
    std::vector<harness::RecordedCall> own;
    for (harness::RecordedCall& call : Calls("UI", "RegisterCallback")) {
      if (call.nSeq < nLast) own.push_back(std::move(call));
    }
    return own;
  }
  // The hub's own failed-check reports, without its members'.
  std::vector<std::string> HubReports() const {
    std::vector<std::string> own;
    for (const std::string& strLine : LogTexts("MistvaleLog")) {
      if (strLine.rfind("Assert File:Realmworks ", 0) == 0) own.push_back(strLine);
    }
    return own;
  }

  std::vector<std::string> Sent(int nMsgNo) const { return RequestBodies(keys::kLoginMgr, "SendMsg", nMsgNo); }
  // The request's first bytes.
  static std::string Head(const std::string& body, std::size_t n) { return body.substr(0, n); }
  int Deliver(int nMsgNo, const std::string& body) { return Host().DeliverMessage(nMsgNo, body); }
  int Event(int nClass, int nId, EventParam p1 = 0, EventParam p2 = 0, EventParam p3 = 0) {
    return Host().SendEvent(nClass, nId, p1, p2, p3);
  }
  // The events the hub sent through the module manager, as "class,id,p1".
  std::vector<std::string> SentEvents(int nClass) const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("ModuleMgr", "SendEvent")) {
      if (call.Int("class") == nClass) {
        out.push_back(std::to_string(call.Int("class")) + "," + std::to_string(call.Int("id")) + "," +
                      std::to_string(call.Int("p1")));
      }
    }
    return out;
  }
  std::vector<int> Reminders() const {
    std::vector<int> out;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) out.push_back(static_cast<int>(call.Int("id")));
    return out;
  }
  // An instance reply: result code, type, then bytes from offset 3.
  static std::string PWorldReply(int nCode, int nType, std::size_t nSize = 40) {
    std::string body(nSize, '\0');
    Put16(body, 0, nCode);
    body[2] = static_cast<char>(nType);
    return body;
  }
};

}  // namespace hubtest
