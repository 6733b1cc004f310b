/*
 * Presents one item that casts a skill: its icon, stack count, cool-down sweep, tooltip and timed
 * countdown. The constructor makes an instance and binds it through Attach, and the other methods
 * work on that instance through shared view helpers. The host is fetched afresh at each use and
 * may be null, so construction can stop early and leave the view without an item. Release detaches
 * the instance and then destroys the view.
 */
#include "items/views/SkillItem.h"

#include <string>

#include "host/world/SkillModule.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipBuilders.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace gen = item_records::general;

namespace {
IItemViewHost* Host() { return ItemViewHost(); }

// One buffer serves all views of this class, so a returned tip lasts only until the next BuildTip
// that gets past its checks.
char g_szTip[kItemTipBufferSize];
std::string g_text;
}  // namespace

CSkillItem::CSkillItem(int nSkillId, int nItemId) : m_nSkillId(nSkillId) {
  if (Host() == nullptr) return;
  IItemInstance* pItem = item_view::NewViewInstance(*Host(), ITEM_TYPE_ITEM_SKILL, nItemId, ITEM_TYPE_ITEM_SKILL);
  if (pItem == nullptr) return;
  CItemRecords& records = Host()->Records();
  Attach(pItem, records.RecordIn(ITEM_TYPE_ITEM_SKILL, nItemId), 1);
  // Timed items are registered by raw pointer, which is why the destructor unregisters the view.
  if (item_view::RecordOf(*Host(), ITEM_TYPE_ITEM_SKILL, pItem).U8(gen::kTimed) != 0) Host()->AddTimedItem(this);
  const CByteReader skill = records.Reader(ITEM_TYPE_SKILL, records.RecordIn(ITEM_TYPE_SKILL, nSkillId));
  // Without a skill record the cool-down value stays 0.
  if (skill.Size() != 0) m_nCoolDown = skill.I32(item_records::skill::kCoolDown);
}

CSkillItem::~CSkillItem() {
  if (Host() != nullptr) Host()->RemoveTimedItem(this);
}

// Every icon the view made goes with it.
void CSkillItem::Release() {
  // The instance is left first because no member may be touched after the delete.
  item_view::LeaveInstance(this, m_pItem, true);
  delete this;
}

void CSkillItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  m_pItem = pItem;
  item_view::BindInstance(this, pItem, pRecord, static_cast<int>(gen::kSize), nCount);
}

IItemIcon* CSkillItem::GetIcon(int nWhich) {
  if (Host() == nullptr || (nWhich != 0 && nWhich != 2)) return nullptr;
  return item_view::GeneralIcon(*Host(), m_pItem, nWhich);
}

void CSkillItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) {
  if (pCell == nullptr || Host() == nullptr || m_pItem == nullptr) return;
  IItemViewHost& host = *Host();
  // Bit 1 of the flags picks the alternative icon and bit 0 goes to the animation, so flags of 3
  // do both.
  IItemIcon* pIcon = item_view::CellIcon(*this, m_pItem, (nFlags & 2u) != 0 ? 2 : 0);
  if (pIcon != nullptr) host.DrawCellAnimation(pIcon, pCell, (nFlags & 1u) != 0, 0);
  const int nCount = m_pItem->GetField(ITEM_FIELD_STACK_COUNT);
  if (nCount > 1) host.DrawStackCount(pCell, static_cast<unsigned>(nCount), -1, true);
  if (item_view::NeedsGreyOverlay(m_pItem, *pCell, item_view::IsExpired(m_pItem))) host.DrawGrayMask(pCell);
  // From here on only the cool-down is drawn, and only for ids of the skill class.
  if (item_ids::IdClass(m_nSkillId) != item_ids::kClassSkill) return;
  ICoolDownMgr2* pCoolDowns = host.ItemLogic()->GetCoolDownMgr();
  ISkillModule* pSkills = host.HostModules().pSkill;
  if (pCoolDowns == nullptr || pSkills == nullptr) return;
  const std::int64_t nKey = pSkills->GetSkillOwnerId(item_ids::SkillGroup(m_nSkillId));
  // The manager takes the 64-bit owner id as two ints, low half first.
  pCoolDowns->DrawCoolDown(pCell, m_nSkillId, static_cast<int>(static_cast<std::uint32_t>(nKey)),
                           static_cast<int>(static_cast<std::uint64_t>(nKey) >> 32), 0);
}

void CSkillItem::Update(int nElapsedMs) {
  if (Host() != nullptr && m_pItem != nullptr) item_view::CountDown(*Host(), this, m_pItem, &m_nElapsedMs, nElapsedMs);
}

const char* CSkillItem::BuildTip(stItemTipRecord*, bool, int) {
  // An item without a record yields null here, not an empty string.
  if (m_pItem == nullptr || m_pItem->GetRecord() == nullptr) return nullptr;
  item_tips::WriteItemTip(m_pItem, g_text);
  return FinishTip(g_szTip, g_text, false);
}

bool CSkillItem::WillBindOnUse() { return Host() != nullptr && item_view::GeneralWillBindOnUse(*Host(), m_pItem); }

void CSkillItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  if (Host() != nullptr) item_view::GeneralNameAndQuality(*Host(), m_pItem, pName, nNameLen, pTag, nTagLen);
}

bool CSkillItem::IsTimeValid() { return !item_view::IsExpired(m_pItem); }

bool CSkillItem::IsBound() { return item_view::IsBoundItem(m_pItem); }
