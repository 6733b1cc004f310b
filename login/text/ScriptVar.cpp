/*
 * Copies Lua globals into a tree of CVar objects and writes them back, all through the Lua stack.
 * For a read, the global is put on the stack and ReadTopAt copies it; containers create a child
 * per member with CreateVar and recurse. A write goes through StoreAs, which checks the global's
 * type and then lets PushValue push a value or fill the table on top. Containers own their
 * children, and a child's read error is passed up to the object the read started from.
 */
#include "login/text/ScriptVar.h"

#include <lua.hpp>

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "framework/kernel.h"
#include "host/ui/GameUI.h"

namespace {
constexpr const char* kSource = ".\\variant";
// Room the recursion needs on the Lua stack per level.
constexpr int kStackPerLevel = 4;
constexpr std::size_t kMaxKeyChars = 255;

lua_State* StateOf(IScript* pScript) { return pScript ? pScript->GetLuaState() : nullptr; }

// A container member: a new table on the stack for the member to write
// into. Returns false (nothing pushed) when there is no room.
bool PushMember(lua_State* L, IScript* pScript, CVar* pVar) {
  if (!lua_checkstack(L, kStackPerLevel)) return false;
  if (pVar->GetType() == VAR_ARRAY || pVar->GetType() == VAR_TABLE) {
    // The member's own PushValue fills the table now on top, so a nested container is written as a
    // fresh Lua table, not into the one it was read from.
    lua_newtable(L);
    pVar->PushValue(pScript);
    return true;
  }
  // False tells the caller that nothing was pushed, so it must not assign.
  if (pVar->GetType() == VAR_FUNC) {
    pVar->PushValue(pScript);  // reports the failed check
    return false;
  }
  pVar->PushValue(pScript);
  return true;
}
}  // namespace

// The caller owns the result. Null also comes back when memory runs out, as these allocations do
// not throw.
CVar* CreateVar(int nType, const std::string& strName) {
  switch (nType) {
    case VAR_FLOAT: return new (std::nothrow) CVarFloat(strName);
    case VAR_STRING: return new (std::nothrow) CVarString(strName);
    case VAR_ARRAY: return new (std::nothrow) CVarArray(strName);
    case VAR_TABLE: return new (std::nothrow) CVarTable(strName);
    case VAR_FUNC: return new (std::nothrow) CVarFunc(strName);
    default: return nullptr;
  }
}

void CVar::LoadGlobal(IScript* pScript) {
  lua_State* L = StateOf(pScript);
  if (L == nullptr || !lua_checkstack(L, kStackPerLevel)) {
    m_bError = true;
    return;
  }
  // Only containers have something to clear: a number or string keeps its old value when the
  // global is of another kind, with m_bError set.
  Clear();
  lua_getfield(L, LUA_GLOBALSINDEX, m_strName.c_str());
  ReadTop(pScript);
  lua_pop(L, 1);
}

void CVar::StoreAs(IScript* pScript, int nLuaType) {
  lua_State* L = StateOf(pScript);
  if (L == nullptr || !lua_checkstack(L, kStackPerLevel)) return;
  lua_getfield(L, LUA_GLOBALSINDEX, m_strName.c_str());
  // The exact type counts here, while reading is laxer: a global holding the string "5" loads into
  // a CVarFloat as 5, but storing that object leaves the global alone and sets m_bError.
  if (lua_type(L, -1) != nLuaType) {
    m_bError = true;
    lua_pop(L, 1);
    return;
  }
  // Containers write into the existing table; values replace the global.
  if (nLuaType != LUA_TTABLE) lua_pop(L, 1);
  // For a table this sets entries in place, and entries without a member here stay. Either way one
  // value is left on top, which lua_setfield pops, so the stack is balanced.
  PushValue(pScript);
  lua_setfield(L, LUA_GLOBALSINDEX, m_strName.c_str());
  m_bError = false;
}

// --- numbers ---

void CVarFloat::ReadTopAt(IScript* pScript, int) {
  lua_State* L = StateOf(pScript);
  if (L != nullptr && lua_isnumber(L, -1)) {
    m_dValue = lua_tonumber(L, -1);
    m_bError = false;
  } else {
    m_bError = true;
  }
}

