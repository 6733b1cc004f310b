// The connection module's login operations: the launcher record, the
// connection text and the login request, recorded.
#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "harness/packs/net/ConnModule.h"
#include "harness/core/Recorder.h"
#include "host/libs/Launcher.h"

namespace harness {
namespace {
// Bytes copied into the trace from the caller's buffers, which must be at least this long when not
// null.
constexpr std::size_t kAccountRecordSize = 378;
constexpr std::size_t kTicketRecordSize = 58;

// The fields of a launcher record worth seeing in a trace (the whole
// record is 52 KiB).
CCallBuilder& LauncherFields(CCallBuilder& call, const void* pRecord) {
  const CByteReader record(pRecord, launcher::kRecordSize);
  call.Int("record", pRecord != nullptr);
  // The field reads below need a real record, so a null one leaves just "record" 0 in the trace.
  if (pRecord == nullptr) return call;
  call.Int("ready", record.I32(launcher::kReadyFlag))
      .Int("zones", record.I32(launcher::kZoneCount))
      .Int("selected", record.I32(launcher::kSelectedZone))
      .Int("account", record.I32(launcher::kAccount))
      .Text("group", record.TextString(launcher::kGroupText, launcher::kGroupTextSize));
  return call;
}
}  // namespace

void CConnModuleStandIn::SetLauncherRecord(void* pRecord) {
  // Keeps the caller's pointer, not a copy, because SetLauncherReadyFlag writes through it later;
  // the memory must live until then. A null call is recorded but does not forget the earlier
  // record.
  if (pRecord != nullptr) m_pLauncherRecord = pRecord;
  CCallBuilder call = m_recorder.Call("ConnModule", "SetLauncherRecord");
  LauncherFields(call, pRecord);
}

void CConnModuleStandIn::SetConnectText(const char* szText) {
  m_recorder.Call("ConnModule", "SetConnectText").Text("text", szText);
}

int CConnModuleStandIn::Login(const void* pAccount, const void* pTicket, int nNetBarLevel, int nFileValue,
                              int nReserved1, int nReserved2, int nTimeoutMs) {
  m_recorder.Call("ConnModule", "Login")
      .Bytes("account", pAccount, pAccount ? kAccountRecordSize : 0)
      .Bytes("ticket", pTicket, pTicket ? kTicketRecordSize : 0)
      .Int("level", nNetBarLevel)
      .Int("file", nFileValue)
      .Int("r1", nReserved1)
      .Int("r2", nReserved2)
      .Int("timeout", nTimeoutMs);
  return 0;
}

int CConnModuleStandIn::IsLauncherReady() {
  m_recorder.Call("ConnModule", "IsLauncherReady").Int("answer", m_nLauncherReady);
  // Comes from the test's setting, not from the ready flag inside the record, so the two can
  // differ.
  return m_nLauncherReady;
}

int CConnModuleStandIn::SubmitLauncherRecord(void* pRecord) {
  if (pRecord != nullptr) {
    m_pLauncherRecord = pRecord;
    // A submit that answers 0, or a ready value of -1, leaves the record's flag untouched. The
    // write comes before the fields are recorded, so the trace shows the new flag: with the
    // defaults, a record holding 0 is traced as ready 1 and answer 1.
    if (m_nSubmitResult != 0 && m_nReadyOnSubmit >= 0) {
      CByteWriter(pRecord, launcher::kRecordSize).I32(launcher::kReadyFlag, m_nReadyOnSubmit);
    }
  }
  CCallBuilder call = m_recorder.Call("ConnModule", "SubmitLauncherRecord");
  LauncherFields(call, pRecord).Int("answer", m_nSubmitResult);
  return m_nSubmitResult;
}

// Acts on the record last passed to SetLauncherRecord or SubmitLauncherRecord, and adds nothing to
// the trace.
bool CConnModuleStandIn::SetLauncherReadyFlag(int nFlag) {
  if (m_pLauncherRecord == nullptr) return false;
  CByteWriter(m_pLauncherRecord, launcher::kRecordSize).I32(launcher::kReadyFlag, nFlag);
  return true;
}

}  // namespace harness
