// The activity calendar: the day's activities of the activity table in six
// tabs, their order (fitting level, priority, today's special day, or the
// player's sort key) and the texts the panel shows for each.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/DateTime.h"
#include "framework/Helpers.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/growth/GrowthHelper.h"

namespace {
using namespace growth_tables;

constexpr int kLevelAttribute = 103;
// The tab whose activities without a time are set by the family head.
constexpr int kFamilyTab = 3;
constexpr int kTextBuffer = 260;

int Id(const ActivityRow& row) { return ReadRow(row).I16(kActAtId); }
// Times are hhmm numbers: 1930 is 19:30.
int Start(const ActivityRow& row) { return ReadRow(row).I16(kActAtStart); }
int End(const ActivityRow& row) { return ReadRow(row).I16(kActAtEnd); }
int LowLevel(const ActivityRow& row) { return ReadRow(row).I16(kActAtLowLevel); }
int HighLevel(const ActivityRow& row) { return ReadRow(row).I16(kActAtHighLevel); }
int Priority(const ActivityRow& row) { return ReadRow(row).U8(kActAtPriority); }
int SpecialDay(const ActivityRow& row) { return ReadRow(row).I8(kActAtSpecialDay); }
// Both level limits are included.
bool InLevel(const ActivityRow& row, int nLevel) { return nLevel >= LowLevel(row) && nLevel <= HighLevel(row); }
bool IsRecommended(const ActivityRow& row, int nWeekday) {
  return Priority(row) >= kRecommendedPriority || SpecialDay(row) == nWeekday;
}
// Ranks the two flags as one number from 0 to 3, in which the value flag (2) outweighs the double
// flag (1).
int Score(const ActivityRow& row) {
  const CByteReader r = ReadRow(row);
  return (r.I8(kActAtValueFlag) == 1 ? 2 : 0) + (r.I8(kActAtDouble) == 1 ? 1 : 0);
}
std::string Text(const ActivityRow& row, std::size_t nAt, std::size_t nWidth) {
  return activity::CutText(ReadRow(row).Text(nAt, nWidth), nWidth);
}

// Direction 2 puts the greater first, direction 1 the smaller.
bool Ordered(int a, int b, int nDir) { return nDir == 2 ? a > b : a < b; }
}  // namespace

bool RunsOnWeekday(const ActivityRow& row, int nWeekday) {
  // The days are digits in a text, with 0 for Sunday as in tm_wday: "135" runs on Monday,
  // Wednesday and Friday.
  const std::string_view days = ReadRow(row).Text(kActAtDays, kActDaysSize);
  return days.find(static_cast<char>('0' + nWeekday)) != std::string_view::npos;
}

// Direction 0 is the default order: activities fitting the player's level, then higher priority,
// then those whose special day is today. Other directions sort by the chosen key alone. Ties give
// false, so the stable sorts that use this keep the earlier order.
bool CompareActivity(const stActivityCmp& cmp, const ActivityRow& a, const ActivityRow& b) {
  if (cmp.nDir == 0) {
    const bool bInA = InLevel(a, cmp.nLevel), bInB = InLevel(b, cmp.nLevel);
    if (bInA != bInB) return bInA;
    if (Priority(a) != Priority(b)) return Priority(a) > Priority(b);
    return SpecialDay(a) == cmp.nWeekday && SpecialDay(b) != cmp.nWeekday;
  }
  switch (cmp.nKey) {
    case 0: return Ordered(ReadRow(a).I32(kActAtIcon), ReadRow(b).I32(kActAtIcon), cmp.nDir);
    case 1: return Ordered(LowLevel(a), LowLevel(b), cmp.nDir);
    // The flag score runs the other way: direction 1 puts the greater first.
    case 3: return Ordered(Score(a), Score(b), cmp.nDir == 1 ? 2 : 1);
    // An unknown key makes all rows equal, which leaves the list as it was.
    default: return false;
  }
}

int CGrowthHelper::TodayWeekday() {
  stDateTime today;
  today.SetToday();
  return today.ToTm().tm_wday;
}

int CGrowthHelper::PlayerLevel() const {
  IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  // Without a main actor the level is 0, so activities that start at level 1 or higher count as
  // not fitting.
  return pActor != nullptr ? pActor->GetAttribute(kLevelAttribute) : 0;
}

