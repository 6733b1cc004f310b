// The six components of the fighting capability and the per-item scores
// they are built from. Every missing module, table, container, item or
// record counts 0; counts read from item data are kept to their room and
// sums are taken in 64 bits.
#include <algorithm>
#include <climits>
#include <cstring>
#include <type_traits>

#include "contracts/Itemwise.h"
#include "contracts/Realmworks.h"
#include "equipment/capability/FightingCapabilitySystem.h"
#include "equipment/common/ItemReaders.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/Input.h"
#include "host/world/Actors.h"
#include "host/world/ItemHostModules.h"

namespace {
using namespace capability;

constexpr int kItemKindEquip = 2, kItemKindPet = 3, kItemKindGem = 7, kItemKindPool = 17, kItemKindTalisman = 20;

// Offsets of the equipment block (the instance data from byte 16).
namespace eqb {
// Names ending in Room cap the counts read from item data. kRuleAttr, kRuleValue and kGemId are
// offsets inside one entry, not inside the block, so they are added to the entry's start.
constexpr std::size_t kQualityGrade = 9, kStrength = 56, kRuleCount = 65, kRules = 66, kRuleSize = 4;
constexpr std::size_t kRuleAttr = 0, kRuleValue = 2, kBonusKey = 179, kFashionCount = 204, kFashion = 205;
constexpr std::size_t kFashionSize = 6, kGemCount = 81, kGems = 82, kGemSize = 28, kGemId = 1;
constexpr std::size_t kXianliLevel = 245, kXianliCount = 251;
constexpr int kRuleRoom = 2, kFashionRoom = 3, kGemRoom = 7;
}  // namespace eqb
// Offsets of the instance data and the records.
constexpr std::size_t kDataBrokenFlag = 182, kDataBrokenValue = 183;
constexpr std::size_t kRecDurability = 50, kRecRuleKeys = 1924, kGemLevel = 558, kRecClass = 572, kRecSubType = 573;

// Sums are built in 64 bits and pass through here once at the end; a total beyond the int range
// sticks to the nearest limit instead of wrapping.
int Clamp(long long n) { return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n); }

// The level carried in the last digits of a skill id.
int LevelOf(int nId) {
  // The band is the id without its last five digits. 38900123 has band 389 and gives 123, while
  // 12300123 has band 123 and keeps two digits, giving 23.
  const int nBand = nId / 100000;
  const int nDivisor = (nBand == 349 || nBand == 388 || nBand == 389) ? 1000 : 100;
  return nId % nDivisor;
}

// The equipment view of an item, or null.
IEquipItem* EquipView(IItemInstance* pItem) {
  // The kind must be tested before the static_cast, which checks nothing itself: the view of
  // another kind of item would be treated as an IEquipItem.
  if (pItem == nullptr || pItem->GetKind() != kItemKindEquip) return nullptr;
  return static_cast<IEquipItem*>(pItem->GetView());
}
}  // namespace

// Binds the cached score table to the current host table on each call, with the key width that
// belongs to it. TableValueAt and TableValueFind both come through here, so no caller has to bind
// a table first.
const CScoreTable& CFightingCapabilitySystem::Scores(ScoreTable eTable) const {
  // Key widths of the tables found by key; the others are read by position.
  static constexpr int kKeyWidths[TABLE_COUNT] = {0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 4};
  CScoreTable& scores = m_scoreTables[eTable];
  scores.Follow(m_apTables[eTable], kKeyWidths[eTable]);
  return scores;
}

int CFightingCapabilitySystem::TableValueAt(ScoreTable eTable, int nIndex) const {
  return Scores(eTable).ScoreAt(nIndex);
}

int CFightingCapabilitySystem::TableValueFind(ScoreTable eTable, int nKey) const {
  // The value follows the key directly in the row, so the key's width in bytes is also the value's
  // offset: 2 for TABLE_KIND2 and 1 for the others. It must agree with the width given in Scores.
  const int nWidth = eTable == TABLE_KIND2 ? 2 : 1;
  return Scores(eTable).RowOf(nKey).I32(static_cast<std::size_t>(nWidth));
}

