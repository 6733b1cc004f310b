// The second half of the marriage: the engagement bid's and the venues'
// day lists, the script functions that hand them to the UI, entering a
// wedding place and the wedding widgets.
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "framework/ByteReader.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/marriage/Marriage.h"
#include "platform/Clock.h"
#include "protocol/hub/Messages.h"

namespace {

// Reply type 1: day count at 3, 399-byte days from 4 (index, -, entry
// count at 5, 131-byte entries from 6).
constexpr std::size_t kAtDayCount = 3, kAtDays = 4, kDaySize = 399, kDayAtCount = 5, kDayAtEntries = 6,
                      kEntrySize = 131, kEntAtName1 = 0, kEntAtName2 = 32, kNameSize = 32, kEntAtId1 = 64,
                      kEntAtId2 = 72, kEntAtBid = 80, kEntAtPlace = 89, kEntAtFlagA = 93, kEntAtFlagB = 97,
                      kEntAtStart = 106;
// A day holds 6 + 3 * 131 = 399 bytes, so three entries fill its record exactly. The five days end
// at 4 + 5 * 399 = 1999 bytes of the reply. These limits and kDaySize must change together.
constexpr int kDaysMax = 5, kEntriesMax = 3, kWeddingSeconds = 7200, kBidMode = 95, kVenueMode = 97;
constexpr const char* kVenueDialog = "UI.gameui.dlgMarragePlaceGetin";
// Wedding invitations in the bag: record byte 572 ':' and int16 at 573 128;
// the couple's id in the record at 43 (low half) and 47 (high half).
constexpr std::size_t kInvAtMark = 572, kInvAtKind = 573, kInvAtIdLow = 43, kInvAtIdHigh = 47;
constexpr int kInvKind = 128;
constexpr int kOpEnterPlace = 8;
constexpr int kVoteRows = 100;
// The rows end at 7 + 100 * 36 = 3607, which is kVoteSize, so row 99 is the last one inside
// m_aVote.
constexpr std::size_t kVoteAtRows = 7, kVoteRowSize = 36;

CRealmworks* TheHub() { return CSingleton<CRealmworks>::GetSingleton(); }

// hour x 100 + minute of a time in local time; 0 when it cannot be shown.
std::int32_t ClockOf(std::int64_t nSeconds) {
  // For example, 19:30 gives 19 * 100 + 30 = 1930 and 09:05 gives 905. Midnight also gives 0, so 0
  // alone does not tell a failed conversion from 00:00.
  std::tm local{};
  return platform::LocalTime(nSeconds, local) ? local.tm_hour * 100 + local.tm_min : 0;
}

// Gives null as soon as the hub, its UI module or the script is missing. The script functions test
// this before they push anything on the Lua stack.
IScript* ScriptOf() {
  CRealmworks* pHub = TheHub();
  IGameUI* pUI = pHub != nullptr ? pHub->GetUIModule() : nullptr;
  return pUI != nullptr ? pUI->GetScript() : nullptr;
}

}  // namespace

