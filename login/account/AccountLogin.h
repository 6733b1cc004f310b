#pragma once
// The login screen: starts the account login (from the launcher's ticket or
// from the screen's script), sends the login request once the connection
// is up, waits for the result with a time-out and turns the result code
// into the next step, a box, the ban dialog or the version check. It also
// answers the internet-café level of this machine.
#include <cstdint>
#include <string>

#include "framework/kernel.h"
#include "contracts/Logonry.h"

class IGameUI;
class IScript;
class IRecordTable;
class IConnModule;
class IDrawDevice;
struct stLauncherRecord;

class IAccountLogin : public IModule {
 public:
  // Shows the login page and tells the host the window size; the result
  // of that call.
  virtual int Activate() = 0;
  virtual IScript* GetUIScript() = 0;
  virtual ILoginMgr* GetLoginMgr() = 0;
};

// The state of the current login attempt, one for the process.
namespace account_login {
inline char g_szAccount[32] = {};         // account of this attempt, at most 31 characters
inline std::string g_strAccount;          // kept for retries and the account number
inline bool g_bAutoRetry = false;         // a launcher login waits to be retried
inline int g_nRetryMs = 0;                // gathered towards the next retry
inline bool g_bBanned = false;            // a ban result came; never cleared
inline int g_nLoginTimeoutMs = -1;        // left before the time-out box; -1 = none running
inline std::intptr_t g_hWebWnd = 0;       // the browser window of "Device"; 0 = none
}  // namespace account_login

// Sizes of the records the account login builds and reads.
constexpr std::size_t kAccountRecordSize = 378;
constexpr std::size_t kTicketRecordSize = 58;
constexpr std::size_t kLoginResultSize = 2 + 73795;  // code, then the role list block
constexpr int kLoginTimeoutMs = 20000;
constexpr int kLauncherRetryMs = 1500;

class CAccountLogin : public TModuleHelper<IAccountLogin>,
                      public IEventListener,
                      public IUpdateAble,
                      public CSingleton<CAccountLogin> {
  MV_DECLARE_EVENT_MAP()

 public:
  CAccountLogin();
  ~CAccountLogin() override;

  int Activate() override;
  IScript* GetUIScript() override;
  ILoginMgr* GetLoginMgr() override;
  int Update(unsigned nElapsedMs) override;

  // 0 to 3; szLocalAddr empty asks for this host's own address. A level
  // above 0 is kept for the process.
  int QueryNetBarLevel(const char* szLocalAddr);
  void StartAccountLogin(const char* szAccount);
  void StartLoginFromScript();

 private:
  int OnLoginResultEvent(stEvent* pEvent);
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnInitTables(stEvent* pEvent);
  int OnActivate(stEvent* pEvent);
  int OnConnected(stEvent* pEvent);

  void RegisterScriptFuncs();
  void SendLoginRequest();
  void OnLoginResult(const void* pBody);
  void ShowBan(const CByteReader& body);
  void ShowTooOld(const CByteReader& body);
  void ProcessLauncherResult();
  // The launcher record of the launcher login, or null without it.
  static stLauncherRecord* LauncherRecord();
  static int LauncherZoneCount();
  void UseLauncherZones(IConnModule* pConn);
  int Box(const char* szText, const char* szCaption, int nType, int a = 0, int b = 0);
  template <class I>
  I* Find(const char* szKey) {
    IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
    return pMgr ? ModuleAs<I>(pMgr->FindModule(szKey)) : nullptr;
  }
  IGameUI* UI();
  IConnModule* Conn();

  static int OnDrawNothing(void* pRecord, EventParam, EventParam, EventParam);
  friend struct CAccountLoginScript;

  unsigned char m_bLauncherLogin = 0;
  unsigned char m_bLauncherDone = 0;
  unsigned char m_bLauncherOk = 0;
  int m_nNetBarLevel = -1;
  int m_nLauncherError = 0;
  IRecordTable* m_pBanReasonTable = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
};