// The host's tables stay for the process: each is asked for once it exists.
IRecordTable* CFightingCapabilitySystem::ResourceTable(int nType) {
  // One entry is kept per type. A type whose table was null is asked for again on the next call,
  // so a table that appears late is still picked up; a table once found is returned without
  // asking.
  for (auto& known : m_resourceTables) {
    if (known.first != nType) continue;
    if (known.second == nullptr && m_pResourceMgr != nullptr) known.second = m_pResourceMgr->GetTable(nType);
    return known.second;
  }
  m_resourceTables.emplace_back(nType, m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(nType) : nullptr);
  return m_resourceTables.back().second;
}

const CScoreTable& CFightingCapabilitySystem::KeyedResource(CScoreTable& rows, int nType) {
  // Binds only while no table is attached, so calls after the first success cost nothing. The keys
  // are 4 bytes wide, which is why callers read the bonus value at byte 4.
  if (rows.Table() == nullptr) rows.Follow(ResourceTable(nType), 4);
  return rows;
}

IItemContainer* CFightingCapabilitySystem::Container(int nType) const {
  IItemSystem* pItems = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  return pItems != nullptr ? pItems->GetContainer(nType, 0) : nullptr;
}

// Stores the five parts at 1 to 5 and their clamped sum at 0. Index 0 is left out of the loop,
// since it still holds the previous total at that point.
int CFightingCapabilitySystem::GetBaseCapability() {
  IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  m_anBaseParts[1] = pActor != nullptr ? pActor->GetAttribute(kAttrLevel) : 0;
  // Integer division: a score of 199 counts 9. Only this source is scaled down.
  m_anBaseParts[2] = m_pScoreA != nullptr ? m_pScoreA->GetScore() / 20 : 0;
  m_anBaseParts[3] = m_pScoreB != nullptr ? m_pScoreB->GetScore() : 0;
  m_anBaseParts[4] = m_pRealmworks != nullptr ? m_pRealmworks->GetPulseTrainBattlePower() : 0;
  m_anBaseParts[5] = m_pScoreC != nullptr ? m_pScoreC->GetScore() : 0;
  long long nSum = 0;
  for (int i = 1; i <= 5; ++i) nSum += m_anBaseParts[i];
  m_anBaseParts[0] = Clamp(nSum);
  return m_anBaseParts[0];
}

int CFightingCapabilitySystem::GetEquipCapability() {
  // Cleared before the container is looked up, so the per-cell scores read 0 for empty cells and
  // also when there is no container.
  std::fill(std::begin(m_anOwnEquip), std::end(m_anOwnEquip), 0);
  IItemContainer* pWorn = Container(kContainerWorn);
  if (pWorn == nullptr) return 0;
  const int nCells = std::min(pWorn->GetSize(), kWornCells);
  long long nSum = 0;
  for (int i = 0; i < nCells; ++i) {
    // The score is stored for its cell and added to the sum in one step. The arguments ask for the
    // bonus of 60, the full score (no set) and the player's own values.
    if (IItemInstance* pItem = pWorn->GetItem(i)) nSum += m_anOwnEquip[i] = CalcEquipItemCapability(pItem, 1, -1, 1);
  }
  return Clamp(nSum);
}

int CFightingCapabilitySystem::InspectedEquipCapability(const stInspectInfo& info) {
  std::fill(std::begin(m_anOtherEquip), std::end(m_anOtherEquip), 0);
  long long nSum = 0;
  for (int i = 0; i < kWornCells; ++i) {
    // Differs from the player's own equipment in the last argument, 0, which
    // CalcEquipItemCapability uses to choose whose value counts for part 18.
    if (info.apWorn[i] != nullptr) nSum += m_anOtherEquip[i] = CalcEquipItemCapability(info.apWorn[i], 1, -1, 0);
  }
  return Clamp(nSum);
}

int CFightingCapabilitySystem::GetCollectionCapability() {
  IItemContainer* pCollection = Container(kContainerCollection);
  if (pCollection == nullptr) return 0;
  long long nSum = 0;
  const int nCells = pCollection->GetSize();
  for (int i = 0; i < nCells; ++i) {
    if (IItemInstance* pItem = pCollection->GetItem(i)) nSum += GetCollectionItemValue(pItem);
  }
  return Clamp(nSum);
}

