#include "protocol/login/GatewayWire.h"

#include <cstring>
#include <random>

#include "platform/Clock.h"

namespace netbar {

namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;
constexpr int kRounds = 16;

void ReadWords(const unsigned char* p, std::uint32_t* pWords, int nWords) {
  CByteReader reader(p, static_cast<std::size_t>(nWords) * 4);
  for (int i = 0; i < nWords; ++i) pWords[i] = ReadBe32(reader, static_cast<std::size_t>(i) * 4);
}

void WriteWords(const std::uint32_t* pWords, int nWords, unsigned char* p) {
  CByteWriter writer(p, static_cast<std::size_t>(nWords) * 4);
  for (int i = 0; i < nWords; ++i) WriteBe32(writer, static_cast<std::size_t>(i) * 4, pWords[i]);
}

void Xor8(const unsigned char* a, const unsigned char* b, unsigned char* pOut) {
  for (int i = 0; i < 8; ++i) pOut[i] = static_cast<unsigned char>(a[i] ^ b[i]);
}

// The filler only has to differ between messages; it is no secret.
unsigned char RandomByte() {
  thread_local std::minstd_rand s_generator(static_cast<std::minstd_rand::result_type>(
      platform::WallClockMicros() ^ reinterpret_cast<std::uintptr_t>(&s_generator)));
  return static_cast<unsigned char>(s_generator() >> 7);
}

}  // namespace

void TeaEncryptBlock(const unsigned char* pIn, const unsigned char* pKey, unsigned char* pOut) {
  std::uint32_t v[2], k[4];
  ReadWords(pIn, v, 2);
  ReadWords(pKey, k, 4);
  std::uint32_t nSum = 0;
  for (int i = 0; i < kRounds; ++i) {
    nSum += kDelta;
    v[0] += ((v[1] << 4) + k[0]) ^ (v[1] + nSum) ^ ((v[1] >> 5) + k[1]);
    v[1] += ((v[0] << 4) + k[2]) ^ (v[0] + nSum) ^ ((v[0] >> 5) + k[3]);
  }
  WriteWords(v, 2, pOut);
}

void TeaDecryptBlock(const unsigned char* pIn, const unsigned char* pKey, unsigned char* pOut) {
  std::uint32_t v[2], k[4];
  ReadWords(pIn, v, 2);
  ReadWords(pKey, k, 4);
  std::uint32_t nSum = kDelta * kRounds;
  for (int i = 0; i < kRounds; ++i) {
    v[1] -= ((v[0] << 4) + k[2]) ^ (v[0] + nSum) ^ ((v[0] >> 5) + k[3]);
    v[0] -= ((v[1] << 4) + k[0]) ^ (v[1] + nSum) ^ ((v[1] >> 5) + k[1]);
    nSum -= kDelta;
  }
  WriteWords(v, 2, pOut);
}

int TeaEncryptedSize(int nIn) {
  if (nIn < 0) return 0;
  const int nPad = (8 - (nIn + 10) % 8) % 8;
  return nIn + 10 + nPad;
}

void WriteHead(const stFrameHead& head, unsigned char* pOut) {
  CByteWriter writer(pOut, kHeadSize);
  const std::uint32_t words[7] = {head.nMagic,
                                  static_cast<std::uint32_t>(head.nType),
                                  static_cast<std::uint32_t>(head.nValue),
                                  head.nTime,
                                  static_cast<std::uint32_t>(head.nOp),
                                  static_cast<std::uint32_t>(head.nResult),
                                  static_cast<std::uint32_t>(head.nBodyLen)};
  for (int i = 0; i < 7; ++i) WriteBe32(writer, static_cast<std::size_t>(i) * 4, words[i]);
}

bool ReadHead(const unsigned char* pIn, int nLen, stFrameHead* pHead) {
  if (pIn == nullptr || pHead == nullptr || nLen < kHeadSize) return false;
  CByteReader reader(pIn, kHeadSize);
  pHead->nMagic = ReadBe32(reader, 0);
  pHead->nType = static_cast<std::int32_t>(ReadBe32(reader, 4));
  pHead->nValue = static_cast<std::int32_t>(ReadBe32(reader, 8));
  pHead->nTime = ReadBe32(reader, 12);
  pHead->nOp = static_cast<std::int32_t>(ReadBe32(reader, 16));
  pHead->nResult = static_cast<std::int32_t>(ReadBe32(reader, 20));
  pHead->nBodyLen = static_cast<std::int32_t>(ReadBe32(reader, 24));
  return true;
}

