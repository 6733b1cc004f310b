/*
 * Builds outgoing records and reads incoming ones at fixed body offsets. Each builder sets nType
 * and nLen along with the body, so a finished record can be sent as it stands; each reader looks
 * at nType before it touches the body.
 */
#include "game/resdl/ResDlLinkRecords.h"

#include <cstring>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"

void MakeHeartbeat(stClient2ResDlPkg& rec, std::uint32_t nTick, std::int32_t nDelayMs) {
  rec.nType = kResDlHeartbeat;
  rec.nLen = 8;
  CByteWriter(rec.body, sizeof rec.body).U32(0, nTick).I32(4, nDelayMs);
}

void MakePackageList(stClient2ResDlPkg& rec, const std::int32_t* pIds, int nCount) {
  // A null pIds counts as an empty list, whatever nCount says.
  const int nFilled = pIds ? CByteReader::ClampCount(nCount, kResDlMaxPackageIds) : 0;
  rec.nType = kResDlPackageList;
  rec.nLen = kResDlOutBodySize;
  CByteWriter writer(rec.body, sizeof rec.body);
  // The body is 4 bytes longer than count and ids: those stay zero too.
  writer.Fill(0, 0, sizeof rec.body).I32(0, nFilled);
  // The last id, number 1023, goes to offset 4 + 4 * 1023 = 4096 and ends at 4100 of the 4104 body
  // bytes.
  for (int i = 0; i < nFilled; ++i) writer.I32(4 + 4 * static_cast<std::size_t>(i), pIds[i]);
}

bool MakePackageRequest(stClient2ResDlPkg& rec, std::int32_t nPackageId, const char* szFolder) {
  if (szFolder == nullptr) return false;
  const std::size_t nFolder = std::strlen(szFolder);
  if (nFolder >= static_cast<std::size_t>(kResDlFolderSize)) return false;
  rec.nType = kResDlRequest;
  rec.nLen = 4 + kResDlFolderSize;
  CByteWriter(rec.body, sizeof rec.body).I32(0, nPackageId).Text(4, std::string_view(szFolder, nFolder), kResDlFolderSize);
  return true;
}

bool ReadStatus(const stResDl2ClientPkg& rec, stResDlStatus& status) {
  if (rec.nType != kResDlStatus) return false;
  // Reads over the whole body, not just nLen: bytes past nLen are zero, so a short status gives
  // zeros.
  CByteReader reader(rec.body, sizeof rec.body);
  status.nId = reader.I32(0);
  status.nKind = reader.I32(4);
  status.nA = reader.I32(8);
  status.nB = reader.I32(12);
  // The last byte of the text field is never part of the text.
  const std::string_view text = reader.Text(16, kResDlStatusTextSize - 1);
  // At most 511 bytes are copied, so the terminator still fits the 512-byte field.
  std::memcpy(status.szText, text.data(), text.size());
  status.szText[text.size()] = 0;
  return true;
}

std::uint32_t ReadLinkTick(const stResDl2ClientPkg& rec) {
  return rec.nType == kResDlLink ? CByteReader(rec.body, sizeof rec.body).U32(0) : 0;
}
