/*
 * Lets a test drive input and capture what is shown to the player. The test's setters put held
 * keys, cursor and button into plain fields, and the overrides read those fields back without
 * recording the query. The info output and developer tools work the other way round: their calls
 * are recorded through Call with named arguments.
 */
#pragma once
// Stand-ins of the input manager ("InputMgr": keys a test holds down), the
// info output ("InfoSystem") and the developer tools.
#include <set>

#include "harness/core/AnswerService.h"
#include "host/ui/Input.h"
#include "host/world/StatHostModules.h"

namespace harness {

class CInputMgrStandIn : public TAnswerService<IInputMgr> {
 public:
  using TAnswerService::TAnswerService;
  bool IsKeyDown(int nVirtualKey) override { return m_held.count(nVirtualKey) != 0; }
  void GetCursorPos(int* pX, int* pY) override {
    // Either pointer may be null, so a caller can ask for one coordinate alone.
    if (pX != nullptr) *pX = m_nCursorX;
    if (pY != nullptr) *pY = m_nCursorY;
  }
  void SetCursorPos(int x, int y) { m_nCursorX = x, m_nCursorY = y; }
  // Replaces the whole set, so a key held before and missing from the new set counts as released;
  // SetKeyDown changes one key and leaves the rest.
  void SetHeld(std::set<int> keys) { m_held = std::move(keys); }
  void SetKeyDown(int nKey, bool bDown) {
    if (bDown) {
      m_held.insert(nKey);
    } else {
      m_held.erase(nKey);
    }
  }
  bool IsButtonDown() override { return m_bButtonDown; }
  void SetCursor(int x, int y, bool bButtonDown) {
    m_nCursorX = x;
    m_nCursorY = y;
    m_bButtonDown = bButtonDown;
  }

 private:
  std::set<int> m_held;
  // Off every cell until a test moves it.
  int m_nCursorX = -1000, m_nCursorY = -1000;
  bool m_bButtonDown = false;
};

class CInfoSystemStandIn : public TAnswerService<IInfoSystem> {
 public:
  using TAnswerService::TAnswerService;
  void ShowInfo(const char* szText) override { Call("ShowInfo").Text("text", szText); }
  void ShowChoice(const char* szText, const char* szChoice1, const char* szChoice2, int nPromptId) override {
    Call("ShowChoice").Text("text", szText).Text("choice1", szChoice1).Text("choice2", szChoice2).Int("id", nPromptId);
  }
  // The inspected record a test set (null: none); "GetPart18Value.<self>".
  const stInspectInfo* GetInspectInfo() override { return m_pInspect; }
  // The answer is narrowed to 16 bits, so a test that sets 70000 gets 4464 back.
  std::int16_t GetPart18Value(bool bSelf) override {
    return static_cast<std::int16_t>(Int(bSelf ? "GetPart18Value.1" : "GetPart18Value.0"));
  }
  // Positions 3 and 4 are szFormat and the first variadic argument, counted with the implicit this
  // as 1.
  void AddInfo(int nChannel, const char* szFormat, ...) override MV_PRINTF_METHOD(3, 4);
  // Borrowed: the test keeps the record alive for as long as GetInspectInfo may hand it out.
  const stInspectInfo* m_pInspect = nullptr;
};

class CDebugToolsStandIn : public TAnswerService<IDebugTools> {
 public:
  using TAnswerService::TAnswerService;
  void SetDevSwitch(bool bOn) override { Call("SetDevSwitch").Int("on", bOn); }
  void TakeScreenshot() override { Call("TakeScreenshot"); }
};

}  // namespace harness
