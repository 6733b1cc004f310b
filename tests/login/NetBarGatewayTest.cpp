#include "login/gateway/NetBarGateway.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Socket.h"
#include "peers/NetBarPeer.h"
#include "tests/support/TempClientFolder.h"

namespace {

using testsupport::CNetBarPeer;
using testsupport::stNetBarAnswer;

const char kFrameKey[] = "TestFrameKey0123";
const char kLevelKey[] = "TestLevelKey4567";
const unsigned char* Key(const char* sz) { return reinterpret_cast<const unsigned char*>(sz); }

constexpr unsigned kReplyCapacity = 512;
constexpr unsigned char kCanary = 0xC5;

// A port that was just given up, so nothing listens there.
int ClosedPort() {
  int nPort = 0;
  const int fd = platform::TcpListenLoopback(0, &nPort);
  platform::CloseSocket(fd);
  return nPort;
}

// Sets an environment variable for one test and puts the old value back.
class CEnvVar {
 public:
  CEnvVar(const char* szName, const char* szValue) : m_strName(szName) {
    if (const char* szOld = std::getenv(szName)) m_old = szOld;
    if (szValue) {
      setenv(szName, szValue, 1);
    } else {
      unsetenv(szName);
    }
  }
  ~CEnvVar() {
    if (m_old) {
      setenv(m_strName.c_str(), m_old->c_str(), 1);
    } else {
      unsetenv(m_strName.c_str());
    }
  }

 private:
  std::string m_strName;
  std::optional<std::string> m_old;
};

// What one call gave back, with the reply's bytes and whether anything was
// written past the capacity the call was given.
struct stOutcome {
  int nResult = 0;
  unsigned nReplyLen = 0;
  std::string strReply;
  std::string strErr;
  int nValue = 0;
  int nKind = 0;
  bool bRestCleared = true;
  bool bCanaryIntact = true;
};

class NetBarGateway : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_peer.Start());
    m_settings.strServerFile = m_folder.Path() + "/sys_svr.conf";
    m_settings.nTimeoutMs = 2000;
    m_settings.strHost = "127.0.0.1";
    m_settings.nPort = m_peer.Port();
    std::memcpy(m_settings.frameKey, kFrameKey, 16);
    std::memcpy(m_settings.levelKey, kLevelKey, 16);
  }

  std::unique_ptr<CNetBarGateway> Gateway() { return std::make_unique<CNetBarGateway>(m_settings); }

  stOutcome Query(CNetBarGateway& gateway, unsigned nCapacity = kReplyCapacity, const char* szAddr = "10.1.2.3") {
    std::vector<unsigned char> reply(nCapacity + 16, kCanary);
    char szErr[kNetBarErrTextSize] = {};
    stOutcome out;
    out.nReplyLen = nCapacity;
    out.nResult = gateway.Query(kNetBarLevelOp, 123456, szAddr, reply.data(), &out.nReplyLen, szErr, sizeof szErr,
                                &out.nValue, &out.nKind);
    return Collect(out, reply, nCapacity, szErr);
  }

  static stOutcome Collect(stOutcome out, const std::vector<unsigned char>& reply, unsigned nCapacity,
                           const char* szErr) {
    const unsigned nLen = std::min(out.nReplyLen, nCapacity);
    out.strReply.assign(reinterpret_cast<const char*>(reply.data()), nLen);
    for (unsigned i = nLen; i < nCapacity; ++i) out.bRestCleared &= reply[i] == 0;
    for (std::size_t i = nCapacity; i < reply.size(); ++i) out.bCanaryIntact &= reply[i] == kCanary;
    out.strErr = szErr;
    return out;
  }

  static void ExpectFiller(const stOutcome& out, unsigned nSize = kNetBarFillerSize) {
    EXPECT_EQ(out.nReplyLen, nSize);
    EXPECT_EQ(out.strReply, std::string(nSize, 'a'));
    EXPECT_TRUE(out.bCanaryIntact);
  }

  testsupport::CTempClientFolder m_folder;
  CNetBarPeer m_peer{Key(kFrameKey)};
  stNetBarSettings m_settings;
};

