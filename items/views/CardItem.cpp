/*
 * Gives a card item its on-screen behaviour: icon and drawing, binding queries, name and quality,
 * and the text of its tooltip. Construction makes an instance, looks up the card's record and
 * joins the two through Attach; after that, m_pItem is the only state the view holds. Fixed
 * properties are read through Record(), while binding comes from the instance's own data. Most
 * shared work is passed to the item_view helpers, and the host is looked up again on each use
 * because it may be null.
 */
#include "items/views/CardItem.h"

#include <string>

#include "framework/HeaderTexts.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/texts/ItemTextTables.h"
#include "items/views/TipBuilders.h"
#include "items/views/TipTexts.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace cr = item_records::card;

namespace {
IItemViewHost* Host() { return ItemViewHost(); }
}  // namespace

CCardItem::CCardItem(int nId) {
  if (Host() == nullptr) return;
  IItemInstance* pItem = item_view::NewViewInstance(*Host(), ITEM_TYPE_CARD, nId, ITEM_TYPE_CARD);
  if (pItem == nullptr) return;
  const void* pRecord = Host()->Records().RecordIn(ITEM_TYPE_CARD, nId);
  // A card without its record is not attached: its instance would belong
  // to nobody.
  if (pRecord == nullptr) {
    // The instance was created just above and no view has taken it over yet, so it has to be
    // released here; m_pItem stays null.
    pItem->Release();
    return;
  }
  Attach(pItem, pRecord, 1);
}

// The instance is left before the delete because m_pItem ceases to exist with the view. The view
// must have been made with new, and callers may not touch it after this call.
void CCardItem::Release() {
  item_view::LeaveInstance(this, m_pItem, false);
  delete this;
}

void CCardItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  if (pItem == nullptr || pRecord == nullptr) return;
  m_pItem = pItem;
  item_view::BindInstance(this, pItem, pRecord, static_cast<int>(cr::kSize), nCount);
}

CByteReader CCardItem::Record() const {
  return Host() != nullptr ? item_view::RecordOf(*Host(), ITEM_TYPE_CARD, m_pItem) : CByteReader();
}

IItemIcon* CCardItem::GetIcon(int nWhich) {
  return Host() != nullptr ? item_view::RecordIcon(*Host(), m_pItem, ITEM_TYPE_CARD, nWhich, cr::kIcon, cr::kAltIcon)
                           : nullptr;
}

void CCardItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) {
  if (Host() != nullptr) item_view::DrawLikeGeneral(*Host(), *this, m_pItem, pCell, nFlags);
}

bool CCardItem::WillBindOnUse() {
  const CByteReader data = item_view::DataOf(m_pItem);
  // The record byte must be exactly 1, and the instance must have data that is not bound yet. A
  // card without data therefore answers false.
  return Record().U8(cr::kBindOnUse) == 1 && data.Size() != 0 && data.U8(item_data::kBound) == 0;
}

void CCardItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  const CByteReader r = Record();
  // Without a record the caller's buffers are left as they were, so callers should initialise them
  // first.
  if (r.Size() == 0) return;
  item_view::CopyNameAndTag(r.Text(cr::kName, cr::kNameWidth), item_view::QualityTag(r.I8(cr::kQuality)), pName,
                            nNameLen, pTag, nTagLen);
}

int CCardItem::GetCardClass() {
  const int nId = m_pItem != nullptr ? m_pItem->GetId() : 0;
  // The class is the fifth decimal digit of the id from the right: 7021234 / 10000 = 702, and 702
  // % 10 = 2 gives class 2. Every other digit, and a missing instance, gives class 1.
  return nId / 10000 % 10 == 2 ? 2 : 1;
}

bool CCardItem::IsBound() { return item_view::IsBoundItem(m_pItem); }

const unsigned char* CCardItem::GetCardData() {
  const unsigned char* pData = m_pItem != nullptr ? m_pItem->GetData() : nullptr;
  return pData != nullptr ? pData + item_data::kBlock : nullptr;
}

