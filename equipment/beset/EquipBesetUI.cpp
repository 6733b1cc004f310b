// The inlay dialog's script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include <cstring>
#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "equipment/beset/EquipBeset.h"
#include "equipment/common/BoundedText.h"
#include "equipment/common/GemRecords.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/ToolUI.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
using namespace equip_tables;

// These two numbers are used by the callbacks below: the first registers a handler without tying
// it to the dialog's container, the second is the kind that the equipment cell's reference must
// have before an item tip is shown.
constexpr int kElementAny = 0;
constexpr int kItemTypeEquip = 2;
constexpr std::size_t kOtherTipRoom = 128;
constexpr int kAttrKindPercent = 2;

const char* NotEquipTip() { return MV_TEXT("请放入可以镶嵌宝石的装备"); }
const char* GemNameFormat() { return MV_TEXT("/C03%s/C00\\n"); }
// The placeholders take the attribute name, its value and a suffix that is either a percent sign
// or empty, so the order of the arguments in BuildSocketGemTip must match.
const char* GemAttrFormat() { return MV_TEXT("/C01%s +%d%s/C00\\n"); }

// The tip of a gem already in the first socket: its name and attributes.
void BuildSocketGemTip(IItemwise* pItemwise, IItemInstance* pGem, CBoundedText& text) {
  const CByteReader record = ItemRecord(pGem);
  // The name field has a fixed width, so it goes through a std::string, which guarantees the
  // terminating zero that %s needs.
  const std::string strName(GbkWholePrefix(record.Text(gem_record::kName, gem_record::kNameWidth)));
  text.AppendFormat(GemNameFormat(), strName.c_str());
  for (int i = 0; i < gem_record::kAttrCount; ++i) {
    const std::size_t nAt = gem_record::kAttrs + ::attr_entry::kSize * static_cast<std::size_t>(i);
    const int nAttr = record.I8(nAt + ::attr_entry::kKind);
    const int nValue = record.I16(nAt + ::attr_entry::kValue);
    // A negative kind or a zero value marks an entry with nothing to show; the loop goes on,
    // because a later entry may still be filled.
    if (nAttr < 0 || nValue == 0) continue;
    const char* szAttr = pItemwise != nullptr ? pItemwise->GetIdName(nAttr) : nullptr;
    // GetIdName may be skipped or give null, and a std::string must not be built from null, so the
    // line then shows an empty name with its value.
    const std::string strAttr(GbkWholePrefix(szAttr != nullptr ? szAttr : ""));
    // The flag decides the suffix only: a value of 5 reads "+5%" with flag 2 and "+5" with another
    // flag.
    text.AppendFormat(GemAttrFormat(), strAttr.c_str(), nValue,
                      record.U8(nAt + ::attr_entry::kFlag) == kAttrKindPercent ? "%" : "");
  }
}

// Gives null when there is no item or no view, and that null goes on to CopyCellTip.
const char* ViewTip(IItemInstance* pItem) {
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  return pView != nullptr ? pView->BuildTip(nullptr, false, 0) : nullptr;
}
}  // namespace

void CEquipBeset::RegisterUI() {
  // Hover and drawing are registered for the dialog's container. The others use kElementAny, so
  // each of those handlers must decide for itself whether the event concerns this tool, by the
  // container, by m_bArmed or by the box id.
  const stToolCallback callbacks[] = {
      {UICB_HOVER, &OnHover, CDialogCells::kContainer},
      {UICB_DRAW_CELL, &OnDrawCell, CDialogCells::kContainer},
      {UICB_TOOLTIP, &OnTooltip, kElementAny},
      {UICB_CURSOR_QUERY, &OnCancel, kElementAny},
      {UICB_CELL_CHOSEN, &OnCellSelect, kElementAny},
      {UICB_PICK_UP, &OnCellPickUp, kElementAny},
      {UICB_BOX_ANSWER, &OnBoxAnswer, kElementAny},
  };
  const stToolScript scripts[] = {
      {MV_TEXT("lua_EquipBeset_ToggleDlg"), &lua_Toggle},
      {MV_TEXT("lua_EquipBeset_ShowSocket"), &lua_ShowSocket},
      {MV_TEXT("lua_EquipBeset_Inlay"), &lua_Inlay},
      {MV_TEXT("lua_EquipBeset_GetCost"), &lua_GetCost},
      {MV_TEXT("lua_EquipBeset_Disarm"), &lua_Disarm},
      {"BesetGetCardLevel", &lua_GetCardLevel},
  };
  RegisterToolUI(m_host.pUI, GetId(), callbacks, scripts);
}

