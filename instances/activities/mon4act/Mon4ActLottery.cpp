// Vote and lottery: the requests of group 14, the three reply kinds parsed
// into their records, the matching of the player's sets with the draw.
#include <vector>

#include "framework/Request.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/mon4act/Mon4Act.h"
#include "protocol/activities/Mon4ActNames.h"

namespace {
using namespace activity_msg;
using activity_tables::kActAtDates;
using activity_tables::kActAtEntries;
using activity_tables::kActDates;
using activity_tables::kActEntries;

// Failed checks of the parsers.
constexpr int kLineVoteNoTable = 827, kLineVoteNoRow = 834, kLineLotteryNoTable = 858, kLineLotteryNoRow = 865,
              kLineSixthEntry = 906, kLineNoRow = 921, kLineNoItems = 922, kLineNoItem = 938;
constexpr int kRemindVoted = 55308, kRemindSetsFull = 55309, kRemindNoTicket = 55310, kRemindVoteClosed = 55311,
              kRemindChoiceClosed = 55312, kRemindNoSilver = 55314;
// The vote ticket items and the silver one draw costs.
constexpr int kTicketClass = 58, kTicketSubType = 245;
constexpr long long kDrawCost = 10000;
// The counts in a reply are clamped to these limits before they are used as loop bounds over the
// record's arrays.
constexpr int kMaxSets = 5, kMaxDrawn = 5, kMaxHistory = 4;

int ItemValue(IRecordTable* pItems, const void* pEntry) {
  return activity::RowReader(pItems, pEntry).I32(activity_tables::kItemAtValue);
}

bool NowWithin(const stDateTime& from, const stDateTime& to) {
  stDateTime now;
  now.SetNow();
  return !now.IsEarlier(from) && !now.IsLater(to);
}
}  // namespace

// A vote request has a third byte: 0 here, while SubmitVote sends 1 there and adds the ticket and
// the numbers. The other kinds consist of group and kind alone.
void CMon4Act::SendLotteryRequest(int nKind) {
  if (nKind == kLotVote) {
    SendRequest(s_host.pLogin, kMsgActivity, [](CByteWriter& w) { w.U8(0, kGroupLottery).U8(1, kLotVote).U8(2, 0); });
    return;
  }
  SendRequest(s_host.pLogin, kMsgActivity, [nKind](CByteWriter& w) { w.U8(0, kGroupLottery).U8(1, nKind); });
}

// Resolves the record's activity row into dates and item rows; pRow must be set first. The dates
// are unpacked before the item table is checked, so they are filled even when the result is false.
bool CMon4Act::FillFromRow(stLotteryRecord& rec) {
  if (rec.pRow == nullptr) {
    ReportLine(kLineNoRow);
    return false;
  }
  const CByteReader row = activity::RowReader(m_pActTable, rec.pRow);
  for (int i = 0; i < kActDates; ++i) rec.astDates[i].Unpack(row.I32(kActAtDates + 4 * i));
  if (m_pItemTable == nullptr) {
    ReportLine(kLineNoItems);
    return false;
  }
  for (int i = 0; i < kActEntries; ++i) {
    // A missing item stays null in its place and does not stop the loop, so bit n of a mask still
    // means entry n - 1.
    rec.apEntries[i] = m_pItemTable->Find(row.I32(kActAtEntries + 4 * i), 4);
    if (rec.apEntries[i] == nullptr) ReportLine(kLineNoItem);
  }
  return true;
}

