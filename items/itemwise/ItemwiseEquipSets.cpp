// Equipment skills and set bonuses: which skill an equipment change turns
// on or off (the skill family rule and the set tiers), and the set
// evaluation the rest of the client asks for.
#include <algorithm>
#include <vector>

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCellState.h"
#include "items/records/RecordRows.h"
#include "protocol/items/EquipSets.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {

namespace esr = equip_set_record;
namespace tt = item_records::tip_tables;
namespace eq = item_records::equipment;

// The family rule in ApplyEquipSkills scans both kWorn and kSecondWorn, while CheckEquipRequest
// looks for set members in kWorn alone.
constexpr int kWorn = 3;
constexpr int kSecondWorn = 123;
constexpr int kShortcutBar = 2;
constexpr int kNewItemBar = 68;
constexpr int kFlagDurability = 1;
constexpr int kFlagAppearance = 2;
// Apply modes.
constexpr int kPutOn = 1, kRepaired = 3;

// Ids that differ only in their last two digits share a family, so 1203 and 1207 both give 12.
// Within a family the higher id counts as the stronger skill.
int SkillFamily(int nSkill) { return nSkill / 100; }

// The equipment block of an item's view, or an empty reader.
CByteReader EquipBlock(IItemInstance* pItem) {
  // The kind has to be tested before the view is fetched, because the static_cast to IEquipItem
  // below checks nothing itself.
  IItem* pView = pItem != nullptr && pItem->GetKind() == ITEM_TYPE_EQUIPMENT ? pItem->GetView() : nullptr;
  const unsigned char* pBlock = pView != nullptr ? static_cast<IEquipItem*>(pView)->GetEquipData() : nullptr;
  // An empty reader has size 0, which is how ApplyEquipSkills tells that there is no equipment to
  // work on.
  return pBlock != nullptr ? CByteReader(pBlock, item_data::kBlockSize) : CByteReader();
}

IRecordTable* ResourceTable(int nTable) {
  IResourceMgr* pResources = ItemModules().pResources;
  return pResources != nullptr ? pResources->GetTable(nTable) : nullptr;
}

const void* SetRecord(int nSetId) {
  IRecordTable* pSets = ResourceTable(tt::kSuits);
  return pSets != nullptr ? pSets->Find(nSetId, 4) : nullptr;
}

// A null list means the caller does not want that result, so requests may leave lists out.
void Append(std::vector<int>* pList, int nValue) {
  if (pList != nullptr) pList->push_back(nValue);
}

}  // namespace

// Fills the map from set id to member ids that CheckEquipRequest searches; until this has run,
// every set is unknown there and the evaluation returns false. Clearing first keeps a second call
// from listing members twice. Rows with a set id of 0 or less belong to no set.
void CItemwise::BuildEquipSetMembers() {
  std::map<int, std::vector<int>>& members = CellState().setMembers;
  members.clear();
  ForEachRow(ResourceTable(tt::kSuitPieces), [&members](const void*, const CByteReader& row) {
    const int nSet = row.I32(eq::kSuitId);
    if (nSet > 0) members[nSet].push_back(row.I32(eq::kId));
  });
}

// ---- the set evaluation

