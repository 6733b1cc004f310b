// The item operation request (message 8) with every operation the item
// logic sends, the client-to-server container mapping, the requests behind
// the safe lock, and the other item messages: the skill casts (13, 14),
// the item notices of message 15, the NPC submission (31) and the item
// text (38). Each request writes only the bytes of its body; the shared
// buffer keeps what it held beyond them.
#include <cstring>
#include <vector>

#include "framework/Request.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "protocol/items/CoolDowns.h"
#include "protocol/items/ItemOps.h"

namespace {
namespace op = item_op;

// Items whose use first brings the host's special-use counter up to date.
constexpr int kSpecialUseItemA = 20504500;
constexpr int kSpecialUseItemB = 20504501;
constexpr int kSpecialUseLimit = 9572;
// The action a use needs the behaviour state to allow.
constexpr int kUseAction = 6;
constexpr int kMountCells = 1907;
constexpr int kMountContainer = 43;
// The caller's extra value that sends a shortcut's source kind unmapped.
constexpr int kShortcutKindAsGiven = 100;
constexpr int kNpcBagContainer = 123;

// The server's container and sub-container of a client container: the
// storage pages through the table, any other container unchanged with
// nNone as its sub-container.
void ToServer(int nClient, int nNone, int* pServer, int* pSub) {
  for (const item_msg::stServerContainer& row : item_msg::kContainerMap) {
    if (row.nClient == nClient) {
      *pServer = row.nServer;
      *pSub = row.nSub;
      return;
    }
  }
  *pServer = nClient;
  *pSub = nNone;
}

// The behaviour state of the player's character, or null.
IBehaviorState* PlayerStates(IActor* pActor) { return pActor != nullptr ? pActor->GetBehaviorState() : nullptr; }
}  // namespace

// Requests of message 8 on the normal path.
template <class Fill>
static void SendItemOp(Fill&& fill) {
  SendRequest(ItemModules().pLoginMgr, item_msg::kItemOp, static_cast<Fill&&>(fill));
}

// Requests of message nMsgNo behind the player's safe lock.
template <class Fill>
static void SendGuardedOp(int nMsgNo, const item_msg::stGuard& guard, Fill&& fill) {
  const stItemModules& m = ItemModules();
  if (m.pSafeLock == nullptr) return;
  char* pBody = FillRequest(m.pLoginMgr, static_cast<Fill&&>(fill));
  if (pBody != nullptr) m.pSafeLock->SendGuarded(guard.nKind, nMsgNo, pBody, 1, guard.a, guard.b);
}

// MapContainerRef, then the storage table for what it leaves unmapped; the
// sub-container is 255 when there is none.
static void MapRefContainer(CItemwise& self, int* pContainer, int* pSub) {
  int nFlag = -1;
  self.MapContainerRef(pContainer, 0, &nFlag);
  if (nFlag == -1) {
    ToServer(*pContainer, item_msg::kNoSubContainer, pContainer, &nFlag);
  }
  *pSub = nFlag;
}

int CItemwise::SendItemQuery(int nValue) {
  SendItemOp([nValue](CByteWriter& w) { w.U8(op::kOp, op::kQuery).I32(op::query::kValue, nValue); });
  return 1;
}

void CItemwise::SendDiscardItem(int nContainer, int nSub, int nCell, int nCount, int nX, int nY) {
  int nServer = nContainer, nServerSub = nSub;
  if (nSub == -1) ToServer(nContainer, item_msg::kNoSubContainer, &nServer, &nServerSub);
  SendGuardedOp(item_msg::kItemOp, item_msg::kGuardDiscard, [&](CByteWriter& w) {
    namespace d = op::discard;
    w.U8(op::kOp, op::kDiscard).U8(d::kContainer, nServer).U8(d::kSub, nServerSub).U8(d::kCell, nCell)
        .U8(d::kCount, nCount).I32(d::kX, nX).I32(d::kY, nY);
  });
}

