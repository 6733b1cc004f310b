#include "login/manager/LoginMgr.h"

#include "host/data/VFile.h"

#include <cstring>

#include "protocol/Keys.h"
#include "host/world/Actors.h"
#include "host/net/ConnModule.h"
#include "host/ui/Input.h"
#include "host/ui/Device.h"
#include "host/ui/GameUI.h"
#include "contracts/Gearwright.h"
#include "host/core/HostObject.h"
#include "protocol/Keys.h"
#include "host/libs/ImageLib.h"
#include "host/data/RecordTable.h"
#include "host/ui/RemindSystem.h"
#include "host/net/Sync.h"
#include "host/ui/UICallbacks.h"
#include "login/crash/CrashReport.h"
#include "login/loading/LoadingMgr.h"
#include "login/manager/LoginHooks.h"
#include "login/manager/LoginTexts.h"

namespace {
constexpr const char* kSource = ".\\LoginMgr";

// Events the login manager sends.
constexpr int EVENT_LOGIN_CLASS = 2200;
constexpr int EVENT_QUALITY_REPORT_CLASS = 3500;
constexpr int EVENT_QUALITY_REPORT_ID = 125;
enum : int { QUALITY_ACCOUNT_IN = 1, QUALITY_ACCOUNT_OUT = 2, QUALITY_ROLE_IN = 4, QUALITY_ROLE_OUT = 5 };

// Message-box types the login manager opens and answers.
enum : int { BOX_QUIT_LAUNCHER = 2, BOX_QUIT = 10, BOX_OFFLINE = 15, BOX_RESTART = 25, BOX_QUERY = 27 };
constexpr int kBoxParamLauncher = 17;
constexpr int kBoxParamQuit = 136;
constexpr const char* kBoxName = "Check Message";
}  // namespace

MV_BEGIN_EVENT_MAP(CLoginMgr)
  MV_EVENT(2, 1, &CLoginMgr::OnInit)
  MV_EVENT(2, 4, &CLoginMgr::OnRelease)
  MV_EVENT(2, 2, &CLoginMgr::OnClearModels)
  MV_EVENT(2200, 2, &CLoginMgr::OnBuildZoneList)
  MV_EVENT(2200, 3, &CLoginMgr::OnRoleList)
  MV_EVENT(2200, 6, &CLoginMgr::OnNewRole)
  MV_EVENT(2, 1, &CLoginMgr::OnInitZoneList)
  MV_EVENT(2700, 2701, &CLoginMgr::OnConnId)
  MV_EVENT(2700, 107, &CLoginMgr::OnZoneLineReply)
  MV_EVENT(2200, 4, &CLoginMgr::OnLoginStep)
  MV_EVENT(2200, 5, &CLoginMgr::OnLogoutEvent)
  MV_EVENT(3, 16, &CLoginMgr::OnQuitRequestEvent)
  MV_EVENT(2700, 2, &CLoginMgr::OnDisconnect)
  MV_EVENT(2700, 4, &CLoginMgr::OnLeaveReply)
  MV_EVENT(2200, 13, &CLoginMgr::OnExitEvent)
  MV_EVENT(2700, 102, &CLoginMgr::OnZoneAddrReply)
  MV_EVENT(501, 501, &CLoginMgr::OnKey)
  MV_EVENT(3500, 124, &CLoginMgr::OnQuitQuestion)
  MV_EVENT(2700, 116, &CLoginMgr::OnQueryReply)
MV_END_EVENT_MAP()

CLoginMgr::CLoginMgr() {
  std::memset(m_szLoginServerAddr, 0, sizeof m_szLoginServerAddr);
  std::memset(&m_account, 0, sizeof m_account);
  std::memset(m_msgBuffer, 0, sizeof m_msgBuffer);
  std::memset(m_szLoginText, 0, sizeof m_szLoginText);
}

// A module released without its stop event still lets go of what it holds.
CLoginMgr::~CLoginMgr() {
  SetCrashLogKernel(nullptr);
  JoinReports();
  ReleasePortraits();
}

int CLoginMgr::Init(IKernel* pKernel, IModuleMgr* pOwner) {
  const int nResult = TModuleHelper<ILoginMgr>::Init(pKernel, pOwner);
  SetCrashLogKernel(pKernel);
  return nResult;
}

