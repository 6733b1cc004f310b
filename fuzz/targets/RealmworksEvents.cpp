// The hub-hosted events' part of the instance-world deliverable's target: their
// script functions, the replies of their groups on the activity and misc
// channels with well-formed samples, the host events they take, the
// scheduled events' table, and the record files of the events read back
// from mangled bytes and merged again.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "harness/core/GameUI.h"
#include "harness/core/RecordTables.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/RecordFile.h"
#include "protocol/events/Messages.h"
#include "protocol/events/Tables.h"
#include "protocol/hub/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

std::string ActivityBody() { return std::string(events_msg::kActivityReplySize, '\0'); }

// A group-4 reply {4, int16 result, uint16 sub-op, op, data}.
std::string OpReply(fuzz::CRandom& rng, int nSubOp, int nMaxOp) {
  std::string body = ActivityBody();
  body[0] = events_msg::kGroupActivityReply;
  Put16(body, 1, rng.Chance(70) ? rng.Pick(std::vector<int>{0, -1}) : static_cast<int>(rng.BoundaryInt(2)));
  Put16(body, events_msg::kOpReplyAtSubOp, nSubOp);
  body[events_msg::kOpReplyAtOp] = static_cast<char>(rng.Int(0, nMaxOp));
  for (std::size_t i = events_msg::kOpReplyAtData; i < events_msg::kOpReplyAtData + 24; ++i) {
    body[i] = static_cast<char>(rng.Chance(50) ? rng.Int(-1, 3) : rng.Int(-128, 127));
  }
  return body;
}

