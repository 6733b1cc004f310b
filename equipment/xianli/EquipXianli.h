#pragma once
// Xianli: attributes carried by special blanks and passed on to equipment.
// The wash dialog gives a fresh blank its attributes, the stack dialog
// raises a washed one (op 30 with sub-operations 1 to 4); outside the
// dialogs a blank or a Xianli stone dragged onto an equipment sends
// sub-operation 5 or 6.
#include "contracts/Gearwright.h"
#include "equipment/common/BoundedText.h"
#include "equipment/common/DragCursor.h"
#include "equipment/common/InteractionState.h"
#include "equipment/common/ToolDialog.h"
#include "equipment/xianli/XianliEntries.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"

class IActorMgr;
class IGameUI;
class IHintSystem;
class IItem;
class IItemContainer;
class IItemInstance;
class IItemwise;
class ILoginMgr;
class IRecordLoader;
class IRecordTable;
class IRemindSystem;
class IResourceMgr;
class ISafeLock;

class CEquipXianli : public TModuleHelper<IEquipXianli>, public IEventListener, public CSingleton<CEquipXianli> {
  MV_DECLARE_EVENT_MAP()

 public:
  // The dialog container: the wash dialog's blank in cell 0, the stack
  // dialog's in cell 1.
  static constexpr int kDialog = 121;
  static constexpr int kKindClosed = -1, kKindWash = 0, kKindStack = 1;

  CEquipXianli() = default;
  ~CEquipXianli() override = default;

  void OpenXianliWashDlg() override { Open(kKindWash); }
  void OpenXianliStackDlg() override { Open(kKindStack); }
  bool IsXianliDlgOpen() override { return m_nDlgKind != kKindClosed; }

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnItemMessage(stEvent* pEvent);
  int OnDragStart(stEvent* pEvent);
  int OnDragEnd(stEvent* pEvent);
  int OnDrop(stEvent* pEvent);
  int OnMouseMove(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);

  // Script functions and UI callbacks (EquipXianliUI.cpp).
  void RegisterUI();
  static int lua_EquipRequest(lua_State* L);
  static int lua_ClearEquip(lua_State* L);
  static int lua_GetMaterialCost(lua_State* L);
  static int lua_StopDoing(lua_State* L);
  static int lua_GetPropertyBySN(lua_State* L);
  static int lua_GetPeiziInfo(lua_State* L);
  static int lua_ClearUI(lua_State* L);
  static int lua_GetProcessCount(lua_State* L);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellDrop(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCancel(void* pRecord, EventParam, EventParam, EventParam);

  void Open(int nKind);
  void Close();
  IItemContainer* Dialog() const;
  int DialogCell() const { return m_nDlgKind == kKindStack ? 1 : 0; }
  IItemInstance* BlankItem() const;
  // A blank put in by a drop or a click: 1 when it was for this dialog.
  int PutBlank(int nContainer, int nIndex, bool bDrop, int nTarget, int nTargetIndex);
  void PlaceXianliBlank(int nContainer, int nIndex);
  void ReadXianliData(IItemInstance* pItem);
  void ClearXianliBlank();
  CByteReader DescRow(int nBlankId) const;
  CByteReader AttrRow(int nAttr) const;
  int CountBagItem(int nId) const;
  bool CheckXianliMaterial(int nType);
  void SendXianliRequest(int nType);
  void SendDragRequest(int nSub, IItemInstance* pTarget, int nTargetContainer, int nTargetIndex);
  // The Xianli text of an equipment view (one static text, reused).
  const char* BuildXianliText(const CByteReader& block);
  const char* PeiziInfo(int nContainer, int nIndex);
  void ShowRemind(int nRemind);


  stDialogHostModules m_host;

  int m_nProgress = 0;
  int m_nStackLevel = 0;
  CByteReader m_descRow;  // the dialog blank's description
  IRecordTable* m_pAttrTable = nullptr;
  IRecordTable* m_pDescTable = nullptr;
  CDragCursor m_drag;
  int m_nEquipContainer = -1;
  int m_nEquipIndex = -1;
  int m_nMaterialContainer = -1;
  int m_nMaterialIndex = -1;
  int m_nDlgKind = kKindClosed;
  stXianliEntry m_entries[kXianliEntrySlots] = {};
  int m_nEntryCount = 0;
  CInteractionState m_state;
  unsigned m_nWaitingSubs = 0;  // bit n: a dialog request of sub-operation n waits for its answer
  bool m_bDragSent = false;     // the drag's request waits for its answer
  CBoundedText m_text{kXianliTextRoom};
};