// Replaces one of the two lists with the content of a type 1 reply. m_nNpcMode decides which: mode
// 95 fills m_bidDays, mode 97 fills m_weddings, and another mode ignores the reply. The payload
// must hold kMarriageReplySize bytes.
void CMarriage::OnDayLists(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kMarriageReplySize);
  const bool bBid = m_nNpcMode == kBidMode;
  if (bBid && !IsShown(kAuctionDialog)) return;
  if (!bBid && m_nNpcMode != kVenueMode) return;
  IActor* pMain = nullptr;
  if (CRealmworks* pHub = TheHub(); pHub != nullptr && pHub->GetActorMgr() != nullptr) {
    pMain = pHub->GetActorMgr()->GetMainActor();
  }
  // With no main actor the own id is 0, and no wedding is then marked as the player's own.
  const std::int64_t nOwn = pMain != nullptr ? pMain->GetGid() : 0;
  if (bBid) {
    // The list is emptied before reading, so a reply without days leaves it empty instead of
    // keeping the previous days.
    m_bidDays.clear();
  } else {
    m_weddings.clear();
  }
  // The count is a byte from the reply and can be up to 255. The limit keeps the loop within the
  // five day records.
  const int nDays = std::min<int>(reply.U8(kAtDayCount), kDaysMax);
  for (int d = 0; d < nDays; ++d) {
    const CByteReader day(pPayload + kAtDays + kDaySize * static_cast<std::size_t>(d), kDaySize);
    // Index 0 marks a day to skip. Index 1 gives (1 + 1) * 86400 = 172800 seconds, which is 3
    // January 1970 in UTC. A 32-bit product would overflow once the index passes about 24854.
    const std::int32_t nIndex = day.I32(0);
    std::tm date{};
    // The date is the local date of the day after the index, in 64 bits.
    if (nIndex == 0 || !platform::LocalTime((static_cast<std::int64_t>(nIndex) + 1) * 86400, date)) continue;
    const int nEntries = std::min<int>(day.U8(kDayAtCount), kEntriesMax);
    stBidDay bidDay;
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    bidDay.nYear = date.tm_year + 1900;
    bidDay.nMonth = date.tm_mon + 1;
    bidDay.nDay = date.tm_mday;
    for (int e = 0; e < nEntries; ++e) {
      // Entry 2 of day 1, both counted from 0, starts at 4 + 399 + 6 + 2 * 131 = 671.
      const CByteReader entry(pPayload + kAtDays + kDaySize * static_cast<std::size_t>(d) + kDayAtEntries +
                                  kEntrySize * static_cast<std::size_t>(e),
                              kEntrySize);
      const std::int64_t nStart = entry.I32(kEntAtStart);
      if (bBid) {
        // The first entry alone sets the day's time window. A start at 19:30 gives 1930 and, two
        // hours later, 2130. A day without entries keeps 0 for both.
        if (e == 0) {
          bidDay.nStart = ClockOf(nStart);
          bidDay.nEnd = ClockOf(nStart + kWeddingSeconds);
        }
        bidDay.bids.push_back({entry.TextString(kEntAtName1, kNameSize), entry.I32(kEntAtBid)});
        continue;
      }
      // An entry is a booked wedding when at least one of the two flags is set. With both at 0 it
      // is passed over, so m_weddings can be shorter than the entry counts suggest.
      if (entry.I32(kEntAtFlagA) == 0 && entry.I32(kEntAtFlagB) == 0) continue;
      stWedding wedding;
      wedding.nYear = bidDay.nYear;
      wedding.nMonth = bidDay.nMonth;
      wedding.nDay = bidDay.nDay;
      wedding.nStart = ClockOf(nStart);
      wedding.nEnd = ClockOf(nStart + kWeddingSeconds);
      wedding.strName1 = entry.TextString(kEntAtName1, kNameSize);
      wedding.strName2 = entry.TextString(kEntAtName2, kNameSize);
      wedding.nPlaceId = entry.I32(kEntAtPlace);
      // An id that matches no fixed venue leaves strPlace empty, but the wedding is still listed.
      for (const stWeddingVenue& venue : kVenues) {
        if (venue.nVenueId == wedding.nPlaceId) wedding.strPlace = venue.szName;
      }
      wedding.nId1 = entry.I64(kEntAtId1);
      wedding.nId2 = entry.I64(kEntAtId2);
      // Testing nOwn against 0 first matters: otherwise a missing main actor would match an entry
      // whose ids are 0. lua_EnterPlace relies on this mark to admit the player without an
      // invitation.
      wedding.bOwn = nOwn != 0 && (nOwn == wedding.nId1 || nOwn == wedding.nId2);
      m_weddings.push_back(std::move(wedding));
    }
    if (bBid) m_bidDays.push_back(std::move(bidDay));
  }
  // The events come after the lists are complete, so a script that answers them by calling
  // lua_GetEngageData or lua_GetMarriagePlaceInfo reads the new data. Without a UI the lists are
  // still kept.
  CRealmworks* pHub = TheHub();
  IGameUI* pUI = pHub != nullptr ? pHub->GetUIModule() : nullptr;
  if (pUI == nullptr) return;
  if (bBid) {
    pUI->FireUIEvent(514, "%s", "");
    return;
  }
  // Event 304 is fired only when the venue dialog is not shown yet. Event 515 follows in both
  // cases.
  if (!IsShown(kVenueDialog)) pUI->FireUIEvent(304, "%d,%d", 10, 1);
  pUI->FireUIEvent(515, "%s", "");
}

