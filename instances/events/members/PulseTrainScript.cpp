// The training dialogs' script functions, and taking stars back.
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/ByteWriter.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/members/PulseTrain.h"
#include "protocol/events/Messages.h"

using namespace events_msg;

namespace {
constexpr int kTextStyle = 53000;
constexpr int kTipNum = 340;  // SetPulseTrainTipNum
constexpr int kMaxSelected = 7;
constexpr int kCountedPositions = 10;  // only positions 0..9 are counted or sent
constexpr std::size_t kStarTextRoom = 256;
// The gem file's tooltip reads the same row layout with its own copy of these offsets; keep the
// two equal.
constexpr std::size_t kPointAtName = 1, kPointNameSize = 32, kPointAtAttr = 33, kPointAtValues = 35;
constexpr std::size_t kPageRowAtHoleAttr = 1, kPageRowAtShown = 3, kPageRowAtUnlockStars = 5, kPageRowAtHoleStars = 7;
constexpr std::size_t kUnActRowAtA = 1, kUnActRowAtB = 5, kUnActRowAtC = 13;
constexpr int kCostRowFirst = 40, kCostRowSecond = 39;
constexpr std::size_t kCostAtValues = 2;

void PushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }
}  // namespace

// ---- state the functions share

int CPulseTrain::SelectedCount() const {
  int n = 0;
  for (const auto& [nPos, nFlag] : m_selection) n += (nPos >= 0 && nPos < kCountedPositions && nFlag != 0) ? 1 : 0;
  return n;
}

// The page is reset along with the flags; 0 lies outside the range of pages UnActivate accepts.
void CPulseTrain::ClearSelection() {
  m_selection.clear();
  m_nSelectionPage = 0;
}

// The flags belong to the page they were set on: another page drops them.
void CPulseTrain::SetCurrentPage(int nPage) {
  // The comparison must come before the assignment, or the change of page would go unnoticed.
  // Setting the same page again keeps the selection.
  if (nPage != m_nCurPage) ClearSelection();
  m_nCurPage = nPage;
}

// Action 1 chooses a star and 0 drops it; a negative action with a negative position clears
// everything. Other combinations change nothing but still refresh the cost display. A position
// outside the page returns at once, without that refresh.
void CPulseTrain::SelectStar(int nPosition, int nAction) {
  IRemindSystem* pTips = hub_services::Tips();
  if (nAction < 0 && nPosition < 0) {
    ClearSelection();
  } else if (nAction == 0 || nAction == 1) {
    // A position names one of the current page's stars.
    if (nPosition < 0 || nPosition >= StarCount(m_nCurPage)) return;
    if (nAction == 0) {
      m_selection[nPosition] = 0;
    } else if (SelectedCount() < kMaxSelected) {
      m_selection[nPosition] = 1;
      // UnActivate compares this with the current page and refuses the request when they differ.
      m_nSelectionPage = m_nCurPage;
    } else if (pTips != nullptr) {
      pTips->ShowText(0, kTextStyle, "每次回退操作最多保留7项");
    }
  }
  // The cost row is keyed by how many stars are chosen now, so it has to be read after the change
  // above. The leading 1 tells this event from the submit tab's total, which RefreshGrid sends
  // under the same number with a 2.
  const CByteReader row = RowReader(m_pUnActCosts, SelectedCount(), 1);
  IGameUI* pUI = hub_services::UI();
  if (row.Size() != 0 && pUI != nullptr) {
    pUI->FireUIEvent(kTipNum, "%d,%d,%d,%d", 1, row.I32(kUnActRowAtB), row.U16(kUnActRowAtC), row.I32(kUnActRowAtA));
  }
}

