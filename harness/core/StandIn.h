#pragma once
// Recording stand-ins made on demand (host.add_standin(key)): the
// neighbours, one per contract, for tests that do not load that
// deliverable, and host modules a scenario adds. Each records every call
// under its key and answers what the test set by operation name.
#include <atomic>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "harness/core/ContractCall.h"
#include "harness/core/Recorder.h"
#include "harness/core/StandInModule.h"

namespace harness {

// Answers by operation name; unset answers are 0 (false).
class CAnswers {
 public:
  void Set(const std::string& strOp, std::int64_t nValue) {
    m_values[strOp] = nValue;
    m_nVersion = NextVersion();
  }
  std::int64_t Get(const std::string& strOp, std::int64_t nDefault = 0) const {
    auto it = m_values.find(strOp);
    return it == m_values.end() ? nDefault : it->second;
  }
  void SetText(const std::string& strOp, const std::string& strText) {
    m_texts[strOp] = strText;
    m_nVersion = NextVersion();
  }
  const std::string* Text(const std::string& strOp) const {
    auto it = m_texts.find(strOp);
    return it == m_texts.end() ? nullptr : &it->second;
  }
  void Clear() {
    m_values.clear();
    m_texts.clear();
    m_nVersion = NextVersion();
  }
  // Changes with every Set, SetText and Clear; two answer sets of the same
  // version hold the same answers (a copy carries its version along).
  std::uint64_t Version() const { return m_nVersion; }
  // The number answers whose operation is szPrefix followed by a decimal
  // number as std::to_string writes it, by that number.
  void CollectNumbered(const std::string& strPrefix, std::unordered_map<std::int64_t, std::int64_t>& out) const {
    for (auto it = m_values.lower_bound(strPrefix); it != m_values.end(); ++it) {
      const std::string& strOp = it->first;
      if (strOp.compare(0, strPrefix.size(), strPrefix) != 0) break;
      const char* pBegin = strOp.data() + strPrefix.size();
      const char* pEnd = strOp.data() + strOp.size();
      std::int64_t n = 0;
      const auto parsed = std::from_chars(pBegin, pEnd, n);
      // Only the name std::to_string gives: "Stacked07" is not "Stacked7".
      if (pBegin == pEnd || parsed.ptr != pEnd || std::to_string(n) != std::string_view(pBegin, static_cast<std::size_t>(pEnd - pBegin))) {
        continue;
      }
      out.emplace(n, it->second);
    }
  }

 private:
  std::map<std::string, std::int64_t> m_values;
  std::map<std::string, std::string> m_texts;
  static std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> s_nChanges{0};
    return ++s_nChanges;
  }
  std::uint64_t m_nVersion = 0;
};

// The answers of one family of operations named by a prefix and a number
// ("Stacked" + skill id), as CAnswers::Get gives them, for stand-ins asked
// per id many times a frame: the family is indexed by number once after
// each change of the answers, so an answer builds no name and does no
// string search. Host thread only, as the stand-ins are.
class CNumberedAnswers {
 public:
  CNumberedAnswers(const CAnswers& answers, std::string strPrefix)
      : m_answers(answers), m_strPrefix(std::move(strPrefix)) {}
  std::int64_t Get(std::int64_t n, std::int64_t nDefault = 0) const {
    if (m_nVersion != m_answers.Version()) Reindex();
    if (m_byNumber.empty()) return nDefault;
    auto it = m_byNumber.find(n);
    return it == m_byNumber.end() ? nDefault : it->second;
  }

 private:
  void Reindex() const {
    m_byNumber.clear();
    m_answers.CollectNumbered(m_strPrefix, m_byNumber);
    m_nVersion = m_answers.Version();
  }
  const CAnswers& m_answers;
  std::string m_strPrefix;
  mutable std::uint64_t m_nVersion = ~std::uint64_t{0};
  mutable std::unordered_map<std::int64_t, std::int64_t> m_byNumber;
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
