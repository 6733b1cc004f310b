// The item-effect table read through the host's record loader.
#include <gtest/gtest.h>

#include "harness/core/RecordTables.h"
#include "harness/core/Recorder.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "items/effects/ItemEffectTable.h"

namespace {

// Packs one table row with an id and an effect alone; the tests below read it back through
// CItemEffectTable, never from the bytes.
std::string Row(int nId, int nEffect) {
  std::string out;
  harness::BuildItemRecord("effect", {{"id", nId}, {"effect", nEffect}}, &out, nullptr);
  return out;
}

// Four rows under three ids: 7 comes twice, and its second effect replaces the first instead of
// adding an entry, so Size() is 3.
TEST(ItemEffectTable, ALaterRecordOfAnIdWinsAndKeysMayBeAnything) {
  harness::CRecorder recorder;
  harness::CRecordLoader loader(recorder);
  harness::CRecordTable& table = loader.AddTable("fx.bin", 8);
  table.AddRow(Row(7, 5));
  table.AddRow(Row(7, 12345678));
  table.AddRow(Row(2147483647, 1));
  table.AddRow(Row(-8, 2));
  CItemEffectTable effects;
  effects.Load(&loader, "fx.bin");
  ASSERT_NE(effects.Find(7), nullptr);
  EXPECT_EQ(effects.Find(7)->nEffect, 12345678);
  EXPECT_EQ(effects.Find(7)->nHandle, -1);
  ASSERT_NE(effects.Find(2147483647), nullptr);
  // The row's id is -8; a lookup that dropped the sign would find it here.
  EXPECT_EQ(effects.Find(8), nullptr);
  EXPECT_EQ(effects.Size(), 3u);
  EXPECT_EQ(recorder.Count("RecordLoader", "FreeTable"), 1u) << "the file is freed again";
}

TEST(ItemEffectTable, AMissingLoaderOrFileLeavesItEmpty) {
  CItemEffectTable effects;
  effects.Load(nullptr, "fx.bin");
  harness::CRecorder recorder;
  harness::CRecordLoader loader(recorder);
  effects.Load(&loader, "missing.bin");
  EXPECT_EQ(effects.Size(), 0u);
}

TEST(ItemEffectTable, EffectFileNames) {
  EXPECT_EQ(ItemEffectFile(5), "TX00_00005.eff");
  // The last five digits follow the underscore: 1234567 splits into 12 and 34567. The front part
  // is padded to two digits but not cut, hence 21474 below.
  EXPECT_EQ(ItemEffectFile(1234567), "TX12_34567.eff");
  EXPECT_EQ(ItemEffectFile(2147483647), "TX21474_83647.eff");
}

}  // namespace
