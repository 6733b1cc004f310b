#pragma once
// The services of the instance-world deliverable (harness/packs/hub/README.md):
// the host modules only the hub finds, the deliverable's manifest entry,
// its request sizes and host.call for its contract.
#include "harness/core/Pack.h"
#include "harness/packs/hub/EstimationStandIns.h"
#include "harness/packs/hub/HubHostStandIns.h"

namespace harness {

class CHubPack : public IPack {
 public:
  explicit CHubPack(CStandInHost& host);
  void Register(CRegistry& registry) override;
  void Reset() override;

 private:
  CTeamLogicStandIn m_teamLogic;
  CBosomBuddyStandIn m_bosomBuddy;
  CGameMapStandIn m_gameMap;
  CTalkSystemStandIn m_talk;
  CMallStandIn m_mall;
  CPresenceStandIn m_presence;
  CMessageOutputStandIn m_messageOutput;
};

}  // namespace harness
