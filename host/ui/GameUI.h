#pragma once
// The host UI module ("GameUI"), its controls and its script helper.
#include "host/core/Module.h"
#include "host/ui/UIVar.h"

class IScript;

class IUIControl {
 public:
  virtual int SetVar(const stUIVar& var) = 0;
  virtual int GetVar(stUIVar& var) = 0;
  virtual const char* GetPath() = 0;
  virtual bool IsShown() = 0;
  // The control's rectangle on screen.
  virtual void GetRect(int* pX, int* pY, int* pWidth, int* pHeight) = 0;
  // The control's style bits; a low byte of 128 or more keeps it hidden.
  virtual int GetStyle() = 0;
  // Operation 39: the control's parent, or null.
  virtual IUIControl* GetParent() = 0;
  // The control's kind (7, 8, 10, 28 and 29 take text input) and its flags.
  virtual int GetKind() = 0;
  virtual int GetFlags() = 0;

 protected:
  ~IUIControl() = default;
};

// A script function registered by name; it reads its arguments from the Lua
// stack and returns the number of results it pushed.
using ScriptFunc = int (*)(lua_State* L);

// A UI callback: the kind's record (host/ui/UICallbacks.h) and up to three
// further values (kind 22 passes the control as nArg1). 1 = handled.
using UICallback = int (*)(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

class IGameUI : public IModule {
 public:
  virtual int RegisterScriptFunc(const char* szName, ScriptFunc pFunc, int nModuleId) = 0;
  // nElement 0 = every element.
  virtual int RegisterCallback(int nKind, UICallback pFunc, int nModuleId, int nElement, int nReserved1,
                               int nReserved2, int nFlag) = 0;
  virtual int UnregisterAll(int nModuleId) = 0;
  // Raises the UI script event nEventId; its handler gets the formatted text.
  virtual int FireUIEvent(int nEventId, const char* szFormat, ...) MV_PRINTF_METHOD(3, 4) = 0;
  // The answer comes back through callback kind 33 (stBoxAnswerRecord) and
  // the event (2600, 1301). The five values are kept with the box; the
  // second of them is the box id the answer carries.
  virtual int MessageBox(const char* szText, const char* szCaption, int nType, int nValue1, int nValue2,
                         int nValue3, int nValue4, int nValue5, const char* szName) = 0;
  // The host's operation 47, called without arguments when a login result
  // arrives while the request's waiting box is still open; what it does is
  // the host's affair.
  virtual void CloseWaitBox() = 0;
  virtual IUIControl* FindControl(const char* szPath) = 0;
  virtual IScript* GetScript() = 0;
  // Calls the UI script function of that name without arguments; -1 when
  // the scripts do not define it.
  virtual int CallScript(const char* szFunction) = 0;
  // Non-zero while the UI is in the numbered state: 1 the attribute panel is
  // open, 8 the anti-bot dialog is shown, 10 a page is shown, 11 the
  // loading (world-entry) page is wanted.
  virtual int QueryState(int nState) = 0;
  // Lets the UI switch pages again (true: on to the game page) or holds the
  // current page (false: the loading page stays).
  virtual void SetPageSwitch(bool bAllow) = 0;
  // The UI's size rectangle {x, y, width, height}.
  virtual void GetSizeRect(int* pRect) = 0;
  // Name of the UI page shown now ("gameui", ...).
  virtual const char* GetCurrentName() = 0;
  virtual void SetScreenSize(int nWidth, int nHeight) = 0;
  virtual void SetDisplayValue(int nValue) = 0;
  // The developer switch (Ctrl+Shift+F10).
  virtual void SetDevSwitch(bool bOn) = 0;
  // True while the numbered panel is open (5: the scene map).
  virtual bool IsPanelOpen(int nPanel) = 0;
  // The mouse cursor by name (also the host's operation 45), and back to
  // the normal one.
  virtual void SetCursor(const char* szName) = 0;
  virtual void ResetCursor() = 0;
  // The cursor to keep after the host cancelled a held item or mode (a
  // tool taken up stays taken up).
  virtual void SetCursorAfterCancel(const char* szName) = 0;
  // The host's operation 52: an element refreshed by name and element id.
  virtual void RefreshElement(const char* szName, int nElement, int a, int b) = 0;
  // Operation 50: the item cell the player points at or drags now (its
  // container type and index); false when none.
  virtual bool GetCurrentCell(int* pType, int* pIndex) = 0;
  // The control that has the keyboard focus, or null.
  virtual IUIControl* GetFocusedControl() = 0;
  // Keeps the UI's display list refreshed every frame (true) or not.
  virtual void SetAlwaysUpdateDisplay(bool bAlways) = 0;
  // The host's operation 38: the system mouse cursor shown (true) or
  // hidden over the game window.
  virtual void ShowSystemCursor(bool bShow) = 0;
  // Holds the UI busy (true) while a modal animation runs, or frees it.
  virtual void SetBusy(bool bBusy) = 0;
  // The control all others hang from: its rectangle is the whole UI.
  virtual IUIControl* GetRootControl() = 0;

 protected:
  ~IGameUI() = default;
};

// Helpers that fill Lua tables for the UI scripts. Every setter works on
// the table at the top of the stack (the trailing -1).
class IScript : public IModule {
 public:
  // Opens t[nIndex] (a new sub-table) of the top table.
  virtual void BeginArrayItem(lua_State* L, int nIndex) = 0;
  // Opens t[szName] (a new sub-table) of the top table.
  virtual void BeginField(lua_State* L, const char* szName) = 0;
  // Closes what the last Begin opened.
  virtual void EndTable(lua_State* L, int nIndex) = 0;
  virtual void SetBool(lua_State* L, const char* szKey, bool bValue, int nIndex) = 0;
  virtual void SetInt(lua_State* L, const char* szKey, int nValue, int nIndex) = 0;
  virtual void SetNumber(lua_State* L, const char* szKey, double dValue, int nIndex) = 0;
  virtual void SetString(lua_State* L, const char* szKey, const char* szValue, int nIndex) = 0;
  virtual void SetFunc(lua_State* L, const char* szKey, ScriptFunc pFunc, int nIndex) = 0;
  virtual void SetArrayString(lua_State* L, int nArrayIndex, const char* szValue, int nIndex) = 0;
  virtual int GetInt(lua_State* L, const char* szKey, int nIndex) = 0;

  // The UI's Lua state.
  virtual lua_State* GetLuaState() = 0;
  // Runs a script file of the client folder in the UI's state; -2 when it
  // cannot be read or fails to run, 0 otherwise.
  virtual int LoadFile(const char* szFile) = 0;
  // The kind of the value on top of the stack: 1 number, 2 string, 3 table
  // read as a sequence, 4 table read by keys, 5 function, 0 anything else.
  virtual int GetTopVarType() = 0;

 protected:
  ~IScript() = default;
};
