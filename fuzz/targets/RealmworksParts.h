#pragma once
// The parts of the instance-world deliverable's target beside the hub's
// own: the hub-hosted events and the activity modules.
#include "fuzz/core/Target.h"

namespace fuzz {
class CSession;
}
class IUIControl;

// A control of the UI at path with its widget properties and rectangle
// drawn at random, the int limits among them.
IUIControl* HubControl(fuzz::CSession& s, const char* szPath);

// Stand-ins, answers and tables the activity modules need; it adds the
// login manager's and the item logic's stand-ins.
void PrepareActivities(fuzz::CSession& s);
// Their states, replies, script shapes, files and own surfaces.
void AddActivitySurfaces(fuzz::stTarget& t);
// The wave activities' states, replies, events and script shapes.
void AddWaveSurfaces(fuzz::stTarget& t);

// The survival arena (RealmworksSurvivor.cpp): its table 36, and its
// states, samples, events, script shapes and role queries.
void PrepareSurvivor(fuzz::CSession& s);
void AddSurvivorSurfaces(fuzz::stTarget& t);

// The VIP module (RealmworksVip.cpp), called from the two above.
void PrepareVip(fuzz::CSession& s);
void AddVipSurfaces(fuzz::stTarget& t);

// The events' schedule table and answers.
void PrepareEvents(fuzz::CSession& s);
// Their state, reply samples, counts, script shapes and record files.
void AddEventSurfaces(fuzz::stTarget& t);
// The anniversary's replies, script shapes and a game played at random
// (RealmworksAniversary.cpp).
void AddAniversarySurfaces(fuzz::stTarget& t);

// The new-year quiz's replies, script shapes and rolls (RealmworksNewYear.cpp).
void AddNewYearSurfaces(fuzz::stTarget& t);

// The school activity's replies, script shapes and box cells.
void AddSchoolSurfaces(fuzz::stTarget& t);

// The activity side panel's and the trackers' tables and question file.
void PreparePanel(fuzz::CSession& s);
// Their replies, samples, counts, events and script shapes.
void AddPanelSurfaces(fuzz::stTarget& t);

// The growth helper's four tables (RealmworksGrowth.cpp), before the start.
void PrepareGrowth(fuzz::CSession& s);
// Its replies, counts, the calendar's state and its script shapes.
void AddGrowthSurfaces(fuzz::stTarget& t);
