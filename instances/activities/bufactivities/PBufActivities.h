#pragma once
// The buff activity module: the activity side panel (UI event 408) fed by
// the player's activity buffs, the gains of map types 25 and 37, the
// countdown of map type 38 and the group-45 notices; the answers to the
// activity message boxes; the tree-harvest and script reports
// (PBufHarvest.cpp) and the World Cup predictions (PBufWorldCup.cpp).
#include <cstdint>
#include <map>
#include <string>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "framework/kernel.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "protocol/activities/Messages.h"

struct lua_State;

// "Realmworks.PBufActivities"
class IPBufActivities : public IModule {
 protected:
  ~IPBufActivities() = default;
};

// One row of the activity buffs the panel follows.
struct stBuffActivity {
  int nBuffId;
  int nLevel;
  const char* szName;
};
inline constexpr int kBuffActivityRows = 13;
extern const stBuffActivity s_BuffActivities[kBuffActivityRows];

struct stWorldCupMatch {
  std::int32_t nTeamId = 0;
  std::int32_t nOpponentId = 0;
  std::int32_t nGoals = 0;
  std::int32_t nOpponentGoals = 0;
  std::int8_t nMonth = 0;
  std::int8_t nDay = 0;
  bool IsValid() const { return nOpponentId >= 1 && nOpponentId <= 32 && (nMonth != 0 || nDay != 0); }
};
inline constexpr int kWorldCupRounds = 7, kWorldCupGroups = 8, kWorldCupGroupTeams = 4, kWorldCupTeams = 32;
struct stWorldCupTeam {
  std::int32_t nTeamId = 0;
  std::int32_t nPoints = 0;
  std::int32_t nValue = 0;
  std::int32_t nRank = 0;
  stWorldCupMatch astMatch[kWorldCupRounds];
};
struct stWorldCupGroup {
  std::int32_t nGroupId = 0;
  stWorldCupTeam astTeam[kWorldCupGroupTeams];
};
struct stWorldCupRecord {
  std::int32_t anPick[kWorldCupRounds] = {};
  stWorldCupGroup astGroup[kWorldCupGroups];
  std::int32_t anCounter[4] = {};
  std::int32_t nSelectedTeam = -1;
  stWorldCupRecord();
  stWorldCupTeam* Team(int nTeamId);
};

// The harvest reports as received and the reward cells' item instances.
struct stHarvestRecord {
  unsigned char abReport[panel_msg::kHarvestSize] = {};
  unsigned char abChange[panel_msg::kHarvestChangeSize] = {};
  IItemInstance* apRewardItem[panel_msg::kHarvestRewards] = {};
};

class CPBufActivities : public TModuleHelper<IPBufActivities>,
                        public IEventListener,
                        public IUpdateAble,
                        public CSingleton<CPBufActivities> {
  MV_DECLARE_EVENT_MAP()

 public:
  CPBufActivities() = default;
  ~CPBufActivities() override;

  int Update(unsigned nElapsedMs) override;

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnBuffList(stEvent* pEvent);
  int OnGain(stEvent* pEvent);
  int OnEnterMap(stEvent* pEvent);
  int OnLeaveMap(stEvent* pEvent);
  int OnActivityState(stEvent* pEvent);
  int OnActivityValues(stEvent* pEvent);
  int OnMessageBoxAnswer(stEvent* pEvent);
  int OnNotice(stEvent* pEvent);
  int OnReconnected(stEvent* pEvent);

  // Panel event 408 with four, five or six integers.
  void Panel(int a, int b, int c, int d);
  void Panel(int a, int b, int c, int d, int e);
  void Panel(int a, int b, int c, int d, int e, int f);

  // Harvest and script reports (PBufHarvest.cpp).
  int OnHarvestReport(stEvent* pEvent);
  void ReleaseRewards();
  int PushHarvestReport(lua_State* L, bool bChange);
  int PushScriptReport(lua_State* L);
  static int OnRewardHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnRewardDraw(void* pRecord, EventParam, EventParam, EventParam);
  static int OnRewardTip(void* pRecord, EventParam, EventParam, EventParam);

  // World Cup predictions (PBufWorldCup.cpp).
  int OnWorldCupReply(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  bool RequestData(int nKind, int nValue);
  void OnWorldCupAnswer(int nAnswer);
  int PushWorldCupData(lua_State* L);
  void SetWorldCupData(lua_State* L);

  IScript* Script() const { return m_pGameUI != nullptr ? m_pGameUI->GetScript() : nullptr; }

 private:
  bool InGameState();
  void SendLeave(int nMapType);

 public:
  IGameUI* m_pGameUI = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IItemSystem* m_pItemSystem = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  int m_nBuffIndex = -1;
  int m_nActiveBuffs = 0;
  int m_nBuffNotice = 0;
  int m_nCountdownMs = 0;
  struct {
    bool bInMap = false;
    int nTarget = 0;
    int nTotal = 0;
    bool bTargetKnown = false;
  } m_stGain25;
  struct {
    bool bInMap = false;
    int nTotal = 0;
  } m_stGain37;
  unsigned char m_abScriptReport[activity_msg::kActivityStateSize] = {};
  stHarvestRecord m_stHarvest;
  stWorldCupRecord m_stWorldCup;
  std::map<int, std::uint32_t> m_mapLastRequest;
  int m_nWorldCupPage = -1;
};
