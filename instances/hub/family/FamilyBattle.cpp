#include "instances/hub/family/FamilyBattle.h"

CFamilyBattle::CFamilyBattle() {}
CFamilyBattle::~CFamilyBattle() {}

void CFamilyBattle::Init() {}
void CFamilyBattle::Update(int) {}
void CFamilyBattle::Release() {}
void CFamilyBattle::OnFamilyBattleMsg(const char*) {}
int CFamilyBattle::OnAwardRecord(const char*) { return 0; }
void CFamilyBattle::ResetHistory() {}
void CFamilyBattle::OnBattleMapRefresh() {}
int CFamilyBattle::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
void CFamilyBattle::SetListChose(int) {}
void CFamilyBattle::SetFilter(int) {}
void CFamilyBattle::InitFilter() {}
void CFamilyBattle::SendInvite() {}
void CFamilyBattle::ClearInvite() {}
void CFamilyBattle::SortInviteList(int) {}
void CFamilyBattle::RefreshRoleList() {}
void CFamilyBattle::EnterBattle() {}
void CFamilyBattle::AskForRankList() {}
void CFamilyBattle::AskForHistoryList() {}
void CFamilyBattle::ShowHistoryList() {}
void CFamilyBattle::AskForHistoryInfo() {}
void CFamilyBattle::ShowPointAward() {}
void CFamilyBattle::ShowDifficult(int) {}
void CFamilyBattle::AskForOtherHistory(int) {}
void CFamilyBattle::ResetVer() {}
