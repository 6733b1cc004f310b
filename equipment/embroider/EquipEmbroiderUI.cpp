// The embroidery dialog's script functions and UI callbacks. They reach
// the module through its singleton and do nothing while there is none;
// a script function acts only when it is given the arguments it takes.
#include <cstring>

#include "contracts/Itemwise.h"
#include "equipment/common/ConfirmBox.h"
#include "equipment/common/ScriptArgs.h"
#include "equipment/common/ToolUI.h"
#include "equipment/embroider/EquipEmbroider.h"
#include "host/data/ItemSystem.h"
#include "host/libs/ImageLib.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Actors.h"
#include "platform/Clock.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace embroider_item;

// Connects the game UI and its scripts to the embroidery module. RegisterUI hands over the
// callbacks and script functions, and the static functions below then forward to module methods.
// Drops and clicks from the bag lead to PlaceInMode or PlaceForAttrChange depending on m_nDlgMode,
// while script calls lead to the request senders. The draw callback paints the material cells and
// also moves their overlay animation on, so frames advance only while cells are drawn. The box
// answer completes or drops the hole opening that SendOpenHole left waiting.
constexpr int kActorState = 49;
// Stack counts above zero use kColorCount, the rest kColorNone. The values do not fit a signed
// int, hence the casts.
constexpr int kColorCount = static_cast<int>(0xFFFFFFFFu), kColorNone = static_cast<int>(0xFFFF0000u);
constexpr std::uint32_t kOverlayStepMs = 20;
constexpr int kOverlayMode = 16, kOverlayParam = -1;
// Cells 0 and 1 take costumes. The preview cell is not counted, so this also bounds
// kPanelTipTexts.
constexpr int kPanelCells = 2;

// The script functions, their names stored scrambled but the last.
struct stScriptRow {
  const char* szScrambledName;
  ScriptFunc pfn;
};
inline constexpr auto kFnActorState = Scramble("lua_EquipEmbroider_SetActorState");
inline constexpr auto kFnClearCell = Scramble("lua_EquipEmbroider_ClearCell");
inline constexpr auto kFnReleaseFashion = Scramble("lua_EquipEmbroider_ReleaseFashion");
inline constexpr auto kFnHoleInfo = Scramble("lua_EquipEmbroider_GetHoleInfo");
inline constexpr auto kFnSetMode = Scramble("lua_EquipEmbroider_SetMode");
inline constexpr auto kFnSplit = Scramble("lua_EquipEmbroider_Split");
inline constexpr auto kFnHoleMaterials = Scramble("lua_EquipEmbroider_GetHoleMaterialCount");
inline constexpr auto kFnOpenHole = Scramble("lua_EquipEmbroider_OpenHole");
inline constexpr auto kFnEmbroid = Scramble("lua_EquipEmbroider_Embroid");
inline constexpr auto kFnFashionChosen = Scramble("lua_EquipEmbroider_IsFashionChosen");
inline constexpr auto kFnChangeAttr = Scramble("lua_EquipEmbroider_ChangeAttr");
inline constexpr auto kFnForgetOffer = Scramble("lua_EquipEmbroider_ForgetOffer");
inline constexpr auto kFnOffer = Scramble("lua_EquipEmbroider_GetOffer");
inline constexpr auto kFnResetAttr = Scramble("lua_EquipEmbroider_ResetAttr");
inline constexpr auto kFnStartOverlay = Scramble("lua_EquipEmbroider_StartOverlay");
inline constexpr auto kFnFashionBound = Scramble("lua_EquipEmbroider_IsFashionBound");
inline constexpr auto kFnReleaseTool = Scramble("lua_EquipEmbroider_ReleaseTool");
inline constexpr auto kFnToolBound = Scramble("lua_EquipEmbroider_IsToolBound");
inline constexpr auto kFnClearHole = Scramble("lua_EquipEmbroider_ClearHole");
inline constexpr auto kFnCutHole = Scramble("lua_EquipEmbroider_CutHole");
inline constexpr auto kFnTransfer = Scramble("lua_EquipEmbroider_Transfer");

