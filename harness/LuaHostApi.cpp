#include "harness/LuaHostApi.h"

#include <lua.hpp>

#include <cstdio>
#include <map>
#include <string>

#include "harness/BytePack.h"
#include "harness/GameHostApi.h"
#include "harness/DownloadHostApi.h"
#include "harness/LoginHostApi.h"
#include "harness/RoleSelectHostApi.h"
#include "harness/Gbk.h"
#include "harness/StandInHost.h"
#include "harness/image/ImageControl.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace harness {
namespace {

// Takes the host from the closure's first upvalue. A function pushed without that upvalue would
// get a null pointer here, so functions using this must be registered through AddHostFunctions.
CStandInHost& Host(lua_State* L) { return *static_cast<CStandInHost*>(lua_touserdata(L, lua_upvalueindex(1))); }

// Copies by length, not up to the first zero byte, so packed records pass through whole. A number
// is accepted as its text; other types raise an error.
std::string CheckBytes(lua_State* L, int nArg) {
  std::size_t n = 0;
  const char* p = luaL_checklstring(L, nArg, &n);
  return std::string(p, n);
}

// A missing or nil argument becomes 0. The value passes through a double, so whole numbers are
// exact only up to 2^53.
EventParam OptParam(lua_State* L, int nArg) { return static_cast<EventParam>(luaL_optnumber(L, nArg, 0)); }

// Leaves one new table on the stack. The recorded fields sit beside seq, service and op and are
// written after them, so a field with one of those names would replace it.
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
      // The remaining kind is bytes, pushed with its length so that zero bytes survive.
      default: lua_pushlstring(L, v.strBytes.data(), v.strBytes.size()); break;
    }
    lua_setfield(L, -2, field.first.c_str());
  }
}

// Keeps the order of the list it is given and numbers the entries from 1. lua_rawseti pops each
// call table, so only the outer array remains.
void PushCalls(lua_State* L, const std::vector<RecordedCall>& calls) {
  lua_createtable(L, static_cast<int>(calls.size()), 0);
  int i = 1;
  for (const RecordedCall& call : calls) {
    PushCall(L, call);
    lua_rawseti(L, -2, i++);
  }
}

// The host's result goes to the script as it is; no value is turned into a Lua error, so the
// script has to check it.
int L_load(lua_State* L) {
  lua_pushinteger(L, Host(L).Load(luaL_checkstring(L, 1)));
  return 1;
}

// host.load_library(file, { {factory=, name=, keys={...}}, ... })
int L_load_library(lua_State* L) {
  const std::string strFile = luaL_checkstring(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  std::vector<ModuleSpec> entries;
  for (int i = 1;; ++i) {
    lua_rawgeti(L, 2, i);
    // The first nil ends the list, so { a, nil, b } loads only a. An element that is neither nil
    // nor a table raises an error.
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    luaL_checktype(L, -1, LUA_TTABLE);
    ModuleSpec entry;
    lua_getfield(L, -1, "factory");
    entry.strFactory = luaL_checkstring(L, -1);
    lua_pop(L, 1);
    lua_getfield(L, -1, "name");
    // The name falls back to the factory name. The text is copied into the entry before the pop,
    // since Lua may free a string that is no longer on the stack.
    entry.strName = luaL_optstring(L, -1, entry.strFactory.c_str());
    lua_pop(L, 1);
    lua_getfield(L, -1, "keys");
    if (lua_istable(L, -1)) {
      for (int k = 1;; ++k) {
        lua_rawgeti(L, -1, k);
        // Keys end at the first element that is not text or a number. An entry without a keys
        // table gets an empty list.
        if (!lua_isstring(L, -1)) {
          lua_pop(L, 1);
          break;
        }
        entry.keys.push_back(lua_tostring(L, -1));
        lua_pop(L, 1);
      }
    }
    // Drops the keys value and the entry table together, so the next round starts with the same
    // stack height.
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
  // Checked before the casts, because -1 milliseconds would turn into 4294967295. Zero is allowed
  // for both.
  if (nMs < 0 || nFrames < 0) return luaL_error(L, "frame: negative time or count");
  Host(L).Frame(static_cast<std::uint32_t>(nMs), static_cast<int>(nFrames));
  return 0;
}

// The event's two integers are required; the four parameters after them may be left out and are
// then 0.
int L_send_event(lua_State* L) {
  lua_pushinteger(L, Host(L).SendEvent(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)),
                                       OptParam(L, 3), OptParam(L, 4), OptParam(L, 5), OptParam(L, 6)));
  return 1;
}

