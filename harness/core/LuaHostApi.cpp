#include "harness/core/LuaHostApi.h"

#include <lua.hpp>

#include <cstdio>
#include <map>
#include <string>

#include "harness/core/BytePack.h"
#include "harness/core/ContractCall.h"
#include "harness/core/LuaArgs.h"
#include "harness/core/Registry.h"
#include "harness/core/Gbk.h"
#include "harness/core/StandInHost.h"
#include "harness/image/ImageControl.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace harness {
namespace {

CStandInHost& Host(lua_State* L) { return *static_cast<CStandInHost*>(lua_touserdata(L, lua_upvalueindex(1))); }

// A number (whole or not) or the bytes of a text, for the pack formats.
PackValue ToPackValue(lua_State* L, int nIndex) {
  if (lua_type(L, nIndex) == LUA_TNUMBER) {
    const lua_Number d = lua_tonumber(L, nIndex);
    if (d == static_cast<lua_Number>(static_cast<std::int64_t>(d))) return PackValue(static_cast<std::int64_t>(d));
    return PackValue(static_cast<double>(d));
  }
  return PackValue(CheckBytes(L, nIndex));
}

EventParam OptParam(lua_State* L, int nArg) { return static_cast<EventParam>(luaL_optnumber(L, nArg, 0)); }

void PushCall(lua_State* L, const RecordedCall& call) {
  lua_createtable(L, 0, static_cast<int>(call.fields.size()) + 3);
  lua_pushnumber(L, static_cast<lua_Number>(call.nSeq));
  lua_setfield(L, -2, "seq");
  lua_pushlstring(L, call.strService.data(), call.strService.size());
  lua_setfield(L, -2, "service");
  lua_pushlstring(L, call.strOp.data(), call.strOp.size());
  lua_setfield(L, -2, "op");
  for (const auto& field : call.fields) {
    const RecordedValue& v = field.second;
    switch (v.eKind) {
      case RecordedValue::Int: lua_pushnumber(L, static_cast<lua_Number>(v.nInt)); break;
      case RecordedValue::Real: lua_pushnumber(L, v.dReal); break;
      default: lua_pushlstring(L, v.strBytes.data(), v.strBytes.size()); break;
    }
    lua_setfield(L, -2, field.first.c_str());
  }
}

void PushCalls(lua_State* L, const std::vector<RecordedCall>& calls) {
  lua_createtable(L, static_cast<int>(calls.size()), 0);
  int i = 1;
  for (const RecordedCall& call : calls) {
    PushCall(L, call);
    lua_rawseti(L, -2, i++);
  }
}

int L_load(lua_State* L) {
  lua_pushinteger(L, Host(L).Load(luaL_checkstring(L, 1)));
  return 1;
}

// host.load_library(file, { {factory=, name=, keys={...}}, ... })
int L_load_library(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  // Every entry checked before anything is built (a Lua error runs no destructor).
  for (int i = 1;; ++i) {
    lua_rawgeti(L, 2, i);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    if (!lua_istable(L, -1)) return luaL_error(L, "load_library: entry %d is not a table", i);
    lua_getfield(L, -1, "factory");
    lua_getfield(L, -2, "name");
    if (!lua_isstring(L, -2) || !(lua_isnil(L, -1) || lua_isstring(L, -1))) {
      return luaL_error(L, "load_library: entry %d needs a factory text and may have a name text", i);
    }
    lua_pop(L, 3);
  }
  const std::string strFile = lua_tostring(L, 1);
  std::vector<ModuleSpec> entries;
  for (int i = 1;; ++i) {
    lua_rawgeti(L, 2, i);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    ModuleSpec entry;
    lua_getfield(L, -1, "factory");
    entry.strFactory = lua_tostring(L, -1);
    lua_pop(L, 1);
    lua_getfield(L, -1, "name");
    entry.strName = lua_isstring(L, -1) ? lua_tostring(L, -1) : entry.strFactory;
    lua_pop(L, 1);
    lua_getfield(L, -1, "keys");
    if (lua_istable(L, -1)) {
      for (int k = 1;; ++k) {
        lua_rawgeti(L, -1, k);
        if (!lua_isstring(L, -1)) {
          lua_pop(L, 1);
          break;
        }
        entry.keys.push_back(lua_tostring(L, -1));
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 2);
    entries.push_back(entry);
  }
  lua_pushinteger(L, Host(L).LoadLibrary(strFile, entries));
  return 1;
}

int L_start(lua_State* L) {
  lua_pushinteger(L, Host(L).Start());
  return 1;
}
int L_stop(lua_State* L) {
  lua_pushinteger(L, Host(L).Stop());
  return 1;
}
int L_release(lua_State* L) {
  Host(L).ReleaseModules();
  return 0;
}

int L_frame(lua_State* L) {
  const lua_Integer nMs = luaL_checkinteger(L, 1);
  const lua_Integer nFrames = luaL_optinteger(L, 2, 1);
  if (nMs < 0 || nFrames < 0) return luaL_error(L, "frame: negative time or count");
  Host(L).Frame(static_cast<std::uint32_t>(nMs), static_cast<int>(nFrames));
  return 0;
}

// Room after a record given as an event parameter, as after a callback's.
constexpr std::size_t kRecordRoom = 8192;

// Sends the event with the parameters at 3 to 6; a text parameter is a
// record the event points to. Pushes the result and each record as the
// modules left it. Raises nothing while it holds the records.
int SendWithRecords(lua_State* L, int nClass, int nId) {
  std::string records[4];
  EventParam params[4] = {};
  bool bRecord[4] = {};
  for (int i = 0; i < 4; ++i) {
    const int nType = lua_type(L, 3 + i);
    if (nType == LUA_TSTRING) {
      bRecord[i] = true;
    } else if (nType != LUA_TNUMBER && nType != LUA_TNIL && nType != LUA_TNONE) {
      return -1 - i;
    }
  }
  int nRecords = 0;
  for (int i = 0; i < 4; ++i) {
    if (!bRecord[i]) {
      params[i] = static_cast<EventParam>(lua_tonumber(L, 3 + i));
      continue;
    }
    std::size_t n = 0;
    const char* p = lua_tolstring(L, 3 + i, &n);
    records[i].assign(p, n);
    records[i].resize(n + kRecordRoom, '\0');
    params[i] = reinterpret_cast<EventParam>(&records[i][0]);
    ++nRecords;
  }
  lua_pushinteger(L, Host(L).SendEvent(nClass, nId, params[0], params[1], params[2], params[3]));
  for (int i = 0; i < 4; ++i) {
    if (bRecord[i]) lua_pushlstring(L, records[i].data(), records[i].size() - kRecordRoom);
  }
  return 1 + nRecords;
}

// host.send_event(class, id [, p1 .. p4]) -> result [, records]: a text
// parameter is a record (its bytes, then zeros) the parameter points to.
int L_send_event(lua_State* L) {
  const int nClass = static_cast<int>(luaL_checkinteger(L, 1));
  const int nId = static_cast<int>(luaL_checkinteger(L, 2));
  const int nResults = SendWithRecords(L, nClass, nId);
  if (nResults < 0) return luaL_error(L, "send_event: parameter %d is neither a number nor a record", -nResults);
  return nResults;
}

int L_post_event(lua_State* L) {
  lua_pushinteger(L, Host(L).PostEvent(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)),
                                       OptParam(L, 3), OptParam(L, 4), OptParam(L, 5), OptParam(L, 6)));
  return 1;
}

