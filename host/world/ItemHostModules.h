#pragma once
// The host modules of the item logic's shared module table that have no
// header of their own. Keys in protocol/items/Keys.h; operations named by
// their number where the item logic knows them only by it. Modules that
// the item logic only tests for presence are kept as IModule.
#include <cstdint>

#include "host/core/Module.h"

class IActor;

class IItemInstance;
class IPet;

// Host modules that write tooltip lines of their own write them as one
// text (newline-separated) into the caller's buffer, terminated within
// nSize bytes, and return its length.

// The text module (entry 5): short texts shown to the player.
class ITextModule : public IModule {
 public:
  // Operation 17: shows a short text to the player.
  virtual void ShowText(const char* szText) = 0;
  // Operation 42: looks a name up in one of the name lists (0, 5, 6); the
  // entry's 64-bit id (0: not found) and its flag in *pFlag.
  virtual std::int64_t FindName(const char* szName, int* pFlag, int nList) = 0;
  // Operation 24: characters being typed in the chat input (0: none).
  virtual int GetInputLength() = 0;
  // Operation 26: told the record of a bag item the server sent.
  virtual void TakeItemData(const void* pData) = 0;
  // Operation 58: a numbered value of the character (an int16).
  virtual int GetRoleValue(int nWhich) = 0;
  // Operation 59: a record or a value handed over (nFlag 1).
  virtual void PassRecord(const void* pData, int nFlag) = 0;
  // Operation 29: the character's appearance record and its size (null
  // when there is none); the set evaluation reads its list of worn looks.
  virtual const void* GetAppearance(int* pSize) = 0;

 protected:
  ~ITextModule() = default;
};

// The toggle module (entry 7) asked by the item skills.
class IToggleModule : public IModule {
 public:
  // Operations 18 and 19: whether its panel is open, and opening it.
  virtual bool IsOpen() = 0;
  virtual void Open(int nHow) = 0;

 protected:
  ~IToggleModule() = default;
};

// The two tooltip modules (entries 9 and 27).
// The level source of tip module A (its operation 19).
class ITipLevelSource {
 public:
  // Operation 52: the level the level-range items compare with.
  virtual int GetLevel() = 0;

 protected:
  ~ITipLevelSource() = default;
};
class ITipModule : public IModule {
 public:
  // Operation 19: the level source, or null.
  virtual ITipLevelSource* GetLevelSource() = 0;

 protected:
  ~ITipModule() = default;
};
class ITipModuleB : public IModule {
 public:
  // Operation 27: told once when the item logic's start is done.
  virtual void OnItemLogicReady() = 0;

 protected:
  ~ITipModuleB() = default;
};

// The module told before a use (entry 12, its operation 22).
class IUseNotice : public IModule {
 public:
  // Operation 22: told a code before an item or skill is used.
  virtual void Notify(int nCode) = 0;

 protected:
  ~IUseNotice() = default;
};

// The third trade module (entry 18) and the NPC and player trades.
class ITradeStall : public IModule {
 public:
  // Operation 19: true while its trade is open.
  virtual bool IsTrading() = 0;
  // Operation 21: the time of the trade pair (CItemwise::SetTradePair).
  virtual void KeepTradeTime(int nTime) = 0;

 protected:
  ~ITradeStall() = default;
};
class ITradeNPCSystem : public IModule {
 public:
  // Operation 25.
  virtual bool IsTrading() = 0;
  // The price the trade NPC gives for an item; 0 when none.
  virtual int GetItemPrice(IItemInstance* pItem) = 0;
  // The value it keeps for an item id (the target lines of the tooltip);
  // -1 when none.
  virtual int GetItemValue(int nItemId) = 0;

 protected:
  ~ITradeNPCSystem() = default;
};
class ITradeP2PSystem : public IModule {
 public:
  // Operation 18.
  virtual bool IsTrading() = 0;

 protected:
  ~ITradeP2PSystem() = default;
};

// The map position module (entry 20).
class IMapPosition : public IModule {
 public:
  // Operation 27: true when an item may be dropped at the map point.
  virtual bool IsFree(int x, int y, int nRadius) = 0;

