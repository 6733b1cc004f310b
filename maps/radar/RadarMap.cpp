/*
 * Handles the radar's state and input: labels, clicks, walking and the clock text. Start-up looks
 * up the host modules into m_host, loads the frame image and registers the UI callbacks and script
 * functions; the script functions are free functions that reach the one instance through Self().
 * Labels come from a click, from another module or from a team message, all end up in m_labels
 * through PutLabel, and Update ages them out. A click becomes a world position through WorldAt,
 * which needs the rectangle set by InitRect, the main actor and the map scale.
 */
#include "maps/radar/RadarMap.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "framework/Request.h"
#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "host/world/Team.h"
#include "protocol/Keys.h"
#include "maps/common/MapMath.h"
#include "maps/common/UiCallbacks.h"
#include "maps/radar/RadarTexts.h"
#include "platform/Clock.h"
#include "protocol/maps/Files.h"
#include "protocol/maps/Messages.h"

MV_BEGIN_EVENT_MAP(CRadarMap)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CRadarMap::OnStart)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CRadarMap::OnRelease)
  MV_EVENT(2700, maps_msg::kMsgOption, &CRadarMap::OnTeammateLabel)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CRadarMap, CreateRadarMap)

namespace {
constexpr int kRadarElement = 1, kTipElement = 1032;
// Age in milliseconds at which Update drops a label.
constexpr unsigned kLabelLifeMs = 4000;
constexpr const char* kReportSource = "RadarMap";
constexpr int kReportLine = 150;
// MoveTo refuses to walk while the main actor is in either busy state; otherwise it requests
// kStateWalk with kWalkMode.
constexpr int kStateBusyA = 47, kStateBusyB = 50, kStateWalk = 19, kWalkMode = 2;

CRadarMap* Self() { return CSingleton<CRadarMap>::GetSingleton(); }

int lua_InitRadarMap(lua_State* L) {
  if (CRadarMap* p = Self()) p->InitRect(IntArg(L, 1), IntArg(L, 2), IntArg(L, 3), IntArg(L, 4));
  return 0;
}
int lua_SetRadarMapLabel(lua_State*) {
  if (CRadarMap* p = Self()) p->SetLabelAtCursor();
  return 0;
}
// Pushes the text first and the seconds second; the returned 2 is the number of results Lua takes.
// Without an instance the script gets an empty text and 60.
int lua_GetSketchClock(lua_State* L) {
  CRadarMap* p = Self();
  int nLeft = 60;
  const std::string strText = p != nullptr ? p->Clock(&nLeft) : std::string();
  lua_pushstring(L, strText.c_str());
  lua_pushinteger(L, nLeft);
  return 2;
}
int lua_GMMoveToPos(lua_State* L) {
  if (CRadarMap* p = Self()) p->GmMoveToCursor(IntArg(L, 1), IntArg(L, 2));
  return 0;
}
int lua_MoveToPos(lua_State* L) {
  if (CRadarMap* p = Self()) p->MoveTo(IntArg(L, 1), IntArg(L, 2));
  return 0;
}

}  // namespace

CRadarMap::CRadarMap() = default;

// OnRelease sets m_pFrame to null after releasing it, so the image is released once whether or not
// the release event came first.
CRadarMap::~CRadarMap() {
  if (m_pFrame != nullptr) m_pFrame->Release();
}