// The checks before a plain use or a use on an actor: the character must
// be free to use items, and two items first bring a host counter up to date.
static bool UseAllowed(CItemwise& self, int nContainer, int nIndex) {
  const stItemModules& m = ItemModules();
  IActor* pPlayer = self.MainActor();
  if (pPlayer == nullptr) return false;
  IBehaviorState* pStates = PlayerStates(pPlayer);
  if (pStates != nullptr && !pStates->AllowsAction(kUseAction, 0, 0, 0, 0)) {
    if (m.pText != nullptr) m.pText->ShowText(MV_TEXT("当前状态下无法使用物品"));
    return false;
  }
  IItemInstance* pItem = self.GetContainerItem(nContainer, nIndex);
  const int nId = pItem != nullptr ? pItem->GetId() : 0;
  if ((nId == kSpecialUseItemA || nId == kSpecialUseItemB) && m.pActorMgr != nullptr &&
      m.pActorMgr->SyncCounter(2) < kSpecialUseLimit) {
    m.pActorMgr->SyncCounter(0);
  }
  return true;
}

void CItemwise::SendUseItem(int nContainer, int nIndex, int nTarget, int nParam) {
  if (!UseAllowed(*this, nContainer, nIndex)) return;
  // A mapped container sends its sub-container where the target byte goes.
  int nServer = nContainer, nThird = nTarget;
  ToServer(nContainer, nTarget, &nServer, &nThird);
  SendItemOp([&](CByteWriter& w) {
    namespace u = op::use;
    w.U8(op::kOp, op::kUse).U8(u::kContainer, nServer).U8(u::kCell, nIndex).U8(u::kTargetOrSub, nThird)
        .U8(u::kZero, 0).U8(u::kMode, nParam).U8(u::kPlainTail, 0);
  });
}

void CItemwise::SendUseItemOnActor(int nContainer, int nIndex, int nTargetValue) {
  if (!UseAllowed(*this, nContainer, nIndex)) return;
  int nServer = nContainer, nSub = 0;
  ToServer(nContainer, 0, &nServer, &nSub);
  SendItemOp([&](CByteWriter& w) {
    namespace u = op::use;
    w.U8(op::kOp, op::kUse).U8(u::kContainer, nServer).U8(u::kCell, nIndex).U8(u::kTargetOrSub, nSub)
        .U8(u::kZero, 0).U8(u::kMode, u::MODE_ON_ACTOR).I32(u::kTargetActor, nTargetValue);
  });
}

void CItemwise::SendUseItemOnItem(int nSrcContainer, int nSrcIndex, int nDstContainer, int nDstIndex) {
  int nSrc = nSrcContainer, nSrcSub = 0, nDst = nDstContainer, nDstSub = 0;
  MapRefContainer(*this, &nSrc, &nSrcSub);
  MapRefContainer(*this, &nDst, &nDstSub);
  SendItemOp([&](CByteWriter& w) {
    namespace u = op::use;
    w.U8(op::kOp, op::kUse).U8(u::kContainer, nSrc).U8(u::kCell, nSrcIndex).U8(u::kTargetOrSub, nSrcSub)
        .U8(u::kZero, 0).U8(u::kMode, u::MODE_ON_ITEM).U8(u::kTargetContainer, nDst).U8(u::kTargetSub, nDstSub)
        .U8(u::kTargetCell, nDstIndex).U8(u::kOnItemFlag, 1);
  });
}

namespace {
// The numbers a cast goes out with: the next request number (and, for a
// noticed cast, the next second number, both registered and announced
// with (2600, 1814)), where the character stands and faces, and its id.
struct stCastValues {
  int nSequence = 0;
  int nFacing = 0;
  int x = 0, y = 0;
  int nNetId = 0;
};

bool PrepareCast(IActorMgr* pActors, IActor* pPlayer, bool bNotice, int nSkillValue, IModule& sender,
                 stCastValues* pOut) {
  if (pActors == nullptr || pPlayer == nullptr) return false;
  pOut->nSequence = pActors->GetRequestCounter() + 1;
  pActors->SetRequestCounter(pOut->nSequence);
  pOut->nNetId = pPlayer->GetNetId();
  if (IActorEquipment* pEquipment = pPlayer->GetEquipment()) {
    pOut->nFacing = static_cast<int>(pEquipment->GetFacing() * 0.5f);
  }
  pPlayer->GetPosition(&pOut->x, &pOut->y);
  if (bNotice) {
    const int nSecond = pActors->GetSecondCounter() + 1;
    pActors->SetSecondCounter(nSecond);
    pActors->RegisterRequest(pOut->nSequence, nSecond, 1);
    cooldown_events::stSkillCastRecord notice{pOut->nSequence, pOut->nNetId, 0, nSkillValue};
    sender.SendEvent(cooldown_events::kActionClass, cooldown_events::kSkillCast, reinterpret_cast<EventParam>(&notice), 0,
                     0, 0);
  }
  return true;
}
}  // namespace

