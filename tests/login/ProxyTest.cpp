#include "login/proxy/Proxy.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "login/proxy/ProxyNtlm.h"

#include "platform/Socket.h"
#include "tests/support/TempClientFolder.h"
#include "peers/TestProxy.h"

namespace {

using testsupport::CEchoServer;
using testsupport::CTestProxy;
using testsupport::ProxyKind;
using testsupport::stProxyScript;

sockaddr_in Loopback(int nPort) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(nPort));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

bool Contains(const std::string& strHay, const std::string& strNeedle) { return strHay.find(strNeedle) != std::string::npos; }

std::string Base64(const std::string& data) {
  char sz[2048];
  std::size_t n = sizeof sz;
  EXPECT_EQ(Base64Encode(data.data(), data.size(), sz, n, BASE64_NO_LINE_BREAKS), 1);
  return std::string(sz, n);
}

// The tests use scripted NTLM, except the one that tries the system's.
std::unique_ptr<INtlmAuth> NoNtlm();

class Proxy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.Path().empty());
    SetProxyTimeouts(2000, 2000);
    SetNtlmAuthFactory(&NoNtlm);
  }
  void TearDown() override {
    platform::CloseSocket(m_nSocket);
    SetNtlmAuthFactory(nullptr);
    SetProxyTimeouts(10000, 10000);
  }

  void WriteConfig(const std::string& strSection, int nPort, const std::string& strExtra = "") {
    const std::string strType = strSection == "https" ? "https" : strSection;
    m_folder.Write("proxy.cfg", "proxy_type=" + strType + "\n[" + strSection + "]\nserver=127.0.0.1\nport=" +
                                    std::to_string(nPort) + "\n" + strExtra);
  }
  int Connect() {
    const sockaddr_in target = Loopback(m_echo.Port());
    return ProxyConnect(m_nSocket, &target, sizeof target, "proxy.cfg");
  }
  // The tunnel reaches the echo server.
  void ExpectTunnel() {
    ASSERT_GE(m_nSocket, 0);
    const char szPing[] = "ping through the tunnel";
    ASSERT_EQ(platform::SendAll(m_nSocket, szPing, sizeof szPing, 2000), int(sizeof szPing));
    char buffer[sizeof szPing] = {};
    ASSERT_TRUE(platform::RecvExact(m_nSocket, buffer, sizeof buffer, 2000));
    EXPECT_STREQ(buffer, szPing);
  }

  testsupport::CTempClientFolder m_folder;
  CEchoServer m_echo;
  int m_nSocket = -1;
};

// --- settings file -----------------------------------------------------------

TEST_F(Proxy, SettingsFileSelectsTheEntryOfItsType) {
  stProxySettings settings;
  EXPECT_EQ(ReadProxySettings(settings, "proxy.cfg"), -1);

  m_folder.Write("proxy.cfg",
                 "  proxy_type = socks5 \r\n[SOCKS5]\r\n\tserver=10.1.2.3\r\nport = 1080\r\nusername=alice\r\n"
                 "password= p@ss word \r\n[https]\r\nserver=10.9.9.9\r\nport=8080\r\ndomain=CORP\r\n");
  ASSERT_EQ(ReadProxySettings(settings, "proxy.cfg"), 1);
  EXPECT_EQ(settings.nType, PROXY_SOCKS5);
  EXPECT_EQ(settings.socks5.nFlags, PROXY_HAS_SERVER | PROXY_HAS_PORT | PROXY_HAS_USERNAME | PROXY_HAS_PASSWORD);
  EXPECT_EQ(settings.socks5.nServer, inet_addr("10.1.2.3"));
  EXPECT_EQ(settings.socks5.nPort, 1080);
  EXPECT_STREQ(settings.socks5.szUserName, "alice");
  EXPECT_STREQ(settings.socks5.szPassword, "p@ss word");
  EXPECT_EQ(settings.http.nFlags, PROXY_HAS_SERVER | PROXY_HAS_PORT | PROXY_HAS_DOMAIN);
  EXPECT_STREQ(settings.http.szDomain, "CORP");
}

