// The instance channel (2700, 43) the hub handles itself: result codes,
// reply types, the post board; and the instance countdown (2700, 118).
#include <algorithm>

#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "instances/hub/core/HubTexts.h"
#include "instances/hub/core/Realmworks.h"
#include "platform/Clock.h"
#include "protocol/hub/Messages.h"

using namespace hub_msg;

namespace {

// Replies of these types skip the hub's own handling: the activity gets the untouched event before
// the result code is examined, so the hub shows no tip for them and m_pEstimation does not see
// them.
bool GoesToActivityWhole(int nType) {
  return nType == 14 || nType == 16 || nType == 21 || nType == 24 || nType == 25 || nType == 26;
}

}  // namespace

// A missing UI or page name counts as not in game, which makes OnPostBoard hold its values instead
// of firing them.
bool CRealmworks::IsUiInGame() {
  const char* szPage = m_pUI != nullptr ? m_pUI->GetCurrentName() : nullptr;
  return szPage != nullptr && std::strcmp(szPage, hub_texts::GamePage()) == 0;
}

int CRealmworks::OnPWorldMsg(stEvent* pEvent) {
  const char* pBody = pEvent != nullptr ? reinterpret_cast<const char*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  const CByteReader reply(pBody, kPWorldReplySize);
  // The result code decides first: a non-zero code leads to a tip or silence, and the type switch
  // runs only for code 0. Both values are signed, so a type byte of 200 reads as -56 and matches
  // no case.
  const int nCode = reply.I16(kPWorldAtResult);
  const int nType = reply.I8(kPWorldAtType);
  if (GoesToActivityWhole(nType)) {
    if (m_pPWorldActivity != nullptr) m_pPWorldActivity->OnPWorldMsg(pEvent);
    return 0;
  }
  if (nCode != 0) {
    // These two codes are reports as well as results: the activity is told first, then the player
    // sees the reminder with the same number.
    if (nCode == kCodeStageEnd || nCode == kCodeFlameReport) {
      if (m_pPWorldActivity != nullptr) {
        if (nCode == kCodeStageEnd) {
          m_pPWorldActivity->OnStageEndCode();
        } else {
          m_pPWorldActivity->OnFlameReportCode();
        }
      }
      if (m_pTips != nullptr) m_pTips->ShowRemind(nCode, 0);
    } else if (nCode == kCodeFullParty) {
      if (m_pTips != nullptr) m_pTips->ShowText(12, kCodeFullParty, hub_texts::TipFullParty(), 5);
    } else if (nCode == kCodeNamed) {
      // Only types 9 and 27 show the name; with another type this code passes without a tip. The
      // name sits in a fixed-size field, so it is trimmed to whole GBK characters before use.
      if ((nType == 9 || nType == 27) && m_pTips != nullptr) {
        const std::string strName(GbkWholePrefix(reply.Text(kPWorldAtName, kPWorldNameSize)));
        m_pTips->ShowText(12, kCodeNamed, hub_texts::TipNamed(), strName.c_str());
      }
    } else if (nCode != kCodeSilentA && nCode != kCodeSilentB) {
      if (m_pTips != nullptr) m_pTips->ShowRemind(nCode, 0);
    }
  } else {
    switch (nType) {
      case 0:
        if (m_pDebugLog != nullptr) m_pDebugLog->Print("%s", hub_texts::StateLine());
        break;
      case 1:
        OnPostBoard(pBody);
        break;
      case 10:
      case 11:
      case 13:
        // For these types m_pEstimation is called twice: here with the event, and again at the end
        // of the method with the body.
        if (m_pEstimation != nullptr) m_pEstimation->OnRewardMsg(pEvent);
        break;
      case 12:
        if (m_pTips != nullptr) m_pTips->ShowText(12, kTipValue, hub_texts::TipValue(), reply.I16(kPWorldAtValue16));
        break;
      case 17:
        if (m_pPWorldActivity != nullptr) {
          m_pPWorldActivity->SetTowerReport(static_cast<std::int64_t>(reply.I32(kPWorldAtValueA)),
                                            reply.I32(kPWorldAtValueB));
        }
        break;
      case 20:
        if (m_pActivityReport != nullptr) {
          m_pActivityReport->SetGainReport(reply.I32(kPWorldAtValueB), reply.U8(kPWorldAtFlag) != 0);
        }
        break;
      case 28:
      case 29:
      case 30:
      case 31:
        m_teamPWorld.OnPWorldMsg(pBody);
        break;
      default:
        break;
    }
  }
  // Runs after the handling above, for failed replies as well as good ones. Only the types sent
  // whole to the activity have returned earlier.
  if (m_pEstimation != nullptr) m_pEstimation->OnPWorldMsg(pBody);
  return 0;
}

