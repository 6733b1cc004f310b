// The couple quiz: questions from the server shown with their answers in
// a random order, the player's answer sent back by the answer's number,
// and the result and scores shown.
#include <lua.hpp>

#include <cstring>
#include <string>

#include "framework/Helpers.h"
#include "framework/Request.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/ScriptArgs.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/trackers/TianYuan.h"
#include "protocol/activities/Messages.h"
#include "protocol/activities/PanelNames.h"

namespace {
namespace names = panel_names;
using namespace panel_msg;
using namespace panel_tables;
constexpr int kResultRight = 5000, kResultWrong = 5001;
constexpr int kPromptBytes = 260;

// The fields are read one by one at their offsets. The record is packed (1 + 8 + 4 + 4 = 17
// bytes), while the struct in memory has padding after nKind, so copying the bytes over it would
// misplace the fields.
stMizongData ReadMizong(const CByteReader& r) {
  stMizongData d;
  d.nKind = r.U8(0);
  d.nPartner = r.I64(kQuizRecAtPartner);
  d.nFirst = r.I32(kQuizRecAtFirst);
  d.nSecond = r.I32(kQuizRecAtSecond);
  return d;
}

// OnMizongData stores only these two kinds, so results and scores leave the current question in
// place for PushQuizInfo and SendAnswer.
bool IsQuestion(const stMizongData& d) { return d.nKind == 1 || d.nKind == 2; }

// Answers are numbered from 1: number 3 starts two answer sizes after the first. Number 0 must not
// be passed, since the subtraction would wrap to a huge offset; the callers keep to 1 through
// kQAnswers.
std::string Answer(const CByteReader& row, int nNumber) {
  return row.TextString(kQAtAnswers + static_cast<std::size_t>(nNumber - 1) * kQAnswerSize, kQAnswerSize);
}

int LuaQuizInfo(lua_State* L) {
  CTianYuan* p = CTianYuan::GetSingleton();
  return p != nullptr ? p->PushQuizInfo(L) : 0;
}
int LuaSelectOption(lua_State* L) {
  CTianYuan* p = CTianYuan::GetSingleton();
  int nPosition = 0;
  if (p == nullptr || lua_gettop(L) != 1) return 0;
  if (activity::ScriptArgInt(L, 1, nPosition)) p->SendAnswer(nPosition);
  return 0;
}
// Feeds a made-up record through the same path as a server message. The order of arguments differs
// from the record's: 1, 7, 20, 5 means kind 1, sent-back value 7, question 20 and partner 5.
int LuaTestOption(lua_State* L) {
  CTianYuan* p = CTianYuan::GetSingleton();
  int a[4] = {};
  if (p == nullptr || lua_gettop(L) != 4) return 0;
  for (int i = 0; i < 4; ++i) {
    if (!activity::ScriptArgInt(L, i + 1, a[i])) return 0;
  }
  stMizongData d;
  d.nKind = static_cast<std::uint8_t>(a[0]);
  d.nSecond = a[1];
  d.nFirst = a[2];
  d.nPartner = a[3];
  p->OnMizongData(d);
  return 0;
}
}  // namespace

bool CTianYuan::LoadQuestions() {
  // A missing loader counts as success and leaves the table null; only a loader that returns no
  // table makes OnInit stop.
  if (m_pRecordLoader == nullptr) return true;
  m_pQuestionTable = m_pRecordLoader->LoadTable(kQuestionFile);
  return m_pQuestionTable != nullptr;
}

void CTianYuan::RegisterQuizFunctions() {
  // OnInit calls this only after testing m_pGameUI, which is used here unchecked.
  m_pGameUI->RegisterScriptFunc("lua_TianYuan_GetCurMiZongQuizForMeInfo", &LuaQuizInfo, GetId());
  m_pGameUI->RegisterScriptFunc("lua_TianYuan_SelTianYuanMiZongQuizOption", &LuaSelectOption, GetId());
  m_pGameUI->RegisterScriptFunc("lua_TianYuan_TestTianYuanMiZongQuizOption", &LuaTestOption, GetId());
}

int CTianYuan::OnQuizMsg(stEvent* pEvent) {
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (m_pGameUI == nullptr || pBody == nullptr) return 1;
  const CByteReader body(pBody, kQuizReplySize);
  // Group and sub number are compared before the error field is read, so an error that belongs to
  // another activity's reply is not shown as a quiz error.
  if (body.I8(0) != activity_msg::kGroupActivityReply || body.U16(activity_msg::kOpReplyAtSub) != kSubQuiz) return 0;
  const int nResult = body.I16(activity_msg::kReplyAtError);
  // A failed reply shows its error code as a reminder, and its record is not read, so the current
  // question stays as it was.
  if (nResult != 0) {
    if (m_pRemindSystem == nullptr) return 1;
    m_pRemindSystem->ShowRemind(nResult, 0);
    return 0;
  }
  OnMizongData(ReadMizong(body.Sub(kQuizAtRecord, kQuizRecordSize)));
  return 1;
}