// Each set is one 32-bit mask: bit 0 is its flag, and bit n chooses entry n - 1. Mask 13 (binary
// 1101) gives flag 1 and the entries at index 1 and 2. The entries must already be resolved,
// because the sets store their pointers.
void CMon4Act::ParseSetMasks(stLotteryRecord& rec, const CByteReader& masks, int nCount) {
  rec.nSetCount = CByteReader::ClampCount(nCount, kMaxSets);
  for (int i = 0; i < rec.nSetCount; ++i) {
    const std::uint32_t nMask = masks.U32(4 * static_cast<std::size_t>(i));
    rec.anSetFlag[i] = static_cast<int>(nMask & 1u);
    int nPlaces = 0;
    for (int bit = 1; bit <= kActEntries; ++bit) {
      if ((nMask >> bit & 1u) == 0) continue;
      // A set has five places; further bits are reported and dropped.
      if (nPlaces < 5) {
        rec.apSets[i][nPlaces++] = rec.apEntries[bit - 1];
      } else {
        ReportLine(kLineSixthEntry);
      }
    }
  }
}

// Reads the same bit layout as the set masks but skips bit 0. nDrawnCount must be set before the
// call because it limits the loop: mask 42 (bits 1, 3 and 5) with a count of 2 takes the entries
// at index 0 and 2. With too few bits the remaining places stay null.
void CMon4Act::TakeDrawn(stLotteryRecord& rec, std::uint32_t nDrawnMask) {
  int nTaken = 0;
  for (int bit = 1; bit <= kActEntries && nTaken < rec.nDrawnCount; ++bit) {
    if ((nDrawnMask >> bit & 1u) != 0) rec.apDrawn[nTaken++] = rec.apEntries[bit - 1];
  }
}

// Compares every drawn item with every place of every set, then turns the number of hits into a
// class and a prize. The drawn items, the sets and anClassPrize must all be filled beforehand.
void CMon4Act::MatchSets(stLotteryRecord& rec) {
  int nMatchNum[kMaxSets] = {};
  for (int& nClass : rec.anSetClass) nClass = 0;
  for (int i = 0; i < rec.nDrawnCount; ++i) {
    for (int j = 0; j < rec.nSetCount; ++j) {
      for (int k = 0; k < 5; ++k) {
        if (rec.apDrawn[i] == nullptr || rec.apSets[j][k] == nullptr) continue;
        // Items are equal when their values are equal, even if they come from different rows.
        if (ItemValue(m_pItemTable, rec.apDrawn[i]) != ItemValue(m_pItemTable, rec.apSets[j][k])) continue;
        rec.anMatches[j][k] = 1;
        ++nMatchNum[j];
      }
    }
  }
  for (int j = 0; j < rec.nSetCount; ++j) {
    // The class falls as the hits rise: five hits are class 1 and two are class 4. Any other count
    // wins nothing and stays class 0.
    switch (nMatchNum[j]) {
      case 2: rec.anSetClass[j] = 4; break;
      case 3: rec.anSetClass[j] = 3; break;
      case 4: rec.anSetClass[j] = 2; break;
      case 5: rec.anSetClass[j] = 1; break;
      default: rec.anSetClass[j] = 0;
    }
    // Classes count from 1 and the prizes from 0, so three hits give class 3 and the prize at
    // index 2.
    rec.anSetPrize[j] = rec.anSetClass[j] >= 1 ? rec.anClassPrize[rec.anSetClass[j] - 1] : 0;
  }
}

// Writes only the display order; the sets and their classes stay where they are. For classes 0, 3,
// 1 the order becomes 3, 2, 1, that is set 3 (class 1), set 2 (class 3), set 1 (no prize).
void CMon4Act::OrderSets(stLotteryRecord& rec) {
  // Prize-winning sets first, the best class first; sets without a prize last.
  int anOrder[kMaxSets] = {1, 2, 3, 4, 5};
  // A working copy that is swapped together with anOrder, so that each class stays beside its set
  // number during the sort.
  int anClass[kMaxSets];
  for (int i = 0; i < kMaxSets; ++i) anClass[i] = rec.anSetClass[i];
  for (int i = 0; i < rec.nSetCount; ++i) {
    for (int j = i + 1; j < rec.nSetCount; ++j) {
      // Class 0 is the smallest number but ranks last, so it needs its own test on both sides.
      if ((anClass[j] != 0 && anClass[j] < anClass[i]) || (anClass[i] == 0 && anClass[j] != 0)) {
        std::swap(anOrder[i], anOrder[j]);
        std::swap(anClass[i], anClass[j]);
      }
    }
  }
  // Set numbers start at 1, which leaves 0 free to mark a place without a set.
  for (int i = 0; i < kMaxSets; ++i) rec.anOrder[i] = i < rec.nSetCount ? anOrder[i] : 0;
}

