#pragma once
// The smaller host modules of the equipment tools (host/world/
// EquipHostModules.h): each records its calls under
// its key and answers what host.set_answer(key, op, value) set.
#include <cstdint>

#include "harness/core/AnswerService.h"
#include "host/world/EquipHostModules.h"

namespace harness {

// The item-use service: records SetItemId (id), SetContainer (container),
// SetIndex (index) and SetExtra (extra).
class CItemUseServiceStandIn : public TAnswerService<IItemUseService> {
 public:
  using TAnswerService::TAnswerService;
  void SetItemId(int nItemId) override { Call("SetItemId").Int("id", nItemId); }
  void SetContainer(int nContainer) override { Call("SetContainer").Int("container", nContainer); }
  void SetIndex(int nIndex) override { Call("SetIndex").Int("index", nIndex); }
  void SetExtra(int nExtra) override { Call("SetExtra").Int("extra", nExtra); }
};

// The wear check: records Check (mode, container, index), answers "Check".
class CWearCheckStandIn : public TAnswerService<IWearCheck> {
 public:
  using TAnswerService::TAnswerService;
  int Check(int nMode, int nContainer, int nIndex) override {
    Call("Check").Int("mode", nMode).Int("container", nContainer).Int("index", nIndex);
    return Int("Check");
  }
};

// The send parameters: "GetParams.a" and "GetParams.b".
class CSendParamStandIn : public TAnswerService<ISendParam> {
 public:
  using TAnswerService::TAnswerService;
  void GetParams(int* pA, int* pB, int) override {
    Call("GetParams");
    if (pA != nullptr) *pA = Int("GetParams.a");
    if (pB != nullptr) *pB = Int("GetParams.b");
  }
};

}  // namespace harness
