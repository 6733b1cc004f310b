#include "login/loading/LoadingMgr.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/Request.h"
#include "protocol/Keys.h"
#include "host/world/Actors.h"
#include "host/ui/Device.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "protocol/Keys.h"
#include "host/libs/ImageLib.h"
#include "host/ui/Loading.h"
#include "host/data/RecordTable.h"
#include "host/ui/UICallbacks.h"
#include "host/data/VFile.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"
#include "platform/Clock.h"

namespace {
constexpr const char* kSource = ".\\LoadingMgr";
constexpr int kWeights[CLoadingMgr::kPhases] = {0, 30, 20, 40, 10};
constexpr int kTipTable = 23;
constexpr int kPageElement = 26;
constexpr int kFadeElement = 35;

// Counts from events are added without overflowing.
int SaturatingAdd(int a, int b) {
  const long long n = static_cast<long long>(a) + b;
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : n < 0 ? 0 : static_cast<int>(n);
}

// The share of one phase; done beyond the total counts as the total.
long long Share(int nWeight, int nDone, int nTotal) {
  if (nTotal <= 0) return 0;
  const long long nClamped = nDone > nTotal ? nTotal : nDone < 0 ? 0 : nDone;
  return static_cast<long long>(nWeight) * nClamped / nTotal;
}
}  // namespace

MV_BEGIN_EVENT_MAP(CLoadingMgr)
  MV_EVENT(2, 1, &CLoadingMgr::OnInit)
  MV_EVENT(2, 4, &CLoadingMgr::OnRelease)
  MV_EVENT(2200, 7, &CLoadingMgr::OnStart)
  MV_EVENT(2200, 8, &CLoadingMgr::OnPhase)
  MV_EVENT(2200, 9, &CLoadingMgr::OnStep)
  MV_EVENT(2200, 10, &CLoadingMgr::OnFinish)
MV_END_EVENT_MAP()

int CLoadingMgr::OnInit(stEvent*) {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  auto find = [pMgr](const char* szKey) { return FindModuleQuiet<IModule>(pMgr, szKey); };
  m_pUI = ModuleAs<IGameUI>(find(MV_KEY(kGameUI)));
  m_pDisplay = ModuleAs<IDisplay>(find(MV_KEY(kDisplay)));
  m_pDraw = ModuleAs<IDrawDevice>(find(MV_KEY(kDrawDevice)));
  m_pResources = ModuleAs<IResourceMgr>(find(MV_KEY(kResourceMgr)));
  if (m_pUI != nullptr) {
    m_pUI->RegisterCallback(UICB_DRAW_DIALOG, &CLoadingMgr::OnDrawPage, GetId(), kPageElement, 0, 0, 0);
    m_pUI->RegisterCallback(UICB_DRAW_DIALOG, &CLoadingMgr::OnDrawFade, GetId(), kFadeElement, 0, 0, 0);
    m_pUI->RegisterScriptFunc(UnscrambleText(login_texts::kFnLoadingTip), &CLoadingMgr::lua_GetTip, GetId());
  }
  if (m_pUI == nullptr || m_pDisplay == nullptr || m_pDraw == nullptr || m_pResources == nullptr) {
    ReportFailedCheck(m_pKernel, kSource, __LINE__);
  }
  return 0;
}

int CLoadingMgr::OnRelease(stEvent*) {
  ReleaseImages();
  if (m_pUI != nullptr) m_pUI->UnregisterAll(GetId());
  return 0;
}

void CLoadingMgr::ReleaseImages() {
  for (IImage** pp : {&m_pBarFill, &m_pBarFrame, &m_pTipPanel, &m_pBackground}) {
    if (*pp != nullptr) (*pp)->Release();
    *pp = nullptr;
  }
}

EventParam CLoadingMgr::ClientSize() {
  int nWidth = 0, nHeight = 0;
  if (IHostWindow* pWindow = m_pKernel ? m_pKernel->GetMainWnd() : nullptr) pWindow->GetClientSize(&nWidth, &nHeight);
  return static_cast<EventParam>((static_cast<std::uint32_t>(nHeight) << 16) | (static_cast<std::uint32_t>(nWidth) & 0xFFFF));
}

