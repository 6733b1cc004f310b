#pragma once
// GBK text helpers shared by every module.
#include <cstdint>
#include <string>
#include <string_view>

// A byte that starts a double-byte GBK character.
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
// A byte that may follow a lead byte.
constexpr bool IsGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The longest start of the text, at most nMaxBytes long, that ends on a
// character boundary. A lead byte without a valid trail is no character: a
// text (a name cut short by its field) ending in one loses it, so nothing
// appended after it can pair with it.
std::string_view GbkWholePrefix(std::string_view text, std::size_t nMaxBytes = std::string_view::npos);

// An outside text (server, peer, file) made safe to stand inside a quoted
// '...' argument of a UI script event: quotes, backslashes, line breaks and
// control bytes are escaped so the text can never end the argument early.
// Whole double-byte characters are kept (a trail byte that happens to be a
// backslash is escaped like any other, since the script engine reads bytes);
// a lead byte without a valid trail becomes '?'.
std::string EscapeScriptText(std::string_view text);
// The same for a terminated text; null gives the empty text.
std::string EscapeScriptText(const char* szText);
