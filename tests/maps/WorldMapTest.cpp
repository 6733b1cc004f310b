// The world map: its five lists from the map table, the label boxes under
// the cursor, rows, tooltip and the scripts' look-ups.
#include "host/ui/UICallbacks.h"
#include "tests/maps/MapsTest.h"

namespace mapstest {
namespace {

class WorldMapTest : public MapsTest {
 protected:
  void BeforeStart() override {
    m_pMaps->AddRow(MapRow(101, "北原", 1, 1, 100, 50));         // 4 bytes
    m_pMaps->AddRow(MapRow(102, "无位置", 1, 1, 0, 50));          // label x 0: not listed
    m_pMaps->AddRow(MapRow(103, "负坐标", 1, 2, 10, -5));
    m_pMaps->AddRow(MapRow(104, "无类别", 1, 0, 10, 10));
    m_pMaps->AddRow(MapRow(105, "第六类", 1, 6, 10, 10));
    m_pMaps->AddRow(MapRow(106, "东海之滨", 1, 2, 120, 55));     // 8 bytes: the long box, over 101's
    m_pMaps->AddRow(MapRow(107, "Abc七字", 1, 3, 300, 300));     // 7 bytes: no box
    m_pMaps->AddRow(MapRow(108, "南山", 1, 1, 400, 400));        // after 101 in the same list
    m_pControl = Host().UI().AddControl("UI.world");
    m_pControl->SetRect(20, 10, 800, 600);
  }
  double Script(const char* szName, const std::string& strArgs) {
    return LuaNumber(std::string(szName) + "(" + strArgs + ")");
  }
  void Highlight() {
    stDrawDialogRecord record;
    record.nDialogId = 70;
    Host().Callback(UICB_DRAW_DIALOG, 70, &record, reinterpret_cast<EventParam>(static_cast<IUIControl*>(m_pControl)));
  }
  int CursorMap(int x, int y) {
    Host().Pack<harness::CGamePack>().InputMgr().SetCursor(x, y, false);
    return static_cast<int>(Script("lua_WorldMap_GetCursorMap", ""));
  }
  harness::CUIControl* m_pControl = nullptr;
};

TEST_F(WorldMapTest, ListsByCategoryInTableOrder) {
  const struct {
    int nKind, nSize, nFirst;
  } cases[] = {{0, 2, 101}, {1, 1, 106}, {2, 1, 107}, {3, 0, -1}, {4, 0, -1}, {5, 0, -1}, {-1, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Script("lua_WorldMap_GetListSize", std::to_string(c.nKind)), c.nSize) << c.nKind;
    EXPECT_EQ(Script("lua_WorldMap_GetRowMap", std::to_string(c.nKind) + ", 0"), c.nFirst) << c.nKind;
  }
  EXPECT_EQ(Script("lua_WorldMap_GetRowMap", "0, 1"), 108);
  EXPECT_EQ(Script("lua_WorldMap_GetRowMap", "0, 2"), -1);
  EXPECT_EQ(Script("lua_WorldMap_GetRowMap", "0, -1"), -1);

  stDrawCellRecord cell;
  cell.nElement = 1044;
  cell.nIndex = 0;
  cell.x = 5;
  cell.y = 6;
  EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, 1044, &cell), 1);
  const std::vector<harness::RecordedCall> texts = Calls("Draw", "DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text("text"), "东海之滨");
  EXPECT_EQ(texts[0].Int("x"), 23);
  cell.nIndex = 1;
  EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, 1044, &cell), 0);
  // An element the host makes up, at either end of the int range, is no list.
  cell.nIndex = 0;
  for (int nElement : {INT_MIN, INT_MAX}) {
    cell.nElement = nElement;
    EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, 1044, &cell), 0) << nElement;
  }
}

TEST_F(WorldMapTest, LabelUnderTheCursorHighlightAndTooltip) {
  Highlight();  // the control's place: (20, 10)
  // 101's box: (120, 60) to (172, 76); 106's (140, 65) to (208, 81).
  const struct {
    int x, y, nMap;
  } cases[] = {{120, 60, 101}, {172, 76, 101}, {150, 70, 101},  // overlap: the lower list wins
               {173, 70, 106}, {208, 81, 106}, {209, 81, -1},
               {320, 310, -1},  // the 7-byte name has no box
               {119, 60, -1}};
  for (const auto& c : cases) EXPECT_EQ(CursorMap(c.x, c.y), c.nMap) << c.x << "," << c.y;

  Host().Recorder().Clear();
  CursorMap(180, 70);
  Highlight();
  EXPECT_EQ(DrawsOf("res\\uires\\worldmap\\frame_long.gsa"), (std::vector<std::pair<int, int>>{{131, 56}}));
  stTooltipRecord tip;
  tip.nContainer = 1048;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 0, &tip), 1);
  EXPECT_STREQ(tip.szText, "东海之滨");
  CursorMap(0, 0);
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 0, &tip), 1);
  EXPECT_STREQ(tip.szText, "");
  tip.nContainer = 1047;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, 0, &tip), 0);
}

}  // namespace
}  // namespace mapstest