bool CLoadingMgr::InGameState() {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  const char* szState = pMgr ? pMgr->GetStateName() : nullptr;
  return szState != nullptr && std::strcmp(szState, UnscrambleText(login_texts::kStateGame)) == 0;
}

int CLoadingMgr::OnStart(stEvent* pEvent) {
  if (m_bActive) return 0;
  SendGlobalEvent(3, 5, 0, ClientSize(), 2, 0);
  m_nPhase = 0;
  m_nShown = 0;
  m_bZoneWait = false;
  m_bZoneWaitShown = false;
  m_bFirstPaint = true;
  CLoginMgr* pLogin = CLoginMgr::GetSingleton();
  const int z = pLogin ? pLogin->GetCurZoneId() : -1;
  m_bZoneChanged = m_nLastZoneId != 0 && z != m_nLastZoneId;
  m_nLastZoneId = z;
  std::memset(m_nPhaseTotal, 0, sizeof m_nPhaseTotal);
  std::memset(m_nPhaseDone, 0, sizeof m_nPhaseDone);
  // The parameters carry 32-bit values: the id is computed from them in 64
  // bits and held to the int range.
  const long long nPicture = static_cast<long long>(static_cast<std::int32_t>(pEvent->nParam1)) +
                             static_cast<long long>(static_cast<std::int32_t>(pEvent->nParam3)) * 10000;
  ChoosePictures(static_cast<int>(std::clamp<long long>(nPicture, INT_MIN, INT_MAX)));
  if (IRecordTable* pTips = m_pResources ? m_pResources->GetTable(kTipTable) : nullptr) {
    const int nCount = pTips->GetCount();
    if (nCount > 0) {
      const int nRowSize = pTips->GetRowSize();
      const CByteReader row(pTips->GetAt(std::rand() % nCount), static_cast<std::size_t>(nRowSize));
      s_strTip = nRowSize > 4 ? row.TextString(4, static_cast<std::size_t>(nRowSize - 4)) : std::string();
    }
  }
  m_nElapsedMs = 0;
  m_nMapId = static_cast<int>(pEvent->nParam1);
  m_bCounted = pEvent->nParam2 == 0;
  m_bActive = true;
  m_bFinished = false;
  if (m_pDraw != nullptr) m_pDraw->Tick(0);
  if (m_pUI != nullptr) {
    if (m_pUI->QueryState(11) != 0) {
      m_pUI->FireUIEvent(422, MV_TEXT("%d"), 1);
    } else {
      m_pUI->CallScript(UnscrambleText(login_texts::kUiLoadingStart));
    }
  }
  Progress();
  if (m_pUI != nullptr) m_pUI->SetPageSwitch(false);
  return 0;
}

void CLoadingMgr::ChoosePictures(int m) {
  if (m >= 901 && m <= 904) m = 1;
  char szPath[260];
  if (m_bZoneChanged) {
    m = m_nLastZoneId;
    m_bZoneChanged = false;
    SafeSprintf(szPath, sizeof szPath, UnscrambleText(login_texts::kZonePicture), m);
  } else {
    if (m == 9909988 || m == 9919989 || m == 9929990 || m == 9939991 || m == 9989996) m = 9999997;
    SafeSprintf(szPath, sizeof szPath, UnscrambleText(login_texts::kMapPicture), m);
  }
  ReleaseImages();
  if (m_pDraw == nullptr) return;
  m_pBarFill = CreateIImageByPath(m_pDraw, UnscrambleText(login_texts::kBarFill), 0, 0, 1);
  m_pBarFrame = CreateIImageByPath(m_pDraw, UnscrambleText(login_texts::kBarFrame), 0, 0, 1);
  m_pTipPanel = CreateIImageByPath(m_pDraw, UnscrambleText(login_texts::kTipPanel), 0, 0, 1);
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  IVFile* pFiles = FindModuleQuiet<IVFile>(pMgr, keys::kVFile);
  if (pFiles != nullptr && pFiles->Exists(szPath, 3)) m_pBackground = CreateIImageByPath(m_pDraw, szPath, 0, 0, 0);
  if (m_pBackground == nullptr && m_pDisplay != nullptr) {
    const int nMode = m_pDisplay->GetDisplayMode();
    const char* szDefault = nMode == 2   ? UnscrambleText(login_texts::kDefaultPictureWide2)
                            : nMode == 3 ? UnscrambleText(login_texts::kDefaultPictureWide3)
                                         : UnscrambleText(login_texts::kDefaultPicture);
    m_pBackground = CreateIImageByPath(m_pDraw, szDefault, 0, 0, 1);
  }
}

