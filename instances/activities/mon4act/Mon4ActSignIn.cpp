// Sign-in: the daily sign over table 92's window (a 30-day calendar) and
// the 16-day sign with two signs a day.
#include <lua.hpp>

#include "framework/Request.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/mon4act/Mon4Act.h"
#include "protocol/activities/Mon4ActNames.h"

namespace {
using namespace activity_msg;
namespace names = mon4act_names;

constexpr int kCalendarDays = 30;
constexpr int kRepDays = 16;
constexpr int kRemindSigned = 55307, kRemindRepSigned = 55441;
constexpr char kSignEffect[] = "UI.gameui.AllGetSomethingDlg.btnSignEnter.eff";

// Splits a decimal date with year, month and day digits: 20200704 gives 2020, then 704 / 100 = 7,
// then 4. The time is set to midnight.
void DateFromNumber(stDateTime& date, int v) { date.Set(v / 10000, v % 10000 / 100, v % 100, 0, 0, 0); }

// Today's server date, and whether it lies inside the daily window.
bool TodayInDailyWindow(stDateTime& today) {
  // Fills the caller's date as well as giving the answer, so the caller compares against the very
  // day that was tested. Both end dates count as inside.
  today.SetToday();
  const stMon4ActDates& dates = Mon4ActDates();
  return !today.IsEarlier(dates.stSignStart) && !today.IsLater(dates.stSignEnd);
}
}  // namespace

void CMon4Act::LoadSignDates() {
  stMon4ActDates& dates = Mon4ActDates();
  const void* pRow = m_pConfigTable != nullptr
                         ? m_pConfigTable->Find(activity_tables::kSignRow, activity_tables::kSignRowKeyWidth)
                         : nullptr;
  // Without the row the dates keep whatever they held before.
  if (pRow == nullptr) return;
  const CByteReader row = activity::RowReader(m_pConfigTable, pRow);
  DateFromNumber(dates.stSignStart, row.I32(activity_tables::kSignAtStart));
  DateFromNumber(dates.stSignEnd, row.I32(activity_tables::kSignAtEnd));
}

void CMon4Act::SendSign(bool bRepeated) {
  SendRequest(s_host.pLogin, kMsgActivity, [bRepeated](CByteWriter& w) {
    // Both signs share one request layout and differ in the sub id. No mask is touched here; a day
    // shows as signed only after OnSignReply stores the server's mask.
    w.U8(0, kGroupActivityOp).I16(kOpReqAtSub, bRepeated ? kSubRepSign : kSubDailySign).U8(kOpReqAtOp, kSignOpSign);
  });
}

void CMon4Act::SendSignQuery(bool bRepeated) {
  if (!bRepeated) {
    SendRequest(s_host.pLogin, kMsgActivity, [](CByteWriter& w) {
      w.U8(0, kGroupActivityOp).I16(kOpReqAtSub, kSubDailySign).U8(kOpReqAtOp, kSignOpQuery);
    });
    return;
  }
  SendRequest(s_host.pLogin, kMsgActivity, [](CByteWriter& w) {
    // The 16-day state is asked for through the counters group, not the sign operation.
    // OnCountersReply accepts only an answer with the same 2, kSubRepSign, 1 and 0.
    w.U8(0, kGroupCounters).U8(1, 2).I16(2, kSubRepSign).U8(4, 1).U8(5, 0).I32(6, 0);
  });
}

int CMon4Act::PushSignSummary(lua_State* L) {
  stDateTime today;
  IScript* pScript = Script();
  if (pScript == nullptr || !TodayInDailyWindow(today)) {
    lua_pushnil(L);
    return 1;
  }
  activity::CScriptTable table(L, pScript);
  // The low half is enough for the script, since the calendar's 30 days use bits 0 to 29.
  table.Int("SignDate", m_nSignMaskLo);
  table.Int("IsTodaySign", m_bSignedToday);
  return 1;
}

int CMon4Act::PushSignCalendar(lua_State* L) {
  stDateTime today;
  IScript* pScript = Script();
  if (pScript == nullptr || !TodayInDailyWindow(today)) {
    lua_pushnil(L);
    return 1;
  }
  // Each half passes through uint32_t first; otherwise a set top bit in the low half would be
  // sign-extended and fill the high half with ones.
  const std::uint64_t nMask = static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_nSignMaskHi)) << 32 |
                              static_cast<std::uint32_t>(m_nSignMaskLo);
  activity::CScriptTable table(L, pScript);
  table.Int(UnscrambleText(names::kKeyDays), kCalendarDays);
  for (int i = 0; i < kCalendarDays; ++i) {
    const stDateTime day = Mon4ActDates().stSignStart.AddDays(i);
    // Bit i stands for day i after the start. With a start on 1 July, today 3 July and mask 5
    // (bits 0 and 2), 1 and 3 July get 1, 2 July gets 0 and 4 July onward gets 2 for still to
    // come.
    const int nStatus = day.IsLater(today) ? 2 : ((nMask >> i & 1u) != 0 ? 1 : 0);
    table.Int(UnscrambleText(names::kFmtCalYear), i + 1, day.nYear);
    table.Int(UnscrambleText(names::kFmtCalMonth), i + 1, day.nMonth);
    table.Int(UnscrambleText(names::kFmtCalDay), i + 1, day.nDay);
    table.Int(UnscrambleText(names::kFmtCalStatus), i + 1, nStatus);
  }
  return 1;
}

