// The progress event: the group-16 queries and their replies, the item
// hand-in, the exam on message 52, the ranking and the event's texts.
#include <lua.hpp>

#include <cstring>
#include <vector>

#include "framework/Request.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/mon4act/Mon4Act.h"
#include "protocol/activities/Mon4ActNames.h"

namespace {
using namespace activity_msg;

// Compared with m_nSubmitCount, which OnProgressReply fills from value 3: at a count of 9 an item
// is still sent, at 10 SubmitProgressItem only shows the reminder.
constexpr int kMaxSubmits = 10;
constexpr int kRemindSubmitsDone = 55320, kRemindNoItem = 55321;
constexpr int kSubmitClass = 58, kSubmitSubType = 247;
// Finishing is tested as exactly 100 in OnProgressReply and ProgressValue, while the checks for an
// event still running use less than 100.
constexpr int kDone = 100;

}  // namespace

// The format takes five numbers, so the last three are padded with zeros; a listener finds the
// kind first and the optional argument second.
void CMon4Act::FireExamEvent(int nKind, int a) {
  if (s_host.pUI != nullptr) s_host.pUI->FireUIEvent(activity_events::kUiExam, "%d,%d,%d,%d,%d", nKind, a, 0, 0, 0);
}

// nWhich comes back in the reply at kProgAtWhich and picks the field OnProgressReply stores into:
// 1 start time, 2 progress, 3 submit count, 4 the value used while the exam flag is set.
void CMon4Act::SendProgressQuery(int nWhich) {
  SendRequest(s_host.pLogin, kMsgActivity,
              [nWhich](CByteWriter& w) { w.U8(0, kGroupProgress).U8(1, kProgQuery).U8(2, static_cast<std::uint32_t>(nWhich)); });
}

void CMon4Act::SendProgressRequest(int nKind) {
  SendRequest(s_host.pLogin, kMsgActivity,
              [nKind](CByteWriter& w) { w.U8(0, kGroupProgress).U8(1, static_cast<std::uint32_t>(nKind)); });
}

void CMon4Act::SendExamQuery() {
  // The marker follows the exam flag, and OnExamMsg accepts replies with either marker, so
  // changing the flag while a request is under way does not lose its reply.
  const int nMarker = m_nExamFlag != 0 ? kExamMarkerFlagged : kExamMarkerPlain;
  // Bytes 1 to 8 are what the buffer holds.
  SendRequest(s_host.pLogin, kMsgExam, [nMarker](CByteWriter& w) { w.U8(0, kExamOpQuery).I16(kExamAtMarker, nMarker); });
}

void CMon4Act::SendExamSubmit(int nNumber) {
  const int nMarker = m_nExamFlag != 0 ? kExamMarkerFlagged : kExamMarkerPlain;
  // This id is taken from the reply to SendExamQuery, so a query has to be answered before a
  // submit can name the current activity.
  const int nActId = m_nActId;
  SendRequest(s_host.pLogin, kMsgExam, [&](CByteWriter& w) {
    w.U8(0, kExamOpSubmit).I32(kExamReqAtAct, nActId).I32(kExamReqAtNumber, nNumber).I16(kExamAtMarker, nMarker);
  });
}

void CMon4Act::SubmitProgressItem() {
  // The count is not raised here after a send; it moves only when value 3 is queried again and
  // answered.
  if (m_nSubmitCount >= kMaxSubmits) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindSubmitsDone, 0);
    return;
  }
  if (s_host.pItemwise == nullptr) return;
  std::vector<int> vecGirdPos, counts;
  // A negative result and an empty list both count as having no item. Both vectors are checked
  // because front() on an empty vector is undefined.
  if (s_host.pItemwise->CollectItems(kSubmitClass, kSubmitSubType, &vecGirdPos, &counts, 1, 2, true) < 0 ||
      vecGirdPos.empty() || counts.empty()) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindNoItem, 0);
    return;
  }
  // Only the first stack found is handed in, with its whole count; further stacks need further
  // calls.
  const int nActId = m_nActId, nCell = vecGirdPos.front(), nAmount = counts.front();
  SendRequest(s_host.pLogin, kMsgActivity, [&](CByteWriter& w) {
    w.U8(0, kGroupProgress).U8(1, kProgSubmit).I32(2, nActId).U8(6, 1).U8(7, 255);
    w.U8(8, static_cast<std::uint32_t>(nCell)).U8(9, static_cast<std::uint32_t>(nAmount));
  });
}