// Takes the same arguments as send_event, so a script can switch between the two by changing the
// name only.
int L_post_event(lua_State* L) {
  lua_pushinteger(L, Host(L).PostEvent(static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)),
                                       OptParam(L, 3), OptParam(L, 4), OptParam(L, 5), OptParam(L, 6)));
  return 1;
}

int L_deliver(lua_State* L) {
  const int nMsg = static_cast<int>(luaL_checkinteger(L, 1));
  // A message without a body is delivered with an empty one, so scripts can skip it with nil and
  // still give the parameters.
  const std::string body = lua_isnoneornil(L, 2) ? std::string() : CheckBytes(L, 2);
  lua_pushinteger(L, Host(L).DeliverMessage(nMsg, body, OptParam(L, 3), OptParam(L, 4), OptParam(L, 5)));
  return 1;
}

// host.callback(kind, element, record_bytes [, a1, a2, a3]) -> result, record_after
int L_callback(lua_State* L) {
  const int nKind = static_cast<int>(luaL_checkinteger(L, 1));
  const int nElement = static_cast<int>(luaL_checkinteger(L, 2));
  std::string record = lua_isnoneornil(L, 3) ? std::string() : CheckBytes(L, 3);
  // Room for the largest callback record (the tooltip text).
  const std::size_t nSize = record.size();
  // The record is copied and then extended with zero bytes, so the callee can write past the
  // input. A 16-byte record is passed in a buffer of 8208 bytes; with no record, the callee still
  // gets 8192 zero bytes.
  record.resize(nSize + 8192, '\0');
  const int nResult = Host(L).Callback(nKind, nElement, record.empty() ? nullptr : &record[0], OptParam(L, 4),
                                       OptParam(L, 5), OptParam(L, 6));
  lua_pushinteger(L, nResult);
  // Only the original length goes back. To see more of what the callee wrote, the script must pass
  // a longer record, for example one padded with zero bytes.
  lua_pushlstring(L, record.data(), nSize);
  return 2;
}

// The second argument is optional and goes to the UI as -1 when left out.
int L_answer_box(lua_State* L) {
  lua_pushinteger(L, Host(L).UI().AnswerMessageBox(static_cast<int>(luaL_checkinteger(L, 1)),
                                                   static_cast<int>(luaL_optinteger(L, 2, -1))));
  return 1;
}

// Both values are read as Lua numbers and cut to whole 64-bit integers; the second defaults to 0.
int L_set_server_time(lua_State* L) {
  Host(L).ServerTime().Set(static_cast<std::int64_t>(luaL_checknumber(L, 1)),
                           static_cast<std::int64_t>(luaL_optnumber(L, 2, 0)));
  return 0;
}

// Declared ahead because the function table below needs the name; the body follows after
// platform/Clock.h is included.
int L_clock(lua_State* L);

