#pragma once
// The equipment functions without a dialog of their own: the tools' entries
// in an NPC's talk menu, the ware mode (the splitting tool item used on a
// piece of equipment), the equipment-skill modes (scissors and rubbing
// items dropped on equipment) and a few queries for the item logic and
// the UI script.
#include <memory>

#include "contracts/Gearwright.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/UseOnItemRequest.h"
#include "equipment/other/EquipSkill.h"
#include "framework/kernel.h"

class IActorMgr;
class IGameUI;
class IItem;
class IItemContainer;
class IItemInstance;
class IItemSystem;
class IItemUseService;
class IItemwise;
class INPCSystem;
class IRecordTable;
class IRemindSystem;
class IResourceMgr;

class CEquipOther : public TModuleHelper<IEquipOther>, public IEventListener, public CSingleton<CEquipOther> {
  MV_DECLARE_EVENT_MAP()

 public:
  // The ware tool item.
  static constexpr int kWareItemId = 37100501;

  CEquipOther();
  ~CEquipOther() override;

  bool CheckItemUnbound(int nUnused, int nContainer, int nIndex) override;
  bool IsWareMode() override { return m_bWareMode; }
  bool SetWareMode(bool bOn) override;
  bool IsEquipSkillMode() override { return m_pEquipSkill != nullptr && m_pEquipSkill->IsActive(); }
  void BuildNpcMenu(stNpcMenuRecord* pMenu, int nNpcId, bool bAsk, int nFunction) override;

  // The price of the ware tool on the equipment of a view (0 when it
  // cannot be told).
  int CalcWareCost(IItem* pView) const;
  // The lowest refine level of the worn cells 0 to 5 (an empty cell counts 0).
  int LowestWornRefine() const;

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnMouseMoved(stEvent* pEvent);
  int OnMenuChosen(stEvent* pEvent);
  int OnItemUseNotice(stEvent* pEvent);
  int OnItemPicked(stEvent* pEvent);
  int OnItemUsedOn(stEvent* pEvent);
  int OnItemUseEnded(stEvent* pEvent);
  int OnRemindAnswer(stEvent* pEvent);

  // Script functions and UI callbacks (EquipOtherUI.cpp).
  void RegisterUI();
  static int lua_SwitchWareMode(lua_State* L);
  static int lua_ConfirmSplit(lua_State* L);
  static int lua_CheckWarePrice(lua_State* L);
  static int lua_OpenTool(lua_State* L);
  static int lua_WornBonus(lua_State* L);
  static int lua_HoldWareCursor(lua_State* L);
  static int OnKey(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellAction(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCancel(void* pRecord, EventParam, EventParam, EventParam);
  static int OnValuePair(void* pRecord, EventParam, EventParam, EventParam);
  static int OnClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCancelMode(void* pRecord, EventParam, EventParam, EventParam);

  // The tools a menu entry or the script opens.
  enum class Tool { Refine, Decompose, GodSkill, Compose, Beset, XianliWash, XianliStack, None };
  struct stToolChoice {
    Tool tool;
    int nMode;
  };
  void OpenTool(stToolChoice choice);

  const char* WareCursorName() const;
  IItemContainer* Bag() const;
  // A click on a cell in ware mode.
  void WareClick(int nContainer, int nIndex);
  void OpenEquipSplitConfirm(int nContainer, int nIndex);
  void ConfirmSplit();
  void CheckWarePrice(int n);

  bool CheckSkillBlocked();
  // The target of a dropped skill item: the steps both modes share (the
  // player may act, the cursor back, worn equipment refused).
  struct stSkillTarget {
    bool bOtherKind = false;          // an item that is not equipment
    IItemInstance* pEquip = nullptr;  // bag equipment with a view
  };
  stSkillTarget FindSkillTarget(int nContainer, int nIndex);
  bool CheckScissorsTarget(int nContainer, int nIndex);
  bool CheckRubbingTarget(int nContainer, int nIndex);
  void SendSkillRequest(stUseOnItemRequest& request);

  IGameUI* m_pGameUI = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IItemUseService* m_pItemUse = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  INPCSystem* m_pNpcSystem = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  IRecordTable* m_pNpcMenuTable = nullptr;
  const void* m_pWareRecord = nullptr;
  int m_nWareRecordSize = 0;
  std::unique_ptr<CEquipSkill> m_pEquipSkill;
  CEquipRoutes m_routes{this};

  bool m_bWareMode = false;
  bool m_bWareHold = false;
  // The splittable equipment last clicked in ware mode (-1, -1: none).
  int m_nWareContainer = -1, m_nWareIndex = -1;
  // The request each skill mode waits to send on its confirmation; cleared
  // once sent, so a second "yes" sends nothing.
  stUseOnItemRequest m_scissorsRequest;
  stUseOnItemRequest m_rubbingRequest;
};
