// The version check: "update.cfg", server texts, the executable's version
// record, and the query against loopback update servers, directly and
// through each test proxy.
#include "login/version/VersionCheck.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/ByteReader.h"
#include "framework/Unscrambler.h"
#include "login/proxy/Proxy.h"
#include "login/version/VersionTexts.h"
#include "platform/Files.h"
#include "tests/support/HostTest.h"
#include "peers/TestProxy.h"
#include "peers/UpdateServer.h"

namespace {

using testsupport::CUpdateServer;
using testsupport::stUpdateAddrGroup;
using testsupport::stUpdateReply;

std::string Key(const char* szScrambled) { return UnscrambleText(szScrambled); }
std::string ServerKey(int n) { return Key(version_texts::kKeyServerPrefix) + std::to_string(n); }

std::uint32_t Be32(const std::string& s, std::size_t nOffset) {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(s[nOffset + i]);
  return n;
}

// A version record as the executable's resources hold it: signature,
// structure version 1.0, file version high and low halves.
std::string VersionRecord(std::uint32_t nHigh, std::uint32_t nLow, std::uint32_t nStruct = 0x00010000) {
  std::string s;
  for (std::uint32_t n : {0xFEEF04BDu, nStruct, nHigh, nLow, 0u, 0u})
    for (int i = 0; i < 4; ++i) s += static_cast<char>(n >> (8 * i));
  return s;
}

class VersionCheckTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    SetVersionQueryTimeout(300);
    SetProxyTimeouts(1000, 1000);
  }
  void TearDown() override {
    SetVersionQueryTimeout(10000);
    SetProxyTimeouts(10000, 10000);
    HostTest::TearDown();
  }
  void WriteSettings(const std::string& strVersion, const std::vector<std::string>& servers, int nPort = 0) {
    std::string s = Key(version_texts::kKeyVersion) + "=" + strVersion + "\n";
    if (nPort) s += Key(version_texts::kKeyPort) + "=" + std::to_string(nPort) + "\n";
    for (std::size_t i = 0; i < servers.size(); ++i) s += ServerKey(static_cast<int>(i)) + "=" + servers[i] + "\n";
    m_folder.Write(kUpdateSettingsFile, s);
  }
  static std::string Reply(std::uint32_t nLatest, const std::string& strText1 = "new version") {
    stUpdateReply r;
    r.nCode = 7;
    r.nLatestVersion = nLatest;
    r.strText1 = strText1;
    return testsupport::UpdateReplyBytes(r);
  }
};

TEST_F(VersionCheckTest, SettingsFile) {
  stUpdateSettings settings;
  EXPECT_EQ(ReadUpdateSettings(settings), -1) << "no update.cfg";

  // A 300-character line is dropped whole: its tail names no server.
  const std::string strLong = "x=" + std::string(290, 'a') + ServerKey(7) + "=10.0.0.7";
  m_folder.Write(kUpdateSettingsFile, " " + Key(version_texts::kKeyVersion) + " = 1.2.300.4 \r\n" +
                                          Key(version_texts::kKeyPort) + "=70000\r\n" + ServerKey(0) +
                                          "=a.example\n" + ServerKey(199) + "= b.example:81\n" + ServerKey(200) +
                                          "=c.example\n" + ServerKey(3) + "=\nno equals sign\n=d.example\n" +
                                          Key(version_texts::kKeyServerPrefix) + "x=e.example\n" + strLong + "\n");
  ASSERT_EQ(ReadUpdateSettings(settings), 1);
  EXPECT_EQ(settings.nVersion, (1u << 24) | (2u << 16) | (44u << 8) | 4u) << "parts keep their low 8 bits";
  EXPECT_EQ(settings.nPort, 70000 & 0xFFFF);
  EXPECT_EQ(std::set<std::string>(settings.servers.begin(), settings.servers.end()),
            (std::set<std::string>{"a.example", "b.example:81"}));

  m_folder.Write(kUpdateSettingsFile, Key(version_texts::kKeyVersion) + "=1.0.0.0\n" + ServerKey(200) + "=x\n");
  EXPECT_EQ(ReadUpdateSettings(settings), -1) << "no usable server";
  EXPECT_TRUE(settings.servers.empty());
}

