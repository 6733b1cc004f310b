#include "login/LoginHooks.h"

#include "login/ActorLogin.h"

// Placeholders until the launcher login, the account login, crash
// reporting and the version check are built.
namespace login_hooks {

int CloseLauncherProxy() { return 0; }
void SetupCrashReport() {}
void SetCrashUserId(unsigned) {}
void CrashFilter() {}
void PackCrashLog() {}
void RestartClient() {}
int QueryVersion() { return 0; }
bool HasCharacterSelection() { return CActorLogin::GetSingleton() != nullptr; }
void StopAccountLoginTimeout() {}

}  // namespace login_hooks
