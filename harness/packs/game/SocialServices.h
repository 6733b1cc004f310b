#pragma once
// Stand-ins of the family module ("Kinhearth.Family": "GetFamilyName",
// "GetFamilyJob", "GetFamilyValue") and the NPC module ("NPCSystem":
// "GetOpenNpcId", "HasFunction<npc>_<function>").
#include "harness/core/AnswerService.h"
#include "host/world/Social.h"

namespace harness {

class CFamilyStandIn : public TAnswerService<IFamily> {
 public:
  using TAnswerService::TAnswerService;
  const char* GetFamilyName() override { return Text("GetFamilyName"); }
  int GetFamilyJob() override { return Int("GetFamilyJob"); }
  // -1 (no family) when unset.
  int GetFamilyValue() override { return Int("GetFamilyValue", -1); }
};

class CNpcSystemStandIn : public TAnswerService<INPCSystem> {
 public:
  using TAnswerService::TAnswerService;
  int GetOpenNpcId() override { return Int("GetOpenNpcId"); }
  bool IsDialogOpen() override { return Int("IsDialogOpen") != 0; }
  // "HasFunction<npc id>_<function>".
  bool HasFunction(int nNpcId, int nFunction) override {
    return Int("HasFunction" + std::to_string(nNpcId) + "_" + std::to_string(nFunction)) != 0;
  }
};

}  // namespace harness
