/*
 * Binds a view to a battle-mount instance and its record, and reads icon, binding and name through
 * Record(). BuildTip uses the bound record only as a precondition: it takes its contents from the
 * resource row with the item's id, and the binding and level from the instance data. Its text sits
 * in static storage shared by all mount views, so the next mount tooltip replaces it.
 */
#include "items/views/BatRideItem.h"

#include <string>

#include "framework/HeaderTexts.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/views/TipSections.h"
#include "items/views/TipTexts.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace bm = item_records::battle_mount;

namespace {
IItemViewHost* Host() { return ItemViewHost(); }
}  // namespace

CBatRideItem::CBatRideItem(int nId) {
  if (Host() == nullptr) return;
  IItemInstance* pItem = item_view::NewViewInstance(*Host(), ITEM_TYPE_BATTLE_MOUNT, nId, ITEM_TYPE_BATTLE_MOUNT);
  if (pItem == nullptr) return;
  Attach(pItem, Host()->Records().RecordIn(ITEM_TYPE_BATTLE_MOUNT, nId), 1);
}

void CBatRideItem::Release() {
  item_view::LeaveInstance(this, m_pItem, false);
  delete this;
}

// Unlike the general view, no fallback record is substituted: a null pRecord is passed on as it
// is.
void CBatRideItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  m_pItem = pItem;
  item_view::BindInstance(this, pItem, pRecord, static_cast<int>(bm::kSize), nCount);
}

// Gives an empty reader without a host, so callers can test Size() instead of checking the host
// themselves.
CByteReader CBatRideItem::Record() const {
  return Host() != nullptr ? item_view::RecordOf(*Host(), ITEM_TYPE_BATTLE_MOUNT, m_pItem) : CByteReader();
}

IItemIcon* CBatRideItem::GetIcon(int nWhich) {
  return Host() != nullptr
             ? item_view::RecordIcon(*Host(), m_pItem, ITEM_TYPE_BATTLE_MOUNT, nWhich, bm::kIcon, bm::kAltIcon)
             : nullptr;
}

void CBatRideItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) {
  if (Host() != nullptr) item_view::DrawLikeGeneral(*Host(), *this, m_pItem, pCell, nFlags);
}

bool CBatRideItem::WillBindOnUse() {
  const CByteReader data = item_view::DataOf(m_pItem);
  // Here only a bound byte of exactly 0 counts as unbound.
  return Record().U8(bm::kBindOnUse) == 1 && data.Size() != 0 && data.U8(item_data::kBound) == 0;
}

void CBatRideItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  const CByteReader r = Record();
  // Without a record both output buffers stay untouched.
  if (r.Size() == 0) return;
  item_view::CopyNameAndTag(r.Text(bm::kName, bm::kNameWidth), item_view::QualityIndexTag(r.I8(bm::kQuality)), pName,
                            nNameLen, pTag, nTagLen);
}

bool CBatRideItem::IsBound() { return item_view::IsBoundItem(m_pItem); }

// The battle-mount tooltip: title, restrictions, binding, notices and the
// mount's level.
const char* CBatRideItem::BuildTip(stItemTipRecord*, bool bOneLine, int) {
  static char s_szTip[kItemTipBufferSize];
  static std::string s_text;
  if (Host() == nullptr || m_pItem == nullptr || Record().Size() == 0) return nullptr;
  IItemViewHost& host = *Host();
  if (host.HostModules().pResources == nullptr) return nullptr;
  const CByteReader r = item_tips::ResourceRow(host, item_records::kTableBattleMount, m_pItem->GetId());
  if (r.Size() == 0) return nullptr;
  CTipWriter out(s_text);
  // Without the battle-ride module the tooltip is this bare name, not null.
  if (host.HostModules().pBattleRides == nullptr) {
    out << "BattleRideSystem";
    return FinishTip(s_szTip, s_text, bOneLine);
  }
  const item_tips::stTipTexts& t = item_tips::TipTexts();
  out << t.szNameOpen << item_view::QualityIndexTag(r.I8(bm::kQuality));
  if (r.U8(bm::kDivine) != 0) out << "神·";
  out << r.Text(bm::kName, bm::kNameWidth) << HeaderText(1) << t.szMountTitleEnd << '\n';
  // Byte offsets in the row, listed in display order and matched by index to aszMountRestrictions.
  // A zero byte prints its text: if only 556 and 559 are zero, texts 0 and 2 appear with one
  // separator between them.
  static const std::size_t kRestrictionBytes[4] = {556, 558, 559, 557};
  bool bAny = false;
  for (int i = 0; i < 4; ++i) {
    if (r.U8(kRestrictionBytes[i]) != 0) continue;
    if (bAny) out << t.szCurrencySeparator;
    out << t.aszMountRestrictions[i];
    bAny = true;
  }
  if (bAny) out << '\n';
  const CByteReader data = item_view::DataOf(m_pItem);
  // A zero uid means there is no instance data to report, so both the binding line and the level
  // are left out.
  const bool bData = data.I64(item_data::kUid) != 0;
  if (bData) out << (IsBound() ? t.szBound : t.szMountNotBound) << '\n';
  // At most one notice appears: the first when its byte is 0, otherwise the second if its own byte
  // is 1.
  if (r.U8(bm::kNotice1) == 0) {
    out << t.szMountNotice1 << '\n';
  } else if (r.U8(bm::kNotice2) == 1) {
    out << t.szMountNotice2 << '\n';
  }
  // Level 0 or below adds no line.
  if (bData && data.I16(battle_mount_data::kLevel) > 0) {
    out << "战骑等级   ";
    out.Int(data.I16(battle_mount_data::kLevel));
  }
  return FinishTip(s_szTip, s_text, bOneLine);
}
