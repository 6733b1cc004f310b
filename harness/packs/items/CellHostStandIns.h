#pragma once
// The host modules the item cells, the working panel and the equipment
// sets ask: the text module's appearance record, the shortcut-side
// module's known items, the sub-bag state, the item shown in container 86
// and the item marker. Each records its calls under its key and answers
// what a test sets (host.set_answer(key, op, value)) unless said otherwise.
#include <cstdint>
#include <string>

#include "harness/packs/items/ItemHostStandIns.h"
#include "host/world/CellHostModules.h"

namespace harness {

class CRegistry;

// The text module (entry 5): the appearance record a test sets (none at
// first); records "GetAppearance".
class CTextModuleStandIn : public TItemHostModule<ITextModule> {
 public:
  using TItemHostModule::TItemHostModule;
  const void* GetAppearance(int* pSize) override;
  void SetAppearance(std::string bytes) { m_appearance = std::move(bytes); }

 private:
  std::string m_appearance;
};

// The shortcut-side module (entry 26): "KnowsItem" (default 1) for every
// unique id; records "KnowsItem" (uid).
class CShortcutSideStandIn : public TItemHostModule<IShortcutSide> {
 public:
  using TItemHostModule::TItemHostModule;
  bool KnowsItem(std::int64_t nUid) override;
};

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

  CTextModuleStandIn text;
  CShortcutSideStandIn shortcutSide;
  CSubBagStateStandIn subBags;
  CShownItemStandIn shownItem;
  CItemMarkerStandIn marker;
};

}  // namespace harness
