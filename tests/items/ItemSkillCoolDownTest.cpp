// The item views that show a skill's cool-down: an item skill lays the
// running cool-down over its cell, and the skill-record tooltip names the
// cool-down's length.
#include "tests/items/CoolDownTest.h"

namespace {

using namespace cdtest;
using itemtest::Record;

constexpr int kScroll = 2010801;  // casts the five-second skill

class SkillCoolDownViews : public CoolDownTest {
 protected:
  void BeforeStart() override {
    CoolDownTest::BeforeStart();
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kScroll}, {"class", 51}, {"use_skill", kFiveSeconds}, {"icon", 40}})});
    Table(item_tables::kFileSkill, 951, {Record("skill", {{"id", kFiveSeconds}, {"name", "火球"}})});
  }
  // The draws of the cell other than the item's own icon.
  std::size_t OverlayDraws(IItem* pView) {
    stItemCell cell;
    cell.x = 100, cell.y = 200, cell.nWidth = 32, cell.nHeight = 32, cell.nContainer = 1;
    Host().Recorder().Clear();
    pView->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
    return Calls("Image").size() + Calls("Draw", "DrawLine").size();
  }
};

TEST_F(SkillCoolDownViews, AnItemSkillShowsItsSkillsRunningCoolDown) {
  IItemInstance* pItem = Put(1, 0, kScroll, 1);
  ASSERT_NE(pItem, nullptr);
  ASSERT_EQ(pItem->GetKind(), 8);
  EXPECT_EQ(OverlayDraws(pItem->GetView()), 0u) << "no cool-down yet";
  Cast(1, kFiveSeconds);
  Host().Frame(100);
  EXPECT_GT(OverlayDraws(pItem->GetView()), 0u);
}

TEST_F(SkillCoolDownViews, TheSkillRecordTooltipNamesTheCoolDownsLength) {
  IItemInstance* pItem = Logic().CreateItem(9, kFiveSeconds);
  ASSERT_NE(pItem, nullptr);
  const std::string tip = pItem->GetView()->BuildTip(nullptr, false, 0);
  // Both entries are the right column's, each right-aligned to 32 bytes.
  EXPECT_NE(tip.find("\n" + std::string(26, ' ') + "无持续\n" + std::string(25, ' ') + "冷却5秒\n"), std::string::npos);
  pItem->Release();
}

}  // namespace
