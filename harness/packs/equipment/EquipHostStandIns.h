#pragma once
// The smaller host modules of the equipment tools (host/world/
// EquipHostModules.h): each records its calls under
// its key and answers what host.set_answer(key, op, value) set.
#include <cstdint>

#include "harness/core/AnswerService.h"
#include "host/world/EquipHostModules.h"

class IDrawDevice;
class IImage;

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

// The entity module: its shadow is an image of the stand-in image library
// ("shadow"), made on first use on the host's draw device; "GetShadowImage"
// set to -1 gives none.
class CEntityModuleStandIn : public TAnswerService<IEntityModule> {
 public:
  CEntityModuleStandIn(CRecorder& recorder, std::string strKey, IDrawDevice* pDevice)
      : TAnswerService(recorder, std::move(strKey)), m_pDevice(pDevice) {}
  ~CEntityModuleStandIn();
  IImage* GetShadowImage() override;
  void Reset();

 private:
  IDrawDevice* m_pDevice;
  IImage* m_pShadow = nullptr;
};

}  // namespace harness
