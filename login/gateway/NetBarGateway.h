#pragma once
// Client of the internet-café level gateway: one framed, enciphered request
// and reply over TCP, tried against a small table of servers.
//
// Settings come from the environment, beside the gateway's own
// SYS_CONF_PATH and SYS_SOCKET_TIMEOUT, so that no key is ever written to a
// file of ours and each test process can point the client at its own peer:
//   SYS_CONF_PATH          folder of "sys_svr.conf"; unset: "c:\sys\"
//   SYS_SOCKET_TIMEOUT     seconds each network step may take; unset, 0 or
//                          negative: 5
//   SYS_GATEWAY_HOST       the gateway's host name; unset or empty:
//                          kDefaultGatewayHost
//   SYS_GATEWAY_PORT       the gateway's port; unset or not 1..65535: 5692
//   SYS_GATEWAY_FRAME_KEY  the frame key (its first 16 bytes, zero-padded);
//                          unset or empty: the built-in key
//   SYS_GATEWAY_LEVEL_KEY  the key of the level record in a reply body
//                          (same form); unset or empty: the built-in key
// The built-in keys are stored scrambled.
#include <cstdint>
#include <mutex>
#include <string>

#include "protocol/login/GatewayWire.h"

constexpr const char* kDefaultGatewayHost = "netbar-gw.mistvale.net";
constexpr int kDefaultGatewayPort = 5692;
constexpr int kDefaultSocketTimeoutSec = 5;
// Operation of the level query.
constexpr int kNetBarLevelOp = 100;
// Replies and error texts: a caller's error text holds at least this many
// bytes; failures fill the reply with this many 'a'.
constexpr unsigned kNetBarErrTextSize = 256;
constexpr unsigned kNetBarFillerSize = 96;

// Results besides the gateway's own result code (distinct on purpose, so a
// log line tells where the exchange stopped).
enum eNetBarError {
  NETBAR_ERR_ARGUMENT = -1,    // bad argument, small buffer, host not resolved
  NETBAR_ERR_VERSION = 1,      // wrong magic, or a reply that does not decipher
  NETBAR_ERR_TYPE = 2,         // reply type not 2
  NETBAR_ERR_OPERATION = 3,    // reply for another operation
  NETBAR_ERR_RECV = 4,         // reply not received (closed, time-out)
  NETBAR_ERR_BODY_LEN = 5,     // body length 485 or more, or beyond the frame
  NETBAR_ERR_FRAME_LEN = 6,    // reply frame of 513 bytes or more
  NETBAR_ERR_SERVER_TABLE = 8, // "sys_svr.conf" missing or broken
  NETBAR_ERR_CONNECT = 9,      // no server of the table connected
  NETBAR_ERR_SEND = 10,        // request not sent
};

struct stNetBarSettings {
  // Full path of the server table file, kept as written (Windows form allowed).
  std::string strServerFile;
  std::uint32_t nTimeoutMs = kDefaultSocketTimeoutSec * 1000u;
  std::string strHost = kDefaultGatewayHost;
  int nPort = kDefaultGatewayPort;
  unsigned char frameKey[netbar::kKeySize] = {};
  unsigned char levelKey[netbar::kKeySize] = {};

  static stNetBarSettings FromEnvironment();
};

// The level record a gateway reply body carries: a hexadecimal text of
// the record enciphered (TeaEncrypt) under the level key.
struct stNetBarLevelRecord {
  std::uint32_t nValues[3] = {};
  std::uint8_t nLevel = 0;
};

// False for a body that is not whole pairs of hexadecimal digits (up to its
// first zero byte), that does not decipher under the key, or whose record
// is shorter than 13 bytes.
bool DecodeNetBarLevelReply(const void* pBody, unsigned nBodyLen, const unsigned char* pKey,
                            stNetBarLevelRecord* pOut);

class CNetBarGateway {
 public:
  static constexpr int kMaxServers = 10;
  struct stServer {
    std::uint32_t nAddr = 0;  // IPv4, network order; 0 = unused
    std::uint16_t nPort = 0;  // host order; 0 = unused
  };

  // Reads the server table as the client does at load (a failure leaves it
  // unloaded, to be read again by the first request).
  explicit CNetBarGateway(const stNetBarSettings& settings);
  CNetBarGateway(const CNetBarGateway&) = delete;
  CNetBarGateway& operator=(const CNetBarGateway&) = delete;

  // The process-wide client, built from the environment on first use.
  static CNetBarGateway& Process();

  const stNetBarSettings& Settings() const { return m_settings; }

  // 0, or -2 when the file does not open or holds a bad pair (the pairs
  // before it stay, the table stays unloaded). Appends "open file: %s
  // failed" to szErr (256 bytes, may be null) when the file does not open.
  int LoadServerTable(char* szErr);
  bool IsLoaded() const;
  int ServerCount() const;
  stServer Server(int nIndex) const;

  // One request and reply. *pReplyLen is the capacity of pReply on entry;
  // szErr holds kNetBarErrTextSize bytes. The gateway's result code, or an
  // eNetBarError. On a failure pReply holds the filler.
  int Request(int nType, int nOp, const void* pBody, int nBodyLen, void* pReply, unsigned* pReplyLen, char* szErr,
              int* pValue);
  // Puts the gateway into table entry 1 and sends {nId, szLocalAddr}.
  // szErr must hold nErrLen (at least 256) bytes; pKind may be null.
  int Query(int nOp, unsigned nId, const char* szLocalAddr, void* pReply, unsigned* pReplyLen, char* szErr,
            unsigned nErrLen, int* pValue, int* pKind);

 private:
  int LoadServerTableLocked(char* szErr);

  stNetBarSettings m_settings;
  mutable std::mutex m_mutex;
  stServer m_servers[kMaxServers];
  int m_nCount = 0;
  bool m_bLoaded = false;
};

// The process-wide client's operations, as the account login calls them.
int GatewayRequest(int nType, int nOp, const void* pBody, int nBodyLen, void* pReply, unsigned* pReplyLen,
                   char* szErr, int* pValue);
int GatewayQuery(int nOp, unsigned nId, const char* szLocalAddr, void* pReply, unsigned* pReplyLen, char* szErr,
                 unsigned nErrLen, int* pValue, int* pKind);
// GatewayQuery with holders of its own for the value and the kind; the
// level query passes kNetBarLevelOp and decodes the reply with
// DecodeNetBarLevelReply under NetBarLevelKey().
int GatewayQueryLevel(int nOp, unsigned nId, const char* szLocalAddr, void* pReply, unsigned* pReplyLen, char* szErr,
                      int nErrLen);
const unsigned char* NetBarLevelKey();
