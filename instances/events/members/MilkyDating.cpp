/*
 * Shows an evening scene of beans, a flash and an overlay while the event is on, and exchanges
 * bean data with the server. Update re-tests map, date and hour about every 5 seconds and sets
 * m_bActive, which gates the effects there and the beans in OnDrawWidget. Init loads the pictures
 * before it lays out the scene, and scripts repeat the layout through lua_ResizeGame. Query and
 * pick calls only send; the reply reaches the UI later as one text event. Timers, flash handle and
 * overlay are file globals, so the destructor resets them by hand.
 */
#include "instances/events/members/MilkyDating.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/DateTime.h"
#include "host/ui/GameUI.h"
#include "host/world/Actors.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/members/EveningOverlay.h"
#include "platform/Files.h"
#include "protocol/events/Messages.h"

namespace {
// Order matters: beans index entries 0 to 3 by colour, and kEveningImage picks entry 4.
constexpr const char* kImages[] = {
    "res\\uires\\Activities\\MilkyDating\\yellow.gsa", "res\\uires\\Activities\\MilkyDating\\pink.gsa",
    "res\\uires\\Activities\\MilkyDating\\blue.gsa", "res\\uires\\Activities\\MilkyDating\\purple.gsa",
    "res\\uires\\Activities\\MilkyDating\\Evening.gsa"};
constexpr int kOnMilkyDataUpdate = 604;
constexpr int kCheckMs = 5000;
constexpr int kEventMap = 3;
// Holds any values: the bean format with three 11-character ints needs 43 characters plus the
// terminator.
constexpr std::size_t kPieceRoom = 64;
constexpr std::size_t kEveningImage = 4;
constexpr int kFlashEveryMs = 5000;
constexpr int kFlashShowsMs = 2000;
constexpr float kEveningFactor = 1.5f;

// Starts full, so the first Update tests the activity at once instead of after 5 s.
int g_nCheckMs = kCheckMs;
int g_nFlashMs = kFlashEveryMs;
int g_nFlashRunMs = 0;
// Handle of the flash being shown; -1 means none.
int g_nFlash = -1;
CEveningOverlay g_evening(kEveningFactor);

// Adds a frame's milliseconds, held to int: a host frame may be as long
// as INT_MAX ms.
void AddMs(int& nTimer, int nElapsedMs) {
  // Added in 64 bits first: 4000 + INT_MAX would overflow an int, here it ends as INT_MAX.
  const std::int64_t nSum = static_cast<std::int64_t>(nTimer) + nElapsedMs;
  nTimer = static_cast<int>(std::clamp<std::int64_t>(nSum, INT_MIN, INT_MAX));
}

// Forgets the handle even without an effect manager, so a repeated call does nothing.
void StopFlash(IEffectMgr* pEffects) {
  if (g_nFlash == -1) return;
  if (pEffects != nullptr) pEffects->Stop(g_nFlash);
  g_nFlash = -1;
}

// 12 to 18 August, or 26 July, at 19:00 to 20:59 server time.
bool IsEventEvening(const stDateTime& now) {
  const bool bDate = (now.nMonth == 8 && now.nDay >= 12 && now.nDay <= 18) || (now.nMonth == 7 && now.nDay == 26);
  return bDate && (now.nHour == 19 || now.nHour == 20);
}
}  // namespace

CMilkyDating::CMilkyDating() {}

CMilkyDating::~CMilkyDating() {
  // The overlay holds the evening picture: it goes before the pictures.
  IEffectMgr* pEffects = hub_services::Effects();
  StopFlash(pEffects);
  g_evening.Release(pEffects);
  // A hub made again in this process starts as at load.
  g_nCheckMs = kCheckMs;
  g_nFlashMs = kFlashEveryMs;
  g_nFlashRunMs = 0;
}

void CMilkyDating::Init() {
  IGameUI* pUI = hub_services::UI();
  hub_services::RegisterScript(pUI, "lua_QueryMilkyDating", &CMilkyDating::lua_QueryMilkyDating);
  hub_services::RegisterScript(pUI, "lua_QueryMilkyPick", &CMilkyDating::lua_QueryMilkyPick);
  hub_services::RegisterScript(pUI, "lua_ResizeGame", &CMilkyDating::lua_ResizeGame);
  // The pictures are added once; a repeated Init keeps the set it already has.
  if (m_images.Size() == 0) {
    for (const char* szPath : kImages) m_images.Add(hub_services::Renderer(), szPath);
  }
  // Without a UI there is no screen size to read, so the beans wait for a lua_ResizeGame call.
  if (pUI == nullptr) return;
  if (IUIControl* pRoot = pUI->GetRootControl()) {
    int x = 0, y = 0, w = 0, h = 0;
    pRoot->GetRect(&x, &y, &w, &h);
    // The bounds' right and bottom edges are the width and height.
    const auto Edge = [](int nFrom, int nSize) {
      return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(nFrom) + nSize, INT_MIN, INT_MAX));
    };
    LayOut(Edge(x, w), Edge(y, h));
  }
}

void CMilkyDating::LayOut(int nWidth, int nHeight) {
  m_beans.Layout(nWidth, nHeight);
  // The overlay is placed for the screen it started on.
  g_evening.Restart(hub_services::Effects(), m_images.At(kEveningImage));
}

