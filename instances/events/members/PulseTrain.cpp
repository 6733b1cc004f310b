/*
 * Keeps the pulse pages the server sends and derives attribute totals and battle power from them.
 * Init registers the script functions, opens the tables and sends the query; OnMiscMsg takes the
 * replies. Most page records go straight to StorePage, but a training record with a new star waits
 * in m_anims until Update has played its phases, so the star shows late. StorePage does not touch
 * the sums: RecomputeTotals must follow it, which also refreshes the battle power and tells the
 * UI.
 */
#include "instances/events/members/PulseTrain.h"

#include <algorithm>
#include <climits>

#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "protocol/events/Messages.h"

using namespace events_msg;

namespace {
constexpr int kPointsTable = 121, kPagesTable = 122, kGemsTable = 123, kUnActTable = 124, kCostsTable = 92;
// The name field takes bytes 1 to 32, so the attribute id follows at 33. From 35 on lie three
// 32-bit values, one per star kind, at 35, 39 and 43.
constexpr std::size_t kPointAtName = 1, kPointNameSize = 32, kPointAtAttr = 33, kPointAtValues = 35;
constexpr std::size_t kPageRowAtHoleOpenStars = 7;
constexpr int kUpdateCurPage = 338, kUpdateAccAttr = 339, kPlayEffect = 341, kUpdateSubmitDlg = 342;
// The fighting capability recomputes on this global event.
constexpr int kRecalcClass = 6400, kRecalcId = 2;

const char* OpName(int nOp) {
  switch (nOp) {
    case kPulseQuery: return "PULSE_TRAIN_OP_QUERY";
    case kPulseTrain: return "PULSE_TRAIN_OP_ACTIVE";
    case kPulseUnActive: return "PULSE_TRAIN_OP_UNACTIVE";
    case kPulseOpenHole: return "PULSE_TRAIN_OP_OPEN_HOLE";
    default: return "PULSE_TRAIN_OP_HOLE_INFO_NOTIFY";
  }
}

// Sums are built in 64 bits and cut to the 32-bit range here: 3000000000 becomes 2147483647
// instead of wrapping to a negative number.
std::int32_t ClampInt(long long n) { return static_cast<std::int32_t>(std::clamp<long long>(n, INT_MIN, INT_MAX)); }

// The point entries of a page record, at most eight, by point id.
std::map<int, stPulseEntry> ReadEntries(const CByteReader& record) {
  std::map<int, stPulseEntry> entries;
  const int nCount = CByteReader::ClampCount(record.I8(kPageAtCount), kPageEntries);
  for (int i = 0; i < nCount; ++i) {
    const std::size_t at = kPageAtEntries + kPageEntrySize * static_cast<std::size_t>(i);
    stPulseEntry entry;
    entry.nPoint = record.I8(at);
    // The three star counts follow the point byte. Negative ones become 0, or they would lower the
    // sums in HoleCheck, FindNewStar and ComputeBattlePower.
    for (int k = 0; k < 3; ++k) entry.anStars[k] = std::max<int>(0, record.I8(at + 1 + static_cast<std::size_t>(k)));
    // If a point appears twice in a record, the later entry wins.
    entries[entry.nPoint] = entry;
  }
  return entries;
}
}  // namespace

CPulseTrain::CPulseTrain() {}
CPulseTrain::~CPulseTrain() {}

