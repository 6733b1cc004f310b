// The scene map's script functions and UI callbacks: each reaches the
// module through its singleton and does nothing while there is none.
#include <lua.hpp>

#include "host/ui/UICallbacks.h"
#include "maps/common/UiCallbacks.h"
#include "maps/scene/SceneMap.h"
#include "maps/scene/SceneMapTexts.h"

namespace {
// 1016 is also the container CSceneMap::Tooltip accepts; if the two differ, the tooltip stays
// empty.
constexpr int kPictureElement = 19, kOverlayElement = 41, kHoverElement = 1016;
// These ids must match those in CSceneMap::DrawRow, which returns 0 for an element it does not
// know.
constexpr int kRowNpcsLow = 1021, kRowNpcsHigh = 1042, kRowExits = 1022;

// Looked up again on each call, so no pointer is held here past the module's life.
CSceneMap* Self() { return CSingleton<CSceneMap>::GetSingleton(); }
// One callback serves the three lists; DrawRow tells them apart by the element in the record.
constexpr UICallback OnDrawRow = &RecordCallback<CSceneMap, const stDrawCellRecord, &CSceneMap::DrawRow>;

// Script arguments count from 1, and the return value tells Lua how many results were pushed. The
// fifth argument is a flag, and any nonzero number sets it.
int lua_SetView(lua_State* L) {
  if (CSceneMap* p = Self()) p->SetView(IntArg(L, 1), IntArg(L, 2), IntArg(L, 3), IntArg(L, 4), IntArg(L, 5) != 0);
  return 0;
}
// Pushes false without a module, so the script gets one boolean in either case.
int lua_ShowMap(lua_State* L) {
  CSceneMap* p = Self();
  lua_pushboolean(L, p != nullptr && p->ShowMap(IntArg(L, 1)));
  return 1;
}
int lua_IsCurMap(lua_State* L) {
  CSceneMap* p = Self();
  lua_pushboolean(L, p != nullptr && p->IsCurrentMap());
  return 1;
}
int lua_ClearMarks(lua_State*) {
  if (CSceneMap* p = Self()) p->ClearMarks();
  return 0;
}
int lua_ResumeWalk(lua_State*) {
  if (CSceneMap* p = Self()) p->ResumeWalk();
  return 0;
}
int lua_IsOpenWorld(lua_State* L) {
  CSceneMap* p = Self();
  lua_pushboolean(L, p != nullptr && p->IsOpenWorld());
  return 1;
}
int lua_SwitchOverlay(lua_State*) {
  if (CSceneMap* p = Self()) p->SwitchOverlay();
  return 0;
}
int lua_WalkToCursor(lua_State*) {
  if (CSceneMap* p = Self()) p->WalkToCursor();
  return 0;
}
int lua_Press(lua_State* L) {
  if (CSceneMap* p = Self()) p->Press(IntArg(L, 1) != 0);
  return 0;
}
int lua_GrabOverlay(lua_State* L) {
  if (CSceneMap* p = Self()) p->GrabOverlay(IntArg(L, 1) != 0);
  return 0;
}
// Without a module the count is 0, so a script loop over the rows does not run.
int lua_ListCount(lua_State* L) {
  CSceneMap* p = Self();
  lua_pushinteger(L, p != nullptr ? p->ListCount(IntArg(L, 1)) : 0);
  return 1;
}
// Kind and row go through unchecked; SelectRow itself turns away an unknown kind.
int lua_SelectRow(lua_State* L) {
  if (CSceneMap* p = Self()) p->SelectRow(IntArg(L, 1), IntArg(L, 2));
  return 0;
}
int lua_WalkToRow(lua_State* L) {
  if (CSceneMap* p = Self()) p->WalkToRow(IntArg(L, 1), IntArg(L, 2));
  return 0;
}
int lua_GetCurSceneClass(lua_State* L) {
  CSceneMap* p = Self();
  lua_pushinteger(L, p != nullptr ? p->GetSceneClass() : 0);
  return 1;
}
// Without a module the script gets a single nil. Otherwise PushGuildWarInfo pushes the results,
// and its return value is passed to Lua as their number, so the two have to agree.
int lua_GetGuildWarInfo(lua_State* L) {
  CSceneMap* p = Self();
  if (p == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  return p->PushGuildWarInfo(L);
}

}  // namespace

// Uses pUI without a test, so the caller must pass a valid one.
void RegisterSceneMapUi(IGameUI* pUI, int nModuleId) {
  const struct {
    int nKind;
    UICallback pFunc;
    int nElement;
  } callbacks[] = {
      {UICB_DRAW_DIALOG, &DrawCallback<CSceneMap, &CSceneMap::DrawPicture>, kPictureElement},
      {UICB_DRAW_CELL, OnDrawRow, kRowNpcsLow},
      {UICB_DRAW_CELL, OnDrawRow, kRowNpcsHigh},
      {UICB_DRAW_CELL, OnDrawRow, kRowExits},
      {UICB_HOVER, &TipRequestCallback<CSceneMap, kHoverElement>, kHoverElement},
      {UICB_TOOLTIP, &RecordCallback<CSceneMap, stTooltipRecord, &CSceneMap::Tooltip>, 0},
      {UICB_KEY_DOWN, &RecordCallback<CSceneMap, stKeyRecord, &CSceneMap::LetterJump>, 0},
      {UICB_PANEL_QUERY, &RecordCallback<CSceneMap, stPanelQueryRecord, &CSceneMap::PanelQuery>, 0},
      {UICB_DRAW_DIALOG, &DrawCallback<CSceneMap, &CSceneMap::DrawOverlay>, kOverlayElement},
  };
  // Tooltip and LetterJump are registered with element 0 and do their own filtering, one by the
  // container id and the other by whether the scene panel is open.
  for (const auto& cb : callbacks) pUI->RegisterCallback(cb.nKind, cb.pFunc, nModuleId, cb.nElement, 0, 0, 0);

  using namespace scenemap_texts;
  // The table keeps the pointers from UnscrambleText until the loop below reads them, so it relies
  // on a later call not overwriting an earlier text. The last two names are plain strings. Scripts
  // call the functions by these names.
  const struct {
    const char* szName;
    ScriptFunc pFunc;
  } functions[] = {
      {UnscrambleText(kFnSetView), &lua_SetView},
      {UnscrambleText(kFnShowMap), &lua_ShowMap},
      {UnscrambleText(kFnIsCurMap), &lua_IsCurMap},
      {UnscrambleText(kFnClearMarks), &lua_ClearMarks},
      {UnscrambleText(kFnResumeWalk), &lua_ResumeWalk},
      {UnscrambleText(kFnIsOpenWorld), &lua_IsOpenWorld},
      {UnscrambleText(kFnSwitchOverlay), &lua_SwitchOverlay},
      {UnscrambleText(kFnWalkToCursor), &lua_WalkToCursor},
      {UnscrambleText(kFnPress), &lua_Press},
      {UnscrambleText(kFnGrabOverlay), &lua_GrabOverlay},
      {UnscrambleText(kFnListCount), &lua_ListCount},
      {UnscrambleText(kFnSelectRow), &lua_SelectRow},
      {UnscrambleText(kFnWalkToRow), &lua_WalkToRow},
      {kFnSceneClass, &lua_GetCurSceneClass},
      {kFnGuildWarInfo, &lua_GetGuildWarInfo},
  };
  for (const auto& fn : functions) pUI->RegisterScriptFunc(fn.szName, fn.pFunc, nModuleId);
}