TEST_F(Proxy, SettingsFileResults) {
  struct Case {
    const char* szText;
    int nResult;
    std::int16_t nType;
  } cases[] = {
      {"proxy_type=https\n[https]\nserver=127.0.0.1\n", -2, PROXY_NONE},
      {"[socks4]\nserver=127.0.0.1\nport=1080\n", -3, PROXY_NONE},
      {"proxy_type=SOCKS4\n[socks4]\nserver=127.0.0.1\nport=1080\n", -3, PROXY_NONE},
      {"proxy_type=socks4\n[socks4]\nserver=127.0.0.1\nport=1080", 1, PROXY_SOCKS4},
      // Keys before any section belong to no entry.
      {"proxy_type=socks4\nserver=127.0.0.1\nport=1080\n[socks4]\n", -2, PROXY_NONE},
      // A name is not an address, and ports must be whole numbers in range.
      {"proxy_type=socks4\n[socks4]\nserver=proxy.example\nport=1080\n", -2, PROXY_NONE},
      {"proxy_type=socks4\n[socks4]\nserver=127.0.0.1\nport=99999\n", -2, PROXY_NONE},
      {"proxy_type=socks4\n[socks4]\nserver=127.0.0.1\nport=12ab\n", -2, PROXY_NONE},
      {"proxy_type=socks4\n[socks4]\nserver=127.0.0.1\nport=\n=1080\nport 1080\n", -2, PROXY_NONE},
  };
  for (const Case& c : cases) {
    m_folder.Write("proxy.cfg", c.szText);
    stProxySettings settings;
    EXPECT_EQ(ReadProxySettings(settings, "proxy.cfg"), c.nResult) << c.szText;
    EXPECT_EQ(settings.nType, c.nType) << c.szText;
  }
}

TEST_F(Proxy, OverlongLinesAreDroppedWhole) {
  // The tail past 255 characters must not be read as a line of its own.
  const std::string strLong = "username=" + std::string(260, 'x') + "server=127.0.0.1";
  m_folder.Write("proxy.cfg", "proxy_type=socks5\n[socks5]\n" + strLong + "\nport=1080\nusername=" +
                                  std::string(246, 'u') + "\n");
  stProxySettings settings;
  EXPECT_EQ(ReadProxySettings(settings, "proxy.cfg"), -2);
  EXPECT_EQ(settings.socks5.nFlags, PROXY_HAS_PORT | PROXY_HAS_USERNAME);
  EXPECT_EQ(std::strlen(settings.socks5.szUserName), 246u);
}

// --- text helpers ------------------------------------------------------------

TEST(ProxyText, TrimRemovesBlanksAtBothEnds) {
  char sz[] = " \t\r\n key = value \r\n";
  EXPECT_EQ(TrimText(sz), 11);
  EXPECT_STREQ(sz, "key = value");
  char szBlank[] = " \t ";
  EXPECT_EQ(TrimText(szBlank), 0);
  EXPECT_STREQ(szBlank, "");
}

TEST(ProxyText, Base64EncodesWithTheGivenFlags) {
  struct Case {
    std::string data;
    int nFlags;
    std::string strText;
  } cases[] = {
      {"", 2, ""},
      {"f", 2, "Zg=="},
      {"fo", 2, "Zm8="},
      {"foobar", 2, "Zm9vYmFy"},
      {"fo", 3, "Zm8"},
      {std::string("\xff\xfe\x00", 3), 2, "//4A"},
      {std::string(60, 'a'), 0, ""},
  };
  // 60 bytes are 80 characters: a line break after the 76th only.
  std::string strLine;
  for (int i = 0; i < 20; ++i) strLine += "YWFh";
  cases[6].strText = strLine.substr(0, 76) + "\r\n" + strLine.substr(76);
  for (const Case& c : cases) {
    char sz[256];
    std::size_t n = sizeof sz;
    ASSERT_EQ(Base64Encode(c.data.data(), c.data.size(), sz, n, c.nFlags), 1);
    EXPECT_EQ(std::string(sz, n), c.strText);
    EXPECT_EQ(sz[n], 0);
  }
  char szSmall[4];
  std::size_t nSmall = sizeof szSmall;
  EXPECT_EQ(Base64Encode("foo", 3, szSmall, nSmall, 2), 0) << "no room for the terminator";
}