int CFightingCapabilitySystem::GetCollectionItemValue(IItemInstance* pItem) {
  if (pItem == nullptr || pItem->GetView() == nullptr || m_pResourceMgr == nullptr) return 0;
  // A key of 0 means the item has no bonus, so the table is not searched.
  const int nKey = EquipBlock(pItem).I32(eqb::kBonusKey);
  if (nKey == 0) return 0;
  return KeyedResource(m_bonusRows, kTableBonus).RowOf(nKey).I32(4);
}

int CFightingCapabilitySystem::GetExtraCapability() {
  long long nSum = 0;
  // Kind 1 is not in this list; OwnKind stores 0 as its total in any case.
  for (int nKind : {12, 11, 10, 6, 3, 2, 0}) nSum += GetCapabilityByKind(nKind, true);
  return Clamp(nSum);
}

int CFightingCapabilitySystem::InspectedExtraCapability() {
  // OtherKind returns early without storing when it has no data, so values of a player inspected
  // earlier would remain if the array were not cleared first.
  std::fill(std::begin(m_anOtherKinds), std::end(m_anOtherKinds), 0);
  long long nSum = 0;
  for (int nKind : {12, 11, 10, 6, 3, 2, 0}) nSum += GetCapabilityByKind(nKind, false);
  return Clamp(nSum);
}

int CFightingCapabilitySystem::GetCapabilityByKind(int nKind, bool bOwn) {
  // Guards the per-kind arrays, which OwnKind and OtherKind index with nKind directly.
  if (nKind < 0 || nKind >= kKindRoom) return 0;
  return bOwn ? OwnKind(nKind) : OtherKind(nKind);
}

int CFightingCapabilitySystem::OwnKind(int nKind) {
  if (m_pKindSource == nullptr) return 0;
  int nRoom = 0;
  // Sets how many entries of the shared buffer a kind may fill; a kind without a case counts 0.
  // The buffer serves every kind, so it holds only the entries of the kind asked for last.
  switch (nKind) {
    case 0: nRoom = 18; break;
    case 1: nRoom = 8; break;
    case 2: nRoom = 19; break;
    case 3: nRoom = 9; break;
    case 6: nRoom = 80; break;
    case 10: case 11: case 12: nRoom = kOwnKindBufferRoom; break;
    default: return 0;
  }
  static_assert(std::is_trivially_copyable_v<stCapabilityEntry>, "a zeroed entry is zero bytes");
  // Zeroed up to the kind's room, so entries the source does not write hold zeros and not those of
  // the previous kind.
  std::memset(static_cast<void*>(m_kindBuffer), 0, sizeof(stCapabilityEntry) * static_cast<std::size_t>(nRoom));
  // The source's count is its own claim: only the entries that fit are read.
  const int nCount = std::clamp(m_pKindSource->GetKindEntries(nKind, m_kindBuffer, m_kindBuffer + nRoom), 0, nRoom);
  long long nSum = 0;
  for (int i = 0; i < nCount; ++i) {
    stCapabilityEntry& entry = m_kindBuffer[i];
    // Kinds 2 and 3 deliver keys that must be looked up in their score tables; for the rest the
    // delivered number is itself the value.
    if (nKind == 2) {
      entry.nValue = TableValueFind(TABLE_KIND2, entry.nKey);
    } else if (nKind == 3) {
      entry.nValue = TableValueFind(TABLE_KIND3, entry.nKey);
    } else {
      entry.nValue = entry.nKey;
    }
    nSum += entry.nValue;
  }
  // For kind 1 the entries still get their values in the buffer, but the total is kept at 0.
  m_anOwnKinds[nKind] = nKind == 1 ? 0 : Clamp(nSum);
  return m_anOwnKinds[nKind];
}

