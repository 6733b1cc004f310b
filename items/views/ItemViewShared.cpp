/*
 * Gives the item views common code for icons, countdown, drawing, names and attribute texts. The
 * helpers keep no changing state of their own: icons, time left and the view link live in the
 * instance. NewViewInstance and BindInstance set a view up, and LeaveInstance undoes the link
 * before the view goes. A missing record or data block is passed on as an empty reader, recognised
 * by its size of zero.
 */
#include "items/views/ItemViewShared.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "framework/HeaderTexts.h"
#include "host/core/Kernel.h"
#include "host/ui/ItemIcon.h"
#include "host/world/ItemHostModules.h"
#include "items/records/ItemRecords.h"
#include "items/texts/TextCopy.h"
#include "items/views/ItemViewHost.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace item_view {
namespace {
const char* IconModuleName() { return MV_KEY(kItemIcon); }

// Just the low 16 bits of the icon number go into the id: 0x12345 adds 0x2345 to the base.
int SmallIconId(int nIcon) { return item_records::kSmallIconBase | (nIcon & 0xFFFF); }
int LargeIconId(int nIcon) { return item_records::kLargeIconBase | (nIcon & 0xFFFF); }

void FreeIcon(IModuleMgr* pFactory, IItemIcon* pIcon) {
  if (pFactory != nullptr && pIcon != nullptr) pFactory->UnloadModule(IconModuleName(), pIcon->GetId());
}
}  // namespace

// The new icon is created before the old one is freed, so a failed creation leaves the cached icon
// in place. A returned icon stays valid until its slot is refilled or ReleaseIcons runs, so
// callers should not hold on to it.
IItemIcon* MakeIcon(IItemViewHost& host, IItemInstance* pItem, int nWhich, int nIcon, int nAltIcon, bool bHasAlt,
                    bool bPicture) {
  if (host.ItemSystem() == nullptr || pItem == nullptr) return nullptr;
  if (nWhich < 0 || nWhich >= kItemIconSlots) return nullptr;
  IModuleMgr* pFactory = host.IconFactory();
  IItemIcon* pIcon = pFactory != nullptr ? ModuleAs<IItemIcon>(pFactory->CreateModule(IconModuleName())) : nullptr;
  if (pIcon == nullptr) return nullptr;
  int nResId = SmallIconId(nIcon);
  if (nWhich == 1) {
    nResId = LargeIconId(nIcon);
  } else if (nWhich == 2 && bHasAlt) {
    IResourcePresence* pPresence = host.ResourcePresence();
    // The alternate picture is used only when its resource is present; otherwise slot 2 shows the
    // ordinary small icon.
    if (pPresence != nullptr && pPresence->IsPresent(SmallIconId(nAltIcon))) nResId = SmallIconId(nAltIcon);
  }
  if (bPicture) pIcon->SetIconId(nResId);
  FreeIcon(pFactory, pItem->GetCachedIcon(nWhich));
  pItem->SetCachedIcon(nWhich, pIcon);
  return pIcon;
}

void ReleaseIcons(IItemViewHost& host, IItemInstance* pItem) {
  if (pItem == nullptr) return;
  for (int nWhich = 0; nWhich < kItemIconSlots; ++nWhich) {
    if (IItemIcon* pIcon = pItem->GetCachedIcon(nWhich)) {
      FreeIcon(host.IconFactory(), pIcon);
      pItem->SetCachedIcon(nWhich, nullptr);
    }
  }
}

IItemIcon* RecordIcon(IItemViewHost& host, IItemInstance* pItem, int nType, int nWhich, std::size_t nIconAt,
                      std::size_t nAltAt) {
  if (pItem == nullptr) return nullptr;
  const CByteReader r = RecordOf(host, nType, pItem);
  const int nIcon = r.Size() != 0 ? r.I32(nIconAt) : item_records::kNoIcon;
  return MakeIcon(host, pItem, nWhich, nIcon, r.U16(nAltAt), r.Size() != 0);
}