TEST(ProxyText, Base64DecodeSkipsForeignCharactersAndRespectsTheRoom) {
  unsigned char out[16];
  std::size_t n = sizeof out;
  const char szText[] = "Zm9v\r\nYm Fy!=";
  ASSERT_EQ(Base64Decode(szText, sizeof szText - 1, out, n), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), "foobar");
  std::size_t nSmall = 5;
  EXPECT_EQ(Base64Decode(szText, sizeof szText - 1, out, nSmall), 0);
}

// --- connecting --------------------------------------------------------------

TEST_F(Proxy, WithoutSettingsTheTargetIsReachedDirectly) {
  EXPECT_EQ(Connect(), 0);
  ExpectTunnel();
  // An incomplete file also means a direct connection.
  m_folder.Write("proxy.cfg", "proxy_type=https\n[https]\nserver=127.0.0.1\n");
  EXPECT_EQ(Connect(), 0);
  ExpectTunnel();
}

TEST_F(Proxy, DirectConnectionFailureAndBadTarget) {
  sockaddr_in closed = Loopback(m_echo.Port());
  {
    int nListen = platform::TcpListenLoopback(0, nullptr);
    sockaddr_in bound{};
    socklen_t nLen = sizeof bound;
    getsockname(nListen, reinterpret_cast<sockaddr*>(&bound), &nLen);
    closed.sin_port = bound.sin_port;
    platform::CloseSocket(nListen);
  }
  EXPECT_EQ(ProxyConnect(m_nSocket, &closed, sizeof closed, "proxy.cfg"), -2);
  EXPECT_EQ(m_nSocket, -1);
  EXPECT_EQ(ProxyConnect(m_nSocket, nullptr, 16, "proxy.cfg"), -1);
}

TEST_F(Proxy, Socks5WithCredentialsSendsTheFullUserName) {
  stProxyScript script;
  script.strUserName = std::string(40, 'n');
  script.strPassword = "s3cret";
  CTestProxy proxy(script);
  WriteConfig("socks5", proxy.Port(), "username=" + script.strUserName + "\npassword=s3cret\n");
  ASSERT_EQ(Connect(), 0);
  ExpectTunnel();
  const std::string strSent = proxy.Received().at(0);
  EXPECT_EQ(strSent.substr(0, 4), std::string("\x05\x02\x00\x02", 4));
  EXPECT_TRUE(Contains(strSent, std::string("\x01\x28", 2) + script.strUserName + "\x06s3cret"));
}

TEST_F(Proxy, Socks5MethodNoneSkipsTheCredentials) {
  stProxyScript script;
  script.nSocks5Method = 0;
  CTestProxy proxy(script);
  WriteConfig("socks5", proxy.Port(), "username=alice\npassword=s3cret\n");
  ASSERT_EQ(Connect(), 0);
  ExpectTunnel();
  EXPECT_FALSE(Contains(proxy.Received().at(0), "s3cret"));
}

TEST_F(Proxy, Socks5Refusals) {
  struct Case {
    int nMethod;
    const char* szPassword;
    int nResult;
  } cases[] = {{0xFF, "s3cret", -998}, {1, "s3cret", -998}, {2, "wrong", -996}};
  for (const Case& c : cases) {
    stProxyScript script;
    script.nSocks5Method = c.nMethod;
    script.strUserName = "alice";
    script.strPassword = "s3cret";
    CTestProxy proxy(script);
    WriteConfig("socks5", proxy.Port(), std::string("username=alice\npassword=") + c.szPassword + "\n");
    EXPECT_EQ(Connect(), c.nResult) << c.nMethod;
    EXPECT_EQ(m_nSocket, -1);
  }
}

TEST_F(Proxy, RepliesSplitOverTwoPacketsAreJoined) {
  for (ProxyKind kind : {ProxyKind::Socks5, ProxyKind::Socks4, ProxyKind::Http}) {
    stProxyScript script;
    script.kind = kind;
    script.bSplitReplies = true;
    script.strUserName = "alice";
    script.strPassword = "s3cret";
    script.httpReplies = {"HTTP/1.1 200 Connection established\r\n\r\n"};
    CTestProxy proxy(script);
    WriteConfig(kind == ProxyKind::Socks5 ? "socks5" : kind == ProxyKind::Socks4 ? "socks4" : "https", proxy.Port(),
                "username=alice\npassword=s3cret\n");
    ASSERT_EQ(Connect(), 0) << int(kind);
    ExpectTunnel();
  }
}

