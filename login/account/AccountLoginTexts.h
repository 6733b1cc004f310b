#pragma once
// Names the account and launcher logins keep scrambled and that tests and
// scenarios need too: script functions, UI script functions, files and
// keys. The texts the modules only show are written in place.
#include "framework/Unscrambler.h"

namespace account_texts {
// Script functions of the account login, in registration order.
inline constexpr auto kFnSetAccount = Scramble("lua_AccountLogin_SetAccount");
inline constexpr auto kFnLogin = Scramble("lua_AccountLogin_Login");
inline constexpr auto kFnLoginAccount = Scramble("lua_AccountLogin_LoginAccount");
inline constexpr auto kFnLoginText = Scramble("lua_AccountLogin_LoginText");
inline constexpr auto kFnCallScript = Scramble("lua_AccountLogin_CallScript");
inline constexpr auto kFnActivate = Scramble("lua_AccountLogin_Activate");
inline constexpr auto kFnZoneCount = Scramble("lua_AccountLogin_GetZoneCount");
inline constexpr auto kFnOne = Scramble("lua_AccountLogin_One");
inline constexpr auto kFnZoneText = Scramble("lua_AccountLogin_GetZoneText");
inline constexpr auto kFnSelectZone = Scramble("lua_AccountLogin_SelectZone");
inline constexpr auto kFnNewTable = Scramble("lua_AccountLogin_NewTable");
inline constexpr auto kFnNothing = Scramble("lua_AccountLogin_Nothing");
inline constexpr auto kFnLauncherRead = Scramble("lua_AccountLogin_LauncherRead");
inline constexpr auto kFnHasLauncherZones = Scramble("lua_AccountLogin_HasLauncherZones");
// The one field of the table script function 11 gives.
inline constexpr auto kNewTableField = Scramble("account");

// The UI script function that shows the login page.
inline constexpr auto kUiShowLogin = Scramble("LoginUI_ShowAccount");
// The control whose being hidden switches the role check off.
inline constexpr auto kRoleCheckControl = Scramble("LoginUI.RoleCheck");

// Record table and local file.
inline constexpr auto kBanReasonTable = Scramble("ResBin\\Wrp\\mv5_banreason.bin");
inline constexpr auto kLocalFile = Scramble("config\\login.dat");
inline constexpr auto kLocalFileFormat = Scramble("%d");
inline constexpr auto kNetBarConfig = Scramble(".\\NetBarConfig.ini");
// The fixed text of the ticket record.
inline constexpr auto kTicketText = Scramble("MVTK");
// The connection text: prefix, address, separator, account.
inline constexpr auto kConnectPrefix = Scramble("login://");
inline constexpr auto kConnectSeparator = Scramble("|");
// Address and port of a launcher zone, and a zone's display key.
inline constexpr auto kZoneJoinFormat = Scramble("%s:%d");

// The launcher's libraries and the files that select the proxy library.
inline constexpr auto kLauncherProxyLib = Scramble("VarloProxy.dll");
inline constexpr auto kLauncherSdkLib = Scramble("varlo\\Quorvin.dll");
inline constexpr auto kLauncherDataFile = Scramble("DORN\\mmog_data.xml");
inline constexpr auto kLauncherVersionFile = Scramble("DORN\\version.ini");
}  // namespace account_texts
