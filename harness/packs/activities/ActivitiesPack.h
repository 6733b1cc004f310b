#pragma once
// The host side of the activity modules (harness/packs/activities/README.md):
// the host modules only they find and the request sizes of their messages.
#include "harness/core/Pack.h"
#include "harness/packs/activities/ActivityHostStandIns.h"
#include "harness/packs/activities/ArenaHostStandIns.h"
#include "harness/packs/activities/VipHostStandIns.h"

namespace harness {

class CActivitiesPack : public IPack {
 public:
  explicit CActivitiesPack(CStandInHost& host);
  void Register(CRegistry& registry) override;
  void Reset() override;

 private:
  CMsgChannelStandIn m_channel;
  CSceneAreaStandIn m_area;
  CActivityNoticeStandIn m_notice;
  CActivityHelperStandIn m_helperA;
  CActivityHelperStandIn m_helperB;
  CTextStoreStandIn m_texts;
  CAutoFightStandIn m_autoFight;
  CResTemplateMgrStandIn m_resTemplates;
  CRoleSwitchStandIn m_roleSwitch;
  CSceneAttachStandIn m_sceneAttach;
};

}  // namespace harness
