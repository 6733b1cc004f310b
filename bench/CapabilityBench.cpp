// The fighting capability: RecalcFightingCapability(1) with the rebuild of
// the panels (RecalcAll) for 19 worn items (two bless rules, three fashion
// attributes and seven inlays each), 5 pets with their equipment, 5
// container-30 items and full kind buffers, through the item logic in the
// stand-in host; beside summing the same values from a plain array. "Time"
// is the cost of one recomputation.
#include <benchmark/benchmark.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "framework/ByteWriter.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/equipment/EquipmentPack.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/data/ItemSystem.h"
#include "protocol/Keys.h"
#include "protocol/equipment/CharacterStats.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Tables.h"
#include "tests/support/TempClientFolder.h"

namespace {
namespace cap = capability;

constexpr int kEquipBase = 15004000, kGemBase = 16004000, kPetBase = 20004000, kPoolBase = 30004000;
constexpr int kRuleKey = 7704, kIterations = 2000;

std::string Row(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
  std::string out;
  harness::BuildItemRecord(strKind, fields, &out, nullptr);
  return out;
}

struct stCapabilityFixture {
  testsupport::CTempClientFolder folder;
  harness::CStandInHost host;
  IFightingCapabilitySystem* pModule = nullptr;

  stCapabilityFixture() {
    host.AddStandIn(keys::kLoginMgr);
    host.AddStandIn(keys::kDownloadLogic);
    auto table = [this](const char* szFile, int nRowSize, int nRows) {
      harness::CRecordTable& t = host.RecordLoader().AddTable(UnscrambleText(szFile), nRowSize);
      for (int i = 0; i < nRows; ++i) {
        std::string row(static_cast<std::size_t>(nRowSize), '\0');
        CByteWriter(row.data(), row.size()).I32(0, i).I32(nRowSize - 4, 10 + i);
        t.AddRow(row);
      }
    };
    for (const char* szFile : {cap::kFileQuality.text, cap::kFileLevel.text, cap::kFileGrade.text, cap::kFileInlay.text,
                               cap::kFilePetGrowth.text, cap::kFilePetSkillCount.text, cap::kFilePetRank.text}) {
      table(szFile, 5, 16);
    }
    table(cap::kFileKind2, 6, 64);
    table(cap::kFileKind3, 5, 64);
    table(cap::kFilePetAptitude, 12, 8);
    table(cap::kFilePoolGem, 8, 8);
    // The bless rule and its bonus rows (the bonus table is walked in order).
    std::string rule(46 + 8 * 40, '\0');
    CByteWriter(rule.data(), rule.size()).I32(0, kRuleKey).U8(46 + 8 * 5, 9).U16(48 + 8 * 5, 200);
    host.ResourceMgr().AddTable(cap::kTableRule, static_cast<int>(rule.size())).AddRow(rule);
    harness::CRecordTable& bonus = host.ResourceMgr().AddTable(cap::kTableRuleBonus, 5);
    for (int pct = 1; pct <= 100; ++pct) {
      std::string row(5, '\0');
      CByteWriter(row.data(), row.size()).U8(0, pct).I32(1, 3);
      bonus.AddRow(row);
    }
    std::string pet(640, '\0');
    harness::CRecordTable& pets = host.ResourceMgr().AddTable(cap::kTablePet, 640);
    for (int i = 0; i < 5; ++i) {
      CByteWriter(pet.data(), pet.size()).I32(0, kPetBase + i).I32(627, 6);
      pets.AddRow(pet);
    }
    harness::CRecordTable& equipment = host.RecordLoader().AddTable(UnscrambleText(item_tables::kFileEquipment), 1938);
    for (int i = 0; i < 19; ++i) {
      std::string r = Row("equipment", {{"id", kEquipBase + i}, {"part", i}, {"value46", 3}, {"max_durability", 1000}});
      CByteWriter(r.data(), r.size()).I32(1924, kRuleKey).I32(1928, kRuleKey);
      equipment.AddRow(r);
    }
    harness::CRecordTable& cards = host.RecordLoader().AddTable(UnscrambleText(item_tables::kFileCard), 625);
    for (int i = 0; i < 7; ++i) {
      std::string g = Row("card", {{"id", kGemBase + i}});
      CByteWriter(g.data(), g.size()).I16(558, 1 + i);
      cards.AddRow(g);
    }
    host.Load("Itemwise");
    host.Load("Gearwright");
    host.Start();
    auto& items = host.Pack<harness::CItemsPack>();
    for (int nType : {cap::kContainerWorn, cap::kContainerPets, cap::kContainerPool}) {
      items.Items().AddContainer(nType, 0, nType == cap::kContainerWorn ? 19 : 5);
    }
    for (int i = 0; i < 19; ++i) {
      IItemInstance* pItem = items.PutItem(cap::kContainerWorn, 0, i, kEquipBase + i, 1, 2);
      unsigned char d[item_data::kSize] = {};
      CByteWriter w(d, sizeof d);
      w.U8(item_data::kDataKind, 1).I32(item_data::kItemId, kEquipBase + i).U8(item_data::kCount, 1);
      w.I32(16, 500).U8(16 + 8, 2).U8(16 + 9, 1).U8(16 + 56, 4);
      w.U8(16 + 65, 2).U8(16 + 66, 9).U16(16 + 68, 100).U8(16 + 70, 9).U16(16 + 72, 150);
      w.U8(16 + 204, 3);
      for (int k = 0; k < 3; ++k) w.U8(16 + 205 + 6 * k, k).U8(16 + 206 + 6 * k, 2).U8(16 + 207 + 6 * k, 1).U16(16 + 209 + 6 * k, 50);
      w.U8(16 + 81, 7);
      for (int k = 0; k < 7; ++k) w.I32(16 + 82 + 28 * k + 1, kGemBase + k);
      if (pItem != nullptr) pItem->SetData(d, sizeof d);
    }
    for (int i = 0; i < 5; ++i) {
      IItemInstance* pPet = items.PutItem(cap::kContainerPets, 0, i, kPetBase + i, 1, 3);
      unsigned char d[item_data::kSize] = {};
      CByteWriter w(d, sizeof d);
      w.I32(item_data::kItemId, kPetBase + i).U8(8, i).I16(38, 30).I32(102, 100).U8(145, 1).I32(146, 10102);
      if (pPet == nullptr) continue;
      pPet->SetData(d, sizeof d);
      pPet->SetUid(1000 + i);
      items.Pets().SetPet(i, std::string(64, 'p'), 1000 + i);
      for (int k = 0; k < 8; ++k) items.Pets().SetPetEquip(i, k, items.Items().GetItem(cap::kContainerWorn, 0, k));
    }
    for (int i = 0; i < 5; ++i) {
      IItemInstance* pPool = items.PutItem(cap::kContainerPool, 0, i, kPoolBase + i, 1, 17);
      unsigned char d[item_data::kSize] = {};
      CByteWriter(d, sizeof d).U8(44, 5).U8(45, 7).I32(75, 12345);
      if (pPool != nullptr) pPool->SetData(d, sizeof d);
    }
    auto& stats = host.Pack<harness::CEquipmentPack>().Stats();
    std::vector<int> keys(128);
    std::iota(keys.begin(), keys.end(), 1);
    for (int nKind : {0, 2, 3, 6, 10, 11, 12}) stats.kinds.SetKeys(nKind, keys);
    pModule = ModuleAs<IFightingCapabilitySystem>(host.Module(keys::kFightingCapabilitySystem));
    host.Recorder().Clear();
  }
};

void BM_RecalcWithPanel(benchmark::State& state) {
  stCapabilityFixture fixture;
  int nTotal = 0;
  int nRun = 0;
  for (auto _ : state) {
    // The score and the panels (the inspected one from an empty record).
    benchmark::DoNotOptimize(fixture.pModule->RecalcAll());
    // What the stand-ins record is the host's cost: it is dropped outside the timing.
    if (++nRun % 100 == 0) {
      state.PauseTiming();
      fixture.host.Recorder().Clear();
      state.ResumeTiming();
    }
  }
  nTotal = fixture.pModule->RecalcFightingCapability(1);
  state.counters["total"] = nTotal;
}
BENCHMARK(BM_RecalcWithPanel)->Iterations(kIterations);

// The same number of values, summed from one array.
void BM_BaselinePlainSum(benchmark::State& state) {
  std::vector<int> values(19 * 14 + 5 * 12 + 5 * 4 + 7 * 128);
  std::iota(values.begin(), values.end(), 1);
  for (auto _ : state) {
    long long nSum = 0;
    for (int n : values) nSum += n;
    benchmark::DoNotOptimize(nSum);
  }
}
BENCHMARK(BM_BaselinePlainSum)->Iterations(kIterations);

}  // namespace

BENCHMARK_MAIN();
