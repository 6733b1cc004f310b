// The operations of the equipment modules' contracts (contracts/Gearwright.h)
// for host.call(key, op, ...), one table per module: items are named as
// harness/packs/items/ContractItemArgs.h says, the rows of the exchange
// rules and of the reputation table come back as bytes, the NPC menu as
// its count and entries.
#include <algorithm>
#include <vector>

#include "contracts/Gearwright.h"
#include "harness/core/Registry.h"
#include "harness/neighbours/Contracts.h"
#include "harness/packs/items/ContractItemArgs.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// The 100 values, nil without them.
int GetReputationInfo(lua_State* L, IReputationSystem* p, int, stCallError&) {
  // The module keeps ownership of the values; they are only read here.
  const int* pValues = p->GetReputationInfo();
  if (pValues == nullptr) {
    // Pushing nil keeps the result count at one in both cases, so a script can test the value
    // directly.
    lua_pushnil(L);
    return 1;
  }
  // The interface returns a bare pointer without a length, so the module must supply at least 100
  // ints whenever it does not return null.
  return PushIntList(L, pValues, 100);
}

// -> the answer, the rows appended (bytes each).
int CollectReputationEntries(lua_State* L, IReputationSystem* p, int, stCallError&) {
  // The vector holds borrowed pointers into the module's table, and nothing here frees them.
  std::vector<const unsigned char*> entries;
  // The call has to come before the table is created, because it fills the vector whose size is
  // used there. Its answer is pushed first and so becomes the first result, even when it is
  // negative and no rows were added.
  lua_pushnumber(L, p->CollectReputationEntries(&entries));
  lua_createtable(L, static_cast<int>(entries.size()), 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PushBytes(L, entries[i], reputation_entry::kSize);
    // With the row's bytes on top, the table lies at -2. The call pops the bytes, which leaves the
    // table on top for the next round. Lua lists start at 1, so entries[0] goes to slot 1.
    lua_rawseti(L, -2, static_cast<int>(i) + 1);
  }
  return 2;
}

// (capacity, npc, ask, function) -> the entry count, the entries as bytes.
int BuildNpcMenu(lua_State* L, IEquipOther* p, int a, stCallError& error) {
  // The most entries a script can ask for; the buffer below is sized for it.
  constexpr int kRoom = 16;
  TArg<int> capacity, npc, function;
  TArg<bool> ask;
  // Set before the read, so 4 stands unless Read replaces it.
  capacity.value = 4;
  // The offsets follow the script's argument order, in which ask lies at a + 2 between npc and
  // function. A return of -1 reports the failure, with the details left in error.
  if (!capacity.Read(L, a, error) || !npc.Read(L, a + 1, error) || !function.Read(L, a + 3, error)) return -1;
  ask.Read(L, a + 2, error);
  // Sized for the full 16 entries whatever capacity is asked for, and zeroed so that an entry the
  // module counts but does not fill comes back as zero bytes.
  std::vector<unsigned char> entries(static_cast<std::size_t>(kRoom) * kNpcMenuEntrySize, 0);
  stNpcMenuRecord menu;
  // Keeps the capacity told to the module within the buffer: 20 becomes 16 and -3 becomes 0.
  menu.nCapacity = std::clamp(capacity.Get(), 0, kRoom);
  // Points into the local vector, so the module may use it only during the call below.
  menu.pEntries = entries.data();
  p->BuildNpcMenu(&menu, npc.Get(), ask.Get(), function.Get());
  // The count is passed on as the module left it, while the byte string is cut to the capacity.
  // With a capacity of 4 and a count of 6, the script gets 6 and four entries.
  lua_pushnumber(L, menu.nCount);
  // Lua copies the bytes, so the vector can go when this function returns. The explicit length
  // matters because the entries may contain zero bytes.
  lua_pushlstring(L, reinterpret_cast<const char*>(entries.data()),
                  static_cast<std::size_t>(std::clamp(menu.nCount, 0, menu.nCapacity)) * kNpcMenuEntrySize);
  return 2;
}

