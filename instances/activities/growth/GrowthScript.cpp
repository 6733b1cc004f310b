// The growth panel's script functions for the fight index, the growth
// advice, the obtain ways of items and the system summaries. Each reaches
// the module through its singleton and does nothing while it is gone or
// when its argument count differs.
#include <algorithm>

#include <lua.hpp>

#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/ScriptArgs.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/growth/GrowthHelper.h"

namespace {
using namespace growth_tables;

// The module and the script's integer arguments, when there are exactly n.
CGrowthHelper* WithArgs(lua_State* L, int n, int* pArgs) {
  CGrowthHelper* p = CSingleton<CGrowthHelper>::GetSingleton();
  if (p == nullptr || lua_gettop(L) != n) return nullptr;
  // The array needs room for n values; with n = 0 it is never touched and may be null. A failed
  // conversion can leave it partly filled, so callers read it only when the result is not null.
  for (int i = 0; i < n; ++i) {
    // Lua counts its arguments from 1, the array from 0.
    if (!activity::ScriptArgTruncated(L, i + 1, pArgs[i])) return nullptr;
  }
  return p;
}

// The returned 1 tells Lua how many results were pushed. The script functions return 0 instead
// when they have nothing to give.
int PushInt(lua_State* L, int n) {
  lua_pushinteger(L, n);
  return 1;
}

std::string GrowText(const CByteReader& r, std::size_t nAt, std::size_t nWidth) {
  return activity::CutText(r.Text(nAt, nWidth), nWidth);
}

// The rows' texts at nAt compared as byte strings.
bool ByText(const GrowRow& a, const GrowRow& b, std::size_t nAt, int nDir) {
  const std::string strA = GrowText(ReadRow(a), nAt, kGrowTextSize), strB = GrowText(ReadRow(b), nAt, kGrowTextSize);
  // Only direction 2 descends. Equal texts give false both ways, as the sort requires of its
  // comparison.
  return nDir == 2 ? strA > strB : strA < strB;
}
}  // namespace

// Direction 0 ignores the key and puts the highest sort byte first. Otherwise the key picks the
// column, and direction 1 ascends while 2 descends.
bool CompareGrowDesc(const stSortState& sort, const GrowRow& a, const GrowRow& b) {
  if (sort.nDir == 0) return ReadRow(a).U8(kGrowAtSort) > ReadRow(b).U8(kGrowAtSort);
  switch (sort.nKey) {
    case 0: return ByText(a, b, kGrowAtName, sort.nDir);
    case 1: return ByText(a, b, kGrowAtType, sort.nDir);
    case 2: {
      // Compared as numbers, 9 comes before 10; as texts, "10" would come first.
      const int nA = ReadRow(a).U8(kGrowAtIndex), nB = ReadRow(b).U8(kGrowAtIndex);
      return sort.nDir == 2 ? nA > nB : nA < nB;
    }
    case 3: return ByText(a, b, kGrowAtNeed, sort.nDir);
    // An unknown key makes all rows equal, so the stable sort leaves the list as it was.
    default: return false;
  }
}

// Choosing key 1 three times in a row, after another key, returns 1, 2 and then 0, which brings
// back the default order.
int CGrowthHelper::SortFightEnhance(int nKey) {
  const int nDir = m_stGrowSort.Choose(nKey);
  const stSortState sort = m_stGrowSort;
  // Rows that compare equal keep their previous order: sorting by name and then by type leaves the
  // names in order within each type. The list itself is rearranged, so an index the script got
  // before the sort may now mean another row.
  std::stable_sort(m_vecGrowDesc.begin(), m_vecGrowDesc.end(),
                   [&sort](const GrowRow& a, const GrowRow& b) { return CompareGrowDesc(sort, a, b); });
  return nDir;
}

// The index counts in the current sort order. Without the script module there is no result at all;
// an index out of range gives an empty table, since the table is created before the check.
int CGrowthHelper::PushFightEnhanceDesc(lua_State* L, int nIndex) {
  if (m_pScript == nullptr) return 0;
  activity::CScriptTable t(L, m_pScript);
  if (nIndex < 0 || nIndex >= GrowthRowCount()) return 1;
  const CByteReader r = ReadRow(m_vecGrowDesc[static_cast<std::size_t>(nIndex)]);
  t.Text("name", GrowText(r, kGrowAtName, kGrowTextSize));
  t.Text("type", GrowText(r, kGrowAtType, kGrowTextSize));
  t.Int("growindex", r.U8(kGrowAtIndex));
  t.Text("need", GrowText(r, kGrowAtNeed, kGrowTextSize));
  t.Text("button", GrowText(r, kGrowAtButton, kGrowTextSize));
  t.Int("npc", r.I32(kGrowAtNpc));
  t.Text("desc", GrowText(r, kGrowAtDesc, kGrowDescSize));
  t.Text("uipath", GrowText(r, kGrowAtUiPath, kGrowUiPathSize));
  t.Text("howto", GrowText(r, kGrowAtHowTo, kGrowTextSize));
  t.Int("howid", r.U8(kGrowAtHowId));
  t.Int("item1", r.I16(kGrowAtItem1));
  t.Int("item2", r.I16(kGrowAtItem2));
  t.Int("item3", r.I16(kGrowAtItem3));
  return 1;
}

// An item without an entry has 0 ways. Valid indexes for PushObtainMethodDesc run from 0 to this
// count less one.
int CGrowthHelper::ObtainMethodCount(int nItemId) const {
  auto it = m_mapObtainMethod.find(nItemId);
  return it != m_mapObtainMethod.end() ? static_cast<int>(it->second.size()) : 0;
}

