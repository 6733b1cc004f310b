// Dated phases and the activity dialog's buttons: the summer event's six
// Sunday evening slots, the fixed button windows and the sign-in windows.
#include "instances/activities/mon4act/Mon4Act.h"
#include "protocol/activities/Mon4ActNames.h"

namespace {
namespace names = mon4act_names;

constexpr char kSignEnter[] = "UI.gameui.AllGetSomethingDlg.btnSignEnter";
constexpr char kRepSignEnter[] = "UI.gameui.AllGetSomethingDlg.btnRepSignEnter";
constexpr char kVendleAct[] = "UI.gameui.AllGetSomethingDlg.btnVendleAct";

// Both ends belong to the window.
bool Within(const stDateTime& t, const stDateTime& from, const stDateTime& to) {
  return !t.IsEarlier(from) && !t.IsLater(to);
}
}  // namespace

// Returns 0 before the summer event, 1 while waiting for a slot, 2 during one, 3 after a slot
// until its day ends, and 4 from stSummerEnd on.
int CMon4Act::GetSlotPhase() {
  const stMon4ActDates& dates = Mon4ActDates();
  stDateTime now;
  now.SetNow();
  if (now.IsEarlier(dates.stSummerStart)) return 0;
  if (!now.IsEarlier(dates.stSummerEnd)) return 4;
  // Takes the first slot that is not yet over with its day, so the slots must be in ascending
  // order. On the day after slot 0, all three tests fail for i = 0 and the start of slot 1 then
  // gives 1.
  for (int i = 0; i < 6; ++i) {
    if (now.IsEarlier(dates.astSlotStart[i])) return 1;
    if (!now.IsLater(dates.astSlotEnd[i])) return 2;
    stDateTime dayEnd = dates.astSlotStart[i];
    dayEnd.nHour = 23, dayEnd.nMinute = 59, dayEnd.nSecond = 59;
    if (!now.IsLater(dayEnd)) return 3;
  }
  // Reached when the sixth slot's day has passed but stSummerEnd has not.
  return 3;
}

void CMon4Act::RefreshButtons() {
  const stMon4ActDates& dates = Mon4ActDates();
  for (const char* szPath : {names::kWgtExamEnter.c_str(), names::kWgtExamDlg.c_str(), names::kWgtRankEnter.c_str(),
                             names::kWgtRankDlg.c_str(), names::kWgtSubmitEnter.c_str(), names::kWgtSubmitDlg.c_str(),
                             names::kWgtTextEnter.c_str()}) {
    SetWidgetShown(UnscrambleText(szPath), false);
  }
  // The player leaves state 53 (a refresh never puts anybody into it).
  LeaveState53();

  stDateTime today, now;
  today.SetToday();
  now.SetNow();
  IActorMgr* pActors = s_host.pActors;
  // Without an actor manager or a main actor the player counts as not blocked, and without a
  // manager as allowed, so the dates alone decide.
  IActor* pActor = pActors != nullptr ? pActors->GetMainActor() : nullptr;
  const bool bBlocked = pActor != nullptr && pActor->IsActivityBlocked();
  const bool bAllowed = pActors == nullptr || pActors->IsActivityAllowed();

  // The two sign-in buttons, each with its query when it is shown.
  const bool bDaily = !now.IsEarlier(dates.stSignStart) && !now.IsLater(dates.stSignEnd);
  const bool bDailyShown = bDaily && !bBlocked && bAllowed;
  SetWidgetShown(kSignEnter, bDailyShown);
  if (bDailyShown) SendSignQuery(false);
  // This window is compared with today, while the daily one above is compared with the current
  // time.
  const bool bRep = !today.IsEarlier(dates.stRepStart) && !today.IsLater(dates.stRepEnd);
  const bool bRepShown = bRep && !bBlocked && bAllowed;
  SetWidgetShown(kRepSignEnter, bRepShown);
  if (bRepShown) SendSignQuery(true);

  // The vote button is only ever hidden here. It is shown again by OnLotteryReply when a vote
  // reply arrives.
  if (bBlocked || (pActors != nullptr && !pActors->IsActivityAllowed())) {
    SetWidgetShown(UnscrambleText(names::kWgtVoteEnter), false);
  }

  const bool bSummer = !today.IsEarlier(dates.stSummerStart) && today.IsEarlier(dates.stSummerEnd);
  const bool bSummerShown = bSummer && !bBlocked && bAllowed;
  SetWidgetShown(UnscrambleText(names::kWgtSummerEnter), bSummerShown);
  if (bSummerShown) {
    for (int i = 0; i < 6; ++i) {
      // The progress query goes out only while a slot is running; the break keeps it to one query
      // per refresh.
      if (!now.IsEarlier(dates.astSlotStart[i]) && now.IsEarlier(dates.astSlotEnd[i])) {
        SendProgressQuery(2);
        m_bSlotQueried = 1;
        break;
      }
    }
  }

  // The last three buttons depend on their dates alone; a blocked player still sees them.
  SetWidgetShown(UnscrambleText(names::kWgtGiftEnter), Within(now, dates.stGiftStart, dates.stGiftEnd));
  SetWidgetShown(UnscrambleText(names::kWgtAutumnEnter), Within(now, dates.stAutumnStart, dates.stAutumnEnd));
  SetWidgetShown(kVendleAct, Within(now, dates.stVendleStart, dates.stVendleEnd));
}