IConnModule* CLoginMgr::FindConnModule() { return FindQuiet<IConnModule>(MV_KEY(kConnModule)); }

bool CLoginMgr::InState(const char* szScrambledState) {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  const char* szState = pMgr ? pMgr->GetStateName() : nullptr;
  return szState != nullptr && std::strcmp(szState, UnscrambleText(szScrambledState)) == 0;
}

int CLoginMgr::OnInit(stEvent*) {
  login_hooks::SetupCrashReport();
  login_hooks::SetCrashUserId(4000);
  login_hooks::CrashFilter();

  m_pSync = FindModuleAs<ISync>(m_pKernel, keys::kSync, kSource, __LINE__);
  m_pUI = FindModuleAs<IGameUI>(m_pKernel, keys::kGameUI, kSource, __LINE__);
  if (m_pUI != nullptr) {
    RegisterScriptFuncs();
    m_pUI->RegisterCallback(UICB_HOVER, &CLoginMgr::OnHoverCallback, GetId(), 1002, 0, 0, 0);
    m_pUI->RegisterCallback(UICB_BOX_ANSWER, &CLoginMgr::OnBoxCallback, GetId(), 0, 0, 0, 0);
  }
  if (IRecordLoader* pLoader = FindQuiet<IRecordLoader>(keys::kRecordLoader)) {
    m_pProfTable = pLoader->LoadTable(UnscrambleText(login_texts::kProfessionTable));
    m_pLookPartTable = pLoader->LoadTable(UnscrambleText(login_texts::kLookPartTable));
    m_pRoleLookTable = pLoader->LoadTable(UnscrambleText(login_texts::kRoleLookTable));
  }
  if (FindQuiet<IModule>(keys::kImageLib) == nullptr || FindQuiet<IModule>(keys::kResourceMgr) == nullptr) {
    ReportFailedCheck(m_pKernel, kSource, __LINE__);
  }
  m_ipLocations.Load(FindQuiet<IVFile>(keys::kVFile));
  GetDebugMode(true);
  return 0;
}

int CLoginMgr::OnInitZoneList(stEvent*) {
  if (InState(login_texts::kStateLogin) && m_pUI != nullptr) {
    m_zones.Replace(CZoneList::BuildFromScript(UnscrambleText(login_texts::kServerListScript2), m_pUI->GetScript()));
  }
  return 0;
}

int CLoginMgr::OnBuildZoneList(stEvent*) {
  if (m_pUI != nullptr) {
    m_zones.Replace(CZoneList::BuildFromScript(UnscrambleText(login_texts::kServerListScript1), m_pUI->GetScript()));
  }
  return 1;
}

int CLoginMgr::OnRelease(stEvent*) {
  m_zones.Clear();
  m_models.clear();
  if (IGameUI* pUI = FindQuiet<IGameUI>(keys::kGameUI)) pUI->UnregisterAll(GetId());
  ReleasePortraits();
  JoinReports();
  return 0;
}

void CLoginMgr::ReleasePortraits() {
  for (auto& entry : m_portraits) {
    if (entry.second != nullptr) entry.second->Release();
  }
  m_portraits.clear();
}

// The host owns the model objects; only the cache goes.
int CLoginMgr::OnClearModels(stEvent*) {
  m_models.clear();
  return 0;
}

int CLoginMgr::OnConnId(stEvent* pEvent) {
  m_nConnId = static_cast<int>(pEvent->nParam1);
  return 0;
}

int CLoginMgr::OnLoginStep(stEvent* pEvent) {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  ILogger* pLogger = m_pKernel ? m_pKernel->GetLogger() : nullptr;
  switch (pEvent->nParam1) {
    case 2:
      if (pMgr != nullptr) pMgr->ChangeState(UnscrambleText(login_texts::kStateSelectRole));
      SendEvent(EVENT_QUALITY_REPORT_CLASS, EVENT_QUALITY_REPORT_ID, QUALITY_ACCOUNT_IN, 0, 0, 0);
      if (pLogger != nullptr) pLogger->Write(3, kSource, __LINE__, "%s", "VELS ： 账号正常登录");
      break;
    case 3:
      if (m_pUI != nullptr) {
        SendEvent(EVENT_LOGIN_CLASS, 7, 0, 0, 0, 0);
        const CLoadingMgr* pLoading = CLoadingMgr::GetSingleton();
        SendEvent(EVENT_LOGIN_CLASS, 8, 1, (pLoading != nullptr && pLoading->IsThirdPhaseDone()) ? 9 : 10, 0, 0);
        SendEvent(EVENT_QUALITY_REPORT_CLASS, EVENT_QUALITY_REPORT_ID, QUALITY_ROLE_IN, 0, 0, 0);
        if (pLogger != nullptr) pLogger->Write(3, kSource, __LINE__, "%s", "VELS ： 角色正常登录");
      }
      if (pMgr != nullptr) pMgr->ChangeState(UnscrambleText(login_texts::kStateGame));
      break;
    default:
      break;
  }
  return 1;
}

