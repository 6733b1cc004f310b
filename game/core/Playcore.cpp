/*
 * Connects the host's modules to the game session: it answers the mapped events and runs timed
 * work from Update. OnStart looks the modules up into m_host and creates the settings, credits and
 * question objects; OnRelease takes them down again. World entry and map change share one loader
 * that falls back to map 1, and both record the map in m_nCurMapId. Several handlers only store a
 * flag or a time that Update acts on later, such as the entry switch and the link button. Host
 * pointers may be null, so they are tested where they are used.
 */
#include "game/core/Playcore.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <limits>
#include <cstring>

#include "game/auth/CheatingAuth.h"
#include "game/credits/Credits.h"
#include "game/core/PlaycoreInternal.h"
#include "game/core/SystemSettings.h"
#include "framework/Request.h"
#include "host/libs/ImageLib.h"
#include "host/ui/UICallbacks.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "protocol/Keys.h"
#include "protocol/States.h"

// Failed lookups name the module's source as the host's log expects it.
#define PC_FIND(I, szKey) ::FindModuleAs<I>(GetKernel(), (szKey), ".\\Playcore", __LINE__)
// A macro, so that __LINE__ names the place of the failed check and not a shared helper.
#define PC_REPORT() ::ReportFailedCheck(GetKernel(), ".\\Playcore", __LINE__)

namespace {
constexpr unsigned kKeepAliveMs = 30000;
constexpr unsigned kTimeSyncSendMs = 120000;
// The request goes out at 120 s, which leaves 60 s for an answer before the cycle counts as
// silent.
constexpr unsigned kTimeSyncCycleMs = 180000;
constexpr int kTimeSyncSilentCycles = 8;
constexpr std::uint32_t kNetSwitchMs = 5000;
constexpr std::size_t kLinkMsgBytes = 30;
// Seven days in seconds: 7 * 86400.
constexpr std::int64_t kLinkWeek = 604800;
// The largest int, so that the first sample after a reset becomes the minimum.
constexpr int kNoMinimum = 2147483647;

// Process-wide: cycles of the time sync that got no answer, and the stage
// of the sound-settings event.
int g_nSilentSyncCycles = 0;
// 1 and 2 are the answers still awaited; 3 means both have come. It belongs to the process, so a
// restart of the module does not set it back.
int g_nSoundStage = 1;

const char* StateGame() { return UnscrambleText(client_states::kGame); }
}  // namespace

std::int64_t stAward::Id() const { return CByteReader(bytes, game_msg::kAwardRecordSize).I64(0); }

// Kind 0 has its value at byte 81, other kinds at 85.
int stAward::Value(int nKind) const { return CByteReader(bytes, game_msg::kAwardRecordSize).I32(nKind == 0 ? 81 : 85); }

CPlaycore::CPlaycore() : m_pScriptState(std::make_unique<stScriptState>()) {}

CPlaycore::~CPlaycore() {
  // Covers an object destroyed without the release event; OnRelease sets the pointer to null, so
  // the image is not released twice.
  if (m_pStartupImage != nullptr) m_pStartupImage->Release();
}

// OnEnterWorld is reached in two ways: by the event itself and through OnReEnter, which sends
// (2700, 3) again.
MV_BEGIN_EVENT_MAP(CPlaycore)
  MV_EVENT(2700, 3, &CPlaycore::OnEnterWorld)
  MV_EVENT(2700, 110, &CPlaycore::OnReEnter)
  MV_EVENT(2, 1, &CPlaycore::OnStart)
  MV_EVENT(2, 4, &CPlaycore::OnRelease)
  MV_EVENT(3500, 2, &CPlaycore::OnAnswerOne)
  MV_EVENT(3500, 3, &CPlaycore::OnAnswerOne)
  MV_EVENT(3500, 4, &CPlaycore::OnAnswerOne)
  MV_EVENT(2700, 19, &CPlaycore::OnMapChange)
  MV_EVENT(2700, 100, &CPlaycore::OnTimeSyncAnswer)
  MV_EVENT(501, 501, &CPlaycore::OnKey)
  MV_EVENT(2700, 2703, &CPlaycore::OnConnectionLost)
  MV_EVENT(2700, 2708, &CPlaycore::OnReconnected)
  MV_EVENT(4200, 19, &CPlaycore::OnSoundSettings)
  MV_EVENT(2700, 104, &CPlaycore::OnKeepAliveAnswer)
  MV_EVENT(2700, 106, &CPlaycore::OnAwardList)
  MV_EVENT(3300, 8, &CPlaycore::OnAttributeStart)
  MV_EVENT(2700, 111, &CPlaycore::OnCheatingQuestion)
  MV_EVENT(2700, 113, &CPlaycore::OnQualitySetup)
  MV_EVENT(2700, 44, &CPlaycore::OnLinkButton)
  MV_EVENT(2700, 124, &CPlaycore::OnServerFlag)
  MV_EVENT(2700, 15, &CPlaycore::OnOptionReply)
  MV_EVENT(2, 201, &CPlaycore::OnDisplayChange)
MV_END_EVENT_MAP()

// ---- lookups and small helpers

