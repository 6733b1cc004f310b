#include "peers/UpdateServer.h"

#include <arpa/inet.h>

#include "platform/Socket.h"

namespace testsupport {

namespace {

constexpr std::uint32_t kPeerWaitMs = 2000;
constexpr std::uint32_t kSliceMs = 20;

void PutBe32(std::string& s, std::uint32_t n) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>(n >> (8 * i));
}
void PutLe32(std::string& s, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>(n >> (8 * i));
}
void PutText80(std::string& s, const std::string& strText) {
  std::string field = strText.substr(0, 80);
  field.resize(80, '\0');
  s += field;
}

}  // namespace

std::uint32_t NetworkAddr(const char* szDotted) {
  in_addr addr{};
  inet_pton(AF_INET, szDotted, &addr);
  return addr.s_addr;
}

std::string UpdateAddrRecord(const stUpdateAddrGroup& g1, const stUpdateAddrGroup& g2, const stUpdateAddrGroup& g3) {
  std::string out;
  for (const stUpdateAddrGroup* g : {&g1, &g2, &g3}) {
    PutBe32(out, g->nPresent);
    PutText80(out, g->strHost);
    PutBe32(out, g->nPort);
  }
  return out;
}

std::string UpdateReplyBytes(const stUpdateReply& r) {
  std::string out;
  PutBe32(out, static_cast<std::uint32_t>(r.nCode));
  PutBe32(out, static_cast<std::uint32_t>(r.nValues[0]));
  PutBe32(out, static_cast<std::uint32_t>(r.nValues[1]));
  PutBe32(out, r.nLatestVersion);
  PutBe32(out, static_cast<std::uint32_t>(r.nValues[2]));
  PutBe32(out, static_cast<std::uint32_t>(r.nLen1 < 0 ? r.strText1.size() : r.nLen1));
  PutText80(out, r.strText1);
  PutBe32(out, static_cast<std::uint32_t>(r.nLen2 < 0 ? r.strText2.size() : r.nLen2));
  PutText80(out, r.strText2);
  for (int i = 0; i < 3; ++i) {
    // The address goes out as its bytes: already in network order.
    PutLe32(out, r.nAddrs[i]);
    PutBe32(out, r.nPorts[i]);
  }
  if (r.nCode != 101) return out;
  PutBe32(out, static_cast<std::uint32_t>(r.nListLen < 0 ? 8 * r.entries.size() : r.nListLen));
  for (const auto& entry : r.entries) {
    PutBe32(out, static_cast<std::uint32_t>(entry.first));
    PutBe32(out, static_cast<std::uint32_t>(entry.second));
  }
  return out + r.strAfterList;
}

CUpdateServer::CUpdateServer(std::string reply, bool bSilent) : m_reply(std::move(reply)), m_bSilent(bSilent) {
  m_nListen = platform::TcpListenLoopback(0, &m_nPort);
  if (m_nListen >= 0) m_thread = std::thread(&CUpdateServer::Run, this);
}

CUpdateServer::~CUpdateServer() {
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
  platform::CloseSocket(m_nListen);
}

std::string CUpdateServer::Address() const { return "127.0.0.1:" + std::to_string(m_nPort); }

std::vector<std::string> CUpdateServer::Queries() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_queries;
}

void CUpdateServer::Run() {
  while (!m_bStop) {
    const int fd = platform::TcpAccept(m_nListen, kSliceMs);
    if (fd < 0) continue;
    ++m_nConnections;
    char query[20];
    if (platform::RecvExact(fd, query, sizeof query, kPeerWaitMs)) {
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queries.emplace_back(query, sizeof query);
      }
      if (m_bSilent) {
        // Holds the connection open until the client gives up.
        char c;
        int n = -2;
        while (!m_bStop && (n == -2 || n > 0)) n = platform::RecvSome(fd, &c, 1, kSliceMs);
      } else {
        platform::SendAll(fd, m_reply.data(), m_reply.size(), kPeerWaitMs);
      }
    }
    platform::CloseSocket(fd);
  }
}

}  // namespace testsupport
