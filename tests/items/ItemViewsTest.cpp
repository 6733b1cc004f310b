// The item view base and the general view: icons, drawing, the countdown
// of time-limited items ticked by the item-logic module, the general-item
// tooltip, binding and quality.
#include <climits>

#include "tests/items/ItemwiseTest.h"

namespace {

using itemtest::Record;
using itemtest::stData;

// The timed flag in this record goes with a time limit in the item's data; the kind given there
// decides whether the view counts it down.
constexpr int kTimed = 2010052;  // class 52 (type 5), timed
constexpr int kPack = 2010055;   // class 55 (type 6)

// The tests reach a view through its item and judge it by the calls it records while drawing, by
// the item's data bytes after host frames, or by the texts it returns.
class ItemViews : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    // The icon 0x10042 has a bit above its low 16 on purpose: the drawn ids end in 0042, so that
    // bit must not reach them. The alternative 78 is 0x4E and shows as 0xCA004E.
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kTimed}, {"class", 52}, {"timed", 1}, {"icon", 77}, {"name", "密信"}}),
           Record("general", {{"id", kPack},
                              {"class", 55},
                              {"icon", 0x10042},
                              {"alt_icon", 78},
                              {"name", "礼包"},
                              {"quality", 3},
                              {"bind_on_use", 1},
                              {"bind_type", 1},
                              {"sub_type", 12},
                              {"uses", -1},
                              {"min_level", 30},
                              {"max_level", 0},
                              {"extra_key", 0},
                              {"description", "打开可得奖励"},
                              {"no_restriction", 1}})});
  }

  // Passes null through, so one ASSERT on the view catches both a missing item and an item without
  // a view.
  IItem* View(IItemInstance* pItem) { return pItem != nullptr ? pItem->GetView() : nullptr; }
  // The resource ids of the icons drawn since the recorder was cleared.
  std::vector<std::int64_t> DrawnIcons() {
    std::vector<std::int64_t> ids;
    for (const harness::RecordedCall& call : Calls("ItemIcon", "Draw")) ids.push_back(call.Int("res"));
    return ids;
  }
  // Reads the remaining time from the item's 299 data bytes, the place the countdown writes to,
  // and not from a drawn text.
  int RemainingSeconds(IItemInstance* pItem) { return CByteReader(pItem->GetData(), 299).I32(item_data::kRemainSeconds); }
};

