// The composing dialog's script functions and UI callbacks. They reach the
// module through its singleton and do nothing while there is none.
#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "equipment/common/BoundedText.h"
#include "equipment/common/CuePoster.h"
#include "equipment/common/GemRecords.h"
#include "equipment/common/SkillEffects.h"
#include "equipment/compose/EquipCardCompose.h"
#include "host/libs/ImageLib.h"
#include "equipment/common/ToolUI.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "host/world/SkillModule.h"
#include "host/world/Social.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace equip_tables;

// Registered for handlers that must see more than the dialog's own cells or that check the
// container themselves.
constexpr int kElementAny = 0;
constexpr int kFamilySkill = 38947;
constexpr int kFamilyEffect = 5125;
// A skill's record key is its id times this plus the level, so level 3 of skill 38947 is looked up
// as 38947003.
constexpr int kSkillRecordKeyFactor = 1000;

const char* PredictedTipHead() { return MV_TEXT("合成后将获得：\\n"); }
const char* DifferentTip() { return MV_TEXT("四颗宝石的属性不同，合成结果将随机产生"); }
const char* IncompleteTip() { return MV_TEXT("放入四颗同等级的宝石后可预览合成结果"); }

// Expects the target table on top of the stack. Pushing the value moves the table to index -2, and
// lua_setfield pops the value again, so calls can follow one another without any cleanup.
void SetIntField(lua_State* L, const char* szKey, int nValue) {
  lua_pushinteger(L, nValue);
  lua_setfield(L, -2, szKey);
}

// Half of the spare room goes on either side: a 32-wide image in a 40-wide cell starts 4 to the
// right of the cell's x. A null image is skipped, so an image that is not loaded leaves the cell
// blank.
void DrawCentred(IImage* pImage, const stItemCell* pCell) {
  if (pImage == nullptr) return;
  pImage->Draw(pCell->x + (pCell->nWidth - pImage->GetWidth()) / 2,
               pCell->y + (pCell->nHeight - pImage->GetHeight()) / 2, 0);
}

// Takes a null item, so callers can pass an empty cell or a missing prediction without testing it
// first.
void DrawItem(IItemInstance* pItem, const stItemCell* pCell) {
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  if (pView != nullptr) pView->Draw(pCell, 0, 0, 0, 0, 0, 0, 0);
}
}  // namespace

void CEquipCardCompose::RegisterUI() {
  // OnClick has to be registered for any element because it reacts to bag cells, not to the
  // dialog's container. OnDrop and OnTooltip are registered the same way and filter by container
  // in their bodies. OnDrawControl appears twice, once for each of the two controls the animation
  // draws on.
  const stToolCallback callbacks[] = {
      {UICB_DROP, &OnDrop, kElementAny},
      {UICB_DRAW_CELL, &OnDrawCell, CDialogCells::kContainer},
      {UICB_HOVER, &OnHover, CDialogCells::kContainer},
      {UICB_TOOLTIP, &OnTooltip, kElementAny},
      {UICB_CELL_USE, &OnClick, kElementAny},
      {UICB_DRAW_DIALOG, &OnDrawControl, kControlMain},
      {UICB_DRAW_DIALOG, &OnDrawControl, kControlSide},
  };
  const stToolScript scripts[] = {
      {MV_TEXT("lua_EquipCompose_ToggleDlg"), &lua_Toggle},
      {MV_TEXT("lua_EquipCompose_Start"), &lua_Start},
      {MV_TEXT("lua_EquipCompose_RemoveInput"), &lua_RemoveInput},
      {MV_TEXT("lua_EquipCompose_GetCost"), &lua_GetCost},
      {MV_TEXT("lua_EquipCompose_IsIdle"), &lua_IsIdle},
      {MV_TEXT("lua_EquipCompose_CardCompose"), &lua_CardCompose},
      {MV_TEXT("lua_EquipCompose_ResetState"), &lua_ResetState},
      {MV_TEXT("lua_EquipCompose_GetFamilyInfo"), &lua_GetFamilyInfo},
  };
  RegisterToolUI(m_host.pUI, GetId(), callbacks, scripts);
}

// ---- script functions

int CEquipCardCompose::lua_Toggle(lua_State* L) {
  // The argument must be a number: lua_tonumber gives 0 for a missing or non-numeric one, and that
  // closes the dialog.
  if (CEquipCardCompose* pSelf = GetSingleton()) pSelf->SetOpen(lua_tonumber(L, 1) != 0);
  return 0;
}

