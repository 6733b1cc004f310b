// SendMsg (which looks the network module up on every call) beside a
// direct call of the network module, and the IP location bisection over a
// full table beside a linear scan.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "harness/core/StandInHost.h"
#include "harness/core/StandInModule.h"
#include "protocol/Keys.h"
#include "contracts/Logonry.h"
#include "host/net/NetEngine.h"
#include "host/net/Sync.h"
#include "login/manager/IpLocations.h"
#include "tests/support/TempClientFolder.h"

namespace {
// Network and time modules that record nothing, so the path itself is measured.
class CQuietNet : public harness::TStandInModule<INetEngine> {
 public:
  int SendRaw(int, int, const void* p, int, int, int) override { return p != nullptr ? 0 : -1; }
  int SendNoConn(int, const void*, int, int, int) override { return 0; }
  int SendAlt(int, int, const void*, int, int, int) override { return 0; }
  int SendAltNoConn(int, const void*, int, int, int) override { return 0; }
  int GetMs() override { return 0; }
  int SetOption(int, int) override { return 0; }
  void SetKeepAliveMsg(int) override {}
  void OnReEnter() override {}
  void SetEntrySwitch(int) override {}
};
class CQuietSync : public harness::TStandInModule<ISync> {
 public:
  int GetServerTime(std::int64_t* s, std::int64_t* u, int) override {
    *s = 1;
    *u = 2;
    return 0;
  }
  void Reset() override {}
  void MarkSend(unsigned) override {}
  void SetServerSeconds(std::int64_t) override {}
  void Normalize(std::int64_t*, std::int64_t*) override {}
};

struct LoadedLogin {
  testsupport::CTempClientFolder folder;
  harness::CStandInHost host;
  CQuietNet net;
  CQuietSync sync;
  ILoginMgr* pLogin = nullptr;
  LoadedLogin() {
    host.ModuleMgr().RegisterKey(keys::kNetEngine, &net);
    host.ModuleMgr().RegisterKey(keys::kSync, &sync);
    host.Load("Logonry");
    host.Start();
    host.ModuleMgr().SetQuiet(true);
    pLogin = ModuleAs<ILoginMgr>(host.Module("LoginMgr"));
  }
};

void BM_SendMsg(benchmark::State& state) {
  LoadedLogin login;
  for (auto _ : state) benchmark::DoNotOptimize(login.pLogin->SendMsg(15, 10000, false, false));
}
BENCHMARK(BM_SendMsg);

void BM_DirectSend(benchmark::State& state) {
  LoadedLogin login;
  INetEngine* pNet = &login.net;
  ISync* pSync = &login.sync;
  char* pBuffer = login.pLogin->GetMsgBuffer();
  // Calls through the interfaces, as a module holding the pointers would.
  benchmark::DoNotOptimize(pNet);
  benchmark::DoNotOptimize(pSync);
  for (auto _ : state) {
    std::int64_t s = 0, u = 0;
    pSync->GetServerTime(&s, &u, 1);
    benchmark::DoNotOptimize(pNet->SendRaw(0, 15, pBuffer, 10000, static_cast<int>(s), static_cast<int>(u)));
    pSync->MarkSend(0);
  }
}
BENCHMARK(BM_DirectSend);

std::vector<unsigned char> FullTable() {
  std::vector<unsigned char> table(static_cast<std::size_t>(kIpRecordsMax) * kIpRecordSize, 0);
  for (int i = 0; i < kIpRecordsMax; ++i) {
    const std::uint32_t nFirst = static_cast<std::uint32_t>(i) * 1000, nLast = nFirst + 499;
    for (int b = 0; b < 4; ++b) {
      table[static_cast<std::size_t>(i) * kIpRecordSize + b] = static_cast<unsigned char>(nFirst >> (8 * b));
      table[static_cast<std::size_t>(i) * kIpRecordSize + 4 + b] = static_cast<unsigned char>(nLast >> (8 * b));
    }
  }
  return table;
}

void BM_IpBisection(benchmark::State& state) {
  const auto table = FullTable();
  std::uint32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindIpRecord(table.data(), kIpRecordsMax, n));
    n = (n + 7919 * 13) % (kIpRecordsMax * 1000u);
  }
}
BENCHMARK(BM_IpBisection);

void BM_IpLinearScan(benchmark::State& state) {
  const auto table = FullTable();
  std::uint32_t n = 0;
  for (auto _ : state) {
    int nFound = -1;
    for (int i = 0; i < kIpRecordsMax && nFound < 0; ++i) {
      std::uint32_t f, l;
      std::memcpy(&f, &table[static_cast<std::size_t>(i) * kIpRecordSize], 4);
      std::memcpy(&l, &table[static_cast<std::size_t>(i) * kIpRecordSize + 4], 4);
      if (n >= f && n <= l) nFound = i;
    }
    benchmark::DoNotOptimize(nFound);
    n = (n + 7919 * 13) % (kIpRecordsMax * 1000u);
  }
}
BENCHMARK(BM_IpLinearScan);
}  // namespace

BENCHMARK_MAIN();
