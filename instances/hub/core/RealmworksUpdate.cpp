// The hub's per-frame update in its fixed order: the first members, the
// held post board, the instance activity, the actor effects and their
// wait, the countdown, the other members, then the icon and widget-effect
// caches.
#include "instances/hub/core/HubTexts.h"
#include "instances/hub/core/Realmworks.h"
#include "platform/Clock.h"
#include "protocol/hub/Messages.h"

int CRealmworks::Update(unsigned nElapsedMs) {
  const int nMs = static_cast<int>(nElapsedMs);
  if (m_pEstimation != nullptr) m_pEstimation->Update(nMs);
  m_milkyDating.Update(nMs);
  m_koiNationDay.Update(nMs);

  // A post board held back because the UI was not in the game yet is fired once it is, then
  // cleared so that it is not shown again on the next frame.
  if (m_bPostBoardPending && IsUiInGame()) {
    FirePostBoard(m_anPendingPostBoard);
    std::memset(m_anPendingPostBoard, 0, sizeof m_anPendingPostBoard);
    m_bPostBoardPending = false;
  }

  if (m_pPWorldActivity != nullptr) m_pPWorldActivity->Update(nMs);
  ScanActorEffects();
  // The scan just above may have emptied the map, so the wait can end in the same frame as its
  // last effect. Otherwise it ends after 10000 ms. The unsigned difference survives a wrap of the
  // tick: from 0xFFFFFFF0 to 0x10 it gives 32 ms.
  if (m_bActorEffectWait) {
    const bool bTimedOut =
        m_pTickSource != nullptr && static_cast<std::uint32_t>(m_pTickSource->GetTimeMs() - m_dwActorEffectTick) > 10000;
    if (m_mapActorEffect.empty() || bTimedOut) EndActorEffectWait();
  }

  if (m_stPWorldTimer[2] != 0) {
    const std::uint32_t dwNow = platform::GetTickCount();
    // The first frame of a countdown only notes the time. With frames 16 ms apart the refresh
    // comes 32 frames later, at 512 ms, the first value above 500. The flag is separate because 0
    // is a valid tick.
    if (!m_bTimerRefreshSeen) {
      m_bTimerRefreshSeen = true;
      m_dwTimerRefreshTick = dwNow;
    } else if (static_cast<std::uint32_t>(dwNow - m_dwTimerRefreshTick) > 500) {
      m_dwTimerRefreshTick = dwNow;
      RefreshPWorldTimer();
    }
  }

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

  if (!m_mapCommonIcon.empty()) ExpireIcons(nElapsedMs);
  ExpireWidgetEffects(nElapsedMs);
  return 0;
}

// Drops the effects whose actor is gone or whose effect ended.
void CRealmworks::ScanActorEffects() {
  for (auto it = m_mapActorEffect.begin(); it != m_mapActorEffect.end();) {
    IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetActor(it->first) : nullptr;
    IActorModel* pModel = pActor != nullptr ? pActor->GetModel() : nullptr;
    // No actor or no model means the effect has nothing to hang on, so the entry goes. With a
    // model, its effect is judged only in state 15; in other states the entry waits for a later
    // frame.
    bool bDrop = pModel == nullptr;
    if (!bDrop && pModel->GetEffectState() == 15) {
      const int nHandle = it->second;
      bDrop = nHandle == -1 || m_pEffectMgr == nullptr || !m_pEffectMgr->IsPlaying(nHandle);
    }
    it = bDrop ? m_mapActorEffect.erase(it) : std::next(it);
  }
}

// The flag is cleared before the event goes out. If a listener starts a new wait from the event,
// clearing it afterwards would wipe that wait.
void CRealmworks::EndActorEffectWait() {
  m_bActorEffectWait = false;
  m_dwActorEffectTick = 0;
  SendGlobalEvent(hub_events::kEffectWaitClass, hub_events::kEffectWaitId, hub_events::kEffectWaitEnded, 0, 0, 0);
}

void CRealmworks::ExpireIcons(unsigned nElapsedMs) {
  for (auto it = m_mapCommonIcon.begin(); it != m_mapCommonIcon.end();) {
    stCommonIcon& icon = it->second;
    // The strict comparison keeps the lifetime above zero after the subtraction. An icon with
    // 60000 ms left and 16 ms frames is dropped on frame 3750, when 16 is no longer greater than
    // 16.
    if (static_cast<std::uint32_t>(icon.nLifeMs) > nElapsedMs) {
      icon.nLifeMs -= static_cast<std::int32_t>(nElapsedMs);
      ++it;
      continue;
    }
    if (m_pDebugLog != nullptr) m_pDebugLog->Print("自动释放通用绘制图标物品数据：%d", it->first);
    if (icon.pItem != nullptr) icon.pItem->Release();
    it = m_mapCommonIcon.erase(it);
  }
}

void CRealmworks::ExpireWidgetEffects(unsigned nElapsedMs) {
  const std::int64_t nElapsed = nElapsedMs;
  for (auto& entry : m_mapWidgetEffect) {
    stWidgetEffect& effect = entry.second;
    if (effect.nPlay == 0) continue;
    // With nRepeat 1 the lifetime ends the effect; with -1 it ends when the effect manager no
    // longer plays it. Other values do not finish here. The entry stays in the map with nPlay 0,
    // which makes later frames skip it.
    const bool bFinished =
        (effect.nRepeat == 1 && effect.nLifeMs - nElapsed <= 0) ||
        (effect.nRepeat == -1 && effect.nEffect != -1 && m_pEffectMgr != nullptr && !m_pEffectMgr->IsPlaying(effect.nEffect));
    if (!bFinished) {
      // The lifetime stops at 0 rather than wrapping.
      effect.nLifeMs = static_cast<std::int32_t>(effect.nLifeMs > nElapsed ? effect.nLifeMs - nElapsed : 0);
      continue;
    }
    StopWidgetEffect(effect);
    effect.nPlay = 0;
    IUIControl* pControl = m_pUI != nullptr ? m_pUI->FindControl(entry.first.c_str()) : nullptr;
    if (pControl != nullptr) {
      stUIVar var;
      var.nProp = UIVAR_RESET;
      var.dValue = 0.0;
      pControl->SetVar(var);
    }
  }
}