void CPulseTrain::Init() {
  IGameUI* pUI = hub_services::UI();
  const struct {
    const char* szName;
    ScriptFunc pFunc;
  } kFunctions[] = {
      {"lua_TrainPulse", &lua_TrainPulse},
      {"lua_GetPulseTrainCost", &lua_GetPulseTrainCost},
      {"lua_GetPulseTrainItemInfo", &lua_GetPulseTrainItemInfo},
      {"lua_SetPulseTrainUnActItem", &lua_SetPulseTrainUnActItem},
      {"lua_GetPulseTrainStarNum", &lua_GetPulseTrainStarNum},
      {"lua_GetPulseTrainCurPage", &lua_GetPulseTrainCurPage},
      {"lua_SetPulseTrainCurPage", &lua_SetPulseTrainCurPage},
      {"lua_IsPulseTrainPageAct", &lua_IsPulseTrainPageAct},
      {"lua_GetPulseTrainStar", &lua_GetPulseTrainStar},
      {"lua_GetPulseTrainActPageNum", &lua_GetPulseTrainActPageNum},
      {"lua_UnActivePulseTrain", &lua_UnActivePulseTrain},
      {"lua_GetAccAttr", &lua_GetAccAttr},
      {"lua_PulseAttackAttr", &lua_PulseAttackAttr},
      {"lua_SubmitPulseCard", &lua_SubmitPulseCard},
      {"lua_GetPulseLeftPoints", &lua_GetPulseLeftPoints},
      {"lua_GetPulseTrainLimitTips", &lua_GetPulseTrainLimitTips},
      {"lua_GetPulseSelUnActNum", &lua_GetPulseSelUnActNum},
      {"lua_PulseTrainWgtClose", &lua_PulseTrainWgtClose},
      {"lua_GetPulseSlotInfo", &lua_GetPulseSlotInfo},
  };
  for (const auto& f : kFunctions) hub_services::RegisterScript(pUI, f.szName, f.pFunc);

  IResourceMgr* pTables = hub_services::Tables();
  m_pPoints = pTables != nullptr ? pTables->GetTable(kPointsTable) : nullptr;
  m_pPageTable = pTables != nullptr ? pTables->GetTable(kPagesTable) : nullptr;
  m_pGems = pTables != nullptr ? pTables->GetTable(kGemsTable) : nullptr;
  m_pUnActCosts = pTables != nullptr ? pTables->GetTable(kUnActTable) : nullptr;
  m_pCosts = pTables != nullptr ? pTables->GetTable(kCostsTable) : nullptr;
  if (m_pPoints != nullptr) {
    const int nRows = m_pPoints->GetCount();
    for (int i = 0; i < nRows; ++i) {
      // A negative row size would turn into a huge unsigned one, so it is raised to 0 first.
      const CByteReader row(m_pPoints->GetAt(i), static_cast<std::size_t>(std::max(0, m_pPoints->GetRowSize())));
      if (row.Size() == 0) continue;
      m_names[row.I8(0)] = row.TextString(kPointAtName, kPointNameSize);
      // Gives each attribute of the table an entry, so one without stars is present with 0.
      m_totals[row.I8(kPointAtAttr)] = 0;
    }
  }
  ClearSelection();
  // Sent last, when the tables StorePage and HoleCheck need for the reply are in place.
  SendPageOp(kPulseQuery, 0);
}

void CPulseTrain::Release() {}

// A stored value, as fresh as the last ComputeBattlePower; nothing is summed here.
int CPulseTrain::GetBattlePower() { return m_nBattlePower; }

const void* CPulseTrain::Row(IRecordTable* pTable, int nKey, int nWidth) const {
  return pTable != nullptr ? pTable->Find(nKey, nWidth) : nullptr;
}

CByteReader CPulseTrain::RowReader(IRecordTable* pTable, int nKey, int nWidth) const {
  const void* pRow = Row(pTable, nKey, nWidth);
  // A row that was found implies a table, so pTable needs no check of its own. Without a row the
  // reader is empty, which HoleCheck tests by its size.
  return pRow != nullptr ? CByteReader(pRow, static_cast<std::size_t>(std::max(0, pTable->GetRowSize())))
                         : CByteReader();
}

std::string CPulseTrain::AttrName(int nAttrId) const {
  IItemwise* pItemwise = hub_services::Itemwise();
  const char* szName = pItemwise != nullptr ? pItemwise->GetIdName(nAttrId) : nullptr;
  // A std::string must not be built from a null pointer, so a missing name becomes an empty text.
  return szName != nullptr ? szName : "";
}

// The pointer leads into m_pages. Adding other pages does not move it, but StorePage rewrites the
// page behind it in place.
const stPulsePage* CPulseTrain::Page(int nPage) const {
  auto it = m_pages.find(nPage);
  return it != m_pages.end() ? &it->second : nullptr;
}

int CPulseTrain::StarCount(int nPage) const {
  const stPulsePage* pPage = Page(nPage);
  // byPoint has one element per star, not per point: entries with 2, 1, 0 and 1, 0, 0 stars give
  // 4.
  return pPage != nullptr ? static_cast<int>(pPage->byPoint.size()) : 0;
}

void CPulseTrain::FireEmpty(int nEvent) {
  if (IGameUI* pUI = hub_services::UI()) pUI->FireUIEvent(nEvent, "%s", "");
}

