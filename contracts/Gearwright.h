#pragma once
// What the other deliverables (and the equipment tools among themselves)
// call of the equipment deliverable: the own interface of each of its
// twenty modules, in slot order after the seventeen module operations, and
// the records those operations hand out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/core/Module.h"

class IItemInstance;

// "Gearwright.EquipRefine" (key stored scrambled)
class IEquipRefine : public IModule {
 public:
  // nMode 0 refining, 1 the family refining.
  virtual void OpenRefineDlg(int nMode) = 0;
  virtual bool IsRefineDlgOpen() = 0;
};

// "Gearwright.EquipBeset" (key stored scrambled)
class IEquipBeset : public IModule {
 public:
  // Arms the gem inlay mode: 1 when it was armed, 0 when refused.
  virtual int StartBeset() = 0;
  virtual bool IsBesetMode() = 0;
};

// "Gearwright.EquipCardCompose" (key stored scrambled)
class IEquipCardCompose : public IModule {
 public:
  // nMode 0 gem composing, 1 card composing.
  virtual void OpenComposeDlg(int nMode) = 0;
  virtual bool IsComposeDlgOpen() = 0;
};

// "Gearwright.EquipCardDecompose" (key stored scrambled)
class IEquipCardDecompose : public IModule {
 public:
  virtual void OpenDecomposeDlg() = 0;
  virtual bool IsDecomposeDlgOpen() = 0;
};

// "Gearwright.EquipEmbroider"
class IEquipEmbroider : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};

// "Gearwright.EquipGodBlessCast". The item use flow asks IsDlgOpen before
// it uses a clicked bag item and leaves the click to the dialog while it
// answers true.
class IEquipGodBlessCast : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};

// A row of the exchange rule table (resource table 40), as FindRuleById
// and FindRuleByMaterial hand it out: int32 key at 0; four material
// entries of 32 bytes from 4, each starting with an int32 item id; byte
// 133 the default card kind; card entries {int32 id, int16 count} at 134
// and 140. Owned by the table.
namespace exchange_rule {
constexpr std::size_t kAtKey = 0, kAtMaterials = 4, kMaterialSize = 32, kMaterialCount = 4, kAtCardKind = 133,
                      kAtCard1 = 134, kAtCard2 = 140, kSize = 146;
}  // namespace exchange_rule

// "Gearwright.EquipExchange"
class IEquipExchange : public IModule {
 public:
  // The first rule whose key is nId / one of whose materials is nId; null
  // when none. The row has at least exchange_rule::kSize bytes.
  virtual const unsigned char* FindRuleById(int nId) = 0;
  virtual const unsigned char* FindRuleByMaterial(int nId) = 0;
  virtual int GetChosenItemId() = 0;
};

// "Gearwright.EquipAttrMerge"
class IEquipAttrMerge : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};

// "Gearwright.EquipRaise"
class IEquipRaise : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};

// "Gearwright.FightingCapabilitySystem"
class IFightingCapabilitySystem : public IModule {
 public:
  // Recomputes the fighting capability of the player (bSelf 1) or of the
  // inspected actor (0) and returns the new total. The login manager
  // calls it with 1 at every logout.
  virtual int RecalcFightingCapability(int bSelf) = 0;
  virtual int GetBaseCapability() = 0;
  virtual int GetEquipCapability() = 0;
  virtual int GetCapabilityByKind(int nKind, bool bOwn) = 0;
  // The own extra total (kinds 12, 11, 10, 6, 3, 2, 0).
  virtual int GetExtraCapability() = 0;
  virtual int GetPetCapability() = 0;
  virtual int CalcEquipItemCapability(IItemInstance* pItem, int bStore, int nSet, int bSelf) = 0;
  virtual int CalcPetItemCapability(IItemInstance* pItem, int* pOut1, int* pSkillPart, int* pLevelPart, int nFlag) = 0;
  // CalcPetItemCapability for the item in pet container 8 at nCell.
  virtual int GetPetCapabilityAt(int nCell, int* pOut1, int* pSkillPart, int* pLevelPart) = 0;
  // The score of any item by its kind.
  virtual int GetItemCapability(IItemInstance* pItem, int nA, int nB) = 0;
  // Recomputes the own score and rebuilds both panels; 0.
  virtual int RecalcAll() = 0;
};

// "Gearwright.HpMpContainer": the HP/MP reserve bead.
class IHpMpContainer : public IModule {
 public:
  // A bead's bag cell (or -1 to clear it); bQuiet leaves the timers at 0.
  // False when the cell holds no bead; callers that need no answer ignore it.
  virtual bool SetContainerItem(int nBagIndex, bool bQuiet) = 0;
  virtual bool HasContainerItem() = 0;
  // -1: refill at the NPC; a bag cell: ask the server to set that bead.
  virtual void SendContainerRequest(int nBagIndex) = 0;
  virtual void SendTakeOffRequest() = 0;
  // The money needed to fill all four reserves with price set nPriceSet.
  virtual int GetRefillCost(std::uint8_t nPriceSet) = 0;
  // nKind 101 actor HP, 102 actor MP, 103 pet HP, 104 pet MP; 0 for
  // other kinds or without a bead.
  virtual int GetReserve(int nKind) = 0;
  virtual int GetContainerBagIndex() = 0;  // -1 when no bead is set
};

