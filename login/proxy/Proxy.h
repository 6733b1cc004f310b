#pragma once
// Connecting to the update servers directly or through the proxy named in
// "proxy.cfg": SOCKS 5 (with or without user name and password), SOCKS 4,
// or HTTP CONNECT with no, Basic or NTLM authentication. Also the text
// trimming and Base64 coding the update settings share.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/NetAddress.h"

// Proxy types of stProxySettings::nType.
enum : std::int16_t { PROXY_NONE = 0, PROXY_SOCKS5 = 1, PROXY_HTTP = 2, PROXY_SOCKS4 = 3 };

// Which fields of an entry the settings file gave.
enum : std::int16_t {
  PROXY_HAS_SERVER = 1,
  PROXY_HAS_PORT = 2,
  PROXY_HAS_USERNAME = 4,
  PROXY_HAS_PASSWORD = 8,
  PROXY_HAS_DOMAIN = 16,
};

constexpr std::size_t kProxyTextSize = 256;  // at most 255 characters and a terminator

struct stProxySocks5 {
  std::int16_t nFlags;
  std::uint32_t nServer;  // IPv4 address, network order
  std::uint16_t nPort;    // host order
  char szUserName[kProxyTextSize];
  char szPassword[kProxyTextSize];
};

struct stProxySocks4 {
  std::int16_t nFlags;
  std::uint32_t nServer;
  std::uint16_t nPort;
};

struct stProxyHttp {
  std::int16_t nFlags;
  std::uint32_t nServer;
  std::uint16_t nPort;
  char szUserName[kProxyTextSize];
  char szPassword[kProxyTextSize];
  char szDomain[kProxyTextSize];  // NTLM domain
};

struct stProxySettings {
  std::int16_t nType;
  stProxySocks5 socks5;
  stProxySocks4 socks4;
  stProxyHttp http;
};

// Fills the settings (zero-filled first) from the file: 1 when the selected
// type has its server and port, -1 when the file cannot be opened, -2 when
// server or port is missing (the type becomes none), -3 when no type is
// selected.
int ReadProxySettings(stProxySettings& settings, const char* szPath);

// Connects the socket to the target (IPv4, nAddrLen 16) directly or through
// the proxy of the settings file. The fd passed in is closed (when valid)
// and replaced: by the connected fd on 0, by -1 on failure. Results: 0;
// -1 no socket; -2 direct connect failed; -1000..-994 SOCKS 5; -1999 HTTP
// (every attempt failed); -3000..-2998 SOCKS 4; -3 unknown type.
int ProxyConnect(int& nSocket, const sockaddr_in* pTarget, int nAddrLen, const char* szSettingsPath);

// Time limits of every connect and of every send or receive of the
// handshake, in real milliseconds. Defaults: 10000 and 10000.
void SetProxyTimeouts(std::uint32_t nConnectMs, std::uint32_t nReceiveMs);

// Settings text files ("proxy.cfg", "update.cfg"): passes every line of at
// most 255 characters (without its line feed) to onLine. A longer line, or
// one holding a zero byte, is skipped whole: its tail is no line of its
// own. -1 when the file cannot be opened, else 1.
int ReadSettingsLines(const char* szPath, const std::function<void(char* szLine)>& onLine);
// Splits "key = value" in place at the first '=' and trims both sides;
// false without '=' or with an empty key or value.
bool SplitSettingsLine(char* szLine, std::string_view& key, std::string_view& value);

// Removes leading and trailing spaces, tabs, line feeds and carriage
// returns in place; the new length.
int TrimText(char* szText);

// Base64 with the standard alphabet. Flags: 1 no '=' padding, 2 no line
// breaks (otherwise CR LF after every 76 characters but the last). The
// output is terminated; nOutSize is its room on entry and the text length
// on success. 1, or 0 when the room is too small.
constexpr int BASE64_NO_PADDING = 1;
constexpr int BASE64_NO_LINE_BREAKS = 2;
int Base64Encode(const void* pData, std::size_t nLength, char* szOut, std::size_t& nOutSize, int nFlags);
// Characters outside the alphabet are skipped. nOutSize is the room on
// entry and the decoded length on success. 1, or 0 when the room is too
// small.
int Base64Decode(const char* szText, std::size_t nLength, void* pOut, std::size_t& nOutSize);
