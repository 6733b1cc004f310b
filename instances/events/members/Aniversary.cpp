/*
 * Runs a game of colour items that lock onto the player's camp colour, driven by the script, the
 * server's replies and the update tick. The script sets the positions, opens the game and starts a
 * round. Update then shuffles the unlocked items and sends a request about once a second, until a
 * reply fixes how many are locked or sends them flying to the target. Replies report back to the
 * script through one UI event whose first number tells the cases apart. Positions and timers are
 * shared by the process; colours and locks belong to the object.
 */
#include "instances/events/members/Aniversary.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/Helpers.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kUpdateSkillMind = 631;
constexpr int kFewLockedRemind = 25079;
constexpr int kRequestEveryMs = 1000;
constexpr int kFlightFrames = 50;
constexpr int kGlowOffsetX = 16, kGlowOffsetY = 45;
constexpr int kXpTable = 73, kXpRow = 3249;
constexpr std::size_t kXpAtEntries = 8;
// The highest entry read starts at byte 8 + 4 * 149 = 604.
constexpr int kXpLastEntry = 149;

// Request kinds of the script and the replies.
enum : int { kKindStop = 0, kKindStopFlagged = 1, kKindStopPlain = 2, kKindFinish = 3, kKindOpen = 4 };

// Drawing uses an item's colour as the index here, so the order must follow the colour constants.
const char* const kColourImages[] = {
    "Res\\UIRes\\Activities\\Aniversary\\red.gsa",
    "Res\\UIRes\\Activities\\Aniversary\\yellow.gsa",
    "Res\\UIRes\\Activities\\Aniversary\\blue.gsa",
    "Res\\UIRes\\Activities\\Aniversary\\def.gsa",
};
// Indexed by the player's colour, which is never neutral, so three files are enough.
const char* const kGlowFiles[] = {"TX61_31173.eff", "TX62_31173.eff", "TX60_31173.eff"};

struct stItemPoint {
  int x = 0;
  int y = 0;
};

// Process-wide, set by the script: where each item starts and where the
// locked ones fly to; and the two animation counters.
stItemPoint g_start[CAniversary::kItems];
stItemPoint g_target;
int g_nRequestMs = 0;
int g_nFlightFrame = 0;

// Callers add in long long and narrow here, so extreme script coordinates stop at the int limits
// instead of overflowing.
int Clamped(long long n) { return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)); }

// A camp index outside the game's three camps counts as the first.
int ColourOfCamp(int nCampIndex) {
  return nCampIndex >= 1 && nCampIndex <= 3 ? nCampIndex - 1 : CAniversary::kRed;
}
}  // namespace

CAniversary::CAniversary() {}
CAniversary::~CAniversary() {}

void CAniversary::Init() {
  m_pRenderer = hub_services::Renderer();
  // Emptied first, so a repeated Init adds the pictures at the same indices again.
  m_colours.Release();
  for (const char* szPath : kColourImages) m_colours.Add(m_pRenderer, szPath);
  for (stMindItem& item : m_items) {
    item.nColour = kNeutral;
    item.bLocked = 0;
  }
  m_pEffects = hub_services::Effects();
  ReadAwardItems();
}

// The glow would play on after the hub stopped.
void CAniversary::Release() {
  m_glow.Stop(m_pEffects);
  m_colours.Release();
}

// The buffer is cleared first, so bytes a kind does not set go out as zero. Kinds 1 and 2 share
// one operation and differ only in the flag byte.
void CAniversary::SendMindRequest(int nKind) {
  CEventRequest request(hub_services::Net(), true);
  CByteWriter& body = request.Body();
  body.U8(0, events_msg::kGroupMind);
  switch (nKind) {
    case kKindStop: request.GroupOp(events_msg::kGroupMind, events_msg::kMindStop); break;
    case kKindStopFlagged:
      request.GroupOp(events_msg::kGroupMind, events_msg::kMindStopFlagged);
      body.U8(events_msg::kMindReqAtFlag, 1);
      break;
    case kKindStopPlain:
      request.GroupOp(events_msg::kGroupMind, events_msg::kMindStopFlagged);
      body.U8(events_msg::kMindReqAtFlag, 0);
      break;
    case kKindFinish: request.GroupOp(events_msg::kGroupMind, events_msg::kMindFinish); break;
    case kKindOpen: request.GroupOp(events_msg::kGroupMind, events_msg::kMindOpen); break;
    default: break;
  }
  request.Send(events_msg::kMsgActivity);
}

