// The automatic mode of refining: the dialog script sets a target level
// and budgets, switches the mode on and asks for one cycle at a time; each
// cycle is tested first and then runs as an ordinary refine.
#include <lua.hpp>

#include "contracts/Itemwise.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/refine/EquipRefine.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"

namespace {
constexpr int kRemindCannotContinue = 54157;

// Parameter types of lua_AutoRefine_SetParam.
enum : int { kParamStones = 1, kParamMoney = 2, kParamThird = 3, kParamBuy = 5, kParamTarget = 6 };

// What is left of a budget, shown as 0 below 1.
int Remaining(int nBudget, std::int64_t nUsed) {
  // The subtraction is done in 64 bits so that a large use cannot wrap an int. A budget of 100
  // with 130 used gives -30, which is shown as 0.
  const std::int64_t nLeft = static_cast<std::int64_t>(nBudget) - nUsed;
  return nLeft < 1 ? 0 : nLeft > INT32_MAX ? INT32_MAX : static_cast<int>(nLeft);
}
}  // namespace

// Gathers holdings, needs, budgets and use into one stAutoTest and lets PassesAutoTest judge it. A
// call is more than a query: it sends the remaining budgets to the dialog and, when that test
// fails, the stop event as well.
bool CEquipRefine::TestCycle() {
  IItemInstance* pEquip = PlacedEquip();
  if (pEquip == nullptr || EquipBlock(pEquip).Size() == 0 || m_host.pItemwise == nullptr) return false;
  refine_rules::stAutoTest test;
  test.nStonesHeld = m_host.pItemwise->GetBagItemCount(StoneId());
  test.nBoundStonesHeld = Grade() < refine_rules::kHighGrade ? m_host.pItemwise->GetBagItemCount(refine_rules::kBoundStoneId) : 0;
  test.nMoney2 = m_host.pItemwise->GetMoney2();
  test.nMoney3 = m_host.pItemwise->GetMoney3();
  test.nMoney4 = m_host.pItemwise->GetMoney4();
  test.nThirdHeld = ThirdHeld();
  FireRemainingBudgets();
  const stNeeds needs = CurrentNeeds();
  test.nLevel = RefineLevel();
  test.nTarget = m_auto.nTarget;
  test.nBoundChoice = m_nBoundChoice;
  test.nStonesNeeded = needs.nStones;
  test.bBuyMissing = m_auto.bBuyMissing;
  test.nMoneyCost = needs.nMoney;
  test.nThirdCost = needs.nThird;
  test.nStoneBudget = m_auto.nStoneBudget;
  test.nMoneyBudget = m_auto.nMoneyBudget;
  test.nThirdBudget = m_auto.nThirdBudget;
  test.nStonesUsed = m_auto.nStonesUsed;
  test.nMoneyUsed = m_auto.nMoneyUsed;
  test.nThirdUsed = m_auto.nThirdUsed;
  if (refine_rules::PassesAutoTest(test)) return true;
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIAutoStop, "%s", "");
  return false;
}

void CEquipRefine::SwitchAuto(bool bOn) {
  // Switching on while a stop is pending takes the stop back. bOn was left true when the stop was
  // deferred, so nothing else has to change.
  if (bOn && m_auto.bStopPending) {
    m_auto.bStopPending = false;
    return;
  }
  // Switched off during a refine: that refine completes first.
  if (!bOn && !m_auto.bStopPending && m_anim.State() >= kStarting && m_anim.State() <= kWaiting) {
    // SetAnimState calls SwitchAuto(false) again on kShowingResult. With bStopPending set by then,
    // that call gets past this test and really switches off.
    m_auto.bStopPending = true;
    return;
  }
  m_auto.bOn = bOn;
  if (bOn) return;
  m_auto.bStopPending = false;
  // The budgets go out before the use is reset; the other way round the dialog would show them as
  // untouched.
  FireRemainingBudgets();
  ResetConsumed();
}

void CEquipRefine::StopAuto() {
  if (!m_auto.bOn) return;
  m_auto.bStopPending = false;
  // While the animation is between kStarting and kWaiting, SwitchAuto would defer the stop once
  // more, which is why SetDialogOpen returns to kIdle before it calls StopAuto.
  SwitchAuto(false);
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIAutoStop, "%s", "");
}

void CEquipRefine::ResetConsumed() {
  m_auto.nStonesUsed = 0;
  m_auto.nMoneyUsed = 0;
  m_auto.nThirdUsed = 0;
}

void CEquipRefine::FireRemainingBudgets() {
  if (m_host.pUI == nullptr) return;
  m_host.pUI->FireUIEvent(kUIAutoBudgets, "%d, %d, %d", Remaining(m_auto.nStoneBudget, m_auto.nStonesUsed),
                         Remaining(m_auto.nMoneyBudget, m_auto.nMoneyUsed),
                         Remaining(m_auto.nThirdBudget, m_auto.nThirdUsed));
}

void CEquipRefine::AddConsumption() {
  // The snapshot taken at kStarting is charged, because an item message during the refine can run
  // Refresh and change what CurrentNeeds would give by now.
  m_auto.nStonesUsed += m_snapshot.nStones;
  m_auto.nMoneyUsed += m_snapshot.nMoney;
  m_auto.nThirdUsed += m_snapshot.nThird;
}

int CEquipRefine::lua_AutoSetParam(lua_State* L) {
  CEquipRefine* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  const int nValue = static_cast<int>(lua_tointeger(L, 2));
  stAuto& a = pSelf->m_auto;
  switch (static_cast<int>(lua_tointeger(L, 1))) {
    case kParamStones: a.nStoneBudget = nValue; break;
    case kParamMoney: a.nMoneyBudget = nValue; break;
    case kParamThird: a.nThirdBudget = nValue; break;
    case kParamBuy: a.bBuyMissing = nValue == 1; break;
    case kParamTarget: a.nTarget = nValue; break;
    default: break;
  }
  return 0;
}

int CEquipRefine::lua_AutoClearParam(lua_State*) {
  CEquipRefine* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // The target outlives the clearing; everything else in m_auto, the switch and a pending stop
  // included, goes back to its default.
  const int nTarget = pSelf->m_auto.nTarget;
  pSelf->m_auto = stAuto{};
  pSelf->m_auto.nTarget = nTarget;
  pSelf->m_bGradeBelow13 = false;
  return 0;
}

int CEquipRefine::lua_AutoSetSwitch(lua_State* L) {
  if (CEquipRefine* pSelf = GetSingleton()) pSelf->SwitchAuto(lua_tointeger(L, 1) == 1);
  return 0;
}

int CEquipRefine::lua_AutoOpenOneCycle(lua_State*) {
  CEquipRefine* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  if (!pSelf->TestCycle()) {
    pSelf->m_host.Remind(kRemindCannotContinue);
    return 0;
  }
  // This asks for the safe lock check and no more. The refine starts in OnSafeLockPassed, and
  // BackToIdle later tells the script that another cycle may be asked for.
  pSelf->AskSafeLock();
  return 0;
}

int CEquipRefine::lua_AutoCanDo(lua_State* L) {
  CEquipRefine* pSelf = GetSingleton();
  // TestCycle brings its UI events along, so a script that polls this also updates the budgets
  // shown.
  lua_pushinteger(L, pSelf != nullptr && pSelf->TestCycle() ? 1 : 0);
  return 1;
}