int L_deliver(lua_State* L) {
  const int nMsg = static_cast<int>(luaL_checkinteger(L, 1));
  if (!lua_isnoneornil(L, 2)) luaL_checkstring(L, 2);
  const EventParam p1 = OptParam(L, 3), p3 = OptParam(L, 4), p4 = OptParam(L, 5);
  const std::string body = lua_isnoneornil(L, 2) ? std::string() : CheckBytes(L, 2);
  lua_pushinteger(L, Host(L).DeliverMessage(nMsg, body, p1, p3, p4));
  return 1;
}

// host.callback(kind, element, record_bytes [, a1, a2, a3]) -> result, record_after
int L_callback(lua_State* L) {
  const int nKind = static_cast<int>(luaL_checkinteger(L, 1));
  const int nElement = static_cast<int>(luaL_checkinteger(L, 2));
  if (!lua_isnoneornil(L, 3)) luaL_checkstring(L, 3);
  const EventParam a1 = OptParam(L, 4), a2 = OptParam(L, 5), a3 = OptParam(L, 6);
  std::string record = lua_isnoneornil(L, 3) ? std::string() : CheckBytes(L, 3);
  // Room for the largest callback record (the tooltip text).
  const std::size_t nSize = record.size();
  record.resize(nSize + 8192, '\0');
  const int nResult = Host(L).Callback(nKind, nElement, record.empty() ? nullptr : &record[0], a1, a2, a3);
  lua_pushinteger(L, nResult);
  lua_pushlstring(L, record.data(), nSize);
  return 2;
}

