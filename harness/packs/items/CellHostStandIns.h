#pragma once
// The host modules the item cell drawing asks besides the shared table:
// the sub-bag state, the item shown in container 86 and the item marker.
// Each records its calls under its key and answers what a test sets
// (host.set_answer(key, op, value)) unless said otherwise.
#include <cstdint>
#include <string>

#include "harness/packs/items/ItemHostStandIns.h"
#include "host/world/CellHostModules.h"

namespace harness {

class CRegistry;

// "IsSubBagOpen<n>" (default 0).
class CSubBagStateStandIn : public TItemHostModule<ISubBagState> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsSubBagOpen(int nSubBag) override;
};

// The item a test sets (none at first); not recorded.
class CShownItemStandIn : public TItemHostModule<IShownItemHolder> {
 public:
  using TItemHostModule::TItemHostModule;
  IItemInstance* GetShownItem() override { return m_pItem; }
  void SetShownItem(IItemInstance* pItem) { m_pItem = pItem; }

 private:
  IItemInstance* m_pItem = nullptr;
};

// "Accepts<item id>" (default 0); records "Accepts" (id, name).
class CItemMarkerStandIn : public TItemHostModule<IItemMarker> {
 public:
  using TItemHostModule::TItemHostModule;
  bool Accepts(int nItemId, const char* szSubTypeName) override;
};

struct stCellHostStandIns {
  explicit stCellHostStandIns(CRecorder& recorder);
  void Register(CRegistry& registry);

  CSubBagStateStandIn subBags;
  CShownItemStandIn shownItem;
  CItemMarkerStandIn marker;
};

}  // namespace harness
