// The evaluation's script functions and its own UI callbacks.
#include <lua.hpp>

#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "framework/Unscrambler.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/estimation/Estimation.h"
#include "platform/Clock.h"

using namespace estimation_msg;

// These are static members because the UI and the script host take plain function pointers. Each
// one looks the evaluation up again when it is called. For the script functions the returned int
// is the number of values left on the Lua stack, so it has to match the pushes made on that path.
class CEstimationScript {
 public:
  // The pointer can be null, so callers test it before use and fall back to a neutral answer such
  // as 0, nil or no values.
  static CEstimation* Est() { return CSingleton<CEstimation>::GetSingleton(); }

  // A script number as an int: out-of-range and non-numbers give 0 or the limits.
  static int IntArg(lua_State* L, int i) {
    // lua_tonumber gives 0 for something that is not a number. NaN is tested first because it
    // fails both range comparisons and would reach the cast, which is undefined for it. The cast
    // cuts toward zero, so 3.9 gives 3 and -3.9 gives -3.
    const double d = lua_tonumber(L, i);
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT_MAX;
    if (d <= -2147483648.0) return INT_MIN;
    return static_cast<int>(d);
  }

  // Pushes nil when there is no evaluation or no level info for the current map type, so a script
  // must test for nil before it calculates. A mark of 2 gives 3.
  static int NextLevel(lua_State* L) {
    CEstimation* p = Est();
    const stPWorldLevelInfo* pInfo = p != nullptr ? p->FindLevelInfo(p->CurrentMapType()) : nullptr;
    if (pInfo == nullptr) {
      lua_pushnil(L);
    } else {
      lua_pushnumber(L, pInfo->nLevelMark + 1);
    }
    return 1;
  }
  static int ChooseLevel(lua_State* L) {
    if (CEstimation* p = Est()) {
      // The order matters: the old choice is cleared before the new index is stored, and the
      // reward is recomputed last so that it sees the new index.
      p->ClearLevelChoice();
      p->m_nLevelIndex = IntArg(L, 1);
      p->RecomputeReward();
    }
    return 0;
  }
  static int OptionAllowed(lua_State* L) {
    CEstimation* p = Est();
    // The arguments are read only once the evaluation is known to exist. The answer is the number
    // 1 or 0, and Lua treats 0 as true, so scripts must compare it with 1.
    const bool b = p != nullptr && p->IsOptionAllowed(p->CurrentMapType(), IntArg(L, 1), IntArg(L, 2));
    lua_pushnumber(L, b ? 1 : 0);
    return 1;
  }
  static int SetOption(lua_State* L) {
    if (CEstimation* p = Est()) {
      const int nOption = IntArg(L, 1);
      // Options count from 1 in scripts and from 0 in the array, so option 3 sets entry 2. Another
      // number changes no entry, though the reward is still recomputed. Any non-zero second
      // argument is stored as 1.
      if (nOption >= 1 && nOption <= 4) p->m_abOptions[nOption - 1] = IntArg(L, 2) != 0 ? 1 : 0;
      p->RecomputeReward();
    }
    return 0;
  }
  static int LevelValue(lua_State* L) {
    CEstimation* p = Est();
    int nValue = 0;
    // Options 1 to 4 select a bonus column of the level's row. Any other number, including the 0
    // that a missing argument yields, selects the base value. An unknown level leaves the result
    // at 0.
    const int nOption = IntArg(L, 2);
    const unsigned char* pRow = p != nullptr ? p->FindLevelRow(p->CurrentMapType(), IntArg(L, 1)) : nullptr;
    if (pRow != nullptr) {
      const CByteReader row(pRow, estimation_tables::kLevelRowSize);
      nValue = nOption >= 1 && nOption <= 4 ? row.I32(estimation_tables::kLevelAtBonus[nOption - 1])
                                            : row.I32(estimation_tables::kLevelAtBase);
    }
    lua_pushnumber(L, nValue);
    return 1;
  }
  static int SendLevel(lua_State*) {
    // Takes no arguments: the choice has to be stored in the evaluation first, through ChooseLevel
    // and SetOption.
    if (CEstimation* p = Est()) p->SendLevelChoice();
    return 0;
  }
  // A screen point from the script, held to the drawing limits.
  static stPoint PointArg(lua_State* L) {
    // Width and height are passed as 0 because only the clamped position is used.
    const stRect r = ClampedRect(IntArg(L, 1), IntArg(L, 2), 0, 0);
    return stPoint(r.x, r.y);
  }
  static int SetPanel(lua_State* L) {
    if (CEstimation* p = Est()) p->m_ptPanel = PointArg(L);
    return 0;
  }
  static int SetSecond(lua_State* L) {
    if (CEstimation* p = Est()) p->m_ptSecond = PointArg(L);
    return 0;
  }
  static int Claim(lua_State*) {
    if (CEstimation* p = Est()) p->SendClaims();
    return 0;
  }
  static int CloseScreen(lua_State*) {
    // The fourth argument's neighbour before it is the switch: 0 here, while
    // CEstimationDialog::Start posts the same event with 1.
    if (CRealmworks* pHub = CSingleton<CRealmworks>::GetSingleton()) pHub->PostGlobalEvent(4200, 17, 0, 0, 0, 0, false);
    return 0;
  }
  static int Dice(lua_State* L) {
    CEstimation* p = Est();
    // Sends only when the script passed exactly one argument; with none or several the call does
    // nothing and reports nothing.
    if (p != nullptr && lua_gettop(L) == 1) p->SendOp(kOpDice, login_msg::kMsgBufferSize, IntArg(L, 1), 0, 1);
    return 0;
  }
  static int AnnounceChest(lua_State*) {
    if (CEstimation* p = Est()) p->AnnounceTeamChest();
    return 0;
  }
  static int ConfirmChest(lua_State*) {
    if (CEstimation* p = Est()) p->ConfirmOpenChest();
    return 0;
  }
  static int DeclineChest(lua_State*) {
    // Declining goes straight to SendOpenChest with 0, whereas accepting goes through
    // ConfirmOpenChest.
    if (CEstimation* p = Est()) p->SendOpenChest(0);
    return 0;
  }
  static int StartDraw(lua_State* L) {
    CEstimation* p = Est();
    // A result of -1 is pushed when no evaluation exists; otherwise the script gets whatever
    // StartDraw returns.
    lua_pushnumber(L, p != nullptr ? p->StartDraw(IntArg(L, 1), IntArg(L, 2)) : -1);
    return 1;
  }
  static int StopDraw(lua_State* L) {
    if (CEstimation* p = Est()) p->StopDraw(IntArg(L, 1), IntArg(L, 2));
    return 0;
  }
  static int ResetDraws(lua_State*) {
    if (CEstimation* p = Est()) p->ResetDraws();
    return 0;
  }
  static int ClaimSetting(lua_State*) {
    if (CEstimation* p = Est()) p->SendOp(kOpClaimSetting, login_msg::kMsgBufferSize, 0, 0, 0);
    return 0;
  }
  static int MapType(lua_State* L) {
    CEstimation* p = Est();
    // 0 stands for "no evaluation" here.
    lua_pushnumber(L, p != nullptr ? p->CurrentMapType() : 0);
    return 1;
  }
  static int DrawsDone(lua_State* L) {
    CEstimation* p = Est();
    // With 3 draws allowed, the answer turns to 1 once 3 are used. In single mode it stays 0
    // whatever the counters say.
    const bool b = p != nullptr && p->m_byDrawsUsed >= p->m_byDrawsAllowed && p->m_bSingle == 0;
    lua_pushnumber(L, b ? 1 : 0);
    return 1;
  }
  static int LeaderOnly(lua_State*) {
    CEstimation* p = Est();
    CRealmworks* pHub = CSingleton<CRealmworks>::GetSingleton();
    // The reminder appears only when IsLeaderOrAlone is false. The script gets no value back, so
    // it cannot learn the outcome from this call.
    if (p != nullptr && !p->IsLeaderOrAlone() && pHub != nullptr && pHub->GetTipsModule() != nullptr) {
      pHub->GetTipsModule()->ShowRemind(31310, 0);
    }
    return 0;
  }
  // Pushes the number as a Lua string, so scripts receive text. The longest int, with its sign,
  // takes 11 characters and a terminator, which fits in 16 bytes.
  static void PushInt(lua_State* L, int n) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", n);
    lua_pushstring(L, sz);
  }
  // Returns five strings in a fixed order: boss, level, time and the two summary bytes. Scripts
  // unpack them by position, so a new value belongs at the end. Without an evaluation nothing is
  // returned and the script sees nil.
  static int Summary(lua_State* L) {
    CEstimation* p = Est();
    if (p == nullptr) return 0;
    const CByteReader r(p->m_stPending.bytes, kEstimationSize);
    PushInt(L, r.I32(kEstAtBoss));
    PushInt(L, r.U8(kEstAtLevel));
    const int s = r.I32(kEstAtTime);
    char sz[64];
    // Whole minutes, then the remaining seconds, without padding: 125 seconds gives "2分5秒".
    std::snprintf(sz, sizeof sz, "%d分%d秒", s / 60, s % 60);
    lua_pushstring(L, sz);
    PushInt(L, r.U8(kEstAtSummaryA));
    PushInt(L, r.U8(kEstAtSummaryB));
    return 5;
  }
  // Each non-empty name of one of the two parties, read with its width.
  static int PushNames(lua_State* L, const CByteReader& r, std::size_t nAt) {
    int n = 0;
    // Empty slots are skipped, so the names close up: with slots 0 and 2 filled, two values are
    // pushed and 2 is returned. Callers add that count to their own. The name is pushed with its
    // length because a string_view need not end in a zero.
    for (std::size_t i = 0; i < kEstNameCount; ++i) {
      const std::string_view name = r.Text(nAt + i * kEstNameSize, kEstNameSize);
      if (name.empty()) continue;
      lua_pushlstring(L, name.data(), name.size());
      ++n;
    }
    return n;
  }
  static int FirstClear(lua_State* L) {
    CEstimation* p = Est();
    if (p == nullptr) return 0;
    const CByteReader r(p->m_stPending.bytes, kEstimationSize);
    std::tm local{};
    // If the stored time cannot be converted, the function returns no values at all, not even the
    // names.
    if (!platform::LocalTime(r.I32(kEstAtFirstTime), local)) return 0;
    char sz[64];
    // std::tm counts years from 1900 and months from 0, hence the two additions: tm_mon 0 prints
    // as 1.
    std::snprintf(sz, sizeof sz, "%d年%d月%d日%d点%d分", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    lua_pushstring(L, sz);
    // One for the time text plus however many names were pushed, so the result count varies from
    // call to call.
    return 1 + PushNames(L, r, kEstAtFirstNames);
  }
  static int Fastest(lua_State* L) {
    CEstimation* p = Est();
    if (p == nullptr) return 0;
    const CByteReader r(p->m_stPending.bytes, kEstimationSize);
    // Same minute and second form as in Summary, followed by the names of the other party.
    const int s = r.I32(kEstAtFastest);
    char sz[64];
    std::snprintf(sz, sizeof sz, "%d分%d秒", s / 60, s % 60);
    lua_pushstring(L, sz);
    return 1 + PushNames(L, r, kEstAtFastNames);
  }
  static int Share(lua_State* L) {
    CEstimation* p = Est();
    // lua_isstring also accepts numbers, which lua_tolstring then turns into text in place on the
    // stack.
    if (p == nullptr || lua_gettop(L) < 1 || !lua_isstring(L, 1)) return 0;
    std::size_t nLength = 0;
    // The pointer belongs to Lua and is good while the argument stays on the stack, which covers
    // the call below. The length goes along with it, so the text is not cut at an embedded zero.
    const char* szText = lua_tolstring(L, 1, &nLength);
    p->SendShareText(szText, nLength);
    return 0;
  }

  // The evaluation's own tip callback for element 1674 answers only wheel records.
  static int ChestTip(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
    CEstimation* p = Est();
    // The record is inspected before it is passed on: anything whose container is not 1038 gets 0,
    // and so does a null record.
    if (p == nullptr || pRecord == nullptr || static_cast<stTooltipRecord*>(pRecord)->nContainer != 1038) return 0;
    return p->OnWidgetTip(pRecord, a1, a2, a3);
  }
  static int DrawWidget(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
    // One callback serves both registered elements; OnDrawWidget receives the record and the event
    // values unchanged.
    CEstimation* p = Est();
    return p != nullptr ? p->OnDrawWidget(pRecord, a1, a2, a3) : 0;
  }
};

