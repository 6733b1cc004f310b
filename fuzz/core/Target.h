#pragma once
// What a deliverable tells the drivers about its surfaces. Everything the
// drivers can find by themselves they find at run time: the script
// functions and UI callbacks the modules register, the events they
// subscribe. The target adds what cannot be seen from outside: how to put
// the client into each state, the record each handled event carries (from
// protocol/), well-formed samples worth mutating, the files the modules
// read and how to make them read one, and surfaces of its own (peers,
// component-level drivers).
//
// One file per deliverable, fuzz/targets/<Name>.cpp:
//   MV_FUZZ_TARGET() {
//     fuzz::stTarget t("Logonry");
//     t.AddReplies(login_msg::kReplySizes);
//     t.AddState("login", [](fuzz::CSession& s) { ... });
//     ...
//     return t;
//   }
// and one line in fuzz/CMakeLists.txt: mistvale_fuzz_target(Logonry ...).
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fuzz/core/Random.h"
#include "protocol/RequestSizes.h"

namespace fuzz {

class CSession;
using Step = std::function<void(CSession&)>;
using Maker = std::function<std::string(CRandom&)>;

// A client state: entered after the deliverable is loaded and started.
struct stState {
  std::string strName;
  Step enter;
};

// An event of a class other than 2700 that a module subscribes: which
// parameter (1 to 4) points to a record of how many bytes (0: all four are
// plain values). A row with a reason in szSkip is not fed.
struct stEventShape {
  int nClass = 0;
  int nId = 0;
  int nRecordParam = 0;
  std::size_t nRecordBytes = 0;
  const char* szSkip = nullptr;
};

// A file of the client folder a module reads: a well-formed content the
// driver mutates, and the step that makes the module read it again.
struct stFile {
  std::string strPath;
  Maker seed;
  Step read;
};

// A surface of the deliverable's own: one case per call of run, after
// set_up once per pass (both get the session, whose Rng() drives them).
struct stCustom {
  std::string strName;
  Step run;
  Step setUp;
  Step tearDown;
};

struct stTarget {
  explicit stTarget(std::string strName) : strDeliverable(std::move(strName)) {}

  template <std::size_t N>
  stTarget& AddReplies(const protocol::stReplySize (&rows)[N]) {
    replies.insert(replies.end(), rows, rows + N);
    return *this;
  }
  stTarget& AddState(std::string strName, Step enter) {
    states.push_back({std::move(strName), std::move(enter)});
    return *this;
  }
  stTarget& AddEvent(const stEventShape& shape) {
    events.push_back(shape);
    return *this;
  }
  stTarget& AddSample(int nMsgNo, Maker make) {
    samples[nMsgNo].push_back(std::move(make));
    return *this;
  }
  stTarget& AddCount(int nMsgNo, std::size_t nOffset, int nWidth, int nMax) {
    counts[nMsgNo].push_back({nOffset, nWidth, nMax});
    return *this;
  }
  // The arguments a script function reads, one letter each: p a path of
  // the client folder, t a text, n a number, b a boolean, T a table, a
  // anything. Most calls of that function then follow the shape.
  stTarget& AddScriptShape(std::string strFunction, std::string strShape) {
    scriptShapes[std::move(strFunction)] = std::move(strShape);
    return *this;
  }
  stTarget& AddFile(std::string strPath, Maker seed, Step read) {
    files.push_back({std::move(strPath), std::move(seed), std::move(read)});
    return *this;
  }
  stTarget& AddCustom(std::string strName, Step run, Step setUp = {}, Step tearDown = {}) {
    customs.push_back({std::move(strName), std::move(run), std::move(setUp), std::move(tearDown)});
    return *this;
  }

  std::string strDeliverable;           // the manifest's name
  Step prepare;                         // before the load: stand-ins, tables, files
  std::vector<stState> states;          // the first one is the client as it starts
  std::vector<protocol::stReplySize> replies;
  std::map<int, std::vector<Maker>> samples;  // well-formed bodies by message number
  std::map<int, std::vector<stCountField>> counts;
  std::vector<stEventShape> events;
  std::map<std::string, std::string> scriptShapes;
  std::vector<stFile> files;
  std::vector<stCustom> customs;
};

// Defined by the deliverable's file through MV_FUZZ_TARGET.
stTarget DescribeTarget();

}  // namespace fuzz

#define MV_FUZZ_TARGET() fuzz::stTarget fuzz::DescribeTarget()