void CTianYuan::OnMizongData(const stMizongData& d) {
  if (IsQuestion(d)) {
    // Without a table the record is not even stored and no panel opens, since neither text nor
    // answers could be given.
    if (m_pQuestionTable == nullptr) return;
    m_stMizongData = d;
    if (const void* pRow = m_pQuestionTable->Find(d.nFirst, 4)) {
      // The non-empty answers by their numbers in the row, each shown once
      // in the first positions.
      const CByteReader row = activity::RowReader(m_pQuestionTable, pRow);
      int anNumbers[kQAnswers] = {};
      int nCount = 0;
      for (int c = 1; c <= kQAnswers; ++c) {
        // Empty answers are skipped but the others keep their row numbers: with answers 1, 2 and 4
        // filled, anNumbers starts 1, 2, 4 and nCount is 3.
        if (!Answer(row, c).empty()) anNumbers[nCount++] = c;
      }
      m_chAnswerCount = static_cast<std::int8_t>(nCount);
      // Zero marks a free position, which works because answer numbers start at 1. Without this
      // clearing, the draw below could find every position taken by the previous question and
      // never end.
      std::memset(m_anShownAnswer, 0, sizeof m_anShownAnswer);
      for (int i = 0; i < nCount; ++i) {
        // Draws positions until a free one turns up. Before each draw only i of the nCount
        // positions are taken, so one is always left. The numbers 1, 2, 4 may end up as 4, 1, 2,
        // 0, 0, 0.
        int r = RandomRange(0, nCount - 1);
        while (m_anShownAnswer[r] != 0) r = RandomRange(0, nCount - 1);
        m_anShownAnswer[r] = anNumbers[i];
      }
    }
    // Fired after the record and the answer order are stored, so a script that asks for the quiz
    // info in response reads the new question.
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(panel_events::kUiQuiz, UnscrambleText(names::kFmtOne), 1);
    return;
  }
  if (m_pGameUI == nullptr) return;
  // A result code other than these two fires nothing.
  if (d.nKind == 3 && (d.nFirst == kResultRight || d.nFirst == kResultWrong)) {
    m_pGameUI->FireUIEvent(panel_events::kUiQuiz, "%d, %d", 1, d.nFirst == kResultRight ? 1 : 0);
  } else if (d.nKind == 4) {
    // The first two places belong to the running totals and are sent as 0; the scores take the
    // last two.
    m_pGameUI->FireUIEvent(panel_events::kUiMiZongUpdate, "%d, %d, %d, %d", 0, 0, d.nFirst, d.nSecond);
  }
}

int CTianYuan::PushQuizInfo(lua_State* L) {
  // Returning 0 gives the script no value, as long as no question has come or its data cannot be
  // looked up.
  if (!IsQuestion(m_stMizongData) || m_pScript == nullptr || m_pQuestionTable == nullptr) return 0;
  const void* pRow = m_pQuestionTable->Find(m_stMizongData.nFirst, 4);
  if (pRow == nullptr) return 0;
  const CByteReader row = activity::RowReader(m_pQuestionTable, pRow);
  const std::string strShort = row.TextString(kQAtShort, kQShortSize);
  std::string strAsk;
  if (m_stMizongData.nKind == 1) {
    strAsk = row.TextString(kQAtAsk, kQAskSize);
  } else {
    // For kind 2 the prompt names the partner and quotes the short form of the question. A partner
    // who cannot be found or has no name is replaced by a neutral word, so the prompt is still
    // complete.
    IActor* pPartner = m_pActorMgr != nullptr ? m_pActorMgr->FindActor(m_stMizongData.nPartner) : nullptr;
    const char* szName = pPartner != nullptr ? pPartner->GetName() : nullptr;
    char sz[kPromptBytes];
    if (szName != nullptr) {
      SafeSprintf(sz, sizeof sz, "在刚才关于“/C43%s/C00”的问题中，/C38%s/C00选取的是哪个答案？", strShort.c_str(), szName);
    } else {
      SafeSprintf(sz, sizeof sz, "在刚才关于“/C43%s/C00”的问题中，/C38TA/C00选取的是哪个答案？", strShort.c_str());
    }
    strAsk = activity::CutText(sz, sizeof sz - 1);
  }
  activity::CScriptTable t(L, m_pScript);
  t.Int("bQuetionType", m_stMizongData.nKind);
  t.Int("iID", row.I32(0));
  t.Text("szAsk", strAsk);
  t.Text("szAskAB", strShort);
  t.Text("szAskExplain", row.TextString(kQAtExplain, kQAskSize));
  t.Int("bAnswerNum", m_chAnswerCount);
  for (int j = 0; j < kQAnswers; ++j) {
    const int c = m_anShownAnswer[j];
    // Positions past the last answer hold 0 and give empty strings, so the script gets all
    // kQAnswers entries and need not test for missing ones.
    const bool bShown = c >= 1 && c <= kQAnswers;
    t.Text("aszAnswers%d", j, bShown ? Answer(row, c) : std::string());
    t.Text("aszAnswerExplains%d", j,
           bShown ? row.TextString(kQAtAnswerExplains + static_cast<std::size_t>(c - 1) * kQAskSize, kQAskSize)
                  : std::string());
  }
  return 1;
}

void CTianYuan::SendAnswer(int nPosition) {
  // Only an answer to a current question, at one of the six positions.
  if (m_pLoginMgr == nullptr || !IsQuestion(m_stMizongData) || nPosition < 1 || nPosition > kQAnswers) return;
  const stMizongData d = m_stMizongData;
  // Turns the position on screen back into the answer's number in the row, so the server needs no
  // knowledge of the random order. With 4, 1, 2 shown, choosing position 3 sends 2.
  const int nAnswer = m_anShownAnswer[nPosition - 1];
  SendRequest(m_pLoginMgr, activity_msg::kMsgActivity, [&](CByteWriter& w) {
    // The request is packed without gaps: group at 0, sub number at 1, kind at 3, question at 4,
    // answer at 8 and the server's own value, returned unchanged, at 9.
    w.U8(0, activity_msg::kGroupActivityOp);
    w.I16(1, kSubQuiz);
    w.U8(3, d.nKind);
    w.I32(4, d.nFirst);
    w.U8(8, static_cast<std::uint32_t>(nAnswer));
    w.I32(9, d.nSecond);
  });
}