int L_answer_box(lua_State* L) {
  lua_pushinteger(L, Host(L).UI().AnswerMessageBox(static_cast<int>(luaL_checkinteger(L, 1)),
                                                   static_cast<int>(luaL_optinteger(L, 2, -1))));
  return 1;
}

int L_clock(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(platform::GetTickCount()));
  return 1;
}

// The rows of the add_table argument (index 1) into the table: byte texts
// as they are, or tables of values packed with its format. False, with the
// reason in szError, for a row that does not pack; raises nothing.
bool FillRows(lua_State* L, CRecordTable& table, char* szError, std::size_t nError) {
  lua_getfield(L, 1, "format");
  const std::string strFormat = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  lua_getfield(L, 1, "rows");
  bool bOk = true;
  if (lua_istable(L, -1)) {
    const int nRows = lua_gettop(L);
    for (int i = 1; bOk; ++i) {
      lua_rawgeti(L, nRows, i);
      if (lua_istable(L, -1) && !strFormat.empty()) {
        std::vector<PackValue> values;
        for (int k = 1; bOk; ++k) {
          lua_rawgeti(L, -1, k);
          const int nType = lua_type(L, -1);
          if (nType == LUA_TNIL) {
            lua_pop(L, 1);
            break;
          }
          if (nType == LUA_TNUMBER || nType == LUA_TSTRING) {
            values.push_back(ToPackValue(L, -1));
          } else {
            std::snprintf(szError, nError, "row %d: value %d is neither a number nor a text", i, k);
            bOk = false;
          }
          lua_pop(L, 1);
        }
        std::string row, strError;
        if (bOk && !PackBytes(strFormat, values, row, strError)) {
          std::snprintf(szError, nError, "row %d: %s", i, strError.c_str());
          bOk = false;
        }
        if (bOk) table.AddRow(row);
      } else if (lua_isstring(L, -1)) {
        std::size_t n = 0;
        const char* p = lua_tolstring(L, -1, &n);
        table.AddRow(std::string(p, n));
      } else {
        lua_pop(L, 1);
        break;
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return bOk;
}

// host.add_table{file="ResBin\\Wrp\\x.bin" | type=73, row_size=N, rows={bytes, ...}}
int L_add_table(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_getfield(L, 1, "row_size");
  const int nRowSize = static_cast<int>(luaL_checkinteger(L, -1));
  lua_pop(L, 1);
  if (nRowSize <= 0) return luaL_error(L, "add_table: row_size must be positive");
  CRecordTable* pTable = nullptr;
  lua_getfield(L, 1, "file");
  if (lua_isstring(L, -1)) {
    pTable = &Host(L).RecordLoader().AddTable(lua_tostring(L, -1), nRowSize);
  } else {
    lua_getfield(L, 1, "type");
    if (!lua_isnumber(L, -1)) return luaL_error(L, "add_table: give file or type");
    pTable = &Host(L).ResourceMgr().AddTable(static_cast<int>(lua_tointeger(L, -1)), nRowSize);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  // The rows are packed by a helper that raises nothing: a Lua error would
  // jump over the destructors of what it holds.
  char szError[256] = {};
  if (!FillRows(L, *pTable, szError, sizeof szError)) return luaL_error(L, "add_table: %s", szError);
  return 0;
}

// host.remove_table{file=... or type=...} -> true when there was one.
int L_remove_table(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_getfield(L, 1, "file");
  bool bRemoved = false;
  if (lua_isstring(L, -1)) {
    bRemoved = Host(L).RecordLoader().RemoveTable(lua_tostring(L, -1));
  } else {
    lua_getfield(L, 1, "type");
    if (!lua_isnumber(L, -1)) return luaL_error(L, "remove_table: give file or type");
    bRemoved = Host(L).ResourceMgr().RemoveTable(static_cast<int>(lua_tointeger(L, -1)));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  lua_pushboolean(L, bRemoved);
  return 1;
}

int L_write_file(lua_State* L) {
  const char* szPath = luaL_checkstring(L, 1);
  const std::string data = CheckBytes(L, 2);
  const bool bOk = platform::IsInsideClientFolder(szPath) && platform::WriteFileAtomic(szPath, data.data(), data.size());
  lua_pushboolean(L, bOk);
  return 1;
}

int L_read_file(lua_State* L) {
  const char* szPath = luaL_checkstring(L, 1);
  std::string data;
  if (!platform::IsInsideClientFolder(szPath) || !platform::ReadWholeFile(szPath, data)) {
    lua_pushnil(L);
  } else {
    lua_pushlstring(L, data.data(), data.size());
  }
  return 1;
}

int L_add_control(lua_State* L) {
  Host(L).UI().AddControl(luaL_checkstring(L, 1));
  return 0;
}

// host.control_var(path, prop [, index]) -> number, text (nil when unset)
int L_control_var(lua_State* L) {
  CUIControl* pControl = Host(L).UI().Control(luaL_checkstring(L, 1));
  const int nProp = static_cast<int>(luaL_checkinteger(L, 2)), nIndex = static_cast<int>(luaL_optinteger(L, 3, 0));
  stUIVar var;
  if (pControl == nullptr || !pControl->Lookup(nProp, nIndex, var)) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushnumber(L, var.dValue);
  lua_pushlstring(L, var.strValue.data(), var.strValue.size());
  return 2;
}

// host.set_control_var(path, prop, index, number [, text])
int L_set_control_var(lua_State* L) {
  CUIControl* pControl = Host(L).UI().AddControl(luaL_checkstring(L, 1));
  const int nProp = static_cast<int>(luaL_checkinteger(L, 2)), nIndex = static_cast<int>(luaL_optinteger(L, 3, 0));
  const lua_Number dValue = luaL_optnumber(L, 4, -1.0);
  const char* szValue = luaL_optstring(L, 5, "");
  stUIVar var;
  var.nProp = nProp;
  var.nIndex = nIndex;
  var.dValue = dValue;
  var.strValue = szValue;
  pControl->Store(var);
  return 0;
}

int L_remove_module(lua_State* L) {
  Host(L).RemoveKey(luaL_checkstring(L, 1));
  return 0;
}

// host.remove_object(key): takes a host object away (IModuleMgr::FindObject
// finds none) until host.restore_services().
int L_remove_object(lua_State* L) {
  Host(L).ModuleMgr().RemoveObject(luaL_checkstring(L, 1));
  return 0;
}

// host.log(channel, text): a line of the log centre, as a module prints it.
int L_log(lua_State* L) {
  const char* szChannel = luaL_checkstring(L, 1);
  const char* szText = luaL_checkstring(L, 2);
  Host(L).Kernel().GetLogCenter()->Print(szChannel, "%s", szText);
  return 0;
}

int L_restore_services(lua_State* L) {
  Host(L).RestoreServices();
  return 0;
}

int L_add_standin(lua_State* L) {
  lua_pushboolean(L, Host(L).AddStandIn(luaL_checkstring(L, 1)) != nullptr);
  return 1;
}

// host.set_answer(key, op, number | text)
int L_set_answer(lua_State* L) {
  INeighbourStandIn* pStandIn = Host(L).StandIn(luaL_checkstring(L, 1));
  CAnswers* pAnswers = pStandIn ? &pStandIn->Answers() : Host(L).Registry().AnswersOf(lua_tostring(L, 1));
  if (pAnswers == nullptr) return luaL_error(L, "set_answer: no stand-in under that key");
  const char* szOp = luaL_checkstring(L, 2);
  if (lua_type(L, 3) == LUA_TNUMBER) {
    pAnswers->Set(szOp, static_cast<std::int64_t>(lua_tonumber(L, 3)));
  } else {
    pAnswers->SetText(szOp, CheckBytes(L, 3));
  }
  return 0;
}

// host.call(key, op, ...) -> the operation's results: an operation of the
// contract of the module under key (the deliverable's or its neighbour),
// or with a cell table {container, index [, owner]} as key of the object
// in that cell (an item view).
int L_call(lua_State* L) {
  const char* szOp = luaL_checkstring(L, 2);
  if (lua_istable(L, 1)) {
    const CellContractCall cellCall = Host(L).Registry().CellContract();
    if (cellCall == nullptr) return luaL_error(L, "call: nothing is reached through a cell");
    return cellCall(L, 1, szOp);
  }
  const char* szKey = luaL_checkstring(L, 1);
  const stContractTable* pTable = Host(L).Registry().ContractOf(szKey);
  if (pTable == nullptr) return luaL_error(L, "call: no contract under the key %s", szKey);
  IModule* pModule = Host(L).Module(szKey);
  if (pModule == nullptr) return luaL_error(L, "call: no module under the key %s", szKey);
  return CallContractOp(L, *pTable, pModule, szOp, 3);
}

// host.set_clock(ms): the host's tick count from now on (it still moves
// only with the frames), for checks across the 32-bit wrap.
int L_set_clock(lua_State* L) {
  platform::SetManualClock(true, static_cast<std::uint32_t>(static_cast<std::int64_t>(luaL_checknumber(L, 1))));
  return 0;
}

// host.remove_standin(key) -> true when a stand-in was there.
int L_remove_standin(lua_State* L) {
  lua_pushboolean(L, Host(L).RemoveStandIn(luaL_checkstring(L, 1)));
  return 1;
}

// host.set_module_mgr{set_state=, command=, none=}: what the module
// manager's SetState and the kernel's commands answer, and a kernel that
// gives no module manager.
int L_set_module_mgr(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_Number d = 0;
  if (NumField(L, 1, "set_state", &d)) Host(L).ModuleMgr().SetSetStateResult(static_cast<int>(d));
  if (NumField(L, 1, "command", &d)) Host(L).Kernel().SetCommandResult(static_cast<int>(d));
  bool b = false;
  if (BoolField(L, 1, "none", b)) Host(L).Kernel().SetNoModuleMgr(b);
  return 0;
}

// host.reset(): the host as it starts, for the next case of a scenario:
// modules released and their libraries unloaded (so their process-wide
// state starts afresh at the next load), stand-ins, tables, fixtures and
// what was recorded gone, the clock back at its start.
int L_reset(lua_State* L) {
  Host(L).Reset();
  return 0;
}

int L_calls(lua_State* L) {
  PushCalls(L, Host(L).Recorder().Calls(luaL_optstring(L, 1, ""), luaL_optstring(L, 2, "")));
  return 1;
}

int L_ui_events(lua_State* L) {
  const bool bAll = lua_isnoneornil(L, 1);
  const lua_Integer nId = bAll ? 0 : luaL_checkinteger(L, 1);
  std::vector<RecordedCall> calls = Host(L).Recorder().Calls("UI", "FireUIEvent");
  if (!bAll) {
    std::vector<RecordedCall> kept;
    for (RecordedCall& call : calls) {
      if (call.Int("id") == nId) kept.push_back(std::move(call));
    }
    calls.swap(kept);
  }
  PushCalls(L, calls);
  return 1;
}

int L_logs(lua_State* L) {
  const bool bAll = lua_isnoneornil(L, 1);
  if (!bAll) luaL_checkstring(L, 1);
  std::vector<RecordedCall> calls = Host(L).Recorder().Calls("LogCenter", "Print");
  if (!bAll) {
    const std::string strChannel = lua_tostring(L, 1);
    std::vector<RecordedCall> kept;
    for (RecordedCall& call : calls) {
      if (call.Text("channel") == strChannel) kept.push_back(std::move(call));
    }
    calls.swap(kept);
  }
  PushCalls(L, calls);
  return 1;
}

int L_clear(lua_State* L) {
  Host(L).Recorder().Clear();
  return 0;
}

int L_gbk(lua_State* L) {
  const std::string s = Utf8ToGbk(CheckBytes(L, 1));
  lua_pushlstring(L, s.data(), s.size());
  return 1;
}

int L_utf8(lua_State* L) {
  const std::string s = GbkToUtf8(CheckBytes(L, 1));
  lua_pushlstring(L, s.data(), s.size());
  return 1;
}

int L_hex(lua_State* L) {
  const std::string s = ToHex(CheckBytes(L, 1));
  lua_pushlstring(L, s.data(), s.size());
  return 1;
}

int L_unhex(lua_State* L) {
  luaL_checkstring(L, 1);
  return RaiseAfter(L, [L](std::string& strError) {
    std::string out;
    if (!FromHex(CheckBytes(L, 1), out)) {
      strError = "unhex: not a hex text";
      return 0;
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
  });
}

int L_pack(lua_State* L) {
  luaL_checkstring(L, 1);
  CheckPackArgs(L, 2);
  return RaiseAfter(L, [L](std::string& strError) {
    const std::string strFormat = lua_tostring(L, 1);
    std::vector<PackValue> values;
    for (int i = 2; i <= lua_gettop(L); ++i) values.push_back(ToPackValue(L, i));
    std::string out, strWhy;
    if (!PackBytes(strFormat, values, out, strWhy)) {
      strError = "pack: " + strWhy;
      return 0;
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
  });
}

// The values of host.unpack on the stack; an error in strError instead.
int PushUnpacked(lua_State* L, std::size_t nOffset, std::string& strError) {
  const std::string strFormat = lua_tostring(L, 1);
  const std::string bytes = CheckBytes(L, 2);
  std::vector<PackValue> values;
  std::string strWhy;
  if (!UnpackBytes(strFormat, bytes, nOffset, values, strWhy)) {
    strError = "unpack: " + strWhy;
    return 0;
  }
  if (!lua_checkstack(L, static_cast<int>(values.size()))) {
    strError = "unpack: too many values";
    return 0;
  }
  for (const PackValue& v : values) {
    if (std::holds_alternative<std::int64_t>(v)) {
      lua_pushnumber(L, static_cast<lua_Number>(std::get<std::int64_t>(v)));
    } else if (std::holds_alternative<double>(v)) {
      lua_pushnumber(L, std::get<double>(v));
    } else {
      const std::string& s = std::get<std::string>(v);
      lua_pushlstring(L, s.data(), s.size());
    }
  }
  return static_cast<int>(values.size());
}

// host.unpack(format, bytes [, offset]) -> values...  (offset counts from 0)
int L_unpack(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  const lua_Integer nOffset = luaL_optinteger(L, 3, 0);
  if (nOffset < 0) return luaL_error(L, "unpack: negative offset");
  return RaiseAfter(L, [L, nOffset](std::string& strError) {
    return PushUnpacked(L, static_cast<std::size_t>(nOffset), strError);
  });
}

// host.print(...): like print, with GBK texts shown in UTF-8.
int L_print(lua_State* L) {
  return RaiseAfter(L, [L](std::string& strError) {
    std::string line;
    const int nArgs = lua_gettop(L);
    for (int i = 1; i <= nArgs; ++i) {
      if (i > 1) line += '\t';
      lua_getglobal(L, "tostring");
      lua_pushvalue(L, i);
      // A value whose tostring fails: its error is raised once the line is gone.
      if (lua_pcall(L, 1, 1, 0) != 0) {
        strError = lua_tostring(L, -1) ? lua_tostring(L, -1) : "print: tostring failed";
        lua_pop(L, 1);
        return 0;
      }
      std::size_t n = 0;
      const char* p = lua_tolstring(L, -1, &n);
      line += GbkToUtf8(std::string(p ? p : "", n));
      lua_pop(L, 1);
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return 0;
  });
}

// host.report(): what was recorded, counted by service and operation.
int L_report(lua_State* L) {
  std::map<std::string, int> counts;
  for (const RecordedCall& call : Host(L).Recorder().Calls()) ++counts[call.strService + "." + call.strOp];
  std::printf("-- recorded host calls --\n");
  for (const auto& entry : counts) std::printf("  %-36s %d\n", entry.first.c_str(), entry.second);
  std::fflush(stdout);
  return 0;
}

int L_set_image(lua_State* L) {
  Host(L).Images()->SetFixture(luaL_checkstring(L, 1), static_cast<int>(luaL_checkinteger(L, 2)),
                               static_cast<int>(luaL_checkinteger(L, 3)), static_cast<int>(luaL_optinteger(L, 4, 1)));
  return 0;
}

int L_set_image_missing(lua_State* L) {
  Host(L).Images()->SetMissing(luaL_checkstring(L, 1));
  return 0;
}

int L_images(lua_State* L) {
  lua_createtable(L, 0, 2);
  lua_pushinteger(L, Host(L).Images()->LiveImages());
  lua_setfield(L, -2, "live");
  lua_pushinteger(L, Host(L).Images()->CreatedImages());
  lua_setfield(L, -2, "created");
  return 1;
}

int L_state(lua_State* L) {
  lua_pushstring(L, Host(L).ModuleMgr().GetStateName());
  return 1;
}

// host.set_state(name): the host's state name, nothing recorded.
int L_set_state(lua_State* L) {
  Host(L).ModuleMgr().SetState(std::string(luaL_checkstring(L, 1)));
  return 0;
}

// host.set_ui_state(state, answer): what IGameUI::QueryState(state) answers.
int L_set_ui_state(lua_State* L) {
  Host(L).UI().SetQueryState(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)));
  return 0;
}

int L_lib_dir(lua_State* L) {
  lua_pushstring(L, Host(L).LibraryDir().c_str());
  return 1;
}

// host.set_ui{state={[n]=value}, name=, rect={x, y, w, h}}
int L_set_ui(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  CGameUI& ui = Host(L).UI();
  lua_getfield(L, 1, "state");
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      if (lua_type(L, -2) == LUA_TNUMBER) {
        const int nValue = lua_isboolean(L, -1) ? lua_toboolean(L, -1) : static_cast<int>(lua_tointeger(L, -1));
        ui.SetQueryState(static_cast<int>(lua_tointeger(L, -2)), nValue);
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  lua_getfield(L, 1, "name");
  if (lua_isstring(L, -1)) ui.SetCurrentName(lua_tostring(L, -1));
  lua_pop(L, 1);
  lua_getfield(L, 1, "rect");
  if (lua_istable(L, -1)) {
    int r[4] = {};
    for (int i = 0; i < 4; ++i) {
      lua_rawgeti(L, -1, i + 1);
      r[i] = static_cast<int>(lua_tointeger(L, -1));
      lua_pop(L, 1);
    }
    ui.SetSizeRect(r[0], r[1], r[2], r[3]);
  }
  lua_pop(L, 1);
  return 0;
}

// host.set_zoom(zoom): what the draw device's GetZoom answers.
int L_set_zoom(lua_State* L) {
  Host(L).DrawDevice().SetZoom(static_cast<int>(luaL_checkinteger(L, 1)));
  return 0;
}

// host.set_control_rect(path, x, y, w, h)
int L_set_control_rect(lua_State* L) {
  CUIControl* pControl = Host(L).UI().AddControl(luaL_checkstring(L, 1));
  pControl->SetRect(static_cast<int>(luaL_checkinteger(L, 2)), static_cast<int>(luaL_checkinteger(L, 3)),
                    static_cast<int>(luaL_checkinteger(L, 4)), static_cast<int>(luaL_checkinteger(L, 5)));
  return 0;
}

// host.set_kernel_flag(n, on)
int L_set_kernel_flag(lua_State* L) {
  Host(L).Kernel().PresetFlag(static_cast<int>(luaL_checkinteger(L, 1)), lua_toboolean(L, 2) != 0);
  return 0;
}

// host.custom_draw(element [, control path [, block [, index [, block type]]]])
// -> result [, block]: the custom-draw callback (kind 22) with the control
// (made when missing); with a block, the element's value block of those
// bytes, given back as the module left it.
int L_custom_draw(lua_State* L) {
  stDrawDialogRecord record;
  record.nDialogId = static_cast<int>(luaL_checkinteger(L, 1));
  const char* szPath = luaL_optstring(L, 2, "UI.draw");
  const bool bBlock = !lua_isnoneornil(L, 3);
  std::size_t nBlock = 0;
  const char* pBlock = bBlock ? luaL_checklstring(L, 3, &nBlock) : nullptr;
  record.nIndex = static_cast<int>(luaL_optinteger(L, 4, 0));
  const int nBlockType = static_cast<int>(luaL_optinteger(L, 5, 0));
  CUIControl* pControl = Host(L).UI().AddControl(szPath);
  stUIStateBuffer block;
  block.nType = nBlockType;
  block.data.assign(pBlock, pBlock + nBlock);
  if (bBlock) record.pState = &block;
  lua_pushinteger(L, Host(L).Callback(UICB_DRAW_DIALOG, record.nDialogId, &record,
                                      reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl))));
  if (!bBlock) return 1;
  lua_pushlstring(L, reinterpret_cast<const char*>(block.data.data()), block.data.size());
  return 2;
}

// host.draw_cell(element, index, x, y, w, h) -> result: kind 17, with the
// item-cell record (it begins like stDrawCellRecord; an item view drawn
// into it reads its flags too).
int L_draw_cell(lua_State* L) {
  stItemCell record;
  record.nContainer = static_cast<int>(luaL_checkinteger(L, 1));
  record.nIndex = static_cast<int>(luaL_checkinteger(L, 2));
  record.x = static_cast<int>(luaL_optinteger(L, 3, 0));
  record.y = static_cast<int>(luaL_optinteger(L, 4, 0));
  record.nWidth = static_cast<int>(luaL_optinteger(L, 5, 50));
  record.nHeight = static_cast<int>(luaL_optinteger(L, 6, 20));
  lua_pushinteger(L, Host(L).Callback(UICB_DRAW_CELL, record.nContainer, &record));
  return 1;
}

// A package opened through "VFile" from now on answers IsPackageReady with
// false n times before it is ready.
int L_set_package_ready_after(lua_State* L) {
  Host(L).VFile().SetPackageReadyAfter(static_cast<int>(luaL_checkinteger(L, 1)));
  return 0;
}

const luaL_Reg kFunctions[] = {
    {"load", L_load},
    {"load_library", L_load_library},
    {"start", L_start},
    {"stop", L_stop},
    {"release", L_release},
    {"frame", L_frame},
    {"send_event", L_send_event},
    {"post_event", L_post_event},
    {"deliver", L_deliver},
    {"callback", L_callback},
    {"answer_box", L_answer_box},
    {"clock", L_clock},
    {"add_table", L_add_table},
    {"write_file", L_write_file},
    {"read_file", L_read_file},
    {"add_control", L_add_control},
    {"control_var", L_control_var},
    {"set_control_var", L_set_control_var},
    {"remove_module", L_remove_module},
    {"remove_object", L_remove_object},
    {"log", L_log},
    {"restore_services", L_restore_services},
    {"add_standin", L_add_standin},
    {"set_answer", L_set_answer},
    {"call", L_call},
    {"set_clock", L_set_clock},
    {"remove_standin", L_remove_standin},
    {"remove_table", L_remove_table},
    {"set_module_mgr", L_set_module_mgr},
    {"reset", L_reset},
    {"calls", L_calls},
    {"ui_events", L_ui_events},
    {"logs", L_logs},
    {"clear", L_clear},
    {"gbk", L_gbk},
    {"utf8", L_utf8},
    {"hex", L_hex},
    {"unhex", L_unhex},
    {"pack", L_pack},
    {"unpack", L_unpack},
    {"print", L_print},
    {"report", L_report},
    {"set_image", L_set_image},
    {"set_image_missing", L_set_image_missing},
    {"images", L_images},
    {"state", L_state},
    {"lib_dir", L_lib_dir},
    {"set_state", L_set_state},
    {"set_ui_state", L_set_ui_state},
    {"set_package_ready_after", L_set_package_ready_after},
    {"set_ui", L_set_ui},
    {"set_zoom", L_set_zoom},
    {"set_control_rect", L_set_control_rect},
    {"set_kernel_flag", L_set_kernel_flag},
    {"custom_draw", L_custom_draw},
    {"draw_cell", L_draw_cell},
    {nullptr, nullptr},
};

}  // namespace

void RegisterCoreHostFunctions(CRegistry& registry) { registry.AddFunctions(kFunctions); }

void RegisterLuaHostApi(lua_State* L, CStandInHost* pHost) {
  lua_newtable(L);
  for (const auto& entry : pHost->Registry().Functions()) {
    lua_pushlightuserdata(L, pHost);
    lua_pushcclosure(L, entry.second, 1);
    lua_setfield(L, -2, entry.first.c_str());
  }
  lua_setglobal(L, "host");
}

}  // namespace harness
