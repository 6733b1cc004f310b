#pragma once
// The services of the item logic: the item storage "ItemSystem", the host
// modules of the item logic's shared module table that no other pack
// offers, the icon module and the host.* functions that lay out items and
// read them back (harness/packs/items/README.md).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "harness/core/Pack.h"
#include "harness/packs/items/CellHostStandIns.h"
#include "harness/packs/items/ItemFlowStandIns.h"
#include "harness/packs/items/ItemHostStandIns.h"
#include "harness/packs/items/ItemSystemStandIn.h"
#include "harness/packs/items/UseHostStandIns.h"
#include "harness/packs/items/ItemTipStandIns.h"

class IItemwise;

namespace harness {

class CItemsPack : public IPack {
 public:
  explicit CItemsPack(CStandInHost& host);
  ~CItemsPack() override;
  void Register(CRegistry& registry) override;
  void Reset() override;
  // The playing overlays are drawn.
  void OnFrame(unsigned nMs) override;

  CItemSystemStandIn& Items() { return m_items; }
  CSkillModuleStandIn& Skills() { return m_skills; }
  CEffectMgrStandIn& Effects() { return m_effects; }
  CItemIconClass& Icons() { return m_icons; }
  CItemSkillCastStandIn& SkillCast() { return m_skillCast; }
  CRoleDataStandIn& RoleData() { return m_roleData; }
  CPetModuleStandIn& Pets() { return m_pets; }
  CShortcutSideStandIn& ShortcutSide() { return m_shortcutSide; }
  CSkillTimeOverrideStandIn& TimeOverride() { return m_timeOverride; }
  CAnimationMgrStandIn& Animations() { return m_animations; }
  CItemDataStandIn& ItemData() { return m_itemData; }
  stCellHostStandIns& CellHosts() { return m_cellHosts; }
  CTextModuleStandIn& Text() { return m_text; }
  // The item logic when it is loaded (found under "Itemwise"), else null.
  IItemwise* ItemLogic();
  // Puts an item into a cell: its view made by the item logic when loaded
  // (IItemwise::CreateItemById); when the item logic makes no view for the
  // id's type, a bare instance of that type with its record; without the
  // item logic a bare instance of nKind. The instance, or null when the
  // cell is not there.
  IItemInstance* PutItem(int nContainer, int nOwner, int nIndex, int nId, int nCount, int nKind);
  // A record of the test's for an item (the item keeps its address: the
  // pack keeps the bytes until it is reset).
  void GiveRecord(IItemInstance* pItem, const std::string& record);
  // Bytes kept at one address until the pack is reset.
  const void* KeepBytes(const std::string& bytes);

 private:
  void RegisterFunctions(CRegistry& registry);

  CStandInHost& m_host;
  CItemSystemStandIn m_items;
  CSkillModuleStandIn m_skills;
  CEffectMgrStandIn m_effects;
  CItemIconClass m_icons;
  CTipModuleBStandIn m_tipB;
  CTradeStallStandIn m_tradeStall;
  CTradeNpcStandIn m_tradeNpc;
  TTradeStandIn<ITradeP2PSystem> m_tradeP2P;
  CTrumpStandIn m_trump;
  CRideSystemStandIn m_rides;
  CResourcePresenceStandIn m_presence;
  stCellHostStandIns m_cellHosts;
  CTextModuleStandIn m_text;
  CShortcutSideStandIn m_shortcutSide;
  CSkillEngineStandIn m_skillEngine;
  CBattleRidesStandIn m_battleRides;
  CRoleDataStandIn m_roleData;
  CPetModuleStandIn m_pets;
  CWornNoticeStandIn m_wornNotice;
  CPetPanelStandIn m_petPanel;
  CRidingStandIn m_riding;
  CRoleExtraStandIn m_roleExtra;
  COpenQueryStandIn m_arrangeBlockers[3];
  COpenQueryStandIn m_tradeDialog;
  CActionGuardStandIn m_actionGuard;
  CEquipDialogStandIn m_equipDialog;
  CElementEntriesStandIn m_elementEntries;
  CTipValueStandIn m_tipValue84;
  CTipValueStandIn m_tipValue1204;
  CDragNoticeStandIn m_dragNotice;
  CItemSkillCastStandIn m_skillCast;
  // The modules the tooltips ask.
  CAchieveStandIn m_achievements;
  CMentorStandIn m_mentor;
  CTerritoryAnimalStandIn m_territory;
  CPetRebirthStandIn m_petRebirth;
  CPetruneLogicStandIn m_petLogic;
  CPetSkillStandIn m_petSkills;
  CItemCounterStandIn m_counter;
  CItemListStandIn m_list;
  CTipCountersStandIn m_tipCounters;
  CDecorationStandIn m_decoration;
  CSkillTimeOverrideStandIn m_timeOverride;
  CNameLookupStandIn m_names;
  CPlayerNumberStandIn m_playerNumber;
  CAnimationMgrStandIn m_animations;
  CScreenPositionStandIn m_screen;
  CTimerStandIn m_timer;
  CItemDataStandIn m_itemData;
  CDigitKeysStandIn m_digitKeys;
  // The modules only looked up or not yet called, one per key.
  struct stPlainModule {
    std::unique_ptr<IAnswerable> pOwner;
    IModule* pModule;
    std::string strKey;
  };
  std::vector<stPlainModule> m_plain;
  std::deque<std::string> m_givenRecords;
  template <class I>
  void AddPlain(const char* szKey);
  template <class T>
  void AddOwned(const char* szKey);
};

// The host.* functions of the sections and the role data (ItemSectionsHostApi.cpp).
void RegisterItemSectionFunctions(CRegistry& registry);

// The deliverable's manifest entries.
void ItemwiseManifest(std::vector<DeliverableSpec>& out);

}  // namespace harness
