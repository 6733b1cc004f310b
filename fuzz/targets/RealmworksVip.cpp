// The VIP module's surfaces: its tables, the replies of message 162 with
// well-formed samples (run list, welfare states, shop lists), the plain
// events it subscribes, its script functions, and "Substitute.dat" read
// for a character that has just started playing.
#include <string>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "harness/packs/world/WorldPack.h"
#include "platform/Files.h"
#include "protocol/activities/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;
using namespace vip_msg;

// The rows come in shapes a reader has to bear: values out of order, texts that run to the next
// field, and numbers near their upper limit.
void AddVipTables(fuzz::CSession& s) {
  harness::CResourceMgr& tables = s.Host().ResourceMgr();
  harness::CRecordTable& levels = tables.AddTable(vip_tables::kLevels, 300);  // rows shorter than 150 values
  for (int nKey : {3127, 3128, 3129}) {
    std::string row(300, '\0');
    Put32(row, 0, nKey);
    // The 70 values fill bytes 8 to 287 of the 300. Two keys rise from 100 to 7000, while 3129
    // repeats 0 to 4, so its values are not in ascending order.
    for (int i = 0; i < 70; ++i) Put32(row, 8 + 4 * static_cast<std::size_t>(i), nKey == 3129 ? i % 5 : 100 * (i + 1));
    levels.AddRow(row);
  }
  harness::CRecordTable& runs = tables.AddTable(vip_tables::kRuns, 38);
  for (int nId = 1; nId <= 4; ++nId) {
    std::string row(38, 'R');  // names without a terminator
    // Key at 0, a number at 35 and a flag in the last byte, 37. Bytes 2 to 34 stay 'R' without a
    // zero, so a reader must stop at the field's width.
    Put16(row, 0, nId);
    Put16(row, 35, nId * 10);
    row[37] = static_cast<char>(nId % 2);
    runs.AddRow(row);
  }
  harness::CRecordTable& welfare = tables.AddTable(vip_tables::kWelfare, 60);  // short rows
  for (int nId = 4; nId <= 7; ++nId) {
    std::string row(60, 'W');
    row[0] = static_cast<char>(nId);
    // The id stands twice, as a byte at 0 and as 16 bits at 57; byte 59 stays 'W'.
    Put16(row, 57, nId);
    welfare.AddRow(row);
  }
  tables.AddTable(vip_tables::kTexts, 100).AddRow(std::string(100, 'T'));
  harness::CRecordTable& fish = tables.AddTable(vip_tables::kFish, 42);
  // Bytes of 0x7f make each wider number large but positive: 16 bits read as 32639. Only the key,
  // 60, is an ordinary value.
  std::string row(42, '\x7f');
  Put16(row, 0, 60);
  fish.AddRow(row);
}

// Four in five samples carry error 0, so most of them get past an error check and reach the data
// of their type.
std::string VipSample(fuzz::CRandom& rng) {
  std::string body(kReplySize, '\0');
  Put16(body, kReplyAtError, rng.Chance(80) ? 0 : rng.Int(1, 60000));
  const int nType = rng.Int(1, 4);
  body[kReplyAtType] = static_cast<char>(nType);
  const std::size_t d = kReplyAtData;
  const std::int64_t nNow = 1798444800;  // about the driver's clock
  if (nType == kTypeRuns) {
    body[d] = static_cast<char>(rng.Int(1, 8));
    body[d + 1] = static_cast<char>(rng.Int(0, 5));
    // Entries are 7 bytes apart: 16 bits, then a 32-bit time, then a byte left 0. All five are
    // filled, so a count from 0 to 5 meets real entries.
    for (int e = 0; e < 5; ++e) {
      Put16(body, d + 2 + 7 * static_cast<std::size_t>(e), rng.Int(0, 5));
      Put32(body, d + 4 + 7 * static_cast<std::size_t>(e), nNow + rng.Int(-9000, 9000));
    }
  } else if (nType == kTypeWelfare) {
    body[d] = static_cast<char>(rng.Int(1, 2));
    body[d + 1] = static_cast<char>(rng.Int(0, 255));
    // Ids run from 3 to 8 while the welfare table has rows 4 to 7, so both ends name an entry
    // without a row.
    for (int e = 0; e < 255; ++e) body[d + 2 + 5 * static_cast<std::size_t>(e)] = static_cast<char>(rng.Int(3, 8));
  } else if (nType == kTypeShop) {
    body[d] = static_cast<char>(rng.Int(1, 4));
    // The count may be below 8, yet all eight slots hold an item id, each followed by a zero byte.
    body[d + 9] = static_cast<char>(rng.Int(0, 8));
    for (int e = 0; e < 8; ++e) Put32(body, d + 10 + 5 * static_cast<std::size_t>(e), 2050000 + e);
  } else {
    body[d] = static_cast<char>(rng.Int(0, 3));
  }
  return body;
}

}  // namespace