int CLoginMgr::OnLogoutEvent(stEvent* pEvent) {
  Logout(static_cast<int>(pEvent->nParam1));
  return 1;
}

int CLoginMgr::Logout(int nKind) {
  if (GetSingleton() == nullptr || m_pKernel == nullptr) return 0;
  IModuleMgr* pMgr = m_pKernel->GetModuleMgr();
  if (auto* pFight = FindQuiet<IFightingCapabilitySystem>(keys::kFightingCapabilitySystem)) {
    const int nTotal = pFight->RecalcFightingCapability(1);
    if (stRoleInfo* pRole = GetRole(GetCurRoleIndex())) pRole->nFightCap = nTotal;
  }
  const bool bGame = InState(login_texts::kStateGame);
  if (bGame) {
    if (m_pUI != nullptr) m_pUI->FireUIEvent(133, "%s", "");
  } else if (InState(login_texts::kStateLogin)) {
    return 0;
  }
  if (FindConnModule() == nullptr) return 0;
  ILogger* pLogger = m_pKernel->GetLogger();
  if (nKind >= 1 && nKind <= 3) {
    if (SendRequest(this, login_msg::kLogout, [](CByteWriter& w) { w.U8(0, 0); }) < 0) return -1;
    if (bGame) {
      SendEvent(EVENT_QUALITY_REPORT_CLASS, EVENT_QUALITY_REPORT_ID, QUALITY_ROLE_OUT, 0, 0, 0);
      if (pLogger != nullptr) pLogger->Write(3, kSource, __LINE__, "%s", "VELS ： 角色正常退出");
    }
    SendEvent(EVENT_QUALITY_REPORT_CLASS, EVENT_QUALITY_REPORT_ID, QUALITY_ACCOUNT_OUT, 0, 0, 0);
    if (pLogger != nullptr) pLogger->Write(3, kSource, __LINE__, "%s", "VELS ： 账号正常退出");
    return 0;
  }
  if (nKind == 4) {
    return SendRequest(this, login_msg::kLeaveWorld, [](CByteWriter& w) { w.U8(0, 0); });
  }
  (void)pMgr;
  return 0;
}

void CLoginMgr::Quit() {
  SendReport(0);
  if (auto* pDevice = FindQuiet<IDevice>(keys::kDevice)) {
    if (IHostWindow* pWindow = pDevice->GetWindow()) pWindow->Hide();
  }
  Logout(1);
  m_bQuitting = true;
  if (m_pKernel != nullptr) m_pKernel->PostQuitMessage(0);
}

int CLoginMgr::OnExitEvent(stEvent*) {
  Logout(1);
  login_hooks::CloseLauncherProxy();
  if (m_pKernel != nullptr) m_pKernel->PostQuitMessage(0);
  return 0;
}

int CLoginMgr::OnQuitRequestEvent(stEvent*) {
  QuitRequest(1);
  return 0;
}

void CLoginMgr::QuitRequest(int nVariant) {
  if (m_pUI == nullptr) return;
  if (InState(login_texts::kStateGame)) {
    IActorMgr* pActors = FindQuiet<IActorMgr>(keys::kActorMgr);
    if (pActors == nullptr && nVariant == 1) return;
    if (pActors != nullptr && pActors->NeedsQuitCountdown()) {
      m_pUI->FireUIEvent(267, MV_TEXT("%d"), nVariant);
      return;
    }
  }
  if (nVariant == 1) {
    m_pUI->MessageBox(MV_TEXT("确定要退出游戏吗？"), MV_TEXT("退出游戏"), BOX_QUIT, 0, 0, 0, 0, 0, kBoxName);
  } else {
    m_pUI->MessageBox(MV_TEXT("确定要退出游戏并关闭启动器吗？"), MV_TEXT("退出游戏"), BOX_QUIT_LAUNCHER,
                      kBoxParamLauncher, kBoxParamLauncher, 0, 0, 0, kBoxName);
  }
}