int CFightingCapabilitySystem::OtherKind(int nKind) {
  const stInspectInfo& info = Inspected();
  if (info.kinds.empty()) return 0;
  static const std::vector<stInspectKindEntry> s_none;
  auto it = info.kinds.find(nKind);
  const std::vector<stInspectKindEntry>& list = it != info.kinds.end() ? it->second : s_none;
  // Kind 6 goes on with an empty list because its value comes from nKind6Value. Even so it counts
  // 0 when the inspected player has no kinds at all, by the test above.
  if (list.empty() && nKind != 6) return 0;
  long long nSum = 0;
  for (const stInspectKindEntry& e : list) nSum += e.nValue;
  long long nValue = nSum;
  switch (nKind) {
    // Each entry adds 1 on top of its own value: three entries of 3, 5 and 2 give 3 + 10 = 13.
    case 0: case 1: nValue = static_cast<long long>(list.size()) + nSum; break;
    case 2:
      nValue = 0;
      for (const stInspectKindEntry& e : list) nValue += TableValueFind(TABLE_KIND2, e.nValue);
      break;
    case 3:
      nValue = 0;
      for (const stInspectKindEntry& e : list) nValue += TableValueFind(TABLE_KIND3, e.nValue);
      break;
    case 6: nValue = info.nKind6Value; break;
    default: break;
  }
  m_anOtherKinds[nKind] = Clamp(nValue);
  return m_anOtherKinds[nKind];
}

int CFightingCapabilitySystem::GetPetCapability() {
  IItemContainer* pPets = Container(kContainerPets);
  if (pPets == nullptr) return 0;
  long long nSum = 0;
  const int nCells = pPets->GetSize();
  for (int i = 0; i < nCells; ++i) {
    const int nScore = GetPetCapabilityAt(i, nullptr, nullptr, nullptr);
    // Only the first kPetCells scores have a place to be stored, but the pets in later cells still
    // count in the sum.
    if (i < kPetCells) m_own.anPets[i] = nScore;
    nSum += nScore;
  }
  return Clamp(nSum);
}

int CFightingCapabilitySystem::GetPetCapabilityAt(int nCell, int* pOut1, int* pSkillPart, int* pLevelPart) {
  IItemContainer* pPets = Container(kContainerPets);
  IItemInstance* pItem = pPets != nullptr ? pPets->GetItem(nCell) : nullptr;
  if (pItem == nullptr) {
    // An empty cell clears the caller's outputs too, so they never keep numbers from the pet asked
    // for before. Any of the pointers may be null.
    for (int* p : {pOut1, pSkillPart, pLevelPart}) {
      if (p != nullptr) *p = 0;
    }
    return 0;
  }
  return CalcPetItemCapability(pItem, pOut1, pSkillPart, pLevelPart, 1);
}

int CFightingCapabilitySystem::CalcPetItemCapability(IItemInstance* pItem, int* pOut1, int* pSkillPart,
                                                     int* pLevelPart, int) {
  if (pOut1 != nullptr) *pOut1 = 0;
  return PetItemScore(pItem, pSkillPart, pLevelPart, true);
}

