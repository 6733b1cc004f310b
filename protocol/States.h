#pragma once
// The client states' names. The login manager switches between them and the
// game and item logic test them, so every deliverable takes them from here.
#include "framework/Unscrambler.h"

namespace client_states {
inline constexpr auto kLogin = Scramble("login");
inline constexpr auto kSelectRole = Scramble("selectrole");
inline constexpr auto kGame = Scramble("stateGame");
}  // namespace client_states