TEST_F(VersionCheckTest, ServerTexts) {
  struct Case {
    std::string strServer;
    bool bOk;
    const char* szAddr;
    int nPort;
  } cases[] = {
      {"127.0.0.9", true, "127.0.0.9", 4000},
      {"127.0.0.9:7000", true, "127.0.0.9", 7000},
      {"127.0.0.9:", true, "127.0.0.9", 4000},
      {"localhost:81", true, "127.0.0.1", 81},
      {":81", false, "", 0},
      {"127.0.0.9:99999", false, "", 0},
      {"127.0.0.9:12ab", false, "", 0},
      {std::string(125, '1') + ":81", false, "", 0},
  };
  for (const Case& c : cases) {
    sockaddr_in addr{};
    ASSERT_EQ(ResolveUpdateServer(c.strServer.c_str(), 4000, addr), c.bOk) << c.strServer;
    if (!c.bOk) continue;
    char sz[INET_ADDRSTRLEN];
    EXPECT_STREQ(inet_ntop(AF_INET, &addr.sin_addr, sz, sizeof sz), c.szAddr) << c.strServer;
    EXPECT_EQ(ntohs(addr.sin_port), c.nPort) << c.strServer;
  }
}

TEST_F(VersionCheckTest, ExecutableVersionRecord) {
  const char* szExe = UnscrambleText(version_texts::kExeVersionPath);
  EXPECT_EQ(PackedExeVersion(szExe), 0u) << "no file";
  m_folder.Write(szExe, "MZ no resources at all");
  EXPECT_EQ(PackedExeVersion(szExe), 0u);
  // 1.2.3.4, after a record of another structure version and a cut one.
  m_folder.Write(szExe, "MZ" + VersionRecord(0x00090009, 0x00090009, 0x00020000) + std::string(7, '\0') +
                            VersionRecord((1u << 16) | 2u, (3u << 16) | 4u));
  EXPECT_EQ(PackedExeVersion(szExe), 102003004u);
  m_folder.Write(szExe, "MZ" + VersionRecord(0x00630063, 0xFFFFFFFF).substr(0, 12));
  EXPECT_EQ(PackedExeVersion(szExe), 0u);
  // The packing wraps in 32 bits.
  m_folder.Write(szExe, VersionRecord(0xFFFFFFFF, 0xFFFFFFFF));
  EXPECT_EQ(PackedExeVersion(szExe), static_cast<std::uint32_t>(65535u * 100000000ull + 65535u * 1000000u +
                                                                65535u * 1000u + 65535u));
}

TEST_F(VersionCheckTest, QuerySendsTheRequestAndKeepsTheReply) {
  stUpdateReply r;
  r.nCode = 101;
  r.nValues[0] = -5;
  r.nValues[1] = 6;
  r.nValues[2] = 7;
  r.nLatestVersion = 0x01020305;
  r.strText1 = "client 1.2.3.5";
  r.strText2 = "notes";
  r.nAddrs[0] = testsupport::NetworkAddr("10.1.1.1");
  r.nPorts[0] = 1001;
  r.nAddrs[1] = testsupport::NetworkAddr("10.2.2.2");
  r.nPorts[1] = 1002;
  r.nAddrs[2] = testsupport::NetworkAddr("10.3.3.3");
  r.nPorts[2] = 1003;
  r.entries = {{1001, 11}, {5, 55}, {1001, 12}};
  // Group 1 replaces address 1; group 2 is absent; group 3 does not resolve.
  r.strAfterList = testsupport::UpdateAddrRecord({1, "127.0.0.21", 2001}, {0, "127.0.0.22", 2002}, {1, ":x", 2003}) +
                   testsupport::UpdateAddrRecord({0, "", 0}, {0, "", 0}, {1, "127.0.0.23", 2003});
  CUpdateServer server(testsupport::UpdateReplyBytes(r));
  m_folder.Write(UnscrambleText(version_texts::kExeVersionPath), VersionRecord((1u << 16) | 2u, (3u << 16) | 4u));
  WriteSettings("1.2.3.4", {server.Address()});

  ASSERT_EQ(QueryVersion(0xAB), 1);
  const std::vector<std::string> queries = server.Queries();
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(Be32(queries[0], 0), 0x01020304u);
  EXPECT_EQ(Be32(queries[0], 4), 1u);
  EXPECT_EQ(Be32(queries[0], 8), 10000u);
  EXPECT_EQ(Be32(queries[0], 12), 0xABu);
  EXPECT_EQ(Be32(queries[0], 16), 102003004u);

  const stVersionAck& ack = VersionAck();
  EXPECT_EQ(ack.nCode, 101);
  EXPECT_EQ(ack.nValue1, -5);
  EXPECT_EQ(ack.nValue2, 6);
  EXPECT_EQ(ack.nValue3, 7);
  EXPECT_EQ(ack.nLatestVersion, 0x01020305u);
  EXPECT_STREQ(ack.szText1, "client 1.2.3.5");
  EXPECT_STREQ(ack.szText2, "notes");
  EXPECT_EQ(ack.servers[0].nAddr, testsupport::NetworkAddr("127.0.0.21"));
  EXPECT_EQ(ack.servers[0].nPort, 2001);
  EXPECT_EQ(ack.servers[1].nAddr, testsupport::NetworkAddr("10.2.2.2"));
  EXPECT_EQ(ack.servers[1].nPort, 1002);
  EXPECT_EQ(ack.servers[2].nAddr, testsupport::NetworkAddr("127.0.0.23")) << "the second record's group 3";
  EXPECT_EQ(ack.servers[2].nPort, 2003);
  EXPECT_EQ(ack.nListLen, 24);
  EXPECT_EQ(ack.list[1].nType, 5);
  EXPECT_EQ(ack.list[1].nValue, 55);
  EXPECT_TRUE(IsUpdateOffered());

  // The block the updater reads: host order at the record's offsets.
  unsigned char block[kVersionAckSize];
  PackVersionAck(ack, block);
  const CByteReader packed(block, sizeof block);
  EXPECT_EQ(packed.I32(4), -5);
  EXPECT_EQ(packed.U32(12), 0x01020305u);
  EXPECT_EQ(packed.I32(20), 14);
  EXPECT_EQ(packed.Text(24, 80), "client 1.2.3.5");
  EXPECT_EQ(packed.U32(188), testsupport::NetworkAddr("127.0.0.21"));
  EXPECT_EQ(packed.I32(192), 2001);
  EXPECT_EQ(packed.I32(212), 24);
  EXPECT_EQ(packed.I32(216 + 16), 1001);
  EXPECT_EQ(packed.I32(220 + 16), 12);
}

