// The costume tools (a clear, cut or rubbing tool used on a costume in
// the bag) and the attribute change between two bound costumes.
#include "contracts/Itemwise.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/embroider/EmbroiderTexts.h"
#include "equipment/embroider/EquipEmbroider.h"
#include "host/data/ItemSystem.h"
#include "protocol/equipment/Tables.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "protocol/items/Messages.h"

namespace {
using namespace embroider_item;
namespace mat = equip_tables::fashion_material;

using embroider_texts::kCursorClear;
using embroider_texts::kCursorCut;
using embroider_texts::kCursorRubbing;

constexpr int kRemindClearExpired = 55169, kRemindClearNotFashion = 55170;
constexpr int kRemindCutNotFashion = 55171;
constexpr int kRemindRubbingNotFashion = 55172, kRemindRubbingExpired = 55173, kRemindRubbingSameAttr = 55174;
constexpr int kRemindAttrNotFashion = 55180, kRemindAttrExpired = 55181;
constexpr int kStyleAttrNotBound = 53000;

// The tool of each tool mode, by its sub-type.
constexpr int kToolSubTypes[] = {mat::kClear, mat::kCut, mat::kRubbing};

// The position record of the item-use events: its first int the container.
int ContainerOf(EventParam nPosition) {
  const auto* pPosition = reinterpret_cast<const std::int32_t*>(nPosition);
  return pPosition != nullptr ? pPosition[0] : -1;
}
}  // namespace

const char* CEquipEmbroider::ToolCursor() const {
  switch (m_nToolMode) {
    case TOOL_CLEAR: return UnscrambleText(kCursorClear);
    case TOOL_CUT: return UnscrambleText(kCursorCut);
    case TOOL_RUBBING: return UnscrambleText(kCursorRubbing);
    default: return nullptr;
  }
}

int CEquipEmbroider::OnToolTakenUp(stEvent* pEvent) {
  if (m_pGameUI == nullptr || pEvent->nParam1 == 0) return 0;
  if (ContainerOf(pEvent->nParam2) != equip::kContainerBag || pEvent->nParam3 != mat::kClass) return 0;
  int nTool = TOOL_NONE;
  for (int i = TOOL_CLEAR; i < TOOL_NONE; ++i) {
    if (pEvent->nParam4 == kToolSubTypes[i]) nTool = i;
  }
  if (nTool == TOOL_NONE) return 0;
  m_nToolMode = nTool;
  m_pGameUI->SetCursor(ToolCursor());
  return 1;
}

int CEquipEmbroider::OnToolUseEnded(stEvent*) {
  m_nToolMode = TOOL_NONE;
  return 0;
}

bool CEquipEmbroider::ToolFitsMode(IItemInstance* pTool) const {
  return m_nToolMode >= TOOL_CLEAR && m_nToolMode < TOOL_NONE && IsMaterial(pTool, kToolSubTypes[m_nToolMode]);
}

// The refusals of each tool; true when the tool may be used on the costume.
bool CEquipEmbroider::TestToolTarget(IItemInstance* pTool, IItemInstance* pTarget) {
  if (!ToolFitsMode(pTool)) return false;
  const bool bFashion = IsFashion(pTarget);
  if (m_nToolMode == TOOL_CUT) {
    // Cutting asks nothing of the costume's time.
    if (!bFashion) ShowRemind(kRemindCutNotFashion);
    return bFashion;
  }
  const bool bClear = m_nToolMode == TOOL_CLEAR;
  if (!bFashion) {
    ShowRemind(bClear ? kRemindClearNotFashion : kRemindRubbingNotFashion);
    return false;
  }
  const TimeState state = FashionTimeState(pTarget);
  if (state == TIME_NONE) return false;
  if (state == TIME_EXPIRED) {
    ShowRemind(bClear ? kRemindClearExpired : kRemindRubbingExpired);
    return false;
  }
  if (!bClear) {
    stHole holes[3];
    ReadHoles(ItemData(pTarget), holes);
    const stToolAttr attr = ReadToolAttr(pTool);
    for (const stHole& hole : holes) {
      if (attr.nAttr != -1 && hole.nState == equip_tables::fashion::kStateEmbroidered && hole.nAttr == attr.nAttr) {
        ShowRemind(kRemindRubbingSameAttr);
        return false;
      }
    }
  }
  return true;
}

