// The login deliverable's surfaces: its client states, the records of the
// events it handles, well-formed role lists and replies to mutate, and the
// files of the client folder it reads at start.
#include <arpa/inet.h>

#include <cstring>
#include <cstdio>
#include <fstream>
#include <memory>

#include "fuzz/core/GarbagePeer.h"
#include "fuzz/core/Session.h"
#include "fuzz/core/Values.h"
#include "login/account/AccountLoginTexts.h"
#include "login/gateway/NetBarGateway.h"
#include "login/proxy/Proxy.h"
#include "login/version/VersionCheck.h"
#include "login/version/VersionTexts.h"
#include "platform/Clock.h"
#include "platform/Socket.h"
#include "protocol/login/GatewayWire.h"
#include "login/actor/ActorLoginTexts.h"
#include "login/manager/LoginTexts.h"
#include "protocol/Events.h"
#include "protocol/login/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

std::string RoleEntry(fuzz::CRandom& rng, int i) {
  std::string e(login_msg::kRoleEntrySize, '\0');
  const std::string strName = rng.Chance(70) ? "Role" + std::to_string(i) : rng.Text();
  e.replace(0, std::min<std::size_t>(strName.size(), 32), strName.substr(0, 32));
  Put32(e, 32, 100 + i);
  e[44] = static_cast<char>(rng.Int(0, 6));
  e[45] = static_cast<char>(rng.Chance(50) ? 80 : rng.Int(0, 90));
  Put16(e, 46, rng.Int(1, 150));
  e[48] = static_cast<char>(rng.Int(1, 3));
  e[49] = static_cast<char>(rng.Int(1, 2));
  Put32(e, 51, rng.Chance(50) ? 101 : rng.Int(0, 300));
  const int nLooks = rng.Int(0, 19);
  Put32(e, 55, nLooks);
  for (int j = 0; j < nLooks; ++j) Put32(e, 59 + static_cast<std::size_t>(j) * 319 + 8, rng.Pick(std::vector<int>{5001, 5002, 14110000}));
  Put16(e, 6120, rng.Chance(50) ? 0 : 600);
  Put32(e, 6124, 1700000000 - i);
  Put16(e, 6142, rng.Pick(std::vector<int>{1, 10001, 10082, 81, 0}));
  return e;
}

std::string RoleList(fuzz::CRandom& rng) {
  std::string b(login_msg::kRoleListBlockSize, '\0');
  const int n = rng.Int(0, 12);
  Put16(b, 0, n);
  for (int i = 0; i < n; ++i) b.replace(2 + static_cast<std::size_t>(i) * login_msg::kRoleEntrySize, login_msg::kRoleEntrySize, RoleEntry(rng, i));
  b[73754] = static_cast<char>(rng.Int(0, 9));
  Put32(b, 73755, rng.Chance(50) ? 0 : 1699990000);
  b[73759] = 10, b[73760] = 1;
  b[73787] = 10, b[73788] = static_cast<char>(rng.Int(0, 2));
  Put32(b, 73791, 1700000000);
  return b;
}

// A login result: success with a role list, or one of the result codes.
std::string LoginResult(fuzz::CRandom& rng) {
  std::string body(login_msg::kLoginResultSize, '\0');
  const int nCode = rng.Pick(std::vector<int>{0, 0, 1035, 21220, 21222, 21229, 21230, 7});
  Put16(body, 0, nCode);
  if (nCode == 0) body.replace(2, login_msg::kRoleListBlockSize, RoleList(rng));
  if (nCode == 21220) {
    Put32(body, 2, static_cast<std::int32_t>(rng.BoundaryInt(4)));
    body[6] = static_cast<char>(rng.Pick(std::vector<int>{7, 18, 100, 9}));
  }
  if (nCode == 21230) Put16(body, 2, rng.Pick(std::vector<int>{1152, 1153, 1154}));
  return body;
}