bool CItemwise::CheckEquipRequest(stEquipSetRequest request) {
  IItemSystem* pItems = GetItemSystem();
  IItemContainer* pWorn = pItems != nullptr ? pItems->GetContainer(kWorn, 0) : nullptr;
  const auto it = CellState().setMembers.find(request.nSetId);
  IRecordTable* pSets = ResourceTable(tt::kSuits);
  const void* pRecord = pSets != nullptr ? pSets->Find(request.nSetId, 4) : nullptr;
  // Nothing is written unless the evaluation can be made whole.
  if (pWorn == nullptr || it == CellState().setMembers.end() || pRecord == nullptr) return false;
  const std::vector<int>& members = it->second;
  // Members go in front of whatever the caller's list holds, whereas the worn ids further down are
  // added at its end.
  if (request.pMembers != nullptr) request.pMembers->insert(request.pMembers->begin(), members.begin(), members.end());

  // The tiers reached count the members found here, whatever the caller's
  // list held before.
  std::vector<int> worn;
  const unsigned char* pAppearance = nullptr;
  int nAppearanceSize = 0;
  if ((request.nFlags & kFlagAppearance) != 0 && ItemModules().pText != nullptr) {
    pAppearance = static_cast<const unsigned char*>(ItemModules().pText->GetAppearance(&nAppearanceSize));
  }
  const CByteReader appearance(pAppearance, pAppearance != nullptr ? static_cast<std::size_t>(nAppearanceSize) : 0);
  for (int nId : members) {
    bool bCounts = false;
    // The appearance flag takes precedence: when it is set, neither the worn container nor
    // durability is consulted. Without appearance data the reader is empty and no member matches.
    if ((request.nFlags & kFlagAppearance) != 0) {
      for (int i = 0; i < appearance_list::kEntries && !bCounts; ++i) {
        // The range test comes before the read, so a list shorter than kEntries simply yields no
        // match for its missing entries.
        bCounts = appearance.Has(appearance_list::kFirst + appearance_list::kEntrySize * i, 4) &&
                  appearance.I32(appearance_list::kFirst + appearance_list::kEntrySize * i) == nId;
      }
    } else {
      const int nCell = pWorn->FindCell(ITEM_TYPE_EQUIPMENT, nId, 0);
      IItemInstance* pItem = nCell >= 0 ? pWorn->GetItem(nCell) : nullptr;
      bCounts = pItem != nullptr;
      if (bCounts && (request.nFlags & kFlagDurability) != 0) {
        // With the durability flag, a worn member whose durability is 0 does not count towards the
        // tiers.
        bCounts = CByteReader(pItem->GetData(), item_data::kSize).I32(item_data::kBlock + equip_data::kDurability) > 0;
      }
    }
    if (bCounts) worn.push_back(nId);
  }
  // A hovered member counts as worn for the preview.
  int nType = -1, nIndex = -1;
  IGameUI* pUI = ItemModules().pUI;
  // The hovered item is added after the flag checks, so neither durability nor appearance is asked
  // of it. It must be a member not yet counted: with two members worn, hovering a third makes
  // three, hovering a worn one leaves two.
  if (pUI != nullptr && pUI->GetCurrentCell(&nType, &nIndex)) {
    IItemContainer* pCurrent = GetContainer(nType);
    IItemInstance* pHovered = pCurrent != nullptr ? pCurrent->GetItem(nIndex) : nullptr;
    if (pHovered != nullptr && pHovered->GetKind() == ITEM_TYPE_EQUIPMENT) {
      const int nId = pHovered->GetId();
      if (std::find(members.begin(), members.end(), nId) != members.end() &&
          std::find(worn.begin(), worn.end(), nId) == worn.end()) {
        worn.push_back(nId);
      }
    }
  }
  if (request.pWorn != nullptr) request.pWorn->insert(request.pWorn->end(), worn.begin(), worn.end());

  const CByteReader set = RowReader(pSets, pRecord);
  for (int k = 0; k < esr::kTiers; ++k) {
    const int a = set.I32(esr::kA + 4 * k), b = set.I32(esr::kB + 4 * k), c = set.I32(esr::kC + 4 * k);
    // Tier k needs k + 1 members, so two worn members reach tiers 0 and 1. The reached B and C
    // values are interleaved as b0, c0, b1, c1, an order ApplyEquipSkills indexes by; the "all"
    // lists get one entry per tier, reached or not.
    if (static_cast<std::size_t>(k) < worn.size()) {
      Append(request.pReachedA, a);
      Append(request.pReachedBC, b);
      Append(request.pReachedBC, c);
    }
    Append(request.pAllA, a);
    Append(request.pAllB, b);
  }
  // True means the set could be evaluated, even if no member is worn.
  return true;
}

bool CItemwise::CheckEquipRequestSimple(int nSetId, std::vector<int>* pMembers, std::vector<int>* pWorn,
                                        std::vector<int>* pAllA, std::vector<int>* pAllB, int nFlags) {
  // The reached tiers are gathered here and dropped; callers of this form get the members, the
  // worn ids and the full tier lists.
  std::vector<int> reachedA, reachedBC;
  stEquipSetRequest request;
  request.nSetId = nSetId;
  request.pMembers = pMembers;
  request.pWorn = pWorn;
  request.pAllA = pAllA;
  request.pReachedA = &reachedA;
  request.pAllB = pAllB;
  request.pReachedBC = &reachedBC;
  request.nFlags = nFlags;
  return CheckEquipRequest(request);
}

// ---- switching the skills

// Putting on always turns a skill on; nValue only travels with it.
void CItemwise::SetEquipSkill(int nSkill, bool bOn, bool bQuiet, int, int nFallback) {
  SendGlobalEvent(equip_skill_events::kClass, equip_skill_events::kSwitch, 1, nSkill, bOn ? 1 : 0, 0);
  if (bOn && !bQuiet) ShowGainedSkill(nSkill);
  // The fallback is switched on after the stronger skill has been switched off, and is not
  // announced as gained.
  if (nFallback >= 1) SendGlobalEvent(equip_skill_events::kClass, equip_skill_events::kSwitch, 1, nFallback, 1, 0);
}

