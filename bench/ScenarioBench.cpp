// A scenario's frames: 10,000 frames of 16 ms in the game state with the
// login and game-logic plug-ins loaded and started, beside the same frames
// of a host with nothing loaded. "Time" is the cost of one frame.
#include <benchmark/benchmark.h>

#include <string>

#include "harness/core/StandInHost.h"
#include "protocol/Keys.h"
#include "tests/support/TempClientFolder.h"

namespace {

constexpr int kFrames = 10000;
constexpr std::uint32_t kFrameMs = 16;

void BM_GameStateFrame(benchmark::State& state) {
  testsupport::CTempClientFolder folder;
  harness::CStandInHost host;
  host.AddStandIn(keys::kMapData);
  host.ModuleMgr().SetState(std::string("stateGame"));
  const int nLoaded = host.Load("Logonry") + host.Load("Playcore");
  host.Start();
  host.Recorder().Clear();
  for (auto _ : state) host.Frame(kFrameMs);
  state.counters["modules"] = nLoaded;
  state.counters["recorded"] = static_cast<double>(host.Recorder().Calls().size());
}
BENCHMARK(BM_GameStateFrame)->Iterations(kFrames);

void BM_BaselineEmptyFrame(benchmark::State& state) {
  testsupport::CTempClientFolder folder;
  harness::CStandInHost host;
  host.ModuleMgr().SetState(std::string("stateGame"));
  for (auto _ : state) host.Frame(kFrameMs);
}
BENCHMARK(BM_BaselineEmptyFrame)->Iterations(kFrames);

}  // namespace

BENCHMARK_MAIN();
