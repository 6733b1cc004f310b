#include "harness/packs/activities/ActivitiesPack.h"

#include <initializer_list>

#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"

namespace harness {

CActivitiesPack::CActivitiesPack(CStandInHost& host)
    : m_channel(host.Recorder(), keys::kMsgChannel),
      m_area(host.Recorder(), keys::kSceneArea),
      m_notice(host.Recorder(), keys::kActivityNotice),
      m_helperA(host.Recorder(), keys::kActivityHelperA),
      m_helperB(host.Recorder(), keys::kActivityHelperB),
      m_texts(host.Recorder(), keys::kTextStore),
      m_autoFight(host.Recorder(), keys::kAutoFight),
      m_resTemplates(host.Recorder(), keys::kResTemplateMgr),
      m_roleSwitch(host.Recorder(), keys::kRoleSwitch),
      m_sceneAttach(host.Recorder(), keys::kSceneAttach) {}

void CActivitiesPack::Register(CRegistry& registry) {
  RegisterAnswerServices(registry, m_channel, m_area, m_notice, m_helperA, m_helperB, m_texts, m_autoFight, m_resTemplates);
  registry.AddRequestSizes(activity_msg::kRequestSizes);
  registry.AddRequestSizes(vip_msg::kRequestSizes);
  RegisterAnswerServices(registry, m_roleSwitch, m_sceneAttach);
}

void CActivitiesPack::Reset() {
  // The element type is spelled out because the pointers are of different classes and a plain
  // braced list could not deduce one.
  for (IAnswerable* p : std::initializer_list<IAnswerable*>{&m_channel, &m_area, &m_notice, &m_helperA, &m_helperB,
                                                            &m_texts, &m_autoFight, &m_resTemplates}) {
    p->Answers().Clear();
  }
  // Registrations and request sizes stay; only answers go.
  m_roleSwitch.Answers().Clear();
  m_sceneAttach.Answers().Clear();
}

}  // namespace harness

MV_HARNESS_PACK(activities, CActivitiesPack)