int CGrowthHelper::PushObtainMethodDesc(lua_State* L, int nItemId, int nIndex) {
  if (m_pScript == nullptr) return 0;
  activity::CScriptTable t(L, m_pScript);
  auto it = m_mapObtainMethod.find(nItemId);
  // An item or index without an entry gives an empty table.
  if (it == m_mapObtainMethod.end() || nIndex < 0 || static_cast<std::size_t>(nIndex) >= it->second.size()) return 1;
  const stObtainMethod& way = it->second[static_cast<std::size_t>(nIndex)];
  // Filled for index 0 only, as ReadObtainWays stores the name with the first way.
  t.Text("name", way.strName);
  t.Int("act_id", way.nActId);
  t.Text("act_name", way.strActName);
  return 1;
}

// This is the number of texts in one row, not the number of rows, and so the upper bound for nText
// in AssistDesc.
int CGrowthHelper::AssistCount() const { return m_apTable[kSummaries] != nullptr ? kSummaryTexts : 0; }

// The texts are read from the table on each call, so it stays loaded until OnRelease. A missing
// table or row, or a text number out of range, gives an empty string.
std::string CGrowthHelper::AssistDesc(int nRow, int nText) {
  IRecordTable* pTable = m_apTable[kSummaries];
  if (pTable == nullptr || nText < 0 || nText >= kSummaryTexts) return "";
  const void* pRow = pTable->GetAt(nRow);
  if (pRow == nullptr) return "";
  const CByteReader row = activity::RowReader(pTable, pRow);
  // The texts lie side by side at a fixed width: text 2 starts two widths after the first.
  return GrowText(row, kSummaryAtTexts + kSummaryTextSize * static_cast<std::size_t>(nText), kSummaryTextSize);
}

// ---- the script functions

int GrowthScriptCommAction(lua_State* L) {
  int a[1];
  if (CGrowthHelper* p = WithArgs(L, 1, a)) p->CommAction(a[0]);
  return 0;
}

int GrowthScriptFightRecordCount(lua_State* L) {
  CGrowthHelper* p = WithArgs(L, 0, nullptr);
  return p != nullptr ? PushInt(L, p->GrowthRowCount()) : 0;
}

int GrowthScriptFightEnhanceDesc(lua_State* L) {
  int a[1];
  CGrowthHelper* p = WithArgs(L, 1, a);
  // The array is read only on the branch where WithArgs succeeded; otherwise it holds no values.
  return p != nullptr ? p->PushFightEnhanceDesc(L, a[0]) : 0;
}

int GrowthScriptSortFightEnhance(lua_State* L) {
  int a[1];
  CGrowthHelper* p = WithArgs(L, 1, a);
  return p != nullptr ? PushInt(L, p->SortFightEnhance(a[0])) : 0;
}

int GrowthScriptObtainMethodCount(lua_State* L) {
  int a[1];
  CGrowthHelper* p = WithArgs(L, 1, a);
  return p != nullptr ? PushInt(L, p->ObtainMethodCount(a[0])) : 0;
}

int GrowthScriptObtainMethodDesc(lua_State* L) {
  int a[2];
  CGrowthHelper* p = WithArgs(L, 2, a);
  return p != nullptr ? p->PushObtainMethodDesc(L, a[0], a[1]) : 0;
}

int GrowthScriptAssistCount(lua_State* L) {
  // The script must pass one argument, though the count is the same whatever its value.
  int a[1];
  CGrowthHelper* p = WithArgs(L, 1, a);
  return p != nullptr ? PushInt(L, p->AssistCount()) : 0;
}

int GrowthScriptAssistDesc(lua_State* L) {
  int a[2];
  CGrowthHelper* p = WithArgs(L, 2, a);
  // A missing module or wrong arguments give no result, unlike a text that is not found, which
  // gives an empty string.
  if (p == nullptr) return 0;
  const std::string strText = p->AssistDesc(a[0], a[1]);
  // Lua makes its own copy of the bytes, so the local string may end with this function.
  lua_pushlstring(L, strText.data(), strText.size());
  return 1;
}

// ---- the calendar's script functions

int GrowthScriptActivityCount(lua_State* L) {
  int a[1];
  CGrowthHelper* p = WithArgs(L, 1, a);
  return p != nullptr ? PushInt(L, p->ActivityCount(a[0])) : 0;
}

int GrowthScriptActivityDesc(lua_State* L) {
  int a[3];
  CGrowthHelper* p = WithArgs(L, 3, a);
  return p != nullptr ? p->PushActivityDesc(L, a[0], a[1], a[2]) : 0;
}

int GrowthScriptShowActivityDesc(lua_State* L) {
  int a[2];
  if (CGrowthHelper* p = WithArgs(L, 2, a)) p->ShowActivityAwards(a[0], a[1]);
  return 0;
}

int GrowthScriptActivityPos(lua_State* L) {
  int a[1];
  CGrowthHelper* p = WithArgs(L, 1, a);
  if (p == nullptr) return 0;
  // Both start at 0, so the script gets defined numbers even where ActivityPos leaves them alone.
  int nTab = 0, nIndex = 0;
  p->ActivityPos(a[0], nTab, nIndex);
  // The order of the pushes is the order of the script's results: the tab first, then the index.
  lua_pushinteger(L, nTab);
  lua_pushinteger(L, nIndex);
  return 2;
}

int GrowthScriptSortActivityTab(lua_State* L) {
  int a[2];
  CGrowthHelper* p = WithArgs(L, 2, a);
  return p != nullptr ? PushInt(L, p->SortActivityTab(a[0], a[1])) : 0;
}