int CLoadingMgr::OnPhase(stEvent* pEvent) {
  const int nIndex = static_cast<int>(pEvent->nParam1);
  m_nPhase = nIndex;
  if (nIndex >= 0 && nIndex < kPhases) {
    const int n = static_cast<int>(pEvent->nParam2);
    m_nPhaseTotal[nIndex] = n == 0 ? 1 : (n < 0 ? 1 : n);
    if (nIndex >= 2) m_nPhaseDone[nIndex - 1] = m_nPhaseTotal[nIndex - 1];
  }
  Progress();
  return 1;
}

int CLoadingMgr::OnStep(stEvent* pEvent) {
  if (!m_bActive || !m_bCounted) return 1;
  const int nIndex = static_cast<int>(pEvent->nParam1);
  if (nIndex >= 0 && nIndex < kPhases) {
    const int n = static_cast<int>(pEvent->nParam2);
    m_nPhaseDone[nIndex] = SaturatingAdd(m_nPhaseDone[nIndex], n == 0 ? 1 : n);
  }
  Progress();
  platform::SleepMs(0);
  return 1;
}

int CLoadingMgr::OnFinish(stEvent*) {
  Finish();
  return 0;
}

void CLoadingMgr::Progress() {
  long long nSum = 0, nTotal = 0;
  auto add = [&](int i) {
    nSum += Share(kWeights[i], m_nPhaseDone[i], m_nPhaseTotal[i]);
    nTotal += kWeights[i];
  };
  const bool bNoMap = m_nMapId <= 0;
  if (bNoMap) {
    add(0);
    add(1);
  }
  add(2);
  if (bNoMap) {
    if (!s_bThirdPhaseDone && m_nPhaseTotal[3] != 0 && m_nPhaseDone[3] == m_nPhaseTotal[3]) {
      s_bThirdPhaseDone = true;
      if (m_nPhase == 3) m_nPhase = 4;
      add(3);
    } else if (!s_bThirdPhaseDone) {
      add(3);
    } else if (m_nPhase == 3) {
      m_nPhase = 4;
    }
    add(4);
  }
  if (nSum > m_nShown) m_nShown = static_cast<int>(nSum);
  Draw(m_nShown, static_cast<int>(nTotal));
  if (m_nShown >= nTotal && m_nShown >= 100) m_bFinished = true;
}

void CLoadingMgr::Draw(int nShown, int nTotal) {
  if (m_pBarFill == nullptr || m_pBarFrame == nullptr || m_pTipPanel == nullptr || m_pBackground == nullptr ||
      m_pDisplay == nullptr || m_pDraw == nullptr || m_pUI == nullptr || !m_bActive) {
    return;
  }
  if (nShown > nTotal) nShown = nTotal;
  m_pDraw->BeginScene();
  const int w = m_pDisplay->GetWidth(), h = m_pDisplay->GetHeight();
  m_pDraw->FillRect(0, 0, w, h, 0xFF000000u);
  m_pBackground->Draw((w - m_pBackground->GetWidth()) / 2, (h - m_pBackground->GetHeight()) / 2, 0);
  const int xPanel = (w - m_pTipPanel->GetWidth()) / 2, yPanel = h - 170;
  m_pTipPanel->Draw(xPanel, yPanel, 0);
  m_pDraw->DrawText(xPanel, yPanel, m_pTipPanel->GetWidth(), m_pTipPanel->GetHeight(), s_strTip.c_str(), 12, 0,
                    0xFFFFFFFFu, 0x200005);
  const int xFrame = (w - m_pBarFrame->GetWidth()) / 2;
  m_pBarFrame->Draw(xFrame, h - 145, 0);
  if (nShown > 0 && nTotal > 0) {
    const int nWidth = static_cast<int>(static_cast<long long>(m_pBarFrame->GetWidth()) * nShown / nTotal);
    m_pDraw->PushClip(xFrame + 22, h - 127, nWidth, 44);
    m_pBarFill->Draw(xFrame + 22, h - 127, 0);
    m_pDraw->PopClip();
  }
  m_pDraw->Flush();
  m_pDraw->EndScene();
}

