#pragma once
// Conversions the stand-in host needs to show GBK texts to a person, and
// to let scenarios written in UTF-8 speak GBK to the modules.
#include <string>
#include <string_view>

namespace harness {
// Bytes that are not valid GBK are shown as \xNN.
std::string GbkToUtf8(std::string_view gbk);
// Characters GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);
std::string ToHex(std::string_view bytes);
// False for odd lengths or non-hex characters.
bool FromHex(std::string_view hex, std::string& out);
}  // namespace harness
