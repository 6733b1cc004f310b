#pragma once
// The school activity: the daily vibrancy list of seventeen activities,
// the player's vibrancy total and online minutes, and six award boxes on
// widget 1943 that become claimable as the total grows. The list is the
// client's own; the server sends the counts, the total and the box states.
#include <string>
#include <vector>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/ItemIcon.h"
#include "instances/hub/core/HubMember.h"

class IEffectMgr;
class IGameUI;
class IScript;
struct lua_State;

class CSchoolActivity : public CHubMember, public CSingleton<CSchoolActivity> {
 public:
  // One daily activity: how often a day it counts, how often it was done
  // today, and the points each time gives.
  struct stActivityRow {
    std::string activityname;
    int totaltimes = 0;
    int nowtimes = 0;
    int vibrancy = 0;
  };

  CSchoolActivity();
  ~CSchoolActivity();
  CSchoolActivity(const CSchoolActivity&) = delete;
  CSchoolActivity& operator=(const CSchoolActivity&) = delete;

  void Init();
  // The hub's stop: the dialog may still be open, its icons go with it.
  void Release();
  // Sub-operation 132.
  void OnActivityMsg(const char* pPayload);
  void OnDayChange();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Kind 13 for every element: a click on a box claims it; the click
  // itself always goes on (0).
  static int OnBoxClick(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  static int lua_OnShowSchoolDlg(lua_State* L);
  static int lua_QuerySchoolActivity(lua_State* L);
  static int lua_GetCountAndOnlineTime(lua_State* L);
  static int lua_GetVibrancyDesc(lua_State* L);

 private:
  static constexpr int kBoxes = 6;

  void SendQuery();
  void ClickBox(int nBox);
  // Open: makes the icons still missing; closed: releases them.
  void ShowDialog(bool bOpen);
  // The icon of box nBox when it is made, else null (also outside 0..5).
  const CItemIcon* IconAt(int nBox) const;

  IGameUI* m_pGameUI = nullptr;
  IEffectMgr* m_pEffects = nullptr;
  IScript* m_pScript = nullptr;
  // Made while the dialog is open.
  CItemIcon m_icons[kBoxes];
  int m_nVibrancy = 0;
  std::vector<stActivityRow> m_activities;
};