void CLoadingMgr::NotifyFirstDraw() {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  auto* pSink = FindModuleQuiet<IFirstDrawSink>(pMgr, MV_KEY(kFirstDraw));
  if (pSink != nullptr) pSink->OnFirstDraw();
}

int CLoadingMgr::OnDrawPage(void*, EventParam, EventParam, EventParam) {
  CLoadingMgr* pSelf = GetSingleton();
  if (pSelf == nullptr || !pSelf->m_bActive || pSelf->m_bCounted) return 1;
  CLoginMgr* pLogin = CLoginMgr::GetSingleton();
  IGameUI* pUI = pLogin ? pLogin->UI() : nullptr;
  if (pUI == nullptr || pUI->QueryState(10) == 0) return 1;
  pUI->SetPageSwitch(false);
  if (pSelf->m_bFirstPaint) {
    pSelf->m_bFirstPaint = false;
    pSelf->NotifyFirstDraw();
    pSelf->Draw(0, kTimedMs);
  } else {
    pSelf->Draw(pSelf->m_nElapsedMs, kTimedMs);
  }
  return 1;
}

int CLoadingMgr::OnDrawFade(void*, EventParam, EventParam, EventParam) {
  CLoadingMgr* pSelf = GetSingleton();
  if (pSelf == nullptr || pSelf->m_pDraw == nullptr || pSelf->m_nFadeDuration == 0 ||
      pSelf->m_nFadeElapsed >= pSelf->m_nFadeDuration) {
    return 0;
  }
  const unsigned x = static_cast<unsigned>(static_cast<unsigned long long>(pSelf->m_nFadeElapsed) * 256 /
                                           pSelf->m_nFadeDuration);
  std::uint32_t nAlpha;
  if (pSelf->m_nFadeMode == 0) {
    nAlpha = x;
  } else if (pSelf->m_nFadeMode == 1) {
    nAlpha = (256 - x) & 0xFF;
  } else {
    return 0;
  }
  IDrawDevice* pDraw = pSelf->m_pDraw;
  pDraw->FillRect(0, 0, pDraw->GetScreenWidth() & 0xFFFF, pDraw->GetScreenHeight() & 0xFFFF,
                  (nAlpha << 24) | (pSelf->m_nFadeColour & 0xFFFFFF));
  return 0;
}

int CLoadingMgr::lua_GetTip(lua_State* L) {
  lua_pushlstring(L, s_strTip.data(), s_strTip.size());
  return 1;
}

void CLoadingMgr::SetLoadingParams(int nMode, std::uint32_t nColour, unsigned nDurationMs) {
  m_nFadeMode = nMode;
  m_nFadeColour = nColour;
  m_nFadeDuration = nDurationMs;
  m_nFadeElapsed = 0;
}

void CLoadingMgr::SetZoneWait(bool bWait) {
  m_bZoneWait = bWait;
  m_nZoneWaitTick = platform::GetTickCount();
  PostGlobalEvent(3500, 123, 0, 0, 0, 0, false);
}

