#pragma once
// The registrations of a tool's dialog (its callbacks and script
// functions, as tables), the answer every dialog-cell tool gives the
// hover of its cells, and the reading of the host's cell drawing record.
#include <cstddef>

#include "host/ui/GameUI.h"

struct stToolCallback {
  int nKind;
  UICallback pfn;
  int nElement;  // 0: every element
};
struct stToolScript {
  const char* szName;
  ScriptFunc pfn;
};

void RegisterToolUI(IGameUI* pUI, int nModuleId, const stToolCallback* pCallbacks, std::size_t nCallbacks,
                    const stToolScript* pScripts, std::size_t nScripts);
template <std::size_t C, std::size_t S>
void RegisterToolUI(IGameUI* pUI, int nModuleId, const stToolCallback (&callbacks)[C], const stToolScript (&scripts)[S]) {
  RegisterToolUI(pUI, nModuleId, callbacks, C, scripts, S);
}

// A hover over a cell of the dialog cells while the tool has them: the
// cell asks for its tooltip (kind 31). False for another element's hover.
bool AskDialogCellTip(void* pHoverRecord, bool bToolOpen);

// The host's cell drawing record, copied into *pCopy with its rectangle
// held to the drawing limits (framework/SharedRecords.h) so that the item
// view and the offsets drawn from it stay inside an int; null without one.
struct stItemCell;
const stItemCell* ReadDrawnCell(const void* pRecord, stItemCell* pCopy);
