#pragma once
// The UI callbacks and script arguments of the map views: each callback
// reaches its module through the module's singleton and answers 0 while
// there is none.
#include <lua.hpp>

#include "framework/ModuleBase.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "maps/common/MapMath.h"

// A callback whose record goes to a member: RecordCallback<CRadarMap,
// stTooltipRecord, &CRadarMap::Tooltip>.
template <class C, class R, int (C::*Method)(R*)>
int RecordCallback(void* pRecord, EventParam, EventParam, EventParam) {
  C* p = CSingleton<C>::GetSingleton();
  return p != nullptr ? (p->*Method)(static_cast<R*>(pRecord)) : 0;
}

// A drawing callback of kind 22: the record and the control (nArg1).
template <class C, int (C::*Method)(const stDrawDialogRecord*, IUIControl*)>
int DrawCallback(void* pRecord, EventParam nControl, EventParam, EventParam) {
  C* p = CSingleton<C>::GetSingleton();
  return p != nullptr ? (p->*Method)(static_cast<const stDrawDialogRecord*>(pRecord), reinterpret_cast<IUIControl*>(nControl))
                      : 0;
}

// Kind 10 for an element whose tip the module gives (kind 31): asks for
// it when the record is the element's.
template <class C, int nElement>
int TipRequestCallback(void* pRecord, EventParam, EventParam, EventParam) {
  stHoverRecord* pHover = static_cast<stHoverRecord*>(pRecord);
  if (CSingleton<C>::GetSingleton() == nullptr || pHover == nullptr || pHover->nContainer != nElement) return 0;
  pHover->bTipRequest = 1;
  return 1;
}

// A script function's number argument, truncated to int.
inline int IntArg(lua_State* L, int n) { return TruncToInt(lua_tonumber(L, n)); }
