/*
 * Asks the update servers over TCP for the latest version and keeps the answer for later use.
 * QueryVersion loads the settings with their servers in random order, builds the request and tries
 * one server after another until an exchange completes or the passes run out. Its results stay in
 * file-level variables that IsUpdateOffered, VersionAck and UpdateSettings read, so these mean
 * something only after a query. Numbers travel high byte first; PackVersionAck lays the decoded
 * reply out again without that swap, for the updater's block.
 */
#include "login/version/VersionCheck.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "framework/Unscrambler.h"
#include "login/proxy/Proxy.h"
#include "login/version/VersionTexts.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/NetAddress.h"
#include "platform/Socket.h"

namespace {

constexpr int kPasses = 5;
constexpr std::size_t kMaxServerText = 128;
// A list longer than the block's room is read past, but only this far: a
// length beyond it is no reply of an update server.
constexpr std::uint32_t kMaxListSkip = 1u << 20;
// The executables whose version record is looked for are far smaller.
constexpr std::int64_t kMaxExeSize = 256ll << 20;

std::atomic<std::uint32_t> g_nIoMs{10000};
stUpdateSettings g_settings;
stVersionAck g_ack;
bool g_bReplied = false;

// The bytes 00 00 01 2C give 300: U32 reads them as 0x2C010000 and the swap makes that 0x0000012C.
std::uint32_t ReadBe32(const CByteReader& reader, std::size_t nOffset) { return __builtin_bswap32(reader.U32(nOffset)); }
void WriteBe32(CByteWriter& writer, std::size_t nOffset, std::uint32_t n) { writer.U32(nOffset, __builtin_bswap32(n)); }

// Leading decimal digits, as the settings have always been read.
long long LeadingNumber(std::string_view text) {
  long long n = 0;
  for (char c : text) {
    // The size test comes before the multiplication, so n ends at about ten times 2^32 at most,
    // far inside a long long. "12a3" gives 12, and a text without a leading digit gives 0.
    if (c < '0' || c > '9' || n > 0xFFFFFFFFll) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

// "a.b.c.d": each part keeps its low 8 bits; missing parts are 0.
std::uint32_t PackVersionText(std::string_view text) {
  std::uint32_t nVersion = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t nDot = text.find('.');
    // "1.2.300" becomes 0x01022C00, as 300 & 0xFF is 0x2C. The first part lands in the highest
    // byte, so comparing two packed versions as integers compares them part by part.
    nVersion = (nVersion << 8) | (static_cast<std::uint32_t>(LeadingNumber(text.substr(0, nDot))) & 0xFF);
    text = nDot == std::string_view::npos ? std::string_view() : text.substr(nDot + 1);
  }
  return nVersion;
}

// The number of a server key, or -1 when the key is none.
int ServerKeyNumber(std::string_view key) {
  const std::string_view prefix = UnscrambleText(version_texts::kKeyServerPrefix);
  // One to nine characters must follow the prefix, so the largest number is 999999999 and fits an
  // int.
  if (key.size() <= prefix.size() || key.size() > prefix.size() + 9 || key.substr(0, prefix.size()) != prefix) return -1;
  int n = 0;
  for (char c : key.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A fixed text field of the reply: cut at its length when that is shorter
// than the field, and always terminated.
void TakeText(const CByteReader& reader, std::size_t nOffset, std::int32_t nLength, char (&szOut)[kVersionTextSize]) {
  reader.Copy(nOffset, szOut, sizeof szOut);
  // A length of 5 puts the zero at index 5; a negative length, or one that reaches the field's
  // size, puts it in the last byte.
  const std::size_t nEnd = nLength >= 0 && static_cast<std::size_t>(nLength) < sizeof szOut ? nLength : sizeof szOut - 1;
  szOut[nEnd] = 0;
}

bool SendExact(int fd, const void* pData, std::size_t nSize) {
  return platform::SendAll(fd, pData, nSize, g_nIoMs.load()) == static_cast<int>(nSize);
}
bool RecvExact(int fd, void* pBuffer, std::size_t nSize) { return platform::RecvExact(fd, pBuffer, nSize, g_nIoMs.load()); }

bool Skip(int fd, std::uint32_t nBytes) {
  unsigned char buffer[4096];
  while (nBytes > 0) {
    const std::uint32_t n = nBytes < sizeof buffer ? nBytes : sizeof buffer;
    if (!RecvExact(fd, buffer, n)) return false;
    nBytes -= n;
  }
  return true;
}

// One address record: each present group whose host resolves replaces the
// reply's address and port of the same number.
void ApplyUpdateAddr(const unsigned char* pRecord, stVersionAck& ack) {
  const CByteReader reader(pRecord, kUpdateAddrSize);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t nGroup = i * 88;
    // A zero first word marks the group as absent. Groups start at 0, 88 and 176, each with its
    // host text at +4 and its port at +84.
    if (ReadBe32(reader, nGroup) == 0) continue;
    const std::string strHost = reader.TextString(nGroup + 4, 79);
    const int nPort = static_cast<std::int32_t>(ReadBe32(reader, nGroup + 84));
    platform::Ipv4SocketAddress addr;
    // Only the address is taken from the look-up; the port comes from the record even if the host
    // text carries one. When the host does not resolve, the values from the reply's head stay.
    if (!ResolveUpdateServer(strHost.c_str(), 0, addr.Get())) continue;
    ack.servers[i].nAddr = addr.Addr();
    ack.servers[i].nPort = nPort;
  }
}

// The exchange with one connected server; false when it does not complete.
bool Exchange(int fd, const unsigned char (&request)[kVersionReqSize], stVersionAck& ack) {
  if (!SendExact(fd, request, sizeof request)) return false;
  unsigned char head[kVersionAckHeadSize];
  if (!RecvExact(fd, head, sizeof head)) return false;
  ack = stVersionAck();
  DecodeVersionAckHead(head, ack);
  if (ack.nCode != kVersionAckWithList) return true;
  unsigned char word[4];
  if (!RecvExact(fd, word, sizeof word)) return false;
  const std::uint32_t nLength = ReadBe32(CByteReader(word, sizeof word), 0);
  if (nLength == 0) return true;
  const std::uint32_t nKept = nLength < kVersionListRoom ? nLength : static_cast<std::uint32_t>(kVersionListRoom);
  unsigned char list[kVersionListRoom];
  if (!RecvExact(fd, list, nKept)) return false;
  // What does not fit must still be read off the stream: the address records follow the list and
  // would otherwise be taken from its middle.
  if (nLength > nKept && (nLength - nKept > kMaxListSkip || !Skip(fd, nLength - nKept))) return false;
  const CByteReader entries(list, nKept);
  // A length of 20 gives 2 entries and an nListLen of 16; the last 4 bytes are received but not
  // used.
  const std::size_t nEntries = nKept / 8;
  ack.nListLen = static_cast<std::int32_t>(nEntries * 8);
  for (std::size_t i = 0; i < nEntries; ++i) {
    ack.list[i].nType = static_cast<std::int32_t>(ReadBe32(entries, i * 8));
    ack.list[i].nValue = static_cast<std::int32_t>(ReadBe32(entries, i * 8 + 4));
  }
  // This needs its own pass, because the records come after the whole list, one for each entry of
  // this type and in list order.
  for (std::size_t i = 0; i < nEntries; ++i) {
    if (ack.list[i].nType != kListEntryUpdateAddr) continue;
    unsigned char record[kUpdateAddrSize];
    if (!RecvExact(fd, record, sizeof record)) return false;
    ApplyUpdateAddr(record, ack);
  }
  return true;
}

void Pause() {
  platform::SleepMs(1000);
  platform::SleepMs(3000);
}

}  // namespace

void DecodeVersionAckHead(const unsigned char* pHead, stVersionAck& ack) {
  const CByteReader head(pHead, kVersionAckHeadSize);
  ack.nCode = static_cast<std::int32_t>(ReadBe32(head, 0));
  ack.nValue1 = static_cast<std::int32_t>(ReadBe32(head, 4));
  ack.nValue2 = static_cast<std::int32_t>(ReadBe32(head, 8));
  ack.nLatestVersion = ReadBe32(head, 12);
  ack.nValue3 = static_cast<std::int32_t>(ReadBe32(head, 16));
  ack.nTextLen1 = static_cast<std::int32_t>(ReadBe32(head, 20));
  TakeText(head, 24, ack.nTextLen1, ack.szText1);
  ack.nTextLen2 = static_cast<std::int32_t>(ReadBe32(head, 104));
  TakeText(head, 108, ack.nTextLen2, ack.szText2);
  for (std::size_t i = 0; i < 3; ++i) {
    // The address is not swapped and so keeps the byte order of the wire, while the port becomes
    // an ordinary number. The three pairs lie at 188, 196 and 204.
    ack.servers[i].nAddr = head.U32(188 + 8 * i);
    ack.servers[i].nPort = static_cast<std::int32_t>(ReadBe32(head, 192 + 8 * i));
  }
}

void PackVersionAck(const stVersionAck& ack, unsigned char (&block)[kVersionAckSize]) {
  CByteWriter out(block, sizeof block);
  // The caller's buffer may be uninitialised, so it is zeroed before the fields go in.
  out.Fill(0, 0, sizeof block);
  out.I32(0, ack.nCode).I32(4, ack.nValue1).I32(8, ack.nValue2).U32(12, ack.nLatestVersion).I32(16, ack.nValue3);
  out.I32(20, ack.nTextLen1).Bytes(24, ack.szText1, kVersionTextSize);
  out.I32(104, ack.nTextLen2).Bytes(108, ack.szText2, kVersionTextSize);
  for (std::size_t i = 0; i < 3; ++i) out.U32(188 + 8 * i, ack.servers[i].nAddr).I32(192 + 8 * i, ack.servers[i].nPort);
  out.I32(212, ack.nListLen);
  for (std::size_t i = 0; i < kVersionListEntries; ++i) out.I32(216 + 8 * i, ack.list[i].nType).I32(220 + 8 * i, ack.list[i].nValue);
}

int ReadUpdateSettings(stUpdateSettings& settings) {
  settings = stUpdateSettings();
  std::vector<std::string> servers;
  const std::string_view versionKey = UnscrambleText(version_texts::kKeyVersion);
  const std::string_view portKey = UnscrambleText(version_texts::kKeyPort);
  const int nRead = ReadSettingsLines(kUpdateSettingsFile, [&](char* szLine) {
    std::string_view key, value;
    if (!SplitSettingsLine(szLine, key, value)) return;
    if (key == versionKey) {
      settings.nVersion = PackVersionText(value);
    } else if (key == portKey) {
      settings.nPort = static_cast<int>(LeadingNumber(value) & 0xFFFF);
    } else {
      const int nNumber = ServerKeyNumber(key);
      // The number only decides whether the line counts; two lines with the same number give two
      // entries.
      if (nNumber >= 0 && nNumber <= kMaxServerKeyNumber) servers.emplace_back(value);
    }
  });
  if (nRead < 0 || servers.empty()) return -1;
  std::minstd_rand random(platform::GetTickCount());
  // Moves one randomly picked server at a time until none is left, which shuffles the list; the
  // seed is the tick count. The loop condition also keeps size() - 1 from wrapping at zero.
  while (!servers.empty()) {
    std::uniform_int_distribution<std::size_t> pick(0, servers.size() - 1);
    const std::size_t n = pick(random);
    settings.servers.push_back(std::move(servers[n]));
    servers.erase(servers.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return 1;
}

bool ResolveUpdateServer(const char* szServer, int nPort, sockaddr_in& out) {
  if (szServer == nullptr || std::strlen(szServer) > kMaxServerText) return false;
  std::string strHost(szServer);
  const std::size_t nColon = strHost.find(':');
  if (nColon != std::string::npos) {
    const std::string strPort = strHost.substr(nColon + 1);
    strHost.resize(nColon);
    // A port in the text replaces nPort: "host:8000" uses 8000, while "host:" keeps the one passed
    // in. The limit of five digits keeps atoi in range.
    if (!strPort.empty()) {
      if (strPort.size() > 5 || strPort.find_first_not_of("0123456789") != std::string::npos) return false;
      nPort = std::atoi(strPort.c_str());
      if (nPort <= 0 || nPort > 65535) return false;
    }
  }
  if (strHost.empty()) return false;
  platform::SetSocketAddress(out, 0, static_cast<std::uint16_t>(nPort));
  std::uint32_t nAddr = 0;
  // A dotted address needs no look-up.
  if (!platform::ParseIpv4(strHost.c_str(), nAddr) && !platform::ResolveIpv4(strHost.c_str(), nAddr)) return false;
  platform::SetSocketAddress(out, nAddr, static_cast<std::uint16_t>(nPort));
  return true;
}

std::uint32_t PackedExeVersion(const char* szPath) {
  const std::int64_t nSize = platform::FileSize(szPath);
  std::string file;
  if (nSize <= 0 || nSize > kMaxExeSize || !platform::ReadWholeFile(szPath, file)) return 0;
  // The fixed version record: signature 0xFEEF04BD, structure version
  // 1.0, then the file version's high and low halves.
  static constexpr char kSignature[] = {'\xBD', '\x04', '\xEF', '\xFE'};
  const CByteReader reader(file.data(), file.size());
  for (std::size_t nAt = file.find(kSignature, 0, 4); nAt != std::string::npos; nAt = file.find(kSignature, nAt + 1, 4)) {
    // The four signature bytes can turn up elsewhere by chance, so a match without the structure
    // version is passed over and the search resumes one byte later. The 16 bytes tested reach to
    // the end of the low half.
    if (!reader.Has(nAt, 16) || reader.U32(nAt + 4) != 0x00010000u) continue;
    const std::uint32_t nHigh = reader.U32(nAt + 8);
    const std::uint32_t nLow = reader.U32(nAt + 12);
    return (nHigh >> 16) * 100000000u + (nHigh & 0xFFFF) * 1000000u + (nLow >> 16) * 1000u + (nLow & 0xFFFF);
  }
  return 0;
}

int QueryVersion(std::uint8_t nSubCode) {
  // Cleared first, so that after a failed query IsUpdateOffered does not go by an older reply.
  g_bReplied = false;
  g_ack = stVersionAck();
  if (ReadUpdateSettings(g_settings) < 0) return -1;
  unsigned char request[kVersionReqSize];
  CByteWriter req(request, sizeof request);
  WriteBe32(req, 0, g_settings.nVersion);
  WriteBe32(req, 4, 1);
  WriteBe32(req, 8, 10000);
  WriteBe32(req, 12, nSubCode);
  WriteBe32(req, 16, PackedExeVersion(UnscrambleText(version_texts::kExeVersionPath)));

  const std::size_t nServers = g_settings.servers.size();
  // Each attempt but the last is followed by a pause of 4 seconds: 3 servers make 15 attempts and
  // 14 pauses, so 56 s of sleep when none answers. The call blocks its thread all that time.
  for (int nPass = 0; nPass < kPasses; ++nPass) {
    for (std::size_t i = 0; i < nServers; ++i) {
      int fd = platform::TcpSocket();
      if (fd < 0) return -1;
      platform::Ipv4SocketAddress target;
      bool bOk = ResolveUpdateServer(g_settings.servers[i].c_str(), g_settings.nPort, target.Get()) &&
                 ProxyConnect(fd, &target.Get(), target.Size(), kProxySettingsFile) >= 0;
      stVersionAck ack;
      bOk = bOk && Exchange(fd, request, ack);
      platform::CloseSocket(fd);
      if (bOk) {
        // Only a complete reply gets this far; a partial one stays in the local ack and is
        // dropped.
        g_ack = ack;
        g_bReplied = true;
        return 1;
      }
      if (i + 1 < nServers) Pause();
    }
    if (nPass + 1 < kPasses) Pause();
  }
  return -1;
}

const stVersionAck& VersionAck() { return g_ack; }
const stUpdateSettings& UpdateSettings() { return g_settings; }

bool IsUpdateOffered() {
  // The text must be present both by its length and by its first byte, and the own version must be
  // lower: 0x01020304 against 0x01020305 offers an update, equal versions do not.
  return g_bReplied && g_ack.nTextLen1 != 0 && g_ack.szText1[0] != 0 && g_settings.nVersion < g_ack.nLatestVersion;
}

// Read anew at each send and receive, so a change applies from the next one on; ProxyConnect is
// not given this value.
void SetVersionQueryTimeout(std::uint32_t nMs) { g_nIoMs = nMs; }