void CRealmworks::OnPostBoard(const char* pPayload) {
  const CByteReader reply(pPayload, kPWorldReplySize);
  const int nKey = reply.I8(kBoardAtKey);
  // The key and flags are passed on before the table lookup, so this happens even when no level
  // row matches.
  if (m_pEstimation != nullptr) m_pEstimation->SetChosenLevel(nKey, reply.I8(kBoardAtFlags));

  std::int32_t nB = 0, nC = 0;
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kLevelTable) : nullptr;
  // The row size is checked once before the loop, so the fixed column offsets read below lie
  // inside each row.
  if (pTable != nullptr && m_pActorMgr != nullptr && pTable->GetRowSize() >= static_cast<int>(kLevelRowMin)) {
    const int nMapType = m_pActorMgr->GetCurMapId() / 10000;
    const std::size_t nRowSize = static_cast<std::size_t>(pTable->GetRowSize());
    for (int i = 0; i < pTable->GetCount(); ++i) {
      const CByteReader row(pTable->GetAt(i), nRowSize);
      // A row must match both the map type and the key; map id 40120003, for example, gives type
      // 4012. The scan does not stop at a match, so of several matching rows the last one sets the
      // values.
      if (row.U16(kLevelAtMapType) != nMapType || row.I16(kLevelAtKey) != nKey) continue;
      nB = row.I32(kLevelAtB);
      nC = row.I32(kLevelAtC);
      const std::int32_t nLimit = row.I32(kLevelAtLimit);
      // The count is the product of two 16-bit fields, cut to the row's limit. With 3 and 50 and a
      // limit of 120, 150 is over, so the flag is set and 120 kept; a product equal to the limit
      // is not flagged.
      m_nPostBoardCount = reply.I16(kBoardAtE) * reply.I16(kBoardAtF);
      m_bPostBoardCapped = m_nPostBoardCount > nLimit;
      if (m_bPostBoardCapped) m_nPostBoardCount = nLimit;
    }
  }

  // The order is fixed by PostBoardFormat and must change together with it. The fourth and seventh
  // values come from the level table and stay 0 when no row matched.
  const std::int32_t anValues[9] = {reply.I32(kBoardAtA), reply.I16(kBoardAtG), reply.I16(kBoardAtH),
                                    nB,                   reply.I32(kBoardAtI), reply.I16(kBoardAtJ),
                                    nC,                   reply.I32(kBoardAtD), reply.I32(kBoardAtK)};
  if (IsUiInGame()) {
    FirePostBoard(anValues);
  } else {
    // There is one waiting slot, so a second reply before the game page opens replaces the first.
    std::copy(std::begin(anValues), std::end(anValues), m_anPendingPostBoard);
    m_bPostBoardPending = true;
  }
  m_nPostBoardValue = reply.I32(kBoardAtK);
}

// The argument must point to nine values, one for each number in the format.
void CRealmworks::FirePostBoard(const std::int32_t* p) {
  if (m_pUI == nullptr) return;
  m_pUI->FireUIEvent(hub_events::kUiRefreshPostBoard, hub_texts::PostBoardFormat(), p[0], p[1], p[2], p[3], p[4], p[5],
                     p[6], p[7], p[8]);
}

// ---- the countdown

int CRealmworks::OnPWorldTimerMsg(stEvent* pEvent) {
  const char* pBody = pEvent != nullptr ? reinterpret_cast<const char*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  const CByteReader reply(pBody, kTimerReplySize);
  // An inactive reply clears the stored countdown and hides it, so none of its other fields are
  // read.
  if (reply.U8(kTimerAtActive) == 0) {
    ResetPWorldTimer();
    return 0;
  }
  // Start, end and title are saved before the copy below overwrites the record; a reply that does
  // not restart the countdown needs them back.
  CByteReader current(m_stPWorldTimer, sizeof m_stPWorldTimer);
  const std::int32_t nStart = current.I32(kTimerAtStart), nEnd = current.I32(kTimerAtEnd);
  const std::string strTitle(GbkWholePrefix(current.Text(kTimerAtTitle, kTimerTitleSize), kTimerTitleSize - 1));
  reply.Copy(0, m_stPWorldTimer, kTimerRecordSize);
  m_nPWorldTimerExtra = reply.I32(kTimerAtExtra);
  // Only a restart takes the new start, end and title and sets a new base tick. Otherwise the old
  // three are put back and the tick is left alone, so the second line can change while the clock
  // runs on without a jump.
  if (reply.U8(kTimerAtRestart) == 1) {
    m_dwPWorldTimerTick = platform::GetTickCount();
  } else {
    CByteWriter record(m_stPWorldTimer, sizeof m_stPWorldTimer);
    record.I32(kTimerAtStart, nStart).I32(kTimerAtEnd, nEnd);
    // The saved title has at most kTimerTitleSize - 1 bytes, so clearing the field first leaves a
    // terminating zero and no rest of a longer title.
    std::memset(m_stPWorldTimer + kTimerAtTitle, 0, kTimerTitleSize);
    std::memcpy(m_stPWorldTimer + kTimerAtTitle, strTitle.data(), strTitle.size());
  }
  RefreshPWorldTimer();
  return 0;
}