void CPlaycore::FindHostModules() {
  // A failed lookup leaves a null pointer and start goes on, so later code must test what it uses.
  // The actor manager is not fetched here; ActorMgr finds it on first use.
  stPlaycoreHost& h = m_host;
  h.pLoginMgr = PC_FIND(ILoginMgr, MV_KEY(kLoginMgr));
  h.pMapLoader = PC_FIND(IMapLoader, MV_KEY(kMapLoader));
  h.pCamera = PC_FIND(ICamera, MV_KEY(kCamera));
  h.pDevice = PC_FIND(IDevice, MV_KEY(kDevice));
  h.pUI = PC_FIND(IGameUI, MV_KEY(kGameUI));
  h.pInfo = PC_FIND(IInfoSystem, MV_KEY(kInfoSystem));
  h.pRecords = PC_FIND(IResourceMgr, MV_KEY(kResourceMgr));
  h.pRemind = PC_FIND(IRemindSystem, MV_KEY(kRemindSystem));
  h.pMapEvent = PC_FIND(IMapEvent, MV_KEY(kMapEvent));
  h.pEffectDisplay = PC_FIND(IEffectDisplay, MV_KEY(kEffectDisplay));
  h.pAvatarDisplay = PC_FIND(IAvatarDisplay, MV_KEY(kAvatarDisplay));
  h.pItemService = PC_FIND(IItemService, MV_KEY(kItemService));
  h.pStatModule = PC_FIND(IStatModule, MV_KEY(kStatModule));
  h.pSync = PC_FIND(ISync, MV_KEY(kSync));
  h.pDrawDevice = PC_FIND(IDrawDevice, MV_KEY(kDrawDevice));
  h.pMapData = PC_FIND(IMapData, MV_KEY(kMapData));
  h.pNpc = PC_FIND(INPCSystem, MV_KEY(kNPCSystem));
  h.pNet = PC_FIND(INetEngine, MV_KEY(kNetEngine));
  h.pFamily = PC_FIND(IFamily, keys::kFamily);
  h.pRegionBlock = PC_FIND(IRegionBlock, MV_KEY(kRegionBlock));
  h.pPortrait = PC_FIND(IPortraitModule, MV_KEY(kPortrait));
  h.pTerritory = PC_FIND(ITerritory, MV_KEY(kTerritory));
  h.pInput = PC_FIND(IInputMgr, MV_KEY(kInputMgr));
  IModuleMgr* pMgr = GetKernel() ? GetKernel()->GetModuleMgr() : nullptr;
  // These two are host objects and not modules, so they are found by another call and a failure is
  // reported by hand.
  h.pDirectory = pMgr ? HostObjectAs<IModuleDirectory>(pMgr->FindObject(MV_KEY(kModuleDirectory))) : nullptr;
  if (h.pDirectory == nullptr) PC_REPORT();
  h.pCounters = pMgr ? HostObjectAs<IValueSource>(pMgr->FindObject(MV_KEY(kCounters))) : nullptr;
  if (h.pCounters == nullptr) PC_REPORT();
}

IActorMgr* CPlaycore::ActorMgr() {
  // Only a success is kept: while the manager is not found, each call tries again.
  if (m_host.pActorMgr == nullptr && m_host.pDirectory != nullptr) {
    m_host.pActorMgr = ModuleAs<IActorMgr>(m_host.pDirectory->FindModule(MV_KEY(kActorMgr)));
  }
  return m_host.pActorMgr;
}

IActor* CPlaycore::MainActor() {
  IActorMgr* pMgr = ActorMgr();
  return pMgr != nullptr ? pMgr->GetMainActor() : nullptr;
}

void CPlaycore::CommandTo(IModule* pTarget, int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4) {
  if (pTarget != nullptr) SendKernelCommand(pTarget->GetId(), nClass, nId, p1, p2, p3, p4);
}

void CPlaycore::LogLine(const char* szText) {
  ILogger* pLogger = GetKernel() ? GetKernel()->GetLogger() : nullptr;
  // The text goes through "%s", so a percent sign in it is not taken as a format.
  if (pLogger != nullptr) pLogger->Write(4, ".\\Playcore", 0, "%s", szText ? szText : "");
}

bool CPlaycore::IsState(const char* szState) const {
  IModuleMgr* pMgr = GetKernel() ? GetKernel()->GetModuleMgr() : nullptr;
  const char* szNow = pMgr ? pMgr->GetStateName() : nullptr;
  return szNow != nullptr && szState != nullptr && std::strcmp(szNow, szState) == 0;
}

// The name is fetched again only when the map id has changed. A missing name is kept as an empty
// text, and without map data the last name is returned.
const std::string& CPlaycore::CurMapName() {
  if (m_host.pMapData != nullptr && m_nMapNameId != m_nCurMapId) {
    const char* szName = m_host.pMapData->GetMapName(m_nCurMapId);
    m_strMapName = szName ? szName : "";
    m_nMapNameId = m_nCurMapId;
  }
  return m_strMapName;
}


// ---- IPlaycore

int* CPlaycore::GetScreenSize(int* pOut) {
  // pOut needs room for two ints. Before the settings exist the answer is 1024 x 768; after that
  // an unknown display mode or a missing device gives 0 x 0, which callers must expect.
  if (pOut == nullptr) return nullptr;
  pOut[0] = 1024, pOut[1] = 768;
  if (m_pSettings == nullptr) return pOut;
  switch (m_host.pDevice ? m_host.pDevice->GetDisplayMode() : 0) {
    case 1: pOut[0] = 1024, pOut[1] = 768; break;
    case 2: pOut[0] = 1280, pOut[1] = 800; break;
    case 3: pOut[0] = 1024, pOut[1] = 576; break;
    default: pOut[0] = 0, pOut[1] = 0; break;
  }
  return pOut;
}

int* CPlaycore::GetUISize(int* pOut) {
  if (pOut == nullptr) return nullptr;
  pOut[0] = 1024, pOut[1] = 768;
  if (m_host.pUI != nullptr) {
    int rect[4] = {0, 0, 1024, 768};
    m_host.pUI->GetSizeRect(rect);
    pOut[0] = rect[2], pOut[1] = rect[3];
  }
  return pOut;
}