// Indexed by panel cell: 0 is the receiving costume and 1 the giving one, as SendAttrChange reads
// them.
const char* const kPanelTipTexts[kPanelCells] = {"放入要集成的时装", "放入要需要转移的时装"};

// A new table {k1 = v1, ...} through the script helper.
int PushTable(lua_State* L, IScript* pScript, const char* const keys[3], const int values[3]) {
  // The table has to be on top of the stack at the start of each round, because both branches
  // address it relative to the top.
  lua_newtable(L);
  for (int i = 0; i < 3; ++i) {
    if (pScript != nullptr) {
      // Index -1 is the new table itself, as nothing has been pushed above it.
      pScript->SetInt(L, keys[i], values[i], -1);
    } else {
      lua_pushinteger(L, values[i]);
      // The value just pushed sits at -1 and the table at -2; lua_setfield pops the value, which
      // leaves the table on top for the next key.
      lua_setfield(L, -2, keys[i]);
    }
  }
  return 1;
}

int PushInt(lua_State* L, int nValue) {
  // The return value is the number of results Lua takes from the stack, so callers can return this
  // call directly.
  lua_pushinteger(L, nValue);
  return 1;
}

// A null tip leaves the record's text as it was. strncpy writes no terminator when the text fills
// the limit, so the last byte is set by hand and a longer tip is cut to kTooltipTextSize - 1
// bytes.
void CopyTip(stTooltipRecord* pTip, const char* szTip) {
  if (szTip == nullptr) return;
  std::strncpy(pTip->szText, szTip, kTooltipTextSize - 1);
  pTip->szText[kTooltipTextSize - 1] = 0;
}
}  // namespace

// m_pGameUI is used without a test, so it must be set before this is called.
void CEquipEmbroider::RegisterUI() {
  struct stCallbackRow {
    int nKind;
    UICallback pfn;
    int nElement;
  };
  // Hover and draw are listed twice, once for the dialog's cells and once for the panel, and the
  // handlers tell them apart by the container in the record. The panel tooltip is registered for
  // the panel alone.
  const stCallbackRow callbacks[] = {
      {UICB_DROP, &OnDrop, 0},
      {UICB_CELL_USE, &OnClick, 0},
      {UICB_HOVER, &OnHover, kElementCells},
      {UICB_HOVER, &OnHover, kElementPanel},
      {UICB_DRAW_CELL, &OnDraw, kElementCells},
      {UICB_DRAW_CELL, &OnDraw, kElementPanel},
      {UICB_CURSOR_QUERY, &OnCancel, 0},
      {UICB_BOX_ANSWER, &OnBoxAnswer, 0},
      {UICB_TOOLTIP, &OnPanelTooltip, kElementPanel},
  };
  for (const stCallbackRow& row : callbacks) m_pGameUI->RegisterCallback(row.nKind, row.pfn, GetId(), row.nElement, 0, 0, 0);
  // A new script function needs a name constant above and a row here; without the row, scripts
  // cannot call it.
  const stScriptRow functions[] = {
      {kFnActorState, &lua_SetActorState},     {kFnClearCell, &lua_ClearCell},
      {kFnReleaseFashion, &lua_ReleaseFashion}, {kFnHoleInfo, &lua_GetHoleInfo},
      {kFnSetMode, &lua_SetMode},              {kFnSplit, &lua_Split},
      {kFnHoleMaterials, &lua_GetHoleMaterialCount}, {kFnOpenHole, &lua_OpenHole},
      {kFnEmbroid, &lua_Embroid},              {kFnFashionChosen, &lua_IsFashionChosen},
      {kFnChangeAttr, &lua_ChangeAttr},        {kFnForgetOffer, &lua_ForgetOffer},
      {kFnOffer, &lua_GetOffer},               {kFnResetAttr, &lua_ResetAttr},
      {kFnStartOverlay, &lua_StartOverlay},    {kFnFashionBound, &lua_IsFashionBound},
      {kFnReleaseTool, &lua_ReleaseTool},      {kFnToolBound, &lua_IsToolBound},
      {kFnClearHole, &lua_ClearHole},          {kFnCutHole, &lua_CutHole},
      {kFnTransfer, &lua_Transfer},
  };
  for (const stScriptRow& row : functions) {
    m_pGameUI->RegisterScriptFunc(UnscrambleText(row.szScrambledName), row.pfn, GetId());
  }
  // This name is stored plain, so it stays out of the table, whose names all pass through
  // UnscrambleText.
  m_pGameUI->RegisterScriptFunc("lua_SendAttrChangeReqToSvr", &lua_SendAttrChangeReqToSvr, GetId());
}

