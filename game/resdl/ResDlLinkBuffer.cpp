#include "game/resdl/ResDlLinkBuffer.h"

#include <cstring>

#include "framework/ByteReader.h"

void CResDlLinkBuffer::Commit(int nBytes) {
  if (nBytes <= 0) return;
  m_nFill += nBytes < FreeSize() ? nBytes : FreeSize();
}

CResDlLinkBuffer::ECut CResDlLinkBuffer::Cut(ResDlInRing& ring, bool* pbHeartbeat) {
  ECut eResult = CUT_OK;
  int nPos = 0;
  // A header alone (8 bytes or fewer) waits for more data.
  while (!ring.IsFull() && m_nFill - nPos > kResDlFrameHeader) {
    const CByteReader header(m_acData + nPos, static_cast<std::size_t>(kResDlFrameHeader));
    const std::int32_t nType = header.I32(0);
    const std::int32_t nLen = header.I32(4);
    if (nLen < 0 || nLen > kResDlInBodySize) {
      eResult = CUT_BAD_LENGTH;
      break;
    }
    if (m_nFill - nPos - kResDlFrameHeader < nLen) break;
    m_record.nType = nType;
    m_record.nLen = nLen;
    std::memcpy(m_record.body, m_acData + nPos + kResDlFrameHeader, static_cast<std::size_t>(nLen));
    std::memset(m_record.body + nLen, 0, sizeof m_record.body - static_cast<std::size_t>(nLen));
    ring.Push(m_record);  // cannot fail: checked above, and this thread is the only writer
    if (nType == kResDlHeartbeat && pbHeartbeat) *pbHeartbeat = true;
    nPos += kResDlFrameHeader + nLen;
  }
  if (nPos > 0) {
    m_nFill -= nPos;
    if (m_nFill > 0) std::memmove(m_acData, m_acData + nPos, static_cast<std::size_t>(m_nFill));
  }
  return eResult;
}
