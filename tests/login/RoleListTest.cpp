// The role list's last-login information through the stand-in host: the
// text, the place-changed flag, and the café level of the current address.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "login/manager/IpLocations.h"
#include "contracts/Logonry.h"
#include "platform/Files.h"
#include "tests/login/LoginTestSupport.h"

namespace {
using logintest::RoleSpec;

// Drives the login manager by sending it role-list blocks as host event 2200 and then reading its
// getters. The fixture writes a one-range location file before the module starts, and GiveLogins
// patches two login times and two addresses into a block. The first three tests check what is
// derived from these: the text, the changed flag and the level asked of the gateway peer. The last
// test sends its own block to check names that fill their whole field.
constexpr std::uint32_t kNow = 1700000000;  // 2023-11-15 06:13:20 in UTC+8

class RoleListTest : public logintest::LoginTest {
 protected:
  // One located range: 10.1.0.0 to 10.1.255.255, in 浙江 杭州.
  void BeforeStart() override {
    std::string file(4 + kIpRecordSize, '\0');
    logintest::Put32(file, 0, 1);
    logintest::Put32(file, 4, 0x0A010000u);
    logintest::Put32(file, 8, 0x0A01FFFFu);
    // Each of these characters takes two bytes, so four bytes replace four and the later offsets
    // stay put.
    file.replace(12, 4, "浙江");
    file.replace(19, 4, "杭州");
    platform::WriteFileAtomic(UnscrambleText(login_texts::kIpLocationFile), file.data(), file.size());
  }
  void GiveLogins(const char* szPrev, std::uint32_t nPrevTime, const char* szCur, std::uint32_t nCurTime) {
    std::string block = logintest::RoleListBlock({RoleSpec{"Hero"}});
    // Octets go in as dotted, first octet at the lowest offset, unlike the numeric range bounds
    // above.
    auto put = [&](std::size_t nAt, const char* szAddr) {
      unsigned a = 0, b = 0, c = 0, d = 0;
      std::sscanf(szAddr, "%u.%u.%u.%u", &a, &b, &c, &d);
      block[nAt] = static_cast<char>(a), block[nAt + 1] = static_cast<char>(b);
      block[nAt + 2] = static_cast<char>(c), block[nAt + 3] = static_cast<char>(d);
    };
    // The two logins are laid out in opposite order: the previous time comes before its address
    // (73755, 73759), the current time after its address (73787, 73791).
    logintest::Put32(block, 73755, nPrevTime);
    put(73759, szPrev);
    put(73787, szCur);
    logintest::Put32(block, 73791, nCurTime);
    Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
  }
};

TEST_F(RoleListTest, LastLoginTextSaysWhenAndWhere) {
  GiveLogins("10.1.2.3", kNow - 86400, "10.2.0.1", kNow);
  const std::string text = Login()->GetExtraText();
  const std::size_t nPrev = text.find("昨天 2023-11-14 06:13\n");
  const std::size_t nPrevPlace = text.find("浙江省杭州市（10.1.2.3）");
  const std::size_t nCurPlace = text.find("未知地点（10.2.0.1）");
  EXPECT_NE(nPrev, std::string::npos) << text;
  EXPECT_NE(nPrevPlace, std::string::npos) << text;
  EXPECT_NE(nCurPlace, std::string::npos) << text;
  EXPECT_LT(nPrev, nPrevPlace);
  EXPECT_LT(nPrevPlace, nCurPlace);
  // Despite its name, this getter tells whether the login place changed. One address is located
  // and the other is not, which counts as a change.
  EXPECT_TRUE(Login()->IsVersionChanged());
  // Without a previous login only the current place is named.
  GiveLogins("0.0.0.0", 0, "10.1.7.7", kNow);
  EXPECT_EQ(Login()->GetExtraText().find("10.1.2.3"), std::string::npos);
  EXPECT_NE(Login()->GetExtraText().find("浙江省杭州市（10.1.7.7）"), std::string::npos);
  // A current login time of 0 leaves no text at all.
  GiveLogins("10.1.2.3", kNow - 86400, "10.2.0.1", 0);
  EXPECT_EQ(Login()->GetExtraText(), "");
}

TEST_F(RoleListTest, PlaceChangedComparesLocationsOrTheFirstTwoOctets) {
  struct Case {
    const char* szPrev;
    const char* szCur;
    bool bChanged;
  } cases[] = {
      {"10.9.2.3", "10.9.9.9", false},  // neither located: same first two octets
      {"10.2.0.1", "10.3.0.1", true},
      {"10.1.0.1", "10.1.200.1", false},  // the same place
      {"10.1.0.1", "10.4.0.1", true},
  };
  for (const Case& c : cases) {
    GiveLogins(c.szPrev, kNow - 100, c.szCur, kNow);
    EXPECT_EQ(Login()->IsVersionChanged(), c.bChanged) << c.szPrev << " " << c.szCur;
  }
}

TEST_F(RoleListTest, CafeLevelOfTheCurrentAddressGoesToTheConnection) {
  const std::uint32_t values[3] = {4, 5, 6};
  // The peer has to run before the role list arrives, because the event sets off the request. The
  // expected level 3 matches the first argument and none of the values.
  ASSERT_GT(Host().Pack<harness::CLoginPack>().GatewayPeer().Start(3, values, 0), 0);
  EXPECT_EQ(Login()->GetNetBarLevel(), 0);
  GiveLogins("10.1.2.3", kNow - 100, "10.2.3.4", kNow);
  const auto requests = Host().Pack<harness::CLoginPack>().GatewayPeer().Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The current address is asked for, not the previous 10.1.2.3.
  EXPECT_EQ(requests[0].strAddr, "10.2.3.4");
  EXPECT_EQ(Login()->GetNetBarLevel(), 3);
  const auto levels = Calls("ConnModule", "SetNetBarLevel");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].Int("level"), 3);
}

}  // namespace

namespace {
TEST_F(RoleListTest, FullWidthNamesAreKeptWhole) {
  std::string block = logintest::RoleListBlock({RoleSpec{"x"}, RoleSpec{"y", 2}});
  std::string strName;
  for (int i = 0; i < 16; ++i) strName += "青";  // 32 bytes, no terminator
  // The first role's name starts at offset 2, and 32 bytes fill the field exactly.
  block.replace(2, 32, strName);
  Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
  ASSERT_EQ(Login()->GetRoleCount(), 2);
  const stRoleInfo* pRole = Login()->GetRole(0);
  // The length is given because the field has no terminator; reading it as a C string would run on
  // into the next member.
  EXPECT_EQ(std::string(pRole->szName, sizeof pRole->szName), strName);
  EXPECT_EQ(Login()->FindRole(strName.c_str()), pRole);
  // A longer name, or the same one cut, is another name.
  EXPECT_EQ(Login()->FindRole((strName + "x").c_str()), nullptr);
  EXPECT_FALSE(Login()->DeleteRole((strName + "x").c_str()));
  // 30 bytes are 15 whole characters, a true prefix of the name. A comparison that stopped at the
  // shorter length would delete the role here.
  EXPECT_FALSE(Login()->DeleteRole(strName.substr(0, 30).c_str()));
  EXPECT_TRUE(Login()->DeleteRole(strName.c_str()));
  // Going from 2 to 1 shows that the two refused calls removed nothing.
  EXPECT_EQ(Login()->GetRoleCount(), 1);
}
}  // namespace
