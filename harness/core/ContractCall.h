#pragma once
// Contract operation tables for host.call(key, op, ...): one row per
// operation of an interface, in the order of its contract header, made
// from the member function itself so that its argument and result kinds
// follow the contract's signature:
//
//   MV_OP(IItemwise, GetItemType, "id")
//
// Lua arguments, one per C++ argument: numbers (nil 0), booleans, texts
// (nil null), records as bytes (copied into a zeroed record; nil null, but
// a record the operation writes is made unless given as false),
// int and float outputs (their start value or nil 0, given back as further
// results), int lists (given back as tables) and int arrays (tables). The
// result comes first: a number, a boolean, a text (nil for null), a record
// as bytes, or for interfaces the host does not name a boolean (made or
// not). Records the host owns are named by the packs' kinds (an item in a
// cell, ContractItemArgs.h). An operation these kinds do not cover has a
// row of its own (MV_OP_FN). The argument names label the recorded fields
// of a neighbour stand-in (RecordOp) and the README.
//
// No row raises a Lua error while it holds C++ objects: arguments are read
// first, a bad one ends the row with a message, and host.call raises after
// the row's objects are gone.
#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "harness/core/Recorder.h"

class IModule;

namespace harness {

// Why a row's arguments were refused.
struct stCallError {
  char szText[160] = {};
  void Set(int nArg, const char* szWhat);
};
inline void stCallError::Set(int nArg, const char* szWhat) {
  std::snprintf(szText, sizeof szText, "argument %d: %s", nArg, szWhat);
}

// A row: its results pushed, or -1 with the error set.
using OpFunction = int (*)(lua_State* L, void* pObject, int nArg, stCallError& error);

struct stOpRow {
  const char* szName;
  const char* szArgs;  // the argument names, comma-separated
  OpFunction fn;
  // Bit i: argument i of the member function is a pointer (not recorded).
  std::uint32_t nPointerArgs = 0;
};

// The rows of one interface of contracts/, in the header's order.
struct stContractTable {
  const char* szInterface;  // as the header names it: "IItemwise"
  const stOpRow* pRows;
  std::size_t nRows;
  // The interface from the object the caller found: a module (IModule*)
  // or, for item views, the view (IItem*).
  void* (*pfnCast)(void* pObject);
  // The operations the interface inherits (the item views' IItem), or null.
  const stContractTable* pBase = nullptr;

  // The row of that name here or in the base, or null; *ppTable gets the
  // table it is in.
  const stOpRow* Find(const char* szOp, const stContractTable** ppTable) const;
};

inline const stOpRow* stContractTable::Find(const char* szOp, const stContractTable** ppTable) const {
  for (const stContractTable* pTable = this; pTable != nullptr; pTable = pTable->pBase) {
    for (std::size_t i = 0; i < pTable->nRows; ++i) {
      if (std::strcmp(pTable->pRows[i].szName, szOp) == 0) {
        if (ppTable != nullptr) *ppTable = pTable;
        return &pTable->pRows[i];
      }
    }
  }
  return nullptr;
}

// Calls the row on the object (as the table's cast gives it); raises the
// row's error after its objects are gone.
int CallRow(lua_State* L, const stContractTable& table, const stOpRow& row, void* pObject, int nArg);
// Finds szOp in the table and calls it; a Lua error for an unknown one.
int CallContractOp(lua_State* L, const stContractTable& table, void* pObject, const char* szOp, int nArg);

// ---- argument kinds

// A number at n into *pValue (left as it is for nil); false with the error
// for another value.
inline bool ReadNumber(lua_State* L, int n, stCallError& error, lua_Number* pValue) {
  if (lua_isnoneornil(L, n)) return true;
  if (lua_type(L, n) != LUA_TNUMBER) {
    error.Set(n, "a number");
    return false;
  }
  *pValue = lua_tonumber(L, n);
  return true;
}
// The bytes of a text at n (*ppBytes null for nil); false with the error
// for another value.
inline bool ReadBytes(lua_State* L, int n, stCallError& error, const char** ppBytes, std::size_t* pSize) {
  *ppBytes = nullptr;
  *pSize = 0;
  if (lua_isnoneornil(L, n)) return true;
  if (!lua_isstring(L, n)) {
    error.Set(n, "the record's bytes");
    return false;
  }
  *ppBytes = lua_tolstring(L, n, pSize);
  return true;
}
// {n, ...} of the values.
inline int PushIntList(lua_State* L, const int* pValues, std::size_t nCount) {
  lua_createtable(L, static_cast<int>(nCount), 0);
  for (std::size_t i = 0; i < nCount; ++i) {
    lua_pushnumber(L, pValues[i]);
    lua_rawseti(L, -2, static_cast<int>(i) + 1);
  }
  return 1;
}

template <class T, class = void>
struct TArg;  // a kind without a rule needs a row of its own (MV_OP_FN)

template <class T>
struct TArg<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  T value{};
  bool Read(lua_State* L, int n, stCallError& error) {
    lua_Number d = static_cast<lua_Number>(value);
    if (!ReadNumber(L, n, error, &d)) return false;
    const std::int64_t nWide = d >= 9.2e18 ? INT64_MAX : d <= -9.2e18 ? INT64_MIN : static_cast<std::int64_t>(d);
    value = static_cast<T>(nWide);
    return true;
  }
  T Get() { return value; }
  int PushOut(lua_State*) { return 0; }
};

