/*
 * Runs the account login from its start to the server's verdict. A login begins from the script or
 * a launcher result; StartAccountLogin settles the zone list and gives the connection module its
 * connect text, and the request goes out when OnConnected arrives. A successful result is passed
 * to the login manager as a role list, while other codes end in a box or the ban dialog. Update
 * drives the launcher retry, the time-out, the launcher outcome and the quit question. The steps
 * are tied together by shared globals for the account, the retry, the time-out and the ban.
 */
#include "login/account/AccountLogin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "protocol/Keys.h"
#include "host/net/ConnModule.h"
#include "host/ui/Device.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "protocol/Keys.h"
#include "host/libs/Launcher.h"
#include "host/data/RecordTable.h"
#include "host/ui/UICallbacks.h"
#include "login/account/AccountLoginTexts.h"
#include "login/text/CharStr.h"
#include "login/manager/LoginHooks.h"
#include "login/manager/LoginMgr.h"
#include "contracts/Logonry.h"
#include "login/gateway/NetBarGateway.h"
#include "login/account/VarloLogin.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/System.h"

using namespace account_login;

namespace {
constexpr const char* kSource = ".\\AccountLogin";
constexpr const char* kBoxName = "Check Message";
constexpr const char* kCaption = "Message";

// Login result codes.
enum : int {
  LOGIN_OK = 0,
  LOGIN_ONLINE = 1035,
  LOGIN_BANNED = 21220,
  LOGIN_REFUSED_TEXT = 21222,
  LOGIN_FROZEN = 21229,
  LOGIN_TOO_OLD = 21230,
};
constexpr int kProtocolVersion = 1153;
constexpr int kBanReasonOwnBox = 18;
constexpr int kBanReasonSelf = 100;
// The reason text runs from this byte to the end of the table row.
constexpr std::size_t kBanReasonTextAt = 16;
// Box types.
enum : int { BOX_PLAIN = 0, BOX_UPDATE = 2, BOX_WARN = 4, BOX_QUIT = 10, BOX_WAIT = 12 };
constexpr int kUpdateBoxParam = 16;
constexpr int kUiLauncherResult = 418;
constexpr int kUiBanDialog = 419;

constexpr int EVENT_LOGIN_CLASS = 2200;
constexpr int EVENT_ROLE_LIST = 3;
constexpr int EVENT_LOGIN_STEP = 4;
constexpr int LOGIN_STEP_ACCOUNT = 2;

// This host's first IPv4 address as dotted text; empty when it has none.
std::string OwnAddress() {
  const std::string strName = platform::HostName();
  if (strName.empty()) return std::string();
  char szAddr[16] = {};
  return ResolveFirstIPv4(strName.c_str(), szAddr) ? std::string(szAddr) : std::string();
}

// Fills a fixed field of a zone record. The whole field is zeroed and the cut length is one less
// than its size, which leaves room for the terminator.
void CopyCut(char* pDst, std::size_t nSize, const std::string& strText) {
  std::memset(pDst, 0, nSize);
  TruncateText(pDst, static_cast<int>(nSize) - 1, reinterpret_cast<const unsigned char*>(strText.c_str()), false);
}
}  // namespace

MV_BEGIN_EVENT_MAP(CAccountLogin)
  MV_EVENT(2700, 1, &CAccountLogin::OnLoginResultEvent)
  MV_EVENT(2, 1, &CAccountLogin::OnInit)
  MV_EVENT(2, 4, &CAccountLogin::OnRelease)
  MV_EVENT(2, 1, &CAccountLogin::OnInitTables)
  MV_EVENT(2, 2, &CAccountLogin::OnActivate)
  MV_EVENT(2700, 2701, &CAccountLogin::OnConnected)
MV_END_EVENT_MAP()

CAccountLogin::CAccountLogin() { g_hWebWnd = 0; }

CAccountLogin::~CAccountLogin() = default;

IGameUI* CAccountLogin::UI() { return Find<IGameUI>(keys::kGameUI); }

IConnModule* CAccountLogin::Conn() { return Find<IConnModule>(MV_KEY(kConnModule)); }

ILoginMgr* CAccountLogin::GetLoginMgr() { return Find<ILoginMgr>(MV_KEY(kLoginMgrSecond)); }

