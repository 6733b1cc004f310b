/*
 * Answers each client connection from a script while recording what the client sent. Start opens
 * the loopback listener and launches one thread, which serves accepted sockets strictly one after
 * another: pick an answer, read and decipher one request, record it, then reply, send raw bytes or
 * hold the line. The scripted answers and the recorded requests are shared with the calling thread
 * under one mutex, and an atomic flag ends the polling loops. The free functions at the end build
 * wire pieces for scripting answers.
 */
#include "peers/NetBarPeer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Socket.h"

namespace testsupport {

namespace {

// Short waits, so that a stop request is seen at once.
constexpr std::uint32_t kPollMs = 10;

}  // namespace

stNetBarAnswer stNetBarAnswer::Reply(const std::string& strBody, int nResult, int nValue) {
  stNetBarAnswer answer;
  answer.head.nType = netbar::kTypeReply;
  answer.head.nResult = nResult;
  answer.head.nValue = nValue;
  answer.strBody = strBody;
  return answer;
}

stNetBarAnswer stNetBarAnswer::Raw(const std::string& strBytes) {
  stNetBarAnswer answer;
  answer.eKind = kRaw;
  answer.strRaw = strBytes;
  return answer;
}

stNetBarAnswer stNetBarAnswer::Silent() {
  stNetBarAnswer answer;
  answer.eKind = kSilent;
  return answer;
}

CNetBarPeer::CNetBarPeer(const unsigned char* pKey) { std::memcpy(m_key, pKey, sizeof m_key); }

// The order matters: the flag lets Run leave its loop, the join waits for that, and only then is
// the listener closed, since Run polls it until it ends.
CNetBarPeer::~CNetBarPeer() {
  m_bStop = true;
  if (m_thread.joinable()) m_thread.join();
  platform::CloseSocket(m_nListen);
}

// The port is stored before the thread exists and Run never writes it, so Port() needs no lock.
bool CNetBarPeer::Start(int nPort) {
  m_nListen = platform::TcpListenLoopback(nPort, &m_nPort);
  if (m_nListen < 0) return false;
  m_thread = std::thread([this] { Run(); });
  return true;
}

void CNetBarPeer::Push(const stNetBarAnswer& answer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_answers.push_back(answer);
}

void CNetBarPeer::SetStanding(const stNetBarAnswer& answer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_standing = answer;
  m_bStanding = true;
}

std::vector<stNetBarRequest> CNetBarPeer::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

void CNetBarPeer::Run() {
  while (!m_bStop) {
    const int fd = platform::TcpAccept(m_nListen, kPollMs);
    if (fd < 0) continue;
    Serve(fd);
    platform::CloseSocket(fd);
  }
}

// RecvSome's 0 and -1 end the read; other negative results mean nothing arrived in this poll, so
// the loop tries again and rechecks the stop flag. A size of 0 succeeds without touching the
// socket.
bool CNetBarPeer::ReadExact(int fd, unsigned char* pBuffer, std::size_t nSize) {
  std::size_t nGot = 0;
  while (nGot < nSize && !m_bStop) {
    const int n = platform::RecvSome(fd, pBuffer + nGot, nSize - nGot, kPollMs);
    if (n == 0 || n == -1) return false;
    if (n > 0) nGot += static_cast<std::size_t>(n);
  }
  return nGot == nSize;
}

void CNetBarPeer::Serve(int fd) {
  // The answer is taken before anything is read, so a connection that breaks off or sends a bad
  // length still uses up one pushed answer.
  stNetBarAnswer answer = stNetBarAnswer::Silent();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_answers.empty()) {
      answer = m_answers.front();
      m_answers.pop_front();
    } else if (m_bStanding) {
      answer = m_standing;
    }
  }

  stNetBarRequest request;
  unsigned char lengthWord[4];
  if (!ReadExact(fd, lengthWord, sizeof lengthWord)) return;
  const std::uint32_t nLen = netbar::ReadBe32(CByteReader(lengthWord, sizeof lengthWord), 0);
  // Both buffers below hold kMaxFrameLen bytes, so a longer claim must end here. Such a connection
  // leaves no entry in the requests.
  if (nLen > static_cast<std::uint32_t>(netbar::kMaxFrameLen)) return;
  unsigned char cipher[netbar::kMaxFrameLen];
  if (!ReadExact(fd, cipher, nLen)) return;
  unsigned char plain[netbar::kMaxFrameLen];
  int nPlain = static_cast<int>(sizeof plain);
  if (TeaDecrypt(cipher, static_cast<int>(nLen), m_key, plain, &nPlain) &&
      netbar::ReadHead(plain, nPlain, &request.head)) {
    request.bDecoded = true;
    // The client's length is clamped to what was deciphered: a head claiming 500 with 20 bytes
    // after it yields 20, and a negative claim yields an empty body.
    const int nBody = std::min(std::max(request.head.nBodyLen, 0), nPlain - netbar::kHeadSize);
    request.strBody.assign(reinterpret_cast<const char*>(plain + netbar::kHeadSize), static_cast<std::size_t>(nBody));
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded before any reply goes out, so a client that has its answer can already be found in
    // Requests(). Undeciphered requests are kept too, with bDecoded false.
    m_requests.push_back(request);
  }

  std::string strOut;
  switch (answer.eKind) {
    case stNetBarAnswer::kRaw:
      strOut = answer.strRaw;
      break;
    case stNetBarAnswer::kReply: {
      netbar::stFrameHead head = answer.head;
      if (answer.bEchoOp) head.nOp = request.head.nOp;
      if (answer.bBodyLenFromBody) head.nBodyLen = static_cast<std::int32_t>(answer.strBody.size());
      unsigned char key[netbar::kKeySize];
      std::memcpy(key, m_key, sizeof key);
      // A strKey of another length is ignored and the peer's own key stays in use.
      if (answer.strKey.size() == sizeof key) std::memcpy(key, answer.strKey.data(), sizeof key);
      strOut = netbar::BuildFrame(head, answer.strBody.data(), static_cast<int>(answer.strBody.size()), key);
      break;
    }
    case stNetBarAnswer::kSilent:
      // Held until the client gives up and closes.
      while (!m_bStop) {
        unsigned char byte;
        // Only -2, no data yet, keeps holding. A further byte from the client ends the hold just
        // as a close does.
        if (platform::RecvSome(fd, &byte, 1, kPollMs) != -2) return;
      }
      return;
  }
  platform::SendAll(fd, strOut.data(), strOut.size(), 1000);
}

