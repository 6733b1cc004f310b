#include "login/manager/LoginHooks.h"

#include "login/account/AccountLogin.h"
#include "login/actor/ActorLogin.h"
#include "login/crash/CrashReport.h"
#include "login/version/Updater.h"
#include "login/account/VarloLogin.h"
#include "login/version/VersionCheck.h"

namespace login_hooks {

int CloseLauncherProxy() {
  CVarloLogin* pLauncher = CVarloLogin::GetSingleton();
  return pLauncher != nullptr && pLauncher->CloseProxy() ? 1 : 0;
}
void SetupCrashReport() { ::SetupCrashReport(); }
void SetCrashUserId(unsigned nUserId) { ::SetCrashUserId(nUserId); }
void CrashFilter() { ::CrashFilter(); }
void PackCrashLog() { ::PackCrashLog(); }
void RestartClient() { RestartThroughLauncher(); }
int QueryVersion(std::uint8_t nSubCode) { return ::QueryVersion(nSubCode); }
bool VersionOffersUpdate() { return IsUpdateOffered(); }
int OnUpdateBoxAnswer(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3) {
  return OnUpdaterAnswer(pRecord, nArg1, nArg2, nArg3);
}
bool HasCharacterSelection() { return CActorLogin::GetSingleton() != nullptr; }
void StopAccountLoginTimeout() { account_login::g_nLoginTimeoutMs = -1; }

}  // namespace login_hooks