TEST_F(VersionCheckTest, UpdateIsOfferedOnlyForANewerVersionWithAText) {
  struct Case {
    std::uint32_t nLatest;
    std::string strText;
    bool bOffered;
  } cases[] = {{0x01020305, "new", true}, {0x01020304, "new", false}, {0x01020303, "new", false},
               {0xFF000000, "", false}, {0xFF000000, std::string(1, '\0') + "hidden", false}};
  for (const Case& c : cases) {
    CUpdateServer server(Reply(c.nLatest, c.strText));
    WriteSettings("1.2.3.4", {server.Address()});
    ASSERT_EQ(QueryVersion(0), 1);
    EXPECT_EQ(IsUpdateOffered(), c.bOffered) << c.nLatest << " " << c.strText;
  }
  platform::DeleteFile(kUpdateSettingsFile);
  EXPECT_EQ(QueryVersion(0), -1);
  EXPECT_FALSE(IsUpdateOffered()) << "no reply, no offer";
}

TEST_F(VersionCheckTest, HostileRepliesAreReadWithinTheBlock) {
  stUpdateReply longTexts;
  longTexts.nCode = 3;
  longTexts.strText1 = std::string(80, 'A');
  longTexts.strText2 = std::string(80, 'B');
  longTexts.nLen1 = 0x7FFFFFFF;
  longTexts.nLen2 = 5;

  // 250 entries announced: 128 whole entries are kept, the rest is read
  // past, and only the kept entries' address records are read.
  stUpdateReply longList;
  longList.nCode = 101;
  for (int i = 0; i < 250; ++i) longList.entries.push_back({i == 3 ? 1001 : i, i});
  longList.strAfterList = testsupport::UpdateAddrRecord({1, "127.0.0.31", 3001});

  // 13 bytes: one whole entry.
  stUpdateReply oddList;
  oddList.nCode = 101;
  oddList.entries = {{4, 40}, {1001, 0}};
  oddList.nListLen = 13;
  oddList.nAddrs[0] = testsupport::NetworkAddr("10.9.9.9");

  // No list: what follows is not read, the head's addresses stay.
  stUpdateReply emptyList = oddList;
  emptyList.nListLen = 0;
  emptyList.strAfterList = testsupport::UpdateAddrRecord({1, "127.0.0.32", 3002});

  {
    CUpdateServer server(testsupport::UpdateReplyBytes(longTexts));
    WriteSettings("1.0.0.0", {server.Address()});
    ASSERT_EQ(QueryVersion(0), 1);
    EXPECT_EQ(std::string(VersionAck().szText1), std::string(79, 'A'));
    EXPECT_EQ(std::string(VersionAck().szText2), "BBBBB");
  }
  {
    CUpdateServer server(testsupport::UpdateReplyBytes(longList));
    WriteSettings("1.0.0.0", {server.Address()});
    ASSERT_EQ(QueryVersion(0), 1);
    EXPECT_EQ(VersionAck().nListLen, 1024);
    EXPECT_EQ(VersionAck().list[127].nValue, 127);
    EXPECT_EQ(VersionAck().servers[0].nAddr, testsupport::NetworkAddr("127.0.0.31"));
  }
  {
    // The 5 bytes after the whole entry are read with the list but kept as
    // no entry: the cut entry's address record is not waited for.
    CUpdateServer server(testsupport::UpdateReplyBytes(oddList));
    WriteSettings("1.0.0.0", {server.Address()});
    ASSERT_EQ(QueryVersion(0), 1);
    EXPECT_EQ(VersionAck().nListLen, 8);
    EXPECT_EQ(VersionAck().list[0].nValue, 40);
    EXPECT_EQ(VersionAck().list[1].nType, 0);
  }
  {
    CUpdateServer server(testsupport::UpdateReplyBytes(emptyList));
    WriteSettings("1.0.0.0", {server.Address()});
    ASSERT_EQ(QueryVersion(0), 1);
    EXPECT_EQ(VersionAck().nListLen, 0);
    EXPECT_EQ(VersionAck().servers[0].nAddr, testsupport::NetworkAddr("10.9.9.9"));
  }
}

