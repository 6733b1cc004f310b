#pragma once
// Module keys and other texts the modules keep scrambled. The stand-in host
// includes this header too, so both sides agree on the texts.
#include "framework/Unscrambler.h"

namespace scrambled {
// The host's draw device, the context of every image.
inline constexpr auto kKeyDrawDevice = Scramble("Castmoor.DrawDevice");
// The host's server-time module as the hub and the activity bundle find it.
inline constexpr auto kKeySync = Scramble("Sync");
// The login manager's second key.
inline constexpr auto kKeyLoginMgr = Scramble("Logonry.LoginMgr");
// The map-data module of the map deliverable.
inline constexpr auto kKeyMapData = Scramble("Chartwise.MapData");
}  // namespace scrambled
