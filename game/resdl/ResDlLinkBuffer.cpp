#include "game/resdl/ResDlLinkBuffer.h"

#include <cstring>

#include "framework/ByteReader.h"

namespace {
// Most frames are heartbeats with 8-byte bodies: those are copied as words,
// since a block copy takes longer to start than such a body takes to copy.
void CopyBody(char* pTo, const char* pFrom, std::size_t nLen) {
  if (nLen >= 8 && nLen <= 16) {
    std::memcpy(pTo, pFrom, 8);
    std::memcpy(pTo + nLen - 8, pFrom + nLen - 8, 8);
  } else if (nLen >= 4 && nLen < 8) {
    std::memcpy(pTo, pFrom, 4);
    std::memcpy(pTo + nLen - 4, pFrom + nLen - 4, 4);
  } else if (nLen < 4) {
    for (std::size_t i = 0; i < nLen; ++i) pTo[i] = pFrom[i];
  } else {
    std::memcpy(pTo, pFrom, nLen);
  }
}
}  // namespace

void CResDlLinkBuffer::Commit(int nBytes) {
  if (nBytes <= 0) return;
  m_nFill += nBytes < FreeSize() ? nBytes : FreeSize();
}

CResDlLinkBuffer::ECut CResDlLinkBuffer::Cut(ResDlInRing& ring, bool* pbHeartbeat) {
  ECut eResult = CUT_OK;
  int nPos = 0;
  const int nFill = m_nFill;
  const char* const pData = m_acData;
  // A header alone (8 bytes or fewer) waits for more data.
  while (nFill - nPos > kResDlFrameHeader) {
    stResDl2ClientPkg* pSlot = ring.NextSlot();
    if (pSlot == nullptr) break;
    const CByteReader header(pData + nPos, static_cast<std::size_t>(kResDlFrameHeader));
    const std::int32_t nType = header.I32(0);
    const std::int32_t nLen = header.I32(4);
    if (nLen < 0 || nLen > kResDlInBodySize) {
      eResult = CUT_BAD_LENGTH;
      break;
    }
    if (nFill - nPos - kResDlFrameHeader < nLen) break;
    // The record is written in its slot: past its length a slot's body is
    // zero already (every record keeps it so), so of the old record only
    // the part longer than the new one is cleared.
    const std::int32_t nOldLen = pSlot->nLen >= 0 && pSlot->nLen <= kResDlInBodySize ? pSlot->nLen : kResDlInBodySize;
    pSlot->nType = nType;
    pSlot->nLen = nLen;
    CopyBody(pSlot->body, pData + nPos + kResDlFrameHeader, static_cast<std::size_t>(nLen));
    if (nOldLen > nLen) std::memset(pSlot->body + nLen, 0, static_cast<std::size_t>(nOldLen - nLen));
    ring.Publish();
    if (nType == kResDlHeartbeat && pbHeartbeat) *pbHeartbeat = true;
    nPos += kResDlFrameHeader + nLen;
  }
  if (nPos > 0) {
    m_nFill = nFill - nPos;
    if (m_nFill > 0) std::memmove(m_acData, m_acData + nPos, static_cast<std::size_t>(m_nFill));
  }
  return eResult;
}
