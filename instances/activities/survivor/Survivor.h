#pragma once
// The survival arena: entering and leaving arena mode around the arena
// maps (numbers 6 and 30 of any type), the statistics the server sends,
// the player's role and role level from a buff and table 36, the revive
// dialog, and the role of any character for other modules.
#include <cstdint>
#include <map>
#include <vector>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"
#include "host/data/RecordTable.h"
#include "host/net/Sync.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/ArenaHostModules.h"
#include "host/world/Effects.h"

struct lua_State;

// "Realmworks.Survivor"
class ISurvivor : public IModule {
 public:
  virtual bool IsInSurvivorMap() = 0;
  virtual int GetSurvivorEndFlag() = 0;
  // The value, text and level of the actor's role row of table 36: -1,
  // null and 0 when the actor has no role. The text points into the host's
  // table and stays valid while the table does.
  virtual int GetActorRoleValue(IActor* pActor) = 0;
  virtual const char* GetActorRoleText(IActor* pActor) = 0;
  virtual int GetActorRoleLevel(IActor* pActor) = 0;

 protected:
  ~ISurvivor() = default;
};

// The arena statistics: cleared on construction and on leaving.
struct stSurvivorStats {
  std::int32_t nRoleKey = 0;
  std::int32_t nRoleLevel = 0;
  std::int32_t nCounter1 = 0;
  std::int32_t nCounter2 = 0;
  std::int32_t nPointsA = 0;
  std::int32_t nPointsB = 0;
  std::int32_t nStatC = 0;
  std::int32_t nStatD = 0;
  std::int32_t nDeaths = 0;
  std::int32_t nBestStreak = 0;
  std::int32_t nStatE = 0;
  std::int32_t nStatF = 0;
  std::int32_t nStatG = 0;
  std::int32_t nCounterAtDeath = 0;
};

class CSurvivor : public TModuleHelper<ISurvivor>,
                  public IEventListener,
                  public IUpdateAble,
                  public CSingleton<CSurvivor> {
  MV_DECLARE_EVENT_MAP()

 public:
  // The arena's number within its map type while inside, else 0.
  static int s_nArenaNumber;

  int Update(unsigned nElapsedMs) override;

  bool IsInSurvivorMap() override { return m_bInMap; }
  int GetSurvivorEndFlag() override { return m_nEndFlag; }
  int GetActorRoleValue(IActor* pActor) override;
  const char* GetActorRoleText(IActor* pActor) override;
  int GetActorRoleLevel(IActor* pActor) override;

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnArenaMessage(stEvent* pEvent);
  int OnConfirm(stEvent* pEvent);
  int OnActionNotice(stEvent* pEvent);
  int OnStatsChanged(stEvent* pEvent);
  int OnMapLoaded(stEvent* pEvent);
  int OnReconnected(stEvent* pEvent);
  int OnBuffList(stEvent* pEvent);

  // The script functions' work (SurvivorScript.cpp).
  int PushProgress(lua_State* L);
  int PushStatistics(lua_State* L);
  void Act(int nAction);

 private:
  void FindReferences(IKernel* pKernel);
  void LoadRoles();
  void Enter();
  void Leave();
  bool InGameState();
  void OnDied();
  void FireUi(int nEvent);
  void RequestTakePart();

  // Roles (SurvivorRoles.cpp).
  int RoleKey(IActor* pActor);
  // The actor's role row within its size; an empty reader when none.
  CByteReader RoleRow(IActor* pActor);
  CByteReader RecordOf(int nKey);
  void UpdateRole();
  void PlayLevelUp(IActor* pActor);

  IGameUI* m_pGameUI = nullptr;
  IScript* m_pScript = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRoleSwitch* m_pRoleSwitch = nullptr;
  IItemwise* m_pItemwise = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  ISceneAttach* m_pSceneAttach = nullptr;
  ISync* m_pSync = nullptr;

  bool m_bInMap = false;
  int m_nEndFlag = 0;
  int m_nPending = 0;  // 1 enter, 2 leave
  int m_nRoleBuffId = -1;
  int m_nKeyTime = 0;
  bool m_bEndTimeKnown = false;
  std::map<int, int> m_mapLevelToRole;
  std::map<int, int> m_mapRoleSwitch;
  std::vector<int> m_vecThreshold;
  stSurvivorStats m_stStats;
};