// Each row names an operation and then its arguments in the order of the call, with an empty
// string where it takes none. A change in an operation's parameters has to be followed here.
const stOpRow kEquipRefineRows[] = {
    MV_OP(IEquipRefine, OpenRefineDlg, "mode"),
    MV_OP(IEquipRefine, IsRefineDlgOpen, ""),
};

const stOpRow kEquipBesetRows[] = {
    MV_OP(IEquipBeset, StartBeset, ""),
    MV_OP(IEquipBeset, IsBesetMode, ""),
};

const stOpRow kEquipCardComposeRows[] = {
    MV_OP(IEquipCardCompose, OpenComposeDlg, "mode"),
    MV_OP(IEquipCardCompose, IsComposeDlgOpen, ""),
};

const stOpRow kEquipCardDecomposeRows[] = {
    MV_OP(IEquipCardDecompose, OpenDecomposeDlg, ""),
    MV_OP(IEquipCardDecompose, IsDecomposeDlgOpen, ""),
};

const stOpRow kEquipEmbroiderRows[] = {
    MV_OP(IEquipEmbroider, IsDlgOpen, ""),
};

const stOpRow kEquipGodBlessCastRows[] = {
    MV_OP(IEquipGodBlessCast, IsDlgOpen, ""),
};

// Both rule lookups return a bare pointer to a rule, so their rows carry the number of bytes to
// copy out. The chosen item id is a plain number and needs no size.
const stOpRow kEquipExchangeRows[] = {
    MV_OP_BYTES(IEquipExchange, FindRuleById, "id", exchange_rule::kSize),
    MV_OP_BYTES(IEquipExchange, FindRuleByMaterial, "id", exchange_rule::kSize),
    MV_OP(IEquipExchange, GetChosenItemId, ""),
};

const stOpRow kEquipAttrMergeRows[] = {
    MV_OP(IEquipAttrMerge, IsDlgOpen, ""),
};

const stOpRow kEquipRaiseRows[] = {
    MV_OP(IEquipRaise, IsDlgOpen, ""),
};

// The names out1, skillPart and levelPart belong to int pointers that the operation can write
// through, not to input values.
const stOpRow kFightingCapabilitySystemRows[] = {
    MV_OP(IFightingCapabilitySystem, RecalcFightingCapability, "self"),
    MV_OP(IFightingCapabilitySystem, GetBaseCapability, ""),
    MV_OP(IFightingCapabilitySystem, GetEquipCapability, ""),
    MV_OP(IFightingCapabilitySystem, GetCapabilityByKind, "kind, own"),
    MV_OP(IFightingCapabilitySystem, GetExtraCapability, ""),
    MV_OP(IFightingCapabilitySystem, GetPetCapability, ""),
    MV_OP(IFightingCapabilitySystem, CalcEquipItemCapability, "item, store, set, self"),
    MV_OP(IFightingCapabilitySystem, CalcPetItemCapability, "item, out1, skillPart, levelPart, flag"),
    MV_OP(IFightingCapabilitySystem, GetPetCapabilityAt, "cell, out1, skillPart, levelPart"),
    MV_OP(IFightingCapabilitySystem, GetItemCapability, "item, a, b"),
    MV_OP(IFightingCapabilitySystem, RecalcAll, ""),
};

// The index here is a bag index, the same value that GetContainerBagIndex gives back.
const stOpRow kHpMpContainerRows[] = {
    MV_OP(IHpMpContainer, SetContainerItem, "index, quiet"),
    MV_OP(IHpMpContainer, HasContainerItem, ""),
    MV_OP(IHpMpContainer, SendContainerRequest, "index"),
    MV_OP(IHpMpContainer, SendTakeOffRequest, ""),
    MV_OP(IHpMpContainer, GetRefillCost, "set"),
    MV_OP(IHpMpContainer, GetReserve, "kind"),
    MV_OP(IHpMpContainer, GetContainerBagIndex, ""),
};

