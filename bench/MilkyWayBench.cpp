// The Milky-Way's bean field at 1920 x 1080: the layout, and one frame of
// drawing (one coloured draw per bean through the widget's callback), beside
// a baseline in the same run: as many coloured draws made and recorded
// directly on one picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "framework/DateTime.h"
#include "harness/core/LuaHostApi.h"
#include "harness/core/StandInHost.h"
#include "host/libs/ImageLib.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"

namespace {

// The recorder keeps the draws of each frame, so the drawing loops empty it every 64 frames to
// bound its growth. The clear runs with the timer paused, and spacing it out keeps pauses rare.
constexpr int kFramesBetweenClears = 64;

// Holds a host prepared once: modules loaded and started, the event's map and time set, the field
// laid out, and the draws of one frame counted.
struct stMilkyWorld {
  std::unique_ptr<harness::CStandInHost> pHost = std::make_unique<harness::CStandInHost>();
  std::size_t nDrawsPerFrame = 0;

  stMilkyWorld() {
    harness::CStandInHost& host = *pHost;
    // Must precede RunLua below, whose script calls the host functions.
    harness::RegisterLuaHostApi(host.Lua(), &host);
    for (const char* szKey : {keys::kLoginMgr, keys::kItemwise, keys::kMapData, keys::kHuShenTai, keys::kPlaycore}) {
      host.AddStandIn(szKey);
    }
    host.Load("Realmworks");
    host.Start();
    // An evening of the event in map 3.
    const long long nEvening = stDateTime(2026, 8, 14, 20, 0, 0).ToTime();
    std::string strError;
    host.RunLua("host.set_actor{cur_map = 3}; host.set_server_time(" + std::to_string(nEvening) +
                    "); lua_ResizeGame(1920, 1080)",
                "=bench", &strError);
    // A script error is only printed; the benchmarks still run.
    if (!strError.empty()) std::fprintf(stderr, "%s\n", strError.c_str());
    host.Frame(0);
    // Emptied first so that the count below covers exactly one DrawFrame, not what start-up and
    // Frame(0) recorded.
    host.Recorder().Clear();
    DrawFrame();
    nDrawsPerFrame = host.Recorder().Calls("Image", "DrawColored").size();
    host.Recorder().Clear();
  }
  void DrawFrame() {
    // The cell id 1860 in the record matches the one passed to the callback.
    stDrawCellRecord cell{0, 0, 1920, 360, 1860, 0, 0};
    pHost->Callback(UICB_DRAW_CELL, 1860, &cell, 0);
  }
};

// Built on the first call and shared by the benchmarks, which call it before their loops so that
// set-up is not timed.
stMilkyWorld& World() {
  static stMilkyWorld world;
  return world;
}

void BM_MilkyLayout1920x1080(benchmark::State& state) {
  stMilkyWorld& world = World();
  std::string strError;
  for (auto _ : state) world.pHost->RunLua("lua_ResizeGame(1920, 1080)", "=bench", &strError);
}
BENCHMARK(BM_MilkyLayout1920x1080)->Unit(benchmark::kMicrosecond);

void BM_MilkyDrawFrame(benchmark::State& state) {
  stMilkyWorld& world = World();
  int nFrames = 0;
  for (auto _ : state) {
    world.DrawFrame();
    // The increment comes first, so the first clear follows frame 64, not frame 1.
    if (++nFrames % kFramesBetweenClears == 0) {
      state.PauseTiming();
      world.pHost->Recorder().Clear();
      state.ResumeTiming();
    }
  }
  // Counted once in the constructor, not in this loop.
  state.counters["beans"] = static_cast<double>(world.nDrawsPerFrame);
}
BENCHMARK(BM_MilkyDrawFrame)->Unit(benchmark::kMicrosecond);

void BM_BaselineRecordedDraws(benchmark::State& state) {
  stMilkyWorld& world = World();
  IImage* pImage = CreateIImageByPath(&world.pHost->DrawDevice(), "bench.gsa", 0, 0, 0);
  int nFrames = 0;
  for (auto _ : state) {
    // Repeats the counted draws of one field frame, so one iteration here compares with one
    // DrawFrame.
    for (std::size_t i = 0; i < world.nDrawsPerFrame; ++i) pImage->DrawColored(static_cast<int>(i), 0, 0x96FFFFFFu, 0);
    if (++nFrames % kFramesBetweenClears == 0) {
      state.PauseTiming();
      world.pHost->Recorder().Clear();
      state.ResumeTiming();
    }
  }
  if (pImage != nullptr) pImage->Release();
  state.counters["beans"] = static_cast<double>(world.nDrawsPerFrame);
}
BENCHMARK(BM_BaselineRecordedDraws)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
