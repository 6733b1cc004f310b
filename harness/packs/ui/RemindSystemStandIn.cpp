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
  va_end(args);
  m_recorder.Call("RemindSystem", "ShowText").Int("reserved", nReserved).Int("style", nStyle).Text("text", text);
  return 0;
}

void CRemindSystemStandIn::ShowFloatValue(int nKind, int, int nValue, int, int, IActor* pActor, int) {
  m_recorder.Call("RemindSystem", "ShowFloatValue").Int("kind", nKind).Int("value", nValue).Int("actor", pActor != nullptr);
}

void CRemindSystemStandIn::SetDevSwitch(bool bOn) { m_recorder.Call("RemindSystem", "SetDevSwitch").Int("on", bOn); }

}  // namespace harness
