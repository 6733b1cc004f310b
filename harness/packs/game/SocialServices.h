#pragma once
// Stand-ins of the family module ("Kinhearth.Family": "GetFamilyName",
// "GetFamilyJob") and the NPC module ("NPCSystem": "GetOpenNpcId").
#include "harness/core/AnswerService.h"
#include "host/world/Social.h"

namespace harness {

class CFamilyStandIn : public TAnswerService<IFamily> {
 public:
  using TAnswerService::TAnswerService;
  const char* GetFamilyName() override { return Text("GetFamilyName"); }
  int GetFamilyJob() override { return Int("GetFamilyJob"); }
};

class CNpcSystemStandIn : public TAnswerService<INPCSystem> {
 public:
  using TAnswerService::TAnswerService;
  int GetOpenNpcId() override { return Int("GetOpenNpcId"); }
  bool IsDialogOpen() override { return Int("IsDialogOpen") != 0; }
};

}  // namespace harness
