// The stand-in host's fixtures under bad use: host.* functions that raise a
// Lua error own nothing when they do (the sanitizer build sees a leak
// otherwise), the entity manager's shadow is made once and freed with it,
// and a table or container replaced or removed while a module may hold it
// stays alive until the reset.
#include <gtest/gtest.h>

#include <string>

#include "harness/image/ImageControl.h"
#include "harness/packs/equipment/EquipmentPack.h"
#include "harness/packs/items/ItemsPack.h"
#include "tests/support/HostTest.h"

namespace {

class HostFixtures : public testsupport::HostTest {
 protected:
  // The error a call raises, or "none".
  std::string ErrorOf(const std::string& strCall) {
    return LuaString("(function() local ok, e = pcall(function() " + strCall +
                     " end) return ok and 'none' or tostring(e) end)()");
  }
};

TEST_F(HostFixtures, ErrorsAreRaisedWithTheirReasonAndNothingOwned) {
  const struct {
    const char* szCall;
    const char* szError;
  } cases[] = {
      {"host.item_record('general', {id = 1, nosuch = 2})", "unknown field nosuch of general"},
      {"host.item_record('nokind', {})", "unknown record kind nokind"},
      {"host.item_record('general', 5)", "table expected"},
      {"host.pack('iZ', 1, 2)", "pack: bad format character Z"},
      {"host.pack('ii', 1, {})", "string expected"},
      {"host.unpack('iZ', 'abcdefgh')", "unpack: "},
      {"host.unhex('zz')", "unhex: not a hex text"},
      {"host.load_library('x.so', {{name = 'n'}})", "entry 1 needs a factory"},
      {"host.print(1, setmetatable({}, {__tostring = function() error('no text') end}))", "no text"},
      {"host.deliver(3, 'ab', {})", "number expected"},
      {"host.callback(1, 2, 'ab', {})", "number expected"},
      {"host.ui_events({})", "number expected"},
      {"host.logs({})", "string expected"},
      {"host.set_control_var('UI.x', 1, 0, 0, {})", "string expected"},
      {"host.set_safe_lock{check = 'maybe'}", "not 'maybe'"},
      {"host.send_record(1, 2, 'ab', {})", "number expected"},
  };
  for (const auto& c : cases) {
    const std::string strError = ErrorOf(c.szCall);
    EXPECT_NE(strError.find(c.szError), std::string::npos) << c.szCall << ": " << strError;
  }
  EXPECT_EQ(ErrorOf("host.pack('ib', 1, 2)"), "none");
}

TEST_F(HostFixtures, TheShadowIsMadeOnceAndOutlivesTheReset) {
  harness::CEntityMgrStandIn& entities = Host().Pack<harness::CEquipmentPack>().Stats().entities;
  IImage* pShadow = entities.GetShadowImage();
  ASSERT_NE(pShadow, nullptr);
  Host().Reset();
  EXPECT_EQ(entities.GetShadowImage(), pShadow);
  EXPECT_EQ(Host().Images()->CreatedImages(), 0) << "no second shadow after the reset";
}

TEST_F(HostFixtures, ReplacedOrRemovedContainersAndTablesStayAliveUntilTheReset) {
  harness::CItemSystemStandIn& items = Host().Pack<harness::CItemsPack>().Items();
  IItemContainer* pHeld = items.GetContainer(1, 0);
  ASSERT_NE(pHeld, nullptr);
  const int nHeldSize = pHeld->GetSize();
  Lua("host.add_container(1, 0, " + std::to_string(nHeldSize + 7) + ")");
  EXPECT_EQ(pHeld->GetSize(), nHeldSize) << "the container a module holds is the old one, still there";
  EXPECT_EQ(items.GetContainer(1, 0)->GetSize(), nHeldSize + 7);
  IItemContainer* pNew = items.GetContainer(1, 0);
  Lua("assert(host.remove_container(1, 0))");
  EXPECT_EQ(pNew->GetSize(), nHeldSize + 7);

  Lua("host.add_table{file = 'ResBin\\\\Wrp\\\\held.bin', row_size = 8, rows = {host.pack('ii', 5, 50)}}");
  Lua("host.add_table{type = 73, row_size = 8, rows = {host.pack('ii', 6, 60)}}");
  IRecordTable* pFile = Host().RecordLoader().LoadTable("ResBin\\Wrp\\held.bin");
  IRecordTable* pType = Host().ResourceMgr().GetTable(73);
  ASSERT_NE(pFile, nullptr);
  ASSERT_NE(pType, nullptr);
  const void* pRow = pFile->Find(5, 4);
  ASSERT_NE(pRow, nullptr);
  Lua("host.add_table{file = 'resbin/wrp/HELD.bin', row_size = 4, rows = {}}");
  Lua("assert(host.remove_table{type = 73})");
  EXPECT_EQ(pFile->GetRowSize(), 8);
  EXPECT_EQ(static_cast<const unsigned char*>(pRow)[4], 50) << "an item's record pointer still reads its row";
  EXPECT_EQ(pType->Find(6, 4) != nullptr, true);
  EXPECT_EQ(Host().RecordLoader().LoadTable("ResBin\\Wrp\\held.bin")->GetRowSize(), 4);
  EXPECT_EQ(Host().ResourceMgr().GetTable(73), nullptr);
}

}  // namespace
