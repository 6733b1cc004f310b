#pragma once
// Names the login modules keep scrambled and that tests and the stand-in
// host need too: client states, files, script names.
#include "framework/Unscrambler.h"
#include "protocol/States.h"

namespace login_texts {
// The three client states.
inline constexpr const auto& kStateLogin = client_states::kLogin;
inline constexpr const auto& kStateSelectRole = client_states::kSelectRole;
inline constexpr const auto& kStateGame = client_states::kGame;

// Record tables and files of the client folder.
inline constexpr auto kProfessionTable = Scramble("ResBin\\Wrp\\mv5_profession.bin");
inline constexpr auto kLookPartTable = Scramble("ResBin\\Wrp\\mv5_lookpart.bin");
inline constexpr auto kRoleLookTable = Scramble("ResBin\\Wrp\\mv5_rolelook.bin");
inline constexpr auto kIpLocationFile = Scramble("ResBin\\ipzone.dat");
inline constexpr auto kQualityLibrary = Scramble("libmvquality.so");
inline constexpr auto kQualityEntryText = Scramble("MvQualityReportText");
inline constexpr auto kQualityEntryPlain = Scramble("MvQualityReport");

// The server-list scripts and the table they define.
inline constexpr auto kServerListScript1 = Scramble("ui\\serverlist.lua");
inline constexpr auto kServerListScript2 = Scramble("ui\\serverlist_login.lua");
inline constexpr auto kServerListGlobal = Scramble("ServerList");
inline constexpr auto kMemberGroup = Scramble("group");
inline constexpr auto kMemberName = Scramble("name");
inline constexpr auto kMemberId = Scramble("id");
inline constexpr auto kMemberAddr = Scramble("addr");

// Script functions of the login manager registered under scrambled names.
inline constexpr auto kFnLogout = Scramble("lua_LoginMgr_Logout");
inline constexpr auto kFnZoneIds = Scramble("lua_LoginMgr_GetZoneIds");
inline constexpr auto kFnCommitZone = Scramble("lua_LoginMgr_CommitZoneSwitch");
inline constexpr auto kFnQuitRequest = Scramble("lua_LoginMgr_QuitRequest");
inline constexpr auto kFnQuitRequestLauncher = Scramble("lua_LoginMgr_QuitRequestLauncher");
inline constexpr auto kFnQuery = Scramble("lua_LoginMgr_Query");
inline constexpr auto kFnJumpQueue = Scramble("lua_LoginMgr_JumpZoneQueue");
inline constexpr auto kFnJumpCancel = Scramble("lua_LoginMgr_JumpZoneCancel");
inline constexpr auto kFnJumpSeat = Scramble("lua_LoginMgr_JumpZoneSeat");
inline constexpr auto kFnJumpGo = Scramble("lua_LoginMgr_JumpZone");
inline constexpr auto kFnCanSwitchLine = Scramble("lua_LoginMgr_CanSwitchLine");
inline constexpr auto kFnGetEnterCount = Scramble("lua_LoginMgr_GetEnterCount");
inline constexpr auto kFnSetEnterCount = Scramble("lua_LoginMgr_SetEnterCount");
inline constexpr auto kFnQuit = Scramble("lua_LoginMgr_Quit");
inline constexpr auto kFnQuitLauncher = Scramble("lua_LoginMgr_QuitLauncher");
inline constexpr auto kFnShortenText = Scramble("lua_LoginMgr_ShortenText");
inline constexpr auto kFnOpen = Scramble("lua_LoginMgr_Open");
inline constexpr auto kFnNothing = Scramble("lua_LoginMgr_Nothing");

// Calls a UI script function by name; the account login and the character
// screen register it under the same name.
inline constexpr auto kFnCallUiScript = Scramble("lua_Login_CallUIScript");

// UI script functions the login manager calls.
inline constexpr auto kUiBackToLogin = Scramble("LoginUI_BackToLogin");
inline constexpr auto kUiBackToRoles = Scramble("LoginUI_BackToRoles");
inline constexpr auto kUiRelogin = Scramble("LoginUI_Relogin");

// Server selection.
inline constexpr auto kFnToRoles = Scramble("lua_ServerLogin_ToRoles");
inline constexpr auto kFnAlwaysTrue = Scramble("lua_ServerLogin_True");
inline constexpr auto kFnOne = Scramble("lua_ServerLogin_One");
inline constexpr auto kFnServerState = Scramble("lua_ServerLogin_ServerState");
inline constexpr auto kFnTakeNumber = Scramble("lua_ServerLogin_TakeNumber");
inline constexpr auto kFnNone1 = Scramble("lua_ServerLogin_Refresh");
inline constexpr auto kFnNone2 = Scramble("lua_ServerLogin_Close");
inline constexpr auto kUiShowServerList = Scramble("LoginUI_ShowServerList");

// Loading page.
inline constexpr auto kFnLoadingTip = Scramble("lua_LoadingMgr_GetTip");
inline constexpr auto kUiLoadingStart = Scramble("LoadingUI_Start");
inline constexpr auto kUiLoadingEnd = Scramble("LoadingUI_End");
inline constexpr auto kBarFill = Scramble("res\\loading\\bar_fill.tga");
inline constexpr auto kBarFrame = Scramble("res\\loading\\bar_frame.tga");
inline constexpr auto kTipPanel = Scramble("res\\loading\\tip_panel.tga");
inline constexpr auto kMapPicture = Scramble("res\\loading\\map_%d.jpg");
inline constexpr auto kZonePicture = Scramble("res\\loading\\zone_%d.jpg");
inline constexpr auto kDefaultPicture = Scramble("res\\loading\\default.jpg");
inline constexpr auto kDefaultPictureWide2 = Scramble("res\\loading\\default_wide.jpg");
inline constexpr auto kDefaultPictureWide3 = Scramble("res\\loading\\default_wide2.jpg");
}  // namespace login_texts
