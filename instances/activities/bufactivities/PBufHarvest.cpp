// The tree-harvest reports with their reward cells (element 1402) and the
// script report: the last activity-state record handed to the scripts.
#include <lua.hpp>

#include <cstring>
#include <string>

#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/activities/bufactivities/PBufActivities.h"
#include "instances/activities/common/ActivityState.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/ScriptTable.h"
#include "protocol/activities/PanelNames.h"

namespace {
namespace names = panel_names;
using namespace panel_msg;
constexpr int kRewardElement = 1402;
constexpr int kTextBytes = 64;
constexpr int kItemCountField = 2;

CPBufActivities* Module() { return CSingleton<CPBufActivities>::GetSingleton(); }

// Gives null for an index outside the reward array, an empty cell or a missing module, so the
// callbacks need no range check of their own.
IItemInstance* RewardAt(int nCell) {
  CPBufActivities* p = Module();
  if (p == nullptr || nCell < 0 || nCell >= kHarvestRewards) return nullptr;
  return p->m_stHarvest.apRewardItem[nCell];
}

// A text formatted into the 64 bytes the report's lines have.
std::string Line(const char* szFormat, const char* szText, long long nValue) {
  // Both callers pass a text and a long long, and the formats have to take them in that order. The
  // cut at 63 bytes leaves room for a terminator.
  char sz[kTextBytes];
  SafeSprintf(sz, sizeof sz, szFormat, szText, nValue);
  return activity::CutText(sz, sizeof sz - 1);
}
std::string Key(const char* szBase, int i) {
  char sz[kTextBytes];
  SafeSprintf(sz, sizeof sz, UnscrambleText(names::kFmtLineKey), szBase, i);
  return sz;
}
}  // namespace

// Each slot owns its item instance until this call. Setting the slots to null makes repeated calls
// harmless, which matters because OnRelease, the destructor and every new harvest report call it.
void CPBufActivities::ReleaseRewards() {
  for (IItemInstance*& pItem : m_stHarvest.apRewardItem) {
    if (pItem != nullptr) pItem->Release();
    pItem = nullptr;
  }
  std::memset(m_stHarvest.abReport, 0, sizeof m_stHarvest.abReport);
  std::memset(m_stHarvest.abChange, 0, sizeof m_stHarvest.abChange);
}

// Stores the report before telling the panel, so a script that asks for the data on that message
// reads the new record. Kinds other than the two harvest ones return 0.
int CPBufActivities::OnHarvestReport(stEvent* pEvent) {
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 1;
  const CByteReader body(pBody, kPWorldReplySize);
  const int nKind = body.I8(kPWorldAtKind);
  if (nKind == kKindHarvest) {
    // Has to come before the copy, since it also zeroes the report buffers, and before the slots
    // are refilled, since overwriting them would lose the old instances. An earlier change report
    // is cleared as well.
    ReleaseRewards();
    body.Copy(kPWorldAtData, m_stHarvest.abReport, kHarvestSize);
    // Without the item module the report is still stored and announced; only the reward cells stay
    // empty.
    if (m_pItemwise != nullptr) {
      const CByteReader report(m_stHarvest.abReport, kHarvestSize);
      // The count byte is limited to the size of apRewardItem, which the loop writes by index.
      const int nRewards = CByteReader::ClampCount(report.U8(kHarvestAtRewardCount), kHarvestRewards);
      for (int i = 0; i < nRewards; ++i) {
        const std::size_t at = kHarvestAtRewards + static_cast<std::size_t>(i) * kHarvestRewardSize;
        const int nId = report.I32(at), nCount = report.U8(at + 4);
        // A skipped reward leaves its slot null instead of moving the later ones up: if reward 1
        // has count 0, cell 1 is empty and reward 2 stays in cell 2.
        if (nId <= 0 || nCount <= 0) continue;
        IItemInstance* pItem = m_pItemwise->CreateItemById(nId);
        if (pItem != nullptr) pItem->SetField(kItemCountField, nCount);
        m_stHarvest.apRewardItem[i] = pItem;
      }
    }
    Panel(3, 3, 0, 0);
    Panel(3, 1, 0, 0);
    return 1;
  }
  if (nKind == kKindHarvestChange) {
    body.Copy(kPWorldAtData, m_stHarvest.abChange, kHarvestChangeSize);
    Panel(3, 2, 0, 0);
    return 1;
  }
  return 0;
}

// Only marks the hover as wanting a tip; the text is filled in by OnRewardTip. Returning 0 for
// other containers leaves them to their own handlers.
int CPBufActivities::OnRewardHover(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover == nullptr || pHover->nContainer != kRewardElement) return 0;
  pHover->bTipRequest = 1;
  pHover->bHasItem = 0;
  pHover->bShowTip = 0;
  return 1;
}

int CPBufActivities::OnRewardDraw(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pDraw = static_cast<stDrawCellRecord*>(pRecord);
  if (pDraw == nullptr || pDraw->nElement != kRewardElement) return 0;
  IItemInstance* pItem = RewardAt(pDraw->nIndex);
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  // An empty cell still returns 1, because the element belongs to this module even when there is
  // nothing to draw.
  if (pView == nullptr) return 1;
  const stItemCell cell = ItemCellOf(*pDraw);
  pView->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
  return 1;
}

