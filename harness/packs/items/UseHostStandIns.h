#pragma once
// The host modules the item use asks (the dialogs that take a click, the
// modules told before a use, the position and value modules, the skill
// cast and the ground-target map view): recording stand-ins that answer
// what a test sets with host.set_answer(key, op, value).
#include <map>
#include <string>

#include "harness/packs/items/ItemHostStandIns.h"
#include "host/world/ItemHostModules.h"
#include "host/world/Social.h"

namespace harness {

// The toggle module: "IsOpen"; records "Open" (how).
class CToggleModuleStandIn : public TItemHostModule<IToggleModule> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsOpen() override { return Int("IsOpen") != 0; }
  void Open(int nHow) override { Call("Open").Int("how", nHow); }
};

// Tip module A: a level source while "Level" is set (default -1: none).
class CTipModuleStandIn : public TItemHostModule<ITipModule>, public ITipLevelSource {
 public:
  using TItemHostModule::TItemHostModule;
  ITipLevelSource* GetLevelSource() override { return Int("Level", -1) < 0 ? nullptr : this; }
  int GetLevel() override { return Int("Level", -1); }
};

// The module told before a use: records "Notify" (code).
class CUseNoticeStandIn : public TItemHostModule<IUseNotice> {
 public:
  using TItemHostModule::TItemHostModule;
  void Notify(int nCode) override { Call("Notify").Int("code", nCode); }
};

// The position module: records "IsFree" (x, y, radius); answers
// "IsFree<x>_<y>", else "IsFree" (default 1).
class CMapPositionStandIn : public TItemHostModule<IMapPosition> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsFree(int x, int y, int nRadius) override;
};

// The equipment value module: records "Compute" (value, block: the first
// four bytes of the block as an int); answers "Compute".
class CEquipValueStandIn : public TItemHostModule<IEquipValue> {
 public:
  using TItemHostModule::TItemHostModule;
  int Compute(IActor* pActor, const unsigned char* pBlock, int nValue) override;
};

// "Petrune2.PetEquipLogic": "IsDialogOpen", "GetToolValue".
class CPetEquipStandIn : public TItemHostModule<IPetEquipLogic> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsDialogOpen() override { return Int("IsDialogOpen") != 0; }
  int GetToolValue() override { return Int("GetToolValue"); }
};

// "Castmoor.PKLogic": "GetState".
class CPKLogicStandIn : public TItemHostModule<IPKLogic> {
 public:
  using TItemHostModule::TItemHostModule;
  int GetState() override { return Int("GetState"); }
};

// "Castmoor.BehaviorStateMgr": the text "StateName<state>", null when unset.
class CBehaviorStateMgrStandIn : public TItemHostModule<IBehaviorStateMgr> {
 public:
  using TItemHostModule::TItemHostModule;
  const char* GetStateName(int nState, int nFlag) override;
};

// The gathering module (the key of the shared table's entry 21):
// "IsLimited", "GetRemaining".
class CGatherStandIn : public TItemHostModule<IGatherModule> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsLimited(int) override { return Int("IsLimited") != 0; }
  int GetRemaining(int) override { return Int("GetRemaining"); }
};

// The dialog modules asked before a use: "IsDialogOpen".
class CUseDialogStandIn : public TItemHostModule<IUseDialog> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsDialogOpen() override { return Int("IsDialogOpen") != 0; }
};

// The equipment guard: "RefusesEquip".
class CEquipGuardStandIn : public TItemHostModule<IEquipGuard> {
 public:
  using TItemHostModule::TItemHostModule;
  bool RefusesEquip() override { return Int("RefusesEquip") != 0; }
};

// The map view: "OriginX", "OriginY".
class CMapViewStandIn : public TItemHostModule<IMapView> {
 public:
  using TItemHostModule::TItemHostModule;
  void GetOrigin(int* pX, int* pY) override {
    if (pX) *pX = Int("OriginX");
    if (pY) *pY = Int("OriginY");
  }
};

// The item-skill cast module: records "BeginCast" (skill, item, container,
// index, sub); cast records set by host.set_cast_record; "GetTargetKind".
class CItemSkillCastStandIn : public TItemHostModule<IItemSkillCast> {
 public:
  using TItemHostModule::TItemHostModule;
  const void* GetCastRecord(int nSkillId) override;
  int GetTargetKind(const void*) override { return Int("GetTargetKind"); }
  void BeginCast(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer) override;
  void SetCastRecord(int nSkillId, std::string record);
  void Reset() { m_records.clear(); }

 private:
  std::map<int, std::string> m_records;
};

// The per-character choices: the text "Choice:<key>", null when unset.
class CChoiceStoreStandIn : public TItemHostModule<IChoiceStore> {
 public:
  using TItemHostModule::TItemHostModule;
  const char* GetChoice(const char* szKey) override;
};

}  // namespace harness