// The reputation values by type (1..99 used).
struct stReputationInfo {
  std::int32_t anValue[100] = {};
};
static_assert(sizeof(stReputationInfo) == 400, "100 reputation values");

// A row of the reputation description table, as the reputation queries
// hand it out: int32 type at 0 (the key), the name at 4, the int32 value
// at 1320, five level entries {char name[32], int32 upper} from 1372.
// Owned by the table.
namespace reputation_entry {
constexpr std::size_t kAtType = 0, kAtName = 4, kNameWidth = 1316, kAtValue = 1320, kAtLevels = 1372,
                      kLevelSize = 36, kLevelCount = 5, kLevelNameWidth = 32, kSize = 1552;
}  // namespace reputation_entry

// "Gearwright.ReputationSystem" (the host names it)
class IReputationSystem : public IModule {
 public:
  virtual void SetReputationInfo(stReputationInfo info) = 0;
  virtual const int* GetReputationInfo() = 0;
  // The level name of a value of a type, in a buffer the next call reuses.
  virtual const char* GetReputationLevelText(int nType, int nValue) = 0;
  virtual int GetReputation(int nIndex) = 0;
  // The int32 at 1320 of the description row of that type, -1 when none.
  virtual int GetReputationValueByKey(int nKey) = 0;
  // Appends every description row in table order; the number appended
  // minus 1 (-1 when none).
  virtual int CollectReputationEntries(std::vector<const unsigned char*>* pEntries) = 0;
  virtual const unsigned char* FindReputationEntry(int nKey) = 0;
};

// "Gearwright.EquipSuitSystem"
class IEquipSuitSystem : public IModule {
 public:
  // 1 when an item with that unique id is worn or in the bag.
  virtual int HasItem(int nIdLo, int nIdHi) = 0;
  // 1 and the first position of that unique id (worn first when
  // bWornToo, then the bag); *pSub is 0.
  virtual int FindItem(int nIdLo, int nIdHi, int* pContainer, int* pSub, int* pIndex, bool bWornToo) = 0;
  virtual int GetSuitOfKey(unsigned nKey) = 0;
  virtual void SetSuitKey(unsigned nKey, int nIndex) = 0;
  virtual int GetScriptOption() = 0;
  virtual int GetWearCheckResult() = 0;
  virtual int SelectSuitByKey(unsigned nKey) = 0;
  virtual void SendWearRequest() = 0;
  // Passes the value to the suit display and redraws it; the item logic
  // calls it after message 15 operation 41.
  virtual void RefreshSuitDisplay(signed char nValue) = 0;
};

// "Gearwright.EquipSplit"
class IEquipSplit : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};

// "Gearwright.StoneSplit"
class IStoneSplit : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};

// "Gearwright.EquipUpdateSkill"
class IEquipUpdateSkill : public IModule {
 public:
  virtual void OpenUpdateSkillDlg() = 0;
  virtual bool IsUpdateSkillDlgOpen() = 0;
};

// "Gearwright.EquipXianli"
class IEquipXianli : public IModule {
 public:
  virtual void OpenXianliWashDlg() = 0;
  virtual void OpenXianliStackDlg() = 0;
  virtual bool IsXianliDlgOpen() = 0;
};

// The NPC dialog's menu record as the host hands it to BuildNpcMenu:
// entries of kNpcMenuEntrySize bytes, at most nCapacity of them.
constexpr std::size_t kNpcMenuEntrySize = 23108;
// The fields of an entry: int32 0 at 0, the int32 command id at 4, the
// caption in 1024 bytes from 8, then int32 values: the caption's index,
// the menu group, 0, 0 and 3.
namespace npc_menu_entry {
constexpr std::size_t kAtZero = 0, kAtCommand = 4, kAtCaption = 8, kCaptionWidth = 1024;
constexpr std::size_t kAtCaptionIndex = 23080, kAtGroup = 23084, kAtZero2 = 23088, kAtZero3 = 23092,
                      kAtThree = 23096;
}  // namespace npc_menu_entry
struct stNpcMenuRecord {
  std::int32_t nCount = 0;
  std::int32_t nCapacity = 0;
  unsigned char* pEntries = nullptr;  // nCapacity * kNpcMenuEntrySize bytes
};

// "Gearwright.EquipOther"
class IEquipOther : public IModule {
 public:
  virtual bool CheckItemUnbound(int nUnused, int nContainer, int nIndex) = 0;
  virtual bool IsWareMode() = 0;
  virtual bool SetWareMode(bool bOn) = 0;
  virtual bool IsEquipSkillMode() = 0;
  virtual void BuildNpcMenu(stNpcMenuRecord* pMenu, int nNpcId, bool bAsk, int nFunction) = 0;
};

// "Gearwright.EquipAttrRepair"
class IEquipAttrRepair : public IModule {
 public:
  virtual bool IsDlgOpen() = 0;
};

// "Gearwright.EquipLock"
class IEquipLock : public IModule {
 public:
  virtual void DoNothing() = 0;
  virtual bool IsLockMode() = 0;
};
