/*
 * Runs the survival arena for the local player, from recognising its map to restoring the normal
 * state afterwards. Event handlers mostly record what happened. Entering and leaving are only
 * marked as pending, and Update carries them out once the UI is in its game state. Server messages
 * fill m_stStats, and a UI event tells the scripts to read it again through the functions
 * registered in OnInit. Entry also needs the end-time message, which is accepted only after the
 * map load has set m_bInMap.
 */
#include "instances/activities/survivor/Survivor.h"

#include <algorithm>

#include "framework/Helpers.h"
#include "host/core/HostObject.h"
#include "host/world/World.h"
#include "framework/Request.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/GameState.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "protocol/activities/PanelNames.h"
#include "protocol/activities/SurvivorNames.h"
#include "protocol/hub/Messages.h"

namespace {
namespace names = survivor_names;
using namespace survivor_msg;

constexpr int kPendingNone = 0, kPendingEnter = 1, kPendingLeave = 2;
// The UI state test compares the first six characters.
constexpr std::size_t kStateNameLength = 6;

// nParam2 holds the address of the message body. A null event and a zero parameter both give null,
// so callers need a single test.
const void* Body(stEvent* pEvent) { return pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr; }
}  // namespace

// Defined in SurvivorScript.cpp and declared here so that OnInit can register their addresses.
int SurvivorIsInMap(lua_State* L);
int SurvivorGetProgress(lua_State* L);
int SurvivorGetStatistics(lua_State* L);
int SurvivorAction(lua_State* L);
int SurvivorGetEndFlag(lua_State* L);

int CSurvivor::s_nArenaNumber = 0;

MV_BEGIN_EVENT_MAP(CSurvivor)
  MV_EVENT(2, 1, &CSurvivor::OnInit)
  MV_EVENT(2, 4, &CSurvivor::OnRelease)
  MV_EVENT(2700, 112, &CSurvivor::OnArenaMessage)
  MV_EVENT(3900, 2, &CSurvivor::OnConfirm)
  MV_EVENT(2700, 15, &CSurvivor::OnActionNotice)
  MV_EVENT(2600, 1155, &CSurvivor::OnStatsChanged)
  MV_EVENT(3500, 103, &CSurvivor::OnMapLoaded)
  MV_EVENT(3500, 101, &CSurvivor::OnMapLoaded)
  MV_EVENT(2700, 2708, &CSurvivor::OnReconnected)
  MV_EVENT(2700, 29, &CSurvivor::OnBuffList)
MV_END_EVENT_MAP()

void CSurvivor::FindReferences(IKernel* pKernel) {
  // Lookups may leave a pointer null, so the code using one tests it first or relies on its caller
  // having done so.
  IModuleMgr* pMgr = pKernel != nullptr ? pKernel->GetModuleMgr() : nullptr;
  m_pGameUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_pScript = FindModuleQuiet<IScript>(pMgr, MV_KEY(kScript));
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pMgr, MV_KEY(kRemindSystem));
  m_pResourceMgr = FindModuleQuiet<IResourceMgr>(pMgr, MV_KEY(kResourceMgr));
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pMgr, MV_KEY(kActorMgr));
  m_pRoleSwitch = FindModuleQuiet<IRoleSwitch>(pMgr, MV_KEY(kRoleSwitch));
  m_pItemwise = FindModuleQuiet<IItemwise>(pMgr, MV_KEY(kItemwise));
  m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pMgr, MV_KEY(kLoginMgr));
  m_pEffectMgr = FindModuleQuiet<IEffectMgr>(pMgr, MV_KEY(kEffectMgr));
  // The scene attach module is reached through the module directory, not through the manager
  // itself.
  auto* pDirectory = pMgr != nullptr ? HostObjectAs<IModuleDirectory>(pMgr->FindObject(MV_KEY(kModuleDirectory))) : nullptr;
  m_pSceneAttach = pDirectory != nullptr ? ModuleAs<ISceneAttach>(pDirectory->FindModule(MV_KEY(kSceneAttach))) : nullptr;
  m_pSync = FindModuleQuiet<ISync>(pMgr, MV_KEY(kSync));
}