// ---- script functions

int CMarriage::lua_GetDate(lua_State* L) {
  // Takes one argument, a number of days from now, and returns a table with the local date. The
  // base is the server clock, not the player's own. On failure it returns no value at all.
  CRealmworks* pHub = TheHub();
  ISync* pClock = pHub != nullptr ? pHub->GetServerClock() : nullptr;
  IScript* pScript = ScriptOf();
  if (lua_gettop(L) != 1 || pScript == nullptr || pClock == nullptr) return 0;
  std::int64_t nSeconds = 0;
  std::int64_t nMicros = 0;
  pClock->GetServerTime(&nSeconds, &nMicros, 0);
  const double dDays = lua_tonumber(L, 1);
  std::tm date{};
  // The range is written as a negated test so that NaN fails too. Converting NaN or a huge number
  // to an integer would be undefined. The cast drops fractions, so 1.9 counts as 1 day.
  if (!(dDays > -1e6 && dDays < 1e6) || !platform::LocalTime(nSeconds + static_cast<std::int64_t>(dDays) * 86400, date)) {
    return 0;
  }
  lua_newtable(L);
  pScript->SetInt(L, "nYear", date.tm_year + 1900, -1);
  pScript->SetInt(L, "nMon", date.tm_mon + 1, -1);
  pScript->SetInt(L, "nDay", date.tm_mday, -1);
  return 1;
}

int CMarriage::lua_GetEngageData(lua_State* L) {
  CMarriage* p = GetSingleton();
  IScript* pScript = ScriptOf();
  if (p == nullptr || pScript == nullptr) return 0;
  lua_newtable(L);
  pScript->SetInt(L, "nSucceedStatus", p->m_nEngageStatus, -1);
  pScript->SetInt(L, "nYear", p->m_nEngageYear, -1);
  pScript->SetInt(L, "nMon", p->m_nEngageMonth, -1);
  pScript->SetInt(L, "nDay", p->m_nEngageDay, -1);
  pScript->BeginField(L, "vecWgtListData");
  pScript->SetInt(L, "nWgtListNum", static_cast<int>(p->m_bidDays.size()), -1);
  for (std::size_t i = 0; i < p->m_bidDays.size(); ++i) {
    const stBidDay& day = p->m_bidDays[i];
    // Lua arrays count from 1, so element i of the vector becomes item i + 1.
    pScript->BeginArrayItem(L, static_cast<int>(i) + 1);
    pScript->SetInt(L, "nMarryYear", day.nYear, -1);
    pScript->SetInt(L, "nMarryMonth", day.nMonth, -1);
    pScript->SetInt(L, "nMarryDay", day.nDay, -1);
    pScript->SetInt(L, "nStartMarryTime", day.nStart, -1);
    pScript->SetInt(L, "nEndMarryTime", day.nEnd, -1);
    pScript->SetInt(L, "nEndEngageTime", day.nEngageEnd, -1);
    pScript->BeginField(L, "vecBidData");
    pScript->SetInt(L, "nBidNum", static_cast<int>(day.bids.size()), -1);
    for (std::size_t b = 0; b < day.bids.size(); ++b) {
      pScript->BeginArrayItem(L, static_cast<int>(b) + 1);
      pScript->SetString(L, "strBidderName", day.bids[b].strBidder.c_str(), -1);
      pScript->SetInt(L, "nBidMonney", day.bids[b].nBid, -1);
      pScript->EndTable(L, -1);
    }
    // The first call closes vecBidData and the second closes the day's item. Every BeginField and
    // BeginArrayItem needs its own EndTable, or the following fields land in the wrong table.
    pScript->EndTable(L, -1);
    pScript->EndTable(L, -1);
  }
  pScript->EndTable(L, -1);
  return 1;
}

int CMarriage::lua_GetOpenMarryPlaceInfo(lua_State* L) {
  IScript* pScript = ScriptOf();
  if (GetSingleton() == nullptr || pScript == nullptr) return 0;
  lua_newtable(L);
  pScript->BeginField(L, "vecWgtListData");
  // The number and the loop limit must both match the size of kVenues.
  pScript->SetInt(L, "nWgtListNum", 3, -1);
  for (int i = 0; i < 3; ++i) {
    pScript->BeginArrayItem(L, i + 1);
    pScript->SetString(L, "strImgPath", kVenues[i].szIcon, -1);
    pScript->SetInt(L, "nMoney", kVenues[i].nPrice, -1);
    pScript->EndTable(L, -1);
  }
  pScript->EndTable(L, -1);
  return 1;
}

