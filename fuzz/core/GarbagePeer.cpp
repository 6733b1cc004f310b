#include "fuzz/core/GarbagePeer.h"

#include <algorithm>
#include <chrono>

#include "fuzz/core/Values.h"
#include "platform/Socket.h"

namespace fuzz {

bool CGarbagePeer::Start() {
  m_nListen = platform::TcpListenLoopback(0, &m_nPort);
  if (m_nListen < 0) return false;
  m_bStop = false;
  m_thread = std::thread([this] { Run(); });
  return true;
}

void CGarbagePeer::Stop() {
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
  if (m_nListen >= 0) platform::CloseSocket(m_nListen);
  m_nListen = -1;
}

void CGarbagePeer::Set(std::vector<std::string> replies, bool bHold, unsigned nHoldMs, bool bTrickle) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_replies = std::move(replies);
  m_bHold = bHold;
  m_nHoldMs = nHoldMs;
  m_bTrickle = bTrickle;
}

std::string CGarbagePeer::SetGarbage(CRandom& rng, const std::vector<std::string>& samples, unsigned nHoldMs) {
  std::vector<std::string> replies;
  std::string strWhat = "peer answers";
  if (rng.Chance(5)) {
    Set({}, false, 0, false);
    return strWhat + " with a close at once";
  }
  const std::size_t nCount = samples.empty() ? 1 : std::min<std::size_t>(samples.size(), 1 + rng.Below(samples.size() + 1));
  for (std::size_t i = 0; i < nCount; ++i) {
    std::string reply = i < samples.size() ? samples[i] : std::string();
    switch (rng.Below(8)) {
      case 0: reply = rng.Bytes(rng.Below(600)); break;
      case 1: reply.resize(rng.Below(reply.size() + 1)); break;  // cut short
      case 2: reply += reply; break;                             // twice
      case 3:
      case 4: MutateRecord(rng, reply, {}); break;
      default: break;  // as it should be
    }
    strWhat += " [" + DescribeBytes(reply) + "]";
    replies.push_back(std::move(reply));
  }
  const bool bHold = rng.Chance(15);
  const bool bTrickle = rng.Chance(15);
  if (bHold) strWhat += " then silence";
  if (bTrickle) strWhat += ", a few bytes at a time";
  Set(std::move(replies), bHold, nHoldMs, bTrickle);
  return strWhat;
}

void CGarbagePeer::Run() {
  while (!m_bStop) {
    const int fd = platform::TcpAccept(m_nListen, 50);
    if (fd < 0) continue;
    ++m_nConnections;
    Serve(fd);
    platform::CloseSocket(fd);
  }
}

void CGarbagePeer::Serve(int fd) {
  std::vector<std::string> replies;
  bool bHold = false, bTrickle = false;
  unsigned nHoldMs = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    replies = m_replies;
    bHold = m_bHold;
    bTrickle = m_bTrickle;
    nHoldMs = m_nHoldMs;
  }
  char buffer[4096];
  for (const std::string& reply : replies) {
    if (m_bStop) return;
    // Whatever the other side says first (it may say nothing).
    platform::RecvSome(fd, buffer, sizeof buffer, 30);
    if (bTrickle) {
      for (std::size_t i = 0; i < reply.size(); i += 3) {
        if (platform::SendAll(fd, reply.data() + i, std::min<std::size_t>(3, reply.size() - i), 200) < 0) return;
      }
    } else if (!reply.empty() && platform::SendAll(fd, reply.data(), reply.size(), 200) < 0) {
      return;
    }
  }
  if (!bHold) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nHoldMs);
  while (!m_bStop && std::chrono::steady_clock::now() < until) {
    const int n = platform::RecvSome(fd, buffer, sizeof buffer, 20);
    if (n == 0 || n == -1) return;  // closed by the other side
  }
}

}  // namespace fuzz
