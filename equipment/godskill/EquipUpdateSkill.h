#pragma once
// The god-skill upgrade dialog: one equipment that carries a god skill, the
// next level's silver and up to five materials from the skill table, the
// bag cells of those materials reserved while they are shown, and the
// upgrade (op 31) on the player's request.
#include <vector>

#include "contracts/Gearwright.h"
#include "equipment/common/InteractionState.h"
#include "equipment/common/ToolDialog.h"
#include "equipment/common/LockLedger.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"

class IActorMgr;
class IGameUI;
class IHintSystem;
class IItemContainer;
class IItemInstance;
class IItemwise;
class ILoginMgr;
class IRecordLoader;
class IRecordTable;
class IRemindSystem;
class IResourceMgr;
class ISafeLock;

class CEquipUpdateSkill : public TModuleHelper<IEquipUpdateSkill>,
                          public IEventListener,
                          public CSingleton<CEquipUpdateSkill> {
  MV_DECLARE_EVENT_MAP()

 public:
  // The dialog container: the equipment in cell 0, materials 1 to 5.
  static constexpr int kDialog = 122;
  static constexpr int kCellEquip = 0, kCellFirstMaterial = 1, kCellCount = 6;

  CEquipUpdateSkill() = default;
  ~CEquipUpdateSkill() override = default;

  void OpenUpdateSkillDlg() override;
  bool IsUpdateSkillDlgOpen() override { return m_nDlgState != kClosed; }

 private:
  static constexpr int kClosed = -1, kOpen = 0;

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnItemMessage(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);

  // Script functions and UI callbacks (EquipUpdateSkillUI.cpp).
  void RegisterUI();
  static int lua_EquipRequest(lua_State* L);
  static int lua_ClearEquip(lua_State* L);
  static int lua_Nothing(lua_State* L);
  static int lua_ClearUI(lua_State* L);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrop(void* pRecord, EventParam, EventParam, EventParam);
  static int OnClick(void* pRecord, EventParam, EventParam, EventParam);
  // A bag equipment put in by a drop or a click: 1 when it was taken (or
  // refused with a reminder), 0 when it was not for this dialog.
  int PutEquip(int nContainer, int nIndex, bool bNeedsView);

  IItemContainer* Dialog() const;
  IItemInstance* PlacedEquip() const;
  // The skill-table row of a key, or an empty reader.
  CByteReader SkillRow(int nKey) const;
  void PlaceUpdateSkillEquip(int nContainer, int nIndex);
  void ShowGodSkill(IItemInstance* pItem);
  // Finds bag cells of the material until nNeeded are covered, appending
  // them to the cells to lock; the amount found.
  long long CollectMaterialCells(int nNeeded, int nId, std::vector<int>* pCells) const;
  void LockMaterialCells(const std::vector<int>& cells);
  void UnlockMaterialCells();
  void ClearUpdateSkillEquip();
  void Close();
  bool CheckGodSkillUpgrade();
  void SendGodSkillUpgrade(int n);
  // The needed number of the material of that id, 0 when it is none.
  int MaterialNeed(int nId) const;


  CByteReader m_skillRow;  // the row of the equipment in the dialog
  bool m_bMaterialsEnough = true;
  stDialogHostModules m_host;
  IRecordTable* m_pSkillTable = nullptr;
  int m_nEquipContainer = -1;
  int m_nEquipIndex = -1;
  int m_nDlgState = kClosed;
  CLockLedger m_lockedCells;
  CInteractionState m_state;
  bool m_bUpgradeSent = false;  // an upgrade waits for its answer
};