// A missing module is reported but does not stop start-up. A missing UI ends it early, because
// there is nothing to register with.
int CRadarMap::OnStart(stEvent*) {
  IKernel* pKernel = GetKernel();
  IModuleMgr* pMgr = pKernel != nullptr ? pKernel->GetModuleMgr() : nullptr;
  m_host.pUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_host.pLoginMgr = FindModuleQuiet<ILoginMgr>(pMgr, MV_KEY(kLoginMgr));
  m_host.pMapData = FindModuleQuiet<IMapData>(pMgr, MV_KEY(kMapData));
  m_host.pDrawDevice = FindModuleQuiet<IDrawDevice>(pMgr, MV_KEY(kDrawDevice));
  m_host.pMiniMap = FindModuleQuiet<IMiniMap>(pMgr, MV_KEY(kMiniMap));
  m_host.pActorMgr = FindModuleQuiet<IActorMgr>(pMgr, MV_KEY(kActorMgr));
  m_host.pInput = FindModuleQuiet<IInputMgr>(pMgr, MV_KEY(kInputMgr));
  m_host.pSync = FindModuleQuiet<ISync>(pMgr, MV_KEY(kSync));
  m_host.pArea = FindModuleQuiet<IAreaMarker>(pMgr, MV_KEY(kAreaMarker));
  m_host.pPath = FindModuleQuiet<IPathModule>(pMgr, MV_KEY(kPathModule));
  m_host.pPlaycore = FindModuleQuiet<IPlaycore>(pMgr, MV_KEY(kPlaycore));
  m_host.pResources = FindModuleQuiet<IResourceMgr>(pMgr, MV_KEY(kResourceMgr));
  m_host.pTips = FindModuleQuiet<IModule>(pMgr, MV_KEY(kTipModule));
  m_host.pDebugLog = FindModuleQuiet<IDebugLog>(pMgr, MV_KEY(kDebugLog));
  IRecordLoader* pLoader = FindModuleQuiet<IRecordLoader>(pMgr, MV_KEY(kRecordLoader));
  if (pLoader != nullptr) m_pPortraits = pLoader->LoadTable(UnscrambleText(maps_files::kPortraitTable));
  // A repeated start event would otherwise lose the reference to the image loaded before.
  if (m_pFrame != nullptr) m_pFrame->Release();
  m_pFrame = nullptr;
  if (m_host.pDrawDevice != nullptr) {
    m_pFrame = CreateIImageByPath(m_host.pDrawDevice, UnscrambleText(radar_texts::kFrameImage), 0, 0, 0);
  }
  const bool bAllThere = m_host.pUI && m_host.pLoginMgr && m_host.pDebugLog && m_pPortraits && m_host.pDrawDevice &&
                         m_host.pMiniMap && m_host.pActorMgr && m_host.pSync && m_pFrame && m_host.pTips &&
                         m_host.pArea && m_host.pPath;
  if (!bAllThere) MV_REPORT_FAILED_AT(pKernel, kReportSource, kReportLine);
  if (m_host.pUI == nullptr) return 0;
  // The callbacks and script functions below are all registered under this id, the same one
  // OnRelease passes to UnregisterAll.
  const int nId = GetId();
  m_host.pUI->RegisterCallback(UICB_DRAW_DIALOG, &DrawCallback<CRadarMap, &CRadarMap::Draw>, nId, kRadarElement, 0, 0, 0);
  m_host.pUI->RegisterCallback(UICB_HOVER, &TipRequestCallback<CRadarMap, kTipElement>, nId, 0, 0, 0, 0);
  m_host.pUI->RegisterCallback(UICB_TOOLTIP, &RecordCallback<CRadarMap, stTooltipRecord, &CRadarMap::Tooltip>, nId, 0,
                               0, 0, 0);
  const struct {
    const char* szName;
    ScriptFunc pFunc;
  } functions[] = {
      {radar_texts::kFnInit, &lua_InitRadarMap},    {radar_texts::kFnSetLabel, &lua_SetRadarMapLabel},
      {radar_texts::kFnClock, &lua_GetSketchClock}, {radar_texts::kFnGmMove, &lua_GMMoveToPos},
      {radar_texts::kFnMove, &lua_MoveToPos},
  };
  for (const auto& fn : functions) m_host.pUI->RegisterScriptFunc(fn.szName, fn.pFunc, nId);
  return 0;
}

int CRadarMap::OnRelease(stEvent*) {
  if (m_host.pUI != nullptr) m_host.pUI->UnregisterAll(GetId());
  if (m_pFrame != nullptr) m_pFrame->Release();
  m_pFrame = nullptr;
  return 0;
}

// The pointer goes straight into m_labels, so it holds only until the next AddLabel, team label or
// Update. An index out of range gives null.
stMapPoint* CRadarMap::GetLabel(int i) {
  if (i < 0 || i >= GetLabelCount()) return nullptr;
  return &m_labels[static_cast<std::size_t>(i)];
}