int CEquipEmbroider::OnToolUsed(stEvent* pEvent) {
  if (m_pRemindSystem == nullptr || m_pItemwise == nullptr || m_nToolMode == TOOL_NONE || m_nDlgMode != MODE_CLOSED) {
    return 0;
  }
  auto* pTool = reinterpret_cast<IItemInstance*>(pEvent->nParam1);
  auto* pTarget = reinterpret_cast<IItemInstance*>(pEvent->nParam3);
  if (pTool == nullptr || pTarget == nullptr || ContainerOf(pEvent->nParam4) != equip::kContainerBag) return 0;
  // The cells the items name must hold them: the bag is what is locked and sent.
  const int nTargetIndex = ItemData(pTarget).U8(item_data::kCell);
  const int nToolIndex = ItemData(pTool).U8(item_data::kCell);
  if (BagItem(nTargetIndex) != pTarget || BagItem(nToolIndex) != pTool || IsWholeStackTaken(pTarget)) return 0;
  if (!TestToolTarget(pTool, pTarget)) return 0;
  if (RefuseWhileCellsTaken()) return 0;
  EnterToolMode(MODE_CLEAR + m_nToolMode, nTargetIndex, nToolIndex);
  m_pItemwise->PostRClickDrop();
  m_nToolMode = TOOL_NONE;
  return 1;
}

void CEquipEmbroider::EnterToolMode(int nMode, int nTargetIndex, int nToolIndex) {
  // Whatever the dialog held before goes, the first tool's lock with it.
  CloseDialog();
  m_nDlgMode = nMode;
  m_pGameUI->FireUIEvent(kUIOpen, MV_TEXT("%d,%d"), nMode, 1);
  EmptyCell(kCellFashion);
  PutRefInCell(kCellFashion, nTargetIndex);
  SelectFashion(nTargetIndex);
  SelectSecond(nToolIndex);
  // The rubbing tool shows in the embroidery material's cell.
  if (nMode == MODE_RUBBING) PutRefInCell(kCellEmbroidMaterial, nToolIndex);
  RefreshHoles();
  switch (nMode) {
    case MODE_CLEAR: m_pGameUI->FireUIEvent(kUIClear, MV_TEXT("")); break;
    case MODE_CUT: m_pGameUI->FireUIEvent(kUICut, MV_TEXT("")); break;
    default: {
      const stToolAttr attr = ReadToolAttr(BagItem(nToolIndex));
      m_pGameUI->FireUIEvent(kUIRubbing, MV_TEXT("%d,%d"), attr.nAttr, attr.nValue);
      break;
    }
  }
}

// ---- the attribute change

bool CEquipEmbroider::TestForAttrChange(int nBagIndex) {
  IItemInstance* pItem = PlaceableItem(nBagIndex);
  if (pItem == nullptr) return false;
  if (!IsFashion(pItem)) {
    ShowRemind(kRemindAttrNotFashion);
    return false;
  }
  if (!IsBound(pItem)) {
    m_pRemindSystem->ShowText(0, kStyleAttrNotBound, "只有绑定的时装才能进行属性转移");
    return false;
  }
  const TimeState state = FashionTimeState(pItem);
  if (state == TIME_NONE) return false;
  if (state == TIME_EXPIRED) {
    ShowRemind(kRemindAttrExpired);
    return false;
  }
  return true;
}

void CEquipEmbroider::PlaceForAttrChange(int nBagIndex, int nPanelCell) {
  if (!TestForAttrChange(nBagIndex)) return;
  // The preview of the last change goes with the next placement.
  m_pItemwise->SetPanelOwner(nullptr);
  m_pItemwise->PutToPanel(nBagIndex, nPanelCell);
  m_pGameUI->FireUIEvent(kUIEmbroid, MV_TEXT("%d"), 1);
}
