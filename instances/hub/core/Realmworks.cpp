#include "instances/hub/core/Realmworks.h"

MV_MODULE_FACTORY(CRealmworks, CreateRealmworks)

MV_BEGIN_EVENT_MAP(CRealmworks)
  MV_EVENT(2, 1, &CRealmworks::OnInit)
  MV_EVENT(2, 4, &CRealmworks::OnRelease)
MV_END_EVENT_MAP()

CRealmworks::CRealmworks() {}

CRealmworks::~CRealmworks() {}

int CRealmworks::GetCurMapType() { return m_pActorMgr != nullptr ? m_pActorMgr->GetCurMapId() / 10000 : 0; }

bool CRealmworks::IsMarried() {
  const std::uint8_t* pInfo = m_marriage.GetMarriageInfo();
  return pInfo != nullptr && pInfo[0] == 1;
}

void CRealmworks::EnablePreffle(int nType, int nState) { m_preffle.Enable(nType, nState); }

int CRealmworks::GetXosMapPoints(stMapPoint* pPoints, int nMax) { return m_xosBattle.GetXosMapPoints(pPoints, nMax); }

int CRealmworks::GetPulseTrainBattlePower() { return m_pulseTrain.GetBattlePower(); }

int CRealmworks::OnInit(stEvent*) {
  m_familyBattle.Init();
  m_marriage.Init();
  m_luckyDraw.Init();
  m_teamPWorld.Init();
  m_newYearPray.Init();
  m_rechargeLuckyDraw.Init();
  m_newYearQuiz.Init();
  m_rechargePK.Init();
  m_mutualHelp.Init();
  m_milkyDating.Init();
  m_xosBattle.Init();
  m_midAutumn.Init();
  m_financePlan.Init();
  m_fairySmelt.Init();
  m_springAct.Init();
  m_happy7.Init();
  m_aniversary.Init();
  m_schoolActivity.Init();
  m_brickDig.Init();
  m_koiNationDay.Init();
  m_pulseTrain.Init();
  m_christmasGift.Init();
  m_vigourShop.Init();
  m_donate.Init();
  m_pvpBattle.Init(GetKernel());
  m_preffle.Init(GetKernel());
  return 0;
}

int CRealmworks::OnRelease(stEvent*) {
  if (m_pUI != nullptr) m_pUI->UnregisterAll(GetId());
  m_familyBattle.Release();
  m_marriage.Release();
  m_luckyDraw.Release();
  m_teamPWorld.Release();
  m_newYearPray.Release();
  m_rechargeLuckyDraw.Release();
  m_rechargePK.Release();
  m_mutualHelp.Release();
  m_pvpBattle.Release();
  m_fairySmelt.Release();
  m_financePlan.Release();
  m_springAct.Release();
  m_happy7.Release();
  m_aniversary.Release();
  m_pulseTrain.Release();
  m_brickDig.Release();
  m_vigourShop.Release();
  m_donate.Release();
  return 0;
}

int CRealmworks::Update(unsigned nElapsedMs) {
  const int nMs = static_cast<int>(nElapsedMs);
  m_milkyDating.Update(nMs);
  m_koiNationDay.Update(nMs);
  m_familyBattle.Update(nMs);
  m_marriage.Update(nMs);
  m_luckyDraw.Update(nMs);
  m_teamPWorld.Update(nMs);
  m_newYearPray.Update(nMs);
  m_newYearQuiz.Update(nMs);
  m_pvpBattle.Update(nMs);
  m_preffle.Update(nMs);
  m_rechargePK.Update(nMs);
  m_mutualHelp.Update(nMs);
  m_xosBattle.Update(nMs);
  m_fairySmelt.Update(nMs);
  m_aniversary.Update(nMs);
  m_pulseTrain.Update(nMs);
  m_brickDig.Update(nMs);
  m_koiNationDay.Update(nMs);
  m_springAct.Update(nMs);
  m_vigourShop.Update(nMs);
  return 0;
}

void CRealmworks::ResetPWorldTimer() {}

IItemInstance* CRealmworks::GetCommonIcon(int) { return nullptr; }