int CLoginMgr::OnBoxCallback(void* pRecord, EventParam, EventParam, EventParam) {
  CLoginMgr* pSelf = GetSingleton();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  // Bounded read of the answer record's first three fields.
  CByteReader record(pRecord, offsetof(stBoxAnswerRecord, nBoxId) + sizeof(std::int32_t));
  return pSelf->OnBoxAnswer(record.I32(0), record.I32(4), record.I32(8));
}

int CLoginMgr::OnBoxAnswer(int nType, int nAnswer, int nParam) {
  if (nAnswer == 0) return 0;
  if (nType == BOX_QUIT_LAUNCHER && nParam == kBoxParamLauncher) {
    IActorMgr* pActors = FindQuiet<IActorMgr>(keys::kActorMgr);
    if (m_pUI != nullptr && pActors != nullptr && pActors->NeedsQuitCountdown()) {
      m_pUI->FireUIEvent(267, MV_TEXT("%d"), 2);
    } else {
      login_hooks::CloseLauncherProxy();
      Quit();
    }
    return 1;
  }
  if (nType == BOX_QUIT || nParam == kBoxParamQuit) {
    IActorMgr* pActors = FindQuiet<IActorMgr>(keys::kActorMgr);
    if (m_pUI != nullptr && pActors != nullptr && pActors->NeedsQuitCountdown()) {
      m_pUI->FireUIEvent(267, MV_TEXT("%d"), 1);
    } else {
      Quit();
    }
    return 1;
  }
  if (nType == BOX_RESTART) {
    Logout(1);
    login_hooks::RestartClient();
  }
  if (nType == BOX_QUERY) {
    if (GetRoleCount() == 0) {
      login_hooks::CloseLauncherProxy();
      Quit();
    } else if (m_pUI != nullptr) {
      m_pUI->CallScript(UnscrambleText(login_texts::kUiRelogin));
    }
  }
  return 0;
}

int CLoginMgr::OnHoverCallback(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  static_cast<stHoverRecord*>(pRecord)->bShowTip = 1;
  return 1;
}

int CLoginMgr::OnDisconnect(stEvent* pEvent) {
  if (m_pUI == nullptr || pEvent->nParam2 == 0) return 1;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), login_msg::kDisconnectRecordSize);
  const int nCode = body.I16(0);
  if (nCode == 0) {
    IConnModule* pConn = FindConnModule();
    if (pConn != nullptr && m_nConnId != 0) pConn->Close(m_nConnId);
    if (m_bOfflineNotice) {
      m_bOfflineNotice = false;
      m_pUI->MessageBox(MV_TEXT("你已经被迫下线。"), MV_TEXT("提示"), BOX_OFFLINE, 0, 0, 0, 0, 0, kBoxName);
      return 1;
    }
    if (m_bQuitting) return 1;
    if (IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr) {
      pMgr->SetState(UnscrambleText(login_texts::kStateLogin));
    }
    m_pUI->CallScript(UnscrambleText(login_texts::kUiBackToLogin));
    return 1;
  }
  const char* szText = nullptr;
  switch (nCode) {
    case 21226: szText = MV_TEXT("你的账号在别处登录，连接已断开。"); break;
    case 21238: szText = MV_TEXT("服务器正在维护，请稍后再登录。"); break;
    case 21239:
    case 21240: szText = MV_TEXT("你的客户端版本过旧，请更新后再登录。"); break;
    case 21241: szText = MV_TEXT("连接超时，请重新登录。"); break;
    default: return 1;
  }
  m_pUI->MessageBox(szText, MV_TEXT("提示"), BOX_RESTART, 0, 0, 0, 0, 0, kBoxName);
  return 1;
}

