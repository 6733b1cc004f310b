#pragma once
// The host's item service and stat module as the game logic uses them:
// icons by kind and id, the item under the cursor or shown in a control,
// set-group stat entries, and the character's stats computed with an item.
// Both keys are stored scrambled (protocol/Keys.h).
#include "host/core/Module.h"

class IImage;
class IUIControl;

// An item as the game logic compares it.
struct stItemRef {
  int nContainer = 0;       // container type (3 = worn equipment)
  int nIndex = 0;           // cell
  bool bEquipment = false;  // an equipment item
  int nRecordKey = 0;       // the item's value 4: key of its record in table 9
  int nIconId = 0;          // id of its icon (icon kind 9)
  int nItemId = 0;          // the item id (0 = none)
};

class IItemService : public IModule {
 public:
  // The icon of that kind and id, owned by the service; null when none.
  // bFlag selects the marked form.
  virtual IImage* GetIcon(int nKind, int nId, bool bFlag) = 0;
  // The item under the cursor; false when there is none.
  virtual bool GetHoveredItem(stItemRef* pOut) = 0;
  // The worn item (container 3) at the place where the item would be worn.
  virtual bool GetWornItemFor(const stItemRef& item, stItemRef* pOut) = 0;
  // The item a UI control shows; false when none.
  virtual bool GetControlItem(IUIControl* pControl, stItemRef* pOut) = 0;
  // Copies up to nMax 4-byte stat entries of a set group {stat byte, type
  // byte, int16 value}; returns the number copied.
  virtual int GetGroupStats(int nGroup, unsigned char* pOut, int nMax) = 0;
};

class IStatModule : public IModule {
 public:
  // Stat nStat of the character computed with the item's attribute block
  // in place of what is worn there (null: as worn).
  virtual int GetStatWith(int nStat, const stItemRef* pItem) = 0;
  // The item's own contribution to the stat.
  virtual int GetItemContribution(int nStat, const stItemRef& item) = 0;
  // The effect of the item on the stat (item effects, not attributes).
  virtual int GetItemEffect(int nStat, const stItemRef& item) = 0;
  // True when the character's stat has reached its maximum.
  virtual bool IsStatAtMax(int nStat) = 0;
};
