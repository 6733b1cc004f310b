#pragma once
// The drivers every deliverable shares. Each runs one case on a session;
// Gaps lists what the target left undescribed for it (a handled event
// without its record, a callback kind without a record builder), which
// fails the pass so a new handler is never left out silently.
#include <string>
#include <vector>

namespace fuzz {

class CSession;

struct stSurface {
  const char* szName;
  // Whether the surface runs in every state or only in the first one.
  bool bEveryState;
  void (*run)(CSession&);
  std::vector<std::string> (*gaps)(CSession&);
};

// script, messages, events, callbacks, files. A target's own surfaces
// (stTarget::customs) run as passes of their own.
const std::vector<stSurface>& Surfaces();

// The UI callback kinds the drivers can build a record for, and one case
// of a kind on an element (callbacks surface).
bool CanBuildCallback(int nKind);
void RunCallbackCase(CSession& s, int nKind, int nElement);

}  // namespace fuzz