void CAniversary::ShowGame(bool bShow) {
  if (!bShow) {
    // Closing is local: the idle state ends the periodic requests and nothing is sent to the
    // server.
    m_nState = kStateIdle;
    m_glow.Stop(m_pEffects);
    return;
  }
  // Set before StartGlow, which picks its file by this colour. Without an actor the previous
  // colour stays.
  if (IActor* pActor = hub_services::MainActor()) m_nPlayerColour = ColourOfCamp(pActor->GetCampIndex());
  SendMindRequest(kKindOpen);
  StartGlow();
}

void CAniversary::StartGlow() {
  stEffectStart start;
  start.szFile = kGlowFiles[m_nPlayerColour];
  start.nLoop = 1;
  start.nScale = 80;
  m_glow.Restart(m_pEffects, start);
}

// Kind 0 starts with every item free, while 1 and 2 hold the items already in the player's colour
// and shuffle the rest. Kind 3 only asks the server; the flight begins when its reply arrives.
void CAniversary::BeginMind(int nKind) {
  switch (nKind) {
    case 0:
      for (stMindItem& item : m_items) item.bLocked = 0;
      m_nState = kStateFree;
      break;
    case 1:
    case 2:
      for (stMindItem& item : m_items) {
        if (item.nColour == m_nPlayerColour) item.bLocked = 1;
      }
      m_nState = nKind;
      break;
    case 3: SendMindRequest(kKindFinish); break;
    default: break;
  }
}

void CAniversary::Update(int nElapsedMs) {
  // Covers the shuffling states 0 to 2. An idle game matches neither branch and does nothing.
  if (m_nState >= kStateFree && m_nState < kStateFlying) {
    ChangeColours(nElapsedMs);
  } else if (m_nState == kStateFlying) {
    Fly();
  }
}

void CAniversary::ChangeColours(int nElapsedMs) {
  g_nRequestMs = Clamped(static_cast<long long>(g_nRequestMs) + nElapsedMs);
  if (g_nRequestMs >= kRequestEveryMs) {
    // Time beyond the second is dropped: 1700 ms gives one request and counting restarts at 0.
    g_nRequestMs = 0;
    // States 0, 1 and 2 ask with the request kinds of the same numbers.
    SendMindRequest(m_nState);
  }
  for (stMindItem& item : m_items) {
    if (item.bLocked != 0) continue;
    // Moves one or two colours on and wraps to red on reaching neutral, so a shuffled item is
    // never left neutral. This runs on every update, not just when a request goes out.
    const int nNext = item.nColour + 1 + RandomRange(0, 1);
    item.nColour = nNext >= kNeutral ? kRed : nNext;
  }
}

// Counted in frames: the flight takes as many updates whatever their length.
void CAniversary::Fly() {
  // Updates 1 to 49 move the items; the 50th ends the flight and puts them back at their starts,
  // asking the server for fresh values.
  if (++g_nFlightFrame >= kFlightFrames) {
    g_nFlightFrame = 0;
    m_nState = kStateIdle;
    SendMindRequest(kKindOpen);
    ResetItems();
    if (IGameUI* pUI = hub_services::UI()) pUI->FireUIEvent(kUpdateSkillMind, "%d", 5);
    return;
  }
  for (int i = 0; i < kItems; ++i) {
    stMindItem& item = m_items[i];
    if (item.bLocked == 0) continue;
    const long long nStartX = g_start[i].x, nStartY = g_start[i].y;
    // Multiplied before dividing to keep the precision: from 100 to 200 at frame 25 gives 100 + 25
    // * 100 / 50 = 150.
    item.x = Clamped(nStartX + g_nFlightFrame * (g_target.x - nStartX) / kFlightFrames);
    item.y = Clamped(nStartY + g_nFlightFrame * (g_target.y - nStartY) / kFlightFrames);
  }
}