TEST_F(Proxy, Socks4GrantsAndRefuses) {
  stProxyScript script;
  script.kind = ProxyKind::Socks4;
  {
    CTestProxy proxy(script);
    WriteConfig("socks4", proxy.Port());
    ASSERT_EQ(Connect(), 0);
    ExpectTunnel();
    const std::string strSent = proxy.Received().at(0);
    ASSERT_EQ(strSent.size(), 9u);
    EXPECT_EQ(strSent.substr(0, 2), std::string("\x04\x01", 2));
    EXPECT_EQ((unsigned char)strSent[2] << 8 | (unsigned char)strSent[3], m_echo.Port());
    EXPECT_EQ(strSent.substr(4), std::string("\x7f\x00\x00\x01\x00", 5));
  }
  script.nSocks4Code = 91;
  CTestProxy refusing(script);
  WriteConfig("socks4", refusing.Port());
  EXPECT_EQ(Connect(), -2998);
  EXPECT_EQ(m_nSocket, -1);
}

TEST_F(Proxy, HttpConnectWithoutAuthentication) {
  stProxyScript script;
  script.kind = ProxyKind::Http;
  script.httpReplies = {"HTTP/1.1 200 Connection established\r\n\r\n"};
  CTestProxy proxy(script);
  WriteConfig("https", proxy.Port(), "username=alice\npassword=s3cret\n");
  ASSERT_EQ(Connect(), 0);
  ExpectTunnel();
  const std::string strExpected = "CONNECT 127.0.0.1:" + std::to_string(m_echo.Port()) +
                                  " HTTP/1.1\r\nAccept: */*\r\nContent-Type: text/html\r\n"
                                  "Proxy-Connection: Keep-Alive\r\nContent-length: 0\r\n\r\n";
  EXPECT_EQ(proxy.Received().at(0), strExpected);
}

TEST_F(Proxy, HttpSendsBasicCredentialsOnlyAfterA407AskingForThem) {
  stProxyScript script;
  script.kind = ProxyKind::Http;
  script.httpReplies = {"HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n\r\n",
                        "HTTP/1.1 403 Forbidden\r\n\r\n", "HTTP/1.1 200 OK\r\n\r\n"};
  CTestProxy proxy(script);
  WriteConfig("https", proxy.Port(), "username=alice\npassword=s3cret\n");
  ASSERT_EQ(Connect(), 0);
  ExpectTunnel();
  const std::vector<std::string> received = proxy.Received();
  ASSERT_EQ(received.size(), 3u);
  // The port-443 attempt comes on a new connection, still without credentials.
  EXPECT_TRUE(Contains(received[1], "CONNECT 127.0.0.1:443 HTTP/1.1\r\n"));
  EXPECT_FALSE(Contains(received[0] + received[1], "Proxy-Authorization"));
  EXPECT_TRUE(Contains(received[2], "CONNECT 127.0.0.1:" + std::to_string(m_echo.Port()) +
                                        " HTTP/1.1\r\nProxy-Authorization: Basic " + Base64("alice:s3cret") + "\r\n"));
}

TEST_F(Proxy, HttpNeverSendsBasicCredentialsUnasked) {
  for (const char* szFirst : {"HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Negotiate\r\n\r\n",
                              "HTTP/1.1 403 Forbidden\r\nX-Note: Proxy-Authenticate: Basic\r\n\r\n"}) {
    stProxyScript script;
    script.kind = ProxyKind::Http;
    script.httpReplies = {szFirst};
    CTestProxy proxy(script);
    WriteConfig("https", proxy.Port(), "username=alice\npassword=s3cret\n");
    EXPECT_EQ(Connect(), -1999);
    EXPECT_EQ(m_nSocket, -1);
    for (const std::string& strSent : proxy.Received()) {
      EXPECT_FALSE(Contains(strSent, "Basic"));
      EXPECT_FALSE(Contains(strSent, Base64("alice:s3cret")));
    }
  }
}

TEST_F(Proxy, HttpReplyFillingTheWholeBufferIsReadSafely) {
  stProxyScript script;
  script.kind = ProxyKind::Http;
  std::string strReply = "HTTP/1.1 200 OK\r\nX-Pad: ";
  strReply.resize(1024, 'a');
  std::string strRefusal = "HTTP/1.1 407 x\r\nProxy-Authenticate: Basic ";
  strRefusal.resize(1024, 'b');
  script.httpReplies = {strRefusal, strReply};
  CTestProxy proxy(script);
  WriteConfig("https", proxy.Port());
  EXPECT_EQ(Connect(), 0);
  EXPECT_EQ(proxy.Received().size(), 2u);
}