std::string Code(fuzz::CRandom& rng, std::size_t nSize, std::vector<int> codes) {
  std::string body(nSize, '\0');
  Put16(body, 0, rng.Pick(codes));
  return body;
}

void SetState(fuzz::CSession& s, const char* szScrambled) {
  s.Host().ModuleMgr().SetState(std::string(UnscrambleText(szScrambled)));
}

void GiveRoles(fuzz::CSession& s) {
  std::string block = RoleList(s.Rng());
  s.Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
}

std::string IpLocations(fuzz::CRandom& rng) {
  const int n = rng.Int(0, 4);
  std::string file(4 + 28 * static_cast<std::size_t>(n), '\0');
  Put32(file, 0, n);
  for (int i = 0; i < n; ++i) {
    const std::size_t o = 4 + 28 * static_cast<std::size_t>(i);
    Put32(file, o, 0x0A000000u + static_cast<std::uint32_t>(i) * 0x10000u);
    Put32(file, o + 4, 0x0A00FFFFu + static_cast<std::uint32_t>(i) * 0x10000u);
    file.replace(o + 8, 4, "浙江");
    file.replace(o + 15, 4, rng.Chance(50) ? "杭州" : "NULL");
  }
  return file;
}

std::string ServerList(fuzz::CRandom& rng) {
  std::string s = "ServerList = {\n";
  const int n = rng.Int(0, 4);
  for (int i = 0; i < n; ++i) {
    s += "  { group = " + std::string(rng.Chance(70) ? "'East'" : "'" + rng.Text().substr(0, 8) + "'") +
         ", name = 'Zone" + std::to_string(i) + "', id = " + std::to_string(rng.BoundaryInt(4)) +
         ", addr = { '10.0.0." + std::to_string(i) + ":" + std::to_string(rng.Int(0, 70000)) + "' } },\n";
  }
  return s + "}\n";
}

// Files the modules read when they start: a stop and a start reads them again.
void Restart(fuzz::CSession& s) {
  s.Host().Stop();
  s.Host().Start();
}

// ---- the peers, answering garbage

std::unique_ptr<fuzz::CGarbagePeer> g_pPeer;

void StartPeer(fuzz::CSession& s) {
  g_pPeer = std::make_unique<fuzz::CGarbagePeer>();
  if (!g_pPeer->Start()) s.Finding("the garbage peer cannot listen on loopback");
  SetProxyTimeouts(150, 150);
  SetVersionQueryTimeout(150);

}
void StopPeer(fuzz::CSession&) {
  std::printf("peer served %d connections\n", g_pPeer->Connections());
  g_pPeer.reset();
  SetProxyTimeouts(10000, 10000);
  SetVersionQueryTimeout(10000);
}
void WriteText(const char* szPath, const std::string& strText) { std::ofstream(szPath, std::ios::binary) << strText; }

