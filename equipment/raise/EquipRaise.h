#pragma once
// Washing and raising one equipment at an NPC. Washing (op 28) takes up to
// five material equipments of the same kind and may fail, its chance shown
// as it grows with each material; raising (op 29) takes one material of
// the same kind and grade. Both cost silver and stones from the bag. The
// two dialogs share six cells: the equipment, then the materials.
#include "contracts/Gearwright.h"
#include "equipment/common/ToolCells.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"

class IGameUI;
class IItemInstance;
class IItemSystem;
class IItemwise;
class IRecordTable;
class IRemindSystem;
class IResourceMgr;
struct stEquipReply;

class CEquipRaise : public TModuleHelper<IEquipRaise>, public IEventListener, public CSingleton<CEquipRaise> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kElementWash = 1659, kElementRaise = 1660;
  static constexpr int kCellEquip = 0, kCellFirstMaterial = 1, kCellCount = 6;

  CEquipRaise() = default;
  ~CEquipRaise() override = default;

  bool IsDlgOpen() override { return m_bDlgOpen; }

 private:
  // What an operation in flight was sent for: the equipment's bag cell and id.
  struct stSentFor {
    bool bActive = false;
    int nIndex = -1;
    int nId = 0;
  };

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnItemMoved(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnItemMessage(stEvent* pEvent);
  int OnBoxAnswer(stEvent* pEvent);
  int OnRemindAnswer(stEvent* pEvent);

  // Script functions and UI callbacks (EquipRaiseUI.cpp).
  void RegisterUI();
  static int lua_OpenEquipWashUI(lua_State* L);
  static int lua_OpenEquipRaiseUI(lua_State* L);
  static int lua_GetEquipRaiseInfo(lua_State* L);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellClick(void* pRecord, EventParam, EventParam, EventParam);
  static bool IsDialogElement(int nElement) { return nElement == kElementWash || nElement == kElementRaise; }
  // Opens (bOpen) or closes one of the two dialogs.
  void SetMode(bool* pMode, bool bOpen);

  // The row of costs and rates, or an empty reader.
  CByteReader RaiseRow() const;
  bool CheckPlacement(int nBagIndex, int nCell);
  bool IsMaterialFor(IItemInstance* pEquip, IItemInstance* pMaterial) const;
  void PlaceInCell(int nCell, int nBagIndex);
  void EmptyCell(int nCell);
  void ReleaseMaterials();
  int MaterialCount() const;
  void UpdateRaiseButton();
  void UpdateRate();
  void UpdateStoneCount();
  bool HasMarkedMaterial() const;
  void Confirm(bool bWash);
  long long Silver() const;
  int StonesHeld() const;
  void SendWash();
  void SendRaise();
  stSentFor SentForPlaced() const;
  bool IsSentForPlaced(const stSentFor& sent) const;
  void ShowResultItem(int nContainer);
  void ClearResultItems();
  void ShowStyledText(const char* szText);

  IGameUI* m_pGameUI = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IItemSystem* m_pItemSystem = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  COwnedCells m_cells{kCellCount};
  bool m_bDlgOpen = false;
  bool m_bWashMode = false;
  bool m_bRaiseMode = false;
  IRecordTable* m_pRaiseTable = nullptr;
  stSentFor m_washSent;
  stSentFor m_raiseSent;
};
