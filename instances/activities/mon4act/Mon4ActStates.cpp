// The bundle's small script functions: behaviour state 53, the stop, the
// character's level and area, the experience coefficient and the test
// function.
#include <string>

#include "framework/ByteWriter.h"
#include "instances/activities/mon4act/Mon4Act.h"

namespace {
constexpr int kState53 = 53;
// Behaviour states that Stop leaves, in this order, before it tries state 53. The 18 here is a
// state and has no link to the area type 18 below.
constexpr int kStoppedStates[] = {46, 33, 47, 18};
constexpr int kLevelAttr = 103;
constexpr int kNoActivityArea = 18;
constexpr int kTextStyle = 46183;
constexpr int kTestFixedLottery = 9527, kTestFixedHistory = 9528, kTestDraw = 9529, kTestVoteChecks = 9560,
              kTestText = 9561, kTestTextRow = 9562;
constexpr int kVoteChecks = 20;

IActor* MainActor() {
  IActorMgr* pActors = CMon4Act::Host().pActors;
  return pActors != nullptr ? pActors->GetMainActor() : nullptr;
}
// Folds a missing actor manager, main actor and state object into one null, so callers need a
// single test.
IBehaviorState* MainStates() {
  IActor* pActor = MainActor();
  return pActor != nullptr ? pActor->GetBehaviorState() : nullptr;
}
}  // namespace

int CMon4Act::LeaveState53() {
  IBehaviorState* pStates = MainStates();
  // -1 means there was nothing to leave; 0 is kept for a leave that was tried and failed.
  if (pStates == nullptr || !pStates->IsInState(kState53)) return -1;
  return pStates->LeaveState(kState53) ? 1 : 0;
}

int CMon4Act::CanEnterState53() {
  IBehaviorState* pStates = MainStates();
  return pStates != nullptr && pStates->CanEnterState(kState53) ? 1 : -1;
}

int CMon4Act::Stop() {
  IBehaviorState* pStates = MainStates();
  if (pStates != nullptr) {
    for (int nState : kStoppedStates) {
      // The other states are left first because CanEnterState is asked afterwards and should judge
      // the character as it then stands.
      if (pStates->IsInState(nState)) pStates->LeaveState(nState);
    }
  }
  if (s_host.pChannel != nullptr) s_host.pChannel->AddLine("停止移动");
  // The channel line has been written by now even when this returns -1, and the four states stay
  // left.
  if (pStates == nullptr || !pStates->CanEnterState(kState53)) return -1;
  return pStates->EnterState(kState53) ? 1 : 0;
}

int CMon4Act::GetLevel() {
  IActor* pActor = MainActor();
  // Level 1 stands in while there is no main actor.
  return pActor != nullptr ? pActor->GetAttribute(kLevelAttr) : 1;
}

int CMon4Act::GetAreaFlag() {
  IActor* pActor = MainActor();
  // An unknown position counts as allowed: only area type 18 gives 0.
  if (pActor == nullptr || s_host.pArea == nullptr) return 1;
  int x = 0, y = 0;
  pActor->GetPosition(&x, &y);
  return s_host.pArea->GetAreaType(x, y) == kNoActivityArea ? 0 : 1;
}

int CMon4Act::GetPlayerMode() { return s_host.pActors != nullptr ? s_host.pActors->GetPlayerMode() : 0; }

double CMon4Act::ExpCoeff(const stDateTime& now) {
  float gCoeff[5] = {0.6f, 0.9f, 0.6f, 0.9f, 1.0f};
  float fWeekend = 9.0f;
  // Covers 1 to 7 July and 29 July to 31 August; 8 to 28 July use the normal values.
  const bool bSummer = (now.nMonth == 7 && now.nDay <= 7) || (now.nMonth == 7 && now.nDay >= 29) || now.nMonth == 8;
  if (bSummer) {
    fWeekend = 10.0f;
    for (float& f : gCoeff) f += 0.2f;
  }
  const int nWeekday = now.ToTm().tm_wday;
  const int nDay = nWeekday == 0 ? 7 : nWeekday - 1;  // Monday 0 .. Saturday 5, Sunday 7
  // Must come before the sums, since gCoeff has entries only for Monday to Friday, indexes 0 to 4.
  if (nDay == 5 || nDay == 7) return fWeekend;
  double dResult = 5.0;
  for (int i = 0; i < nDay; ++i) dResult += gCoeff[i];
  // On these two dates the sum of earlier weekdays is replaced by a fixed base, but the hourly
  // share is still added. On a weekend they have no effect, as the function has already returned.
  if (now.nMonth == 7 && now.nDay == 4) dResult = 5.0;
  if (now.nMonth == 7 && now.nDay == 5) dResult = 7.0;
  dResult += now.nHour * gCoeff[nDay] / 24.0;
  return dResult;
}

