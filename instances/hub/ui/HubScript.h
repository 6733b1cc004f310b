#pragma once
// The script functions the hub registers with the UI, in their order: six
// whose names are kept scrambled and the plain ones before the UI
// callbacks, one after them.
class CRealmworks;
class CFamilyBattle;
struct lua_State;

class CHubScript {
 public:
  static void RegisterLeading(CRealmworks& hub);
  static void RegisterTrailing(CRealmworks& hub);

 private:
  template <void (CFamilyBattle::*Method)()>
  static int FamilyPlain(lua_State* L);
  template <void (CFamilyBattle::*Method)(int)>
  static int FamilyWithInt(lua_State* L);
  static int SendCustomizeMessage(lua_State* L);
};
