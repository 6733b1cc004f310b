#pragma once
// Names and texts the character screen keeps scrambled; tests and the demo
// need the script names and table keys too.
#include "framework/Unscrambler.h"

namespace actor_texts {
// Script functions, in registration order.
inline constexpr auto kFnSetListTop = Scramble("lua_ActorLogin_SetRoleListTop");
inline constexpr auto kFnGetListTop = Scramble("lua_ActorLogin_GetRoleListTop");
inline constexpr auto kFnRoleCount = Scramble("lua_ActorLogin_GetRoleCount");
inline constexpr auto kFnLoginInfo = Scramble("lua_ActorLogin_GetLoginInfo");
inline constexpr auto kFnRoleInfo = Scramble("lua_ActorLogin_GetRoleInfo");
inline constexpr auto kFnEnter = Scramble("lua_ActorLogin_EnterRole");
inline constexpr auto kFnSetCreate = Scramble("lua_ActorLogin_SetCreateInfo");
inline constexpr auto kFnClearCreate = Scramble("lua_ActorLogin_ClearCreateInfo");
inline constexpr auto kFnGetCreate = Scramble("lua_ActorLogin_GetCreateInfo");
inline constexpr auto kFnCreate = Scramble("lua_ActorLogin_CreateRole");
inline constexpr auto kFnDelete = Scramble("lua_ActorLogin_DeleteRole");
inline constexpr auto kFnProfInfo = Scramble("lua_ActorLogin_GetProfessionInfo");
inline constexpr auto kFnBackToLogin = Scramble("lua_ActorLogin_BackToLogin");
inline constexpr auto kFnQuitGame = Scramble("lua_ActorLogin_QuitGame");
inline constexpr auto kFnCountLooks = Scramble("lua_ActorLogin_CountLooks");
inline constexpr auto kFnCurRole = Scramble("lua_ActorLogin_GetCurRoleIndex");
inline constexpr auto kFnReqAccept = Scramble("lua_ActorLogin_RoleReqAccept");
inline constexpr auto kFnReqCancel = Scramble("lua_ActorLogin_RoleReqCancel");
inline constexpr auto kFnGetProf = Scramble("lua_ActorLogin_GetCreateProfession");
inline constexpr auto kFnSetProf = Scramble("lua_ActorLogin_SetCreateProfession");
inline constexpr auto kFnSetZone = Scramble("lua_ActorLogin_SetCreateZone");
inline constexpr auto kFnGetZone = Scramble("lua_ActorLogin_GetCreateZone");
inline constexpr auto kFnGetBody = Scramble("lua_ActorLogin_GetCreateBody");
inline constexpr auto kFnSetBody = Scramble("lua_ActorLogin_SetCreateBody");
inline constexpr auto kFnAngle1 = Scramble("lua_ActorLogin_SetPreviewAngle1");
inline constexpr auto kFnAngle2 = Scramble("lua_ActorLogin_SetPreviewAngle2");
inline constexpr auto kFnAngle3 = Scramble("lua_ActorLogin_SetPreviewAngle3");
inline constexpr auto kFnCheckName = Scramble("lua_ActorLogin_CheckName");
inline constexpr auto kFnAutoCreate = Scramble("lua_ActorLogin_SetAutoCreate");
inline constexpr auto kFnNothing = Scramble("lua_ActorLogin_Nothing");

// UI script functions the module calls.
inline constexpr auto kUiShowRoles = Scramble("RoleUI_Show");
inline constexpr auto kUiGotoLoading = Scramble("RoleUI_GotoLoading");
inline constexpr auto kFormatGotoLoading = Scramble("%d");

// Fields of the role table, the creation record and the login info.
inline constexpr auto kKeyName = Scramble("name");
inline constexpr auto kKeyZone = Scramble("zone");
inline constexpr auto kKeyProf = Scramble("prof");
inline constexpr auto kKeyBody = Scramble("body");
inline constexpr auto kKeyThird = Scramble("third");
inline constexpr auto kKeyLook = Scramble("look");
inline constexpr auto kKeyReserved = Scramble("reserved");
inline constexpr auto kKeyProfName = Scramble("profname");
inline constexpr auto kKeyText = Scramble("text");
inline constexpr auto kKeyFightCap = Scramble("fightcap");
inline constexpr auto kKeyLocation = Scramble("location");
inline constexpr auto kKeyHp = Scramble("hp");
inline constexpr auto kKeyHpMax = Scramble("hpmax");
inline constexpr auto kKeyMp = Scramble("mp");
inline constexpr auto kKeyMpMax = Scramble("mpmax");
inline constexpr auto kKeyStr = Scramble("str");
inline constexpr auto kKeyAgi = Scramble("agi");
inline constexpr auto kKeyInt = Scramble("int");
inline constexpr auto kKeyVit = Scramble("vit");
inline constexpr auto kKeyLevel = Scramble("level");
inline constexpr auto kKeyHpLabel = Scramble("hplabel");
inline constexpr auto kKeyMpLabel = Scramble("mplabel");
inline constexpr auto kKeyAttrLabel = Scramble("attrlabel");
inline constexpr auto kKeyLevelLabel = Scramble("levellabel");
inline constexpr auto kKeyStrLabel = Scramble("strlabel");
inline constexpr auto kKeyAgiLabel = Scramble("agilabel");
inline constexpr auto kKeyIntLabel = Scramble("intlabel");
inline constexpr auto kKeyPower = Scramble("power");
inline constexpr auto kKeyChanged = Scramble("changed");
inline constexpr auto kKeyLastLogin = Scramble("lastlogin");

// Values of the drawn elements (kinds 23 to 25): a preview (type 0) and a
// role-choice icon (type 4).
inline constexpr auto kKeyMode = Scramble("mode");
inline constexpr auto kKeyLookKey = Scramble("key");
inline constexpr auto kKeyLookKey2 = Scramble("key2");
inline constexpr auto kKeyWeapon = Scramble("weapon");
inline constexpr auto kKeyAnim = Scramble("anim");
inline constexpr auto kKeyExtra = Scramble("extra");
inline constexpr auto kKeyChoice = Scramble("choice");

// Tables.
inline constexpr auto kLocationTable = Scramble("ResBin\\Wrp\\mv5_maplocation.bin");

// Controls of the name check and of the role-screen request.
inline constexpr auto kNameTipControl = Scramble("CreateRole.NameTip");
inline constexpr auto kNameMarkControl = Scramble("CreateRole.NameMark");
inline constexpr auto kReqPanelControl = Scramble("RoleQueue.Panel");
inline constexpr auto kReqTextControl = Scramble("RoleQueue.Text");

// The key of a link tag whose value is opened as a web address.
inline constexpr auto kLinkKey = Scramble("url");
}  // namespace actor_texts