std::string DonateReply(fuzz::CRandom& rng) {
  std::string body = ActivityBody();
  body[0] = events_msg::kGroupDonate;
  Put16(body, 1, rng.Chance(70) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  body[events_msg::kDonateAtOp] = static_cast<char>(rng.Int(0, 3));
  Put32(body, events_msg::kDonateAtTotal, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  return body;
}

std::string CounterReply(fuzz::CRandom& rng) {
  std::string body = ActivityBody();
  body[0] = events_msg::kGroupCounters;
  Put16(body, 1, rng.Pick(std::vector<int>{0, -1, 5}));
  body[events_msg::kCounterAtKind] = static_cast<char>(rng.Int(0, 3));
  Put16(body, events_msg::kCounterAtId, rng.Chance(70) ? events_msg::kMidAutumnCounter : rng.Int(0, 200));
  Put32(body, events_msg::kCounterAtValue, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  return body;
}

std::string PreffleReply(fuzz::CRandom& rng) {
  std::string body(events_msg::kMiscReplySize, '\0');
  body[0] = events_msg::kGroupPreffleQuery;
  const int n = rng.Chance(80) ? rng.Int(0, 49) : rng.Int(50, 255);
  body[events_msg::kPreffleAtCount] = static_cast<char>(n);
  for (int i = 0; i < n && i < 60; ++i) {
    body[events_msg::kPreffleAtPairs + 2 * static_cast<std::size_t>(i)] = static_cast<char>(rng.Int(0, 60));
    body[events_msg::kPreffleAtPairs + 2 * static_cast<std::size_t>(i) + 1] = static_cast<char>(rng.Int(0, 5));
  }
  Put16(body, events_msg::kMiscReplyAtResult, rng.Chance(80) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  return body;
}

// The schedule table: ids 0..20 with every period type and texts that
// parse, overflow, lack their terminator or do not parse.
std::string ScheduleRows(fuzz::CRandom& rng) {
  static const char* const kTexts[] = {"#20:0", "#3:10:30", "#31:8:0", "#0:9:0", "#25:99", "#a:b", "#-8:1:1",
                                       "#2147483647:2147483647:2147483647", ""};
  std::string rows = "{";
  for (int nId = 0; nId <= 22; ++nId) {
    std::string row(67, '\0');
    row[0] = static_cast<char>(nId == 22 ? rng.Int(0, 255) : nId);
    row[1] = static_cast<char>(rng.Int(0, 1));
    row[2] = static_cast<char>(rng.Int(0, 5));
    const std::string text = rng.Chance(90) ? std::string(rng.Pick(std::vector<const char*>(std::begin(kTexts), std::end(kTexts))))
                                           : std::string(48, '#');
    row.replace(3, std::min<std::size_t>(text.size(), 48), text.substr(0, 48));
    std::string hex;
    for (unsigned char c : row) {
      static const char* const kHex = "0123456789abcdef";
      hex += kHex[c >> 4];
      hex += kHex[c & 15];
    }
    rows += "host.unhex('" + hex + "'),";
  }
  return rows + "}";
}

// The finance counters {19, _, _, 2, int16 109, n, n x {key, int32}}.
std::string FinanceReply(fuzz::CRandom& rng) {
  std::string body = ActivityBody();
  body[0] = events_msg::kGroupCounters;
  body[events_msg::kCounterAtKind] = events_msg::kCounterKindFinance;
  Put16(body, events_msg::kFinanceReplyAtSet, rng.Chance(85) ? events_msg::kFinanceCounterSet : rng.Int(0, 200));
  const int n = rng.Chance(80) ? rng.Int(0, 17) : 255;
  body[events_msg::kFinanceReplyAtCount] = static_cast<char>(n);
  for (int i = 0; i < n; ++i) {
    const std::size_t nAt = events_msg::kFinanceReplyAtRecords + static_cast<std::size_t>(i) * events_msg::kFinanceCounterSize;
    body[nAt] = static_cast<char>(rng.Chance(80) ? rng.Int(0, 17) : rng.Int(0, 255));
    Put32(body, nAt + 1, rng.Chance(50) ? rng.Int(0, 63) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  }
  return body;
}

// The vigour shop {29, int16 error, op, activities @4, goods @45 or @8}.
std::string VigourReply(fuzz::CRandom& rng) {
  std::string body = ActivityBody();
  body[0] = events_msg::kGroupVigour;
  Put16(body, 1, rng.Chance(80) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  const int nOp = rng.Int(0, 3);
  body[events_msg::kVigourAtOp] = static_cast<char>(nOp);
  body[events_msg::kVigourAtActs] = static_cast<char>(rng.Chance(80) ? rng.Int(0, 20) : 255);
  for (std::size_t i = 0; i < 40; ++i) body[events_msg::kVigourAtActs + 1 + i] = static_cast<char>(rng.Int(0, 8));
  const std::size_t nGoods = nOp == events_msg::kVigourOpBuy ? events_msg::kVigourBuyAtGoodsBlock : events_msg::kVigourInfoAtGoods;
  const int n = rng.Chance(80) ? rng.Int(0, 9) : 255;
  body[nGoods + events_msg::kGoodsAtCount] = static_cast<char>(n);
  for (int i = 0; i < n && i < 12; ++i) {
    const std::size_t nAt = nGoods + events_msg::kGoodsAtRecords + static_cast<std::size_t>(i) * events_msg::kGoodsRecordSize;
    Put32(body, nAt, rng.Chance(70) ? rng.Int(5001, 5003) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
    Put16(body, nAt + 4, rng.Int(-2, 20));
  }
  Put16(body, events_msg::kVigourAtPoints, rng.Int(0, 65535));
  return body;
}

// A notice of the finance plan or the vigour shop: kind 27, its id at 47,
// a text with or without its spaces at 53.
std::string ShopNotice(fuzz::CRandom& rng) {
  std::string body(hub_msg::kChatReplySize, '\0');
  Put16(body, hub_msg::kChatAtChannel, rng.Chance(90) ? hub_msg::kChatChannelActivity : rng.Int(0, 40));
  Put32(body, hub_msg::kChatAtId, rng.Pick(std::vector<int>{hub_msg::kChatFinanceA, hub_msg::kChatFinanceB, hub_msg::kChatVigour}));
  static const char* const kTexts[] = {"Ann 3 21902315", "Bob 20747728", "nospace", " 1 ", "a b", "x 1 99999999999999"};
  std::string text = rng.Chance(80) ? std::string(rng.Pick(std::vector<const char*>(std::begin(kTexts), std::end(kTexts))))
                                    : rng.Bytes(rng.Below(hub_msg::kChatTextSize));
  body.replace(hub_msg::kChatAtText, std::min(text.size(), hub_msg::kChatTextSize), text.substr(0, hub_msg::kChatTextSize));
  return body;
}

// A record file of the shops: the magic, a version (mostly the right one),
// a count that may overstate the records, and records of the given size.
std::string ShopFile(fuzz::CRandom& rng, const std::string& magic, int nVersion, std::size_t nRecord) {
  std::string bytes = magic + std::string(1, '\0');
  std::string head(8, '\0');
  Put32(head, 0, rng.Chance(85) ? nVersion : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  const int nRecords = rng.Int(0, 8);
  Put32(head, 4, rng.Chance(70) ? nRecords : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  bytes += head + rng.Bytes(static_cast<std::size_t>(nRecords) * nRecord);
  if (rng.Chance(20)) bytes.resize(rng.Below(bytes.size() + 1));
  return bytes;
}

// ---- record files read back from mangled bytes

constexpr const char* kRecordPath = "./Config/Original/FuzzRecords.dat";
constexpr const char* kRecordMagic = "Mv5FuzzRecords";
constexpr std::size_t kRecordSize = 12;
constexpr std::size_t kRecordLimit = 30;

stRecordFileLayout FuzzSpec() {
  stRecordFileLayout layout;
  layout.szPath = kRecordPath;
  layout.szMagic = kRecordMagic;
  layout.nVersion = 2;
  layout.nRecordSize = kRecordSize;
  layout.nMaxRecords = kRecordLimit;
  layout.bShared = true;
  return layout;
}

std::string MangledRecordFile(fuzz::CRandom& rng) {
  std::string bytes = std::string(kRecordMagic) + std::string(1, '\0');
  std::string head(8, '\0');
  Put32(head, 0, rng.Chance(80) ? 2 : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put32(head, 4, rng.Chance(50) ? rng.Int(0, 40) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  bytes += head + rng.Bytes(rng.Below(kRecordSize * 45));
  switch (rng.Below(5)) {
    case 0: bytes.resize(rng.Below(bytes.size() + 1)); break;        // cut anywhere
    case 1: bytes[rng.Below(bytes.size())] ^= 0x20; break;           // a flipped magic or field
    case 2: bytes = rng.Bytes(rng.Below(64)); break;                 // no record file at all
    default: break;
  }
  return bytes;
}

void RecordFileCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  if (rng.Chance(10)) {
    s.Describe("record file: a folder at its path");
    std::filesystem::remove_all(kRecordPath);
    std::filesystem::create_directories(kRecordPath);
  } else {
    const std::string bytes = MangledRecordFile(rng);
    s.Describe("record file: " + std::to_string(bytes.size()) + " mangled bytes");
    std::filesystem::remove_all(kRecordPath);
    std::filesystem::create_directories("./Config/Original");
    std::ofstream(kRecordPath, std::ios::binary) << bytes;
  }
  CRecordFile file(FuzzSpec());
  file.OpenMutex();
  RecordList records;
  file.Read(&s.Host().VFile(), records);
  if (records.size() > kRecordLimit) s.Finding("more records read than the owner keeps");
  for (const std::string& record : records) {
    if (record.size() != kRecordSize) s.Finding("a record read with another size");
  }
  if (std::filesystem::is_directory(kRecordPath)) return;
  RecordList own{std::string(kRecordSize, static_cast<char>(rng.Int(1, 255)))};
  const auto keyOf = [](const std::string& record) { return record.substr(0, 4); };
  file.MergeAndWrite(&s.Host().VFile(), own, keyOf, [](RecordList& list) {
    if (list.size() > kRecordLimit) list.resize(kRecordLimit);
    return true;
  });
  RecordList again;
  if (!file.Read(&s.Host().VFile(), again) || again != own) s.Finding("a merged file does not read back as written");
}


// ---- the draws and item-icon games

std::string MiscBody(int nGroup, int nOp, fuzz::CRandom& rng) {
  std::string body(events_msg::kMiscReplySize, '\0');
  body[0] = static_cast<char>(nGroup);
  body[1] = static_cast<char>(rng.Int(0, 2));
  Put16(body, 1, rng.Chance(80) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  body[3] = static_cast<char>(nOp);
  for (std::size_t i = 4; i < 64; ++i) body[i] = static_cast<char>(rng.Chance(50) ? rng.Int(-1, 3) : rng.Int(-128, 127));
  Put16(body, events_msg::kMiscReplyAtResult, rng.Chance(80) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  return body;
}

// The pray prize (op 3) names one of the fixture's ids or another.
std::string PrayReply(fuzz::CRandom& rng) {
  std::string body = MiscBody(events_msg::kGroupPray, rng.Int(0, 4), rng);
  if (rng.Chance(50)) Put32(body, events_msg::kPrayAtValues, 2030000 + rng.Int(0, 40));
  return body;
}

std::string RechargeReply(fuzz::CRandom& rng) {
  std::string body = MiscBody(events_msg::kGroupRechargeDraw, rng.Int(0, 3), rng);
  body[events_msg::kRechargeAtCount] = static_cast<char>(rng.Chance(70) ? rng.Int(0, 5) : rng.Int(6, 255));
  return body;
}

std::string BrickReply(fuzz::CRandom& rng) {
  std::string body = OpReply(rng, events_msg::kSubOpBrick, 6);
  if (body[events_msg::kOpReplyAtOp] == events_msg::kBrickRanking) {
    body[events_msg::kBrickRankAtCount] = static_cast<char>(rng.Chance(60) ? rng.Int(0, 10) : rng.Int(11, 255));
  }
  return body;
}

std::string OpenStateReply(fuzz::CRandom& rng) {
  std::string body = ActivityBody();
  body[0] = events_msg::kGroupOpenState;
  body[events_msg::kOpenStateAtCount] = static_cast<char>(rng.Int(0, 255));
  Put16(body, events_msg::kOpenStateAtEntries, rng.Chance(70) ? events_msg::kSubOpBrick : rng.Int(0, 300));
  body[events_msg::kOpenStateAtEntries + 2] = static_cast<char>(rng.Int(0, 2));
  return body;
}

std::string PrayRankingReply(fuzz::CRandom& rng) {
  std::string body = ActivityBody();
  body[0] = events_msg::kGroupPrayRanking;
  body[events_msg::kPrayRankingAt] = static_cast<char>(rng.Int(0, 255));
  for (std::size_t i = 4; i < 200; ++i) body[i] = static_cast<char>(rng.Int(-128, 127));
  return body;
}

// The fairy notices: a win line or a gain, with texts long, short, empty
// and full of quotes.
std::string FairyNotice(fuzz::CRandom& rng) {
  std::string body(hub_msg::kChatReplySize, '\0');
  Put16(body, hub_msg::kChatAtChannel, hub_msg::kChatChannelActivity);
  Put32(body, hub_msg::kChatAtId, rng.Chance(50) ? hub_msg::kChatFairyNotice : hub_msg::kChatFairyGain);
  static const char* const kTexts[] = {"123 Hero 2030001 x3", "7 ' 2030002", "", "x", "2030001 3X", "2030001 15",
                                       "-2147483648 a -1 b"};
  std::string text = rng.Chance(80) ? std::string(rng.Pick(std::vector<const char*>(std::begin(kTexts), std::end(kTexts))))
                                    : std::string(static_cast<std::size_t>(rng.Int(60, 400)), static_cast<char>(rng.Int(33, 255)));
  body.replace(hub_msg::kChatAtText, std::min<std::size_t>(text.size(), 400), text.substr(0, 400));
  return body;
}

std::string LuckyResult(fuzz::CRandom& rng) {
  std::string body(hub_msg::kDrawReplySize, '\0');
  body[hub_msg::kDrawAtType] = 5;
  Put32(body, events_msg::kLuckyAtPrize, rng.Chance(50) ? 2030000 + rng.Int(0, 3) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  return body;
}

// Fairy2.db from mangled bytes, read again at a restart and written back.
void FairyFileCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  std::string bytes = std::string("Mv5Fairy") + std::string(1, '\0');
  std::string head(8, '\0');
  Put32(head, 0, rng.Chance(80) ? 2 : rng.Int(0, 5));
  Put32(head, 4, rng.Chance(60) ? rng.Int(0, 60) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  bytes += head;
  const int nLines = rng.Int(0, 60);
  for (int i = 0; i < nLines; ++i) bytes += std::string(260, static_cast<char>(rng.Chance(30) ? 0 : rng.Int(1, 255)));
  if (rng.Chance(30)) bytes.resize(static_cast<std::size_t>(rng.Int(0, static_cast<int>(bytes.size()))));
  s.Describe("fairy file: " + std::to_string(bytes.size()) + " bytes");
  s.Lua("host.stop()");
  std::filesystem::create_directories("./Config/Original");
  std::ofstream("./Config/Original/Fairy2.db", std::ios::binary) << bytes;
  s.Lua("host.start(); lua_MakeBroadCast(); host.frame(100000)");
}

// ---- pulse training and the points carnival

// Tables 121..124 and 92 of the pulse training, with a row for every page
// and point the samples name and none for some.
void PulseTables(fuzz::CSession& s) {
  harness::CResourceMgr& tables = s.Host().ResourceMgr();
  harness::CRecordTable& points = tables.AddTable(121, 47);
  for (int nPoint = 1; nPoint <= 8; ++nPoint) {
    points.AddRow(testsupport::Pack("bz32bx1iii", {nPoint, "Point;a", nPoint % 3, 0x7FFFFFFF, -5, nPoint}));
  }
  harness::CRecordTable& pages = tables.AddTable(122, 8);
  for (int nPage = 0; nPage <= 10; ++nPage) pages.AddRow(testsupport::Pack("bbx1HHB", {nPage, 3, 65535, 40, nPage % 4}));
  tables.AddTable(123, 7).AddRow(testsupport::Pack("iBH", {5001, 255, 65535}));
  harness::CRecordTable& undo = tables.AddTable(124, 15);
  for (int n = 0; n <= 7; ++n) undo.AddRow(testsupport::Pack("biix4H", {n, n, n, n}));
  harness::CRecordTable& costs = tables.AddTable(92, 42);
  for (int nRow : {34, 39, 40}) costs.AddRow(testsupport::Pack("Hiiiiiiiiii", {nRow, 0, 1, -1, 2, 0, 3, 4, 5, 6, 7}));
  // The draws' rows: fairy materials and times, brick awards and their values.
  costs.AddRow(testsupport::Pack("Hiiiiiiiiii", {21, 2030004, 2030002, 2030005, 2030003, 2030001, 7001, 705004, 0, 0, 0}));
  costs.AddRow(testsupport::Pack("Hiiiiiiiiii", {55, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
  costs.AddRow(testsupport::Pack("Hiiiiiiiiii", {42, 2030001, 2030002, 0, -1, 0, 0, 0, 0, 0, 0}));
  costs.AddRow(testsupport::Pack("Hiiiiiiiiii", {41, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// A page record with counts, pages and stars at and beyond their limits.
std::string PageRecord(fuzz::CRandom& rng) {
  std::string record = rng.Bytes(38);
  record[0] = static_cast<char>(rng.Chance(70) ? rng.Int(1, 10) : rng.Pick(std::vector<int>{0, 11, -1, 127, -128}));
  record[1] = static_cast<char>(rng.Int(0, 11));
  record[2] = static_cast<char>(rng.Chance(70) ? rng.Int(0, 8) : rng.Pick(std::vector<int>{9, 127, -1, -128}));
  for (std::size_t i = 0; i < 8; ++i) {
    record[3 + 4 * i] = static_cast<char>(rng.Int(-1, 9));
    for (std::size_t k = 1; k < 4; ++k) record[3 + 4 * i + k] = static_cast<char>(rng.Chance(80) ? rng.Int(0, 3) : rng.Int(-128, 127));
  }
  record[35] = static_cast<char>(rng.Int(0, 1));
  return record;
}

// {58, op, ...} and {56}, the result at 10251.
std::string PulseReply(fuzz::CRandom& rng) {
  std::string body(events_msg::kMiscReplySize, '\0');
  body[0] = static_cast<char>(rng.Chance(85) ? events_msg::kGroupPulse : events_msg::kGroupBatchCommit);
  body[1] = static_cast<char>(rng.Int(0, 6));
  if (body[1] == events_msg::kPulseQuery) {
    const int n = rng.Chance(80) ? rng.Int(0, 10) : rng.Int(-128, 127);
    body[events_msg::kPulseAtCount] = static_cast<char>(n);
    for (int i = 0; i < 10; ++i) body.replace(events_msg::kPulseAtPages + 38 * static_cast<std::size_t>(i), 38, PageRecord(rng));
  } else if (body[1] == events_msg::kPulseHoleNotify) {
    body[events_msg::kPulseHoleAtPage] = static_cast<char>(rng.Int(-2, 12));
    Put16(body, events_msg::kPulseHoleAtValue, static_cast<int>(rng.BoundaryInt(2)));
  } else {
    body.replace(events_msg::kPulseAtRecord, 38, PageRecord(rng));
  }
  Put16(body, events_msg::kMiscReplyAtResult, rng.Chance(85) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  return body;
}

// A carnival reply of every operation: dice of rounds -1..4, stake types
// beyond the five, names without their terminator.
std::string CarnivalReply(fuzz::CRandom& rng) {
  std::string body = OpReply(rng, events_msg::kSubOpCarnival, 15);
  std::string data = rng.Bytes(64);
  data[0] = static_cast<char>(rng.Chance(70) ? rng.Int(1, 3) : rng.Pick(std::vector<int>{-1, 0, 4, 127}));
  if (rng.Chance(50)) {  // the stand-in player's id: his own dice
    Put32(data, 2, 1);
    Put32(data, 6, 2);
  }
  data[40] = static_cast<char>(rng.Chance(70) ? rng.Int(0, 4) : rng.Pick(std::vector<int>{5, -1, 127}));
  if (rng.Chance(30)) data[8 + rng.Below(32)] = '\'';
  body.replace(events_msg::kOpReplyAtData, data.size(), data);
  return body;
}

std::string RankReply(fuzz::CRandom& rng) {
  std::string body(events_msg::kActivityReplySize, '\0');
  body[0] = events_msg::kGroupCarnivalRank;
  Put16(body, 1, rng.Chance(85) ? 0 : 7);
  const std::string rows = rng.Bytes(rng.Below(events_msg::kRankBlockSize));
  body.replace(events_msg::kGroupReplyAtData, rows.size(), rows);
  body[events_msg::kGroupReplyAtData] = static_cast<char>(rng.Int(0, 255));
  return body;
}

constexpr const char* kTipsPath = "./Config/Original/RechargePKTip.dat";

// The tips file: well-formed with up to 40 tips, then mutated by the driver.
std::string TipsFile(fuzz::CRandom& rng) {
  std::string bytes = std::string("Mv5RechargePKInfo") + std::string(1, '\0');
  const int n = rng.Int(0, 40);
  std::string head(8, '\0');
  Put32(head, 0, rng.Chance(90) ? 1 : 2);
  Put32(head, 4, rng.Chance(80) ? n : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  bytes += head;
  for (int i = 0; i < n; ++i) bytes += rng.Bytes(80);
  return bytes;
}

void AddPulseAndCarnivalShapes(fuzz::stTarget& t) {
  for (const char* szName : {"lua_TrainPulse", "lua_GetPulseTrainCost", "lua_GetPulseTrainStarNum", "lua_SetPulseTrainCurPage",
                             "lua_IsPulseTrainPageAct", "lua_GetAccAttr", "lua_PulseAttackAttr", "lua_SubmitPulseCard",
                             "lua_GetPulseLeftPoints", "lua_GetPulseTrainLimitTips", "lua_PulseTrainWgtClose",
                             "lua_CarnivalInviteReply", "lua_GetLingLi"}) {
    t.AddScriptShape(szName, "n");
  }
  for (const char* szName : {"lua_GetPulseTrainCurPage", "lua_GetPulseTrainActPageNum", "lua_UnActivePulseTrain",
                             "lua_GetPulseSelUnActNum", "lua_GetPulseSlotInfo", "lua_CarnivalCheat", "lua_RefreshPointsInfo"}) {
    t.AddScriptShape(szName, "");
  }
  t.AddScriptShape("lua_GetPulseTrainItemInfo", "nn");
  t.AddScriptShape("lua_SetPulseTrainUnActItem", "nnn");
  t.AddScriptShape("lua_GetPulseTrainStar", "nnn");
  t.AddScriptShape("lua_ChosePKType", "nt");
  t.AddScriptShape("lua_PKAgain", "ntn");
  t.AddScriptShape("lua_BuyRechargeShopItem", "nn");
}

// Gems dropped from and dragged out of the grids, the dice panels and the
// carnival's cells drawn at the int limits, and time passing.
void PulseCarnivalCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  switch (rng.Int(0, 3)) {
    case 0: {
      s.Lua("host.add_container(1, 0, 40); host.add_container(36, 0, 40); host.add_container(35, 0, 40)");
      s.Lua("host.put_item{container=1, index=" + std::to_string(rng.Int(0, 39)) + ", id=5001, count=" +
            std::to_string(rng.Pick(std::vector<int>{1, 255, 256, 0})) + "}");
      s.Lua("host.set_control_style('UI.gameui.PulseTrain', " + std::to_string(rng.Chance(50) ? 0x80 : 0) +
            "); host.set_control_style('UI.gameui.PulseTrain.tabSubmit', 0x10); host.set_control_style('UI.gameui.PulseTrainSubmit', 0x80)");
      stCellRef drop;
      drop.nContainer = rng.Pick(std::vector<int>{1, 35, 36, 2});
      drop.nIndex = rng.Chance(70) ? rng.Int(-1, 40) : static_cast<int>(rng.BoundaryInt(4));
      s.Host().Callback(UICB_CELL_USE, drop.nContainer, &drop);
      break;
    }
    case 1: {
      IUIControl* pControl = HubControl(s, "UI.dice");
      stDrawDialogRecord dialog;
      dialog.nDialogId = rng.Chance(50) ? 111 : 112;
      s.Host().Callback(UICB_DRAW_DIALOG, dialog.nDialogId, &dialog, reinterpret_cast<EventParam>(pControl));
      break;
    }
    case 2: {
      stItemCell cell;
      cell.x = static_cast<int>(rng.BoundaryInt(4)), cell.y = static_cast<int>(rng.BoundaryInt(4));
      cell.nWidth = static_cast<int>(rng.BoundaryInt(4)), cell.nHeight = static_cast<int>(rng.BoundaryInt(4));
      cell.nContainer = rng.Pick(std::vector<int>{1580, 1581, 1582, 1684});
      cell.nIndex = rng.Int(-1, 501);
      s.Host().Callback(UICB_DRAW_CELL, cell.nContainer, &cell);
      break;
    }
    default:
      s.Frames(static_cast<std::uint32_t>(rng.Pick(std::vector<int>{16, 200, 3000, 5000, 13000})), rng.Int(1, 4));
      break;
  }
}

}  // namespace

// The mutual-help reply {23, int16 result, op, ten states, two values}.
std::string MutualHelpReply(fuzz::CRandom& rng) {
  std::string body = ActivityBody();
  body[0] = events_msg::kGroupMutualHelp;
  Put16(body, 1, rng.Chance(70) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  body[events_msg::kMutualHelpAtOp] = static_cast<char>(rng.Int(0, 4));
  for (int i = 0; i < events_msg::kMutualHelpTasks + 2; ++i) {
    Put32(body, events_msg::kMutualHelpAtStates + 4 * i, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  }
  return body;
}

// The koi notice with a name of any length, with or without its end.
std::string KoiReply(fuzz::CRandom& rng) {
  std::string body = OpReply(rng, events_msg::kSubOpKoi, 3);
  const int nName = rng.Pick(std::vector<int>{0, 61, 62, 63, 400});
  for (int i = 0; i < nName; ++i) body[events_msg::kKoiAtName + i] = static_cast<char>(rng.Pick(std::vector<int>{'\'', '\\', 'x', 0xB0, 0xA1}));
  return body;
}

// The two evening overlays on screens and zooms at their limits, moved,
// stopped and restarted by resizes.
void EveningsCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  const auto Any = [&rng] { return std::to_string(rng.Chance(50) ? rng.Int(-2, 2000) : rng.BoundaryInt(4)); };
  s.Lua("host.set_display{width = " + Any() + ", height = " + Any() + "}; host.set_zoom(" + Any() + ")");
  s.Lua("host.set_actor{x = " + Any() + ", y = " + Any() + "}");
  if (rng.Chance(30)) s.Lua("host.set_answer('EffectMgr', 'CreateOverlay', -1)");
  if (rng.Chance(50)) {
    // The Milky-Way's test switch turns it on in map 3.
    s.Lua("host.write_file('#12345', ''); host.write_file('#88888', ''); host.set_actor{cur_map = 3}");
  } else {
    s.Lua("host.set_actor{cur_map = " + std::to_string(rng.Pick(std::vector<int>{441079, 661148, 3})) +
          ", states = {" + (rng.Chance(70) ? "3320" : "") + "}}");
  }
  for (int i = rng.Int(1, 4); i > 0; --i) {
    s.Host().Frame(static_cast<unsigned>(rng.Pick(std::vector<int>{0, 16, 2600, 5000, 7000})));
    if (rng.Chance(40)) s.Lua("host.set_display{width = " + Any() + ", height = " + Any() + "}");
    s.Lua(std::string(rng.Chance(50) ? "lua_ResizeGame(" : "lua_ResizeNationDayScreen(") + Any() + ", " + Any() + ")");
    if (rng.Chance(30)) s.Lua("host.set_actor{states = {}}");
  }
}

// Drops of any cell onto an NPC or none, and the bean field laid out for
// widths and heights at their limits, then drawn while the event is on.
void KoiAndBeansCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  if (rng.Chance(50)) {
    s.Lua("host.add_container(1, 0, 40); host.add_container(2, 0, 12); host.add_container(68, 0, 12)");
    s.Lua("host.add_actor{gid = 55, kind = " + std::to_string(rng.Pick(std::vector<int>{2, 5})) +
          "}; host.set_actor{picked = " + std::to_string(rng.Pick(std::vector<int>{0, 55})) + "}");
    s.Lua("host.put_item{container=" + std::to_string(rng.Pick(std::vector<int>{1, 2, 68})) + ", index=" +
          std::to_string(rng.Int(0, 11)) + ", id=5001, record=host.pack('i', 5001)}");
    s.Lua("host.set_answer('Itemwise', 'FindContainerItem', " + std::to_string(rng.Int(0, 1)) +
          "); host.set_answer('Itemwise', 'FindContainerItem.pIndex', " + std::to_string(rng.BoundaryInt(4)) + ")");
    stCellRef drop;
    drop.nContainer = rng.Pick(std::vector<int>{1, 2, 68, 36, 0, -1, 3000});
    drop.nIndex = rng.Chance(70) ? rng.Int(-1, 40) : static_cast<int>(rng.BoundaryInt(4));
    s.Host().Callback(UICB_CELL_USE, drop.nContainer, &drop);
    s.Lua("lua_KoiTrans(0, true)");
  } else {
    const int w = rng.Chance(50) ? rng.Int(0, 60) : static_cast<int>(rng.BoundaryInt(4));
    const int h = rng.Chance(50) ? rng.Int(0, 60) : static_cast<int>(rng.BoundaryInt(4));
    s.Lua("host.set_actor{cur_map = 3}; lua_ResizeGame(" + std::to_string(w) + ", " + std::to_string(h) + ")");
    s.Host().Frame(5000);
    stDrawCellRecord cell{0, 0, 100, 100, 1860, 0, 0};
    s.Host().Callback(UICB_DRAW_CELL, 1860, &cell);
  }
}

void PrepareEvents(fuzz::CSession& s) {
  std::string strFile;
  for (const char* p = events_tables::kScheduleFile; *p != '\0'; ++p) strFile += *p == '\\' ? std::string("\\\\") : std::string(1, *p);
  s.Lua("host.add_table{file='" + strFile + "', row_size=67, rows=" + ScheduleRows(s.Rng()) + "}");
  s.Lua("host.set_answer('Kinhearth.Family', 'GetFamilyName', 'F')");
  // The draws' tables (their rows of table 92 are in PulseTables): prize
  // rows (one fuller than the wheel needs, one of repeats) and the zones.
  std::string strRows = "host.pack('iB', 705004, 0)";
  for (int i = 0; i < 32; ++i) strRows += " .. host.pack('iB', " + std::to_string(2030000 + i) + ", 1)";
  std::string strRepeats = "host.pack('iB', 700607, 0)";
  for (int i = 0; i < 20; ++i) strRepeats += " .. host.pack('iB', 2030001, 1)";
  s.Lua("host.add_table{type = 78, row_size = 165, rows = {" + strRows + ", " + strRepeats +
        ", host.pack('iBiB', 7001, 0, 2030001, 3)}}");
  s.Lua("host.add_table{type = 89, row_size = 34, format = 'BBz16z16', rows = {{12, 3, 'N', 'H'}, {0, 7, 'W', 'Z'}}}");
  PulseTables(s);
  s.Lua("host.add_table{type=86, row_size=60, format='ix32ix16i', rows={{5001, 7001, 100}, {5002, 7002, 1}, {5003, 7003, 0}}}");
  s.Lua("host.set_answer('Itemwise', 'FindItemsBySubType', 1); host.set_answer('NPCSystem', 'GetOpenNpcId', 5)");
}

void AddEventSurfaces(fuzz::stTarget& t) {
  t.AddState("entered", [](fuzz::CSession& s) { s.Host().DeliverMessage(3, std::string(8, '\0')); });

  t.AddSample(events_msg::kMsgActivity, &DonateReply);
  t.AddSample(events_msg::kMsgActivity, &CounterReply);
  t.AddSample(events_msg::kMsgActivity, [](fuzz::CRandom& rng) { return OpReply(rng, events_msg::kSubOpHappy7, 6); });
  t.AddSample(events_msg::kMsgActivity, [](fuzz::CRandom& rng) { return OpReply(rng, events_msg::kSubOpChristmas, 3); });
  t.AddSample(events_msg::kMsgActivity, &CarnivalReply);
  t.AddSample(events_msg::kMsgActivity, &RankReply);
  t.AddSample(events_msg::kMsgMisc, &PreffleReply);
  t.AddSample(events_msg::kMsgMisc, &PulseReply);
  t.AddSample(events_msg::kMsgActivity, &FinanceReply);
  t.AddSample(events_msg::kMsgActivity, &VigourReply);
  t.AddSample(events_msg::kMsgActivity, [](fuzz::CRandom& rng) { return OpReply(rng, events_msg::kSubOpSpringRoll, 5); });
  t.AddSample(events_msg::kMsgActivity, [](fuzz::CRandom& rng) { return OpReply(rng, events_msg::kSubOpSpringLevel, 255); });
  t.AddSample(hub_msg::kMsgChat, &ShopNotice);
  t.AddCount(events_msg::kMsgActivity, events_msg::kFinanceReplyAtCount, 1, 255);
  t.AddCount(events_msg::kMsgActivity, events_msg::kVigourInfoAtGoods + events_msg::kGoodsAtCount, 1, 255);
  t.AddCount(events_msg::kMsgMisc, events_msg::kPreffleAtCount, 1, events_msg::kPreffleSlots - 1);
  t.AddCount(events_msg::kMsgMisc, events_msg::kPulseAtCount, 1, events_msg::kPulsePages);
  t.AddCount(events_msg::kMsgActivity, events_msg::kGroupReplyAtData, 1, events_msg::kRankRows);

  t.AddScriptShape("lua_QueryDonateInfo", "");
  t.AddScriptShape("lua_DonateMoney", "n");
  t.AddScriptShape("lua_QueryMidAutumnInfo", "");
  t.AddScriptShape("lua_ChristmasGift", "n");
  t.AddScriptShape("lua_ResizeChristmasGiftScreen", "");
  t.AddScriptShape("lua_GetSpecificPreffleData", "n");
  t.AddScriptShape("lua_GetSpecificPreffleUIData", "n");
  t.AddScriptShape("lua_AllPreffleEnter", "n");
  t.AddScriptShape("lua_SendGetAllPreffleStateReq", "");
  for (const char* szName : {"lua_BuyTicket", "lua_GetBounsItemInfo", "lua_financePlanGetBouns", "lua_CanShowFinancePlanWidget",
                             "lua_GetVigourItemInfo", "lua_GetActVigourInfo", "lua_LuckyRollOprate"}) {
    t.AddScriptShape(szName, "n");
  }
  for (const char* szName : {"lua_OnShowMainDlg", "lua_GetBounsRate", "lua_GetNewInfo", "lua_RequesRewardStat",
                             "lua_GetFinancePlanBounsRate", "lua_getPrestige", "lua_GetVigOurRecords"}) {
    t.AddScriptShape(szName, "");
  }
  t.AddScriptShape("lua_BuyItem", "nn");
  t.AddScriptShape("lua_RequestVigourInfo", "a");

  // The shops' files: read at the start (the news, the vigour records on
  // first use) and at every entry into the spring maps.
  t.AddState("spring-map", [](fuzz::CSession& s) { s.Host().SendEvent(2200, 14, 40130001); });
  t.AddFile("./Config/Original/FinancePlan.db", [](fuzz::CRandom& rng) { return ShopFile(rng, "Mv5Finan", 2, 260); },
            [](fuzz::CSession& s) { s.Begin(); });
  t.AddFile("./Config/Original/VigourRecord123486.dat",
            [](fuzz::CRandom& rng) { return ShopFile(rng, "Mv5VIGOURITEMBUYINFO", 3, 48); },
            [](fuzz::CSession& s) {
              s.Begin();
              s.Lua("lua_GetVigOurRecords()");
            });
  t.AddFile("./Config/Original/SpringAct.dat", [](fuzz::CRandom& rng) { return ShopFile(rng, "Mv5Spring", 2, 16); },
            [](fuzz::CSession& s) { s.Host().SendEvent(2200, 14, 40130001); });
  t.AddSample(events_msg::kMsgActivity, &MutualHelpReply);
  t.AddSample(events_msg::kMsgActivity, &KoiReply);
  t.AddSample(events_msg::kMsgActivity, [](fuzz::CRandom& rng) { return OpReply(rng, events_msg::kSubOpMilky, 3); });
  t.AddScriptShape("lua_GetMutualHelpItemInfo", "n");
  t.AddScriptShape("lua_IssueTask", "n");
  t.AddScriptShape("lua_RefreshTaskInfo", "");
  t.AddScriptShape("lua_TakeMutualHelpTask", "");
  t.AddScriptShape("lua_KoiTrans", "nb");
  t.AddScriptShape("lua_ResizeNationDayScreen", "nn");
  t.AddScriptShape("lua_QueryMilkyDating", "");
  t.AddScriptShape("lua_QueryMilkyPick", "nn");
  t.AddScriptShape("lua_ResizeGame", "nn");

  AddPulseAndCarnivalShapes(t);

  t.AddFile(kTipsPath, &TipsFile, [](fuzz::CSession& s) {
    s.Host().Stop();
    s.Host().Start();
  });
  t.AddCustom("record-files", &RecordFileCase);
  t.AddCustom("pulse-and-carnival", &PulseCarnivalCase);

  t.AddSample(events_msg::kMsgActivity, &BrickReply);
  t.AddSample(events_msg::kMsgActivity, &OpenStateReply);
  t.AddSample(events_msg::kMsgActivity, &PrayRankingReply);
  t.AddSample(events_msg::kMsgMisc, &PrayReply);
  t.AddSample(events_msg::kMsgMisc, &RechargeReply);
  t.AddSample(events_msg::kMsgMisc, [](fuzz::CRandom& rng) {
    std::string body = MiscBody(events_msg::kGroupPrestige, 1, rng);
    body[1] = events_msg::kPrestigeQuery;
    return body;
  });
  t.AddSample(hub_msg::kMsgChat, &FairyNotice);
  t.AddSample(hub_msg::kMsgDraw, &LuckyResult);
  t.AddCount(events_msg::kMsgMisc, events_msg::kRechargeAtCount, 1, 255);
  t.AddCount(events_msg::kMsgActivity, events_msg::kBrickRankAtCount, 1, 255);
  t.AddEvent({4300, 9});
  t.AddEvent({2600, 1815, 1, 16});

  t.AddScriptShape("lua_GetFairyInfo", "");
  t.AddScriptShape("lua_StartFairyLeft", "");
  t.AddScriptShape("lua_StartFairyRight", "");
  t.AddScriptShape("lua_DoFairyLeftMove", "");
  t.AddScriptShape("lua_DoFairyRightMove", "");
  t.AddScriptShape("lua_StopFairyMove", "");
  t.AddScriptShape("lua_CloseFairy", "");
  t.AddScriptShape("lua_UseFairy", "n");
  t.AddScriptShape("lua_BatchUseItem", "n");
  t.AddScriptShape("lua_ShowFairyItemType", "n");
  t.AddScriptShape("lua_UnLockMask", "");
  t.AddScriptShape("lua_GetFairyActTime", "");
  t.AddScriptShape("lua_MakeBroadCast", "");
  t.AddScriptShape("lua_OnShowBrickDigDlg", "n");
  t.AddScriptShape("lua_GetBrickAward", "n");
  t.AddScriptShape("lua_GetAwardCount", "n");
  t.AddScriptShape("lua_DoDig", "nn");
  t.AddScriptShape("lua_DoBrickOp", "n");
  t.AddScriptShape("lua_GetExchangeStat", "n");
  t.AddScriptShape("lua_IsBrickActOpen", "");
  t.AddScriptShape("lua_BuyBrickTools", "nn");
  t.AddScriptShape("lua_SetDigRankType", "n");
  t.AddScriptShape("lua_BuyPrayTimes", "n");
  t.AddScriptShape("lua_SetNewYearPrayLuckdrawState", "n");
  t.AddScriptShape("lua_SetNewYearPrayLuckdrawParam", "nnnnnnnnnn");
  t.AddScriptShape("lua_StopPrayTree", "n");
  t.AddScriptShape("lua_StartRechargeLuckyDrawClickBtn", "n");
  t.AddScriptShape("lua_LuckyDraw", "");
  t.AddScriptShape("lua_FirstDayPrizeShow", "n");

  t.AddCustom("fairy-file", &FairyFileCase);
  t.AddCustom("koi-and-beans", &KoiAndBeansCase);
  t.AddCustom("evenings", &EveningsCase);
}
