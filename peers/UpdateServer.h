#pragma once
// A loopback update server for the version check: it reads each 20-byte
// query and answers with the reply the test built, byte for byte, then
// closes. Replies are built with the words big-endian, as a server sends them.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct stUpdateAddrGroup {
  std::uint32_t nPresent = 0;
  std::string strHost;  // written into 80 bytes (cut, unterminated at 80)
  std::uint32_t nPort = 0;
};

// One 264-byte address record (three groups).
std::string UpdateAddrRecord(const stUpdateAddrGroup& g1, const stUpdateAddrGroup& g2 = {},
                             const stUpdateAddrGroup& g3 = {});

struct stUpdateReply {
  std::int32_t nCode = 0;
  std::int32_t nValues[3] = {};  // the words at 4, 8 and 16
  std::uint32_t nLatestVersion = 0;
  std::string strText1, strText2;  // written into 80 bytes each
  // The length words; -1 writes the text's size.
  std::int64_t nLen1 = -1, nLen2 = -1;
  // Address i as four dotted bytes in network order, and its port.
  std::uint32_t nAddrs[3] = {};
  std::uint32_t nPorts[3] = {};
  // With code 101: the list length word (-1 writes 8 per entry), the entries,
  // and whatever follows them (the address records).
  std::int64_t nListLen = -1;
  std::vector<std::pair<std::int32_t, std::int32_t>> entries;
  std::string strAfterList;
};

// The head (212 bytes) and, with code 101, the list part.
std::string UpdateReplyBytes(const stUpdateReply& reply);

// A dotted IPv4 text as the 32-bit value of its bytes in network order.
std::uint32_t NetworkAddr(const char* szDotted);

class CUpdateServer {
 public:
  // bSilent: reads the query and never answers (until the server stops).
  explicit CUpdateServer(std::string reply, bool bSilent = false);
  ~CUpdateServer();
  CUpdateServer(const CUpdateServer&) = delete;
  CUpdateServer& operator=(const CUpdateServer&) = delete;

  int Port() const { return m_nPort; }
  // "127.0.0.1:port".
  std::string Address() const;
  int Connections() const { return m_nConnections; }
  // The queries received, in order.
  std::vector<std::string> Queries() const;

 private:
  void Run();

  std::string m_reply;
  bool m_bSilent;
  int m_nListen = -1;
  int m_nPort = 0;
  std::atomic<bool> m_bStop{false};
  std::atomic<int> m_nConnections{0};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_queries;
  std::thread m_thread;
};

}  // namespace testsupport
