#pragma once
// The host services the equipment deliverable (libGearwright.so) relies on
// beyond the other packs: the equipment request route (3800, 4) with its
// scripted replies, the choice prompts, the hint service, and the host.*
// functions that drive and read them (harness/packs/equipment/README.md).
#include "harness/core/Pack.h"
#include "harness/packs/equipment/ChoicePromptStandIn.h"
#include "harness/packs/equipment/EquipHostStandIns.h"
#include "harness/packs/equipment/EquipRouteStandIn.h"
#include "harness/packs/equipment/HintSystemStandIn.h"
#include "harness/packs/equipment/TradePageStandIn.h"
#include "harness/packs/equipment/StatHostStandIns.h"

namespace harness {

class CEquipmentPack : public IPack {
 public:
  explicit CEquipmentPack(CStandInHost& host);
  void Register(CRegistry& registry) override;
  void OnFrame(unsigned nMs) override;
  void Reset() override;

  CEquipRouteStandIn& Route() { return m_route; }
  CChoicePromptStandIn& Prompts() { return m_prompts; }
  CStandInHost& Host() { return m_host; }
  stStatHostStandIns& Stats() { return m_stats; }

 private:
  void RegisterFunctions(CRegistry& registry);

  CStandInHost& m_host;
  CEquipRouteStandIn m_route;
  CChoicePromptStandIn m_prompts;
  CHintSystemStandIn m_hint;
  CItemUseServiceStandIn m_itemUse;
  CWearCheckStandIn m_wearCheck;
  CSendParamStandIn m_sendParam;
  CTradePageStandIn m_tradePage;
  stStatHostStandIns m_stats;
};

}  // namespace harness