namespace {

// Pairs a script name with its function. The name is itself a function, called during
// registration; lambdas without captures convert to this pointer type.
struct stScriptFunction {
  const char* (*pfnName)();
  ScriptFunc pfn;
};

// In registration order; the names are kept scrambled.
const stScriptFunction kFunctions[] = {
    {[] { return MV_TEXT("lua_PWorld_GetNextLevel"); }, &CEstimationScript::NextLevel},
    {[] { return MV_TEXT("lua_PWorld_ChooseLevel"); }, &CEstimationScript::ChooseLevel},
    {[] { return MV_TEXT("lua_PWorld_IsOptionAllowed"); }, &CEstimationScript::OptionAllowed},
    {[] { return MV_TEXT("lua_PWorld_SetOption"); }, &CEstimationScript::SetOption},
    {[] { return MV_TEXT("lua_PWorld_GetLevelValue"); }, &CEstimationScript::LevelValue},
    {[] { return MV_TEXT("lua_PWorld_SendLevelChoice"); }, &CEstimationScript::SendLevel},
    {[] { return MV_TEXT("lua_PWorld_SetEstimationPos"); }, &CEstimationScript::SetPanel},
    {[] { return MV_TEXT("lua_PWorld_SetSecondPos"); }, &CEstimationScript::SetSecond},
    {[] { return MV_TEXT("lua_PWorld_ClaimRewards"); }, &CEstimationScript::Claim},
    {[] { return MV_TEXT("lua_PWorld_CloseEstimation"); }, &CEstimationScript::CloseScreen},
    {[] { return MV_TEXT("lua_PWorld_RollDice"); }, &CEstimationScript::Dice},
    {[] { return MV_TEXT("lua_PWorld_AnnounceChest"); }, &CEstimationScript::AnnounceChest},
    {[] { return MV_TEXT("lua_PWorld_OpenChest"); }, &CEstimationScript::ConfirmChest},
    {[] { return MV_TEXT("lua_PWorld_DeclineChest"); }, &CEstimationScript::DeclineChest},
    {[] { return MV_TEXT("lua_PWorld_StartDraw"); }, &CEstimationScript::StartDraw},
    {[] { return MV_TEXT("lua_PWorld_StopDraw"); }, &CEstimationScript::StopDraw},
    {[] { return MV_TEXT("lua_PWorld_ResetDraws"); }, &CEstimationScript::ResetDraws},
    {[] { return MV_TEXT("lua_PWorld_ClaimSetting"); }, &CEstimationScript::ClaimSetting},
    {[] { return MV_TEXT("lua_PWorld_GetMapType"); }, &CEstimationScript::MapType},
    {[] { return MV_TEXT("lua_PWorld_IsDrawsDone"); }, &CEstimationScript::DrawsDone},
    {[] { return MV_TEXT("lua_PWorld_CheckLeader"); }, &CEstimationScript::LeaderOnly},
    {[] { return MV_TEXT("lua_PWorld_GetSummary"); }, &CEstimationScript::Summary},
    {[] { return MV_TEXT("lua_PWorld_GetFirstClear"); }, &CEstimationScript::FirstClear},
    {[] { return MV_TEXT("lua_PWorld_GetFastestClear"); }, &CEstimationScript::Fastest},
    {[] { return MV_TEXT("lua_PWorld_ShareText"); }, &CEstimationScript::Share},
};
// Adding or removing a row above stops the build until this number is changed too.
static_assert(sizeof kFunctions / sizeof kFunctions[0] == 25, "the evaluation registers 25 script functions");

}  // namespace

void CEstimation::RegisterScriptFunctions(int nHubModuleId) {
  // The level choice is cleared even when there is no UI, because this stands before the null
  // test.
  ClearLevelChoice();
  if (m_pUI == nullptr) return;
  // Each function is registered under the hub's module id, as are the three callbacks below.
  for (const stScriptFunction& fn : kFunctions) m_pUI->RegisterScriptFunc(fn.pfnName(), fn.pfn, nHubModuleId);
  // Elements 1038 and 1674 share the draw callback, while the tooltip callback is registered for
  // 1674 alone.
  m_pUI->RegisterCallback(UICB_DRAW_CELL, &CEstimationScript::DrawWidget, nHubModuleId, 1038, 0, 0, 0);
  m_pUI->RegisterCallback(UICB_DRAW_CELL, &CEstimationScript::DrawWidget, nHubModuleId, 1674, 0, 0, 0);
  m_pUI->RegisterCallback(UICB_TOOLTIP, &CEstimationScript::ChestTip, nHubModuleId, 1674, 0, 0, 0);
}
