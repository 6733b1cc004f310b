#pragma once
// The player's client settings: display and window mode, name display,
// the login F11 options, four display switches, two sound channels, six
// skill hot keys, the task limit and two server-side options. Shipped
// defaults come from ".\config\systemconfig.ini", the player's values from
// ".\systemconfig.ini" (written back).
#include <string>

#include "host/ui/GameUI.h"

class CPlaycore;
class IInputMgr;
class IEffectDisplay;

constexpr int kHotkeyCount = 6;

// "Ctrl+A" for 1065; empty for codes of 0 or less. At most 259 characters.
std::string HotKeyText(int nCode);

class CSystemSettings {
 public:
  struct stSound {
    bool bOn = true;
    int nVolume = 100;
  };

  explicit CSystemSettings(CPlaycore& owner);
  ~CSystemSettings();
  CSystemSettings(const CSystemSettings&) = delete;
  CSystemSettings& operator=(const CSystemSettings&) = delete;

  // The one instance, for the script functions; null when none exists.
  static CSystemSettings* Instance() { return s_pInstance; }

  // Registers the script functions and the answer callback, reads both
  // files and tells the other modules the values.
  void Load();
  // Writes the task limit (at release).
  void Save();

  // A key while a hot key is being changed (the key event of the module);
  // true when the key was taken or refused with a reminder.
  bool OnHotkeyKey(int nKey);
  // Applies the display settings and writes the display values.
  void ApplyAndSaveDisplay();

  // Sound values told by the sound module: stage 1 the current values,
  // stage 2 the defaults.
  void SetSoundFromEvent(int nStage, int p1, int p2, int p3, int p4);
  const stSound& Sound(int nChannel) const { return m_sound[nChannel == 2 ? 1 : 0]; }

  int DisplayMode() const { return m_nDisplayMode; }
  void SetDisplayMode(int nMode) { m_nDisplayMode = nMode; }
  void SetServerFlag(bool b) { m_bServerFlag = b; }
  bool ServerFlag() const { return m_bServerFlag; }
  void SetAllowDetailInfo(bool b) { m_bAllowDetailInfo = b; }
  bool AllowDetailInfo() const { return m_bAllowDetailInfo; }
  int Hotkey(int nIndex) const { return nIndex >= 0 && nIndex < kHotkeyCount ? m_nSkill[nIndex] : 0; }
  int ChangingHotkey() const { return m_nChangingHotkey; }

 private:
  struct stValues {
    int nSelfNameMode = 1, nOthersNameMode = 1, nLoginF11Mode = 1;
    int nLoginF11CustomOne = 1, nLoginF11CustomTwo = 1, nLoginF11CustomOneUse = 1, nLoginF11CustomTwoUse = 1;
    bool bShowMonsterName = true, bShowChatPPTips = true, bShowCover = true, bShowSkillEffect = true;
  };

  template <int N>
  static int lua_Setting(lua_State* L);
  static int lua_SaveAll(lua_State* L);
  static int lua_SaveF11Masks(lua_State* L);
  static int lua_SaveF11Use(lua_State* L);
  static int lua_Nothing(lua_State* L);
  static int lua_IsTaskLimit(lua_State* L);
  static int lua_ChangeTaskLimit(lua_State* L);
  static int lua_TranslateKeyValueToString(lua_State* L);
  static int lua_LoadCustomHotkey(lua_State* L);
  static int lua_SetChangingHotkeyIdx(lua_State* L);
  static int lua_GetHotkeyMappingFunc(lua_State* L);
  static int lua_ClearHotkey(lua_State* L);
  static int lua_SetCurHotkey(lua_State* L);
  static int OnBoxAnswer(void* pRecord, EventParam, EventParam, EventParam);

  int OnSetting(int nSetting, lua_State* L);
  int OnSound(int nChannel, lua_State* L);
  int OnF11Mask(int nMask, lua_State* L);
  void ReadValues(const char* szFile, stValues& values, const stValues& fallback);
  void WriteInt(const char* szKey, int nValue);
  void WriteHotkeys();
  void StoreHotkey(int nIndex, int nCode);
  void ApplyDisplay();
  void SyncKernelFlag();
  void SendToActorMgr(int nClass, int nId, int p1, int p2, int p3, int p4);
  void SendSoundEvent();

  static inline CSystemSettings* s_pInstance = nullptr;

  CPlaycore& m_owner;
  IEffectDisplay* m_pSkillEffect = nullptr;
  IScript* m_pScript = nullptr;
  IInputMgr* m_pInput = nullptr;
  int m_nChangingHotkey = -1;
  int m_nDisplayMode = 1;
  int m_nPendingDisplayMode = 1;
  bool m_bFullScreen = false;
  bool m_bDeviceFlag = false;
  stValues m_cur;
  stValues m_def;
  int m_nSkill[kHotkeyCount] = {65, 90, 88, 1065, 1090, 1088};
  stSound m_sound[2];
  stSound m_soundDefault[2];
  bool m_bServerFlag = true;
  bool m_bAllowDetailInfo = false;
  bool m_bLimitTask = true;
};
