// The current-map list: the own character, the players, NPCs and tracked
// actors around it, and the members the scene hands over.
#include <algorithm>
#include <cstring>

#include "host/world/ActorParts.h"
#include "protocol/Keys.h"
#include "maps/data/MapData.h"
#include "maps/data/MapDataTexts.h"
#include "maps/scene/SceneMap.h"

namespace {
constexpr int kKindCharacter = 2, kKindNpc = 5;
constexpr int kCollectPlayers = 257, kCollectNpcs = 260;
constexpr int kAttrLevel = 103;
constexpr int kStateForm = 3009;
constexpr int kGuildWarMap = 28;
constexpr std::size_t kNameCompare = 32;

struct stForm {
  int nValue;
  const char* szName;
  int nFlags;
};
const stForm kForms[] = {
    {11, "丛林野兔", 0},   {21, "狼", 0},         {22, "云雁", 0},       {31, "血狼", 0},
    {32, "血狼火铳手", 0}, {33, "云雁侍卫", 0},   {34, "小人国侍卫", 0}, {41, "远古之魂", MAPFLAG_SPECIAL},
};

void SetTip(stMapPoint& point, const char* szText) { SetPointText(point.szTip, szText); }
const char* Text(const char* szText) { return szText != nullptr ? szText : ""; }
}  // namespace

// Rebuilds m_points from scratch; without an actor manager the list stays empty. The own character
// and the players go in before AddSceneMembers, which looks at the tips to leave out names already
// listed.
void CMapData::RebuildPoints() {
  m_points.clear();
  IActorMgr* pMgr = m_host.pActorMgr;
  if (pMgr == nullptr) return;
  IActor* pMain = pMgr->GetMainActor();
  // Copied: the name text changes with the next call for another map.
  const std::string strMapName = GetMapName(pMgr->GetCurMapId());
  if (pMain != nullptr) AddOwnCharacter(pMain, strMapName);
  AddPlayers(pMain, strMapName);
  AddNpcs(strMapName);
  if (pMain != nullptr) AddSceneMembers(pMain);
  // Drawn in this order: tracked actors, characters, NPCs.
  auto itCharacters = std::partition(m_points.begin(), m_points.end(),
                                     [](const stMapPoint& p) { return p.nType == MAPPOINT_TRACKED; });
  // The second pass touches only the part behind the tracked actors: N, C, T, N becomes T, then C,
  // then both N. std::partition does not keep the order within a kind.
  std::partition(itCharacters, m_points.end(), [](const stMapPoint& p) { return p.nType == MAPPOINT_CHARACTER; });
}

// Sub type 0 is what CRadarMap::Refresh tests to draw the own character as an arrow instead of a
// marker; MakePlayerPoint gives the players it accepts 1 to 4.
void CMapData::AddOwnCharacter(IActor* pMain, const std::string& strMapName) {
  int x = 0, y = 0;
  pMain->GetPosition(&x, &y);
  stMapPoint point = MakeMapPoint(MAPPOINT_CHARACTER, 0, x, y, nullptr, 0);
  const char* szName = Text(pMain->GetName());
  SafeSprintf(point.szName, sizeof point.szName, UnscrambleText(mapdata_texts::kFormatA), szName,
              strMapName.c_str(), x / 100, y / 100);
  SetTip(point, szName);
  m_points.push_back(point);
}

void CMapData::AddPlayers(IActor* pMain, const std::string& strMapName) {
  IActorMgr* pMgr = m_host.pActorMgr;
  const int nCount = pMgr->CollectActors(-1, kCollectPlayers, 0);
  IFormSwitch* pForms = FindModuleQuiet<IFormSwitch>(GetKernel(), MV_KEY(kFormSwitch));
  const bool bForms = pForms != nullptr && pForms->IsEnabled();
  for (int i = 0; i < nCount; ++i) {
    IActor* pActor = pMgr->GetCollectedActor(i);
    // MakePlayerPoint uses pLoginMgr for the profession name without testing it, so this check has
    // to stay in front.
    if (pActor == nullptr || m_host.pLoginMgr == nullptr || pActor->GetKind() != kKindCharacter) continue;
    stMapPoint point;
    if (!MakePlayerPoint(pActor, pMain, strMapName, point)) continue;
    if (bForms) ApplyForm(pActor, point);
    m_points.push_back(point);
  }
}