IItemInstance* NewViewInstance(IItemViewHost& host, int nKind, int nId, int nTableType) {
  IItemSystem* pItems = host.ItemSystem();
  IItemInstance* pItem = pItems != nullptr ? pItems->NewInstance(nKind, nId) : nullptr;
  // Without a table for this type no record could be found, so the new instance is given back at
  // once.
  if (pItem != nullptr && host.Records().TypeTable(nTableType) == nullptr) {
    pItem->Release();
    return nullptr;
  }
  return pItem;
}

void BindInstance(IItem* pView, IItemInstance* pItem, const void* pRecord, int nRecordSize, int nCount) {
  if (pItem == nullptr) return;
  pItem->SetRecord(pRecord, nRecordSize);
  pItem->SetField(ITEM_FIELD_STACK_COUNT, nCount);
  pItem->SetView(pView);
}

// The view link is cleared even without a host, but only if it still points to this view; an
// instance already bound to another view keeps that one.
void LeaveInstance(IItem* pView, IItemInstance* pItem, bool bTimed) {
  if (IItemViewHost* pHost = ItemViewHost()) {
    ReleaseIcons(*pHost, pItem);
    if (bTimed) pHost->RemoveTimedItem(pView);
  }
  // The instance must not keep a view that is gone.
  if (pItem != nullptr && pItem->GetView() == pView) pItem->SetView(nullptr);
}

// Width is tested first: a cell 41 wide takes slot 1 whatever the flags say, while one 40 wide
// takes slot 2 or 0 by the flag.
int IconForCell(const stItemCell& cell, unsigned nFlags) {
  if (cell.nWidth > 40) return 1;
  return (nFlags & 2u) != 0 ? 2 : 0;
}

IItemIcon* CellIcon(IItem& view, IItemInstance* pItem, int nWhich) {
  IItemIcon* pIcon = pItem != nullptr ? pItem->GetCachedIcon(nWhich) : nullptr;
  return pIcon != nullptr ? pIcon : view.GetIcon(nWhich);
}

stTimeLimit TimeLimitOf(IItemInstance* pItem) {
  const unsigned char* pData = pItem != nullptr ? pItem->GetData() : nullptr;
  if (pData == nullptr) return {};
  const CByteReader r(pData, item_data::kSize);
  return {r.U8(item_data::kTimeLimited), r.I32(item_data::kRemainSeconds)};
}

// Kind 0 carries no limit and does not expire. Any other kind is expired at 0 seconds and still
// valid at 1.
bool IsExpired(IItemInstance* pItem) {
  const stTimeLimit limit = TimeLimitOf(pItem);
  return limit.nKind != 0 && limit.nSeconds < 1;
}

bool NeedsGreyOverlay(IItemInstance* pItem, const stItemCell& cell, bool bExpired) {
  if (pItem == nullptr || (cell.nFlags & ITEM_CELL_NO_GREY) != 0) return false;
  return bExpired || pItem->GetField(ITEM_FIELD_REFERENCES) >= pItem->GetField(ITEM_FIELD_STACK_COUNT);
}

bool IsBoundItem(IItemInstance* pItem) {
  const unsigned char* pData = pItem != nullptr ? pItem->GetData() : nullptr;
  return pData != nullptr && pData[item_data::kBound] != 0;
}