int CFightingCapabilitySystem::PetItemScore(IItemInstance* pItem, int* pSkillPart, int* pLevelPart,
                                            bool bWithEquipment) {
  // The outputs are cleared before the first early return, so a caller finds 0 in them whenever no
  // score can be worked out.
  if (pSkillPart != nullptr) *pSkillPart = 0;
  if (pLevelPart != nullptr) *pLevelPart = 0;
  if (pItem == nullptr || m_pResourceMgr == nullptr || m_pPetModule == nullptr) return 0;
  const CByteReader data = ItemData(pItem);
  const int nIndex = data.I8(8);
  IPet* pPet = m_pPetModule->GetPet(nIndex, 0);
  // The index comes from item data, so the pet counts as the player's own only if the module's pet
  // has this item's unique id and the index fits m_pets. The pet equipment lookup and the writes
  // to m_pets both depend on this flag.
  const bool bOwn = pPet != nullptr && pPet->GetUniqueId() == pItem->GetUid() && nIndex >= 0 && nIndex < kPetCells;
  const CByteReader rec = KeyedResource(m_petRows, kTablePet).RowOf(pItem->GetId());
  if (rec.Size() == 0) return 0;

  int nActive = 0, nAdvanced = 0;
  for (int k = 0; k < 6; ++k) {
    // Six slots of 7 bytes start at byte 145: a state byte that must be 1, then the skill id. The
    // fourth slot is at 145 + 21 = 166, its id at 167.
    const std::size_t nAt = 145 + 7 * static_cast<std::size_t>(k);
    const int nSkill = data.I32(nAt + 1);
    if (data.U8(nAt) != 1 || nSkill <= 0) continue;
    ++nActive;
    if (LevelOf(nSkill) >= 2) ++nAdvanced;
  }
  const int nLevel = data.I16(38);
  // Level picks one of three talent fields: below 40 the first, 40 to 69 the second, from 70 the
  // third.
  const int nTalent = rec.I32(nLevel < 40 ? 591 : nLevel < 70 ? 595 : 599);
  const bool bTalent = LevelOf(nTalent) >= 2;
  // Skills at level 2 or above are scored together through the table, by their number, while lower
  // ones add 1 each. With four active skills, two of them advanced, and a level 1 talent, the
  // table is read at 2 and low is 2 + 1 = 3. A talent at level 2 would move the table index to 3
  // and leave low at 2.
  const long long s = TableValueAt(TABLE_PET_SKILL_COUNT, nAdvanced + (bTalent ? 1 : 0));
  const long long low = std::max(nActive - nAdvanced, 0) + (nTalent != 0 && !bTalent ? 1 : 0);

  // The cast on the first term makes the whole addition run in 64 bits.
  const long long nAptitude = static_cast<long long>(data.I32(102)) + data.I32(114) + data.I32(126) + data.I32(138);
  long long a = 0;
  const CScoreTable& aptitude = Scores(TABLE_PET_APTITUDE);
  if (aptitude.Table() != nullptr) {
    const int nRows = aptitude.Count();
    for (int i = 0; i < nRows; ++i) {
      const CByteReader row = aptitude.RowAt(i);
      // The score is taken before the band is tested, and both ends of a band belong to it. If no
      // band contains the aptitude, the loop runs out and the last row's score stands.
      a = row.I32(8);
      if (row.I32(0) <= nAptitude && nAptitude <= row.I32(4)) break;
    }
  }
  const long long b = rec.I32(627);
  const long long g1 = data.I8(185) * 10LL;
  // Integer division again: 23 adds 4.
  const long long g2 = data.I16(186) / 5;
  long long s2 = 0;
  // The count is a signed byte from the item, so it is clamped at both ends. Each mark takes 5
  // bytes and adds the last two digits of its number, without the special bands of LevelOf.
  const int nMarks = std::clamp<int>(data.I8(192), 0, 5);
  for (int k = 0; k < nMarks; ++k) s2 += data.I32(193 + 5 * static_cast<std::size_t>(k)) % 100;
  const long long r7 = TableValueAt(TABLE_PET_GROWTH, data.U8(50) - 1);
  const long long r9 = TableValueAt(TABLE_PET_RANK, data.U8(64));
  // The first of the three bytes has weight 0 and adds nothing; bytes of 3, 2 and 1 give 0 + 4 + 4
  // = 8.
  static constexpr int kRankWeights[3] = {0, 2, 4};
  long long w = 0;
  const int nRanks = std::min<int>(data.U8(60), 3);
  for (int k = 0; k < nRanks; ++k) w += data.U8(61 + static_cast<std::size_t>(k)) * kRankWeights[k];
  long long e = 0;
  // Equipment is reached through the pet's index, so it counts only for an own pet. Its items are
  // scored with nA = 0, which leaves out the bonus of 60.
  if (bOwn && bWithEquipment) {
    // A pet's equipment is scored as items, never as further pets.
    for (int i = 0; i < 8; ++i) e += ItemScore(m_pPetModule->GetPetEquip(nIndex, i), 0, 1, false);
  }
  if (pSkillPart != nullptr) *pSkillPart = Clamp(s + low + s2);
  // This part covers level, g1, g2 and equipment only, so the two output parts together do not
  // make up the total.
  if (pLevelPart != nullptr) *pLevelPart = Clamp(nLevel + g1 + g2 + e);
  // Unlike the outputs, the three stored numbers do add up to the returned score, as long as
  // nothing is clamped. A term added to the total must also be added to one of them.
  if (bOwn) {
    m_pets[nIndex].nLevel = nLevel;
    m_pets[nIndex].nGrowthPart = Clamp(r9 + e + g2 + w + b + a + r7 + g1);
    m_pets[nIndex].nSkillPart = Clamp(s2 + low + s);
  }
  return Clamp(s + low + a + b + nLevel + g1 + g2 + s2 + r7 + r9 + w + e);
}