std::int64_t CPlaycore::GetSyncTime() {
  if (m_host.pSync == nullptr) return 0;
  std::int64_t nSec = 0, nUsec = 0;
  m_host.pSync->GetServerTime(&nSec, &nUsec, 0);
  // Half the delay is taken as the way from the server. A delay of 80 adds 40000 microseconds, so
  // 10 s sharp becomes 10.04 s.
  nUsec += static_cast<std::int64_t>(GetNetDelay() / 2) * 1000;
  m_host.pSync->Normalize(&nSec, &nUsec);
  // Any fraction rounds up to the next second, 10.04 s to 11; the largest value is left alone, as
  // adding 1 would overflow.
  return nUsec > 0 && nSec < std::numeric_limits<std::int64_t>::max() ? nSec + 1 : nSec;
}

// ---- start and release

int CPlaycore::OnStart(stEvent*) {
  // The lookups come first because everything below takes its pointers from m_host.
  FindHostModules();
  if (m_host.pNet != nullptr) m_host.pNet->SetKeepAliveMsg(game_msg::kKeepAlive);
  if (IScriptLoader* pLoader = PC_FIND(IScriptLoader, MV_KEY(kScriptLoader))) {
    pLoader->LoadScript(MV_TEXT("script\\playcore.lua"));
  }
  RegisterUi();
  IScript* pScript = m_host.pUI != nullptr ? m_host.pUI->GetScript() : nullptr;
  m_pCredits = std::make_unique<CCredits>(this, m_host.pUI, m_host.pDrawDevice);
  m_pSettings = std::make_unique<CSystemSettings>(*this);
  m_pSettings->Load();
  m_pCheatingAuth = std::make_unique<CCheatingAuth>(this, m_host.pUI, pScript, m_host.pDrawDevice, m_host.pLoginMgr);
  // Loaded only if none is held, so a second start does not lose the first image.
  if (m_host.pDrawDevice != nullptr && m_pStartupImage == nullptr) {
    m_pStartupImage = CreateIImageByPath(m_host.pDrawDevice, MV_TEXT("res\\uires\\common\\volumebar.tga"), 0, 0, 0);
  }
  return 0;
}

void CPlaycore::RegisterUi() {
  IGameUI* pUI = m_host.pUI;
  if (pUI == nullptr) return;
  const int nId = GetId();
  // Elements 75 and 76 are the anti-bot question and its time left. Everything is registered under
  // the module's id, which lets OnRelease remove it with a single call.
  for (int nElement : {8, 9, 2, 84, 13, 14, 17, 3, 42, 55, 56, 75, 76}) {
    pUI->RegisterCallback(UICB_DRAW_DIALOG, &OnDrawDialog, nId, nElement, 0, 0, 0);
  }
  pUI->RegisterCallback(UICB_DRAW_CELL, &OnDrawCell, nId, 1232, 0, 0, 0);
  pUI->RegisterCallback(UICB_STATE_WRITE, &OnUiStateWrite, nId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_STATE_READ, &OnUiStateRead, nId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_STATE_LOAD, &OnUiStateLoad, nId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_TOOLTIP, &OnInfoTooltip, nId, 0, 0, 0, 0);
  RegisterPlaycoreScriptFuncs(pUI, nId);
}

int CPlaycore::OnRelease(stEvent*) {
  // The callbacks go before the objects, so the UI cannot call into something already destroyed.
  if (m_host.pUI != nullptr) m_host.pUI->UnregisterAll(GetId());
  m_pCredits.reset();
  // Saving has to happen before the reset on the next line drops the settings.
  if (m_pSettings != nullptr) m_pSettings->Save();
  m_pSettings.reset();
  if (m_pStartupImage != nullptr) m_pStartupImage->Release();
  m_pStartupImage = nullptr;
  if (m_pCheatingAuth != nullptr) m_pCheatingAuth->ReleasePicture();
  m_pCheatingAuth.reset();
  return 0;
}

// ---- world entry and map change

bool CPlaycore::MapPath(int nMapId, std::string& strPath) const {
  char szPath[260];
  const int n = SafeSprintf(szPath, sizeof szPath, MV_TEXT("map\\%d.map"), nMapId);
  // On failure strPath keeps its old content, so callers must test the result before using it.
  if (n < 1 || n > 259) return false;
  strPath = szPath;
  return true;
}

// Returns the id that was really loaded: nLoadId, or 1 after a failure, or -1 if map 1 fails too.
// strPath then names the loaded file, which the blocking data is read from as well.
int CPlaycore::LoadMapWithFallback(int nLoadId, const char* szFailText, const char* szBlockFailText,
                                   std::string& strPath) {
  if (m_host.pMapLoader == nullptr || !MapPath(nLoadId, strPath)) return -1;
  if (!m_host.pMapLoader->LoadMap(strPath.c_str())) {
    LogLine((std::string(szFailText) + strPath).c_str());
    nLoadId = 1;
    if (!MapPath(1, strPath) || !m_host.pMapLoader->LoadMap(strPath.c_str())) return -1;
  }
  // Missing blocking data is logged but does not fail the load.
  if (m_host.pRegionBlock != nullptr && !m_host.pRegionBlock->LoadBlocking(strPath.c_str())) {
    LogLine((std::string(szBlockFailText) + strPath).c_str());
  }
  return nLoadId;
}

// Ids 901 to 904 are played on map 1.
static int LoadIdOf(int nMapId) { return nMapId >= 901 && nMapId <= 904 ? 1 : nMapId; }

void CPlaycore::OpenLoadingPage(int nLow, int nHigh) {
  IGameUI* pUI = m_host.pUI;
  if (pUI == nullptr) return;
  const int nState11 = pUI->QueryState(11);
  if (nState11 != 0) {
    pUI->FireUIEvent(422, MV_TEXT("%d"), 1);
  } else {
    pUI->CallScript(MV_TEXT("OnShowLoadingPage"));
  }
  // Page switching stays off until someone turns it on again; OnEnterWorld does so once its map is
  // loaded.
  pUI->SetPageSwitch(false);
  SendGlobalEvent(2200, 7, nLow, nState11 != 0 ? 1 : 0, nHigh, 0);
}

