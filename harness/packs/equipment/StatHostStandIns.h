#pragma once
// The host modules the character-stat modules ask: the entity manager
// (records the effects it carries, gives the actors' shadow), the three score sources ("GetScore"),
// the extra-kind source (entries a test sets per kind) and the tooltip
// position ("GetPosition.x", "GetPosition.y").
#include <map>
#include <vector>

#include "harness/core/AnswerService.h"
#include "host/world/StatHostModules.h"

class IDrawDevice;
class IImage;

namespace harness {

// The entity manager's shadow is an image of the stand-in image library ("shadow"), made on
// first use on the host's draw device and kept until the stand-in goes; "GetShadowImage" set
// to -1 gives none.
class CEntityMgrStandIn : public TAnswerService<IEntityMgr> {
 public:
  CEntityMgrStandIn(CRecorder& recorder, std::string strKey, IDrawDevice* pDevice)
      : TAnswerService(recorder, std::move(strKey)), m_pDevice(pDevice) {}
  ~CEntityMgrStandIn();
  int AttachEffect(IActor* pActor, int nEffect, int a, int b, int c, int d) override {
    Call("AttachEffect").Int("actor", pActor != nullptr).Int("effect", nEffect).Int("a", a).Int("b", b).Int("c", c)
        .Int("d", d);
    return 0;
  }
  IImage* GetShadowImage() override;
  void Reset();

 private:
  IDrawDevice* m_pDevice;
  IImage* m_pShadow = nullptr;
};

class CScoreSourceStandIn : public TAnswerService<IScoreSource> {
 public:
  using TAnswerService::TAnswerService;
  int GetScore() override { return Int("GetScore"); }
};

class CKindSourceStandIn : public TAnswerService<IKindSource> {
 public:
  using TAnswerService::TAnswerService;
  // Fills the keys of the kind (as far as the buffer goes) and answers
  // their number, or the count a test set (SetCount) whatever it filled.
  int GetKindEntries(int nKind, stCapabilityEntry* pBegin, stCapabilityEntry* pEnd) override;
  void SetKeys(int nKind, std::vector<int> keys) { m_keys[nKind] = std::move(keys); }
  void SetCount(int nKind, int nCount) { m_counts[nKind] = nCount; }
  void Clear() {
    m_keys.clear();
    m_counts.clear();
  }

 private:
  std::map<int, std::vector<int>> m_keys;
  std::map<int, int> m_counts;
};

class CTooltipPositionStandIn : public TAnswerService<ITooltipPosition> {
 public:
  using TAnswerService::TAnswerService;
  void GetPosition(int* pX, int* pY) override {
    Call("GetPosition");
    if (pX != nullptr) *pX = Int("GetPosition.x");
    if (pY != nullptr) *pY = Int("GetPosition.y");
  }
};

struct stStatHostStandIns {
  stStatHostStandIns(CRecorder& recorder, IDrawDevice* pDevice);
  void Register(CRegistry& registry);
  void Reset();

  CEntityMgrStandIn entities;
  CScoreSourceStandIn scoreA, scoreB, scoreC;
  CKindSourceStandIn kinds;
  CTooltipPositionStandIn tooltip;
};

}  // namespace harness
