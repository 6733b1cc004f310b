#pragma once
// Family battles: invitations, ranks, history, results and awards.
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CFamilyBattle : public CHubMember {
 public:
  CFamilyBattle();
  ~CFamilyBattle();
  CFamilyBattle(const CFamilyBattle&) = delete;
  CFamilyBattle& operator=(const CFamilyBattle&) = delete;

  void Init();
  void Update(int nElapsedMs);
  void Release();
  // (2700, 50).
  void OnFamilyBattleMsg(const char* pPayload);
  // (2700, 41): the award record, hub_msg::kAwardRecordSize bytes.
  int OnAwardRecord(const char* pRecord);
  // (4900, 5).
  void ResetHistory();
  // (3500, 6).
  void OnBattleMapRefresh();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Behind the hub's script functions.
  void SetListChose(int nIndex);
  void SetFilter(int nFlag);
  void InitFilter();
  void SendInvite();
  void ClearInvite();
  void SortInviteList(int nMode);
  void RefreshRoleList();
  void EnterBattle();
  void AskForRankList();
  void AskForHistoryList();
  void ShowHistoryList();
  void AskForHistoryInfo();
  void ShowPointAward();
  void ShowDifficult(int nValue);
  void AskForOtherHistory(int nValue);
  void ResetVer();
};