void CAniversary::ResetItems() {
  for (int i = 0; i < kItems; ++i) {
    m_items[i].nColour = kNeutral;
    m_items[i].bLocked = 0;
    m_items[i].x = g_start[i].x;
    m_items[i].y = g_start[i].y;
  }
}

int CAniversary::LockedCount() const {
  return static_cast<int>(std::count_if(std::begin(m_items), std::end(m_items),
                                        [](const stMindItem& item) { return item.bLocked != 0; }));
}

// Brings the number of locked items up to nCount by locking random free ones. It never unlocks, so
// a count at or below the present one adds no locks.
void CAniversary::ApplyLockCount(int nCount) {
  std::vector<int> unlocked;
  for (int i = 0; i < kItems; ++i) {
    if (m_items[i].bLocked == 0) unlocked.push_back(i);
  }
  if (unlocked.empty()) return;
  // The count includes the items locked already.
  const long long nUnlocked = static_cast<long long>(unlocked.size());
  // The total less those locked already: a count of 3 with 1 locked leaves 2 to lock.
  long long nToLock = nUnlocked == kItems ? nCount : nCount + nUnlocked - kItems;
  for (; nToLock > 0 && !unlocked.empty(); --nToLock) {
    const std::size_t nPick = static_cast<std::size_t>(RandomRange(0, static_cast<int>(unlocked.size()) - 1));
    stMindItem& item = m_items[unlocked[nPick]];
    item.nColour = m_nPlayerColour;
    item.bLocked = 1;
    // Removed so that no item is drawn twice; what is left afterwards are the free items.
    unlocked.erase(unlocked.begin() + static_cast<std::ptrdiff_t>(nPick));
  }
  // The two colours other than the player's, in ascending order.
  int anOther[2] = {};
  for (int nColour = kRed, n = 0; nColour <= kBlue; ++nColour) {
    if (nColour != m_nPlayerColour) anOther[n++] = nColour;
  }
  // Free items must not show the player's colour, because BeginMind locks by colour and would hold
  // more than the server counted.
  for (int i : unlocked) m_items[i].nColour = anOther[RandomRange(0, 1)];
}

int CAniversary::ExperienceFor(int nLocked) const {
  IResourceMgr* pTables = hub_services::Tables();
  IRecordTable* pTable = pTables != nullptr ? pTables->GetTable(kXpTable) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(kXpRow, 4) : nullptr;
  if (pRow == nullptr || pTable->GetRowSize() <= 0) return 0;
  // The server's count is signed: only the row's entries are read.
  const std::size_t nEntry = static_cast<std::size_t>(std::clamp(nLocked, 0, kXpLastEntry));
  return CByteReader(pRow, static_cast<std::size_t>(pTable->GetRowSize())).I32(kXpAtEntries + 4 * nEntry);
}

void CAniversary::OnMindReply(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0) return;
  if (!AcceptResult(hub_services::Tips(), ReplyResult(body))) {
    // A refused request ends the round, which also stops the requests each second.
    m_nState = kStateIdle;
    return;
  }
  IGameUI* pUI = hub_services::UI();
  switch (body.U8(events_msg::kMindAtOp)) {
    case events_msg::kMindOpen: {
      const std::int32_t nInProgress = body.I32(events_msg::kMindAtInProgress);
      int nLocked = 0;
      // A round in progress takes its lock count from the server; otherwise the items are cleared
      // for a new one.
      if (nInProgress != 0) {
        nLocked = body.I32(events_msg::kMindAtLocked);
        ApplyLockCount(nLocked);
      } else {
        // Counted before the loop clears the locks, or the experience reported below would be that
        // of no locks.
        nLocked = LockedCount();
        for (stMindItem& item : m_items) {
          item.nColour = kNeutral;
          item.bLocked = 0;
        }
      }
      // Kept because the stop replies report these counters without reading them from their own
      // body.
      m_nFirstCounter = body.I32(events_msg::kMindAtFirstCounter);
      m_nSecondCounter = body.I32(events_msg::kMindAtSecondCounter);
      if (pUI != nullptr) {
        pUI->FireUIEvent(kUpdateSkillMind, "%d,%d,%d,%d,%d,%d,%d", 4, body.I32(events_msg::kMindAtValue),
                         m_nFirstCounter, m_nSecondCounter, ExperienceFor(nLocked), nInProgress, nLocked);
      }
      break;
    }
    // Only the state changes here; the following updates move the items.
    case events_msg::kMindFinish: m_nState = kStateFlying; break;
    case events_msg::kMindStop:
    case events_msg::kMindStopFlagged: {
      const int nCount = body.I8(events_msg::kMindAtCount);
      ApplyLockCount(nCount);
      // Idle keeps Update from shuffling the colours just assigned.
      m_nState = kStateIdle;
      if (nCount > 0) StartGlow();
      if (nCount <= 2) {
        if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowRemind(kFewLockedRemind, 0);
      }
      if (body.U8(events_msg::kMindAtOp) == events_msg::kMindStop) {
        if (pUI != nullptr) {
          pUI->FireUIEvent(kUpdateSkillMind, "%d,%d,%d,%d", 0, m_nFirstCounter, m_nSecondCounter, ExperienceFor(nCount));
        }
      } else {
        // Counted down locally and held at 0. Going from 2 to 1 sends a leading 1; going from 1 to
        // 0 sends 2.
        if (m_nSecondCounter > 0) --m_nSecondCounter;
        if (pUI != nullptr) {
          pUI->FireUIEvent(kUpdateSkillMind, "%d,%d,%d,%d", m_nSecondCounter > 0 ? 1 : 2, m_nSecondCounter,
                           nCount != kItems ? 1 : 0, ExperienceFor(nCount));
        }
      }
      break;
    }
    default: break;
  }
}

