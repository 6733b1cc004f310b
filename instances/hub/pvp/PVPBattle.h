#pragma once
// PVP matching.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;

class CPVPBattle : public CHubMember, public CSingleton<CPVPBattle> {
 public:
  CPVPBattle();
  ~CPVPBattle();
  CPVPBattle(const CPVPBattle&) = delete;
  CPVPBattle& operator=(const CPVPBattle&) = delete;

  // Looks its own modules up.
  int Init(IKernel* pKernel);
  void Update(int nElapsedMs);
  void Release();
  // After the hub's own handling.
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
};
