/*
 * Registers a tool's callbacks and script functions from tables under its module id, and reads or
 * answers the hover and drawing records the UI passes as untyped pointers.
 */
#include "equipment/common/ToolUI.h"

#include "equipment/common/DialogCells.h"
#include "framework/SharedRecords.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"

void RegisterToolUI(IGameUI* pUI, int nModuleId, const stToolCallback* pCallbacks, std::size_t nCallbacks,
                    const stToolScript* pScripts, std::size_t nScripts) {
  if (pUI == nullptr) return;
  for (std::size_t i = 0; i < nCallbacks; ++i) {
    pUI->RegisterCallback(pCallbacks[i].nKind, pCallbacks[i].pfn, nModuleId, pCallbacks[i].nElement, 0, 0, 0);
  }
  for (std::size_t i = 0; i < nScripts; ++i) pUI->RegisterScriptFunc(pScripts[i].szName, pScripts[i].pfn, nModuleId);
}

bool AskDialogCellTip(void* pHoverRecord, bool bToolOpen) {
  auto* pHover = static_cast<stHoverRecord*>(pHoverRecord);
  if (!bToolOpen || pHover == nullptr || pHover->nContainer != CDialogCells::kContainer) return false;
  pHover->bTipRequest = 1;
  return true;
}

// The result points at the caller's own copy and lives no longer than it. For a null record *pCopy
// is not written, so callers should go by the result.
const stItemCell* ReadDrawnCell(const void* pRecord, stItemCell* pCopy) {
  if (pRecord == nullptr) return nullptr;
  *pCopy = HeldCell(*static_cast<const stItemCell*>(pRecord));
  return pCopy;
}