int CFightingCapabilitySystem::PoolCapability() {
  IItemContainer* pPool = Container(kContainerPool);
  if (pPool == nullptr) return 0;
  const int nCells = std::min(pPool->GetSize(), kPoolCells);
  long long nSum = 0;
  for (int i = 0; i < nCells; ++i) {
    // Cleared for each cell before it is scored, so a cell that has become empty shows zeros.
    std::fill(std::begin(m_anPoolParts[i]), std::end(m_anPoolParts[i]), 0);
    if (IItemInstance* pItem = pPool->GetItem(i)) nSum += PoolItemScore(pItem, m_anPoolParts[i]);
  }
  return Clamp(nSum);
}

// Writes all four entries of pParts and returns their sum, so the caller must provide room for
// four ints.
int CFightingCapabilitySystem::PoolItemScore(IItemInstance* pItem, int* pParts) {
  const CByteReader rec = ItemRecord(pItem);
  const CByteReader data = ItemData(pItem);
  static constexpr int kQualityParts[5] = {0, 0, 2, 4, 6};
  const int nQuality = rec.I8(605);
  // The quality is range-checked before it indexes the table; 3 gives 4, and a value outside 0 to
  // 4 gives 0.
  pParts[0] = nQuality >= 0 && nQuality <= 4 ? kQualityParts[nQuality] : 0;
  pParts[1] = data.U8(44);
  const int nValue = data.I32(75);
  pParts[2] = nValue > 0 ? LevelOf(nValue) : 0;
  pParts[3] = 0;
  const CScoreTable& gems = Scores(TABLE_POOL_GEM);
  if (gems.Table() != nullptr) {
    static constexpr int kGradeParts[5] = {0, 1, 3, 5, 7};
    // The keys lie between bytes 46 and 74: at most seven.
    const int nKeys = std::min<int>(data.U8(45), 7);
    for (int k = 0; k < nKeys; ++k) {
      // The grade is the hundreds digit of the first number in the gem's row: 2345 leaves 345,
      // then 3, which adds 5. Grades outside 1 to 4 add nothing.
      const int nGrade = (gems.RowOf(data.I32(46 + 4 * static_cast<std::size_t>(k))).I32(0) % 1000) / 100;
      if (nGrade >= 1 && nGrade <= 4) pParts[3] += kGradeParts[nGrade];
    }
  }
  return pParts[0] + pParts[1] + pParts[2] + pParts[3];
}

int CFightingCapabilitySystem::RuleBonus(int nBase, int nRolled) {
  // Bound on first use and tried again on later calls while the table is missing; until then the
  // bonus is 0.
  if (m_ruleBonus.Table() == nullptr) m_ruleBonus.Follow(ResourceTable(kTableRuleBonus));
  return m_ruleBonus.Table() != nullptr ? m_ruleBonus.BonusOf(nBase, nRolled) : 0;
}

int CFightingCapabilitySystem::FashionAttrScore(int nAttr, int nValue) const {
  if (m_pItemwise == nullptr) return 0;
  const int nMax = m_pItemwise->GetFashionAttrMaxValue(nAttr);
  // Also guards the division below.
  if (nMax == 0) return 0;
  // Done in floating point because integer division would drop the fraction too early. With a
  // maximum of 50, a value of 1 scores 1, 26 scores 25 / 50 * 10 + 1 = 6, and 50 gives 10.8, cut
  // to 10.
  return Clamp(static_cast<long long>((nValue - 1.0) / nMax * 10.0 + 1.0));
}

