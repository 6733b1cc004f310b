#pragma once
// A loopback peer of the kind a module talks to (gateway, update server,
// proxy, downloader) that answers with whatever the case set: random bytes,
// well-formed replies mutated, cut short, sent a byte at a time or twice,
// silence, or a close before anything.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/core/Random.h"

namespace fuzz {

class CGarbagePeer {
 public:
  CGarbagePeer() = default;
  ~CGarbagePeer() { Stop(); }
  CGarbagePeer(const CGarbagePeer&) = delete;
  CGarbagePeer& operator=(const CGarbagePeer&) = delete;

  // Listens on a loopback port of its own; false when it cannot.
  bool Start();
  void Stop();
  int Port() const { return m_nPort; }
  // Connections served so far (a surface that never reaches its peer shows 0).
  int Connections() const { return m_nConnections; }

  // The answers of the connections from now on: after each read, the next
  // reply; after the last one the connection closes (bHold: it stays open
  // and silent until the other side closes or nHoldMs pass). bTrickle sends
  // a reply a few bytes at a time.
  void Set(std::vector<std::string> replies, bool bHold, unsigned nHoldMs, bool bTrickle);
  // A script made of the samples (well-formed replies in the order the
  // exchange expects them): each kept, mutated, cut, doubled or replaced by
  // random bytes, and now and then silence or a close at once. Returns its
  // description for the case.
  std::string SetGarbage(CRandom& rng, const std::vector<std::string>& samples, unsigned nHoldMs);

 private:
  void Run();
  void Serve(int fd);

  int m_nListen = -1;
  int m_nPort = 0;
  std::atomic<bool> m_bStop{false};
  std::atomic<int> m_nConnections{0};
  std::thread m_thread;
  std::mutex m_mutex;
  std::vector<std::string> m_replies;
  bool m_bHold = false;
  bool m_bTrickle = false;
  unsigned m_nHoldMs = 0;
};

}  // namespace fuzz
