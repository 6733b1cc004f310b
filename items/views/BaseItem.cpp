/*
 * Ties a view to an item instance and its table record, and answers icon, tooltip and name
 * requests from them. The constructor creates the instance and passes it to Attach; later calls
 * fetch the record from the instance again and read it through the host's reader for that kind.
 * BuildTip picks a builder by kind. The general tooltip is built here in one buffer shared by all
 * views, so a returned text lasts only until the next one is built.
 */
#include "items/views/BaseItem.h"

#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "framework/HeaderTexts.h"
#include "framework/Helpers.h"
#include "framework/Unscrambler.h"
#include "host/data/RecordTable.h"
#include "items/records/ItemRecords.h"
#include "items/texts/ItemTextTables.h"
#include "items/texts/TextCopy.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipBuilders.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace gen = item_records::general;

namespace {
// The labels and tags of the general-item tooltip.
struct stGeneralTipTexts {
  const char* szTitleFont = MV_TEXT("/F12");
  const char* szBodyFont = MV_TEXT("/F10");
  const char* aszQuality[5] = {HeaderText(1), MV_TEXT("/C11"), MV_TEXT("/C12"), MV_TEXT("/C13"), MV_TEXT("/C14")};
  const char* szBound = MV_TEXT("已绑定");
  const char* szBindOnPickup = MV_TEXT("拾取后绑定");
  const char* szUses = MV_TEXT("使用次数 ");
  const char* szLevel = MV_TEXT("等级需求 ");
  const char* szNoLevel = MV_TEXT("无");
  const char* szLevelTo = MV_TEXT("-");
  const char* szSeries = MV_TEXT("系列 ");
  const char* szOpen = MV_TEXT("「");
  const char* szClose = MV_TEXT("」");
  const char* szNoticeMark = MV_TEXT("※");
  const char* szNotice = MV_TEXT("不可交易");
};
// Built on the first call, so the HeaderText call inside the table runs when a tooltip is first
// needed and not during static initialisation.
const stGeneralTipTexts& Texts() {
  static const stGeneralTipTexts s_texts;
  return s_texts;
}

// Maps a quality outside 0 to 4 to 0, which keeps the lookup in GetNameAndQuality inside its five
// entries.
int QualityIndex(int nQuality) { return nQuality < 0 || nQuality > 4 ? 0 : nQuality; }

// Each builder has a buffer of its own.
char g_szGeneralTip[kItemTipBufferSize];
const char g_szEmpty[] = "";

IItemViewHost* Host() { return ItemViewHost(); }
}  // namespace

// The item-logic module is looked up at each use rather than kept: a view
// that outlives the module finds none instead of a freed one.
CBaseItem::CBaseItem(int nType, int nId) {
  if (Host() == nullptr) return;
  IItemInstance* pItem = item_view::NewViewInstance(*Host(), nType, nId, nType);
  if (pItem == nullptr) return;
  const void* pRecord = Host()->Records().RecordIn(nType, nId);
  Attach(pItem, pRecord, 1);
  // Only a quest item whose record has the timed byte set is registered with the host for its time
  // limit.
  if (pRecord != nullptr && pItem->GetKind() == ITEM_TYPE_QUEST &&
      Host()->Records().Reader(nType, pRecord).U8(gen::kTimed) != 0) {
    Host()->AddTimedItem(this);
  }
}

// The host was given this raw pointer, so it is withdrawn however the view ends. The call is also
// made for views that were never registered.
CBaseItem::~CBaseItem() {
  if (Host() != nullptr) Host()->RemoveTimedItem(this);
}

// The view deletes itself, so it must come from new and must not be touched afterwards. The
// instance is left first, while this is still valid.
void CBaseItem::Release() {
  item_view::LeaveInstance(this, m_pItem, true);
  delete this;
}

// A null instance just detaches the view. The record size follows the instance's kind, so pRecord
// has to come from that kind's table.
void CBaseItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  m_pItem = pItem;
  if (pItem == nullptr) return;
  const int nKind = pItem->GetKind();
  // An id without a record borrows the fallback entry of the same kind's table; that lookup may
  // also yield null, which is passed on.
  if (pRecord == nullptr && Host() != nullptr) {
    pRecord = Host()->Records().RecordIn(nKind, item_records::kFallbackGeneralId);
  }
  item_view::BindInstance(this, pItem, pRecord, CItemRecords::RecordSize(nKind), nCount);
}

