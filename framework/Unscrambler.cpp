#include "framework/Unscrambler.h"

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

std::atomic<int> g_nLock{0};
char g_szOutput[scramble_detail::kMaxTextBytes + 1];
const char g_szEmpty[] = "";

// Created at the first call (thread-safe), destroyed at unload.
using TextCache = std::map<std::string, std::string, std::less<>>;
TextCache& Cache() {
  static TextCache s_cache;
  return s_cache;
}
}  // namespace

std::atomic<int>& scramble_detail::UnscrambleLock() { return g_nLock; }

int SymbolToNibble(char ch) { return kSymbolTable.nValue[static_cast<unsigned char>(ch)]; }

const char* UnscrambleText(const char* szScrambled) {
  if (szScrambled == nullptr) return nullptr;
  TextCache& cache = Cache();

  int nTry = 0;
  while (g_nLock.exchange(1, std::memory_order_acquire) == 1) {
    if (++nTry >= kLockTries) return g_szEmpty;
    std::this_thread::yield();
  }

  const char* szResult;
  auto it = cache.find(std::string_view(szScrambled));
  if (it != cache.end()) {
    szResult = it->second.c_str();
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
      szResult = cache.emplace(szScrambled, std::string(g_szOutput)).first->second.c_str();
    } catch (...) {
      szResult = g_szEmpty;
    }
  }
  g_nLock.exchange(0, std::memory_order_release);
  return szResult;
}
