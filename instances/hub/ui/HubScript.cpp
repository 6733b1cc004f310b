/*
 * Gives the UI's Lua scripts functions that read from the hub or act on it. RegisterLeading and
 * RegisterTrailing hand the names and functions to the UI module under the hub's id. A function
 * defined here looks the hub up on each call, takes its arguments from the Lua stack, asks the hub
 * or one of its feature objects, pushes the results and returns how many there are. Nothing is
 * kept here between calls. Templates turn member functions into the plain function pointers that
 * registration takes.
 */
#include "instances/hub/ui/HubScript.h"

#include <lua.hpp>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "framework/DateTime.h"
#include "framework/Helpers.h"
#include "instances/hub/core/HubTexts.h"
#include "instances/hub/core/Realmworks.h"
#include "protocol/hub/Messages.h"

namespace {

CRealmworks* Hub() { return CSingleton<CRealmworks>::GetSingleton(); }

// 0 stands for no hub or no actor manager. The callers split the id by 10000: 40030007 has type
// 4003 and map number 7.
int CurMapId(CRealmworks* pHub) {
  IActorMgr* pActors = pHub != nullptr ? pHub->GetActorMgr() : nullptr;
  return pActors != nullptr ? pActors->GetCurMapId() : 0;
}

// The format must take one long long. Its longest value has 20 characters with the sign, which
// leaves 11 of the 32 for other text and the terminator. Lua copies the string, so the local
// buffer may go out of scope.
int PushXp(lua_State* L, std::int64_t nXp) {
  char szXp[32] = {};
  SafeSprintf(szXp, sizeof szXp, hub_texts::XpFormat(), static_cast<long long>(nXp));
  lua_pushstring(L, szXp);
  return 1;
}

// A missing argument, or one that is no number, reads as 0, so callers cannot tell it from a 0
// that was passed.
int ArgInt(lua_State* L, int n) { return static_cast<int>(lua_tointeger(L, n)); }

// The map-type tests of the plain script functions.
int AllowReviveTeammate(lua_State* L) {
  CRealmworks* pHub = Hub();
  // Returning 0 means no result at all, so the script sees nil and can tell this case from a
  // pushed 0.
  if (pHub == nullptr || pHub->GetActorMgr() == nullptr) return 0;
  const int nType = CurMapId(pHub) / 10000;
  // Types 4003, 4010 and 4012 give 0. Everything else gives 1, including map id 0.
  lua_pushinteger(L, nType == 4003 || nType == 4010 || nType == 4012 ? 0 : 1);
  return 1;
}

// The result is a number and not a boolean. In Lua 0 counts as true, so a script has to compare it
// with 1.
int IsInGuildWar(lua_State* L) {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr || pHub->GetActorMgr() == nullptr) return 0;
  lua_pushinteger(L, CurMapId(pHub) / 10000 == 4003 ? 1 : 0);
  return 1;
}

// The day is taken from the server clock, so the date set on the player's machine has no part in
// it.
int IsFoolsDay(lua_State* L) {
  CRealmworks* pHub = Hub();
  ISync* pClock = pHub != nullptr ? pHub->GetServerClock() : nullptr;
  if (pClock == nullptr) return 0;
  std::int64_t nSeconds = 0, nMicro = 0;
  pClock->GetServerTime(&nSeconds, &nMicro, 0);
  stDateTime date;
  const bool bOk = date.FromTime(static_cast<std::time_t>(nSeconds));
  // A time that cannot be converted gives 0, just like another day; only a missing clock gives no
  // result.
  lua_pushinteger(L, bOk && date.nMonth == 4 && date.nDay == 1 ? 1 : 0);
  return 1;
}

// A packed date whose parts make a date (the argument as the script gave it).
bool UnpackArgument(lua_State* L, stDateTime& date) {
  const lua_Number dPacked = lua_tonumber(L, 1);
  // The comparison is written so that NaN fails it too, and it comes before the cast because a
  // double outside the int range has no defined int value. Unpack runs only on a number that
  // passed.
  if (!(dPacked >= 0 && dPacked <= INT_MAX) || !date.Unpack(static_cast<int>(dPacked))) return false;
  return date.nMonth >= 1 && date.nMonth <= 12 && date.nDay >= 1 && date.nDay <= 31 && date.nHour <= 23 &&
         date.nMinute <= 59;
}

