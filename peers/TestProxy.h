#pragma once
// Loopback proxies for the proxy tests: SOCKS 5, SOCKS 4 and HTTP CONNECT,
// each on a free port, answering as the test scripts them and relaying to
// the requested target once the tunnel is granted. An echo server stands in
// for the target.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

enum class ProxyKind { Socks5, Socks4, Http };

struct stProxyScript {
  ProxyKind kind = ProxyKind::Socks5;
  // Accepts and reads, but never answers.
  bool bSilent = false;
  // Every reply goes out in two packets, a few milliseconds apart.
  bool bSplitReplies = false;
  // SOCKS 5: the method to choose (-1: 2 when a user name is required, else
  // 0) and the credentials required with method 2.
  int nSocks5Method = -1;
  std::string strUserName;
  std::string strPassword;
  // SOCKS 4: the second byte of the reply (90 granted).
  int nSocks4Code = 90;
  // HTTP: the reply to each request head in turn, whichever connection it
  // came on; a reply with status 200 opens the tunnel. Past the list every
  // request gets "HTTP/1.1 403 Forbidden".
  std::vector<std::string> httpReplies;
};

class CTestProxy {
 public:
  explicit CTestProxy(stProxyScript script);
  ~CTestProxy();
  CTestProxy(const CTestProxy&) = delete;
  CTestProxy& operator=(const CTestProxy&) = delete;

  int Port() const { return m_nPort; }
  // Every byte received before the tunnel opened, per connection, in order;
  // waits (up to 2 s) until every accepted connection has been served.
  std::vector<std::string> Received() const;
  int Connections() const { return m_nConnections; }

 private:
  void Run();
  void Serve(int fd);
  bool ServeSocks5(int fd, std::string& strLog, std::string& strHost, int& nPort);
  bool ServeSocks4(int fd, std::string& strLog, std::string& strHost, int& nPort);
  bool ServeHttp(int fd, std::string& strLog, std::string& strHost, int& nPort);
  bool Reply(int fd, const std::string& data);
  bool Read(int fd, void* pBuffer, std::size_t n, std::string& strLog);

  stProxyScript m_script;
  int m_nListen = -1;
  int m_nPort = 0;
  std::atomic<bool> m_bStop{false};
  std::atomic<int> m_nConnections{0};
  std::atomic<int> m_nServed{0};
  std::size_t m_nNextHttpReply = 0;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_received;
  std::thread m_thread;
};

// Echoes every byte back, one connection at a time.
class CEchoServer {
 public:
  CEchoServer();
  ~CEchoServer();
  CEchoServer(const CEchoServer&) = delete;
  CEchoServer& operator=(const CEchoServer&) = delete;
  int Port() const { return m_nPort; }

 private:
  int m_nListen = -1;
  int m_nPort = 0;
  std::atomic<bool> m_bStop{false};
  std::thread m_thread;
};

// Relays between two connected fds until either side closes or bStop is set.
void RelayUntilClosed(int a, int b, const std::atomic<bool>& bStop);

}  // namespace testsupport
