#include "equipment/common/EquipOpReq.h"

CEquipOpReq::CEquipOpReq(int nOp) { U8(equip::kReqAtOp, nOp); }

CEquipOpReq& CEquipOpReq::Put(std::size_t nAt, std::uint32_t nValue, std::size_t nBytes) {
  if (nAt > Size() || nBytes > Size() - nAt) {
    m_bOk = false;
    return *this;
  }
  for (std::size_t i = 0; i < nBytes; ++i) {
    m_bytes[nAt + i] = static_cast<unsigned char>(nValue >> (8 * i));
    m_written.set(nAt + i);
  }
  return *this;
}

CEquipOpReq& CEquipOpReq::U8(std::size_t nAt, int nValue) { return Put(nAt, static_cast<std::uint32_t>(nValue), 1); }
CEquipOpReq& CEquipOpReq::I16(std::size_t nAt, int nValue) { return Put(nAt, static_cast<std::uint32_t>(nValue), 2); }
CEquipOpReq& CEquipOpReq::I32(std::size_t nAt, std::int32_t nValue) {
  return Put(nAt, static_cast<std::uint32_t>(nValue), 4);
}

CEquipOpReq& CEquipOpReq::Pos(std::size_t nAt, const stItemPos& pos) {
  const std::uint32_t nBytes = static_cast<std::uint32_t>(pos.bContainer) | (static_cast<std::uint32_t>(pos.bSub) << 8) |
                               (static_cast<std::uint32_t>(pos.bIndex) << 16) |
                               (static_cast<std::uint32_t>(pos.bCount) << 24);
  return Put(nAt, nBytes, equip::kItemPosSize);
}

std::size_t CEquipOpReq::WrittenEnd() const {
  for (std::size_t n = Size(); n > 0; --n) {
    if (m_written.test(n - 1)) return n;
  }
  return 0;
}

void CEquipOpReq::WriteTo(CByteWriter& writer) const {
  const std::size_t nEnd = WrittenEnd();
  for (std::size_t i = 0; i < nEnd; ++i) {
    if (m_written.test(i)) writer.U8(i, m_bytes[i]);
  }
}
