#pragma once
// Recording stand-ins made on demand (host.add_standin(key)): the
// neighbours, one per contract, for tests that do not load that
// deliverable, and host modules a scenario adds. Each records every call
// under its key and answers what the test set by operation name.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "harness/core/ContractCall.h"
#include "harness/core/Recorder.h"
#include "harness/core/StandInModule.h"

namespace harness {

// Answers by operation name; unset answers are 0 (false).
class CAnswers {
 public:
  void Set(const std::string& strOp, std::int64_t nValue) { m_values[strOp] = nValue; }
  std::int64_t Get(const std::string& strOp, std::int64_t nDefault = 0) const {
    auto it = m_values.find(strOp);
    return it == m_values.end() ? nDefault : it->second;
  }
  void SetText(const std::string& strOp, const std::string& strText) { m_texts[strOp] = strText; }
  const std::string* Text(const std::string& strOp) const {
    auto it = m_texts.find(strOp);
    return it == m_texts.end() ? nullptr : &it->second;
  }
  void Clear() {
    m_values.clear();
    m_texts.clear();
  }

 private:
  std::map<std::string, std::int64_t> m_values;
  std::map<std::string, std::string> m_texts;
};

// Every stand-in offers its answers to the test through this side.
class INeighbourStandIn {
 public:
  virtual ~INeighbourStandIn() = default;
  virtual IModule* AsModule() = 0;
  virtual CAnswers& Answers() = 0;
  // Further keys the same module is registered under.
  virtual std::vector<std::string> ExtraKeys() const { return {}; }
  // The stand-in's side that takes events sent to it, or null.
  virtual IEventListener* AsListener() { return nullptr; }
};

// The common shape: a module of interface I under one key. With the
// operation table of its contract, a call is recorded with the row's
// argument names (Record).
template <class I>
class TNeighbour : public TStandInModule<I>, public INeighbourStandIn {
 public:
  TNeighbour(CRecorder& recorder, std::string strKey, const stContractTable* pContract = nullptr)
      : m_recorder(recorder), m_strKey(std::move(strKey)), m_pContract(pContract) {}
  IModule* AsModule() override { return this; }
  CAnswers& Answers() override { return m_answers; }

 protected:
  CCallBuilder Call(const char* szOp) { return m_recorder.Call(m_strKey.c_str(), szOp); }
  // Records szOp with the values of its arguments that are not pointers.
  template <class... A>
  void Record(const char* szOp, A... args) {
    if (m_pContract != nullptr) {
      RecordOp(m_recorder, m_strKey.c_str(), *m_pContract, szOp, args...);
    } else {
      Call(szOp);
    }
  }
  int Int(const std::string& strOp, int nDefault = 0) const { return static_cast<int>(m_answers.Get(strOp, nDefault)); }
  // Valid until the same operation is set again.
  const char* Text(const std::string& strOp, const char* szDefault = "") const {
    const std::string* p = m_answers.Text(strOp);
    return p ? p->c_str() : szDefault;
  }

  CRecorder& m_recorder;
  std::string m_strKey;
  const stContractTable* m_pContract;
  CAnswers m_answers;
};

}  // namespace harness
