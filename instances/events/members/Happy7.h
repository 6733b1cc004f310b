/*
 * Declares the hub member behind the ball dialog, reached by scripts through its static functions
 * and by the hub through the callbacks. The server's replies set the day state, which the click,
 * confirm and draw methods then read.
 */
#pragma once
// Happy7 colour balls.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/EffectSlot.h"
#include "instances/events/common/ItemIcon.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
struct lua_State;

class CHappy7 : public CHubMember, public CSingleton<CHappy7> {
 public:
  CHappy7();
  ~CHappy7();
  CHappy7(const CHappy7&) = delete;
  CHappy7& operator=(const CHappy7&) = delete;

  void Init();
  void Release();
  // Sub-operation 122.
  void OnActivityMsg(const char* pPayload);
  void OnDayChange();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Box 54 accepted.
  void OnConfirm();
  static int lua_Light(lua_State* L);
  static int lua_OnShowHappy7Dlg(lua_State* L);
  static int lua_GetHappy7Award(lua_State* L);
  static int lua_UpdateHappy7WelfareStat(lua_State* L);

 private:
  static constexpr int kIcons = 5;
  static constexpr int kFirstIconCell = 7;

  void OpenDialog();
  void CloseDialog();
  void Light(int nBall);
  void SendOp(int nOp);
  // The icon of a cell of the dialog, or null outside cells 7..11.
  CItemIcon* IconAt(int nCell);

  IGameUI* m_pGameUI = nullptr;
  IEffectMgr* m_pEffects = nullptr;
  CEffectSlot m_light;
  CEffectSlot m_dialogEffect;
  // It starts at -1, which differs from the initial m_nToday, so a confirmation before any click
  // sends nothing.
  int m_nChosen = -1;
  // This and m_nCanLight keep their defaults until a state or light reply arrives.
  int m_nToday = 0;
  int m_nCanLight = 1;
  // Made when the dialog opens and released when it closes, so the callbacks test IsMade first.
  CItemIcon m_icons[kIcons];
};
