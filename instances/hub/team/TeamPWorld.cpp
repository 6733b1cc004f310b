/*
 * Keeps the party's slots and the lock flags in step with the server's replies, passes them on as
 * UI events, and runs a timed spin that ends in a confirmation. Init must come first, because it
 * fetches the module pointers the other methods work through. Script functions send the requests,
 * and the answers arrive in OnTeamMsg and OnPWorldMsg. A type 29 reply arms the spin, which
 * repeated Update calls then take from spinning through stopped to idle. The scripted run uses the
 * same state, period, accumulator and counter, so only one of the two can be active.
 */
#include "instances/hub/team/TeamPWorld.h"

#include <lua.hpp>

#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Request.h"
#include "instances/hub/core/Realmworks.h"
#include "protocol/hub/Messages.h"

namespace {

// Instance requests (message 43) of the team.
constexpr int kOpLock = 13, kOpStart = 14, kOpConfirm = 15;
constexpr int kLockSelections = 8;  // 0..7 are sent, though seven locks exist
constexpr int kTeamStateAtNpc = 2;
// The team-instance reply (2700, 27): int16 result, type, data.
constexpr std::size_t kTeamAtType = 2, kTeamAtPlayer = 4;
// The instance reply: int16 result, type, data from 3.
constexpr std::size_t kAtType = 2, kAtData = 3, kAtSlotValue = 11;
// UI events.
constexpr int kUiLocks = 149, kUiTeamMates = 150, kUiSpinStep = 151, kUiOwnPlayer = 152;
constexpr int kLocksAll = 1, kLocksCleared = 2, kLocksSpin = 3;
// The spin.
constexpr int kSpinTotalMs = 10000, kSpinMinMs = 4000, kFirstPeriodMs = 150, kPeriodStepMs = 60,
              kPeriodBelowMs = 500, kPositions = 5;

}  // namespace

CTeamPWorld::CTeamPWorld() {}
CTeamPWorld::~CTeamPWorld() {}

void CTeamPWorld::Init() {
  CRealmworks* pHub = Hub();
  // Without a hub nothing changes, not even the run state. The slots are not reset here in either
  // case.
  if (pHub == nullptr) return;
  m_pActorMgr = pHub->GetActorMgr();
  m_pUI = pHub->GetUIModule();
  m_pTeamLogic = pHub->GetTeamLogic();
  m_pTips = pHub->GetTipsModule();
  m_pNet = pHub->GetNetModule();
  if (m_pUI != nullptr) {
    const int nId = pHub->GetId();
    // Lua calls plain functions, so these are static and find the object through GetSingleton.
    m_pUI->RegisterScriptFunc("lua_UpdateTeamMateInfo", &lua_UpdateTeamMateInfo, nId);
    m_pUI->RegisterScriptFunc("lua_LockSelect", &lua_LockSelect, nId);
    m_pUI->RegisterScriptFunc("lua_StartPWorld", &lua_StartPWorld, nId);
    m_pUI->RegisterScriptFunc("lua_StartRun", &lua_StartRun, nId);
  }
  for (std::int32_t& nLock : m_anLocks) nLock = 0;
  m_nRunState = kIdle;
  m_nTotalMs = m_nSpinUpMs = m_nPeriodMs = m_nAccumMs = m_nCounter = m_nTarget = 0;
}

void CTeamPWorld::Release() {}

// ---- requests

void CTeamPWorld::SendSimple(int nOp, int nValue, bool bWithValue) {
  SendRequest(m_pNet, hub_msg::kMsgPWorld,
              [&](CByteWriter& w) {
                w.U8(0, static_cast<std::uint8_t>(nOp));
                // Only the low byte of the value is sent; lua_LockSelect has already limited it to
                // 0..7.
                if (bWithValue) w.U8(1, static_cast<std::uint8_t>(nValue));
              },
              login_msg::kMsgBufferSize);
}

void CTeamPWorld::SendConfirm() {
  // The team state is read when the spin has ended, not when it began, so a team that has left
  // this state meanwhile sends no confirmation.
  if (m_pTeamLogic == nullptr || m_pTeamLogic->GetState() != kTeamStateAtNpc) return;
  CRealmworks* pHub = Hub();
  INPCSystem* pNpc = pHub != nullptr ? pHub->GetNpcModule() : nullptr;
  if (pNpc == nullptr) return;
  const std::int32_t nNpcId = pNpc->GetOpenNpcId();
  SendRequest(m_pNet, hub_msg::kMsgPWorld,
              [&](CByteWriter& w) {
                w.U8(0, kOpConfirm);
                w.I32(1, nNpcId);
              },
              login_msg::kMsgBufferSize);
}

// ---- replies

void CTeamPWorld::OnTeamMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kTeamPWorldReplySize);
  // A failed result is dropped without a tip here, unlike in OnPWorldMsg.
  if (!reply.Has(0, kTeamAtType + 1) || reply.I16(0) != 0) return;
  switch (reply.U8(kTeamAtType)) {
    // These types only trigger a refresh: the list is rebuilt from the team module, not from the
    // payload.
    case 4: case 9: case 11: case 12:
      ShowTeamMates();
      break;
    case 8: {
      IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
      const bool bOwn = pMain != nullptr && reply.I64(kTeamAtPlayer) == pMain->GetGid();
      if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiOwnPlayer, "%d ", bOwn ? 1 : 0);
      break;
    }
    default:
      break;
  }
}

