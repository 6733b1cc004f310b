#include "login/LoginHooks.h"

// Placeholders until the launcher login, crash reporting, the version
// check and the character selection are built.
namespace login_hooks {

int CloseLauncherProxy() { return 0; }
void SetupCrashReport() {}
void SetCrashUserId(unsigned) {}
void CrashFilter() {}
void PackCrashLog() {}
void RestartClient() {}
int QueryVersion() { return 0; }
bool HasCharacterSelection() { return false; }

}  // namespace login_hooks
