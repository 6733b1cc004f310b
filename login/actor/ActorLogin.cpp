#include "login/actor/ActorLogin.h"

#include <cstring>

#include "framework/Request.h"
#include "protocol/Keys.h"
#include "host/net/ConnModule.h"
#include "host/ui/Device.h"
#include "host/net/DownloadLogic.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "protocol/Keys.h"
#include "host/core/HostObject.h"
#include "host/libs/ImageLib.h"
#include "host/data/RecordTable.h"
#include "host/net/SafeLock.h"
#include "host/world/World.h"
#include "login/actor/ActorLoginTexts.h"
#include "login/text/CharStr.h"
#include "login/loading/LoadingMgr.h"
#include "login/manager/LoginHooks.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"

namespace {
constexpr const char* kBoxName = "Check Message";
constexpr std::uint32_t kClockModulo = 4026531839u;
// The login manager's login step and new-role events.
constexpr int EVENT_LOGIN_CLASS = 2200;
constexpr int EVENT_LOGIN_STEP = 4;
constexpr int EVENT_NEW_ROLE = 6;
constexpr int LOGIN_STEP_ROLE_ENTERED = 3;
// Message boxes of the character screen.
enum : int { BOX_NOTICE = 4, BOX_RESTART = 25 };
// Reply codes.
enum : int {
  CODE_OK = 0,
  CODE_SERVER_FULL = 1021,
  CODE_NAME_TAKEN = 1033,
  CODE_RELOGIN = 1035,
  CODE_ROLE_FROZEN = 21219,
  CODE_ROLE_BLOCKED = 21221,
  CODE_NAME_BAD = 21223,
  CODE_ROLE_LIMIT = 21224,
  CODE_CREATE_BUSY = 21225,
  CODE_NAME_FORBIDDEN = 21228,
  CODE_NAME_BAD2 = 21232,
  CODE_DELETE_LOCKED = 21237,
};

// Image files, by ImageId.
const char* ImagePath(int nImage) {
  switch (nImage) {
    case CActorLogin::IMG_CHOICE_MALE: return MV_TEXT("res\\role\\choice_male.tga");
    case CActorLogin::IMG_CHOICE_FEMALE: return MV_TEXT("res\\role\\choice_female.tga");
    case CActorLogin::IMG_MARK_ANIM_32: return MV_TEXT("res\\role\\mark_anim_a.tga");
    case CActorLogin::IMG_MARK_ANIM_33: return MV_TEXT("res\\role\\mark_anim_b.tga");
    case CActorLogin::IMG_MARK_ANIM_34: return MV_TEXT("res\\role\\mark_anim_c.tga");
    case CActorLogin::IMG_MARK_STILL_32: return MV_TEXT("res\\role\\mark_a.tga");
    case CActorLogin::IMG_MARK_STILL_33: return MV_TEXT("res\\role\\mark_b.tga");
    case CActorLogin::IMG_MARK_STILL_34: return MV_TEXT("res\\role\\mark_c.tga");
    case CActorLogin::IMG_MARK_GLOW: return MV_TEXT("res\\role\\mark_glow.tga");
    case CActorLogin::IMG_MARK_BASE: return MV_TEXT("res\\role\\mark_base.tga");
    case CActorLogin::IMG_CREATE_FRAME: return MV_TEXT("res\\role\\create_frame.tga");
    case CActorLogin::IMG_CREATE_HIGHLIGHT: return MV_TEXT("res\\role\\create_highlight.tga");
    case CActorLogin::IMG_ANIM_52: return MV_TEXT("res\\role\\effect_a.tga");
    case CActorLogin::IMG_ANIM_53: return MV_TEXT("res\\role\\effect_b.tga");
    default: return nullptr;
  }
}
}  // namespace

MV_BEGIN_EVENT_MAP(CActorLogin)
  MV_EVENT(2700, 0, &CActorLogin::OnServerMessage)
  MV_EVENT(2, 1, &CActorLogin::OnInit)
  MV_EVENT(2, 4, &CActorLogin::OnRelease)
