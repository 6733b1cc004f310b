#include "platform/Ini.h"

#include <climits>

#include "TempFolder.h"

namespace {

class PlatformIni : public TempFolderTest {};

struct ReadCase {
  const char* szName;
  const char* szText;
  const char* szSection;
  const char* szKey;
  const char* szExpected;  // null = the default comes back
};

TEST_F(PlatformIni, ReadsValuesByTheProfileRules) {
  const ReadCase cases[] = {
      {"plain", "[Main]\nWidth=800\n", "Main", "Width", "800"},
      {"names ignore case", "[MAIN]\nwidth=800\n", "main", "WIDTH", "800"},
      {"blanks trimmed", "  [ Main ]  \n\t Width =  800  \n", "Main", "Width", "800"},
      {"double quotes", "[s]\nk=\"  a b \"\n", "s", "k", "  a b "},
      {"single quotes", "[s]\nk='x'\n", "s", "k", "x"},
      {"unmatched quotes stay", "[s]\nk='x\"\n", "s", "k", "'x\""},
      {"empty value", "[s]\nk=\n", "s", "k", ""},
      {"crlf", "[s]\r\nk=v\r\n", "s", "k", "v"},
      {"no final line end", "[s]\nk=v", "s", "k", "v"},
      {"comment line", "[s]\n;k=1\n", "s", "k", nullptr},
      {"key of another section", "[a]\nk=1\n[b]\nj=2\n", "b", "k", nullptr},
      {"key before any section", "k=1\n[s]\n", "s", "k", nullptr},
      {"first key wins", "[s]\nk=1\nk=2\n", "s", "k", "1"},
      {"GBK section with ']' byte", "[\x81\x5D]\nk=v\n", "\x81\x5D", "k", "v"},
      {"GBK bytes never fold", "[s]\n\x81\x41=1\n", "s", "\x81\x61", nullptr},
  };
  for (const ReadCase& c : cases) {
    WriteText("t.ini", c.szText);
    std::string strGot = platform::GetProfileString(c.szSection, c.szKey, "<default>", "t.ini");
    EXPECT_EQ(strGot, c.szExpected != nullptr ? c.szExpected : "<default>") << c.szName;
  }
  EXPECT_EQ(platform::GetProfileString("s", "k", "d", "missing.ini"), "d");
  EXPECT_EQ(platform::GetProfileString("s", "k", nullptr, "missing.ini"), "");
}

TEST_F(PlatformIni, IntegerIsTheLeadingSignedDecimal) {
  struct Case {
    const char* szValue;
    int nExpected;
  };
  const Case cases[] = {
      {"12abc", 12},          {"abc", 0},          {"-7", -7},
      {"+5", 5},              {" 3 ", 3},          {"", 0},
      {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN}, {"0x10", 0},       {"\"42\"", 42},
  };
  for (const Case& c : cases) {
    WriteText("t.ini", std::string("[s]\nk=") + c.szValue + "\n");
    EXPECT_EQ(platform::GetProfileInt("s", "k", -1, "t.ini"), c.nExpected) << c.szValue;
  }
  EXPECT_EQ(platform::GetProfileInt("s", "missing", 42, "t.ini"), 42);
  EXPECT_EQ(platform::GetProfileInt("s", "k", 42, "missing.ini"), 42);
}

struct WriteCase {
  const char* szName;
  const char* szBefore;
  const char* szSection;
  const char* szKey;
  const char* szValue;
  const char* szAfter;
};

TEST_F(PlatformIni, WritesKeepEveryOtherLine) {
  const WriteCase cases[] = {
      {"replace in place", "; top\n[s]\nk = old\n\n; note\nj=2\n", "s", "k", "new",
       "; top\n[s]\nk = new\n\n; note\nj=2\n"},
      {"replace keeps the written names", "[Sec]\nKey=1\n", "sec", "KEY", "2", "[Sec]\nKey=2\n"},
      {"append key before blank lines", "[a]\nx=1\n\n[b]\ny=2\n", "a", "z", "3", "[a]\nx=1\nz=3\n\n[b]\ny=2\n"},
      {"append key to a last section", "[a]\nx=1\n[b]\ny=2\n", "b", "z", "3", "[a]\nx=1\n[b]\ny=2\nz=3\n"},
      {"append section", "[a]\nx=1\n", "b", "y", "2", "[a]\nx=1\n[b]\ny=2\n"},
      {"no final line end, new key", "[a]\nx=1", "a", "z", "3", "[a]\nx=1\nz=3\n"},
      {"no final line end, new section", "[a]\nx=1", "b", "y", "2", "[a]\nx=1\n[b]\ny=2\n"},
      {"crlf new key", "[a]\r\nx=1\r\n", "a", "z", "3", "[a]\r\nx=1\r\nz=3\r\n"},
      {"crlf replace", "[a]\r\nx=1\r\n", "a", "x", "9", "[a]\r\nx=9\r\n"},
      {"crlf new section", "[a]\r\nx=1\r\n", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
      {"delete key", "[a]\nx=1\ny=2\n", "a", "x", nullptr, "[a]\ny=2\n"},
      {"delete missing key", "[a]\nx=1\n", "a", "q", nullptr, "[a]\nx=1\n"},
      {"delete section", "[a]\nx=1\n; c\n[b]\ny=2\n", "a", nullptr, nullptr, "[b]\ny=2\n"},
      {"empty file", "", "a", "x", "1", "[a]\nx=1\n"},
  };
  for (const WriteCase& c : cases) {
    WriteText("t.ini", c.szBefore);
    EXPECT_TRUE(platform::WriteProfileString(c.szSection, c.szKey, c.szValue, "t.ini")) << c.szName;
    EXPECT_EQ(ReadText("t.ini"), c.szAfter) << c.szName;
  }
}

TEST_F(PlatformIni, WriteCreatesMissingFileAndReadsBack) {
  ASSERT_TRUE(platform::WriteProfileString("Net", "Port", "7000", ".\\config\\client.ini"));
  EXPECT_EQ(ReadText("config/client.ini"), "[Net]\nPort=7000\n");
  EXPECT_EQ(platform::GetProfileInt("net", "port", 0, "Config\\Client.ini"), 7000);
}

TEST_F(PlatformIni, RefusesTextsThatWouldChangeTheStructure) {
  const std::string strBefore = "[a]\nx=1\n";
  WriteText("t.ini", strBefore);
  EXPECT_FALSE(platform::WriteProfileString("a", "x", "1\n[evil]\ny=2", "t.ini"));
  EXPECT_FALSE(platform::WriteProfileString("a", "x=y", "1", "t.ini"));
  EXPECT_FALSE(platform::WriteProfileString("a]\n[b", "x", "1", "t.ini"));
  EXPECT_FALSE(platform::WriteProfileString("", "x", "1", "t.ini"));
  EXPECT_FALSE(platform::WriteProfileString(nullptr, "x", "1", "t.ini"));
  EXPECT_FALSE(platform::WriteProfileString("a", "x", "1", nullptr));
  EXPECT_EQ(ReadText("t.ini"), strBefore);
}

TEST_F(PlatformIni, HugeLinesAndFilesWork) {
  std::string strHuge(1 << 20, 'v');
  ASSERT_TRUE(platform::WriteProfileString("s", "big", strHuge.c_str(), "t.ini"));
  EXPECT_EQ(platform::GetProfileString("s", "big", "", "t.ini"), strHuge);

  std::string strMany = "[s]\n";
  for (int i = 0; i < 20000; ++i) strMany += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  WriteText("many.ini", strMany);
  EXPECT_EQ(platform::GetProfileInt("s", "k19999", 0, "many.ini"), 19999);
}

}  // namespace
