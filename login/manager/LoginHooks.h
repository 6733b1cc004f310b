#pragma once
// What the login manager calls of the launcher login, crash reporting and
// the version check.
#include <cstdint>

#include "host/core/HostTypes.h"

namespace login_hooks {

// Closes the launcher's proxy connection; 0 when nothing was open.
int CloseLauncherProxy();
// Crash reporting: prepares the report, names the account, (re)installs
// the crash filter, and writes the crash log archive at once.
void SetupCrashReport();
void SetCrashUserId(unsigned nUserId);
void CrashFilter();
void PackCrashLog();
// Restarts the client through the launcher after a logout.
void RestartClient();
// Asks the update servers for the current version, with the sub-code of the
// login result: 1 with the reply in VersionAck() (login/version/VersionCheck.h),
// -1 when there was none.
int QueryVersion(std::uint8_t nSubCode);
// True when the last reply offers a version newer than the configured one.
bool VersionOffersUpdate();
// The answer to the update box (message-box answer callback, kind 33):
// 1 when it was the update box.
int OnUpdateBoxAnswer(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
// True while the character selection module is loaded.
bool HasCharacterSelection();
// The character screen is up: the account login stops its login time-out.
void StopAccountLoginTimeout();

}  // namespace login_hooks
