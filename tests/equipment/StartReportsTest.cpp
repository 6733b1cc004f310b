// The tools' failed-check reports at start carry the source name and line
// that the log's readers know, never our own file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/Keys.h"
#include "tests/support/HostTest.h"

namespace {

class StartReports : public testsupport::HostTest {};

TEST_F(StartReports, EachToolReportsUnderItsOwnSourceAndLine) {
  const struct {
    const char* szCase;
    bool bItemLogic;
    const char* szRemovedKey;
    std::vector<std::string> reports;
  } cases[] = {
      {"without the item logic", false, nullptr,
       {"Assert File:EquipAttrRepair Line:107", "Assert File:EquipLock Line:151",
        "Assert File:EquipUpdateSkill Line:526", "Assert File:EquipXianli Line:622"}},
      {"without the NPC service", true, keys::kNPCSystem, {"Assert File:EquipOther Line:540"}},
      {"without the resource manager", true, keys::kResourceMgr, {"Assert File:EquipOther Line:543"}},
      {"without the safe lock", true, keys::kSafeLock,
       {"Assert File:EquipOther Line:553", "Assert File:EquipUpdateSkill Line:544",
        "Assert File:EquipXianli Line:640", "Assert File:EquipLock Line:151"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().Reset();
    if (c.bItemLogic) {
      ASSERT_GT(Host().Load("Itemwise"), 0);
    }
    if (c.szRemovedKey != nullptr) Host().RemoveKey(c.szRemovedKey);
    LoadAndStart("Gearwright");
    const std::vector<std::string> logs = LogTexts("MistvaleLog");
    for (const std::string& strReport : c.reports) {
      EXPECT_NE(std::find(logs.begin(), logs.end(), strReport), logs.end()) << strReport;
    }
    // The exchange tells its missing modules to the assertion report only.
    for (const std::string& strLog : logs) EXPECT_EQ(strLog.find("exchange"), std::string::npos) << strLog;
  }
}

}  // namespace