// The width limit lies between 40 and 41. The prefix 0xCA marks the small picture and 0xCC the
// large one, and flag 2 chooses the alternative only if the resource check reports it present.
TEST_F(ItemViews, TheCellWidthAndFlagsChooseTheIcon) {
  IItemInstance* pItem = Put(1, 0, kPack, 1);
  ASSERT_NE(View(pItem), nullptr);
  const struct {
    const char* szCase;
    int nWidth;
    unsigned nFlags;
    bool bAltPresent;
    std::int64_t nRes;
  } cases[] = {
      {"41 wide: large", 41, 0, false, 0xCC0042},
      {"40 wide: small", 40, 0, false, 0xCA0042},
      {"flag bit 1: alternative, its picture present", 40, 2, true, 0xCA004E},
      {"flag bit 1: alternative missing, the small one", 40, 2, false, 0xCA0042},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // A fresh icon for each case: the kept ones are freed first.
    for (int i = 0; i < 3; ++i) {
      // Both steps are needed: clearing the slot alone would leave the icon module loaded, and
      // unloading alone would leave the item with a pointer to a module that is gone.
      if (IItemIcon* pIcon = pItem->GetCachedIcon(i)) Host().ModuleMgr().UnloadModule(keys::kItemIcon, pIcon->GetId());
      pItem->SetCachedIcon(i, nullptr);
    }
    // The answer's name ends in the resource id in decimal, here "IsPresent13238350". It is set in
    // every round, so the true of the third case does not carry over to the fourth.
    Host().Registry().AnswersOf(keys::kResourceCheck)
        ->Set("IsPresent" + std::to_string(0xCA004E), c.bAltPresent);
    Host().Recorder().Clear();
    stItemCell cell;
    cell.nWidth = c.nWidth;
    cell.nHeight = 40;
    cell.nContainer = 1;
    View(pItem)->Draw(&cell, c.nFlags, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(DrawnIcons(), (std::vector<std::int64_t>{c.nRes}));
  }
  // A kind outside 0 to 2 makes no icon at all.
  const int nIcons = Pack().Icons().Live();
  // The count of live icons is taken before the two calls, so an icon made and merely not returned
  // would show as well.
  EXPECT_EQ(View(pItem)->GetIcon(3), nullptr);
  EXPECT_EQ(View(pItem)->GetIcon(-1), nullptr);
  EXPECT_EQ(Pack().Icons().Live(), nIcons);
}

// The id is in no table, so the item has a null record but still a view. Kinds 0 and 2 give the
// small form and kind 1 the large: 1001 is 0x3E9, so 0xCA03E9 and 0xCC03E9.
TEST_F(ItemViews, AnItemWithoutRecordShowsIcon1001) {
  IItemInstance* pItem = Logic().CreateItem(6, 2019999);
  ASSERT_NE(View(pItem), nullptr);
  EXPECT_EQ(pItem->GetRecord(), nullptr);
  EXPECT_EQ(View(pItem)->GetIcon(0)->GetIconId(), 0xCA0000 | 1001);
  EXPECT_EQ(View(pItem)->GetIcon(1)->GetIconId(), 0xCC0000 | 1001);
  EXPECT_EQ(View(pItem)->GetIcon(2)->GetIconId(), 0xCA0000 | 1001);
  // CreateItem put the item in no cell, so the test lets go of it itself; the icons made above
  // must go at the same time.
  pItem->Release();
  EXPECT_EQ(Pack().Icons().Live(), 0) << "the view's icons go with it";
}

// The number shows for a stack above 1, except in elements 1218 and 1219. Grey means that nothing
// is left to use: 3 references to a stack of 3, or a limit run out. The cell flag 1 of a dragged
// item suppresses the grey of an expired one.
TEST_F(ItemViews, StackCountAndGreyOverlay) {
  const struct {
    const char* szCase;
    int nCount, nRefs, nElement, nFlags;
    stData data;
    bool bCount, bGrey;
  } cases[] = {
      {"a stack of 1", 1, 0, 1, 0, stData(), false, false},
      {"a stack of 2", 2, 0, 1, 0, stData(), true, false},
      {"a stack of 2 in element 1218", 2, 0, 1218, 0, stData(), false, false},
      {"a stack of 2 in element 1219", 2, 0, 1219, 0, stData(), false, false},
      {"3 referenced 3 times", 3, 3, 1, 0, stData(), true, true},
      {"3 referenced twice", 3, 2, 1, 0, stData(), true, false},
      {"expired", 1, 0, 1, 0, stData().TimeLimit(2, 0), false, true},
      {"expired, drawn while dragged", 1, 0, 1, 1, stData().TimeLimit(2, 0), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    IItemInstance* pItem = Put(1, 1, kPack, c.nCount, c.data);
    ASSERT_NE(View(pItem), nullptr);
    // Set on the instance after Put, as the reference count is a field of the item and not part of
    // its data bytes.
    pItem->SetField(ITEM_FIELD_REFERENCES, c.nRefs);
    Host().Recorder().Clear();
    stItemCell cell;
    cell.x = 10, cell.y = 20, cell.nWidth = 36, cell.nHeight = 36, cell.nContainer = c.nElement, cell.nFlags = c.nFlags;
    View(pItem)->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
    const auto texts = Calls("Draw", "DrawText");
    EXPECT_EQ(!texts.empty(), c.bCount);
    if (!texts.empty()) {
      EXPECT_EQ(texts[0].Text("text"), std::to_string(c.nCount));
    }
    // Other rectangles may be drawn too, so the overlay is recognised by its colour together with
    // the cell's left edge and width.
    bool bGrey = false;
    for (const harness::RecordedCall& call : Calls("Draw", "FillRect")) {
      bGrey = bGrey || (call.Int("color") == 0x80808080 && call.Int("x") == 10 && call.Int("w") == 36);
    }
    EXPECT_EQ(bGrey, c.bGrey);
    // The icon is centred in the cell.
    ASSERT_EQ(Calls("ItemIcon", "Draw").size(), 1u);
    // The cell starts at 10 and is 36 wide; 12 leaves 2 on the left, which centres an icon 32
    // wide.
    EXPECT_EQ(Calls("ItemIcon", "Draw")[0].Int("x"), 12);
  }
}

// Milliseconds are gathered until a full second is reached: 999 leaves the 5, one more makes it 4,
// and 4000 more makes it 0. The last 2000 must neither go below 0 nor send the expiry event again.
TEST_F(ItemViews, ATimeLimitCountsDownInWholeSecondsAndRunsOutOnce) {
  IItemInstance* pItem = Put(1, 0, kTimed, 1, stData().TimeLimit(2, 5));
  ASSERT_NE(View(pItem), nullptr);
  Host().Frame(16);  // the module's first frame only reads the server time
  Host().Recorder().Clear();
  Host().Frame(999);
  EXPECT_EQ(RemainingSeconds(pItem), 5);
  Host().Frame(1);
  EXPECT_EQ(RemainingSeconds(pItem), 4);
  Host().Frame(4000);
  EXPECT_EQ(RemainingSeconds(pItem), 0);
  Host().Frame(2000);
  int nExpired = 0;
  for (const harness::RecordedCall& call : Calls("ModuleMgr", "SendEvent")) {
    if (call.Int("class") == 3300 && call.Int("id") == 3) {
      ++nExpired;
      // The event hands over the view's address, not the item's; the listener further down relies
      // on the same.
      EXPECT_EQ(call.Int("p1"), reinterpret_cast<std::intptr_t>(View(pItem)));
    }
  }
  EXPECT_EQ(nExpired, 1);
}

// A frame of the longest time the host can give, after part of a second:
// the time runs out rather than the sum wrapping to a negative.
TEST_F(ItemViews, AFrameOfTheLongestTimeRunsTheLimitOut) {
  IItemInstance* pItem = Put(1, 0, kTimed, 1, stData().TimeLimit(2, 5000));
  ASSERT_NE(View(pItem), nullptr);
  Host().Frame(16);
  // Leaves 999 ms pending. Adding INT_MAX, 2147483647, to that no longer fits an int. The frame is
  // worth over two million seconds, so a limit of 5000 has to end at 0.
  Host().Frame(999);
  EXPECT_EQ(RemainingSeconds(pItem), 5000);
  Host().Frame(INT_MAX);
  EXPECT_EQ(RemainingSeconds(pItem), 0);
}

// The same item and frames as in a countdown, but with limit kind 1 in the data where the others
// have 2: after 3 s the 5 must be untouched.
TEST_F(ItemViews, AKindOneTimeLimitIsNeverCountedByTheGeneralView) {
  IItemInstance* pItem = Put(1, 0, kTimed, 1, stData().TimeLimit(1, 5));
  Host().Frame(16);
  Host().Frame(3000);
  EXPECT_EQ(RemainingSeconds(pItem), 5);
}

// A listener of the test's own for (3300, 3): it releases what it is told.
class CExpiryListener : public IEventListener {
 public:
  // Does nothing, as the test registers the listener with the event manager by hand.
  int SubscribeEvents(IEventMgr*) override { return 0; }
  int UnsubscribeEvents(IEventMgr*) override { return 0; }
  // Releases items from inside the event, while the module is still walking its timed views. The
  // listed items go first and the expired view's item last, so that item must not be in the list
  // as well: its view is used after the list has been released.
  int DispatchEvent(stEvent* pEvent) override {
    ++m_nEvents;
    IItem* pView = reinterpret_cast<IItem*>(pEvent->nParam1);
    for (IItemInstance* pItem : m_toRelease) pItem->Release();
    // Emptied so that a second event cannot release the same items again.
    m_toRelease.clear();
    if (m_bReleaseExpired && pView != nullptr) pView->GetItem()->Release();
    return 0;
  }
  // Plain pointers whose one release is left to the next event.
  std::vector<IItemInstance*> m_toRelease;
  bool m_bReleaseExpired = false;
  int m_nEvents = 0;
};

// The first item runs out after one second, and its event releases both it and the second. The
// walk must not touch the second, must still reach the third in that frame (9 to 8), and must work
// on the shortened set in the next (8 to 7).
TEST_F(ItemViews, ViewsReleasedWhileTheTimedViewsTickAreNeitherSkippedNorTouched) {
  IItemInstance* pFirst = Put(1, 0, kTimed, 1, stData().TimeLimit(2, 1));
  IItemInstance* pSecond = Put(1, 1, kTimed, 1, stData().TimeLimit(2, 9));
  IItemInstance* pThird = Put(1, 2, kTimed, 1, stData().TimeLimit(2, 9));
  ASSERT_TRUE(pFirst && pSecond && pThird);
  CExpiryListener listener;
  listener.m_bReleaseExpired = true;         // the expired view goes at once
  listener.m_toRelease = {pSecond};          // and so does the next one in the walk
  // Registered under module id 9999, which the removal at the end repeats. The listener lives on
  // this function's stack, so it has to be taken out before the test returns.
  Host().EventMgr().AddListener(3300, 3, 9999, &listener);
  Host().Frame(16);
  Host().Frame(1000);
  EXPECT_EQ(listener.m_nEvents, 1);
  EXPECT_EQ(Items().GetItem(1, 0, 0), nullptr);
  EXPECT_EQ(Items().GetItem(1, 0, 1), nullptr);
  EXPECT_EQ(RemainingSeconds(pThird), 8) << "the view after the released ones is ticked in the same frame";
  Host().Frame(1000);
  EXPECT_EQ(RemainingSeconds(pThird), 7);
  Host().EventMgr().RemoveListener(3300, 3, 9999);
}

// The whole text is compared, so the order of lines and the colour marks count. The sub-type 12
// gives the line from GetKeyName(12), and the max_level of 0 adds no line.
TEST_F(ItemViews, TheGeneralItemTooltip) {
  IItemInstance* pItem = Put(1, 0, kPack, 1, stData().Bound(1));
  ASSERT_NE(View(pItem), nullptr);
  Lua("host.set_actor{attrs={[103]=40}}");
  const std::string tip = View(pItem)->BuildTip(nullptr, false, 0);
  const std::string expected = std::string("/F12/C13礼包/C00\n") + "/F10已绑定\n" + "\n" + Logic().GetKeyName(12) +
                               "\n" + "/C00等级需求 30\n/C00" + "\n/C03「打开可得奖励」/C00\n";
  EXPECT_EQ(tip, expected);
  // Only the level changes, from 40 to 20 against the required 30, and with it the mark before the
  // line, from /C00 to /C04.
  Lua("host.set_actor{attrs={[103]=20}}");
  const std::string low = View(pItem)->BuildTip(nullptr, false, 0);
  EXPECT_NE(low.find("/C04等级需求 30"), std::string::npos) << low;
}

TEST_F(ItemViews, BindingNameAndQuality) {
  IItemInstance* pItem = Put(1, 0, kPack, 1);
  // The cast is unchecked and relies on this view being an IBaseItem. A null view stays null
  // through it, so the ASSERT still catches one.
  IBaseItem* pView = static_cast<IBaseItem*>(View(pItem));
  ASSERT_NE(pView, nullptr);
  EXPECT_TRUE(pView->WillBindOnUse());
  EXPECT_FALSE(pView->IsBound());
  // Replaces the item's data with a bound one. The record still says bind_on_use, so the answer
  // has to depend on the item's present state too.
  pItem->SetData(stData().Bound(1).bytes, 299);
  EXPECT_FALSE(pView->WillBindOnUse());
  EXPECT_TRUE(pView->IsBound());
  // Each character takes 2 bytes here, so 5 bytes hold both and the end mark. The buffer of 4
  // below has 3 usable bytes and must yield one whole character, not one and a half.
  char szName[5] = {}, szTag[8] = {};
  pView->GetNameAndQuality(szName, sizeof szName, szTag, sizeof szTag);
  EXPECT_EQ(std::string(szTag), "/C05") << "quality 3: header text 3";
  EXPECT_EQ(std::string(szName), "礼包") << "cut to the buffer, between characters";
  char szShort[4] = {};
  pView->GetNameAndQuality(szShort, sizeof szShort, szTag, sizeof szTag);
  EXPECT_EQ(std::string(szShort), "礼");
  pView->GetNameAndQuality(nullptr, 0, szTag, sizeof szTag);  // nothing happens
}

}  // namespace
