#include "framework/Unscrambler.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>

namespace {
struct SymbolTable {
  signed char nValue[256];
  constexpr SymbolTable() : nValue() {
    for (int i = 0; i < 256; ++i) nValue[i] = 0;
    for (int v = 0; v < 16; ++v) nValue[static_cast<unsigned char>(scramble_detail::kSymbols[v])] = static_cast<signed char>(v);
  }
};
constexpr SymbolTable kSymbolTable;

constexpr int kLockTries = 1000;

// On a line of its own: readers only look at it, and the writer's buffer
// and entries must not make them miss it.
alignas(64) std::atomic<int> g_nLock{0};
alignas(64) char g_szOutput[scramble_detail::kMaxTextBytes + 1];
const char g_szEmpty[] = "";

// The cache: literal to text, guarded by the lock. Every entry is also
// linked into a bucket of g_buckets, which readers walk without the lock:
// an entry is complete before its bucket points at it, and neither the
// entry nor its link changes afterwards.
struct CachedText;
using TextCache = std::map<std::string, CachedText, std::less<>>;
struct CachedText {
  std::string strText;
  std::size_t nHash = 0;
  const TextCache::value_type* pNext = nullptr;  // the bucket's older entry
};

// Created at the first call (thread-safe), destroyed at unload.
TextCache& Cache() {
  static TextCache s_cache;
  return s_cache;
}

constexpr std::size_t kBuckets = 1024;
std::atomic<const TextCache::value_type*> g_buckets[kBuckets];

std::size_t HashOf(std::string_view literal) { return std::hash<std::string_view>()(literal); }

const char* FindPublished(std::string_view literal, std::size_t nHash) {
  for (const TextCache::value_type* p = g_buckets[nHash % kBuckets].load(std::memory_order_acquire); p != nullptr;
       p = p->second.pNext) {
    if (p->second.nHash == nHash && p->first == literal) return p->second.strText.c_str();
  }
  return nullptr;
}

// With the lock held.
void Publish(TextCache::value_type& entry) {
  std::atomic<const TextCache::value_type*>& bucket = g_buckets[entry.second.nHash % kBuckets];
  entry.second.pNext = bucket.load(std::memory_order_relaxed);
  bucket.store(&entry, std::memory_order_release);
}
}  // namespace

std::atomic<int>& scramble_detail::UnscrambleLock() { return g_nLock; }

int SymbolToNibble(char ch) { return kSymbolTable.nValue[static_cast<unsigned char>(ch)]; }

const char* UnscrambleText(const char* szScrambled) {
  if (szScrambled == nullptr) return nullptr;
  const std::string_view literal(szScrambled);
  const std::size_t nHash = HashOf(literal);

  // A try finds the lock free or held. Free: a cached text is read without
  // taking it (readers do not hold each other up); anything else takes it.
  // Held 1000 times: the empty text, cached or not, as when every try had
  // to take it.
  for (int nTry = 0;;) {
    if (g_nLock.load(std::memory_order_relaxed) == 0) {
      if (const char* szCached = FindPublished(literal, nHash)) return szCached;
      if (g_nLock.exchange(1, std::memory_order_acquire) == 0) break;
    }
    if (++nTry >= kLockTries) return g_szEmpty;
    std::this_thread::yield();
  }

  TextCache& cache = Cache();
  const char* szResult;
  auto it = cache.find(literal);
  if (it != cache.end()) {
    szResult = it->second.strText.c_str();
  } else {
    int i = 0;
    while (szScrambled[2 * i] != 0 && szScrambled[2 * i + 1] != 0 && i < scramble_detail::kMaxTextBytes) {
      const int nByte = (SymbolToNibble(szScrambled[2 * i]) * 16 + SymbolToNibble(szScrambled[2 * i + 1])) % 256;
      g_szOutput[i] = static_cast<char>(nByte ^ scramble_detail::kKeyTable[i % 26][0]);
      ++i;
    }
    g_szOutput[i] = 0;
    // Building the entry may fail only on memory exhaustion; the empty text
    // is the answer then.
    try {
      const auto inserted = cache.emplace(literal, CachedText{std::string(g_szOutput), nHash, nullptr}).first;
      Publish(*inserted);
      szResult = inserted->second.strText.c_str();
    } catch (...) {
      szResult = g_szEmpty;
    }
  }
  g_nLock.exchange(0, std::memory_order_release);
  return szResult;
}
