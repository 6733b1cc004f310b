#pragma once
// Stand-ins of the family module ("Kinhearth.Family": "GetFamilyName",
// "GetFamilyJob", "GetFamilyValue", "GetFamilyId"; "StatsValue" the int32
// at 50696 of its statistics record, "DetailValue" the int32 at 79 of its
// detail record) and the NPC module ("NPCSystem":
// "GetOpenNpcId", "HasFunction<npc>_<function>").
#include <cstring>

#include "harness/core/AnswerService.h"
#include "host/world/Social.h"

namespace harness {

class CFamilyStandIn : public TAnswerService<IFamily> {
 public:
  using TAnswerService::TAnswerService;
  const char* GetFamilyName() override { return Text("GetFamilyName"); }
  int GetFamilyJob() override { return Int("GetFamilyJob"); }
  // -1 (no family) when unset.
  int GetFamilyValue() override { return Int("GetFamilyValue", -1); }
  std::int64_t GetFamilyId() override { return m_answers.Get("GetFamilyId"); }
  const unsigned char* GetStatsRecord() override {
    Put(m_stats, kStatsRecordSize - 4, Int("StatsValue"));
    return m_stats;
  }
  IFamilyDetail* GetDetail() override {
    Put(m_detail.m_record, IFamilyDetail::kFamilyDetailSize - 4, Int("DetailValue"));
    return &m_detail;
  }

 private:
  static void Put(unsigned char* p, int nAt, std::int64_t n) {
    const std::int32_t v = static_cast<std::int32_t>(n);
    std::memcpy(p + nAt, &v, sizeof v);
  }
  struct CDetail : IFamilyDetail {
    const unsigned char* GetRecord() override { return m_record; }
    unsigned char m_record[kFamilyDetailSize] = {};
  };
  unsigned char m_stats[kStatsRecordSize] = {};
  CDetail m_detail;
};

class CNpcSystemStandIn : public TAnswerService<INPCSystem> {
 public:
  using TAnswerService::TAnswerService;
  int GetOpenNpcId() override { return Int("GetOpenNpcId"); }
  bool IsDialogOpen() override { return Int("IsDialogOpen") != 0; }
  // "HasFunction<npc id>_<function>".
  bool HasFunction(int nNpcId, int nFunction) override {
    return Int("HasFunction" + std::to_string(nNpcId) + "_" + std::to_string(nFunction)) != 0;
  }
};

}  // namespace harness
