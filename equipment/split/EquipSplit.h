#pragma once
// Equipment splitting at an NPC: into refine stones (dialog kind 0) or
// into materials (kind 1). The player puts one equipment into the
// dialog's equipment cell, the module previews what the split yields from
// resource table 64, and once the player has confirmed it sends op 10
// (refine stones) or op 9 (materials). The dialog's cells are items the
// module makes and owns.
#include <cstdint>

#include "contracts/Gearwright.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/SentFor.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"

class IGameUI;
class IItemInstance;
class IItemwise;
class IRemindSystem;
class IResourceMgr;
struct stEquipReply;

class CEquipSplit : public TModuleHelper<IEquipSplit>, public IEventListener, public CSingleton<CEquipSplit> {
  MV_DECLARE_EVENT_MAP()

 public:
  enum : int { KIND_REFINE = 0, KIND_MATERIAL = 1 };
  // The dialog's elements: the equipment cells and the yield cells of
  // each kind.
  static constexpr int kElementRefineEquip = 1513;
  static constexpr int kElementRefineYield = 1514;
  static constexpr int kElementMaterialEquip = 1515;
  static constexpr int kElementMaterialYield = 1516;

  CEquipSplit();
  ~CEquipSplit() override;

  bool IsDlgOpen() override { return m_bDlgOpen; }

 private:
  // Cell groups: 0 the refine equipment, 1 the material equipment, 2 the
  // refine stone, 3 the materials.
  enum : int { GROUP_REFINE_EQUIP = 0, GROUP_MATERIAL_EQUIP = 1, GROUP_STONE = 2, GROUP_MATERIALS = 3 };
  static constexpr int kGroups = 4, kCellsPerGroup = 4;

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnItemMoved(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnBoxAnswer(stEvent* pEvent);

  // Script functions and UI callbacks (EquipSplitUI.cpp).
  void RegisterUI();
  static int lua_OpenUI(lua_State* L);
  static int lua_CloseUI(lua_State* L);
  static int lua_GetEquipCardNum(lua_State* L);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDraw(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnClick(void* pRecord, EventParam, EventParam, EventParam);

  static int GroupOf(int nElement);
  IItemInstance*& Cell(int nGroup, int nIndex) { return m_cells[nGroup][nIndex]; }
  void ReleaseCell(int nGroup, int nIndex);
  void ReleaseGroup(int nGroup);
  void ReleaseAll();

  void OpenSplitWindow(int nKind);
  void SetSplitConfirm(int nKind, bool bOn);

  // Putting equipment in and taking it out.
  IItemInstance* BagItem(int nIndex) const;
  bool TakeBagItem(int nIndex, bool bAnyLock);
  bool CanPlaceForSplit(int nKind, IItemInstance* pItem, int* pRemind) const;
  void PlaceForSplit(int nContainer, int nIndex, int nKind);
  void TakeOut(int nElement, int nIndex);
  // The equipment a dialog's equipment cell refers to, or null.
  IItemInstance* PlacedEquip(int nKind) const;
  CByteReader SplitRow(IItemInstance* pEquip) const;
  void RefreshSplitPreview(int nKind);

  // The confirmation and the reply.
  void Confirm(int nKind);
  // The bag cell an equipment cell refers to, -1 when empty.
  int PlacedIndex(int nKind) const;
  bool IsSentForPlaced(int nKind) const { return m_sentFor[nKind].Matches(PlacedIndex(nKind), PlacedEquip(nKind)); }
  void OnSplitReply(int nKind, const stEquipReply& reply);

  IGameUI* m_pGameUI = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  bool m_bDlgOpen = false;
  int m_nDlgKind = KIND_REFINE;
  IItemInstance* m_cells[kGroups][kCellsPerGroup] = {};
  CSentFor m_sentFor[2];
  CEquipRoutes m_routes{this};
};
