// The helper library: bounded formatting, the per-character key text, the
// random generator, and failed-check reports.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "framework/kernel.h"
#include "tests/support/HostTest.h"
#include "tests/support/RandomModel.h"

namespace {

TEST(SafeSprintf, CutsToTheBufferAndReportsWhatDidNotFit) {
  const struct {
    const char* szText;
    int nSize;
    const char* szKept;
    int nResult;
  } cases[] = {
      {"abcdef", 4, "abc", -1},
      {"abcd", 4, "abc", 4},  // exactly nSize characters: cut, but counted as fitting
      {"abc", 4, "abc", 3},
      {"", 4, "", 0},
      {"x", 1, "", 1},
      {"xy", 1, "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szText);
    char szBuf[8];
    std::memset(szBuf, '#', sizeof szBuf);
    EXPECT_EQ(SafeSprintf(szBuf, c.nSize, "%s", c.szText), c.nResult);
    EXPECT_STREQ(szBuf, c.szKept);
    // Nothing past the buffer is touched.
    for (int i = c.nSize; i < static_cast<int>(sizeof szBuf); ++i) EXPECT_EQ(szBuf[i], '#');
  }
  char szBuf[16];
  EXPECT_EQ(SafeSprintf(szBuf, sizeof szBuf, "%d-%s", -12, "ab"), 6);
  EXPECT_STREQ(szBuf, "-12-ab");
}

TEST(MakeGidKey, JoinsBothHalvesAfterAHash) {
  const struct {
    int nLow, nHigh;
    const char* szKey;
  } cases[] = {
      {12, 0, "#120"}, {-5, 7, "#-57"}, {0, 0, "#00"}, {INT_MIN, -1, "#-2147483648-1"}, {INT_MAX, 3, "#21474836473"},
  };
  for (const auto& c : cases) {
    std::string strKey = "left over";
    MakeGidKey(c.nLow, c.nHigh, strKey);
    EXPECT_EQ(strKey, c.szKey);
  }
}

// Full-range draws give the state away, so every later draw is predictable.
class RandomRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const int nFirst = RandomRange(0, INT_MAX);
    const int nSecond = RandomRange(0, INT_MAX);
    ASSERT_GE(nFirst, 0);
    const auto state = testsupport::RandomStateOf(nFirst, nSecond);
    ASSERT_TRUE(state) << "two draws do not follow the generator step";
    m_nState = testsupport::RandomStep(*state);
  }
  // The draw the generator gives next for (nMin, nMax).
  int Predict(int nMin, int nMax) {
    m_nState = testsupport::RandomStep(m_nState);
    if (nMax < nMin) return nMin;
    const long long nSpan = static_cast<long long>(nMax) - nMin + 1;
    return static_cast<int>(nMin + testsupport::RandomTemper(m_nState) % nSpan);
  }
  std::uint32_t m_nState = 0;
};

TEST_F(RandomRangeTest, EveryDrawAdvancesTheStateWhateverTheRange) {
  const struct {
    int nMin, nMax;
  } ranges[] = {
      {10, 19}, {5, 5}, {-5, 5}, {0, 0}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 1},
      {7, 3},  // reversed: nMin, and still a step
      {INT_MAX, INT_MIN}, {0, INT_MAX}, {-1000000, -999990},
  };
  for (int nRound = 0; nRound < 3; ++nRound) {
    for (const auto& r : ranges) {
      SCOPED_TRACE(testing::Message() << r.nMin << ".." << r.nMax);
      const int nWant = Predict(r.nMin, r.nMax);
      const int nGot = RandomRange(r.nMin, r.nMax);
      EXPECT_EQ(nGot, nWant);
      if (r.nMin <= r.nMax) {
        EXPECT_GE(nGot, r.nMin);
        EXPECT_LE(nGot, r.nMax);
      }
    }
  }
}

TEST_F(RandomRangeTest, SameBoundsReturnThemAndStillStep) {
  EXPECT_EQ(RandomRange(5, 5), 5);
  Predict(5, 5);
  EXPECT_EQ(RandomRange(0, INT_MAX), Predict(0, INT_MAX));
}

// Failed lookups are reported at the caller's file and line and execution
// goes on; null texts are taken as empty.
class FailedCheckTest : public testsupport::HostTest {};