 protected:
  ~IMapPosition() = default;
};

// The equipment value module (entry 23).
class IEquipValue : public IModule {
 public:
  // Operation 11: the value of an equipment block (instance data from +16)
  // for the actor.
  virtual int Compute(IActor* pActor, const unsigned char* pBlock, int nValue) = 0;

 protected:
  ~IEquipValue() = default;
};

// The progress module of the use with progress (entry 25).
class IProgressModule : public IModule {
 protected:
  ~IProgressModule() = default;
};

// The shortcut-side module (entry 26): the host's own shortcut entries
// (kind 41) of the bar's cells.
class IShortcutSide : public IModule {
 public:
  // Operation 19: the entry of a bar cell, -1 when none.
  virtual int GetEntry(int nCell) = 0;
  // Operation 20: sets the entry of a bar cell.
  virtual void SetEntry(int nCell, int nId) = 0;
  // Operation 23: a bar cell was selected by its key.
  virtual void SelectCell(int nCell) = 0;
  // Operation 17: whether the module knows the item of that unique id.
  virtual bool KnowsItem(std::int64_t nUid) = 0;

 protected:
  ~IShortcutSide() = default;
};

// "SkillEngine" (entry 29).
class ISkillEngine : public IModule {
 public:
  // Operation 7: a skill (or skill group) put on the shortcut bar.
  virtual void AddShortcutSkill(int nSkill) = 0;

 protected:
  ~ISkillEngine() = default;
};

// "RideSystem" (entry 33): the mount cells (container 1907).
class IRideSystem : public IModule {
 public:
  // Operation 23: true while its dialog takes item clicks.
  virtual bool IsDialogOpen() = 0;
  // Operation 27: the instance in a mount cell, or null.
  virtual IItemInstance* GetMountItem(int nIndex) = 0;
  // Operation 26: true while the cell's item is in use as a mount.
  virtual bool IsCellInUse(int nContainer, int nIndex) = 0;

 protected:
  ~IRideSystem() = default;
};

// "AchieveSystem", "Petrune2.PetEquipLogic", "Landgrave.TerritoryAnimal",
// "Petrune2.PetRebirth", "BattleRideSystem", "Castmoor.PKLogic",
// "Castmoor.BehaviorStateMgr", "Tiefold.MentorUILogic" (entries 34, 35,
// 37, 38, 39, 43, 44, 45).
class IAchieveSystem : public IModule {
 public:
  // True when the achievement of that key is reached.
  virtual bool IsAchieved(int nKey) = 0;
  // A sofa room's owner shown (bLast: the last held room of the list).
  virtual void NoteRoomOwner(std::int64_t nOwnerId, bool bLast) = 0;
  // The character whose achievements the panel shows (flag 1: the growth
  // helper's fight-index record).
  virtual void SetTargetGid(std::int64_t nGid, int nFlag) = 0;

 protected:
  ~IAchieveSystem() = default;
};
class IPetEquipLogic : public IModule {
 public:
  // Operation 17: true while its dialog takes item clicks.
  virtual bool IsDialogOpen() = 0;
  // Operation 24: the extra value of a tool of sub-type 232.
  virtual int GetToolValue() = 0;

 protected:
  ~IPetEquipLogic() = default;
};
class ITerritoryAnimal : public IModule {
 public:
  // The lines it writes before and after the picture grid of a record.
  virtual int WriteHeadLines(const void* pRecord, char* pBuf, int nSize) = 0;
  virtual int WriteTailLines(const void* pRecord, char* pBuf, int nSize) = 0;
  // The picture grid of a record: rows of 8 bytes into pRows (room for
  // nMaxRows), *pRows and *pColumns the rows and columns used.
  virtual void FillPictureGrid(const void* pRecord, unsigned char* pGrid, int nMaxRows, int* pRows,
                               int* pColumns) = 0;

 protected:
  ~ITerritoryAnimal() = default;
};
class IPetRebirth : public IModule {
 public:
  // The text of a training level.
  virtual const char* GetTrainingText(int nLevel) = 0;

