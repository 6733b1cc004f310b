// The horse race with the real item logic: its race modes refuse the race
// skill types while the player races, and nothing stays refused after.
#include "tests/items/ItemUseTest.h"

namespace {

using itemtest::Record;

constexpr int kSkill = 31002001;  // skill type 7: refused in race mode 2

class HorseRaceItemLogic : public itemtest::ItemUseTest {
 protected:
  void BeforeStart() override {
    m_bStartInSetUp = false;
    SkillRecords({Record("skill", {{"id", kSkill}, {"kind", 7}})});
    Host().UI().SetCurrentName("horserace");
    ASSERT_GT(Host().Load("Itemwise"), 0);
  }
  void SetUp() override {
    ItemUseTest::SetUp();
    LoadModuleAndStart("Realmworks", "CreatePHorseRace");
  }
  int Cast() { return Logic().UseItemSkill(kSkill, 0, 0, 0, 0, 0, 0); }
  bool Refused() {
    Clear();
    const bool bRefused = Cast() == 0 && AllReminders() == std::vector<int>{51511};
    return bRefused;
  }
};

TEST_F(HorseRaceItemLogic, TheRaceModesAreOnInTheRaceAndOffAfterItWhateverTheUiState) {
  EXPECT_FALSE(Refused());
  EXPECT_EQ(Host().SendEvent(2200, 14, 180001), 1);
  EXPECT_TRUE(Refused());
  Host().UI().SetCurrentName("gameui");
  EXPECT_EQ(Host().SendEvent(2200, 12, 180001), 1);
  EXPECT_FALSE(Refused());
}

}  // namespace
