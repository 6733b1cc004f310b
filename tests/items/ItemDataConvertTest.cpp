// The two conversions between instance data and its wire form.
#include <gtest/gtest.h>

#include <cstring>

#include "items/records/ItemDataConvert.h"
#include "protocol/items/Messages.h"

namespace {

namespace net = item_net_data;
namespace data = item_data;

// Neighbouring bytes differ by 7 and values repeat only after 256 bytes, so a field copied from a
// slightly wrong offset shows up. The id is written lowest byte first: 2010001 becomes 91 AB 1E 00
// in hex.
stItemNetData Patterned(int nItemId) {
  stItemNetData wire;
  for (std::size_t i = 0; i < sizeof wire.bytes; ++i) wire.bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  for (int i = 0; i < 4; ++i) wire.bytes[net::kItemId + i] = static_cast<unsigned char>(nItemId >> (8 * i));
  return wire;
}

bool Zero(const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

TEST(ItemDataConvert, EveryMappedByteGoesThereAndBack) {
  const stItemNetData wire = Patterned(2010001);
  stItemData item;
  ASSERT_EQ(NetToItemData(&item, &wire), &item);
  EXPECT_EQ(std::memcmp(item.bytes + data::kUid, wire.bytes + net::kUid, 8), 0);
  EXPECT_EQ(item.bytes[data::kCell], wire.bytes[net::kCell]);
  EXPECT_EQ(item.bytes[data::kDataKind], wire.bytes[net::kDataKind]);
  EXPECT_EQ(std::memcmp(item.bytes + data::kItemId, wire.bytes + net::kItemId, 4), 0);
  EXPECT_EQ(item.bytes[data::kCount], wire.bytes[net::kCount]);
  EXPECT_EQ(item.bytes[data::kBound], wire.bytes[net::kBound]);
  EXPECT_EQ(std::memcmp(item.bytes + data::kBlock, wire.bytes + net::kBlock, data::kBlockSize), 0);

  stItemNetData back;
  // The filler makes sure that the zeros checked below were written by the conversion and were not
  // there before.
  std::memset(back.bytes, 0xEE, sizeof back.bytes);
  ASSERT_EQ(ItemDataToNet(&back, &item), &back);
  EXPECT_TRUE(Zero(back.bytes + net::kUid, 8)) << "the wire record's unique id is never filled";
  EXPECT_TRUE(Zero(back.bytes + net::kUnmapped1, 4));
  EXPECT_TRUE(Zero(back.bytes + net::kUnmapped2, 16));
  EXPECT_EQ(std::memcmp(back.bytes + net::kItemId, wire.bytes + net::kItemId, 4), 0);
  // Four single bytes stand directly before the block on the wire, so one comparison of 4 +
  // kBlockSize bytes covers them all.
  EXPECT_EQ(std::memcmp(back.bytes + net::kDataKind, wire.bytes + net::kDataKind, 4 + data::kBlockSize), 0)
      << "kind, count, cell, bound flag and the block";
}

TEST(ItemDataConvert, AnEmptyRecordKeepsOnlyItsCell) {
  // An id of 0 or below means an empty record, in both directions.
  for (int nItemId : {0, -3}) {
    SCOPED_TRACE(nItemId);
    const stItemNetData wire = Patterned(nItemId);
    stItemData item;
    std::memset(item.bytes, 0xEE, sizeof item.bytes);
    NetToItemData(&item, &wire);
    EXPECT_EQ(item.bytes[data::kCell], wire.bytes[net::kCell]);
    // Once the cell has been checked it is blanked, so a single sweep can demand that every other
    // byte is 0.
    item.bytes[data::kCell] = 0;
    EXPECT_TRUE(Zero(item.bytes, sizeof item.bytes));

    stItemData empty = {};
    empty.bytes[data::kCell] = 17;
    for (int i = 0; i < 4; ++i) empty.bytes[data::kItemId + i] = static_cast<unsigned char>(nItemId >> (8 * i));
    // A leftover count on an empty item must not reach the wire.
    empty.bytes[data::kCount] = 5;
    stItemNetData out;
    std::memset(out.bytes, 0xEE, sizeof out.bytes);
    ItemDataToNet(&out, &empty);
    EXPECT_EQ(out.bytes[net::kCell], 17);
    out.bytes[net::kCell] = 0;
    EXPECT_TRUE(Zero(out.bytes, sizeof out.bytes));
  }
}

TEST(ItemDataConvert, OneBufferMayBeBothSides) {
  union {
    stItemNetData wire;
    stItemData item;
  } shared;
  shared.wire = Patterned(99);
  // The copy is taken first because the conversion overwrites its own source. The block must still
  // match it, so no source byte may be read after it has been overwritten.
  const stItemNetData original = shared.wire;
  NetToItemData(&shared.item, &shared.wire);
  EXPECT_EQ(std::memcmp(shared.item.bytes + data::kBlock, original.bytes + net::kBlock, data::kBlockSize), 0);
}

}  // namespace
