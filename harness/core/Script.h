#pragma once
// The host's script helper over the UI's Lua state.
#include "harness/core/StandInModule.h"
#include "host/ui/GameUI.h"

namespace harness {
class CRecorder;
// Table fills are not recorded: the scripts see the tables themselves.
class CScript : public TStandInModule<IScript> {
 public:
  void BeginArrayItem(lua_State* L, int nIndex) override;
  void BeginField(lua_State* L, const char* szName) override;
  void EndTable(lua_State* L, int nIndex) override;
  void SetBool(lua_State* L, const char* szKey, bool bValue, int nIndex) override;
  void SetInt(lua_State* L, const char* szKey, int nValue, int nIndex) override;
  void SetNumber(lua_State* L, const char* szKey, double dValue, int nIndex) override;
  void SetString(lua_State* L, const char* szKey, const char* szValue, int nIndex) override;
  void SetFunc(lua_State* L, const char* szKey, ScriptFunc pFunc, int nIndex) override;
  void SetArrayString(lua_State* L, int nArrayIndex, const char* szValue, int nIndex) override;
  int GetInt(lua_State* L, const char* szKey, int nIndex) override;
  lua_State* GetLuaState() override { return m_L; }
  int LoadFile(const char* szFile) override;
  int GetTopVarType() override;

  void SetLuaState(lua_State* L) { m_L = L; }
  void SetRecorder(CRecorder* pRecorder) { m_pRecorder = pRecorder; }

 private:
  lua_State* m_L = nullptr;
  CRecorder* m_pRecorder = nullptr;
};
}  // namespace harness