int CLoginMgr::OnLeaveReply(stEvent* pEvent) {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  if (m_zones.PendingZoneId() == 0 && pMgr != nullptr && pMgr->SetState(UnscrambleText(login_texts::kStateSelectRole)) < 0) {
    return 0;
  }
  if (m_pUI != nullptr) {
    if (m_zones.PendingZoneId() != 0) {
      if (FindConnModule() != nullptr && !CommitZoneSwitch()) return 0;
    } else if (m_pUI->QueryState(10) == 0) {
      m_pUI->CallScript(UnscrambleText(login_texts::kUiBackToRoles));
    }
  }
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), pEvent->nParam2 ? login_msg::kLeaveRecordSize : 0);
  if (body.I16(0) == 21227 && m_pUI != nullptr) {
    m_pUI->MessageBox(MV_TEXT("换线失败，请重新选择角色。"), MV_TEXT("提示"), BOX_RESTART, 0, 0, 0, 0, 0, kBoxName);
  }
  return 0;
}

bool CLoginMgr::CommitZoneSwitch() {
  if (m_zones.PendingZoneId() == 0) return false;
  IConnModule* pConn = FindConnModule();
  stRoleInfo* pRole = GetRole(GetCurRoleIndex());
  if (pConn == nullptr || pRole == nullptr) return false;
  pConn->SwitchZone(m_zones.PendingZoneId(), static_cast<int>(pRole->nRoleIdLow), static_cast<int>(pRole->nRoleIdHigh));
  pRole->nCurZoneId = m_zones.PendingZoneId();
  if (CLoadingMgr* pLoading = CLoadingMgr::GetSingleton()) pLoading->SetZoneWait(true);
  m_zones.SetPendingZoneId(0);
  return true;
}

int CLoginMgr::OnZoneLineReply(stEvent* pEvent) {
  if (pEvent->nParam2 == 0) return 0;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), login_msg::kZoneLineRecordSize);
  const int nError = body.I32(0);
  const int nKind = body.U8(4);
  const int nZone = body.U8(5);
  const int nValue = body.U16(6);
  if (nError != 0) {
    if (auto* pRemind = FindQuiet<IRemindSystem>(keys::kRemindSystem)) pRemind->ShowRemind(nError, 0);
    return 0;
  }
  switch (nKind) {
    case 1: SwitchZoneLine(nZone); break;
    case 2:
      if (m_pUI != nullptr) m_pUI->FireUIEvent(407, MV_TEXT("%d,%d"), nZone, nValue);
      break;
    case 3:
      if (m_pUI != nullptr) m_pUI->FireUIEvent(405, MV_TEXT("%d,%d,%d"), nZone, nValue, 1);
      break;
    case 5:
      if (m_pUI != nullptr) m_pUI->FireUIEvent(406, MV_TEXT("%d"), nZone);
      break;
    case 6:
      if (m_pUI != nullptr) m_pUI->FireUIEvent(405, MV_TEXT("%d,%d,%d"), nZone, nValue, 0);
      break;
    default: break;
  }
  return 0;
}

int CLoginMgr::OnQueryReply(stEvent* pEvent) {
  if (pEvent->nParam2 == 0 || m_pUI == nullptr) return 0;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), login_msg::kQueryRecordSize);
  if (body.I32(0) != 0) {
    m_pUI->MessageBox(MV_TEXT("你的账号还有未完成的操作，是否重新登录？"), MV_TEXT("提示"), BOX_QUERY, 0, 0, 0, 0, 0,
                      kBoxName);
  }
  return 0;
}

int CLoginMgr::OnKey(stEvent* pEvent) {
  if (pEvent->nParam1 != 77) return 0;
  auto* pInput = FindQuiet<IInputMgr>(MV_KEY(kInputMgr));
  if (pInput != nullptr && pInput->IsKeyDown(17)) login_hooks::PackCrashLog();
  return 0;
}

int CLoginMgr::OnQuitQuestion(stEvent*) {
  m_bQuitQuestion = true;
  return 0;
}

int CLoginMgr::Update(unsigned nElapsedMs) {
  if (++m_nUpdateCount % 3 == 0) login_hooks::CrashFilter();
  for (const stModelEntry& entry : m_models) {
    if (entry.pModel != nullptr) entry.pModel->Update(nElapsedMs);
  }
  return 0;
}

MV_MODULE_FACTORY(CLoginMgr, CreateLoginMgr)