TEST_F(NetBarGateway, QueryExchangesFramesWithTheGateway) {
  const std::string strBody = testsupport::MakeNetBarLevelBody(7, 8, 9, 2, Key(kLevelKey));
  m_peer.Push(stNetBarAnswer::Reply(strBody, 0, 77));
  auto gateway = Gateway();
  const std::time_t nNow = std::time(nullptr);
  const stOutcome out = Query(*gateway);

  EXPECT_EQ(out.nResult, 0);
  EXPECT_EQ(out.strErr, "");
  EXPECT_EQ(out.strReply, strBody);
  EXPECT_TRUE(out.bRestCleared);
  EXPECT_TRUE(out.bCanaryIntact);
  EXPECT_EQ(out.nValue, 77);
  EXPECT_EQ(out.nKind, 4);

  const auto requests = m_peer.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests[0];
  ASSERT_TRUE(request.bDecoded);
  EXPECT_EQ(request.head.nMagic, netbar::kMagic);
  EXPECT_EQ(request.head.nType, 1);
  EXPECT_EQ(request.head.nValue, 0);
  EXPECT_NEAR(double(request.head.nTime), double(std::uint32_t(nNow)), 60.0);
  EXPECT_EQ(request.head.nOp, 100);
  EXPECT_EQ(request.head.nResult, 0);
  EXPECT_EQ(request.head.nBodyLen, 8);
  EXPECT_EQ(request.strBody, std::string("\x00\x01\xE2\x40\x0A\x01\x02\x03", 8));

  // The gateway went into table entry 1.
  EXPECT_TRUE(gateway->IsLoaded());
  EXPECT_EQ(gateway->ServerCount(), 2);
  EXPECT_EQ(gateway->Server(1).nAddr, inet_addr("127.0.0.1"));
  EXPECT_EQ(gateway->Server(1).nPort, m_peer.Port());

  stNetBarLevelRecord record;
  ASSERT_TRUE(DecodeNetBarLevelReply(out.strReply.data(), out.nReplyLen, Key(kLevelKey), &record));
  EXPECT_EQ(record.nValues[0], 7u);
  EXPECT_EQ(record.nValues[1], 8u);
  EXPECT_EQ(record.nValues[2], 9u);
  EXPECT_EQ(record.nLevel, 2);
}

TEST_F(NetBarGateway, BodyAndResultCodeAreHandedBack) {
  // 474 bytes make the largest frame a reply may have (512 bytes).
  const std::string strLong(474, 'z');
  struct {
    std::string strBody;
    int nResult;
  } const cases[] = {{"", 0}, {"x", 21}, {strLong, -7}};
  auto gateway = Gateway();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strBody.size());
    m_peer.Push(stNetBarAnswer::Reply(c.strBody, c.nResult));
    const stOutcome out = Query(*gateway);
    EXPECT_EQ(out.nResult, c.nResult);
    EXPECT_EQ(out.strReply, c.strBody);
    EXPECT_TRUE(out.bRestCleared);
  }
}

