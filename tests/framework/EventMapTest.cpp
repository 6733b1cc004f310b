// Event maps: which rows a dispatch runs and what it returns, what a
// subscription registers, and the macros a module class uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "framework/kernel.h"
#include "harness/core/EventMgr.h"
#include "harness/core/Recorder.h"

namespace {

// Log of the rows that ran, in order. Row handlers are plain functions with no object to write to,
// so they share this global and g_results; a test must clear the log before each dispatch it
// checks.
std::vector<int> g_ran;
// The value each row handler returns, by row number. Tests change it to decide where a dispatch
// stops.
int g_results[8];

// Each N yields a separate function, so the number logged tells which row ran even when several
// rows have the same class and id.
template <int N>
int Row(IEventListener*, stEvent*) {
  g_ran.push_back(N);
  return g_results[N];
}
using RowHandler = int (*)(IEventListener*, stEvent*);
const RowHandler kRowHandlers[8] = {&Row<0>, &Row<1>, &Row<2>, &Row<3>, &Row<4>, &Row<5>, &Row<6>, &Row<7>};

constexpr int kNullRow = 1000;  // a row whose handler is null

// A row as a test writes it. nResult is what its handler returns, except that kNullRow gives the
// row a null handler.
struct RowSpec {
  int nClass, nId, nResult;
};

// A map built from rows; handler i records i and returns its row's result.
class CMapFixture {
 public:
  // Takes at most eight rows, one for each entry of kRowHandlers. It also overwrites g_results, so
  // the results in force are those of the fixture built last.
  explicit CMapFixture(const std::vector<RowSpec>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const bool bNull = rows[i].nResult == kNullRow;
      m_entries.push_back({rows[i].nClass, rows[i].nId, bNull ? nullptr : kRowHandlers[i]});
      g_results[i] = rows[i].nResult;
    }
    // The null handler marks the end of the table; dispatch and subscription have no row count to
    // go by.
    m_entries.push_back({0, 0, nullptr});
    // Must come after the last push_back, which may move the entries and leave an earlier data()
    // pointer stale. The null first member means no base map.
    m_map = {nullptr, m_entries.data()};
  }
  const stEventMap* Map() const { return &m_map; }

 private:
  std::vector<stEventMapEntry> m_entries;
  stEventMap m_map{};
};

struct DispatchCase {
  const char* szCase;
  std::vector<RowSpec> rows;
  int nClass, nId;
  std::vector<int> ran;
  int nResult;
};

TEST(EventMapDispatch, RunsMatchingRowsInOrderAndReturnsTheLastResult) {
  // A 0 in a row's class or id matches anything. Results 1 and 2 stop the dispatch, others let it
  // go on, and the last handler run supplies the return value, or 0 if none ran. In "only matching
  // rows count", row 0 returns -1, row 1 does not match, row 2 returns 3, and row 3 returns 2 and
  // stops, so row 4 never runs.
  const DispatchCase cases[] = {
      {"a class row gets every server message", {{2700, 0, -1}}, 2700, 22, {0}, -1},
      {"a class row gets every input event", {{501, 0, 5}}, 501, 3, {0}, 5},
      {"0, 0 gets everything", {{0, 0, 4}}, 1234, 5678, {0}, 4},
      {"0 as class matches any class", {{0, 7, 4}}, 9, 7, {0}, 4},
      {"another class is skipped", {{2, 1, 1}}, 3, 1, {}, 0},
      {"another id is skipped", {{2, 1, 1}}, 2, 4, {}, 0},
      {"no match calls nothing", {{2, 1, 1}, {2700, 0, 1}}, 3100, 9, {}, 0},
      {"two equal rows both run", {{2, 1, 0}, {2, 1, 0}}, 2, 1, {0, 1}, 0},
      {"1 stops", {{2, 1, 1}, {2, 1, 0}}, 2, 1, {0}, 1},
      {"2 stops", {{2, 1, 2}, {2, 0, 0}}, 2, 1, {0}, 2},
      {"-1 goes on and a later 0 is the result", {{2, 1, -1}, {2, 1, 0}}, 2, 1, {0, 1}, 0},
      {"3 goes on", {{2, 1, 3}, {0, 0, 7}}, 2, 1, {0, 1}, 7},
      {"only matching rows count", {{2, 1, -1}, {3, 3, 1}, {2, 0, 3}, {2, 1, 2}, {2, 1, 0}}, 2, 1, {0, 2, 3}, 2},
      {"a first null row ends the table", {{0, 0, kNullRow}, {0, 0, 1}}, 2, 1, {}, 0},
      {"rows after a null row are never reached", {{2, 1, 0}, {0, 0, kNullRow}, {2, 1, 1}}, 2, 1, {0}, 0},
      {"an empty table", {}, 2, 1, {}, 0},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.szCase);
    CMapFixture fixture(c.rows);
    g_ran.clear();
    stEvent event;
    event.nClass = c.nClass;
    event.nId = c.nId;
    // A null listener will do, since the Row handlers ignore it.
    EXPECT_EQ(DispatchEventMap(fixture.Map(), nullptr, &event), c.nResult);
    EXPECT_EQ(g_ran, c.ran);
  }
}