// Takes whole seconds off the time stored in the instance and carries the rest in *pElapsedMs.
// Returns true only on the call that brings the time to zero.
bool CountDown(IItemViewHost& host, IItem* pView, IItemInstance* pItem, int* pElapsedMs, int nElapsedMs) {
  // The host's elapsed time is summed in 64 bits and held to an int: a
  // frame of INT_MAX ms after a part of a second runs the time out.
  *pElapsedMs = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(*pElapsedMs) + nElapsedMs, INT32_MIN,
                                                           INT32_MAX));
  const stTimeLimit limit = TimeLimitOf(pItem);
  if (limit.nKind == 0 || limit.nSeconds <= 0) {
    // Unlimited or already run-out items leave the list without an event. This happens during a
    // tick, so the host must cope with the list shrinking.
    host.RemoveTimedItem(pView);
    return false;
  }
  switch (limit.nKind) {
    case 2: case 3: case 5: case 6: case 7: case 8: break;
    default: return false;  // not counted by these views; the view stays timed
  }
  if (*pElapsedMs < 1000) return false;
  // With 2200 ms gathered, 2 seconds come off and 200 ms stay for later ticks.
  int nSeconds = limit.nSeconds - *pElapsedMs / 1000;
  *pElapsedMs %= 1000;
  if (nSeconds < 0) nSeconds = 0;
  CByteWriter(pItem->GetData(), item_data::kSize).I32(item_data::kRemainSeconds, nSeconds);
  if (nSeconds > 0) return false;
  // Removal comes before the event, which hands the view to its receivers; nothing here touches
  // the view after that.
  host.RemoveTimedItem(pView);
  host.SendItemEvent(item_events::kItemClass, item_events::kItemExpired, reinterpret_cast<EventParam>(pView), 0, 0,
                     0);
  return true;
}

CByteReader DataOf(IItemInstance* pItem) {
  const unsigned char* pData = pItem != nullptr ? pItem->GetData() : nullptr;
  return pData != nullptr ? CByteReader(pData, item_data::kSize) : CByteReader();
}

CByteReader RecordOf(IItemViewHost& host, int nType, IItemInstance* pItem) {
  return pItem != nullptr ? host.Records().Reader(nType, pItem->GetRecord()) : CByteReader();
}

void DrawLikeGeneral(IItemViewHost& host, IItem& view, IItemInstance* pItem, const stItemCell* pCell,
                     unsigned nFlags) {
  constexpr int kNoCountElementA = 1218;
  constexpr int kNoCountElementB = 1219;
  if (pCell == nullptr || pItem == nullptr) return;
  IItemIcon* pIcon = CellIcon(view, pItem, IconForCell(*pCell, nFlags));
  const bool bExpired = IsExpired(pItem);
  // Without an icon the picture and count are skipped, yet the grey mask may still be drawn.
  if (pIcon != nullptr) {
    host.DrawCellAnimation(pIcon, pCell, (nFlags & 1u) != 0, 0);
    const int nCount = pItem->GetField(ITEM_FIELD_STACK_COUNT);
    if (nCount > 1 && pCell->nContainer != kNoCountElementA && pCell->nContainer != kNoCountElementB) {
      host.DrawStackCount(pCell, static_cast<unsigned>(nCount), -1, false);
    }
  }
  if (NeedsGreyOverlay(pItem, *pCell, bExpired)) host.DrawGrayMask(pCell);
}

const char* QualityTag(int nQuality) {
  // Qualities 0 and 1 share header text 1, and values outside 0 to 4 land there too: 4 gives text
  // 4, 7 gives text 1.
  static const int kTagNumbers[5] = {1, 1, 2, 3, 4};
  return HeaderText(kTagNumbers[nQuality < 0 || nQuality > 4 ? 0 : nQuality]);
}

const char* QualityIndexTag(int nIndex) { return HeaderText(nIndex < 1 || nIndex > 8 ? 1 : nIndex); }

// Writes both texts or neither: one unusable buffer leaves the other untouched.
void CopyNameAndTag(std::string_view name, const char* szTag, char* pName, int nNameLen, char* pTag, int nTagLen) {
  if (pName == nullptr || pTag == nullptr || nNameLen <= 0 || nTagLen <= 0) return;
  CopyGbkText(pTag, static_cast<std::size_t>(nTagLen), szTag != nullptr ? szTag : "");
  CopyGbkText(pName, static_cast<std::size_t>(nNameLen), name);
}