TEST_F(NetBarGateway, BadRepliesFailClearly) {
  stNetBarAnswer wrongMagic = stNetBarAnswer::Reply("body", 0, 5);
  wrongMagic.head.nMagic = 0x56583032u;
  stNetBarAnswer wrongType = stNetBarAnswer::Reply("body");
  wrongType.head.nType = 1;
  stNetBarAnswer wrongOp = stNetBarAnswer::Reply("body");
  wrongOp.bEchoOp = false;
  wrongOp.head.nOp = 101;
  auto BodyLen = [](int nLen) {
    stNetBarAnswer answer = stNetBarAnswer::Reply("12345678");
    answer.bBodyLenFromBody = false;
    answer.head.nBodyLen = nLen;
    return answer;
  };
  stNetBarAnswer otherKey = stNetBarAnswer::Reply("body");
  otherKey.strKey = "AnotherFrameKey!";
  unsigned char shortCipher[32];
  int nShort = 0;
  TeaEncrypt("0123456789", 10, kFrameKey, shortCipher, &nShort);
  const std::string strShort = testsupport::NetBarLengthWord(nShort) + std::string((char*)shortCipher, nShort);

  const std::string strClosed = "connection closed by peer in SYS_recv_n() , recv encrypt msg head error";
  struct {
    const char* szName;
    stNetBarAnswer answer;
    int nResult;
    std::string strErr;
  } const cases[] = {
      {"length word of 600", stNetBarAnswer::Raw(testsupport::NetBarLengthWord(600) + std::string(600, 'x')), 6,
       ", recv msg len overload error"},
      {"length word of 513", stNetBarAnswer::Raw(testsupport::NetBarLengthWord(513)), 6,
       ", recv msg len overload error"},
      {"wrong magic", wrongMagic, 1, "Version error"},
      {"type 1", wrongType, 2, "msg head:msg_type error"},
      {"body length 485", BodyLen(485), 5, "msg head:to game svr msg len error"},
      {"body length beyond the frame", BodyLen(9), 5, "msg head:to game svr msg len error"},
      {"negative body length", BodyLen(-1), 5, "msg head:to game svr msg len error"},
      {"other operation", wrongOp, 3, "msg head:operation error"},
      {"closes mid-frame", stNetBarAnswer::Raw(testsupport::NetBarLengthWord(32) + "0123456789"), 4, strClosed},
      {"closes before the length word", stNetBarAnswer::Raw(""), 4, strClosed},
      {"does not decipher", stNetBarAnswer::Raw(testsupport::NetBarLengthWord(16) + std::string(16, 'Z')), 1,
       "msg decrypt error"},
      {"enciphered under another key", otherKey, 1, "msg decrypt error"},
      {"deciphers to less than a head", stNetBarAnswer::Raw(strShort), 1, "msg decrypt error"},
      {"stays silent", stNetBarAnswer::Silent(), 4, ", recv encrypt msg head error"},
  };
  m_settings.nTimeoutMs = 50;
  auto gateway = Gateway();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    m_peer.Push(c.answer);
    const stOutcome out = Query(*gateway);
    EXPECT_EQ(out.nResult, c.nResult);
    EXPECT_EQ(out.strErr, c.strErr);
    ExpectFiller(out);
    EXPECT_TRUE(out.bRestCleared);
  }
  // Every exchange was its own connection, each with a whole request.
  EXPECT_EQ(m_peer.Requests().size(), std::size(cases));
}

TEST_F(NetBarGateway, ReplyIsCutToTheCallersBuffer) {
  std::string strBody(300, '\0');
  for (std::size_t i = 0; i < strBody.size(); ++i) strBody[i] = char('A' + i % 26);
  m_peer.Push(stNetBarAnswer::Reply(strBody));
  auto gateway = Gateway();
  const stOutcome out = Query(*gateway, 100);
  EXPECT_EQ(out.nResult, 0);
  EXPECT_EQ(out.nReplyLen, 100u);
  EXPECT_EQ(out.strReply, strBody.substr(0, 100));
  EXPECT_TRUE(out.bCanaryIntact);
}

TEST_F(NetBarGateway, ArgumentsAreCheckedBeforeAnyConnection) {
  struct {
    const char* szName;
    bool bAddr, bReply, bReplyLen, bErr, bValue;
    unsigned nErrLen;
    unsigned nCapacity;
    const char* szErr;
    unsigned nFiller;
  } const cases[] = {
      {"no address", false, true, true, true, true, 256, 512, "NULL pointer Error!!", 96},
      {"no reply", true, false, true, true, true, 256, 512, "NULL pointer Error!!", 0},
      {"no reply length", true, true, false, true, true, 256, 512, "NULL pointer Error!!", 0},
      {"no error text", true, true, true, false, true, 256, 512, "", 96},
      {"no value holder", true, true, true, true, false, 256, 512, "NULL pointer Error!!", 96},
      {"error text of 255", true, true, true, true, true, 255, 512, "NULL pointer Error!!", 96},
      {"error text of 10", true, true, true, true, true, 10, 50, "NULL poin", 50},
      {"reply of 96", true, true, true, true, true, 256, 96, "buff size less than 97", 96},
  };
  auto gateway = Gateway();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    std::vector<unsigned char> reply(c.nCapacity + 16, kCanary);
    std::vector<char> err(c.nErrLen + 16, 0);
    std::fill(err.begin() + c.nErrLen, err.end(), char(kCanary));
    stOutcome out;
    out.nReplyLen = c.nCapacity;
    out.nResult = gateway->Query(kNetBarLevelOp, 1, c.bAddr ? "10.0.0.1" : nullptr, c.bReply ? reply.data() : nullptr,
                                 c.bReplyLen ? &out.nReplyLen : nullptr, c.bErr ? err.data() : nullptr, c.nErrLen,
                                 c.bValue ? &out.nValue : nullptr, &out.nKind);
    EXPECT_EQ(out.nResult, -1);
    EXPECT_EQ(std::string(err.data(), strnlen(err.data(), c.nErrLen)), c.szErr);
    for (std::size_t i = c.nErrLen; i < err.size(); ++i) ASSERT_EQ(err[i], char(kCanary));
    if (c.nFiller > 0) {
      out = Collect(out, reply, c.nCapacity, "");
      ExpectFiller(out, c.nFiller);
    } else {
      EXPECT_EQ(reply[0], kCanary);
    }
  }
  EXPECT_TRUE(m_peer.Requests().empty());
  EXPECT_FALSE(gateway->IsLoaded());
}