MV_END_EVENT_MAP()

CActorLogin::CActorLogin() { g_bActorLoginAlive = true; }

// Released without the stop event, the module still lets go of its images.
CActorLogin::~CActorLogin() {
  g_bActorLoginAlive = false;
  ReleaseImages();
}

std::uint8_t GetQualityCode(IKernel* pKernel) {
  IModuleMgr* pMgr = pKernel ? pKernel->GetModuleMgr() : nullptr;
  IBrimlet* pBrimlet = FindModuleQuiet<IBrimlet>(pMgr, keys::kBrimlet);
  if (pBrimlet == nullptr) return 0;
  const int nLevel = pBrimlet->GetQualityLevel();
  return static_cast<std::uint8_t>(nLevel * 2 + (pBrimlet->GetQualityFlags() & 0xFF));
}

// ---- lookups

IGameUI* CActorLogin::UI() { return Find<IGameUI>(MV_KEY(kGameUI)); }

IConnModule* CActorLogin::ConnModule() { return Find<IConnModule>(MV_KEY(kConnModule)); }

ILoginMgr* CActorLogin::GetLoginMgr() { return Find<ILoginMgr>(MV_KEY(kLoginMgrSecond)); }

IScript* CActorLogin::GetUIScript() {
  IGameUI* pUI = UI();
  return pUI ? pUI->GetScript() : nullptr;
}

bool CActorLogin::InRoleSelection() {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  const char* szState = pMgr ? pMgr->GetStateName() : nullptr;
  return szState != nullptr && std::strcmp(szState, UnscrambleText(login_texts::kStateSelectRole)) == 0;
}

void CActorLogin::ShowBox(const char* szText, int nType) {
  if (IGameUI* pUI = UI()) pUI->MessageBox(szText, MV_TEXT("提示"), nType, 0, 0, 0, 0, 0, kBoxName);
}

// ---- lifecycle

int CActorLogin::OnInit(stEvent*) {
  g_bActorLoginAlive = true;
  m_pEnterSink = Find<IRoleEnterSink>(MV_KEY(kEnterSink));
  m_pDraw = Find<IDrawDevice>(MV_KEY(kDrawDevice));
  if (auto* pLoader = Find<IRecordLoader>(MV_KEY(kRecordLoader))) {
    m_pLocationTable = pLoader->LoadTable(UnscrambleText(actor_texts::kLocationTable));
  }
  m_nLocationMap = -1;
  m_lookNumbers.clear();
  IGameUI* pUI = UI();
  if (pUI != nullptr && GetLoginMgr() != nullptr) {
    m_pModelSource = Find<IModule>(MV_KEY(kModelSource));
    PrepareScene();
    RegisterUi(pUI);
  }
  CLoginMgr* pCore = CLoginMgr::GetSingleton();
  if (pCore != nullptr && pCore->Zones().PendingZoneId() != 0) {
    // A zone switch started in the game: straight on to the loading page.
    m_bZoneGuard = true;
    if (pUI != nullptr) {
      if (pUI->QueryState(11) != 0) {
        pUI->FireUIEvent(422, UnscrambleText(actor_texts::kFormatGotoLoading), 1);
      } else {
        pUI->CallScript(UnscrambleText(actor_texts::kUiGotoLoading));
      }
      pUI->SetPageSwitch(false);
    }
    pCore->CommitZoneSwitch();
    m_bZoneGuard = false;
  } else {
    Activate();
  }
  return 0;
}

void CActorLogin::RegisterUi(IGameUI* pUI) {
  RegisterActorLoginScriptFuncs(pUI, GetId());
  RegisterActorLoginCallbacks(pUI, GetId());
}

