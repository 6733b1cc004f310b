#pragma once
// The services of the map deliverable (harness/packs/maps/README.md): the
// host modules only the map views find, and the deliverable's manifest
// entry and request sizes.
#include "harness/core/Pack.h"
#include "harness/packs/maps/MapsServices.h"

namespace harness {

class CMapsPack : public IPack {
 public:
  explicit CMapsPack(CStandInHost& host);
  void Register(CRegistry& registry) override;
  void Reset() override;

  CTeamStandIn& Team() { return m_team; }
  CNpcMarkStandIn& NpcMarks() { return m_npcMarks; }
  CPathModuleStandIn& Path() { return m_path; }
  CMiniMapStandIn& MiniMap() { return m_miniMap; }
  CAreaMarkerStandIn& Area() { return m_area; }
  CDebugLogStandIn& DebugLog() { return m_debugLog; }
  CFormSwitchStandIn& FormSwitch() { return m_formSwitch; }
  CGuildStandIn& Guild() { return m_guild; }
  CIconFactoryStandIn& Icons() { return m_icons; }

 private:
  void RegisterFunctions(CRegistry& registry);

  CTeamStandIn m_team;
  CNpcMarkStandIn m_npcMarks;
  CPathModuleStandIn m_path;
  CMiniMapStandIn m_miniMap;
  CAreaMarkerStandIn m_area;
  CDebugLogStandIn m_debugLog;
  CFormSwitchStandIn m_formSwitch;
  CGuildStandIn m_guild;
  CIconFactoryStandIn m_icons;
};

}  // namespace harness
