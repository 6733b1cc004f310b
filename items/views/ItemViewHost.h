#pragma once
// What the item views need of the item-logic module: the item storage,
// the record tables, the timed views, events, the icon factory and the
// small drawing helpers. The item-logic module is the one host; views find
// it at construction (ItemViewHost) as the Parts have them take the
// module's singleton.
#include <cstdint>

#include "host/core/HostTypes.h"

class CItemRecords;
class IActor;
class IDrawDevice;
class IItem;
class IItemIcon;
class IItemSystem;
class IItemwise;
class IModuleMgr;
class IResourcePresence;
struct stItemCell;
struct stItemModules;

class IItemViewHost {
 public:
  virtual IItemSystem* ItemSystem() = 0;
  virtual CItemRecords& Records() = 0;
  // The module manager the icons are made on and unloaded from.
  virtual IModuleMgr* IconFactory() = 0;
  virtual IResourcePresence* ResourcePresence() = 0;
  virtual IDrawDevice* DrawDevice() = 0;
  virtual IActor* MainActor() = 0;
  // The timed views ticked every frame; a view joins at most once.
  virtual void AddTimedItem(IItem* pView) = 0;
  virtual void RemoveTimedItem(IItem* pView) = 0;
  // Through the item-logic module (IModule::SendEvent / PostEvent).
  virtual int SendItemEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4) = 0;
  // Drawing helpers of the cell drawing.
  virtual void DrawCellAnimation(IItemIcon* pIcon, const stItemCell* pCell, bool bMode2, std::uint32_t nTint) = 0;
  virtual void DrawGrayMask(const stItemCell* pCell) = 0;
  virtual int DrawStackCount(const stItemCell* pCell, unsigned nCount, int nColor, bool bAbbreviate) = 0;
  // True when the player exists and its level lies within the bounds (a
  // bound of 0 or less is open).
  virtual bool IsPlayerLevelInRange(int nMin, int nMax) = 0;
  // The module's own interface (names, checks, set evaluation, cool-downs).
  virtual IItemwise* ItemLogic() = 0;
  // The host modules of the shared module table (items/itemwise/ItemShared.h).
  virtual const stItemModules& HostModules() = 0;
  // The player's pet in the world, or null.
  virtual IActor* MainPet() = 0;
  // The dim mark of the cell drawing over an unusable item.
  virtual void DrawDimMark(const stItemCell* pCell) = 0;
  // True when the worn equipment holds an item of that id.
  virtual bool HasWornItem(int nId) = 0;

 protected:
  ~IItemViewHost() = default;
};

// The item-logic module the views of this deliverable work for; null
// before it is built and after it is destroyed.
IItemViewHost* ItemViewHost();
void SetItemViewHost(IItemViewHost* pHost);
