#include "login/LoginHooks.h"

#include "login/CrashReport.h"
#include "login/Updater.h"
#include "login/VarloLogin.h"
#include "login/VersionCheck.h"

// The character selection is still a placeholder.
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
bool HasCharacterSelection() { return false; }

}  // namespace login_hooks
