#pragma once
// The anniversary skill-mind game and awards.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;

class CAniversary : public CHubMember, public CSingleton<CAniversary> {
 public:
  CAniversary();
  ~CAniversary();
  CAniversary(const CAniversary&) = delete;
  CAniversary& operator=(const CAniversary&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Sub-operation 124.
  void OnAwardReply(const char* pPayload);
  // Group 24.
  void OnMindReply(const char* pPayload);
  void OnDayChange();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int lua_InitItemPos(lua_State* L);
  static int lua_BeginMind(lua_State* L);
  static int lua_ShowSkillMind(lua_State* L);
  static int lua_QueryAwards(lua_State* L);
  static int lua_GetButtonStat(lua_State* L);
};