// The order matters: both mask readers copy pointers out of apEntries, which FillFromRow fills.
// Without a row or item table those pointers stay null and the later steps skip them. The caller
// still has to read the prizes before it calls MatchSets.
void CMon4Act::ParseLotteryBody(stLotteryRecord& rec, const CByteReader& sets, int nSetCount, std::uint32_t nDrawnMask) {
  FillFromRow(rec);
  ParseSetMasks(rec, sets, nSetCount);
  TakeDrawn(rec, nDrawnMask);
}

void CMon4Act::OnLotteryReply(const CByteReader& body) {
  const int nError = body.I16(kReplyAtError);
  const int nKind = body.U8(kLotReplyAtKind);
  IGameUI* pUI = s_host.pUI;
  // A closed vote is not shown as an error; it hides the button and clears m_bVoteOpen, which
  // keeps later lottery and history replies from being parsed.
  if (nKind == kLotVote && nError == kVoteClosedError) {
    m_bVoteOpen = 0;
    SetWidgetShown(UnscrambleText(mon4act_names::kWgtVoteEnter), false);
    return;
  }
  if (nError != 0) {
    // The error number itself serves as the number of the reminder to show.
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(nError, 0);
    return;
  }
  switch (nKind) {
    case kLotVote: {
      // Lottery and history replies are parsed only after this has been set, so a successful vote
      // reply has to arrive before them.
      m_bVoteOpen = 1;
      SetWidgetShown(UnscrambleText(mon4act_names::kWgtVoteEnter), true);
      // Starts from an empty record, so nothing of the previous reply remains if the table or row
      // is missing.
      m_stVote = stLotteryRecord();
      const int nActId = body.U8(kVoteAtAct);
      if (m_pActTable == nullptr) {
        ReportLine(kLineVoteNoTable);
      } else if ((m_stVote.pRow = m_pActTable->Find(nActId, 4)) == nullptr) {
        ReportLine(kLineVoteNoRow);
      } else {
        m_stVote.nVoteValue = body.I32(kVoteAtValue);
        FillFromRow(m_stVote);
        ParseSetMasks(m_stVote, body.Sub(kVoteAtSets, 4 * kMaxSets), body.U8(kVoteAtSetCount));
      }
      // Phase 3 lies between the third and the fourth date of the activity; the record is still
      // updated then, but the vote event is not fired.
      if (GetActPhase(nActId) != 3 && pUI != nullptr) pUI->FireUIEvent(activity_events::kUiVote, "%s", "");
      if (body.U8(kVoteAtFlag) == 1 && s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindVoted, 0);
      break;
    }
    case kLotLottery: {
      m_stLottery = stLotteryRecord();
      if (m_bVoteOpen != 0) {
        stLotteryRecord& rec = m_stLottery;
        const int nActId = body.U8(kLotAtAct);
        if (m_pActTable == nullptr) {
          ReportLine(kLineLotteryNoTable);
        } else if ((rec.pRow = m_pActTable->Find(nActId, 4)) == nullptr) {
          ReportLine(kLineLotteryNoRow);
        }
        rec.nDrawnCount = CByteReader::ClampCount(body.I8(kLotAtDrawnCount), kMaxDrawn);
        ParseLotteryBody(rec, body.Sub(kLotAtSets, 4 * kMaxSets), body.U8(kLotAtSetCount), body.U32(kLotAtDrawnMask));
        // The prizes have to be read before MatchSets, which copies them into the winning sets.
        for (int i = 0; i < 4; ++i) {
          rec.anClassPrize[i] = body.I32(kLotAtPrizes + 4 * i);
          rec.anSecondValue[i] = body.I32(kLotAtSeconds + 4 * i);
        }
        MatchSets(rec);
        OrderSets(rec);
      }
      // Fired even when the vote is closed; the dialog then finds the emptied record.
      if (pUI != nullptr) pUI->FireUIEvent(activity_events::kUiLottery, "%s", "");
      break;
    }
    case kLotHistory: {
      for (stLotteryRecord& rec : m_astHistory) rec = stLotteryRecord();
      if (m_bVoteOpen != 0) {
        m_nHistoryCount = CByteReader::ClampCount(body.U8(kHistAtCount), kMaxHistory);
        for (int i = 0; i < m_nHistoryCount; ++i) {
          // History entries carry no activity number here: entry i belongs to activity i + 1. A
          // missing row leaves its record empty, while m_nHistoryCount still includes it.
          const void* pRow = m_pActTable != nullptr ? m_pActTable->Find(i + 1, 4) : nullptr;
          if (pRow == nullptr) continue;
          stLotteryRecord& rec = m_astHistory[i];
          const CByteReader entry = body.Sub(kHistAtEntries + kHistEntrySize * static_cast<std::size_t>(i), kHistEntrySize);
          rec.pRow = pRow;
          // Past draws are taken as complete, so the count is fixed and not read from the entry.
          // It must be set before ParseLotteryBody.
          rec.nDrawnCount = kMaxDrawn;
          ParseLotteryBody(rec, entry.Sub(kHistEntryAtSets, 4 * kMaxSets), entry.U8(0), entry.U32(kHistEntryAtDrawnMask));
          for (int k = 0; k < 4; ++k) rec.anClassPrize[k] = entry.I32(kHistEntryAtPrizes + 4 * k);
          MatchSets(rec);
          OrderSets(rec);
        }
      }
      if (pUI != nullptr) pUI->FireUIEvent(activity_events::kUiHistory, "%s", "");
      break;
    }
    default:
      break;
  }
}

