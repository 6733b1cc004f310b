#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/login/GatewayWire.h"

namespace {

const unsigned char kKey[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

std::vector<unsigned char> FromHex(const std::string& strHex) {
  std::vector<unsigned char> out;
  for (std::size_t i = 0; i + 1 < strHex.size(); i += 2) out.push_back(std::stoi(strHex.substr(i, 2), nullptr, 16));
  return out;
}

// Reference values computed apart from this code: 16 rounds of TEA over
// big-endian words, and the chained stream {0xAE, 11 22 33 44 55 66, 77 88,
// "hello gw", seven zeros} (pad 6) under the same key.
TEST(NetBarCipher, BlockMatchesTheReference) {
  const std::vector<unsigned char> plain = FromHex("0123456789abcdef");
  const std::vector<unsigned char> expected = FromHex("2a6b16573c2217a1");
  unsigned char cipher[8], back[8];
  netbar::TeaEncryptBlock(plain.data(), kKey, cipher);
  EXPECT_EQ(std::vector<unsigned char>(cipher, cipher + 8), expected);
  netbar::TeaDecryptBlock(cipher, kKey, back);
  EXPECT_EQ(std::vector<unsigned char>(back, back + 8), plain);
}

TEST(NetBarCipher, ChainedStreamMatchesTheReference) {
  const std::vector<unsigned char> cipher = FromHex("888fcea23b2364fe5395a166f2784d81ed79a062bb9f69c4");
  char plain[32] = {};
  int nLen = sizeof plain;
  ASSERT_TRUE(TeaDecrypt(cipher.data(), int(cipher.size()), kKey, plain, &nLen));
  EXPECT_EQ(std::string(plain, nLen), "hello gw");
}

TEST(NetBarCipher, EncipheredSizeAndRoundTrip) {
  struct {
    int nIn;
    int nOut;
  } const cases[] = {{0, 16}, {6, 16}, {8, 24}, {16, 32}, {502, 512}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nIn);
    EXPECT_EQ(netbar::TeaEncryptedSize(c.nIn), c.nOut);
    std::vector<unsigned char> in(c.nIn);
    for (int i = 0; i < c.nIn; ++i) in[i] = static_cast<unsigned char>(i * 37 + 1);
    std::vector<unsigned char> cipher(c.nOut + 8, 0xCC);
    int nCipher = -1;
    TeaEncrypt(in.data(), c.nIn, kKey, cipher.data(), &nCipher);
    ASSERT_EQ(nCipher, c.nOut);
    EXPECT_EQ(cipher[c.nOut], 0xCC) << "written past the enciphered size";

    std::vector<unsigned char> out(c.nIn + 1, 0xEE);
    int nOut = c.nIn;
    ASSERT_TRUE(TeaDecrypt(cipher.data(), nCipher, kKey, out.data(), &nOut));
    EXPECT_EQ(nOut, c.nIn);
    EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + c.nIn), in);
    EXPECT_EQ(out[c.nIn], 0xEE);
  }
}

TEST(NetBarCipher, RefusesWhatDoesNotDecipher) {
  const char szPlain[] = "hello gw";
  unsigned char good[32];
  int nGood = 0;
  TeaEncrypt(szPlain, 8, kKey, good, &nGood);
  ASSERT_EQ(nGood, 24);

  std::vector<unsigned char> flipped(good, good + nGood);
  flipped.back() ^= 1;
  const unsigned char otherKey[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'G'};
  // A first block whose pad says more than a 16-byte stream can hold.
  unsigned char padSeven[16] = {0x07};
  netbar::TeaEncryptBlock(padSeven, kKey, padSeven);

  struct {
    const char* szName;
    const unsigned char* pIn;
    int nIn;
    const unsigned char* pKey;
    int nCapacity;
  } const cases[] = {
      {"not a multiple of 8", good, 15, kKey, 64},
      {"below 16 bytes", good, 8, kKey, 64},
      {"another key", good, nGood, otherKey, 64},
      {"last byte changed", flipped.data(), nGood, kKey, 64},
      {"capacity below the plain length", good, nGood, kKey, 7},
      {"pad beyond the stream", padSeven, 16, kKey, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    std::vector<unsigned char> out(c.nCapacity + 1, 0xEE);
    int nLen = c.nCapacity;
    EXPECT_FALSE(TeaDecrypt(c.pIn, c.nIn, c.pKey, out.data(), &nLen));
    EXPECT_EQ(nLen, c.nCapacity);
    EXPECT_EQ(out[c.nCapacity], 0xEE);
  }
}

TEST(NetBarFrame, HeadIsSevenBigEndianWords) {
  netbar::stFrameHead head;
  head.nType = 1;
  head.nValue = -2;
  head.nTime = 0x01020304u;
  head.nOp = 100;
  head.nResult = 0;
  head.nBodyLen = 8;
  const std::string strFrame = netbar::BuildFrame(head, "ABCDEFGH", 8, kKey);
  ASSERT_EQ(strFrame.size(), 4u + 48u);
  EXPECT_EQ(strFrame.substr(0, 4), std::string("\0\0\0\x30", 4));

  unsigned char plain[64];
  int nPlain = sizeof plain;
  ASSERT_TRUE(TeaDecrypt(strFrame.data() + 4, 48, kKey, plain, &nPlain));
  ASSERT_EQ(nPlain, 36);
  const unsigned char expected[28] = {'V', 'X', '0', '1', 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 1, 2,
                                      3,   4,   0,   0,   0, 100, 0, 0, 0, 0, 0, 0, 0, 8};
  EXPECT_EQ(std::memcmp(plain, expected, 28), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(plain) + 28, 8), "ABCDEFGH");

  netbar::stFrameHead back;
  EXPECT_FALSE(netbar::ReadHead(plain, 27, &back));
  ASSERT_TRUE(netbar::ReadHead(plain, nPlain, &back));
  EXPECT_EQ(back.nValue, -2);
  EXPECT_EQ(back.nTime, 0x01020304u);
  EXPECT_TRUE(netbar::BuildFrame(head, nullptr, netbar::kMaxBodyLen + 1, kKey).empty());
}

}  // namespace
