// Gem splitting's script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include <cstring>

#include "contracts/Itemwise.h"
#include "equipment/common/ScriptArgs.h"
#include "equipment/common/ToolUI.h"
#include "equipment/stonesplit/StoneSplit.h"
#include "equipment/stonesplit/StoneSplitTexts.h"
#include "framework/ByteReader.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace stonesplit_texts;
namespace cost = equip_tables::stone_split;

// Script names kept scrambled until RegisterUI registers them; scripts call them by the plain
// text, so a rename has to be made on both sides.
inline constexpr auto kFnOpenOrClose = Scramble("lua_StoneSplit_OpenOrClose");
inline constexpr auto kFnChooseGem = Scramble("lua_StoneSplit_ChooseGem");
inline constexpr auto kFnSplit = Scramble("lua_StoneSplit_Split");
inline constexpr auto kFnRepost = Scramble("lua_StoneSplit_RepostRClick");
}  // namespace

// OnInit calls this once m_pGameUI is known to be there. Hover and draw are bound to the dialog
// cells, while the other four pass 0 as the element and therefore decide in their handlers whether
// the event concerns them.
void CStoneSplit::RegisterUI() {
  m_pGameUI->RegisterCallback(UICB_HOVER, &OnHover, GetId(), kElementCells, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_DRAW_CELL, &OnDraw, GetId(), kElementCells, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_TOOLTIP, &OnTooltip, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_CURSOR_QUERY, &OnCancel, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_CELL_CHOSEN, &OnCellChosen, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_PICK_UP, &OnCellPicked, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterScriptFunc(UnscrambleText(kFnOpenOrClose), &lua_OpenOrClose, GetId());
  m_pGameUI->RegisterScriptFunc(UnscrambleText(kFnChooseGem), &lua_ChooseGem, GetId());
  m_pGameUI->RegisterScriptFunc(UnscrambleText(kFnSplit), &lua_Split, GetId());
  m_pGameUI->RegisterScriptFunc(UnscrambleText(kFnRepost), &lua_RepostRClick, GetId());
  m_pGameUI->RegisterScriptFunc("IsDisappearStone", &lua_IsDisappearStone, GetId());
  m_pGameUI->RegisterScriptFunc("lua_SplitGetCost", &lua_SplitGetCost, GetId());
}

// ---- script functions

int CStoneSplit::lua_OpenOrClose(lua_State* L) {
  CStoneSplit* p = GetSingleton();
  if (p == nullptr || lua_gettop(L) < 1) return 0;
  if (IntArg(L, 1) != 0) {
    // Only marks the dialog open. The gems come from ShowGems, and from here on the callbacks and
    // ResetStoneSplit treat the shared cells as this dialog's.
    p->m_bDlgOpen = true;
  } else {
    // The dialog enters no actor state, so it leaves none.
    p->ResetStoneSplit();
  }
  return 0;
}

int CStoneSplit::lua_ChooseGem(lua_State* L) {
  CStoneSplit* p = GetSingleton();
  if (p == nullptr || lua_gettop(L) < 1) return 0;
  const int nSocket = IntArg(L, 1);
  // GemInCell also rejects numbers out of range, so any script value may arrive here. Picking an
  // empty socket keeps the earlier choice.
  if (p->GemInCell(nSocket) == nullptr) return 0;
  p->m_nChosenSocket = nSocket;
  p->UpdateStoneSplit();
  return 0;
}

int CStoneSplit::lua_Split(lua_State*) {
  // Needs no tests of its own, as SendStoneSplit checks the choice, the equipment and the charm
  // and shows the hints.
  if (CStoneSplit* p = GetSingleton()) p->SendStoneSplit();
  return 0;
}

int CStoneSplit::lua_RepostRClick(lua_State*) {
  CStoneSplit* p = GetSingleton();
  if (p != nullptr && p->m_pItemwise != nullptr) p->m_pItemwise->PostRClickDrop();
  return 0;
}

int CStoneSplit::lua_IsDisappearStone(lua_State* L) {
  CStoneSplit* p = GetSingleton();
  // Without the module no value is returned, which the script reads as nil and so as false.
  if (p == nullptr) return 0;
  lua_pushboolean(L, p->IsChosenGemLost() ? 1 : 0);
  return 1;
}

int CStoneSplit::lua_SplitGetCost(lua_State* L) {
  CStoneSplit* p = GetSingleton();
  if (p == nullptr) return 0;
  IRecordTable* pTable = p->m_pResourceMgr != nullptr ? p->m_pResourceMgr->GetTable(cost::kCostTable) : nullptr;
  const int nLevel = p->ChosenGemLevel();
  // The row is found by the gem's level. Level -1 means no gem is chosen and must not be used as a
  // key.
  const void* pRow = pTable != nullptr && nLevel != -1 ? pTable->Find(nLevel, static_cast<int>(cost::kCostKeyWidth)) : nullptr;
  // The reader is given the row size as its length. A missing table, row or gem gives cost 0,
  // which the script cannot tell from a row that holds 0.
  const int nCost = pRow != nullptr ? CByteReader(pRow, static_cast<std::size_t>(pTable->GetRowSize())).I32(cost::kCostAt) : 0;
  lua_pushnumber(L, nCost);
  return 1;
}

// ---- callbacks

int CStoneSplit::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  CStoneSplit* p = GetSingleton();
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  // The cells belong to this dialog just while it is open, so when closed the event is left
  // unhandled with 0; OnDraw and OnTooltip do the same.
  if (p == nullptr || pHover == nullptr || !p->m_bDlgOpen) return 0;
  pHover->bTipRequest = 1;
  pHover->bShowTip = 0;
  pHover->bElementTip = 1;
  return 1;
}