// Builds the point of one player and decides whether it is listed: team members first, then by
// relation. On a false result the caller must drop the point, although it is already partly
// filled.
bool CMapData::MakePlayerPoint(IActor* pActor, IActor* pMain, const std::string& strMapName, stMapPoint& point) {
  int x = 0, y = 0;
  pActor->GetPosition(&x, &y);
  point = MakeMapPoint(MAPPOINT_CHARACTER, -1, x, y, nullptr, 0);
  const char* szName = Text(pActor->GetName());
  const int nLevel = pActor->GetAttribute(kAttrLevel);
  const char* szProfession = Text(m_host.pLoginMgr->GetProfessionName(pActor->GetProfession()));
  const char* szFormat = UnscrambleText(mapdata_texts::kFormatB);
  SafeSprintf(point.szName, sizeof point.szName, szFormat, szName, nLevel, szProfession, strMapName.c_str(),
              x / 100, y / 100);
  SetTip(point, szName);

  ITeam* pTeam = m_host.pTeam != nullptr ? m_host.pTeam->GetTeam() : nullptr;
  if (pTeam != nullptr && pTeam->IsActive() != 0 && pTeam->IsMember(pActor->GetId())) {
    point.nSubType = 1;
    ITeamMember* pMember = pTeam->GetMember(pActor->GetId());
    ITeamMember* pOwn = pMain != nullptr ? pTeam->GetMember(pMain->GetId()) : nullptr;
    if (pMember == nullptr || pOwn == nullptr) return false;
    const int nMapId = pActor->GetMapId();
    SafeSprintf(point.szName, sizeof point.szName, szFormat, szName, nLevel, szProfession, GetMapName(nMapId),
                x / 100, y / 100);
    stTeamMemberInfo member, own;
    pMember->GetInfo(&member);
    pOwn->GetInfo(&own);
    const bool bSameInstance =
        pMember->GetUniqueKey() == pOwn->GetUniqueKey() && member.nInstanceLine == own.nInstanceLine;
    // On the radar, Refresh (outside the camp maps) and Tooltip skip a team member with nId 0, so
    // one in another instance or line is not shown.
    point.nId = bSameInstance ? 1 : 0;
    point.nOwnerId = nMapId;
    return true;
  }
  // Relation 1 becomes sub type 2, 2 and 3 become 3, and 4 stays 4; players with another relation
  // are not listed.
  switch (m_host.pActorMgr->GetRelation(pActor)) {
    case 1:
      point.nSubType = 2;
      return true;
    case 2:
    case 3:
      point.nSubType = 3;
      return true;
    case 4:
      point.nSubType = 4;
      return true;
    default:
      return false;
  }
}

// Swaps the tip for the name of the form the actor has taken. Value 41 also sets MAPFLAG_SPECIAL,
// while a value missing from kForms leaves the point as it was.
void CMapData::ApplyForm(IActor* pActor, stMapPoint& point) {
  IBehaviorState* pStates = pActor->GetBehaviorState();
  if (pStates == nullptr || !pStates->HasState(kStateForm)) return;
  IStateObject* pForm = pStates->GetStateObject(kStateForm);
  if (pForm == nullptr) return;
  const int nValue = pForm->GetValue();
  for (const stForm& form : kForms) {
    if (form.nValue != nValue) continue;
    SetTip(point, form.szName);
    point.nFlags = form.nFlags;
    return;
  }
}