void CMilkyDating::CheckActivity() {
  g_nCheckMs = 0;
  // Cleared first, so each early return below leaves the event off.
  m_bActive = 0;
  IActorMgr* pActors = hub_services::Actors();
  // The map test also comes before the marker files: they override the date and hour, but not the
  // map.
  if (pActors == nullptr || pActors->GetCurMapId() != kEventMap) return;
  // Without the server's time the date is unknown: the event stays off.
  stDateTime now;
  if (now.SetNow() && IsEventEvening(now)) m_bActive = 1;
  // The test switch: both marker files in the working folder.
  if (platform::PathExists("#12345") && platform::PathExists("#88888")) m_bActive = 1;
}

void CMilkyDating::Update(int nElapsedMs) {
  AddMs(g_nCheckMs, nElapsedMs);
  if (g_nCheckMs >= kCheckMs) CheckActivity();
  IEffectMgr* pEffects = hub_services::Effects();
  // Inactive frames return before the flash timers advance, and they end whatever effects an
  // active spell left running.
  if (m_bActive == 0) {
    StopFlash(pEffects);
    g_evening.Stop(pEffects);
    return;
  }
  // The flash shows for 2 s every 7 s, the first at once.
  AddMs(g_nFlashMs, nElapsedMs);
  AddMs(g_nFlashRunMs, nElapsedMs);
  // Both timers restart when the flash ends, so the next one comes 5000 ms after the stop: 2000
  // shown plus 5000 dark makes the 7 s. The reset also keeps one very long frame from stopping a
  // flash and starting another.
  if (g_nFlash != -1 && g_nFlashRunMs > kFlashShowsMs) {
    StopFlash(pEffects);
    g_nFlashMs = g_nFlashRunMs = 0;
  }
  if (g_nFlashMs >= kFlashEveryMs) {
    const int nFlash = pEffects != nullptr ? pEffects->CreateFlash() : -1;
    if (nFlash >= 0) {
      pEffects->Play(nFlash, 0, 0, 1);
      g_nFlash = nFlash;
    }
    // Reset even when no flash could be made, so the next try waits 5 s instead of coming on the
    // next frame.
    g_nFlashMs = g_nFlashRunMs = 0;
  }
  // Tried again on each active frame until the overlay reports that it is playing.
  if (!g_evening.IsPlaying()) g_evening.Start(pEffects, m_images.At(kEveningImage));
  g_evening.Follow(hub_services::MainActor());
}

void CMilkyDating::SendOp(int nOp, int nFirst, int nSecond) {
  CEventRequest request(hub_services::Net(), true);
  request.ActivityOp(events_msg::kSubOpMilky, nOp);
  // Only a pick carries arguments, written as two neighbouring bytes; a query goes out without
  // them.
  if (nOp == events_msg::kMilkyPick) request.Body().U8(events_msg::kOpReqAtArgs, nFirst).U8(events_msg::kOpReqAtArgs + 1, nSecond);
  request.Send(events_msg::kMsgActivity);
}

void CMilkyDating::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0 || !AcceptResult(hub_services::Tips(), ReplyResult(body))) return;
  const int nKind = body.U8(events_msg::kMilkyAtKind);
  IGameUI* pUI = hub_services::UI();
  if ((nKind != 1 && nKind != 2) || pUI == nullptr) return;
  std::string strText;
  char szPiece[kPieceRoom];
  // Flattens the groups into text such as " nCount0 = 3  Bean0_0 = 1 ": each group's 32-bit count,
  // followed by its beans, read as one signed byte each.
  for (int g = 0; g < events_msg::kMilkyGroups; ++g) {
    const std::size_t nGroup = events_msg::kMilkyAtGroups + events_msg::kMilkyGroupSize * g;
    std::snprintf(szPiece, sizeof szPiece, " nCount%d = %d ", g, body.I32(nGroup));
    strText += szPiece;
    for (int j = 0; j < events_msg::kMilkyBeansPerGroup; ++j) {
      std::snprintf(szPiece, sizeof szPiece, " Bean%d_%d = %d ", g, j,
                    body.I8(nGroup + events_msg::kMilkyGroupAtBeans + j));
      strText += szPiece;
    }
  }
  pUI->FireUIEvent(kOnMilkyDataUpdate, "'%s'", strText.c_str());
}

int CMilkyDating::OnDrawWidget(void*, EventParam, EventParam, EventParam) {
  // Draw also steps the frames, so the twinkle follows the draw rate and stands still while the
  // event is off.
  if (m_bActive != 0) m_beans.Draw(m_images);
  return 0;
}

int CMilkyDating::lua_QueryMilkyDating(lua_State* L) {
  if (CMilkyDating* pSelf = GetSingleton(); pSelf != nullptr && HasArgCount(L, 0)) {
    pSelf->SendOp(events_msg::kMilkyQuery, 0, 0);
  }
  return 0;
}

int CMilkyDating::lua_QueryMilkyPick(lua_State* L) {
  CMilkyDating* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 2) || !lua_isnumber(L, 1) || !lua_isnumber(L, 2)) return 0;
  pSelf->SendOp(events_msg::kMilkyPick, TruncatedIntArg(L, 1), TruncatedIntArg(L, 2));
  return 0;
}

int CMilkyDating::lua_ResizeGame(lua_State* L) {
  CMilkyDating* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 2) || !lua_isnumber(L, 1) || !lua_isnumber(L, 2)) return 0;
  // Runs whether or not the event is on, so the beans already fit the new size when it starts.
  pSelf->LayOut(TruncatedIntArg(L, 1), TruncatedIntArg(L, 2));
  return 0;
}