// Operation 2, modes 7 (noticed) and 3 (quiet).
// The sub-container is the caller's (a mapped container brings its own).
static void SendCast(CItemwise& self, int nContainer, int nIndex, int nSubContainer, int nParam, int nSkillValue,
                     int nMode) {
  const stItemModules& m = ItemModules();
  stCastValues cast;
  if (m.pLoginMgr == nullptr) return;
  if (!PrepareCast(m.pActorMgr, self.MainActor(), nMode == op::use::MODE_CAST, nSkillValue, self, &cast)) return;
  int nServer = nContainer, nSub = nSubContainer;
  ToServer(nContainer, nSubContainer, &nServer, &nSub);
  SendItemOp([&](CByteWriter& w) {
    namespace u = op::use;
    w.U8(op::kOp, op::kUse).U8(u::kContainer, nServer).U8(u::kCell, nIndex).U8(u::kTargetOrSub, nSub)
        .U8(u::kZero, 0).I16(u::kCastParam, nParam).U8(u::kMode, nMode).I32(u::kSequence, cast.nSequence)
        .I32(u::kSkillValue, nSkillValue).I32(u::kCastZero, 0).U8(u::kCastByte21, 0).U8(u::kCastByte22, 1)
        .U8(u::kFacing, cast.nFacing).U8(u::kCastByte24, 1).I32(u::kPosX, cast.x).I32(u::kPosY, cast.y)
        .I32(u::kRoleValue, cast.nNetId);
  });
}

void CItemwise::SendCastItem(int nContainer, int nIndex, int nSubContainer, int nParam, int nSkillValue) {
  SendCast(*this, nContainer, nIndex, nSubContainer, nParam, nSkillValue, op::use::MODE_CAST);
}

void CItemwise::SendCastItemQuiet(int nContainer, int nIndex, int nSubContainer, int nParam, int nSkillValue) {
  SendCast(*this, nContainer, nIndex, nSubContainer, nParam, nSkillValue, op::use::MODE_CAST_QUIET);
}

// Operations 3 and 4: the bag-like cell an item comes from or goes to, and
// the worn cell.
static void SendWornOp(int nOp, int nContainer, int nCell, int nWornCell) {
  int nServer = nContainer, nSub = item_msg::kNoSubContainer;
  ToServer(nContainer, item_msg::kNoSubContainer, &nServer, &nSub);
  SendItemOp([&](CByteWriter& w) {
    namespace e = op::equip;
    w.U8(op::kOp, nOp).U8(e::kContainer, nServer).U8(e::kCell, nCell).U8(e::kSub, nSub).U8(e::kWornCell, nWornCell)
        .U8(e::kZero, 0);
  });
}

void CItemwise::SendEquipItem(int nSrcContainer, int nSrcCell, int nWornCell) {
  SendWornOp(op::kEquip, nSrcContainer, nSrcCell, nWornCell);
}

void CItemwise::SendTakeOff(int nDstContainer, int nDstCell, int nWornCell) {
  SendWornOp(op::kTakeOff, nDstContainer, nDstCell, nWornCell);
}

// The source kind is the source container as the server knows it, or the
// kind itself when the caller says so (extra value 100); a mount item is
// 43 plus the caller's extra value.
void CItemwise::SendSetShortcut(int nCell, int nSource, int nId, int nExtra) {
  int nKind = nSource, nSub = 0;
  if (nExtra == kShortcutKindAsGiven) {
    nKind = nSource;
  } else if (nSource == kMountContainer) {
    nKind = kMountContainer + nExtra;
  } else {
    ToServer(nSource, 0, &nKind, &nSub);
  }
  SendItemOp([&](CByteWriter& w) {
    namespace s = op::set_shortcut;
    w.U8(op::kOp, op::kSetShortcut).U8(s::kCell, nCell).U8(s::kSourceKind, nKind).I32(s::kId, nId);
  });
}