void CPulseTrain::SendPageOp(int nOp, int nPage) {
  // A page request names one of the ten pages or none.
  if (nOp != kPulseQuery && (nPage < 1 || nPage > kPulsePages)) return;
  CEventRequest request(hub_services::Net());
  if (!request.Ok()) return;
  request.GroupOp(kGroupPulse, nOp);
  // The query carries no page, so its nPage argument is ignored.
  if (nOp != kPulseQuery) request.Body().U8(kPulseReqAtPage, static_cast<std::uint8_t>(nPage));
  request.Send(kMsgMisc);
  hub_services::DebugLine("发包：%s", OpName(nOp));
}

// Overwrites the page with the record and rebuilds both star lists. The caller has to run
// RecomputeTotals afterwards.
void CPulseTrain::StorePage(const CByteReader& record) {
  const int nPage = record.I8(kPageAtPage);
  stPulsePage& page = m_pages[nPage];
  page.nPage = nPage;
  page.nLeft = record.U8(kPageAtLeft);
  page.nEntries = CByteReader::ClampCount(record.I8(kPageAtCount), kPageEntries);
  page.bHoleOpen = record.I8(kPageAtHoleOpen) != 0;
  // With the hole closed the value is forced to 0, so it adds nothing to the battle power.
  page.nHoleValue = page.bHoleOpen ? record.U16(kPageAtHoleValue) : 0;
  page.entries = ReadEntries(record);
  // The page object is reused, so without clearing, the stars of the last record would be counted
  // again.
  page.byPoint.clear();
  page.byKind.clear();
  for (const auto& [nPoint, entry] : page.entries) {
    const CByteReader row = RowReader(m_pPoints, nPoint, 1);
    for (int k = 0; k < 3; ++k) {
      stPulseStar star;
      star.nPage = nPage;
      star.nPoint = nPoint;
      star.nKind = k;
      star.nAttrId = row.I8(kPointAtAttr);
      star.nAttrValue = row.I32(kPointAtValues + 4 * static_cast<std::size_t>(k));
      // One copy per star: a count of 3 appends three equal elements, and RecomputeTotals then
      // adds the value three times.
      for (int j = 0; j < entry.anStars[k]; ++j) page.byPoint.push_back(star);
    }
  }
  // Kind order: kind, then point, then count; the point walk above is
  // already ordered by point.
  page.byKind = page.byPoint;
  // A stable sort by kind alone keeps the point order within a kind: point 1 kind 0, point 1 kind
  // 2, point 2 kind 0 becomes point 1 kind 0, point 2 kind 0, point 1 kind 2.
  std::stable_sort(page.byKind.begin(), page.byKind.end(),
                   [](const stPulseStar& a, const stPulseStar& b) { return a.nKind < b.nKind; });
}

// Asks the server to open the page's hole once it has enough stars. It reads the record, not the
// stored page, so it also works for a training result whose page is still waiting in m_anims.
void CPulseTrain::HoleCheck(const CByteReader& record) {
  if (m_pPageTable == nullptr || record.I8(kPageAtHoleOpen) != 0) return;
  const int nPage = record.I8(kPageAtPage);
  const CByteReader row = RowReader(m_pPageTable, nPage, 1);
  if (row.Size() == 0) return;
  int nSum = 0;
  // Stars of kind 0 alone count towards the threshold: with 8 required, points holding 3 and 5 of
  // them are just enough.
  for (const auto& [nPoint, entry] : ReadEntries(record)) nSum += entry.anStars[0];
  if (nSum >= row.U8(kPageRowAtHoleOpenStars)) SendPageOp(kPulseOpenHole, nPage);
}

