#include "equipment/common/CuePoster.h"

#include "host/core/Module.h"
#include "protocol/equipment/Messages.h"

int PostCue(IModule* pSender, std::uint32_t nCue) {
  if (pSender == nullptr) return -1;
  // The cue is a 32-bit parameter: handed over as that int.
  const EventParam nValue = static_cast<std::int32_t>(nCue);
  return pSender->PostGlobalEvent(equip::EVC_PRESENTATION, equip::EV_PRESENTATION_CUE, nValue, 0, 0, 0, false);
}