// The phase is the number of dates already reached, provided they ascend in the row: with the
// first two past and the third ahead it is 2. Before the first date it is 0, and 255 means that
// the table or row is missing.
int CMon4Act::GetActPhase(int nActId) {
  const void* pRow = m_pActTable != nullptr ? m_pActTable->Find(nActId, 4) : nullptr;
  if (pRow == nullptr) return 255;
  const CByteReader row = activity::RowReader(m_pActTable, pRow);
  stDateTime now;
  now.SetNow();
  int nPhase = 0;
  for (int i = 0; i < kActDates; ++i) {
    stDateTime date;
    date.Unpack(row.I32(kActAtDates + 4 * i));
    if (now.IsEarlier(date)) break;
    nPhase = i + 1;
  }
  return nPhase;
}

// Checks run from free sets to a ticket to the voting time, and the first failure shows its own
// reminder and sends nothing.
void CMon4Act::SubmitVote(const int (&anNumbers)[5]) {
  // Numbers outside 0..31 choose no bit.
  std::uint32_t nMask = 0;
  // The bits match what ParseSetMasks reads back: 1, 3, 5, 7, 9 give 682, and number 3 stands for
  // the entry at index 2. A repeated number sets the same bit again, so it adds no choice.
  for (int n : anNumbers) {
    if (n >= 0 && n <= 31) nMask |= 1u << n;
  }
  if (s_host.pLogin == nullptr) return;
  // The count comes from the last vote reply, not from votes sent since then.
  if (m_stVote.nSetCount >= kMaxSets) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindSetsFull, 0);
    return;
  }
  if (s_host.pItemwise == nullptr) return;
  std::vector<int> cells, counts;
  // Both lists are tested for content because their first elements are read below.
  if (s_host.pItemwise->CollectItems(kTicketClass, kTicketSubType, &cells, &counts, 1, 2, true) < 0 || cells.empty() ||
      counts.empty()) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindNoTicket, 0);
    return;
  }
  if (!NowWithin(m_stVote.astDates[0], m_stVote.astDates[1])) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindVoteClosed, 0);
    return;
  }
  const int nCell = cells.front(), nAmount = counts.front();
  SendRequest(s_host.pLogin, kMsgActivity, [&](CByteWriter& w) {
    // Byte 2 is 1 to cast a vote. The ticket's cell and amount take one byte each, and the mask
    // fills the four bytes from 7 on.
    w.U8(0, kGroupLottery).U8(1, kLotVote).U8(2, 1).U8(3, 1).U8(4, 255).U8(5, static_cast<std::uint32_t>(nCell));
    w.U8(6, static_cast<std::uint32_t>(nAmount)).U32(7, nMask);
  });
}