void CTeamPWorld::OnPWorldMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  const int nResult = reply.I16(0);
  if (nResult != 0) {
    if (m_pTips != nullptr) m_pTips->ShowRemind(nResult, 0);
    return;
  }
  switch (reply.U8(kAtType)) {
    case 28: {
      // A set bit in the reply means 0 in m_anLocks, hence the inversion: 0x7D leaves only bit 1
      // set among the low seven, so m_anLocks[1] becomes 1 and the others 0.
      const std::uint32_t nLocked = ~static_cast<std::uint32_t>(reply.I32(kAtData));
      for (int i = 0; i < kLockCount; ++i) m_anLocks[i] = static_cast<std::int32_t>((nLocked >> i) & 1u);
      // The event carrying the seven values goes last, after the two that carry only their kind.
      FireLocks(kLocksSpin);
      FireLocks(kLocksCleared);
      FireLocks(kLocksAll);
      break;
    }
    case 29:
      FireLocks(kLocksSpin);
      // The position byte is unsigned: a signed one would never match.
      StartSpin(kSpinTotalMs, reply.U8(kAtData) % kPositions);
      break;
    case 30: {
      const std::int64_t nId = reply.I64(kAtData);
      for (stSlot& slot : m_aSlots) {
        // Empty slots have id 0, so the first test keeps a reply with id 0 from writing into them.
        if (slot.nId != 0 && slot.nId == nId) slot.nValue = reply.I32(kAtSlotValue);
      }
      ShowTeamMates();
      break;
    }
    case 31:
      FireLocks(kLocksCleared);
      break;
    default:
      break;
  }
}

void CTeamPWorld::FireLocks(int nKind) {
  if (m_pUI == nullptr) return;
  if (nKind != kLocksAll) {
    m_pUI->FireUIEvent(kUiLocks, "%d", nKind);
    return;
  }
  const std::int32_t* l = m_anLocks;
  m_pUI->FireUIEvent(kUiLocks, "%d ,%d,%d,%d,%d,%d,%d,%d,%d", 1, MayStart() ? 1 : 0, l[0], l[1], l[2], l[3], l[4],
                     l[5], l[6]);
}

// ---- the party

bool CTeamPWorld::MayStart() {
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  if (pMain == nullptr || m_pTeamLogic == nullptr) return false;
  ITeam* pTeam = m_pTeamLogic->GetTeam();
  if (pTeam == nullptr || pTeam->GetMemberCount() < 1) return false;
  // In an inactive team any player may start; in an active one only the leader may.
  if (pTeam->IsActive() == 0) return true;
  ITeamMember* pOwn = pTeam->GetMember(pMain->GetId());
  return pOwn != nullptr && pOwn->IsLeader();
}

void CTeamPWorld::ShowTeamMates() {
  ITeam* pTeam = m_pTeamLogic != nullptr ? m_pTeamLogic->GetTeam() : nullptr;
  // Players no longer in the party leave their slot; the later ones move up.
  int nKept = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    const stSlot& slot = m_aSlots[i];
    if (slot.nId == 0 || pTeam == nullptr || !pTeam->HasMember(slot.nId)) continue;
    // The whole slot moves, so the value stays with its player: if the second of three leaves, the
    // third moves to index 1 and index 2 is cleared below. Without a team every slot is cleared.
    if (nKept != i) m_aSlots[nKept] = slot;
    ++nKept;
  }
  for (int i = nKept; i < kSlotCount; ++i) m_aSlots[i] = stSlot{};
  // Then every other member has its slot, with its current name.
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  const int nMembers = pTeam != nullptr ? pTeam->GetMemberCount() : 0;
  for (int i = 0; i < nMembers; ++i) {
    ITeamMember* pMember = pTeam->GetMemberAt(i);
    if (pMember == nullptr) continue;
    const std::int64_t nId = pMember->GetUniqueKey();
    if (nId == 0 || (pMain != nullptr && nId == pMain->GetGid())) continue;
    stSlot* pSlot = nullptr;
    // A player's existing slot is looked for first, so the value survives a refresh. Only a
    // newcomer takes the first empty slot, with the value -1.
    for (stSlot& slot : m_aSlots) {
      if (slot.nId == nId) pSlot = &slot;
    }
    for (stSlot& slot : m_aSlots) {
      if (pSlot == nullptr && slot.nId == 0) {
        pSlot = &slot;
        slot.nId = nId;
      }
    }
    // With all four slots taken, a further member is not shown.
    if (pSlot == nullptr) continue;
    // The limit of 31 bytes leaves room for the terminator, and the cut must not split a two-byte
    // GBK character.
    const std::string_view name = GbkWholePrefix(pMember->GetName() != nullptr ? pMember->GetName() : "",
                                                 kNameSize - 1);
    std::memset(pSlot->szName, 0, sizeof pSlot->szName);
    std::memcpy(pSlot->szName, name.data(), name.size());
  }
  if (m_pUI == nullptr) return;
  std::string names[kSlotCount];
  // The names stand between single quotes in the event's arguments, where a bare quote would end
  // the text early. The strings must outlive the call that takes their pointers.
  for (int i = 0; i < kSlotCount; ++i) names[i] = EscapeScriptText(m_aSlots[i].szName);
  m_pUI->FireUIEvent(kUiTeamMates, "'%s', %d , '%s', %d , '%s', %d , '%s', %d", names[0].c_str(),
                     m_aSlots[0].nValue, names[1].c_str(), m_aSlots[1].nValue, names[2].c_str(), m_aSlots[2].nValue,
                     names[3].c_str(), m_aSlots[3].nValue);
}

