#pragma once
// The drivers' one source of choices: a small generator whose sequence
// depends on its seed alone (the same on every machine and build), and
// the boundary values every surface draws from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class CRandom {
 public:
  explicit CRandom(std::uint64_t nSeed) : m_nState(nSeed) {}

  std::uint64_t Next();
  // 0 .. n-1 (0 when n is 0).
  std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : Next() % n; }
  int Int(int nLow, int nHigh);  // nLow .. nHigh inclusive
  bool Chance(int nPercent) { return static_cast<int>(Below(100)) < nPercent; }
  template <class T>
  const T& Pick(const std::vector<T>& values) {
    return values[static_cast<std::size_t>(Below(values.size()))];
  }
  std::string Bytes(std::size_t n);

  // An integer a field of nWidth bytes (1, 2, 4 or 8) may hold, chosen
  // among the values that break code: 0, 1, -1, the limits of the width
  // and of int32, room sizes and one past them, or a random one.
  std::int64_t BoundaryInt(int nWidth);
  // A script number: the integer boundaries, 2^31, 2^32, 2^53, +-2^63,
  // 1e300, infinities, NaN, fractions, or a small integer.
  double Number();
  // A text that tends to break code: quotes and escapes meant to leave a
  // script argument (they call fuzz_canary when they do), paths leaving
  // the client folder, format directives, half double-byte characters,
  // long texts, numbers as text, random bytes.
  std::string Text();
  // A path relative to the client folder made of components that reach
  // outside it ("..", the link "link" to the outside folder, missing
  // folders) or stay in it.
  std::string Path();

  // A mix of the seed and a name: the seed of one pass, so a pass gives the
  // same cases alone or within a whole run.
  static std::uint64_t Mix(std::uint64_t nSeed, const std::string& strName);

 private:
  std::uint64_t m_nState;
};

// Mutations of a record of fixed size, each written into the record.
// Random bytes, flipped bits, boundary integers at random or given offsets,
// a random text spliced in.
struct stCountField {
  std::size_t nOffset;
  int nWidth;   // 1, 2 or 4
  int nMax;     // the room of the array it counts
};
void MutateRecord(CRandom& rng, std::string& record, const std::vector<stCountField>& counts);

}  // namespace fuzz
