#pragma once
// Stand-ins of the item service (icons from the stand-in image library,
// the hovered item, worn items, items shown in controls, set-group stat
// entries) and the stat module (answers "StatWith<stat>_<item id>",
// "Contribution<stat>_<item id>", "Effect<stat>_<item id>", "AtMax<stat>";
// item id 0 stands for no item).
#include <map>
#include <string>
#include <tuple>

#include "harness/core/AnswerService.h"
#include "host/data/ItemService.h"

class IDrawDevice;

namespace harness {

class CItemServiceStandIn : public TAnswerService<IItemService> {
 public:
  CItemServiceStandIn(CRecorder& recorder, std::string strKey, IDrawDevice* pDevice)
      : TAnswerService(recorder, std::move(strKey)), m_pDevice(pDevice) {}
  ~CItemServiceStandIn() override;
  // An image made from "icon\<kind>\<id>" (a "g" appended when flagged).
  IImage* GetIcon(int nKind, int nId, bool bFlag) override;
  bool GetHoveredItem(stItemRef* pOut) override;
  bool GetWornItemFor(const stItemRef& item, stItemRef* pOut) override;
  bool GetControlItem(IUIControl* pControl, stItemRef* pOut) override;
  int GetGroupStats(int nGroup, unsigned char* pOut, int nMax) override;

  bool m_bHovered = false;
  stItemRef m_hovered;
  std::map<int, stItemRef> m_worn;         // by the item id it would replace
  std::map<std::string, stItemRef> m_shown;  // by control path
  std::map<int, std::string> m_groups;     // group -> entries

 private:
  IDrawDevice* m_pDevice;
  std::map<std::tuple<int, int, bool>, IImage*> m_icons;
};

class CStatModuleStandIn : public TAnswerService<IStatModule> {
 public:
  using TAnswerService::TAnswerService;
  int GetStatWith(int nStat, const stItemRef* pItem) override;
  int GetItemContribution(int nStat, const stItemRef& item) override;
  int GetItemEffect(int nStat, const stItemRef& item) override;
  bool IsStatAtMax(int nStat) override { return Int("AtMax" + std::to_string(nStat)) != 0; }
};

}  // namespace harness