sockaddr_in PeerAddress() {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(g_pPeer->Port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

std::string Be32(std::uint32_t n) {
  return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

// A type 2 NTLM message with a target name and target information.
std::string NtlmChallenge() {
  std::string m("NTLMSSP\0\2\0\0\0", 12);
  m += std::string("\x08\x00\x08\x00\x38\x00\x00\x00", 8);
  m += std::string("\x05\x82\x89\xa2", 4);
  m += "\x01\x02\x03\x04\x05\x06\x07\x08" + std::string(8, '\0');
  m += std::string("\x0c\x00\x0c\x00\x40\x00\x00\x00", 8) + std::string(8, '\0');
  m += std::string("C\0O\0R\0P\0", 8);
  m += std::string("\x02\x00\x08\x00", 4) + std::string("C\0O\0R\0P\0", 8) + std::string(4, '\0');
  return m;
}

// One connection through a proxy of each kind, the proxy answering garbage.
void ProxyCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  const char* kTypes[] = {"socks5", "socks4", "https"};
  const std::string strType = kTypes[rng.Below(3)];
  std::string strCfg = "proxy_type=" + strType + "\n[" + strType + "]\nserver=127.0.0.1\nport=" +
                       std::to_string(g_pPeer->Port()) + "\n";
  if (rng.Chance(60)) strCfg += "username=alice\npassword=s3cret\n";
  if (rng.Chance(40)) strCfg += "domain=CORP\n";
  if (rng.Chance(15)) fuzz::MutateRecord(rng, strCfg, {});
  WriteText("proxy.cfg", strCfg);
  std::vector<std::string> samples;
  if (strType == "socks5") {
    samples = {rng.Chance(50) ? std::string("\x05\x00", 2) : std::string("\x05\x02", 2), std::string("\x01\x00", 2),
               std::string("\x05\x00\x00\x01\x7f\x00\x00\x01\x1f\x90", 10)};
  } else if (strType == "socks4") {
    samples = {std::string("\x00\x5a\x1f\x90\x7f\x00\x00\x01", 8)};
  } else {
    char szToken[256];
    std::size_t nToken = sizeof szToken;
    std::string strChallenge = NtlmChallenge();
    if (rng.Chance(50)) fuzz::MutateRecord(rng, strChallenge, {});
    Base64Encode(strChallenge.data(), strChallenge.size(), szToken, nToken, BASE64_NO_LINE_BREAKS);
    const std::string strAsk = rng.Chance(50) ? "NTLM" : "Basic realm=\"x\"";
    samples = {"HTTP/1.1 407 x\r\nProxy-Authenticate: " + strAsk + "\r\n\r\n",
               "HTTP/1.1 407 x\r\nProxy-Authenticate: NTLM " + std::string(szToken, nToken) + "\r\n\r\n",
               "HTTP/1.1 200 OK\r\n\r\n"};
  }
  s.Describe("proxy " + strType + ": " + fuzz::LuaString(strCfg) + ", " + g_pPeer->SetGarbage(rng, samples, 200));
  int fd = -1;
  const sockaddr_in target = PeerAddress();
  ProxyConnect(fd, &target, sizeof target, "proxy.cfg");
  if (fd >= 0) platform::CloseSocket(fd);
}

// The version query against an update server answering garbage.
void UpdateCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  std::remove("proxy.cfg");
  WriteText(kUpdateSettingsFile, std::string(UnscrambleText(version_texts::kKeyVersion)) + "=1.2.3.4\n" +
                                     UnscrambleText(version_texts::kKeyServerPrefix) + "0=127.0.0.1:" +
                                     std::to_string(g_pPeer->Port()) + "\n");
  // The 212-byte head (big-endian), with a list of 8-byte entries and an
  // address record of 264 bytes for each entry of type 1001.
  const bool bList = rng.Chance(60);
  std::string head = Be32(bList ? 101 : 7) + Be32(1) + Be32(2) + Be32(0x01020305) + Be32(3) + Be32(11);
  head += std::string("new version", 11) + std::string(69, '\0') + Be32(3) + std::string("abc", 3) + std::string(77, '\0');
  head += Be32(0x7f000001) + Be32(80) + Be32(0) + Be32(0) + Be32(0) + Be32(0);
  head.resize(kVersionAckHeadSize, '\0');
  std::vector<std::string> samples{head};
  if (bList) {
    const int nEntries = rng.Int(0, 4);
    std::string list = Be32(static_cast<std::uint32_t>(nEntries * 8));
    for (int i = 0; i < nEntries; ++i) list += Be32(rng.Chance(50) ? 1001 : 5) + Be32(static_cast<std::uint32_t>(i));
    samples[0] += list;
    samples.push_back(std::string(kUpdateAddrSize * static_cast<std::size_t>(nEntries), 'a'));
  }
  s.Describe("update server: " + g_pPeer->SetGarbage(rng, samples, 200));
  if (QueryVersion(static_cast<std::uint8_t>(rng.Below(256))) == 1) {
    unsigned char block[kVersionAckSize];
    PackVersionAck(VersionAck(), block);
    IsUpdateOffered();
  }
}

// The café-level gateway answering garbage frames.
void GatewayCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  stNetBarSettings settings;
  settings.strServerFile = s.ClientFolder() + "/sys_svr.conf";
  settings.nTimeoutMs = 150;
  settings.strHost = "127.0.0.1";
  settings.nPort = g_pPeer->Port();
  std::memcpy(settings.frameKey, "0123456789abcdef", 16);
  std::memcpy(settings.levelKey, "fedcba9876543210", 16);
  WriteText("sys_svr.conf", "127.0.0.1 " + std::to_string(g_pPeer->Port()) + "\n");
  netbar::stFrameHead head;
  head.nType = rng.Chance(80) ? netbar::kTypeReply : rng.Int(0, 3);
  head.nOp = rng.Chance(80) ? kNetBarLevelOp : rng.Int(0, 200);
  head.nResult = rng.Chance(70) ? 0 : static_cast<std::int32_t>(rng.BoundaryInt(4));
  std::string body = rng.Chance(50) ? std::string("00112233445566778899aabbccddeeff") : rng.Bytes(rng.Below(100));
  head.nBodyLen = rng.Chance(80) ? static_cast<std::int32_t>(body.size()) : static_cast<std::int32_t>(rng.BoundaryInt(4));
  const std::string frame = netbar::BuildFrame(head, body.data(), static_cast<int>(body.size()), settings.frameKey);
  s.Describe("gateway: " + g_pPeer->SetGarbage(rng, {frame}, 200));
  CNetBarGateway gateway(settings);
  unsigned char reply[512];
  unsigned nReplyLen = sizeof reply;
  char szErr[kNetBarErrTextSize] = {};
  int nValue = 0, nKind = 0;
  if (gateway.Query(kNetBarLevelOp, 123456, "10.1.2.3", reply, &nReplyLen, szErr, sizeof szErr, &nValue, &nKind) == 0) {
    stNetBarLevelRecord record;
    DecodeNetBarLevelReply(reply, std::min<unsigned>(nReplyLen, sizeof reply), settings.levelKey, &record);
  }
}

}  // namespace