int CActorLogin::PrepareScene() {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  auto* pDirectory =
      pMgr ? HostObjectAs<IModuleDirectory>(pMgr->FindObject(MV_KEY(kModuleDirectory))) : nullptr;
  auto* pScene = pDirectory ? ModuleAs<IRoleScene>(pDirectory->FindModule(MV_KEY(kRoleScene)))
                            : nullptr;
  if (pScene == nullptr) return 0;
  pScene->SetViewMode(0, 0x10000);
  pScene->SetDrawDevice(m_pDraw);
  pScene->SetModelSource(m_pModelSource);
  return 1;
}

int CActorLogin::OnRelease(stEvent*) {
  g_bActorLoginAlive = false;
  if (IGameUI* pUI = UI()) pUI->UnregisterAll(GetId());
  ReleaseImages();
  return 0;
}

int CActorLogin::Activate() {
  if (IGameUI* pUI = UI()) pUI->CallScript(UnscrambleText(actor_texts::kUiShowRoles));
  login_hooks::StopAccountLoginTimeout();
  int nWidth = 0, nHeight = 0;
  if (IHostWindow* pWindow = m_pKernel ? m_pKernel->GetMainWnd() : nullptr) pWindow->GetWindowSize(&nWidth, &nHeight);
  const std::uint32_t nSize = static_cast<std::uint32_t>(nHeight) << 16 | (static_cast<std::uint32_t>(nWidth) & 0xFFFF);
  return SendGlobalEvent(3, 5, 0, static_cast<std::int32_t>(nSize), 0, 0);
}

int CActorLogin::Update(unsigned nElapsedMs) {
  const std::uint64_t nNext = static_cast<std::uint64_t>(g_nModuleClock) + (nElapsedMs != 0 ? nElapsedMs : 1);
  g_nModuleClock = static_cast<std::uint32_t>(nNext % kClockModulo);
  return 0;
}

IImage* CActorLogin::Image(int nImage) {
  if (nImage < 0 || nImage >= IMG_COUNT || m_pDraw == nullptr) return nullptr;
  if (!m_bImageTried[nImage]) {
    m_bImageTried[nImage] = true;
    m_images[nImage] = CreateIImageByPath(m_pDraw, ImagePath(nImage), 0, 0, 0);
  }
  return m_images[nImage];
}

void CActorLogin::ReleaseImages() {
  for (IImage*& pImage : m_images) {
    if (pImage != nullptr) pImage->Release();
    pImage = nullptr;
  }
  for (bool& bTried : m_bImageTried) bTried = false;
}

// ---- server replies

int CActorLogin::OnServerMessage(stEvent* pEvent) {
  // The event id is the message number; the first parameter is the host's
  // and means different things for different messages, so it is not read.
  if (!InRoleSelection() || pEvent->nParam2 == 0) return 0;
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  switch (pEvent->nId) {
    case login_msg::kRoleEnter: return OnRoleEnterReply(pEvent);
    case login_msg::kRoleCreate:
      OnCreateReply(CByteReader(pBody, login_msg::kCreateReplySize));
      m_bCreateSent = false;
      return 1;
    case login_msg::kRoleDelete: OnDeleteReply(CByteReader(pBody, login_msg::kDeleteReplySize)); return 1;
    case login_msg::kRoleName: OnNameCheckReply(CByteReader(pBody, login_msg::kNameReplySize)); return 1;
    case login_msg::kRoleRequest: OnRoleRequestReply(CByteReader(pBody, login_msg::kRoleReqReplySize)); return 0;
    default:
      if (m_bRoleEntered) {
        if (IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr) pMgr->ForwardEvent(pEvent, 0);
      }
      return 0;
  }
}