int CEquipCardCompose::lua_Start(lua_State*) {
  CEquipCardCompose* pSelf = GetSingleton();
  // Starting needs an open dialog, an idle animation and four inputs of one level. The idle test
  // keeps a second press from restarting an operation that is already running.
  if (pSelf == nullptr || !pSelf->m_bOpen || pSelf->m_anim.State() != kIdle || pSelf->CommonLevel() < 0) return 0;
  // Nothing is sent from here; this just moves the animation out of idle, after which lua_IsIdle
  // answers 0.
  pSelf->m_anim.SetState(kStarting);
  PostCue(pSelf, equip::kCueOpStart);
  return 0;
}

int CEquipCardCompose::lua_RemoveInput(lua_State* L) {
  CEquipCardCompose* pSelf = GetSingleton();
  const int nCell = static_cast<int>(lua_tointeger(L, 1));
  // The cell number comes straight from the script and counts from 0. An empty cell ends the call
  // before the refresh.
  if (pSelf == nullptr || !pSelf->m_bOpen || !pSelf->m_cells.Holds(nCell)) return 0;
  pSelf->m_cells.Remove(nCell);
  // Removing an input changes the classification and with it the prediction, so the dialog is
  // refreshed at once. The false means bound inputs are counted.
  pSelf->Refresh(false);
  return 0;
}

int CEquipCardCompose::lua_GetCost(lua_State* L) {
  CEquipCardCompose* pSelf = GetSingleton();
  // -1 stands for no usable level, whether the module is missing, the dialog is closed or the
  // inputs are incomplete or mixed. Level 0 still counts as a level, hence the >= 0 test below;
  // without a level the script gets a cost of 0.
  const int nLevel = pSelf != nullptr && pSelf->m_bOpen ? pSelf->CommonLevel() : -1;
  lua_pushinteger(L, nLevel >= 0 ? GemLevelCost(pSelf->m_host.pResources, nLevel, gem_level::kComposeCost) : 0);
  return 1;
}

int CEquipCardCompose::lua_IsIdle(lua_State* L) {
  CEquipCardCompose* pSelf = GetSingleton();
  // With no module the answer is 0, the same as for a running animation.
  lua_pushinteger(L, pSelf != nullptr && pSelf->m_anim.State() == kIdle ? 1 : 0);
  return 1;
}

int CEquipCardCompose::lua_CardCompose(lua_State*) {
  if (CEquipCardCompose* pSelf = GetSingleton()) pSelf->SendCardCompose();
  return 0;
}

int CEquipCardCompose::lua_ResetState(lua_State*) {
  // Forces idle from whatever state the animation is in, without touching the cells or the
  // prediction.
  if (CEquipCardCompose* pSelf = GetSingleton()) pSelf->m_anim.SetState(kIdle);
  return 0;
}

int CEquipCardCompose::lua_GetFamilyInfo(lua_State* L) {
  CEquipCardCompose* pSelf = GetSingleton();
  // Mode 0 answers nil instead of a table, so the script has to test the result before it reads
  // fields.
  if (pSelf == nullptr || pSelf->m_nMode == 0) {
    lua_pushnil(L);
    return 1;
  }
  // These zeros are what the script receives when the skill module or the skill is not found; the
  // table still carries all six fields.
  int nValue = 0, nLevel = 0, nCost = 0;
  stSkillEffectSums sums;
  ISkillObject* pSkill = pSelf->m_pSkills != nullptr ? pSelf->m_pSkills->GetSkill(kFamilySkill, 1, 0) : nullptr;
  if (pSkill != nullptr) {
    nValue = pSkill->GetThirdValue();
    // The level has to be read before the record, since it is part of the record's key.
    nLevel = pSkill->GetLevel();
    const CByteReader record =
        SkillLevelRecord(pSelf->m_pSkills->GetSkillRecord(kFamilySkill * kSkillRecordKeyFactor + nLevel));
    nCost = SkillThirdCost(record);
    sums = SumSkillEffects(record, kFamilyEffect);
  }
  lua_newtable(L);
  SetIntField(L, MV_TEXT("family"), pSelf->m_pFamily != nullptr ? pSelf->m_pFamily->GetFamilyValue() : 0);
  SetIntField(L, MV_TEXT("value"), nValue);
  SetIntField(L, MV_TEXT("level"), nLevel);
  SetIntField(L, MV_TEXT("cost"), nCost);
  SetIntField(L, MV_TEXT("flat"), sums.nFlat);
  SetIntField(L, MV_TEXT("permille"), sums.nPerMille);
  return 1;
}

// ---- callbacks

int CEquipCardCompose::OnDrop(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipCardCompose* pSelf = GetSingleton();
  const auto* pDrop = static_cast<const stDropRecord*>(pRecord);
  // A drop on another container returns 0, while one on this dialog returns 1 even when the cell
  // or the source is refused below.
  if (pSelf == nullptr || !pSelf->m_bOpen || pDrop->nDstContainer != CDialogCells::kContainer) return 0;
  // Only the input cells take a drop, and only from the bag.
  if (pDrop->nDstIndex >= 0 && pDrop->nDstIndex < kInputs && pDrop->nSrcContainer == equip::kContainerBag) {
    pSelf->PutInput(pDrop->nSrcIndex, pDrop->nDstIndex);
  }
  return 1;
}

