/*
 * Creates one consumable's instance, binds it to its record, then draws it, counts down its time
 * and builds its texts. Without a host or an instance m_pItem stays null, which Update, Draw and
 * BuildTip test first. Icons, countdown and binding go through the item_view helpers, while the
 * usability checks and the skill book name are decided here.
 */
#include "items/views/ExpendItem.h"

#include <cstdio>
#include <string>

#include "framework/Helpers.h"
#include "host/world/Actors.h"
#include "host/world/SkillModule.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/texts/TextCopy.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipBuilders.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace gen = item_records::general;

namespace {
constexpr std::uint32_t kRedTint = 0xFFFF0000u;
constexpr int kSubTypeTimeBlocked = 230;
constexpr int kSubTypeLevelRange = 73;
constexpr int kSubTypeSkillBook = 48;
constexpr int kIgnoreTimeBlock = 99;
constexpr int kNoCountElementA = 1218;
constexpr int kNoCountElementB = 1219;

IItemViewHost* Host() { return ItemViewHost(); }

// One buffer serves every consumable view, so the text BuildTip returns lasts only until the next
// BuildTip call on any of them.
char g_szTip[kItemTipBufferSize];
std::string g_text;
}  // namespace

CExpendItem::CExpendItem(int nId) {
  if (Host() == nullptr) return;
  IItemInstance* pItem = item_view::NewViewInstance(*Host(), ITEM_TYPE_CONSUMABLE, nId, ITEM_TYPE_CONSUMABLE);
  if (pItem == nullptr) return;
  CItemRecords& records = Host()->Records();
  const void* pRecord = records.RecordIn(ITEM_TYPE_CONSUMABLE, nId);
  if (pRecord == nullptr) pRecord = records.RecordIn(ITEM_TYPE_CONSUMABLE, item_records::kFallbackGeneralId);
  Attach(pItem, pRecord, 1);
  // RecordOf reads the record off the instance, so this test has to follow Attach. Only records
  // flagged as timed join the ticked list.
  if (item_view::RecordOf(*Host(), ITEM_TYPE_CONSUMABLE, pItem).U8(gen::kTimed) != 0) Host()->AddTimedItem(this);
}

// Also runs for views that never joined the timed list or that Release already took off it, so
// RemoveTimedItem must accept an unlisted view.
CExpendItem::~CExpendItem() {
  if (Host() != nullptr) Host()->RemoveTimedItem(this);
}

// Ends with the view deleting itself, so it must come from new and must not be touched afterwards.
void CExpendItem::Release() {
  item_view::LeaveInstance(this, m_pItem, true);
  delete this;
}

void CExpendItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  m_pItem = pItem;
  item_view::BindInstance(this, pItem, pRecord, static_cast<int>(gen::kSize), nCount);
}

// Builds a new icon on each call; Draw goes through CellIcon to reuse the cached one.
IItemIcon* CExpendItem::GetIcon(int nWhich) {
  return Host() != nullptr ? item_view::GeneralIcon(*Host(), m_pItem, nWhich) : nullptr;
}

void CExpendItem::Update(int nElapsedMs) {
  if (Host() != nullptr && m_pItem != nullptr) item_view::CountDown(*Host(), this, m_pItem, &m_nElapsedMs, nElapsedMs);
}

