#pragma once
// The base of the VIP module's tests: the stand-in host with the login
// manager's and the item logic's stand-ins, a character of level 50, the
// server clock at a chosen local time, the module's tables (levels 100,
// 200, 300 ..., two activities, welfare rows) and Realmworks' VIP module
// loaded and started; builders of its replies.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "platform/Files.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace viptest {

using testsupport::Pack;
using testsupport::Put16;
using testsupport::Put32;

// The clock and the end times go through the same conversion, so the differences between them hold
// in whatever time zone the tests run.
inline std::int64_t Seconds(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return static_cast<std::int64_t>(stDateTime(y, mo, d, h, mi, s).ToTime());
}

// Table 73's row: an int32 array from byte 8 (3128, 3129) or 4 (3127).
inline std::string LevelRow(int nKey, std::size_t nAt, const std::vector<int>& values) {
  // 608 bytes, the width of the levels table. From byte 8 there is room for exactly 150 values;
  // the last one starts at byte 604.
  std::string row(8 + 4 * 150, '\0');
  Put32(row, 0, nKey);
  for (std::size_t i = 0; i < values.size(); ++i) Put32(row, nAt + 4 * i, values[i]);
  return row;
}

// Table 98: id, name, lowest level, double experience allowed.
inline std::string RunRow(int nId, const std::string& strName, int nLevel, int nDouble) {
  // The name has bytes 2 to 34, 33 in all. A longer one would be partly overwritten by the level,
  // which is written after it.
  std::string row(38, '\0');
  Put16(row, 0, nId);
  row.replace(2, strName.size(), strName);
  Put16(row, 35, nLevel);
  row[37] = static_cast<char>(nDouble);
  return row;
}

// Table 99: id, name, six values, cool-down hours, unit, midnight flag, action.
inline std::string WelfareRow(int nId, const std::string& strName, const std::vector<int>& values, int nHours,
                              int nMidnight, int nAction = 0) {
  // The name has 32 bytes from byte 1, and the six values fill bytes 33 to 56. A seventh value
  // would run into the hours at 57. The unit between the hours and the midnight flag stays empty.
  std::string row(96, '\0');
  row[0] = static_cast<char>(nId);
  row.replace(1, strName.size(), strName);
  for (std::size_t i = 0; i < values.size(); ++i) Put32(row, 33 + 4 * i, values[i]);
  Put16(row, 57, nHours);
  row[91] = static_cast<char>(nMidnight);
  Put32(row, 92, nAction);
  return row;
}

constexpr int kRunA = 11, kRunB = 12;

class VipTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    if (m_bStandInItems) Host().AddStandIn(keys::kItemwise);
    // Level 50 lies above the lowest levels of both activities, 10 and 40, so neither is refused
    // for the level.
    Actors().Main().SetAttribute(103, 50);
    SetNow(2026, 12, 28, 10, 0, 0);
    std::vector<int> thresholds;
    // 100 to 15000 in steps of 100, so a vitality of 150 means level 1.
    for (int i = 1; i <= 150; ++i) thresholds.push_back(100 * i);
    harness::CRecordTable& levels = Host().ResourceMgr().AddTable(vip_tables::kLevels, 608);
    levels.AddRow(LevelRow(3128, 8, thresholds));
    levels.AddRow(LevelRow(3129, 8, {1, 2, 3, 3}));
    // The wish gift's period in seconds by VIP level: none at level 0, an hour at level 1.
    levels.AddRow(LevelRow(3127, 4, {0, 3600, 3600}));
    harness::CRecordTable& runs = Host().ResourceMgr().AddTable(vip_tables::kRuns, 38);
    runs.AddRow(RunRow(kRunA, "Patrol", 10, 1));
    runs.AddRow(RunRow(kRunB, "Harvest", 40, 0));
    m_pWelfare = &Host().ResourceMgr().AddTable(vip_tables::kWelfare, 96);
    // The order of these rows gives the positions the scripts use: ids 5 to 8 become 0 to 3.
    m_pWelfare->AddRow(WelfareRow(5, "Fight", {1, 2, 3, 4, 5, 6}, 0, 1));
    m_pWelfare->AddRow(WelfareRow(6, "Coin", {10, 20, 30, 40, 50, 60}, 24, 0));
    m_pWelfare->AddRow(WelfareRow(7, "Midnight", {1, 1, 1, 1, 1, 1}, 0, 1));
    m_pWelfare->AddRow(WelfareRow(8, "Busy", {1, 1, 1, 1, 1, 1}, 2, 0, 4100));
    BeforeStart();
    if (m_bStartInSetUp) LoadModuleAndStart("Realmworks", "CreateMV5VIP");
  }
  virtual void BeforeStart() {}
  // SetUp reads both switches, so a derived test has to set them before it runs, for example in
  // its constructor.
  bool m_bStartInSetUp = true;
  bool m_bStandInItems = true;

  void SetNow(int y, int mo, int d, int h, int mi, int s) { SetSeconds(Seconds(y, mo, d, h, mi, s)); }
  void SetSeconds(std::int64_t n) { Host().Pack<harness::CNetPack>().ServerTime().Set(n, 0); }
  // A fixed moment, the one SetUp sets the clock to. It does not move with frames or SetSeconds,
  // so times built from it stay the same throughout a test.
  std::int64_t Now() { return Seconds(2026, 12, 28, 10, 0, 0); }
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  harness::CAnswers& Items() { return Host().StandIn(keys::kItemwise)->Answers(); }
  void Reply(const std::string& body) { Host().DeliverMessage(vip_msg::kMsgVip, body); }
  void Event(int nClass, int nId, EventParam a = 0, EventParam b = 0, EventParam c = 0) {
    Host().SendEvent(nClass, nId, a, b, c, 0);
  }
  std::vector<std::string> Sent(int nMsgNo) const { return RequestBodies("LoginMgr", "SendMsg", nMsgNo); }
  // The first n bytes of every request of a message.
  std::vector<std::string> SentPrefix(int nMsgNo, std::size_t n) const {
    // A body shorter than n is taken whole and then fails the comparison, rather than throwing.
    std::vector<std::string> out;
    for (const std::string& body : Sent(nMsgNo)) out.push_back(body.substr(0, n));
    return out;
  }
  std::vector<int> Reminders() const {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
    return ids;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) out.push_back(call.Text("text"));
    return out;
  }
  std::vector<std::string> VipTexts() const { return UiEventTexts(494); }
  // Forgets the calls of SetUp as well, the registrations among them.
  void Clear() { Host().Recorder().Clear(); }
  std::string ReadFile(const std::string& strPath) {
    std::string data;
    platform::ReadWholeFile(strPath.c_str(), data);
    return data;
  }
  void WriteFile(const std::string& strPath, const std::string& data) {
    // The folder is made first, since a test may write its file before the module has ever saved
    // one.
    platform::CreateDirectories("Config/Account");
    platform::WriteFileAtomic(strPath.c_str(), data.data(), data.size());
  }
  harness::CRecordTable* m_pWelfare = nullptr;
};

// A reply of message 162: error, type, data.
inline std::string VipReply(int nError, int nType, const std::string& data) {
  // Three bytes come before the data: the error in two, the type in one.
  std::string body(3, '\0');
  Put16(body, 0, nError);
  body[2] = static_cast<char>(nType);
  return body + data;
}

// Bytes as written (for request comparisons).
inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  // The cast keeps the low 8 bits, so 255 gives a full count byte even where char is signed.
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

}  // namespace viptest
