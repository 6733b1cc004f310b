#pragma once
// The survival arena's host modules: the role switch and the scene
// attachment (found in the module directory). Both record under their key.
#include <string>

#include "harness/core/AnswerService.h"
#include "host/world/ArenaHostModules.h"

namespace harness {

// Records FindRole (`key`), ApplyRole (`index`) and ResetRole; FindRole
// answers "Role<key>" (-1, no role, when unset).
class CRoleSwitchStandIn : public TAnswerService<IRoleSwitch> {
 public:
  using TAnswerService::TAnswerService;
  int FindRole(int nKey) override {
    Call("FindRole").Int("key", nKey);
    return Int("Role" + std::to_string(nKey), -1);
  }
  void ApplyRole(int nIndex) override { Call("ApplyRole").Int("index", nIndex); }
  void ResetRole() override { Call("ResetRole"); }
};

// Records AttachEffect (`effect`, `point`: 1 when a point was given).
class CSceneAttachStandIn : public TAnswerService<ISceneAttach> {
 public:
  using TAnswerService::TAnswerService;
  void AttachEffect(int nEffect, IAttachPoint* pPoint) override {
    Call("AttachEffect").Int("effect", nEffect).Int("point", pPoint != nullptr ? 1 : 0);
  }
};

}  // namespace harness