// Rebuilds the lists from the table, with one entry per activity. Rows of the same id must be
// adjacent, since only the previous id is remembered. Without the table the lists stay empty.
void CGrowthHelper::BuildActivityLists() {
  m_mapActivity.clear();
  IRecordTable* pTable = m_apTable[kActivities];
  if (pTable == nullptr) return;
  stDateTime now;
  now.SetNow();
  const int nWeekday = TodayWeekday();
  // Same hhmm form as the table's times, so the two compare as plain numbers: 14:05 is 1405.
  const int nHhmm = now.nHour * 100 + now.nMinute;
  // The id of the previous row, the end time of the first row of that id,
  // and where the entry appended for it sits.
  int nPrevId = -1, nFirstEnd = 0;
  ActivityRow* pEntry = nullptr;
  const int nRows = pTable->GetCount();
  for (int i = 0; i < nRows; ++i) {
    const void* pRow = pTable->GetAt(i);
    if (pRow == nullptr) continue;
    // Rows are worked on as copies: the loaded table is the host's.
    ActivityRow row{};
    const CByteReader source = activity::RowReader(pTable, pRow);
    // Copies no more than the smaller of the two sizes; if the table's row is shorter, the rest of
    // the copy stays zero.
    std::memcpy(row.data(), source.Data(), std::min(source.Size(), row.size()));
    const int nId = Id(row);
    const bool bToday = RunsOnWeekday(row, nWeekday);
    if (nId != nPrevId) {
      nPrevId = nId;
      // Stays that of the first row for all later rows of the id. With times 1200-1300 and
      // 1900-2000, the second takes the entry at 14:00, before it has begun.
      nFirstEnd = End(row);
      // A recommended activity that does not run today is not recommended today.
      if (IsRecommended(row, nWeekday) && !bToday) row[kActAtPriority] = 0;
      const int nTab = ReadRow(row).U8(kActAtTab);
      std::vector<ActivityRow>& tab = m_mapActivity[nTab];
      tab.push_back(row);
      // Taken again after each push_back, because growing the vector may move its rows.
      pEntry = &tab.back();
      m_mapActivityTab[nId] = nTab;
      continue;
    }
    // The first row is listed even if it does not run today, but a later time can replace it only
    // on a day when it runs itself.
    if (!bToday) continue;
    // A later time of the same activity takes its entry once the first
    // time has ended and the later one still runs.
    if (nFirstEnd < nHhmm && nHhmm < End(row) && pEntry != nullptr) *pEntry = row;
  }
  const stActivityCmp cmp{nWeekday, PlayerLevel(), 0, 0};
  for (int nTab = 0; nTab < kActTabs; ++nTab) {
    auto it = m_mapActivity.find(nTab);
    if (it == m_mapActivity.end()) continue;
    std::stable_sort(it->second.begin(), it->second.end(),
                     [&cmp](const ActivityRow& a, const ActivityRow& b) { return CompareActivity(cmp, a, b); });
  }
}

// nullptr for a tab without activities. The pointer holds only until the lists are rebuilt.
const std::vector<ActivityRow>* CGrowthHelper::Tab(int nTab) const {
  auto it = m_mapActivity.find(nTab);
  return it != m_mapActivity.end() ? &it->second : nullptr;
}

int CGrowthHelper::ActivityCount(int nTab) const {
  const std::vector<ActivityRow>* pTab = Tab(nTab);
  return pTab != nullptr ? static_cast<int>(pTab->size()) : 0;
}

// Where an activity stands in the current lists. Index -1 means that it has no place; the tab is
// then 2, so callers have to test the index.
void CGrowthHelper::ActivityPos(int nActId, int& nTab, int& nIndex) const {
  nTab = 2;
  nIndex = -1;
  auto it = m_mapActivityTab.find(nActId);
  if (it == m_mapActivityTab.end()) return;
  // The tab map outlives rebuilds: only an activity in the current lists has a place.
  const std::vector<ActivityRow>* pTab = Tab(it->second);
  if (pTab == nullptr) return;
  for (std::size_t i = 0; i < pTab->size(); ++i) {
    if (Id((*pTab)[i]) == nActId) {
      nTab = it->second;
      nIndex = static_cast<int>(i);
      return;
    }
  }
}

int CGrowthHelper::SortActivityTab(int nTab, int nKey) {
  // Only the six tabs have a sort state.
  if (nTab < 0 || nTab >= kActTabs) return 0;
  // Chosen before the list is looked up, so the tab's sort state moves on and is returned even
  // when the tab is empty.
  const int nDir = m_astTabSort[nTab].Choose(nKey);
  auto it = m_mapActivity.find(nTab);
  if (it != m_mapActivity.end()) {
    const stActivityCmp cmp{TodayWeekday(), PlayerLevel(), nKey, nDir};
    // Sorts the stored list itself, so indexes obtained earlier may now name other activities. The
    // next BuildActivityLists brings back the default order.
    std::stable_sort(it->second.begin(), it->second.end(),
                     [&cmp](const ActivityRow& a, const ActivityRow& b) { return CompareActivity(cmp, a, b); });
  }
  return nDir;
}