int CStoneSplit::OnDraw(void* pRecord, EventParam, EventParam, EventParam) {
  CStoneSplit* p = GetSingleton();
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  if (p == nullptr || pCell == nullptr || !p->m_bDlgOpen) return 0;
  IItemContainer* pCells = p->DialogCells();
  IItemInstance* pItem = pCells != nullptr ? pCells->GetItem(pCell->nIndex) : nullptr;
  if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
  // Drawn after the gem so that the picture lies over it. It depends on the index alone, not on
  // the cell holding an item.
  if (pCell->nIndex == p->m_nChosenSocket && p->m_pSelectImage != nullptr) {
    IImage* pImage = p->m_pSelectImage;
    // Centres the picture, then moves it one pixel left. In a cell at x 100 that is 40 wide, a
    // picture 36 wide starts at 100 + 2 - 1 = 101; the height has no such shift.
    pImage->Draw(pCell->x + (pCell->nWidth - pImage->GetWidth()) / 2 - 1,
                 pCell->y + (pCell->nHeight - pImage->GetHeight()) / 2, 0);
  }
  return 1;
}

int CStoneSplit::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CStoneSplit* p = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  // Registered without an element, so the container is compared here to leave the tips of other
  // cells alone.
  if (p == nullptr || pTip == nullptr || !p->m_bDlgOpen || pTip->nContainer != kElementCells) return 0;
  IItemContainer* pCells = p->DialogCells();
  IItemInstance* pItem = pCells != nullptr ? pCells->GetItem(pTip->nIndex) : nullptr;
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  const char* szTip = pView != nullptr ? pView->BuildTip(nullptr, false, 0) : nullptr;
  if (szTip != nullptr) {
    // At most kTooltipTextSize - 1 characters are copied, and the last byte is set because strncpy
    // leaves a full buffer unterminated. Without a tip the record's text stays as it was.
    std::strncpy(pTip->szText, szTip, kTooltipTextSize - 1);
    pTip->szText[kTooltipTextSize - 1] = 0;
  }
  return 1;
}

int CStoneSplit::OnCancel(void* pRecord, EventParam, EventParam, EventParam) {
  CStoneSplit* p = GetSingleton();
  // Acts just while a charm is armed; otherwise the record is not written and the cursor is left
  // to others.
  if (p == nullptr || pRecord == nullptr || !p->m_bCharmArmed || p->m_pGameUI == nullptr) return 0;
  // The charm stays taken up.
  *static_cast<unsigned char*>(pRecord) = 1;
  p->m_pGameUI->SetCursorAfterCancel(UnscrambleText(kCursorCharm));
  return 1;
}

int CStoneSplit::OnCellChosen(void* pRecord, EventParam, EventParam, EventParam) {
  CStoneSplit* p = GetSingleton();
  // Only the cursor changes when the chosen cell holds an item; the charm stays armed, so a drop
  // can still follow. The answer is 0 even then, unlike in OnCellPicked.
  if (p != nullptr && p->m_bCharmArmed && p->m_pGameUI != nullptr && p->HasItemAt(pRecord)) p->m_pGameUI->ResetCursor();
  return 0;
}

int CStoneSplit::OnCellPicked(void* pRecord, EventParam, EventParam, EventParam) {
  CStoneSplit* p = GetSingleton();
  // An empty cell, or no armed charm, is answered with 0 and the cursor is not touched.
  if (p == nullptr || !p->m_bCharmArmed || p->m_pGameUI == nullptr || !p->HasItemAt(pRecord)) return 0;
  p->m_pGameUI->ResetCursor();
  return 1;
}