int CMarriage::lua_GetMarriagePlaceInfo(lua_State* L) {
  CMarriage* p = GetSingleton();
  IScript* pScript = ScriptOf();
  if (p == nullptr || pScript == nullptr) return 0;
  lua_newtable(L);
  pScript->BeginField(L, "vecCurDayMarriagePlaceData");
  pScript->SetInt(L, "nNum", static_cast<int>(p->m_weddings.size()), -1);
  // The order here is what lua_EnterPlace depends on: item i + 1 of this table is the wedding that
  // function expects as index i.
  for (std::size_t i = 0; i < p->m_weddings.size(); ++i) {
    const stWedding& w = p->m_weddings[i];
    pScript->BeginArrayItem(L, static_cast<int>(i) + 1);
    pScript->SetInt(L, "nYear", w.nYear, -1);
    pScript->SetInt(L, "nMonth", w.nMonth, -1);
    pScript->SetInt(L, "nDay", w.nDay, -1);
    pScript->SetInt(L, "nStartTime", w.nStart, -1);
    pScript->SetInt(L, "nEndTime", w.nEnd, -1);
    pScript->SetString(L, "strName1", w.strName1.c_str(), -1);
    pScript->SetString(L, "strName2", w.strName2.c_str(), -1);
    pScript->SetString(L, "strPlaceName", w.strPlace.c_str(), -1);
    pScript->EndTable(L, -1);
  }
  pScript->EndTable(L, -1);
  return 1;
}

int CMarriage::lua_EnterPlace(lua_State* L) {
  CMarriage* p = GetSingleton();
  CRealmworks* pHub = TheHub();
  IItemwise* pItemwise = pHub != nullptr ? pHub->GetItemwise() : nullptr;
  // The argument is an index from 0 into m_weddings. A value outside the list sends nothing and
  // returns false without a reminder.
  const lua_Integer n = lua_tointeger(L, 1);
  bool bSent = false;
  if (p != nullptr && pItemwise != nullptr && lua_gettop(L) == 1 && n >= 0 &&
      n < static_cast<lua_Integer>(p->m_weddings.size())) {
    const stWedding& wedding = p->m_weddings[static_cast<std::size_t>(n)];
    if (wedding.bOwn) {
      // A wedding of the player's own needs no item: byte 1 is set and bytes 2 to 5 stay 0 from
      // the zeroed record. The function passed in runs inside SendNpcOp, so capturing the wedding
      // by reference is sound.
      p->SendNpcOp([&](CByteWriter& w) {
        w.U8(0, kOpEnterPlace);
        w.U8(1, 1);
        w.I32(6, wedding.nPlaceId);
      });
      bSent = true;
    } else {
      IItemSystem* pItems = pHub->GetItemSystem();
      IItemContainer* pBag = pItems != nullptr ? pItems->GetContainer(1, 0) : nullptr;
      // Testing bSent in the condition ends the search at the first matching invitation, so one
      // call sends at most one request.
      for (int i = 0; !bSent && pBag != nullptr && i < pBag->GetSize(); ++i) {
        IItemInstance* pItem = pBag->GetItem(i);
        if (pItem == nullptr || pItem->GetRecord() == nullptr || pItem->GetData() == nullptr) continue;
        // A negative size becomes 0 before the cast. Otherwise -1 would turn into a huge unsigned
        // length.
        const CByteReader record(pItem->GetRecord(), static_cast<std::size_t>(std::max(0, pItem->GetRecordSize())));
        if (record.U8(kInvAtMark) != ':' || record.I16(kInvAtKind) != kInvKind) continue;
        // Both halves are read unsigned, so a low half with its top bit set does not spill into
        // the high one. Low 5 and high 1 give 4294967301.
        const std::int64_t nId = static_cast<std::int64_t>(static_cast<std::uint64_t>(record.U32(kInvAtIdLow)) |
                                                           static_cast<std::uint64_t>(record.U32(kInvAtIdHigh)) << 32);
        // An invitation from either of the couple admits the player.
        if (nId != wedding.nId1 && nId != wedding.nId2) continue;
        const unsigned char* pData = pItem->GetData();
        p->SendNpcOp([&](CByteWriter& w) {
          w.U8(0, kOpEnterPlace);
          w.U8(2, 1);
          w.U8(3, 255);
          w.U8(4, pData[8]);
          w.U8(5, pData[14]);
          w.I32(6, wedding.nPlaceId);
        });
        bSent = true;
      }
      // Reached when no invitation in the bag matches the chosen wedding.
      if (!bSent) {
        if (IRemindSystem* pTips = pHub->GetTipsModule()) pTips->ShowRemind(20879, 0);
      }
    }
  }
  lua_pushboolean(L, bSent ? 1 : 0);
  return 1;
}

