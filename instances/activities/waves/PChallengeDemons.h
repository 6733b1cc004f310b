#pragma once
// The demon challenge of map type 24: the wave progress, the teammates
// seen in the map, and demon copies named after the character they copy.
#include <cstdint>

#include "host/world/ActivityHostModules.h"
#include "host/world/Team.h"
#include "instances/activities/waves/WaveActivity.h"

struct lua_State;

// "Realmworks.PChallengeDemons"
class IPChallengeDemons : public IModule {
 public:
  virtual bool IsInDemonMap() = 0;

 protected:
  ~IPChallengeDemons() = default;
};

class CPChallengeDemons : public TWaveActivity<CPChallengeDemons, IPChallengeDemons> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kPresetWaves = 10, kMates = 5;
  static constexpr int kReplyKind = wave_msg::kKindDemons, kAskArg = wave_msg::kArgDemons;
  static constexpr std::size_t kMateSize = 928;

  bool IsInDemonMap() override;

  int OnInit(stEvent* pEvent);
  int OnMapEntered(stEvent* pEvent);
  int OnMapLeft(stEvent* pEvent);
  int OnWaveReply(stEvent* pEvent);
  int OnActorAppeared(stEvent* pEvent);

  void AskDemonData() { AskWaveData(); }
  int PushDemonData(lua_State* L, int nMode);

 private:
  void KeepMate(const unsigned char* pRecord);
  void NameDemonCopy(IActor* pActor, std::int32_t nSourceId);
  void SetDemonName(IActor* pActor, const std::string& strName);

  unsigned char m_astMates[kMates][kMateSize] = {};
  ITeamModule* m_pTeamLogic = nullptr;
  IResTemplateMgr* m_pResTemplateMgr = nullptr;
};
