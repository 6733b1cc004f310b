#pragma once
// What travels between the client and the internet-café level gateway: the
// block cipher (TEA with 16 rounds) in its chaining mode, and the 28-byte
// frame head. The client and our test gateway both use it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"

namespace netbar {

constexpr int kKeySize = 16;
constexpr int kHeadSize = 28;
// A reply body must be below 485 bytes, a reply frame below 513.
constexpr int kMaxBodyLen = 484;
constexpr int kMaxFrameLen = 512;
// "VX01" read as a big-endian word.
constexpr std::uint32_t kMagic = 0x56583031u;
constexpr std::int32_t kTypeRequest = 1;
constexpr std::int32_t kTypeReply = 2;

// The seven big-endian words of a frame head, in wire order.
struct stFrameHead {
  std::uint32_t nMagic = kMagic;
  std::int32_t nType = 0;
  // 0 in a request; handed back to the caller from a reply.
  std::int32_t nValue = 0;
  // Low 32 bits of the sender's time in seconds; not read from replies.
  std::uint32_t nTime = 0;
  std::int32_t nOp = 0;
  // 0 in a request; the gateway's result code in a reply.
  std::int32_t nResult = 0;
  std::int32_t nBodyLen = 0;
};

// The protocol's words are big-endian; the framework's reader and writer
// stay the bounds check.
inline std::uint32_t ReadBe32(const CByteReader& reader, std::size_t nOffset) {
  return __builtin_bswap32(reader.U32(nOffset));
}
inline void WriteBe32(CByteWriter& writer, std::size_t nOffset, std::uint32_t v) {
  writer.U32(nOffset, __builtin_bswap32(v));
}

// One 64-bit block; block and key are read as big-endian words.
void TeaEncryptBlock(const unsigned char* pIn, const unsigned char* pKey, unsigned char* pOut);
void TeaDecryptBlock(const unsigned char* pIn, const unsigned char* pKey, unsigned char* pOut);

// Bytes that TeaEncrypt writes for nIn input bytes: nIn + 10 + pad, a
// multiple of 8.
int TeaEncryptedSize(int nIn);

void WriteHead(const stFrameHead& head, unsigned char* pOut);
// False (and *pHead untouched) when fewer than kHeadSize bytes are given.
bool ReadHead(const unsigned char* pIn, int nLen, stFrameHead* pHead);

// The wire frame: the big-endian length word, then head and body
// enciphered together. Empty for a body of more than kMaxBodyLen bytes.
std::string BuildFrame(const stFrameHead& head, const void* pBody, int nBodyLen, const unsigned char* pKey);

}  // namespace netbar

// Chained encryption of nIn bytes. pOut must hold TeaEncryptedSize(nIn)
// bytes; *pOutLen gets that size (0 for bad arguments).
void TeaEncrypt(const void* pIn, int nIn, const void* pKey, void* pOut, int* pOutLen);
// Chained decryption. *pOutLen holds the capacity of pOut on entry and the
// plain length on success; nothing beyond that capacity is ever written.
bool TeaDecrypt(const void* pIn, int nIn, const void* pKey, void* pOut, int* pOutLen);