// Sends the chosen stars grouped by point. Each entry is four bytes: the point id, then one count
// for each of the three kinds. If the chosen stars are point 2 kind 0, point 2 kind 2 and point 5
// kind 1, the entries are 2,1,0,1 and 5,0,1,0 and the entry count is 2.
void CPulseTrain::UnActivate() {
  IRemindSystem* pTips = hub_services::Tips();
  const int nSelected = SelectedCount();
  const stPulsePage* pPage = Page(m_nCurPage);
  const int nStars = StarCount(m_nCurPage);
  // Stars are taken back only on one of the ten pages, and only on the
  // page they were chosen on.
  const bool bPageOk = m_nCurPage >= 1 && m_nCurPage <= kPulsePages &&
                       (nSelected == 0 || m_nSelectionPage == m_nCurPage);
  // At least one star has to stay on the page: choosing 2 of 3 passes, 3 of 3 is refused. An empty
  // page is refused too, as 0 is not less than 0.
  if (nSelected >= nStars || !bPageOk) {
    if (pTips != nullptr) pTips->ShowText(0, kTextStyle, "无效操作");
    return;
  }
  // With fewer chosen stars than entries, the body has room even when each star belongs to a
  // different point.
  if (nSelected >= kUnActEntries) {
    if (pTips != nullptr) pTips->ShowText(0, kTextStyle, "每次回退操作最多保留7项");
    return;
  }
  if (nSelected == 0 || pPage == nullptr) return;  // nothing chosen: nothing to send

  unsigned char body[kUnActSize] = {};
  CByteWriter writer(body, sizeof body);
  writer.U8(kUnActAtPage, static_cast<std::uint8_t>(m_nCurPage));
  int nEntries = 0, nLastPoint = 0;
  // Bounded by the list as well as by the counted range, so the index below stays valid on a page
  // with fewer than ten stars.
  const int nWalk = std::min<int>(kCountedPositions, static_cast<int>(pPage->byPoint.size()));
  for (int nPos = 0; nPos < nWalk; ++nPos) {
    auto it = m_selection.find(nPos);
    if (it == m_selection.end() || it->second == 0) continue;
    const stPulseStar& star = pPage->byPoint[static_cast<std::size_t>(nPos)];
    // Comparing with the last point is enough only because byPoint is in point order, which keeps
    // the stars of one point together. In another order a point could get two entries.
    if (nEntries == 0 || nLastPoint != star.nPoint) {
      if (nEntries == kUnActEntries) break;
      writer.U8(kUnActAtEntries + 4 * static_cast<std::size_t>(nEntries), static_cast<std::uint8_t>(star.nPoint));
      ++nEntries;
      nLastPoint = star.nPoint;
    }
    // Skips the point id byte and then steps by kind: kind 0 is byte 1 of the entry and kind 2 is
    // byte 3. The counts start from the zeroed body.
    const std::size_t at = kUnActAtEntries + 4 * static_cast<std::size_t>(nEntries - 1) + 1 +
                           static_cast<std::size_t>(star.nKind);
    body[at] = static_cast<unsigned char>(body[at] + 1);
  }
  writer.U8(kUnActAtCount, static_cast<std::uint8_t>(nEntries));

  CEventRequest request(hub_services::Net(), hub_services::NetRelay());
  if (!request.Ok()) return;
  request.GroupOp(kGroupPulse, kPulseUnActive).Body().Bytes(kMiscAtArgs, body, sizeof body);
  // Neither the page nor the selection is changed by sending.
  request.SendGuarded(kGuardUndoTraining, kMsgMisc);
  hub_services::DebugLine("%s", "发包：PULSE_TRAIN_OP_UNACTIVE");
}

// ---- results

int CPulseTrain::PushItemInfo(lua_State* L, int nPage, int nPosition) const {
  const stPulsePage* pPage = Page(nPage);
  if (pPage == nullptr || nPosition < 0 || nPosition >= static_cast<int>(pPage->byPoint.size())) return 0;
  const stPulseStar& star = pPage->byPoint[static_cast<std::size_t>(nPosition)];
  auto name = m_names.find(star.nPoint);
  PushText(L, name != m_names.end() ? name->second : std::string());
  lua_pushinteger(L, star.nKind);
  PushText(L, hub_services::Itemwise() != nullptr ? AttrName(star.nAttrId) : std::string("物理攻击"));
  lua_pushinteger(L, star.nAttrValue);
  auto flag = m_selection.find(nPosition);
  // Flags are kept by position alone, so on another page the same position would look chosen
  // without this test.
  const bool bOwnPage = nPage == m_nSelectionPage;
  lua_pushinteger(L, bOwnPage && flag != m_selection.end() ? flag->second : 0);
  return 5;
}

