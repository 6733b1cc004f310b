// The equipment tooltip with every section (a soul prefix, the suit marker,
// refine glyphs and bonus, binding, restrictions, advance and level lines,
// attack pairs and single attributes, extras, fashion with its maximum, the
// soul skill, sockets, the suit, the head-decoration growth, durability,
// price, count, time limit and both footer lines), built through the item
// logic in the stand-in host, beside formatting as many lines with
// snprintf into one buffer. "Time" is the cost of one tooltip.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "contracts/Itemwise.h"
#include "framework/ByteWriter.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"
#include "protocol/items/Tables.h"
#include "tests/support/TempClientFolder.h"

namespace {

// Used three ways: as the id of the equipment row, as the id passed to PutItem, and in the item's
// own data at kItemId. The three must stay equal for them to describe one item.
constexpr int kCrown = 2110002;
constexpr int kSoul = 31200001;
constexpr int kTipMode = 3;  // shows the head-decoration growth

std::string Row(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
  std::string out;
  harness::BuildItemRecord(strKind, fields, &out, nullptr);
  return out;
}

// The stand-in host with the item logic started and the crown in the bag.
struct stTipFixture {
  // Members are built in this order and destroyed in reverse, so the folder is there before the
  // host and outlives it.
  testsupport::CTempClientFolder folder;
  harness::CStandInHost host;
  IItemInstance* pItem = nullptr;
  // Newlines in the tip built at the end of the constructor, or 0 if BuildTip returned null. It
  // bounds the loop of the snprintf baseline.
  int nLines = 0;

  stTipFixture() {
    host.AddStandIn(keys::kLoginMgr);
    host.AddStandIn(keys::kHpMpContainer);
    // The row points at others added below: suit 40 at the row in table 24, and 901 at the row in
    // table 77. Change an id on both sides. The tables are filled before Start, since the item
    // logic does its table work at the start.
    host.RecordLoader()
        .AddTable(UnscrambleText(item_tables::kFileEquipment), 1938)
        .AddRow(Row("equipment", {{"id", kCrown}, {"name", "凤冠"}, {"class", 6}, {"sub_type", 107}, {"quality", 3},
                                  {"category", 2}, {"unique", 1}, {"min_level", 30}, {"max_level", 90},
                                  {"max_durability", 5000}, {"restriction1", 1}, {"suit", 40}, {"saleable", 1},
                                  {"requirement", 5}, {"time_kind", 4}, {"growth_multiple", 150}, {"@802:h", 10},
                                  {"@804:h", 20}, {"@806:h", 5}, {"@808:h", 9}, {"@1924:i", 901}, {"@1928:i", 901}}));
    // Ids 1 to 9 cover the refine value 9 that Data() writes. The row for 9 holds 9 + 2 = 11. In
    // these small rows "size" equals the row size given to AddTable.
    for (int nLevel = 1; nLevel <= 9; ++nLevel) {
      host.ResourceMgr().AddTable(25, 8).AddRow(Row("general", {{"id", nLevel}, {"@4:h", nLevel + 2}, {"size", 8}}));
    }
    host.ResourceMgr().AddTable(39, 36).AddRow(Row("general", {{"id", kSoul}, {"@4", std::string("魂·")}, {"size", 36}}));
    host.ResourceMgr().AddTable(77, 366).AddRow(
        Row("general", {{"id", 901}, {"@46:b", 18}, {"@48:h", 50}, {"@54:b", 21}, {"@56:h", 60}, {"size", 366}}));
    host.ResourceMgr().AddTable(24, 40).AddRow(Row("general", {{"id", 40}, {"@4", std::string("凤仪")}, {"size", 40}}));
    host.RecordLoader().AddTable(item_tables::kFileHeadDecoration, 4).AddRow(
        Row("general", {{"@0:h", 255}, {"@2:h", 900}, {"size", 4}}));
    host.Load("Itemwise");
    host.Start();
    harness::CActorStandIn& player = host.Pack<harness::CWorldPack>().ActorMgr().Main();
    player.SetAttribute(103, 35);
    // Equal to the "category" of the crown's row.
    player.m_nCategory = 2;
    host.Pack<harness::CItemsPack>().Skills().SetSkillRecord(
        kSoul, Row("skill", {{"id", kSoul}, {"name", "破军"}, {"description", "攻击提升"}, {"kind", 26}}));
    harness::CAnswers& decoration = *host.Registry().AnswersOf(keys::kDecoration);
    decoration.Set("GetGrowth", 1);
    // The same 255 opens the head-decoration row added above, so the two must change together.
    decoration.Set("GetGrowth.growth", 255);
    decoration.Set("GetGrowth.power", 321);
    host.Registry().AnswersOf(keys::kItemCounter)->Set("CountItem", 3);
    host.Registry().AnswersOf(keys::kTradeNPCSystem)->Set("GetItemPrice", 500);
    host.StandIn(keys::kLoginMgr)->Answers().SetText("GetProfessionName0", "通用");
    // Data() counts its lock and unlock times from this same second, which keeps the remaining
    // times fixed whatever the real clock says.
    host.Pack<harness::CNetPack>().ServerTime().Set(1700000000, 0);
    pItem = host.Pack<harness::CItemsPack>().PutItem(1, 0, 0, kCrown, 1, 2);
    pItem->SetData(Data().data(), item_data::kSize);
    host.ModuleMgr().SetQuiet(true);
    // Built with the arguments the benchmark uses, so the counted lines belong to the measured
    // text, and work done only for a first tip falls outside the timing.
    const char* szTip = pItem->GetView()->BuildTip(nullptr, false, kTipMode);
    for (const char* p = szTip; p != nullptr && *p != 0; ++p) nLines += *p == '\n';
  }

