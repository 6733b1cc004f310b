#include "game/resdl/ResDlLink.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "framework/ByteWriter.h"
#include "platform/Clock.h"
#include "platform/Ini.h"
#include "platform/Socket.h"

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// A loopback connect completes or is refused at once; a short limit per
// port keeps the thread quick to stop.
constexpr std::uint32_t kConnectTimeoutMs = 50;
// Slice of a blocked send, between looks at the stop flag and the clock.
constexpr std::uint32_t kSendSliceMs = 5;
constexpr std::uint32_t kIdleSleepMs = 5;

// Developer diagnostics, like the debugger output of the client.
void DebugOutput(const char* szText) { std::fputs(szText, stderr); }

std::uint32_t Elapsed(std::uint32_t nNow, std::uint32_t nStart) { return nNow - nStart; }

}  // namespace

CResDlLink::~CResDlLink() { StopLink(); }

void CResDlLink::ReadPorts(const char* szCfgFile, int (&anPorts)[kPortCount]) {
  static const char* const kKeys[kPortCount] = {"Port1", "Port2", "Port3"};
  int nPrevious = 0;
  for (int i = 0; i < kPortCount; ++i) {
    // Read with two fallbacks: they differ only when the key is absent.
    const int nValue = platform::GetProfileInt("ClientDown", kKeys[i], 0, szCfgFile);
    if (nValue == platform::GetProfileInt("ClientDown", kKeys[i], 1, szCfgFile)) nPrevious = nValue;
    anPorts[i] = nPrevious > 0 ? nPrevious : kDefaultPort;
  }
}

void CResDlLink::SetPorts(const int (&anPorts)[kPortCount]) {
  for (int i = 0; i < kPortCount; ++i) m_anPorts[i].store(anPorts[i], std::memory_order_relaxed);
}

std::uint32_t CResDlLink::ReconnectWaitMs(std::uint32_t nAttempts) {
  const double dWait = (nAttempts * 0.2 + 1.0) * 10000.0;
  return dWait >= 2147483647.0 ? 2147483647u : static_cast<std::uint32_t>(static_cast<int>(dWait));
}