// ---- script functions

int CEquipBeset::lua_Toggle(lua_State* L) {
  // A missing or non-numeric argument reads as 0 and so turns the mode off.
  if (CEquipBeset* pSelf = GetSingleton()) pSelf->SetInlayMode(lua_tonumber(L, 1) != 0);
  return 0;
}

int CEquipBeset::lua_ShowSocket(lua_State* L) {
  CEquipBeset* pSelf = GetSingleton();
  // The number is compared before it is cast, so 0.5 is refused rather than cut down to cell 0. A
  // missing argument reads as 0 and therefore means the equipment cell.
  const lua_Number nCell = lua_tonumber(L, 1);
  // Only the two cells of the dialog.
  if (pSelf != nullptr && (nCell == kEquipCell || nCell == kGemCell)) pSelf->ShowSocket(static_cast<int>(nCell));
  return 0;
}

int CEquipBeset::lua_Inlay(lua_State* L) {
  // The two arguments follow different rules. The first has Lua truth, where only nil and false
  // are false and the number 0 counts as true; the second must be a number other than 0, and a Lua
  // boolean there reads as 0.
  if (CEquipBeset* pSelf = GetSingleton()) pSelf->Inlay(lua_toboolean(L, 1) != 0, lua_tonumber(L, 2) != 0);
  return 0;
}

int CEquipBeset::lua_GetCost(lua_State* L) {
  CEquipBeset* pSelf = GetSingleton();
  IItemInstance* pGem = pSelf != nullptr ? pSelf->DialogGem() : nullptr;
  // One value is pushed on every path, 0 when there is no module or no gem in the dialog, because
  // the function reports one result to Lua.
  lua_pushinteger(L, pGem != nullptr ? GemLevelCost(pSelf->m_host.pResources, GemLevel(pGem), gem_level::kInlayCost) : 0);
  return 1;
}

int CEquipBeset::lua_Disarm(lua_State*) {
  // Clears only the armed flag; the inlay mode, the remembered gem cell and the dialog's contents
  // stay as they are.
  if (CEquipBeset* pSelf = GetSingleton()) pSelf->Disarm();
  return 0;
}

int CEquipBeset::lua_GetCardLevel(lua_State* L) {
  CEquipBeset* pSelf = GetSingleton();
  IItemInstance* pGem = pSelf != nullptr ? pSelf->DialogGem() : nullptr;
  // Here -1 stands for "no gem", unlike lua_GetCost, which answers 0.
  lua_pushinteger(L, pGem != nullptr ? GemLevel(pGem) : -1);
  return 1;
}

// ---- callbacks

int CEquipBeset::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipBeset* pSelf = GetSingleton();
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  // Returning 0 leaves events of other containers, or those arriving outside the inlay mode,
  // unclaimed; from here on the handler returns 1.
  if (pSelf == nullptr || !pSelf->m_bInlayMode || pHover->nContainer != CDialogCells::kContainer) return 0;
  // The gem cell asks for a tip only while both cells are filled. The equipment cell asks even
  // when empty, since OnTooltip then shows the hint about what to put there.
  const bool bBoth = pSelf->m_cells.Holds(kEquipCell) && pSelf->m_cells.Holds(kGemCell);
  if (pHover->nIndex == kEquipCell || (pHover->nIndex == kGemCell && bBoth)) pHover->bTipRequest = 1;
  return 1;
}

int CEquipBeset::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipBeset* pSelf = GetSingleton();
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  if (pSelf == nullptr || !pSelf->m_bInlayMode || pCell->nContainer != CDialogCells::kContainer) return 0;
  // An index past the gem cell gives no item, so nothing is drawn, yet the event is still answered
  // with 1 because the container is the dialog's own.
  IItemInstance* pItem = pCell->nIndex <= kGemCell ? pSelf->m_cells.Item(pCell->nIndex) : nullptr;
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  if (pView != nullptr) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
  return 1;
}

