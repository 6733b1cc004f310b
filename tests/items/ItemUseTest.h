#pragma once
// The base of the item-use tests: the item flow's base (requests, the
// player, events), with the player's behaviour states, skill and NPC
// records, and every reminder read back in order.
#include <string>
#include <vector>

#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "protocol/items/Keys.h"
#include "protocol/items/Records.h"
#include "tests/items/ItemFlowTest.h"

namespace itemtest {

class ItemUseTest : public ItemFlowTest {
 protected:
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  harness::CBehaviorStateStandIn& States() { return Player().m_states; }

  // The reminders shown, in order: ShowRemind's id, the reminder id
  // ShowText carries and the numbered confirmations.
  std::vector<int> AllReminders() const {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem")) {
      if (call.strOp == "ShowText") {
        ids.push_back(static_cast<int>(call.Int("style")));
      } else if (call.strOp == "ShowRemind" || call.strOp == "ShowRemindFmt" || call.strOp == "Confirm") {
        ids.push_back(static_cast<int>(call.Int("id")));
      }
    }
    return ids;
  }
  std::vector<std::string> RemindTexts() const {
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) texts.push_back(call.Text("text"));
    return texts;
  }
  void Clear() { Host().Recorder().Clear(); }

  // Skill records of resource table 3 and of the skill module.
  void SkillRecords(const std::vector<std::string>& records) {
    ResourceTable(item_records::kTableSkills, item_records::skill::kSize, records);
    for (const std::string& record : records) {
      Pack().Skills().SetSkillRecord(static_cast<int>(testsupport::Get32(record, 0)), record);
    }
  }
  // An NPC record of the resource manager with the id, the value at +74 and
  // the skill a gathering point needs.
  static std::string NpcRecord(int nId, int nValue74, int nRequiredSkill) {
    std::string row(200, '\0');
    testsupport::Put32(row, item_records::npc::kId, nId);
    testsupport::Put32(row, item_records::npc::kValue74, nValue74);
    testsupport::Put32(row, item_records::npc::kRequiredSkill, nRequiredSkill);
    return row;
  }
  // What a host module answers (host.set_answer).
  harness::CAnswers* AnswersOf(const std::string& strKey) {
    if (harness::CAnswers* pAnswers = Host().Registry().AnswersOf(strKey)) return pAnswers;
    harness::INeighbourStandIn* pStandIn = Host().StandIn(strKey);
    return pStandIn != nullptr ? &pStandIn->Answers() : nullptr;
  }
  void Answer(const std::string& strKey, const std::string& strOp, std::int64_t nValue) {
    harness::CAnswers* pAnswers = AnswersOf(strKey);
    ASSERT_NE(pAnswers, nullptr) << strKey;
    pAnswers->Set(strOp, nValue);
  }
  void AnswerText(const std::string& strKey, const std::string& strOp, const std::string& strText) {
    harness::CAnswers* pAnswers = AnswersOf(strKey);
    ASSERT_NE(pAnswers, nullptr) << strKey;
    pAnswers->SetText(strOp, strText);
  }
  // The key of an entry of the item logic's shared module table.
  static std::string ModuleKey(int nEntry) {
    return itemwise_keys::ModuleKeyText(itemwise_keys::ModuleEntry(nEntry));
  }
  // A right click (callback kind 15) and a click (kind 13) on a cell.
  void UseCell(int nContainer, int nIndex) {
    stCellRef cell{nContainer, nIndex, 0, 0};
    Host().UI().InvokeCallback(UICB_CELL_USE, nContainer, &cell);
  }
  int Click(int nContainer, int nIndex) {
    stCellRef cell{nContainer, nIndex, 0, 0};
    return Host().UI().InvokeCallback(UICB_CELL_CLICK, nContainer, &cell);
  }
  // The events sent at once and posted, and the skill casts (2600, 1501).
  std::vector<harness::RecordedCall> Sent(int nClass, int nId) const { return Events("SendEvent", nClass, nId); }
  std::vector<harness::RecordedCall> Posted(int nClass, int nId) const { return Events("PostEvent", nClass, nId); }
  std::vector<harness::RecordedCall> Casts() const { return Sent(2600, 1501); }
  IItem* ViewAt(int nContainer, int nIndex) {
    IItemInstance* pItem = Logic().GetContainerItem(nContainer, nIndex);
    return pItem != nullptr ? pItem->GetView() : nullptr;
  }
};

}  // namespace itemtest