// For example, 258 gives the bytes 00 00 01 02.
std::string NetBarLengthWord(std::uint32_t nLen) {
  std::string strWord(4, '\0');
  CByteWriter writer(strWord.data(), strWord.size());
  netbar::WriteBe32(writer, 0, nLen);
  return strWord;
}

// The record is 3 * 4 + 1 = 13 bytes. Each cipher byte becomes two upper-case digits, so 0x0A is
// written "0A" and the text is twice nCipher long.
std::string MakeNetBarLevelBody(std::uint32_t nValue0, std::uint32_t nValue1, std::uint32_t nValue2,
                                std::uint8_t nLevel, const unsigned char* pKey) {
  unsigned char record[13];
  CByteWriter writer(record, sizeof record);
  netbar::WriteBe32(writer, 0, nValue0);
  netbar::WriteBe32(writer, 4, nValue1);
  netbar::WriteBe32(writer, 8, nValue2);
  writer.U8(12, nLevel);
  unsigned char cipher[64];
  int nCipher = 0;
  TeaEncrypt(record, sizeof record, pKey, cipher, &nCipher);
  std::string strHex;
  char szPair[3];
  for (int i = 0; i < nCipher; ++i) {
    std::snprintf(szPair, sizeof szPair, "%02X", cipher[i]);
    strHex += szPair;
  }
  return strHex;
}

}  // namespace testsupport
