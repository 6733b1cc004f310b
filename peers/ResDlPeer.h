#pragma once
// A stand-in for the local resource downloader on a loopback port: accepts
// the client's connection, reads its frames (int32 type, int32 length,
// body), and sends frames or raw bytes when the test asks. It can answer
// heartbeats and package requests by itself, or stop reading altogether.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct stPeerFrame {
  std::int32_t nType = 0;
  std::string body;
};

class CResDlPeer {
 public:
  CResDlPeer() = default;
  ~CResDlPeer();
  CResDlPeer(const CResDlPeer&) = delete;
  CResDlPeer& operator=(const CResDlPeer&) = delete;

  // Listens on a free loopback port; nReceiveBuffer > 0 makes the accepted
  // connections' receive buffer that small (a peer that fills up soon).
  bool Start(int nReceiveBuffer = 0);
  void Stop();
  int Port() const { return m_nPort; }

  // A frame as the protocol lays it out.
  static std::string Frame(std::int32_t nType, const std::string& body);
  static std::string StatusFrame(std::int32_t nId, std::int32_t nKind, std::int32_t nA, std::int32_t nB,
                                 const std::string& text = "");
  static std::string HeartbeatFrame();

  // Sends on the current connection; false without one or on error.
  bool SendRaw(const std::string& bytes);
  // Closes the current connection from this side.
  void CloseConnection();

  // Whether received bytes are read at all.
  void SetReading(bool bReading);
  // Answers each heartbeat with one of ours.
  void SetAnswerHeartbeats(bool bAnswer);
  // Answers each package request with progress 5000 at speed nSpeed, then
  // "done"; nSpeed < 0 turns answering off.
  void SetAnswerRequests(int nSpeed);

  int Connections() const;
  // Connections the client closed (seen while reading).
  int ClosedByClient() const;
  std::vector<stPeerFrame> Frames() const;
  // Bytes of the current connection that do not yet form a whole frame.
  std::size_t PendingBytes() const;
  // The same, as it stood when the last connection ended.
  std::size_t PendingBytesAtLastClose() const;

  // Real-time waits for the peer's state; false when the time ran out.
  bool WaitFor(const std::function<bool()>& predicate, int nTimeoutMs) const;
  bool WaitForConnections(int nCount, int nTimeoutMs) const;
  bool WaitForFrames(std::size_t nCount, int nTimeoutMs) const;

 private:
  void Run();
  void ParseLocked();
  void CloseLocked();

  int m_nListen = -1;
  int m_nPort = 0;
  std::thread m_thread;
  std::atomic<bool> m_bStop{false};

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  int m_nConnection = -1;
  int m_nConnections = 0;
  int m_nClosedByClient = 0;
  bool m_bReading = true;
  bool m_bAnswerHeartbeats = false;
  int m_nAnswerSpeed = -1;
  std::string m_pending;
  std::size_t m_nPendingAtClose = 0;
  std::vector<stPeerFrame> m_frames;
};

}  // namespace testsupport
