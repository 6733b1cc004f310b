/*
 * Plays the server end of a framed byte stream for a test. Start launches one thread that accepts
 * connections, collects their bytes in a pending buffer and cuts whole frames out of it, answering
 * some at once if told to. The test's thread sends, switches behaviour and reads the counters
 * through the same mutex, and the wait functions poll those counters until a deadline. Functions
 * whose names end in Locked expect the caller to hold that mutex.
 */
#include "peers/ResDlPeer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>

#include "platform/Socket.h"

namespace testsupport {

namespace {

// Lowest byte first, whatever the host's byte order: 9527 is 0x2537 and goes out as 37 25 00 00.
void PutI32(std::string& out, std::int32_t v) {
  const std::uint32_t u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// The step through unsigned char keeps bytes of 0x80 and above from being sign-extended into the
// higher bits. The caller must make sure that four bytes exist at nOffset.
std::int32_t GetI32(const std::string& in, std::size_t nOffset) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[nOffset + i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// The largest body the client sends (its package list).
constexpr std::int32_t kLargestBody = 4104;

}  // namespace

CResDlPeer::~CResDlPeer() { Stop(); }

bool CResDlPeer::Start(int nReceiveBuffer) {
  m_nListen = platform::TcpListenLoopback(0, &m_nPort);
  if (m_nListen < 0) return false;
  // Accepted sockets inherit the listener's buffer size.
  if (nReceiveBuffer > 0) setsockopt(m_nListen, SOL_SOCKET, SO_RCVBUF, &nReceiveBuffer, sizeof nReceiveBuffer);
  // Cleared before the thread starts, or Run would end at once when the peer is started again
  // after Stop. Counters and recorded frames carry over from the earlier run.
  m_bStop = false;
  m_thread = std::thread(&CResDlPeer::Run, this);
  return true;
}

// Joins before taking the mutex, because Run takes it on every pass and could never finish while
// it was held here.
void CResDlPeer::Stop() {
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard<std::mutex> lock(m_mutex);
  CloseLocked();
  platform::CloseSocket(m_nListen);
  m_nListen = -1;
}

// The length field counts the body alone, so a heartbeat with its 8-byte body takes 16 bytes on
// the wire.
std::string CResDlPeer::Frame(std::int32_t nType, const std::string& body) {
  std::string out;
  PutI32(out, nType);
  PutI32(out, static_cast<std::int32_t>(body.size()));
  return out + body;
}

std::string CResDlPeer::StatusFrame(std::int32_t nId, std::int32_t nKind, std::int32_t nA, std::int32_t nB,
                                    const std::string& text) {
  std::string body;
  PutI32(body, nId);
  PutI32(body, nKind);
  PutI32(body, nA);
  PutI32(body, nB);
  // The text field is fixed at 512 bytes, cut or zero-filled, which makes every status body 16 +
  // 512 = 528 bytes. Text of 512 bytes or more leaves no terminating zero.
  std::string field = text.substr(0, 512);
  field.resize(512, '\0');
  return Frame(9529, body + field);
}

std::string CResDlPeer::HeartbeatFrame() { return Frame(9527, std::string(8, '\0')); }

bool CResDlPeer::SendRaw(const std::string& bytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nConnection < 0) return false;
  // A partial send counts as failure. The lock is held throughout, so the thread cannot close or
  // replace the connection in the middle of it.
  return platform::SendAll(m_nConnection, bytes.data(), bytes.size(), 2000) == static_cast<int>(bytes.size());
}

void CResDlPeer::CloseConnection() {
  std::lock_guard<std::mutex> lock(m_mutex);
  CloseLocked();
}

// While reading is off, bytes stay in the socket's receive buffer, and a close by the client goes
// unnoticed until reading is on again.
void CResDlPeer::SetReading(bool bReading) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bReading = bReading;
}

void CResDlPeer::SetAnswerHeartbeats(bool bAnswer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bAnswerHeartbeats = bAnswer;
}

void CResDlPeer::SetAnswerRequests(int nSpeed) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_nAnswerSpeed = nSpeed;
}

int CResDlPeer::Connections() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nConnections;
}

int CResDlPeer::ClosedByClient() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nClosedByClient;
}

std::vector<stPeerFrame> CResDlPeer::Frames() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_frames;
}

std::size_t CResDlPeer::PendingBytes() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pending.size();
}