// Parameter 2 points to the body. The enter count goes up before the body is tested, so an entry
// without a body still counts.
int CPlaycore::OnEnterWorld(stEvent* pEvent) {
  if (!IsState(StateGame())) return 0;
  const unsigned char* pBody = reinterpret_cast<const unsigned char*>(pEvent->nParam2);
  CByteReader body(pBody, login_msg::kEnterWorldRecordSize);
  ILoginMgr* pLogin = m_host.pLoginMgr;
  if (pLogin != nullptr) {
    const int nCount = pLogin->GetEnterCount();
    if (nCount > 0) SendGlobalEvent(2200, 17, nCount, 0, 0, 0);
    pLogin->SetEnterCount(nCount + 1);
  }
  if (m_host.pNet == nullptr || pEvent->nParam1 == 0 || pBody == nullptr) return 0;
  // The count was raised above, so the first entry reads 1. Without a login manager an entry is
  // handled as a repeated one.
  const bool bFirst = pLogin != nullptr && pLogin->GetEnterCount() == 1;
  if (bFirst) {
    LogLine(MV_TEXT("首次进入游戏世界"));
  } else {
    m_host.pNet->OnReEnter();
  }

  const int nHigh = body.U16(login_msg::kEnterWorldMapHigh), nLow = body.U16(login_msg::kEnterWorldMapLow);
  // High 24 and low 1 give 240001. Parts of 10000 or more, reported below, would make ids
  // ambiguous: high 0 with low 10001 equals high 1 with low 1.
  int nMapId = nHigh * 10000 + nLow;
  if (pLogin != nullptr) {
    const unsigned char nLevel = pLogin->GetGmLevel();
    const unsigned char nBodyLevel = body.U8(6);
    // The higher of the two levels wins, so an entry never lowers the stored one.
    pLogin->SetGmLevel(nLevel > nBodyLevel ? nLevel : nBodyLevel);
  }
  if (bFirst) {
    SendRequest(pLogin, game_msg::kLinkButton, [](CByteWriter& w) { w.U8(0, 5).U8(1, 1).I32(2, 1); }, kLinkMsgBytes);
  }
  if (MainActor() != nullptr) OpenLoadingPage(nLow, nHigh);
  SendEvent(2200, 9, 1, 1, 0, 0);
  if (nHigh >= 10000 || nLow >= 10000) PC_REPORT();

  std::string strPath;
  const int nLoaded = LoadMapWithFallback(LoadIdOf(nMapId), MV_TEXT("地图加载失败："), MV_TEXT("区域动态阻挡加载失败："), strPath);
  // Leaves before m_nCurMapId is set, so the id of the previous map stays.
  if (nLoaded < 0) return -1;
  // Tells a fallback from a planned use of map 1: 902 loads map 1 and stays 902, while 57 that
  // could not be loaded becomes 1.
  if (nLoaded == 1 && LoadIdOf(nMapId) != 1) nMapId = 1;
  m_nCurMapId = nMapId;

  if (m_host.pDevice != nullptr) {
    CommandTo(m_host.pDevice, 2400, 6, nLoaded, 0, 0, 0);
    if (m_host.pCamera != nullptr) {
      m_host.pCamera->SetViewport(0, 0, m_host.pDevice->GetScreenWidth(), m_host.pDevice->GetScreenHeight());
    }
  }
  if (m_host.pCamera != nullptr) {
    // The loader is not tested here, because a successful load above proves that it exists.
    m_host.pCamera->SetWorldBounds(0, 0, m_host.pMapLoader->GetMapWidth(), m_host.pMapLoader->GetMapHeight());
  }

  // Receivers get the body from byte 2 on; the event OnMapChange sends, (3500, 103), carries it
  // from byte 0.
  SendGlobalEvent(3500, 101, reinterpret_cast<EventParam>(pBody + 2), nMapId, 0, 0);
  if (IGameUI* pUI = m_host.pUI) {
    pUI->CallScript(MV_TEXT("OnEnterGameWorld"));
    pUI->FireUIEvent(144, "%s", "");
    pUI->SetPageSwitch(true);
    if (body.U8(login_msg::kEnterWorldFirstEntry) != 0) pUI->FireUIEvent(178, MV_TEXT("%d"), 1);
  }
  SendGlobalEvent(3500, 5, 1, 0, 0, 0);
  if (IActorMgr* pActors = ActorMgr()) {
    pActors->RefreshMainActor();
    pActors->RefreshScene();
  }
  PostGlobalEvent(2200, 10, 0, 0, 0, 0, false);

  // The entry switch is set to 0 now, and Update sets it to 1 when 5 seconds have passed since
  // this tick.
  m_bNetSwitchPending = true;
  m_nEntryTick = platform::GetTickCount();
  m_host.pNet->SetEntrySwitch(0);
  if (pLogin != nullptr) pLogin->SendOptionQuery(1);
  return 0;
}

// Repeats the entry event between (3500, 104) and (3500, 105), so listeners can tell a re-entry
// from a plain entry.
int CPlaycore::OnReEnter(stEvent* pEvent) {
  const EventParam p1 = pEvent->nParam1, p2 = pEvent->nParam2, p3 = pEvent->nParam3, p4 = pEvent->nParam4;
  SendGlobalEvent(3500, 104, p1, p2, p3, p4);
  SendGlobalEvent(2700, 3, p1, p2, p3, p4);
  SendGlobalEvent(3500, 105, 0, 0, 0, 0);
  return 0;
}

int CPlaycore::OnAnswerOne(stEvent*) { return 1; }