IItemIcon* CBaseItem::GetIcon(int nWhich) {
  if (Host() == nullptr || m_pItem == nullptr) return nullptr;
  const void* pRecord = m_pItem->GetRecord();
  const int nKind = m_pItem->GetKind();
  const CByteReader r = Host()->Records().Reader(nKind, pRecord);
  int nIcon = item_records::kNoIcon;
  if (r.Size() != 0) {
    // Skill books are recognised by the item id, not by the instance's kind, and keep their icon
    // at another offset. With an empty reader nIcon stays kNoIcon.
    const bool bSkillBook = Host()->Records().TypeOf(m_pItem->GetId()) == ITEM_TYPE_SKILL_BOOK;
    nIcon = r.I32(bSkillBook ? item_records::skill::kIcon : gen::kIcon);
  }
  return item_view::MakeIcon(*Host(), m_pItem, nWhich, nIcon, r.U16(gen::kAltIcon), r.Size() != 0);
}

void CBaseItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) {
  if (Host() != nullptr) item_view::DrawLikeGeneral(*Host(), *this, m_pItem, pCell, nFlags);
}

void CBaseItem::Update(int nElapsedMs) {
  if (Host() == nullptr || m_pItem == nullptr) return;
  item_view::CountDown(*Host(), this, m_pItem, &m_nElapsedMs, nElapsedMs);
}

// Callers must handle both null (no instance, or a kind not listed) and an empty text (for example
// kind 5 without a record). pTipRecord is optional, and its nResult is written only for kind 20
// with sub-type 221; otherwise it keeps its old value.
const char* CBaseItem::BuildTip(stItemTipRecord* pTipRecord, bool, int) {
  if (m_pItem == nullptr) return nullptr;
  const bool bRecord = m_pItem->GetRecord() != nullptr;
  switch (m_pItem->GetKind()) {
    case 1: case 6:
      return BuildGeneralTip();
    case 5:
      return bRecord ? item_tips::BuildKind5Tip(m_pItem) : g_szEmpty;
    case 9: case 10: case 11: case 13: case 18:
      return item_tips::BuildSkillRecordTip(m_pItem);
    case 15: case 17: case 21:
      return bRecord ? item_tips::BuildItemTip(m_pItem) : g_szEmpty;
    case 20: {
      if (Host() == nullptr || Host()->Records().Table(item_tables::TABLE_GENERAL) == nullptr) return g_szEmpty;
      const CByteReader r = Host()->Records().Reader(ITEM_TYPE_WEAPON_SPIRIT, m_pItem->GetRecord());
      if (r.I16(gen::kSubType) != 221) return item_tips::BuildGenericTip(m_pItem);
      int nResult = 0;
      const char* szTip = item_tips::BuildWeaponSpiritTip(m_pItem, &nResult);
      if (pTipRecord != nullptr) pTipRecord->nResult = nResult;
      return szTip;
    }
    default:
      return nullptr;
  }
}