// Pushes the texts of one activity: mode 1 gives the details, other modes the line of the list. A
// place that does not exist yields an empty table, still counted as one result; 0 is returned only
// without a script helper.
int CGrowthHelper::PushActivityDesc(lua_State* L, int nTab, int nIndex, int nMode) {
  if (m_pScript == nullptr) return 0;
  activity::CScriptTable t(L, m_pScript);
  const std::vector<ActivityRow>* pTab = Tab(nTab);
  if (pTab == nullptr || nIndex < 0 || static_cast<std::size_t>(nIndex) >= pTab->size()) return 1;
  const ActivityRow& row = (*pTab)[static_cast<std::size_t>(nIndex)];
  const CByteReader r = ReadRow(row);
  const int nWeekday = TodayWeekday();
  const int nActId = Id(row);
  const auto count = m_mapActivityCount.find(nActId);
  // In this tab, both times being 0 means that no time is set, not midnight; such an activity
  // counts as running today on any weekday.
  const bool bFamilyTime = Start(row) == 0 && End(row) == 0 && nTab == kFamilyTab;
  const bool bToday = RunsOnWeekday(row, nWeekday);
  t.Int("actid", nActId);
  if (nMode == 1) {
    t.Text("info", Text(row, kActAtInfo, kActInfoSize));
    t.Text("awardinfo", Text(row, kActAtAward, kActAwardSize));
    t.Int("limit", r.I8(kActAtLimit));
    t.Int("get", count != m_mapActivityCount.end() ? count->second.nGet : 0);
    t.Int("needcount", r.I16(kActAtNeedCount));
    // Looks at the first award slot only.
    t.Int("haveitem", r.I32(kActAtItems) > 0 ? 1 : 0);
    t.Int("today", bFamilyTime || bToday ? 1 : 0);
    return 1;
  }
  char szText[kTextBuffer];
  const int nLevel = PlayerLevel();
  t.Text("name", Text(row, kActAtName, kActNameSize));
  t.Int("icon", r.I32(kActAtIcon));
  SafeSprintf(szText, sizeof szText, "%d-%d", LowLevel(row), HighLevel(row));
  t.Text("level", szText);
  t.Int("gray", InLevel(row, nLevel) ? 0 : 1);
  std::string strTime;
  if (bFamilyTime) {
    strTime = "族长自定";
  } else if (bToday) {
    // From 0 to the end of the day is shown as a whole day instead of as a span.
    if (End(row) == kEndOfDay && Start(row) == 0) {
      strTime = "全天";
    } else {
      // Splits hhmm into hours and minutes: 930 becomes 09:30.
      SafeSprintf(szText, sizeof szText, "%02d:%02d-%02d:%02d", Start(row) / 100, Start(row) % 100, End(row) / 100,
                  End(row) % 100);
      strTime = szText;
    }
  } else {
    static const char* const kDayNames[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    for (int k = 0; k < 7; ++k) {
      // The names start with Monday but weekday 0 is Sunday: k = 0 tests day 1 and k = 6 tests day
      // 0.
      if (!RunsOnWeekday(row, (k + 1) % 7)) continue;
      if (!strTime.empty()) strTime += "、";
      strTime += kDayNames[k];
    }
  }
  t.Int("today", bFamilyTime || bToday ? 1 : 0);
  t.Text("time", strTime);
  t.Int("recommend", IsRecommended(row, nWeekday) ? 1 : 0);
  std::string strNote;
  if (SpecialDay(row) == nWeekday) {
    strNote = Text(row, kActAtNote, kActNoteSize);
    // The double note appears only on the special day, with a separator when a note stands before
    // it.
    if (r.I8(kActAtDouble) != 0) strNote += strNote.empty() ? "可开双倍" : "、可开双倍";
  }
  t.Text("note", strNote);
  if (r.I8(kActAtValueFlag) != 0) {
    const int nValue = count != m_mapActivityCount.end() ? count->second.nValue : 0;
    // The value is kept in hundredths: 1250 is shown as 12.50. The key is left out altogether when
    // the row has no value flag.
    SafeSprintf(szText, sizeof szText, "%.2f", nValue / 100.0);
    t.Text("bible", szText);
  }
  return 1;
}
