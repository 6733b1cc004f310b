#pragma once
// Types shared by the host client and every plug-in.
#include <cstdint>

// Event and command parameters are pointer-width: many of them carry
// pointers to message bodies or to records on the sender's stack.
using EventParam = std::intptr_t;

struct lua_State;

// printf-style checking of variadic host operations (argument positions
// count the implicit object parameter as 1).
#if defined(__GNUC__)
#define MV_PRINTF_METHOD(fmt, first) __attribute__((format(printf, fmt, first)))
#define MV_PRINTF_FUNC(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define MV_PRINTF_METHOD(fmt, first)
#define MV_PRINTF_FUNC(fmt, first)
#endif