// Uses m_pItem unchecked and relies on BuildTip having tested it. The buffer is emptied first, so
// an early return gives "" instead of the previous item's text.
const char* CBaseItem::BuildGeneralTip() {
  g_szGeneralTip[0] = 0;
  if (Host() == nullptr) return g_szGeneralTip;
  const CByteReader r = Host()->Records().Reader(m_pItem->GetKind(), m_pItem->GetRecord());
  if (r.Size() == 0) return g_szGeneralTip;
  const stGeneralTipTexts& t = Texts();
  std::string s;
  s.reserve(512);
  const int nQuality = r.I8(gen::kQuality);
  s += t.szTitleFont;
  // A quality outside 0 to 4 adds no tag here, and the name is still written.
  if (nQuality >= 0 && nQuality <= 4) s += t.aszQuality[nQuality];
  s += r.Text(gen::kName, gen::kNameWidth);
  s += HeaderText(1);
  s += '\n';
  s += t.szBodyFont;
  if (r.U8(gen::kBindType) != 0) {
    s += item_view::IsBoundItem(m_pItem) ? t.szBound : t.szBindOnPickup;
    s += '\n';
  }
  s += '\n';
  const int nSubType = r.I16(gen::kSubType);
  if (nSubType != -1 && r.U8(gen::kKeyNameHidden) == 0) {
    // Searches the table directly because KeyName returns a fallback text for an unknown key,
    // whereas here the line is left out.
    for (int i = 0; i < item_texts::kKeyNameCount; ++i) {
      if (item_texts::KeyNames()[i].nId != nSubType) continue;
      s += item_texts::KeyNames()[i].szText;
      s += '\n';
      break;
    }
  }
  // Only -1 hides this line; a value of 0 is still shown.
  const int nUses = r.I16(gen::kValue577);
  if (nUses != -1) s += t.szUses + std::to_string(nUses) + '\n';
  const int nMin = r.I16(gen::kMinLevel);
  const int nMax = r.I16(gen::kMaxLevel);
  // A bound of 0 or less counts as unset. Minimum 0 with maximum 30 gives "等级需求 无-30", minimum 10
  // with maximum 0 gives "等级需求 10", and with both unset there is no line. The tag chosen by the
  // player's level is reset by HeaderText(1) after the line.
  if (nMin > 0 || nMax > 0) {
    s += Host()->IsPlayerLevelInRange(nMin, nMax) ? HeaderText(1) : HeaderText(7);
    s += t.szLevel;
    s += nMin < 1 ? std::string(t.szNoLevel) : std::to_string(nMin);
    if (nMax > 0) s += t.szLevelTo + std::to_string(nMax);
    s += '\n';
    s += HeaderText(1);
  }
  const int nSeries = r.I16(gen::kExtraKey);
  if (nSeries > 0) s += t.szSeries + std::to_string(nSeries) + '\n';
  const std::string_view description = r.Text(gen::kDescription, gen::kDescriptionWidth);
  if (!description.empty()) {
    s += '\n';
    s += HeaderText(6);
    s += t.szOpen;
    s += description;
    s += t.szClose;
    s += HeaderText(1);
    s += '\n';
  }
  // A zero byte shows the notice; any other value suppresses it.
  if (r.U8(gen::kNoRestriction) == 0) {
    s += t.szNoticeMark;
    s += t.szNotice;
    s += '\n';
  }
  // A text longer than the buffer is cut at a whole character.
  CopyGbkText(g_szGeneralTip, sizeof g_szGeneralTip, s);
  return g_szGeneralTip;
}

bool CBaseItem::WillBindOnUse() {
  if (Host() == nullptr || m_pItem == nullptr) return false;
  const CByteReader r = Host()->Records().Reader(m_pItem->GetKind(), m_pItem->GetRecord());
  const unsigned char* pData = m_pItem->GetData();
  // Needs instance data as well as the record's flag; any bound byte other than 1 counts as not
  // yet bound.
  return r.U8(gen::kBindOnUse) == 1 && pData != nullptr && pData[item_data::kBound] != 1;
}

// On an early return neither buffer is written, so callers should not read them unless they filled
// them beforehand. Quality 3 picks HeaderText(3); quality 7 becomes index 0 and picks
// HeaderText(1), the same as quality 1.
void CBaseItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  if (pName == nullptr || pTag == nullptr || nNameLen <= 0 || nTagLen <= 0) return;
  if (Host() == nullptr || m_pItem == nullptr) return;
  const CByteReader r = Host()->Records().Reader(m_pItem->GetKind(), m_pItem->GetRecord());
  if (r.Size() == 0) return;
  static const int kTagNumbers[5] = {1, 1, 2, 3, 4};
  CopyGbkText(pTag, static_cast<std::size_t>(nTagLen), HeaderText(kTagNumbers[QualityIndex(r.I8(gen::kQuality))]));
  CopyGbkText(pName, static_cast<std::size_t>(nNameLen), r.Text(gen::kName, gen::kNameWidth));
}

bool CBaseItem::IsBound() { return item_view::IsBoundItem(m_pItem); }
