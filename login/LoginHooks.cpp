#include "login/LoginHooks.h"

#include "login/CrashReport.h"
#include "login/Updater.h"
#include "login/VersionCheck.h"

// The launcher login and the character selection are still placeholders.
namespace login_hooks {

int CloseLauncherProxy() { return 0; }
void SetupCrashReport() { ::SetupCrashReport(); }
void SetCrashUserId(unsigned nUserId) { ::SetCrashUserId(nUserId); }
void CrashFilter() { ::CrashFilter(); }
void PackCrashLog() { ::PackCrashLog(); }
void RestartClient() { RestartThroughLauncher(); }
int QueryVersion(std::uint8_t nSubCode) { return ::QueryVersion(nSubCode); }
bool HasCharacterSelection() { return false; }

}  // namespace login_hooks