TEST_F(NetBarGateway, UnresolvedGatewayHostFails) {
  m_settings.strHost = "";
  auto gateway = Gateway();
  const stOutcome out = Query(*gateway);
  EXPECT_EQ(out.nResult, -1);
  EXPECT_EQ(out.strErr, "Can't get IP from DNS svr!!");
  ExpectFiller(out);
  EXPECT_EQ(gateway->Server(1).nAddr, 0u);
  EXPECT_TRUE(m_peer.Requests().empty());
}

TEST_F(NetBarGateway, ServersAreTriedInTableOrder) {
  CNetBarPeer first(Key(kFrameKey));
  ASSERT_TRUE(first.Start());
  first.Push(stNetBarAnswer::Reply("first"));
  m_folder.Write("sys_svr.conf", "127.0.0.1 " + std::to_string(first.Port()) + "\n");
  m_peer.Push(stNetBarAnswer::Reply("gateway"));
  {
    auto gateway = Gateway();
    EXPECT_EQ(Query(*gateway).strReply, "first");
    EXPECT_TRUE(m_peer.Requests().empty());
  }

  // Entry 0 refuses: the gateway in entry 1 answers, the refusal's system
  // text stays in the error text.
  m_folder.Write("sys_svr.conf", "127.0.0.1 " + std::to_string(ClosedPort()) + "\n");
  {
    auto gateway = Gateway();
    const stOutcome out = Query(*gateway);
    EXPECT_EQ(out.nResult, 0);
    EXPECT_EQ(out.strReply, "gateway");
    EXPECT_EQ(out.strErr, std::strerror(ECONNREFUSED));
  }

  m_settings.nPort = ClosedPort();
  {
    auto gateway = Gateway();
    const stOutcome out = Query(*gateway);
    EXPECT_EQ(out.nResult, 9);
    EXPECT_EQ(out.strErr, "can't find any useful svr address, connect server error");
    ExpectFiller(out);
  }
}

