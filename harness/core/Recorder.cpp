#include "harness/core/Recorder.h"

#include <cinttypes>
#include <cmath>

#include "harness/core/Gbk.h"

namespace harness {
namespace {
const std::string kEmpty;

// Calls a Clear dropped, kept with their buffers for the next calls this
// thread records: a stand-in's answer then allocates nothing once its
// first calls have been cleared. Bounded so that a long record is not kept.
constexpr std::size_t kSpareCalls = 4096;
struct stSpareCalls {
  std::vector<RecordedCall> calls;
  ~stSpareCalls();
};
// Calls are recorded while the thread's objects go at its end (a static
// host's modules release theirs): past that the spares are not used.
thread_local bool t_bSparesGone = false;
thread_local stSpareCalls t_spares;
stSpareCalls::~stSpareCalls() { t_bSparesGone = true; }

void AppendJsonString(std::string& out, const std::string& utf8) {
  out += '"';
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char sz[8];
          std::snprintf(sz, sizeof sz, "\\u%04x", c);
          out += sz;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}
}  // namespace

const RecordedValue* RecordedCall::Field(const char* szName) const {
  for (const auto& field : fields) {
    if (field.first == szName) return &field.second;
  }
  return nullptr;
}

std::int64_t RecordedCall::Int(const char* szName) const {
  const RecordedValue* p = Field(szName);
  if (p == nullptr) return 0;
  return p->eKind == RecordedValue::Real ? static_cast<std::int64_t>(p->dReal) : p->nInt;
}

double RecordedCall::Real(const char* szName) const {
  const RecordedValue* p = Field(szName);
  if (p == nullptr) return 0;
  return p->eKind == RecordedValue::Real ? p->dReal : static_cast<double>(p->nInt);
}

const std::string& RecordedCall::Text(const char* szName) const {
  const RecordedValue* p = Field(szName);
  return p ? p->strBytes : kEmpty;
}

CCallBuilder::CCallBuilder(CRecorder* pRecorder, const char* szService, const char* szOp) : m_pRecorder(pRecorder) {
  if (!t_bSparesGone && !t_spares.calls.empty()) {
    m_call = std::move(t_spares.calls.back());
    t_spares.calls.pop_back();
  }
  m_call.strService = szService;
  m_call.strOp = szOp;
}

CCallBuilder::CCallBuilder(CCallBuilder&& other) noexcept
    : m_pRecorder(other.m_pRecorder), m_call(std::move(other.m_call)) {
  other.m_pRecorder = nullptr;
}

CCallBuilder::~CCallBuilder() {
  if (m_pRecorder != nullptr) m_pRecorder->Add(std::move(m_call));
}

CCallBuilder& CCallBuilder::Int(const char* szName, std::int64_t nValue) {
  RecordedValue v;
  v.eKind = RecordedValue::Int;
  v.nInt = nValue;
  m_call.fields.emplace_back(szName, std::move(v));
  return *this;
}

CCallBuilder& CCallBuilder::Real(const char* szName, double dValue) {
  RecordedValue v;
  v.eKind = RecordedValue::Real;
  v.dReal = dValue;
  m_call.fields.emplace_back(szName, std::move(v));
  return *this;
}

CCallBuilder& CCallBuilder::Text(const char* szName, const char* szText) {
  return Text(szName, std::string(szText ? szText : ""));
}

CCallBuilder& CCallBuilder::Text(const char* szName, const std::string& strText) {
  RecordedValue v;
  v.eKind = RecordedValue::Text;
  v.strBytes = strText;
  m_call.fields.emplace_back(szName, std::move(v));
  return *this;
}

CCallBuilder& CCallBuilder::Bytes(const char* szName, const void* pData, std::size_t nSize) {
  RecordedValue v;
  v.eKind = RecordedValue::Bytes;
  if (pData != nullptr && nSize != 0) v.strBytes.assign(static_cast<const char*>(pData), nSize);
  m_call.fields.emplace_back(szName, std::move(v));
  return *this;
}

CRecorder::~CRecorder() {
  if (m_pTrace != nullptr) std::fclose(m_pTrace);
}

void CRecorder::Add(RecordedCall call) {
  std::lock_guard<std::mutex> lock(m_mutex);
  call.nSeq = m_nNextSeq++;
  if (m_pTrace != nullptr) {
    const std::string line = ToJson(call);
    std::fprintf(m_pTrace, "%s\n", line.c_str());
  }
  m_calls.push_back(std::move(call));
}

std::vector<RecordedCall> CRecorder::Calls(const std::string& strService, const std::string& strOp) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<RecordedCall> out;
  for (const RecordedCall& call : m_calls) {
    if (!strService.empty() && call.strService != strService) continue;
    if (!strOp.empty() && call.strOp != strOp) continue;
    out.push_back(call);
  }
  return out;
}

std::size_t CRecorder::Count(const std::string& strService, const std::string& strOp) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::size_t n = 0;
  for (const RecordedCall& call : m_calls) {
    if (call.strService == strService && (strOp.empty() || call.strOp == strOp)) ++n;
  }
  return n;
}

void CRecorder::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (RecordedCall& call : m_calls) {
    if (t_bSparesGone || t_spares.calls.size() >= kSpareCalls) break;
    call.nSeq = 0;
    call.fields.clear();
    t_spares.calls.push_back(std::move(call));
  }
  m_calls.clear();
}

bool CRecorder::OpenTrace(const char* szPath) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_pTrace != nullptr) std::fclose(m_pTrace);
  m_pTrace = std::fopen(szPath, "w");
  return m_pTrace != nullptr;
}

std::string CRecorder::ToJson(const RecordedCall& call) {
  std::string out = "{\"seq\":" + std::to_string(call.nSeq) + ",\"service\":";
  AppendJsonString(out, call.strService);
  out += ",\"op\":";
  AppendJsonString(out, call.strOp);
  for (const auto& field : call.fields) {
    out += ',';
    AppendJsonString(out, field.first);
    out += ':';
    const RecordedValue& v = field.second;
    switch (v.eKind) {
      case RecordedValue::Int: out += std::to_string(v.nInt); break;
      case RecordedValue::Real: {
        // JSON has no infinities or NaN.
        if (!std::isfinite(v.dReal)) {
          out += "null";
          break;
        }
        char sz[64];
        std::snprintf(sz, sizeof sz, "%.17g", v.dReal);
        out += sz;
        break;
      }
      case RecordedValue::Text: AppendJsonString(out, GbkToUtf8(v.strBytes)); break;
      case RecordedValue::Bytes: AppendJsonString(out, ToHex(v.strBytes)); break;
    }
  }
  out += '}';
  return out;
}

}  // namespace harness