TEST_F(FailedCheckTest, MissingModulesAreReportedWithFileAndLine) {
  IKernel* pKernel = &Host().Kernel();
  const int nLine = __LINE__ + 1;
  IGameUI* pUI = MV_FIND_MODULE(IGameUI, pKernel, "NoSuchModule");
  EXPECT_EQ(pUI, nullptr);
  EXPECT_NE(MV_FIND_MODULE(IGameUI, pKernel, "GameUI"), nullptr);
  MV_REPORT_FAILED(pKernel);
  const int nReportLine = __LINE__ - 1;
  EXPECT_EQ(LogTexts("MistvaleLog"),
            (std::vector<std::string>{"Assert File:tests/framework/HelpersTest.cpp Line:" + std::to_string(nLine),
                                      "Assert File:tests/framework/HelpersTest.cpp Line:" + std::to_string(nReportLine)}));
}

TEST_F(FailedCheckTest, AReportUnderAGivenSourceCarriesItAsWritten) {
  IKernel* pKernel = &Host().Kernel();
  const struct {
    const char* szSource;
    int nLine;
    const char* szText;
  } cases[] = {
      {"RadarMap", 150, "Assert File:RadarMap Line:150"},
      {".\\variant", 124, "Assert File:.\\variant Line:124"},
      {"%s%d", -1, "Assert File:%s%d Line:-1"},  // the source is an argument, never the format
      {"", 0, "Assert File: Line:0"},
  };
  for (const auto& c : cases) {
    Host().Recorder().Clear();
    MV_REPORT_FAILED_AT(pKernel, c.szSource, c.nLine);
    EXPECT_EQ(LogTexts("MistvaleLog"), std::vector<std::string>{c.szText}) << c.szSource;
  }
}

TEST_F(FailedCheckTest, NullArgumentsNeverCrash) {
  IKernel* pKernel = &Host().Kernel();
  EXPECT_EQ(FindModuleReported(pKernel, nullptr, "f.cpp", 1), nullptr);
  EXPECT_EQ(FindModuleReported(pKernel, "", "f.cpp", 2), nullptr);
  EXPECT_EQ(FindModuleReported(pKernel, "GameUI", nullptr, 3) != nullptr, true);
  EXPECT_EQ(FindModuleReported(pKernel, "Missing", nullptr, 4), nullptr);
  EXPECT_EQ(FindModuleReported(nullptr, "GameUI", "f.cpp", 5), nullptr);
  ReportFailedCheck(nullptr, "f.cpp", 6);
  ReportFailedCheck(pKernel, nullptr, 7);
  Host().Kernel().SetNoModuleMgr(true);
  EXPECT_EQ(FindModuleReported(pKernel, "GameUI", "f.cpp", 8), nullptr);
  Host().Kernel().SetNoModuleMgr(false);
  EXPECT_EQ(LogTexts("MistvaleLog"),
            (std::vector<std::string>{"Assert File:f.cpp Line:1", "Assert File:f.cpp Line:2",
                                      "Assert File: Line:4", "Assert File: Line:7", "Assert File:f.cpp Line:8"}));

  ReportAssert(nullptr, nullptr, 0);
  ReportAssert("x", "f.cpp", 9);
  char szBuf[4] = "abc";
  EXPECT_EQ(SafeSprintf(szBuf, sizeof szBuf, nullptr), -1);
  EXPECT_STREQ(szBuf, "");
  EXPECT_EQ(SafeSprintf(nullptr, 4, "%d", 1), -1);
  EXPECT_EQ(SafeSprintf(szBuf, 0, "%d", 1), -1);
  EXPECT_EQ(UnscrambleText(nullptr), nullptr);
  EXPECT_EQ(EscapeScriptText(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(GetDialogId(nullptr), 0);
  EXPECT_STREQ(HeaderText(0), "");
  EXPECT_STREQ(HeaderText(9), "");
  CMutexLock lock(nullptr);
  // The host's side of the same calls.
  pKernel->GetLogCenter()->Print(nullptr, nullptr);
  pKernel->GetLogger()->Write(2, nullptr, 0, nullptr);
  EXPECT_EQ(pKernel->GetModuleMgr()->FindModule(nullptr), nullptr);
  EXPECT_EQ(Host().UI().RegisterScriptFunc(nullptr, nullptr, 1), -1);

  // The module base takes a null name as empty.
  harness::CRecorder recorder;
  harness::CEventMgr events(recorder);
  harness::CModuleMgr owner(recorder, events);
  class IAny : public IModule {};
  class CAny : public TModuleHelper<IAny> {};
  IModule* pModule = CreateModuleObject<CAny>(nullptr, &owner, nullptr);
  ASSERT_NE(pModule, nullptr);
  EXPECT_STREQ(pModule->GetName(), "");
  pModule->SetId(3);
  pModule->Release();  // unloads through the owner with the empty name
  ASSERT_EQ(recorder.Calls("ModuleMgr", "UnloadModule").size(), 1u);
  EXPECT_EQ(recorder.Calls("ModuleMgr", "UnloadModule")[0].Text("name"), "");
  pModule->Destroy();
}

}  // namespace
