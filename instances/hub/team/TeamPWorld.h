#pragma once
// Team instances: team-mates, locks and the start spin.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;

class CTeamPWorld : public CHubMember, public CSingleton<CTeamPWorld> {
 public:
  CTeamPWorld();
  ~CTeamPWorld();
  CTeamPWorld(const CTeamPWorld&) = delete;
  CTeamPWorld& operator=(const CTeamPWorld&) = delete;

  void Init();
  void Update(int nElapsedMs);
  void Release();
  // (2700, 27).
  void OnTeamMsg(const char* pPayload);
  // Instance types 28 to 31.
  void OnPWorldMsg(const char* pPayload);
  static int lua_UpdateTeamMateInfo(lua_State* L);
  static int lua_LockSelect(lua_State* L);
  static int lua_StartPWorld(lua_State* L);
  static int lua_StartRun(lua_State* L);
};