IScript* CAccountLogin::GetUIScript() {
  IGameUI* pUI = UI();
  return pUI ? pUI->GetScript() : nullptr;
}

int CAccountLogin::Activate() {
  IGameUI* pUI = UI();
  if (pUI != nullptr) pUI->CallScript(UnscrambleText(account_texts::kUiShowLogin));
  int nWidth = 0, nHeight = 0;
  if (IHostWindow* pWindow = m_pKernel ? m_pKernel->GetMainWnd() : nullptr) pWindow->GetClientSize(&nWidth, &nHeight);
  // Height goes in the high 16 bits and width in the low 16: 1024 by 768 gives 0x03000400.
  const EventParam nSize = static_cast<EventParam>((static_cast<std::uint32_t>(nHeight) << 16) |
                                                   (static_cast<std::uint32_t>(nWidth) & 0xFFFF));
  return SendGlobalEvent(3, 5, 0, nSize, 0, 0);
}

int CAccountLogin::OnInit(stEvent*) {
  IGameUI* pUI = FindModuleAs<IGameUI>(m_pKernel, keys::kGameUI, kSource, __LINE__);
  m_pDrawDevice = FindModuleAs<IDrawDevice>(m_pKernel, MV_KEY(kDrawDevice), kSource, __LINE__);
  if (pUI != nullptr) {
    RegisterScriptFuncs();
    for (int nElement : {1028, 1029, 1030}) {
      // Callbacks are registered under this module's id, which is what lets OnRelease remove them
      // all with one call.
      pUI->RegisterCallback(UICB_DRAW_CELL, &CAccountLogin::OnDrawNothing, GetId(), nElement, 0, 0, 0);
    }
    pUI->RegisterCallback(UICB_BOX_ANSWER, &login_hooks::OnUpdateBoxAnswer, GetId(), 0, 0, 0, 0);
  }
  Activate();
  return 0;
}

int CAccountLogin::OnRelease(stEvent*) {
  if (IGameUI* pUI = UI()) pUI->UnregisterAll(GetId());
  return 0;
}

int CAccountLogin::OnInitTables(stEvent*) {
  auto* pLoader = Find<IRecordLoader>(MV_KEY(kRecordLoader));
  // The table may stay null; ShowBan then shows the remaining time without a reason.
  m_pBanReasonTable = pLoader ? pLoader->LoadTable(UnscrambleText(account_texts::kBanReasonTable)) : nullptr;
  auto* pDevice = Find<IDevice>(keys::kDevice);
  g_hWebWnd = pDevice ? pDevice->GetWebWindow() : 0;
  return 0;
}

int CAccountLogin::OnActivate(stEvent*) {
  Activate();
  return 0;
}

int CAccountLogin::OnDrawNothing(void*, EventParam, EventParam, EventParam) { return 0; }

// Returns -1 when there is no UI. All boxes opened here share one box name.
int CAccountLogin::Box(const char* szText, const char* szCaption, int nType, int a, int b) {
  IGameUI* pUI = UI();
  return pUI ? pUI->MessageBox(szText, szCaption, nType, a, b, 0, 0, 0, kBoxName) : -1;
}

// --- starting the login ---

stLauncherRecord* CAccountLogin::LauncherRecord() {
  CVarloLogin* pLauncher = CVarloLogin::GetSingleton();
  return pLauncher ? &pLauncher->Record() : nullptr;
}

// A count above 0 also proves that the launcher record exists. Callers rely on this when they
// dereference LauncherRecord without a check of their own.
int CAccountLogin::LauncherZoneCount() {
  const stLauncherRecord* pRecord = LauncherRecord();
  return pRecord ? launcher_record::ZoneCount(*pRecord) : 0;
}

