#include "harness/packs/maps/MapsPack.h"

#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "protocol/Keys.h"
#include "protocol/maps/Messages.h"

namespace harness {
namespace {

void ChartwiseManifest(std::vector<DeliverableSpec>& out) {
  out.push_back({"Chartwise",
                 "libChartwise.so",
                 {{"CreateMapData", "MapData", {keys::kMapData}},
                  {"CreateRadarMap", "RadarMap", {keys::kRadarMap}},
                  {"CreateSceneMap", "SceneMap", {keys::kSceneMap}},
                  {"CreateWorldMap", "WorldMap", {keys::kWorldMap}}}});
}

}  // namespace

CMapsPack::CMapsPack(CStandInHost& host)
    : m_team(host.Recorder(), keys::kTeam),
      m_npcMarks(host.Recorder(), keys::kNpcMark),
      m_path(host.Recorder(), keys::kPathModule),
      m_miniMap(host.Recorder(), keys::kMiniMap),
      m_area(host.Recorder(), keys::kAreaMarker),
      m_debugLog(host.Recorder(), keys::kDebugLog),
      m_formSwitch(host.Recorder(), keys::kFormSwitch),
      m_guild(host.Recorder(), keys::kGuild),
      m_icons(host.Recorder()) {}

// A module and its answers go in under the same key, so both are found by one name. The icon
// factory is added as an object, since it has no answer set.
void CMapsPack::Register(CRegistry& registry) {
  const struct {
    const char* szKey;
    IModule* pModule;
    CAnswers* pAnswers;
  } modules[] = {
      {keys::kTeam, &m_team, &m_team.Answers()},
      {keys::kNpcMark, &m_npcMarks, &m_npcMarks.Answers()},
      {keys::kPathModule, &m_path, &m_path.Answers()},
      {keys::kMiniMap, &m_miniMap, &m_miniMap.Answers()},
      {keys::kAreaMarker, &m_area, &m_area.Answers()},
      {keys::kDebugLog, &m_debugLog, &m_debugLog.Answers()},
      {keys::kFormSwitch, &m_formSwitch, &m_formSwitch.Answers()},
      {keys::kGuild, &m_guild, &m_guild.Answers()},
  };
  for (const auto& m : modules) {
    registry.AddModule(m.szKey, m.pModule);
    registry.AddAnswers(m.szKey, m.pAnswers);
  }
  registry.AddObject(keys::kIconFactory, &m_icons);
  registry.AddRequestSizes(maps_msg::kRequestSizes);
  RegisterFunctions(registry);
}

void CMapsPack::Reset() {
  m_team.Reset();
  m_path.SetPath(false, {});
  m_miniMap.Reset();
  m_area.SetArea(false, 0, 0, 0);
  // Drops the icon fixtures but keeps the icon objects already created, so pointers to them stay
  // valid and their pictures fall back to the default frame.
  m_icons.Reset();
  for (CAnswers* pAnswers : {&m_team.Answers(), &m_npcMarks.Answers(), &m_path.Answers(), &m_debugLog.Answers(),
                             &m_formSwitch.Answers(), &m_guild.Answers()}) {
    pAnswers->Clear();
  }
}

}  // namespace harness

MV_HARNESS_PACK_DELIVERABLE(maps, CMapsPack, &ChartwiseManifest)