// ---- script functions

int CEquipEmbroider::lua_SetActorState(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 1)) return 0;
  // 1 enters the state; any other number leaves it.
  if (IntArg(L, 1) == 1) {
    p->m_state49.Enter(kActorState);
  } else {
    p->m_state49.Leave();
  }
  return 0;
}

int CEquipEmbroider::lua_ClearCell(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 1)) return 0;
  const int nCell = IntArg(L, 1);
  if (nCell >= 0 && nCell < kCellCount) p->EmptyCell(nCell);
  return 0;
}

int CEquipEmbroider::lua_ReleaseFashion(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 0)) return 0;
  p->ReleaseFashion();
  // With the costume released, a hole opening still waiting for the box must not go out when the
  // answer comes.
  p->m_pendingFor.Clear();
  return 0;
}

// Scripts see three outcomes: no result when the module or the argument is missing, nil when the
// hole is out of range or no costume is chosen, and otherwise a table with the hole's state,
// attribute and value.
int CEquipEmbroider::lua_GetHoleInfo(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 1)) return 0;
  const int nHole = IntArg(L, 1);
  IItemInstance* pFashion = p->ChosenFashion();
  if (nHole < 0 || nHole >= equip_tables::fashion::kHoleRoom || !IsFashion(pFashion)) {
    lua_pushnil(L);
    return 1;
  }
  // The index tested above runs up to kHoleRoom - 1, so kHoleRoom must not grow beyond this
  // array's three entries.
  stHole holes[3];
  p->ReadChosenHoles(holes);
  static const char* const keys[3] = {"nHoleStat", "nAttr", "nValue"};
  const int values[3] = {holes[nHole].nState, holes[nHole].nAttr, holes[nHole].nValue};
  return PushTable(L, p->m_pGameUI != nullptr ? p->m_pGameUI->GetScript() : nullptr, keys, values);
}

int CEquipEmbroider::lua_SetMode(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 1)) p->SetMode(IntArg(L, 1));
  return 0;
}

int CEquipEmbroider::lua_Split(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 0)) p->SendSplit();
  return 0;
}

int CEquipEmbroider::lua_GetHoleMaterialCount(lua_State* L) {
  if (GetSingleton() == nullptr || !HasArgs(L, 1)) return 0;
  const int nCount = HoleMaterialCount(IntArg(L, 1));
  // A count of 0 reaches the script as nil, so it can test for a missing count without comparing
  // numbers.
  if (nCount == 0) {
    lua_pushnil(L);
    return 1;
  }
  return PushInt(L, nCount);
}

int CEquipEmbroider::lua_OpenHole(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 1)) p->SendOpenHole(IntArg(L, 1));
  return 0;
}

int CEquipEmbroider::lua_Embroid(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 1)) p->SendEmbroid(IntArg(L, 1));
  return 0;
}

int CEquipEmbroider::lua_IsFashionChosen(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 0)) return 0;
  // Answers from the chosen cell number alone; the item in that cell is not looked up.
  return PushInt(L, p->m_nFashionIndex != -1 ? 1 : 0);
}

int CEquipEmbroider::lua_ChangeAttr(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 1)) p->SendChangeAttr(IntArg(L, 1));
  return 0;
}

