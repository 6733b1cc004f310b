#pragma once
// The base of the tests of item containers, requests and moves: the item
// logic started with a fixture table of general items, and short ways to
// build server sections, deliver the role entry and replies, and read back
// the requests and events.
#include <string>
#include <vector>

#include "contracts/Logonry.h"
#include "harness/packs/items/ItemSectionBuilder.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/items/ItemOps.h"
#include "tests/items/ItemwiseTest.h"
#include "tests/support/Records.h"

namespace itemtest {

// General items of the fixture table, each of a type the item logic makes
// a view for.
constexpr int kLetter = 2030101;  // class 52 (type 5), stacks to 20
constexpr int kBox = 2030102;     // class 55 (type 6)
constexpr int kRune = 2030103;    // class 70 (type 17), stacks to 10

inline std::string ItemData(const Fields& fields) { return Record("item_data", fields); }

class ItemFlowTest : public ItemwiseTest {
 protected:
  void BeforeStart() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kLetter}, {"class", 52}, {"sub_type", 12}, {"max_stack", 20}, {"may_drop", 1}}),
           Record("general", {{"id", kBox}, {"class", 55}, {"sub_type", 7}, {"max_stack", 1}}),
           Record("general", {{"id", kRune}, {"class", 70}, {"sub_type", 3}, {"max_stack", 10}, {"may_drop", 1}})});
    MoreTables();
  }
  virtual void MoreTables() {}

  harness::CActorStandIn& Player() { return Host().Pack<harness::CWorldPack>().ActorMgr().Main(); }
  harness::CServerTimeStandIn& ServerTime() { return Host().Pack<harness::CNetPack>().ServerTime(); }
  harness::CAnswers& AnswersOf(const char* szKey) { return *Host().Registry().AnswersOf(szKey); }
  char* MsgBuffer() { return ModuleAs<ILoginMgr>(Host().Module(keys::kLoginMgr))->GetMsgBuffer(); }

  // The role entry: the role data block handed over by the role-data
  // module for (2700, 3) while the client is in its game state.
  void EnterWorld(const harness::stRoleDataIn& roleData) {
    Pack().RoleData().SetBlock(harness::RoleData(roleData));
    Host().ModuleMgr().SetState(std::string("stateGame"));
    Host().DeliverMessage(item_msg::kRoleEntry, std::string(8, '\0'));
  }
  void Reply(const std::string& body) { Host().DeliverMessage(item_msg::kItemOp, body); }

  // Bodies of message 8 on the normal path, and the guarded sends.
  std::vector<std::string> ItemOps() const { return RequestBodies(keys::kLoginMgr, "SendMsg", item_msg::kItemOp); }
  std::vector<harness::RecordedCall> Guarded() const { return Calls("SafeLock", "SendGuarded"); }
  // Events the item logic posted or sent, with their class and id.
  std::vector<harness::RecordedCall> Events(const char* szOp, int nClass, int nId) const {
    std::vector<harness::RecordedCall> kept;
    for (harness::RecordedCall& call : Calls("ModuleMgr", szOp)) {
      if (call.Int("class") == nClass && call.Int("id") == nId) kept.push_back(std::move(call));
    }
    return kept;
  }
  std::vector<int> Reminders() const {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(static_cast<int>(call.Int("id")));
    return ids;
  }
};

// The byte at an offset of a recorded body.
inline int Byte(const std::string& body, std::size_t nAt) {
  return nAt < body.size() ? static_cast<unsigned char>(body[nAt]) : -1;
}

}  // namespace itemtest
