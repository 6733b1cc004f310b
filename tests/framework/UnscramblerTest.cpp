// Texts stored scrambled: decoding, the cache and its pointers, the lock,
// malformed literals, and what reaches the binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "framework/Unscrambler.h"
#include "platform/Files.h"

namespace {

TEST(SymbolToNibble, SixteenSymbolsGiveSixteenValuesAndAnythingElseZero) {
  std::set<int> values;
  std::set<char> symbols;
  for (char ch : scramble_detail::kSymbols) {
    values.insert(SymbolToNibble(ch));
    symbols.insert(ch);
    EXPECT_TRUE(ch > ' ' && ch < 0x7F && !std::isalnum(static_cast<unsigned char>(ch))) << ch;
  }
  EXPECT_EQ(values.size(), 16u);
  EXPECT_EQ(*values.rbegin(), 15);
  for (int c = 0; c < 256; ++c) {
    if (symbols.count(static_cast<char>(c)) == 0) {
      EXPECT_EQ(SymbolToNibble(static_cast<char>(c)), 0) << c;
    }
  }
}

TEST(UnscrambleText, GivesBackTheTextWrittenInTheSource) {
  EXPECT_STREQ(MV_TEXT("Castmoor.DrawDevice"), "Castmoor.DrawDevice");
  // Longer than the 26 key entries, and GBK bytes above 0x80.
  EXPECT_STREQ(MV_TEXT("abcdefghijklmnopqrstuvwxyz0123456789 等级%d"), "abcdefghijklmnopqrstuvwxyz0123456789 等级%d");
  const char* szScrambled = MV_SCRAMBLED("Sync");
  EXPECT_EQ(std::strlen(szScrambled), 8u);
  EXPECT_EQ(std::string(szScrambled).find_first_not_of(std::string(scramble_detail::kSymbols, 16)), std::string::npos);
  EXPECT_EQ(UnscrambleText(nullptr), nullptr);
}

TEST(UnscrambleText, EqualLiteralsShareOneEntryAndEqualTextsDoNot) {
  const std::string strScrambled = MV_SCRAMBLED("Logonry.LoginMgr");
  const std::string strCopy = strScrambled;  // same literal at another address
  ASSERT_NE(static_cast<const void*>(strScrambled.c_str()), static_cast<const void*>(strCopy.c_str()));
  const char* szFirst = UnscrambleText(strScrambled.c_str());
  EXPECT_EQ(UnscrambleText(strCopy.c_str()), szFirst);
  EXPECT_EQ(MV_TEXT("Logonry.LoginMgr"), szFirst);

  // An odd last symbol is dropped, so this literal decodes to the same text.
  const std::string strOdd = strScrambled + scramble_detail::kSymbols[5];
  const char* szOdd = UnscrambleText(strOdd.c_str());
  EXPECT_STREQ(szOdd, "Logonry.LoginMgr");
  EXPECT_NE(szOdd, szFirst);
  EXPECT_EQ(UnscrambleText(strOdd.c_str()), szOdd);

  const char* szEmpty = UnscrambleText("");
  EXPECT_STREQ(szEmpty, "");
  EXPECT_EQ(UnscrambleText(std::string().c_str()), szEmpty);
}

// Exactly 2047 text bytes: the most a literal may hold.
struct LongText {
  char text[scramble_detail::kMaxTextBytes + 1];
};
constexpr LongText MakeLongText() {
  LongText t{};
  for (int i = 0; i < scramble_detail::kMaxTextBytes; ++i) t.text[i] = static_cast<char>('a' + i % 26);
  return t;
}
constexpr LongText kLongText = MakeLongText();

TEST(UnscrambleText, MalformedLiteralsDecodeAsFarAsTheyGo) {
  static constexpr auto kWithZero = Scramble("ab\0cd");
  static constexpr auto kLong = Scramble(kLongText.text);
  const std::string strLong = kLong.text;
  ASSERT_EQ(strLong.size(), 4094u);
  const char cSymbol = scramble_detail::kSymbols[9];
  const struct {
    const char* szCase;
    std::string strLiteral;
    std::string strText;
  } cases[] = {
      {"a pair that decodes to 0 ends the text", kWithZero.text, "ab"},
      {"one symbol alone is dropped", std::string(1, cSymbol), ""},
      {"characters outside the table count as 0", "aa", std::string(1, static_cast<char>(scramble_detail::kKeyTable[0][0]))},
      {"4094 symbols give 2047 bytes", strLong, kLongText.text},
      {"4096 symbols give the same 2047 bytes", strLong + cSymbol + cSymbol, kLongText.text},
      {"10000 symbols give the same 2047 bytes", strLong + std::string(10000 - 4094, cSymbol), kLongText.text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    const char* szText = UnscrambleText(c.strLiteral.c_str());
    ASSERT_NE(szText, nullptr);
    EXPECT_EQ(std::string(szText), c.strText);
  }
}

TEST(UnscrambleText, EightThreadsAtOnceAllGetTheCachedPointers) {
  const std::string literals[] = {MV_SCRAMBLED("first"), MV_SCRAMBLED("second"), MV_SCRAMBLED("third"),
                                  MV_SCRAMBLED("fourth")};
  const char* const texts[] = {"first", "second", "third", "fourth"};
  constexpr int kThreads = 8;
  std::atomic<int> nReady{0};
  std::atomic<bool> bGo{false};
  std::vector<std::vector<const char*>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ++nReady;
      while (!bGo.load()) std::this_thread::yield();
      for (int i = 0; i < 2000; ++i) {
        // Each thread its own copy: equal literals at different addresses.
        const std::string strCopy = literals[(i + t) % 4];
        results[t].push_back(UnscrambleText(strCopy.c_str()));
      }
    });
  }
  while (nReady.load() < kThreads) std::this_thread::yield();
  bGo = true;
  for (std::thread& thread : threads) thread.join();

  const char* pointers[4];
  for (int k = 0; k < 4; ++k) pointers[k] = UnscrambleText(literals[k].c_str());
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(results[t].size(), 2000u);
    for (int i = 0; i < 2000; ++i) {
      const int k = (i + t) % 4;
      // A call that found the lock held 1000 times answers the empty text;
      // every other one the cached entry.
      if (results[t][i][0] == 0) continue;
      ASSERT_EQ(results[t][i], pointers[k]) << texts[k];
    }
  }
  for (int k = 0; k < 4; ++k) EXPECT_STREQ(pointers[k], texts[k]);
}