// A scripted NTLM exchange: the negotiate token, then an answer naming the
// challenge it was given.
struct ScriptedNtlm {
  static inline bool s_bAvailable = true;
  static inline std::vector<std::string> s_challenges;
  static inline std::string s_strIdentity;
  class CAuth : public INtlmAuth {
   public:
    bool Begin(const char* szUser, const char* szDomain, const char* szPassword, const char*) override {
      s_strIdentity = std::string(szDomain) + "\\" + szUser + ":" + szPassword;
      return s_bAvailable;
    }
    bool NextToken(const unsigned char* pIn, std::size_t nIn, unsigned char* pOut, std::size_t& nOut) override {
      std::string strToken = "NEGOTIATE";
      if (pIn != nullptr) {
        s_challenges.emplace_back(reinterpret_cast<const char*>(pIn), nIn);
        if (s_challenges.back().compare(0, 9, "CHALLENGE") != 0) return false;
        strToken = "AUTHENTICATE";
      }
      std::memcpy(pOut, strToken.data(), strToken.size());
      nOut = strToken.size();
      return true;
    }
    void End() override {}
  };
  static std::unique_ptr<INtlmAuth> Create() { return std::make_unique<CAuth>(); }
  static void Reset(bool bAvailable) {
    s_bAvailable = bAvailable;
    s_challenges.clear();
    s_strIdentity.clear();
  }
};

std::unique_ptr<INtlmAuth> NoNtlm() {
  ScriptedNtlm::Reset(false);
  return ScriptedNtlm::Create();
}

constexpr const char* kAskNtlm = "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: NTLM\r\n\r\n";

TEST_F(Proxy, HttpNtlmAnswersTheChallenge) {
  ScriptedNtlm::Reset(true);
  SetNtlmAuthFactory(&ScriptedNtlm::Create);
  stProxyScript script;
  script.kind = ProxyKind::Http;
  script.httpReplies = {kAskNtlm, kAskNtlm,
                        "HTTP/1.1 407 x\r\nProxy-Authenticate: NTLM " + Base64("CHALLENGE-1") + "\r\n\r\n",
                        "HTTP/1.1 200 OK\r\n\r\n"};
  CTestProxy proxy(script);
  WriteConfig("https", proxy.Port(), "username=" + std::string(70, 'u') + "\npassword=s3cret\ndomain=CORP\n");
  ASSERT_EQ(Connect(), 0);
  ExpectTunnel();
  EXPECT_EQ(ScriptedNtlm::s_strIdentity, "CORP\\" + std::string(63, 'u') + ":s3cret");
  EXPECT_EQ(ScriptedNtlm::s_challenges, std::vector<std::string>{"CHALLENGE-1"});
  const std::vector<std::string> received = proxy.Received();
  ASSERT_EQ(received.size(), 3u) << "the Basic attempts are skipped: the proxy did not ask for Basic";
  const std::string strPort = std::to_string(m_echo.Port());
  EXPECT_TRUE(Contains(received[2], "CONNECT 127.0.0.1:443 HTTP/1.1\r\nHost: 127.0.0.1:443\r\nProxy-Authorization: NTLM " +
                                        Base64("NEGOTIATE") + "\r\n"));
  EXPECT_TRUE(Contains(received[2], "CONNECT 127.0.0.1:" + strPort + " HTTP/1.1\r\nHost: 127.0.0.1:" + strPort +
                                        "\r\nProxy-Authorization: NTLM " + Base64("AUTHENTICATE") + "\r\n"));
  EXPECT_FALSE(Contains(received[2], "s3cret"));
}