int CRadarMap::Update(unsigned nElapsedMs) {
  for (stMapPoint& label : m_labels) {
    // Added as unsigned so that a large step wraps instead of overflowing a signed value.
    label.nAge = static_cast<std::int32_t>(static_cast<std::uint32_t>(label.nAge) + nElapsedMs);
  }
  // The age is compared as unsigned too, so a negative one counts as huge and the label goes. With
  // steps of 16 ms, a label at 3980 becomes 3996 and stays, while one at 3990 becomes 4006 and is
  // removed.
  m_labels.erase(std::remove_if(m_labels.begin(), m_labels.end(),
                                [](const stMapPoint& l) { return static_cast<std::uint32_t>(l.nAge) >= kLabelLifeMs; }),
                 m_labels.end());
  return 0;
}

// Keeps at most one label per type, sub-type and id, so a sender's new label replaces the old one
// instead of piling up. The argument must live outside m_labels, because the erase runs before the
// copy is made.
void CRadarMap::PutLabel(const stMapPoint& label) {
  m_labels.erase(std::remove_if(m_labels.begin(), m_labels.end(),
                                [&label](const stMapPoint& l) {
                                  return l.nType == label.nType && l.nSubType == label.nSubType && l.nId == label.nId;
                                }),
                 m_labels.end());
  m_labels.push_back(label);
  stMapPoint& kept = m_labels.back();
  // Ends both texts inside their arrays, whatever the caller filled in; a text that uses the last
  // byte loses that character.
  kept.szName[kMapPointTextSize - 1] = 0;
  kept.szTip[kMapPointTextSize - 1] = 0;
}

// nParam2 carries the address of the reply body as an integer. The label goes to PutLabel and not
// to AddLabel, which would send a teammate's label out again. Returns 1 only when a label was
// taken.
int CRadarMap::OnTeammateLabel(stEvent* pEvent) {
  if (pEvent->nParam2 == 0) return 0;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), maps_msg::kOptionReplySize);
  if (body.I16(maps_msg::kLabelAtError) != 0 || body.U8(0) != maps_msg::kOpLabel) return 0;
  stMapPoint label = MakeMapPoint(MAPPOINT_LABEL, 1, body.I32(maps_msg::kLabelAtX), body.I32(maps_msg::kLabelAtY),
                                  nullptr, 0);
  // The sender's id is the label's id, which is what lets PutLabel replace that sender's previous
  // label.
  label.nId = body.I32(maps_msg::kLabelAtSender);
  PutLabel(label);
  return 1;
}

// The label is stored before the team is looked at, so it shows for a player without a team too.
// Only the position goes out; the text and id stay local.
void CRadarMap::AddLabel(const stMapPoint* pLabel) {
  if (pLabel == nullptr) return;
  PutLabel(*pLabel);
  ITeamModule* pTeam = FindModuleQuiet<ITeamModule>(GetKernel(), MV_KEY(kTeam));
  if (pTeam == nullptr || pTeam->GetMemberCount() <= 0) return;
  SendRequest(m_host.pLoginMgr, maps_msg::kMsgOption, [pLabel](CByteWriter& w) {
    w.U8(0, maps_msg::kOpLabel).I32(maps_msg::kLabelReqAtX, pLabel->nX).I32(maps_msg::kLabelReqAtY, pLabel->nY);
  });
}

// False means nothing can be mapped: no map module, no map info, or a scale that is not above
// zero. The negated comparison refuses NaN as well.
bool CRadarMap::CurrentScale(stScale& scale) const {
  scale.pInfo = m_host.pMiniMap != nullptr ? m_host.pMiniMap->GetMapInfo() : nullptr;
  if (scale.pInfo == nullptr) return false;
  // A map without a positive scale maps nothing.
  if (!(scale.pInfo->fUnitsPerPixelX > 0) || !(scale.pInfo->fUnitsPerPixelY > 0)) return false;
  // The smaller zoom shows more world per pixel: at 8 units per pixel, zoom 1 gives 8 and zoom 0.5
  // gives 16.
  scale.sx = scale.pInfo->fUnitsPerPixelX / Zoom();
  scale.sy = scale.pInfo->fUnitsPerPixelY / Zoom();
  return true;
}

// The main actor sits at the middle of the rectangle. With a width of 150, a scale of 8 and the
// actor at x 1000, radar x 0 gives 1000 - 75 * 8 = 400 and radar x 75 gives 1000. The outputs are
// left alone on false.
bool CRadarMap::WorldAt(int mx, int my, int* pX, int* pY) const {
  IActor* pMain = m_host.pActorMgr != nullptr ? m_host.pActorMgr->GetMainActor() : nullptr;
  stScale scale;
  if (pMain == nullptr || !CurrentScale(scale)) return false;
  int px = 0, py = 0;
  pMain->GetPosition(&px, &py);
  *pX = TruncToInt(px - (m_rect.w / 2) * scale.sx + scale.sx * mx);
  *pY = TruncToInt(py - (m_rect.h / 2) * scale.sy + scale.sy * my);
  return true;
}

