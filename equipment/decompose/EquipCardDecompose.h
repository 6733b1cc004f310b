#pragma once
// Gem decomposing, opened from an NPC: the player puts one gem of level 4
// or above into the dialog, which previews the four gems of the level
// below it yields and the decomposing charm; the command sends op 16 with
// the gem and, when one is held, the charm.
#include "contracts/Gearwright.h"
#include "equipment/common/DialogCells.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/InteractionState.h"
#include "equipment/common/ToolServices.h"
#include "framework/kernel.h"

class IActorMgr;
class IGameUI;
class IHintSystem;
class IItemwise;
class IRemindSystem;
class IResourceMgr;

class CEquipCardDecompose : public TModuleHelper<IEquipCardDecompose>,
                            public IEventListener,
                            public CSingleton<CEquipCardDecompose> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kState = 48;
  // Cells 0..3 the preview, 4 the gem, 5 the charm.
  static constexpr int kPreviewCells = 4, kGemCell = 4, kCharmCell = 5;

  CEquipCardDecompose();
  ~CEquipCardDecompose() override;

  void OpenDecomposeDlg() override;
  bool IsDecomposeDlgOpen() override { return m_bOpen; }

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnBagChanged(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnToolClosed(stEvent* pEvent);

  // Script functions and callbacks (EquipCardDecomposeUI.cpp).
  void RegisterUI();
  static int lua_ClearEquip(lua_State* L);
  static int lua_ToggleStatus(lua_State* L);
  static int lua_GetCost(lua_State* L);
  static int lua_Decompose(lua_State* L);
  static int lua_CountCharms(lua_State* L);
  static int OnDrop(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnClick(void* pRecord, EventParam, EventParam, EventParam);

  void SetOpen(bool bOpen);
  void Close();
  void PutGem(int nContainer, int nIndex);
  // The gem in cell 4 (its bag item), and its level; 0 without one.
  IItemInstance* PlacedGem() const;
  int GemLevel() const;
  void FireCharmName();
  void Decompose();

  stToolServices m_host;
  CEquipRoutes m_routes{this};
  CInteractionState m_state;
  CDialogCells m_cells;

  bool m_bOpen = false;
  bool m_bLastSucceeded = false;
  bool m_bSent = false;  // an op 16 waits for its reply
};