TEST_F(NetBarGateway, ServerTableFileIsRead) {
  std::string strTwelve;
  for (int i = 1; i <= 12; ++i) strTwelve += "10.0.0." + std::to_string(i) + " " + std::to_string(7000 + i) + "\n";
  struct {
    const char* szName;
    std::string strFile;
    int nResult;
    int nCount;
  } const cases[] = {
      {"two pairs", "127.0.0.1 5000\n\t10.0.0.2   6000\n", 0, 2},
      {"empty", "", 0, 0},
      {"twelve pairs keep ten", strTwelve, 0, 10},
      {"port 0", "127.0.0.1 5000\n10.0.0.2 0\n", -2, 0},
      {"missing port", "127.0.0.1 5000 10.0.0.2", -2, 0},
      {"port not a number", "127.0.0.1 50x0", -2, 0},
      {"port too large", "127.0.0.1 70000", -2, 0},
      {"address not IPv4", "300.1.1.1 80", -2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    m_folder.Write("sys_svr.conf", c.strFile);
    auto gateway = Gateway();
    EXPECT_EQ(gateway->IsLoaded(), c.nResult == 0);
    EXPECT_EQ(gateway->ServerCount(), c.nCount);
    EXPECT_EQ(gateway->LoadServerTable(nullptr), c.nResult);
    if (!c.strFile.empty() && c.strFile.rfind("127.0.0.1 5000", 0) == 0) {
      // Pairs before a bad one stay in the table.
      EXPECT_EQ(gateway->Server(0).nAddr, inet_addr("127.0.0.1"));
      EXPECT_EQ(gateway->Server(0).nPort, 5000);
    }
  }
  m_folder.Write("sys_svr.conf", strTwelve);
  EXPECT_EQ(Gateway()->Server(9).nPort, 7010);
}

TEST_F(NetBarGateway, RequestReadsAMissingTableAgain) {
  char szErr[kNetBarErrTextSize] = {};
  std::vector<unsigned char> reply(kReplyCapacity + 16, kCanary);
  int nValue = 0;
  auto gateway = Gateway();
  ASSERT_FALSE(gateway->IsLoaded());

  stOutcome out;
  out.nReplyLen = kReplyCapacity;
  out.nResult = gateway->Request(1, 5, "body", 4, reply.data(), &out.nReplyLen, szErr, &nValue);
  EXPECT_EQ(out.nResult, 8);
  EXPECT_EQ(std::string(szErr), "open file: " + m_settings.strServerFile + " failed,read svr conf error");
  ExpectFiller(Collect(out, reply, kReplyCapacity, szErr));

  m_folder.Write("sys_svr.conf", "127.0.0.1 5000\n10.0.0.2 0\n");
  szErr[0] = 0;
  out.nReplyLen = kReplyCapacity;
  EXPECT_EQ(gateway->Request(1, 5, "body", 4, reply.data(), &out.nReplyLen, szErr, &nValue), 8);
  EXPECT_EQ(std::string(szErr), ",read svr conf error");

  m_folder.Write("sys_svr.conf", "127.0.0.1 " + std::to_string(m_peer.Port()) + "\n");
  m_peer.Push(stNetBarAnswer::Reply("ok", 3, 9));
  szErr[0] = 0;
  out.nReplyLen = kReplyCapacity;
  EXPECT_EQ(gateway->Request(1, 5, "body", 4, reply.data(), &out.nReplyLen, szErr, &nValue), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(reply.data()), out.nReplyLen), "ok");
  EXPECT_EQ(nValue, 9);
  ASSERT_EQ(m_peer.Requests().size(), 1u);
  EXPECT_EQ(m_peer.Requests()[0].head.nOp, 5);
  EXPECT_EQ(m_peer.Requests()[0].strBody, "body");
}

