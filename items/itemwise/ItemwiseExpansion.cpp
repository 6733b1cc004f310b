// Opening closed cells of the bag (24 to 120 open of 120) and of the
// extension container 123 (shown as 1970, 4 to 18 open of 18): the offer
// made by a click on a closed cell, the answers, the bag expansion paid
// with expansion items and money 2, and the use of an expansion item. The
// sizes themselves change only when the server reports them.
#include "framework/Helpers.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Records.h"

namespace {
constexpr int kBag = 1;
constexpr int kExtCells = 123;
constexpr int kExtShown = 1970;
constexpr int kExtMaxCells = 18;
constexpr int kExpansionClass = 58;
constexpr int kExpansionSubType = 237;
constexpr int kCellPrice = 1000;  // money 2 per bag cell
constexpr int kTextSize = 255;
constexpr int kNameValue1 = 20726011;
constexpr int kNameValue2 = 20726012;
constexpr int kRemindBagOffer = 51030;
constexpr int kRemindExtOffer = 51113;
constexpr int kRemindExtTooDear = 55450;
constexpr int kRemindBagTooDear = 55211;
constexpr int kRemindItemOffer = 51031;
constexpr int kRemindBagTooSmall = 55210;
constexpr int kRemindBagFull = 55212;
constexpr int kUseAction = 6;
constexpr int kExpansionUse = 5;
constexpr int kLogLevel = 3;

// The money 4 that opening cell j of container 123 costs.
unsigned ExtCellCost(int j) {
  if (j < 4) return 0;
  if (j <= 15) return static_cast<unsigned>(200000 * j - 300000);
  return j == 16 ? 3000000u : 5000000u;
}
}  // namespace

int CItemwise::ClosedBagCells() {
  IItemContainer* pBag = GetContainer(kBag);
  return pBag != nullptr ? item_section::kBagCells - pBag->GetSize() : 0;
}

int CItemwise::ClosedExtCells() {
  IItemContainer* pCells = GetContainer(kExtCells);
  return pCells != nullptr ? kExtMaxCells - pCells->GetSize() : 0;
}

// An offer to open more cells than are closed is refused, and said so.
bool CItemwise::OpeningFits(int nCells, int nClosed) {
  if (nCells >= 1 && nCells <= nClosed) return true;
  ILogger* pLogger = GetKernel() != nullptr ? GetKernel()->GetLogger() : nullptr;
  if (pLogger != nullptr) {
    pLogger->Write(kLogLevel, ".\\Itemwise", __LINE__, "cells to open: %d asked, %d closed; nothing sent", nCells, nClosed);
  }
  return false;
}

int CItemwise::ExpansionPrompt(const stCellRef* pCell) {
  const stItemModules& m = ItemModules();
  if (pCell == nullptr || m.pRemind == nullptr) return 0;
  stContainerState& state = ContainerState();
  if (pCell->nContainer == kBag) {
    IItemContainer* pBag = GetContainer(kBag);
    if (pBag == nullptr || pCell->nIndex < pBag->GetSize() || pCell->nIndex >= item_section::kBagCells) return 0;
    const int n = pCell->nIndex - pBag->GetSize() + 1;
    state.nOfferedBagCells = n;
    char szFirst[kTextSize] = {}, szSecond[kTextSize] = {};
    SafeSprintf(szFirst, kTextSize, MV_TEXT("[%d]"), kNameValue1);
    SafeSprintf(szSecond, kTextSize, MV_TEXT("[%d]"), kNameValue2);
    m.pRemind->ShowText(0, kRemindBagOffer, "%d %d %s %s %d", n * kCellPrice, n, szFirst, szSecond, n);
    return 1;
  }
  if (pCell->nContainer == kExtShown) {
    IItemContainer* pCells = GetContainer(kExtCells);
    if (pCells == nullptr || pCell->nIndex < pCells->GetSize() || pCell->nIndex >= kExtMaxCells) return 0;
    unsigned nCost = 0;
    for (int j = pCells->GetSize(); j <= pCell->nIndex; ++j) nCost += ExtCellCost(j);
    const int n = pCell->nIndex - pCells->GetSize() + 1;
    state.nOfferedExtCells = n;
    if (static_cast<unsigned>(GetMoney4()) < nCost) {
      m.pRemind->ShowText(0, kRemindExtTooDear, "%d", n);
      state.nOfferedExtCells = 0;
    } else {
      m.pRemind->ShowText(0, kRemindExtOffer, "%d %d", static_cast<int>(nCost), n);
    }
    if (m.pUI != nullptr) m.pUI->ResetCursor();
    return 1;
  }
  return 0;
}

// Every offered cell is opened: first with the expansion items of the bag
// (one cell a unit, bound ones first), the rest bought with money 2.
void CItemwise::ExpandBag() {
  const stItemModules& m = ItemModules();
  int n = ContainerState().nOfferedBagCells;
  if (!OpeningFits(n, ClosedBagCells())) return;
  std::vector<int> cells, counts;
  CollectItems(kExpansionClass, kExpansionSubType, &cells, &counts, n, 2, false);
  int nHave = 0;
  for (int nUnits : counts) nHave += nUnits;
  if (nHave < n && static_cast<unsigned>(GetMoney2()) < static_cast<unsigned>((n - nHave) * kCellPrice)) {
    char szText[kTextSize] = {};
    SafeSprintf(szText, kTextSize, MV_TEXT("[%d]"), kNameValue1);
    if (m.pRemind != nullptr) m.pRemind->ShowText(0, kRemindBagTooDear, "%s %d", szText, n);
    return;
  }
  for (std::size_t i = 0; i < cells.size() && n > 0; ++i) {
    for (int nUnit = 0; nUnit < counts[i] && n > 0; ++nUnit, --n) SendUseItem(kBag, cells[i], 0, kExpansionUse);
  }
  if (n > 0) SendBuyBagCells(n);
}

void CItemwise::UseBagExpansionItem(const void* pRecord, int nContainer, int nIndex) {
  const stItemModules& m = ItemModules();
  IActor* pPlayer = MainActor();
  if (pRecord == nullptr || pPlayer == nullptr) return;
  IBehaviorState* pStates = pPlayer->GetBehaviorState();
  if (pStates != nullptr && !pStates->AllowsAction(kUseAction, 0, 0, 0, 0)) {
    if (m.pText != nullptr) m.pText->ShowText(MV_TEXT("当前状态下无法使用物品"));
    return;
  }
  IItemContainer* pBag = GetContainer(kBag);
  const int nSize = pBag != nullptr ? pBag->GetSize() : 0;
  if (nSize <= 59 || nSize > 119) {
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(nSize <= 59 ? kRemindBagTooSmall : kRemindBagFull, 0);
    return;
  }
  if (!LockPendingItem(nContainer, nIndex, 1)) return;
  char szText[kTextSize] = {};
  SafeSprintf(szText, kTextSize, MV_TEXT("[%d]"),
              CByteReader(pRecord, item_records::general::kSize).I32(item_records::general::kId));
  if (m.pRemind != nullptr) m.pRemind->ShowText(0, kRemindItemOffer, MV_TEXT("%s"), szText);
}
