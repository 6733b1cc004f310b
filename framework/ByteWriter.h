/*
 * Writes values at caller-chosen offsets into a buffer that the caller owns and must keep alive.
 * There is no cursor; the write methods return the writer, so calls can be chained. A failed write
 * does not stop later ones, and Ok() then stays false, so one check after the chain covers it.
 */
#pragma once
// Bounds-checked little-endian writing of request and file records. A write
// that would not fit writes nothing and marks the writer as overrun.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

class CByteWriter {
 public:
  CByteWriter(void* pData, std::size_t nSize)
      : m_pData(static_cast<unsigned char*>(pData)), m_nSize(pData ? nSize : 0) {}

  std::size_t Size() const { return m_nSize; }
  bool Ok() const { return !m_bOverrun; }
  bool Fits(std::size_t nOffset, std::size_t nBytes) const {
    // Comparing with the space left avoids an overflow in nOffset + nBytes, and the offset test
    // first keeps the subtraction from wrapping. With 10 bytes, offset 8 takes a U16 but not a
    // U32.
    return m_pData != nullptr && nOffset <= m_nSize && nBytes <= m_nSize - nOffset;
  }

  // Only the low 8 bits are kept: 0x1FF stores 0xFF and does not mark an overrun.
  CByteWriter& U8(std::size_t nOffset, std::uint32_t v) { return Put<std::uint8_t>(nOffset, static_cast<std::uint8_t>(v)); }
  CByteWriter& U16(std::size_t nOffset, std::uint32_t v) { return Put<std::uint16_t>(nOffset, static_cast<std::uint16_t>(v)); }
  // Signed values go through the unsigned type of the same width, so -2 is stored as the bytes FE
  // FF.
  CByteWriter& I16(std::size_t nOffset, std::int32_t v) { return Put<std::uint16_t>(nOffset, static_cast<std::uint16_t>(v)); }
  CByteWriter& U32(std::size_t nOffset, std::uint32_t v) { return Put<std::uint32_t>(nOffset, v); }
  CByteWriter& I32(std::size_t nOffset, std::int32_t v) { return Put<std::uint32_t>(nOffset, static_cast<std::uint32_t>(v)); }
  CByteWriter& I64(std::size_t nOffset, std::int64_t v) { return Put<std::uint64_t>(nOffset, static_cast<std::uint64_t>(v)); }
  CByteWriter& F32(std::size_t nOffset, float f) {
    std::uint32_t n;
    std::memcpy(&n, &f, sizeof n);
    return U32(nOffset, n);
  }
  CByteWriter& Bytes(std::size_t nOffset, const void* pSrc, std::size_t nBytes) {
    if (!Fits(nOffset, nBytes) || (pSrc == nullptr && nBytes != 0)) {
      m_bOverrun = true;
      return *this;
    }
    // memmove lets the source overlap the destination.
    if (nBytes) std::memmove(m_pData + nOffset, pSrc, nBytes);
    return *this;
  }
  CByteWriter& Fill(std::size_t nOffset, std::uint8_t nValue, std::size_t nBytes) {
    if (!Fits(nOffset, nBytes)) {
      m_bOverrun = true;
      return *this;
    }
    std::memset(m_pData + nOffset, nValue, nBytes);
    return *this;
  }
  // A fixed-width text field: at most nWidth - 1 bytes of the text and a
  // terminator; the rest of the field is zero-filled.
  CByteWriter& Text(std::size_t nOffset, std::string_view text, std::size_t nWidth) {
    if (nWidth == 0) return *this;
    if (!Fits(nOffset, nWidth)) {
      m_bOverrun = true;
      return *this;
    }
    // In a field of 8, a text of 7 bytes is kept whole and one of 8 is cut to 7.
    const std::size_t n = text.size() < nWidth ? text.size() : nWidth - 1;
    // The field is cleared before the copy, so the text must not point into it.
    std::memset(m_pData + nOffset, 0, nWidth);
    if (n) std::memcpy(m_pData + nOffset, text.data(), n);
    return *this;
  }

 private:
  template <class T>
  CByteWriter& Put(std::size_t nOffset, T v) {
    if (!Fits(nOffset, sizeof(T))) {
      m_bOverrun = true;
      return *this;
    }
    // Shifting puts the low byte first on any host: 0x1234 becomes 34 12.
    for (std::size_t i = 0; i < sizeof(T); ++i) m_pData[nOffset + i] = static_cast<unsigned char>(v >> (8 * i));
    return *this;
  }

  unsigned char* m_pData;
  std::size_t m_nSize;
  bool m_bOverrun = false;
};
