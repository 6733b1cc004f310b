#pragma once
// The record builder of the tests: little-endian fields put into and read
// from byte strings, and whole records built with the format letters of
// host.pack (b B h H i I l f zN sN xN, harness/core/BytePack.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ByteReader.h"
#include "harness/core/BytePack.h"

namespace testsupport {

inline void Put16(std::string& s, std::size_t nAt, std::int64_t v) {
  for (int i = 0; i < 2; ++i) s[nAt + i] = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
}
inline void Put32(std::string& s, std::size_t nAt, std::int64_t v) {
  for (int i = 0; i < 4; ++i) s[nAt + i] = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
}
inline void Put64(std::string& s, std::size_t nAt, std::int64_t v) {
  for (int i = 0; i < 8; ++i) s[nAt + i] = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
}
inline std::int64_t Get16(const std::string& s, std::size_t nAt) { return CByteReader(s.data(), s.size()).U16(nAt); }
inline std::int64_t Get32(const std::string& s, std::size_t nAt) { return CByteReader(s.data(), s.size()).I32(nAt); }
inline std::int64_t Get64(const std::string& s, std::size_t nAt) { return CByteReader(s.data(), s.size()).I64(nAt); }

// A record in the format of host.pack; empty for a bad format.
inline std::string Pack(const std::string& strFormat, std::vector<harness::PackValue> values) {
  std::string out, strError;
  if (!harness::PackBytes(strFormat, values, out, strError)) return std::string();
  return out;
}

}  // namespace testsupport