// The references come first: registration needs the UI, and reading the roles needs two of the
// other modules.
int CSurvivor::OnInit(stEvent*) {
  FindReferences(GetKernel());
  if (m_pGameUI != nullptr) {
    const int nId = GetId();
    m_pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnIsInMap), &SurvivorIsInMap, nId);
    m_pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnGetProgress), &SurvivorGetProgress, nId);
    m_pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnGetStatistics), &SurvivorGetStatistics, nId);
    m_pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnAction), &SurvivorAction, nId);
    m_pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnGetEndFlag), &SurvivorGetEndFlag, nId);
  }
  // LoadRoles uses both pointers without testing them all the way through, so this condition is
  // its precondition.
  if (m_pResourceMgr != nullptr && m_pRoleSwitch != nullptr) LoadRoles();
  return 0;
}

int CSurvivor::OnRelease(stEvent*) {
  // Removes the script functions by the same module id that OnInit registered them under.
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  return 0;
}

// The arena's events without arguments (an empty text).
void CSurvivor::FireUi(int nEvent) {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(nEvent, "%s", "");
}

// Shared by the confirmed dialog and the script action. The body is two bytes, the group and then
// the operation.
void CSurvivor::RequestTakePart() {
  SendRequest(m_pLoginMgr, activity_msg::kMsgActivity,
              [](CByteWriter& w) { w.U8(0, kGroupTakePart).U8(1, kTakePartOp); });
}

// Only notes the change; the visible work waits for Update. A leave noted before a pending enter
// has run replaces it, so Leave then runs without Enter.
int CSurvivor::OnMapLoaded(stEvent* pEvent) {
  if (pEvent == nullptr) return 0;
  if (m_bInMap) {
    // An arena following an arena is left, not entered.
    m_nPending = kPendingLeave;
    m_bInMap = false;
    s_nArenaNumber = 0;
    return 0;
  }
  const int nMapId = static_cast<int>(pEvent->nParam2);
  // The last four digits are the number within the map type: 30006 gives 6. Ids up to 10000 give
  // 0, which is no arena.
  const int nNumber = nMapId > 10000 ? nMapId % 10000 : 0;
  if (nNumber != kArenaNumberA && nNumber != kArenaNumberB) return 0;
  m_bInMap = true;
  m_nPending = kPendingEnter;
  s_nArenaNumber = nNumber;
  if (m_pActorMgr != nullptr) m_pActorMgr->PrepareActor(m_pActorMgr->GetMainActor());
  return 0;
}

int CSurvivor::OnReconnected(stEvent*) {
  // A reconnect counts as leaving even when no arena was active, so arena mode cannot outlast the
  // old connection.
  m_nPending = kPendingLeave;
  m_bInMap = false;
  s_nArenaNumber = 0;
  return 0;
}

bool CSurvivor::InGameState() { return activity::InGameState(m_pGameUI, kStateNameLength); }

int CSurvivor::Update(unsigned) {
  // Enter passes the key time to the UI, so it must wait for the end-time message as well as for
  // the game state.
  if (m_nPending == kPendingEnter && m_bEndTimeKnown && m_pGameUI != nullptr && InGameState()) {
    Enter();
    m_nPending = kPendingNone;
    // This entry has used up the end time; the next one waits for another message.
    m_bEndTimeKnown = false;
  }
  if (m_nPending == kPendingLeave && m_pGameUI != nullptr && InGameState()) {
    Leave();
    m_nPending = kPendingNone;
  }
  return 0;
}