// The card tooltip: title, binding, attributes, description, the parts it
// fits, price, count, notice and the common footer.
const char* CCardItem::BuildTip(stItemTipRecord*, bool, int) {
  // Both buffers are static and so shared by all card views. Building another card's tooltip
  // reuses them, and two threads must not build card tooltips at once.
  static char s_szTip[kItemTipBufferSize];
  static std::string s_text;
  const CByteReader r = Record();
  if (r.Size() == 0 || Host() == nullptr) return nullptr;
  IItemViewHost& host = *Host();
  const item_tips::stTipTexts& t = item_tips::TipTexts();
  CTipWriter out(s_text);
  const int nQuality = r.I8(cr::kQuality);
  out << t.szNameOpen;
  // The quality is a signed byte from the record, so it is checked before it indexes the title
  // tags; a value outside 0 to 4 leaves the name without one.
  if (nQuality >= 0 && nQuality <= 4) out << t.aszTitleTags[nQuality];
  out << r.Text(cr::kName, cr::kNameWidth) << HeaderText(1) << '\n' << t.szNameClose << t.szCardLabel << '\n';
  if (r.U8(cr::kShowBinding) != 0) out << t.szNameClose << (IsBound() ? t.szBound : t.szBindOnPickup) << '\n';
  if (r.U8(cr::kVanishes) != 0) out << "拆除后消失" << '\n';
  bool bFirst = true;
  for (int i = 0; i < cr::kAttrCount; ++i) {
    const item_view::stShownAttr attr = item_view::ShownAttribute(r, cr::kAttrs + 4 * static_cast<std::size_t>(i));
    // Entries with a negative kind or a value of 0 are skipped before the blank line is written,
    // so a card without attributes gets no empty gap.
    if (attr.nKind < 0 || attr.nValue == 0) continue;
    if (bFirst) out << '\n', bFirst = false;
    char szValue[32];
    item_view::FormatAttributeValue(attr, szValue, sizeof szValue);
    out << t.szCardAttrTag;
    // The column is measured from after the tag, so the padding to 12 counts the attribute name
    // alone.
    const std::size_t nStart = out.Size();
    out << host.ItemLogic()->GetIdName(attr.nKind);
    out.PadFrom(nStart, 12) << t.szFashionValue << szValue;
    if (attr.nFlag == attr_entry::kFlagPercent) out << t.szPercent;
    out << t.szCardAttrEnd << '\n';
  }
  const std::string_view description = r.Text(cr::kDescription, cr::kDescriptionWidth);
  if (!description.empty()) out << '\n' << t.szDescriptionTag << description << '\n';
  int nShown = 0;
  for (int i = 0; i < cr::kPartCount; ++i) {
    const int nPart = r.U8(cr::kParts + static_cast<std::size_t>(i));
    // Values of 19 and above name no part and are skipped without counting as shown.
    if (nPart >= 19) continue;
    if (nShown == 0) {
      out << t.szCardFits;
    } else if (nShown % 3 == 0) {
      out << '\n' << t.szCardMark;
      out.Spaces(12);
    } else {
      out << ' ';
    }
    out << item_texts::PartName(nPart);
    ++nShown;
  }
  if (nShown != 0) out << '\n';
  if (ITradeNPCSystem* pTrade = host.HostModules().pTradeNpc) {
    // The trade module's price comes first; the record's price is used only when that is 0, and a
    // record price below 1 shows no price. Without the trade module the section is left out.
    const int nPrice = m_pItem != nullptr ? pTrade->GetItemPrice(m_pItem) : 0;
    if (nPrice != 0) {
      out << HeaderText(1) << t.szPrice;
      out.Int(nPrice) << t.szUnit << '\n';
    } else if (r.I32(cr::kPrice) >= 1) {
      out << HeaderText(1) << t.szPrice;
      out.Int(r.I32(cr::kPrice)) << t.szUnit;
    }
  }
  item_tips::WriteModuleCount(m_pItem, 1, true, out);
  out << '\n' << HeaderText(6) << t.szCardNotice;
  item_tips::WriteFooter(m_pItem, out);
  return FinishTip(s_szTip, s_text, false);
}
