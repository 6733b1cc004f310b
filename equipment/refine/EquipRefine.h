#pragma once
// Refining: the player puts one equipment into the dialog, the tool finds
// and locks the refine stones the next level needs and shows the cost; on
// the player's command, after the safe-lock check, a short animation plays
// during which op 1 is sent; the reply plays the result and, at the
// blessing levels, the blessing effect. Family mode adjusts the cost by
// the family skills; the automatic mode repeats refines within budgets.
#include <cstdint>

#include "contracts/Gearwright.h"
#include "equipment/common/ConfirmBox.h"
#include "equipment/common/DialogCells.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/InteractionState.h"
#include "equipment/common/LockLedger.h"
#include "equipment/common/OperationAnimation.h"
#include "equipment/common/ToolServices.h"
#include "equipment/refine/RefineRules.h"
#include "framework/kernel.h"

class IFamily;
class IImage;
class IItemInstance;
class IRecordTable;
class ISkillModule;
class IUIControl;
struct stEquipReply;

class CEquipRefine : public TModuleHelper<IEquipRefine>, public IEventListener, public CSingleton<CEquipRefine> {
  MV_DECLARE_EVENT_MAP()

 public:
  // The dialog's controls that draw the animation, and the prompt id of the
  // bound-stone choice.
  static constexpr int kControlMain = 57, kControlSide = 58;
  static constexpr int kChoicePrompt = 9;
  // The interaction state of refining.
  static constexpr int kState = 3;
  // Animation states: those of an operation, then the blessing.
  enum : int {
    kIdle = COperationAnimation::kIdle,
    kStarting = COperationAnimation::kStarting,
    kWorking = COperationAnimation::kWorking,
    kWaiting = COperationAnimation::kWaiting,
    kShowingResult = COperationAnimation::kShowingResult,
    kBlessing = COperationAnimation::kFirstOwnState,
  };

  CEquipRefine();
  ~CEquipRefine() override;

  void OpenRefineDlg(int nMode) override;
  bool IsRefineDlgOpen() override { return m_bDlgOpen; }

 private:
  // UI events of the automatic mode.
  static constexpr int kUIAutoNext = 292, kUIAutoStop = 293, kUIAutoBudgets = 294;

  // The needs of one refine.
  struct stNeeds {
    int nStones = 0;
    int nMoney = 0;
    int nThird = 0;
  };
  // What the family skills give (family mode only).
  struct stFamilySkills {
    int nGroup = 0;
    int nLevel1 = 0, nThirdCost1 = 0, nFlat1 = 0, nPerMille1 = 0;
    int nLevel2 = 0, nThirdCost2 = 0, nFlat2 = 0, nPerMille2 = 0;
  };
  // The automatic mode (its parameters and what the cycles used).
  struct stAuto {
    bool bOn = false;
    bool bStopPending = false;
    int nTarget = 0;
    int nStoneBudget = 0, nMoneyBudget = 0, nThirdBudget = 0;
    bool bBuyMissing = false;
    std::int64_t nStonesUsed = 0, nMoneyUsed = 0, nThirdUsed = 0;
  };

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnItemMessage(stEvent* pEvent);
  int OnBagChanged(stEvent* pEvent);
  int OnChoicePicked(stEvent* pEvent);
  int OnChoiceConfirmed(stEvent* pEvent);
  int OnChoiceClosed(stEvent* pEvent);
  int OnSafeLockRefused(stEvent* pEvent);
  int OnSafeLockPassed(stEvent* pEvent);
  int OnNpcDialog(stEvent* pEvent);