void CAccountLogin::StartAccountLogin(const char* szAccount) {
  stLauncherRecord* pRecord = LauncherRecord();
  // The launcher has zones but its record is not ready yet. Returning here leaves g_bAutoRetry as
  // it is, so when it is set Update calls again later.
  if (LauncherZoneCount() > 0 && launcher_record::Ready(*pRecord) == 0) return;
  std::memset(g_szAccount, 0, sizeof g_szAccount);
  // At most size - 1 bytes are copied into the zeroed buffer, so the account stays terminated. A
  // null account leaves it empty.
  if (szAccount != nullptr) std::strncpy(g_szAccount, szAccount, sizeof g_szAccount - 1);
  IConnModule* pConn = Conn();
  ILoginMgr* pLogin = GetLoginMgr();
  stZoneList* pZones = pLogin ? pLogin->GetZoneList() : nullptr;
  if (pConn == nullptr || pZones == nullptr) return;
  if (LauncherZoneCount() > 0) {
    // This has to come before the current zone is looked up below, because it replaces the list
    // and may move nCurIndex.
    UseLauncherZones(pConn);
  } else {
    // Clears the launcher record in the connection module, so that one from an earlier launcher
    // login is not kept there.
    pConn->SetLauncherRecord(nullptr);
  }
  const stZoneInfo* pZone =
      pZones->nCurIndex >= 0 && pZones->nCurIndex < static_cast<int>(pZones->zones.size())
          ? &pZones->zones[static_cast<std::size_t>(pZones->nCurIndex)]
          : nullptr;
  if (pZone != nullptr && pZone->szAddr[0] != 0) {
    const std::string strText = std::string(UnscrambleText(account_texts::kConnectPrefix)) + pZone->szAddr +
                                UnscrambleText(account_texts::kConnectSeparator) + g_szAccount;
    // Only the connect text is set here. The login request follows from OnConnected, which reads
    // the account back from g_szAccount.
    pConn->SetConnectText(strText.c_str());
  } else {
    Box(MV_TEXT("请先选择服务器。"), MV_TEXT("提示"), BOX_PLAIN);
  }
}

// The zone list becomes the launcher's zones.
void CAccountLogin::UseLauncherZones(IConnModule* pConn) {
  // Neither the record, the login manager nor its zone list is checked here: StartAccountLogin has
  // already made sure of all three.
  stLauncherRecord& record = *LauncherRecord();
  ILoginMgr* pLogin = GetLoginMgr();
  stZoneList& zones = *pLogin->GetZoneList();
  pConn->SetLauncherRecord(record.bytes);
  zones.zones.clear();
  const std::string strGroupText = launcher_record::GroupText(record);
  // The group is what stands between the first and the second ';'.
  std::string strGroup = strGroupText;
  const std::size_t nFirst = strGroupText.find(';');
  if (nFirst != std::string::npos) {
    const std::size_t nSecond = strGroupText.find(';', nFirst + 1);
    // For "3;North;x" the separators are at 1 and 7, so 5 characters from index 2 give "North".
    // With a single ';' the rest of the text is taken, and with none the whole text is the group.
    strGroup = strGroupText.substr(nFirst + 1, nSecond == std::string::npos ? std::string::npos : nSecond - nFirst - 1);
  }
  const char* szJoin = UnscrambleText(account_texts::kZoneJoinFormat);
  const int nCount = launcher_record::ZoneCount(record);
  const int nSelected = launcher_record::Selected(record);
  for (int i = 0; i < nCount; ++i) {
    std::string strAddr = launcher_record::ZoneAddr(record, i);
    int nPort = launcher_record::ZonePort(record, i);
    char szChosen[256] = {};
    int nParsedPort = nPort;
    // An address parsed from the zone's blob takes precedence over the plain address and port. The
    // port starts as the plain one, and when parsing fails both plain values stay.
    if (ParseZoneAddr(launcher_record::ZoneBlob(record, i).c_str(), szChosen, sizeof szChosen, &nParsedPort)) {
      strAddr = szChosen;
      nPort = nParsedPort;
    }
    stZoneInfo zone;
    char szJoined[256] = {};
    SafeSprintf(szJoined, sizeof szJoined, szJoin, strAddr.c_str(), nPort);
    CopyCut(zone.szAddr, sizeof zone.szAddr, szJoined);
    CopyCut(zone.szName, sizeof zone.szName, launcher_record::ZoneName(record, i));
    CopyCut(zone.szGroup, sizeof zone.szGroup, strGroup);
    const int nWorld = launcher_record::ZoneWorld(record, i);
    // Byte 1 is the zone id: 0x0305 gives zone 3, while nWorldZone keeps the whole value with
    // world 5 in byte 0.
    zone.nZoneId = (nWorld >> 8) & 0xFF;
    zone.nWorldZone = nWorld;
    char szKey[256] = {};
    // The key is built from the full group text, not from the part cut out for szGroup, so two
    // zones whose shown group is the same can still have different keys.
    SafeSprintf(szKey, sizeof szKey, szJoin, strGroupText.c_str(), zone.nZoneId);
    zone.strKey = szKey;
    zones.zones.push_back(std::move(zone));
    // The launcher counts its selection from 1: a value of 3 chooses index 2. If no zone matches,
    // nCurIndex keeps its old value, which StartAccountLogin checks against the new list.
    if (i + 1 == nSelected) zones.nCurIndex = i;
  }
}

