/*
 * Answers UI calls from in-memory tables and a Lua state, writing many of them to the recorder.
 * Modules add Lua functions and callbacks tagged with their module id, so DropModule can remove
 * them together. FireUIEvent turns its arguments into text and runs them as a Lua call, while
 * InvokeCallback walks the callback table directly. MessageBox only stores a box; AnswerMessageBox
 * later builds a record from it and sends that through InvokeCallback.
 */
#include "harness/core/GameUI.h"

#include <lua.hpp>

#include "framework/UIEventTable.h"
#include "host/ui/UICallbacks.h"
#include "harness/core/Format.h"
#include "harness/core/Recorder.h"

namespace harness {

int CUIControl::SetVar(const stUIVar& var) {
  m_recorder.Call("UI", "SetVar").Text("path", m_strPath).Int("prop", var.nProp).Int("index", var.nIndex)
      .Real("value", var.dValue).Text("text", var.strValue);
  Store(var);
  return 0;
}

// The caller fills in nProp and nIndex as the key; only the two values are written back, and on -1
// var is left as it was.
int CUIControl::GetVar(stUIVar& var) {
  m_recorder.Call("UI", "GetVar").Text("path", m_strPath).Int("prop", var.nProp).Int("index", var.nIndex);
  stUIVar stored;
  if (!Lookup(var.nProp, var.nIndex, stored)) return -1;
  var.dValue = stored.dValue;
  var.strValue = stored.strValue;
  return 0;
}

// A control whose shown property was never stored counts as hidden, and that includes one just
// created.
bool CUIControl::IsShown() {
  stUIVar shown;
  return Lookup(UIVAR_SHOWN, 0, shown) && shown.dValue != 0.0;
}

void CUIControl::GetRect(int* pX, int* pY, int* pWidth, int* pHeight) {
  if (pX) *pX = m_rect[0];
  if (pY) *pY = m_rect[1];
  if (pWidth) *pWidth = m_rect[2];
  if (pHeight) *pHeight = m_rect[3];
}

bool CUIControl::Lookup(int nProp, int nIndex, stUIVar& out) const {
  auto it = m_vars.find({nProp, nIndex});
  if (it == m_vars.end()) return false;
  out = it->second;
  return true;
}

int CGameUI::RegisterScriptFunc(const char* szName, ScriptFunc pFunc, int nModuleId) {
  m_recorder.Call("UI", "RegisterScriptFunc").Text("name", szName).Int("module", nModuleId);
  if (szName == nullptr || szName[0] == 0 || pFunc == nullptr) return -1;
  lua_pushcfunction(m_L, pFunc);
  // Pops the function, which leaves the Lua stack level, and replaces any global that already has
  // this name.
  lua_setglobal(m_L, szName);
  m_scriptFuncs.push_back({szName, nModuleId});
  return 0;
}

int CGameUI::RegisterCallback(int nKind, UICallback pFunc, int nModuleId, int nElement, int nReserved1, int nReserved2,
                              int nFlag) {
  m_recorder.Call("UI", "RegisterCallback").Int("kind", nKind).Int("module", nModuleId).Int("element", nElement)
      .Int("r1", nReserved1).Int("r2", nReserved2).Int("flag", nFlag);
  if (pFunc == nullptr) return -1;
  // The two reserved values are only recorded, not kept with the registration.
  m_callbacks.push_back({nKind, nModuleId, nElement, nFlag, pFunc});
  return 0;
}

int CGameUI::UnregisterAll(int nModuleId) {
  m_recorder.Call("UI", "UnregisterAll").Int("module", nModuleId);
  DropModule(nModuleId);
  return 0;
}

void CGameUI::DropModule(int nModuleId) {
  for (auto it = m_callbacks.begin(); it != m_callbacks.end();) {
    it = it->nModuleId == nModuleId ? m_callbacks.erase(it) : it + 1;
  }
  for (auto it = m_scriptFuncs.begin(); it != m_scriptFuncs.end();) {
    if (it->nModuleId == nModuleId) {
      // The function lives in the module's library: it must not stay
      // callable once the module is gone.
      lua_pushnil(m_L);
      // Assigning nil removes the global, so a later lookup finds no function and the name counts
      // as undefined.
      lua_setglobal(m_L, it->strName.c_str());
      it = m_scriptFuncs.erase(it);
    } else {
      ++it;
    }
  }
}

bool CGameUI::HasScriptFunc(const std::string& strName) const {
  for (const ScriptReg& reg : m_scriptFuncs) {
    if (reg.strName == strName) return true;
  }
  return false;
}

// Returns -1 for an unknown id, for text that is not an argument list and for a Lua error. A
// handler that ran and a handler that does not exist both give 0.
int CGameUI::FireUIEvent(int nEventId, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  // The format has to produce Lua source: "%d,'%s'" with 7 and ab gives 7,'ab', which is later
  // placed between the parentheses of the call.
  const std::string text = FormatV(szFormat, args);
  va_end(args);
  const char* szName = FindUIEventName(nEventId);
  m_recorder.Call("UI", "FireUIEvent").Int("id", nEventId).Text("name", szName ? szName : "").Text("text", text);
  if (szName == nullptr) {
    m_recorder.Call("UI", "ScriptError").Int("id", nEventId).Text("text", text).Text("error", "unknown UI event id");
    return -1;
  }

  // Only an argument list may reach a handler: "1) x = (2" would parse as a
  // call followed by more code. An argument list is also what a return
  // statement takes, so that must compile too (it is not run). Checked
  // whether or not the scripts define the handler: the real one would fail.
  const std::string strArgs = "return " + text;
  // Loading pushes exactly one value, a chunk or an error message, so the single pop below fits
  // both cases. Empty text passes, since a bare return compiles; that is a call without arguments.
  const bool bArgumentList = luaL_loadbuffer(m_L, strArgs.data(), strArgs.size(), szName) == 0;
  lua_pop(m_L, 1);  // the compiled chunk or the error
  if (!bArgumentList) {
    m_recorder.Call("UI", "ScriptError").Int("id", nEventId).Text("name", szName).Text("text", text)
        .Text("error", "not an argument list");
    return -1;
  }

  // The UI runs <name>(<text>) when the scripts define a handler.
  lua_getglobal(m_L, szName);
  // Also true for C functions, so a handler added through RegisterScriptFunc is found like one
  // written in Lua.
  const bool bDefined = lua_isfunction(m_L, -1);
  lua_pop(m_L, 1);
  if (!bDefined) return 0;
  const std::string source = std::string(szName) + "(" + text + ")";
  // If loading fails the call is skipped, so either failure leaves one error value on the stack
  // for the shared branch to pop. The handler's return values are dropped.
  if (luaL_loadbuffer(m_L, source.data(), source.size(), szName) != 0 || lua_pcall(m_L, 0, 0, 0) != 0) {
    // Null when the script raised something other than a string or number, such as a table. The
    // text belongs to Lua, so it is used before the pop.
    const char* szError = lua_tostring(m_L, -1);
    m_recorder.Call("UI", "ScriptError").Int("id", nEventId).Text("name", szName).Text("text", text)
        .Text("error", szError ? szError : "");
    lua_pop(m_L, 1);
    return -1;
  }
  return 0;
}

// Returns the number of boxes so far: the first box gives 1, while AnswerMessageBox knows it as
// index 0.
int CGameUI::MessageBox(const char* szText, const char* szCaption, int nType, int nValue1, int nValue2, int nValue3,
                        int nValue4, int nValue5, const char* szName) {
  MessageBoxRecord box;
  box.strText = szText ? szText : "";
  box.strCaption = szCaption ? szCaption : "";
  box.strName = szName ? szName : "";
  box.nType = nType;
  const int values[5] = {nValue1, nValue2, nValue3, nValue4, nValue5};
  for (int i = 0; i < 5; ++i) box.nValues[i] = values[i];
  m_recorder.Call("UI", "MessageBox").Text("text", box.strText).Text("caption", box.strCaption).Int("type", nType)
      .Int("v1", nValue1).Int("v2", nValue2).Int("v3", nValue3).Int("v4", nValue4).Int("v5", nValue5)
      .Text("name", box.strName);
  m_boxes.push_back(box);
  return static_cast<int>(m_boxes.size());
}

void CGameUI::CloseWaitBox() { m_recorder.Call("UI", "CloseWaitBox"); }

// Calls a global function without arguments and drops its results. Unlike FireUIEvent, a missing
// function is a failure here and gives -1.
int CGameUI::CallScript(const char* szFunction) {
  m_recorder.Call("UI", "CallScript").Text("name", szFunction);
  if (szFunction == nullptr) return -1;
  lua_getglobal(m_L, szFunction);
  if (!lua_isfunction(m_L, -1)) {
    // Looking up a global pushes a value even when it is nil, so this path must pop it as well.
    lua_pop(m_L, 1);
    return -1;
  }
  if (lua_pcall(m_L, 0, 0, 0) != 0) {
    const char* szError = lua_tostring(m_L, -1);
    m_recorder.Call("UI", "ScriptError").Text("name", szFunction).Text("error", szError ? szError : "");
    lua_pop(m_L, 1);
    return -1;
  }
  return 0;
}

int CGameUI::QueryState(int nState) {
  auto it = m_queryStates.find(nState);
  return it == m_queryStates.end() ? 0 : it->second;
}

void CGameUI::SetPageSwitch(bool bAllow) {
  m_recorder.Call("UI", "SetPageSwitch").Int("allow", bAllow);
  m_bPageSwitch = bAllow;
}

// With auto-creation on, an unknown path yields a new control instead of null. A null path is
// treated as the empty path.
IUIControl* CGameUI::FindControl(const char* szPath) {
  const std::string strPath = szPath ? szPath : "";
  CUIControl* pControl = m_bAutoCreate ? AddControl(strPath) : Control(strPath);
  m_recorder.Call("UI", "FindControl").Text("path", strPath).Int("found", pControl != nullptr);
  return pControl;
}

// Returns the existing control if the path is already known. Controls are held by pointer, so the
// result stays valid as others are added, until Reset clears the map.
CUIControl* CGameUI::AddControl(const std::string& strPath) {
  auto& slot = m_controls[strPath];
  if (!slot) slot = std::make_unique<CUIControl>(m_recorder, strPath);
  return slot.get();
}

CUIControl* CGameUI::Control(const std::string& strPath) {
  auto it = m_controls.find(strPath);
  return it == m_controls.end() ? nullptr : it->second.get();
}

// The caller provides room for four ints, filled as x, y, width and height.
void CGameUI::GetSizeRect(int* pRect) {
  if (pRect == nullptr) return;
  for (int i = 0; i < 4; ++i) pRect[i] = m_sizeRect[i];
}

IUIControl* CGameUI::GetRootControl() {
  // The rectangle is copied on each call, so a root pointer kept from earlier shows a changed size
  // only after the next call.
  m_root.SetRect(m_sizeRect[0], m_sizeRect[1], m_sizeRect[2], m_sizeRect[3]);
  return &m_root;
}

// Only recorded: m_sizeRect does not change, so GetSizeRect and the root control keep their
// values.
void CGameUI::SetScreenSize(int nWidth, int nHeight) {
  m_recorder.Call("UI", "SetScreenSize").Int("w", nWidth).Int("h", nHeight);
}

void CGameUI::SetDisplayValue(int nValue) { m_recorder.Call("UI", "SetDisplayValue").Int("value", nValue); }

void CGameUI::SetDevSwitch(bool bOn) { m_recorder.Call("UI", "SetDevSwitch").Int("on", bOn); }
void CGameUI::SetCursorAfterCancel(const char* szName) {
  m_recorder.Call("UI", "SetCursorAfterCancel").Text("name", szName ? szName : "");
}

void CGameUI::RefreshElement(const char* szName, int nElement, int a, int b) {
  m_recorder.Call("UI", "RefreshElement").Text("name", szName ? szName : "").Int("element", nElement).Int("a", a).Int("b", b);
}

void CGameUI::SetCursor(const char* szName) {
  m_strCursor = szName ? szName : "";
  m_recorder.Call("UI", "SetCursor").Text("name", m_strCursor);
}

void CGameUI::SetAlwaysUpdateDisplay(bool bAlways) {
  m_recorder.Call("UI", "SetAlwaysUpdateDisplay").Int("always", bAlways ? 1 : 0);
}

void CGameUI::ShowSystemCursor(bool bShow) { m_recorder.Call("UI", "ShowSystemCursor").Int("show", bShow ? 1 : 0); }

void CGameUI::SetBusy(bool bBusy) { m_recorder.Call("UI", "SetBusy").Int("busy", bBusy ? 1 : 0); }

void CGameUI::ResetCursor() {
  m_strCursor.clear();
  m_recorder.Call("UI", "ResetCursor");
}

bool CGameUI::GetCurrentCell(int* pType, int* pIndex) {
  // A negative type means there is no current cell, and the outputs are then left untouched.
  if (m_currentCell[0] < 0) return false;
  if (pType) *pType = m_currentCell[0];
  if (pIndex) *pIndex = m_currentCell[1];
  return true;
}

// Returns what the last called callback gave, or 0 if none matched. Results 2, 0 return 0, unlike
// CEventMgr::Deliver, which would keep the 2.
int CGameUI::InvokeCallback(int nKind, int nElement, void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
  int nResult = 0;
  // Copied: a callback may register or drop callbacks.
  const std::vector<CallbackReg> regs = m_callbacks;
  for (const CallbackReg& reg : regs) {
    // A registration for element 0 accepts any element; others need an exact match.
    if (reg.nKind != nKind || (reg.nElement != 0 && reg.nElement != nElement)) continue;
    nResult = reg.pFunc(pRecord, a1, a2, a3);
    if (nResult == 1) break;
  }
  return nResult;
}

// Uses the same match as InvokeCallback, so the two must change together.
bool CGameUI::HasCallback(int nKind, int nElement) const {
  for (const CallbackReg& reg : m_callbacks) {
    if (reg.nKind == nKind && (reg.nElement == 0 || reg.nElement == nElement)) return true;
  }
  return false;
}

// The box stays in the list afterwards, so it can be answered again. A result of 0 may mean that
// there was no box, that no callback matched or that the callback itself gave 0.
int CGameUI::AnswerMessageBox(int nAnswer, int nIndex) {
  if (m_boxes.empty()) return 0;
  // An index out of range selects the newest box: with three boxes, both -1 and 3 become 2.
  if (nIndex < 0 || nIndex >= static_cast<int>(m_boxes.size())) nIndex = static_cast<int>(m_boxes.size()) - 1;
  const MessageBoxRecord& box = m_boxes[static_cast<std::size_t>(nIndex)];
  // The values are copied out before the callback runs, because a callback that opens another box
  // may move m_boxes and leave the reference dangling.
  stBoxAnswerRecord record;
  record.nType = box.nType;
  record.nAnswer = nAnswer;
  // The record starts from the second of the five values; the first is not passed on.
  record.nBoxId = box.nValues[1];
  record.nData1 = box.nValues[2];
  record.nData2 = box.nValues[3];
  record.nData3 = box.nValues[4];
  // Asking for element 0 reaches only callbacks registered with element 0, since any other
  // registered element differs from it.
  return InvokeCallback(UICB_BOX_ANSWER, 0, &record);
}

}  // namespace harness
