#pragma once
// Literals stored scrambled: written readably in the source through
// MV_SCRAMBLED / Scramble, kept scrambled in the binary, and turned back into
// text at run time by UnscrambleText (cached for the life of the deliverable).
#include <atomic>
#include <cstddef>

// The text of a scrambled literal. The same literal always gives the same
// pointer, valid until the deliverable is unloaded. Null gives null; when
// the cache lock is found held 1000 times the empty text is returned (and
// nothing is cached). A literal already cached is read without taking the
// lock, so callers on many threads do not wait for each other.
const char* UnscrambleText(const char* szScrambled);

// 0..15 for the sixteen symbol characters, 0 for anything else.
int SymbolToNibble(char ch);

namespace scramble_detail {
// Symbol for each nibble value.
inline constexpr char kSymbols[16] = {'%', '(', '!', ';', '*', '#', '/', '<',
                                      '&', ',', '$', ':', ')', '-', '+', '.'};
// 26 two-byte entries; byte i of a text is combined with the first byte of
// entry i mod 26.
inline constexpr unsigned char kKeyTable[26][2] = {
    {0x5A, 0x13}, {0xC3, 0x7E}, {0x19, 0xA4}, {0x8E, 0x02}, {0x66, 0xF1}, {0xB7, 0x3D}, {0x2D, 0x88},
    {0xF0, 0x54}, {0x41, 0xC9}, {0x9C, 0x1B}, {0x07, 0x6A}, {0xD5, 0xE0}, {0x73, 0x27}, {0xAA, 0x95},
    {0x3E, 0x4C}, {0xE9, 0xB2}, {0x12, 0xD8}, {0x84, 0x31}, {0x5F, 0x6E}, {0xCB, 0x09}, {0x28, 0xF7},
    {0x96, 0x40}, {0x6D, 0xA3}, {0xB1, 0x5C}, {0x35, 0x8B}, {0xE4, 0x16}};
constexpr int kMaxTextBytes = 2047;

// The lock guarding the cache; exposed for tests that hold it.
std::atomic<int>& UnscrambleLock();
}  // namespace scramble_detail

template <std::size_t N>
struct ScrambledLiteral {
  char text[2 * (N - 1) + 1];
  constexpr operator const char*() const { return text; }
  constexpr const char* c_str() const { return text; }
};

// Compile-time scrambling of a literal (already GBK: the compiler converts
// the source text to the execution character set first).
template <std::size_t N>
constexpr ScrambledLiteral<N> Scramble(const char (&szPlain)[N]) {
  static_assert(N - 1 <= scramble_detail::kMaxTextBytes, "scrambled texts hold at most 2047 bytes");
  ScrambledLiteral<N> out{};
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const unsigned char b =
        static_cast<unsigned char>(static_cast<unsigned char>(szPlain[i]) ^ scramble_detail::kKeyTable[i % 26][0]);
    out.text[2 * i] = scramble_detail::kSymbols[b >> 4];
    out.text[2 * i + 1] = scramble_detail::kSymbols[b & 15];
  }
  out.text[2 * (N - 1)] = 0;
  return out;
}

// A scrambled literal in place: MV_SCRAMBLED("Playcore") is a const char*
// to the scrambled form; only the scrambled bytes reach the binary.
#define MV_SCRAMBLED(szPlain)                                       \
  ([]() -> const char* {                                            \
    static constexpr auto s_scrambled = ::Scramble(szPlain);        \
    return s_scrambled.text;                                        \
  }())

// The text of a literal written in place: MV_TEXT("Playcore").
#define MV_TEXT(szPlain) ::UnscrambleText(MV_SCRAMBLED(szPlain))