int CEquipEmbroider::lua_ForgetOffer(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 0)) return 0;
  // Clearing the hole also stops SendResetAttr, which refuses a hole of -1, so no answer can be
  // sent for a forgotten offer.
  p->m_nChosenHole = p->m_nChosenAttr = p->m_nChosenValue = -1;
  return 0;
}

int CEquipEmbroider::lua_GetOffer(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 0)) return 0;
  // An offer counts only when it is whole. Right after SendChangeAttr has noted hole 1, an
  // attribute still at -1 gives nil.
  if (p->m_nFashionIndex == -1 || p->m_nChosenHole == -1 || p->m_nChosenAttr == -1 || p->m_nChosenValue == -1) {
    lua_pushnil(L);
    return 1;
  }
  static const char* const keys[3] = {"nHoleIndex", "nAttr", "nValue"};
  const int values[3] = {p->m_nChosenHole, p->m_nChosenAttr, p->m_nChosenValue};
  return PushTable(L, p->m_pGameUI != nullptr ? p->m_pGameUI->GetScript() : nullptr, keys, values);
}

int CEquipEmbroider::lua_ResetAttr(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 1)) p->SendResetAttr(IntArg(L, 1));
  return 0;
}

int CEquipEmbroider::lua_StartOverlay(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 2)) return 0;
  // -1 is off; no other negative frame exists.
  const int nFrame4 = IntArg(L, 1), nFrame5 = IntArg(L, 2);
  // StepOverlay draws every frame number except -1, so -5 has to become -1 here or it would be
  // drawn and counted up. 0 starts at the first frame. The first argument drives the embroidery
  // material's overlay, the second the clear material's.
  p->m_nAnimFrame4 = nFrame4 < -1 ? -1 : nFrame4;
  p->m_nAnimFrame5 = nFrame5 < -1 ? -1 : nFrame5;
  return 0;
}

int CEquipEmbroider::lua_IsFashionBound(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 0)) return 0;
  return PushInt(L, IsBound(p->ChosenFashion()) ? 1 : 0);
}

int CEquipEmbroider::lua_ReleaseTool(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 0)) p->ReleaseSecond();
  return 0;
}

int CEquipEmbroider::lua_IsToolBound(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || !HasArgs(L, 0)) return 0;
  return PushInt(L, IsBound(p->BagItem(p->m_nSecondIndex)) ? 1 : 0);
}

int CEquipEmbroider::lua_ClearHole(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  // Shares its sender with lua_CutHole; the operation code decides which kind of tool is looked
  // for.
  if (p != nullptr && HasArgs(L, 1)) p->SendClearOrCut(equip::EQUIP_OP_EMBROID_CLEAR, IntArg(L, 1));
  return 0;
}

int CEquipEmbroider::lua_CutHole(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 1)) p->SendClearOrCut(equip::EQUIP_OP_EMBROID_CUT, IntArg(L, 1));
  return 0;
}

int CEquipEmbroider::lua_Transfer(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 1)) p->SendTransfer(IntArg(L, 1));
  return 0;
}

int CEquipEmbroider::lua_SendAttrChangeReqToSvr(lua_State* L) {
  CEquipEmbroider* p = GetSingleton();
  if (p != nullptr && HasArgs(L, 0)) p->SendAttrChange();
  return 0;
}

// ---- callbacks

int CEquipEmbroider::OnDrop(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipEmbroider* p = GetSingleton();
  const auto* pDrop = static_cast<const stDropRecord*>(pRecord);
  // Only items dragged out of the bag are handled, as the source index is used as a bag cell from
  // here on.
  if (p == nullptr || pDrop == nullptr || pDrop->nSrcContainer != equip::kElementBag) return 0;
  if (pDrop->nDstContainer != kElementCells && pDrop->nDstContainer != kElementPanel) return 0;
  switch (p->m_nDlgMode) {
    case MODE_SPLIT:
    case MODE_OPEN_HOLE:
    case MODE_EMBROID:
      if (pDrop->nDstIndex == 0) p->PlaceInMode(pDrop->nSrcIndex);
      // A drop on a cell other than 0 places nothing but still counts as handled.
      return 1;
    case MODE_ATTR_CHANGE:
      // Only the two panel cells take a costume; the preview takes none.
      if (pDrop->nDstIndex >= 0 && pDrop->nDstIndex < kPanelCells) p->PlaceForAttrChange(pDrop->nSrcIndex, pDrop->nDstIndex);
      return 1;
    default: return 0;
  }
}

