#pragma once
// Card and gem composing: the player puts four gems of one level into the
// dialog's input cells; the dialog classifies them, shows the predicted
// result, the composing charm and its count, and on the player's command
// plays an animation during which it sends op 5 with the inputs and the
// charm. A second command sends op 7 with the inputs' level only.
#include "contracts/Gearwright.h"
#include "equipment/common/DialogCells.h"
#include "equipment/common/OperationAnimation.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/InteractionState.h"
#include "equipment/common/ToolServices.h"
#include "framework/kernel.h"

class IFamily;
class IImage;
class IItemInstance;
class ISkillModule;
class IUIControl;
struct stEquipReply;
struct stItemCell;

class CEquipCardCompose : public TModuleHelper<IEquipCardCompose>,
                          public IEventListener,
                          public CSingleton<CEquipCardCompose> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kControlMain = 57, kControlSide = 58;
  static constexpr int kState = 5;
  // Cells 0..3 the inputs, 4 the result, 5 the charm.
  static constexpr int kInputs = 4, kResultCell = 4, kCharmCell = 5;
  // Classifications of the inputs.
  enum : int { kNoCells = 0, kIdentical = 1, kDifferent = 2, kIncomplete = 3 };
  // Animation states: those of an operation.
  enum : int {
    kIdle = COperationAnimation::kIdle,
    kStarting = COperationAnimation::kStarting,
    kWaiting = COperationAnimation::kWaiting,
    kShowingResult = COperationAnimation::kShowingResult,
    kFinishing = COperationAnimation::kFinishing,
  };

  CEquipCardCompose();
  ~CEquipCardCompose() override;

  void OpenComposeDlg(int nMode) override;
  bool IsComposeDlgOpen() override { return m_bOpen; }

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnBagChanged(stEvent* pEvent);
  int OnToolClosed(stEvent* pEvent);

  // Script functions and callbacks (EquipCardComposeUI.cpp).
  void RegisterUI();
  static int lua_Toggle(lua_State* L);
  static int lua_Start(lua_State* L);
  static int lua_RemoveInput(lua_State* L);
  static int lua_GetCost(lua_State* L);
  static int lua_IsIdle(lua_State* L);
  static int lua_CardCompose(lua_State* L);
  static int lua_ResetState(lua_State* L);
  static int lua_GetFamilyInfo(lua_State* L);
  static int OnDrop(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawControl(void* pRecord, EventParam pControl, EventParam, EventParam);

  void SetOpen(bool bOpen);
  void Close();
  // A bag item offered to input cell nCell (-1: the first empty one).
  void PutInput(int nBagIndex, int nCell);
  // The inputs' common level, -1 when an input is missing or they differ.
  int CommonLevel() const;
  int Classify() const;
  void UpdatePrediction();
  void ReleasePrediction();
  // nNoBound: the bound inputs are not counted.
  void Refresh(bool bNoBound);
  bool SendCompose();
  void SendCardCompose();
  void OnComposeReply(const stEquipReply& reply);
  void OnCardComposeReply(const stEquipReply& reply);
  void DrawAnimation(int nControl, IUIControl* pControl);
  void DrawResultCell(const stItemCell* pCell);
  void LoadImages();
  void ReleaseImages();

  stToolServices m_host;
  ISkillModule* m_pSkills = nullptr;
  IFamily* m_pFamily = nullptr;
  CEquipRoutes m_routes{this};
  CInteractionState m_state;
  CDialogCells m_cells;
  COperationAnimation m_anim;
  IImage* m_pImageDifferent = nullptr;   // the result cell of kind 2
  IImage* m_pImageIncomplete = nullptr;  // and of kind 3

  bool m_bOpen = false;
  int m_nKind = kNoCells;
  IItemInstance* m_pPredicted = nullptr;  // owned display item of the predicted result
  int m_nMode = 0;
  bool m_bCardComposeSent = false;  // an op 7 waits for its reply
};
