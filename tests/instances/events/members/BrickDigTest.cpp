// The brick dig's number input for hammers: priced by kind, refused for
// another widget; the ranking row's zone text goes to the list control.
#include <gtest/gtest.h>

#include "host/ui/UICallbacks.h"
#include "instances/events/members/BrickDig.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

// Both tests start the in-process hub, then feed it input as the host would, through UI callbacks
// by widget number or a message body handed to the singleton. What comes back is read from the
// recorded UI events and calls, so the hub must be running before any callback or script function
// is used.
class BrickDigTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    StartHub();
  }
};

TEST_F(BrickDigTest, TheNumberInputPricesTheHammersAskedFor) {
  struct Case {
    stAmountRecord input;
    int nResult;
    const char* szShown;  // null: nothing fired
  };
  // The event text reads 3, kind, amount, price. Kind 2 costs 1000 apiece (3 give 3000) and kind 1
  // costs 200 (7 give 1400), while kind 9 has no price and shows 0. A product beyond int stops at
  // 2147483647.
  const Case cases[] = {
      {{3, 1944, 2, 1944, 0, 0, 0}, 1, "3,2,3,3000"},
      {{7, 1944, 1, 1944, 0, 0, 0}, 1, "3,1,7,1400"},
      {{5, 1944, 9, 1944, 0, 0, 0}, 1, "3,9,5,0"},
      {{2147483647, 1944, 2, 1944, 0, 0, 0}, 1, "3,2,2147483647,2147483647"},
      {{3, 1944, 2, 1581, 0, 0, 0}, 0, nullptr},
  };
  for (const Case& c : cases) {
    Lua("host.clear()");
    stAmountRecord input = c.input;
    EXPECT_EQ(Host().Callback(UICB_DROP_AMOUNT, 1944, &input), c.nResult) << input.nAmount;
    EXPECT_EQ(UiEventTexts(635), c.szShown ? std::vector<std::string>{c.szShown} : std::vector<std::string>{})
        << input.nAmount;
  }
}

TEST_F(BrickDigTest, AllServersRowsSetTheirZoneTextOnTheListControl) {
  Lua("host.add_table{type = 89, row_size = 34, format = 'BBz16z16', rows = {{1, 2, 'East', 'Lake'}}}; "
      "host.add_control('UI.rank')");
  CBrickDig::GetSingleton()->OnActivityMsg(Body(Pack("bhHBBB", "4, 0, 136, 5, 2, 2") +
                                            Pack("ix12liix9z64", "90, 5, 1, 2, 'Far'") +
                                            Pack("ix12liix9z64", "80, 6, 9, 9, 'Near'")));
  Lua("lua_SetDigRankType(2)");
  IUIControl* pControl = Host().UI().FindControl("UI.rank");
  stDrawCellRecord cell{0, 0, 170, 20, 1945, 1, 0};
  // Row 1 carries the pair 9, 9, which the table lacks, so its text is set to empty rather than
  // left alone.
  Host().Callback(UICB_DRAW_CELL, 1945, &cell, reinterpret_cast<EventParam>(pControl));
  cell.nIndex = 0;
  Host().Callback(UICB_DRAW_CELL, 1945, &cell, reinterpret_cast<EventParam>(pControl));
  std::vector<std::string> zones;
  for (const auto& call : Calls("UI", "SetVar")) {
    if (call.Int("prop") == 406) zones.push_back(std::to_string(call.Int("index")) + ":" + call.Text("text"));
  }
  EXPECT_EQ(zones, (std::vector<std::string>{"1:", "0:East-Lake"}));
}

}  // namespace
