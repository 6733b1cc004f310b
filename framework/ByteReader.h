#pragma once
// Bounds-checked little-endian reading of wire and file records. Every read
// outside the record gives 0 (or an empty text) and marks the reader as
// overrun, so a short or malformed record can never be read past its end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

class CByteReader {
 public:
  CByteReader() = default;
  CByteReader(const void* pData, std::size_t nSize)
      : m_pData(static_cast<const unsigned char*>(pData)), m_nSize(pData ? nSize : 0) {}

  std::size_t Size() const { return m_nSize; }
  const unsigned char* Data() const { return m_pData; }
  // True when nothing was read out of bounds so far.
  bool Ok() const { return !m_bOverrun; }
  bool Has(std::size_t nOffset, std::size_t nBytes) const {
    return m_pData != nullptr && nOffset <= m_nSize && nBytes <= m_nSize - nOffset;
  }

  // Reads at a fixed offset.
  std::uint8_t U8(std::size_t nOffset) const { return Get<std::uint8_t>(nOffset); }
  std::int8_t I8(std::size_t nOffset) const { return Get<std::int8_t>(nOffset); }
  std::uint16_t U16(std::size_t nOffset) const { return Get<std::uint16_t>(nOffset); }
  std::int16_t I16(std::size_t nOffset) const { return Get<std::int16_t>(nOffset); }
  std::uint32_t U32(std::size_t nOffset) const { return Get<std::uint32_t>(nOffset); }
  std::int32_t I32(std::size_t nOffset) const { return Get<std::int32_t>(nOffset); }
  std::uint64_t U64(std::size_t nOffset) const { return Get<std::uint64_t>(nOffset); }
  std::int64_t I64(std::size_t nOffset) const { return Get<std::int64_t>(nOffset); }
  float F32(std::size_t nOffset) const {
    const std::uint32_t n = U32(nOffset);
    float f;
    std::memcpy(&f, &n, sizeof f);
    return f;
  }

  // A fixed-width text field: up to its first zero byte, never past nWidth
  // nor past the record.
  std::string_view Text(std::size_t nOffset, std::size_t nWidth) const {
    if (!Has(nOffset, 0)) {
      m_bOverrun = true;
      return {};
    }
    std::size_t nRoom = m_nSize - nOffset;
    if (nWidth > nRoom) {
      m_bOverrun = true;
      nWidth = nRoom;
    }
    const char* p = reinterpret_cast<const char*>(m_pData + nOffset);
    const void* pZero = std::memchr(p, 0, nWidth);
    return std::string_view(p, pZero ? static_cast<std::size_t>(static_cast<const char*>(pZero) - p) : nWidth);
  }
  std::string TextString(std::size_t nOffset, std::size_t nWidth) const { return std::string(Text(nOffset, nWidth)); }

  // Copies nBytes from nOffset; false (and nothing copied) when out of bounds.
  bool Copy(std::size_t nOffset, void* pOut, std::size_t nBytes) const {
    if (!Has(nOffset, nBytes)) {
      m_bOverrun = true;
      return false;
    }
    if (nBytes) std::memcpy(pOut, m_pData + nOffset, nBytes);
    return true;
  }

  // A sub-record of nBytes from nOffset (clipped to the record).
  CByteReader Sub(std::size_t nOffset, std::size_t nBytes) const {
    if (!Has(nOffset, 0)) {
      m_bOverrun = true;
      return {};
    }
    const std::size_t nRoom = m_nSize - nOffset;
    if (nBytes > nRoom) {
      m_bOverrun = true;
      nBytes = nRoom;
    }
    return CByteReader(m_pData + nOffset, nBytes);
  }

  // Sequential reading from a cursor.
  std::size_t Pos() const { return m_nPos; }
  void Seek(std::size_t nPos) { m_nPos = nPos; }
  void Skip(std::size_t nBytes) { m_nPos += nBytes; }
  std::uint8_t ReadU8() { return Next<std::uint8_t>(); }
  std::int8_t ReadI8() { return Next<std::int8_t>(); }
  std::uint16_t ReadU16() { return Next<std::uint16_t>(); }
  std::int16_t ReadI16() { return Next<std::int16_t>(); }
  std::uint32_t ReadU32() { return Next<std::uint32_t>(); }
  std::int32_t ReadI32() { return Next<std::int32_t>(); }
  std::int64_t ReadI64() { return Next<std::int64_t>(); }
  std::string_view ReadText(std::size_t nWidth) {
    std::string_view s = Text(m_nPos, nWidth);
    m_nPos += nWidth;
    return s;
  }

  // A count read from a record, clamped to 0..nMax (the room its array has).
  static int ClampCount(long long nCount, int nMax) {
    if (nCount < 0) return 0;
    return nCount > nMax ? nMax : static_cast<int>(nCount);
  }

 private:
  template <class T>
  T Get(std::size_t nOffset) const {
    if (!Has(nOffset, sizeof(T))) {
      m_bOverrun = true;
      return T{};
    }
    T v{};
    // Assembled byte by byte: little-endian whatever the host order is.
    using U = std::make_unsigned_t<T>;
    U u = 0;
    // Unrolled, the compiler sees one little-endian load.
#pragma GCC unroll 8
    for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(m_pData[nOffset + i]) << (8 * i));
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  template <class T>
  T Next() {
    T v = Get<T>(m_nPos);
    m_nPos += sizeof(T);
    return v;
  }

  const unsigned char* m_pData = nullptr;
  std::size_t m_nSize = 0;
  std::size_t m_nPos = 0;
  mutable bool m_bOverrun = false;
};