// A move within the current map only places the actor and the camera. Any other change loads a
// map, tells the listeners and places the actor last.
int CPlaycore::OnMapChange(stEvent* pEvent) {
  const unsigned char* pBody = reinterpret_cast<const unsigned char*>(pEvent->nParam2);
  if (pBody == nullptr) return 0;
  CByteReader body(pBody, game_msg::kMapChangeRecordSize);
  const int nHigh = body.I16(0), nLow = body.I16(2);
  const int x = body.I32(4), y = body.I32(8);
  const int nKind = body.U8(13);
  if (nHigh > 9999 || nLow > 9999) PC_REPORT();
  const int nNewId = nHigh * 10000 + nLow;
  IActorMgr* pActors = ActorMgr();
  IGameUI* pUI = m_host.pUI;
  if (pUI != nullptr && pActors != nullptr) pUI->FireUIEvent(568, "%d,%d", pActors->GetCurMapId(), nNewId);
  IActor* pMain = MainActor();

  // The camera looks at half the model's height above the position; the
  // server's coordinates may lie at the int limits.
  auto centreY = [y](IActorModel* pModel) {
    // For y = 500 and a height of 120 the camera looks at 440. The subtraction runs in 64 bits,
    // since near INT_MIN it would overflow an int.
    const long long n = static_cast<long long>(y) - (pModel ? pModel->GetHeight() / 2 : 0);
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
  };
  auto placeMainActor = [&]() {
    if (pMain == nullptr) return;
    IActorModel* pModel = pMain->GetModel();
    pMain->SetPosition(x, y);
    if (m_host.pCamera == nullptr) return;
    if (IBehaviorState* pStates = pMain->GetBehaviorState()) pStates->LeaveState(24);
    m_host.pCamera->CenterOn(x, centreY(pModel));
  };

  // Kind 3 forces the full load even when the map stays the same.
  if (nNewId == m_nCurMapId && nKind != 3) {
    if (pMain != nullptr && pMain->GetModel() != nullptr) {
      if (IBehaviorState* pStates = pMain->GetBehaviorState()) pStates->LeaveState(24);
      pMain->SetPosition(x, y);
      if (m_host.pCamera != nullptr) m_host.pCamera->CenterOn(x, centreY(pMain->GetModel()));
    }
    return 0;
  }

  // The old id comes from the actor manager, not from m_nCurMapId, and is 0 without a manager.
  const int nOld = pActors != nullptr ? pActors->GetCurMapId() : 0;
  const bool bActorMapDiffers = pActors != nullptr && nOld != nNewId;
  // True when the move crosses between ids below and above 10000: 57 to 240001 counts, 240001 to
  // 250003 does not.
  const bool bWorldChange = (nOld < 10000 && nHigh != 0) || (nOld > 10000 && nHigh == 0);
  if (bWorldChange) SendGlobalEvent(2200, 7, nLow, 1, nHigh, 0);
  if (pMain != nullptr) {
    if (IBehaviorState* pStates = pMain->GetBehaviorState()) {
      if (pStates->IsInState(35) && m_host.pDevice != nullptr) pMain->SetDeviceValue(m_host.pDevice->GetDisplayValue());
      // State 29 and its action end before the new map is loaded.
      if (pStates->IsInState(29)) {
        pStates->LeaveState(29);
        pStates->Refresh();
        pMain->StopAction(1, 0);
      }
    }
  }
  std::string strPath;
  const int nLoaded = LoadMapWithFallback(LoadIdOf(nNewId), MV_TEXT("地图加载失败: "), MV_TEXT("区域动态阻挡加载失败: "), strPath);
  // Neither the current map id nor the actor's position has changed yet at this point.
  if (nLoaded < 0) return -1;
  CommandTo(m_host.pDevice, 2400, 6, nLoaded, 0, 0, 0);
  if (m_host.pCamera != nullptr) {
    m_host.pCamera->SetWorldBounds(0, 0, m_host.pMapLoader->GetMapWidth(), m_host.pMapLoader->GetMapHeight());
  }
  SendGlobalEvent(3500, 103, reinterpret_cast<EventParam>(pBody), nNewId, 0, 0);
  if (pUI != nullptr) {
    const char* szLoadingName = MV_TEXT("OnMapLoading");
    const char* szCurrent = pUI->GetCurrentName();
    // If the loading page is already showing, it is not opened a second time.
    if (szCurrent == nullptr || std::strcmp(szCurrent, szLoadingName) != 0) {
      if (bWorldChange) {
        OpenLoadingPage(nLow, nHigh);
      } else {
        pUI->CallScript(szLoadingName);
        pUI->SetPageSwitch(true);
      }
    }
  }
  // The same rule as on entry: only a real fallback changes the id to 1.
  m_nCurMapId = (nLoaded == 1 && LoadIdOf(nNewId) != 1) ? 1 : nNewId;
  if (m_host.pDevice != nullptr) m_host.pDevice->SendKernelCommand(GetId(), 2400, 6, nLoaded, 0, 0, 0);
  if (pUI != nullptr) pUI->FireUIEvent(57, MV_TEXT("%d,%d"), nOld, nNewId);
  if (bActorMapDiffers && m_host.pMapEvent != nullptr) m_host.pMapEvent->Notify(1, 0, 3000);
  // Comes after the load and the new world bounds, so the camera is centred within the new map.
  placeMainActor();
  if (pUI != nullptr) pUI->FireUIEvent(457, "%s", "");
  return 0;
}

// ---- the update

