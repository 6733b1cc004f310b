#include "instances/events/members/FairySmelt.h"

CFairySmelt::CFairySmelt() {}
CFairySmelt::~CFairySmelt() {}

void CFairySmelt::Init() {}
void CFairySmelt::Release() {}
void CFairySmelt::Update(int) {}
void CFairySmelt::OnNoticeBroadcast(const char*) {}
void CFairySmelt::OnGainBroadcast(const char*) {}
bool CFairySmelt::OnItemChange(stEvent*) { return false; }
void CFairySmelt::OnCountChange() {}
void CFairySmelt::OnSmeltReset(const char*) {}
int CFairySmelt::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CFairySmelt::OnHitWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CFairySmelt::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
