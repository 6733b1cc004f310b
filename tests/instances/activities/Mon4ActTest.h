#pragma once
// The base of the activity bundle's tests: the stand-in host with the
// login manager's and the item logic's stand-ins, a character of level
// 50, the server clock at a chosen local time, the bundle's tables, and
// Realmworks loaded and started; builders of table rows and replies.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "harness/packs/net/NetPack.h"
#include "instances/activities/mon4act/Mon4Act.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"
#include "platform/Files.h"
#include "harness/packs/world/WorldPack.h"

namespace mon4acttest {

using testsupport::Pack;
using testsupport::Put16;
using testsupport::Put32;

// Seconds of a local time (the fixture's zone).
inline std::int64_t Seconds(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return static_cast<std::int64_t>(stDateTime(y, mo, d, h, mi, s).ToTime());
}

// A row of table 104.
struct stDefaultAlarm {
  int nId;
  std::string strText, strDays, strTime;
  int nEnabled = 1, nCount = 3, nInterval = 5, nLevel = 1;
  std::string strText2 = "";
};
inline std::string DefaultAlarmRow(const stDefaultAlarm& a) {
  using namespace activity_tables;
  std::string row(kAlarmAtText2 + 64, '\0');
  Put32(row, 0, a.nId);
  row.replace(kAlarmAtText, std::min(a.strText.size(), kAlarmTextSize), a.strText.substr(0, kAlarmTextSize));
  row.replace(kAlarmAtDays, std::min(a.strDays.size(), kAlarmDaysSize), a.strDays.substr(0, kAlarmDaysSize));
  row.replace(kAlarmAtTime, std::min(a.strTime.size(), kAlarmTimeSize), a.strTime.substr(0, kAlarmTimeSize));
  row[kAlarmAtEnabled] = static_cast<char>(a.nEnabled);
  row[kAlarmAtCount] = static_cast<char>(a.nCount);
  row[kAlarmAtInterval] = static_cast<char>(a.nInterval);
  Put16(row, kAlarmAtLevel, a.nLevel);
  row.replace(kAlarmAtText2, std::min<std::size_t>(a.strText2.size(), 63), a.strText2.substr(0, 63));
  return row;
}

// One alarm record as a file stores it.
struct stStoredAlarm {
  int nWDay, nTime;
  std::string strText;
  int nCount = 3, nInterval = 5, nLevel = 1, nLastDate = 0, nId = -1;
  std::string strText2 = "";
};
// An "Alarm.dat" of a version: the header fields the version has, then
// the records (88 bytes, or 156 for version 4).
inline std::string AlarmFileBytes(int nVersion, int nSwitch, int nMaxIndex, const std::vector<stStoredAlarm>& alarms,
                                  int nCount = INT_MIN) {
  std::string bytes("Mv5Alarm", 9);
  auto i32 = [&bytes](std::int64_t v) {
    std::string f(4, '\0');
    Put32(f, 0, v);
    bytes += f;
  };
  const int n = nCount != INT_MIN ? nCount : static_cast<int>(alarms.size());
  i32(nVersion);
  if (nVersion == 1) i32(n);
  if (nVersion >= 2) i32(nSwitch), i32(n);
  if (nVersion >= 3) i32(nMaxIndex);
  for (const stStoredAlarm& a : alarms) {
    std::string r(nVersion == 4 ? 156 : 88, '\0');
    Put32(r, 0, a.nWDay);
    Put32(r, 4, a.nTime);
    r.replace(8, std::min<std::size_t>(a.strText.size(), 64), a.strText.substr(0, 64));
    Put32(r, 72, a.nCount);
    Put32(r, 76, a.nInterval);
    Put32(r, 80, a.nLevel);
    Put32(r, 84, a.nLastDate);
    if (nVersion == 4) {
      Put32(r, 88, a.nId);
      r.replace(92, std::min<std::size_t>(a.strText2.size(), 64), a.strText2.substr(0, 64));
    }
    bytes += r;
  }
  return bytes;
}

class Mon4ActTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kItemwise);
    Actors().Main().SetAttribute(103, 50);
    SetNow(2026, 12, 28, 10, 0, 0);  // a Monday
    m_pAlarms = &Host().ResourceMgr().AddTable(activity_tables::kAlarms, 161);
    m_pItems = &Host().ResourceMgr().AddTable(activity_tables::kItems, 200);
    m_pActs = &Host().ResourceMgr().AddTable(activity_tables::kActivities, activity_tables::kActRowSize);
    m_pTexts = &Host().ResourceMgr().AddTable(activity_tables::kTexts, 36);
    m_pConfig = &Host().ResourceMgr().AddTable(activity_tables::kConfig, 10);
    BeforeStart();
    if (m_bStartInSetUp) LoadModuleAndStart("Realmworks", "CreateMon4Act");
  }
  // Fixture state a test needs before (2, 1).
  virtual void BeforeStart() {}
  bool m_bStartInSetUp = true;

  void SetNow(int y, int mo, int d, int h, int mi, int s) {
    Host().Pack<harness::CNetPack>().ServerTime().Set(Seconds(y, mo, d, h, mi, s), 0);
  }
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  harness::CAnswers& Items() { return Host().StandIn(keys::kItemwise)->Answers(); }
  IMon4Act* Module() { return ModuleAs<IMon4Act>(Host().Module(keys::kMon4Act)); }
  void RoleEntered() { Host().DeliverMessage(activity_msg::kMsgRoleEntered, std::string(4, '\0')); }
  // Frames of nMs until nTotalMs have passed (the bundle works every 2 s).
  void Run(std::uint32_t nTotalMs, std::uint32_t nMs = 500) {
    for (std::uint32_t t = 0; t < nTotalMs; t += nMs) Host().Frame(nMs);
  }
  std::vector<std::string> Sent(int nMsgNo) const { return RequestBodies("LoginMgr", "SendMsg", nMsgNo); }
  std::vector<int> Reminders() const {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
    return ids;
  }
  // A control's shown value as the module set it (-1 when never set).
  double Shown(const std::string& strPath) {
    for (const harness::RecordedCall& call : Calls("UI", "SetVar")) {
      if (call.Text("path") == strPath && call.Int("prop") == 209) m_dLastShown = call.Real("value");
    }
    double d = m_dLastShown;
    m_dLastShown = -1;
    return d;
  }
  std::string ReadFile(const std::string& strPath) {
    std::string data;
    platform::ReadWholeFile(strPath.c_str(), data);
    return data;
  }
  void WriteFile(const std::string& strPath, const std::string& data) {
    platform::CreateDirectories("Config/Original");
    platform::WriteFileAtomic(strPath.c_str(), data.data(), data.size());
  }

  harness::CRecordTable* m_pAlarms = nullptr;
  harness::CRecordTable* m_pItems = nullptr;
  harness::CRecordTable* m_pActs = nullptr;
  harness::CRecordTable* m_pTexts = nullptr;
  harness::CRecordTable* m_pConfig = nullptr;
  double m_dLastShown = -1;
};

}  // namespace mon4acttest