int CPlaycore::Update(unsigned nMs) {
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x1288 it
  // gives 5000.
  if (m_bNetSwitchPending && static_cast<std::uint32_t>(platform::GetTickCount() - m_nEntryTick) >= kNetSwitchMs) {
    m_bNetSwitchPending = false;
    if (m_host.pNet != nullptr) m_host.pNet->SetEntrySwitch(1);
  }
  if (m_pCheatingAuth != nullptr) m_pCheatingAuth->Update(nMs);
  // The flag waits until the game state is reached. It is then cleared even if the control was not
  // found, so the search is not repeated on each update.
  if (m_bLinkButton && IsState(StateGame())) {
    if (m_host.pUI != nullptr) {
      if (IUIControl* pButton = m_host.pUI->FindControl("UI.gameui.mapbar.sketchmap.buttonLink")) {
        stUIVar var;
        var.nProp = UIVAR_ENABLE;
        var.dValue = 1.0;
        pButton->SetVar(var);
      }
    }
    m_bLinkButton = false;
  }

  m_nKeepAliveMs += nMs;
  if (m_nKeepAliveMs > kKeepAliveMs) {
    // Without a message buffer nothing is sent, so no answer is awaited.
    if (m_host.pLoginMgr != nullptr && m_host.pLoginMgr->GetMsgBuffer() != nullptr) {
      SendRequest(m_host.pLoginMgr, game_msg::kKeepAlive, [](CByteWriter& w) { w.U8(0, 0); });
      // OnKeepAliveAnswer measures from here. Another send before the answer replaces this time.
      m_nKeepAliveSentAt = GetKernel()->GetMilliseconds();
      m_bKeepAlivePending = true;
    }
    m_nKeepAliveMs = 0;
  }

  const unsigned nBefore = m_nTimeSyncMs;
  m_nTimeSyncMs += nMs;
  // Compares the time before and after this step so that one request goes out per cycle: 119990 to
  // 120006 sends, the next step does not. Testing only the new value would send on each update
  // until the cycle ends.
  if (nBefore < kTimeSyncSendMs && m_nTimeSyncMs >= kTimeSyncSendMs) {
    if (ILoginMgr* pLogin = PC_FIND(ILoginMgr, MV_KEY(kLoginMgr))) {
      SendRequest(pLogin, game_msg::kTimeSync, [](CByteWriter& w) { w.U8(0, 1); });
    }
    if (ILogCenter* pLog = GetKernel()->GetLogCenter()) pLog->Print(MV_TEXT("TimeSync"), "%s", MV_TEXT("send time sync"));
  }
  if (m_nTimeSyncMs >= kTimeSyncCycleMs) {
    // The message appears at the end of a cycle once eight silent ones have been counted; before
    // that the cycle only adds to the count.
    if (g_nSilentSyncCycles >= kTimeSyncSilentCycles) {
      if (ILogCenter* pLog = GetKernel()->GetLogCenter()) pLog->Print(MV_TEXT("TimeSync"), "%s", MV_TEXT("time sync lost"));
      if (m_host.pUI != nullptr) {
        m_host.pUI->MessageBox(MV_TEXT("与服务器的时间同步失败，请检查网络连接。"), MV_TEXT("Message"), 15, 15, 15, 0, 0, 0,
                               "Check Message");
      }
    } else {
      ++g_nSilentSyncCycles;
    }
    m_nTimeSyncMs = 0;
  }

  if (m_pCredits != nullptr) m_pCredits->Tick();
  SampleQuality(nMs);
  return 0;
}

// ---- keep-alive, time sync and quality

int CPlaycore::OnKeepAliveAnswer(stEvent*) {
  // An answer nobody asked for carries no delay.
  if (!m_bKeepAlivePending) return 0;
  // Cleared at once, so one request gives at most one measured delay.
  m_bKeepAlivePending = false;
  const std::uint32_t nPing = GetKernel()->GetMilliseconds() - m_nKeepAliveSentAt;
  PostGlobalEvent(3500, 121, static_cast<EventParam>(nPing), 0, 0, 0, false);
  return 1;
}

int CPlaycore::OnTimeSyncAnswer(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pBody == nullptr) return 0;
  // Starts a new cycle, so the next request goes out 120 s after this answer and the current cycle
  // is not counted as silent.
  m_nTimeSyncMs = 0;
  if (m_host.pSync != nullptr) m_host.pSync->SetServerSeconds(CByteReader(pBody, game_msg::kSmallReplySize).I32(0));
  if (ILogCenter* pLog = GetKernel()->GetLogCenter()) pLog->Print(MV_TEXT("TimeSync"), "%s", MV_TEXT("time sync answered"));
  return 1;
}

// Clears the measurements only; the period and the threshold set by the server stay.
void CPlaycore::ResetQuality() {
  stQuality& q = m_quality;
  q.nMinFps = q.nMinDelay = kNoMinimum;
  q.nMaxFps = q.nMaxDelay = q.nOverThreshold = q.nSamples = 0;
  q.fMeanFps = q.fMeanDelay = 0;
  q.nSinceReportMs = q.nSecondMs = 0;
}

int CPlaycore::OnQualitySetup(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pBody == nullptr) return 0;
  CByteReader body(pBody, game_msg::kSmallReplySize);
  // A negative period is no period.
  m_quality.nPeriodSec = body.I32(0) > 0 ? body.I32(0) : 0;
  m_quality.nThresholdMs = body.I32(4);
  ResetQuality();
  return 1;
}

