#pragma once
// The base of the growth helper's tests: the stand-in host with the login
// manager's and the item logic's stand-ins, a character of level 50, the
// server clock on Sunday 2026-12-27 at 12:00, the helper's four tables as
// fixtures, and the deliverable's hub (it publishes the server clock) with
// the growth helper loaded and started; builders of rows and replies.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace growthtest {

using testsupport::Put16;
using testsupport::Put32;
using testsupport::Put64;
namespace gt = growth_tables;

// Overwrites bytes in place and writes no terminator; the zero fill of the row supplies it. The
// caller keeps the text within its field: a longer one runs into the next field, or makes the row
// longer at its end.
inline void PutText(std::string& row, std::size_t nAt, const std::string& text) { row.replace(nAt, text.size(), text); }

// A growth row.
struct stGrow {
  int nSort = 0;
  std::string strName, strType;
  int nGrowIndex = 0;
  std::string strNeed;
};
inline std::string GrowRowBytes(const stGrow& g) {
  std::string row(gt::kGrowRowSize, '\0');
  // The sort value and the growth index take one byte each, so test values must stay small: 300
  // would be stored as 44.
  row[gt::kGrowAtSort] = static_cast<char>(g.nSort);
  PutText(row, gt::kGrowAtName, g.strName);
  PutText(row, gt::kGrowAtType, g.strType);
  row[gt::kGrowAtIndex] = static_cast<char>(g.nGrowIndex);
  PutText(row, gt::kGrowAtNeed, g.strNeed);
  return row;
}

// An obtain-way row.
inline std::string WayRowBytes(int nItem, const std::string& strName, const std::array<std::string, 4>& ways,
                               const std::array<int, 4>& acts) {
  // The row ends with four activity ids of 2 bytes each, hence the 8. SetUp gives the table the
  // same size, and both must change together.
  std::string row(gt::kWayAtActs + 8, '\0');
  Put16(row, gt::kWayAtItem, nItem);
  PutText(row, gt::kWayAtName, strName);
  // Texts and ids are two separate arrays in the row: way k has its text at k text sizes and its
  // id at 2 x k bytes from the start of its array.
  for (std::size_t k = 0; k < 4; ++k) {
    PutText(row, gt::kWayAtTexts + gt::kWayTextSize * k, ways[k]);
    Put16(row, gt::kWayAtActs + 2 * k, acts[k]);
  }
  return row;
}

// An activity row.
struct stAct {
  int nId = 1;
  // The defaults are wide: all digits from 0 to 6, times 0 to 2400 and levels 1 to 100 around the
  // character's 50. A test then names only the limits it is about.
  std::string strDays = "0123456";
  int nStart = 0, nEnd = 2400, nLow = 1, nHigh = 100, nTab = 0, nIcon = 0, nSpecialDay = -1;
  std::string strNote;
  int nDouble = 0, nValueFlag = 0;
  std::string strAward;
  int nLimit = 0, nPriority = 0;
  std::array<int, 4> anItems{};
  std::string strName, strInfo;
  int nNeedCount = 0;
};
inline std::string ActRowBytes(const stAct& a) {
  std::string row(gt::kActRowSize, '\0');
  Put16(row, gt::kActAtId, a.nId);
  PutText(row, gt::kActAtDays, a.strDays);
  Put16(row, gt::kActAtStart, a.nStart);
  Put16(row, gt::kActAtEnd, a.nEnd);
  Put16(row, gt::kActAtLowLevel, a.nLow);
  Put16(row, gt::kActAtHighLevel, a.nHigh);
  row[gt::kActAtTab] = static_cast<char>(a.nTab);
  Put32(row, gt::kActAtIcon, a.nIcon);
  // Stored in one byte, so the default -1 becomes 0xFF and not the zero that an unset field would
  // hold.
  row[gt::kActAtSpecialDay] = static_cast<char>(a.nSpecialDay);
  PutText(row, gt::kActAtNote, a.strNote);
  row[gt::kActAtDouble] = static_cast<char>(a.nDouble);
  row[gt::kActAtValueFlag] = static_cast<char>(a.nValueFlag);
  PutText(row, gt::kActAtAward, a.strAward);
  row[gt::kActAtLimit] = static_cast<char>(a.nLimit);
  row[gt::kActAtPriority] = static_cast<char>(a.nPriority);
  for (std::size_t i = 0; i < 4; ++i) Put32(row, gt::kActAtItems + 4 * i, a.anItems[i]);
  PutText(row, gt::kActAtName, a.strName);
  PutText(row, gt::kActAtInfo, a.strInfo);
  Put16(row, gt::kActAtNeedCount, a.nNeedCount);
  return row;
}

// The fight-index reply (group 21).
inline std::string FightReply(int nResult, const std::array<int, 10>& values, std::int64_t nCharId,
                              const std::string& strFirst, const std::string& strSecond, int nNumber) {
  using namespace growth_msg;
  // Header and record are zeroed together, so the bytes not written below are the same in every
  // reply.
  std::string body(kAtData + kFightRecordSize, '\0');
  body[kAtGroup] = static_cast<char>(kGroupFightIndex);
  Put16(body, kAtResult, nResult);
  for (std::size_t i = 0; i < 10; ++i) Put16(body, kAtData + kFightAtValues + 2 * i, values[i]);
  Put64(body, kAtData + kFightAtCharId, nCharId);
  // Both texts are cut to the field, so a long name cannot overwrite what follows. One that fills
  // the field has no terminator, which lets a test check that the reader stops at the field's
  // size.
  PutText(body, kAtData + kFightAtFirst, strFirst.substr(0, kFightTextSize));
  PutText(body, kAtData + kFightAtSecond, strSecond.substr(0, kFightTextSize));
  Put16(body, kAtData + kFightAtNumber, nNumber);
  return body;
}