TEST_F(Proxy, HttpNtlmFailuresEndInTheHttpFailure) {
  struct Case {
    bool bAvailable;
    std::string strChallengeReply;
    int nConnections;    // connections the proxy saw
    int nChallengeCalls; // challenges handed to the authenticator
  } cases[] = {
      {false, "", 2, 0},
      {true, kAskNtlm, 4, 0},
      {true, "HTTP/1.1 407 x\r\nProxy-Authenticate: NTLM !!!!\r\n\r\n", 4, 0},
      {true, "HTTP/1.1 407 x\r\nProxy-Authenticate: NTLM " + Base64("garbage") + "\r\n\r\n", 4, 2},
      {true, "", 4, 0},
  };
  for (const Case& c : cases) {
    ScriptedNtlm::Reset(c.bAvailable);
    SetNtlmAuthFactory(&ScriptedNtlm::Create);
    stProxyScript script;
    script.kind = ProxyKind::Http;
    script.httpReplies = {kAskNtlm, kAskNtlm, c.strChallengeReply, c.strChallengeReply};
    if (c.strChallengeReply.empty()) script.httpReplies.resize(2);
    CTestProxy proxy(script);
    WriteConfig("https", proxy.Port(), "username=alice\npassword=s3cret\n");
    EXPECT_EQ(Connect(), -1999) << c.strChallengeReply;
    EXPECT_EQ(m_nSocket, -1);
    EXPECT_EQ(proxy.Received().size(), std::size_t(c.nConnections)) << c.strChallengeReply;
    EXPECT_EQ(int(ScriptedNtlm::s_challenges.size()), c.nChallengeCalls) << c.strChallengeReply;
  }
}

