#pragma once
// Presentation cues of an operation's animation: (4200, 16, cue) posted
// when it starts (equip::kCueOpStart), when its reply reports success
// (kCueOpSuccess) and when it reports an error (kCueOpError).
#include <cstdint>

#include "protocol/equipment/Messages.h"

class IModule;

int PostCue(IModule* pSender, std::uint32_t nCue);