// A negative nSet asks for the full score of parts 0 to 18; 0 to 4 asks for the table values
// alone, for parts 0 to 13. Gems are added after either branch, and even when neither applies.
int CFightingCapabilitySystem::CalcEquipItemCapability(IItemInstance* pItem, int bStore, int nSet, int bSelf) {
  IEquipItem* pView = EquipView(pItem);
  const CByteReader rec = ItemRecord(pItem);
  if (pView == nullptr || rec.Size() == 0) return 0;
  const CByteReader data = ItemData(pItem);
  const CByteReader eq = EquipBlock(pItem);
  // With the flag set and no value left, the item scores 0 altogether, gems included.
  if (data.U8(kDataBrokenFlag) != 0 && data.I32(kDataBrokenValue) <= 0) return 0;
  // A durability of -1 in the record means the item counts as intact whatever its view reports.
  // Losing this state drops the table values and the gems but not the rule, fashion and key
  // bonuses.
  const bool bIntact = rec.I32(kRecDurability) == -1 || pView->GetDurability() > 0;
  const long long nTables = static_cast<long long>(TableValueAt(TABLE_QUALITY, pView->GetQuality() - 1)) +
                            TableValueAt(TABLE_LEVEL, pView->GetRecordValue46()) +
                            TableValueAt(TABLE_GRADE, eq.I8(eqb::kQualityGrade)) + eq.I8(eqb::kStrength);
  long long nScore = 0;
  const int nPart = pView->GetPart();
  if (nSet < 0 && nPart >= 0 && nPart <= 18) {
    // This is an assignment and not an addition, so it must stay ahead of the other terms of the
    // branch. Only a bSelf of exactly 1 asks for the player's own value.
    if (nPart == 18 && m_pInfoSystem != nullptr) nScore = m_pInfoSystem->GetPart18Value(bSelf == 1) / 10;
    if (bIntact) nScore += nTables;
    // Both numbers must match exactly, and the caller must have passed 1 for bStore.
    if (bStore == 1 && eq.U16(eqb::kXianliCount) == 6 && eq.U16(eqb::kXianliLevel) == 20) nScore += 60;
    if (m_rules.Table() == nullptr) m_rules.Follow(ResourceTable(kTableRule));
    IRecordTable* pRules = m_rules.Table();
    // Only tested for null here; RuleBonus binds the table itself when it is needed.
    IRecordTable* pBonuses = m_ruleBonus.Table() != nullptr ? m_ruleBonus.Table() : ResourceTable(kTableRuleBonus);
    const int nRules = std::min<int>(eq.I8(eqb::kRuleCount), eqb::kRuleRoom);
    for (int k = 0; k < nRules && pRules != nullptr && pBonuses != nullptr; ++k) {
      const std::size_t nAt = eqb::kRules + eqb::kRuleSize * static_cast<std::size_t>(k);
      // The rule key comes from the item's record and the attribute from the instance, paired by
      // position k. A base of 0 or less means there is nothing to compare the rolled value with,
      // so the rule is passed over.
      const int nBase = m_rules.BaseOf(rec.I32(kRecRuleKeys + 4 * static_cast<std::size_t>(k)), eq.U8(nAt + eqb::kRuleAttr));
      if (nBase > 0) nScore += RuleBonus(nBase, eq.U16(nAt + eqb::kRuleValue));
    }
    const int nFashion = std::min<int>(eq.I8(eqb::kFashionCount), eqb::kFashionRoom);
    for (int k = 0; k < nFashion && m_pItemwise != nullptr; ++k) {
      const std::size_t nAt = eqb::kFashion + eqb::kFashionSize * static_cast<std::size_t>(k);
      const int nSlot = eq.I8(nAt);
      // An entry counts only with a slot from 0 to 2 and a second byte of 2; its attribute and
      // value are then scored against the attribute's maximum.
      if (nSlot >= 0 && nSlot <= 2 && eq.U8(nAt + 1) == 2) nScore += FashionAttrScore(eq.I8(nAt + 2), eq.U16(nAt + 4));
    }
    const int nKey = eq.I32(eqb::kBonusKey);
    if (nKey != 0) nScore += KeyedResource(m_bonusRows, kTableBonus).RowOf(nKey).I32(4);
  } else if (nSet >= 0 && nSet <= 4 && nPart >= 0 && nPart <= 13 && bIntact) {
    nScore = nTables;
  }
  const int nGems = std::clamp<int>(eq.I8(eqb::kGemCount), 0, eqb::kGemRoom);
  for (int k = 0; k < nGems && bIntact && m_pItemwise != nullptr; ++k) {
    // Gem entries are 28 bytes apart and the id starts one byte in, so the second id is read at 82
    // + 28 + 1 = 111.
    const int nGem = eq.I32(eqb::kGems + eqb::kGemSize * static_cast<std::size_t>(k) + eqb::kGemId);
    if (const void* pGem = m_pItemwise->GetItemRecord(nGem)) {
      // The reader is given just enough bytes to cover the 2-byte level at offset 558. The level
      // is used as a row position, not as a key.
      nScore += TableValueAt(TABLE_INLAY, CByteReader(pGem, kGemLevel + 2).I16(kGemLevel));
    }
  }
  return Clamp(nScore);
}

