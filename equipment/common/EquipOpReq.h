#pragma once
// The 138-byte equipment operation request. It starts zero-filled with the
// operation code in byte 0 and remembers which bytes the tool set, so the
// routes that write into the login manager's never-cleared buffer copy
// only those.
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "equipment/common/ItemPos.h"
#include "framework/ByteWriter.h"
#include "protocol/equipment/Messages.h"

class CEquipOpReq {
 public:
  explicit CEquipOpReq(int nOp);

  int Op() const { return m_bytes[equip::kReqAtOp]; }
  CEquipOpReq& U8(std::size_t nAt, int nValue);
  CEquipOpReq& I16(std::size_t nAt, int nValue);
  CEquipOpReq& I32(std::size_t nAt, std::int32_t nValue);
  CEquipOpReq& Pos(std::size_t nAt, const stItemPos& pos);

  // The whole record (every unset byte 0).
  const unsigned char* Data() const { return m_bytes; }
  static constexpr std::size_t Size() { return equip::kEquipOpReqSize; }
  // False once a field was written outside the record (nothing was).
  bool Ok() const { return m_bOk; }
  bool IsWritten(std::size_t nAt) const { return nAt < Size() && m_written.test(nAt); }
  // One past the last byte set.
  std::size_t WrittenEnd() const;
  // Writes the bytes that were set, and only those.
  void WriteTo(CByteWriter& writer) const;

 private:
  CEquipOpReq& Put(std::size_t nAt, std::uint32_t nValue, std::size_t nBytes);

  unsigned char m_bytes[equip::kEquipOpReqSize] = {};
  std::bitset<equip::kEquipOpReqSize> m_written;
  bool m_bOk = true;
};