// Returns 0 when there is no body or the marker is not one of the exam's two, and 1 once the
// message is taken as an exam reply, even if its result was an error.
int CMon4Act::OnExamMsg(stEvent* pEvent) {
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  const CByteReader body(pBody, kExamSize);
  const int nMarker = body.I16(kExamAtMarker);
  if (nMarker != kExamMarkerFlagged && nMarker != kExamMarkerPlain) return 0;
  const int nOp = body.U8(0);
  const int nResult = body.I32(kExamAtResult);
  if (nResult == 0 && nOp == kExamOpQuery) {
    // Stored before the event fires, so a listener that asks for the event texts or submits in
    // response already works with the new id.
    m_nActId = body.I32(kExamAtValue);
    for (int k = 1; k <= 3; ++k) SendProgressQuery(k);
    FireExamEvent(activity_events::kExamQueried, 1);
  } else if (nResult == 0 && nOp == kExamOpSubmit) {
    // An accepted submit can change the ranking and the four values, so all are requested again
    // instead of being adjusted locally.
    SendProgressRequest(kProgRanking);
    for (int k = 1; k <= 4; ++k) SendProgressQuery(k);
    // Tests the progress held before the queries just sent are answered. At 100 no event is fired
    // here.
    if (m_nProgress < kDone) FireExamEvent(activity_events::kExamAccepted);
  } else if (nResult == kExamResultAnswered) {
    SendProgressRequest(kProgRanking);
    for (int k = 1; k <= 4; ++k) SendProgressQuery(k);
    // An already answered exam refreshes the same data as an accepted one, but its event is fired
    // whatever the progress is.
    FireExamEvent(activity_events::kExamAnswered);
  } else if (nResult != kExamResultSilent && nResult != 0) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(nResult, 0);
  }
  return 1;
}

void CMon4Act::OnProgressReply(const CByteReader& body) {
  const int nError = body.I16(kReplyAtError);
  if (nError != 0) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(nError, 0);
    return;
  }
  const int nKind = body.U8(kProgReplyAtKind);
  if (nKind == kProgReplyRanking) {
    // The block is kept raw; PushRanking and ProgressValue(4) decode it on demand, so it must be
    // in place before the event tells the UI to read it.
    body.Copy(kProgAtRanking, m_stRankList, sizeof m_stRankList);
    FireExamEvent(activity_events::kExamRanking);
    return;
  }
  if (nKind != kProgReplyValue) return;
  const int nValue = body.I32(kProgAtValue);
  stMon4ActProcess& proc = Mon4ActProcess();
  switch (body.U8(kProgAtWhich)) {
    case 1: m_nProgressStart = nValue; break;
    case 3: m_nSubmitCount = nValue; break;
    case 4: m_nProgressValue = nValue; break;
    case 2:
      m_nProgress = nValue;
      // Fires once, on the step up to 100 seen by this client: 80 then 100 finishes, while -1 (no
      // earlier value) then 100 does not, nor does a repeated 100. The finish time is the local
      // moment this reply is handled.
      if (proc.nLastProgress != -1 && proc.nLastProgress < m_nProgress && m_nProgress == kDone) {
        FireExamEvent(activity_events::kExamFinished);
        m_stFinishTime.SetNow();
      }
      proc.nLastProgress = m_nProgress;
      // The flag is cleared by the first progress value that arrives, whether or not a notice
      // follows, so one slot query gives at most one notice.
      if (m_bSlotQueried != 0) {
        m_bSlotQueried = 0;
        if (m_nProgress < kDone && s_host.pNotice != nullptr) {
          s_host.pNotice->Notify(activity_events::kNoticeKind, activity_events::kNoticeValue);
        }
      }
      break;
    default:
      break;
  }
}