void CAccountLogin::StartLoginFromScript() {
  Box(MV_TEXT("正在连接服务器，请稍候……"), MV_TEXT("登录"), BOX_WAIT);
  IGameUI* pUI = UI();
  IUIControl* pControl = pUI ? pUI->FindControl(UnscrambleText(account_texts::kRoleCheckControl)) : nullptr;
  // The role check is turned off only when the control exists and is hidden. A control that cannot
  // be found changes nothing.
  if (pControl != nullptr && !pControl->IsShown()) {
    if (ILoginMgr* pLogin = GetLoginMgr()) pLogin->SetRoleCheckOff(true);
  }
  if (LauncherZoneCount() > 0) {
    // Set before the first attempt, so that a record which is not ready yet is tried again from
    // Update. SendLoginRequest clears it.
    g_bAutoRetry = true;
    g_strAccount = std::to_string(launcher_record::Account(*LauncherRecord()));
  }
  StartAccountLogin(g_strAccount.c_str());
}

// --- the request ---

int CAccountLogin::OnConnected(stEvent*) {
  SendLoginRequest();
  return 0;
}

void CAccountLogin::SendLoginRequest() {
  IConnModule* pConn = Conn();
  if (pConn == nullptr || UI() == nullptr) return;
  unsigned char account[kAccountRecordSize] = {};
  unsigned char ticket[kTicketRecordSize] = {};
  const std::int32_t nAccount = std::atoi(g_szAccount);
  // The account number is written twice in the record, at bytes 0 and 308. It comes from atoi, so
  // text that does not start with a number gives 0.
  CByteWriter(account, sizeof account).I32(0, nAccount).I32(308, nAccount);
  CByteWriter(ticket, sizeof ticket).U8(8, 2).Text(9, UnscrambleText(account_texts::kTicketText), sizeof ticket - 9);
  login_hooks::SetCrashUserId(static_cast<unsigned>(nAccount));
  // A failed level query gives 0 and does not hold the login up.
  const int nLevel = QueryNetBarLevel("");
  int nFileValue = 0;
  std::string strFile;
  // The value is optional. An unreadable file leaves the initial 0, and text that does not match
  // the format sets it back to 0.
  if (platform::ReadWholeFile(UnscrambleText(account_texts::kLocalFile), strFile) &&
      std::sscanf(strFile.c_str(), UnscrambleText(account_texts::kLocalFileFormat), &nFileValue) != 1) {
    nFileValue = 0;
  }
  if (!g_bBanned) Box(MV_TEXT("正在登录，请稍候……"), MV_TEXT("登录"), BOX_WAIT);
  pConn->Login(account, ticket, nLevel, nFileValue, 0, 0, kLoginTimeoutMs);
  // Arms the countdown that Update runs; a negative value means it is off.
  g_nLoginTimeoutMs = kLoginTimeoutMs;
  // The request is out, so the launcher retry must stop; otherwise Update would start another
  // login while this one is waiting.
  g_bAutoRetry = false;
}

// --- the result ---

int CAccountLogin::OnLoginResultEvent(stEvent* pEvent) {
  if (pEvent->nParam2 != 0) OnLoginResult(reinterpret_cast<const void*>(pEvent->nParam2));
  return 1;
}