int CEquipCardCompose::OnClick(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipCardCompose* pSelf = GetSingleton();
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  if (pSelf == nullptr || !pSelf->m_bOpen || pClick->nContainer != equip::kContainerBag) return 0;
  // -1 leaves the choice of cell to PutInput, which takes the first empty input; a drop names its
  // cell instead.
  pSelf->PutInput(pClick->nIndex, -1);
  return 1;
}

int CEquipCardCompose::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipCardCompose* pSelf = GetSingleton();
  // Handed to ReadDrawnCell as storage for the cell, so it must live as long as pCell is used.
  stItemCell held;
  const stItemCell* pCell = ReadDrawnCell(pRecord, &held);
  if (pSelf == nullptr || !pSelf->m_bOpen || pCell->nContainer != CDialogCells::kContainer) return 0;
  IItemInstance* pItem = pSelf->m_cells.Item(pCell->nIndex);
  // The result cell normally holds no item, and its picture then comes from the classification or
  // the finished animation. The charm cell, index 5, passes the >= kInputs test and is drawn in
  // every state.
  if (pCell->nIndex == kResultCell && pItem == nullptr) {
    pSelf->DrawResultCell(pCell);
  } else if (pCell->nIndex >= kInputs || pSelf->m_anim.State() != kFinishing) {
    // The inputs are not drawn while the result shows.
    DrawItem(pItem, pCell);
  }
  return 1;
}

void CEquipCardCompose::DrawResultCell(const stItemCell* pCell) {
  // Tested before the classification, so the outcome replaces the prediction while the result
  // shows. On success the item in input cell 0 is drawn here as the result; on failure the cell
  // stays blank.
  if (m_anim.State() == kFinishing) {
    if (m_anim.Succeeded()) DrawItem(m_cells.Item(0), pCell);
    return;
  }
  // With kNoCells nothing is drawn.
  switch (m_nKind) {
    case kIdentical: DrawItem(m_pPredicted, pCell); break;
    case kDifferent: DrawCentred(m_pImageDifferent, pCell); break;
    case kIncomplete: DrawCentred(m_pImageIncomplete, pCell); break;
    default: break;
  }
}

int CEquipCardCompose::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipCardCompose* pSelf = GetSingleton();
  return AskDialogCellTip(pRecord, pSelf != nullptr && pSelf->m_bOpen) ? 1 : 0;
}

int CEquipCardCompose::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipCardCompose* pSelf = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pSelf == nullptr || !pSelf->m_bOpen || pTip->nContainer != CDialogCells::kContainer) return 0;
  IItemInstance* pItem = pSelf->m_cells.Item(pTip->nIndex);
  if (pItem != nullptr) {
    IItem* pView = pItem->GetView();
    if (pView != nullptr) CopyCellTip(pTip, pView->BuildTip(nullptr, false, 0), kItemTipBufferSize - 1);
    return 1;
  }
  // A cell without an item gets no text, except the result cell once input cell 0 is filled.
  // Returning 1 here still claims the request.
  if (pTip->nIndex != kResultCell || !pSelf->m_cells.Holds(0)) return 1;
  CBoundedText text(kItemTipBufferSize);
  if (pSelf->m_nKind == kIdentical) {
    IItem* pView = pSelf->m_pPredicted != nullptr ? pSelf->m_pPredicted->GetView() : nullptr;
    // When the predicted item has no view or no tip, the heading is shown alone.
    const char* szTip = pView != nullptr ? pView->BuildTip(nullptr, false, 0) : nullptr;
    text.Append(PredictedTipHead()).Append(szTip != nullptr ? szTip : "");
  } else {
    text.Append(pSelf->m_nKind == kDifferent ? DifferentTip() : IncompleteTip());
  }
  CopyCellTip(pTip, text.CStr(), kItemTipBufferSize - 1);
  return 1;
}

int CEquipCardCompose::OnDrawControl(void* pRecord, EventParam pControl, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  CEquipCardCompose* pSelf = GetSingleton();
  const int nControl = GetDialogId(pRecord);
  if (pSelf == nullptr || !pSelf->m_bOpen || (nControl != kControlMain && nControl != kControlSide)) return 0;
  // The event parameter carries the control's pointer as a plain value, hence the cast.
  pSelf->DrawAnimation(nControl, reinterpret_cast<IUIControl*>(pControl));
  return 1;
}
