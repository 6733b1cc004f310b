// The item records' hot paths, each beside a baseline measured in the same
// run: the type and record of an id over 50,000 general records beside a
// std::unordered_map lookup of the same ids, and the start's table work
// (50,000 general and 10,000 equipment records: tables opened, equipment
// filled from their bases, the use-skill maps, the fifteen values) beside
// reading the same bytes once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "harness/core/RecordTables.h"
#include "harness/core/Recorder.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "items/records/ItemRecords.h"
#include "protocol/items/Tables.h"

namespace {

constexpr int kGeneralRecords = 50000;
constexpr int kEquipmentRecords = 10000;
constexpr int kFirstGeneralId = 20100000;

std::string Row(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
  std::string out;
  harness::BuildItemRecord(strKind, fields, &out, nullptr);
  return out;
}

// The host's tables with the fixture records, made once.
struct stFixture {
  harness::CRecorder recorder;
  harness::CRecordLoader loader{recorder};
  harness::CResourceMgr resources{recorder};
  std::vector<int> ids;

  stFixture() {
    harness::CRecordTable& general = loader.AddTable(UnscrambleText(item_tables::kFileGeneral), 706);
    for (int i = 0; i < kGeneralRecords; ++i) {
      const int nId = kFirstGeneralId + i;
      // Every fourth item casts a skill; classes vary over the type rules.
      general.AddRow(Row("general", {{"id", nId}, {"class", 50 + i % 26}, {"use_skill", i % 4 == 0 ? 31100000 + i : 0}}));
      ids.push_back(nId);
    }
    harness::CRecordTable& equipment = loader.AddTable(UnscrambleText(item_tables::kFileEquipment), 1938);
    for (int i = 0; i < kEquipmentRecords; ++i) {
      // Half of them derive from a base record (id / 10 is the base).
      const int nBase = 10000000 + i;
      equipment.AddRow(i % 2 == 0 ? Row("equipment", {{"id", nBase}, {"class", 1}, {"icon", i}})
                                  : Row("equipment", {{"id", (nBase - 1) * 10 + 3}}));
    }
    // Shuffled lookup order, the same for both sides.
    for (std::size_t i = ids.size() - 1; i > 0; --i) std::swap(ids[i], ids[(i * 7919u + 13u) % (i + 1)]);
  }
};

stFixture& Fixture() {
  static stFixture s_fixture;
  return s_fixture;
}

void BM_ItemTypeAndRecord(benchmark::State& state) {
  stFixture& f = Fixture();
  CItemRecords records;
  records.Load(&f.loader, &f.resources);
  std::size_t n = 0;
  for (auto _ : state) {
    const int nId = f.ids[n++ % f.ids.size()];
    benchmark::DoNotOptimize(records.TypeOf(nId));
    benchmark::DoNotOptimize(records.RecordOf(nId));
  }
}
BENCHMARK(BM_ItemTypeAndRecord);

void BM_BaselineUnorderedMapLookup(benchmark::State& state) {
  stFixture& f = Fixture();
  IRecordTable* pGeneral = f.loader.LoadTable(UnscrambleText(item_tables::kFileGeneral));
  std::unordered_map<int, const void*> byId;
  for (int i = 0; i < pGeneral->GetCount(); ++i) byId.emplace(kFirstGeneralId + i, pGeneral->GetAt(i));
  std::size_t n = 0;
  for (auto _ : state) {
    const int nId = f.ids[n++ % f.ids.size()];
    benchmark::DoNotOptimize(byId.find(nId)->second);
  }
}
BENCHMARK(BM_BaselineUnorderedMapLookup);

// The same lookup reading the class byte of the row it finds: the least a
// type needs, so the row's memory is touched as the type rules touch it.
void BM_BaselineLookupAndReadClass(benchmark::State& state) {
  stFixture& f = Fixture();
  IRecordTable* pGeneral = f.loader.LoadTable(UnscrambleText(item_tables::kFileGeneral));
  std::unordered_map<int, const void*> byId;
  for (int i = 0; i < pGeneral->GetCount(); ++i) byId.emplace(kFirstGeneralId + i, pGeneral->GetAt(i));
  std::size_t n = 0;
  for (auto _ : state) {
    const int nId = f.ids[n++ % f.ids.size()];
    const unsigned char* pRow = static_cast<const unsigned char*>(byId.find(nId)->second);
    benchmark::DoNotOptimize(pRow[572]);
  }
}
BENCHMARK(BM_BaselineLookupAndReadClass);

void BM_StartTableWork(benchmark::State& state) {
  stFixture& f = Fixture();
  for (auto _ : state) {
    CItemRecords records;
    records.Load(&f.loader, &f.resources);
    records.FillEquipmentFromBases();
    records.ReadFifteenValues();
    records.BuildUseSkillMaps();
    benchmark::DoNotOptimize(records.UseSkillItems().size());
  }
}
BENCHMARK(BM_StartTableWork)->Unit(benchmark::kMillisecond);

void BM_BaselineReadTheSameBytes(benchmark::State& state) {
  stFixture& f = Fixture();
  IRecordTable* apTables[] = {f.loader.LoadTable(UnscrambleText(item_tables::kFileGeneral)),
                              f.loader.LoadTable(UnscrambleText(item_tables::kFileEquipment))};
  for (auto _ : state) {
    std::uint64_t nSum = 0;
    for (IRecordTable* pTable : apTables) {
      const std::size_t nRow = static_cast<std::size_t>(pTable->GetRowSize());
      for (int i = 0; i < pTable->GetCount(); ++i) {
        const unsigned char* p = static_cast<const unsigned char*>(pTable->GetAt(i));
        for (std::size_t b = 0; b < nRow; b += 8) {
          std::uint64_t w = 0;
          std::memcpy(&w, p + b, nRow - b < 8 ? nRow - b : 8);
          nSum += w;
        }
      }
    }
    benchmark::DoNotOptimize(nSum);
  }
}
BENCHMARK(BM_BaselineReadTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