int CLoadingMgr::Update(unsigned nElapsedMs) {
  if (m_pUI != nullptr && m_bActive) {
    m_nElapsedMs = SaturatingAdd(m_nElapsedMs, static_cast<int>(nElapsedMs & 0x7FFFFFFF));
    if (m_nElapsedMs >= kTimedMs && !m_bCounted) {
      if (!InGameState()) {
        m_nElapsedMs -= static_cast<int>(nElapsedMs & 0x7FFFFFFF);
        m_bActive = false;
        m_bFinished = true;
        return 0;
      }
      Finish();
      m_nElapsedMs = 0;
      m_bFinished = true;
      if (m_pUI->QueryState(11) != 0) m_pUI->FireUIEvent(422, MV_TEXT("%d"), 0);
      m_pUI->CallScript(UnscrambleText(login_texts::kUiLoadingEnd));
      m_pUI->SetPageSwitch(true);
      IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
      auto* pActors = FindModuleQuiet<IActorMgr>(pMgr, MV_KEY(kActorMgr));
      if (pActors != nullptr && pActors->GetCurMapId() > 10000) {
        m_pUI->FireUIEvent(57, MV_TEXT("%d,%d"), pActors->GetPrevMapId(), pActors->GetCurMapId());
      }
    }
    if (m_bActive && m_bFinished) {
      m_bActive = false;
      m_pUI->SetPageSwitch(true);
      ReleaseImages();
    }
    s_nStalledMs = 0;
    if (m_nPhase == 4) {
      IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
      const char* szPumpKey = UnscrambleText(MV_KEY(kScenePumpTwice));
      if (auto* pPump = FindModuleQuiet<IScenePump>(pMgr, szPumpKey)) {
        for (int i = 0; i < 15; ++i) pPump->Step();
      }
      NotifyFirstDraw();
      m_nPhase = 5;
      if (m_bCounted) Finish();
    }
    if (m_pUI->QueryState(10) == 0) m_bActive = false;
  } else if (m_pUI != nullptr && m_pUI->QueryState(10) != 0) {
    if (m_pDraw != nullptr) m_pDraw->Tick(0);
    s_nStalledMs += nElapsedMs;
    if (s_nStalledMs >= kStalledMs) {
      s_nStalledMs = 0;
      m_pUI->MessageBox(MV_TEXT("加载时间过长，请检查网络后重试。"), "Message", 0, 0, 0, 0, 0, 0, "Check Message");
    }
  } else {
    s_nStalledMs = 0;
  }
  if (m_nFadeElapsed <= m_nFadeDuration) m_nFadeElapsed += nElapsedMs;
  if (m_bZoneWait) {
    if (m_pDraw != nullptr) m_pDraw->Tick(0);
    if (static_cast<std::uint32_t>(platform::GetTickCount() - m_nZoneWaitTick) >= kZoneWaitMs && !m_bZoneWaitShown) {
      m_bZoneWaitShown = true;
      if (m_pUI != nullptr) {
        m_pUI->MessageBox(MV_TEXT("连接线路服务器超时，请稍后再试。"), "Message", 0, 0, 0, 0, 0, 0, "Check Message");
        m_pUI->SetPageSwitch(true);
      }
    }
  }
  return 0;
}

void CLoadingMgr::Finish() {
  m_bActive = false;
  m_bFinished = true;
  if (m_pUI != nullptr) {
    m_pUI->SetPageSwitch(true);
    if (m_pUI->QueryState(11) != 0) m_pUI->FireUIEvent(422, MV_TEXT("%d"), 0);
    m_pUI->CallScript(UnscrambleText(login_texts::kUiLoadingEnd));
    IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
    auto* pActors = FindModuleQuiet<IActorMgr>(pMgr, keys::kActorMgr);
    IActor* pMain = pActors ? pActors->GetMainActor() : nullptr;
    CLoginMgr* pLogin = CLoginMgr::GetSingleton();
    if (pMain != nullptr && pLogin != nullptr) {
      SendRequest(pLogin, login_msg::kLoadingDone, [&](CByteWriter& w) { w.I32(0, pMain->GetHp()).I32(4, 0); });
    } else if (ILogger* pLogger = m_pKernel ? m_pKernel->GetLogger() : nullptr) {
      pLogger->Write(4, kSource, __LINE__, "%s", "血量同步，客户端未发同步包");
    }
  }
  ReleaseImages();
  PostGlobalEvent(3500, 6, 0, 0, 0, 0, false);
  PostGlobalEvent(3, 5, 0, ClientSize(), 1, 0, false);
}

MV_MODULE_FACTORY(CLoadingMgr, CreateLoadingMgr)