int CActorLogin::OnRoleEnterReply(stEvent* pEvent) {
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), login_msg::kEnterWorldRecordSize);
  if (CLoadingMgr* pLoading = CLoadingMgr::GetSingleton()) pLoading->SetZoneWait(false);
  if (IConnModule* pConn = ConnModule()) pConn->OnRoleEnterReply();
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  ILoginMgr* pLogin = GetLoginMgr();
  const int nCode = body.I16(0);
  char szText[512];
  switch (nCode) {
    case CODE_OK:
      if (pMgr != nullptr && pLogin != nullptr) {
        pMgr->SendEventTo(GetId(), pLogin->GetId(), EVENT_LOGIN_CLASS, EVENT_LOGIN_STEP, LOGIN_STEP_ROLE_ENTERED, 0, 0, 0);
      }
      break;
    case CODE_ROLE_FROZEN: {
      const std::int32_t s = body.I32(2);
      SafeSprintf(szText, sizeof szText, MV_TEXT("该角色已被冻结，剩余时间：%d天%d小时%d分%d秒"), s / 86400,
                  (s % 86400) / 3600, (s % 3600) / 60, s % 60);
      ShowBox(szText, BOX_NOTICE);
      break;
    }
    case CODE_ROLE_BLOCKED:
      SafeSprintf(szText, sizeof szText, MV_TEXT("无法进入游戏：%s"), body.TextString(6, 255).c_str());
      ShowBox(szText, BOX_RESTART);
      break;
    case CODE_RELOGIN: ShowBox(MV_TEXT("连接已失效，请重新登录"), BOX_RESTART); break;
    default: break;
  }
  if (nCode == CODE_OK) {
    const std::uint8_t nPrivilege = body.U8(6);
    if (pLogin != nullptr) {
      const unsigned char nLevel = pLogin->GetGmLevel();
      if (nLevel == 0 || nLevel < nPrivilege) {
        pLogin->SetGmMode(nPrivilege != 0);
        pLogin->SetGmLevel(nPrivilege);
      }
      pLogin->SetEnterCount(0);
    }
    if (m_pEnterSink != nullptr) m_pEnterSink->OnRoleEntered(body.I32(834), body.I32(838));
    if (pMgr != nullptr) pMgr->ForwardEvent(pEvent, 0);
    m_bRoleEntered = true;
  }
  return 1;
}

void CActorLogin::OnCreateReply(const CByteReader& body) {
  switch (body.I16(0)) {
    case CODE_OK: {
      IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
      ILoginMgr* pLogin = GetLoginMgr();
      if (pMgr != nullptr && pLogin != nullptr) {
        pMgr->SendEventTo(GetId(), pLogin->GetId(), EVENT_LOGIN_CLASS, EVENT_NEW_ROLE,
                          reinterpret_cast<EventParam>(body.Data() + 2), 0, 0, 0);
      }
      if (IGameUI* pUI = UI()) pUI->CallScript(UnscrambleText(actor_texts::kUiShowRoles));
      break;
    }
    case CODE_SERVER_FULL: ShowBox(MV_TEXT("本服务器人数已经爆满，请选择其它服务器创建角色"), BOX_NOTICE); break;
    case CODE_NAME_BAD:
    case CODE_NAME_BAD2: ShowBox(MV_TEXT("角色名中含有非法字符，请重新输入"), BOX_NOTICE); break;
    case CODE_ROLE_LIMIT: ShowBox(MV_TEXT("角色数量已达上限，无法创建新角色"), BOX_NOTICE); break;
    case CODE_CREATE_BUSY: ShowBox(MV_TEXT("服务器繁忙，请稍后再创建角色"), BOX_NOTICE); break;
    case CODE_NAME_FORBIDDEN: ShowBox(MV_TEXT("该角色名已被使用，请换一个名字"), BOX_NOTICE); break;
    default: break;
  }
}

void CActorLogin::OnDeleteReply(const CByteReader& body) {
  const int nCode = body.I16(0);
  if (nCode == CODE_OK) {
    ILoginMgr* pLogin = GetLoginMgr();
    if (pLogin == nullptr) return;
    const std::string strName = body.TextString(2, 32);
    if (pLogin->DeleteRole(strName.c_str())) {
      Activate();
      char szText[256];
      SafeSprintf(szText, sizeof szText, MV_TEXT("%s"), MV_TEXT("角色已删除"));
      ShowBox(szText, BOX_NOTICE);
    } else {
      ShowBox(MV_TEXT("删除角色失败，角色不存在"), BOX_NOTICE);
    }
  } else if (nCode == CODE_DELETE_LOCKED) {
    ShowBox(MV_TEXT("该角色处于保护期内，暂时不能删除"), BOX_NOTICE);
  } else {
    ShowBox(MV_TEXT("删除角色失败"), BOX_NOTICE);
  }
}

