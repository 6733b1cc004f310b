// The bundle's script functions: each reaches the module through its
// singleton and checks its argument count first; registered in one table.
#include <lua.hpp>

#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/ScriptArgs.h"
#include "instances/activities/mon4act/Mon4Act.h"
#include "protocol/activities/Mon4ActNames.h"

namespace {

using activity::ScriptArgInt;
using activity::ScriptArgText;
using activity::ScriptArgTruncated;
namespace names = mon4act_names;

// Looked up afresh on each call and tested for null by the callers, so no script function holds on
// to a module pointer.
CMon4Act* Module() { return CSingleton<CMon4Act>::GetSingleton(); }

// The 1 returned is the number of results on the stack, which is how Lua learns what a C function
// hands back.
int PushInt(lua_State* L, int n) {
  lua_pushinteger(L, n);
  return 1;
}

// Runs fn(module) when the call has nArgs arguments; no results.
template <class Fn>
int Exactly(lua_State* L, int nArgs, Fn&& fn) {
  // A missing module or a wrong argument count is ignored without a Lua error, so the script gets
  // no sign that nothing was sent.
  CMon4Act* p = Module();
  if (p == nullptr || lua_gettop(L) != nArgs) return 0;
  fn(*p);
  return 0;
}
// The same for a function that pushes one integer.
template <class Fn>
int ExactlyPushing(lua_State* L, int nArgs, Fn&& fn) {
  CMon4Act* p = Module();
  // On a wrong count no value is pushed at all, which a script sees as nil; that is distinct from
  // the -1 some of these methods return as an answer.
  if (p == nullptr || lua_gettop(L) != nArgs) return 0;
  return PushInt(L, fn(*p));
}
// The number argument of a one-argument function, as an integer.
template <class Fn>
int WithNumber(lua_State* L, Fn&& fn) {
  CMon4Act* p = Module();
  int n = 0;
  // The argument is converted before fn runs, so fn is never called with an unconverted number. fn
  // returns its own result count: 0 for a plain command, or PushInt's 1, for which the lambda has
  // to capture L.
  if (p == nullptr || lua_gettop(L) != 1 || !ScriptArgTruncated(L, 1, n)) return 0;
  return fn(*p, n);
}

namespace thunks {

int SignIn(lua_State* L) {
  CMon4Act* p = Module();
  const int nArgs = lua_gettop(L);
  // The presence of an argument, not its value, picks the 16-day sign: SignIn() signs the daily
  // calendar, and SignIn(0) already means the repeated one. Two or more arguments do nothing.
  if (p != nullptr && nArgs <= 1) p->SendSign(nArgs == 1);
  return 0;
}
int GetSignInfo(lua_State* L) {
  CMon4Act* p = Module();
  if (p == nullptr) return 0;
  // Here any number of arguments above zero selects the 16-day table; unlike SignIn and QuerySign
  // there is no upper limit.
  return lua_gettop(L) == 0 ? p->PushSignSummary(L) : p->PushRepSignTable(L);
}
int QuerySign(lua_State* L) {
  CMon4Act* p = Module();
  const int nArgs = lua_gettop(L);
  // Uses the same argument rule as SignIn. The data is read later through GetSignInfo or
  // GetSignCalendar, once the reply has fired the sign event.
  if (p != nullptr && nArgs <= 1) p->SendSignQuery(nArgs == 1);
  return 0;
}
int GetSignCalendar(lua_State* L) {
  CMon4Act* p = Module();
  return p != nullptr && lua_gettop(L) == 0 ? p->PushSignCalendar(L) : 0;
}
int QueryVote(lua_State* L) {
  // The three lottery queries differ only in the kind they send: vote, lottery or history. Each
  // has a matching Get function that builds a table from what the module holds.
  return Exactly(L, 0, [](CMon4Act& m) { m.SendLotteryRequest(activity_msg::kLotVote); });
}
int SubmitVote(lua_State* L) {
  CMon4Act* p = Module();
  // A vote is exactly five numbers, passed as five separate arguments and not as a table.
  if (p == nullptr || lua_gettop(L) != 5) return 0;
  int anNumbers[5];
  for (int i = 0; i < 5; ++i) {
    // All five are converted before anything is sent, so one bad argument drops the whole vote.
    // Lua stack positions start at 1, hence i + 1 for slot i.
    if (!ScriptArgTruncated(L, i + 1, anNumbers[i])) return 0;
  }
  p->SubmitVote(anNumbers);
  return 0;
}
int GetVoteInfo(lua_State* L) {
  CMon4Act* p = Module();
  return p != nullptr && lua_gettop(L) == 0 ? p->PushVoteTable(L) : 0;
}
int GetLotteryInfo(lua_State* L) {
  CMon4Act* p = Module();
  return p != nullptr && lua_gettop(L) == 0 ? p->PushLotteryTable(L) : 0;
}
int Test(lua_State* L) {
  // RunTest has no result of its own, so the lambda returns 0 to tell Lua that nothing was pushed.
  return WithNumber(L, [](CMon4Act& m, int n) {
    m.RunTest(n);
    return 0;
  });
}
int GetActPhase(lua_State* L) {
  return WithNumber(L, [L](CMon4Act& m, int n) { return PushInt(L, m.GetActPhase(n)); });
}
int GetVoteActId(lua_State* L) {
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.VoteActId(); });
}
int GetLotteryOpenSec(lua_State* L) {
  // Shares SecondsFromLotteryDate with GetLotteryEndSec; only the selector differs, 2 here and 5
  // there.
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.SecondsFromLotteryDate(2); });
}
int GetLotteryEndSec(lua_State* L) {
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.SecondsFromLotteryDate(5); });
}
int QueryLottery(lua_State* L) {
  return Exactly(L, 0, [](CMon4Act& m) { m.SendLotteryRequest(activity_msg::kLotLottery); });
}
int ChooseLottery(lua_State* L) {
  CMon4Act* p = Module();
  int nActId = 0, nValue = 0;
  // Both arguments must convert before the choice is passed on; the activity id comes first and
  // the value second.
  if (p == nullptr || lua_gettop(L) != 2 || !ScriptArgTruncated(L, 1, nActId) || !ScriptArgTruncated(L, 2, nValue)) {
    return 0;
  }
  p->ChooseLottery(nActId, nValue);
  return 0;
}
int GetHistoryInfo(lua_State* L) {
  CMon4Act* p = Module();
  return p != nullptr && lua_gettop(L) == 0 ? p->PushHistoryTable(L) : 0;
}
int QueryHistory(lua_State* L) {
  return Exactly(L, 0, [](CMon4Act& m) { m.SendLotteryRequest(activity_msg::kLotHistory); });
}
int DrawLottery(lua_State* L) {
  return WithNumber(L, [](CMon4Act& m, int n) {
    m.DrawLottery(n);
    return 0;
  });
}
int GetSummerPhase(lua_State* L) {
  // The number comes from GetSlotPhase, which takes no argument, unlike GetActPhase, which is
  // asked about a given number.
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.GetSlotPhase(); });
}
int Stop(lua_State* L) {
  // Gives Stop's three outcomes: 1 when state 53 was entered, 0 when entering failed, -1 when it
  // could not be tried.
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.Stop(); });
}
int LeaveState(lua_State* L) {
  // Passes on -1 when the character is not in state 53, otherwise 1 or 0 for whether leaving it
  // worked.
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.LeaveState53(); });
}
int ShowText(lua_State* L) {
  CMon4Act* p = Module();
  std::string_view text;
  if (p == nullptr || lua_gettop(L) != 1 || !ScriptArgText(L, 1, text)) return 0;
  // The module is needed only for the null test; the text goes straight to the host's reminder
  // object.
  activity::ShowFreeText(CMon4Act::Host().pRemind, 53000, text);
  return 0;
}
int QueryOp4(lua_State* L) {
  return Exactly(L, 0, [](CMon4Act& m) { m.SendProgressRequest(activity_msg::kProgOp4); });
}
// Keeps the registered name callable: a script that uses it gets no results instead of the error
// for calling nil. It needs neither the module nor a fixed argument count.
int Nothing(lua_State*) { return 0; }
int QueryExam(lua_State* L) {
  // Should come before SubmitExam, because the reply supplies the activity id and also triggers
  // queries for values 1 to 3.
  return Exactly(L, 0, [](CMon4Act& m) { m.SendExamQuery(); });
}
int QueryStart(lua_State* L) {
  // The next three functions request values 1, 2 and 3, and GetProgressValue reads them under the
  // same numbers, except that 1 is turned into seconds since the start.
  return Exactly(L, 0, [](CMon4Act& m) { m.SendProgressQuery(1); });
}
int QueryProgress(lua_State* L) {
  return Exactly(L, 0, [](CMon4Act& m) { m.SendProgressQuery(2); });
}
int QuerySubmitCount(lua_State* L) {
  return Exactly(L, 0, [](CMon4Act& m) { m.SendProgressQuery(3); });
}
int SubmitExam(lua_State* L) {
  // The number is sent as it is, without a range check here; the outcome arrives later through
  // OnExamMsg.
  return WithNumber(L, [](CMon4Act& m, int n) {
    m.SendExamSubmit(n);
    return 0;
  });
}
int GetPlayerMode(lua_State* L) {
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.GetPlayerMode(); });
}
int CanEnterState(lua_State* L) {
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.CanEnterState53(); });
}
int GetProgressValue(lua_State* L) {
  // Answers from stored data and sends nothing, so the matching query must have been answered
  // first. Kind 4 depends on the ranking block, hence on QueryRanking.
  return WithNumber(L, [L](CMon4Act& m, int n) { return PushInt(L, m.ProgressValue(n)); });
}
int GetEventTexts(lua_State* L) {
  CMon4Act* p = Module();
  return p != nullptr && lua_gettop(L) == 0 ? p->PushEventTexts(L) : 0;
}
int QueryRanking(lua_State* L) {
  return Exactly(L, 0, [](CMon4Act& m) { m.SendProgressRequest(activity_msg::kProgRanking); });
}
int GetRanking(lua_State* L) {
  CMon4Act* p = Module();
  // Reads the block kept from the last ranking reply. A script should ask with QueryRanking and
  // read when the ranking event fires.
  return p != nullptr && lua_gettop(L) == 0 ? p->PushRanking(L) : 0;
}
int SubmitItem(lua_State* L) {
  return Exactly(L, 0, [](CMon4Act& m) { m.SubmitProgressItem(); });
}
int GetLevel(lua_State* L) {
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.GetLevel(); });
}
int SetExamFlag(lua_State* L) {
  // Changes later behaviour rather than sending anything: the flag decides the exam marker and
  // which finished time ProgressValue(1) reports.
  return WithNumber(L, [](CMon4Act& m, int n) {
    m.SetExamFlag(n);
    return 0;
  });
}
int GetAreaFlag(lua_State* L) {
  return ExactlyPushing(L, 0, [](CMon4Act& m) { return m.GetAreaFlag(); });
}
int Alarm(lua_State* L) {
  CMon4Act* p = Module();
  // The stack is handed over whole, so the argument count is left to AlarmCommand, whose return
  // value must be the number of results it pushed.
  return p != nullptr ? p->AlarmCommand(L) : 0;
}
int RefreshBtnInCpp(lua_State* L) {
  return Exactly(L, 0, [](CMon4Act& m) { m.RefreshButtons(); });
}
int GetExpCoeff(lua_State* L) {
  CMon4Act* p = Module();
  if (p == nullptr || lua_gettop(L) != 0) return 0;
  stDateTime now;
  now.SetNow();
  // Pushed as a Lua number because the coefficient has a fraction, such as 6.8, that PushInt would
  // cut off. The time is taken at the moment of the call.
  lua_pushnumber(L, CMon4Act::ExpCoeff(now));
  return 1;
}
int ResetAlarmInfo(lua_State* L) {
  return Exactly(L, 0, [](CMon4Act& m) { m.ResetAlarms(); });
}

}  // namespace thunks

