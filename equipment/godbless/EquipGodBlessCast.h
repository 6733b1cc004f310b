#pragma once
// Bless casting: the player places one equipment into the dialog cell, the
// module shows its bless attributes with their ranges and the charm it
// will use; on confirmation it asks the server to cast (op 15), plays the
// cast effect and a second later shows the latest bless beside the
// current one; a second confirmation applies the latest bless (op 27).
#include <cstdint>

#include "contracts/Gearwright.h"
#include "equipment/common/CastEffect.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/godbless/BlessText.h"
#include "framework/kernel.h"

class IActorMgr;
class IEffectMgr;
class IGameUI;
class IInfoSystem;
class IItemInstance;
class IItemSystem;
class IItemwise;
class IRemindSystem;
class IResourceMgr;
struct stEquipReply;

class CEquipGodBlessCast : public TModuleHelper<IEquipGodBlessCast>,
                           public IEventListener,
                           public CSingleton<CEquipGodBlessCast> {
  MV_DECLARE_EVENT_MAP()

 public:
  // The dialog's cell element.
  static constexpr int kElementCell = 1652;
  // The prompt id of the charm choice.
  static constexpr int kChoicePrompt = -2;

  CEquipGodBlessCast();
  ~CEquipGodBlessCast() override;

  bool IsDlgOpen() override { return m_bDlgOpen; }

 private:
  // Charm modes.
  enum : int { kModeUnbound = 0, kModeBoundFirst = 1, kModeUnchosen = 2 };

  // What an operation in flight was sent for: the bag cell and the item
  // id of the placed equipment.
  struct stSentFor {
    bool bActive = false;
    int nIndex = -1;
    int nItemId = 0;
  };

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnItemMoved(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnBoxAnswer(stEvent* pEvent);
  int OnChoicePicked(stEvent* pEvent);
  int OnChoiceClosed(stEvent* pEvent);
  int OnChoiceConfirmed(stEvent* pEvent);

  // Script functions and UI callbacks (EquipGodBlessCastUI.cpp).
  void RegisterUI();
  static int lua_OpenUI(lua_State* L);
  static int lua_CloseUI(lua_State* L);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnBagClick(void* pRecord, EventParam, EventParam, EventParam);

  // The equipment test of a bag cell: false (with its reminder, or
  // silently) when it may not be placed.
  bool TestEquip(int nBagIndex);
  void SelectEquip(int nBagIndex);
  void ClearDialog();
  void ReleaseEquipRef();
  // Forgets everything that belonged to the placed equipment: the latest
  // bless, the pending result and the operations in flight.
  void ForgetPlacement();

  void ShowChoicePrompt();
  void UpdateCharmText();
  void ShowCurrentBless();
  void ShowLatestBless();
  void FireText(int nEventId, const char* szFormat, const char* szText);

  void Cast();
  void ApplyLatest();
  void OnCastReply(const stEquipReply& reply);
  void OnApplyReply(const stEquipReply& reply);
  bool IsSentForPlaced(const stSentFor& sent) const;
  stSentFor SentForPlaced() const;
  // The draw of the dialog cell runs the effect step.
  void StepEffect(int x, int y, int nWidth, int nHeight);

  // The equipment in the bag cell the dialog refers to, or null.
  IItemInstance* PlacedEquip() const;
  int PlacedCharmSubType() const;

  IItemInstance* m_pEquipRef = nullptr;  // owned reference to the placed equipment
  int m_nEquipIndex = -1;                // its bag cell
  IGameUI* m_pGameUI = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IItemSystem* m_pItemSystem = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IInfoSystem* m_pInfoSystem = nullptr;
  bool m_bDlgOpen = false;
  CCastEffect m_castEffect;
  CEquipRoutes m_routes{this};
  stBlessEntry m_latestBless[equip::godbless::kLatestRoom];
  int m_nLatestCount = 0;
  bool m_bHasLatest = false;  // the latest bless belongs to the placed equipment
  stSentFor m_castSent;
  stSentFor m_applySent;
  int m_nCharmMode = kModeUnchosen;
  int m_nBlessKind = 0;
  CBlessText m_blessText;
};
