// The anniversary's awards: which of the 27 can be claimed, from the
// server's claimed mask and the award items in the bag.
#include <lua.hpp>

#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/members/Aniversary.h"
#include "protocol/events/Messages.h"

namespace {
// UpdateAwardStates fires this event once the states are settled; the script can then read them
// one by one through lua_GetButtonStat.
constexpr int kUpdateAniversary = 632;
constexpr int kConfigTable = 92;
constexpr std::size_t kConfigAtValues = 2;
// The award items: ten from one row, six from the next.
constexpr int kFirstItemsRow = 35, kFirstItems = 10;
constexpr int kSecondItemsRow = 36, kSecondItems = 6;
// Awards 0..15 need their item, 16..23 a pair of those, 24..26 the bands.
constexpr int kFirstPairAward = 16, kFirstBandAward = 24;
constexpr int kQueryAll = -1;

// The band of an award as the claim request carries it; 0 for no award.
int BandOf(int nAward) {
  if (nAward >= 0 && nAward < kFirstPairAward) return 1;
  if (nAward >= kFirstPairAward && nAward < kFirstBandAward) return 2;
  if (nAward == 24 || nAward == 25) return 3;
  if (nAward == 26) return 4;
  return 0;
}

// Both ends of the range count. A state passes when it is not kAwardNone, so claimable awards pass
// as well as claimed ones: states 1, 2, 2, 1 give true, while 1, 0, 2, 1 give false.
bool AllSet(const int* pStates, int nFirst, int nLast) {
  for (int i = nFirst; i <= nLast; ++i) {
    if (pStates[i] == 0) return false;
  }
  return true;
}
}  // namespace

void CAniversary::ReadAwardItems() {
  IResourceMgr* pTables = hub_services::Tables();
  IRecordTable* pTable = pTables != nullptr ? pTables->GetTable(kConfigTable) : nullptr;
  if (pTable == nullptr || pTable->GetRowSize() <= 0) return;
  const std::size_t nRowSize = static_cast<std::size_t>(pTable->GetRowSize());
  const struct {
    int nKey, nFirst, nCount;
  } rows[] = {{kFirstItemsRow, 0, kFirstItems}, {kSecondItemsRow, kFirstItems, kSecondItems}};
  // The first row fills slots 0..9 and the second 10..15, so award i finds its item in
  // m_anAwardItem[i]. A missing row skips its own slots, which keep what they held.
  for (const auto& r : rows) {
    const void* pRow = pTable->Find(r.nKey, 2);
    if (pRow == nullptr) continue;
    const CByteReader row(pRow, nRowSize);
    // Value i lies at byte 2 + 4i of its row: value 3 of the second row is read at byte 14 into
    // slot 13.
    for (int i = 0; i < r.nCount; ++i) m_anAwardItem[r.nFirst + i] = row.I32(kConfigAtValues + 4 * static_cast<std::size_t>(i));
  }
}

void CAniversary::SendAwardRequest(int nAward) {
  CEventRequest request(hub_services::Net(), true);
  const int nBand = BandOf(nAward);
  // The award number picks the operation. kQueryAll asks for the states, while a number that has a
  // band claims that award: 17 goes out as a claim with band 2.
  const int nOp = nAward == kQueryAll ? events_msg::kAwardsQuery : nBand != 0 ? events_msg::kAwardsClaim : 0;
  request.ActivityOp(events_msg::kSubOpAwards, nOp);
  request.Body()
      .U8(events_msg::kAwardsReqAtBand, static_cast<unsigned>(nBand))
      .U8(events_msg::kAwardsReqAtAward, static_cast<unsigned>(nAward));
  request.Send(events_msg::kMsgActivity);
}

void CAniversary::OnAwardReply(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0 || !AcceptResult(hub_services::Tips(), ReplyResult(body))) return;
  switch (body.U8(events_msg::kAwardsAtKind)) {
    case events_msg::kAwardsStates: UpdateAwardStates(body.U32(events_msg::kAwardsAtMask)); break;
    // The server sends no mask with this kind, so the states stay as they are until the reply to
    // the new query.
    case events_msg::kAwardsAskAgain: SendAwardRequest(kQueryAll); break;
    default: break;
  }
}

void CAniversary::UpdateAwardStates(unsigned nClaimedMask) {
  IItemwise* pItemwise = hub_services::Itemwise();
  int* pStates = m_anAwardState;
  // The order matters: a pair award reads the states of its two item awards, which have lower
  // numbers and are settled earlier in the same pass.
  for (int i = 0; i < kAwards; ++i) {
    if ((nClaimedMask >> i & 1u) != 0) {
      pStates[i] = kAwardClaimed;
    } else if (i < kFirstPairAward) {
      const bool bHeld = pItemwise != nullptr && pItemwise->FindBagItem(m_anAwardItem[i], nullptr, nullptr);
      pStates[i] = bHeld ? kAwardClaimable : kAwardNone;
    } else if (i < kFirstBandAward) {
      const int k = i - kFirstPairAward;
      // Award 18 gives k = 2 and so depends on awards 4 and 5. Both must already be claimed;
      // holding their items is not enough.
      pStates[i] = pStates[2 * k] == kAwardClaimed && pStates[2 * k + 1] == kAwardClaimed ? kAwardClaimable : kAwardNone;
    }
  }
  if (pStates[24] != kAwardClaimed && AllSet(pStates, 16, 19)) pStates[24] = kAwardClaimable;
  if (pStates[25] != kAwardClaimed && AllSet(pStates, 20, 23)) pStates[25] = kAwardClaimable;
  // This test comes last because it reads the states of 24 and 25, which the two lines above may
  // just have changed.
  if (pStates[26] != kAwardClaimed && AllSet(pStates, 24, 25)) pStates[26] = kAwardClaimable;
  if (IGameUI* pUI = hub_services::UI()) pUI->FireUIEvent(kUpdateAniversary, "%s", "");
}

int CAniversary::lua_QueryAwards(lua_State* L) {
  CAniversary* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->SendAwardRequest(TruncatedIntArg(L, 1));
  return 0;
}

int CAniversary::lua_GetButtonStat(lua_State* L) {
  CAniversary* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const int i = TruncatedIntArg(L, 1);
  // An award number outside 0..26 reads as state 0, the same as an award that cannot be claimed.
  lua_pushnumber(L, i >= 0 && i < kAwards ? pSelf->m_anAwardState[i] : 0);
  return 1;
}