void CMon4Act::ChooseLottery(int nActId, int nValue) {
  if (s_host.pLogin == nullptr || m_pActTable == nullptr) return;
  const void* pRow = m_pActTable->Find(nActId, 4);
  if (pRow == nullptr) return;
  const CByteReader row = activity::RowReader(m_pActTable, pRow);
  stDateTime d4, d5;
  // The dates are four bytes each, so offsets 16 and 20 are the dates at index 4 and 5, the window
  // for this choice.
  d4.Unpack(row.I32(kActAtDates + 16));
  d5.Unpack(row.I32(kActAtDates + 20));
  if (!NowWithin(d4, d5)) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindChoiceClosed, 0);
    return;
  }
  SendRequest(s_host.pLogin, kMsgActivity, [&](CByteWriter& w) {
    // The activity number takes bytes 2 to 5, which puts the value at byte 6.
    w.U8(0, kGroupLottery).U8(1, kLotChoice).I32(2, nActId).U8(6, static_cast<std::uint32_t>(nValue));
  });
}

void CMon4Act::DrawLottery(int nDraws) {
  if (s_host.pLogin == nullptr) return;
  // The count goes out as a signed byte; fewer than one draw is no draw.
  const int nCount = static_cast<std::int8_t>(nDraws);
  if (nCount < 1) return;
  const long long nSilver =
      s_host.pItemwise != nullptr ? static_cast<long long>(static_cast<std::uint32_t>(s_host.pItemwise->GetMoney4())) : 0;
  // Having exactly the cost is enough: three draws pass with 30000.
  if (nSilver == 0 || nCount * kDrawCost > nSilver) {
    if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindNoSilver, 0);
    return;
  }
  std::vector<char> stBody(login_msg::kMsgBufferSize, 0);
  stBody[0] = static_cast<char>(kGroupLottery);
  stBody[1] = static_cast<char>(kLotDraw);
  stBody[2] = static_cast<char>(nCount);
  // The draw leaves through the lock service instead of SendRequest; without that service nothing
  // is sent.
  if (s_host.pSafeLock != nullptr) {
    s_host.pSafeLock->SendGuarded(kDrawGuardKind, kMsgActivity, stBody.data(), 1, -1, -1);
  }
}

int CMon4Act::VoteActId() const {
  return m_stVote.pRow != nullptr ? activity::RowReader(m_pActTable, m_stVote.pRow).I32(0) : 0;
}

// Positive once the date has passed and negative before it. The difference is taken in 64 bits and
// clamped to fit the int result.
int CMon4Act::SecondsFromLotteryDate(int nDate) const {
  if (m_stLottery.pRow == nullptr) return -1;
  stDateTime now;
  now.SetNow();
  const long long n = static_cast<long long>(now.ToTime()) - static_cast<long long>(m_stLottery.astDates[nDate].ToTime());
  return n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : static_cast<int>(n));
}
