// The alarm clock's 2-second tick with 1000 active alarms of five
// reminders each, beside baselines measured in the same run: the same
// number (5000) of date comparisons made the plain way (two calendar
// conversions each, stDateTime::IsEarlier) and of 64-bit second counts,
// and a frame of the same host without alarms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"

namespace {

constexpr int kAlarms = 1000;
constexpr int kReminders = 5;

std::string AlarmRow(int nId, int nDay) {
  using namespace activity_tables;
  std::string row(kAlarmAtText2 + 64, '\0');
  for (int b = 0; b < 4; ++b) row[static_cast<std::size_t>(b)] = static_cast<char>((nId >> (8 * b)) & 0xFF);
  row.replace(kAlarmAtText, 5, "alarm");
  row[kAlarmAtDays] = static_cast<char>('0' + nDay);
  row.replace(kAlarmAtTime, 5, "23:00");
  row[kAlarmAtEnabled] = 1;
  row[kAlarmAtCount] = kReminders;
  row[kAlarmAtInterval] = 10;
  row[kAlarmAtLevel] = 1;
  return row;
}

// A temporary client folder, removed at exit.
struct stTempFolder {
  char szPath[40] = "/tmp/mistvale-alarm-bench-XXXXXX";
  stTempFolder() {
    if (mkdtemp(szPath) == nullptr || chdir(szPath) != 0) szPath[0] = 0;
  }
  ~stTempFolder() {
    std::error_code ec;
    if (szPath[0] != 0) std::filesystem::remove_all(szPath, ec);
  }
};

// Realmworks started with the alarms installed from table 104, the server
// clock before every reminder (so each tick compares all 5000 and rings
// none).
struct stAlarmWorld {
  std::unique_ptr<harness::CStandInHost> pHost = std::make_unique<harness::CStandInHost>();
  std::int64_t nNow = 0;

  explicit stAlarmWorld(int nAlarms) {
    // The alarm file is written into the client folder: a temporary one.
    static const stTempFolder s_folder;
    setenv("TZ", "CST-8", 1);
    tzset();
    harness::CStandInHost& host = *pHost;
    host.AddStandIn(keys::kLoginMgr);
    host.Pack<harness::CWorldPack>().ActorMgr().Main().SetAttribute(103, 50);
    harness::CRecordTable& table = host.ResourceMgr().AddTable(activity_tables::kAlarms, 161);
    for (int i = 0; i < nAlarms; ++i) table.AddRow(AlarmRow(i + 1, i % 7));
    nNow = static_cast<std::int64_t>(stDateTime(2026, 12, 28, 9, 0, 0).ToTime());
    Clock().Set(nNow, 0);
    host.Load("Realmworks");
    host.Start();
    host.DeliverMessage(activity_msg::kMsgRoleEntered, std::string(4, '\0'));
    host.Frame(2000);
    host.Frame(2000);
    host.Recorder().Clear();
  }
  harness::CServerTimeStandIn& Clock() { return pHost->Pack<harness::CNetPack>().ServerTime(); }
  void Tick() {
    Clock().Set(nNow, 0);
    pHost->Frame(2000);
    pHost->Recorder().Clear();
  }
};

stAlarmWorld& World(int nAlarms) {
  static stAlarmWorld s_full(kAlarms);
  static stAlarmWorld s_empty(0);
  return nAlarms == 0 ? s_empty : s_full;
}

void BM_AlarmTick1000x5(benchmark::State& state) {
  stAlarmWorld& world = World(kAlarms);
  for (auto _ : state) world.Tick();
  state.counters["comparisons"] = kAlarms * kReminders;
}
BENCHMARK(BM_AlarmTick1000x5);

void BM_FrameWithoutAlarms(benchmark::State& state) {
  stAlarmWorld& world = World(0);
  for (auto _ : state) world.Tick();
}
BENCHMARK(BM_FrameWithoutAlarms);

void BM_Baseline5000DateComparisons(benchmark::State& state) {
  setenv("TZ", "CST-8", 1);
  tzset();
  std::vector<stDateTime> times;
  for (int i = 0; i < kAlarms * kReminders; ++i) times.emplace_back(2026, 12, 28 + i % 7, 23, (i * 10) % 60, 0);
  const stDateTime now(2026, 12, 28, 9, 0, 0);
  for (auto _ : state) {
    int nEarlier = 0;
    for (const stDateTime& t : times) nEarlier += now.IsEarlier(t);
    benchmark::DoNotOptimize(nEarlier);
  }
}
BENCHMARK(BM_Baseline5000DateComparisons);

void BM_Baseline5000SecondComparisons(benchmark::State& state) {
  std::vector<std::int64_t> times;
  for (int i = 0; i < kAlarms * kReminders; ++i) times.push_back(1800000000 + 600 * i);
  std::int64_t nNow = 1700000000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(nNow);
    int nEarlier = 0;
    for (std::int64_t t : times) nEarlier += nNow < t;
    benchmark::DoNotOptimize(nEarlier);
  }
}
BENCHMARK(BM_Baseline5000SecondComparisons);

}  // namespace

BENCHMARK_MAIN();
