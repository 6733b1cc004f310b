// The two gem grids fed from the bag, their submission, and the tooltip
// of a page's points.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "framework/ByteWriter.h"
#include "framework/GbkText.h"
#include "host/data/ItemSystem.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/members/PulseTrain.h"
#include "protocol/events/Messages.h"

using namespace events_msg;

namespace {
constexpr int kBag = 1;
constexpr int kTipNum = 340, kUpdateSubmitDlg = 342;
constexpr int kTextStyle = 53000;
constexpr int kRemindNotGem = 21052, kRemindEmptyCell = 21053;
constexpr int kTipWidget = 1688;
// A gem row holds two separate worths: a byte at 4 for the hole window and a 16-bit value at 5 for
// the submit tab. GridTotal and PlaceBagCell must pick the same one for a grid, or a gem could be
// accepted that adds nothing to the total.
constexpr std::size_t kGemAtHoleValue = 4, kGemAtSubmitValue = 5;
// Three 32-bit values start at 35, one per star kind, so kind 2 is read at 35 + 8 = 43. The script
// file repeats these offsets; change both together.
constexpr std::size_t kPointAtName = 1, kPointNameSize = 32, kPointAtAttr = 33, kPointAtValues = 35;
// A grid cell's count travels in a byte.
constexpr int kMaxCellCount = 255;
constexpr const char* kTrainWindow = "UI.gameui.PulseTrain";
constexpr const char* kSubmitTabPath = "UI.gameui.PulseTrain.tabSubmit";
constexpr const char* kHoleWindowPath = "UI.gameui.PulseTrainSubmit";

// A control that is not found counts as not having the bit.
bool HasStyle(IGameUI* pUI, const char* szPath, int nBit) {
  IUIControl* pControl = pUI->FindControl(szPath);
  return pControl != nullptr && (pControl->GetStyle() & nBit) != 0;
}

// The bag cell a grid cell's reference item points at, or -1.
int RefBagCell(IItemInstance* pCell) {
  // The kind test has to come before the cast, since static_cast does not check that the view
  // really is a reference item.
  if (pCell == nullptr || pCell->GetKind() != 0) return -1;
  auto* pRef = static_cast<IRefItem*>(pCell->GetView());
  if (pRef == nullptr || pRef->GetRefContainer() != kBag) return -1;
  return pRef->GetRefIndex();
}
}  // namespace

// Adds up stack count times gem value over the grid. Two cells with 3 gems worth 20 and 2 worth 50
// give 160. A missing service, table or grid gives 0.
int CPulseTrain::GridTotal(int nGrid) const {
  IItemwise* pItemwise = hub_services::Itemwise();
  if (hub_services::UI() == nullptr || pItemwise == nullptr || m_pGems == nullptr) return 0;
  IItemContainer* pGrid = pItemwise->GetContainer(nGrid);
  if (pGrid == nullptr) return 0;
  long long nTotal = 0;
  const int nCells = pGrid->GetSize();
  for (int i = 0; i < nCells; ++i) {
    IItemInstance* pItem = pGrid->GetItem(i);
    if (pItem == nullptr) continue;
    const CByteReader row = RowReader(m_pGems, pItem->GetId(), 4);
    const int nValue = nGrid == kSubmitTab ? row.U16(kGemAtSubmitValue) : row.U8(kGemAtHoleValue);
    // One factor is widened before the multiplication, so neither the product nor the sum
    // overflows an int; the clamp at the end narrows it again.
    nTotal += static_cast<long long>(pItem->GetField(ITEM_FIELD_STACK_COUNT)) * nValue;
  }
  return static_cast<int>(std::clamp<long long>(nTotal, INT_MIN, INT_MAX));
}

// The submit tab's event carries its total. The hole window's event carries none; the script can
// read that total through PushSlotInfo.
void CPulseTrain::RefreshGrid(int nGrid) {
  IGameUI* pUI = hub_services::UI();
  if (pUI == nullptr) return;
  if (nGrid == kSubmitTab) {
    pUI->FireUIEvent(kTipNum, "%d,%d", 2, GridTotal(kSubmitTab));
  } else {
    pUI->FireUIEvent(kUpdateSubmitDlg, "%s", "");
  }
}

// Passes -1 where OnItemDrop passes a single cell index. The refreshes run last so that the submit
// total is worked out from the cleared grid.
void CPulseTrain::ClearGrids() {
  if (IItemwise* pItemwise = hub_services::Itemwise()) {
    pItemwise->ClearRefCells(kSubmitTab, -1);
    pItemwise->ClearRefCells(kHoleWindow, -1);
  }
  RefreshGrid(kSubmitTab);
  RefreshGrid(kHoleWindow);
}