void CAccountLogin::OnLoginResult(const void* pBody) {
  IGameUI* pUI = UI();
  if (pUI == nullptr) return;
  // The body must be at least kLoginResultSize bytes long, as the event carries only its address.
  // The result code is the first 16-bit value, and the other fields are read at offsets that
  // depend on that code.
  const CByteReader body(pBody, kLoginResultSize);
  switch (body.I16(0)) {
    case LOGIN_OK: {
      ILoginMgr* pLogin = GetLoginMgr();
      IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
      if (pLogin == nullptr || pMgr == nullptr) return;
      // The role list starts right after the 2-byte result code. The pointer refers to the event's
      // own body and is not a copy, so it must be used while that body lives.
      const EventParam pBlock = reinterpret_cast<EventParam>(static_cast<const unsigned char*>(pBody) + 2);
      pMgr->SendEventTo(GetId(), pLogin->GetId(), EVENT_LOGIN_CLASS, EVENT_ROLE_LIST, pBlock, 0, 0, 0);
      pMgr->SendEventTo(GetId(), pLogin->GetId(), EVENT_LOGIN_CLASS, EVENT_LOGIN_STEP, LOGIN_STEP_ACCOUNT, 0, 0, 0);
      if (IModule* pDownload = Find<IModule>(keys::kDownloadLogic)) {
        int nFlag = 0;
        // The handler gets the address of a local flag, which is read as soon as the call returns.
        // The event must therefore be sent, not posted. A nonzero flag leaves the wait box open.
        pMgr->SendEventTo(GetId(), pDownload->GetId(), EVENT_LOGIN_CLASS, EVENT_LOGIN_STEP,
                          reinterpret_cast<EventParam>(&nFlag), 0, 0, 0);
        if (nFlag != 0) return;
      }
      pUI->CloseWaitBox();
      return;
    }
    case LOGIN_ONLINE:
      Box(MV_TEXT("该账号已经在线，请稍后再试。"), kCaption, BOX_PLAIN);
      return;
    case LOGIN_BANNED:
      ShowBan(body);
      return;
    case LOGIN_REFUSED_TEXT: {
      char szText[512];
      SafeSprintf(szText, sizeof szText, MV_TEXT("登录失败：%s"), body.TextString(6, 255).c_str());
      Box(szText, kCaption, BOX_PLAIN);
      return;
    }
    case LOGIN_FROZEN:
      Box(MV_TEXT("该账号已被冻结，请联系客服。"), kCaption, BOX_PLAIN);
      return;
    case LOGIN_TOO_OLD:
      ShowTooOld(body);
      return;
    default:
      Box(MV_TEXT("登录失败，请稍后再试。"), kCaption, BOX_PLAIN);
      return;
  }
}

void CAccountLogin::ShowBan(const CByteReader& body) {
  // From here on Update stops counting the login time-out, and SendLoginRequest no longer opens
  // its wait box.
  g_bBanned = true;
  const int nReason = body.I8(6);
  if (nReason == kBanReasonOwnBox) {
    Box(MV_TEXT("你的账号因异常操作被临时封停。"), MV_TEXT("封停"), BOX_WARN);
    return;
  }
  IGameUI* pUI = UI();
  pUI->CloseWaitBox();
  const int s = body.I32(2);
  char szTime[512];
  // Splits the seconds into days, hours, minutes and seconds: 93784 gives 1 day, 2 hours, 3
  // minutes and 4 seconds.
  SafeSprintf(szTime, sizeof szTime, MV_TEXT("你的账号已被封停，剩余时间：%d天%d小时%d分%d秒"), s / 86400,
              (s % 86400) / 3600, (s % 3600) / 60, s % 60);
  // Only the reason text comes from outside; the formats' own "\n" must
  // reach the script as the escape it turns into a line break.
  std::string strText = szTime;
  if (m_pBanReasonTable != nullptr) {
    const void* pRow = m_pBanReasonTable->Find(nReason, 4);
    // A reason without a table row is shown by its number. Reason 100 is the exception: it falls
    // back to the built-in text below, and a row in the table still replaces that text.
    if (pRow == nullptr && nReason != kBanReasonSelf) {
      char szLine[512];
      SafeSprintf(szLine, sizeof szLine, "%s\\n封停码:%d", szTime, nReason);
      strText = szLine;
    } else {
      std::string strReason = "自助封停";
      if (pRow != nullptr) {
        const CByteReader row(pRow, static_cast<std::size_t>(m_pBanReasonTable->GetRowSize()));
        // Guards the unsigned subtraction: a row of 16 bytes or fewer gives width 0 instead of
        // wrapping to a huge number.
        const std::size_t nWidth = row.Size() > kBanReasonTextAt ? row.Size() - kBanReasonTextAt : 0;
        strReason = EscapeScriptText(row.TextString(kBanReasonTextAt, nWidth));
      }
      // Sized to hold the escaped reason whole: a cut inside an escape
      // would end the script argument early.
      std::vector<char> line(std::strlen(szTime) + strReason.size() + 32);
      // The 32 spare bytes cover the joining words and the terminator.
      SafeSprintf(line.data(), static_cast<int>(line.size()), "%s\\n封停原因：%s", szTime, strReason.c_str());
      strText = line.data();
    }
  }
  // The text becomes a quoted script argument, which is why a reason from the table had to be
  // escaped before it was joined in.
  pUI->FireUIEvent(kUiBanDialog, "'%s'", strText.c_str());
}