TEST_F(VersionCheckTest, FailingServersAreTriedFivePassesOver) {
  SetVersionQueryTimeout(60);
  const std::string strGood = Reply(0x02000000);
  CUpdateServer silent(strGood, true);
  CUpdateServer cut(strGood.substr(0, 100));
  stUpdateReply noAddr;
  noAddr.nCode = 101;
  noAddr.entries = {{1001, 1}};  // its address record never comes
  CUpdateServer missingRecord(testsupport::UpdateReplyBytes(noAddr));
  WriteSettings("1.0.0.0", {silent.Address(), cut.Address(), missingRecord.Address(), "127.0.0.1:1"});
  EXPECT_EQ(QueryVersion(0), -1);
  EXPECT_EQ(silent.Connections(), 5);
  EXPECT_EQ(cut.Connections(), 5);
  EXPECT_EQ(missingRecord.Connections(), 5);

  // One good server among failing ones is found in the first pass.
  CUpdateServer good(strGood);
  WriteSettings("1.0.0.0", {cut.Address(), good.Address(), "127.0.0.1:1"});
  EXPECT_EQ(QueryVersion(0), 1);
  EXPECT_EQ(good.Connections(), 1);
  EXPECT_LE(cut.Connections(), 6);
  EXPECT_EQ(VersionAck().nLatestVersion, 0x02000000u);
}

TEST_F(VersionCheckTest, QueryThroughEachProxy) {
  using testsupport::ProxyKind;
  struct Case {
    const char* szName;
    ProxyKind kind;
    const char* szSection;
    std::vector<std::string> httpReplies;
  } cases[] = {
      {"socks4", ProxyKind::Socks4, "socks4", {}},
      {"socks5", ProxyKind::Socks5, "socks5", {}},
      {"http",
       ProxyKind::Http,
       "https",
       {"HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n\r\n",
        "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n\r\n",
        "HTTP/1.1 200 Connection established\r\n\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    CUpdateServer server(Reply(0x05000000));
    testsupport::stProxyScript script;
    script.kind = c.kind;
    script.httpReplies = c.httpReplies;
    if (c.kind == ProxyKind::Socks5) {
      script.strUserName = "alice";
      script.strPassword = "pa ss";
    }
    testsupport::CTestProxy proxy(script);
    m_folder.Write(kProxySettingsFile, std::string("proxy_type=") + c.szSection + "\n[" + c.szSection +
                                           "]\nserver=127.0.0.1\nport=" + std::to_string(proxy.Port()) +
                                           "\nusername=alice\npassword=pa ss\n");
    WriteSettings("1.0.0.0", {"127.0.0.1"}, server.Port());
    ASSERT_EQ(QueryVersion(9), 1);
    EXPECT_EQ(VersionAck().nLatestVersion, 0x05000000u);
    ASSERT_EQ(server.Queries().size(), 1u);
    EXPECT_EQ(Be32(server.Queries()[0], 12), 9u);
    const std::vector<std::string> handshakes = proxy.Received();
    ASSERT_FALSE(handshakes.empty());
    const std::string& strLast = handshakes.back();
    if (c.kind == ProxyKind::Socks5) {
      EXPECT_NE(strLast.find(std::string("\x01\x05" "alice\x05" "pa ss", 13)), std::string::npos);
    } else if (c.kind == ProxyKind::Http) {
      ASSERT_EQ(handshakes.size(), 3u);
      EXPECT_EQ((handshakes[0] + handshakes[1]).find("Proxy-Authorization"), std::string::npos);
      EXPECT_NE(strLast.find("Proxy-Authorization: Basic "), std::string::npos);
    } else {
      EXPECT_EQ(strLast.size(), 9u);
      EXPECT_EQ(strLast[0], 4);
    }
  }
}

}  // namespace
