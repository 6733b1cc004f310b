#pragma once
// The host UI: script functions in the real Lua state, UI script events run
// as Lua source, callbacks by kind and element, controls with properties,
// and message boxes.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness/core/StandInModule.h"
#include "host/ui/GameUI.h"

namespace harness {

class CRecorder;

class CUIControl : public IUIControl {
 public:
  CUIControl(CRecorder& recorder, std::string strPath) : m_recorder(recorder), m_strPath(std::move(strPath)) {}
  int SetVar(const stUIVar& var) override;
  int GetVar(stUIVar& var) override;
  const char* GetPath() override { return m_strPath.c_str(); }
  bool IsShown() override;
  void GetRect(int* pX, int* pY, int* pWidth, int* pHeight) override;
  void SetRect(int x, int y, int nWidth, int nHeight) { m_rect[0] = x, m_rect[1] = y, m_rect[2] = nWidth, m_rect[3] = nHeight; }
  int GetStyle() override { return m_nStyle; }
  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  IUIControl* GetParent() override { return m_pParent; }
  void SetParent(CUIControl* pParent) { m_pParent = pParent; }
  int GetKind() override { return m_nKind; }
  int GetFlags() override { return m_nFlags; }
  void SetKindAndFlags(int nKind, int nFlags) { m_nKind = nKind, m_nFlags = nFlags; }
  // Host side: the stored value of a property (nProp, nIndex).
  bool Lookup(int nProp, int nIndex, stUIVar& out) const;
  void Store(const stUIVar& var) { m_vars[{var.nProp, var.nIndex}] = var; }

 private:
  CRecorder& m_recorder;
  std::string m_strPath;
  std::map<std::pair<int, int>, stUIVar> m_vars;
  int m_rect[4] = {0, 0, 100, 20};
  int m_nStyle = 0;
  CUIControl* m_pParent = nullptr;
  int m_nKind = 0, m_nFlags = 0;
};

struct MessageBoxRecord {
  std::string strText, strCaption, strName;
  int nType = 0;
  int nValues[5] = {};
};

class CGameUI : public TStandInModule<IGameUI> {
 public:
  CGameUI(CRecorder& recorder, lua_State* L, IScript* pScript)
      : m_recorder(recorder), m_L(L), m_pScript(pScript), m_root(recorder, "root") {}

  int RegisterScriptFunc(const char* szName, ScriptFunc pFunc, int nModuleId) override;
  int RegisterCallback(int nKind, UICallback pFunc, int nModuleId, int nElement, int nReserved1, int nReserved2,
                       int nFlag) override;
  int UnregisterAll(int nModuleId) override;
  int FireUIEvent(int nEventId, const char* szFormat, ...) override MV_PRINTF_METHOD(3, 4);
  int MessageBox(const char* szText, const char* szCaption, int nType, int nValue1, int nValue2, int nValue3,
                 int nValue4, int nValue5, const char* szName) override;
  void CloseWaitBox() override;
  IUIControl* FindControl(const char* szPath) override;
  IScript* GetScript() override { return m_pScript; }
  int CallScript(const char* szFunction) override;
  int QueryState(int nState) override;
  void SetPageSwitch(bool bAllow) override;
  void GetSizeRect(int* pRect) override;
  const char* GetCurrentName() override { return m_strCurrentName.c_str(); }
  void SetScreenSize(int nWidth, int nHeight) override;
  void SetDisplayValue(int nValue) override;
  void SetDevSwitch(bool bOn) override;
  void SetCursor(const char* szName) override;
  void ResetCursor() override;
  void SetCursorAfterCancel(const char* szName) override;
  bool GetCurrentCell(int* pType, int* pIndex) override;
  void RefreshElement(const char* szName, int nElement, int a, int b) override;
  IUIControl* GetFocusedControl() override { return m_pFocused; }
  void SetAlwaysUpdateDisplay(bool bAlways) override;
  void ShowSystemCursor(bool bShow) override;
  void SetBusy(bool bBusy) override;
  // Its rectangle is the UI's size rectangle (host.set_ui{rect=}).
  IUIControl* GetRootControl() override;

  // Host side.
  // The cell GetCurrentCell reports (a type of -1: none).
  void SetCurrentCell(int nType, int nIndex) { m_currentCell[0] = nType, m_currentCell[1] = nIndex; }
  const std::string& Cursor() const { return m_strCursor; }
  // The control GetFocusedControl answers (null: none).
  void SetFocusedControl(CUIControl* pControl) { m_pFocused = pControl; }
  // Calls the callbacks of that kind registered for the element (or for
  // every element) in registration order until one returns 1.
  int InvokeCallback(int nKind, int nElement, void* pRecord, EventParam a1 = 0, EventParam a2 = 0, EventParam a3 = 0);
  bool HasCallback(int nKind, int nElement) const;
  // Answers the newest open box (or box nIndex) through callback kind 33.
  int AnswerMessageBox(int nAnswer, int nIndex = -1);
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_boxes; }
  CUIControl* AddControl(const std::string& strPath);
  CUIControl* Control(const std::string& strPath);
  void SetAutoCreateControls(bool b) { m_bAutoCreate = b; }
  // Drops a module's registrations without recording a call (unload).
  void DropModule(int nModuleId);
  bool HasScriptFunc(const std::string& strName) const;
  // What QueryState answers for a state (0 when unset).
  void SetQueryState(int nState, int nAnswer) { m_queryStates[nState] = nAnswer; }
  bool IsPanelOpen(int nPanel) override { return m_openPanels.count(nPanel) != 0; }
  void SetPanelOpen(int nPanel, bool bOpen) {
    if (bOpen) {
      m_openPanels.insert(nPanel);
    } else {
      m_openPanels.erase(nPanel);
    }
  }
  bool PageSwitch() const { return m_bPageSwitch; }
  void SetCurrentName(const std::string& strName) { m_strCurrentName = strName; }
  // Controls, boxes and the answers a test set back to the start (the
  // modules' registrations go with the modules).
  void Reset() {
    m_controls.clear();
    m_boxes.clear();
    m_queryStates.clear();
    m_bPageSwitch = true;
    m_bAutoCreate = false;
    m_strCurrentName = "gameui";
    SetSizeRect(0, 0, 1024, 768);
  }
  void SetSizeRect(int x, int y, int nWidth, int nHeight) {
    m_sizeRect[0] = x;
    m_sizeRect[1] = y;
    m_sizeRect[2] = nWidth;
    m_sizeRect[3] = nHeight;
  }

 private:
  struct CallbackReg {
    int nKind, nModuleId, nElement, nFlag;
    UICallback pFunc;
  };
  struct ScriptReg {
    std::string strName;
    int nModuleId;
  };

  CRecorder& m_recorder;
  lua_State* m_L;
  IScript* m_pScript;
  std::vector<CallbackReg> m_callbacks;
  std::vector<ScriptReg> m_scriptFuncs;
  std::map<std::string, std::unique_ptr<CUIControl>> m_controls;
  std::vector<MessageBoxRecord> m_boxes;
  bool m_bAutoCreate = false;
  std::map<int, int> m_queryStates;
  std::set<int> m_openPanels;
  bool m_bPageSwitch = true;
  std::string m_strCurrentName = "gameui";
  int m_sizeRect[4] = {0, 0, 1024, 768};
  int m_currentCell[2] = {-1, 0};
  std::string m_strCursor;
  CUIControl* m_pFocused = nullptr;
  CUIControl m_root;
};

}  // namespace harness