bool GeneralWillBindOnUse(IItemViewHost& host, IItemInstance* pItem) {
  const CByteReader r = RecordOf(host, ITEM_TYPE_CONSUMABLE, pItem);
  const CByteReader data = DataOf(pItem);
  // Instance data is required because only an item not yet bound can become bound by use.
  return r.U8(item_records::general::kBindOnUse) == 1 && data.Size() != 0 && data.U8(item_data::kBound) != 1;
}

void GeneralNameAndQuality(IItemViewHost& host, IItemInstance* pItem, char* pName, int nNameLen, char* pTag,
                           int nTagLen) {
  const CByteReader r = RecordOf(host, ITEM_TYPE_CONSUMABLE, pItem);
  if (r.Size() == 0) return;
  CopyNameAndTag(r.Text(item_records::general::kName, item_records::general::kNameWidth),
                 QualityTag(r.I8(item_records::general::kQuality)), pName, nNameLen, pTag, nTagLen);
}

IItemIcon* GeneralIcon(IItemViewHost& host, IItemInstance* pItem, int nWhich) {
  return RecordIcon(host, pItem, ITEM_TYPE_CONSUMABLE, nWhich, item_records::general::kIcon,
                    item_records::general::kAltIcon);
}

stShownAttr ShownAttribute(const CByteReader& r, std::size_t nAt) {
  stShownAttr attr;
  attr.nKind = r.I8(nAt + attr_entry::kKind);
  attr.nFlag = r.U8(nAt + attr_entry::kFlag);
  attr.nValue = r.U16(nAt + attr_entry::kValue);
  // Kind 15 is shown as kind 14 at 4.4 times its value, fraction dropped: 3 becomes 13.
  if (attr.nKind == 15) {
    attr.nKind = 14;
    attr.nValue = static_cast<int>(attr.nValue * 4.4);
  }
  return attr;
}

// Converts kind 15 in the item's own bytes, not just in the result. The stored kind turns to 14,
// so a second call does not scale the value again.
stShownAttr ShownOwnAttribute(unsigned char* pData, std::size_t nSize, std::size_t nAt) {
  const CByteReader r(pData, nSize);
  if (pData == nullptr || !r.Has(nAt, attr_entry::kSize) || r.I8(nAt + attr_entry::kKind) != 15) {
    return ShownAttribute(r, nAt);
  }
  // The stored field has 16 bits, so the value is capped: 20000 would give 88000 and is stored as
  // 65535.
  const std::uint32_t nValue = std::min<std::uint32_t>(static_cast<std::uint32_t>(r.U16(nAt + attr_entry::kValue) * 4.4), 0xFFFFu);
  pData[nAt + attr_entry::kKind] = 14;
  pData[nAt + attr_entry::kValue] = static_cast<unsigned char>(nValue & 0xFFu);
  pData[nAt + attr_entry::kValue + 1] = static_cast<unsigned char>(nValue >> 8);
  return ShownAttribute(r, nAt);
}

void FormatAttributeValue(const stShownAttr& attr, char* pOut, std::size_t nSize) {
  // Kinds 71 and 72 hold hundredths, so 250 prints as 2.50; kinds 12 and 13 print 5 as 5.00.
  if (attr.nKind == 71 || attr.nKind == 72) {
    std::snprintf(pOut, nSize, "%.2f", attr.nValue / 100.0);
  } else if (attr.nKind == 12 || attr.nKind == 13) {
    std::snprintf(pOut, nSize, "%.2f", static_cast<double>(attr.nValue));
  } else {
    std::snprintf(pOut, nSize, "%d", attr.nValue);
  }
}

}  // namespace item_view

// The buffer must hold kItemTipBufferSize bytes. Swapping newlines for semicolons keeps the
// length, and GBK trail bytes start at 0x40, so the byte scan cannot hit half a character.
const char* FinishTip(char* pBuffer, const std::string& text, bool bOneLine) {
  const std::size_t n = CopyGbkText(pBuffer, kItemTipBufferSize, text);
  if (bOneLine) {
    for (std::size_t i = 0; i < n; ++i) {
      if (pBuffer[i] == '\n') pBuffer[i] = ';';
    }
  }
  return pBuffer;
}
