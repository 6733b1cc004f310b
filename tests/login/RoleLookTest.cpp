// The login manager's role-look queries and the relative login day, on the
// module built from the linked objects (the character selection calls them
// directly).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "framework/Unscrambler.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"
#include "tests/login/LoginTestSupport.h"
#include "harness/image/ImageControl.h"
#include "tests/support/HostTest.h"

// Checks how the login manager words a past login and how it looks up role appearances in a record
// table. The fixture fills six records, then creates the module through this factory, registers it
// and starts the host. The queries number the matching records by differing rules, and the role
// list and portrait tests build on the same table and module.
extern "C" IModule* CreateLoginMgr(IKernel* pKernel, IModuleMgr* pOwner, const char* szName);

namespace {

TEST(RelativeLoginText, WordsByDayAndYear) {
  // POSIX counts offsets west of Greenwich as positive, so CST-8 is eight hours ahead of UTC. The
  // words depend on local calendar days, hence the fixed zone.
  setenv("TZ", "CST-8", 1);
  tzset();
  const std::int64_t nNow = 1700000000;  // 2023-11-15 06:13 local
  const std::int64_t nDay = 86400;
  // Edges of the ranges: 29 days back is still "several days", exactly 30 gives no word, 31 is
  // "long ago". 400 days back falls in 2022 and takes the earlier-year word, and a future time
  // gets no word.
  struct Case {
    std::int64_t nThen;
    const char* szStart;
  } cases[] = {
      {nNow - 60, "今天 "},      {nNow - nDay, "昨天 "},          {nNow - 2 * nDay, "前天 "},
      {nNow - 3 * nDay, "几天前 "}, {nNow - 29 * nDay, "几天前 "},    {nNow - 30 * nDay, " "},
      {nNow - 31 * nDay, "很久以前 "}, {nNow - 400 * nDay, "往年 "}, {nNow + nDay, " "},
  };
  for (const Case& c : cases) {
    const std::string text = CLoginMgr::RelativeLoginText(nNow, c.nThen);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(c.szStart, 0), 0u) << c.nThen << ": " << text;
    EXPECT_EQ(text.back(), '\n');
  }
  EXPECT_EQ(CLoginMgr::RelativeLoginText(nNow, nNow - 30 * nDay), " 2023-10-16 06:13\n");
  EXPECT_EQ(CLoginMgr::RelativeLoginText(nNow, 86400 * 200), "");  // 1970
}

class RoleLookTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    auto& table = Host().RecordLoader().AddTable(UnscrambleText(login_texts::kRoleLookTable), 56);
    // profession, body, hidden, valid, number
    struct Row {
      int nProf, nBody, nHidden, nValid;
      const char* szNumber;
    } rows[] = {{0, 1, 0, 1, "101"}, {1, 1, 1, 1, "102"}, {2, 1, 0, 1, "201"},
                {1, 1, 0, 0, "103"}, {1, 2, 0, 1, "104"}, {1, 1, 0, 1, "105"}};
    for (const Row& r : rows) {
      // Zero-filled, so the number text at 48 ends in a zero byte. Replacing as many bytes as are
      // put in keeps the record at 56.
      std::string row(56, '\0');
      row[32] = static_cast<char>(r.nProf);
      row[33] = static_cast<char>(r.nBody);
      row[38] = static_cast<char>(r.nHidden);
      row[47] = static_cast<char>(r.nValid);
      row.replace(48, std::string(r.szNumber).size(), r.szNumber);
      table.AddRow(row);
    }
    m_pModule = CreateLoginMgr(&Host().Kernel(), &Host().ModuleMgr(), "LoginMgr");
    Host().ModuleMgr().AddModule(m_pModule, "LoginMgr", {"LoginMgr"});
    Host().Start();
  }
  CLoginMgr& Mgr() { return *static_cast<CLoginMgr*>(ModuleAs<ILoginMgr>(m_pModule)); }
  IModule* m_pModule = nullptr;
};

// Arguments are body, then profession; a record with profession 0 fits any profession. Hidden
// records count here, so 101, 102 and 105 make 3.
TEST_F(RoleLookTest, QueriesFilterByBodyProfessionHiddenAndValid) {
  // Body 1, profession 1: rows 101 (any), 102 (hidden), 103 (not valid), 105.
  EXPECT_EQ(Mgr().CountRoleLooks(1, 1), 3);
  // An entry is the valid flag followed by the look number.
  const char* pEntry = Mgr().GetRoleLookEntry(false, 1, 1, 1);
  ASSERT_NE(pEntry, nullptr);
  EXPECT_EQ(pEntry[0], 1);
  EXPECT_STREQ(pEntry + 1, "102");
  // With true, hidden records drop out but invalid ones stay: 101, 103, 105. Position 1, counted
  // from 0, is therefore 103 with its flag 0.
  pEntry = Mgr().GetRoleLookEntry(true, 1, 1, 1);
  ASSERT_NE(pEntry, nullptr);
  EXPECT_EQ(pEntry[0], 0);
  EXPECT_STREQ(pEntry + 1, "103");
  EXPECT_EQ(Mgr().GetRoleLookEntry(true, 1, 1, 3), nullptr);
  EXPECT_EQ(Mgr().GetRoleLookEntry(true, 1, 1, -1), nullptr);
  EXPECT_EQ(Mgr().GetRoleTableInt(1, 1, 3), 105);
  EXPECT_EQ(Mgr().GetRoleTableInt2(1, 1, 2), 102);
  // Positions count the valid records only.
  EXPECT_EQ(Mgr().FindRoleLookIndex(1, 1, 101), 0);
  EXPECT_EQ(Mgr().FindRoleLookIndex(1, 1, 105), 2);
  EXPECT_EQ(Mgr().FindRoleLookIndex(1, 1, 103), -1);
  // Body 1 and profession 2 match 101 and 201, so 201 is at 1.
  EXPECT_EQ(Mgr().FindRoleLookIndex(1, 2, 201), 1);
  EXPECT_EQ(Mgr().FindRoleLookIndex(2, 1, 201), -1);
}

TEST_F(RoleLookTest, RoleListTakesTheLookIndex) {
  std::string block = logintest::RoleListBlock({logintest::RoleSpec{"Hero"}});
  logintest::Put32(block, 2 + 51, 105);
  Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
  ASSERT_EQ(Mgr().GetRoleCount(), 1);
  // One more than the 2 that FindRoleLookIndex gives for 105, which leaves 0 free to mean no
  // match. GetRoleTableInt takes the same position 3 to get back to 105.
  EXPECT_EQ(Mgr().GetRole(0)->nLookIndex, 3);
  // A look number the table lacks gives 0.
  logintest::Put32(block, 2 + 51, 999);
  Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
  EXPECT_EQ(Mgr().GetRole(0)->nLookIndex, 0);
}

TEST_F(RoleLookTest, PortraitsAreCachedByKeyAndNeedTheDisplay) {
  IImage* pFirst = Mgr().GetRolePortrait(7, 105);
  ASSERT_NE(pFirst, nullptr);
  // Key 7 is already cached, so the look number 999 is not considered.
  EXPECT_EQ(Mgr().GetRolePortrait(7, 999), pFirst);
  EXPECT_NE(Mgr().GetRolePortrait(8, 105), pFirst);
  Host().RemoveKey("Display");
  // Key 9 is new, so the cache cannot answer and the missing display shows.
  EXPECT_EQ(Mgr().GetRolePortrait(9, 105), nullptr);
  Host().Stop();
  // Stopping must release the cached portraits too.
  EXPECT_EQ(Host().Images()->LiveImages(), 0);
}

}  // namespace
