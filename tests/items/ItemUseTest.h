#pragma once
// The base of the item-use tests: the item logic started with record
// tables of a test's own, the player's actor at hand, and the reminders,
// requests and UI events read back in order.
#include <string>
#include <vector>

#include "harness/packs/world/WorldPack.h"
#include "protocol/items/Records.h"
#include "tests/items/ItemwiseTest.h"

namespace itemtest {

class ItemUseTest : public ItemwiseTest {
 protected:
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  harness::CActorStandIn& Player() { return Actors().Main(); }
  harness::CBehaviorStateStandIn& States() { return Player().m_states; }

  // The numbered reminders shown, in order: ShowRemind's id and the
  // reminder id ShowText carries.
  std::vector<int> Reminders() const {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem")) {
      if (call.strOp == "ShowRemind") ids.push_back(static_cast<int>(call.Int("id")));
      if (call.strOp == "ShowText") ids.push_back(static_cast<int>(call.Int("style")));
      if (call.strOp == "ShowRemindFmt" || call.strOp == "Confirm") ids.push_back(static_cast<int>(call.Int("id")));
    }
    return ids;
  }
  // The texts of ShowText, in order.
  std::vector<std::string> RemindTexts() const {
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) texts.push_back(call.Text("text"));
    return texts;
  }
  // The message-8 bodies sent on the normal path and behind the safe lock.
  std::vector<std::string> ItemOps() const { return RequestBodies(keys::kLoginMgr, "SendMsg", 8); }
  std::vector<harness::RecordedCall> GuardedOps() const { return Calls("SafeLock", "SendGuarded"); }

  // Skill records of resource table 3 and of the skill module.
  void SkillRecords(const std::vector<std::string>& records) {
    ResourceTable(item_records::kTableSkills, item_records::skill::kSize, records);
    for (const std::string& record : records) {
      Pack().Skills().SetSkillRecord(CByteReader(record.data(), record.size()).I32(0), record);
    }
  }
  // An NPC record of the resource manager (table -22) with the id at +0,
  // the value at +74 and the required skill at +158.
  std::string NpcRecord(int nId, int nValue74, int nRequiredSkill) {
    std::string row(200, '\0');
    testsupport::Put32(row, item_records::npc::kId, nId);
    testsupport::Put32(row, item_records::npc::kValue74, nValue74);
    testsupport::Put32(row, item_records::npc::kRequiredSkill, nRequiredSkill);
    return row;
  }
  IItem* ViewAt(int nContainer, int nIndex) {
    IItemInstance* pItem = Logic().GetContainerItem(nContainer, nIndex);
    return pItem != nullptr ? pItem->GetView() : nullptr;
  }
  void ClearRecords() { Host().Recorder().Clear(); }
};

}  // namespace itemtest