TEST_F(NetBarGateway, SettingsComeFromTheEnvironment) {
  {
    CEnvVar path("SYS_CONF_PATH", nullptr), timeout("SYS_SOCKET_TIMEOUT", nullptr), host("SYS_GATEWAY_HOST", nullptr),
        port("SYS_GATEWAY_PORT", nullptr), frameKey("SYS_GATEWAY_FRAME_KEY", nullptr),
        levelKey("SYS_GATEWAY_LEVEL_KEY", nullptr);
    const stNetBarSettings settings = stNetBarSettings::FromEnvironment();
    EXPECT_EQ(settings.strServerFile, "c:\\sys\\sys_svr.conf");
    EXPECT_EQ(settings.nTimeoutMs, 5000u);
    EXPECT_EQ(settings.strHost, kDefaultGatewayHost);
    EXPECT_EQ(settings.nPort, 5692);
    EXPECT_EQ(std::string((const char*)settings.frameKey, 16), "Mv5NetBarGwFrame");
    EXPECT_EQ(std::string((const char*)settings.levelKey, 16), "Mv5NetBarGwLevel");
    // The Windows default folder maps into the client folder here.
    m_folder.Write("c:/sys/sys_svr.conf", "127.0.0.1 5000\n");
    EXPECT_TRUE(CNetBarGateway(settings).IsLoaded());
  }
  {
    CEnvVar path("SYS_CONF_PATH", "/etc/mv"), host("SYS_GATEWAY_HOST", "gw.example"),
        frameKey("SYS_GATEWAY_FRAME_KEY", "0123456789abcdefXYZ"), levelKey("SYS_GATEWAY_LEVEL_KEY", "short");
    const stNetBarSettings settings = stNetBarSettings::FromEnvironment();
    EXPECT_EQ(settings.strServerFile, "/etc/mv/sys_svr.conf");
    EXPECT_EQ(settings.strHost, "gw.example");
    EXPECT_EQ(std::string((const char*)settings.frameKey, 16), "0123456789abcdef");
    EXPECT_EQ(std::string((const char*)settings.levelKey, 16), std::string("short\0\0\0\0\0\0\0\0\0\0\0", 16));
  }
  struct {
    const char* szTimeout;
    unsigned nTimeoutMs;
    const char* szPort;
    int nPort;
  } const cases[] = {{"2", 2000, "6000", 6000},    {"0", 5000, "0", 5692},      {"-3", 5000, "70000", 5692},
                     {"abc", 5000, "abc", 5692}, {"", 5000, "", 5692}, {"99999999999", 4000000000u, "1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szTimeout);
    CEnvVar timeout("SYS_SOCKET_TIMEOUT", c.szTimeout), port("SYS_GATEWAY_PORT", c.szPort);
    const stNetBarSettings settings = stNetBarSettings::FromEnvironment();
    EXPECT_EQ(settings.nTimeoutMs, c.nTimeoutMs);
    EXPECT_EQ(settings.nPort, c.nPort);
  }
}

// The process-wide client reads the environment once, at its first use:
// this is the only test that uses it (CTest gives each test its process).
TEST_F(NetBarGateway, ProcessWideLevelQueryUsesTheEnvironment) {
  const std::string strPort = std::to_string(m_peer.Port());
  CEnvVar path("SYS_CONF_PATH", m_folder.Path().c_str()), timeout("SYS_SOCKET_TIMEOUT", "2"),
      host("SYS_GATEWAY_HOST", "localhost"), port("SYS_GATEWAY_PORT", strPort.c_str()),
      frameKey("SYS_GATEWAY_FRAME_KEY", kFrameKey), levelKey("SYS_GATEWAY_LEVEL_KEY", kLevelKey);
  m_peer.Push(stNetBarAnswer::Reply(testsupport::MakeNetBarLevelBody(1, 2, 3, 3, Key(kLevelKey))));

  char szReply[512] = {};
  unsigned nReplyLen = sizeof szReply;
  char szErr[256] = {};
  EXPECT_EQ(GatewayQueryLevel(kNetBarLevelOp, 42, "127.0.0.1", szReply, &nReplyLen, szErr, sizeof szErr), 0);
  EXPECT_STREQ(szErr, "");
  stNetBarLevelRecord record;
  ASSERT_TRUE(DecodeNetBarLevelReply(szReply, sizeof szReply, NetBarLevelKey(), &record));
  EXPECT_EQ(record.nLevel, 3);
  ASSERT_EQ(m_peer.Requests().size(), 1u);
  EXPECT_EQ(m_peer.Requests()[0].strBody, std::string("\0\0\0\x2A\x7F\0\0\x01", 8));
}

TEST(NetBarLevelReply, RefusesBodiesThatAreNotTheRecord) {
  const unsigned char* pKey = Key(kLevelKey);
  const std::string strGood = testsupport::MakeNetBarLevelBody(1, 2, 3, 1, pKey);
  std::string strNotHex = strGood;
  strNotHex[5] = 'G';
  std::string strLower = strGood;
  for (char& c : strLower) c = char(std::tolower(static_cast<unsigned char>(c)));
  unsigned char shortCipher[32];
  int nShort = 0;
  TeaEncrypt("twelve bytes", 12, pKey, shortCipher, &nShort);
  std::string strShort;
  for (int i = 0; i < nShort; ++i) {
    strShort += "0123456789ABCDEF"[shortCipher[i] >> 4];
    strShort += "0123456789ABCDEF"[shortCipher[i] & 15];
  }

  struct {
    const char* szName;
    std::string strBody;
    const char* szKey;
    bool bOk;
  } const cases[] = {
      {"good", strGood, kLevelKey, true},
      {"lower-case digits", strLower, kLevelKey, true},
      {"followed by zeros", strGood + std::string(40, '\0'), kLevelKey, true},
      {"not hex", strNotHex, kLevelKey, false},
      {"odd length", strGood.substr(1), kLevelKey, false},
      {"empty", "", kLevelKey, false},
      {"the failure filler", std::string(96, 'a'), kLevelKey, false},
      {"another key", strGood, kFrameKey, false},
      {"record of 12 bytes", strShort, kLevelKey, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    stNetBarLevelRecord record;
    EXPECT_EQ(DecodeNetBarLevelReply(c.strBody.data(), unsigned(c.strBody.size()), Key(c.szKey), &record), c.bOk);
    if (c.bOk) {
      EXPECT_EQ(record.nValues[2], 3u);
    }
  }
}

}  // namespace
