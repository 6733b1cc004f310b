#pragma once
// A text built by appending into a room of a fixed size (a UI text of at
// most nRoom - 1 bytes): what does not fit is cut, never inside a
// double-byte character, and nothing is appended after a cut. Each piece
// is taken as whole characters (GbkWholePrefix).
#include <cstddef>
#include <string>
#include <string_view>

#include "host/core/HostTypes.h"

class CBoundedText {
 public:
  explicit CBoundedText(std::size_t nRoom) : m_nMax(nRoom > 0 ? nRoom - 1 : 0) { m_text.reserve(m_nMax); }

  void Clear() {
    m_text.clear();
    m_bCut = false;
  }
  CBoundedText& Append(std::string_view text);
  CBoundedText& AppendFormat(const char* szFormat, ...) MV_PRINTF_METHOD(2, 3);

  const std::string& Text() const { return m_text; }
  const char* CStr() const { return m_text.c_str(); }
  bool WasCut() const { return m_bCut; }

 private:
  std::size_t m_nMax;
  std::string m_text;
  bool m_bCut = false;
};

// A text a host or module may hand out as null, for formats that want "".
inline const char* NullToEmpty(const char* sz) { return sz != nullptr ? sz : ""; }
