// The IP location table: the bisection, and a location file of the wrong size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/Unscrambler.h"
#include "login/manager/IpLocations.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"
#include "platform/Files.h"
#include "tests/support/HostTest.h"

extern "C" IModule* CreateLoginMgr(IKernel* pKernel, IModuleMgr* pOwner, const char* szName);

namespace {
std::vector<unsigned char> Table(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& ranges) {
  std::vector<unsigned char> out(ranges.size() * kIpRecordSize, 0);
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    for (int b = 0; b < 4; ++b) {
      out[i * kIpRecordSize + b] = static_cast<unsigned char>(ranges[i].first >> (8 * b));
      out[i * kIpRecordSize + 4 + b] = static_cast<unsigned char>(ranges[i].second >> (8 * b));
    }
  }
  return out;
}

TEST(IpLocation, BisectionFindsTheRangeOrNothing) {
  const auto table = Table({{10, 19}, {20, 29}, {40, 49}, {50, 50}, {1000, 0xFFFFFFFFu}});
  struct Case {
    std::uint32_t n;
    int nRecord;
  } cases[] = {{10, 0}, {19, 0}, {25, 1}, {30, -1}, {45, 2}, {50, 3}, {5, -1}, {0xFFFFFFFFu, 4}, {999, -1}};
  for (const Case& c : cases) EXPECT_EQ(FindIpRecord(table.data(), 5, c.n), c.nRecord) << c.n;
  EXPECT_EQ(FindIpRecord(table.data(), 0, 10), -1);
  EXPECT_EQ(FindIpRecord(nullptr, 5, 10), -1);
  EXPECT_EQ(DottedToNumber("1.2.3.4"), 0x01020304u);
  EXPECT_EQ(DottedToNumber("10.1"), 0x0A010000u);
}
// The location file's count is bounded by the buffer and by the file.
class IpFileTest : public testsupport::HostTest {
 protected:
  int LoadWith(std::int32_t nClaimed, int nRecords) {
    std::string file(4 + static_cast<std::size_t>(nRecords) * kIpRecordSize, '\0');
    for (int b = 0; b < 4; ++b) file[static_cast<std::size_t>(b)] = static_cast<char>(static_cast<std::uint32_t>(nClaimed) >> (8 * b));
    platform::WriteFileAtomic(UnscrambleText(login_texts::kIpLocationFile), file.data(), file.size());
    IModule* pModule = CreateLoginMgr(&Host().Kernel(), &Host().ModuleMgr(), "LoginMgr");
    Host().ModuleMgr().AddModule(pModule, "LoginMgr", {"LoginMgr"});
    Host().Start();
    const int nCount = static_cast<CLoginMgr*>(ModuleAs<ILoginMgr>(pModule))->IpRecordCount();
    Host().Stop();
    Host().ReleaseModules();
    return nCount;
  }
};

TEST_F(IpFileTest, CountsAreClampedToTheBufferAndTheFile) {
  EXPECT_EQ(LoadWith(3, 3), 3);
  EXPECT_EQ(LoadWith(40000, 32001), 32000);
  EXPECT_EQ(LoadWith(-5, 2), 0);
  EXPECT_EQ(LoadWith(10, 4), 4);
}
}  // namespace