void CMapData::AddNpcs(const std::string& strMapName) {
  IActorMgr* pMgr = m_host.pActorMgr;
  const int nCount = pMgr->CollectActors(-1, kCollectNpcs, 1);
  const char* szFormat = UnscrambleText(mapdata_texts::kFormatA);
  for (int i = 0; i < nCount; ++i) {
    IActor* pActor = pMgr->GetCollectedActor(i);
    if (pActor == nullptr || pActor->GetKind() != kKindNpc) continue;
    int x = 0, y = 0;
    pActor->GetPosition(&x, &y);
    const int nNpcKind = pActor->GetNpcKind();
    // Kind 0 makes a plain NPC point with sub type -1. Another kind is kept as the sub type of a
    // tracked point, so kind 6 becomes sub type 6, which the radar's Listed drops.
    stMapPoint point = MakeMapPoint(nNpcKind == 0 ? MAPPOINT_NPC : MAPPOINT_TRACKED, nNpcKind == 0 ? -1 : nNpcKind,
                                    x, y, nullptr, 0);
    const char* szName = Text(pActor->GetName());
    SafeSprintf(point.szName, sizeof point.szName, szFormat, szName, strMapName.c_str(), x / 100, y / 100);
    SetTip(point, szName);
    if (nNpcKind != 0) {
      point.nId = pActor->GetTemplateId();
      point.nOwnerId = pActor->GetId();
    }
    m_points.push_back(point);
  }
}

bool CMapData::HasTip(const char* szText, std::size_t nCompare) const {
  for (const stMapPoint& point : m_points) {
    if (std::strncmp(point.szTip, szText, nCompare) == 0) return true;
  }
  return false;
}

// Adds members from one of two sources: on the guild war map the scene's own list, in the chaos
// battlefield the hub. Other scenes add nothing.
void CMapData::AddSceneMembers(IActor* pMain) {
  CSceneMap* pScene = CSingleton<CSceneMap>::GetSingleton();
  if (pScene == nullptr) return;
  // Only the last four digits count, so 40030028 % 10000 is 28 and matches too.
  if (pMain->GetMapId() % 10000 == kGuildWarMap) {
    for (const stGuildWarMember& member : pScene->GuildWarMembers()) {
      if (HasTip(member.szName, kNameCompare)) continue;
      stMapPoint point = MakeMapPoint(MAPPOINT_CHARACTER, 1, member.nX, member.nY, member.szName, 0);
      // Sub type 1 with nId 0 would be skipped by the radar.
      point.nId = 1;
      m_points.push_back(point);
    }
    return;
  }
  if (pScene->GetSceneClass() != kSceneChaosBattlefield || m_host.pHub == nullptr) return;
  // The first call only asks for the number. It is held between 0 and kMaxHubPoints before it
  // sizes the buffer.
  const int nCount = std::clamp(m_host.pHub->GetXosMapPoints(nullptr, 0), 0, kMaxHubPoints);
  if (nCount == 0) return;
  m_hubPoints.assign(static_cast<std::size_t>(nCount), stMapPoint());
  // The second result is held to nCount, as the hub may report another number this time and the
  // loop must stay inside m_hubPoints.
  const int nWritten = std::clamp(m_host.pHub->GetXosMapPoints(m_hubPoints.data(), nCount), 0, nCount);
  const char* szOwnName = Text(pMain->GetName());
  for (int i = 0; i < nWritten; ++i) {
    stMapPoint& point = m_hubPoints[static_cast<std::size_t>(i)];
    // The hub's texts are terminated here, whatever it wrote.
    point.szName[kMapPointTextSize - 1] = 0;
    point.szTip[kMapPointTextSize - 1] = 0;
    if (std::strncmp(point.szName, szOwnName, kNameCompare) == 0) continue;
    // Compared with the tips and not with the labels, since the labels also hold map and position
    // and would not match a bare name.
    if (HasTip(point.szName, kMapPointTextSize)) continue;
    m_points.push_back(point);
  }
}
