/*
 * Answers for the host modules around the item storage with what a test has set, and records most
 * calls with their arguments. Plain numbers come from the answer table through Int, which takes a
 * default for an answer nobody set; blocks, pets and equipment come from members the Set methods
 * fill. Pointers handed out lead into those members, so a later Set or Clear can end them.
 */
#include "harness/packs/items/ItemFlowStandIns.h"

#include <algorithm>

#include "framework/ByteReader.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"

namespace harness {

void CTextModuleStandIn::ShowText(const char* szText) { Call("ShowText").Text("text", szText != nullptr ? szText : ""); }

std::int64_t CTextModuleStandIn::FindName(const char* szName, int* pFlag, int nList) {
  Call("FindName").Text("name", szName ? szName : "").Int("list", nList);
  const std::string strList = std::to_string(nList);
  // Both answers carry the list number, so list 2 reads FindFlag2 and FindName2 and each list can
  // be answered on its own.
  if (pFlag != nullptr) *pFlag = Int("FindFlag" + strList);
  return Int("FindName" + strList);
}

void CTextModuleStandIn::TakeItemData(const void* pData) {
  Call("TakeItemData").Int("id", CByteReader(pData, item_data::kSize).I32(item_data::kItemId));
}

// The record may be as short as one int16 (a worn cell's value).
void CTextModuleStandIn::PassRecord(const void* pData, int nFlag) {
  Call("PassRecord").Int("flag", nFlag).Int("first", CByteReader(pData, 2).I16(0));
}

const void* CTextModuleStandIn::GetAppearance(int* pSize) {
  Call("GetAppearance");
  if (pSize != nullptr) *pSize = static_cast<int>(m_appearance.size());
  return m_appearance.empty() ? nullptr : m_appearance.data();
}

bool CShortcutSideStandIn::KnowsItem(std::int64_t nUid) {
  Call("KnowsItem").Int("uid", nUid);
  return Int("KnowsItem", 1) != 0;
}

// Gives -1 for a cell without an entry. The read is not recorded.
int CShortcutSideStandIn::GetEntry(int nCell) {
  auto it = std::find_if(m_entries.begin(), m_entries.end(), [nCell](const auto& e) { return e.first == nCell; });
  return it == m_entries.end() ? -1 : it->second;
}

void CShortcutSideStandIn::SetEntry(int nCell, int nId) {
  Call("SetEntry").Int("cell", nCell).Int("id", nId);
  auto it = std::find_if(m_entries.begin(), m_entries.end(), [nCell](const auto& e) { return e.first == nCell; });
  if (it != m_entries.end()) {
    it->second = nId;
  } else {
    m_entries.emplace_back(nCell, nId);
  }
}

const unsigned char* CRoleDataStandIn::GetRoleData(EventParam nParam) {
  Call("GetRoleData").Int("param", nParam);
  return m_block.empty() ? nullptr : m_block.data();
}

void CRoleDataStandIn::SetPetCapacity(int nCells) {
  Call("SetPetCapacity").Int("cells", nCells);
  // SetBlock makes the block at least item_role::kSize long, which keeps this offset inside it;
  // without a block the call is only recorded.
  if (!m_block.empty()) m_block[item_role::kRoleRecord + item_role::items::kPetCapacity] = static_cast<unsigned char>(nCells);
}

void CRoleDataStandIn::SetBlock(const std::string& bytes) {
  // Short input is padded with zeros and longer input is kept whole. Empty bytes still make a
  // zeroed block; only ClearBlock leaves none.
  m_block.assign(std::max(bytes.size(), item_role::kSize), 0);
  std::copy(bytes.begin(), bytes.end(), m_block.begin());
}

void CPetModuleStandIn::TakePetSection(const void* pSection) {
  // The capacity is read unsigned and the count signed: a byte of 0xFF is 255 as the first and -1
  // as the second.
  const CByteReader r(pSection, 2);
  Call("TakePetSection").Int("capacity", r.U8(0)).Int("count", r.I8(1));
}

IPet* CPetModuleStandIn::GetPet(int nIndex, int nFlag) {
  Call("GetPet").Int("index", nIndex).Int("flag", nFlag);
  auto it = m_pets.find(nIndex);
  return it == m_pets.end() ? nullptr : &it->second;
}

namespace {
// Packs the index into the high half and the slot into the low half: index 1, slot 2 gives
// 0x0000000100000002. The casts to 32 bits come first, since a negative slot would otherwise
// sign-extend over the index.
std::uint64_t EquipKey(int nIndex, int nSlot) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(nIndex)) << 32 | static_cast<std::uint32_t>(nSlot);
}
}  // namespace

IItemInstance* CPetModuleStandIn::GetPetEquip(int nIndex, int nSlot) {
  // Whatever changes m_equips has to clear this flag, or the lookup goes on answering from the old
  // index.
  if (!m_bEquipsIndexed) {
    m_equipIndex.Reserve(m_equips.size());
    for (const auto& entry : m_equips) m_equipIndex.Insert(EquipKey(entry.first.first, entry.first.second), entry.second);
    m_bEquipsIndexed = true;
  }
  IItemInstance* const* ppItem = m_equipIndex.Find(EquipKey(nIndex, nSlot));
  return ppItem != nullptr ? *ppItem : nullptr;
}

void CPetModuleStandIn::SetPet(int nIndex, const std::string& record, std::int64_t nUid) {
  CPet& pet = m_pets[nIndex];
  pet.m_record = record;
  pet.m_nUid = nUid;
}

void CPetModuleStandIn::ClearPets() {
  m_pets.clear();
  m_equips.clear();
  m_bEquipsIndexed = false;
}

EventParam CPetPanelStandIn::Ask(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4) {
  Call("Ask").Int("class", nClass).Int("id", nId).Int("p1", p1).Int("p2", p2).Int("p3", p3).Int("p4", p4);
  return Int("Ask");
}

void CRoleExtraStandIn::TakeRecord(stRoleExtraRecord record) {
  Call("TakeRecord").Int("first", CByteReader(record.bytes, sizeof record.bytes).I32(0));
}

}  // namespace harness