// Paints in up to two passes: an expired or used-up stack is drawn first, greyed unless the cell
// forbids it, then a failed usability check repaints it in red. The caller's tint a6 is used only
// when neither case applies.
void CExpendItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int a4, int, int a6, int, int) {
  if (pCell == nullptr || Host() == nullptr || m_pItem == nullptr) return;
  IItemViewHost& host = *Host();
  IItemIcon* pIcon = item_view::CellIcon(*this, m_pItem, item_view::IconForCell(*pCell, nFlags));
  const bool bMode2 = (nFlags & 1u) != 0;
  const int nCount = m_pItem->GetField(ITEM_FIELD_STACK_COUNT);
  // Stacks of one show no number. The grey pass hands in false, which also hides the number in the
  // two listed containers.
  auto drawCount = [&](bool bAnyElement) {
    if (nCount <= 1) return;
    if (!bAnyElement && (pCell->nContainer == kNoCountElementA || pCell->nContainer == kNoCountElementB)) return;
    host.DrawStackCount(pCell, static_cast<unsigned>(nCount), -1, false);
  };
  bool bDrawn = false;
  // A stack is used up once its references reach its size: 3 references on a stack of 3 grey it, 2
  // do not.
  if (item_view::IsExpired(m_pItem) || m_pItem->GetField(ITEM_FIELD_REFERENCES) >= nCount) {
    host.DrawCellAnimation(pIcon, pCell, bMode2, 0);
    drawCount(false);
    if ((pCell->nFlags & ITEM_CELL_NO_GREY) == 0) host.DrawGrayMask(pCell);
    bDrawn = true;
  }
  const CByteReader r = item_view::RecordOf(host, ITEM_TYPE_CONSUMABLE, m_pItem);
  if (r.Size() != 0) {
    bool bUsable = true;
    const CByteReader skill = host.Records().Reader(ITEM_TYPE_SKILL,
                                                     host.Records().RecordIn(ITEM_TYPE_SKILL, r.I32(gen::kUseSkill)));
    const int nProfession = skill.U8(item_records::skill::kProfessionByte);
    if (nProfession > 0) bUsable = host.ItemLogic()->CheckProfession(nProfession);
    const int nSubType = r.I16(gen::kSubType);
    const CByteReader data = item_view::DataOf(m_pItem);
    // Blocked while the stored parameter is zero or less, unless a4 is 99. An item without data is
    // not blocked.
    const bool bTimeBlocked = data.Size() != 0 && nSubType == kSubTypeTimeBlocked &&
                              data.I32(item_data::kParamValue) <= 0 && a4 != kIgnoreTimeBlock;
    bool bOutOfLevel = false;
    if (nSubType == kSubTypeLevelRange) {
      IActor* pPlayer = host.MainActor();
      const int nLevel = pPlayer != nullptr ? pPlayer->GetAttribute(103) : 0;
      const int nMin = r.I16(gen::kMinLevel);
      const int nMax = r.I16(gen::kMaxLevel);
      // A bound of zero or less is open: with 10 and 0, level 9 is refused and level 10 and up
      // pass. A missing player counts as level 0.
      bOutOfLevel = (nMin > 0 && nLevel < nMin) || (nMax > 0 && nLevel > nMax);
    }
    if (!bUsable || bTimeBlocked || bOutOfLevel) {
      host.ItemLogic()->DrawCellMark(pCell);
      host.DrawCellAnimation(pIcon, pCell, bMode2, kRedTint);
      drawCount(true);
      host.DrawDimMark(pCell);
      return;
    }
  }
  if (!bDrawn) {
    host.DrawCellAnimation(pIcon, pCell, bMode2, static_cast<std::uint32_t>(a6));
    drawCount(true);
  }
}

const char* CExpendItem::BuildTip(stItemTipRecord* pTipRecord, bool, int) {
  if (m_pItem == nullptr || m_pItem->GetRecord() == nullptr) return nullptr;
  item_tips::WriteItemTip(m_pItem, g_text);
  FinishTip(g_szTip, g_text, false);
  if (pTipRecord != nullptr) CopyGbkText(pTipRecord->szText, sizeof pTipRecord->szText, g_szTip);
  return g_szTip;
}

bool CExpendItem::WillBindOnUse() { return Host() != nullptr && item_view::GeneralWillBindOnUse(*Host(), m_pItem); }

// Writes the general name and tag first; the later early returns leave those in place, and the
// skill book branch replaces just the name.
void CExpendItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  if (Host() == nullptr) return;
  item_view::GeneralNameAndQuality(*Host(), m_pItem, pName, nNameLen, pTag, nTagLen);
  // A skill book is named after the skill it teaches.
  const CByteReader r = item_view::RecordOf(*Host(), ITEM_TYPE_CONSUMABLE, m_pItem);
  const CByteReader data = item_view::DataOf(m_pItem);
  ISkillModule* pSkills = Host()->HostModules().pSkill;
  if (pName == nullptr || pTag == nullptr || nNameLen <= 0 || r.I16(gen::kSubType) != kSubTypeSkillBook ||
      data.Size() == 0 || pSkills == nullptr) {
    return;
  }
  // The skill stored in the item's own data wins; the record's skill serves when that is zero or
  // negative.
  int nSkill = data.I32(item_data::kSkillOfItem);
  if (nSkill <= 0) nSkill = r.I32(gen::kUseSkill);
  const void* pSkill = pSkills->GetSkillRecord(nSkill);
  if (pSkill == nullptr) return;
  const CByteReader skill(pSkill, item_records::skill::kSize);
  const std::string_view item = r.Text(gen::kName, gen::kNameWidth);
  const std::string_view skillName = skill.Text(item_records::skill::kName, item_records::skill::kNameWidth);
  char szName[128];
  std::snprintf(szName, sizeof szName, MV_TEXT("%.*s·%.*s"), static_cast<int>(item.size()), item.data(),
                static_cast<int>(skillName.size()), skillName.data());
  CopyGbkText(pName, static_cast<std::size_t>(nNameLen), szName);
}

bool CExpendItem::IsTimeValid() { return !item_view::IsExpired(m_pItem); }

bool CExpendItem::IsBound() { return item_view::IsBoundItem(m_pItem); }
