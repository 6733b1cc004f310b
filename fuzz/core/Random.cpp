#include "fuzz/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fuzz {

std::uint64_t CRandom::Next() {
  // splitmix64: fixed arithmetic, so a seed means the same cases everywhere.
  std::uint64_t z = (m_nState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int CRandom::Int(int nLow, int nHigh) {
  if (nHigh <= nLow) return nLow;
  const std::uint64_t nSpan = static_cast<std::uint64_t>(static_cast<std::int64_t>(nHigh) - nLow) + 1;
  return static_cast<int>(static_cast<std::int64_t>(nLow) + static_cast<std::int64_t>(Below(nSpan)));
}

std::string CRandom::Bytes(std::size_t n) {
  std::string out(n, '\0');
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(Next() & 0xFF);
  return out;
}

std::int64_t CRandom::BoundaryInt(int nWidth) {
  static const std::int64_t kRooms[] = {2, 3, 5, 8, 12, 19, 25, 32, 50, 64, 100, 128, 255, 256, 512, 1024, 4096};
  switch (Below(12)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return -1;
    case 3: {
      const std::int64_t n = kRooms[Below(sizeof kRooms / sizeof kRooms[0])];
      return Chance(50) ? n : n + 1;
    }
    case 4: return 0x7FFFFFFF;
    case 5: return -0x7FFFFFFF - 1;
    case 6:
      switch (nWidth) {
        case 1: return Chance(50) ? 0x7F : 0x80;
        case 2: return Chance(50) ? 0x7FFF : 0x8000;
        case 4: return Chance(50) ? 0xFFFFFFFFll : 0x80000000ll;
        default: return Chance(50) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
      }
    case 7: return Chance(50) ? 0xFF : 0xFFFF;
    case 8: return Int(-10, 10);
    case 9: return Int(0, 20000);
    default: return static_cast<std::int64_t>(Next());
  }
}

double CRandom::Number() {
  switch (Below(16)) {
    case 0: return 0;
    case 1: return -1;
    case 2: return 2147483647.0;
    case 3: return -2147483648.0;
    case 4: return 2147483648.0;
    case 5: return 4294967296.0;
    case 6: return 9007199254740992.0;
    case 7: return -9223372036854775808.0;
    case 8: return 9223372036854775808.0;
    case 9: return Chance(50) ? 1e300 : -1e300;
    case 10: return Chance(50) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    case 11: return std::numeric_limits<double>::quiet_NaN();
    case 12: return Int(-5, 5) + 0.5;
    case 13: return static_cast<double>(BoundaryInt(4));
    default: return Int(-3, 200);
  }
}

std::string CRandom::Path() {
  // Shapes known to leave a folder, then free combinations of the parts.
  static const char* kShapes[] = {"missing/../link/x.ini", "link/x.ini",        "missing/a/../../link/x.ini",
                                  "config/../link/x.ini",  "..\\outside.ini",   "missing/../../outside.ini",
                                  "link/../x.ini",         "kept.ini",          "link\\new\\x.ini"};
  if (Chance(40)) return kShapes[Below(sizeof kShapes / sizeof kShapes[0])];
  static const char* kParts[] = {"..", "link", "missing", "config", ".", "x.ini", "RoleConfig.txt", "Log", "a b"};
  std::string out;
  if (Chance(10)) out = "/";  // an absolute path
  if (Chance(10)) out = ".\\";
  const int nParts = Int(1, 5);
  for (int i = 0; i < nParts; ++i) {
    if (i > 0) out += Chance(20) ? "\\" : "/";
    out += kParts[Below(sizeof kParts / sizeof kParts[0])];
  }
  return out;
}

std::string CRandom::Text() {
  // Each payload that leaves a quoted argument calls the canary.
  static const char* kPayloads[] = {
      "'..fuzz_canary()..'",
      "\"..fuzz_canary()..\"",
      "'),fuzz_canary(),('",
      "1,fuzz_canary()",
      "]]..fuzz_canary()..[[",
      "\\'..fuzz_canary()..'",
      "\n'..fuzz_canary()..'",
      "%s%s%s%n%d%x",
      "\\",
      "'",
      "\"",
      "\xB0",          // a lead byte without its trail
      "\xB0\\",        // a double-byte character whose trail is a backslash
      "青龙",
      "http://127.0.0.1:1/",
      "javascript:x",
      "-1",
      "1e300",
      "0x7fffffff",
      "nan",
      "",
  };
  switch (Below(9)) {
    case 0:
    case 1: return kPayloads[Below(sizeof kPayloads / sizeof kPayloads[0])];
    case 2: return Path();
    case 3: return std::string(static_cast<std::size_t>(Pick(std::vector<int>{31, 32, 33, 63, 64, 255, 256, 512, 5000})), 'a');
    case 4: return Bytes(Below(40));
    case 5: {
      std::string s = Bytes(Below(16));
      s += kPayloads[Below(sizeof kPayloads / sizeof kPayloads[0])];
      return s + Bytes(Below(8));
    }
    case 6: return std::to_string(BoundaryInt(4));
    case 7: {
      std::string s;
      const int n = Int(1, 20);
      for (int i = 0; i < n; ++i) s += Chance(50) ? "剑" : "a";
      return s;
    }
    default: return "key" + std::to_string(Int(0, 9)) + (Chance(50) ? "=" + std::to_string(Int(-2, 2)) : "");
  }
}

std::uint64_t CRandom::Mix(std::uint64_t nSeed, const std::string& strName) {
  std::uint64_t h = 1469598103934665603ull ^ nSeed;  // FNV-1a over the name
  for (unsigned char c : strName) h = (h ^ c) * 1099511628211ull;
  CRandom mixer(h);
  return mixer.Next();
}

namespace {
void PutInt(std::string& record, std::size_t nAt, int nWidth, std::int64_t nValue) {
  for (int b = 0; b < nWidth && nAt + static_cast<std::size_t>(b) < record.size(); ++b) {
    record[nAt + static_cast<std::size_t>(b)] = static_cast<char>((static_cast<std::uint64_t>(nValue) >> (8 * b)) & 0xFF);
  }
}
}  // namespace

void MutateRecord(CRandom& rng, std::string& record, const std::vector<stCountField>& counts) {
  if (record.empty()) return;
  const int nEdits = rng.Int(1, 6);
  for (int e = 0; e < nEdits; ++e) {
    switch (rng.Below(6)) {
      case 0: {  // a boundary integer at a random place
        const int nWidth = rng.Pick(std::vector<int>{1, 2, 4, 8});
        PutInt(record, rng.Below(record.size()), nWidth, rng.BoundaryInt(nWidth));
        break;
      }
      case 1: {  // a boundary integer near the start, where heads and counts live
        const int nWidth = rng.Pick(std::vector<int>{1, 2, 4});
        PutInt(record, rng.Below(record.size() < 64 ? record.size() : 64), nWidth, rng.BoundaryInt(nWidth));
        break;
      }
      case 2: {  // a known count: 0, 1, its room, one more, the int32 limit, -1
        if (counts.empty()) break;
        const stCountField& c = counts[static_cast<std::size_t>(rng.Below(counts.size()))];
        const std::int64_t values[] = {0, 1, c.nMax, c.nMax + 1, 0x7FFFFFFF, -1};
        PutInt(record, c.nOffset, c.nWidth, values[rng.Below(6)]);
        break;
      }
      case 3: {  // flipped bits
        const int nFlips = rng.Int(1, 8);
        for (int i = 0; i < nFlips; ++i) {
          const std::size_t nAt = static_cast<std::size_t>(rng.Below(record.size()));
          record[nAt] = static_cast<char>(record[nAt] ^ (1 << rng.Below(8)));
        }
        break;
      }
      case 4: {  // a text spliced in (texts run to the end of their fields)
        const std::string text = rng.Text();
        const std::size_t nAt = static_cast<std::size_t>(rng.Below(record.size()));
        record.replace(nAt, std::min(text.size(), record.size() - nAt), text.substr(0, record.size() - nAt));
        break;
      }
      default: {  // a run of random bytes
        const std::size_t nAt = static_cast<std::size_t>(rng.Below(record.size()));
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(rng.Int(1, 64)), record.size() - nAt);
        record.replace(nAt, n, rng.Bytes(n));
      }
    }
  }
}

}  // namespace fuzz