template <>
struct TArg<bool> {
  bool value = false;
  bool Read(lua_State* L, int n, stCallError&) {
    value = lua_type(L, n) == LUA_TNUMBER ? lua_tonumber(L, n) != 0 : lua_toboolean(L, n) != 0;
    return true;
  }
  bool Get() { return value; }
  int PushOut(lua_State*) { return 0; }
};

template <class T>
struct TArg<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  T value{};
  bool Read(lua_State* L, int n, stCallError& error) {
    lua_Number d = static_cast<lua_Number>(value);
    if (!ReadNumber(L, n, error, &d)) return false;
    value = static_cast<T>(d);
    return true;
  }
  T Get() { return value; }
  int PushOut(lua_State*) { return 0; }
};

template <>
struct TArg<const char*> {
  const char* value = nullptr;
  bool Read(lua_State* L, int n, stCallError& error) {
    if (lua_isnoneornil(L, n)) return true;
    if (!lua_isstring(L, n)) {
      error.Set(n, "a text");
      return false;
    }
    value = lua_tostring(L, n);
    return true;
  }
  const char* Get() { return value; }
  int PushOut(lua_State*) { return 0; }
};

// An output the operation writes (its start value from Lua), given back
// as a further result.
template <class T>
struct TArg<T*, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, char> && !std::is_const_v<T>>> {
  TArg<T> in;
  bool Read(lua_State* L, int n, stCallError& error) { return in.Read(L, n, error); }
  T* Get() { return &in.value; }
  int PushOut(lua_State* L) {
    if constexpr (std::is_same_v<T, bool>) {
      lua_pushboolean(L, in.value);
    } else {
      lua_pushnumber(L, static_cast<lua_Number>(in.value));
    }
    return 1;
  }
};

// An int array the operation reads: a table of numbers (zeros after it);
// nil for none.
template <>
struct TArg<const int*> {
  static constexpr int kRoom = 64;
  int values[kRoom] = {};
  bool bGiven = false;
  bool Read(lua_State* L, int n, stCallError& error) {
    if (lua_isnoneornil(L, n)) return true;
    if (!lua_istable(L, n)) {
      error.Set(n, "a table of numbers");
      return false;
    }
    bGiven = true;
    for (int i = 0; i < kRoom; ++i) {
      lua_rawgeti(L, n, i + 1);
      values[i] = static_cast<int>(lua_tointeger(L, -1));
      lua_pop(L, 1);
    }
    return true;
  }
  const int* Get() { return bGiven ? values : nullptr; }
  int PushOut(lua_State*) { return 0; }
};

// A list the operation fills, given back as a table; false for none.
template <>
struct TArg<std::vector<int>*> {
  std::vector<int> values;
  bool bNone = false;
  bool Read(lua_State* L, int n, stCallError&) {
    bNone = lua_isboolean(L, n) && !lua_toboolean(L, n);
    return true;
  }
  std::vector<int>* Get() { return bNone ? nullptr : &values; }
  int PushOut(lua_State* L) { return PushIntList(L, values.data(), values.size()); }
};

// A record of plain bytes: the Lua bytes at the start of a zeroed record
// (nil: none). One the operation may write comes back as bytes.
template <class T>
constexpr bool kIsPlainRecord = std::is_class_v<T> && std::is_trivially_copyable_v<T>;

