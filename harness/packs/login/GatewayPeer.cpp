#include "harness/packs/login/GatewayPeer.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "protocol/login/GatewayWire.h"
#include "platform/Socket.h"
#include "peers/NetBarPeer.h"

namespace harness {
namespace {
// Keys of the host's gateway: 16 characters each, as the client takes them.
constexpr const char* kFrameKey = "StandInGwFrame16";
constexpr const char* kLevelKey = "StandInGwLevel16";

void KeyFromEnv(const char* szName, unsigned char* pKey) {
  std::memset(pKey, 0, netbar::kKeySize);
  const char* szValue = std::getenv(szName);
  if (szValue != nullptr) std::memcpy(pKey, szValue, strnlen(szValue, netbar::kKeySize));
}

// A loopback port that nothing listens on now.
int FreePort() {
  int nPort = 0;
  const int fd = platform::TcpListenLoopback(0, &nPort);
  if (fd < 0) return 0;
  platform::CloseSocket(fd);
  return nPort;
}
}  // namespace

void PrepareGatewaySettings() {
  setenv("SYS_GATEWAY_HOST", "127.0.0.1", 0);
  if (std::getenv("SYS_GATEWAY_PORT") == nullptr) {
    const int nPort = FreePort();
    setenv("SYS_GATEWAY_PORT", std::to_string(nPort > 0 ? nPort : 1).c_str(), 0);
  }
  setenv("SYS_GATEWAY_FRAME_KEY", kFrameKey, 0);
  setenv("SYS_GATEWAY_LEVEL_KEY", kLevelKey, 0);
}

CGatewayPeerService::CGatewayPeerService() = default;
CGatewayPeerService::~CGatewayPeerService() = default;

int CGatewayPeerService::Start(int nLevel, const std::uint32_t (&values)[3], int nResult) {
  Stop();
  PrepareGatewaySettings();
  unsigned char frameKey[netbar::kKeySize], levelKey[netbar::kKeySize];
  KeyFromEnv("SYS_GATEWAY_FRAME_KEY", frameKey);
  KeyFromEnv("SYS_GATEWAY_LEVEL_KEY", levelKey);
  m_peer = std::make_unique<testsupport::CNetBarPeer>(frameKey);
  m_peer->SetStanding(testsupport::stNetBarAnswer::Reply(
      testsupport::MakeNetBarLevelBody(values[0], values[1], values[2], static_cast<std::uint8_t>(nLevel), levelKey),
      nResult));
  // The port the client was pointed at; another one only when that is
  // taken (the client reads its settings once, at its first query).
  const int nWanted = std::atoi(std::getenv("SYS_GATEWAY_PORT"));
  if (!m_peer->Start(nWanted) && !m_peer->Start(0)) {
    m_peer.reset();
    return -1;
  }
  setenv("SYS_GATEWAY_PORT", std::to_string(m_peer->Port()).c_str(), 1);
  return m_peer->Port();
}

void CGatewayPeerService::Stop() { m_peer.reset(); }

std::vector<stGatewayRequest> CGatewayPeerService::Requests() const {
  std::vector<stGatewayRequest> out;
  if (!m_peer) return out;
  for (const testsupport::stNetBarRequest& request : m_peer->Requests()) {
    stGatewayRequest entry;
    entry.bDecoded = request.bDecoded;
    entry.nOp = request.head.nOp;
    const CByteReader body(request.strBody.data(), request.strBody.size());
    entry.nId = netbar::ReadBe32(body, 0);
    in_addr addr{};
    if (body.Copy(4, &addr.s_addr, 4)) {
      char szAddr[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &addr, szAddr, sizeof szAddr);
      entry.strAddr = szAddr;
    }
    out.push_back(entry);
  }
  return out;
}

}  // namespace harness