// One packed date, or the server's time now, as a table of its parts.
int lua_GetCurCommDate(lua_State* L) {
  CRealmworks* pHub = Hub();
  IScript* pScript = pHub != nullptr ? pHub->GetScript() : nullptr;
  if (pScript == nullptr) return 0;
  stDateTime date;
  // Only a call with exactly one argument unpacks a date; with none, or with two, the present time
  // is used. If either way fails, the script gets nil and no table.
  const bool bOk = lua_gettop(L) == 1 ? UnpackArgument(L, date) : date.SetNow();
  if (!bOk) return 0;
  // The date struct's own fields give the other parts; this conversion is needed for the weekday,
  // which counts from 0 for Sunday.
  const std::tm tm = date.ToTm();
  char szText[128] = {};
  // The smallest part that is not 0 decides how much of the time is written, without leading
  // zeros: 8:00:05 ends in 8:0:5, 8:30:00 in 8:30, and 8:00:00 in the hour alone. Midnight leaves
  // just the date.
  if (date.nSecond >= 1) {
    SafeSprintf(szText, sizeof szText, "%d年%d月%d日 %d:%d:%d", date.nYear, date.nMonth, date.nDay, date.nHour,
                date.nMinute, date.nSecond);
  } else if (date.nMinute >= 1) {
    SafeSprintf(szText, sizeof szText, "%d年%d月%d日 %d:%d", date.nYear, date.nMonth, date.nDay, date.nHour,
                date.nMinute);
  } else if (date.nHour == 0) {
    SafeSprintf(szText, sizeof szText, "%d年%d月%d日", date.nYear, date.nMonth, date.nDay);
  } else {
    SafeSprintf(szText, sizeof szText, "%d年%d月%d日 %d时", date.nYear, date.nMonth, date.nDay, date.nHour);
  }
  // The setters below must leave the stack as they found it, because the final return hands the
  // script whatever is on top.
  lua_newtable(L);
  pScript->SetInt(L, "nYear", date.nYear, -1);
  pScript->SetInt(L, "nMon", date.nMonth, -1);
  pScript->SetInt(L, "nDay", date.nDay, -1);
  pScript->SetInt(L, "nHour", date.nHour, -1);
  pScript->SetInt(L, "nMin", date.nMinute, -1);
  pScript->SetInt(L, "nSec", date.nSecond, -1);
  pScript->SetInt(L, "wDay", tm.tm_wday, -1);
  // Stored as a double, which holds whole seconds exactly and goes on past the 2147483647 where a
  // 32-bit int ends.
  pScript->SetNumber(L, "SecFrom1970", static_cast<double>(date.ToTime()), -1);
  pScript->SetInt(L, "TableTime", date.Pack(), -1);
  pScript->SetString(L, "strTableTime", szText, -1);
  return 1;
}

// ---- the instance activity's functions and reports

int lua_GetMessageNum(lua_State* L) {
  CRealmworks* pHub = Hub();
  CPWorldActivity* pActivity = pHub != nullptr ? pHub->GetPWorldActivity() : nullptr;
  const int nCount = pActivity != nullptr ? pActivity->GetMessageTextCount() : 0;
  // The script gets a number in every case: no hub, no activity and a negative count all read as
  // 0.
  lua_pushinteger(L, nCount > 0 ? nCount : 0);
  return 1;
}

int lua_EndReceiveMessage(lua_State*) {
  CRealmworks* pHub = Hub();
  if (CPWorldActivity* pActivity = pHub != nullptr ? pHub->GetPWorldActivity() : nullptr) pActivity->ShowNextGreeting();
  return 0;
}

// A report of the instance activity: the experience as text, then two
// numbers (the flame report's melts and kills, the stage report's score
// and count).
template <void (CPWorldActivity::*Report)(std::int64_t*, int*, int*)>
int XpAndTwo(lua_State* L) {
  CRealmworks* pHub = Hub();
  CPWorldActivity* pActivity = pHub != nullptr ? pHub->GetPWorldActivity() : nullptr;
  if (pActivity == nullptr) return 0;
  // The outputs start at 0, so one that the report method leaves alone reaches the script as 0.
  std::int64_t nXp = 0;
  int nFirst = 0, nSecond = 0;
  (pActivity->*Report)(&nXp, &nFirst, &nSecond);
  // The order of the pushes is the order of the results in the script, and the returned 3 has to
  // match their number.
  PushXp(L, nXp);
  lua_pushinteger(L, nFirst);
  lua_pushinteger(L, nSecond);
  return 3;
}

// The argument must be a number: lua_tointeger turns a Lua boolean into 0, so passing true would
// switch the setting off.
int SC_AlwaysUpdateDisplayDeque(lua_State* L) {
  CRealmworks* pHub = Hub();
  if (IGameUI* pUI = pHub != nullptr ? pHub->GetUIModule() : nullptr) pUI->SetAlwaysUpdateDisplay(ArgInt(L, 1) != 0);
  return 0;
}