// ---- the wedding widgets

void CMarriage::PlayWeddingEffect(int nDx, int nDy) {
  CRealmworks* pHub = TheHub();
  IPlaycore* pPlaycore = pHub != nullptr ? pHub->GetPlaycore() : nullptr;
  IEffectMgr* pEffects = pHub != nullptr ? pHub->GetEffectMgr() : nullptr;
  if (pPlaycore == nullptr || pEffects == nullptr || m_nEffectId == -1) return;
  int size[2] = {0, 0};
  pPlaycore->GetUISize(size);
  const int x = size[0] / 2 + nDx;
  const int y = size[1] / 2 + nDy;
  // The widget is drawn again and again, but the effect is started only once. Later draws just
  // move it, so it follows a change of the UI size. While Play returns -1, the next draw tries
  // again.
  if (m_hEffect == -1) {
    m_hEffect = pEffects->Play(m_nEffectId, x, y, 0);
  } else {
    pEffects->SetPos(m_hEffect, x, y);
  }
}

void CMarriage::DrawVoteRow(const void* pRecord) {
  const stDrawCellRecord& cell = *static_cast<const stDrawCellRecord*>(pRecord);
  CRealmworks* pHub = TheHub();
  IDrawDevice* pDraw = pHub != nullptr ? pHub->GetRenderer() : nullptr;
  // The index comes with the draw record. Outside 0 to 99 it would address bytes beyond m_aVote.
  if (pDraw == nullptr || cell.nIndex < 0 || cell.nIndex >= kVoteRows) return;
  const CByteReader row(m_aVote + kVoteAtRows + kVoteRowSize * static_cast<std::size_t>(cell.nIndex), kVoteRowSize);
  // Adds in 64 bits and clamps, because a signed int overflow is undefined. For example, x =
  // 2147483640 with 40 added gives 2147483647.
  const auto at = [](int x, int nDx) {
    const long long n = static_cast<long long>(x) + nDx;
    return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int>(n);
  };
  char szText[16];
  std::snprintf(szText, sizeof szText, "%d", cell.nIndex + 1);
  // Three columns side by side: the place from 1 up is 40 wide, the name 140 and the number 80.
  // The offsets 40 and 180 are sums of the widths before them, so they change together.
  pDraw->DrawText(cell.x, cell.y, 40, cell.nHeight, szText, 12, 0, 0xFFFFFFFFu, 5);
  pDraw->DrawText(at(cell.x, 40), cell.y, 140, cell.nHeight, row.TextString(0, 32).c_str(), 12, 0, 0xFFFFFFFFu, 5);
  std::snprintf(szText, sizeof szText, "%d", row.I32(32));
  pDraw->DrawText(at(cell.x, 180), cell.y, 80, cell.nHeight, szText, 12, 0, 0xFFFFFFFFu, 5);
}

int CMarriage::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  // Several elements share the one effect handle and differ only in their offset from the centre.
  // On a 1024 x 768 UI, element 1656 puts it at 512 - 7 = 505 and 384 + 117 = 501.
  switch (static_cast<const stDrawCellRecord*>(pRecord)->nElement) {
    case 1657: PlayWeddingEffect(0, 0); break;
    case 1656: PlayWeddingEffect(-7, 117); break;
    case 1658: PlayWeddingEffect(-20, 1); break;
    case 1673: DrawVoteRow(pRecord); break;
    default: break;
  }
  return 1;
}
