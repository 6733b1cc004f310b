// The vote, lottery and history tables the dialogs show.
#include <lua.hpp>

#include "framework/Helpers.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/mon4act/Mon4Act.h"
#include "protocol/activities/Mon4ActNames.h"

namespace {
namespace names = mon4act_names;
using activity::CScriptTable;

const char* T(const char* szScrambled) { return UnscrambleText(szScrambled); }

// An item row's text at an offset, read within the row.
std::string ItemText(IRecordTable* pItems, const void* pEntry, std::size_t nOffset) {
  const CByteReader row = activity::RowReader(pItems, pEntry);
  return std::string(row.Text(nOffset, row.Size()));
}

// The caller picks the text for an empty place, so a null entry never reaches the row reader.
std::string NameOr(IRecordTable* pItems, const void* pEntry, const std::string& strMissing) {
  return pEntry != nullptr ? ItemText(pItems, pEntry, activity_tables::kItemAtName) : strMissing;
}

// Writes the first three dates of the record, without the year.
void PutDates(CScriptTable& table, const stLotteryRecord& rec) {
  for (int i = 0; i < 3; ++i) {
    table.Int(T(names::kFmtDateMonth), i, rec.astDates[i].nMonth);
    table.Int(T(names::kFmtDateDay), i, rec.astDates[i].nDay);
    table.Int(T(names::kFmtDateHour), i, rec.astDates[i].nHour);
    table.Int(T(names::kFmtDateMinute), i, rec.astDates[i].nMinute);
  }
}

// The set number a display place stands for, or 0 when the order holds
// none there.
int SetAt(const stLotteryRecord& rec, int nPlace) {
  // The result counts from 1, so callers subtract 1 before they index the record's arrays.
  const int o = rec.anOrder[nPlace];
  return o >= 1 && o <= 5 ? o : 0;
}
}  // namespace

