/*
 * Compares the UI's current state name with the unscrambled game state name, byte by byte, folding
 * only the ASCII letters.
 */
#include "instances/activities/common/GameState.h"

#include "framework/Unscrambler.h"
#include "host/ui/GameUI.h"
#include "protocol/activities/PanelNames.h"

namespace activity {

bool InGameState(IGameUI* pGameUI, std::size_t nCompared) {
  const char* szName = pGameUI != nullptr ? pGameUI->GetCurrentName() : nullptr;
  if (szName == nullptr) return false;
  const char* szGame = UnscrambleText(panel_names::kGameState);
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < nCompared; ++i) {
    if (lower(szName[i]) != lower(szGame[i])) return false;
    // Both names end here together. The default nCompared has no practical limit and relies on
    // this stop.
    if (szName[i] == '\0') break;
  }
  return true;
}

}  // namespace activity