void CActorLogin::OnNameCheckReply(const CByteReader& body) {
  const int nCode = body.I16(0);
  const bool bAccepted = nCode == CODE_OK;
  const char* szText = "";
  if (bAccepted) {
    szText = MV_TEXT("该名字可以使用");
  } else if (nCode == CODE_NAME_FORBIDDEN) {
    szText = MV_TEXT("该名字已被使用");
  } else if (nCode == CODE_NAME_TAKEN || nCode == CODE_NAME_BAD) {
    szText = MV_TEXT("该名字含有非法字符");
  }
  if (IGameUI* pUI = UI()) {
    IUIControl* pTip = pUI->FindControl(UnscrambleText(actor_texts::kNameTipControl));
    IUIControl* pMark = pUI->FindControl(UnscrambleText(actor_texts::kNameMarkControl));
    if (pTip != nullptr) {
      stUIVar var;
      var.nProp = UIVAR_TEXT3;
      var.strValue = szText;
      pTip->SetVar(var);
    }
    if (pMark != nullptr) {
      stUIVar mark;
      mark.nProp = UIVAR_MARK;
      mark.dValue = bAccepted ? 1.0 : 0.0;
      pMark->SetVar(mark);
      stUIVar tip;
      tip.nProp = UIVAR_TIP;
      tip.strValue = MV_TEXT("名字由2到15个汉字或字母组成");
      pMark->SetVar(tip);
    }
  }
  // Sent once: a second acceptance while the create reply is awaited is
  // ignored, and only a request that went out waits for one.
  if (bAccepted && g_create.bAutoCreate && !m_bCreateSent && SendRoleCreate()) m_bCreateSent = true;
}

void CActorLogin::OnRoleRequestReply(const CByteReader& body) {
  if (body.I32(0) != 0) return;
  const int nKind = body.U8(4);
  IGameUI* pUI = UI();
  IUIControl* pText = pUI ? pUI->FindControl(UnscrambleText(actor_texts::kReqTextControl)) : nullptr;
  stUIVar text;
  text.nProp = UIVAR_TEXT;
  if (nKind == 2) {
    body.Copy(0, m_abRoleReq, sizeof m_abRoleReq);
    ShowRequestPanel();
    const std::uint32_t s = body.U32(13);
    char szText[256];
    if (s > 60) {
      SafeSprintf(szText, sizeof szText, MV_TEXT("排队中：第%d组第%d位，预计等待%u分钟"), body.U16(23), body.U16(21) + 1,
                  s / 60 + 1);
    } else {
      SafeSprintf(szText, sizeof szText, MV_TEXT("排队中：第%d组第%d位，预计等待%u秒"), body.U16(23), body.U16(21) + 1, s);
    }
    text.strValue = szText;
    if (pText != nullptr) pText->SetVar(text);
  } else if (nKind == 3) {
    std::memset(m_abRoleReq, 0, sizeof m_abRoleReq);
    CByteWriter(m_abRoleReq, sizeof m_abRoleReq).I32(5, body.I32(5)).I32(9, body.I32(9)).I32(17, body.I32(13));
    ShowRequestPanel();
    text.strValue = MV_TEXT("已轮到您进入游戏，请确认");
    if (pText != nullptr) pText->SetVar(text);
  }
}