// Shows the sets in the order of the reply. Vote records do not go through OrderSets, so anOrder
// is not used here.
int CMon4Act::PushVoteTable(lua_State* L) {
  IScript* pScript = Script();
  if (pScript == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const stLotteryRecord& rec = m_stVote;
  const std::string strMissing = T(names::kTxtNoEntry);
  CScriptTable table(L, pScript);
  PutDates(table, rec);
  for (int i = 0; i < activity_tables::kActEntries; ++i) {
    // Entry keys count from 1, in line with the numbers SubmitVote takes, while set and place keys
    // count from 0.
    table.Text(T(names::kFmtEntryName), i + 1, NameOr(m_pItemTable, rec.apEntries[i], strMissing));
    table.Text(T(names::kFmtEntryText), i + 1,
               rec.apEntries[i] != nullptr ? ItemText(m_pItemTable, rec.apEntries[i], activity_tables::kItemAtText)
                                           : strMissing);
  }
  table.Int(T(names::kKeyVoteValue), rec.nVoteValue);
  table.Int(T(names::kKeySetNum), rec.nSetCount);
  for (int j = 0; j < rec.nSetCount; ++j) {
    for (int k = 0; k < 5; ++k) table.Text(T(names::kFmtVoteSet), j, k, NameOr(m_pItemTable, rec.apSets[j][k], strMissing));
  }
  return 1;
}

// Turns the last lottery reply into a table, with the sets in the order OrderSets chose. With an
// empty record the dates, drawn places and class rows are still written, and the set count is 0.
int CMon4Act::PushLotteryTable(lua_State* L) {
  IScript* pScript = Script();
  if (pScript == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const stLotteryRecord& rec = m_stLottery;
  const std::string strMissing = T(names::kTxtNoEntry);
  CScriptTable table(L, pScript);
  // 0 stands for a record without an activity row.
  table.Int(T(names::kKeyActId), rec.pRow != nullptr ? activity::RowReader(m_pActTable, rec.pRow).I32(0) : 0);
  PutDates(table, rec);
  table.Int(T(names::kKeyDrawNum), rec.nDrawnCount);
  // All five places are written whatever nDrawnCount says; a place without an item gets an empty
  // name and value, so the dialog finds every key.
  for (int k = 0; k < 5; ++k) {
    std::string strName, strValue;
    if (rec.apDrawn[k] != nullptr) {
      strName = ItemText(m_pItemTable, rec.apDrawn[k], activity_tables::kItemAtName);
      char szValue[32];
      SafeSprintf(szValue, sizeof szValue, T(names::kFmtEntryValue),
                  activity::RowReader(m_pItemTable, rec.apDrawn[k]).I32(activity_tables::kItemAtValue));
      strValue = szValue;
    }
    table.Text(T(names::kFmtDrawName), k, strName);
    table.Text(T(names::kFmtDrawValue), k, strValue);
  }
  table.Int(T(names::kKeySetNum), rec.nSetCount);
  for (int j = 0; j < rec.nSetCount; ++j) {
    // j is the place on screen and o the set shown there. With an order of 3, 1, 2, place 0 shows
    // set 3, whose data lies at index 2.
    const int o = SetAt(rec, j);
    if (o == 0) continue;
    // The set's own number goes along, because its place no longer tells which set it was.
    table.Int(T(names::kFmtSetNo), j, o);
    table.Int(T(names::kFmtSetClass), j, rec.anSetClass[o - 1]);
    for (int k = 0; k < 5; ++k) {
      table.Text(T(names::kFmtSetName), j, k, NameOr(m_pItemTable, rec.apSets[o - 1][k], strMissing));
      table.Int(T(names::kFmtSetMatch), j, k, rec.anMatches[o - 1][k]);
    }
    table.Int(T(names::kFmtSetPrize), j, rec.anSetPrize[o - 1]);
    table.Int(T(names::kFmtSetFlag), j, rec.anSetFlag[o - 1]);
  }
  // Keys carry the class number 1 to 4, the arrays start at 0. These are the amounts per class,
  // whether or not a set has won them.
  for (int c = 1; c <= 4; ++c) {
    table.Int(T(names::kFmtClassSecond), c, rec.anSecondValue[c - 1]);
    table.Int(T(names::kFmtClassPrize), c, rec.anClassPrize[c - 1]);
  }
  return 1;
}

// Repeats the layout of the lottery table for each past activity, with the history index as the
// first number in the keys.
int CMon4Act::PushHistoryTable(lua_State* L) {
  IScript* pScript = Script();
  if (pScript == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const std::string strMissing = T(names::kTxtNoEntry);
  CScriptTable table(L, pScript);
  table.Int(T(names::kKeyHistNum), m_nHistoryCount);
  // The second test holds the loop to four records, the same limit OnLotteryReply puts on the
  // count.
  for (int i = 0; i < m_nHistoryCount && i < 4; ++i) {
    const stLotteryRecord& rec = m_astHistory[i];
    // The keys carry the date's own index, so the script finds 0 and 2 and no 1. The year is
    // included here, unlike in PutDates.
    for (int d : {0, 2}) {
      table.Int(T(names::kFmtHistYear), i, d, rec.astDates[d].nYear);
      table.Int(T(names::kFmtHistMonth), i, d, rec.astDates[d].nMonth);
      table.Int(T(names::kFmtHistDay), i, d, rec.astDates[d].nDay);
    }
    // A missing drawn item gives an empty text, while a missing place in a set below gets the
    // placeholder text.
    for (int k = 0; k < 5; ++k) table.Text(T(names::kFmtHistDraw), i, k, NameOr(m_pItemTable, rec.apDrawn[k], ""));
    table.Int(T(names::kFmtHistSetNum), i, rec.nSetCount);
    for (int k = 0; k < rec.nSetCount; ++k) {
      // Same mapping as in the lottery table: k is the display place and o - 1 the index of the
      // set in the record.
      const int o = SetAt(rec, k);
      if (o == 0) continue;
      table.Int(T(names::kFmtHistSetNo), i, k, o);
      table.Int(T(names::kFmtHistSetClass), i, k, rec.anSetClass[o - 1]);
      for (int e = 0; e < 5; ++e) {
        table.Text(T(names::kFmtHistSetName), i, k, e, NameOr(m_pItemTable, rec.apSets[o - 1][e], strMissing));
        table.Int(T(names::kFmtHistSetMatch), i, k, e, rec.anMatches[o - 1][e]);
      }
      table.Int(T(names::kFmtHistSetPrize), i, k, rec.anSetPrize[o - 1]);
      table.Int(T(names::kFmtHistSetFlag), i, k, rec.anSetFlag[o - 1]);
    }
  }
  return 1;
}
