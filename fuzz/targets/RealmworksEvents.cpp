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

// ---- record files read back from mangled bytes

constexpr const char* kRecordPath = "./Config/Original/FuzzRecords.dat";
constexpr const char* kRecordMagic = "Mv5FuzzRecords";
constexpr std::size_t kRecordSize = 12;
constexpr std::size_t kRecordLimit = 30;

stRecordFileSpec FuzzSpec() {
  stRecordFileSpec spec;
  spec.szPath = kRecordPath;
  spec.szMagic = kRecordMagic;
  spec.nVersion = 2;
  spec.nRecordSize = kRecordSize;
  spec.nMaxRecords = kRecordLimit;
  spec.bShared = true;
  return spec;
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

}  // namespace

void PrepareEvents(fuzz::CSession& s) {
  std::string strFile;
  for (const char* p = events_tables::kScheduleFile; *p != '\0'; ++p) strFile += *p == '\\' ? std::string("\\\\") : std::string(1, *p);
  s.Lua("host.add_table{file='" + strFile + "', row_size=67, rows=" + ScheduleRows(s.Rng()) + "}");
  s.Lua("host.set_answer('Kinhearth.Family', 'GetFamilyName', 'F')");
  // The draws' tables: materials, awards, prize rows (one fuller than the
  // wheel needs, one of repeats) and the zone table.
  s.Lua("host.add_table{type = 92, row_size = 42, format = 'hiiiiiiiiii', rows = {{21, 2030004, 2030002, 2030005, 2030003, 2030001, "
        "7001, 705004, 0, 0, 0}, {55, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, {42, 2030001, 2030002, 0, -1, 0, 0, 0, 0, 0, 0}, "
        "{41, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0}}}");
  std::string strRows = "host.pack('iB', 705004, 0)";
  for (int i = 0; i < 32; ++i) strRows += " .. host.pack('iB', " + std::to_string(2030000 + i) + ", 1)";
  std::string strRepeats = "host.pack('iB', 700607, 0)";
  for (int i = 0; i < 20; ++i) strRepeats += " .. host.pack('iB', 2030001, 1)";
  s.Lua("host.add_table{type = 78, row_size = 165, rows = {" + strRows + ", " + strRepeats +
        ", host.pack('iBiB', 7001, 0, 2030001, 3)}}");
  s.Lua("host.add_table{type = 89, row_size = 34, format = 'BBz16z16', rows = {{12, 3, 'N', 'H'}, {0, 7, 'W', 'Z'}}}");
}

void AddEventSurfaces(fuzz::stTarget& t) {
  t.AddState("entered", [](fuzz::CSession& s) { s.Host().DeliverMessage(3, std::string(8, '\0')); });

  t.AddSample(events_msg::kMsgActivity, &DonateReply);
  t.AddSample(events_msg::kMsgActivity, &CounterReply);
  t.AddSample(events_msg::kMsgActivity, [](fuzz::CRandom& rng) { return OpReply(rng, events_msg::kSubOpHappy7, 6); });
  t.AddSample(events_msg::kMsgActivity, [](fuzz::CRandom& rng) { return OpReply(rng, events_msg::kSubOpChristmas, 3); });
  t.AddSample(events_msg::kMsgMisc, &PreffleReply);
  t.AddCount(events_msg::kMsgMisc, events_msg::kPreffleAtCount, 1, events_msg::kPreffleSlots - 1);

  t.AddScriptShape("lua_QueryDonateInfo", "");
  t.AddScriptShape("lua_DonateMoney", "n");
  t.AddScriptShape("lua_QueryMidAutumnInfo", "");
  t.AddScriptShape("lua_ChristmasGift", "n");
  t.AddScriptShape("lua_ResizeChristmasGiftScreen", "");
  t.AddScriptShape("lua_GetSpecificPreffleData", "n");
  t.AddScriptShape("lua_GetSpecificPreffleUIData", "n");
  t.AddScriptShape("lua_AllPreffleEnter", "n");
  t.AddScriptShape("lua_SendGetAllPreffleStateReq", "");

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

  t.AddCustom("record-files", &RecordFileCase);
  t.AddCustom("fairy-file", &FairyFileCase);
}
