#pragma once
// The operation tables of the contracts (contracts/), one per interface in
// the order of its header: host.call reaches every operation through them,
// for the loaded deliverable and for its neighbour stand-in, and the
// neighbours label what they record with their argument names. Each
// neighbour registers the tables of its contract under its keys.
#include "harness/core/ContractCall.h"

namespace harness {

// contracts/Logonry.h
extern const stContractTable kLoginMgrContract;
// contracts/Playcore.h
extern const stContractTable kPlaycoreContract;
extern const stContractTable kClientDownloadContract;
// contracts/Itemwise.h: the item views (reached through their cell), the
// satellites and the item-logic module.
extern const stContractTable kItemViewContract;
extern const stContractTable kBaseItemContract;
extern const stContractTable kExpendItemContract;
extern const stContractTable kRideItemContract;
extern const stContractTable kSkillItemContract;
extern const stContractTable kEquipItemContract;
extern const stContractTable kPetItemContract;
extern const stContractTable kCardItemContract;
extern const stContractTable kBatRideContract;
extern const stContractTable kRefItemContract;
extern const stContractTable kCoolDownMgrContract;
extern const stContractTable kShortcutMgrContract;
extern const stContractTable kItemwiseContract;
// contracts/Gearwright.h, one per equipment module.
extern const stContractTable kEquipRefineContract;
extern const stContractTable kEquipBesetContract;
extern const stContractTable kEquipCardComposeContract;
extern const stContractTable kEquipCardDecomposeContract;
extern const stContractTable kEquipEmbroiderContract;
extern const stContractTable kEquipGodBlessCastContract;
extern const stContractTable kEquipExchangeContract;
extern const stContractTable kEquipAttrMergeContract;
extern const stContractTable kEquipRaiseContract;
extern const stContractTable kFightingCapabilityContract;
extern const stContractTable kHpMpContainerContract;
extern const stContractTable kReputationContract;
extern const stContractTable kEquipSuitContract;
extern const stContractTable kEquipSplitContract;
extern const stContractTable kStoneSplitContract;
extern const stContractTable kEquipUpdateSkillContract;
extern const stContractTable kEquipXianliContract;
extern const stContractTable kEquipOtherContract;
extern const stContractTable kEquipAttrRepairContract;
extern const stContractTable kEquipLockContract;
// contracts/Chartwise.h
extern const stContractTable kMapDataContract;
// contracts/Realmworks.h
extern const stContractTable kRealmworksContract;
extern const stContractTable kMV5VIPContract;
extern const stContractTable kHuShenTaiContract;

class CRegistry;
void RegisterLogonryContract(CRegistry& registry);
void RegisterPlaycoreContracts(CRegistry& registry);
void RegisterItemwiseContracts(CRegistry& registry);
void RegisterGearwrightContracts(CRegistry& registry);
void RegisterChartwiseContract(CRegistry& registry);
void RegisterRealmworksContracts(CRegistry& registry);

}  // namespace harness
