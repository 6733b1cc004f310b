// Event delivery: the test plug-in's rows through the real loader, the post
// queue, and the stand-in event manager with listeners of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "harness/core/EventMgr.h"
#include "harness/core/Recorder.h"
#include "tests/support/HostTest.h"

namespace {

class Dispatch : public testsupport::HostTest {};

// The plain module answers (5000, any id) with p1 and then (5000, 7) with p2.
TEST_F(Dispatch, ThePluginRowsRunAsTheirResultsSay) {
  LoadAndStart("TestPlugin");
  const struct {
    const char* szCase;
    int nClass, nId;
    EventParam p1, p2;
    std::vector<std::string> ran;
    int nResult;
  } cases[] = {
      {"both rows, the last result", 5000, 7, 0, 4, {"any", "seven"}, 4},
      {"1 stops", 5000, 7, 1, 4, {"any"}, 1},
      {"2 stops", 5000, 7, 2, 4, {"any"}, 2},
      {"-1 goes on", 5000, 7, -1, 0, {"any", "seven"}, 0},
      {"3 goes on", 5000, 7, 3, -1, {"any", "seven"}, -1},
      {"any id of the class", 5000, 8, 5, 4, {"any"}, 5},
      {"another class", 5001, 7, 1, 1, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().Recorder().Clear();
    EXPECT_EQ(Host().SendEvent(c.nClass, c.nId, c.p1, c.p2), c.nResult);
    EXPECT_EQ(LogTexts("Test"), c.ran);
  }
}

TEST_F(Dispatch, AStopResultStopsOnlyTheModuleThatGaveIt) {
  LoadAndStart("TestPlugin");
  LoadAndStart("TestPlugin2");
  Host().Recorder().Clear();
  EXPECT_EQ(Host().SendEvent(5000, 7, 1, 0), 1);
  EXPECT_EQ(LogTexts("Test"), (std::vector<std::string>{"any", "any"}));
}

TEST_F(Dispatch, PostedEventsWaitForTheNextFrame) {
  LoadAndStart("TestPlugin");
  Host().Recorder().Clear();
  Host().PostEvent(5000, 7, 0, 0);
  Host().PostEvent(5000, 9, 0, 0);
  EXPECT_TRUE(LogTexts("Test").empty());
  EXPECT_EQ(Host().ModuleMgr().PostedCount(), 2u);
  Host().Frame(16);
  EXPECT_EQ(LogTexts("Test"), (std::vector<std::string>{"any", "seven", "any"}));
  EXPECT_EQ(Host().ModuleMgr().PostedCount(), 0u);
}

// A listener of the test's own: runs a step and answers a result.
class CScriptedListener : public IEventListener {
 public:
  CScriptedListener(std::string strName, std::vector<std::string>& log) : m_strName(std::move(strName)), m_log(log) {}
  int SubscribeEvents(IEventMgr*) override { return 0; }
  int UnsubscribeEvents(IEventMgr*) override { return 0; }
  int DispatchEvent(stEvent* pEvent) override {
    m_log.push_back(m_strName + ":" + std::to_string(pEvent->nClass) + "/" + std::to_string(pEvent->nId));
    if (m_fnStep) m_fnStep(pEvent);
    return m_nResult;
  }
  std::string m_strName;
  std::vector<std::string>& m_log;
  std::function<void(stEvent*)> m_fnStep;
  int m_nResult = 0;
};

class StandInEventMgr : public ::testing::Test {
 protected:
  harness::CRecorder m_recorder;
  harness::CEventMgr m_mgr{m_recorder};
  std::vector<std::string> m_log;
  CScriptedListener m_a{"a", m_log}, m_b{"b", m_log}, m_c{"c", m_log};
};

TEST_F(StandInEventMgr, EachMatchingListenerOnceInTheOrderItFirstSubscribed) {
  m_mgr.AddListener(2, 1, 1, &m_b);
  m_mgr.AddListener(0, 0, 2, &m_a);
  m_mgr.AddListener(2, 0, 1, &m_b);  // a second matching row of b
  m_mgr.AddListener(3, 1, 3, &m_c);
  m_mgr.Deliver(2, 1, 0, 0, 0, 0);
  EXPECT_EQ(m_log, (std::vector<std::string>{"b:2/1", "a:2/1"}));
  m_log.clear();
  m_mgr.Deliver(3, 1, 0, 0, 0, 0);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:3/1", "c:3/1"}));

  // Rows go one by one (b now comes after a, by its remaining row), or
  // with their module.
  m_log.clear();
  EXPECT_EQ(m_mgr.RemoveListener(2, 1, 1), 0);
  EXPECT_EQ(m_mgr.RemoveListener(2, 1, 1), -1);
  m_mgr.Deliver(2, 1, 0, 0, 0, 0);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:2/1", "b:2/1"}));
  m_log.clear();
  m_mgr.RemoveModule(1);
  m_mgr.Deliver(2, 1, 0, 0, 0, 0);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:2/1"}));
}

// What delivery must do, from the registrations alone: each listener once,
// at its first registration that matches.
std::vector<IEventListener*> ExpectedTargets(const harness::CEventMgr& mgr, int nClass, int nId) {
  std::vector<IEventListener*> targets;
  for (const auto& reg : mgr.Registrations()) {
    if (reg.nClass != 0 && reg.nClass != nClass) continue;
    if (reg.nId != 0 && reg.nId != nId) continue;
    if (std::find(targets.begin(), targets.end(), reg.pListener) == targets.end()) targets.push_back(reg.pListener);
  }
  return targets;
}

TEST_F(StandInEventMgr, EveryEventReachesItsListenersInTheOrderOfTheirFirstMatchingRow) {
  CScriptedListener* const listeners[] = {&m_a, &m_b, &m_c};
  std::vector<IEventListener*> reached;
  for (CScriptedListener* p : listeners) {
    p->m_fnStep = [&reached, p](stEvent*) { reached.push_back(p); };
  }
  const int classes[] = {0, 2, 3, 9}, ids[] = {0, 1, 5, 7};
  const auto checkAll = [&](const char* szStep) {
    SCOPED_TRACE(szStep);
    for (int nClass : classes) {
      for (int nId : ids) {
        reached.clear();
        m_mgr.Deliver(nClass, nId, 0, 0, 0, 0);
        EXPECT_EQ(reached, ExpectedTargets(m_mgr, nClass, nId)) << nClass << ", " << nId;
      }
    }
  };
  // Rows of every shape: exact, a class's every id, an id of every class,
  // everything; one listener under two module ids.
  m_mgr.AddListener(3, 0, 3, &m_c);
  m_mgr.AddListener(0, 5, 2, &m_b);
  m_mgr.AddListener(2, 5, 1, &m_a);
  m_mgr.AddListener(0, 0, 3, &m_c);
  m_mgr.AddListener(2, 0, 2, &m_b);
  m_mgr.AddListener(0, 5, 1, &m_a);
  m_mgr.AddListener(9, 7, 4, &m_c);
  checkAll("subscribed");
  m_mgr.RemoveListener(0, 0, 3);
  m_mgr.RemoveListener(0, 5, 2);
  checkAll("two rows removed");
  m_mgr.AddListener(0, 0, 3, &m_c);
  checkAll("one added again, now last");
  m_mgr.RemoveModule(1);
  checkAll("a module removed");
}

TEST_F(StandInEventMgr, ASendFromAHandlerIsDeliveredBeforeItReturns) {
  m_mgr.AddListener(5000, 0, 1, &m_a);
  m_mgr.AddListener(5000, 1, 2, &m_b);
  m_mgr.AddListener(5000, 0, 3, &m_c);
  int nInner = 0;
  m_a.m_fnStep = [&](stEvent* pEvent) {
    if (pEvent->nId == 1) {
      nInner = m_mgr.Deliver(5000, 2, 0, 0, 0, 0);
      m_log.push_back("a:back");
    }
  };
  m_c.m_nResult = 2;
  EXPECT_EQ(m_mgr.Deliver(5000, 1, 0, 0, 0, 0), 2);
  EXPECT_EQ(nInner, 2);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:5000/1", "a:5000/2", "c:5000/2", "a:back", "b:5000/1", "c:5000/1"}));
}

TEST_F(StandInEventMgr, AListenerDroppedDuringDeliveryGetsNothingMore) {
  m_mgr.AddListener(7, 0, 1, &m_a);
  m_mgr.AddListener(7, 0, 2, &m_b);
  m_mgr.AddListener(7, 0, 3, &m_c);
  m_a.m_fnStep = [&](stEvent*) { m_mgr.RemoveModule(2); };
  m_mgr.Deliver(7, 1, 0, 0, 0, 0);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:7/1", "c:7/1"}));
}

TEST_F(StandInEventMgr, TheFirstStopResultWinsOtherwiseTheLastNonZero) {
  CScriptedListener* const listeners[] = {&m_a, &m_b, &m_c};
  for (int i = 0; i < 3; ++i) m_mgr.AddListener(9, 0, i + 1, listeners[i]);
  const struct {
    int results[3];
    int nWant;
  } cases[] = {{{0, 0, 0}, 0}, {{-1, 0, 0}, -1}, {{-1, 3, 0}, 3}, {{0, 2, 1}, 2}, {{1, 2, -1}, 1}, {{-1, 0, 2}, 2}};
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i) listeners[i]->m_nResult = c.results[i];
    m_log.clear();
    EXPECT_EQ(m_mgr.Deliver(9, 9, 0, 0, 0, 0), c.nWant);
    // A stop result stops only the module that gave it.
    EXPECT_EQ(m_log.size(), 3u);
  }
}

}  // namespace
