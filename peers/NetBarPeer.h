#pragma once
// A gateway of ours on loopback for the internet-café level client: it
// speaks the same frames and cipher, answers each connection with the next
// scripted answer (or a fault), and records the requests it read.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/login/GatewayWire.h"

namespace testsupport {

struct stNetBarAnswer {
  enum Kind {
    kReply,   // a frame built from head and body
    kRaw,     // strRaw sent as it is, then the connection is closed
    kSilent,  // nothing sent; the connection is held until the client goes
  };
  Kind eKind = kReply;
  // The reply head; by default type 2 and the request's operation.
  netbar::stFrameHead head;
  bool bEchoOp = true;
  // The head's body length is the body's unless overridden.
  bool bBodyLenFromBody = true;
  std::string strBody;
  // Enciphers the reply under this key instead of the peer's (16 bytes).
  std::string strKey;
  std::string strRaw;

  static stNetBarAnswer Reply(const std::string& strBody, int nResult = 0, int nValue = 0);
  static stNetBarAnswer Raw(const std::string& strBytes);
  static stNetBarAnswer Silent();
};

struct stNetBarRequest {
  // False when the request did not decipher or held no whole head.
  bool bDecoded = false;
  netbar::stFrameHead head;
  std::string strBody;
};

class CNetBarPeer {
 public:
  explicit CNetBarPeer(const unsigned char* pKey);
  ~CNetBarPeer();
  CNetBarPeer(const CNetBarPeer&) = delete;
  CNetBarPeer& operator=(const CNetBarPeer&) = delete;

  // Listens on a loopback port (0: a free one) and starts serving.
  bool Start(int nPort = 0);
  int Port() const { return m_nPort; }
  // Answers are used one per connection, in order; without one the peer
  // stays silent.
  void Push(const stNetBarAnswer& answer);
  // The answer for every connection once the pushed ones are used up
  // (instead of silence).
  void SetStanding(const stNetBarAnswer& answer);
  std::vector<stNetBarRequest> Requests() const;

 private:
  void Run();
  void Serve(int fd);
  bool ReadExact(int fd, unsigned char* pBuffer, std::size_t nSize);

  unsigned char m_key[netbar::kKeySize];
  int m_nListen = -1;
  int m_nPort = 0;
  std::atomic<bool> m_bStop{false};
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::deque<stNetBarAnswer> m_answers;
  bool m_bStanding = false;
  stNetBarAnswer m_standing;
  std::vector<stNetBarRequest> m_requests;
};

// The big-endian length word of a frame, for raw faults.
std::string NetBarLengthWord(std::uint32_t nLen);
// A level reply body as the gateway sends it: the hexadecimal text of the
// level record {three big-endian values, level byte} enciphered under pKey.
std::string MakeNetBarLevelBody(std::uint32_t nValue0, std::uint32_t nValue1, std::uint32_t nValue2,
                                std::uint8_t nLevel, const unsigned char* pKey);

}  // namespace testsupport