template <class T>
struct TRecordArg {
  T record{};
  bool bGiven = false;
  bool Read(lua_State* L, int n, stCallError& error) {
    const char* p = nullptr;
    std::size_t nSize = 0;
    if (!ReadBytes(L, n, error, &p, &nSize)) return false;
    if (p == nullptr) return true;
    std::memcpy(static_cast<void*>(&record), p, nSize < sizeof(T) ? nSize : sizeof(T));
    bGiven = true;
    return true;
  }
};
template <class T>
struct TArg<const T*, std::enable_if_t<kIsPlainRecord<T>>> : TRecordArg<T> {
  const T* Get() { return this->bGiven ? &this->record : nullptr; }
  int PushOut(lua_State*) { return 0; }
};
// One the operation writes is there unless given as false.
template <class T>
struct TArg<T*, std::enable_if_t<kIsPlainRecord<T> && !std::is_const_v<T>>> : TRecordArg<T> {
  bool Read(lua_State* L, int n, stCallError& error) {
    if (lua_isboolean(L, n) && !lua_toboolean(L, n)) return true;
    this->bGiven = true;
    return TRecordArg<T>::Read(L, n, error);
  }
  T* Get() { return this->bGiven ? &this->record : nullptr; }
  int PushOut(lua_State* L) {
    lua_pushlstring(L, reinterpret_cast<const char*>(&this->record), sizeof(T));
    return 1;
  }
};
// A record passed by value: always there.
template <class T>
struct TArg<T, std::enable_if_t<kIsPlainRecord<T>>> : TRecordArg<T> {
  T Get() { return this->record; }
  int PushOut(lua_State*) { return 0; }
};

// ---- result kinds

template <class R, class = void>
struct TResult;

template <class R>
struct TResult<R, std::enable_if_t<std::is_arithmetic_v<R> && !std::is_same_v<R, bool>>> {
  static int Push(lua_State* L, R value, std::size_t) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
    return 1;
  }
};
template <>
struct TResult<bool> {
  static int Push(lua_State* L, bool b, std::size_t) {
    lua_pushboolean(L, b);
    return 1;
  }
};
inline int PushText(lua_State* L, const char* sz) {
  if (sz == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushstring(L, sz);
  }
  return 1;
}
inline int PushBytes(lua_State* L, const void* p, std::size_t n) {
  if (p == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushlstring(L, static_cast<const char*>(p), n);
  }
  return 1;
}
template <>
struct TResult<const char*> {
  static int Push(lua_State* L, const char* sz, std::size_t) { return PushText(L, sz); }
};
template <>
struct TResult<char*> {
  static int Push(lua_State* L, char* sz, std::size_t) { return PushText(L, sz); }
};
template <>
struct TResult<std::string> {
  static int Push(lua_State* L, const std::string& s, std::size_t) {
    lua_pushlstring(L, s.data(), s.size());
    return 1;
  }
};
// Bytes the module owns, as many as the row says (MV_OP_BYTES); without a
// size whether there are any.
template <class R>
struct TResult<R, std::enable_if_t<std::is_same_v<R, const void*> || std::is_same_v<R, const unsigned char*> ||
                                   std::is_same_v<R, unsigned char*>>> {
  static int Push(lua_State* L, R p, std::size_t nBytes) {
    if (nBytes == 0) {
      lua_pushboolean(L, p != nullptr);
      return 1;
    }
    return PushBytes(L, p, nBytes);
  }
};
template <class T>
struct TResult<T*, std::enable_if_t<kIsPlainRecord<std::remove_const_t<T>>>> {
  static int Push(lua_State* L, T* p, std::size_t) { return PushBytes(L, p, sizeof(T)); }
};
// An object of the host's or a module's that Lua does not name: whether
// there is one.
template <class T>
struct TResult<T*, std::enable_if_t<std::is_polymorphic_v<T>>> {
  static int Push(lua_State* L, T* p, std::size_t) {
    lua_pushboolean(L, p != nullptr);
    return 1;
  }
};

// ---- rows made from member functions

template <auto F, std::size_t nBytes, class C, class R, class... A, std::size_t... I>
int InvokeMember(lua_State* L, C* pObject, int nArg, stCallError& error, std::index_sequence<I...>) {
  std::tuple<TArg<A>...> args;
  if (!(std::get<I>(args).Read(L, nArg + static_cast<int>(I), error) && ... && true)) return -1;
  lua_checkstack(L, 8 + static_cast<int>(sizeof...(A)));
  int nResults = 0;
  if constexpr (std::is_void_v<R>) {
    (pObject->*F)(std::get<I>(args).Get()...);
  } else {
    nResults = TResult<R>::Push(L, (pObject->*F)(std::get<I>(args).Get()...), nBytes);
  }
  return nResults + (std::get<I>(args).PushOut(L) + ... + 0);
}

template <auto F, std::size_t nBytes, class C, class R, class... A>
int InvokeRow(lua_State* L, void* pObject, int nArg, stCallError& error, R (C::*)(A...)) {
  return InvokeMember<F, nBytes, C, R, A...>(L, static_cast<C*>(pObject), nArg, error,
                                              std::index_sequence_for<A...>{});
}

template <auto F, std::size_t nBytes = 0>
int MemberRow(lua_State* L, void* pObject, int nArg, stCallError& error) {
  return InvokeRow<F, nBytes>(L, pObject, nArg, error, F);
}

