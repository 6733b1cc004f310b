#pragma once
// The activity modules' part of the instance-world deliverable's target.
#include "fuzz/core/Target.h"

namespace fuzz {
class CSession;
}

// Stand-ins, answers and tables the activity modules need; it adds the
// login manager's and the item logic's stand-ins.
void PrepareActivities(fuzz::CSession& s);
// Their states, replies, script shapes, files and own surfaces.
void AddActivitySurfaces(fuzz::stTarget& t);