void CAniversary::OnDayChange() {
  // Only the script is told; the counters and items here stay as they are.
  if (IGameUI* pUI = hub_services::UI()) pUI->FireUIEvent(kUpdateSkillMind, "%d", -1);
}

int CAniversary::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  std::int32_t anOrigin[2];
  // The record begins with the widget's x and y, and all drawing is relative to them.
  std::memcpy(anOrigin, pRecord, sizeof anOrigin);
  const long long x0 = anOrigin[0], y0 = anOrigin[1];
  for (int i = 0; i < kItems; ++i) {
    const stMindItem& item = m_items[i];
    // Keeps the colour a valid picture index.
    if (item.nColour < kRed || item.nColour > kNeutral) continue;
    // Frame 1 is for colours other than the player's; neutral and matching items use frame 0.
    const bool bDimmed = item.nColour != kNeutral && item.nColour != m_nPlayerColour;
    // Pictures are drawn at their start points even during a flight. Only the glow below uses the
    // item's own position, which Fly moves.
    m_colours.Draw(static_cast<std::size_t>(item.nColour), Clamped(x0 + g_start[i].x), Clamped(y0 + g_start[i].y),
                   bDimmed ? 1 : 0);
  }
  if (!m_glow.IsPlaying()) return 1;
  for (const stMindItem& item : m_items) {
    if (item.bLocked != 0 && item.nColour == m_nPlayerColour) {
      m_glow.MoveTo(m_pEffects, Clamped(x0 + item.x + kGlowOffsetX), Clamped(y0 + item.y + kGlowOffsetY));
    }
  }
  return 1;
}

int CAniversary::lua_InitItemPos(lua_State* L) {
  CAniversary* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 3)) return 0;
  const int i = TruncatedIntArg(L, 1);
  const stItemPoint point{TruncatedIntArg(L, 2), TruncatedIntArg(L, 3)};
  // Index -1 sets the flight's target; other indices outside the items are ignored.
  if (i == -1) {
    g_target = point;
  } else if (i >= 0 && i < kItems) {
    g_start[i] = point;
    // The live position is set along with the start, so the glow is placed correctly before the
    // first flight or reset.
    pSelf->m_items[i].x = point.x;
    pSelf->m_items[i].y = point.y;
  }
  return 0;
}

int CAniversary::lua_ShowSkillMind(lua_State* L) {
  CAniversary* pSelf = GetSingleton();
  // Only 1 opens the game; another number closes it, while a wrong argument count does nothing.
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->ShowGame(TruncatedIntArg(L, 1) == 1);
  return 0;
}

int CAniversary::lua_BeginMind(lua_State* L) {
  CAniversary* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->BeginMind(TruncatedIntArg(L, 1));
  return 0;
}