int CVarFloat::GetFloat() const {
  if (GetType() != VAR_FLOAT) ReportAssert("GetType() == VAR_FLOAT", kSource, __LINE__);
  // Out of the int range the conversion would be undefined.
  if (std::isnan(m_dValue)) return 0;
  // 3.9 gives 3, -3.9 gives -3 and 1e10 gives INT_MAX. NaN has to be caught before these tests,
  // since it compares false with both limits.
  if (m_dValue >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (m_dValue <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(m_dValue);
}

void CVarFloat::PushValue(IScript* pScript) {
  if (lua_State* L = StateOf(pScript)) lua_pushnumber(L, m_dValue);
}

void CVarFloat::StoreGlobal(IScript* pScript) {
  StoreAs(pScript, LUA_TNUMBER);
}

// --- strings ---

void CVarString::ReadTopAt(IScript* pScript, int) {
  lua_State* L = StateOf(pScript);
  if (L != nullptr && lua_isstring(L, -1)) {
    // Converted on a copy: a number on the stack stays a number.
    lua_pushvalue(L, -1);
    std::size_t n = 0;
    const char* p = lua_tolstring(L, -1, &n);
    // The length comes from Lua, so zero bytes inside the string survive. The text is copied
    // before the pop, after which p may no longer be valid.
    m_strValue.assign(p ? p : "", p ? n : 0);
    lua_pop(L, 1);
    m_bError = false;
  } else {
    m_bError = true;
  }
}

const char* CVarString::GetString() const {
  if (GetType() != VAR_STRING) ReportAssert("GetType() == VAR_STRING", kSource, __LINE__);
  return m_strValue.c_str();
}

void CVarString::PushValue(IScript* pScript) {
  if (lua_State* L = StateOf(pScript)) lua_pushlstring(L, m_strValue.data(), m_strValue.size());
}

void CVarString::StoreGlobal(IScript* pScript) {
  StoreAs(pScript, LUA_TSTRING);
}

// --- functions: only their presence is noted ---

void CVarFunc::ReadTopAt(IScript*, int) { m_bError = false; }
void CVarFunc::StoreGlobal(IScript*) { ReportAssert("0", kSource, __LINE__); }
void CVarFunc::PushValue(IScript*) { ReportAssert("0", kSource, __LINE__); }

// --- sequences ---

void CVarArray::Clear() {
  for (CVar* p : m_elements) delete p;
  m_elements.clear();
}

CVar* CVarArray::GetAt(int nIndex) const {
  if (GetType() != VAR_ARRAY) ReportAssert("GetType() == VAR_ARRAY", kSource, __LINE__);
  if (nIndex < 0 || nIndex >= static_cast<int>(m_elements.size())) return nullptr;
  return m_elements[static_cast<std::size_t>(nIndex)];
}

void CVarArray::ReadTopAt(IScript* pScript, int nDepth) {
  lua_State* L = StateOf(pScript);
  Clear();
  if (L == nullptr || !lua_istable(L, -1)) {
    m_bError = true;
    return;
  }
  // The object first read has depth 0, so 32 levels are read and a container at depth 32 is
  // refused. A table that contains itself also ends here.
  if (nDepth >= kMaxDepth || !lua_checkstack(L, kStackPerLevel)) {
    ReportAssert("depth < kMaxDepth", kSource, __LINE__);
    m_bError = true;
    return;
  }
  m_bError = false;
  // Elements run from 1 up to the first one of kind 0, and a child is named after its Lua index:
  // for {10, 20}, GetAt(0) is named "1".
  for (int i = 1;; ++i) {
    lua_rawgeti(L, -1, i);
    const int nKind = pScript->GetTopVarType();
    if (nKind == 0) break;
    CVar* pVar = CreateVar(nKind, std::to_string(i));
    if (pVar == nullptr) {
      m_bError = true;
    } else {
      // A function in a sequence counts as an error, whereas CVarTable accepts one as a member.
      if (nKind == VAR_FUNC) m_bError = true;
      pVar->ReadTopAt(pScript, nDepth + 1);
      if (pVar->HasError()) m_bError = true;
      m_elements.push_back(pVar);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);  // the nil that ended the sequence
}

void CVarArray::PushValue(IScript* pScript) {
  lua_State* L = StateOf(pScript);
  if (L == nullptr || !lua_istable(L, -1)) {
    m_bError = true;
    return;
  }
  for (std::size_t i = 0; i < m_elements.size(); ++i) {
    CVar* pVar = m_elements[i];
    if (pVar == nullptr) {
      ReportAssert("pvar", kSource, __LINE__);
      continue;
    }
    if (PushMember(L, pScript, pVar)) lua_rawseti(L, -2, static_cast<int>(i + 1));
  }
}

void CVarArray::StoreGlobal(IScript* pScript) {
  StoreAs(pScript, LUA_TTABLE);
}

// --- keyed tables ---

void CVarTable::Clear() {
  for (auto& member : m_members) delete member.second;
  m_members.clear();
}

CVar* CVarTable::GetMember(const std::string& strKey) const {
  if (GetType() != VAR_TABLE) ReportAssert("GetType() == VAR_TABLE", kSource, __LINE__);
  auto it = m_members.find(strKey);
  return it == m_members.end() ? nullptr : it->second;
}

void CVarTable::SetMember(const std::string& strKey, CVar* pVar) {
  auto it = m_members.find(strKey);
  if (it != m_members.end()) {
    delete it->second;
    it->second = pVar;
  } else {
    m_members.emplace(strKey, pVar);
  }
}

void CVarTable::ReadTopAt(IScript* pScript, int nDepth) {
  lua_State* L = StateOf(pScript);
  Clear();
  if (L == nullptr || !lua_istable(L, -1)) {
    m_bError = true;
    return;
  }
  // More room than for an array, because lua_next keeps a key beside the value and a number key is
  // copied as well.
  if (nDepth >= kMaxDepth || !lua_checkstack(L, kStackPerLevel + 2)) {
    ReportAssert("depth < kMaxDepth", kSource, __LINE__);
    m_bError = true;
    return;
  }
  m_bError = false;
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    // Stack: table, key, value.
    std::string strKey;
    const int nKeyType = lua_type(L, -2);
    if (nKeyType == LUA_TSTRING) {
      std::size_t n = 0;
      const char* p = lua_tolstring(L, -2, &n);
      // Two keys that agree in their first 255 bytes share one member, and the one visited later
      // wins.
      strKey.assign(p, n < kMaxKeyChars ? n : kMaxKeyChars);
    } else if (nKeyType == LUA_TNUMBER) {
      // Read from a copy: converting the key itself would break lua_next.
      lua_pushvalue(L, -2);
      const double d = lua_tonumber(L, -1);
      lua_pop(L, 1);
      // The fraction is dropped, so 2.7 becomes "2". The number 1 and the string "1" also meet in
      // one member.
      const long long n = std::isnan(d) ? 0
                          : d >= static_cast<double>(INT_MAX) ? INT_MAX
                          : d <= static_cast<double>(INT_MIN) ? INT_MIN
                                                              : static_cast<long long>(d);
      strKey = std::to_string(n);
    } else {
      // A key of another type, such as a boolean, ends the read. Key and value are popped so that
      // the table is on top again; members read so far stay.
      m_bError = true;
      lua_pop(L, 2);
      return;
    }
    const int nKind = pScript->GetTopVarType();
    if (CVar* pVar = CreateVar(nKind, strKey)) {
      pVar->ReadTopAt(pScript, nDepth + 1);
      if (pVar->HasError()) m_bError = true;
      SetMember(strKey, pVar);
    }
    lua_pop(L, 1);  // the value; the key stays for lua_next
  }
}

void CVarTable::PushValue(IScript* pScript) {
  lua_State* L = StateOf(pScript);
  if (L == nullptr || !lua_istable(L, -1)) {
    m_bError = true;
    return;
  }
  for (const auto& member : m_members) {
    if (member.second == nullptr || !lua_checkstack(L, kStackPerLevel)) continue;
    lua_pushlstring(L, member.first.data(), member.first.size());
    if (PushMember(L, pScript, member.second)) {
      lua_settable(L, -3);
    } else {
      // Nothing was pushed for the value, so just the key has to go. An entry already in the Lua
      // table under that key stays as it was.
      lua_pop(L, 1);
    }
  }
}

void CVarTable::StoreGlobal(IScript* pScript) {
  StoreAs(pScript, LUA_TTABLE);
}

bool LoadScriptVar(CVar* pVar, const char* szScript, IScript* pScript) {
  if (pVar == nullptr || pScript == nullptr) return false;
  // -2 is the one result treated as a failure. True means that the read was attempted; HasError
  // tells whether the global had the right kind.
  if (pScript->LoadFile(szScript) == -2) {
    ReportAssert("0", kSource, __LINE__);
    return false;
  }
  pVar->LoadGlobal(pScript);
  return true;
}