void CRealmworks::RefreshPWorldTimer() {
  char szFirst[260] = {};
  char szSecond[260] = {};
  const CByteReader record(m_stPWorldTimer, sizeof m_stPWorldTimer);
  const bool bActive = record.U8(kTimerAtActive) != 0;
  if (bActive) {
    // Unsigned subtraction stays right when the 32-bit tick wraps: from 0xFFFFFF00 to 0x300 is
    // 1024 ms, which gives 1 second.
    const std::int64_t nElapsed = static_cast<std::uint32_t>(platform::GetTickCount() - m_dwPWorldTimerTick) / 1000u;
    const std::int64_t nStart = record.I32(kTimerAtStart), nEnd = record.I32(kTimerAtEnd);
    // The order of start and end sets the direction, and the value stops at the end. From 90 to 0,
    // 30 seconds give 60; from 0 to 90, 100 seconds give 90. The 64-bit values keep the sum from
    // overflowing.
    const std::int64_t nValue = nStart < nEnd ? std::min(nStart + nElapsed, nEnd) : std::max(nStart - nElapsed, nEnd);
    const int h = static_cast<int>(nValue / 3600), m = static_cast<int>(nValue % 3600 / 60),
              s = static_cast<int>(nValue % 60);
    // The layout follows the two limits, not the current value, so a countdown from 3600 still
    // shows hours at 00:59:59 and does not change width midway.
    const bool bLong = nStart / 3600 > 0 || nEnd / 3600 > 0;
    const std::string strTitle(GbkWholePrefix(record.Text(kTimerAtTitle, kTimerTitleSize), kTimerTitleSize - 1));
    if (!strTitle.empty()) {
      if (bLong) {
        SafeSprintf(szFirst, sizeof szFirst, "%s：%02d:%02d:%02d", strTitle.c_str(), h, m, s);
      } else {
        SafeSprintf(szFirst, sizeof szFirst, "%s：%02d:%02d", strTitle.c_str(), m, s);
      }
    } else if (bLong) {
      SafeSprintf(szFirst, sizeof szFirst, "%02d:%02d:%02d", h, m, s);
    } else {
      SafeSprintf(szFirst, sizeof szFirst, "%02d:%02d", m, s);
    }
    const std::string strLine(GbkWholePrefix(record.Text(kTimerAtLineText, kTimerLineTextSize)));
    if (record.U8(kTimerAtLineFlag) != 0 && !strLine.empty()) {
      SafeSprintf(szSecond, sizeof szSecond, "%s：%d", strLine.c_str(), record.I32(kTimerAtLineNumber));
    }
  }
  if (m_pUI == nullptr) return;
  // The texts stand between quotes in the event's arguments, so they are escaped; a quote in a
  // title would otherwise end the argument early. They are trimmed again first because formatting
  // into 260 bytes may have cut a character.
  m_pUI->FireUIEvent(hub_events::kUiShowPWorldTimer, "%d, '%s', '%s'", bActive ? 1 : 0,
                     EscapeScriptText(GbkWholePrefix(szFirst)).c_str(), EscapeScriptText(GbkWholePrefix(szSecond)).c_str());
}

// Clearing the whole record also clears the saved start, end and title, so a later reply without a
// restart finds zeros and not the former countdown.
void CRealmworks::ResetPWorldTimer() {
  std::memset(m_stPWorldTimer, 0, sizeof m_stPWorldTimer);
  m_dwPWorldTimerTick = 0;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(hub_events::kUiShowPWorldTimer, "%d, '%s', '%s'", 0, "", "");
}