 protected:
  ~IPetRebirth() = default;
};
class IBattleRideSystem : public IModule {
 public:
  // Operation 19: the battle-mount section of the role data.
  virtual void TakeSection(const void* pSection) = 0;

 protected:
  ~IBattleRideSystem() = default;
};
class IPKLogic : public IModule {
 public:
  // Operation 29: non-zero while the player may not teleport.
  virtual int GetState() = 0;

 protected:
  ~IPKLogic() = default;
};
class IBehaviorStateMgr : public IModule {
 public:
  // Operation 26: the shown name of a behaviour state, or null.
  virtual const char* GetStateName(int nState, int nFlag) = 0;

 protected:
  ~IBehaviorStateMgr() = default;
};
class IMentorUILogic : public IModule {
 public:
  // Operation 18: true when the actor may be the target of a mentor item.
  virtual bool Accepts(std::int64_t nGid) = 0;
  // The two numbers it keeps for an item id.
  virtual void GetItemCounts(int nItemId, int* pFirst, int* pSecond) = 0;

 protected:
  ~IMentorUILogic() = default;
};

// "TrumpSystem" (entry 46): owner of container 31.
class ITrumpSystem : public IModule {
 public:
  // Operation 18: the owner under which container 31 is kept.
  virtual int GetTrumpOwner() = 0;
  // Operation 21: true while its dialog takes item clicks.
  virtual bool IsDialogOpen() = 0;
  // The level the player has reached with it (skill books of kind 5 above
  // it cannot be used yet).
  virtual int GetLevel() = 0;
  // Operation 17: the trump section of the role data.
  virtual void TakeSection(const void* pSection) = 0;
  // The two groups of tooltip lines it writes for an item.
  virtual int WriteTipLinesA(IItemInstance* pItem, char* pBuf, int nSize) = 0;
  virtual int WriteTipLinesB(IItemInstance* pItem, char* pBuf, int nSize) = 0;

 protected:
  ~ITrumpSystem() = default;
};

// The module asked whether an alternative icon's picture is present.
class IResourcePresence : public IModule {
 public:
  virtual bool IsPresent(int nResId) = 0;

 protected:
  ~IResourcePresence() = default;
};

// ---- the modules the item use asks (keys in protocol/Keys.h)

// The modules asked whether one of their dialogs takes an item click: the
// nine found through the module directory (operation 18, the ninth's
// operation 17) and "SkillSoulMgr" (operation 36).
class IUseDialog : public IModule {
 public:
  virtual bool IsDialogOpen() = 0;

 protected:
  ~IUseDialog() = default;
};

// The module that refuses equipment use while it answers true (operation 21).
class IEquipGuard : public IModule {
 public:
  virtual bool RefusesEquip() = 0;

 protected:
  ~IEquipGuard() = default;
};

// The gathering limits, under the key of the shared table's entry 21.
class IGatherModule : public IModule {
 public:
  // Operation 28: true when the template's gathering is limited.
  virtual bool IsLimited(int nTemplateId) = 0;
  // Operation 27: the gatherings left at the template.
  virtual int GetRemaining(int nTemplateId) = 0;

 protected:
  ~IGatherModule() = default;
};

// The map view of the ground target (operation 8: its origin on screen).
class IMapView : public IModule {
 public:
  virtual void GetOrigin(int* pX, int* pY) = 0;

 protected:
  ~IMapView() = default;
};

// The cast module of item skills, found through the module directory.
class IItemSkillCast : public IModule {
 public:
  // Operation 5: its skill record of a skill id (the target rules), or null.
  virtual const void* GetCastRecord(int nSkillId) = 0;
  // Operation 7: the target kind of such a record (2: any target).
  virtual int GetTargetKind(const void* pCastRecord) = 0;
  // Operations 18 to 22: the item cast being started.
  virtual void BeginCast(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer) = 0;

 protected:
  ~IItemSkillCast() = default;
};

// The per-character choices (operation 17: the text kept under a key, or
// null).
class IChoiceStore : public IModule {
 public:
  virtual const char* GetChoice(const char* szKey) = 0;

 protected:
  ~IChoiceStore() = default;
};

