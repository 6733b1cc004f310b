#pragma once
// The demon challenge of map type 24: the wave progress, the teammates
// seen in the map, and demon copies named after the character they copy.
#include <cstdint>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "framework/kernel.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/ActivityHostModules.h"
#include "host/world/Actors.h"
#include "host/world/ItemTipModules.h"
#include "host/world/Team.h"
#include "instances/activities/waves/WaveInfo.h"

struct lua_State;

// "Realmworks.PChallengeDemons"
class IPChallengeDemons : public IModule {
 public:
  virtual bool IsInDemonMap() = 0;

 protected:
  ~IPChallengeDemons() = default;
};

class CPChallengeDemons : public TModuleHelper<IPChallengeDemons>,
                          public IEventListener,
                          public IUpdateAble,
                          public CSingleton<CPChallengeDemons> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kPresetWaves = 10, kMates = 5;
  static constexpr std::size_t kMateSize = 928;

  int Update(unsigned) override { return 0; }
  bool IsInDemonMap() override;

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnMapEntered(stEvent* pEvent);
  int OnMapLeft(stEvent* pEvent);
  int OnWaveReply(stEvent* pEvent);
  int OnActorAppeared(stEvent* pEvent);

  void AskDemonData();
  int PushDemonData(lua_State* L, int nMode);

 private:
  void ResetWave();
  void FireUi(int nEvent, int nValue);
  void KeepMate(const unsigned char* pRecord);
  void NameDemonCopy(IActor* pActor, std::int32_t nSourceId);
  void SetDemonName(IActor* pActor, const std::string& strName);

  stWaveInfo m_stWave;
  unsigned char m_astMates[kMates][kMateSize] = {};
  IItemwise* m_pItemwise = nullptr;
  IRemindSystem* m_pRemind = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRecordLoader* m_pRecordLoader = nullptr;
  IShortCutMgr* m_pShortcutMgr = nullptr;
  IGameUI* m_pGameUI = nullptr;
  IScript* m_pScript = nullptr;
  IPetruneLogic* m_pPetLogic = nullptr;
  ITeamModule* m_pTeamLogic = nullptr;
  IResTemplateMgr* m_pResTemplateMgr = nullptr;
};