int CFightingCapabilitySystem::GetItemCapability(IItemInstance* pItem, int nA, int nB) {
  return ItemScore(pItem, nA, nB, true);
}

int CFightingCapabilitySystem::ItemScore(IItemInstance* pItem, int nA, int nB, bool bPetsToo) {
  if (pItem == nullptr) return 0;
  const CByteReader rec = ItemRecord(pItem);
  const CByteReader data = ItemData(pItem);
  switch (pItem->GetKind()) {
    // For equipment nA is passed as bStore and nB as bSelf, and the -1 asks for the full score.
    // The other kinds ignore both numbers.
    case kItemKindEquip: return CalcEquipItemCapability(pItem, nA, -1, nB);
    // bPetsToo is false when a pet's equipment is being scored, which keeps PetItemScore from
    // calling itself through this method.
    case kItemKindPet: return bPetsToo ? PetItemScore(pItem, nullptr, nullptr, true) : 0;
    case kItemKindGem: {
      const void* pGem = m_pItemwise != nullptr ? m_pItemwise->GetItemRecord(rec.I32(0)) : nullptr;
      return pGem != nullptr ? TableValueAt(TABLE_INLAY, CByteReader(pGem, kGemLevel + 2).I16(kGemLevel)) : 0;
    }
    // Returning here, instead of breaking out, keeps these kinds from the class tests after the
    // switch.
    case 8: case 13: return 0;
    case kItemKindPool: {
      if (rec.U8(kRecClass) != 'F' || rec.I16(kRecSubType) != 196) return 0;
      // The parts shown belong to container 30's first cell: only its own item stores them.
      IItemContainer* pPool = Container(kContainerPool);
      int anScratch[4] = {};
      // Compared by pointer, so an equal item elsewhere writes its parts to the scratch array and
      // leaves those on display untouched.
      const bool bCellZero = pPool != nullptr && pPool->GetItem(0) == pItem;
      return PoolItemScore(pItem, bCellZero ? m_anPoolParts[0] : anScratch);
    }
    case kItemKindTalisman: {
      const CScoreTable& grades = KeyedResource(m_kind20Rows, kTableKind20);
      if (grades.Table() == nullptr) return 0;
      const int nGrade = grades.RowOf(rec.I32(592)).I8(8);
      // Grades 9 to 12 are valid but worth 0 themselves, and such an item still earns twice its
      // byte 47. Grade 5 with a byte of 3 gives 6 + 6 = 12.
      static constexpr int kGradeValues[12] = {1, 2, 3, 4, 6, 8, 10, 12, 0, 0, 0, 0};
      if (nGrade < 1 || nGrade > 12) return 0;
      return kGradeValues[nGrade - 1] + 2 * data.U8(47);
    }
    default: break;
  }
  // Reached only by kinds without a case above; such items are told apart by the class and sub
  // type of their record.
  if (rec.U8(kRecClass) == 'C' && rec.I16(kRecSubType) == 230) {
    long long nScore = 2;
    const int nPairs = std::clamp<int>(data.I8(43), 0, 3);
    for (int k = 0; k < nPairs; ++k) {
      // Each pair adds its first number less one, times its second, to a base of 2: the pairs (3,
      // 4) and (2, 5) give 2 + 8 + 5 = 15. Without pairs the item is worth 2.
      nScore += static_cast<long long>(data.I8(44 + 2 * static_cast<std::size_t>(k)) - 1) *
                data.I8(45 + 2 * static_cast<std::size_t>(k));
    }
    return Clamp(nScore);
  }
  if (rec.U8(kRecClass) == ':' && rec.I16(kRecSubType) == 212) return FashionAttrScore(data.I8(16), data.I32(17));
  return 0;
}