void CItemwise::SendClearShortcut(int nCell) {
  SendItemOp([nCell](CByteWriter& w) { w.U8(op::kOp, op::kClearShortcut).U8(op::clear_shortcut::kCell, nCell); });
}

void CItemwise::SendMoveItem(int nSrcContainer, int nDstContainer, int nDstCell, int nSrcCell, int nCount) {
  int nSrc = nSrcContainer, nSrcSub = 0, nDst = nDstContainer, nDstSub = 0;
  ToServer(nSrcContainer, 0, &nSrc, &nSrcSub);
  ToServer(nDstContainer, 0, &nDst, &nDstSub);
  // A move onto the cell it comes from is no move.
  if (nSrc == nDst && nSrcSub == nDstSub && nSrcCell == nDstCell) return;
  SendItemOp([&](CByteWriter& w) {
    namespace mv = op::move;
    w.U8(op::kOp, op::kMove).U8(mv::kSrcContainer, nSrc).U8(mv::kDstContainer, nDst).U8(mv::kSrcSub, nSrcSub)
        .U8(mv::kSrcCell, nSrcCell).U8(mv::kDstSub, nDstSub).U8(mv::kDstCell, nDstCell).I32(mv::kCount, nCount);
  });
}

void CItemwise::SendItemExpired(int nContainer, int nCell) {
  int nServer = nContainer, nSub = item_msg::kNoSubContainer;
  MapRefContainer(*this, &nServer, &nSub);
  SendItemOp([&](CByteWriter& w) {
    namespace e = op::expired;
    w.U8(op::kOp, op::kItemExpired).U8(e::kContainer, nServer).U8(e::kSub, nSub).U8(e::kCell, nCell).U8(e::kOne, 1);
  });
}

void CItemwise::SendSwapShortcut(int nFirst, int nSecond) {
  SendItemOp([&](CByteWriter& w) {
    w.U8(op::kOp, op::kSwapShortcut).U8(op::swap_shortcut::kFirst, nFirst).U8(op::swap_shortcut::kSecond, nSecond);
  });
}

void CItemwise::SendBuyBagCells(int nCells) {
  SendGuardedOp(item_msg::kItemOp, item_msg::kGuardBuyBagCells, [nCells](CByteWriter& w) {
    w.U8(op::kOp, op::kBuyBagCells).U8(op::buy_cells::kOne, 1).U8(op::buy_cells::kCount, nCells);
  });
}

static void SendLock(int nOp, int nContainer, int nCell) {
  int nServer = nContainer, nSub = 0;
  ToServer(nContainer, 0, &nServer, &nSub);
  SendGuardedOp(item_msg::kItemOp, item_msg::kGuardLock, [&](CByteWriter& w) {
    namespace l = op::lock;
    w.U8(op::kOp, nOp).U8(l::kContainer, nServer).U8(l::kSub, nSub).U8(l::kCell, nCell).U8(l::kOne, 1);
  });
}

void CItemwise::SendLockItem(int nContainer, int nCell) { SendLock(op::kLockItem, nContainer, nCell); }
void CItemwise::SendUnlockItem(int nContainer, int nCell) { SendLock(op::kUnlockItem, nContainer, nCell); }

void CItemwise::SendApplyToMountItem(int nTargetContainer, int nTargetIndex, int nSrcContainer, int nSrcIndex) {
  int nTarget = nTargetContainer, nTargetSub = 0, nSrc = nSrcContainer, nSrcSub = 0;
  MapRefContainer(*this, &nTarget, &nTargetSub);
  MapRefContainer(*this, &nSrc, &nSrcSub);
  SendItemOp([&](CByteWriter& w) {
    namespace a = op::apply_to_mount;
    w.U8(op::kOp, op::kApplyToMount).U8(a::kTargetContainer, nTarget).U8(a::kTargetSub, nTargetSub)
        .U8(a::kTargetCell, nTargetIndex).U8(a::kTargetOne, 1).U8(a::kSrcContainer, nSrc).U8(a::kSrcSub, nSrcSub)
        .U8(a::kSrcCell, nSrcIndex).U8(a::kSrcOne, 1);
  });
}