// The system's NTLM against a proxy that sends a well-formed challenge.
#ifdef MV_COUNTING_GSS
// Our own acquire and release calls pair up on every path of the exchange,
// whichever step fails. What the system's mechanism keeps beyond them (it
// allocates on each credential and never frees it) is its own: the leak
// sanitizer is told so in tools/lsan.supp.
TEST_F(Proxy, NtlmReleasesWhatItAcquiresOnEveryPath) {
  std::unique_ptr<INtlmAuth> pFirst = CreateGssNtlmAuth(MV_COUNTING_GSS);
  ASSERT_NE(pFirst, nullptr);
  void* pLibrary = dlopen(MV_COUNTING_GSS, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(pLibrary, nullptr);
  auto reset = reinterpret_cast<void (*)(int)>(dlsym(pLibrary, "counting_gss_reset"));
  auto live = reinterpret_cast<void (*)(int*)>(dlsym(pLibrary, "counting_gss_live"));
  ASSERT_TRUE(reset && live);
  auto liveNow = [&] {
    int n[4] = {};
    live(n);
    return std::vector<int>(n, n + 4);
  };
  const unsigned char challenge[12] = {'N', 'T', 'L', 'M', 'S', 'S', 'P', 0, 2, 0, 0, 0};
  // Steps: 1 import user, 2 import target, 3 acquire, 4 first token, 5 answer.
  for (int nFail = 0; nFail <= 5; ++nFail) {
    for (bool bEndByDestructor : {false, true}) {
      reset(nFail);
      std::unique_ptr<INtlmAuth> pAuth = CreateGssNtlmAuth(MV_COUNTING_GSS);
      unsigned char token[kNtlmTokenSize];
      std::size_t n = 0;
      if (pAuth->Begin("alice", "CORP", "s3cret", "127.0.0.1")) {
        EXPECT_EQ(liveNow(), (std::vector<int>{2, 1, 0, 0})) << nFail;
        if (pAuth->NextToken(nullptr, 0, token, n)) pAuth->NextToken(challenge, sizeof challenge, token, n);
        EXPECT_EQ(liveNow()[3], 0) << "a token buffer kept, failing at " << nFail;
      }
      // A second Begin drops what the first one holds.
      if (nFail == 0) {
        reset(0);
        EXPECT_TRUE(pAuth->Begin("bob", "", "x", "127.0.0.1"));
        EXPECT_EQ(liveNow(), (std::vector<int>{2, 1, 0, 0}));
      }
      if (bEndByDestructor) {
        pAuth.reset();
      } else {
        pAuth->End();
      }
      EXPECT_EQ(liveNow(), (std::vector<int>{0, 0, 0, 0})) << "failing at " << nFail;
    }
  }
  dlclose(pLibrary);
}
#endif

// A type 2 message: flags unicode, NTLM, always-sign, extended security,
// target info, 128-bit, 56-bit and the target type (domain by default);
// target name "CORP" unless another is given; target info naming the
// domain and the server, then the end entry.
constexpr std::uint32_t kTargetTypeDomain = 0x00010000, kTargetTypeServer = 0x00020000;
std::string NtlmChallenge(std::uint32_t nTargetType = kTargetTypeDomain,
                          const std::string& strName = std::string("C\0O\0R\0P\0", 8)) {
  std::string strChallenge("NTLMSSP\0", 8);
  auto put32 = [](std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char(v >> (8 * i));
  };
  auto put16 = [](std::string& s, std::uint16_t v) { s += char(v), s += char(v >> 8); };
  const std::string strDomain("C\0O\0R\0P\0", 8);
  std::string strInfo;
  put16(strInfo, 2), put16(strInfo, 8), strInfo += strDomain;
  put16(strInfo, 1), put16(strInfo, 4), strInfo += std::string("P\0X\0", 4);
  put32(strInfo, 0);
  put32(strChallenge, 2);
  const auto nName = std::uint16_t(strName.size());
  put16(strChallenge, nName), put16(strChallenge, nName), put32(strChallenge, 56);
  put32(strChallenge, 0x00000001 | 0x00000200 | 0x00008000 | 0x00080000 | 0x00800000 | nTargetType | 0x20000000 |
                          0x80000000 | 0x00000004);
  strChallenge += std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  strChallenge += std::string(8, '\0');
  put16(strChallenge, std::uint16_t(strInfo.size())), put16(strChallenge, std::uint16_t(strInfo.size()));
  put32(strChallenge, 56 + nName);
  strChallenge += std::string(8, '\0');  // version
  return strChallenge + strName + strInfo;
}

bool SystemNtlmAvailable() {
  std::unique_ptr<INtlmAuth> pProbe = CreateSystemNtlmAuth();
  const bool bAvailable = pProbe && pProbe->Begin("alice", "CORP", "s3cret", "127.0.0.1");
  if (pProbe) pProbe->End();
  return bAvailable;
}

TEST_F(Proxy, SystemNtlmProducesTheAuthenticateMessage) {
  SetNtlmAuthFactory(nullptr);
  std::unique_ptr<INtlmAuth> pProbe = CreateSystemNtlmAuth();
  const bool bAvailable = pProbe && pProbe->Begin("alice", "CORP", "s3cret", "127.0.0.1");
  if (pProbe) pProbe->End();
  if (!bAvailable) GTEST_SKIP() << "the GSSAPI NTLM mechanism is not installed here";
  // An empty password is refused before the mechanism is asked (whose own
  // refusal would leak, which the sanitizer build would see).
  EXPECT_FALSE(pProbe->Begin("alice", "CORP", "", "127.0.0.1"));
  pProbe->End();

  const std::string strChallenge = NtlmChallenge();

  stProxyScript script;
  script.kind = ProxyKind::Http;
  script.httpReplies = {kAskNtlm, kAskNtlm,
                        "HTTP/1.1 407 x\r\nProxy-Authenticate: NTLM " + Base64(strChallenge) + "\r\n\r\n",
                        "HTTP/1.1 200 OK\r\n\r\n"};
  CTestProxy proxy(script);
  WriteConfig("https", proxy.Port(), "username=alice\npassword=s3cret\ndomain=CORP\n");
  ASSERT_EQ(Connect(), 0);
  ExpectTunnel();
  const std::string strSent = proxy.Received().at(2);
  const std::string strMarker = "Proxy-Authorization: NTLM ";
  std::vector<std::string> tokens;
  for (std::size_t nAt = strSent.find(strMarker); nAt != std::string::npos; nAt = strSent.find(strMarker, nAt + 1)) {
    const std::size_t nStart = nAt + strMarker.size();
    const std::string strText = strSent.substr(nStart, strSent.find("\r\n", nStart) - nStart);
    unsigned char token[1024];
    std::size_t n = sizeof token;
    ASSERT_EQ(Base64Decode(strText.data(), strText.size(), token, n), 1);
    tokens.emplace_back(reinterpret_cast<char*>(token), n);
  }
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].substr(0, 9), std::string("NTLMSSP\0\x01", 9));
  EXPECT_EQ(tokens[1].substr(0, 9), std::string("NTLMSSP\0\x03", 9));
  EXPECT_TRUE(Contains(tokens[1], std::string("a\0l\0i\0c\0e\0", 10)));
  EXPECT_FALSE(Contains(tokens[1], "s3cret"));
}

