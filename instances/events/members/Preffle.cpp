#include "instances/events/members/Preffle.h"

#include "instances/hub/core/Realmworks.h"

CPreffle::CPreffle() {}
CPreffle::~CPreffle() {}

void CPreffle::Init(IKernel*) {}
void CPreffle::Update(int) {}
void CPreffle::OnMiscMsg(stEvent*) {}
void CPreffle::RefreshAllStates() {}
int CPreffle::OnEvent1816(stEvent*) { return 0; }
int CPreffle::OnEvent1818(stEvent*) { return 0; }
void CPreffle::Enable(int nType, int nState) {
  CRealmworks* pHub = Hub();
  IGameUI* pUI = pHub != nullptr ? pHub->GetUIModule() : nullptr;
  if (pUI != nullptr) pUI->FireUIEvent(593, "%d,%d,%d,%d,%d", 2, nType, nState, 0, 0);
}