void CAccountLogin::ShowTooOld(const CByteReader& body) {
  const int nProtocol = body.U16(2);
  if (nProtocol < kProtocolVersion) {
    Box(MV_TEXT("客户端版本过旧，请更新客户端后再登录。"), kCaption, BOX_PLAIN);
    return;
  }
  if (nProtocol == kProtocolVersion) {
    char szText[260];
    SafeSprintf(szText, sizeof szText, MV_TEXT("服务器协议版本为%d，请更新客户端。"), nProtocol);
    Box(szText, kCaption, BOX_PLAIN);
    return;
  }
  // Reached only for a protocol number above 1153. The update box needs both a result of 1 here
  // and a version that offers an update, and the second is asked only after the first.
  if (login_hooks::QueryVersion(body.U8(4100)) != 1) {
    Box(MV_TEXT("无法获取版本信息，请稍后再试。"), kCaption, BOX_PLAIN);
  } else if (login_hooks::VersionOffersUpdate()) {
    Box(MV_TEXT("发现新版本，是否立即更新？"), MV_TEXT("更新"), BOX_UPDATE, kUpdateBoxParam, kUpdateBoxParam);
  } else {
    Box(MV_TEXT("版本信息不符，请重新启动客户端。"), kCaption, BOX_PLAIN);
  }
}

// --- every frame ---

int CAccountLogin::Update(unsigned nElapsedMs) {
  if (g_bAutoRetry) {
    g_nRetryMs += static_cast<int>(nElapsedMs);
    // The elapsed time adds up over frames and is reset before each attempt, so attempts stay more
    // than kLauncherRetryMs apart even if one returns early.
    if (g_nRetryMs > kLauncherRetryMs) {
      g_nRetryMs = 0;
      StartAccountLogin(g_strAccount.c_str());
    }
  }
  if (g_nLoginTimeoutMs >= 0 && !g_bBanned) {
    g_nLoginTimeoutMs -= static_cast<int>(nElapsedMs);
    // With 10 ms left, a 16 ms frame gives -6. Storing -1 switches the countdown off, so the box
    // appears once per request.
    if (g_nLoginTimeoutMs < 0) {
      g_nLoginTimeoutMs = -1;
      Box("登录超时，请按Esc退出游戏重新登录", MV_TEXT("提示"), BOX_WAIT);
    }
  }
  ProcessLauncherResult();
  if (m_pDrawDevice != nullptr) m_pDrawDevice->Tick(0);
  CLoginMgr* pLogin = CLoginMgr::GetSingleton();
  if (pLogin != nullptr && pLogin->QuitQuestionPending()) {
    // The question is cleared only when a UI is there to show it; until then it stays pending for
    // a later frame.
    if (UI() != nullptr) {
      pLogin->ClearQuitQuestion();
      Box(MV_TEXT("确定要退出游戏吗？"), kCaption, BOX_QUIT);
    }
  }
  return 0;
}

