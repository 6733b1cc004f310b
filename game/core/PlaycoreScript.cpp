// The game-logic module's script functions, registered in one table; each
// group lives in its own file (PlaycoreView, PlaycoreAttributes,
// PlaycoreStats, PlaycoreUtilities, PlaycoreWorld, PlaycoreAwards).
#include "game/core/PlaycoreInternal.h"
#include "game/core/Playcore.h"
#include "game/helpers/GameHelpers.h"

// Connects the scripts to the game-logic module. Core, Main and CoreLoginMgr look the singleton up
// on every call instead of keeping a pointer, so callers must test the result for null each time.
// RegisterPlaycoreScriptFuncs gives the UI the table of script names and the functions behind
// them.
CPlaycore* Core() { return CPlaycore::GetSingleton(); }

// Null has two causes here: no module, or a module without a main character yet.
IActor* Main() {
  CPlaycore* pCore = Core();
  return pCore ? pCore->MainActor() : nullptr;
}

// SendCoreRequest hands this result straight to SendRequest, null included.
ILoginMgr* CoreLoginMgr() {
  CPlaycore* pCore = Core();
  return pCore ? pCore->Host().pLoginMgr : nullptr;
}

void RegisterPlaycoreScriptFuncs(IGameUI* pUI, int nModuleId) {
  // Scripts call by the quoted names, so changing one breaks the scripts that use it, while the
  // C++ name is free to differ. The digit in lua_Attr_Add1 to 4 and lua_NpcAnswer0 to 2 is the
  // template argument; the header only declares those templates, so each entry needs an
  // instantiation in its group's own file. lua_Nothing stands behind two names.
  const stScriptFuncEntry functions[] = {
      {"HaveClickedLink", &HaveClickedLink},
      {"lua_OutputDebugString", &lua_OutputDebugString},
      {"lua_GetCurSyncTime", &lua_GetCurSyncTime},
      {"lua_SplitNumToIntNDecimal", &lua_SplitNumToIntNDecimal},
      {"lua_PostGlobalEvent", &lua_PostGlobalEvent},
      {"lua_GetCurDate", &lua_GetCurDate},
      {"lua_EnableDisplayFrameLog", &lua_Nothing},
      {"lua_Sys_RolePosReset", &lua_Sys_RolePosReset},
      {MV_TEXT("lua_GetRoleView"), &lua_GetRoleView},
      {MV_TEXT("lua_Attr_Begin"), &lua_AttrBegin},
      {MV_TEXT("lua_Attr_Add1"), &lua_AttrAdd<1>},
      {MV_TEXT("lua_Attr_Add2"), &lua_AttrAdd<2>},
      {MV_TEXT("lua_Attr_Add3"), &lua_AttrAdd<3>},
      {MV_TEXT("lua_Attr_Add4"), &lua_AttrAdd<4>},
      {MV_TEXT("lua_Attr_Added"), &lua_AttrAdded},
      {MV_TEXT("lua_Attr_Preview"), &lua_AttrPreview},
      {MV_TEXT("lua_Attr_Commit"), &lua_AttrCommit},
      {MV_TEXT("lua_GetStatColor"), &lua_GetStatColor},
      {MV_TEXT("lua_AnswerEvent"), &lua_AnswerEvent},
      {MV_TEXT("lua_Credits_Start"), &lua_CreditsStart},
      {MV_TEXT("lua_ReadIniInt"), &lua_ReadIniInt},
      {MV_TEXT("lua_WriteIniInt"), &lua_WriteIniInt},
      {MV_TEXT("lua_GetRolePos"), &lua_GetRolePos},
      {MV_TEXT("lua_SetPreviewAngle"), &lua_SetPreviewAngle},
      {MV_TEXT("lua_GetLevelRecordValue"), &lua_GetLevelRecordValue},
      {MV_TEXT("lua_GetHeadPos"), &lua_GetHeadPos},
      {MV_TEXT("lua_GetScreenSize"), &lua_GetScreenSize},
      {MV_TEXT("lua_RoleConfig_Get"), &lua_RoleConfigGet},
      {MV_TEXT("lua_RoleConfig_Set"), &lua_RoleConfigSet},
      {MV_TEXT("lua_NpcAnswer0"), &lua_NpcAnswer<0>},
      {MV_TEXT("lua_NpcAnswer1"), &lua_NpcAnswer<1>},
      {MV_TEXT("lua_NpcAnswer2"), &lua_NpcAnswer<2>},
      {MV_TEXT("lua_Award_Answer"), &lua_AwardAnswer},
      {MV_TEXT("lua_Award_Claim"), &lua_AwardClaim},
      {MV_TEXT("lua_Award_ClaimAll"), &lua_AwardClaimAll},
      {MV_TEXT("lua_WriteLog"), &lua_WriteLog},
      {MV_TEXT("lua_Sys_Zero"), &lua_Zero},
      {MV_TEXT("lua_Sys_Version"), &lua_FixedText},
      {MV_TEXT("lua_Sys_Nothing"), &lua_Nothing},
  };
  // The whole table goes over in one call under one module id, so a new function needs only its
  // declaration and an entry above.
  RegisterScriptFuncs(pUI, functions, nModuleId);
}