// Sends the airship entry only when called without arguments.
int lua_AskForEnterPWorld_AirShip(lua_State* L) {
  CRealmworks* pHub = Hub();
  ILoginMgr* pNet = pHub != nullptr ? pHub->GetNetModule() : nullptr;
  bool bSent = false;
  if (lua_gettop(L) == 0 && pNet != nullptr) {
    // SendRequest reports success with 0, hence the comparison that turns its result into a flag.
    bSent = SendRequest(pNet, hub_msg::kMsgActivity,
                        [](CByteWriter& w) {
                          w.U8(0, hub_msg::kActEnter);
                          w.U8(1, hub_msg::kActEnterAirship);
                        },
                        login_msg::kMsgBufferSize) == 0;
  }
  // A call with arguments or without a net module gives false, not nil, so the script can test the
  // result directly.
  lua_pushboolean(L, bSent ? 1 : 0);
  return 1;
}

// For methods that work on the Lua stack themselves: they push their own results, and the count
// they return is passed on unchanged. The method is a template argument because a plain function
// pointer has no room to carry it.
template <int (CPWorldActivity::*Method)(lua_State*)>
int ActivityFunction(lua_State* L) {
  CRealmworks* pHub = Hub();
  CPWorldActivity* pActivity = pHub != nullptr ? pHub->GetPWorldActivity() : nullptr;
  return pActivity != nullptr ? (pActivity->*Method)(L) : 0;
}

// The two arguments together choose the value, and their order is the order of GetHardCodeValue.
// Without a table manager the script gets nil.
int lua_GetHardCodeRecord(lua_State* L) {
  CRealmworks* pHub = Hub();
  IResourceMgr* pTables = pHub != nullptr ? pHub->GetTableMgr() : nullptr;
  if (pTables == nullptr) return 0;
  lua_pushinteger(L, pTables->GetHardCodeValue(ArgInt(L, 1), ArgInt(L, 2)));
  return 1;
}

int lua_PWorld_ReSetPWorldTimer(lua_State*) {
  if (CRealmworks* pHub = Hub()) pHub->ResetPWorldTimer();
  return 0;
}

// ---- the six functions whose names are kept scrambled

int MapState(lua_State* L) {
  CRealmworks* pHub = Hub();
  CEstimation* pEstimation = pHub != nullptr ? pHub->GetEstimation() : nullptr;
  int anValues[3] = {};
  if (pEstimation != nullptr) {
    const int nMapId = CurMapId(pHub);
    // An instance here is a map id above 10000 whose type is not 4012: 40030007 counts, 40120005
    // does not, and neither does a plain id such as 7.
    const bool bInstance = nMapId > 10000 && nMapId / 10000 != 4012;
    anValues[0] = bInstance && !pEstimation->IsRevealIdle() ? 1 : 0;
    anValues[1] = bInstance ? 1 : 0;
    IResourceMgr* pTables = pHub->GetTableMgr();
    // The table is keyed by the map number without its type, so 40030007 looks up record 7. This
    // runs for maps that are no instance too, so the third flag does not depend on the first two.
    const stHostMapRecord* pRecord = pTables != nullptr ? pTables->GetMapRecord(nMapId % 10000) : nullptr;
    // Needs a record with a radar value above 0; kinds 6 and 30 give 0 whatever that value is.
    anValues[2] = pRecord != nullptr && pRecord->nRadar > 0 && pRecord->nKind != 6 && pRecord->nKind != 30 ? 1 : 0;
  }
  for (int nValue : anValues) lua_pushinteger(L, nValue);
  return 3;
}

// 0 is also the answer when there is no estimation object.
int LevelTimeLimit(lua_State* L) {
  CRealmworks* pHub = Hub();
  CEstimation* pEstimation = pHub != nullptr ? pHub->GetEstimation() : nullptr;
  lua_pushinteger(L, pEstimation != nullptr ? pEstimation->GetLevelTimeLimit() : 0);
  return 1;
}

// The operation is a template argument, so the lambda can use it without a capture and each
// operation becomes a function of its own. The script is not told whether anything was sent.
template <int kOp>
int AskPWorld(lua_State*) {
  CRealmworks* pHub = Hub();
  if (ILoginMgr* pNet = pHub != nullptr ? pHub->GetNetModule() : nullptr) {
    SendRequest(pNet, hub_msg::kMsgPWorld, [](CByteWriter& w) { w.U8(0, kOp); }, login_msg::kMsgBufferSize);
  }
  return 0;
}

