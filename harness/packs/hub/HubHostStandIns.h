#pragma once
// The host modules only the instance-world hub and its members find: each
// records under its key and answers what a test sets
// (host.set_answer(key, op, value)). The team logic plays the same team
// as the maps pack's team module.
#include "harness/core/AnswerService.h"
#include "host/world/HubHostModules.h"
#include "host/world/Team.h"

namespace harness {

// A module the hub only looks up, or calls operations of that no member of
// this build names yet.
template <class I>
class THubHostModule : public TAnswerService<I> {
 public:
  using TAnswerService<I>::TAnswerService;
};

// "Bandhollow.TeamLogic": the team of the maps pack's "Castmoor.Team".
class CTeamLogicStandIn : public THubHostModule<ITeamModule> {
 public:
  CTeamLogicStandIn(CRecorder& recorder, std::string strKey, ITeamModule& team)
      : THubHostModule(recorder, std::move(strKey)), m_team(team) {}
  ITeam* GetTeam() override { return m_team.GetTeam(); }
  int GetMemberCount() override { return m_team.GetMemberCount(); }
  int GetState() override { return m_team.GetState(); }

 private:
  ITeamModule& m_team;
};

// "KvTalkSystem": PostShare recorded (channel, text, room, picture, kind).
class CTalkSystemStandIn : public THubHostModule<ITalkSystem> {
 public:
  using THubHostModule::THubHostModule;
  void PostShare(int nChannel, const char* szText, int nRoom, const char* szPicture, int nKind) override {
    this->Call("PostShare").Int("channel", nChannel).Text("text", szText != nullptr ? szText : "").Int("room", nRoom)
        .Text("picture", szPicture != nullptr ? szPicture : "").Int("kind", nKind);
  }
};

// "GameMap": "GetMapInfo.width", "GetMapInfo.height" (0); "GetMapInfo" 0
// gives no record.
class CGameMapStandIn : public THubHostModule<IGameMap> {
 public:
  using THubHostModule::THubHostModule;
  const stGameMapInfo* GetMapInfo() override {
    if (this->Int("GetMapInfo", 1) == 0) return nullptr;
    m_info.nWidth = this->Int("GetMapInfo.width");
    m_info.nHeight = this->Int("GetMapInfo.height");
    return &m_info;
  }

 private:
  stGameMapInfo m_info;
};

// "MallSystem": the daily limit of goods by the goods id at the start of
// their table row ("GetDailyLeft<goods id>", else "GetDailyLeft"; -1 when
// unset), recorded with the goods id.
class CMallStandIn : public THubHostModule<IMallSystem> {
 public:
  using THubHostModule::THubHostModule;
  int GetDailyLeft(const void* pGoodsRow, int nReserved) override;
};

// "Tiefold.BosomBuddyUILogic": the two counts answered by their names.
class CBosomBuddyStandIn : public THubHostModule<IBosomBuddyUILogic> {
 public:
  using THubHostModule::THubHostModule;
  int GetRelationCount() override { return this->Int("GetRelationCount"); }
  int GetPendingRelationCount() override { return this->Int("GetPendingRelationCount"); }
};

class CPresenceStandIn : public TAnswerService<IModule> {
 public:
  using TAnswerService::TAnswerService;
};

}  // namespace harness
