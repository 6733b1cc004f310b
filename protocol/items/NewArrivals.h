#pragma once
// The new-item bar's wire facts, shared by the bar, the stand-in host and
// the tests: the server's new skills (2700, 28), the item logic's gain
// event (3300, 22), the message-box answers it takes, its container and
// UI event, and the record fields that offer an item or a skill.
#include <cstddef>

namespace new_arrival {

// (2700, 28): the skills the player has just learned.
constexpr int kSkillsLearned = 28;
constexpr std::size_t kResult = 0;   // int16, 0 = handled
constexpr std::size_t kOp = 2;       // uint8
constexpr std::size_t kCount = 3;    // int8, 1..80
constexpr std::size_t kEntries = 4;  // entries of 8 bytes: int32 skill id, uint8 flag, 3 bytes
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kEntryFlag = 4;
constexpr int kNewSkillsOp = 2;
constexpr int kMaxEntries = 80;
constexpr std::size_t kSkillsLearnedSize = kEntries + kEntrySize * kMaxEntries;

// (3300, 22): a bag item's count grew; p2 and p3 the high and low halves
// of its unique id, p4 the amount gained.
constexpr int kItemClass = 3300;
constexpr int kItemGained = 22;
// (3300, 20, source container, source index, target container, target
// index): the item logic asks before it handles a drop; an answer of 1
// takes the drop.
constexpr int kDropAsked = 20;

// (2600, 1301): the answers of the bar's message box.
constexpr int kBoxClass = 2600;
constexpr int kBoxAnswer = 1301;
constexpr int kAnswerDismiss = 77000;  // empties the queue and the cells
constexpr int kAnswerRefill = 77001;   // fills the cells from the queue

// The bar's cells and its refresh.
constexpr int kContainer = 68;
constexpr int kCells = 5;
constexpr int kRefreshEvent = 86;
constexpr unsigned kHighlightMs = 10000;

// Record fields that offer an item on the bar (by view kind) and a skill.
constexpr std::size_t kGeneralQuickUse = 583;  // byte, general records
constexpr std::size_t kGeneralUseSkill = 616;  // int32 > 0
constexpr std::size_t kEquipQuickUse = 770;
constexpr std::size_t kPetQuickUse = 566;
constexpr std::size_t kCardQuickUse = 568;
constexpr std::size_t kGeneralSubType = 573;   // int16
constexpr int kGuideSubType = 78;              // a consumable of this sub-type shows the guide mark
constexpr std::size_t kSkillOffered = 46;      // byte 1 = a skill for the bar
constexpr std::size_t kSkillShortcut = 178;    // byte: the skill may go onto the shortcut bar

}  // namespace new_arrival