// The role-data module (key stored scrambled): the role data block of a
// world entry.
class IRoleData : public IModule {
 public:
  // Operation 22: the block (item_role::kSize bytes, protocol/items/ItemOps.h)
  // for the first parameter of (2700, 3); null when there is none.
  virtual const unsigned char* GetRoleData(EventParam nParam) = 0;
  // The block's pet-capacity byte (item_role::items::kPetCapacity of the
  // item section), written when the server changes the pet cells.
  virtual void SetPetCapacity(int nCells) = 0;

 protected:
  ~IRoleData() = default;
};

// The pet module (key stored scrambled): fills the pet containers 8 and 9.
class IPetModule : public IModule {
 public:
  // Operation 36: the pet part of the role data's item section (from its
  // pet capacity byte on).
  virtual void TakePetSection(const void* pSection) = 0;
  // The pet object of a pet cell (nFlag 0), or null; its equipment item in a slot (0..7), or null.
  virtual IPet* GetPet(int nIndex, int nFlag) = 0;
  virtual IItemInstance* GetPetEquip(int nIndex, int nSlot) = 0;

 protected:
  ~IPetModule() = default;
};

// The module told when the server sent the worn equipment (key stored
// scrambled).
class IWornNotice : public IModule {
 public:
  // Operation 27.
  virtual void OnWornChanged() = 0;

 protected:
  ~IWornNotice() = default;
};

// The pet panel (key stored scrambled), asked after the server sent the
// pet blocks 33 and 36 of a reply.
class IPetPanel : public IModule {
 public:
  // Operation 7: an event-shaped question; the answer is passed on.
  virtual EventParam Ask(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4) = 0;
  // Operation 17.
  virtual void Refresh(int nFlag) = 0;

 protected:
  ~IPetPanel() = default;
};

// The riding module (key stored scrambled).
class IRidingModule : public IModule {
 public:
  // Operation 17: 2 while the player rides.
  virtual int GetRideState() = 0;
  // Operation 19: the unique id of the mount item ridden.
  virtual std::int64_t GetRiddenUid() = 0;

 protected:
  ~IRidingModule() = default;
};

// The 400-byte record at the end of the role data, handed over by value.
struct stRoleExtraRecord {
  unsigned char bytes[400];
};

// The module that takes it (key stored scrambled).
class IRoleExtra : public IModule {
 public:
  // Operation 17.
  virtual void TakeRecord(stRoleExtraRecord record) = 0;

 protected:
  ~IRoleExtra() = default;
};

// ---- the modules the moves, the arrangement and the drag-and-drop ask
// (keys stored scrambled, protocol/Keys.h)

// A host dialog asked whether it is open (operation 18): the three that
// stop a bag arrangement and the trade dialog of the hover.
class IOpenQuery : public IModule {
 public:
  virtual bool IsOpen() = 0;

 protected:
  ~IOpenQuery() = default;
};

// The module asked before a free action (operation 19: non-zero while the
// character is bound to an action of its own).
class IActionGuard : public IModule {
 public:
  virtual int IsActing() = 0;

 protected:
  ~IActionGuard() = default;
};

// The dialog that takes a confirmed equip while it is open.
class IEquipDialog : public IModule {
 public:
  // Operation 21.
  virtual bool IsOpen() = 0;
  // Operation 24: the confirmed equip goes to the dialog.
  virtual void TakeEquip() = 0;

 protected:
  ~IEquipDialog() = default;
};

// The entries of the UI elements 44 and 1971 that can be dropped onto the
// shortcut bar.
class IElementEntries : public IModule {
 public:
  // Operation 28: the entry at a cell of an element (-1: none).
  virtual int GetEntry(int nElement, int nIndex) = 0;
  // Operation 29: the skill id of an entry.
  virtual int GetEntryId(int nEntry) = 0;

 protected:
  ~IElementEntries() = default;
};

// A number shown as the tip of an empty cell (containers 84 and 1204).
class ITipValue : public IModule {
 public:
  virtual int GetTipValue() = 0;

 protected:
  ~ITipValue() = default;
};
