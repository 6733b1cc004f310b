#pragma once
// The `host` functions for the game world's services (harness/README.md,
// "The game world"). Registered into the `host` table by RegisterLuaHostApi.
struct lua_State;

namespace harness {
class CStandInHost;
class CActorStandIn;
class CActorMgrStandIn;

// Adds the functions to the table at the top of the stack.
void AddGameHostApi(lua_State* L, CStandInHost* pHost);
// The actor fields of host.set_actor and host.add_actor beyond the basic
// ones, read from the table at nTable.
void ApplyGameActorFields(lua_State* L, int nTable, CActorMgrStandIn& mgr, CActorStandIn& actor, bool bMain);
// The answers of a game-world service under the key, or null.
class CAnswers;
CAnswers* GameServiceAnswers(CStandInHost& host, const char* szKey);

}  // namespace harness