// Each row fills one of the two names and leaves the other null; the scrambled one wins when
// present.
struct stScriptRow {
  const char* szName;  // stored scrambled, or null for a plain name
  const char* szPlain;
  ScriptFunc pFunc;
};

}  // namespace

void CMon4Act::RegisterScriptFunctions() {
  // A new script function needs a thunk above and a row here. With a plain name the first column
  // must stay null, or the text would be run through UnscrambleText.
  const stScriptRow rows[] = {
      {names::kFnSignIn, nullptr, &thunks::SignIn},
      {names::kFnGetSignInfo, nullptr, &thunks::GetSignInfo},
      {names::kFnQuerySign, nullptr, &thunks::QuerySign},
      {names::kFnGetSignCalendar, nullptr, &thunks::GetSignCalendar},
      {names::kFnQueryVote, nullptr, &thunks::QueryVote},
      {names::kFnSubmitVote, nullptr, &thunks::SubmitVote},
      {names::kFnGetVoteInfo, nullptr, &thunks::GetVoteInfo},
      {names::kFnGetLotteryInfo, nullptr, &thunks::GetLotteryInfo},
      {names::kFnTest, nullptr, &thunks::Test},
      {names::kFnGetActPhase, nullptr, &thunks::GetActPhase},
      {names::kFnGetVoteActId, nullptr, &thunks::GetVoteActId},
      {names::kFnGetLotteryOpenSec, nullptr, &thunks::GetLotteryOpenSec},
      {names::kFnGetLotteryOpenSec, nullptr, &thunks::GetLotteryOpenSec},
      {names::kFnGetLotteryEndSec, nullptr, &thunks::GetLotteryEndSec},
      {names::kFnQueryLottery, nullptr, &thunks::QueryLottery},
      {names::kFnChooseLottery, nullptr, &thunks::ChooseLottery},
      {names::kFnGetHistoryInfo, nullptr, &thunks::GetHistoryInfo},
      {names::kFnQueryHistory, nullptr, &thunks::QueryHistory},
      {names::kFnDrawLottery, nullptr, &thunks::DrawLottery},
      {names::kFnGetSummerPhase, nullptr, &thunks::GetSummerPhase},
      {names::kFnStop, nullptr, &thunks::Stop},
      {names::kFnLeaveState, nullptr, &thunks::LeaveState},
      {names::kFnShowText, nullptr, &thunks::ShowText},
      {names::kFnQueryOp4, nullptr, &thunks::QueryOp4},
      {names::kFnNothing, nullptr, &thunks::Nothing},
      {names::kFnQueryExam, nullptr, &thunks::QueryExam},
      {names::kFnQueryStart, nullptr, &thunks::QueryStart},
      {names::kFnQueryProgress, nullptr, &thunks::QueryProgress},
      {names::kFnQuerySubmitCount, nullptr, &thunks::QuerySubmitCount},
      {names::kFnSubmitExam, nullptr, &thunks::SubmitExam},
      {names::kFnGetPlayerMode, nullptr, &thunks::GetPlayerMode},
      {names::kFnCanEnterState, nullptr, &thunks::CanEnterState},
      {names::kFnGetProgressValue, nullptr, &thunks::GetProgressValue},
      {names::kFnGetEventTexts, nullptr, &thunks::GetEventTexts},
      {names::kFnQueryRanking, nullptr, &thunks::QueryRanking},
      {names::kFnGetRanking, nullptr, &thunks::GetRanking},
      {names::kFnSubmitItem, nullptr, &thunks::SubmitItem},
      {names::kFnGetLevel, nullptr, &thunks::GetLevel},
      {names::kFnSetExamFlag, nullptr, &thunks::SetExamFlag},
      {names::kFnGetAreaFlag, nullptr, &thunks::GetAreaFlag},
      {names::kFnAlarm, nullptr, &thunks::Alarm},
      {nullptr, "lua_RefreshBtnInCpp", &thunks::RefreshBtnInCpp},
      {nullptr, "lua_GetExpCoeff", &thunks::GetExpCoeff},
      {nullptr, "lua_ResetAlarmInfo", &thunks::ResetAlarmInfo},
  };
  for (const stScriptRow& row : rows) {
    // GetId() ties every function to this module in the UI's registration.
    s_host.pUI->RegisterScriptFunc(row.szName != nullptr ? UnscrambleText(row.szName) : row.szPlain, row.pFunc, GetId());
  }
}
