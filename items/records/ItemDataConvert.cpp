/*
 * Moves one item's data field by field between two layouts that hold the same fields at different
 * offsets. Both functions copy the source, zero the destination, then write the mapped fields; a
 * null argument returns pDst untouched.
 */
#include "items/records/ItemDataConvert.h"

#include <cstring>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "protocol/items/Messages.h"

namespace data = item_data;
namespace net = item_net_data;

stItemData* NetToItemData(stItemData* pDst, const stItemNetData* pSrc) {
  if (pDst == nullptr || pSrc == nullptr) return pDst;
  // A copy first: the two may overlap when a caller reuses one buffer.
  stItemNetData src = *pSrc;
  const CByteReader in(src.bytes, sizeof src.bytes);
  CByteWriter out(pDst->bytes, sizeof pDst->bytes);
  std::memset(pDst->bytes, 0, sizeof pDst->bytes);
  out.U8(data::kCell, in.U8(net::kCell));
  // The cell is written before this test, so an empty record still tells which cell it is for.
  if (in.I32(net::kItemId) <= 0) return pDst;
  out.Bytes(data::kUid, src.bytes + net::kUid, 8);
  out.I32(data::kItemId, in.I32(net::kItemId));
  out.U8(data::kDataKind, in.U8(net::kDataKind));
  out.U8(data::kCount, in.U8(net::kCount));
  out.U8(data::kBound, in.U8(net::kBound));
  out.Bytes(data::kBlock, src.bytes + net::kBlock, data::kBlockSize);
  return pDst;
}

stItemNetData* ItemDataToNet(stItemNetData* pDst, const stItemData* pSrc) {
  if (pDst == nullptr || pSrc == nullptr) return pDst;
  // The copy must come before the memset below, which would wipe the source if the two overlap.
  stItemData src = *pSrc;
  const CByteReader in(src.bytes, sizeof src.bytes);
  CByteWriter out(pDst->bytes, sizeof pDst->bytes);
  std::memset(pDst->bytes, 0, sizeof pDst->bytes);
  out.U8(net::kCell, in.U8(data::kCell));
  // Ids of 0 and below mean no item.
  if (in.I32(data::kItemId) <= 0) return pDst;
  out.U8(net::kCount, in.U8(data::kCount));
  out.U8(net::kDataKind, in.U8(data::kDataKind));
  out.I32(net::kItemId, in.I32(data::kItemId));
  out.Bytes(net::kBlock, src.bytes + data::kBlock, data::kBlockSize);
  out.U8(net::kBound, in.U8(data::kBound));
  return pDst;
}