// The activity counts reply (group 22): {id, got, value x 100} entries;
// nCount overrides the count byte.
struct stCount {
  int nId, nGet, nValue;
};
inline std::string CountsReply(const std::vector<stCount>& entries, int nCount = -1) {
  using namespace growth_msg;
  std::string body(kCountsAtEntries + kCountEntrySize * entries.size(), '\0');
  body[kAtGroup] = static_cast<char>(kGroupActivityCounts);
  // Any nCount from 0 up replaces the real number, so a test can announce more or fewer entries
  // than the body holds. The count is one byte: 256 entries would be written as 0.
  body[kCountsAtN] = static_cast<char>(nCount >= 0 ? nCount : static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t at = kCountsAtEntries + kCountEntrySize * i;
    Put16(body, at, entries[i].nId);
    body[at + kCountAtGet] = static_cast<char>(entries[i].nGet);
    Put16(body, at + kCountAtValue, entries[i].nValue);
  }
  return body;
}

// Seconds of a local time (the fixture's zone).
inline std::int64_t Seconds(int y, int mo, int d, int h = 0, int mi = 0) {
  return static_cast<std::int64_t>(stDateTime(y, mo, d, h, mi, 0).ToTime());
}

class GrowthHelperTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kItemwise);
    Host().AddStandIn(keys::kMapData);  // the hub's
    // Attribute 103 is the character's level.
    Actors().Main().SetAttribute(103, 50);
    SetNow(2026, 12, 27, 12, 0);  // a Sunday
    // The row size given for each table must equal the length its row builder produces.
    m_pGrowth = &Host().RecordLoader().AddTable(gt::kFiles[gt::kGrowth], static_cast<int>(gt::kGrowRowSize));
    m_pWays = &Host().RecordLoader().AddTable(gt::kFiles[gt::kObtainWays], static_cast<int>(gt::kWayAtActs + 8));
    m_pActs = &Host().RecordLoader().AddTable(gt::kFiles[gt::kActivities], static_cast<int>(gt::kActRowSize));
    m_pSummaries = &Host().RecordLoader().AddTable(
        gt::kFiles[gt::kSummaries], static_cast<int>(gt::kSummaryAtTexts + gt::kSummaryTextSize * gt::kSummaryTexts));
    // Runs after the tables exist, so overrides can add rows through the pointers, and before
    // Load, so the helper finds those rows at its start.
    BeforeStart();
    if (m_bStart) Load();
  }
  virtual void BeforeStart() {}
  // SetUp reads this after BeforeStart, so an override can clear it there and the test can call
  // Load itself later.
  bool m_bStart = true;

  // The hub first: its start publishes the server clock the helper reads.
  void Load() {
    const harness::DeliverableSpec* pSpec = harness::FindDeliverable("Realmworks");
    ASSERT_NE(pSpec, nullptr);
    std::vector<harness::ModuleSpec> modules;
    // The outer loop runs over the factories, so the hub comes before the helper whatever order
    // the deliverable lists its modules in.
    for (const char* szFactory : {"CreateRealmworks", "CreateGrowthHelper"}) {
      for (const harness::ModuleSpec& module : pSpec->modules) {
        if (module.strFactory == szFactory) modules.push_back(module);
      }
    }
    // Fails here if a factory name is unknown or listed twice, before a partial set gets loaded.
    ASSERT_EQ(modules.size(), 2u);
    ASSERT_GT(Host().LoadLibrary(pSpec->strLibrary, modules), 0);
    Host().Start();
  }
  // Needs the helper to be loaded: the id is looked up through its key on each call.
  int ModuleId() { return Host().Module(keys::kGrowthHelper)->GetId(); }
  // Recorded calls of the helper itself (the hub registers its own).
  std::vector<harness::RecordedCall> OwnCalls(const std::string& strService, const std::string& strOp) {
    std::vector<harness::RecordedCall> out;
    for (harness::RecordedCall& c : Calls(strService, strOp)) {
      if (c.Int("module") == ModuleId()) out.push_back(std::move(c));
    }
    return out;
  }
  void SetNow(int y, int mo, int d, int h, int mi) {
    Host().Pack<harness::CNetPack>().ServerTime().Set(Seconds(y, mo, d, h, mi), 0);
  }
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  // Only bodies sent under the activity message count, in sending order.
  std::vector<std::string> Sent() const { return RequestBodies("LoginMgr", "SendMsg", growth_msg::kMsgActivity); }
  void Build() { Lua("lua_HelperCommAction(1)"); }

  // Set by SetUp to tables that belong to the host's record loader; the fixture does not free
  // them.
  harness::CRecordTable* m_pGrowth = nullptr;
  harness::CRecordTable* m_pWays = nullptr;
  harness::CRecordTable* m_pActs = nullptr;
  harness::CRecordTable* m_pSummaries = nullptr;
};

}  // namespace growthtest