// Puts a reference to a bag item into a grid; the item itself stays in the bag. The item system
// and the reminders are used here without a null test, so the caller must have checked both, as
// OnItemDrop does.
void CPulseTrain::PlaceBagCell(int nGrid, int nBagCell) {
  IItemwise* pItemwise = hub_services::Itemwise();
  IRemindSystem* pTips = hub_services::Tips();
  IItemInstance* pBagItem = pItemwise->GetContainerItem(kBag, nBagCell);
  if (pBagItem == nullptr) {
    pTips->ShowRemind(kRemindEmptyCell, 0);
    return;
  }
  // A gem already referenced or reserved is refused silently. The references field set at the end
  // of this method is what stops the same bag cell from being placed twice.
  if (pBagItem->GetField(ITEM_FIELD_REFERENCES) > 0 || pBagItem->GetField(ITEM_FIELD_RESERVED) > 0) return;
  const int nId = pBagItem->GetId();
  const CByteReader row = RowReader(m_pGems, nId, 4);
  const int nValue = nGrid == kSubmitTab ? row.U16(kGemAtSubmitValue) : row.U8(kGemAtHoleValue);
  // The worth is the one for the target grid, so a gem can be refused by one window and still be
  // taken by the other.
  if (row.Size() == 0 || nValue == 0) {
    pTips->ShowRemind(kRemindNotGem, 0);
    return;
  }
  IItemContainer* pGrid = pItemwise->GetContainer(nGrid);
  // A missing grid becomes cell -1, which the range test below turns away before pGrid is used.
  const int nCell = pGrid != nullptr ? pGrid->FindFreeCell(0, -1) : -1;
  const int nCount = pBagItem->GetField(ITEM_FIELD_STACK_COUNT);
  // The submission holds thirty cells and a count in a byte: a gem that
  // could not be sent is not placed.
  if (nCell < 0 || nCell >= kBatchEntries || nCount < 1 || nCount > kMaxCellCount) return;
  IItemInstance* pRef = pItemwise->CreateItem(0, nId);
  if (pRef == nullptr) return;
  // Until the grid accepts the new reference item this method has to release it, so the failure
  // path must not return without doing so.
  if (!pGrid->PlaceItem(nCell, pRef, nCount)) {
    pRef->Release();
    return;
  }
  // Submit reads this link back through RefBagCell; a cell without it would be left out of the
  // submission.
  if (pRef->GetKind() == 0 && pRef->GetView() != nullptr) static_cast<IRefItem*>(pRef->GetView())->SetRef(kBag, nBagCell);
  pBagItem->SetField(ITEM_FIELD_REFERENCES, nCount);
  RefreshGrid(nGrid);
}

int CPulseTrain::OnItemDrop(void* pRecord, EventParam, EventParam, EventParam) {
  IGameUI* pUI = hub_services::UI();
  IItemwise* pItemwise = hub_services::Itemwise();
  // Without a record or the services the drop still counts as taken, whereas a bag drop with no
  // grid to receive it returns 0.
  if (pRecord == nullptr || pUI == nullptr || pItemwise == nullptr) return 1;
  const stCellRef* pDrop = static_cast<const stCellRef*>(pRecord);
  switch (pDrop->nContainer) {
    case kSubmitTab:
    case kHoleWindow:
      // Dragged out of a grid: the gem goes back to the bag.
      pItemwise->ClearRefCells(pDrop->nContainer, pDrop->nIndex);
      RefreshGrid(pDrop->nContainer);
      return 1;
    case kBag: {
      int nGrid = 0;
      // The submit tab is tested first, so it receives the gem when both windows pass their tests.
      if (HasStyle(pUI, kTrainWindow, 0x80) && HasStyle(pUI, kSubmitTabPath, 0x10)) {
        nGrid = kSubmitTab;
      } else if (HasStyle(pUI, kHoleWindowPath, 0x80)) {
        nGrid = kHoleWindow;
      }
      if (nGrid == 0 || hub_services::Tips() == nullptr) return 0;
      PlaceBagCell(nGrid, pDrop->nIndex);
      return 1;
    }
    default:
      return 0;
  }
}