TEST(EventMapDispatch, MissingMapTableOrEventDispatchesNothing) {
  // Its single row matches every event, so an event let through by mistake would show in g_ran.
  CMapFixture fixture({{0, 0, 1}});
  const stEventMap noTable = {nullptr, nullptr};
  stEvent event;
  g_ran.clear();
  EXPECT_EQ(DispatchEventMap(nullptr, nullptr, &event), 0);
  EXPECT_EQ(DispatchEventMap(&noTable, nullptr, &event), 0);
  EXPECT_EQ(DispatchEventMap(fixture.Map(), nullptr, nullptr), 0);
  EXPECT_TRUE(g_ran.empty());
}

// Tables of static storage, as the macros build them (the end row last and
// only there), with their index.
constexpr stEventMapEntry kMixedRows[] = {{2, 1, &Row<0>},     {2700, 0, &Row<1>}, {2, 1, &Row<2>},
                                          {2700, 22, &Row<3>}, {0, 0, &Row<4>},    {501, 0, &Row<5>},
                                          {2700, 22, &Row<6>}, {3, 7, &Row<7>},    {0, 0, nullptr}};
constexpr stEventMapEntry kNegativeRows[] = {
    {-1, -1, &Row<0>}, {-1, 0, &Row<1>}, {5, -3, &Row<2>}, {0, 0, &Row<3>}, {5, -3, &Row<4>}, {0, 0, nullptr}};
constexpr stEventMapEntry kNoRows[] = {{0, 0, nullptr}};
// A row (0, id): matched by id across classes, so the table is walked.
constexpr stEventMapEntry kIdAcrossClasses[] = {{0, 7, &Row<0>}, {2, 1, &Row<1>}, {2, 0, &Row<2>}, {0, 0, nullptr}};

// Each table gets its own map with an index built at compile time. The table is a reference
// template argument, which requires static storage, and the static map keeps the returned pointer
// valid.
template <const auto& kTable>
const stEventMap* IndexedMap() {
  static constexpr stEventMap s_map = {nullptr, kTable, &eventmap_index::TIndexOf<kTable>::kIndex};
  return &s_map;
}