bool CPulseTrain::FindNewStar(const CByteReader& record, stPulseAnim& anim) const {
  const int nPage = record.I8(kPageAtPage);
  const std::map<int, stPulseEntry> fresh = ReadEntries(record);
  // Compares running sums over the kinds, point by point, and stops at the first kind where the
  // new sum is ahead. Old counts 1, 0, 0 against new 1, 1, 0 tie at kind 0, then 1 < 2 reports
  // kind 1 with nTotal 2. A point missing from the old entries counts as 0, and nTotal covers the
  // kinds up to the reported one, not later ones.
  const auto compare = [&](const std::map<int, stPulseEntry>& old) {
    for (const auto& [nPoint, entry] : fresh) {
      auto it = old.find(nPoint);
      int nOld = 0, nNew = 0;
      for (int k = 0; k < 3; ++k) {
        nOld += it != old.end() ? it->second.anStars[k] : 0;
        nNew += entry.anStars[k];
        if (nOld < nNew) {
          anim.nPoint = nPoint;
          anim.nKind = k;
          anim.nTotal = nNew;
          return true;
        }
      }
    }
    return false;
  };
  // Against the page as the animations still to end will leave it (only
  // those of this page: another page's copy says nothing about this one),
  // then against the stored page.
  for (const auto& [nSeq, queued] : m_anims) {
    if (queued.bActive && queued.nPage == nPage && compare(queued.entries)) return true;
  }
  const stPulsePage* pStored = Page(nPage);
  return compare(pStored != nullptr ? pStored->entries : std::map<int, stPulseEntry>{});
}

void CPulseTrain::OnTrained(const CByteReader& record) {
  HoleCheck(record);
  stPulseAnim anim;
  if (FindNewStar(record, anim)) {
    anim.nPage = record.I8(kPageAtPage);
    // The animation needs its own bytes: the reader looks into the reply's payload, while the
    // record is stored many frames later.
    anim.record.assign(kPageRecordSize, '\0');
    record.Copy(0, anim.record.data(), kPageRecordSize);
    anim.entries = ReadEntries(record);
    // The rising sequence number as key keeps the map in order of arrival.
    m_anims[m_nAnimSeq++] = std::move(anim);
    // The effect event comes in three forms: -1 here, the point id less one when the first phase
    // ends, and -2 with that point and the star total when the second ends.
    if (IGameUI* pUI = hub_services::UI()) pUI->FireUIEvent(kPlayEffect, "%d", -1);
    return;
  }
  // No new star, but the training spent a point: the record is the page
  // now. With an animation of the page still running, it becomes the copy
  // that animation stores at its end, so the new star still shows late.
  const int nPage = record.I8(kPageAtPage);
  for (auto it = m_anims.rbegin(); it != m_anims.rend(); ++it) {
    if (it->second.bActive && it->second.nPage == nPage) {
      record.Copy(0, it->second.record.data(), kPageRecordSize);
      it->second.entries = ReadEntries(record);
      return;
    }
  }
  StorePage(record);
}

void CPulseTrain::OnMiscMsg(const char* pPayload) {
  const CByteReader body = MiscReplyBody(pPayload);
  if (body.Size() == 0) return;
  if (!AcceptResult(hub_services::Tips(), MiscReplyResult(body))) return;
  const int nGroup = body.U8(0);
  if (nGroup == kGroupBatchCommit) {
    ClearGrids();
    return;
  }
  if (nGroup != kGroupPulse) return;
  switch (body.U8(kMiscAtOp)) {
    case kPulseQuery: {
      // The clamp limits the record loop below to at most ten pages, whatever count the reply
      // states.
      m_nActivePages = CByteReader::ClampCount(body.I8(kPulseAtCount), kPulsePages);
      for (int i = 0; i < m_nActivePages; ++i) {
        const CByteReader record = body.Sub(kPulseAtPages + kPageRecordSize * static_cast<std::size_t>(i), kPageRecordSize);
        StorePage(record);
        HoleCheck(record);
      }
      break;
    }
    case kPulseTrain:
      // While the new star waits for its animation, the recompute after the switch still works on
      // the old page; Update repeats it once the page is stored.
      OnTrained(body.Sub(kPulseAtRecord, kPageRecordSize));
      break;
    case kPulseUnActive:
      StorePage(body.Sub(kPulseAtRecord, kPageRecordSize));
      ClearSelection();
      break;
    case kPulseOpenHole:
      StorePage(body.Sub(kPulseAtRecord, kPageRecordSize));
      break;
    case kPulseHoleNotify: {
      const int nPage = body.I8(kPulseHoleAtPage);
      // Creates the page if it is not known yet; of a known page just the hole value changes, and
      // its stars stay.
      stPulsePage& page = m_pages[nPage];
      page.nPage = nPage;
      // The cast restores values above 32767: 40000 is read as -25536 and becomes 40000 again.
      page.nHoleValue = static_cast<std::uint16_t>(body.I16(kPulseHoleAtValue));
      FireEmpty(kUpdateSubmitDlg);
      ComputeBattlePower();
      // Sent after ComputeBattlePower, so a listener that asks GetBattlePower gets the new value.
      if (ILoginMgr* pNet = hub_services::Net()) pNet->SendGlobalEvent(kRecalcClass, kRecalcId, 0, 0, 0, 0);
      break;
    }
    default:
      break;
  }
  RecomputeTotals();
  FireEmpty(kUpdateCurPage);
}