void CMon4Act::ClearVoteChecks() {
  if (s_host.pUI == nullptr) return;
  for (int i = 1; i <= kVoteChecks; ++i) {
    const std::string strPath = "UI.gameui.VoteDlg.wgtNpcToCheckList.labelCheck_" + std::to_string(i);
    IUIControl* pControl = s_host.pUI->FindControl(strPath.c_str());
    // Controls that are missing or hidden are skipped, not treated as the end of the list, so all
    // 20 names are tried.
    if (pControl == nullptr || !pControl->IsShown()) continue;
    stUIVar var;
    var.nProp = UIVAR_CHECK;
    var.dValue = 0.0;
    pControl->SetVar(var);
  }
}

// The two fixed cases build a reply in memory and pass it to OnLotteryReply, so the usual decoding
// runs without a server.
void CMon4Act::RunTest(int n) {
  using namespace activity_msg;
  // Each set is a bit mask with five bits: 62 has bits 1 to 5, 242 has bits 1 and 4 to 7, 122 has
  // bits 1 and 3 to 6.
  const std::uint32_t anSets[3] = {62, 242, 122};
  switch (n) {
    case kTestFixedLottery: {
      // Activity 1: three drawn awards, three sets, the first drawn whole.
      std::string body(kActivityReplySize, '\0');
      CByteWriter w(body.data(), body.size());
      w.U8(0, kGroupLottery).I16(kReplyAtError, 0).U8(kLotReplyAtKind, kLotLottery);
      w.U8(kLotAtAct, 1).U8(kLotAtDrawnCount, 3).U8(kLotAtSetCount, 3);
      for (int i = 0; i < 3; ++i) w.U32(kLotAtSets + 4 * i, anSets[i]);
      w.U32(kLotAtDrawnMask, 62);
      for (int i = 0; i < 4; ++i) {
        // Prizes fall from 800000 to 200000 while the seconds rise from 1000 to 4000, which makes
        // a swapped index easy to spot.
        w.I32(kLotAtPrizes + 4 * i, 800000 - 200000 * i);
        w.I32(kLotAtSeconds + 4 * i, 1000 * (i + 1));
      }
      OnLotteryReply(CByteReader(body.data(), body.size()));
      break;
    }
    case kTestFixedHistory: {
      std::string body(kActivityReplySize, '\0');
      CByteWriter w(body.data(), body.size());
      w.U8(0, kGroupLottery).I16(kReplyAtError, 0).U8(kLotReplyAtKind, kLotHistory).U8(kHistAtCount, 3);
      for (int k = 0; k < 3; ++k) {
        const std::size_t o = kHistAtEntries + k * kHistEntrySize;
        w.U8(o, 3);
        for (int i = 0; i < 3; ++i) w.U32(o + kHistEntryAtSets + 4 * i, anSets[i]);
        w.U32(o + kHistEntryAtDrawnMask, 62);
        // All four prizes of an entry are equal and drop per entry: 800000, 600000, 400000.
        for (int i = 0; i < 4; ++i) w.I32(o + kHistEntryAtPrizes + 4 * i, (4 - k) * 200000);
      }
      OnLotteryReply(CByteReader(body.data(), body.size()));
      break;
    }
    case kTestDraw:
      DrawLottery(5);
      break;
    case kTestVoteChecks:
      ClearVoteChecks();
      break;
    case kTestText: {
      // "Hello 856": the word and 856 seconds as hours, minutes, seconds.
      const std::string strText = "Hello 856";
      const std::size_t nBlank = strText.find(' ');
      const std::string strWord = strText.substr(0, nBlank);
      const int nSeconds = std::stoi(strText.substr(nBlank + 1));
      if (s_host.pRemind != nullptr) {
        // 856 seconds come out as 0 hours, 14 minutes and 16 seconds, so the text reads "Hello 0
        // 14 16".
        s_host.pRemind->ShowText(0, kTextStyle, "%s %d %d %d", strWord.c_str(), nSeconds / 3600, nSeconds % 3600 / 60,
                                 nSeconds % 60);
      }
      break;
    }
    case kTestTextRow:
      if (m_pTextTable != nullptr) m_pTextTable->Find(1821, 4);
      break;
    default:
      // Any other number from 0 up becomes the daily sign mask: 5 marks the first and third day.
      // The case numbers above can't be used as masks, and m_bSignedToday keeps its value.
      if (n >= 0) {
        m_nSignMaskLo = n;
        m_nSignMaskHi = 0;
        if (s_host.pUI != nullptr) s_host.pUI->FireUIEvent(activity_events::kUiSign, "%s", "");
      }
  }
}