int CEquipEmbroider::OnClick(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipEmbroider* p = GetSingleton();
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  if (p == nullptr || pClick == nullptr || pClick->nContainer != equip::kElementBag) return 0;
  switch (p->m_nDlgMode) {
    case MODE_SPLIT:
    case MODE_OPEN_HOLE:
    case MODE_EMBROID: p->PlaceInMode(pClick->nIndex); return 1;
    // A click names no target cell, so -1 goes to the panel where a drop would pass 0 or 1.
    case MODE_ATTR_CHANGE: p->PlaceForAttrChange(pClick->nIndex, -1); return 1;
    default: return 0;
  }
}

int CEquipEmbroider::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipEmbroider* p = GetSingleton();
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (p == nullptr || pHover == nullptr || !p->IsDlgOpen()) return 0;
  if (pHover->nContainer != kElementCells && pHover->nContainer != kElementPanel) return 0;
  // The answer is written back into the caller's record; for panel cells the text itself comes
  // from OnPanelTooltip.
  pHover->bTipRequest = 1;
  pHover->bShowTip = 0;
  pHover->bElementTip = 1;
  return 1;
}

int CEquipEmbroider::OnDraw(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipEmbroider* p = GetSingleton();
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  if (p == nullptr || pCell == nullptr || p->m_pItemwise == nullptr) return 0;
  if (pCell->nContainer == kElementPanel) {
    // Only the preview cell is drawn here, and only during the attribute change; the other panel
    // cells return 0.
    if (p->m_nDlgMode != MODE_ATTR_CHANGE || pCell->nIndex != kPanelPreviewCell) return 0;
    IItemInstance* pOwner = p->m_pItemwise->GetPanelOwner();
    // PlaceForAttrChange clears the panel owner, so the preview may be empty; nothing is drawn
    // then, yet the cell still counts as handled.
    if (IItem* pView = pOwner != nullptr ? pOwner->GetView() : nullptr) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
    return 1;
  }
  return p->DrawMaterialCell(pCell);
}

int CEquipEmbroider::DrawMaterialCell(const stItemCell* pCell) {
  // The picture is required up front because StepOverlay uses it without a test.
  if (pCell->nContainer != kElementCells || m_pAnimImage == nullptr) return 0;
  if (pCell->nIndex != kCellEmbroidMaterial && pCell->nIndex != kCellClearMaterial) return 0;
  if (m_nDlgMode != MODE_EMBROID || m_nFashionIndex == -1) return 0;
  IItemContainer* pCells = DialogCells();
  IItemInstance* pItem = pCells != nullptr ? pCells->GetItem(pCell->nIndex) : nullptr;
  if (pItem == nullptr) return 0;
  if (IItem* pView = pItem->GetView()) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
  const bool bEmbroid = pCell->nIndex == kCellEmbroidMaterial;
  const int nCount = bEmbroid ? m_nEmbroidMatCount : m_nClearMatCount;
  // The count comes from the module's totals, not from the item in the cell. A total of 7 shows as
  // 7 in kColorCount; 0 or -1 shows as 0 in kColorNone. Without the clamp, -1 would turn into
  // 4294967295 as an unsigned number.
  m_pItemwise->DrawStackCount(pCell, static_cast<unsigned>(nCount > 0 ? nCount : 0), nCount > 0 ? kColorCount : kColorNone,
                              false);
  StepOverlay(pCell, bEmbroid ? &m_nAnimFrame4 : &m_nAnimFrame5);
  return 1;
}

