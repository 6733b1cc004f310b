#pragma once
// Stand-ins of the input manager ("InputMgr": keys a test holds down), the
// info output ("InfoSystem") and the developer tools.
#include <set>

#include "harness/core/AnswerService.h"
#include "host/ui/Input.h"

namespace harness {

class CInputMgrStandIn : public TAnswerService<IInputMgr> {
 public:
  using TAnswerService::TAnswerService;
  bool IsKeyDown(int nVirtualKey) override { return m_held.count(nVirtualKey) != 0; }
  // "MouseX", "MouseY".
  void GetMousePos(int* pX, int* pY) override {
    if (pX) *pX = Int("MouseX");
    if (pY) *pY = Int("MouseY");
  }
  void SetHeld(std::set<int> keys) { m_held = std::move(keys); }
  void SetKeyDown(int nKey, bool bDown) {
    if (bDown) {
      m_held.insert(nKey);
    } else {
      m_held.erase(nKey);
    }
  }

 private:
  std::set<int> m_held;
};

class CInfoSystemStandIn : public TAnswerService<IInfoSystem> {
 public:
  using TAnswerService::TAnswerService;
  void ShowInfo(const char* szText) override { Call("ShowInfo").Text("text", szText); }
};

class CDebugToolsStandIn : public TAnswerService<IDebugTools> {
 public:
  using TAnswerService::TAnswerService;
  void SetDevSwitch(bool bOn) override { Call("SetDevSwitch").Int("on", bOn); }
  void TakeScreenshot() override { Call("TakeScreenshot"); }
};

}  // namespace harness