int CEquipBeset::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipBeset* pSelf = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pSelf == nullptr || !pSelf->m_bInlayMode || pTip->nContainer != CDialogCells::kContainer) return 0;
  IItemInstance* pItem = pSelf->m_cells.Item(pTip->nIndex);
  if (pTip->nIndex == kEquipCell) {
    // The item tip needs both a held item and a reference target of the equipment kind; if either
    // fails, the cell shows the hint text instead.
    if (pItem != nullptr && pSelf->m_cells.RefTarget(kEquipCell) != nullptr &&
        pSelf->m_cells.RefTarget(kEquipCell)->GetKind() == kItemTypeEquip) {
      CopyCellTip(pTip, ViewTip(pItem), kItemTipBufferSize - 1);
    } else {
      CopyCellTip(pTip, NotEquipTip(), kOtherTipRoom - 1);
    }
  } else if (pTip->nIndex == kGemCell && pItem != nullptr) {
    const stSockets sockets = ReadSockets(pSelf->DialogEquip());
    // A gem whose id equals that of the first socket record gets the short tip built here, any
    // other gem its normal tip. The test against 0 matters because nFirstGemId stays 0 when no gem
    // was read.
    if (pItem->GetId() == sockets.nFirstGemId && sockets.nFirstGemId != 0) {
      CBoundedText text(kItemTipBufferSize);
      BuildSocketGemTip(pSelf->m_host.pItemwise, pItem, text);
      CopyCellTip(pTip, text.CStr(), kItemTipBufferSize - 1);
    } else {
      CopyCellTip(pTip, ViewTip(pItem), kItemTipBufferSize - 1);
    }
  }
  return 1;
}

// Acts only while the gem tool is armed; otherwise it returns 0 and leaves the record and the
// cursor alone.
int CEquipBeset::OnCancel(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipBeset* pSelf = GetSingleton();
  if (pSelf == nullptr || !pSelf->m_bArmed) return 0;
  // Handled: the gem tool stays on the cursor.
  if (pRecord != nullptr) static_cast<unsigned char*>(pRecord)[0] = 1;
  if (pSelf->m_host.pUI != nullptr) pSelf->m_host.pUI->SetCursorAfterCancel(pSelf->CursorName());
  return 1;
}

bool CEquipBeset::SelectedCellHoldsItem(const void* pRecord) const {
  if (pRecord == nullptr || m_host.pItemwise == nullptr) return false;
  stCellRef cell;
  // The record arrives as an untyped pointer, so the cell reference is copied out instead of being
  // read through a cast, which puts no demand on its alignment.
  std::memcpy(&cell, pRecord, sizeof cell);
  return m_host.pItemwise->GetContainerItem(cell.nContainer, cell.nIndex) != nullptr;
}

int CEquipBeset::OnCellSelect(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipBeset* pSelf = GetSingleton();
  // Resets the cursor when a filled cell is chosen with the tool armed, but returns 0 in every
  // case, so the selection is never claimed here. OnCellPickUp makes the same tests and does
  // return 1.
  if (pSelf != nullptr && pSelf->m_bArmed && pSelf->SelectedCellHoldsItem(pRecord) && pSelf->m_host.pUI != nullptr) {
    pSelf->m_host.pUI->ResetCursor();
  }
  return 0;
}

int CEquipBeset::OnCellPickUp(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipBeset* pSelf = GetSingleton();
  // All three conditions must hold before the pick-up is claimed; an empty cell or an unarmed tool
  // gives 0.
  if (pSelf == nullptr || !pSelf->m_bArmed || !pSelf->SelectedCellHoldsItem(pRecord)) return 0;
  if (pSelf->m_host.pUI != nullptr) pSelf->m_host.pUI->ResetCursor();
  return 1;
}

int CEquipBeset::OnBoxAnswer(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipBeset* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  stBoxAnswerRecord answer;
  std::memcpy(&answer, pRecord, sizeof answer);
  // The box id is checked before Take, so an answer to some other box does not touch the pending
  // equipment.
  if (answer.nBoxId != equip::kBoxBeset) return 0;
  int nContainer = -1, nIndex = -1;
  // Take is called for a refusal as well as an acceptance. Only an accepted answer with something
  // pending goes on to TestPair, which gets bConfirmed as true so that the same question is not
  // asked twice.
  const bool bPending = pSelf->m_pending.Take(&nContainer, &nIndex);
  // The bag may have changed while the box was up: the pair is tested again.
  if (bPending && IsBoxAccepted(pRecord, equip::kBoxBeset) && pSelf->TestPair(nIndex, true)) pSelf->FillDialog(nIndex);
  return 1;
}