void CRadarMap::SetLabelAtCursor() {
  if (m_host.pInput == nullptr) return;
  int x = 0, y = 0;
  const stPoint mouse = ReadCursorPos(m_host.pInput);
  // The subtraction is done in long long and then clamped, so extreme coordinates cannot overflow
  // an int.
  if (!WorldAt(ClampToInt(static_cast<long long>(mouse.x) - m_rect.x), ClampToInt(static_cast<long long>(mouse.y) - m_rect.y),
               &x, &y)) {
    return;
  }
  stMapPoint label = MakeMapPoint(MAPPOINT_LABEL, 0, x, y, UnscrambleText(radar_texts::kOwnLabel), 0);
  // No null checks are needed here: WorldAt succeeded, so the actor manager and the main actor
  // exist.
  label.nId = m_host.pActorMgr->GetMainActor()->GetId();
  AddLabel(&label);
}

// The origin comes from the script, but WorldAt still takes the width and height from m_rect, so
// InitRect must have run.
void CRadarMap::GmMoveToCursor(int ox, int oy) {
  const stPoint cursor = ReadCursorPos(m_host.pInput);
  int x = 0, y = 0;
  if (!WorldAt(ClampToInt(static_cast<long long>(cursor.x) - ox), ClampToInt(static_cast<long long>(cursor.y) - oy), &x,
               &y)) {
    return;
  }
  ILoginMgr* pLogin = m_host.pLoginMgr;
  if (pLogin == nullptr) return;
  // Outside GM mode the same click is an ordinary walk.
  if (!pLogin->IsGmMode()) {
    MoveTo(x, y);
    return;
  }
  char szText[256];
  // Map 3 with target 400, 500 gives "/move 3 400 500".
  SafeSprintf(szText, sizeof szText, UnscrambleText(radar_texts::kMoveCommand), m_host.pActorMgr->GetCurMapId(), x, y);
  SendRequest(pLogin, maps_msg::kMsgCommandText, [&szText](CByteWriter& w) {
    w.U8(0, 0).Text(maps_msg::kCommandAtText, szText, maps_msg::kCommandTextSize).U8(maps_msg::kCommandAtGuard, 0);
  });
}

void CRadarMap::MoveTo(int x, int y) {
  IActor* pMain = m_host.pActorMgr != nullptr ? m_host.pActorMgr->GetMainActor() : nullptr;
  IBehaviorState* pStates = pMain != nullptr ? pMain->GetBehaviorState() : nullptr;
  if (pStates == nullptr || pStates->IsInState(kStateBusyA) || pStates->IsInState(kStateBusyB)) return;
  pStates->RequestState(kStateWalk, kWalkMode, x, y, 0);
}

// The seconds are set to 60 before anything can fail, so the caller has a usable number even when
// the text comes back empty.
std::string CRadarMap::Clock(int* pSecondsLeft) {
  *pSecondsLeft = 60;
  if (m_host.pSync == nullptr || m_host.pPlaycore == nullptr) return std::string();
  std::int64_t nSeconds = 0, nMicros = 0;
  m_host.pSync->GetServerTime(&nSeconds, &nMicros, 0);
  // Adds half the network delay, turned from milliseconds into microseconds: a delay of 80 adds
  // 40000.
  nMicros += static_cast<std::int64_t>(m_host.pPlaycore->GetNetDelay() / 2) * 1000;
  m_host.pSync->Normalize(&nSeconds, &nMicros);
  // A started second counts as a full one, so 12 s and 1 microsecond becomes 13 s.
  if (nMicros > 0) ++nSeconds;
  const std::time_t nTime = static_cast<std::time_t>(nSeconds);
  std::tm local{};
  if (!platform::LocalTime(nTime, local)) return std::string();
  char szText[128] = {};
  std::strftime(szText, sizeof szText, UnscrambleText(radar_texts::kClockFormat), &local);
  *pSecondsLeft = local.tm_sec == 0 ? 60 : 61 - local.tm_sec;
  return szText;
}