MV_FUZZ_TARGET() {
  fuzz::stTarget t("Logonry");
  t.prepare = [](fuzz::CSession& s) {
    // Tables the character screen and the account login read, so their
    // paths are reached; the fuzzed records do the rest.
    auto& looks = s.Host().RecordLoader().AddTable(UnscrambleText(login_texts::kRoleLookTable), 64);
    std::string look(64, '\0');
    look[32] = 1, look[33] = 1, look[47] = 1;
    look.replace(48, 3, "101");
    looks.AddRow(look);
    auto& profs = s.Host().RecordLoader().AddTable(UnscrambleText(login_texts::kProfessionTable), 1 + 150 * 52);
    std::string prof(1 + 150 * 52, '\0');
    Put16(prof, 1, 1);
    profs.AddRow(prof);
    s.Host().RecordLoader().AddTable(UnscrambleText(login_texts::kLookPartTable), 247).AddRow(std::string(247, '\0'));
    auto& places = s.Host().RecordLoader().AddTable(UnscrambleText(actor_texts::kLocationTable), 34);
    std::string place(34, '\0');
    Put16(place, 0, 1);
    places.AddRow(place);
    auto& bans = s.Host().RecordLoader().AddTable(UnscrambleText(account_texts::kBanReasonTable), 48);
    std::string ban(48, '\0');
    ban[0] = 7;
    ban.replace(16, 8, "it's \\'x");
    bans.AddRow(ban);
  };
  t.AddState("login", [](fuzz::CSession& s) { SetState(s, login_texts::kStateLogin); });
  t.AddState("roles", [](fuzz::CSession& s) {
    GiveRoles(s);
    SetState(s, login_texts::kStateSelectRole);
  });
  t.AddState("game", [](fuzz::CSession& s) {
    GiveRoles(s);
    SetState(s, login_texts::kStateGame);
  });

  t.AddReplies(login_msg::kReplySizes);
  t.AddSample(1, &LoginResult);
  t.AddCount(1, 2, 2, static_cast<int>(login_msg::kMaxRoles));
  t.AddSample(login_msg::kRoleCreate, [](fuzz::CRandom& rng) {
    std::string body = Code(rng, login_msg::kCreateReplySize, {0, 1021, 21223, 21232, 21224, 21225, 21228});
    body.replace(2, login_msg::kRoleEntrySize, RoleEntry(rng, 9));
    return body;
  });
  t.AddSample(login_msg::kRoleDelete, [](fuzz::CRandom& rng) {
    std::string body = Code(rng, login_msg::kDeleteReplySize, {0, 21237, 5});
    body.replace(2, 5, "Role0");
    return body;
  });
  t.AddSample(login_msg::kRoleName, [](fuzz::CRandom& rng) { return Code(rng, login_msg::kNameReplySize, {0, 21228, 1033, 21223}); });
  t.AddSample(login_msg::kRoleEnter, [](fuzz::CRandom& rng) {
    return Code(rng, login_msg::kEnterWorldRecordSize, {0, 21219, 21221, 1035});
  });
  t.AddSample(login_msg::kRoleRequest, [](fuzz::CRandom& rng) {
    std::string body(login_msg::kRoleReqReplySize, '\0');
    body[4] = static_cast<char>(rng.Int(1, 3));
    Put32(body, 13, static_cast<std::int32_t>(rng.BoundaryInt(4)));
    return body;
  });

  // Records one module hands another, and host events with plain values.
  t.AddEvent({2200, 3, 1, login_msg::kRoleListBlockSize});
  t.AddEvent({2200, 6, 1, login_msg::kRoleEntrySize});
  t.AddSample(-2200 * 100000 - 3, &RoleList);
  t.AddCount(-2200 * 100000 - 3, 0, 2, static_cast<int>(login_msg::kMaxRoles));
  t.AddCount(-2200 * 100000 - 3, 2 + 55, 4, 19);
  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{{2, 2}, {2200, 2}, {2200, 4}, {2200, 5}, {3, 16}, {2200, 13},
                                                              {501, 501}, {3500, 124}, {2200, 7}, {2200, 8}, {2200, 9},
                                                              {2200, 10}, {5700, 5704}}) {
    t.AddEvent({nClass, nId});
  }

  t.AddFile(UnscrambleText(login_texts::kIpLocationFile), &IpLocations, &Restart);
  t.AddFile("ui/serverlist.lua", &ServerList, [](fuzz::CSession& s) {
    Restart(s);
    s.Host().SendEvent(2200, 2);
  });
  t.AddFile("config/login.dat", [](fuzz::CRandom& rng) { return std::to_string(rng.BoundaryInt(4)); },
            [](fuzz::CSession& s) { s.Host().SendEvent(2700, login_msg::kConnectionId, 9); });
  t.AddFile("NetBarConfig.ini",
            [](fuzz::CRandom& rng) { return "[NetBarConfig]\nNetBarLevel=" + std::to_string(rng.BoundaryInt(4)) + "\n"; },
            [](fuzz::CSession& s) { s.Host().SendEvent(2700, login_msg::kConnectionId, 9); });
  t.AddFile("config/systemconfig.ini",
            [](fuzz::CRandom& rng) { return "[System]\nnIsSendRSInfo=" + std::to_string(rng.BoundaryInt(4)) + "\n"; },
            &Restart);

  t.AddCustom("peer-proxy", &ProxyCase, &StartPeer, &StopPeer);
  t.AddCustom("peer-update", &UpdateCase, &StartPeer, &StopPeer);
  t.AddCustom("peer-gateway", &GatewayCase, &StartPeer, &StopPeer);
  return t;
}