void PrepareVip(fuzz::CSession& s) { AddVipTables(s); }

void AddVipSurfaces(fuzz::stTarget& t) {
  t.AddReplies(vip_msg::kReplySizes);
  t.AddSample(kMsgVip, &VipSample);
  // The same offset at which VipSample puts the count of its run and welfare lists.
  t.AddCount(kMsgVip, kReplyAtData + 1, 1, 255);
  // Plain values only; (3300, 5) carries the item logic's instance and cell.
  for (const auto& e : {std::pair{2600, 1160}, {2600, 1161}, {2600, 1162}, {2600, 1816}, {2600, 1817}, {2600, 1818},
                        {2600, 1132}, {2600, 1163}, {2600, 1164}, {2900, 21}, {3500, 101}, {3500, 103},
                        {3100, 9}, {3300, 12}, {3300, 20}}) {
    t.AddEvent({e.first, e.second});
  }
  t.AddEvent({3300, 5, 0, 0, "its parameters are an item instance and a cell the item logic owns"});
  for (const char* szName : {"lua_StartFish", "lua_ShowFishDlg", "lua_OpenVip", "lua_BuyVipShopItem", "lua_GetVipViewData",
                             "lua_ActStuntStop", "lua_ActStuntSpeedUp", "lua_GetWelfare"}) {
    t.AddScriptShape(szName, "n");
  }
  t.AddScriptShape("lua_ActStuntStart", "ntnn");
  t.AddScriptShape("lua_SetStuntName", "nt");
  t.AddScriptShape("lua_SetStuntRepeat", "nn");
  t.AddScriptShape("lua_SetStuntDoubleXP", "nn");
  // The run file of a character that now plays: its list names it.
  t.AddCustom("substitute-file", [](fuzz::CSession& s) {
    fuzz::CRandom& rng = s.Rng();
    harness::CActorStandIn& main = s.Host().Pack<harness::CWorldPack>().ActorMgr().Main();
    // Each half goes through uint32 so that a negative low half does not spread its sign into the
    // high half.
    const std::uint64_t nHigh = static_cast<std::uint32_t>(rng.Int(-5, 5)), nLow = static_cast<std::uint32_t>(rng.Int(-5, 5));
    main.m_nGid = static_cast<std::int64_t>(nHigh << 32 | nLow);
    // Low half first, both signed and without a separator: high 2 and low -3 give "#-32".
    std::string strKey = "#" + std::to_string(static_cast<std::int32_t>(main.m_nGid)) +
                         std::to_string(static_cast<std::int32_t>(main.m_nGid >> 32));
    // 17 letters and their terminating zero make the 18 header bytes; 0 to 30 random bytes follow.
    std::string bytes = std::string("Mv5SubstituteInfo", 18) + rng.Bytes(static_cast<std::size_t>(rng.Int(0, 30)));
    // One file in five has a single bit of its header flipped, so the header no longer matches.
    if (rng.Chance(20)) bytes[static_cast<std::size_t>(rng.Int(0, 17))] ^= 1;
    s.Describe("Substitute.dat of " + std::to_string(bytes.size()) + " bytes for " + strKey);
    platform::CreateDirectories("Config/Account");
    const std::string strPath = "Config/Account/" + strKey + "Substitute.dat";
    // Written before the reply is delivered, so that a read caused by the reply or by the frames
    // after it finds these bytes.
    platform::WriteFileAtomic(strPath.c_str(), bytes.data(), bytes.size());
    std::string list(kReplySize, '\0');
    list[kReplyAtType] = kTypeRuns;
    list[kReplyAtData] = 4;
    s.Host().DeliverMessage(kMsgVip, list);
    for (int i = 0; i < 3; ++i) s.Host().Frame(700);
  });
}
