#pragma once
// The base of the item-logic tests: the stand-in host with every host
// module of the item logic's shared table (the login manager, the download
// module and the HP/MP reserve as stand-ins), fixture record tables built
// from named fields, and Itemwise loaded and started.
#include <map>
#include <string>
#include <vector>

#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Tables.h"
#include "tests/support/HostTest.h"

namespace itemtest {

using Fields = std::map<std::string, harness::ItemFieldValue>;

inline std::string Record(const std::string& strKind, const Fields& fields) {
  std::string out, error;
  EXPECT_TRUE(harness::BuildItemRecord(strKind, fields, &out, &error)) << error;
  return out;
}

// 299 bytes of instance data with the named fields of protocol/items/Messages.h.
struct stData {
  unsigned char bytes[item_data::kSize] = {};
  stData& Uid(std::int64_t n) { return Put64(item_data::kUid, n); }
  stData& Id(int n) { return Put32(item_data::kItemId, n); }
  stData& Count(int n) { return Put8(item_data::kCount, n); }
  stData& Bound(int n) { return Put8(item_data::kBound, n); }
  stData& TimeLimit(int nKind, int nSeconds) { return Put8(item_data::kTimeLimited, nKind).Put32(item_data::kRemainSeconds, nSeconds); }
  stData& Put8(std::size_t at, int n) { CByteWriter(bytes, sizeof bytes).U8(at, static_cast<std::uint32_t>(n)); return *this; }
  stData& Put32(std::size_t at, int n) { CByteWriter(bytes, sizeof bytes).I32(at, n); return *this; }
  stData& Put64(std::size_t at, std::int64_t n) { CByteWriter(bytes, sizeof bytes).I64(at, n); return *this; }
};

class ItemwiseTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kDownloadLogic);
    Host().AddStandIn(keys::kHpMpContainer);
    BeforeStart();
    if (m_bStartInSetUp) LoadAndStart("Itemwise");
  }
  // Fixture tables and host state a test needs before (2, 1).
  virtual void BeforeStart() {}
  bool m_bStartInSetUp = true;

  IItemwise& Logic() { return *ModuleAs<IItemwise>(Host().Module(keys::kItemwise)); }
  harness::CItemsPack& Pack() { return Host().Pack<harness::CItemsPack>(); }
  harness::CItemSystemStandIn& Items() { return Pack().Items(); }

  // A record table file of the item logic with the given rows.
  harness::CRecordTable& Table(const char* szScrambledFile, int nRowSize, const std::vector<std::string>& rows) {
    harness::CRecordTable& table = Host().RecordLoader().AddTable(UnscrambleText(szScrambledFile), nRowSize);
    for (const std::string& row : rows) table.AddRow(row);
    return table;
  }
  harness::CRecordTable& ResourceTable(int nType, int nRowSize, const std::vector<std::string>& rows) {
    harness::CRecordTable& table = Host().ResourceMgr().AddTable(nType, nRowSize);
    for (const std::string& row : rows) table.AddRow(row);
    return table;
  }
  // An item put into a cell through the item logic, with its data.
  IItemInstance* Put(int nContainer, int nIndex, int nId, int nCount, stData data = {}) {
    IItemInstance* pItem = Pack().PutItem(nContainer, 0, nIndex, nId, nCount, 1);
    if (pItem != nullptr) {
      data.Id(nId).Count(nCount).Put8(item_data::kCell, nIndex);
      pItem->SetData(data.bytes, sizeof data.bytes);
    }
    return pItem;
  }
  // Log lines of the "MistvaleLog" channel.
  std::vector<std::string> AssertLines() const { return LogTexts("MistvaleLog"); }
};

}  // namespace itemtest
