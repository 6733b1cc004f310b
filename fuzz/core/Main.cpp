// mistvale-fuzz-<Name>: the seeded drivers of one deliverable.
//   --list                     the passes, and what the modules registered
//   --surface S                script, messages, events, callbacks, files,
//                              custom (every surface of the target's own),
//                              or a custom surface's name; default: all
//   --state NAME               one client state; default: every state
//   --seed N                   default 1
//   --seconds X                per pass (a surface in a state), default 2
//   --segment K                only segment K of each pass (as a finding
//                              prints it), whatever the time
//   --verbose                  every case as it runs
//   --hang-ms N                a case that runs longer is a finding (20000)
// A pass runs segments of kSegmentCases cases, each on a fresh session
// seeded from (seed, surface, state, segment): a segment gives the same
// cases alone as within a whole run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/core/Surfaces.h"
#include "fuzz/core/Values.h"

namespace {

constexpr int kSegmentCases = 1000;

struct stOptions {
  std::string strSurface = "all";
  std::string strState;
  std::uint64_t nSeed = 1;
  double dSeconds = 2;
  long nSegment = -1;
  bool bVerbose = false;
  bool bList = false;
};

struct stPass {
  std::string strSurface;      // generic name, or the custom's name
  const fuzz::stSurface* pGeneric = nullptr;
  const fuzz::stCustom* pCustom = nullptr;
  const fuzz::stState* pState = nullptr;
};

bool Parse(int argc, char** argv, stOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--list") {
      o.bList = true;
    } else if (a == "--verbose") {
      o.bVerbose = true;
    } else if ((a == "--surface") && (v = value())) {
      o.strSurface = v;
    } else if (a == "--state" && (v = value())) {
      o.strState = v;
    } else if (a == "--seed" && (v = value())) {
      o.nSeed = std::strtoull(v, nullptr, 10);
    } else if (a == "--seconds" && (v = value())) {
      o.dSeconds = std::strtod(v, nullptr);
    } else if (a == "--segment" && (v = value())) {
      o.nSegment = std::strtol(v, nullptr, 10);
    } else if (a == "--hang-ms" && (v = value())) {
      fuzz::SetHangLimit(static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10)));
    } else {
      std::fprintf(stderr, "fuzz: unknown argument %s (see fuzz/README.md)\n", a.c_str());
      return false;
    }
  }
  return true;
}

std::vector<stPass> Passes(const fuzz::stTarget& target, const stOptions& o) {
  std::vector<stPass> passes;
  for (const fuzz::stSurface& surface : fuzz::Surfaces()) {
    if (o.strSurface != "all" && o.strSurface != surface.szName) continue;
    for (const fuzz::stState& state : target.states) {
      if (!o.strState.empty() && o.strState != state.strName) continue;
      passes.push_back({surface.szName, &surface, nullptr, &state});
      if (!surface.bEveryState && o.strState.empty()) break;
    }
  }
  for (const fuzz::stCustom& custom : target.customs) {
    if (o.strSurface != "all" && o.strSurface != "custom" && o.strSurface != custom.strName) continue;
    const fuzz::stState* pState = &target.states.front();
    for (const fuzz::stState& state : target.states) {
      if (o.strState == state.strName) pState = &state;
    }
    passes.push_back({custom.strName, nullptr, &custom, pState});
  }
  return passes;
}

std::string Repro(const char* szProgram, const stPass& pass, const stOptions& o, long nSegment) {
  return std::string(szProgram) + " --surface " + pass.strSurface + " --state " + pass.pState->strName +
         " --seed " + std::to_string(o.nSeed) + " --segment " + std::to_string(nSegment);
}

// One pass; false when the target leaves something of it undescribed.
bool RunPass(const fuzz::stTarget& target, const stPass& pass, const stOptions& o, const char* szProgram) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.dSeconds));
  long nCases = 0, nSegments = 0;
  for (long k = o.nSegment >= 0 ? o.nSegment : 0;; ++k) {
    const std::uint64_t nSeed =
        fuzz::CRandom::Mix(o.nSeed, target.strDeliverable + "/" + pass.strSurface + "/" + pass.pState->strName + "/" +
                                        std::to_string(k));
    fuzz::CSession session(target, *pass.pState, nSeed, Repro(szProgram, pass, o, k), o.bVerbose);
    if (!session.Begin()) return false;
    if (k == (o.nSegment >= 0 ? o.nSegment : 0) && pass.pGeneric != nullptr) {
      const std::vector<std::string> gaps = pass.pGeneric->gaps(session);
      for (const std::string& gap : gaps) std::fprintf(stderr, "fuzz gap: %s\n", gap.c_str());
      if (!gaps.empty()) return false;
    }
    if (pass.pCustom != nullptr && pass.pCustom->setUp) pass.pCustom->setUp(session);
    for (int i = 0; i < kSegmentCases && (o.nSegment >= 0 || Clock::now() < deadline); ++i) {
      if (pass.pGeneric != nullptr) {
        pass.pGeneric->run(session);
      } else {
        session.Describe(pass.strSurface);
        pass.pCustom->run(session);
      }
      session.Check();
      // Time passes between cases now and then: updates and posted events.
      fuzz::CRandom& rng = session.Rng();
      if (rng.Chance(15)) {
        const std::uint32_t nMs = rng.Pick(std::vector<std::uint32_t>{1, 16, 16, 1000, 5001, 30001, 120000});
        session.Describe("frame of " + std::to_string(nMs) + " ms");
        session.Frames(nMs);
        session.Check();
      }
      ++nCases;
    }
    if (pass.pCustom != nullptr && pass.pCustom->tearDown) pass.pCustom->tearDown(session);
    ++nSegments;
    if (o.nSegment >= 0 || Clock::now() >= deadline) break;
  }
  std::printf("fuzz %s %s in %s: %ld cases, %ld segments\n", target.strDeliverable.c_str(), pass.strSurface.c_str(),
              pass.pState->strName.c_str(), nCases, nSegments);
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  stOptions options;
  if (!Parse(argc, argv, options)) return 2;
  const fuzz::stTarget target = fuzz::DescribeTarget();
  if (target.states.empty()) {
    std::fprintf(stderr, "fuzz: the target names no client state\n");
    return 2;
  }
  const std::vector<stPass> passes = Passes(target, options);
  if (passes.empty() && options.strSurface == "custom") {
    std::printf("fuzz %s: no surfaces of its own\n", target.strDeliverable.c_str());
    return 0;
  }
  if (passes.empty()) {
    std::fprintf(stderr, "fuzz: no pass matches --surface %s --state %s\n", options.strSurface.c_str(),
                 options.strState.c_str());
    return 2;
  }
  if (options.bList) {
    for (const stPass& pass : passes) std::printf("%s %s\n", pass.strSurface.c_str(), pass.pState->strName.c_str());
    fuzz::CSession session(target, target.states.front(), 1, "", false);
    if (!session.Begin()) return 1;
    const fuzz::stSurfaceMap& found = session.Surfaces();
    std::printf("script functions: %zu, callbacks: %zu, listeners: %zu, replies: %zu, files: %zu\n",
                found.scriptFuncs.size(), found.callbacks.size(), found.listeners.size(), target.replies.size(),
                target.files.size());
    return 0;
  }
  int nFailed = 0;
  for (const stPass& pass : passes) {
    if (!RunPass(target, pass, options, argv[0])) ++nFailed;
  }
  return nFailed == 0 ? 0 : 1;
}
