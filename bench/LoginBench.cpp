// The login manager's hot paths beside their baselines: SendMsg (which
// looks the network module up on every call) beside a memcpy of the bytes
// it hands over; the IP location bisection over a full
// table beside a linear scan; the manager's start with a location file of
// 0 or 1000 records beside copying those records (the heap the start keeps
// is reported as "heap_kb"); the crash filter's re-installation beside the
// system calls it needs to see that nothing changed.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <signal.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "contracts/Logonry.h"
#include "harness/core/StandInHost.h"
#include "harness/core/StandInModule.h"
#include "host/net/NetEngine.h"
#include "host/net/Sync.h"
#include "login/crash/CrashReport.h"
#include "login/manager/LoginTexts.h"
#include "login/manager/IpLocations.h"
#include "platform/Files.h"
#include "protocol/Keys.h"
#include "tests/support/TempClientFolder.h"

extern "C" IModule* CreateLoginMgr(IKernel* pKernel, IModuleMgr* pOwner, const char* szName);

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

// The bytes SendMsg hands over.
constexpr int kSentBytes = 10000;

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
    pLogin = ModuleAs<ILoginMgr>(host.Module("LoginMgr"));
    // Last: nothing after this may turn recording back on.
    host.ModuleMgr().SetQuiet(true);
  }
};

void BM_SendMsg(benchmark::State& state) {
  LoadedLogin login;
  for (auto _ : state) benchmark::DoNotOptimize(login.pLogin->SendMsg(15, kSentBytes, false, false));
  state.counters["recorded"] = static_cast<double>(login.host.Recorder().Count("ModuleMgr", "FindModule"));
}
BENCHMARK(BM_SendMsg);

// The least a send of the buffer can cost: its bytes copied once.
void BM_BaselineMemcpySentBytes(benchmark::State& state) {
  std::vector<char> from(kSentBytes, 'x'), to(kSentBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kSentBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BaselineMemcpySentBytes);

std::vector<unsigned char> IpTable(int nRecords) {
  std::vector<unsigned char> table(static_cast<std::size_t>(nRecords) * kIpRecordSize, 0);
  for (int i = 0; i < nRecords; ++i) {
    const std::uint32_t nFirst = static_cast<std::uint32_t>(i) * 1000, nLast = nFirst + 499;
    for (int b = 0; b < 4; ++b) {
      table[static_cast<std::size_t>(i) * kIpRecordSize + b] = static_cast<unsigned char>(nFirst >> (8 * b));
      table[static_cast<std::size_t>(i) * kIpRecordSize + 4 + b] = static_cast<unsigned char>(nLast >> (8 * b));
    }
  }
  return table;
}

void BM_IpBisection(benchmark::State& state) {
  const auto table = IpTable(kIpRecordsMax);
  std::uint32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindIpRecord(table.data(), kIpRecordsMax, n));
    n = (n + 7919 * 13) % (kIpRecordsMax * 1000u);
  }
}
BENCHMARK(BM_IpBisection);

void BM_IpLinearScan(benchmark::State& state) {
  const auto table = IpTable(kIpRecordsMax);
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

// The login manager alone, started in a fresh host per iteration, with a
// location file of range(0) records (none: no file).
void BM_LoginMgrStart(benchmark::State& state) {
  const int nRecords = static_cast<int>(state.range(0));
  testsupport::CTempClientFolder folder;
  if (nRecords > 0) {
    std::string file(4, '\0');
    for (int b = 0; b < 4; ++b) file[static_cast<std::size_t>(b)] = static_cast<char>(nRecords >> (8 * b));
    const std::vector<unsigned char> table = IpTable(nRecords);
    file.append(table.begin(), table.end());
    platform::WriteFileAtomic(UnscrambleText(login_texts::kIpLocationFile), file.data(), file.size());
  }
  double dHeapBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pHost = std::make_unique<harness::CStandInHost>();
    IModule* pModule = CreateLoginMgr(&pHost->Kernel(), &pHost->ModuleMgr(), "LoginMgr");
    pHost->ModuleMgr().AddModule(pModule, "LoginMgr", {"LoginMgr"});
    pHost->Recorder().Clear();
    const std::size_t nBefore = mallinfo2().uordblks;
    state.ResumeTiming();
    pHost->Start();
    state.PauseTiming();
    dHeapBytes += static_cast<double>(mallinfo2().uordblks - nBefore);
    pHost.reset();
    state.ResumeTiming();
  }
  state.counters["heap_kb"] = dHeapBytes / 1024.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoginMgrStart)->ArgName("records")->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The least holding the table can cost: its records copied into a buffer
// of their size.
void BM_BaselineCopyIpRecords(benchmark::State& state) {
  const std::vector<unsigned char> file = IpTable(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<unsigned char> records(file.size());
    if (!file.empty()) std::memcpy(records.data(), file.data(), file.size());
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_BaselineCopyIpRecords)->ArgName("records")->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The crash filter as the login manager re-installs it every third update,
// on the thread that installed it, with nothing changed.
void BM_CrashFilter(benchmark::State& state) {
  InstallCrashHandler("/tmp/liveupdate.exe", 0, 0, 0);
  for (auto _ : state) CrashFilter();
}
BENCHMARK(BM_CrashFilter);

// What the filter must ask the system to see that nothing changed: the four
// signal actions and the alternate stack.
void BM_BaselineSignalQueries(benchmark::State& state) {
  const int signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
  for (auto _ : state) {
    for (int nSignal : signals) {
      struct sigaction current;
      benchmark::DoNotOptimize(sigaction(nSignal, nullptr, &current));
    }
    stack_t current;
    benchmark::DoNotOptimize(sigaltstack(nullptr, &current));
  }
}
BENCHMARK(BM_BaselineSignalQueries);
}  // namespace

BENCHMARK_MAIN();
