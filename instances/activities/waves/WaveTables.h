#pragma once
// What the two wave dialogs' tables share: the experience of the last,
// the current and the next wave and the total before the current one.
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/waves/WaveInfo.h"

void PushWaveXP(activity::CScriptTable& t, const stWaveInfo& w);
