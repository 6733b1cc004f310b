#pragma once
// A shortcut manager for the activity tests that do not load the item
// logic.
#include <vector>

#include "contracts/Itemwise.h"
#include "harness/core/AnswerService.h"

namespace activitytest {

// The shortcut manager without the item logic: records the three layout
// operations; "SaveLayout" answers the index.
class CShortcutStandIn : public harness::TAnswerService<IShortCutMgr> {
 public:
  using TAnswerService::TAnswerService;
  int SaveLayout(int nSource) override {
    Call("SaveLayout").Int("source", nSource);
    return Int("SaveLayout");
  }
  const std::vector<stShortcutEntry>* GetLayout(int) override { return nullptr; }
  void RestoreLayout() override { Call("RestoreLayout"); }
  int SwitchLayout(int nIndex) override {
    Call("SwitchLayout").Int("index", nIndex);
    return 0;
  }
  bool IsSwitched() override { return false; }
};

}  // namespace activitytest
