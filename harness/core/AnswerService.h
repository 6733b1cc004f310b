#pragma once
// The shape of the smaller recording host services: calls are recorded
// under the service's key, and answers come from values a test sets by
// operation name (host.set_answer(key, op, value)).
#include <string>

#include "harness/core/StandIn.h"
#include "harness/core/Recorder.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInModule.h"

namespace harness {

// Host services whose answers a test can set.
class IAnswerable {
 public:
  virtual ~IAnswerable() = default;
  virtual CAnswers& Answers() = 0;
};

template <class I>
class TAnswerService : public TStandInModule<I>, public IAnswerable {
 public:
  TAnswerService(CRecorder& recorder, std::string strKey) : m_recorder(recorder), m_strKey(std::move(strKey)) {}
  CAnswers& Answers() override { return m_answers; }
  const std::string& Key() const { return m_strKey; }

 protected:
  CCallBuilder Call(const char* szOp) { return m_recorder.Call(m_strKey.c_str(), szOp); }
  int Int(const std::string& strOp, int nDefault = 0) const { return static_cast<int>(m_answers.Get(strOp, nDefault)); }
  // Valid until the same operation is set again.
  const char* Text(const std::string& strOp) const {
    const std::string* p = m_answers.Text(strOp);
    return p ? p->c_str() : "";
  }

  CRecorder& m_recorder;
  std::string m_strKey;
  CAnswers m_answers;
};

// Registers each service as a host module under its key, with its answers.
template <class... Services>
void RegisterAnswerServices(CRegistry& registry, Services&... services) {
  ((registry.AddModule(services.Key(), &services), registry.AddAnswers(services.Key(), &services.Answers())), ...);
}

}  // namespace harness