void CEquipEmbroider::StepOverlay(const stItemCell* pCell, int* pFrame) {
  // A picture not ready yet has no frames: asked again at the next draw.
  if (m_nAnimFrames <= 0) m_nAnimFrames = m_pAnimImage->GetFrameCount();
  // Ends a finished overlay: with 10 frames, 0 to 9 are drawn, and a counter that has reached 10
  // goes back to -1 before anything is drawn.
  if (*pFrame >= m_nAnimFrames) *pFrame = -1;
  if (*pFrame != -1) {
    // Shifts the picture up and left by half the cell: a cell 40 wide with x at 100 starts the
    // picture at 80.
    m_pAnimImage->DrawFrame(pCell->x - pCell->nWidth / 2, pCell->y - pCell->nHeight / 2, *pFrame, kOverlayMode,
                            kOverlayParam);
  }
  const std::uint32_t nNow = platform::GetTickCount();
  // The first draw only starts the clock, as m_nAnimTick holds no earlier draw time to measure
  // from.
  if (!m_bAnimStarted) {
    m_bAnimStarted = true;
    m_nAnimTick = nNow;
    return;
  }
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF6 to 0x0000000A is
  // 20 ms, enough for a step.
  if (static_cast<std::uint32_t>(nNow - m_nAnimTick) < kOverlayStepMs) return;
  // Set to the present time rather than moved on by 20, so a draw that comes 100 ms late advances
  // one frame and does not skip any.
  m_nAnimTick = nNow;
  // Both counters advance together because they share one clock; if only the drawn cell's moved,
  // it would use up the step and hold the other overlay back.
  if (m_nAnimFrame4 != -1) ++m_nAnimFrame4;
  if (m_nAnimFrame5 != -1) ++m_nAnimFrame5;
}

int CEquipEmbroider::OnCancel(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || pRecord == nullptr || p->m_nToolMode == TOOL_NONE || p->m_pGameUI == nullptr) return 0;
  // The tool stays taken up.
  *static_cast<unsigned char*>(pRecord) = 1;
  // Puts the tool's own cursor back; m_nToolMode is left alone, so OnToolUsed can still apply the
  // tool.
  p->m_pGameUI->SetCursorAfterCancel(p->ToolCursor());
  return 1;
}

int CEquipEmbroider::OnBoxAnswer(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipEmbroider* p = GetSingleton();
  if (p == nullptr || pRecord == nullptr) return 0;
  const auto* pAnswer = static_cast<const stBoxAnswerRecord*>(pRecord);
  // Answers to other boxes are passed over without touching the waiting request.
  if (pAnswer->nBoxId != kBoxOpenHole) return 0;
  if (pAnswer->nType != 1 || !IsBoxAccepted(pRecord, kBoxOpenHole)) {
    // Refused: the request waits no longer.
    p->m_pendingFor.Clear();
    return 0;
  }
  if (p->m_nFashionIndex == -1) return 0;
  // The costume may have been changed while the box was open; SendPendingOpen compares it with the
  // one the request was built for and sends nothing if they differ.
  p->SendPendingOpen();
  return 1;
}

int CEquipEmbroider::OnPanelTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipEmbroider* p = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (p == nullptr || pTip == nullptr || pTip->nContainer != kElementPanel || p->m_pItemwise == nullptr) return 0;
  // The preview shows the panel's owner item, which is not held in a panel cell, so it is fetched
  // separately.
  IItemInstance* pItem = pTip->nIndex == kPanelPreviewCell ? p->m_pItemwise->GetPanelOwner()
                                                           : p->m_pItemwise->GetContainerItem(kElementPanel, pTip->nIndex);
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  if (pView != nullptr) {
    CopyTip(pTip, pView->BuildTip(nullptr, false, 0));
  } else if (pTip->nIndex >= 0 && pTip->nIndex < kPanelCells) {
    // A costume cell with nothing to show tells the player what belongs there. An empty preview
    // has no such text, and its record stays unchanged.
    CopyTip(pTip, kPanelTipTexts[pTip->nIndex]);
  }
  return 1;
}
