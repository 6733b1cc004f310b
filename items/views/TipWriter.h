#pragma once
// The text stream the tooltip builders write into: a string kept by each
// builder (its room reserved once, so building a tooltip allocates
// nothing), with the few shapes tooltips need: texts, numbers, printf
// formats, line ends and padding to a width counted in bytes of the GBK
// text. FinishTip hands at most 1279 bytes of it out, cut between
// characters and terminated.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

class CTipWriter {
 public:
  // Starts a fresh text in the builder's string.
  explicit CTipWriter(std::string& out) : m_out(out) {
    m_out.clear();
    if (m_out.capacity() < kReserve) m_out.reserve(kReserve);
  }
  // Appends to the text a caller is building.
  struct Append {};
  CTipWriter(std::string& out, Append) : m_out(out) {}

  CTipWriter& operator<<(std::string_view text) {
    m_out.append(text.data(), text.size());
    return *this;
  }
  CTipWriter& operator<<(const char* szText) {
    if (szText != nullptr) m_out.append(szText);
    return *this;
  }
  CTipWriter& operator<<(char ch) {
    m_out.push_back(ch);
    return *this;
  }
  CTipWriter& Int(long long n) {
    char sz[24];
    const int nLen = std::snprintf(sz, sizeof sz, "%lld", n);
    m_out.append(sz, static_cast<std::size_t>(nLen > 0 ? nLen : 0));
    return *this;
  }
  CTipWriter& Format(const char* szFormat, ...) __attribute__((format(printf, 2, 3))) {
    char sz[512];
    va_list args;
    va_start(args, szFormat);
    const int nLen = std::vsnprintf(sz, sizeof sz, szFormat, args);
    va_end(args);
    if (nLen > 0) m_out.append(sz, static_cast<std::size_t>(nLen) < sizeof sz ? static_cast<std::size_t>(nLen) : sizeof sz - 1);
    return *this;
  }
  CTipWriter& Line() { return *this << '\n'; }
  CTipWriter& Spaces(int n) {
    if (n > 0) m_out.append(static_cast<std::size_t>(n), ' ');
    return *this;
  }
  // Spaces until the text written since nStart is nWidth bytes long.
  CTipWriter& PadFrom(std::size_t nStart, int nWidth) {
    const std::size_t nWritten = m_out.size() - nStart;
    return Spaces(nWidth - static_cast<int>(nWritten));
  }
  std::size_t Size() const { return m_out.size(); }
  std::string& Text() { return m_out; }

 private:
  static constexpr std::size_t kReserve = 4096;
  std::string& m_out;
};

// Copies the text into a builder's 1280-byte buffer (1279 bytes kept, cut
// between characters, terminated); with bOneLine every line end becomes
// ';' (no GBK trail byte is a line end). Returns the buffer.
const char* FinishTip(char* pBuffer, const std::string& text, bool bOneLine);