// ---- the spin

void CTeamPWorld::StartSpin(int nTotalMs, int nTarget) {
  // A total of 10000 gives 6000 ms of spin-up and keeps 4000 ms for reaching the target and
  // pausing on it. The counter is not reset, so the spin goes on from the last position.
  if (nTotalMs < kSpinMinMs) return;
  m_nRunState = kSpinning;
  m_nTotalMs = nTotalMs;
  m_nSpinUpMs = nTotalMs - kSpinMinMs;
  m_nPeriodMs = kFirstPeriodMs;
  m_nTarget = nTarget;
}

void CTeamPWorld::Update(int nElapsedMs) {
  if (m_nRunState == kIdle || nElapsedMs < 0) return;
  if (m_nRunState == kStopped && nElapsedMs >= m_nTotalMs) {
    // The state turns idle before the confirmation is sent, so one spin confirms once.
    m_nRunState = kIdle;
    m_nTotalMs = 0;
    SendConfirm();
    return;
  }
  if (m_nTotalMs >= nElapsedMs) m_nTotalMs -= nElapsedMs;
  // Saturates rather than wrapping after weeks of a scripted run.
  m_nAccumMs = m_nAccumMs > INT32_MAX - nElapsedMs ? INT32_MAX : m_nAccumMs + nElapsedMs;
  if (m_nRunState == kStopped) return;
  if (m_nRunState == kSpinning) {
    if (m_nSpinUpMs > nElapsedMs) {
      m_nSpinUpMs -= nElapsedMs;
    } else if (m_nCounter % kPositions == m_nTarget && m_nAccumMs >= m_nPeriodMs) {
      // The stop waits for a full period, so the target appears at the same pace as other
      // positions. At 450 ms a step, five positions take about 2250 ms, within the 4000 kept back.
      m_nRunState = kStopped;
      m_nSpinUpMs = 0;
      // The second argument marks the final position; ordinary steps send the position alone.
      if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiSpinStep, "%d ,%d", m_nCounter % kPositions, 1);
      return;
    }
  }
  if (m_nPeriodMs > 0 && m_nAccumMs >= m_nPeriodMs) {
    // The remainder is kept so the pace does not drift. A long call still makes a single step: 340
    // ms at a period of 150 leaves 40.
    m_nAccumMs %= m_nPeriodMs;
    // The spin slows from 150 through 210, 270, 330 and 390 to 450, where another 60 would pass
    // the limit. A scripted run keeps its period.
    if (m_nRunState == kSpinning && m_nPeriodMs + kPeriodStepMs < kPeriodBelowMs) m_nPeriodMs += kPeriodStepMs;
    if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiSpinStep, "%d", m_nCounter % kPositions);
    m_nCounter = m_nCounter == INT32_MAX ? 0 : m_nCounter + 1;
  }
}

// ---- script functions

int CTeamPWorld::lua_UpdateTeamMateInfo(lua_State*) {
  if (CTeamPWorld* p = GetSingleton()) p->ShowTeamMates();
  return 0;
}

int CTeamPWorld::lua_LockSelect(lua_State* L) {
  CTeamPWorld* p = GetSingleton();
  const lua_Integer n = lua_tointeger(L, 1);
  // The range is checked before the cast, so a large script number cannot be narrowed into a valid
  // selection.
  if (p != nullptr && n >= 0 && n < kLockSelections) p->SendSimple(kOpLock, static_cast<int>(n), true);
  return 0;
}

int CTeamPWorld::lua_StartPWorld(lua_State*) {
  if (CTeamPWorld* p = GetSingleton()) p->SendSimple(kOpStart, 0, false);
  return 0;
}

int CTeamPWorld::lua_StartRun(lua_State* L) {
  CTeamPWorld* p = GetSingleton();
  if (p == nullptr) return 0;
  if (lua_toboolean(L, 1) != 0) {
    // This run has no target and steps until the script ends it or a spin takes over.
    p->m_nRunState = kScripted;
    p->m_nPeriodMs = kFirstPeriodMs;
  } else {
    // This also cancels a spin or its closing pause, and then no confirmation is sent.
    p->m_nRunState = kIdle;
  }
  return 0;
}
