// The developer keys: display toggles, the image dump, the developer
// switch and the screenshot.
#include <ctime>
#include <string>
#include <vector>

#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"
#include "game/helpers/GameHelpers.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "protocol/Keys.h"

namespace {

// Runs the developer shortcuts and writes the image dump. HandleDeveloperKey tests the
// combinations in turn and returns true when it has claimed the key, which it may do even if a
// module it needs is absent. Shift+F9 leads to DumpImageInfo, which gathers the modules' state and
// then the image and texture lists into one string, and writes that to a folder named after the
// local time.
void DumpImageInfo(CPlaycore& core) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  platform::LocalTime(now, t);
  char szFolder[128];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
  SafeSprintf(szFolder, sizeof szFolder, "DumpLog\\%d-%.2d-%.2d_%.2d-%.2d-%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
              t.tm_hour, t.tm_min, t.tm_sec);
  // The name is exact to the second; a second dump within it stops here and leaves the first log
  // alone.
  if (platform::IsDirectory(szFolder) || !platform::CreateDirectories(szFolder)) return;
  const stPlaycoreHost& host = core.Host();
  std::string strOut;
  if (host.pMapLoader) host.pMapLoader->DumpState(strOut);
  if (host.pDevice) host.pDevice->DumpState(strOut);
  if (host.pEffectDisplay) host.pEffectDisplay->DumpState(strOut);
  if (host.pAvatarDisplay) host.pAvatarDisplay->DumpState(strOut);
  auto yes = [](bool b) { return b ? "true" : "false"; };
  char szLine[1024];
  strOut += "Display HIMG LIST---------------------------------------------------\n";
  std::vector<stImageListEntry> images;
  if (host.pDevice) host.pDevice->GetImageList(images);
  int i = 0;
  for (const stImageListEntry& e : images) {
    SafeSprintf(szLine, sizeof szLine,
                "%d  hImg=%d  bIsFreeHandle=%s  bHasValidRes=%s  bIsDelayLoaded=%s  ResType=%d  ResID=%08x  ResPath=%s\n", i++,
                e.hImg, yes(e.bFreeHandle), yes(e.bValidRes), yes(e.bDelayLoaded), e.nResType, e.nResId, e.strPath.c_str());
    strOut += szLine;
  }
  strOut += "Display HTEX LIST---------------------------------------------------\n";
  std::vector<stTextureListEntry> textures;
  if (host.pDevice) host.pDevice->GetTextureList(textures);
  // The texture list is numbered from 0 again.
  i = 0;
  for (const stTextureListEntry& e : textures) {
    SafeSprintf(szLine, sizeof szLine,
                "%d  hTex=%d  bIsFreeHandle=%s  bHasValidRes=%s  bIsUsed=%s  hImg=%d  pVideoMemTex=%08x  ResType=%d  ResID=%08x  "
                "ResPath=%s\n",
                i++, e.hTex, yes(e.bFreeHandle), yes(e.bValidRes), yes(e.bUsed), e.hImg, e.nVideoMemTex, e.nResType, e.nResId,
                e.strPath.c_str());
    strOut += szLine;
  }
  char szFile[160];
  SafeSprintf(szFile, sizeof szFile, "%s\\ImageInfo.log", szFolder);
  platform::WriteFileAtomic(szFile, strOut.data(), strOut.size());
}

}  // namespace

bool HandleDeveloperKey(CPlaycore& core, int nKey) {
  const stPlaycoreHost& host = core.Host();
  // Without an input module no key counts as held, which leaves F12 as the one shortcut that
  // works.
  auto held = [&](int nVk) { return host.pInput != nullptr && host.pInput->IsKeyDown(nVk); };
  IModuleMgr* pMgr = core.Kernel() ? core.Kernel()->GetModuleMgr() : nullptr;
  if ((nKey == VKEY_F1 || nKey == VKEY_F2 || nKey == VKEY_F3) && held(VKEY_CONTROL) && held(VKEY_SHIFT)) {
    // Without this file in the working directory the key stays unclaimed and goes back to the
    // caller.
    if (!platform::FileExists("#nj65810")) return false;
    const char* szInfo = nullptr;
    // The comma ties the text to the toggle: szInfo stays null when the module is absent, and no
    // message is shown.
    if (nKey == VKEY_F1 && host.pEffectDisplay) host.pEffectDisplay->ToggleDisplay(), szInfo = "切换特效显示！";
    if (nKey == VKEY_F2 && host.pAvatarDisplay) host.pAvatarDisplay->ToggleAvatars(), szInfo = "切换Avatar显示！";
    if (nKey == VKEY_F3 && host.pAvatarDisplay) host.pAvatarDisplay->ToggleEquipment(), szInfo = "切换装备显示！";
    if (szInfo != nullptr && host.pInfo != nullptr) host.pInfo->ShowInfo(szInfo);
    return true;
  }
  if (nKey == VKEY_F9 && held(VKEY_SHIFT)) {
    // The DumpLog folder must exist already; it acts as the switch for dumping. The key is claimed
    // either way.
    if (platform::IsDirectory("DumpLog")) DumpImageInfo(core);
    return true;
  }
  if (nKey == VKEY_F10 && held(VKEY_CONTROL) && held(VKEY_SHIFT)) {
    // Tested before the flip, so the switch can't change while the UI or the reminder is missing
    // and keeps the old value. The debug tools are optional and are told only if found.
    if (host.pLoginMgr == nullptr || host.pUI == nullptr || host.pRemind == nullptr || host.pDirectory == nullptr) return true;
    // A reference into the module's script state, so the flip lasts beyond this call.
    bool& bDevSwitch = core.ScriptState().bDevSwitch;
    bDevSwitch = !bDevSwitch;
    host.pUI->SetDevSwitch(bDevSwitch);
    host.pRemind->SetDevSwitch(bDevSwitch);
    if (IDebugTools* pTools = FindModuleQuiet<IDebugTools>(pMgr, MV_KEY(kDebugTools))) {
      pTools->SetDevSwitch(bDevSwitch);
    }
    return true;
  }
  if (nKey == VKEY_F12) {
    if (IDebugTools* pTools = FindModuleQuiet<IDebugTools>(pMgr, MV_KEY(kDebugTools))) {
      pTools->TakeScreenshot();
    }
    return true;
  }
  return false;
}
