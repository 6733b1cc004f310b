#include "game/core/SystemSettings.h"

#include <lua.hpp>

#include <algorithm>

#include "framework/kernel.h"
#include "game/helpers/GameHelpers.h"
#include "game/core/Playcore.h"
#include "host/ui/UICallbacks.h"
#include "platform/Ini.h"
#include "protocol/Keys.h"

namespace {

const char* DefaultsFile() { return MV_TEXT(".\\config\\systemconfig.ini"); }
const char* PlayerFile() { return MV_TEXT(".\\systemconfig.ini"); }
const char* Section() { return MV_TEXT("SystemConfig"); }

constexpr int kDefaultHotkeys[kHotkeyCount] = {65, 90, 88, 1065, 1090, 1088};
constexpr int kReservedHotkeys[] = {49,   50,   51,   52,   53,   54,   55,   56,   57,   48,   66,   67,
                                    68,   70,   71,   72,   74,   77,   81,   82,   83,   84,   86,   87,
                                    89,   1049, 1050, 1051, 1067, 1069, 1086, 1087, 2049, 2050, 2051, 2069,
                                    2071, 2083, 2084, 3049, 3050, 3051, 3052, 3053};
// The answer box's type, and the message that carries the server flag.
constexpr int kDisplayConfirmBox = 26;

bool IsHotkeyCharacter(int nCode) {
  const int c = nCode % 1000;
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsReserved(int nCode) {
  return std::find(std::begin(kReservedHotkeys), std::end(kReservedHotkeys), nCode) != std::end(kReservedHotkeys);
}

// A script argument taken as a boolean: numbers by value, booleans as they are.
bool ArgBool(lua_State* L, int nArg) {
  if (lua_type(L, nArg) == LUA_TNUMBER) return lua_tonumber(L, nArg) != 0;
  return lua_toboolean(L, nArg) != 0;
}

// The common argument of the setting functions: -1 current, -2 default,
// anything else a new value. False without a number.
bool ArgInt(lua_State* L, int nArg, int& nOut) {
  if (lua_type(L, nArg) != LUA_TNUMBER) return false;
  nOut = static_cast<int>(lua_tointeger(L, nArg));
  return true;
}

enum Setting : int {
  SET_DISPLAY_MODE,
  SET_WINDOWED,
  SET_SELF_NAME,
  SET_OTHERS_NAME,
  SET_F11_MODE,
  SET_F11_ONE_USE,
  SET_F11_TWO_USE,
  SET_MONSTER_NAMES,
  SET_CHAT_TIPS,
  SET_COVER,
  SET_SKILL_EFFECTS,
  SET_DEVICE_FLAG,
  SET_SERVER_FLAG,
  SET_ALLOW_DETAIL,
  SET_F11_MASK_ONE,
  SET_F11_MASK_TWO,
  SET_SOUND_ONE,
  SET_SOUND_TWO,
};

}  // namespace

std::string HotKeyText(int nCode) {
  if (nCode <= 0) return std::string();
  std::string strText;
  switch (nCode / 1000) {
    case 1: strText = "Ctrl+"; break;
    case 2: strText = "Alt+"; break;
    case 3: strText = "Shift+"; break;
    default: break;
  }
  strText += static_cast<char>(nCode % 1000);
  if (strText.size() > 259) strText.resize(259);
  return strText;
}

CSystemSettings::CSystemSettings(CPlaycore& owner) : m_owner(owner) { s_pInstance = this; }

CSystemSettings::~CSystemSettings() {
  if (s_pInstance == this) s_pInstance = nullptr;
}

void CSystemSettings::ReadValues(const char* szFile, stValues& v, const stValues& f) {
  const char* szSection = Section();
  v.nSelfNameMode = platform::GetProfileInt(szSection, "nSelfNameMode", f.nSelfNameMode, szFile);
  v.nOthersNameMode = platform::GetProfileInt(szSection, "nOthersNameMode", f.nOthersNameMode, szFile);
  v.nLoginF11Mode = platform::GetProfileInt(szSection, "nLoginF11Mode", f.nLoginF11Mode, szFile);
  v.nLoginF11CustomOne = platform::GetProfileInt(szSection, "nLoginF11CustomOne", f.nLoginF11CustomOne, szFile);
  v.nLoginF11CustomTwo = platform::GetProfileInt(szSection, "nLoginF11CustomTwo", f.nLoginF11CustomTwo, szFile);
  v.nLoginF11CustomOneUse = platform::GetProfileInt(szSection, "nLoginF11CustomOneUse", f.nLoginF11CustomOneUse, szFile);
  v.nLoginF11CustomTwoUse = platform::GetProfileInt(szSection, "nLoginF11CustomTwoUse", f.nLoginF11CustomTwoUse, szFile);
  v.bShowMonsterName = platform::GetProfileInt(szSection, "IsShowMonsterName", f.bShowMonsterName, szFile) != 0;
  v.bShowChatPPTips = platform::GetProfileInt(szSection, "IsShowChatPPTips", f.bShowChatPPTips, szFile) != 0;
  v.bShowCover = platform::GetProfileInt(szSection, "IsShowCover", f.bShowCover, szFile) != 0;
  v.bShowSkillEffect = platform::GetProfileInt(szSection, "IsShowSkillEffect", f.bShowSkillEffect, szFile) != 0;
}

void CSystemSettings::Load() {
  IGameUI* pUI = m_owner.Host().pUI;
  if (pUI != nullptr) {
    const int nId = m_owner.GetId();
    const stScriptFuncEntry functions[] = {
        {MV_TEXT("lua_SysSetting_DisplayMode"), &lua_Setting<SET_DISPLAY_MODE>},
        {MV_TEXT("lua_SysSetting_Windowed"), &lua_Setting<SET_WINDOWED>},
        {MV_TEXT("lua_SysSetting_SelfNameMode"), &lua_Setting<SET_SELF_NAME>},
        {MV_TEXT("lua_SysSetting_OthersNameMode"), &lua_Setting<SET_OTHERS_NAME>},
        {MV_TEXT("lua_SysSetting_LoginF11Mode"), &lua_Setting<SET_F11_MODE>},
        {MV_TEXT("lua_SysSetting_F11CustomOne"), &lua_Setting<SET_F11_MASK_ONE>},
        {MV_TEXT("lua_SysSetting_F11CustomTwo"), &lua_Setting<SET_F11_MASK_TWO>},
        {MV_TEXT("lua_SysSetting_F11CustomOneUse"), &lua_Setting<SET_F11_ONE_USE>},
        {MV_TEXT("lua_SysSetting_F11CustomTwoUse"), &lua_Setting<SET_F11_TWO_USE>},
        {MV_TEXT("lua_SysSetting_ShowMonsterName"), &lua_Setting<SET_MONSTER_NAMES>},
        {MV_TEXT("lua_SysSetting_ShowChatTips"), &lua_Setting<SET_CHAT_TIPS>},
        {MV_TEXT("lua_SysSetting_ShowCover"), &lua_Setting<SET_COVER>},
        {MV_TEXT("lua_SysSetting_ShowSkillEffect"), &lua_Setting<SET_SKILL_EFFECTS>},
        {MV_TEXT("lua_SysSetting_DeviceFlag"), &lua_Setting<SET_DEVICE_FLAG>},
        {MV_TEXT("lua_SysSetting_Sound1"), &lua_Setting<SET_SOUND_ONE>},
        {MV_TEXT("lua_SysSetting_Sound2"), &lua_Setting<SET_SOUND_TWO>},
        {MV_TEXT("lua_SysSetting_ServerFlag"), &lua_Setting<SET_SERVER_FLAG>},
        {"AllowDetailInfo", &lua_Setting<SET_ALLOW_DETAIL>},
        {MV_TEXT("lua_SysSetting_SaveAll"), &lua_SaveAll},
        {MV_TEXT("lua_SysSetting_SaveF11Mask"), &lua_SaveF11Masks},
        {MV_TEXT("lua_SysSetting_SaveF11Use"), &lua_SaveF11Use},
        {MV_TEXT("lua_SysSetting_Refresh"), &lua_Nothing},
        {MV_TEXT("lua_SysSetting_Close"), &lua_Nothing},
        {"lua_IsTaskLimit", &lua_IsTaskLimit},
        {"lua_ChangeTaskLimit", &lua_ChangeTaskLimit},
        {"lua_TranslateKeyValueToString", &lua_TranslateKeyValueToString},
        {"lua_LoadCustomHotkey", &lua_LoadCustomHotkey},
        {"lua_SetChangingHotkeyIdx", &lua_SetChangingHotkeyIdx},
        {"lua_GetHotkeyMappingFunc", &lua_GetHotkeyMappingFunc},
        {"lua_ClearHotkey", &lua_ClearHotkey},
        {"lua_SetCurHotkey", &lua_SetCurHotkey},
    };
    RegisterScriptFuncs(pUI, functions, nId);
    pUI->RegisterCallback(UICB_BOX_ANSWER, &CSystemSettings::OnBoxAnswer, nId, 0, 0, 0, 0);
  }

  // The shipped defaults fall back to 1; the player's values to the defaults.
  ReadValues(DefaultsFile(), m_def, stValues());
  m_bServerFlag = true;
  m_bAllowDetailInfo = false;
  ReadValues(PlayerFile(), m_cur, m_def);
  const char* const kSkillKeys[kHotkeyCount] = {"nSkill_1", "nSkill_2", "nSkill_3", "nSkill_4", "nSkill_5", "nSkill_6"};
  for (int i = 0; i < kHotkeyCount; ++i) {
    m_nSkill[i] = platform::GetProfileInt(Section(), kSkillKeys[i], kDefaultHotkeys[i], PlayerFile());
  }
  // The task limit is the player's alone: a missing key means on.
  m_bLimitTask = platform::GetProfileInt(Section(), "LimitTask", 1, PlayerFile()) != 0;

  IDevice* pDevice = m_owner.Host().pDevice;
  if (pDevice != nullptr) {
    m_nDisplayMode = m_nPendingDisplayMode = pDevice->GetDisplayMode();
    m_bFullScreen = pDevice->IsFullScreen();
    m_bDeviceFlag = pDevice->GetSecondFlag();
  }

  // The sound module answers with its current values, then its defaults.
  m_owner.PostGlobalEvent(4200, 19, -1, 0, 0, 0, false);
  m_owner.PostGlobalEvent(4200, 19, -1, -1, 0, 0, false);
  m_owner.PostGlobalEvent(4400, 4, m_cur.nSelfNameMode, 0, 0, 0, false);
  m_owner.PostGlobalEvent(4400, 5, m_cur.nOthersNameMode, 0, 0, 0, false);
  m_owner.PostGlobalEvent(4400, 6, m_cur.bShowMonsterName, 0, 0, 0, false);
  m_owner.PostGlobalEvent(4400, 3, m_cur.bShowChatPPTips, 0, 0, 0, false);
  m_owner.PostGlobalEvent(4400, 2, m_cur.bShowCover, 0, 0, 0, false);

  m_pSkillEffect = MV_FIND_MODULE(IEffectDisplay, m_owner.Kernel(), MV_KEY(kEffectDisplay));
  if (m_pSkillEffect != nullptr && !m_cur.bShowSkillEffect) m_pSkillEffect->SetSkillEffectsHidden(true);
  m_pScript = MV_FIND_MODULE(IScript, m_owner.Kernel(), MV_KEY(kScript));
  m_pInput = MV_FIND_MODULE(IInputMgr, m_owner.Kernel(), MV_KEY(kInputMgr));
  if (m_pScript == nullptr || m_pInput == nullptr) return;

  if (IDrawDevice* pDraw = m_owner.Host().pDrawDevice) pDraw->SetSecondFlag(m_bDeviceFlag);
  SyncKernelFlag();
  SendToActorMgr(3500, 128, m_cur.nLoginF11CustomOne, m_cur.nLoginF11CustomTwo, 0, 0);
  SendToActorMgr(3500, 129, m_cur.nLoginF11CustomOneUse, m_cur.nLoginF11CustomTwoUse, 0, 0);
  SendToActorMgr(3500, 130, m_cur.nLoginF11Mode, 0, 0, 0);
}

void CSystemSettings::Save() { WriteInt("LimitTask", m_bLimitTask ? 1 : 0); }

void CSystemSettings::WriteInt(const char* szKey, int nValue) {
  char szValue[32];
  SafeSprintf(szValue, sizeof szValue, MV_TEXT("%d"), nValue);
  platform::WriteProfileString(Section(), szKey, szValue, PlayerFile());
}

void CSystemSettings::WriteHotkeys() {
  const char* const kSkillKeys[kHotkeyCount] = {"nSkill_1", "nSkill_2", "nSkill_3", "nSkill_4", "nSkill_5", "nSkill_6"};
  for (int i = 0; i < kHotkeyCount; ++i) WriteInt(kSkillKeys[i], m_nSkill[i]);
}

void CSystemSettings::StoreHotkey(int nIndex, int nCode) {
  if (nIndex < 0 || nIndex >= kHotkeyCount) return;
  m_nSkill[nIndex] = nCode;
  WriteHotkeys();
  if (IGameUI* pUI = m_owner.Host().pUI) pUI->FireUIEvent(306, "%s", "");
}

void CSystemSettings::SyncKernelFlag() {
  IKernel* pKernel = m_owner.Kernel();
  if (pKernel == nullptr) return;
  // The kernel's flag is kept the inverse of the device's second flag.
  if (pKernel->GetFlag(KERNEL_FLAG_PLAIN_RENDER) == m_bDeviceFlag) pKernel->SetFlag(KERNEL_FLAG_PLAIN_RENDER, !m_bDeviceFlag);
}

void CSystemSettings::SendToActorMgr(int nClass, int nId, int p1, int p2, int p3, int p4) {
  m_owner.CommandTo(m_owner.ActorMgr(), nClass, nId, p1, p2, p3, p4);
}

void CSystemSettings::SendSoundEvent() {
  m_owner.SendGlobalEvent(4200, 18, m_sound[0].bOn, m_sound[0].nVolume, m_sound[1].bOn, m_sound[1].nVolume);
}

void CSystemSettings::SetSoundFromEvent(int nStage, int p1, int p2, int p3, int p4) {
  stSound* pSound = nStage == 1 ? m_sound : m_soundDefault;
  // The sound module's order: channel 2's switch, channel 1's volume,
  // channel 1's switch, channel 2's volume.
  pSound[1].bOn = p1 != 0;
  if (p2 >= 0 && p2 <= 100) pSound[0].nVolume = p2;
  pSound[0].bOn = p3 != 0;
  if (p4 >= 0 && p4 <= 100) pSound[1].nVolume = p4;
}

bool CSystemSettings::OnHotkeyKey(int nKey) {
  if (m_nChangingHotkey < 0 || m_nChangingHotkey >= kHotkeyCount) return false;
  if (nKey == VKEY_SHIFT || nKey == VKEY_CONTROL || nKey == VKEY_ALT) return false;
  int nCode = nKey;
  if (m_pInput != nullptr) {
    if (m_pInput->IsKeyDown(VKEY_CONTROL)) {
      nCode += 1000;
    } else if (m_pInput->IsKeyDown(VKEY_ALT)) {
      nCode += 2000;
    } else if (m_pInput->IsKeyDown(VKEY_SHIFT)) {
      nCode += 3000;
    }
  }
  if (nKey <= 0 || nKey >= 1000 || !IsHotkeyCharacter(nCode)) return false;
  IRemindSystem* pRemind = m_owner.Host().pRemind;
  if (std::find(std::begin(m_nSkill), std::end(m_nSkill), nCode) != std::end(m_nSkill)) {
    if (pRemind != nullptr) pRemind->ShowRemind(55160, 0);
    return true;
  }
  if (IsReserved(nCode)) {
    if (pRemind != nullptr) pRemind->ShowRemind(55159, 0);
    return true;
  }
  StoreHotkey(m_nChangingHotkey, nCode);
  return true;
}

void CSystemSettings::ApplyDisplay() {
  IDevice* pDevice = m_owner.Host().pDevice;
  IGameUI* pUI = m_owner.Host().pUI;
  if (pDevice == nullptr || pUI == nullptr) return;
  if (pDevice->GetDisplayMode() != m_nPendingDisplayMode || pDevice->IsFullScreen() != m_bFullScreen ||
      pDevice->GetSecondFlag() != m_bDeviceFlag) {
    pDevice->SetDisplay(m_nPendingDisplayMode, m_bFullScreen, m_bDeviceFlag);
    pDevice->Reset(1);
    m_bFullScreen = pDevice->IsFullScreen();
    pUI->SetScreenSize(pDevice->GetScreenWidth(), pDevice->GetScreenHeight());
    if (IDrawDevice* pDraw = m_owner.Host().pDrawDevice) pDraw->SetScreenSize(pDevice->GetScreenWidth(), pDevice->GetScreenHeight());
    if (m_nPendingDisplayMode != m_nDisplayMode) {
      pUI->MessageBox(MV_TEXT("显示模式已更改，是否保留新的设置？"), MV_TEXT("显示设置"), kDisplayConfirmBox,
                      kDisplayConfirmBox, kDisplayConfirmBox, 0, 0, 0, "Check Message");
    }
  }
  SyncKernelFlag();
}

void CSystemSettings::ApplyAndSaveDisplay() {
  ApplyDisplay();
  WriteInt("nSelfNameMode", m_cur.nSelfNameMode);
  WriteInt("nOthersNameMode", m_cur.nOthersNameMode);
  WriteInt("nLoginF11Mode", m_cur.nLoginF11Mode);
  WriteInt("IsShowMonsterName", m_cur.bShowMonsterName ? 1 : 0);
  WriteInt("IsShowChatPPTips", m_cur.bShowChatPPTips ? 1 : 0);
  WriteInt("IsShowCover", m_cur.bShowCover ? 1 : 0);
  WriteInt("IsShowSkillEffect", m_cur.bShowSkillEffect ? 1 : 0);
  m_owner.PostGlobalEvent(4200, 20, 0, 0, 0, 0, false);
}

int CSystemSettings::OnBoxAnswer(void* pRecord, EventParam, EventParam, EventParam) {
  CSystemSettings* pSelf = Instance();
  if (pSelf == nullptr || pRecord == nullptr) return 0;
  const stBoxAnswerRecord* pAnswer = static_cast<const stBoxAnswerRecord*>(pRecord);
  if (pAnswer->nType != kDisplayConfirmBox) return 0;
  if (pAnswer->nAnswer != 0) {
    pSelf->m_nDisplayMode = pSelf->m_nPendingDisplayMode;
  } else {
    pSelf->m_nPendingDisplayMode = pSelf->m_nDisplayMode;
  }
  pSelf->ApplyDisplay();
  return 1;
}

template <int N>
int CSystemSettings::lua_Setting(lua_State* L) {
  CSystemSettings* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  if (N == SET_SOUND_ONE || N == SET_SOUND_TWO) return pSelf->OnSound(N == SET_SOUND_ONE ? 0 : 1, L);
  if (N == SET_F11_MASK_ONE || N == SET_F11_MASK_TWO) return pSelf->OnF11Mask(N == SET_F11_MASK_ONE ? 0 : 1, L);
  return pSelf->OnSetting(N, L);
}

int CSystemSettings::OnSetting(int nSetting, lua_State* L) {
  int nArg = 0;
  if (!ArgInt(L, 1, nArg)) return 0;
  int nCur = 0, nDef = 0;
  int* pInt = nullptr;
  bool* pBool = nullptr;
  bool bDefBool = false;
  int nEventId = 0;  // (4400, n) told after a change
  switch (nSetting) {
    case SET_DISPLAY_MODE: nCur = m_nDisplayMode, nDef = 0; break;
    case SET_WINDOWED: nCur = !m_bFullScreen, nDef = 1; break;
    case SET_SELF_NAME: pInt = &m_cur.nSelfNameMode, nDef = m_def.nSelfNameMode, nEventId = 4; break;
    case SET_OTHERS_NAME: pInt = &m_cur.nOthersNameMode, nDef = m_def.nOthersNameMode, nEventId = 5; break;
    case SET_F11_MODE: pInt = &m_cur.nLoginF11Mode, nDef = m_def.nLoginF11Mode; break;
    case SET_F11_ONE_USE: pInt = &m_cur.nLoginF11CustomOneUse, nDef = m_def.nLoginF11CustomOneUse; break;
    case SET_F11_TWO_USE: pInt = &m_cur.nLoginF11CustomTwoUse, nDef = m_def.nLoginF11CustomTwoUse; break;
    case SET_MONSTER_NAMES: pBool = &m_cur.bShowMonsterName, bDefBool = m_def.bShowMonsterName, nEventId = 6; break;
    case SET_CHAT_TIPS: pBool = &m_cur.bShowChatPPTips, bDefBool = m_def.bShowChatPPTips, nEventId = 3; break;
    case SET_COVER: pBool = &m_cur.bShowCover, bDefBool = m_def.bShowCover, nEventId = 2; break;
    case SET_SKILL_EFFECTS: pBool = &m_cur.bShowSkillEffect, bDefBool = m_def.bShowSkillEffect; break;
    case SET_DEVICE_FLAG: pBool = &m_bDeviceFlag, bDefBool = false; break;
    case SET_SERVER_FLAG: pBool = &m_bServerFlag, bDefBool = true; break;
    case SET_ALLOW_DETAIL: pBool = &m_bAllowDetailInfo, bDefBool = true; break;
    default: return 0;
  }
  if (pInt != nullptr) nCur = *pInt;
  if (pBool != nullptr) nCur = *pBool ? 1 : 0, nDef = bDefBool ? 1 : 0;
  if (nArg == -1 || nArg == -2) {
    lua_pushinteger(L, nArg == -1 ? nCur : nDef);
    return 1;
  }

  switch (nSetting) {
    case SET_DISPLAY_MODE: m_nPendingDisplayMode = nArg; return 0;
    case SET_WINDOWED: {
      m_bFullScreen = nArg == 0;
      IDevice* pDevice = m_owner.Host().pDevice;
      if (m_bFullScreen && pDevice != nullptr && pDevice->HasLiveBrowserWindow()) {
        m_bFullScreen = false;
        if (IRemindSystem* pRemind = m_owner.Host().pRemind) pRemind->ShowText(0, 53000, "%s", MV_TEXT("WEB模式下不支持全屏"));
      }
      return 0;
    }
    case SET_F11_MODE:
      if (nArg >= 0 && nArg <= 2) *pInt = nArg;
      return 0;
    case SET_SERVER_FLAG:
    case SET_ALLOW_DETAIL: *pBool = nArg == 1; return 0;
    default: break;
  }
  if (pInt != nullptr) *pInt = nArg;
  if (pBool != nullptr) *pBool = nArg != 0;
  if (nEventId != 0) m_owner.SendGlobalEvent(4400, nEventId, pInt ? *pInt : (*pBool ? 1 : 0), 0, 0, 0);
  if (nSetting == SET_SKILL_EFFECTS && m_pSkillEffect != nullptr) m_pSkillEffect->SetSkillEffectsHidden(!*pBool);
  return 0;
}

int CSystemSettings::OnSound(int nChannel, lua_State* L) {
  int nArg = 0;
  if (!ArgInt(L, 1, nArg)) return 0;
  if (nArg == -1 || nArg == -2) {
    const stSound& sound = nArg == -1 ? m_sound[nChannel] : m_soundDefault[nChannel];
    lua_pushinteger(L, sound.bOn ? 1 : 0);
    lua_pushinteger(L, sound.nVolume);
    return 2;
  }
  m_sound[nChannel].bOn = nArg != 0;
  int nVolume = -1;
  if (ArgInt(L, 2, nVolume) && nVolume != -1) m_sound[nChannel].nVolume = std::clamp(nVolume, 0, 100);
  SendSoundEvent();
  return 0;
}

int CSystemSettings::OnF11Mask(int nMask, lua_State* L) {
  int& nValue = nMask == 0 ? m_cur.nLoginF11CustomOne : m_cur.nLoginF11CustomTwo;
  int nArg = 0;
  if (ArgInt(L, 1, nArg) && (nArg == -1 || nArg == -2)) {
    const int nShown = nArg == -1 ? nValue : (nMask == 0 ? m_def.nLoginF11CustomOne : m_def.nLoginF11CustomTwo);
    for (int nBit = 4; nBit >= 0; --nBit) lua_pushboolean(L, (nShown >> nBit) & 1);
    return 5;
  }
  nValue = ArgBool(L, 1) * 16 + ArgBool(L, 2) * 8 + ArgBool(L, 3) * 4 + ArgBool(L, 4) * 2 + ArgBool(L, 5);
  return 0;
}

int CSystemSettings::lua_SaveAll(lua_State*) {
  CSystemSettings* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  pSelf->ApplyAndSaveDisplay();
  const stPlaycoreHost& host = pSelf->m_owner.Host();
  if (host.pNet != nullptr) {
    // The option record goes straight to the network module, with the
    // server time like every request.
    unsigned char body[login_msg::kMsgBufferSize] = {};  // the host copies the longest record of message 15
    body[0] = 43;
    body[1] = pSelf->m_bServerFlag ? 1 : 0;
    std::int64_t nSec = 0, nUsec = 0;
    if (host.pSync != nullptr) host.pSync->GetServerTime(&nSec, &nUsec, 1);
    const int nConn = host.pLoginMgr != nullptr ? host.pLoginMgr->GetConnId() : 0;
    host.pNet->SendRaw(nConn, login_msg::kOptions, body, 10000, static_cast<int>(nSec), static_cast<int>(nUsec));
  }
  if (host.pLoginMgr != nullptr) host.pLoginMgr->SendOptionSet(1, pSelf->m_bAllowDetailInfo ? 0 : 1, 1);
  pSelf->SendToActorMgr(3500, 127, pSelf->m_bServerFlag ? 1 : 0, 0, 0, 0);
  return 0;
}

int CSystemSettings::lua_SaveF11Masks(lua_State*) {
  CSystemSettings* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  pSelf->WriteInt("nLoginF11CustomOne", pSelf->m_cur.nLoginF11CustomOne);
  pSelf->WriteInt("nLoginF11CustomTwo", pSelf->m_cur.nLoginF11CustomTwo);
  pSelf->SendToActorMgr(3500, 128, pSelf->m_cur.nLoginF11CustomOne, pSelf->m_cur.nLoginF11CustomTwo, 1, 0);
  return 0;
}

int CSystemSettings::lua_SaveF11Use(lua_State*) {
  CSystemSettings* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  pSelf->WriteInt("nLoginF11CustomOneUse", pSelf->m_cur.nLoginF11CustomOneUse);
  pSelf->WriteInt("nLoginF11CustomTwoUse", pSelf->m_cur.nLoginF11CustomTwoUse);
  pSelf->SendToActorMgr(3500, 129, pSelf->m_cur.nLoginF11CustomOneUse, pSelf->m_cur.nLoginF11CustomTwoUse, 1, 0);
  return 0;
}

int CSystemSettings::lua_Nothing(lua_State*) { return 0; }

int CSystemSettings::lua_IsTaskLimit(lua_State* L) {
  CSystemSettings* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  lua_pushinteger(L, pSelf->m_bLimitTask ? 1 : 0);
  return 1;
}

int CSystemSettings::lua_ChangeTaskLimit(lua_State* L) {
  CSystemSettings* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  pSelf->m_bLimitTask = ArgBool(L, 1);
  return 0;
}

int CSystemSettings::lua_TranslateKeyValueToString(lua_State* L) {
  if (Instance() == nullptr) return 0;
  const std::string strText = HotKeyText(static_cast<int>(lua_tointeger(L, 1)));
  lua_pushlstring(L, strText.data(), strText.size());
  return 1;
}

int CSystemSettings::lua_LoadCustomHotkey(lua_State* L) {
  CSystemSettings* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  lua_createtable(L, kHotkeyCount, 0);
  for (int i = 0; i < kHotkeyCount; ++i) {
    lua_pushinteger(L, pSelf->m_nSkill[i]);
    lua_rawseti(L, -2, i);
  }
  return 1;
}

int CSystemSettings::lua_SetChangingHotkeyIdx(lua_State* L) {
  CSystemSettings* pSelf = Instance();
  int nIndex = 0;
  if (pSelf == nullptr || !ArgInt(L, 1, nIndex)) return 0;
  // -1 ends the change; other indexes outside the six are refused.
  if (nIndex >= -1 && nIndex < kHotkeyCount) pSelf->m_nChangingHotkey = nIndex;
  return 0;
}

int CSystemSettings::lua_GetHotkeyMappingFunc(lua_State* L) {
  CSystemSettings* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  const int nCode = static_cast<int>(lua_tointeger(L, 1));
  int nFound = -1;
  for (int i = 0; i < kHotkeyCount && nFound < 0; ++i) {
    if (pSelf->m_nSkill[i] == nCode) nFound = i;
  }
  lua_pushinteger(L, nFound);
  return 1;
}

int CSystemSettings::lua_ClearHotkey(lua_State* L) {
  CSystemSettings* pSelf = Instance();
  int nIndex = 0;
  if (pSelf == nullptr || !ArgInt(L, 1, nIndex)) return 0;
  if (nIndex >= 0 && nIndex < kHotkeyCount) pSelf->m_nSkill[nIndex] = 0;
  return 0;
}

int CSystemSettings::lua_SetCurHotkey(lua_State* L) {
  CSystemSettings* pSelf = Instance();
  int nCode = 0;
  if (pSelf == nullptr || !ArgInt(L, 1, nCode)) return 0;
  pSelf->StoreHotkey(pSelf->m_nChangingHotkey, nCode);
  return 0;
}