// Relies on Update having tested m_pGameUI. The role is refreshed even without the itemwise
// module, but the rest is then skipped.
void CSurvivor::Enter() {
  UpdateRole();
  if (m_pItemwise == nullptr) return;
  m_pItemwise->SetRaceMode(true);
  m_pItemwise->SetRaceMode2(true);
  FireUi(kUiEnter);
  m_pGameUI->FireUIEvent(kUiKeyTime, UnscrambleText(names::kFmtKeyTimeEntry), kKeyTimeOnEntry, m_nKeyTime);
  if (m_pActorMgr == nullptr) return;
  m_pActorMgr->SetPlayerDisplay(0);
  const int nCount = m_pActorMgr->GetActorCount(kPlayersMask, 0, 0);
  for (int i = 0; i < nCount; ++i) {
    if (IActor* pActor = m_pActorMgr->GetActorAt(i)) pActor->SetDisplayFlag(0);
  }
}

// Every step is undone with its own module: a missing one skips only its
// step, so the race modes never stay on and the arena's screens and
// statistics always close.
void CSurvivor::Leave() {
  if (m_pRoleSwitch != nullptr) m_pRoleSwitch->ResetRole();
  if (m_pItemwise != nullptr) {
    m_pItemwise->SetRaceMode(false);
    m_pItemwise->SetRaceMode2(false);
  }
  if (IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr) {
    // The avatar carries a display flag of its own, so both it and the actor are switched back on.
    if (IActorAvatar* pAvatar = pMain->GetAvatar()) pAvatar->SetDisplayFlag(1);
    pMain->SetDisplayFlag(1);
  }
  FireUi(kUiLeave);
  s_nArenaNumber = 0;
  // Clearing the role key and level lets the next arena apply its role anew, and the streak
  // baseline returns to 0. The end flag is not part of the statistics and keeps its last value.
  m_stStats = stSurvivorStats();
}

// Returns 0 for a message that is ignored or cannot be used, and 1 otherwise, unknown operations
// included.
int CSurvivor::OnArenaMessage(stEvent* pEvent) {
  const void* pBody = Body(pEvent);
  if (!m_bInMap || pBody == nullptr) return 0;
  const CByteReader body(pBody, kArenaReplySize);
  stSurvivorStats& s = m_stStats;
  switch (body.I8(0)) {
    case kOpStatistics: {
      s.nPointsA = body.U16(kStatAtPointsA);
      s.nPointsB = body.U16(kStatAtPointsB);
      s.nStatC = body.U16(kStatAtC);
      s.nStatD = body.U16(kStatAtD);
      s.nStatG = std::max(body.I32(kStatAtG), 0);
      // The raw value is kept for the test below: -3 is stored as 0 but still fires the key time
      // event.
      const std::int32_t nF = body.I32(kStatAtF);
      s.nStatF = std::max(nF, 0);
      s.nStatE = body.I8(kStatAtE);
      // Runs before the UI event, so a script answering it reads the new role level.
      UpdateRole();
      FireUi(kUiStatistics);
      if (nF != 0 && m_pGameUI != nullptr) {
        m_pGameUI->FireUIEvent(kUiKeyTime, UnscrambleText(names::kFmtOneInt), kKeyTimeStatistics);
      }
      return 1;
    }
    case kOpCounters:
      s.nCounter1 = body.I32(kCountersAtFirst);
      s.nCounter2 = body.I32(kCountersAtSecond);
      // The current streak is the counter's growth since the last death. With 12 now and 5 at
      // death it is 7, and a best of 9 stays. The 64-bit negation cannot overflow.
      s.nBestStreak = std::max(s.nBestStreak, activity::AddClamped(s.nCounter1, -std::int64_t{s.nCounterAtDeath}));
      FireUi(kUiStatistics);
      return 1;
    case kOpEndTime: {
      m_nEndFlag = body.U8(kEndAtFlag) == 1 ? 1 : 0;
      const std::int32_t nEnd = body.I32(kEndAtTime);
      // Without a clock the key time cannot be worked out, so a pending entry keeps waiting. The
      // end flag above has already been updated.
      if (m_pSync == nullptr) return 0;
      std::int64_t nNow = 0, nMicro = 0;
      m_pSync->GetServerTime(&nNow, &nMicro, 0);
      // In 64 bits: an end time and a clock far apart stay a valid int.
      m_nKeyTime = nEnd == kEndUnknown ? kKeyTimeMargin : activity::AddClamped(kKeyTimeMargin, std::int64_t{nEnd} - nNow);
      // A low value is only logged; it is still kept and shown on entry.
      if (m_nKeyTime < 1) {
        IKernel* pKernel = GetKernel();
        if (ILogger* pLogger = pKernel != nullptr ? pKernel->GetLogger() : nullptr) {
          pLogger->Write(2, __FILE__, __LINE__, UnscrambleText(names::kFmtKeyTimeLow), m_nKeyTime);
        }
      }
      m_bEndTimeKnown = true;
      return 1;
    }
    default:
      return 1;
  }
}

