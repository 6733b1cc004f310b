#pragma once
// Gem splitting: the player takes a split charm up from the bag and drops
// it on an equipment in the bag or worn; the dialog shows the gems set in
// it, the player chooses one, and op 6 goes out behind the safe lock. The
// gems are shown in the tools' dialog cells (container 7).
#include "contracts/Gearwright.h"
#include "equipment/common/DragCursor.h"
#include "equipment/common/EquipRoutes.h"
#include "framework/kernel.h"

class IActorMgr;
class IDrawDevice;
class IGameUI;
class IHintSystem;
class IImage;
class IItemContainer;
class IItemInstance;
class IItemwise;
class ILoginMgr;
class IRemindSystem;
class IResourceMgr;
class ISafeLock;

class CStoneSplit : public TModuleHelper<IStoneSplit>, public IEventListener, public CSingleton<CStoneSplit> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kElementCells = 7;

  CStoneSplit();
  ~CStoneSplit() override;

  bool IsDlgOpen() override { return m_bDlgOpen; }

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnMouseMoved(stEvent* pEvent);
  int OnCharmTakenUp(stEvent* pEvent);
  int OnCharmDropped(stEvent* pEvent);
  int OnDragEnded(stEvent* pEvent);

  // Script functions and UI callbacks (StoneSplitUI.cpp).
  void RegisterUI();
  static int lua_OpenOrClose(lua_State* L);
  static int lua_ChooseGem(lua_State* L);
  static int lua_Split(lua_State* L);
  static int lua_RepostRClick(lua_State* L);
  static int lua_IsDisappearStone(lua_State* L);
  static int lua_SplitGetCost(lua_State* L);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDraw(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCancel(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellChosen(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellPicked(void* pRecord, EventParam, EventParam, EventParam);

  IItemContainer* DialogCells() const;
  IItemInstance* GemInCell(int nSocket) const;
  // A split charm: a general item of the charm's sub-type.
  static bool IsSplitCharm(IItemInstance* pItem);
  int FindSplitCharm() const;
  void OpenStoneSplitDlg(int nEntries, int nFilled);
  void ShowGems(IItemInstance* pEquip, int nContainer, int nIndex);
  void UpdateStoneSplit();
  void SendStoneSplit();
  // Back to idle; the dialog cells are emptied when the dialog had them.
  void ResetStoneSplit();
  void ShowHint(const char* szScrambled) const;
  int ChosenGemLevel() const;
  bool IsChosenGemLost() const;
  bool HasItemAt(const void* pRecord) const;

  IGameUI* m_pGameUI = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IHintSystem* m_pHintSystem = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  ISafeLock* m_pSafeLock = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;

  bool m_bCharmArmed = false;
  bool m_bDlgOpen = false;
  int m_nEquipContainer = -1;
  int m_nEquipIndex = -1;
  int m_nChosenSocket = -1;
  int m_nCharmContainer = -1;
  int m_nCharmIndex = -1;
  IImage* m_pSelectImage = nullptr;
  CDragOrigin m_dragOrigin;
  CEquipRoutes m_routes{this};
};