void CPlaycore::SampleQuality(unsigned nMs) {
  stQuality& q = m_quality;
  if (q.nPeriodSec == 0) return;
  const int nFps = m_host.pDevice != nullptr ? m_host.pDevice->GetFrameRate() : 0;
  const int nDelay = GetNetDelay() / 2;
  // Without a frame rate or a delay the step is left out entirely, and its time does not count
  // towards the period either.
  if (nFps == 0 || nDelay == 0) return;
  q.nSecondMs += nMs;
  if (q.nSecondMs >= 1000) {
    // Subtracting keeps the rest for the next second: 990 + 25 = 1015 leaves 15.
    q.nSecondMs -= 1000;
    // The report goes out before the present values are counted, so they become the first sample
    // of the new period.
    if (q.nSinceReportMs / 1000 >= static_cast<unsigned>(q.nPeriodSec)) {
      SendRequest(m_host.pLoginMgr, login_msg::kQualityReport, [&](CByteWriter& w) {
        w.I32(0, q.nMinFps).I32(4, static_cast<int>(q.fMeanFps)).I32(8, q.nMaxFps)
            .I32(12, q.nMinDelay).I32(16, static_cast<int>(q.fMeanDelay)).I32(20, q.nMaxDelay)
            .I32(24, q.nOverThreshold);
      });
      // ResetQuality also clears the rest of the second, so it is saved here and put back
      // afterwards.
      const unsigned nSecond = q.nSecondMs;
      ResetQuality();
      q.nSecondMs = nSecond;
    }
    if (nFps < q.nMinFps) q.nMinFps = nFps;
    if (nFps > q.nMaxFps) q.nMaxFps = nFps;
    if (nDelay < q.nMinDelay) q.nMinDelay = nDelay;
    if (nDelay > q.nMaxDelay) q.nMaxDelay = nDelay;
    const float fN = static_cast<float>(q.nSamples);
    // Running mean without a stored list: a mean of 30 over 2 samples and a new value of 60 give
    // (30 * 2 + 60) / 3 = 40.
    q.fMeanFps = (q.fMeanFps * fN + static_cast<float>(nFps)) / (fN + 1.0f);
    q.fMeanDelay = (q.fMeanDelay * fN + static_cast<float>(nDelay)) / (fN + 1.0f);
    ++q.nSamples;
    if (nDelay >= q.nThresholdMs) ++q.nOverThreshold;
  }
  q.nSinceReportMs += nMs;
}

// ---- awards and the link button

void CPlaycore::AnnounceFirstAward() {
  if (m_awards.empty() || m_host.pUI == nullptr) return;
  const stAward& award = m_awards.front();
  if (award.Kind() == 0 || award.Kind() == 1) {
    // The id has 64 bits and would not fit a "%d", so it travels as quoted text.
    m_host.pUI->FireUIEvent(220, MV_TEXT("'%s',%d"), Int64ToString(award.Id()).c_str(), award.Value(award.Kind()));
  } else {
    m_host.pUI->FireUIEvent(266, "%d", static_cast<int>(m_awards.size()));
  }
}

int CPlaycore::OnAwardList(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pBody == nullptr) return 0;
  CByteReader body(pBody, game_msg::kAwardReplySize);
  const int nCode = body.I16(0);
  // An error shows its reminder and leaves the present award list untouched.
  if (nCode != 0) {
    if (m_host.pRemind != nullptr) m_host.pRemind->ShowRemind(nCode, 0);
    return 1;
  }
  const int nFlag = body.U8(2);
  // The count comes from the message; the clamp keeps the copies below within the records the
  // reply has room for.
  const int nCount = CByteReader::ClampCount(body.U8(4), game_msg::kMaxAwards);
  m_awards.assign(static_cast<std::size_t>(nCount), stAward());
  for (int i = 0; i < nCount; ++i) body.Copy(5 + static_cast<std::size_t>(i) * game_msg::kAwardRecordSize, m_awards[i].bytes, game_msg::kAwardRecordSize);
  AnnounceFirstAward();
  if (nFlag == 2 && m_host.pRemind != nullptr) m_host.pRemind->ShowRemind(22802, 0);
  return 1;
}

// Only sets m_bLinkButton; Update enables the button itself.
int CPlaycore::OnLinkButton(stEvent* pEvent) {
  const void* pRecord = reinterpret_cast<const void*>(pEvent->nParam1);
  if (pRecord == nullptr) return 0;
  CByteReader record(pRecord, game_msg::kLinkRecordSize);
  if (record.I32(18) != 0 || record.U8(23) != 5 || m_host.pSync == nullptr) return 0;
  const int nCount = CByteReader::ClampCount(record.I8(24), game_msg::kMaxLinkEntries);
  std::int64_t nClickTime = 0;
  for (int i = 0; i < nCount; ++i) {
    const CByteReader entry = record.Sub(25 + static_cast<std::size_t>(i) * game_msg::kLinkEntrySize, game_msg::kLinkEntrySize);
    // The first entry of type 1 decides; later ones are not read. Without such an entry the click
    // time stays 0.
    if (entry.I32(0) != 1) continue;
    const std::int32_t nOffset = entry.I32(12), nLength = entry.I32(16);
    // An entry that points outside its 256 data bytes makes the record
    // meaningless; a longer value is read to its first 8 bytes.
    if (nLength < 0 || nOffset < 0 || nOffset > 256 - nLength) return 0;
    const int nBytes = nLength < 8 ? nLength : 8;
    std::uint64_t nValue = 0;
    // The lowest byte comes first: 0x10, 0x27 gives 10000. A length of 0 leaves the value 0.
    for (int b = 0; b < nBytes; ++b) nValue |= static_cast<std::uint64_t>(entry.U8(20 + nOffset + b)) << (8 * b);
    nClickTime = static_cast<std::int64_t>(nValue);
    break;
  }
  IActor* pMain = MainActor();
  // A week after the click, compared without adding past the largest time.
  const bool bWeekGone = nClickTime <= std::numeric_limits<std::int64_t>::max() - kLinkWeek && GetSyncTime() > nClickTime + kLinkWeek;
  if (pMain != nullptr && bWeekGone && pMain->GetAttribute(103) >= 40) m_bLinkButton = true;
  return 0;
}

// ---- connection