// Answers the dialog that Act opens with the same remind id; other dialogs and other buttons are
// ignored.
int CSurvivor::OnConfirm(stEvent* pEvent) {
  if (pEvent != nullptr && pEvent->nParam1 == kConfirmRemind && pEvent->nParam2 == kConfirmYes) RequestTakePart();
  return 0;
}

int CSurvivor::OnActionNotice(stEvent* pEvent) {
  const void* pBody = Body(pEvent);
  if (!m_bInMap || pBody == nullptr) return 0;
  const CByteReader body(pBody, hub_msg::kMiscReplySize);
  // Only a death notice of the action group with result 0 goes further.
  if (body.I8(0) != kGroupAction || body.U8(kActionAtNotice) != kNoticeDied || body.I16(kActionAtResult) != 0) return 0;
  IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetActor(body.I32(kActionAtActor)) : nullptr;
  // Deaths of other characters must not touch the player's statistics.
  if (pActor == nullptr || !pActor->IsSelf()) return 0;
  OnDied();
  return 0;
}

// With a revive item in the bag a revive is requested and no death is counted; without one the
// death count rises. Both ways then close the current streak.
void CSurvivor::OnDied() {
  if (m_pItemwise == nullptr) return;
  int nCell = 0;
  stSurvivorStats& s = m_stStats;
  if (m_pItemwise->FindBagItem(kReviveItem, nullptr, &nCell)) {
    if (m_pGameUI == nullptr) return;
    m_pGameUI->FireUIEvent(kUiRevive, UnscrambleText(names::kFmtOneInt), 0);
    if (m_pActorMgr == nullptr || m_pActorMgr->GetMainActor() == nullptr || m_pLoginMgr == nullptr) return;
    SendRequest(m_pLoginMgr, kMsgMisc, [](CByteWriter& w) { w.U8(0, kGroupRevive); });
  } else {
    s.nDeaths = activity::AddClamped(s.nDeaths, 1);
  }
  // Must run before the baseline moves, or the difference would be 0. With a counter of 12 and a
  // baseline of 5 the streak is 7, and the next one starts from 12.
  s.nBestStreak = std::max(s.nBestStreak, activity::AddClamped(s.nCounter1, -std::int64_t{s.nCounterAtDeath}));
  s.nCounterAtDeath = s.nCounter1;
  FireUi(kUiStatistics);
}

int CSurvivor::OnStatsChanged(stEvent*) {
  if (!m_bInMap) return 0;
  UpdateRole();
  FireUi(kUiStatistics);
  return 0;
}

// The role comes from the level of a buff, so a new buff list for the player may change it.
int CSurvivor::OnBuffList(stEvent* pEvent) {
  const void* pBody = Body(pEvent);
  if (pBody == nullptr || m_pActorMgr == nullptr) return 0;
  const int nActorId = CByteReader(pBody, panel_msg::kBuffListSize).I32(panel_msg::kBuffAtActor);
  // Actor id 0 is the player's own list here.
  IActor* pActor = nActorId == 0 ? m_pActorMgr->GetMainActor() : m_pActorMgr->GetActor(nActorId);
  if (pActor == nullptr || !pActor->IsSelf() || !m_bInMap) return 0;
  UpdateRole();
  FireUi(kUiStatistics);
  return 0;
}

MV_MODULE_FACTORY(CSurvivor, CreateSurvivor)