bool CResDlLink::StartLink() {
  if (m_thread.joinable()) return false;
  m_bStop.store(false, std::memory_order_release);
  // The first wait counts from now; a wait begun before a restart goes on.
  StartWait(platform::GetTickCount());
  try {
    m_thread = std::thread(&CResDlLink::Run, this);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void CResDlLink::StopLink() {
  m_bStop.store(true, std::memory_order_release);
  // Every wait of the thread is a few milliseconds at most, so this join
  // is short; the thread closes its socket on the way out.
  if (m_thread.joinable()) m_thread.join();
  m_outgoing.Reset();
  m_incoming.Reset();
  m_bLinkPending = false;
  m_bStop.store(false, std::memory_order_release);
}

void CResDlLink::Run() {
  while (!m_bStop.load(std::memory_order_acquire)) {
    const std::uint32_t nNow = platform::GetTickCount();
    if (m_fd >= 0 && m_bHeartbeatSet && Elapsed(nNow, m_nHeartbeatTick) > kLivenessMs) Drop();
    if (m_bLinkPending) PushPendingLinkRecord();

    if (m_fd < 0) {
      m_bHeartbeatSet = false;
      StartWait(nNow);
      if (Elapsed(nNow, m_nWaitStart) >= ReconnectWaitMs(m_nAttempts)) {
        Attempt(nNow);
      } else {
        platform::SleepMs(kIdleSleepMs);
      }
      continue;
    }

    bool bDid = false;
    if (const stClient2ResDlPkg* pRecord = m_outgoing.Front()) {
      SendRecord(*pRecord);
      m_outgoing.Pop();
      bDid = true;
    }
    if (m_fd >= 0 && !Receive(&bDid)) continue;
    if (!bDid) platform::SleepMs(kIdleSleepMs);
  }
  Drop();
}

void CResDlLink::StartWait(std::uint32_t nNow) {
  if (m_bWaitStarted) return;
  m_bWaitStarted = true;
  m_nWaitStart = nNow;
}

void CResDlLink::Attempt(std::uint32_t nNow) {
  const int fd = Connect();
  std::uint32_t nTick = 0;
  if (fd >= 0) {
    m_fd = fd;
    m_bConnected.store(true, std::memory_order_release);
    m_buffer.Reset();
    m_bPeerGone = false;
    m_bHeartbeatSet = true;
    m_nHeartbeatTick = platform::GetTickCount();
    // 0 would read as a failed attempt.
    nTick = m_nHeartbeatTick != 0 ? m_nHeartbeatTick : 1;
  }
  // Records queued for an earlier connection are stale now.
  m_outgoing.Clear();
  if (m_nAttempts < 0xFFFFFFFFu) ++m_nAttempts;
  // The next wait counts from this attempt when it failed, from the loss
  // of the connection otherwise; set before the link record goes out.
  m_bWaitStarted = false;
  if (fd < 0) StartWait(nNow);
  QueueLinkRecord(nTick);
}

int CResDlLink::Connect() {
  for (int i = 0; i < kPortCount; ++i) {
    if (m_bStop.load(std::memory_order_acquire)) return -1;
    const int fd = platform::TcpConnect(kLoopback, m_anPorts[i].load(std::memory_order_relaxed), kConnectTimeoutMs);
    if (fd < 0) continue;
    // Non-blocking: every later wait is a short poll the stop flag can cut.
    if (platform::SetNonBlocking(fd, true)) return fd;
    platform::CloseSocket(fd);
  }
  return -1;
}

void CResDlLink::SendRecord(const stClient2ResDlPkg& rec) {
  if (rec.nLen < 0 || rec.nLen > kResDlOutBodySize) return;
  const int nTotal = kResDlFrameHeader + rec.nLen;
  CByteWriter(m_acSend, sizeof m_acSend).I32(0, rec.nType).I32(4, rec.nLen).Bytes(kResDlFrameHeader, rec.body,
                                                                                 static_cast<std::size_t>(rec.nLen));
  const std::uint32_t nStart = platform::GetTickCount();
  int nSent = 0;
  bool bBroken = false;
  while (nSent < nTotal) {
    const int n = platform::SendSome(m_fd, m_acSend + nSent, static_cast<std::size_t>(nTotal - nSent), kSendSliceMs);
    if (n > 0) {
      nSent += n;
      continue;
    }
    if (n == -1) {
      bBroken = true;
      break;
    }
    if (m_bStop.load(std::memory_order_acquire) || Elapsed(platform::GetTickCount(), nStart) >= kSocketTimeoutMs) break;
  }
  if (nSent == nTotal) return;
  DebugOutput("发送失败 ： -1 \n");
  // The downloader would read the rest of a cut frame as the next frame.
  if (nSent > 0 || bBroken) Drop();
}

bool CResDlLink::Receive(bool* pbDid) {
  // A link record not yet queued must come before this connection's frames.
  if (m_bLinkPending || m_incoming.IsFull()) return true;
  if (!m_bPeerGone && m_buffer.FreeSize() > 0) {
    const int n = platform::RecvSome(m_fd, m_buffer.FreeSpace(), static_cast<std::size_t>(m_buffer.FreeSize()), 0);
    if (n > 0) {
      m_buffer.Commit(n);
      *pbDid = true;
    } else if (n == 0 || n == -1) {
      m_bPeerGone = true;
    }
  }
  bool bHeartbeat = false;
  if (m_buffer.Cut(m_incoming, &bHeartbeat) == CResDlLinkBuffer::CUT_BAD_LENGTH) {
    Drop();
    return false;
  }
  if (bHeartbeat) m_nHeartbeatTick = platform::GetTickCount();
  // Once the frames that arrived before the close are queued (the ring
  // has room left, so nothing complete is waiting), the connection goes.
  if (m_bPeerGone && !m_incoming.IsFull()) {
    Drop();
    return false;
  }
  return true;
}

void CResDlLink::QueueLinkRecord(std::uint32_t nTick) {
  m_bLinkPending = true;
  m_nLinkPendingTick = nTick;
  PushPendingLinkRecord();
}

void CResDlLink::PushPendingLinkRecord() {
  std::memset(&m_linkRecord, 0, sizeof m_linkRecord);
  m_linkRecord.nType = kResDlLink;
  m_linkRecord.nLen = 4;
  CByteWriter(m_linkRecord.body, sizeof m_linkRecord.body).U32(0, m_nLinkPendingTick);
  if (m_incoming.Push(m_linkRecord) == 0) m_bLinkPending = false;
}

void CResDlLink::Drop() {
  if (m_fd < 0) return;
  StartWait(platform::GetTickCount());
  platform::CloseSocket(m_fd);
  m_fd = -1;
  m_bConnected.store(false, std::memory_order_release);
  m_buffer.Reset();
  m_bPeerGone = false;
}