// Two rows use the functions above, since an array of 100 values and a filled vector need their
// own conversion to Lua. FindReputationEntry returns one row by pointer, so the byte form with the
// same kSize is enough.
const stOpRow kReputationSystemRows[] = {
    MV_OP(IReputationSystem, SetReputationInfo, "info"),
    MV_OP_FN(IReputationSystem, GetReputationInfo, "", &GetReputationInfo),
    MV_OP(IReputationSystem, GetReputationLevelText, "type, value"),
    MV_OP(IReputationSystem, GetReputation, "index"),
    MV_OP(IReputationSystem, GetReputationValueByKey, "key"),
    MV_OP_FN(IReputationSystem, CollectReputationEntries, "", &CollectReputationEntries),
    MV_OP_BYTES(IReputationSystem, FindReputationEntry, "key", reputation_entry::kSize),
};

// For FindItem, container, sub and index are places the operation writes its result to, while lo,
// hi and worn are inputs.
const stOpRow kEquipSuitSystemRows[] = {
    MV_OP(IEquipSuitSystem, HasItem, "lo, hi"),
    MV_OP(IEquipSuitSystem, FindItem, "lo, hi, container, sub, index, worn"),
    MV_OP(IEquipSuitSystem, GetSuitOfKey, "key"),
    MV_OP(IEquipSuitSystem, SetSuitKey, "key, index"),
    MV_OP(IEquipSuitSystem, GetScriptOption, ""),
    MV_OP(IEquipSuitSystem, GetWearCheckResult, ""),
    MV_OP(IEquipSuitSystem, SelectSuitByKey, "key"),
    MV_OP(IEquipSuitSystem, SendWearRequest, ""),
    MV_OP(IEquipSuitSystem, RefreshSuitDisplay, "value"),
};

const stOpRow kEquipSplitRows[] = {
    MV_OP(IEquipSplit, IsDlgOpen, ""),
};

const stOpRow kStoneSplitRows[] = {
    MV_OP(IStoneSplit, IsDlgOpen, ""),
};

const stOpRow kEquipUpdateSkillRows[] = {
    MV_OP(IEquipUpdateSkill, OpenUpdateSkillDlg, ""),
    MV_OP(IEquipUpdateSkill, IsUpdateSkillDlgOpen, ""),
};

const stOpRow kEquipXianliRows[] = {
    MV_OP(IEquipXianli, OpenXianliWashDlg, ""),
    MV_OP(IEquipXianli, OpenXianliStackDlg, ""),
    MV_OP(IEquipXianli, IsXianliDlgOpen, ""),
};

// The first argument of CheckItemUnbound has only a dash for a name. BuildNpcMenu takes a capacity
// from the script where the interface takes a record, because the function above builds that
// record itself.
const stOpRow kEquipOtherRows[] = {
    MV_OP(IEquipOther, CheckItemUnbound, "-, container, index"),
    MV_OP(IEquipOther, IsWareMode, ""),
    MV_OP(IEquipOther, SetWareMode, "on"),
    MV_OP(IEquipOther, IsEquipSkillMode, ""),
    MV_OP_FN(IEquipOther, BuildNpcMenu, "capacity, npc, ask, function", &BuildNpcMenu),
};

const stOpRow kEquipAttrRepairRows[] = {
    MV_OP(IEquipAttrRepair, IsDlgOpen, ""),
};

const stOpRow kEquipLockRows[] = {
    MV_OP(IEquipLock, DoNothing, ""),
    MV_OP(IEquipLock, IsLockMode, ""),
};

}  // namespace