// With point -1, nIndex counts through the page's stars in kind order; otherwise it counts through
// the stars of the given point. When no star is found the script gets -1 and an empty text.
int CPulseTrain::PushStar(lua_State* L, int nPage, int nPoint, int nIndex) const {
  const stPulsePage* pPage = Page(nPage);
  int nKind = -1;
  if (pPage != nullptr && nPoint == -1) {
    // Kind and point come from the star itself, not from its order key.
    if (nIndex >= 0 && nIndex < static_cast<int>(pPage->byKind.size())) {
      const stPulseStar& star = pPage->byKind[static_cast<std::size_t>(nIndex)];
      nKind = star.nKind;
      nPoint = star.nPoint;
    }
  } else if (pPage != nullptr) {
    auto it = pPage->entries.find(nPoint);
    long long nSeen = 0;
    for (int k = 0; it != pPage->entries.end() && k < 3 && nKind < 0; ++k) {
      // nSeen is a running total, and the first kind that passes the index wins. With star counts
      // 2, 0, 1 the indexes 0 and 1 give kind 0, index 2 gives kind 2, and index 3 gives none.
      nSeen += it->second.anStars[k];
      if (nIndex >= 0 && nIndex < nSeen) nKind = k;
    }
  }
  if (nKind < 0) {
    lua_pushinteger(L, -1);
    lua_pushstring(L, "");
    return 2;
  }
  const CByteReader row = RowReader(m_pPoints, nPoint, 1);
  if (row.Size() == 0) return 0;
  const std::string name = row.TextString(kPointAtName, kPointNameSize);
  char szText[kStarTextRoom];
  std::snprintf(szText, sizeof szText, "/C30%s\n/C00%s     +/C31%d/C00", name.c_str(), AttrName(row.I8(kPointAtAttr)).c_str(),
                row.I32(kPointAtValues + 4 * static_cast<std::size_t>(nKind)));
  // snprintf cuts by bytes and may split a two-byte character at the end of the buffer; the half
  // is dropped here.
  std::string text(GbkWholePrefix(szText));
  // The debug-log service's text replacement: without it the text stays.
  if (hub_services::DebugLog() != nullptr) std::replace(text.begin(), text.end(), ';', '\n');
  lua_pushinteger(L, nKind);
  PushText(L, text);
  return 2;
}

// Pushes six results in a fixed order. A page that is not stored gives false and 0 in its places,
// so the later results do not shift.
int CPulseTrain::PushSlotInfo(lua_State* L) const {
  const stPulsePage* pPage = Page(m_nCurPage);
  const CByteReader row = RowReader(m_pPageTable, m_nCurPage, 1);
  lua_pushboolean(L, pPage != nullptr && pPage->bHoleOpen);
  PushText(L, hub_services::Itemwise() != nullptr ? AttrName(row.I8(kPageRowAtHoleAttr)) : std::string("未知属性"));
  lua_pushinteger(L, pPage != nullptr ? pPage->nHoleValue : 0);
  lua_pushinteger(L, row.U16(kPageRowAtShown));
  // Worked out from the grid on each call, as RefreshGrid's event for this window carries no
  // number.
  lua_pushinteger(L, GridTotal(kHoleWindow));
  lua_pushinteger(L, row.U8(kPageRowAtHoleStars));
  return 6;
}

// ---- the functions

int CPulseTrain::lua_TrainPulse(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->SendPageOp(kPulseTrain, TruncatedIntArg(L, 1));
  return 0;
}

int CPulseTrain::lua_GetPulseTrainCost(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1) || pSelf->m_pCosts == nullptr) return 0;
  // Clamped, so an out-of-range page shows the cost of the nearest valid one.
  const int nPage = std::clamp(TruncatedIntArg(L, 1), 1, kPulsePages);
  const stPulsePage* pPage = pSelf->Page(nPage);
  const int nLeft = pPage != nullptr ? pPage->nLeft : 0;
  for (int nRow : {kCostRowFirst, kCostRowSecond}) {
    const CByteReader row = pSelf->RowReader(pSelf->m_pCosts, nRow, 2);
    const bool bCosts = nLeft >= 1 && nLeft <= 10;
    // The column is the number of points already used out of ten: 10 left reads the first value,
    // and 7 left reads the fourth, at 2 + 4 * 3 = 14. With none left the cost is 0.
    lua_pushinteger(L, bCosts ? row.I32(kCostAtValues + 4 * static_cast<std::size_t>(10 - nLeft)) : 0);
  }
  return 2;
}

int CPulseTrain::lua_GetPulseTrainItemInfo(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // The argument count selects the job: none sends a page query and returns nothing, while two
  // read a star from the stored pages.
  if (HasArgCount(L, 0)) {
    pSelf->SendPageOp(kPulseQuery, 0);
    return 0;
  }
  if (!HasArgCount(L, 2)) return 0;
  return pSelf->PushItemInfo(L, TruncatedIntArg(L, 1), TruncatedIntArg(L, 2));
}

int CPulseTrain::lua_SetPulseTrainUnActItem(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  // The first of the three arguments is required but not read; the position applies to the current
  // page.
  if (pSelf != nullptr && HasArgCount(L, 3)) pSelf->SelectStar(TruncatedIntArg(L, 2), TruncatedIntArg(L, 3));
  return 0;
}

