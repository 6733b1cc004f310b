#pragma once
// The link to the local resource downloader: one TCP connection to
// 127.0.0.1 on a network thread of its own. The owner (the client-download
// module, on the host thread) writes records into Outgoing() and reads
// records from Incoming(); the network thread does all socket work, sends
// what it finds in Outgoing(), and queues every received frame, plus a
// kResDlLink record after each connection attempt, into Incoming().
//
// Timing comes from platform::GetTickCount: the first attempt 10 s after
// the thread starts, then each attempt (attempts * 0.2 + 1) * 10 s after
// the connection was lost or the last attempt failed; a connection without
// a heartbeat from the downloader for more than 60 s is closed. The
// attempt count and the reconnect wait live as long as the object, across
// restarts of the thread.
#include <atomic>
#include <cstdint>
#include <thread>

#include "game/resdl/ResDlLinkBuffer.h"
#include "game/resdl/ResDlLinkRecords.h"

class CResDlLink {
 public:
  static constexpr int kPortCount = 3;
  static constexpr int kDefaultPort = 5150;
  static constexpr std::uint32_t kLivenessMs = 60000;
  static constexpr std::uint32_t kSocketTimeoutMs = 10000;
  static constexpr std::uint32_t kFirstWaitMs = 10000;

  CResDlLink() = default;
  ~CResDlLink();
  CResDlLink(const CResDlLink&) = delete;
  CResDlLink& operator=(const CResDlLink&) = delete;

  // Port1..Port3 of section [ClientDown] of szCfgFile: an absent key takes
  // the previous port's value, and a port of 0 or less (or a missing file)
  // gives 5150.
  static void ReadPorts(const char* szCfgFile, int (&anPorts)[kPortCount]);
  // The ports tried, in order, at each attempt.
  void SetPorts(const int (&anPorts)[kPortCount]);

  // Starts the network thread. False when it runs already or cannot start.
  bool StartLink();
  // Stops the network thread and waits for it (its waits are short, so it
  // ends within 200 ms), closes the connection, and leaves both rings empty
  // as new. Clearing the owner's own download status is the owner's part.
  void StopLink();
  bool IsRunning() const { return m_thread.joinable(); }
  // True while the network thread holds a connection.
  bool IsConnected() const { return m_bConnected.load(std::memory_order_acquire); }

  // The host thread writes this ring; the network thread reads it.
  ResDlOutRing& Outgoing() { return m_outgoing; }
  // The network thread writes this ring; the host thread reads it.
  ResDlInRing& Incoming() { return m_incoming; }

  // Milliseconds of the reconnect wait after nAttempts attempts.
  static std::uint32_t ReconnectWaitMs(std::uint32_t nAttempts);

 private:
  void Run();
  // Starts the reconnect wait at nNow unless one is running.
  void StartWait(std::uint32_t nNow);
  // One attempt: connects, or not, and queues the link record.
  void Attempt(std::uint32_t nNow);
  int Connect();
  void SendRecord(const stClient2ResDlPkg& rec);
  // Receives and cuts frames; false when the connection was dropped.
  bool Receive(bool* pbDid);
  void QueueLinkRecord(std::uint32_t nTick);
  void PushPendingLinkRecord();
  void Drop();

  ResDlOutRing m_outgoing;
  ResDlInRing m_incoming;

  std::atomic<int> m_anPorts[kPortCount] = {kDefaultPort, kDefaultPort, kDefaultPort};
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bConnected{false};
  std::thread m_thread;

  // Network thread only (and the owner while it is stopped).
  int m_fd = -1;
  bool m_bHeartbeatSet = false;
  std::uint32_t m_nHeartbeatTick = 0;
  bool m_bWaitStarted = false;
  std::uint32_t m_nWaitStart = 0;
  std::uint32_t m_nAttempts = 0;
  // A link record that found the incoming ring full; it goes before any
  // frame of the new connection.
  bool m_bLinkPending = false;
  std::uint32_t m_nLinkPendingTick = 0;
  // The peer closed (or the socket broke); dropped once the frames that
  // came before are queued.
  bool m_bPeerGone = false;
  CResDlLinkBuffer m_buffer;
  char m_acSend[kResDlFrameHeader + kResDlOutBodySize];
  stResDl2ClientPkg m_linkRecord;
};