// A skill gained that the shortcut bar does not hold yet goes to the
// new-item bar.
void CItemwise::ShowGainedSkill(int nSkill) {
  const stItemModules& m = ItemModules();
  const void* pRecord = m.pSkill != nullptr ? m.pSkill->GetSkillRecord(nSkill) : nullptr;
  if (pRecord == nullptr) return;
  if (CByteReader(pRecord, item_records::skill::kSize).I16(equip_skill_record::kShowGained) == 0) return;
  // Both the shortcut bar lookup and the skill object use the group, not the skill id itself, so a
  // bar that already holds the group suppresses the offer.
  const int nGroup = item_ids::SkillGroup(nSkill);
  IItemContainer* pBar = GetContainer(kShortcutBar);
  if (pBar == nullptr || pBar->FindCell(ITEM_TYPE_SKILL, nGroup, 0) != -1) return;
  ISkillObject* pSkill = m.pSkill->GetSkill(nGroup, 1, 0);
  IItemInstance* pInstance = pSkill != nullptr ? pSkill->GetItem() : nullptr;
  IItemContainer* pNewItems = GetContainer(kNewItemBar);
  // A skill already waiting on the new-item bar is not offered a second time.
  if (pInstance == nullptr || pNewItems == nullptr || pNewItems->FindCell(ITEM_TYPE_SKILL, pInstance->GetId(), 0) != -1) {
    return;
  }
  OfferOnNewItemBar(pInstance);
}

// Modes 1 and 3 switch skills on, 0 and 2 switch them off, and anything else is ignored. The
// item's own skill is settled first, then the skills of its set.
void CItemwise::ApplyEquipSkills(IItemInstance* pItem, int nMode, bool bQuiet, int nValue) {
  const CByteReader block = EquipBlock(pItem);
  if (block.Size() == 0 || nMode < 0 || nMode > kRepaired) return;
  const bool bOn = nMode == kPutOn || nMode == kRepaired;

  // The family rule: the strongest skill of a family worn stays on.
  const int v = block.I32(equip_data::kSoulId);
  if (v >= 1) {
    bool bBlocked = false;
    int nFallback = 0;
    IItemSystem* pItems = GetItemSystem();
    for (int nContainer : {kWorn, kSecondWorn}) {
      IItemContainer* pContainer = pItems != nullptr ? pItems->GetContainer(nContainer, 0) : nullptr;
      const int nSize = pContainer != nullptr ? pContainer->GetSize() : 0;
      for (int i = 0; i < nSize; ++i) {
        IItemInstance* pOther = pContainer->GetItem(i);
        // The item itself is skipped, so the result is the same whether or not it still lies in
        // the container.
        if (pOther == nullptr || pOther == pItem) continue;
        const CByteReader other = EquipBlock(pOther);
        const int w = other.Size() != 0 ? other.I32(equip_data::kSoulId) : 0;
        if (w < 1 || SkillFamily(w) != SkillFamily(v)) continue;
        if (bOn) {
          bBlocked = bBlocked || w > v;
        } else {
          // An equal skill on another item also blocks switching off, since that item still grants
          // it. Taking off 1205 with 1203 and 1202 worn sends 1205 off and 1203 on; with another
          // 1205 worn, nothing is sent. When putting on, only a strictly stronger skill blocks.
          bBlocked = bBlocked || w >= v;
          nFallback = std::max(nFallback, w);
        }
      }
    }
    if (!bBlocked) SetEquipSkill(v, bOn, bQuiet, nValue, bOn ? 0 : nFallback);
  }

  // The set tiers.
  const int s = block.I32(equip_data::kSetId);
  if (s < 1 || SetRecord(s) == nullptr) return;
  std::vector<int> members, worn, allA, reachedA, allB, reachedBC;
  // The lists must start empty, because the evaluation appends and the code below indexes them by
  // tier.
  stEquipSetRequest request{s, &members, &worn, &allA, &reachedA, &allB, &reachedBC, kFlagDurability};
  if (!CheckEquipRequest(request)) return;
  const int n = static_cast<int>(worn.size());
  if (nMode == kRepaired) {
    // Only a skill that exists is switched on.
    if (n >= 0 && n < esr::kTiers && allB[static_cast<std::size_t>(n)] > 0) {
      SetEquipSkill(allB[static_cast<std::size_t>(n)], true, bQuiet, nValue, 0);
    }
    return;
  }
  // Only the highest tier reached is switched; lower tiers are left as they are. With n = 2, nTier
  // is 1 and entries 2 and 3 of reachedBC are its B and C skills.
  const int nTier = n - 1;
  if (nTier < 0 || nTier >= esr::kTiers) return;
  for (int j = 0; j < 2; ++j) {
    const int nSkill = reachedBC[static_cast<std::size_t>(2 * nTier + j)];
    // An entry of 0 or less means the tier has no skill in that slot. Set skills bypass the family
    // rule, hence the fallback of 0.
    if (nSkill > 0) SetEquipSkill(nSkill, nMode == kPutOn, bQuiet, nValue, 0);
  }
}