// These tables stand outside the unnamed namespace because other sources refer to them. A const
// object at namespace scope is local to its source by default; the extern declarations in
// Contracts.h give these external linkage, so a new table needs its declaration there too. The
// interface in the angle brackets must be the one its rows were written for.
const stContractTable kEquipRefineContract = MakeContractTable<IEquipRefine>("IEquipRefine", kEquipRefineRows);
const stContractTable kEquipBesetContract = MakeContractTable<IEquipBeset>("IEquipBeset", kEquipBesetRows);
const stContractTable kEquipCardComposeContract = MakeContractTable<IEquipCardCompose>("IEquipCardCompose", kEquipCardComposeRows);
const stContractTable kEquipCardDecomposeContract = MakeContractTable<IEquipCardDecompose>("IEquipCardDecompose", kEquipCardDecomposeRows);
const stContractTable kEquipEmbroiderContract = MakeContractTable<IEquipEmbroider>("IEquipEmbroider", kEquipEmbroiderRows);
const stContractTable kEquipGodBlessCastContract = MakeContractTable<IEquipGodBlessCast>("IEquipGodBlessCast", kEquipGodBlessCastRows);
const stContractTable kEquipExchangeContract = MakeContractTable<IEquipExchange>("IEquipExchange", kEquipExchangeRows);
const stContractTable kEquipAttrMergeContract = MakeContractTable<IEquipAttrMerge>("IEquipAttrMerge", kEquipAttrMergeRows);
const stContractTable kEquipRaiseContract = MakeContractTable<IEquipRaise>("IEquipRaise", kEquipRaiseRows);
// The fighting capability, reputation and suit tables drop the word System that their interfaces,
// rows and keys carry.
const stContractTable kFightingCapabilityContract = MakeContractTable<IFightingCapabilitySystem>("IFightingCapabilitySystem", kFightingCapabilitySystemRows);
const stContractTable kHpMpContainerContract = MakeContractTable<IHpMpContainer>("IHpMpContainer", kHpMpContainerRows);
const stContractTable kReputationContract = MakeContractTable<IReputationSystem>("IReputationSystem", kReputationSystemRows);
const stContractTable kEquipSuitContract = MakeContractTable<IEquipSuitSystem>("IEquipSuitSystem", kEquipSuitSystemRows);
const stContractTable kEquipSplitContract = MakeContractTable<IEquipSplit>("IEquipSplit", kEquipSplitRows);
const stContractTable kStoneSplitContract = MakeContractTable<IStoneSplit>("IStoneSplit", kStoneSplitRows);
const stContractTable kEquipUpdateSkillContract = MakeContractTable<IEquipUpdateSkill>("IEquipUpdateSkill", kEquipUpdateSkillRows);
const stContractTable kEquipXianliContract = MakeContractTable<IEquipXianli>("IEquipXianli", kEquipXianliRows);
const stContractTable kEquipOtherContract = MakeContractTable<IEquipOther>("IEquipOther", kEquipOtherRows);
const stContractTable kEquipAttrRepairContract = MakeContractTable<IEquipAttrRepair>("IEquipAttrRepair", kEquipAttrRepairRows);
const stContractTable kEquipLockContract = MakeContractTable<IEquipLock>("IEquipLock", kEquipLockRows);

void RegisterGearwrightContracts(CRegistry& registry) {
  registry.AddContract(keys::kEquipRefine, &kEquipRefineContract);
  registry.AddContract(keys::kEquipBeset, &kEquipBesetContract);
  registry.AddContract(keys::kEquipCardCompose, &kEquipCardComposeContract);
  registry.AddContract(keys::kEquipCardDecompose, &kEquipCardDecomposeContract);
  registry.AddContract(keys::kEquipEmbroider, &kEquipEmbroiderContract);
  registry.AddContract(keys::kEquipGodBlessCast, &kEquipGodBlessCastContract);
  registry.AddContract(keys::kEquipExchange, &kEquipExchangeContract);
  registry.AddContract(keys::kEquipAttrMerge, &kEquipAttrMergeContract);
  registry.AddContract(keys::kEquipRaise, &kEquipRaiseContract);
  registry.AddContract(keys::kFightingCapabilitySystem, &kFightingCapabilityContract);
  registry.AddContract(keys::kHpMpContainer, &kHpMpContainerContract);
  registry.AddContract(keys::kReputationSystem, &kReputationContract);
  registry.AddContract(keys::kEquipSuitSystem, &kEquipSuitContract);
  registry.AddContract(keys::kEquipSplit, &kEquipSplitContract);
  registry.AddContract(keys::kStoneSplit, &kStoneSplitContract);
  registry.AddContract(keys::kEquipUpdateSkill, &kEquipUpdateSkillContract);
  registry.AddContract(keys::kEquipXianli, &kEquipXianliContract);
  registry.AddContract(keys::kEquipOther, &kEquipOtherContract);
  registry.AddContract(keys::kEquipAttrRepair, &kEquipAttrRepairContract);
  registry.AddContract(keys::kEquipLock, &kEquipLockContract);
}

}  // namespace harness