// A challenge whose flags name a domain or server target but whose target
// name is empty is refused before the system's mechanism sees it (which
// crashes on it): the attempts fail as any failed authentication does, and
// no answer is sent. With a name, or without a target type, it is answered.
TEST_F(Proxy, SystemNtlmRefusesATargetTypeWithoutTargetName) {
  SetNtlmAuthFactory(nullptr);
  if (!SystemNtlmAvailable()) GTEST_SKIP() << "the GSSAPI NTLM mechanism is not installed here";
  struct Case {
    std::uint32_t nTargetType;
    std::string strName;
    bool bAnswered;
  } cases[] = {
      {kTargetTypeDomain, "", false},
      {kTargetTypeServer, "", false},
      {kTargetTypeDomain | kTargetTypeServer, "", false},
      {0, "", true},
      {kTargetTypeServer, std::string("P\0X\0", 4), true},
      {kTargetTypeDomain, std::string("\0\0", 2), true},
  };
  auto answers = [](const std::string& strConnection) {
    int n = 0;
    for (std::size_t nAt = strConnection.find("Proxy-Authorization: NTLM "); nAt != std::string::npos;
         nAt = strConnection.find("Proxy-Authorization: NTLM ", nAt + 1)) {
      ++n;
    }
    return n - 1;  // the first is the negotiate token
  };
  for (const Case& c : cases) {
    const std::string strAsk = "HTTP/1.1 407 x\r\nProxy-Authenticate: NTLM " +
                               Base64(NtlmChallenge(c.nTargetType, c.strName)) + "\r\n\r\n";
    stProxyScript script;
    script.kind = ProxyKind::Http;
    script.httpReplies = {kAskNtlm, kAskNtlm, strAsk, c.bAnswered ? "HTTP/1.1 200 OK\r\n\r\n" : strAsk};
    CTestProxy proxy(script);
    WriteConfig("https", proxy.Port(), "username=alice\npassword=s3cret\ndomain=CORP\n");
    EXPECT_EQ(Connect(), c.bAnswered ? 0 : -1999) << c.nTargetType;
    const std::vector<std::string> received = proxy.Received();
    ASSERT_EQ(received.size(), c.bAnswered ? 3u : 4u) << c.nTargetType;
    for (std::size_t i = 2; i < received.size(); ++i) EXPECT_EQ(answers(received[i]), c.bAnswered ? 1 : 0) << c.nTargetType;
    platform::CloseSocket(m_nSocket);
    m_nSocket = -1;
  }
}

long long MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
}

TEST_F(Proxy, SilentProxiesRunIntoTheReceiveTimeLimit) {
  SetProxyTimeouts(500, 60);
  struct Case {
    ProxyKind kind;
    const char* szSection;
    int nResult;
  } cases[] = {{ProxyKind::Socks5, "socks5", -998}, {ProxyKind::Socks4, "socks4", -2998}, {ProxyKind::Http, "https", -1999}};
  for (const Case& c : cases) {
    stProxyScript script;
    script.kind = c.kind;
    script.bSilent = true;
    CTestProxy proxy(script);
    WriteConfig(c.szSection, proxy.Port());
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(Connect(), c.nResult) << c.szSection;
    EXPECT_LT(MsSince(t0), 1500) << c.szSection;
  }
}

TEST_F(Proxy, UnreachableProxyRunsIntoTheConnectTimeLimit) {
  // A listener whose queue is full drops further connection requests, so a
  // connect to it waits until its time runs out.
  const int nListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(nListen, 0);
  sockaddr_in addr = Loopback(0);
  ASSERT_EQ(bind(nListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(nListen, 0), 0);
  socklen_t nLen = sizeof addr;
  getsockname(nListen, reinterpret_cast<sockaddr*>(&addr), &nLen);
  std::vector<int> fillers;
  for (int i = 0; i < 8; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(fd);
  }
  SetProxyTimeouts(100, 100);
  WriteConfig("socks5", ntohs(addr.sin_port));
  const auto t0 = std::chrono::steady_clock::now();
  const int nResult = Connect();
  const long long nElapsed = MsSince(t0);
  for (int fd : fillers) close(fd);
  close(nListen);
  EXPECT_EQ(nResult, -1000);
  EXPECT_GE(nElapsed, 90);
  EXPECT_LT(nElapsed, 1500);
}

}  // namespace
