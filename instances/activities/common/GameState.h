#pragma once
// Whether the host UI shows the game itself (not a loading or login page).
#include <cstddef>
#include <string_view>

class IGameUI;

namespace activity {

// The UI's current state name against the game state's, letters compared
// without case; with nCompared only that many leading bytes of each. False
// without the UI or a name.
bool InGameState(IGameUI* pGameUI, std::size_t nCompared = std::string_view::npos);

}  // namespace activity
