// The koi: drops on an NPC cast the koi's skill once, shortcut cells cast
// the bag cell they refer to, the script's cast and share, the koi notice
// and the evening's map check.
#include <gtest/gtest.h>

#include <string>

#include "instances/events/members/KoiNationDay.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

constexpr int kKoi = 2110001;

class KoiNationDayTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    StartHub();
    // An NPC under the cursor, the koi in bag cell 4 with its use-skill 777.
    Lua("host.add_container(1, 0, 20); host.add_container(2, 0, 10)");
    Lua("host.add_actor{gid = 55, kind = 2}; host.set_actor{picked = 55}");
    PutKoi(1, 4);
  }
  void PutKoi(int nContainer, int nIndex) {
    Lua("host.put_item{container = " + std::to_string(nContainer) + ", index = " + std::to_string(nIndex) +
        ", id = " + std::to_string(kKoi) + ", record = host.pack('i', " + std::to_string(kKoi) +
        ") .. string.rep('\\0', 612) .. host.pack('i', 777) .. string.rep('\\0', 16)}");
  }
  // Drops the cell onto the scene as the host does: every drop callback of
  // the element (the hub's, then the member's own for any element).
  void Drop(int nContainer, int nIndex) {
    Lua("host.clear(); host.callback(15, " + std::to_string(nContainer) + ", host.pack('ii', " +
        std::to_string(nContainer) + ", " + std::to_string(nIndex) + "))");
  }
  std::vector<std::string> Casts() const {
    std::vector<std::string> casts;
    for (const auto& call : Calls("Itemwise", "UseItemSkill")) {
      casts.push_back(std::to_string(call.Int("skillId")) + "," + std::to_string(call.Int("itemId")) + "," +
                      std::to_string(call.Int("container")) + "," + std::to_string(call.Int("index")));
    }
    return casts;
  }
};

TEST_F(KoiNationDayTest, ABagDropOnAnNpcCastsOnceAndOnlyOnAnNpc) {
  Drop(1, 4);
  EXPECT_EQ(Casts(), std::vector<std::string>{"777,2110001,1,4"});

  struct Case {
    const char* szSetup;
    int nIndex;
  };
  const Case refused[] = {{"host.set_actor{picked = 0}", 4},
                          {"host.add_actor{gid = 56, kind = 5}; host.set_actor{picked = 56}", 4},
                          {"host.set_actor{picked = 55}", 5}};  // an empty cell
  for (const Case& c : refused) {
    Lua(c.szSetup);
    Drop(1, c.nIndex);
    EXPECT_TRUE(Casts().empty()) << c.szSetup;
  }
}

TEST_F(KoiNationDayTest, AShortcutCellCastsTheBagCellItsItemIsFoundIn) {
  PutKoi(2, 0);
  PutKoi(1, 0);
  struct Case {
    int nFound;
    int nIndex;
    int nCount;
    const char* szCast;  // null: nothing cast
  };
  // The index output is the cell, the count output is not; cell 0 is a cell.
  const Case cases[] = {{1, 4, 9, "777,2110001,1,4"}, {1, 0, 3, "777,2110001,1,0"}, {0, 4, 9, nullptr},
                        {1, -1, 9, nullptr}};
  for (const Case& c : cases) {
    Lua("host.set_answer('Itemwise', 'FindContainerItem', " + std::to_string(c.nFound) +
        "); host.set_answer('Itemwise', 'FindContainerItem.pIndex', " + std::to_string(c.nIndex) +
        "); host.set_answer('Itemwise', 'FindContainerItem.pCount', " + std::to_string(c.nCount) + ")");
    Drop(2, 0);
    EXPECT_EQ(Casts(), c.szCast ? std::vector<std::string>{c.szCast} : std::vector<std::string>{}) << c.nIndex;
    const auto finds = Calls("Itemwise", "FindContainerItem");
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].Int("id"), kKoi);
    EXPECT_EQ(finds[0].Int("container"), 1) << "a source of 0 counts as the bag";
  }
}

TEST_F(KoiNationDayTest, TheScriptCastsTheRememberedKoiWhileItIsStillThereAndShares) {
  Drop(1, 4);
  Lua("host.clear(); lua_KoiTrans(0, true)");
  EXPECT_EQ(Casts(), std::vector<std::string>{"777,2110001,1,4"});
  const auto shares = Calls("KvTalkSystem", "PostShare");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].Int("room"), 200);
  EXPECT_EQ(shares[0].Text("picture"), "logo.png");
  EXPECT_EQ(shares[0].Int("kind"), 10);
  EXPECT_NE(shares[0].Text("text"), "");

  Lua("host.clear(); lua_KoiTrans(0, false)");
  EXPECT_EQ(Casts().size(), 1u);
  EXPECT_TRUE(Calls("KvTalkSystem", "PostShare").empty());

  // Another item took the cell since the drop: it is not the koi's to cast.
  Lua("host.put_item{container = 1, index = 4, id = 2110002, record = host.pack('i', 2110002)}");
  Lua("host.clear(); lua_KoiTrans(0, false)");
  EXPECT_TRUE(Casts().empty());
}

TEST_F(KoiNationDayTest, TheNoticeCutsAndEscapesTheNameAndTheDayChangeTellsTheScript) {
  const std::string strName = "a'b\\" + std::string(70, 'x');
  CKoiNationDay::GetSingleton()->OnActivityMsg(Body(Pack("bhHii", "4, 0, 40, 7, 8") + strName));
  const auto events = Calls("UI", "FireUIEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Int("id"), 639);
  EXPECT_EQ(events[0].Text("text"), "'7/8', 'a\\'b\\\\" + std::string(58, 'x') + "'");

  Lua("host.clear()");
  Send(2900, 21);
  bool bNewDay = false;
  for (const auto& call : Calls("UI", "FireUIEvent")) bNewDay = bNewDay || (call.Int("id") == 637 && call.Text("text").empty());
  EXPECT_TRUE(bNewDay);
}

}  // namespace
