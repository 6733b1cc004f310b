// The equipment lock through the stand-in host beside the real item logic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "host/ui/UICallbacks.h"
#include "tests/equipment/EquipItemsTest.h"

namespace {
using equiptest::ItemRecord;

constexpr int kLockItem = 2060001, kHerb = 2030001, kSword = 15005001;
constexpr int kLockClass = 58, kLockSubType = 125;

// The fixture holds one lock item and three things to drop it on: equipment and a plain general
// item in container 1, and equipment in container 3, which the cases below treat as worn.
class EquipLockTest : public equiptest::EquipItemsTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartWith({ItemRecord("general", {{"id", kLockItem}, {"class", kLockClass}, {"sub_type", kLockSubType}}),
               ItemRecord("general", {{"id", kHerb}, {"class", 58}, {"sub_type", 197}})},
              {ItemRecord("equipment", {{"id", kSword}})});
    // The stack holds five, and the take-up test counts on it: with five references set on the
    // item, the whole stack is taken.
    m_pLock = Put(1, 2, kLockItem, 5);
    Put(1, 7, kSword);
    Put(1, 8, kHerb);
    Put(3, 0, kSword);
    Lua("shown = 0; function OnShowEquipLockDlg(n) shown = shown + n end");
    Lua("host.set_safe_lock{kind=13, check='pass'}");
  }
  IEquipLock* Module() { return ModuleAs<IEquipLock>(Host().Module(keys::kEquipLock)); }
  int TakeUpLock() { return TakeUp(m_pLock, 1, 2, kLockClass, kLockSubType); }
  // Both coordinates travel in one integer, x in the low 16 bits and y above them, so (106, 100)
  // goes out as 106 + 100 * 65536 = 6553706.
  int MoveMouse(int x, int y) { return Host().SendEvent(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, 0, x | (y << 16)); }
  IItemInstance* m_pLock = nullptr;
};

TEST_F(EquipLockTest, ALockItemDroppedOnBagEquipmentLocksItWithTheDialogsNumber) {
  ASSERT_EQ(TakeUpLock(), 1);
  EXPECT_EQ(Cursors(), std::vector<std::string>{"EquipLock"});
  // The cursor follows only once the mouse left the spot of the take-up.
  EXPECT_EQ(MoveMouse(100, 100), 0);
  // This point lies 3 across and 4 down from the first, a distance of 5, and is still ignored; the
  // next one, 6 away, is handled.
  EXPECT_EQ(MoveMouse(103, 104), 0);
  EXPECT_EQ(MoveMouse(106, 100), 1);
  EXPECT_EQ(DropOn(m_pLock, 1, 7), 1);
  EXPECT_EQ(LuaNumber("shown"), 1);
  EXPECT_TRUE(Module()->IsLockMode());
  // While the dialog is up no lock item is taken up.
  EXPECT_EQ(TakeUpLock(), 0);
  Lua("lua_EquipLock_Lock(300)");
  const std::vector<std::string> sent = GuardedSends(13);
  ASSERT_EQ(sent.size(), 1u);
  const unsigned char kHead[] = {2, 1, 2, 0xFF, 0};
  // The length is given because the array ends in a zero byte and has no terminator. Bytes 1 and 2
  // are the lock item's container and index.
  EXPECT_EQ(sent[0].substr(0, 5), std::string(reinterpret_cast<const char*>(kHead), 5));
  // The number sits low byte first in bytes 6 and 7: 300 arrives as 44 and 1, and 44 + 1 * 256 is
  // 300 again.
  EXPECT_EQ(static_cast<unsigned char>(sent[0][6]) | static_cast<unsigned char>(sent[0][7]) << 8, 300);
  const unsigned char kTarget[] = {5, 1, 0xFF, 7, 1};
  EXPECT_EQ(sent[0].substr(8, 5), std::string(reinterpret_cast<const char*>(kTarget), 5));
  EXPECT_FALSE(Module()->IsLockMode());
  // Nothing prepared: the lock sends nothing.
  Lua("lua_EquipLock_Lock(300)");
  // The recorder was not cleared, so the count is still the one send from before.
  EXPECT_EQ(GuardedSends(13).size(), 1u);
  EXPECT_EQ(TakeUpLock(), 1);
}

TEST_F(EquipLockTest, RefusedDropsAndTakeUps) {
  struct Case {
    const char* szWhat;
    int nContainer, nIndex;
    int nResult;
    int nRemind;  // 0: none
  };
  const Case cases[] = {
      {"not equipment", 1, 8, 1, 51600},
      {"worn equipment", 3, 0, 1, 51601},
      {"an empty bag cell", 1, 30, 0, 0},
  };
  ASSERT_EQ(TakeUpLock(), 1);
  // One take-up serves all the cases, so a refused drop must leave the lock item armed for the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Host().Recorder().Clear();
    EXPECT_EQ(DropOn(m_pLock, c.nContainer, c.nIndex), c.nResult);
    EXPECT_EQ(Reminders(), c.nRemind != 0 ? std::vector<int>{c.nRemind} : std::vector<int>{});
  }
  EXPECT_FALSE(Module()->IsLockMode());
  // Still armed: the cancel keeps the lock cursor; a second take-up only disarms.
  unsigned char nCancelled = 0;
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 0, &nCancelled), 1);
  EXPECT_EQ(nCancelled, 1);
  EXPECT_EQ(TakeUpLock(), 0);
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 0, &nCancelled), 0);
  // Another class, or a stack all taken, is no lock item.
  EXPECT_EQ(TakeUp(m_pLock, 1, 2, kLockClass, 124), 0);
  m_pLock->SetField(ITEM_FIELD_REFERENCES, 5);
  EXPECT_EQ(TakeUpLock(), 0);
  m_pLock->SetField(ITEM_FIELD_REFERENCES, 0);
  ASSERT_EQ(TakeUpLock(), 1);
  EndUse();
  EXPECT_EQ(DropOn(m_pLock, 1, 7), 0);
  Lua("lua_EquipLock_Cancel()");
  EXPECT_EQ(LuaNumber("shown"), 0);
}

TEST_F(EquipLockTest, ANumberBeyondTheRequestsFieldSendsNothing) {
  ASSERT_EQ(TakeUpLock(), 1);
  ASSERT_EQ(DropOn(m_pLock, 1, 7), 1);
  // Two bytes hold at most 65535, and 70000 cut to 16 bits would go out as 4464. The request is
  // dropped instead, and lock mode ends all the same.
  Lua("lua_EquipLock_Lock(70000)");
  EXPECT_TRUE(GuardedSends(13).empty());
  EXPECT_FALSE(Module()->IsLockMode());
}

}  // namespace