void CActorLogin::ShowRequestPanel() {
  IGameUI* pUI = UI();
  IUIControl* pPanel = pUI ? pUI->FindControl(UnscrambleText(actor_texts::kReqPanelControl)) : nullptr;
  if (pPanel == nullptr || (pPanel->GetStyle() & 0xFF) >= 128) return;
  stUIVar shown;
  shown.nProp = UIVAR_SHOWN;
  shown.dValue = 1.0;
  pPanel->SetVar(shown);
}

// ---- requests

void CActorLogin::SendRoleRequest(int nKind) {
  ILoginMgr* pLogin = GetLoginMgr();
  if (pLogin == nullptr) return;
  const CByteReader values(m_abRoleReq, sizeof m_abRoleReq);
  SendRequest(pLogin, login_msg::kRoleRequest, [&](CByteWriter& w) {
    w.U8(0, static_cast<std::uint32_t>(nKind)).I32(1, values.I32(5)).I32(5, values.I32(9)).I32(9, values.I32(17));
  });
}

bool CActorLogin::SendRoleCreate() {
  ILoginMgr* pLogin = GetLoginMgr();
  if (ConnModule() == nullptr || pLogin == nullptr) return false;
  const stRoleInfo& role = g_create.role;
  const int nLook = pLogin->GetRoleTableInt(role.nBodyType, role.nProfession, role.nLookIndex);
  return SendRequest(pLogin, login_msg::kRoleCreate, [&](CByteWriter& w) {
           w.U8(0, static_cast<std::uint8_t>(role.nBodyType))
               .U8(1, static_cast<std::uint8_t>(role.nProfession))
               .U8(2, 0)
               .U8(3, static_cast<std::uint32_t>(role.nZoneNumber == 0 ? 1 : role.nZoneNumber))
               .I32(4, nLook)
               .Bytes(8, role.szName, sizeof role.szName)
               .U8(40, role.nThirdChoice);
         }) == 0;
}

void CActorLogin::SendRoleDelete(int nIndex) {
  ILoginMgr* pLogin = GetLoginMgr();
  const stRoleInfo* pRole = pLogin ? pLogin->GetRole(nIndex) : nullptr;
  if (pRole == nullptr) return;
  auto* pLock = Find<ISafeLock>(MV_KEY(kSafeLock));
  if (pLock == nullptr) return;
  char* pBuffer =
      FillRequest(pLogin, [&](CByteWriter& w) { w.U32(0, pRole->nRoleIdLow).U32(4, pRole->nRoleIdHigh); });
  if (pBuffer != nullptr) pLock->SendGuarded(3, login_msg::kRoleDelete, pBuffer, 1, -1, -1);
}

void CActorLogin::SendNameCheck(const char* szName) {
  ILoginMgr* pLogin = GetLoginMgr();
  if (szName == nullptr || ConnModule() == nullptr || pLogin == nullptr || m_bCreateSent) return;
  char szCut[kNameCheckBytes + 1] = {};
  TruncateText(szCut, kNameCheckBytes, reinterpret_cast<const unsigned char*>(szName), false);
  SendRequest(pLogin, login_msg::kRoleName, [&](CByteWriter& w) { w.Bytes(0, szCut, sizeof szCut); });
}

void CActorLogin::RequestLogout(int nKind) {
  if (ILoginMgr* pLogin = GetLoginMgr()) SendKernelCommand(pLogin->GetId(), EVENT_LOGIN_CLASS, 5, nKind, 0, 0, 0);
}

void CActorLogin::EnterWithRole(int nIndex) {
  ILoginMgr* pLogin = GetLoginMgr();
  if (ConnModule() == nullptr || pLogin == nullptr || nIndex < 0 || nIndex >= pLogin->GetRoleCount()) return;
  switch (pLogin->CheckRoleResources(nIndex)) {
    case 0:
      SendRoleEnter(nIndex);
      if (auto* pDownload = Find<IDownloadLogic>(keys::kDownloadLogic)) pDownload->OnRoleEnter();
      PostGlobalEvent(3500, 122, 0, 0, 0, 0, false);
      break;
    case 1: SwitchToRoleZone(nIndex); break;
    default: break;
  }
}