void CPulseTrain::Update(int nElapsedMs) {
  // A negative step would lengthen the phases, so it counts as 0.
  const int nElapsed = std::max(0, nElapsedMs);
  for (auto it = m_anims.begin(); it != m_anims.end();) {
    stPulseAnim& anim = it->second;
    // An animation that ended in an earlier call is removed here, so until then m_anims may hold
    // inactive entries and its readers must test bActive.
    if (!anim.bActive) {
      it = m_anims.erase(it);
      continue;
    }
    // The part of the frame not used yet. With 10 ms left in the first phase and a frame of 30,
    // that phase ends and the second loses the other 20.
    int e = nElapsed;
    IGameUI* pUI = hub_services::UI();
    // The time left of one phase carries into the next within the frame.
    for (int nPhase = 0; nPhase < 2 && anim.bActive; ++nPhase) {
      int& nLeft = anim.anPhaseMs[nPhase];
      if (nLeft <= 0) continue;
      if (nLeft - e > 0) {
        nLeft -= e;
        // Marks the frame as used up, so the third phase below does not start. 0 would not do: it
        // means a phase ended exactly with the frame, and the next one may begin.
        e = -1;
        break;
      }
      e -= nLeft;
      nLeft = 0;
      if (pUI != nullptr) {
        if (nPhase == 0) {
          pUI->FireUIEvent(kPlayEffect, "%d", anim.nPoint - 1);
        } else {
          pUI->FireUIEvent(kPlayEffect, "%d,%d,%d", -2, anim.nPoint - 1, anim.nTotal);
        }
      }
    }
    // The third phase has to start above 0, since the page is stored nowhere else in this loop.
    if (e >= 0 && anim.anPhaseMs[2] > 0) {
      if (anim.anPhaseMs[2] - e > 0) {
        anim.anPhaseMs[2] -= e;
      } else {
        anim.anPhaseMs[2] = 0;
        anim.bActive = false;
        // The waiting record becomes the page first; the totals and the UI event after it rely on
        // that.
        StorePage(CByteReader(anim.record.data(), anim.record.size()));
        RecomputeTotals();
        FireEmpty(kUpdateCurPage);
      }
    }
    ++it;
  }
}

void CPulseTrain::RecomputeTotals() {
  std::map<int, long long> sums;
  // Starts from the known attributes, so one whose last star is gone drops to 0 instead of keeping
  // its old total.
  for (auto& [nAttr, nTotal] : m_totals) sums[nAttr] = 0;
  for (const auto& [nPage, page] : m_pages) {
    for (const stPulseStar& star : page.byPoint) sums[star.nAttrId] += star.nAttrValue;
  }
  for (const auto& [nAttr, nSum] : sums) m_totals[nAttr] = ClampInt(nSum);
  ComputeBattlePower();
  FireEmpty(kUpdateAccAttr);
}

// Uses the star counts and hole values, not the attribute totals, so it can run alone, as it does
// for a hole notice.
void CPulseTrain::ComputeBattlePower() {
  long long s[3] = {};
  long long nPower = 0;
  for (const auto& [nPage, page] : m_pages) {
    for (const auto& [nPoint, entry] : page.entries) {
      for (int k = 0; k < 3; ++k) s[k] += entry.anStars[k];
    }
    // Each page is divided by itself and the rest dropped: two pages of 150 add 1 each, not 3
    // together.
    if (nPage >= 1 && nPage <= kPulsePages) nPower += page.nHoleValue / 100;
  }
  // Kinds 0, 1 and 2 weigh 4, 2 and 1. Star counts of 3, 2 and 5 with one hole value of 250 give 2
  // + 12 + 4 + 5 = 23.
  m_nBattlePower = ClampInt(nPower + s[0] * 4 + s[1] * 2 + s[2]);
}