int CPBufActivities::OnRewardTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip == nullptr || pTip->nContainer != kRewardElement) return 0;
  IItemInstance* pItem = RewardAt(pTip->nIndex);
  IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
  if (pView == nullptr) return 1;
  // The view builds into the item logic's own tip record; the text is
  // copied within the callback record's field and terminated.
  stItemTipRecord tip;
  // When the view gives no text, the record's field is left as it was.
  if (const char* szText = pView->BuildTip(&tip, false, 0)) {
    const std::string_view cut = GbkWholePrefix(szText, kTooltipTextSize - 1);
    std::memcpy(pTip->szText, cut.data(), cut.size());
    pTip->szText[cut.size()] = '\0';
    pTip->szText[kTooltipTextSize - 1] = '\0';
  }
  return 1;
}

// Both reports share the entry layout, so one loop serves them and bChange selects only the buffer
// and the offsets of the two closing values. The script gets one table as its result, or nothing
// if the script module or the item table is missing.
int CPBufActivities::PushHarvestReport(lua_State* L, bool bChange) {
  IScript* pScript = Script();
  IRecordTable* pItems = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(panel_tables::kItems) : nullptr;
  if (pScript == nullptr || pItems == nullptr) return 0;
  const CByteReader report = bChange ? CByteReader(m_stHarvest.abChange, kHarvestChangeSize)
                                     : CByteReader(m_stHarvest.abReport, kHarvestSize);
  const int n = report.U8(0);
  activity::CScriptTable table(L, pScript);
  std::int64_t nTotal = 0;
  const std::string strPlaceholder = UnscrambleText(names::kPlaceholder);
  // Runs over the fixed number of entries, so a count byte that is too large cannot lead past the
  // report. Lines beyond the count, and ids the item table does not know, get the placeholder and
  // add nothing to the total.
  for (int i = 0; i < kHarvestEntries; ++i) {
    const std::size_t at = kHarvestAtEntries + static_cast<std::size_t>(i) * kHarvestEntrySize;
    const void* pRow = i < n ? pItems->Find(report.I32(at), 4) : nullptr;
    const std::string strKey1 = Key(UnscrambleText(names::kKeyItem), i);
    const std::string strKey2 = Key(UnscrambleText(names::kKeyValue), i);
    if (pRow == nullptr) {
      table.Text(strKey1.c_str(), strPlaceholder);
      table.Text(strKey2.c_str(), strPlaceholder);
      continue;
    }
    const CByteReader row = activity::RowReader(pItems, pRow);
    const std::string strName = activity::CutText(row.Text(panel_tables::kItemAtName, row.Size()), kTextBytes - 1);
    const int nCount = report.U8(at + kHarvestEntryAtCount);
    // Multiplied in 64 bits: a count of 200 at 20000000 each is 4000000000, more than an int can
    // hold.
    const std::int64_t nValue = static_cast<std::int64_t>(nCount) * report.I32(at + kHarvestEntryAtValue);
    nTotal += nValue;
    table.Text(strKey1.c_str(), Line(UnscrambleText(names::kFmtItem), strName.c_str(), nCount));
    // The sign is a text of its own and the number is printed as a magnitude: count 3 at -50 gives
    // -150, shown as the minus text and 150, while the total drops by 150.
    const char* szSign = UnscrambleText(nValue < 0 ? names::kSignMinus : names::kSignPlus);
    table.Text(strKey2.c_str(), Line(UnscrambleText(names::kFmtValue), szSign, nValue < 0 ? -nValue : nValue));
  }
  table.Int(UnscrambleText(names::kKeyTotal), activity::AddClamped(0, nTotal));
  table.Int(UnscrambleText(names::kKeyValue1), bChange ? report.I32(kChangeAtValue1) : report.I32(kHarvestAtValue1));
  // The second value is 32 bits wide in the change report but 16 bits in the harvest report, hence
  // the different reads.
  table.Int(UnscrambleText(names::kKeyValue2), bChange ? report.I32(kChangeAtValue2) : report.I16(kHarvestAtValue2));
  return 1;
}

// Decodes the bytes last stored by OnActivityState. Entering or leaving a map zeroes them, so a
// script that asks before the next record reads an all-zero one.
int CPBufActivities::PushScriptReport(lua_State* L) {
  IScript* pScript = Script();
  if (pScript == nullptr) return 0;
  const activity::stActivityState s =
      activity::ReadActivityState(CByteReader(m_abScriptReport, sizeof m_abScriptReport));
  activity::CScriptTable table(L, pScript);
  table.Int(UnscrambleText(names::kKeyKind), s.nKind);
  table.Int(UnscrambleText(names::kKeyFirstCount), s.nFirstCount);
  for (int i = 0; i < 5; ++i) table.Int(UnscrambleText(names::kKeyFirst), i, s.anFirst[i]);
  table.Int(UnscrambleText(names::kKeySecondCount), s.nSecondCount);
  // Only the first two second values are taken from the record; indexes 2 to 4 are filled with 0,
  // so the script finds five entries in both lists.
  for (int i = 0; i < 5; ++i) table.Int(UnscrambleText(names::kKeySecond), i, i < 2 ? s.anSecond[i] : 0);
  return 1;
}
