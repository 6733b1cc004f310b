// The stand-in host's cheap answering paths against the plain ones: answers
// of a numbered family give what the named answer gives through every kind
// of change, and calls recorded after a clear (which reuses the cleared
// calls' buffers) carry exactly their own fields.
#include <gtest/gtest.h>

#include <string>

#include "harness/core/Recorder.h"
#include "harness/core/StandIn.h"

namespace {

TEST(NumberedAnswers, GiveTheNamedAnswerThroughSetsAndClears) {
  harness::CAnswers answers;
  harness::CNumberedAnswers stacked(answers, "Stacked");
  // Names that only look like the family's, and numbers written otherwise
  // than std::to_string writes them, are not its answers.
  const struct {
    const char* szOp;
    std::int64_t nValue;
  } kSets[] = {{"Stacked7", 1},          {"Stacked-3", 5},     {"Stacked07", 9},      {"Stacked+8", 4},
               {"Stacked", 6},           {"StackedLength7", 2}, {"Stacked30000101", 3}, {"Stacked7x", 8},
               {"Stacked9223372036854775807", 11}, {"Stacke7", 12}, {"Stacked 9", 13}};
  const std::int64_t kNumbers[] = {7, -3, 8, 9, 0, 30000101, 9223372036854775807LL, 70, -7};
  auto expectSame = [&](const char* szWhen) {
    for (std::int64_t n : kNumbers) {
      for (std::int64_t nDefault : {0, -1}) {
        EXPECT_EQ(stacked.Get(n, nDefault), answers.Get("Stacked" + std::to_string(n), nDefault)) << szWhen << " " << n;
      }
    }
  };
  expectSame("none set");
  for (const auto& set : kSets) {
    answers.Set(set.szOp, set.nValue);
    expectSame(set.szOp);
  }
  answers.Set("Stacked7", 0);
  expectSame("set again");
  answers.Clear();
  expectSame("cleared");
  answers.Set("Stacked8", 2);
  expectSame("set after the clear");
  harness::CAnswers other;
  other.Set("Stacked8", 3);
  other.Set("Stacked-3", 1);
  answers = other;
  expectSame("copied over");
}

TEST(Recorder, CallsAfterAClearCarryOnlyTheirOwnFields) {
  harness::CRecorder recorder;
  recorder.Call("ActorMgr", "GetActor").Int("id", 5).Text("name", std::string(40, 'n')).Real("x", 1.5).Bytes("raw", "ab", 2);
  recorder.Call("a-service-with-a-long-name", "an-operation-with-a-long-name").Int("a", 1).Int("b", 2);
  recorder.Clear();
  recorder.Call("PetModule", "GetPet").Int("index", 3);
  recorder.Call("S", "Op");
  const std::vector<harness::RecordedCall> calls = recorder.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(harness::CRecorder::ToJson(calls[0]), R"({"seq":3,"service":"PetModule","op":"GetPet","index":3})");
  EXPECT_EQ(harness::CRecorder::ToJson(calls[1]), R"({"seq":4,"service":"S","op":"Op"})");
}

}  // namespace
