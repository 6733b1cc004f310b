// Busy checks between the tools, asked of the Gearwright neighbour's
// stand-ins through the stand-in host's module manager.
#include "equipment/common/BusyCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/packs/equipment/EquipmentPack.h"
#include "host/ui/HintSystem.h"
#include "protocol/Keys.h"
#include "tests/support/HostTest.h"

namespace {

class BusyCheckTest : public testsupport::HostTest {
 protected:
  // A tool's stand-in answering its busy query.
  void SetBusy(const char* szKey, const char* szQuery, bool bBusy) {
    Host().AddStandIn(szKey)->Answers().Set(szQuery, bBusy ? 1 : 0);
  }
  IHintSystem* Hint() { return ModuleAs<IHintSystem>(Host().Module(keys::kHintSystem)); }
};

TEST_F(BusyCheckTest, ADialogCellToolHasTheCellsAloneAndOthersAskOnlyWhatTheyList) {
  struct Case {
    const char* szBusyKey;
    const char* szQuery;
    EquipTool self;
    bool bRefused;
  };
  const Case cases[] = {
      // Container 7 is shared: inlay, composing and repair wait for refining.
      {keys::kEquipRefine, "IsRefineDlgOpen", EquipTool::Beset, true},
      {keys::kEquipRefine, "IsRefineDlgOpen", EquipTool::CardCompose, true},
      {keys::kEquipRefine, "IsRefineDlgOpen", EquipTool::AttrRepair, true},
      {keys::kStoneSplit, "IsDlgOpen", EquipTool::Refine, true},
      {keys::kEquipAttrRepair, "IsDlgOpen", EquipTool::Embroider, true},
      // A tool never waits for itself, and tools without cells ask only
      // what they list (here: nothing).
      {keys::kEquipRefine, "IsRefineDlgOpen", EquipTool::Refine, false},
      {keys::kEquipRefine, "IsRefineDlgOpen", EquipTool::GodBlessCast, false},
      {keys::kEquipRaise, "IsDlgOpen", EquipTool::Beset, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.szBusyKey) + " " + std::to_string(static_cast<int>(c.self)));
    Host().Recorder().Clear();
    SetBusy(c.szBusyKey, c.szQuery, true);
    EXPECT_EQ(RefuseWhenBusy(&Host().ModuleMgr(), c.self, nullptr, 0, Hint(), "busy"), c.bRefused);
    const auto hints = Calls(keys::kHintSystem, "ShowHint");
    EXPECT_EQ(hints.size(), c.bRefused ? 1u : 0u);
    SetBusy(c.szBusyKey, c.szQuery, false);
    EXPECT_FALSE(RefuseWhenBusy(&Host().ModuleMgr(), c.self, nullptr, 0, Hint(), "busy"));
  }
}

TEST_F(BusyCheckTest, TheListedToolsAreAskedInOrderAndAMissingOneIsNotBusy) {
  SetBusy(keys::kEquipXianli, "IsXianliDlgOpen", true);
  SetBusy(keys::kEquipOther, "IsEquipSkillMode", true);
  const EquipTool asked[] = {EquipTool::UpdateSkill, EquipTool::Lock, EquipTool::Other, EquipTool::Xianli};
  const stEquipToolInfo* pBusy = FindBusyTool(&Host().ModuleMgr(), asked, 4);
  ASSERT_NE(pBusy, nullptr);
  EXPECT_EQ(pBusy->tool, EquipTool::Other);
  // UpdateSkill and Lock are not loaded: not busy, and nothing fails.
  EXPECT_FALSE(IsToolBusy(&Host().ModuleMgr(), EquipTool::UpdateSkill));
  EXPECT_TRUE(RefuseWhenBusy(&Host().ModuleMgr(), EquipTool::GodBlessCast, asked, 4, Hint(), "busy"));
  EXPECT_EQ(Calls(keys::kHintSystem, "ShowHint").at(0).Text("text"), "busy");
}

}  // namespace