// Gives five results in a fixed order: the experience as text, one value, then hours, minutes and
// seconds. Without an activity there are none.
int DefenceReport(lua_State* L) {
  CRealmworks* pHub = Hub();
  CPWorldActivity* pActivity = pHub != nullptr ? pHub->GetPWorldActivity() : nullptr;
  if (pActivity == nullptr) return 0;
  std::int64_t nXp = 0;
  int nValue = 0, nHours = 0, nMinutes = 0, nSeconds = 0;
  pActivity->GetTowerReport(&nXp, &nValue, &nHours, &nMinutes, &nSeconds);
  PushXp(L, nXp);
  for (int n : {nValue, nHours, nMinutes, nSeconds}) lua_pushinteger(L, n);
  return 5;
}

}  // namespace

// The battle object is a plain member of the hub, so the hub is the one thing to test. The script
// gets no result and cannot see that a call was skipped.
template <void (CFamilyBattle::*Method)()>
int CHubScript::FamilyPlain(lua_State*) {
  if (CRealmworks* pHub = Hub()) (pHub->m_familyBattle.*Method)();
  return 0;
}

// As FamilyPlain, with the script's first argument passed on; a missing one arrives as 0.
template <void (CFamilyBattle::*Method)(int)>
int CHubScript::FamilyWithInt(lua_State* L) {
  if (CRealmworks* pHub = Hub()) (pHub->m_familyBattle.*Method)(ArgInt(L, 1));
  return 0;
}

// (type, name, id part 1, id part 2): the id parts come as texts.
int CHubScript::SendCustomizeMessage(lua_State* L) {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr) return 0;
  // These pointers belong to Lua and stay valid while the arguments are on the stack. A nil or
  // missing argument gives null, which is replaced below before use.
  const char* szName = lua_tostring(L, 2);
  const char* szIdA = lua_tostring(L, 3);
  const char* szIdB = lua_tostring(L, 4);
  // An id part that is missing or does not start with a number becomes 0.
  pHub->SendCustomizeMessage(ArgInt(L, 1), szName != nullptr ? szName : "", szIdA != nullptr ? std::atoi(szIdA) : 0,
                             szIdB != nullptr ? std::atoi(szIdB) : 0);
  return 0;
}