  // The buffer starts zeroed and the writer fills it in place at explicit offsets, so a field not
  // written here reads as 0. Offsets from equip_data are relative to kBlock, which block() adds.
  static std::string Data() {
    std::string data(item_data::kSize, '\0');
    CByteWriter w(data.data(), data.size());
    auto block = [](std::size_t n) { return item_data::kBlock + n; };
    namespace ed = equip_data;
    w.I32(item_data::kItemId, kCrown).U8(item_data::kCount, 1).U8(item_data::kDataKind, 1).U8(item_data::kBound, 1);
    w.I32(block(ed::kDurability), 3000).I32(block(ed::kMaxDurability), 5000).U8(block(ed::kRefine), 9);
    w.U32(block(ed::kBaseAttrs), 0x000C0010).U32(block(ed::kBaseAttrs + 4), 0x00160011);
    w.U32(block(ed::kBaseAttrs + 8), 0x00070013).U32(block(ed::kBaseAttrs + 12), 0x000B0014);
    // Adding i changes only the low half of the word: i = 4 gives 0x0006001D and i = 7 gives
    // 0x00060020, with the high half staying 6.
    for (int i = 4; i < 8; ++i) w.U32(block(ed::kBaseAttrs + 4 * static_cast<std::size_t>(i)), 0x00060019u + i);
    w.U8(block(ed::kExtraCount), 3);
    for (int i = 0; i < 3; ++i) w.U32(block(ed::kExtras + 4 * static_cast<std::size_t>(i)), 0x000A000Fu + i);
    w.U8(block(ed::kFashionCount), 2).U32(block(ed::kFashions), 0x001E0012).U32(block(ed::kFashions + 4), 0x00140015);
    w.U8(block(ed::kSockets), 3).U8(block(ed::kFilledSockets), 2);
    // Two records, matching the filled count of 2, and the third socket's bytes stay zero. Each
    // takes one byte and two 32-bit words, at offsets 0, 1 and 5.
    for (int i = 0; i < 2; ++i) {
      const std::size_t nAt = block(ed::kSocketRecords + ed::kSocketSize * static_cast<std::size_t>(i));
      w.U8(nAt, 2).U32(nAt + 1, 0x04D20047).U32(nAt + 5, 0x0005020C);
    }
    w.U8(block(ed::kTimeKind), 4).I32(block(ed::kRemainSeconds), 7200).I32(block(ed::kSoulId), kSoul);
    w.U8(block(ed::kAdvanceProgress), 40);
    // 90061 seconds is one day, one hour, one minute and one second, so each unit of the time left
    // is non-zero. 7200 is two hours.
    w.I32(item_data::kLockTimeEquip, 1700000000 + 90061).I32(item_data::kUnlockTime[1], 1700000000 + 7200);
    return data;
  }
};

// Made on the first call and shared by both benchmarks. Each calls it ahead of its timed loop, so
// the setup is never measured.
stTipFixture& Fixture() {
  static stTipFixture s_fixture;
  return s_fixture;
}

void BM_EquipmentTooltip(benchmark::State& state) {
  stTipFixture& f = Fixture();
  IItem* pView = f.pItem->GetView();
  std::size_t nCalls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pView->BuildTip(nullptr, false, kTipMode));
    // The stand-ins record what the tooltip asks them; forget it now and then.
    if (++nCalls % 1024 == 0) f.host.Recorder().Clear();
  }
  state.counters["lines"] = f.nLines;
  // Builds one more tip after the loop, outside the timing, to measure its length.
  state.counters["bytes"] = static_cast<double>(std::strlen(pView->BuildTip(nullptr, false, kTipMode)));
}
BENCHMARK(BM_EquipmentTooltip);

// The baseline: as many lines, each a label and a number, formatted with
// snprintf into one 1280-byte buffer.
void BM_BaselineSnprintfLines(benchmark::State& state) {
  const int nLines = Fixture().nLines;
  char szBuffer[kItemTipBufferSize];
  for (auto _ : state) {
    int nAt = 0;
    // snprintf returns the length the whole line needed, even when it was cut short, so nAt can
    // pass the end of the buffer. The test on nAt then ends the loop before the remaining size, an
    // unsigned subtraction, could wrap around.
    for (int i = 0; i < nLines && nAt < static_cast<int>(sizeof szBuffer); ++i) {
      nAt += std::snprintf(szBuffer + nAt, sizeof szBuffer - static_cast<std::size_t>(nAt), "/C00%s%-12s+%d\n", "攻击",
                           "力量", i * 37);
    }
    // Together these make the compiler treat the buffer as read, so the formatting can't be
    // dropped as unused.
    benchmark::DoNotOptimize(szBuffer);
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = nLines;
}
BENCHMARK(BM_BaselineSnprintfLines);

}  // namespace

BENCHMARK_MAIN();