void CActorLogin::SendRoleEnter(int nIndex) {
  ILoginMgr* pLogin = GetLoginMgr();
  IConnModule* pConn = ConnModule();
  const stRoleInfo* pRole = pLogin ? pLogin->GetRole(nIndex) : nullptr;
  if (pRole == nullptr || pConn == nullptr) return;
  const int nEnterParam = pConn->GetEnterParam();
  const int nNetBarLevel = pLogin->GetNetBarLevel();
  SendRequest(pLogin, login_msg::kRoleEnter, [&](CByteWriter& w) {
    w.U32(0, pRole->nRoleIdLow)
        .U32(4, pRole->nRoleIdHigh)
        .I32(8, nEnterParam)
        .U8(12, static_cast<std::uint32_t>(nNetBarLevel))
        .U8(13, GetQualityCode(m_pKernel));
  });
}

void CActorLogin::SwitchToRoleZone(int nIndex) {
  ILoginMgr* pLogin = GetLoginMgr();
  IConnModule* pConn = ConnModule();
  stRoleInfo* pRole = pLogin ? pLogin->GetRole(nIndex) : nullptr;
  if (pRole == nullptr || pConn == nullptr) return;
  int nZoneId = pRole->nCurZoneId >= 1 ? pRole->nCurZoneId : pRole->nZoneNumber;
  CLoginMgr* pCore = CLoginMgr::GetSingleton();
  if (pCore != nullptr && pCore->Zones().PendingZoneId() != 0) {
    nZoneId = pCore->Zones().PendingZoneId();
    pCore->Zones().SetPendingZoneId(0);
  }
  pConn->SwitchZone(nZoneId, static_cast<int>(pRole->nRoleIdLow), static_cast<int>(pRole->nRoleIdHigh));
  pRole->nCurZoneId = nZoneId;
}

int CActorLogin::LookNumber(int nBody, int nProf, int n) {
  const auto key = std::make_tuple(nBody, nProf, n);
  auto it = m_lookNumbers.find(key);
  if (it != m_lookNumbers.end()) return it->second;
  ILoginMgr* pLogin = GetLoginMgr();
  if (pLogin == nullptr) return 0;
  return m_lookNumbers[key] = pLogin->GetRoleTableInt(nBody, nProf, n);
}

// ---- location text

std::string CActorLogin::BuildLocationText(int nMapId, int nZoneId) {
  // Cached by map and zone: roles on one map may stand in different zones.
  if (nMapId == m_nLocationMap && nZoneId == m_nLocationZone) return m_strLocation;
  m_nLocationMap = nMapId;
  m_nLocationZone = nZoneId;
  const void* pRecord = m_pLocationTable ? m_pLocationTable->Find(nMapId % 10000, 2) : nullptr;
  if (pRecord == nullptr) {
    m_strLocation = MV_TEXT("未知地点");
    return m_strLocation;
  }
  const int nRowSize = m_pLocationTable->GetRowSize();
  const CByteReader row(pRecord, static_cast<std::size_t>(nRowSize));
  const std::string strText = row.TextString(2, nRowSize > 2 ? static_cast<std::size_t>(nRowSize) - 2 : 0);
  ILoginMgr* pLogin = GetLoginMgr();
  const int nKey = row.U16(0);
  if (nKey >= 81 && nKey <= 88) {
    const char* szZone = pLogin ? pLogin->GetZoneName(nKey % 80) : nullptr;
    m_strLocation = szZone ? std::string(szZone) + MV_TEXT("战场") : strText;
  } else if (nZoneId != 0) {
    const char* szZone = pLogin ? pLogin->GetZoneName(nZoneId) : nullptr;
    m_strLocation = szZone ? std::string(szZone) + MV_TEXT("·") + strText : strText;
  } else {
    m_strLocation = strText;
  }
  return m_strLocation;
}

MV_MODULE_FACTORY(CActorLogin, CreateActorLogin)