// Selector 0 means the submit tab and any other value the hole window, as in CloseWindow. The grid
// is packed into one fixed-size body and is not cleared here.
void CPulseTrain::Submit(int nSelector) {
  IItemwise* pItemwise = hub_services::Itemwise();
  if (pItemwise == nullptr || m_pGems == nullptr || hub_services::Net() == nullptr) return;
  const int nGrid = nSelector == 0 ? kSubmitTab : kHoleWindow;
  // The hole window's submission names the page, one of the ten.
  if (nGrid == kHoleWindow && (m_nCurPage < 1 || m_nCurPage > kPulsePages)) return;
  // Zeroed because the whole body is sent: unused entries must go out as zeros, not as stack
  // contents.
  unsigned char body[kBatchSize] = {};
  CByteWriter writer(body, sizeof body);
  writer.U8(kBatchAtKind, static_cast<std::uint8_t>(nGrid == kSubmitTab ? kBatchKindSubmitTab : kBatchKindHoleWindow));
  int nEntries = 0;
  if (IItemContainer* pGrid = pItemwise->GetContainer(nGrid)) {
    const int nCells = pGrid->GetSize();
    for (int i = 0; i < nCells && nEntries < kBatchEntries; ++i) {
      IItemInstance* pCell = pGrid->GetItem(i);
      const int nBagCell = RefBagCell(pCell);
      // A cell whose bag item has gone is skipped without leaving a gap, because nEntries moves
      // only when an entry is written. If cells 0 and 2 are usable, they become entries 0 and 1.
      if (nBagCell < 0 || pItemwise->GetContainerItem(kBag, nBagCell) == nullptr) continue;
      const std::size_t at = kBatchAtEntries + 4 * static_cast<std::size_t>(nEntries);
      const int nCount = std::clamp(pCell->GetField(ITEM_FIELD_STACK_COUNT), 0, kMaxCellCount);
      // Each entry is four bytes: two fixed values, the bag cell and the count. It names the gem
      // by its bag cell, not by its item id.
      writer.U8(at, 1).U8(at + 1, 255).U8(at + 2, static_cast<std::uint8_t>(nBagCell)).U8(at + 3, static_cast<std::uint8_t>(nCount));
      ++nEntries;
    }
  }
  if (nEntries == 0) {
    if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowText(0, kTextStyle, "请放入宝石材料后再提交");
    return;
  }
  // Written after the walk, since skipped cells make the count unknown before it.
  writer.U8(kBatchAtCount, static_cast<std::uint8_t>(nEntries));
  if (nGrid == kHoleWindow) writer.U8(kBatchAtPage, static_cast<std::uint8_t>(m_nCurPage));
  hub_services::DebugLine("提交宝石：%d格", nEntries);
  CEventRequest request(hub_services::Net());
  request.Body().U8(0, kGroupBatchCommit).Bytes(1, body, sizeof body);
  request.Send(kMsgMisc);
  hub_services::DebugLine("%s", "发包：CS_MISC_REQ_COMM_BATCH_COMMIT");
}

// Selector 0 also drops the stars chosen for taking back; closing the hole window keeps them.
void CPulseTrain::CloseWindow(int nSelector) {
  IItemwise* pItemwise = hub_services::Itemwise();
  if (pItemwise == nullptr) return;
  if (nSelector != 0) {
    pItemwise->ClearRefCells(kHoleWindow, -1);
    RefreshGrid(kHoleWindow);
    return;
  }
  pItemwise->ClearRefCells(kSubmitTab, -1);
  RefreshGrid(kSubmitTab);
  ClearSelection();
}

// Returns 0 for other widgets, so they are left alone, and 1 for this one even when there is no
// text to show.
int CPulseTrain::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip == nullptr || pTip->nContainer != kTipWidget) return 0;
  const int nIndex = pTip->nIndex;
  // Widget indexes run from 0 to 7 and the table's keys from 1, so index 0 reads row 1. An index
  // outside the range gives an empty reader and no text.
  const CByteReader row = nIndex >= 0 && nIndex < 8 ? RowReader(m_pPoints, nIndex + 1, 1) : CByteReader();
  if (row.Size() == 0) return 1;
  std::string text = row.TextString(kPointAtName, kPointNameSize) + ":" + AttrName(row.I8(kPointAtAttr));
  for (int k = 0; k < 3; ++k) {
    char szLine[64];
    std::snprintf(szLine, sizeof szLine, "\n/P%.3d    +/C31%d/C00", 80 + k,
                  row.I32(kPointAtValues + 4 * static_cast<std::size_t>(k)));
    text += szLine;
  }
  // Cuts the text at a whole GBK character, as a plain byte cut could leave half of one, and keeps
  // one byte free for the terminator.
  const std::string_view kept = GbkWholePrefix(text, kTooltipTextSize - 1);
  std::copy(kept.begin(), kept.end(), pTip->szText);
  pTip->szText[kept.size()] = '\0';
  return 1;
}