int CMon4Act::PushRepSignTable(lua_State* L) {
  stDateTime today;
  today.SetToday();
  const stMon4ActDates& dates = Mon4ActDates();
  IScript* pScript = Script();
  if (pScript == nullptr || today.IsEarlier(dates.stRepStart) || today.IsLater(dates.stRepEnd)) {
    lua_pushnil(L);
    return 1;
  }
  const int d = today.DaysBetween(dates.stRepStart);
  // Unsigned, because day 15 uses bit 31, which would be the sign bit of an int.
  const std::uint32_t nMask = static_cast<std::uint32_t>(m_nRepSignMask);
  activity::CScriptTable table(L, pScript);
  int n = 0;
  auto entry = [&](const stDateTime& date, int nBit, int nValue) {
    // Raised before use, so keys count from 1 and n ends as the number of entries written.
    ++n;
    table.Int(UnscrambleText(names::kFmtRepYear), n, date.nYear);
    table.Int(UnscrambleText(names::kFmtRepMonth), n, date.nMonth);
    table.Int(UnscrambleText(names::kFmtRepDay), n, date.nDay);
    table.Int(UnscrambleText(names::kFmtRepValue), n, nValue);
    table.Int(UnscrambleText(names::kFmtRepBit), n, nBit);
  };
  // Day i owns bits 2i and 2i + 1. Past days list only the signs made, today lists both. On the
  // third day with mask 6, day 0 gives its 50 entry, day 1 its 20 entry and today two entries with
  // bit 0: four in all. The limit of 16 keeps the shift within 32 bits.
  for (int i = 0; i <= d && i < kRepDays; ++i) {
    const stDateTime date = dates.stRepStart.AddDays(i);
    const int nFirst = static_cast<int>(nMask >> (2 * i) & 1u), nSecond = static_cast<int>(nMask >> (2 * i + 1) & 1u);
    if (nFirst != 0 || i == d) entry(date, nFirst, 20);
    if (nSecond != 0 || i == d) entry(date, nSecond, 50);
  }
  // Written last because the count is known only after the loop.
  table.Int(UnscrambleText(names::kKeyRepNum), n);
  return 1;
}

void CMon4Act::OnSignReply(const CByteReader& body) {
  const int nError = body.I16(kReplyAtError);
  if (nError != 0) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(nError, 0);
    return;
  }
  const int nOp = body.U8(kOpReplyAtOp);
  // Any sub id other than the 16-day one is read as the daily layout below.
  if (body.U16(kOpReplyAtSub) == kSubRepSign) {
    m_nRepSignMask = body.I32(kRepAtMask);
    if (s_host.pUI != nullptr) s_host.pUI->FireUIEvent(activity_events::kUiSign, "%d", 1);
    // Queries and signs refresh the data alike, but only a sign shows the confirmation.
    if (nOp == kSignOpSign && s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindRepSigned, 0);
    return;
  }
  m_nSignMaskLo = body.I32(kDailyAtMaskLo);
  m_nSignMaskHi = body.I32(kDailyAtMaskHi);
  m_bSignedToday = body.U8(kDailyAtSignedToday) != 0 ? 1 : 0;
  if (s_host.pUI != nullptr) s_host.pUI->FireUIEvent(activity_events::kUiSign, "%s", "");
  if (nOp == kSignOpSign && s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindSigned, 0);
  stMon4ActProcess& proc = Mon4ActProcess();
  // The effect is tried once: the first query reply clears the flag even if today is already
  // signed and nothing is shown. Replies to a sign leave it alone.
  if (nOp == kSignOpQuery && proc.bSignEffect) {
    if (m_bSignedToday == 0) SetWidgetShown(kSignEffect, true);
    proc.bSignEffect = false;
  }
}

void CMon4Act::OnCountersReply(const CByteReader& body) {
  // Counter replies for other purposes fail one of these tests and leave the mask unchanged.
  if (body.U8(kCountersAtKind) != 2 || body.I16(kCountersAtSub) != kSubRepSign || body.U8(kCountersAtOne) != 1 ||
      body.U8(kCountersAtZero) != 0) {
    return;
  }
  m_nRepSignMask = body.I32(kCountersAtMask);
  if (s_host.pUI != nullptr) s_host.pUI->FireUIEvent(activity_events::kUiSign, "%d", 1);
}