// Checks the indexed dispatch against WalkEventMap, in both result and rows run. The index has to
// merge exact, class and catch-all rows back into table order: in kMixedRows, event (2700, 22)
// runs rows 1, 3, 4 and 6 when none of them stops.
TEST(EventMapDispatch, TheIndexRunsWhatTheWalkRuns) {
  const struct {
    const char* szCase;
    const stEventMap* pMap;
    bool bWalks;
  } maps[] = {
      {"exact, class and any rows, repeated", IndexedMap<kMixedRows>(), false},
      {"negative classes and ids", IndexedMap<kNegativeRows>(), false},
      {"no rows", IndexedMap<kNoRows>(), false},
      {"a row (0, id)", IndexedMap<kIdAcrossClasses>(), true},
  };
  // The values include classes and ids that no table names, such as 9 and 99, so events reached
  // only by wildcard rows, or by none, are compared too.
  const int classes[] = {0, 2, 3, 5, 9, 501, 2700, -1};
  const int ids[] = {0, 1, 4, 7, 22, 99, -1, -3};
  // Every row runs; early rows stop; late rows stop.
  const int results[][8] = {{0, 0, 0, 0, 0, 0, 0, 0}, {-1, 3, 1, 0, 2, 2, 0, 0}, {0, -1, 0, 2, 0, 0, 1, 0}};
  for (const auto& m : maps) {
    SCOPED_TRACE(m.szCase);
    // Shows which path is being tested: only the table with a (0, id) row falls back to walking.
    EXPECT_EQ(m.pMap->pIndex->bWalk, m.bWalks);
    for (const auto& rowResults : results) {
      std::copy(std::begin(rowResults), std::end(rowResults), g_results);
      for (int nClass : classes) {
        for (int nId : ids) {
          SCOPED_TRACE(std::to_string(nClass) + ", " + std::to_string(nId));
          stEvent event;
          event.nClass = nClass;
          event.nId = nId;
          g_ran.clear();
          const int nIndexed = DispatchEventMap(m.pMap, nullptr, &event);
          // Copied because the second run logs to the same vector, which is cleared first.
          const std::vector<int> ranIndexed = g_ran;
          g_ran.clear();
          EXPECT_EQ(nIndexed, WalkEventMap(m.pMap, nullptr, &event));
          EXPECT_EQ(ranIndexed, g_ran);
        }
      }
    }
  }
}

// Two classes whose maps use the module macros; the derived map links to
// the base map.
class IMapProbe : public IModule {};

class CBaseProbe : public TModuleHelper<IMapProbe>, public IEventListener {
  MV_DECLARE_EVENT_MAP()

 public:
  // Logs 100, which differs from the marker values the derived handlers log, and returns 1, a
  // result that stops a dispatch.
  int OnBase(stEvent*) {
    g_ran.push_back(100);
    return 1;
  }
};
MV_BEGIN_EVENT_MAP(CBaseProbe)
  MV_EVENT(9, 9, &CBaseProbe::OnBase)
  MV_EVENT(2, 4, &CBaseProbe::OnBase)
MV_END_EVENT_MAP()

class CDerivedProbe : public CBaseProbe {
  MV_DECLARE_EVENT_MAP()

 public:
  // Returns the event's parameter, so a test can choose whether the dispatch stops here. Logging
  // the member m_nMarker shows that the handler ran on the intended object.
  int OnInit(stEvent* pEvent) {
    g_ran.push_back(m_nMarker);
    return static_cast<int>(pEvent->nParam1);
  }
  int OnAnyInput(stEvent*) {
    g_ran.push_back(m_nMarker + 1);
    return 0;
  }
  int m_nMarker = 10;
};
// The row (2, 1) appears twice and both count: dispatch runs it twice and subscription registers
// it twice.
MV_BEGIN_EVENT_MAP(CDerivedProbe)
  MV_EVENT(2, 1, &CDerivedProbe::OnInit)
  MV_EVENT(501, 0, &CDerivedProbe::OnAnyInput)
  MV_EVENT(2, 1, &CDerivedProbe::OnInit)
MV_END_EVENT_MAP_WITH_BASE(CBaseProbe)

struct Registered {
  int nClass, nId, nModuleId;
  bool operator==(const Registered& o) const {
    return nClass == o.nClass && nId == o.nId && nModuleId == o.nModuleId;
  }
};

// Turns the manager's registrations into comparable triples, keeping their order, and checks on
// the way that each one belongs to the given listener.
std::vector<Registered> Rows(const harness::CEventMgr& mgr, IEventListener* pListener) {
  std::vector<Registered> rows;
  for (const auto& reg : mgr.Registrations()) {
    EXPECT_EQ(reg.pListener, pListener);
    rows.push_back({reg.nClass, reg.nId, reg.nModuleId});
  }
  return rows;
}

