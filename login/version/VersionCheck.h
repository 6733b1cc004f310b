#pragma once
// Asking the update servers of "update.cfg" which client version is
// current, directly or through the proxy of "proxy.cfg". The reply is kept
// for the whole process: the account login decides on the update box from
// it, and the updater gets it through the shared block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/NetAddress.h"

constexpr const char* kUpdateSettingsFile = "update.cfg";
constexpr const char* kProxySettingsFile = "proxy.cfg";

// What "update.cfg" gives, read again before every query.
struct stUpdateSettings {
  // The configured version "a.b.c.d" as (a << 24) | (b << 16) | (c << 8) | d.
  std::uint32_t nVersion = 0;
  // Port of the servers that name none (low 16 bits of the value).
  int nPort = 0;
  // "host" or "host:port" texts, in the order they are tried.
  std::vector<std::string> servers;
};

// Highest number of a server key that is still read.
constexpr int kMaxServerKeyNumber = 199;

// The request: five big-endian 32-bit words.
constexpr std::size_t kVersionReqSize = 20;
// The reply: a 212-byte head; with code 101 a list length and up to 1024
// bytes of 8-byte entries follow, then one 264-byte address record for
// every entry of type 1001.
constexpr std::size_t kVersionAckSize = 1240;
constexpr std::size_t kVersionAckHeadSize = 212;
constexpr std::size_t kVersionListRoom = 1024;
constexpr std::size_t kVersionListEntries = kVersionListRoom / 8;
constexpr std::size_t kVersionTextSize = 80;
constexpr std::size_t kUpdateAddrSize = 264;
constexpr std::int32_t kVersionAckWithList = 101;
constexpr std::int32_t kListEntryUpdateAddr = 1001;

// The reply with its words in host order; the three addresses stay in
// network order.
struct stVersionAck {
  std::int32_t nCode = 0;  // 101: a list followed
  std::int32_t nValue1 = 0;
  std::int32_t nValue2 = 0;
  std::uint32_t nLatestVersion = 0;  // compared with the configured version
  std::int32_t nValue3 = 0;
  std::int32_t nTextLen1 = 0;
  char szText1[kVersionTextSize] = {};  // always terminated
  std::int32_t nTextLen2 = 0;
  char szText2[kVersionTextSize] = {};
  struct stServer {
    std::uint32_t nAddr = 0;  // IPv4, network order
    std::int32_t nPort = 0;
  } servers[3];
  // Bytes of whole entries kept (a multiple of 8, at most 1024).
  std::int32_t nListLen = 0;
  struct stEntry {
    std::int32_t nType = 0;
    std::int32_t nValue = 0;
  } list[kVersionListEntries];
};

// The 1240-byte block as the updater reads it: the fields above at their
// offsets, little-endian, the addresses as they came.
void PackVersionAck(const stVersionAck& ack, unsigned char (&block)[kVersionAckSize]);
// The head's fields from the 212 bytes as they arrive (big-endian).
void DecodeVersionAckHead(const unsigned char* pHead, stVersionAck& ack);

// Reads "update.cfg": 1, or -1 when the file is missing or names no
// server. The servers come out in random order.
int ReadUpdateSettings(stUpdateSettings& settings);

// "host[:port]" (at most 128 characters) to an IPv4 address: a dotted
// address as it is, a name looked up; a port after ':' replaces nPort.
bool ResolveUpdateServer(const char* szServer, int nPort, sockaddr_in& out);

// The file version of an executable's fixed version record, packed as
// major * 100000000 + minor * 1000000 + build * 1000 + revision (32-bit
// arithmetic); 0 when the file has no such record.
std::uint32_t PackedExeVersion(const char* szPath);

// Asks the servers, five passes over the list, until one answers: 1 with
// the reply in VersionAck(); -1 when the settings cannot be read, no socket
// can be made, or every try failed.
int QueryVersion(std::uint8_t nSubCode);
const stVersionAck& VersionAck();
// The settings the last query read.
const stUpdateSettings& UpdateSettings();
// After QueryVersion gave 1: whether the reply offers a newer version (a
// first text and a latest version above the configured one).
bool IsUpdateOffered();

// Time limit of each send and receive of the query, in real milliseconds
// (default 10000); the connect takes the proxy layer's.
void SetVersionQueryTimeout(std::uint32_t nMs);
