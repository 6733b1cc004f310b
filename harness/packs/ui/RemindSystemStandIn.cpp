/*
 * Records the reminders the modules show and lets a test answer the confirmations they ask for.
 * The variadic methods format their text first, so the record holds the finished string. Confirm
 * also keeps the callback with its four parameters, and AnswerConfirm later runs the newest one.
 * Title records are built by SetTitle and handed out by GetTitleRecord under the same two-code
 * key.
 */
#include <algorithm>
#include "harness/packs/ui/RemindSystemStandIn.h"

#include <cstdarg>

#include "harness/core/Format.h"
#include "harness/core/Recorder.h"

namespace harness {

int CRemindSystemStandIn::ShowRemind(int nRemindId, int nParam) {
  m_recorder.Call("RemindSystem", "ShowRemind").Int("id", nRemindId).Int("param", nParam);
  return 0;
}

int CRemindSystemStandIn::ShowText(int nReserved, int nStyle, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  const std::string text = FormatV(szFormat, args);
  // The argument list must be closed in the function that started it, before it returns.
  va_end(args);
  m_recorder.Call("RemindSystem", "ShowText").Int("reserved", nReserved).Int("style", nStyle).Text("text", text);
  return 0;
}

int CRemindSystemStandIn::ShowRemindFmt(int nReserved, int nRemindId, int nContext1, int nContext2,
                                        const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  const std::string text = FormatV(szFormat, args);
  va_end(args);
  m_recorder.Call("RemindSystem", "ShowRemindFmt").Int("reserved", nReserved).Int("id", nRemindId)
      .Int("context1", nContext1).Int("context2", nContext2).Text("text", text);
  return 0;
}

int CRemindSystemStandIn::Confirm(int nReserved, int nRemindId, int nFlag, RemindCallback pfnAnswer, int a, int b,
                                  int c, int d, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  const std::string text = FormatV(szFormat, args);
  va_end(args);
  m_recorder.Call("RemindSystem", "Confirm").Int("reserved", nReserved).Int("id", nRemindId).Int("flag", nFlag)
      .Int("a", a).Int("b", b).Int("c", c).Int("d", d).Text("text", text);
  // A confirmation without a callback is recorded but never counts as open, so AnswerConfirm
  // cannot reach it.
  if (pfnAnswer != nullptr) m_confirms.push_back({pfnAnswer, a, b, c, d});
  return 0;
}

bool CRemindSystemStandIn::AnswerConfirm(int nAnswer) {
  if (m_confirms.empty()) return false;
  // Copied and removed before the callback runs, because the callback may call Confirm again and
  // grow the vector, which would invalidate a reference into it.
  const stOpenConfirm open = m_confirms.back();
  m_confirms.pop_back();
  open.pfn(nAnswer, open.a, open.b, open.c, open.d);
  return true;
}

void CRemindSystemStandIn::ShowFloatValue(int nKind, int, int nValue, int, int, IActor* pActor, int) {
  // The actor is logged only as present or not; the unnamed parameters are left out of the record.
  m_recorder.Call("RemindSystem", "ShowFloatValue").Int("kind", nKind).Int("value", nValue).Int("actor", pActor != nullptr);
}

void CRemindSystemStandIn::SetDevSwitch(bool bOn) { m_recorder.Call("RemindSystem", "SetDevSwitch").Int("on", bOn); }

const void* CRemindSystemStandIn::GetTitleRecord(int nCode1, int nCode2) {
  // The key keeps the low byte of each code: codes 3 and 5 give 3 * 256 + 5 = 773, and code 259
  // would fall together with code 3. The pointer returned goes into the stored record, so it
  // should not be kept across another SetTitle for the same codes.
  auto it = m_titles.find((nCode1 & 0xFF) << 8 | (nCode2 & 0xFF));
  return it != m_titles.end() ? it->second.data() : nullptr;
}

void CRemindSystemStandIn::SetTitle(int nCode1, int nCode2, const std::string& strText) {
  // The record is 50 zero bytes with the text from offset 18. At most 31 bytes are copied, up to
  // offset 48, so the last byte stays 0 and ends the string.
  std::string record(18 + 32, '\0');
  record.replace(18, std::min<std::size_t>(strText.size(), 31), strText.substr(0, 31));
  m_titles[(nCode1 & 0xFF) << 8 | (nCode2 & 0xFF)] = record;
}

}  // namespace harness