  // Script functions and callbacks (EquipRefineUI.cpp, AutoRefine.cpp).
  void RegisterUI();
  static int lua_Start(lua_State* L);
  static int lua_Toggle(lua_State* L);
  static int lua_Clear(lua_State* L);
  static int lua_GetMoneyCost(lua_State* L);
  static int lua_IsIdle(lua_State* L);
  static int lua_GetRuleMoney(lua_State* L);
  static int lua_GetEquipValue(lua_State* L);
  static int lua_GetRuleValue(lua_State* L);
  static int lua_UnlockStones(lua_State* L);
  static int lua_ResetState(lua_State* L);
  static int lua_GetSkillDiscountInfo(lua_State* L);
  static int lua_GetIsFamilyRefine(lua_State* L);
  static int lua_UpdateUIStatus(lua_State* L);
  static int lua_AutoSetParam(lua_State* L);
  static int lua_AutoClearParam(lua_State* L);
  static int lua_AutoSetSwitch(lua_State* L);
  static int lua_AutoOpenOneCycle(lua_State* L);
  static int lua_AutoCanDo(lua_State* L);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrop(void* pRecord, EventParam, EventParam, EventParam);
  static int OnClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHoverCellSet(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHoverCellClear(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawControl(void* pRecord, EventParam pControl, EventParam, EventParam);
  static int OnBoxAnswer(void* pRecord, EventParam, EventParam, EventParam);

  // The dialog.
  void SetDialogOpen(bool bOpen);
  void ClearDialog();
  // A bag or worn item offered to the dialog (a drop or a click); true
  // when the offer was the dialog's to judge.
  bool OfferItem(int nContainer, int nIndex);
  // The checks of an equipment; true when it may be placed. A
  // non-repairable equipment asks first (box 23) unless bConfirmed.
  bool TestEquip(int nIndex, bool bConfirmed);
  void PlaceEquip(int nIndex);
  void DecideBoundStones();
  void ShowBoundChoice();
  void Refresh(bool bUseBound);
  // False when the equipment left the dialog instead.
  bool FillStones();
  void UpdateDialog();
  void FireUpdate(int nAllInPlace, int nLevel, const int* pProgress);

  // The equipment in cell 0 (its bag item), its block and record.
  IItemInstance* PlacedEquip() const;
  int RefineLevel() const;
  int Grade() const;
  int StoneId() const;
  CByteReader Rule(int nTarget) const;
  stNeeds CurrentNeeds() const;
  int MoneyCost() const;
  stFamilySkills ReadFamilySkills() const;
  int ThirdHeld() const;

  // The refine.
  void AskSafeLock();
  void StartRefine();
  bool SendRefine();
  void OnRefineReply(const stEquipReply& reply);
  void OnBlessingDue();
  void SetRefineButtonDisabled(bool bDisabled);
  void SetAnimState(int nState);
  void OnWorkingBegun();
  void BackToIdle();

  // The animation (RefineAnimation.cpp).
  void DrawAnimation(int nControl, IUIControl* pControl);
  void OnAnimationStep(COperationAnimation::Step step);
  void LoadImages();
  void ReleaseImages();

  // The automatic mode (AutoRefine.cpp).
  bool TestCycle();
  stAuto& Auto() { return m_auto; }
  void SwitchAuto(bool bOn);
  void StopAuto();
  void ResetConsumed();
  void FireRemainingBudgets();
  void AddConsumption();

  stToolServices m_host;
  ISkillModule* m_pSkills = nullptr;
  IFamily* m_pFamily = nullptr;
  IRecordTable* m_pRules = nullptr;
  CEquipRoutes m_routes{this};
  CInteractionState m_state;
  CDialogCells m_cells;
  CLockLedger m_locks;
  CConfirmPending m_pending;
  COperationAnimation m_anim;
  IImage* m_pHighlight = nullptr;

  bool m_bDlgOpen = false;
  int m_nMode = 0;
  bool m_bUseBound = false;
  int m_nBoundChoice = -1;
  int m_nHoveredCell = -1;
  bool m_bGradeBelow13 = false;
  // The stones of the current refine: needed, picked (entries of the
  // request), held (what the bag has, for the display).
  bool m_bHasRule = false;
  int m_nStonesNeeded = 0;
  refine_rules::stStonePicks m_picks;
  int m_nStonesHeld = 0;
  int m_nBoundStonesHeld = 0;
  // The animation and the result.
  bool m_bCheckPending = false;  // the safe-lock check this tool asked for
  int m_nStage = 0;
  bool m_bEffectPending = false;
  int m_nStageResult = 0;  // 0 none, 1 at a stage level, then 0 success or 2 failure
  stNeeds m_snapshot;
  stAuto m_auto;
};
