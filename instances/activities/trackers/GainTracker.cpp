/*
 * Takes a map event's type from nParam1; callers must pass non-null events.
 */
#include "instances/activities/trackers/GainTracker.h"

#include "instances/activities/common/ActivityText.h"

namespace tracker {

int MapTypeOfEvent(const stEvent* pEvent) { return activity::MapTypeOf(static_cast<int>(pEvent->nParam1)); }

}  // namespace tracker
