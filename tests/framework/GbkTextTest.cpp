// The escape of outside texts placed in quoted UI event arguments.
#include <gtest/gtest.h>

#include <string>

#include "framework/GbkText.h"

namespace {

TEST(EscapeScriptText, QuotesBreaksAndControlBytesCannotEndTheArgument) {
  const struct {
    const char* szCase;
    std::string strIn, strOut;
  } cases[] = {
      {"plain", "abc 123", "abc 123"},
      {"quotes", "a'b\"c", "a\\'b\\\"c"},
      {"backslash", "a\\b", "a\\\\b"},
      {"line breaks", "a\nb\rc", "a\\nb\\rc"},
      {"control and odd bytes", std::string("a\0b\x01\x7F\x80\xFF", 7), "a\\000b\\001\\127\\128\\255"},
      {"a whole double-byte character", "\xB5\xC8", "\xB5\xC8"},
      {"a trail byte that is a backslash", "\x81\x5C'", "\x81\\\\\\'"},
      {"a lead byte without trail", "\xB5'", "?\\'"},
      {"a lead byte at the end", "ab\xB5", "ab?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    EXPECT_EQ(EscapeScriptText(std::string_view(c.strIn)), c.strOut);
  }
  EXPECT_EQ(EscapeScriptText(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(EscapeScriptText("it's"), "it\\'s");
}

TEST(GbkTextTest, AWholePrefixNeverEndsInsideACharacter) {
  const struct {
    const char* szCase;
    std::string strIn;
    std::size_t nMax;
    std::string strOut;
  } cases[] = {
      {"all of it", "ab\xB5\xC8", std::string_view::npos, "ab\xB5\xC8"},
      {"a lone lead byte at the end", "ab\xB5", std::string_view::npos, "ab"},
      {"a lead byte without trail inside", "\xB5'c", std::string_view::npos, "\xB5'c"},
      {"a cut before a character", "ab\xB5\xC8", 3, "ab"},
      {"a cut after one", "\xB5\xC8z", 2, "\xB5\xC8"},
      {"no room", "abc", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    EXPECT_EQ(std::string(GbkWholePrefix(c.strIn, c.nMax)), c.strOut);
  }
}

}  // namespace
