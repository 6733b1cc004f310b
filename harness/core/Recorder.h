#pragma once
// Everything the plug-ins ask of the stand-in host is recorded here as a
// call with named fields; tests and scenarios read it back, and --trace
// writes one JSON object per call.
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace harness {

struct RecordedValue {
  enum Kind { Int, Real, Text, Bytes } eKind = Int;
  std::int64_t nInt = 0;
  double dReal = 0;
  std::string strBytes;  // Text (GBK) or Bytes
};

struct RecordedCall {
  std::uint64_t nSeq = 0;
  std::string strService;
  std::string strOp;
  std::vector<std::pair<std::string, RecordedValue>> fields;

  const RecordedValue* Field(const char* szName) const;
  bool Has(const char* szName) const { return Field(szName) != nullptr; }
  std::int64_t Int(const char* szName) const;
  double Real(const char* szName) const;
  // Text or Bytes field; empty when missing.
  const std::string& Text(const char* szName) const;
  const std::string& Bytes(const char* szName) const { return Text(szName); }
};

class CRecorder;

// Collects the fields of one call and records it when it goes out of scope:
//   m_rec.Call("UI", "FireUIEvent").Int("id", id).Text("text", text);
class CCallBuilder {
 public:
  CCallBuilder(CRecorder* pRecorder, const char* szService, const char* szOp);
  CCallBuilder(CCallBuilder&& other) noexcept;
  ~CCallBuilder();
  CCallBuilder& Int(const char* szName, std::int64_t nValue);
  CCallBuilder& Real(const char* szName, double dValue);
  CCallBuilder& Text(const char* szName, const char* szText);
  CCallBuilder& Text(const char* szName, const std::string& strText);
  CCallBuilder& Bytes(const char* szName, const void* pData, std::size_t nSize);

 private:
  CRecorder* m_pRecorder;
  RecordedCall m_call;
};

class CRecorder {
 public:
  ~CRecorder();
  CCallBuilder Call(const char* szService, const char* szOp) { return CCallBuilder(this, szService, szOp); }
  void Add(RecordedCall call);

  // Copies, so the caller may keep them while more calls arrive.
  std::vector<RecordedCall> Calls(const std::string& strService = "", const std::string& strOp = "") const;
  std::size_t Count(const std::string& strService, const std::string& strOp) const;
  void Clear();

  bool OpenTrace(const char* szPath);
  // The record as one JSON line: texts in UTF-8, bytes in hex.
  static std::string ToJson(const RecordedCall& call);

 private:
  mutable std::mutex m_mutex;
  std::vector<RecordedCall> m_calls;
  std::uint64_t m_nNextSeq = 1;
  std::FILE* m_pTrace = nullptr;
};

}  // namespace harness
