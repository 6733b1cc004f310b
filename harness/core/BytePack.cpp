#include "harness/core/BytePack.h"

#include <cctype>
#include <cstring>

namespace harness {
namespace {

struct Item {
  char cKind;
  std::size_t nCount;  // for z, s, x
};

bool ParseFormat(const std::string& strFormat, std::vector<Item>& items, std::string& strError) {
  for (std::size_t i = 0; i < strFormat.size();) {
    const char c = strFormat[i++];
    if (c == ' ' || c == '<') continue;
    if (std::strchr("bBhHiIlf", c) != nullptr) {
      items.push_back({c, 0});
      continue;
    }
    if (c == 'z' || c == 's' || c == 'x') {
      std::size_t n = 0;
      const std::size_t nStart = i;
      while (i < strFormat.size() && std::isdigit(static_cast<unsigned char>(strFormat[i]))) {
        n = n * 10 + static_cast<std::size_t>(strFormat[i++] - '0');
        if (n > (1u << 24)) {
          strError = "item too large";
          return false;
        }
      }
      if (i == nStart) {
        strError = std::string("missing size after ") + c;
        return false;
      }
      items.push_back({c, n});
      continue;
    }
    strError = std::string("bad format character ") + c;
    return false;
  }
  return true;
}

std::size_t WidthOf(char c) {
  switch (c) {
    case 'b': case 'B': return 1;
    case 'h': case 'H': return 2;
    case 'i': case 'I': case 'f': return 4;
    default: return 8;
  }
}

}  // namespace

bool PackBytes(const std::string& strFormat, const std::vector<PackValue>& values, std::string& out,
               std::string& strError) {
  std::vector<Item> items;
  if (!ParseFormat(strFormat, items, strError)) return false;
  std::size_t nValue = 0;
  for (const Item& item : items) {
    if (item.cKind == 'x') {
      out.append(item.nCount, '\0');
      continue;
    }
    if (nValue >= values.size()) {
      strError = "too few values";
      return false;
    }
    const PackValue& v = values[nValue++];
    if (item.cKind == 'z' || item.cKind == 's') {
      if (!std::holds_alternative<std::string>(v)) {
        strError = "text expected";
        return false;
      }
      std::string field = std::get<std::string>(v);
      const std::size_t nKeep = item.cKind == 'z' && item.nCount > 0 ? item.nCount - 1 : item.nCount;
      if (field.size() > nKeep) field.resize(nKeep);
      field.resize(item.nCount, '\0');
      out += field;
      continue;
    }
    std::uint64_t nBits;
    if (item.cKind == 'f') {
      const double d = std::holds_alternative<double>(v) ? std::get<double>(v)
                       : std::holds_alternative<std::int64_t>(v) ? static_cast<double>(std::get<std::int64_t>(v)) : 0;
      const float f = static_cast<float>(d);
      std::uint32_t n32;
      std::memcpy(&n32, &f, sizeof n32);
      nBits = n32;
    } else if (std::holds_alternative<std::int64_t>(v)) {
      nBits = static_cast<std::uint64_t>(std::get<std::int64_t>(v));
    } else if (std::holds_alternative<double>(v)) {
      nBits = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::get<double>(v)));
    } else {
      strError = "number expected";
      return false;
    }
    for (std::size_t i = 0; i < WidthOf(item.cKind); ++i) out += static_cast<char>((nBits >> (8 * i)) & 0xFF);
  }
  return true;
}

bool UnpackBytes(const std::string& strFormat, const std::string& bytes, std::size_t nOffset,
                 std::vector<PackValue>& out, std::string& strError) {
  std::vector<Item> items;
  if (!ParseFormat(strFormat, items, strError)) return false;
  std::size_t nPos = nOffset;
  auto byteAt = [&](std::size_t n) -> unsigned char { return n < bytes.size() ? static_cast<unsigned char>(bytes[n]) : 0; };
  for (const Item& item : items) {
    if (item.cKind == 'x') {
      nPos += item.nCount;
      continue;
    }
    if (item.cKind == 'z' || item.cKind == 's') {
      std::string field;
      for (std::size_t i = 0; i < item.nCount; ++i) field += static_cast<char>(byteAt(nPos + i));
      if (item.cKind == 'z') {
        const std::size_t nZero = field.find('\0');
        if (nZero != std::string::npos) field.resize(nZero);
      }
      out.emplace_back(field);
      nPos += item.nCount;
      continue;
    }
    const std::size_t nWidth = WidthOf(item.cKind);
    std::uint64_t nBits = 0;
    for (std::size_t i = 0; i < nWidth; ++i) nBits |= static_cast<std::uint64_t>(byteAt(nPos + i)) << (8 * i);
    nPos += nWidth;
    switch (item.cKind) {
      case 'b': out.emplace_back(static_cast<std::int64_t>(static_cast<std::int8_t>(nBits))); break;
      case 'B': out.emplace_back(static_cast<std::int64_t>(nBits)); break;
      case 'h': out.emplace_back(static_cast<std::int64_t>(static_cast<std::int16_t>(nBits))); break;
      case 'H': out.emplace_back(static_cast<std::int64_t>(nBits)); break;
      case 'i': out.emplace_back(static_cast<std::int64_t>(static_cast<std::int32_t>(nBits))); break;
      case 'I': out.emplace_back(static_cast<std::int64_t>(nBits)); break;
      case 'l': out.emplace_back(static_cast<std::int64_t>(nBits)); break;
      case 'f': {
        const std::uint32_t n32 = static_cast<std::uint32_t>(nBits);
        float f;
        std::memcpy(&f, &n32, sizeof f);
        out.emplace_back(static_cast<double>(f));
        break;
      }
      default: break;
    }
  }
  return true;
}

}  // namespace harness
