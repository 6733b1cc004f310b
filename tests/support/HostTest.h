#pragma once
// The base of tests that drive plug-ins through the stand-in host: a fresh
// client folder, a fixed time zone, a host, and short ways to read back
// what was recorded.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "harness/core/StandInHost.h"
#include "harness/packs/game/GamePack.h"
#include "harness/packs/login/LoginPack.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/ui/UiPack.h"
#include "harness/packs/world/WorldPack.h"
#include "tests/support/TempClientFolder.h"

namespace testsupport {

// Control and cell rectangles at the int limits, for the drawing code that
// is given host values.
struct stLimitRect {
  int x, y, w, h;
};
inline constexpr stLimitRect kRectsAtTheIntLimits[] = {{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                                       {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                                                       {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
                                                       {INT_MIN, INT_MAX, INT_MAX, INT_MIN}};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  harness::CStandInHost& Host() { return *m_host; }
  // Loads a deliverable of the manifest and starts it; fails the test when
  // nothing loads.
  void LoadAndStart(const std::string& strDeliverable);
  // The same with only the module of one factory of the deliverable, for a
  // library that holds several modules.
  void LoadModuleAndStart(const std::string& strDeliverable, const std::string& strFactory);

  std::vector<harness::RecordedCall> Calls(const std::string& strService, const std::string& strOp = "") const {
    return m_host->Recorder().Calls(strService, strOp);
  }
  // The request read-back: the calls of a sending service's operation for
  // message nMsgNo, oldest first ("NetEngine" "SendRaw", a stand-in's
  // "SendMsg"), and their recorded bodies.
  std::vector<harness::RecordedCall> RequestCalls(const std::string& strService, const std::string& strOp,
                                                  int nMsgNo) const;
  std::vector<std::string> RequestBodies(const std::string& strService, const std::string& strOp, int nMsgNo) const;
  // Texts of the UI events fired with that id, in order.
  std::vector<std::string> UiEventTexts(int nId) const;
  // Texts printed on a log-centre channel, in order.
  std::vector<std::string> LogTexts(const std::string& strChannel) const;
  // Every drawing the modules asked for (images, texts, fills, clips, model
  // and camera positions) whose coordinate or size lies outside +-nLimit,
  // as "service op field=value".
  std::vector<std::string> DrawsOutside(long long nLimit) const;
  // Runs Lua in the UI state; fails the test on an error.
  void Lua(const std::string& strSource);
  // Runs Lua and returns the number it leaves in the global `result`.
  double LuaNumber(const std::string& strExpression);
  std::string LuaString(const std::string& strExpression);

  CTempClientFolder m_folder;
  std::unique_ptr<harness::CStandInHost> m_host;
};

}  // namespace testsupport