int CPulseTrain::lua_GetPulseTrainStarNum(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // A wrong argument count still gives the script a number, 0.
  lua_pushinteger(L, HasArgCount(L, 1) ? pSelf->StarCount(TruncatedIntArg(L, 1)) : 0);
  return 1;
}

int CPulseTrain::lua_GetPulseTrainCurPage(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  lua_pushinteger(L, pSelf->m_nCurPage);
  return 1;
}

int CPulseTrain::lua_SetPulseTrainCurPage(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->SetCurrentPage(std::clamp(TruncatedIntArg(L, 1), 1, kPulsePages));
  return 0;
}

// More than a query: it also makes the page current, which drops the selection when the page
// changes. With 3 active pages, page 3 gives true and page 4 false.
int CPulseTrain::lua_IsPulseTrainPageAct(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const int nPage = TruncatedIntArg(L, 1);
  // Kept as given for the getters; requests check it again.
  pSelf->SetCurrentPage(nPage);
  lua_pushboolean(L, nPage <= pSelf->m_nActivePages);
  return 1;
}

int CPulseTrain::lua_GetPulseTrainStar(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // The same pair PushStar gives when it finds no star, so the script handles both cases alike.
  if (!HasArgCount(L, 3)) {
    lua_pushinteger(L, -1);
    lua_pushstring(L, "");
    return 2;
  }
  return pSelf->PushStar(L, TruncatedIntArg(L, 1), TruncatedIntArg(L, 2), TruncatedIntArg(L, 3));
}

int CPulseTrain::lua_GetPulseTrainActPageNum(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 0)) return 0;
  lua_pushinteger(L, pSelf->m_nActivePages);
  return 1;
}

int CPulseTrain::lua_UnActivePulseTrain(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 0)) pSelf->UnActivate();
  return 0;
}

// Lets the script step through the totals by index, in order of attribute id. An index past the
// end gives no results.
int CPulseTrain::lua_GetAccAttr(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1) || hub_services::Itemwise() == nullptr) return 0;
  const int nIndex = TruncatedIntArg(L, 1);
  // Must come before std::next, which may not be moved past the end of the map.
  if (nIndex < 0 || nIndex >= static_cast<int>(pSelf->m_totals.size())) return 0;
  auto it = std::next(pSelf->m_totals.begin(), nIndex);
  PushText(L, pSelf->AttrName(it->first));
  lua_pushinteger(L, it->second);
  return 2;
}

// Reads the page given by the script, not the current one, and leaves the current page as it was.
int CPulseTrain::lua_PulseAttackAttr(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1) || hub_services::Itemwise() == nullptr) return 0;
  const int nPage = TruncatedIntArg(L, 1);
  const CByteReader row = pSelf->RowReader(pSelf->m_pPageTable, nPage, 1);
  const stPulsePage* pPage = pSelf->Page(nPage);
  PushText(L, pSelf->AttrName(row.I8(kPageRowAtHoleAttr)));
  lua_pushinteger(L, pPage != nullptr ? pPage->nHoleValue : 0);
  return 2;
}

int CPulseTrain::lua_SubmitPulseCard(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->Submit(TruncatedIntArg(L, 1));
  return 0;
}

int CPulseTrain::lua_GetPulseLeftPoints(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const stPulsePage* pPage = pSelf->Page(TruncatedIntArg(L, 1));
  lua_pushinteger(L, pPage != nullptr ? pPage->nLeft : 0);
  return 1;
}

int CPulseTrain::lua_GetPulseTrainLimitTips(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const CByteReader row = pSelf->RowReader(pSelf->m_pPageTable, TruncatedIntArg(L, 1), 1);
  // A page without a table row gets a single space as its tip.
  if (row.Size() == 0) {
    lua_pushstring(L, " ");
    return 1;
  }
  char szText[160];
  SafeSprintf(szText, sizeof szText, "开启条件\n  当前重天的功力全部分配\n  累积获得星数： /P%.3d    %d颗", 80,
              row.U16(kPageRowAtUnlockStars));
  lua_pushstring(L, szText);
  return 1;
}

// The stars that would remain once the chosen ones are taken back: 9 stars with 2 chosen give 7.
int CPulseTrain::lua_GetPulseSelUnActNum(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 0)) return 0;
  lua_pushinteger(L, pSelf->StarCount(pSelf->m_nCurPage) - pSelf->SelectedCount());
  return 1;
}

int CPulseTrain::lua_PulseTrainWgtClose(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->CloseWindow(TruncatedIntArg(L, 1));
  return 0;
}

int CPulseTrain::lua_GetPulseSlotInfo(lua_State* L) {
  CPulseTrain* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 0)) return 0;
  return pSelf->PushSlotInfo(L);
}