std::size_t CResDlPeer::PendingBytesAtLastClose() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nPendingAtClose;
}

// The predicate runs without the lock, because the usual ones call getters that take it
// themselves. A change may therefore slip in between the check and the wait; the 2 ms limit makes
// up for the missed notification. Even a timeout of 0 tests the predicate once.
bool CResDlPeer::WaitFor(const std::function<bool()>& predicate, int nTimeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(2));
  }
  return true;
}

bool CResDlPeer::WaitForConnections(int nCount, int nTimeoutMs) const {
  return WaitFor([&] { return Connections() >= nCount; }, nTimeoutMs);
}

bool CResDlPeer::WaitForFrames(std::size_t nCount, int nTimeoutMs) const {
  return WaitFor([&] { return Frames().size() >= nCount; }, nTimeoutMs);
}

void CResDlPeer::Run() {
  char acBuffer[16384];
  while (!m_bStop) {
    bool bBusy = false;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // No waiting in accept or receive: the mutex is held here, and a wait would block every call
      // from the test.
      const int fd = platform::TcpAccept(m_nListen, 0);
      if (fd >= 0) {
        // The client holds one connection at a time: a new one means it
        // gave up the old.
        CloseLocked();
        // Small writes go out as written, so a test can split a frame.
        int nOn = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof nOn);
        m_nConnection = fd;
        ++m_nConnections;
        bBusy = true;
      }
      if (m_nConnection >= 0 && m_bReading) {
        const int n = platform::RecvSome(m_nConnection, acBuffer, sizeof acBuffer, 0);
        if (n > 0) {
          m_pending.append(acBuffer, static_cast<std::size_t>(n));
          ParseLocked();
          bBusy = true;
        } else if (n == 0 || n == -1) {
          CloseLocked();
          // Counts closes and receive errors seen here, but not connections replaced by a new one
          // or closed by CloseConnection.
          ++m_nClosedByClient;
          bBusy = true;
        }
      }
    }
    if (bBusy) m_changed.notify_all();
    std::this_thread::sleep_for(std::chrono::milliseconds(bBusy ? 0 : 1));
  }
}

// Takes whole frames from the front and erases them in one go at the end. With 20 bytes pending
// and a first length of 4, one frame uses 12; the other 8 stay until their body arrives.
void CResDlPeer::ParseLocked() {
  std::size_t nPos = 0;
  while (m_pending.size() - nPos >= 8) {
    const std::int32_t nType = GetI32(m_pending, nPos);
    const std::int32_t nLen = GetI32(m_pending, nPos + 4);
    if (nLen < 0 || nLen > kLargestBody) {
      // A stream out of step: keep it as the pending bytes for the test to see.
      break;
    }
    if (m_pending.size() - nPos - 8 < static_cast<std::size_t>(nLen)) break;
    stPeerFrame frame;
    frame.nType = nType;
    frame.body = m_pending.substr(nPos + 8, static_cast<std::size_t>(nLen));
    nPos += 8 + static_cast<std::size_t>(nLen);
    if (nType == 9527 && m_bAnswerHeartbeats) {
      const std::string reply = HeartbeatFrame();
      platform::SendAll(m_nConnection, reply.data(), reply.size(), 2000);
    }
    // The body must hold the four id bytes that both replies repeat. The two status frames go out
    // in one send, so the client may receive them together.
    if (nType == 9529 && m_nAnswerSpeed >= 0 && frame.body.size() >= 4) {
      const std::int32_t nId = GetI32(frame.body, 0);
      const std::string reply = StatusFrame(nId, 1, 5000, m_nAnswerSpeed) + StatusFrame(nId, 2, 0, 0);
      platform::SendAll(m_nConnection, reply.data(), reply.size(), 2000);
    }
    // Stored after the automatic answers have been sent, so a test that sees the frame knows that
    // the reply was already attempted.
    m_frames.push_back(std::move(frame));
  }
  m_pending.erase(0, nPos);
}

void CResDlPeer::CloseLocked() {
  if (m_nConnection < 0) return;
  // Saved before the buffer is cleared. Clearing keeps half a frame of the old connection from
  // being read as the start of the next one's stream.
  m_nPendingAtClose = m_pending.size();
  platform::CloseSocket(m_nConnection);
  m_nConnection = -1;
  m_pending.clear();
}

}  // namespace testsupport