int CMon4Act::ProgressValue(int nKind) {
  switch (nKind) {
    case 1: {
      stDateTime start;
      start.FromTime(static_cast<std::time_t>(m_nProgressStart));
      // Until progress is 100 the result is a running time, start to now. Afterwards it is fixed:
      // the server's value 4 with the exam flag set, otherwise the span up to m_stFinishTime.
      if (m_nProgress != kDone) {
        stDateTime now;
        now.SetNow();
        return now.DiffSeconds(start);
      }
      return m_nExamFlag != 0 ? m_nProgressValue : m_stFinishTime.DiffSeconds(start);
    }
    case 2: return m_nProgress;
    case 3: return m_nSubmitCount;
    // Kind 4 is not reply value 4 but the main character's place in the stored ranking, counted
    // from 1, or -1 when not listed.
    case 4: {
      IActor* pActor = s_host.pActors != nullptr ? s_host.pActors->GetMainActor() : nullptr;
      if (pActor == nullptr) return -1;
      const std::int64_t nGid = pActor->GetGid();
      const CByteReader block(m_stRankList, sizeof m_stRankList);
      const int nCount = CByteReader::ClampCount(block.U8(kRankAtCount), kRankMaxEntries);
      for (int i = 0; i < nCount; ++i) {
        if (block.I64(kRankAtEntries + kRankEntrySize * static_cast<std::size_t>(i)) == nGid) return i + 1;
      }
      return -1;
    }
    default: return -1;
  }
}

int CMon4Act::PushRanking(lua_State* L) {
  IScript* pScript = Script();
  if (pScript == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const CByteReader block(m_stRankList, sizeof m_stRankList);
  // The count comes from the message, so it is clamped to the entries the block can hold before it
  // drives the loop.
  const int nCount = CByteReader::ClampCount(block.U8(kRankAtCount), kRankMaxEntries);
  activity::CScriptTable table(L, pScript);
  table.Int("nNum", nCount);
  for (int i = 0; i < nCount; ++i) {
    const std::size_t o = kRankAtEntries + kRankEntrySize * static_cast<std::size_t>(i);
    // Keys count from 0 here, szName_0 being first place, whereas ProgressValue(4) reports that
    // same place as 1.
    table.Text("szName_%d", i, activity::CutText(block.Text(o + kRankAtName, kRankNameSize), kRankNameSize));
    table.Int("nLevel_%d", i, block.I16(o + kRankAtLevel));
    table.Int("nTime_%d", i, block.I32(o + kRankAtTime));
  }
  return 1;
}

int CMon4Act::PushEventTexts(lua_State* L) {
  IScript* pScript = Script();
  const void* pRow = m_pTextTable != nullptr ? m_pTextTable->Find(m_nActId, 4) : nullptr;
  // Without a text row for the current activity id the script receives nil, not an empty table.
  if (pRow == nullptr || pScript == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const CByteReader row = activity::RowReader(m_pTextTable, pRow);
  activity::CScriptTable table(L, pScript);
  for (int i = 0; i < activity_tables::kTextRefs; ++i) {
    const char* szText =
        s_host.pTexts != nullptr ? s_host.pTexts->GetText(row.I32(activity_tables::kTextsAtFirst + 4 * i)) : nullptr;
    // These keys count from 1. A text that cannot be found still gets an entry, so the script can
    // read every key up to kTextRefs.
    table.Text(UnscrambleText(mon4act_names::kFmtEventText), i + 1, szText != nullptr ? szText : "");
  }
  return 1;
}
