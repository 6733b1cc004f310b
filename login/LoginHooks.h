#pragma once
// What the login manager calls of the launcher login, crash reporting and
// the version check. Those modules are built by later work, which fills
// these in; until then each does nothing.
namespace login_hooks {

// Closes the launcher's proxy connection; 0 when nothing was open.
int CloseLauncherProxy();
// Crash reporting: prepares the report, names the account, (re)installs
// the crash filter, and writes the crash log archive at once.
void SetupCrashReport();
void SetCrashUserId(unsigned nUserId);
void CrashFilter();
void PackCrashLog();
// Restarts the client through the updater after a logout.
void RestartClient();
// Asks the update server for the current version.
int QueryVersion();
// True while the character selection module is loaded.
bool HasCharacterSelection();
// The character screen is up: the account login stops its login time-out.
void StopAccountLoginTimeout();

}  // namespace login_hooks