void CPlaycore::WriteDisconnectLogs() {
  // The caller must make sure that there is a login manager, as OnConnectionLost does. Writes
  // twice: a line added to a common log, and a file of its own with the collected log text.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  platform::LocalTime(now, local);
  char szStamp[32];
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. The stamp has no separators
  // and so can also serve in a file name.
  SafeSprintf(szStamp, sizeof szStamp, "%d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
              local.tm_hour, local.tm_min, local.tm_sec);
  const unsigned nAccount = m_host.pLoginMgr->GetAccountNumber();
  char szLine[512];
  SafeSprintf(szLine, sizeof szLine, "%s(内)|帐号：%u:断线重连【网络遇到问题，正在重新连接】\n", szStamp, nAccount);
  platform::AppendToFile(".\\Log\\NetOnDisconnect.txt", szLine, std::strlen(szLine));

  char szName[128];
  SafeSprintf(szName, sizeof szName, ".\\Log\\%s-Kv%u_MemLog.log", szStamp, nAccount);
  char szHead[512];
  SafeSprintf(szHead, sizeof szHead, "%s(内)|帐号：%u:断线重连【网络遇到问题，正在重新连接】, MemLog如下：\n", szStamp,
              nAccount);
  ILogCenter* pLog = GetKernel()->GetLogCenter();
  std::string strText = szHead;
  strText += pLog != nullptr ? pLog->GetLogText() : "CLoginMgr Singleton not exist, No Log...";
  strText += "\n";
  platform::WriteFileAtomic(szName, strText.data(), strText.size());
}

int CPlaycore::OnConnectionLost(stEvent* pEvent) {
  if (IsState(MV_TEXT("stateLogin")) || m_host.pUI == nullptr) return 0;
  // Reason 3 means the account was logged in elsewhere; no logs are written and no reconnecting is
  // announced.
  if (pEvent->nParam1 == 3) {
    m_host.pUI->MessageBox(MV_TEXT("您的账号已在其他地方登录，连接已断开。"), MV_TEXT("Message"), 15, 15, 15, 0, 0, 0,
                           "Check Message");
    return 0;
  }
  if (m_host.pLoginMgr != nullptr && m_host.pLoginMgr->GetDebugMode(false) > 0) WriteDisconnectLogs();
  m_host.pUI->MessageBox(MV_TEXT("网络遇到问题，正在重新连接……"), MV_TEXT("Message"), 4, 4, 4, 0, 0, 0, "Check Message");
  return 0;
}

int CPlaycore::OnReconnected(stEvent*) {
  if (m_host.pUI != nullptr) m_host.pUI->MessageBox("断线自动重连成功", "Message", 4, 4, 4, 0, 0, 0, "Check Message");
  return 0;
}

// ---- settings the server or the host tell

int CPlaycore::OnSoundSettings(stEvent* pEvent) {
  // Our own requests carry -1; only the sound module's first two answers count.
  if (pEvent->nParam1 == -1 || g_nSoundStage > 2) return 0;
  if (m_pSettings != nullptr) {
    m_pSettings->SetSoundFromEvent(g_nSoundStage, static_cast<int>(pEvent->nParam1), static_cast<int>(pEvent->nParam2),
                                   static_cast<int>(pEvent->nParam3), static_cast<int>(pEvent->nParam4));
  }
  // Counts the answer even when there are no settings to take it.
  ++g_nSoundStage;
  return 1;
}

int CPlaycore::OnServerFlag(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pBody == nullptr) return 0;
  CByteReader body(pBody, game_msg::kSmallReplySize);
  // Code 0 and kind 5 are required before byte 164 is read as the flag.
  if (body.I16(0) != 0 || body.U8(2) != 5) return 0;
  const bool bFlag = body.U8(164) == 1;
  if (m_pSettings != nullptr) m_pSettings->SetServerFlag(bFlag);
  CommandTo(ActorMgr(), 3500, 127, bFlag ? 1 : 0, 0, 0, 0);
  return 0;
}

int CPlaycore::OnOptionReply(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pBody == nullptr) return 0;
  CByteReader body(pBody, game_msg::kSmallReplySize);
  const int nOp = body.U8(1), nValue = body.U8(3);
  if (body.U8(0) != 55 || (nOp != 1 && nOp != 2) || body.U8(2) != 1 || nValue > 1) return 0;
  // The value is inverted: 0 allows the details, 1 forbids them. Anything above 1 was refused
  // above.
  if (m_pSettings != nullptr) m_pSettings->SetAllowDetailInfo(nValue == 0);
  return 1;
}

int CPlaycore::OnDisplayChange(stEvent*) {
  IDevice* pDevice = PC_FIND(IDevice, "Device");
  if (pDevice == nullptr) return 0;
  // The reset comes before the display value is read, so the UI, the display and the settings get
  // the value that holds after it.
  pDevice->Reset(0);
  const int nValue = pDevice->GetDisplayValue();
  if (m_host.pUI != nullptr) m_host.pUI->SetDisplayValue(nValue);
  if (IDisplay* pDisplay = PC_FIND(IDisplay, "Display")) {
    pDisplay->SetDisplayValue(nValue);
    pDisplay->ApplyDisplay(0, 0, nValue);
  }
  if (m_pSettings != nullptr) m_pSettings->SetDisplayMode(pDevice->GetDisplayMode());
  return 0;
}

int CPlaycore::OnKey(stEvent* pEvent) {
  const int nKey = static_cast<int>(pEvent->nParam1);
  // While a hotkey is being changed, the key goes to the settings alone and cannot set off a
  // developer function.
  if (m_pSettings != nullptr && m_pSettings->ChangingHotkey() >= 0) {
    m_pSettings->OnHotkeyKey(nKey);
    return 0;
  }
  HandleDeveloperKey(*this, nKey);
  return 0;
}

int CPlaycore::OnAttributeStart(stEvent*) {
  BeginAttributeAllocation(*this);
  return 0;
}

int CPlaycore::OnCheatingQuestion(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  // The event carries no length, so the body must have the full record size.
  if (m_pCheatingAuth != nullptr && pBody != nullptr) m_pCheatingAuth->OnQuestion(pBody, kQuestionSize);
  return 0;
}

MV_MODULE_FACTORY(CPlaycore, CreatePlaycore)
