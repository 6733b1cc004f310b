// The double-byte text and address helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "login/text/CharStr.h"

namespace {
const unsigned char* U(const char* sz) { return reinterpret_cast<const unsigned char*>(sz); }

TEST(CharStr, CharKindWalksLeadAndTrailBytes) {
  const std::string text = "a剑b";  // 'a', lead, trail, 'b'
  struct Case {
    int nPos;
    int nKind;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 0}, {100, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetCharKind(c.nPos, U(text.c_str())), c.nKind) << c.nPos;
  // After a trail byte, 0x80 and 0xFF count as lead bytes; at the start they do not.
  const unsigned char odd[] = {0xB0, 0xA1, 0x80, 0x41, 0xFF, 0x41, 0};
  EXPECT_EQ(GetCharKind(2, odd), 1);
  EXPECT_EQ(GetCharKind(3, odd), 2);
  const unsigned char start[] = {0x80, 0x41, 0};
  EXPECT_EQ(GetCharKind(0, start), 0);
}

TEST(CharStr, TruncateTextNeverSplitsAndAlwaysTerminates) {
  struct Case {
    const char* szSrc;
    int nLen;
    bool bEllipsis;
    std::string expected;
  } cases[] = {
      {"abcdefgh", 4, true, "a..."},
      {"abcdefgh", 4, false, "abcd"},
      {"abcdefgh", 3, true, "abc"},  // three or fewer: no ellipsis
      {"abc", 3, true, "abc"},       // fits exactly
      {"abc", 10, true, "abc"},
      {"ab剑cd", 3, false, "ab"},    // would end on a lead byte
      {"ab剑cd", 4, false, "ab剑"},
      {"剑剑剑剑", 6, true, "剑..."},  // 6 - 3 = 3 ends on a lead byte: 2 bytes kept
      {"剑剑", 1, false, ""},        // nothing whole fits
      {"", 5, false, ""},
  };
  for (const Case& c : cases) {
    char out[64];
    std::memset(out, 'X', sizeof out);
    TruncateText(out, c.nLen, U(c.szSrc), c.bEllipsis);
    EXPECT_EQ(std::string(out), c.expected) << c.szSrc << " " << c.nLen;
    EXPECT_LE(std::strlen(out), static_cast<std::size_t>(c.nLen)) << c.szSrc;
  }
  // A text of exactly nLen bytes still gets its terminator inside nLen + 1.
  char exact[4] = {'X', 'X', 'X', 'X'};
  TruncateText(exact, 3, U("abc"), false);
  EXPECT_EQ(exact[3], 0);
}

TEST(CharStr, StripTcpPrefixKeepsTheHost) {
  struct Case {
    const char* szText;
    int nDstLen;
    const char* szExpected;  // null: untouched
  } cases[] = {
      {"tcp://10.0.0.1:7000", 260, "10.0.0.1"},
      {"TCP://game.example:7000", 260, "game.example"},
      {"10.0.0.2", 260, "10.0.0.2"},
      {"host:99", 260, "host"},
      {"tcp://host", 260, "host"},
      {"longhostname:1", 5, nullptr},
      {"", 260, nullptr},
  };
  for (const Case& c : cases) {
    char out[260] = "untouched";
    StripTcpPrefix(c.szText, out, c.nDstLen);
    EXPECT_STREQ(out, c.szExpected ? c.szExpected : "untouched") << c.szText;
  }
}

TEST(CharStr, ParseZoneAddrPicksTheResolvedAddress) {
  char out[64];
  int nPort = 1;
  EXPECT_FALSE(ParseZoneAddr("nobar", out, sizeof out, &nPort));
  EXPECT_FALSE(ParseZoneAddr(nullptr, out, sizeof out, &nPort));
  EXPECT_EQ(nPort, 1);
  // localhost resolves to 127.0.0.1: that one is chosen, whichever side it is on.
  ASSERT_TRUE(ParseZoneAddr("localhost:7100|10.9.9.9|127.0.0.1", out, sizeof out, &nPort));
  EXPECT_STREQ(out, "127.0.0.1");
  EXPECT_EQ(nPort, 7100);
  ASSERT_TRUE(ParseZoneAddr("localhost|127.0.0.1|10.9.9.9", out, sizeof out, &nPort));
  EXPECT_STREQ(out, "127.0.0.1");
  EXPECT_EQ(nPort, 7100);  // no port given: unchanged
  ASSERT_TRUE(ParseZoneAddr("127.0.0.1:|10.1.1.1", out, sizeof out, &nPort));
  EXPECT_STREQ(out, "10.1.1.1");
  EXPECT_EQ(nPort, 7100);  // trailing ':' keeps the port
  // Neither matches: the seeded generator decides, and both sides occur.
  bool bFirst = false, bSecond = false;
  std::srand(7);
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(ParseZoneAddr("127.0.0.1|10.0.0.1|10.0.0.2", out, sizeof out, &nPort));
    bFirst |= std::strcmp(out, "10.0.0.1") == 0;
    bSecond |= std::strcmp(out, "10.0.0.2") == 0;
  }
  EXPECT_TRUE(bFirst && bSecond);
  // The destination is never overrun.
  char small[5];
  ASSERT_TRUE(ParseZoneAddr("x|123456789", small, sizeof small, &nPort));
  EXPECT_STREQ(small, "1234");
}

TEST(CharStr, HexToBytesChecksDigitsAndRoom) {
  unsigned char out[4] = {};
  int nCount = -1;
  ASSERT_TRUE(HexToBytes("0aFf1", out, 4, &nCount));
  EXPECT_EQ(nCount, 3);
  EXPECT_EQ(out[0], 0x0A);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_EQ(out[2], 0x01);
  EXPECT_FALSE(HexToBytes("0g", out, 4, &nCount));
  EXPECT_EQ(nCount, 0);
  EXPECT_FALSE(HexToBytes("-1", out, 4, &nCount));
  EXPECT_FALSE(HexToBytes("0102030405", out, 4, &nCount));  // five bytes, room for four
  EXPECT_TRUE(HexToBytes("", out, 4, &nCount));
  EXPECT_EQ(nCount, 0);
}
}  // namespace
