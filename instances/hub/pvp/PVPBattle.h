#pragma once
// PVP matching: the level bracket check at the NPC, the match queue, the
// countdown, the team's scores, the settlement and ranking, and the two
// special items.
#include <cstdint>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;
class IGameUI;
class ILoginMgr;
class ITeamModule;
class IRemindSystem;
class INPCSystem;
class IActorMgr;
class IItemwise;
class IDevice;
class IImage;
class IEffectMgr;
class IDrawDevice;

class CPVPBattle : public CHubMember, public CSingleton<CPVPBattle> {
 public:
  static constexpr std::size_t kStateSize = 10219, kSettlementSize = 13;

  CPVPBattle();
  ~CPVPBattle();
  CPVPBattle(const CPVPBattle&) = delete;
  CPVPBattle& operator=(const CPVPBattle&) = delete;

  // Looks its own modules up; -1 when one is missing (the later ones stay
  // null and nothing is registered).
  int Init(IKernel* pKernel);
  void Update(int nElapsedMs);
  void Release();
  // After the hub's own handling: 1 for the functions 119 and 120.
  int OnNpcFunction(stEvent* pEvent);
  // (2700, 49).
  void OnPvpMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int lua_PVPEnterMap(lua_State* L);
  static int lua_PVPTeamSetScore(lua_State* L);
  static int lua_PVPCancelMatch(lua_State* L);
  static int lua_PVPAskForSelfInfo(lua_State* L);
  static int lua_PVPAskForRankInfo(lua_State* L);
  static int lua_PVPUseSpecailItem(lua_State* L);
  static int lua_PVPLeavePWorld(lua_State* L);

 private:
  bool LookUp(IKernel* pKernel);
  bool MatchCheck();
  void RequestQueue();
  void OnFailure(int nOp, int nResult);
  void PlayResultEffect(int nValue);
  void StopResultEffect();
  bool SendPlain(int nOp);

  bool m_bSettlementShown = false;
  bool m_bMatchRequested = false;
  std::uint32_t m_nSettlementStart = 0;
  unsigned char m_aSettlement[kSettlementSize] = {};
  IGameUI* m_pUI = nullptr;
  IKernel* m_pKernel = nullptr;
  ILoginMgr* m_pLogin = nullptr;
  ITeamModule* m_pTeamLogic = nullptr;
  IRemindSystem* m_pRemind = nullptr;
  INPCSystem* m_pNpc = nullptr;
  unsigned char m_aState[kStateSize] = {};
  IActorMgr* m_pActorMgr = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IDevice* m_pDevice = nullptr;
  IImage* m_pImage = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  // The looping effect of reply 17 and its playing handle (-1: none).
  int m_nEffect = -1;
  int m_nEffectHandle = -1;
};