// Subscribing registers the class's own three rows first, then the two of the linked base map. The
// module id is the one held at the moment of the call, so the same probe registers with -1 first
// and with 12 after SetId.
TEST(EventMapSubscription, FollowsTheBaseLinkWithTheCurrentModuleId) {
  harness::CRecorder recorder;
  harness::CEventMgr mgr(recorder);
  CDerivedProbe probe;
  probe.Init(nullptr, nullptr);

  // Before the host gives an id every row carries -1.
  EXPECT_EQ(probe.SubscribeEvents(&mgr), 0);
  EXPECT_EQ(Rows(mgr, &probe), (std::vector<Registered>{{2, 1, -1}, {501, 0, -1}, {2, 1, -1}, {9, 9, -1}, {2, 4, -1}}));
  EXPECT_EQ(probe.UnsubscribeEvents(&mgr), 0);
  EXPECT_TRUE(mgr.Registrations().empty());

  probe.SetId(12);
  probe.SubscribeEvents(&mgr);
  EXPECT_EQ(Rows(mgr, &probe), (std::vector<Registered>{{2, 1, 12}, {501, 0, 12}, {2, 1, 12}, {9, 9, 12}, {2, 4, 12}}));
  probe.UnsubscribeEvents(&mgr);
  EXPECT_TRUE(mgr.Registrations().empty());
  // Five rows removed in each of two rounds; a repeated row is removed as often as it was added.
  EXPECT_EQ(recorder.Count("EventMgr", "RemoveListener"), 10u);
}

TEST(EventMapSubscription, WithoutManagerOrListenerNothingIsRegistered) {
  harness::CRecorder recorder;
  harness::CEventMgr mgr(recorder);
  CDerivedProbe probe;
  EXPECT_EQ(probe.SubscribeEvents(nullptr), -1);
  EXPECT_EQ(probe.UnsubscribeEvents(nullptr), -1);
  EXPECT_EQ(SubscribeEventMap(CDerivedProbe::GetThisEventMap(), nullptr, &mgr, 1), -1);
  EXPECT_EQ(UnsubscribeEventMap(CDerivedProbe::GetThisEventMap(), nullptr, &mgr, 1), -1);
  // The null first row ends the table, so (2, 4) is never registered. An empty table is no error:
  // the call returns 0, whereas a missing manager or listener gives -1.
  CMapFixture nullFirst({{2, 1, kNullRow}, {2, 4, 0}});
  EXPECT_EQ(SubscribeEventMap(nullFirst.Map(), &probe, &mgr, 1), 0);
  EXPECT_TRUE(mgr.Registrations().empty());
  EXPECT_EQ(recorder.Count("EventMgr", "AddListener"), 0u);
}

// Dispatch does not follow the base link, although subscription does: event (9, 9) is registered
// for a derived probe, but its dispatch finds no row and returns 0.
TEST(EventMapMacros, DispatchCallsMembersOfTheClassOwnMapOnly) {
  CDerivedProbe probe;
  // Differs from the default 10, so 50 and 51 in the log can only come from this object.
  probe.m_nMarker = 50;
  const struct {
    const char* szCase;
    int nClass, nId;
    EventParam p1;
    std::vector<int> ran;
    int nResult;
  } cases[] = {
      {"both init rows, parameter as result", 2, 1, 0, {50, 50}, 0},
      {"the first init row stops with 2", 2, 1, 2, {50}, 2},
      {"a row of the base map is not dispatched", 9, 9, 0, {}, 0},
      {"an input event", 501, 77, 0, {51}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    g_ran.clear();
    stEvent event;
    event.nClass = c.nClass;
    event.nId = c.nId;
    event.nParam1 = c.p1;
    // Called through the listener interface, so the object's own class decides which map is used.
    EXPECT_EQ(static_cast<IEventListener&>(probe).DispatchEvent(&event), c.nResult);
    EXPECT_EQ(g_ran, c.ran);
  }
  // The base class dispatches its own map.
  g_ran.clear();
  CBaseProbe base;
  stEvent event;
  event.nClass = 9;
  event.nId = 9;
  EXPECT_EQ(static_cast<IEventListener&>(base).DispatchEvent(&event), 1);
  EXPECT_EQ(g_ran, (std::vector<int>{100}));
}

}  // namespace
