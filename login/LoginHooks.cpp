#include "login/LoginHooks.h"

#include "login/VarloLogin.h"

// Placeholders until crash reporting, the version
// check and the character selection are built.
namespace login_hooks {

int CloseLauncherProxy() {
  CVarloLogin* pLauncher = CVarloLogin::GetSingleton();
  return pLauncher != nullptr && pLauncher->CloseProxy() ? 1 : 0;
}
void SetupCrashReport() {}
void SetCrashUserId(unsigned) {}
void CrashFilter() {}
void PackCrashLog() {}
void RestartClient() {}
int QueryVersion(int) { return -1; }
bool VersionOffersUpdate() { return false; }
int OnUpdateBoxAnswer(void*, EventParam, EventParam, EventParam) { return 0; }
bool HasCharacterSelection() { return false; }

}  // namespace login_hooks