TEST(UnscrambleText, ThreadsDecodingNewLiteralsWhileOthersReadShareOneEntryEach) {
  // 300 literals none of the other tests uses, each decoded first by
  // whichever thread gets there, read by the others meanwhile.
  const std::string strBase = MV_SCRAMBLED("many threads, many texts ");
  std::vector<std::string> literals;
  for (int i = 0; i < 300; ++i) {
    std::string s = strBase;
    for (int v = i; v > 0 || s.size() == strBase.size(); v /= 16) {
      s += scramble_detail::kSymbols[v % 16];
      s += scramble_detail::kSymbols[(v + 5) % 16];
    }
    literals.push_back(s);
  }
  constexpr int kThreads = 8;
  std::atomic<bool> bGo{false};
  std::vector<std::vector<const char*>> results(kThreads, std::vector<const char*>(literals.size()));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!bGo.load()) std::this_thread::yield();
      for (int nPass = 0; nPass < 3; ++nPass) {
        for (std::size_t i = 0; i < literals.size(); ++i) {
          const std::size_t k = (i + 37 * static_cast<std::size_t>(t)) % literals.size();
          const char* szText = UnscrambleText(literals[k].c_str());
          if (szText[0] != 0) results[t][k] = szText;
        }
      }
    });
  }
  bGo = true;
  for (std::thread& thread : threads) thread.join();

  std::set<const char*> distinct;
  for (std::size_t k = 0; k < literals.size(); ++k) {
    const char* szText = UnscrambleText(literals[k].c_str());
    ASSERT_EQ(std::string(szText).rfind("many threads, many texts ", 0), 0u) << k;
    distinct.insert(szText);
    for (int t = 0; t < kThreads; ++t) {
      // Null only where all three passes found the lock held 1000 times.
      if (results[t][k] == nullptr) continue;
      ASSERT_EQ(results[t][k], szText) << "thread " << t << ", literal " << k;
    }
  }
  EXPECT_EQ(distinct.size(), literals.size());
}

TEST(UnscrambleText, AHeldLockGivesTheEmptyTextAndCachesNothing) {
  const char* szCached = MV_TEXT("cached before");
  const std::string strFresh = MV_SCRAMBLED("never seen");
  std::atomic<int>& lock = scramble_detail::UnscrambleLock();
  ASSERT_EQ(lock.exchange(1), 0);
  const char* szWhileHeld = UnscrambleText(strFresh.c_str());
  const char* szCachedWhileHeld = UnscrambleText(MV_SCRAMBLED("cached before"));
  EXPECT_EQ(lock.load(), 1) << "the holder keeps the lock";
  lock.store(0);

  ASSERT_NE(szWhileHeld, nullptr);
  EXPECT_STREQ(szWhileHeld, "");
  EXPECT_STREQ(szCachedWhileHeld, "");
  // Nothing was cached under the literal: it decodes now.
  const char* szAfter = UnscrambleText(strFresh.c_str());
  EXPECT_STREQ(szAfter, "never seen");
  EXPECT_NE(szAfter, szWhileHeld);
  EXPECT_EQ(MV_TEXT("cached before"), szCached);
}

TEST(ScrambledLiteral, OnlyTheScrambledFormReachesTheBinary) {
  std::string strBinary;
  ASSERT_TRUE(platform::ReadWholeFile("/proc/self/exe", strBinary));
  // The plain text, written here in pieces so that the check itself does
  // not put it in the binary.
  const std::string strPlain = std::string("qz-never-stored-") + "plainly-7c41";
  const std::string strScrambled = MV_SCRAMBLED("qz-never-stored-plainly-7c41");
  EXPECT_EQ(UnscrambleText(strScrambled.c_str()), strPlain);
  EXPECT_NE(strBinary.find(strScrambled), std::string::npos) << "the scrambled form is in the binary";
  EXPECT_EQ(strBinary.find(strPlain), std::string::npos);
}

}  // namespace