void CItemwise::SendOpenExtCells(int nCells) {
  SendItemOp([nCells](CByteWriter& w) { w.U8(op::kOp, op::kOpenExtCells).U8(op::open_ext::kCount, nCells); });
}

// Messages 13 and 14: an item skill cast.
static void SendSkillCastMessage(CItemwise& self, int nMsgNo, int nSkillId, bool bNotice) {
  const stItemModules& m = ItemModules();
  stCastValues cast;
  if (m.pLoginMgr == nullptr) return;
  if (!PrepareCast(m.pActorMgr, self.MainActor(), bNotice, nSkillId, self, &cast)) return;
  SendRequest(m.pLoginMgr, nMsgNo, [&](CByteWriter& w) {
    namespace c = item_cast;
    w.I32(c::kSequence, cast.nSequence).I32(c::kSkillId, nSkillId).I32(c::kZero, 0).U8(c::kByte12, 0)
        .U8(c::kByte13, 1).U8(c::kFacing, cast.nFacing).U8(c::kByte15, 1).I32(c::kPosX, cast.x)
        .I32(c::kPosY, cast.y).I32(c::kRoleValue, cast.nNetId);
  });
}

void CItemwise::SendSkillCast(int nSkillId) { SendSkillCastMessage(*this, item_msg::kSkillCast, nSkillId, true); }
void CItemwise::SendSkillCastSilent(int nSkillId) {
  SendSkillCastMessage(*this, item_msg::kSkillCastSilent, nSkillId, false);
}

void CItemwise::SendStateNotice() {
  IActor* pPlayer = MainActor();
  if (pPlayer == nullptr) return;
  const int nNetId = pPlayer->GetNetId();
  SendRequest(ItemModules().pLoginMgr, item_msg::kMisc, [nNetId](CByteWriter& w) {
    w.U8(item_misc::kOp, item_misc::kStateNotice).U8(item_misc::kRoleByte, nNetId);
  });
}

// Operation 44 goes straight to the network engine in a zeroed body of its own.
void CItemwise::SendLevelRangeNotice() {
  const stItemModules& m = ItemModules();
  if (m.pNet == nullptr) return;
  std::vector<char> body(static_cast<std::size_t>(login_msg::kMsgBufferSize), 0);
  body[item_misc::kOp] = static_cast<char>(item_misc::kLevelRange);
  std::int64_t nSeconds = 0, nMicro = 0;
  if (m.pSync != nullptr) m.pSync->GetServerTime(&nSeconds, &nMicro, 1);
  m.pNet->SendRaw(0, item_msg::kMisc, body.data(), kRequestParam, static_cast<int>(nSeconds), static_cast<int>(nMicro));
}

void CItemwise::SendNameCommit(int nLinkIndex, const char* szText) {
  const std::string_view text = szText != nullptr ? szText : "";
  SendGuardedOp(item_msg::kMisc, item_msg::kGuardMisc, [&](CByteWriter& w) {
    w.U8(item_misc::kOp, item_misc::kNameCommit).U8(item_misc::kOne, 1).U8(item_misc::kZero2, 0)
        .U8(item_misc::kLinkIndex, nLinkIndex).U8(item_misc::kZero4, 0)
        .Text(item_misc::kText, text, item_misc::kTextWidth);
  });
}

void CItemwise::SendNpcSubmit(int nBagCell) {
  const stItemModules& m = ItemModules();
  const int nNpc = m.pNpc != nullptr ? m.pNpc->GetOpenNpcId() : 0;
  SendRequest(m.pLoginMgr, item_msg::kNpcRequest, [&](CByteWriter& w) {
    namespace n = item_npc;
    w.U8(n::kOp, n::kSubmit).I32(n::kNpcId, nNpc).U8(n::kByte5, kNpcBagContainer).U8(n::kByte6, 9).U8(n::kByte7, 1)
        .U8(n::kByte8, 255).U8(n::kBagCell, nBagCell).U8(n::kByte10, 1);
  });
}

void CItemwise::SendItemText(const char* szText) {
  const std::string_view text = szText != nullptr ? szText : "";
  SendRequest(ItemModules().pLoginMgr, item_msg::kItemText,
              [&](CByteWriter& w) { w.Text(0, text, item_text::kWidth); });
}
