#pragma once
// The finance plan: its pages and phases on the server time, the ticket
// counters the server keeps, the purchase and the rebates, the two list
// widgets and dialog effects, and the news of other players' purchases.
#include <map>
#include <string>
#include <vector>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class IDebugLog;
class IDrawDevice;
class IEffectMgr;
class IGameUI;
class IItemwise;
class IScript;
struct lua_State;

// What the server counts of one ticket kind.
struct stFinanceCounter {
  bool bOwned = false;
  int nItemId = 0;
  int nKind = -1;
  int nRebateKey = -1;
  bool abClaimed[6] = {};
};

class CFinancePlan : public CHubMember, public CSingleton<CFinancePlan> {
 public:
  CFinancePlan();
  ~CFinancePlan();
  CFinancePlan(const CFinancePlan&) = delete;
  CFinancePlan& operator=(const CFinancePlan&) = delete;

  void Init();
  void Release();
  // Group 19, kind 2.
  void OnActivityMsg(const char* pPayload);
  // Chat broadcasts 24971 and 46197, from the chat id on.
  void OnBroadcast(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  // The period tests on the server time (the marker file switches every
  // one of them on).
  static bool IsTestMode();
  static bool IsInPeriod(int nStart, int nEnd);
  int GetCurrentPhase() const;
  static float GetBonusRate();
  // The news line shown at position 0 to 2; false when there is none (the
  // window moves on after position 2).
  bool GetNewsLine(int nPosition, std::string& strOut);

  static int lua_BuyTicket(lua_State* L);
  static int lua_OnShowMainDlg(lua_State* L);
  static int lua_GetBounsRate(lua_State* L);
  static int lua_GetNewInfo(lua_State* L);
  static int lua_GetBounsItemInfo(lua_State* L);
  static int lua_RequesRewardStat(lua_State* L);
  static int lua_financePlanGetBouns(lua_State* L);
  static int lua_CanShowFinancePlanWidget(lua_State* L);
  static int lua_GetFinancePlanBounsRate(lua_State* L);
  static int lua_getPrestige(lua_State* L);

 private:
  void ReadPageTimes();
  void BuyTicket(int nDisplayIndex);
  void ShowTicketCells();
  int PushTicketTable(lua_State* L, int nDisplayIndex);
  void SendCounterQuery(const std::vector<int>& keys);
  void RequestRebates();
  void Collect(int nKind);
  void DrawNumbers(const void* pRecord);
  void DrawRewards(const void* pRecord);
  // News: the file, the notices.
  void LoadNews();
  void SaveNews();

  IGameUI* m_pGameUI = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  IScript* m_pScript = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IDebugLog* m_pDebugLog = nullptr;
  // Packed dates; 0 (a global the UI never set) is no period at all.
  int m_nBuyPageStart = 0;
  int m_nBonusPageStart = 0;
  int m_nBonusPageEnd = 0;
  int m_nCelebrityPageStart = 0;
  int m_nCelebrityPageEnd = 0;
  int m_arrPhaseBound[7] = {};
  int m_nNewsCursor = 0;
  int m_nPrestige = 0;
  bool m_bOwnsTicket = false;
  std::map<int, stFinanceCounter> m_mapCounter;
  std::vector<std::string> m_vecNews;
  // The file is written only over a list that was read from it at Init.
  bool m_bNewsLoaded = false;
};