std::string BuildFrame(const stFrameHead& head, const void* pBody, int nBodyLen, const unsigned char* pKey) {
  if (nBodyLen < 0 || nBodyLen > kMaxBodyLen || (pBody == nullptr && nBodyLen > 0) || pKey == nullptr) return {};
  unsigned char plain[kHeadSize + kMaxBodyLen];
  WriteHead(head, plain);
  if (nBodyLen > 0) std::memcpy(plain + kHeadSize, pBody, static_cast<std::size_t>(nBodyLen));
  const int nPlain = kHeadSize + nBodyLen;
  std::string strFrame(4 + static_cast<std::size_t>(TeaEncryptedSize(nPlain)), '\0');
  unsigned char* pFrame = reinterpret_cast<unsigned char*>(strFrame.data());
  int nCipher = 0;
  TeaEncrypt(plain, nPlain, pKey, pFrame + 4, &nCipher);
  CByteWriter writer(pFrame, 4);
  WriteBe32(writer, 0, static_cast<std::uint32_t>(nCipher));
  return strFrame;
}

}  // namespace netbar

void TeaEncrypt(const void* pIn, int nIn, const void* pKey, void* pOut, int* pOutLen) {
  if (pOutLen == nullptr) return;
  *pOutLen = 0;
  if (nIn < 0 || (pIn == nullptr && nIn > 0) || pKey == nullptr || pOut == nullptr) return;
  const unsigned char* pPlain = static_cast<const unsigned char*>(pIn);
  const unsigned char* pKeyBytes = static_cast<const unsigned char*>(pKey);
  unsigned char* pCipher = static_cast<unsigned char*>(pOut);
  const int nTotal = netbar::TeaEncryptedSize(nIn);
  const int nPad = nTotal - nIn - 10;
  const int nSkip = 1 + nPad + 2;

  unsigned char prevCipher[8] = {};
  unsigned char prevMixed[8] = {};
  for (int nBlock = 0; nBlock < nTotal; nBlock += 8) {
    // The plain stream: a byte carrying the pad, pad + 2 random bytes, the
    // input, seven zeros.
    unsigned char plain[8];
    for (int j = 0; j < 8; ++j) {
      const int nPos = nBlock + j;
      if (nPos == 0) {
        plain[j] = static_cast<unsigned char>((netbar::RandomByte() & 0xF8) | nPad);
      } else if (nPos < nSkip) {
        plain[j] = netbar::RandomByte();
      } else if (nPos < nSkip + nIn) {
        plain[j] = pPlain[nPos - nSkip];
      } else {
        plain[j] = 0;
      }
    }
    unsigned char mixed[8], block[8];
    netbar::Xor8(plain, prevCipher, mixed);
    netbar::TeaEncryptBlock(mixed, pKeyBytes, block);
    netbar::Xor8(block, prevMixed, pCipher + nBlock);
    std::memcpy(prevCipher, pCipher + nBlock, 8);
    std::memcpy(prevMixed, mixed, 8);
  }
  *pOutLen = nTotal;
}

bool TeaDecrypt(const void* pIn, int nIn, const void* pKey, void* pOut, int* pOutLen) {
  if (pIn == nullptr || pKey == nullptr || pOut == nullptr || pOutLen == nullptr) return false;
  if (nIn % 8 != 0 || nIn < 16) return false;
  const unsigned char* pCipher = static_cast<const unsigned char*>(pIn);
  const unsigned char* pKeyBytes = static_cast<const unsigned char*>(pKey);
  unsigned char* pPlainOut = static_cast<unsigned char*>(pOut);

  unsigned char mixed[8];
  netbar::TeaDecryptBlock(pCipher, pKeyBytes, mixed);
  const int nPad = mixed[0] & 7;
  const int nLen = nIn - nPad - 10;
  if (nLen < 0 || nLen > *pOutLen) return false;
  const int nSkip = 1 + nPad + 2;

  // The first block has no predecessor: its plain bytes are its mixed ones.
  unsigned char prevCipher[8] = {};
  unsigned char prevMixed[8] = {};
  for (int nBlock = 0; nBlock < nIn; nBlock += 8) {
    const unsigned char* pBlock = pCipher + nBlock;
    if (nBlock > 0) {
      unsigned char unmixed[8];
      netbar::Xor8(pBlock, prevMixed, unmixed);
      netbar::TeaDecryptBlock(unmixed, pKeyBytes, mixed);
    }
    unsigned char plain[8];
    netbar::Xor8(mixed, prevCipher, plain);
    for (int j = 0; j < 8; ++j) {
      const int nPos = nBlock + j;
      if (nPos < nSkip) continue;
      if (nPos < nSkip + nLen) {
        pPlainOut[nPos - nSkip] = plain[j];
      } else if (plain[j] != 0) {
        return false;
      }
    }
    std::memcpy(prevCipher, pBlock, 8);
    std::memcpy(prevMixed, mixed, 8);
  }
  *pOutLen = nLen;
  return true;
}