// Which arguments of a member function are pointers other than texts.
template <class T>
constexpr bool kIsRecordedPointer =
    std::is_pointer_v<T> && !std::is_same_v<T, const char*> && !std::is_same_v<T, char*>;
template <class C, class R, class... A>
constexpr std::uint32_t PointerArgsOf(R (C::*)(A...)) {
  std::uint32_t nMask = 0, nBit = 1;
  ((nMask |= kIsRecordedPointer<A> ? nBit : 0u, nBit <<= 1), ...);
  return nMask;
}

// A row's own function: the object as its interface.
template <class I, int (*Fn)(lua_State*, I*, int, stCallError&)>
int OwnRow(lua_State* L, void* pObject, int nArg, stCallError& error) {
  return Fn(L, static_cast<I*>(pObject), nArg, error);
}

template <class I>
void* CastModule(void* pModule) {
  return static_cast<I*>(static_cast<IModule*>(pModule));
}

// The table of interface I from its rows (a static array in the same file).
template <class I, std::size_t N>
constexpr stContractTable MakeContractTable(const char* szInterface, const stOpRow (&rows)[N],
                                            void* (*pfnCast)(void*) = &CastModule<I>,
                                            const stContractTable* pBase = nullptr) {
  return stContractTable{szInterface, rows, N, pfnCast, pBase};
}

// ---- recording a neighbour's call from its row

// Records the call under the stand-in's key with the row's argument names,
// given the values of the arguments that are not pointers, in order:
// numbers and booleans as ints, texts as texts (null as ""), floats as
// reals (a name of "" or "-" skips one).
class COpRecord {
 public:
  COpRecord(CCallBuilder& call, const char* szNames, std::uint32_t nPointerArgs)
      : m_call(call), m_p(szNames != nullptr ? szNames : ""), m_nPointerArgs(nPointerArgs) {}
  template <class T>
  COpRecord& operator<<(T value) {
    const std::string strName = NextName();
    if (strName.empty() || strName == "-") return *this;
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
      m_call.Text(strName.c_str(), value != nullptr ? value : "");
    } else if constexpr (std::is_floating_point_v<T>) {
      m_call.Real(strName.c_str(), value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      m_call.Int(strName.c_str(), static_cast<std::int64_t>(value));
    }
    return *this;
  }

 private:
  // The name of the next argument that is not a pointer.
  std::string NextName() {
    for (;;) {
      std::string strName = NextListed();
      const bool bPointer = m_nIndex < 32 && ((m_nPointerArgs >> m_nIndex) & 1u) != 0;
      ++m_nIndex;
      if (!bPointer || *m_p == 0) return bPointer ? std::string() : strName;
    }
  }
  std::string NextListed() {
    const char* pEnd = std::strchr(m_p, ',');
    if (pEnd == nullptr) pEnd = m_p + std::strlen(m_p);
    std::string strName(m_p, static_cast<std::size_t>(pEnd - m_p));
    m_p = *pEnd == ',' ? pEnd + 1 : pEnd;
    const std::size_t nFirst = strName.find_first_not_of(' ');
    return nFirst == std::string::npos ? std::string() : strName.substr(nFirst);
  }

  CCallBuilder& m_call;
  const char* m_p;
  std::uint32_t m_nPointerArgs;
  unsigned m_nIndex = 0;
};

// Records operation szOp of the table under szService with its arguments.
template <class... A>
void RecordOp(CRecorder& recorder, const char* szService, const stContractTable& table, const char* szOp, A... args) {
  const stOpRow* pRow = table.Find(szOp, nullptr);
  CCallBuilder call = recorder.Call(szService, szOp);
  COpRecord record(call, pRow != nullptr ? pRow->szArgs : "", pRow != nullptr ? pRow->nPointerArgs : 0);
  if constexpr (sizeof...(A) > 0) (record << ... << args);
}

}  // namespace harness

// A row from the member function; its kinds follow the signature.
#define MV_OP(I, Op, szArgs) \
  ::harness::stOpRow{#Op, szArgs, &::harness::MemberRow<&I::Op>, ::harness::PointerArgsOf(&I::Op)}
// The same with a byte result of nBytes bytes (a record the module owns).
#define MV_OP_BYTES(I, Op, szArgs, nBytes) \
  ::harness::stOpRow{#Op, szArgs, &::harness::MemberRow<&I::Op, nBytes>, ::harness::PointerArgsOf(&I::Op)}
// A row of its own: int fn(lua_State*, I*, int nArg, stCallError&).
#define MV_OP_FN(I, Op, szArgs, fn) ::harness::stOpRow{#Op, szArgs, &::harness::OwnRow<I, fn>}