// Must run after the hub has its id and its UI module, since both go into each registration.
void CHubScript::RegisterLeading(CRealmworks& hub) {
  IGameUI* pUI = hub.GetUIModule();
  const int nId = hub.GetId();
  // The names are what scripts call, so a changed name here breaks its callers. Functions of the
  // feature classes are listed directly; those built from templates are separate functions, one
  // for each method named in the angle brackets.
  const struct {
    const char* szName;
    ScriptFunc pFunc;
  } functions[] = {
      {hub_texts::FnMapState(), &MapState},
      {hub_texts::FnTimeLimit(), &LevelTimeLimit},
      {hub_texts::FnAskState(), &AskPWorld<hub_msg::kPWorldState>},
      {hub_texts::FnAskQuery(), &AskPWorld<hub_msg::kPWorldQuery>},
      {hub_texts::FnDefenceReport(), &DefenceReport},
      {hub_texts::FnXpReport(), &XpAndTwo<&CPWorldActivity::GetStageXpReport>},
      {"AllowReviveTeammate", &AllowReviveTeammate},
      {"IsInGuildWar", &IsInGuildWar},
      {"IsFoolsDay", &IsFoolsDay},
      {"lua_GetCurCommDate", &lua_GetCurCommDate},
      {"lua_Light", &CHappy7::lua_Light},
      {"lua_OnShowHappy7Dlg", &CHappy7::lua_OnShowHappy7Dlg},
      {"lua_GetHappy7Award", &CHappy7::lua_GetHappy7Award},
      {"lua_UpdateHappy7WelfareStat", &CHappy7::lua_UpdateHappy7WelfareStat},
      {"lua_BuyRechargeShopItem", &CRechargePK::lua_BuyRechargeShopItem},
      {"lua_ChosePKType", &CRechargePK::lua_ChosePKType},
      {"lua_CarnivalInviteReply", &CRechargePK::lua_CarnivalInviteReply},
      {"lua_CarnivalCheat", &CRechargePK::lua_CarnivalCheat},
      {"lua_GetMutualHelpItemInfo", &CMutualHelp::lua_GetMutualHelpItemInfo},
      {"lua_IssueTask", &CMutualHelp::lua_IssueTask},
      {"lua_RefreshTaskInfo", &CMutualHelp::lua_RefreshTaskInfo},
      {"lua_TakeMutualHelpTask", &CMutualHelp::lua_TakeMutualHelpTask},
      {"lua_RefreshPointsInfo", &CRechargePK::lua_RefreshPointsInfo},
      {"lua_PKAgain", &CRechargePK::lua_PKAgain},
      {"lua_GetLingLi", &CRechargePK::lua_GetLingLi},
      {"lua_InitItemPos", &CAniversary::lua_InitItemPos},
      {"lua_BeginMind", &CAniversary::lua_BeginMind},
      {"lua_ShowSkillMind", &CAniversary::lua_ShowSkillMind},
      {"lua_QueryAwards", &CAniversary::lua_QueryAwards},
      {"lua_GetButtonStat", &CAniversary::lua_GetButtonStat},
      {"lua_GetSofaRoomInfo", &CPWorldActivity::lua_GetSofaRoomInfo},
      {"lua_ReqSofaRoomInfo", &CPWorldActivity::lua_ReqSofaRoomInfo},
      {"lua_EnterRoom", &CPWorldActivity::lua_EnterRoom},
      {"lua_UpdateStageInfo", &CPWorldActivity::lua_UpdateStageInfo},
      {"lua_SelectRoomOwner", &CPWorldActivity::lua_SelectRoomOwner},
      {"lua_GetMultiDargonInfo", &CPWorldActivity::lua_GetMultiDargonInfo},
      {"lua_GetMessageNum", &lua_GetMessageNum},
      {"lua_SendCustomizeMessage", &SendCustomizeMessage},
      {"lua_EndReceiveMessage", &lua_EndReceiveMessage},
      {"lua_SetFamilyBattleListChose", &FamilyWithInt<&CFamilyBattle::SetListChose>},
      {"lua_SetFamilyBattleFilter", &FamilyWithInt<&CFamilyBattle::SetFilter>},
      {"lua_InitFamilyBattleFilter", &FamilyPlain<&CFamilyBattle::InitFilter>},
      {"lua_SendFamilyBattleInvite", &FamilyPlain<&CFamilyBattle::SendInvite>},
      {"lua_ClearFamilyBattleInvite", &FamilyPlain<&CFamilyBattle::ClearInvite>},
      {"lua_SortInviteList", &FamilyWithInt<&CFamilyBattle::SortInviteList>},
      {"lua_RefreshRoleList", &FamilyPlain<&CFamilyBattle::RefreshRoleList>},
      {"lua_EnterFamilyBattle", &FamilyPlain<&CFamilyBattle::EnterBattle>},
      {"lua_AskForRankList", &FamilyPlain<&CFamilyBattle::AskForRankList>},
      {"lua_AskForHistoryList", &FamilyPlain<&CFamilyBattle::AskForHistoryList>},
      {"lua_ShowHistoryList", &FamilyPlain<&CFamilyBattle::ShowHistoryList>},
      {"lua_AskForHistoryInfo", &FamilyPlain<&CFamilyBattle::AskForHistoryInfo>},
      {"lua_ShowPointAward", &FamilyPlain<&CFamilyBattle::ShowPointAward>},
      {"lua_ShowDifficult", &FamilyWithInt<&CFamilyBattle::ShowDifficult>},
      {"lua_AskForOtherHistory", &FamilyWithInt<&CFamilyBattle::AskForOtherHistory>},
      {"SC_GetDiyanReport", &XpAndTwo<&CPWorldActivity::GetFlameReport>},
      {"SC_AlwaysUpdateDisplayDeque", &SC_AlwaysUpdateDisplayDeque},
      {"lua_AskForEnterPWorld_AirShip", &lua_AskForEnterPWorld_AirShip},
      {"lua_AskForFeiKongZhanChang_RankList", &ActivityFunction<&CPWorldActivity::GetAirshipRankEntry>},
      {"lua_GetCurCamp", &ActivityFunction<&CPWorldActivity::GetCamp>},
      {"lua_GetCurMapTimeStamp", &ActivityFunction<&CPWorldActivity::GetMapTimeStamp>},
      {"lua_GetHardCodeRecord", &lua_GetHardCodeRecord},
      {"lua_ResetVer", &FamilyPlain<&CFamilyBattle::ResetVer>},
  };
  for (const auto& f : functions) pUI->RegisterScriptFunc(f.szName, f.pFunc, nId);
}

// Registers one more name, which the table of RegisterLeading does not contain; scripts have the
// full set only after both calls.
void CHubScript::RegisterTrailing(CRealmworks& hub) {
  hub.GetUIModule()->RegisterScriptFunc("lua_PWorld_ReSetPWorldTimer", &lua_PWorld_ReSetPWorldTimer, hub.GetId());
}