// Moves the launcher's outcome into members and acts on it once. The done flag is what lets the
// rest run, and it is cleared at the end so that later frames return early.
void CAccountLogin::ProcessLauncherResult() {
  CVarloLogin* pLauncher = CVarloLogin::GetSingleton();
  bool bOk = false;
  int nError = 0;
  if (pLauncher != nullptr && pLauncher->TakeOutcome(&bOk, &nError)) {
    m_bLauncherDone = 1;
    m_bLauncherOk = bOk ? 1 : 0;
    m_nLauncherError = nError;
  }
  if (!m_bLauncherDone) return;
  IGameUI* pUI = UI();
  if (m_bLauncherOk) {
    // StartLoginFromScript reads the account from the record only when the launcher has zones.
    // Setting it here covers a launcher login without any.
    g_strAccount = std::to_string(launcher_record::Account(pLauncher->Record()));
    StartLoginFromScript();
    m_bLauncherLogin = 1;
    if (pUI != nullptr) pUI->FireUIEvent(kUiLauncherResult, MV_TEXT("%d"), 1);
  } else {
    m_bLauncherLogin = 0;
    // With the zone count at 0, the next login takes the ordinary path: it uses the existing zone
    // list and does not wait for the launcher record.
    launcher_record::SetZoneCount(pLauncher->Record(), 0);
    if (pUI != nullptr) pUI->FireUIEvent(kUiLauncherResult, "%d, %d", 0, m_nLauncherError);
  }
  m_bLauncherDone = 0;
}

// --- the internet-café level ---

int CAccountLogin::QueryNetBarLevel(const char* szLocalAddr) {
  // Only a level above 0 is kept for later calls. After -1 or 0 the gateway is asked again, so a
  // failed query can still succeed at the next login.
  if (m_nNetBarLevel != -1 && m_nNetBarLevel != 0) return m_nNetBarLevel;
  if (Conn() == nullptr) return 0;
  std::string strAddr = szLocalAddr ? szLocalAddr : "";
  if (strAddr.empty()) strAddr = OwnAddress();
  char szReply[512] = {};
  // Goes in as the buffer's capacity and is then used as the length of the reply to decode.
  unsigned nReplyLen = sizeof szReply;
  char szErr[kNetBarErrTextSize] = {};
  const unsigned nAccount = static_cast<unsigned>(std::strtoul(g_szAccount, nullptr, 10));
  const int nResult =
      GatewayQueryLevel(kNetBarLevelOp, nAccount, strAddr.c_str(), szReply, &nReplyLen, szErr, sizeof szErr);
  ILogger* pLogger = m_pKernel ? m_pKernel->GetLogger() : nullptr;
  stNetBarLevelRecord level;
  // The reply is decoded only if the query returned 0. Either failure returns before
  // m_nNetBarLevel is written, so nothing is remembered.
  if (nResult != 0 || !DecodeNetBarLevelReply(szReply, nReplyLen, NetBarLevelKey(), &level)) {
    if (pLogger != nullptr) pLogger->Write(3, kSource, __LINE__, MV_TEXT("网吧等级查询失败：%d %s"), nResult, szErr);
    return 0;
  }
  if (pLogger != nullptr) {
    pLogger->Write(4, kSource, __LINE__, MV_TEXT("网吧等级：%u %u %u %d"), level.nValues[0], level.nValues[1],
                   level.nValues[2], level.nLevel);
  }
  int nLevel = level.nLevel;
  ILoginMgr* pLogin = GetLoginMgr();
  const char* szConfig = UnscrambleText(account_texts::kNetBarConfig);
  // With debug mode at 1 or above and the config file present, the file's level replaces the
  // gateway's, and a missing entry gives 0. This comes after the query, so the gateway must still
  // have answered.
  if (pLogin != nullptr && pLogin->GetDebugMode(false) >= 1 && platform::FileExists(szConfig)) {
    nLevel = platform::GetProfileInt("NetBarConfig", "NetBarLevel", 0, szConfig);
  }
  // A level outside 0 to 3 becomes 0 and is not clamped to the nearest limit: 5 gives 0, not 3.
  // The check comes last so that it covers the config file's value too.
  if (nLevel > 3 || nLevel < 0) nLevel = 0;
  m_nNetBarLevel = nLevel;
  return nLevel;
}

MV_MODULE_FACTORY(CAccountLogin, CreateAccountLogin)
