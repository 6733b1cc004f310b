// mistvale-host --trace: one JSON object per recorded host call, texts in
// UTF-8.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "harness/core/Recorder.h"
#include "platform/Files.h"
#include "tests/support/HostTest.h"

extern char** environ;

namespace {

// A small strict JSON reader: true when the text is exactly one object.
class CJsonChecker {
 public:
  explicit CJsonChecker(const std::string& s) : m_s(s) {}
  bool IsOneObject() {
    Space();
    if (!Peek('{') || !Value(0)) return false;
    Space();
    return m_i == m_s.size();
  }

 private:
  bool Peek(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }
  bool Eat(char c) {
    if (!Peek(c)) return false;
    ++m_i;
    return true;
  }
  void Space() {
    while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t')) ++m_i;
  }
  bool Word(const char* szWord) {
    const std::size_t n = std::strlen(szWord);
    if (m_s.compare(m_i, n, szWord) != 0) return false;
    m_i += n;
    return true;
  }
  bool String() {
    if (!Eat('"')) return false;
    while (m_i < m_s.size()) {
      const unsigned char c = static_cast<unsigned char>(m_s[m_i++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (m_i >= m_s.size()) return false;
        const char e = m_s[m_i++];
        if (e == 'u') {
          for (int k = 0; k < 4; ++k, ++m_i) {
            if (m_i >= m_s.size() || !std::isxdigit(static_cast<unsigned char>(m_s[m_i]))) return false;
          }
        } else if (std::strchr("\"\\/bfnrt", e) == nullptr) {
          return false;
        }
      }
    }
    return false;
  }
  bool Number() {
    const std::size_t nStart = m_i;
    Eat('-');
    if (!Eat('0')) {
      if (m_i >= m_s.size() || m_s[m_i] < '1' || m_s[m_i] > '9') return false;
      while (m_i < m_s.size() && std::isdigit(static_cast<unsigned char>(m_s[m_i]))) ++m_i;
    }
    if (Eat('.')) {
      if (m_i >= m_s.size() || !std::isdigit(static_cast<unsigned char>(m_s[m_i]))) return false;
      while (m_i < m_s.size() && std::isdigit(static_cast<unsigned char>(m_s[m_i]))) ++m_i;
    }
    if (Eat('e') || Eat('E')) {
      if (!Eat('+')) Eat('-');
      if (m_i >= m_s.size() || !std::isdigit(static_cast<unsigned char>(m_s[m_i]))) return false;
      while (m_i < m_s.size() && std::isdigit(static_cast<unsigned char>(m_s[m_i]))) ++m_i;
    }
    return m_i > nStart;
  }
  bool Value(int nDepth) {
    if (nDepth > 32) return false;
    Space();
    if (Eat('{')) return Members('}', nDepth, true);
    if (Eat('[')) return Members(']', nDepth, false);
    if (Peek('"')) return String();
    if (Word("true") || Word("false") || Word("null")) return true;
    return Number();
  }
  bool Members(char cEnd, int nDepth, bool bObject) {
    Space();
    if (Eat(cEnd)) return true;
    for (;;) {
      Space();
      if (bObject) {
        if (!String()) return false;
        Space();
        if (!Eat(':')) return false;
      }
      if (!Value(nDepth + 1)) return false;
      Space();
      if (Eat(cEnd)) return true;
      if (!Eat(',')) return false;
    }
  }

  const std::string& m_s;
  std::size_t m_i = 0;
};

bool IsUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t nMore;
    if (c < 0x80) {
      nMore = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      nMore = 1;
    } else if ((c & 0xF0) == 0xE0) {
      nMore = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      nMore = 3;
    } else {
      return false;
    }
    if (s.size() - i <= nMore) return false;
    for (std::size_t k = 1; k <= nMore; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += 1 + nMore;
  }
  return true;
}

TEST(TraceJson, TheCheckerItselfTellsObjectsFromOtherLines) {
  const struct {
    const char* szLine;
    bool bObject;
  } cases[] = {
      {R"({"seq":1,"service":"UI","text":"a\"b\\c\n","n":-12,"r":0.5,"e":1e-7})", true},
      {R"({})", true},
      {R"({"a":[1,{"b":null}],"c":true})", true},
      {R"({"a":1} {"b":2})", false},
      {R"({"a":inf})", false},
      {R"({"a":nan})", false},
      {R"({"a":"x)", false},
      {"{\"a\":\"\x01\"}", false},
      {R"([1,2])", false},
      {R"({"a":01})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CJsonChecker(c.szLine).IsOneObject(), c.bObject) << c.szLine;
  EXPECT_TRUE(IsUtf8(u8"青云剑 abc"));
  EXPECT_FALSE(IsUtf8("\xC7\xE0"));  // GBK
  EXPECT_FALSE(IsUtf8("a\xE9"));
}

// Runs mistvale-host with a trace in the working folder; returns its exit
// status.
int RunHost(const std::string& strProgram, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(strProgram.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, strProgram.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int nStatus = 0;
  if (waitpid(pid, &nStatus, 0) != pid) return -1;
  return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

class Trace : public testsupport::HostTest {};

TEST_F(Trace, EveryLineIsOneJsonObjectWithTextsInUtf8) {
  const std::string strHost = Host().LibraryDir() + "/mistvale-host";
  const std::string strScenario = std::string(MV_SOURCE_DIR) + "/tests/harness/scenarios/lifecycle.lua";
  ASSERT_EQ(RunHost(strHost, {"--trace", "trace.jsonl", strScenario}), 0);
  std::string trace;
  ASSERT_TRUE(platform::ReadWholeFile("trace.jsonl", trace));
  ASSERT_FALSE(trace.empty());
  ASSERT_EQ(trace.back(), '\n');

  std::istringstream in(trace);
  std::string line;
  int nLines = 0;
  bool bSawName = false;
  while (std::getline(in, line)) {
    ++nLines;
    EXPECT_TRUE(CJsonChecker(line).IsOneObject()) << line;
    EXPECT_TRUE(IsUtf8(line)) << line;
    EXPECT_NE(line.find("\"seq\":" + std::to_string(nLines) + ","), std::string::npos) << line;
    if (line.find(u8"青云剑") != std::string::npos) bSawName = true;
  }
  EXPECT_GT(nLines, 10);
  EXPECT_TRUE(bSawName) << "the GBK name of the UI event shows in UTF-8";
}

TEST(TraceJson, NumbersThatJsonCannotHoldAndBadTextsStillMakeOneObject) {
  harness::RecordedCall call;
  call.nSeq = 3;
  call.strService = "UI";
  call.strOp = "SetVar";
  auto add = [&call](const char* szName, harness::RecordedValue::Kind eKind, double d, std::string s) {
    harness::RecordedValue v;
    v.eKind = eKind;
    v.dReal = d;
    v.strBytes = std::move(s);
    call.fields.emplace_back(szName, v);
  };
  add("inf", harness::RecordedValue::Real, std::numeric_limits<double>::infinity(), "");
  add("nan", harness::RecordedValue::Real, std::nan(""), "");
  add("half", harness::RecordedValue::Real, 0.5, "");
  add("bad", harness::RecordedValue::Text, 0, "\x81\x20\xFF\"\x01");
  add("gbk", harness::RecordedValue::Text, 0, "\xC7\xE0");
  add("bytes", harness::RecordedValue::Bytes, 0, std::string("\0\xFF", 2));
  const std::string line = harness::CRecorder::ToJson(call);
  EXPECT_TRUE(CJsonChecker(line).IsOneObject()) << line;
  EXPECT_TRUE(IsUtf8(line)) << line;
  EXPECT_NE(line.find(u8"\"gbk\":\"青\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"bytes\":\"00ff\""), std::string::npos) << line;
}

}  // namespace