// host.add_table{file="ResBin\\Wrp\\x.bin" | type=73, row_size=N, rows={bytes, ...}}
int L_add_table(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_getfield(L, 1, "row_size");
  const int nRowSize = static_cast<int>(luaL_checkinteger(L, -1));
  lua_pop(L, 1);
  // Stops before any table is created with a zero or negative row size.
  if (nRowSize <= 0) return luaL_error(L, "add_table: row_size must be positive");
  CRecordTable* pTable = nullptr;
  lua_getfield(L, 1, "file");
  // A file takes precedence: with both fields given, the table goes to the record loader and the
  // type is ignored. Only without a file does the number choose a table in the resource manager.
  if (lua_isstring(L, -1)) {
    pTable = &Host(L).RecordLoader().AddTable(lua_tostring(L, -1), nRowSize);
  } else {
    lua_getfield(L, 1, "type");
    if (!lua_isnumber(L, -1)) return luaL_error(L, "add_table: give file or type");
    pTable = &Host(L).ResourceMgr().AddTable(static_cast<int>(lua_tointeger(L, -1)), nRowSize);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  lua_getfield(L, 1, "rows");
  if (lua_istable(L, -1)) {
    // Rows are added in order until the first element that is not text, so a gap ends the list.
    for (int i = 1;; ++i) {
      lua_rawgeti(L, -1, i);
      if (!lua_isstring(L, -1)) {
        lua_pop(L, 1);
        break;
      }
      std::size_t n = 0;
      const char* p = lua_tolstring(L, -1, &n);
      // The row is copied with its full length before the pop releases the Lua string.
      pTable->AddRow(std::string(p, n));
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return 0;
}

int L_write_file(lua_State* L) {
  const char* szPath = luaL_checkstring(L, 1);
  const std::string data = CheckBytes(L, 2);
  // The folder check comes first and short-circuits, so a path outside the client folder is never
  // written. The script gets false for a refused path and for a failed write alike.
  const bool bOk = platform::IsInsideClientFolder(szPath) && platform::WriteFileAtomic(szPath, data.data(), data.size());
  lua_pushboolean(L, bOk);
  return 1;
}

int L_read_file(lua_State* L) {
  const char* szPath = luaL_checkstring(L, 1);
  std::string data;
  // A refused path and a failed read both give nil, while a successful read of an empty file gives
  // empty text.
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
  stUIVar var;
  // The order matters: a null control must end the test before Lookup is called on it. An unknown
  // control and an unset property therefore look the same to the script, a single nil.
  if (pControl == nullptr ||
      !pControl->Lookup(static_cast<int>(luaL_checkinteger(L, 2)), static_cast<int>(luaL_optinteger(L, 3, 0)), var)) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushnumber(L, var.dValue);
  lua_pushlstring(L, var.strValue.data(), var.strValue.size());
  return 2;
}

// host.set_control_var(path, prop, index, number [, text])
int L_set_control_var(lua_State* L) {
  // Uses the control returned by AddControl, so the script need not call add_control first.
  CUIControl* pControl = Host(L).UI().AddControl(luaL_checkstring(L, 1));
  stUIVar var;
  var.nProp = static_cast<int>(luaL_checkinteger(L, 2));
  var.nIndex = static_cast<int>(luaL_optinteger(L, 3, 0));
  // A missing number is stored as -1, not 0. To store only a text, pass nil in its place: (path,
  // 3, nil, nil, "x") stores index 0, -1 and "x".
  var.dValue = luaL_optnumber(L, 4, -1.0);
  var.strValue = luaL_optstring(L, 5, "");
  pControl->Store(var);
  return 0;
}

int L_remove_module(lua_State* L) {
  Host(L).RemoveKey(luaL_checkstring(L, 1));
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
  CAnswers* pAnswers = pStandIn ? &pStandIn->Answers() : GameServiceAnswers(Host(L), lua_tostring(L, 1));
  if (pAnswers == nullptr) return luaL_error(L, "set_answer: no stand-in under that key");
  const char* szOp = luaL_checkstring(L, 2);
  // Tests the actual type, so the text "5" is stored as text and the number 5 as a number. A
  // fraction is cut: 2.9 becomes 2.
  if (lua_type(L, 3) == LUA_TNUMBER) {
    pAnswers->Set(szOp, static_cast<std::int64_t>(lua_tonumber(L, 3)));
  } else {
    pAnswers->SetText(szOp, CheckBytes(L, 3));
  }
  return 0;
}

// Both filters are optional and reach the recorder as empty text when left out.
int L_calls(lua_State* L) {
  PushCalls(L, Host(L).Recorder().Calls(luaL_optstring(L, 1, ""), luaL_optstring(L, 2, "")));
  return 1;
}

int L_ui_events(lua_State* L) {
  // This is a separate copy of the matching calls, so moving entries out of it below leaves the
  // recorder's own list intact.
  std::vector<RecordedCall> calls = Host(L).Recorder().Calls("UI", "FireUIEvent");
  if (!lua_isnoneornil(L, 1)) {
    const lua_Integer nId = luaL_checkinteger(L, 1);
    std::vector<RecordedCall> kept;
    for (RecordedCall& call : calls) {
      // Keeps the recorded order: with ids 5, 7, 5 and the filter 5, the first and third calls
      // remain. Moved-from entries are not read again, since the swap replaces the list.
      if (call.Int("id") == nId) kept.push_back(std::move(call));
    }
    calls.swap(kept);
  }
  PushCalls(L, calls);
  return 1;
}

// Filters like ui_events, but compares the channel as exact text. Without an argument every print
// is returned.
int L_logs(lua_State* L) {
  std::vector<RecordedCall> calls = Host(L).Recorder().Calls("LogCenter", "Print");
  if (!lua_isnoneornil(L, 1)) {
    const std::string strChannel = luaL_checkstring(L, 1);
    std::vector<RecordedCall> kept;
    for (RecordedCall& call : calls) {
      if (call.Text("channel") == strChannel) kept.push_back(std::move(call));
    }
    calls.swap(kept);
  }
  PushCalls(L, calls);
  return 1;
}

// Touches the recorder alone; it makes no change to loaded modules or configured answers. Calling
// it between steps limits later queries to new calls.
int L_clear(lua_State* L) {
  Host(L).Recorder().Clear();
  return 0;
}

// Lua strings are plain bytes with no mark of their encoding, so the script has to know which of
// its texts are already GBK.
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
  std::string out;
  // Bad input raises an error instead of giving nil, so a mistyped constant stops the script at
  // once.
  if (!FromHex(CheckBytes(L, 1), out)) return luaL_error(L, "unhex: not a hex text");
  lua_pushlstring(L, out.data(), out.size());
  return 1;
}

int L_pack(lua_State* L) {
  const std::string strFormat = luaL_checkstring(L, 1);
  std::vector<PackValue> values;
  for (int i = 2; i <= lua_gettop(L); ++i) {
    if (lua_type(L, i) == LUA_TNUMBER) {
      const lua_Number d = lua_tonumber(L, i);
      // A number that survives the trip through a 64-bit integer is packed as an integer, any
      // other as a double: 3.0 becomes the integer 3, 2.5 stays 2.5. PackBytes may thus receive an
      // integer for a field meant as real.
      if (d == static_cast<lua_Number>(static_cast<std::int64_t>(d))) {
        values.emplace_back(static_cast<std::int64_t>(d));
      } else {
        values.emplace_back(static_cast<double>(d));
      }
    } else {
      // Numeric text lands here and stays bytes. Values that are neither text nor numbers, such as
      // tables or nil, raise an error.
      values.emplace_back(CheckBytes(L, i));
    }
  }
  std::string out, strError;
  if (!PackBytes(strFormat, values, out, strError)) return luaL_error(L, "pack: %s", strError.c_str());
  lua_pushlstring(L, out.data(), out.size());
  return 1;
}

// host.unpack(format, bytes [, offset]) -> values...  (offset counts from 0)
int L_unpack(lua_State* L) {
  const std::string strFormat = luaL_checkstring(L, 1);
  const std::string bytes = CheckBytes(L, 2);
  const lua_Integer nOffset = luaL_optinteger(L, 3, 0);
  // Must come before the cast to an unsigned size, where -1 would become a huge offset.
  if (nOffset < 0) return luaL_error(L, "unpack: negative offset");
  std::vector<PackValue> values;
  std::string strError;
  if (!UnpackBytes(strFormat, bytes, static_cast<std::size_t>(nOffset), values, strError)) {
    return luaL_error(L, "unpack: %s", strError.c_str());
  }
  // Lua guarantees a C function only a small number of free slots, and a long format can yield
  // more values than that. Without this call the pushes below could overrun the stack.
  luaL_checkstack(L, static_cast<int>(values.size()), "unpack: too many values");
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
  // The count tells Lua how many of the top values are results, so it must match the pushes
  // exactly.
  return static_cast<int>(values.size());
}

// host.print(...): like print, with GBK texts shown in UTF-8.
int L_print(lua_State* L) {
  std::string line;
  // The stack top is read again each round, so the pop at the end of the body must restore it;
  // otherwise the loop would print its own leftovers.
  for (int i = 1; i <= lua_gettop(L); ++i) {
    if (i > 1) line += '\t';
    // Calls the global tostring, so __tostring metamethods apply and nil, booleans and tables can
    // be printed too.
    lua_getglobal(L, "tostring");
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    std::size_t n = 0;
    const char* p = lua_tolstring(L, -1, &n);
    line += GbkToUtf8(std::string(p ? p : "", n));
    lua_pop(L, 1);
  }
  std::printf("%s\n", line.c_str());
  // Flushed at once so the line is visible even if a later step ends the process abruptly.
  std::fflush(stdout);
  return 0;
}

// host.report(): what was recorded, counted by service and operation.
int L_report(lua_State* L) {
  // The map sorts by "service.op", so the output order does not depend on the call order. Three
  // recorded FireUIEvent calls of UI become one line, UI.FireUIEvent, with the count 3.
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

// Optional fields of a settings table (argument 1).
bool OptField(lua_State* L, const char* szName, lua_Number* pValue) {
  // Writes *pValue only if the field is a number or numeric text. Callers can therefore load it
  // with the current setting and ignore the result, or reuse one variable and act only on true.
  lua_getfield(L, 1, szName);
  const bool bSet = lua_isnumber(L, -1) != 0;
  if (bSet) *pValue = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return bSet;
}
bool OptBoolField(lua_State* L, const char* szName, bool* pValue) {
  lua_getfield(L, 1, szName);
  // Accepts real booleans only: 1 or "true" counts as absent and leaves *pValue alone.
  const bool bSet = lua_isboolean(L, -1);
  if (bSet) *pValue = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return bSet;
}

// host.set_net{result=, ms=}
int L_set_net(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_Number d = 0;
  // The variable is shared by both fields, so each setter runs only when its own field was found;
  // a field left out keeps its earlier setting.
  if (OptField(L, "result", &d)) Host(L).NetEngine().SetSendResult(static_cast<int>(d));
  if (OptField(L, "ms", &d)) Host(L).NetEngine().SetMs(static_cast<int>(d));
  return 0;
}

// host.set_actor{main=, hp=, gid=, name=, map=, ready=, states={...}, behaviour=,
//                attrs={[id]=value}, cur_map=, prev_map=, countdown=}
int L_set_actor(lua_State* L) {
  // Works as a partial update of the main actor: fields that are absent or of the wrong type keep
  // their value, so a test can change one thing at a time.
  luaL_checktype(L, 1, LUA_TTABLE);
  CActorMgrStandIn& mgr = Host(L).ActorMgr();
  CActorStandIn& actor = mgr.Main();
  lua_Number d = 0;
  bool b = false;
  if (OptBoolField(L, "main", &b)) mgr.SetHasMainActor(b);
  if (OptField(L, "hp", &d)) actor.m_nHp = static_cast<int>(d);
  if (OptField(L, "gid", &d)) actor.m_nGid = static_cast<std::int64_t>(d);
  if (OptField(L, "map", &d)) actor.m_nMapId = static_cast<int>(d);
  if (OptBoolField(L, "ready", &b)) actor.m_bReady = b;
  if (OptBoolField(L, "behaviour", &b)) actor.m_bHasStates = b;
  if (OptBoolField(L, "countdown", &b)) mgr.SetQuitCountdown(b);
  lua_getfield(L, 1, "name");
  if (lua_isstring(L, -1)) actor.m_strName = lua_tostring(L, -1);
  lua_pop(L, 1);
  lua_getfield(L, 1, "states");
  if (lua_istable(L, -1)) {
    // The states list replaces the old one. An empty list therefore clears all states, while
    // leaving the field out keeps them.
    actor.m_states.Clear();
    for (int i = 1;; ++i) {
      lua_rawgeti(L, -1, i);
      if (!lua_isnumber(L, -1)) {
        lua_pop(L, 1);
        break;
      }
      actor.m_states.EnterState(static_cast<int>(lua_tointeger(L, -1)));
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  lua_getfield(L, 1, "attrs");
  if (lua_istable(L, -1)) {
    // A nil key starts the traversal. Each round pops only the value, because lua_next needs the
    // key to find the next pair.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      // The key is tested by its actual type, so the text key "3" is skipped. Attributes are set
      // one by one, and ids not listed are left alone.
      if (lua_type(L, -2) == LUA_TNUMBER && lua_isnumber(L, -1)) {
        actor.SetAttribute(static_cast<int>(lua_tointeger(L, -2)), static_cast<int>(lua_tointeger(L, -1)));
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  // Both map ids are set in one call, so the current ones serve as defaults. With ids 5 and 3,
  // cur_map=8 gives 8 and 3; the old current map does not become the previous one by itself.
  lua_Number dCur = mgr.GetCurMapId(), dPrev = mgr.GetPrevMapId();
  OptField(L, "cur_map", &dCur);
  OptField(L, "prev_map", &dPrev);
  mgr.SetMapIds(static_cast<int>(dCur), static_cast<int>(dPrev));
  // Handles the remaining fields of the same settings table; true tells it that this is the main
  // actor.
  ApplyGameActorFields(L, 1, mgr, actor, true);
  return 0;
}

// host.set_window{width=, height=, visible=, outer_width=, outer_height=}
int L_set_window(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  CHostWindow& window = Host(L).Window();
  int nWidth = 0, nHeight = 0;
  // Reads the current size first, so giving only a width keeps the height.
  window.GetClientSize(&nWidth, &nHeight);
  lua_Number d = 0;
  if (OptField(L, "width", &d)) nWidth = static_cast<int>(d);
  if (OptField(L, "height", &d)) nHeight = static_cast<int>(d);
  window.SetClientSize(nWidth, nHeight);
  int nOuterWidth = 0, nOuterHeight = 0;
  // Read after the client size is set, so a missing outer field falls back to the window's size at
  // this point.
  window.GetWindowSize(&nOuterWidth, &nOuterHeight);
  const bool bOuterWidth = OptField(L, "outer_width", &d);
  if (bOuterWidth) nOuterWidth = static_cast<int>(d);
  const bool bOuterHeight = OptField(L, "outer_height", &d);
  if (bOuterHeight) nOuterHeight = static_cast<int>(d);
  // Without an outer field this call is skipped, so a change of client size alone never forces an
  // outer size.
  if (bOuterWidth || bOuterHeight) window.SetWindowSize(nOuterWidth, nOuterHeight);
  bool b = false;
  if (OptBoolField(L, "visible", &b)) window.SetVisible(b);
  return 0;
}

// host.set_display{width=, height=, mode=, driver=}
int L_set_display(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  CDisplayStandIn& display = Host(L).Display();
  // All four settings are passed together, so the present values are loaded first and only the
  // given fields replace them.
  lua_Number w = display.GetWidth(), h = display.GetHeight(), m = display.GetDisplayMode(),
             t = display.GetDriverType();
  OptField(L, "width", &w);
  OptField(L, "height", &h);
  OptField(L, "mode", &m);
  OptField(L, "driver", &t);
  display.Set(static_cast<int>(w), static_cast<int>(h), static_cast<int>(m), static_cast<int>(t));
  return 0;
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

// host.set_enter_param(n): what the connection module's GetEnterParam answers.
int L_set_enter_param(lua_State* L) {
  Host(L).ConnModule().SetEnterParam(static_cast<int>(luaL_checkinteger(L, 1)));
  return 0;
}

// host.set_key(key, down): a key held (true) or released on the input module.
int L_set_key(lua_State* L) {
  // The flag follows Lua truth: nil, false or a missing argument releases the key, while any other
  // value, even 0, holds it.
  Host(L).InputMgr().SetKeyDown(static_cast<int>(luaL_checkinteger(L, 1)), lua_toboolean(L, 2) != 0);
  return 0;
}

int L_lib_dir(lua_State* L) {
  lua_pushstring(L, Host(L).LibraryDir().c_str());
  return 1;
}

// Maps the names seen by scripts to their functions. The order is free, but the null entry must
// stay last, as it ends the loop in AddHostFunctions.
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
    {"set_server_time", L_set_server_time},
    {"clock", L_clock},
    {"add_table", L_add_table},
    {"write_file", L_write_file},
    {"read_file", L_read_file},
    {"add_control", L_add_control},
    {"control_var", L_control_var},
    {"set_control_var", L_set_control_var},
    {"remove_module", L_remove_module},
    {"restore_services", L_restore_services},
    {"add_standin", L_add_standin},
    {"set_answer", L_set_answer},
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
    {"set_net", L_set_net},
    {"set_actor", L_set_actor},
    {"set_window", L_set_window},
    {"set_display", L_set_display},
    {"set_state", L_set_state},
    {"set_ui_state", L_set_ui_state},
    {"set_enter_param", L_set_enter_param},
    {"set_key", L_set_key},
    {"set_package_ready_after", LuaSetPackageReadyAfter},
    {nullptr, nullptr},
};

}  // namespace
}  // namespace harness

#include "platform/Clock.h"

namespace harness {
namespace {
int L_clock(lua_State* L) {
  // Reads the platform layer's tick count, so scripts see the same clock as code that uses that
  // layer.
  lua_pushnumber(L, static_cast<lua_Number>(platform::GetTickCount()));
  return 1;
}
}  // namespace

// Expects the target table on top of the stack and leaves it there. Each function gets its own
// closure over the same host pointer. Lua does not own that pointer, so the host must outlive
// every call from the script. A name already in the table is replaced.
void AddHostFunctions(lua_State* L, CStandInHost* pHost, const luaL_Reg* pFunctions) {
  for (const luaL_Reg* pReg = pFunctions; pReg->name != nullptr; ++pReg) {
    lua_pushlightuserdata(L, pHost);
    lua_pushcclosure(L, pReg->func, 1);
    lua_setfield(L, -2, pReg->name);
  }
}

void RegisterLuaHostApi(lua_State* L, CStandInHost* pHost) {
  lua_newtable(L);
  AddHostFunctions(L, pHost, kFunctions);
  // The groups write into the same table, so a later group would replace an earlier function of
  // the same name. Each must leave the table on top for the next one.
  AddGameHostApi(L, pHost);
  AddLoginHostApi(L, pHost);
  AddRoleSelectHostApi(L, pHost);
  // Publishes the finished table and pops it, leaving the stack as the caller had it.
  lua_setglobal(L, "host");
}

}  // namespace harness
