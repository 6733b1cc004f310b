#pragma once
// A model of the framework's random generator, for tests that predict or
// recognise its outputs. RandomRange(0, INT_MAX) returns the tempered state
// itself, so one such draw gives the generator's state away (up to its sign
// bit, which the next draw settles).
#include <cstdint>
#include <optional>

namespace testsupport {

constexpr std::uint32_t RandomStep(std::uint32_t nState) { return nState * 214013u + 2531011u; }

constexpr std::int32_t RandomTemper(std::uint32_t nState) {
  const std::int32_t s = static_cast<std::int32_t>(nState);
  return s ^ (s >> 15);
}

// The state before a step: 214013 is odd, so the step is invertible.
constexpr std::uint32_t RandomUnstep(std::uint32_t nState) {
  std::uint32_t nInverse = 214013u;  // Newton iterations for the inverse modulo 2^32
  for (int i = 0; i < 5; ++i) nInverse *= 2u - 214013u * nInverse;
  return (nState - 2531011u) * nInverse;
}

// The two states whose tempered value is nOutput (the sign bit is lost).
inline void RandomUntemper(std::int32_t nOutput, std::uint32_t out[2]) {
  const std::uint32_t r = static_cast<std::uint32_t>(nOutput);
  for (std::uint32_t nSign = 0; nSign < 2; ++nSign) {
    std::uint32_t s = nSign << 31;
    // Bits 30..17 were xored with the sign, bits 16..0 with the bit 15 above.
    for (int nBit = 30; nBit >= 17; --nBit) s |= (((r >> nBit) ^ nSign) & 1u) << nBit;
    for (int nBit = 16; nBit >= 0; --nBit) s |= (((r >> nBit) ^ (s >> (nBit + 15))) & 1u) << nBit;
    out[nSign] = s;
  }
}

// The generator state behind two consecutive full-range draws, or nothing
// when the second draw does not follow the first.
inline std::optional<std::uint32_t> RandomStateOf(std::int32_t nFirst, std::int32_t nSecond) {
  std::uint32_t candidates[2];
  RandomUntemper(nFirst, candidates);
  for (std::uint32_t s : candidates) {
    if (RandomTemper(s) == nFirst && RandomTemper(RandomStep(s)) == nSecond) return s;
  }
  return std::nullopt;
}

}  // namespace testsupport
